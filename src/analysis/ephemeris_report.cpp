/*
 * Fills the Sun and planet ephemeris and every pair's baselines into a ParallaxAnalysis, then
 * renders that analysis in two ways: as report lines and as a comma-separated spreadsheet file.
 * ComputeEphemerisAndBaselines has to run first, because both renderers read the observation
 * record and the pair baselines it fills. PairAU and MeanAU derive the astronomical unit from each
 * pair's shift and projected baseline, and only the report shows them, in test mode. The
 * spreadsheet helpers quote text fields through Text and join fields with commas, while numbers
 * are written unquoted.
 */
#include "analysis/ephemeris_report.h"

#include <cmath>

#include "analysis/analysis_text.h"
#include "app/station_table.h"
#include "astro/astro_constants.h"
#include "foundation/text_format.h"
#include "reports/save_rules.h"

namespace ombra {
namespace {

// Any code other than 2 names Venus, so a Planet still at its default 0 reads as Venus.
const char* PlanetName(std::uint8_t planet) { return planet == 2 ? "Mercury" : "Venus"; }

std::string KmAndMiles(long double km) {
  // Both figures are rounded to 2 decimals, the miles derived from the same km value.
  return FixedStr(km, 2) + "km,  " + FixedStr(km / kKmPerMile, 2) + "mi";
}

// Why a pair gives no AU, for the report line that stands in for the value.
std::string UndefinedAUText(const StationPair& pair) {
  // A zero shift is named first when shift and baseline are both zero; every other case, such as
  // an empty ephemeris or a non-finite result rejected by PairAU, gets the bare text.
  if (pair.Shift == 0) return "(undefined: zero shift)";
  if (pair.ProjectedBaseline == 0) return "(undefined: zero baseline)";
  return "(undefined)";
}

void AddBodyLines(std::vector<std::string>& lines, const std::string& body, long double ra_hours,
                  long double dec_degrees, long double semidiameter_arcsec, long double distance_au) {
  lines.push_back("  " + body + " Coordinates:");
  lines.push_back("    RA: " + FormatSexagesimal(ra_hours, 2, "h ", "m ", "s "));
  lines.push_back("    Dec:" + FormatSexagesimal(dec_degrees, 1, "\xB0 ", "' ", "\" "));
  // The report shows the diameter, twice the stored semidiameter: 960 arcseconds gives "1920.00".
  lines.push_back("    Apparent Diameter: " + FixedStr(2 * semidiameter_arcsec, 2) + " Arc Seconds");
  lines.push_back("    Distance: " + FixedStr(distance_au, 5) + " AU");
  lines.emplace_back();
}

// --- the spreadsheet file ---

// A text field: in double quotes, every double quote inside doubled.
std::string Text(const std::string& text) {
  std::string field = "\"";
  // Each double quote is doubled and the whole is wrapped: He said "hi" becomes "He said ""hi""".
  for (const char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

std::string Fields(const std::vector<std::string>& fields) {
  std::string line;
  // Commas go only between fields, so a single field yields no comma and an empty list yields an
  // empty line.
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i > 0 ? "," : "") + fields[i];
  return line;
}

// A line of an empty first field and one text: the notes and instructions.
std::string Note(const std::string& text) { return "," + Text(text); }

std::string BodyFields(const std::string& body, long double ra_hours, long double dec_degrees,
                       long double semidiameter_arcsec, long double distance_au) {
  // The sexagesimal texts are quoted, while diameter and distance stay bare numbers so the
  // spreadsheet takes them as values; unlike the report lines, the last unit has no trailing
  // blank.
  return Fields({Text(body), Text(FormatSexagesimal(ra_hours, 2, "h ", "m ", "s")),
                 Text(FormatSexagesimal(dec_degrees, 1, "\xB0 ", "' ", "\"")), FixedStr(2 * semidiameter_arcsec, 2),
                 FixedStr(distance_au, 5)});
}

// The names in the spreadsheet heading are cut to this many characters.
constexpr std::size_t kNameLength = 40;

}  // namespace

void ComputeEphemerisAndBaselines(ParallaxAnalysis& analysis, std::uint8_t planet_code) {
  ObservationRecord& observation = analysis.observation;
  ComputeSunEphemeris(observation);
  // As in PlanetName, any code other than 2 computes Venus.
  ComputePlanetEphemeris(observation, planet_code == 2 ? Planet::Mercury : Planet::Venus);
  for (StationPair& pair : analysis.pairs) {
    // Each projected baseline uses the planet place computed just above, so the ephemeris calls
    // must come before this loop.
    const Baselines baselines = ComputeBaselines(observation, Station(pair.SlotA), Station(pair.SlotB));
    pair.ProjectedBaseline = baselines.ProjectedBaseline;
    pair.MaxBaseline = baselines.MaxBaseline;
  }
}

std::optional<long double> PairAU(const ObservationRecord& observation, const StationPair& pair) {
  const std::optional<long double> au = ComputeAU(observation, pair.Shift, pair.ProjectedBaseline);
  // ComputeAU may still return a non-finite number; it is treated as no value so that neither the
  // report nor the mean shows inf or nan.
  if (!au || !std::isfinite(*au)) return std::nullopt;
  return au;
}

std::optional<long double> MeanAU(const ObservationRecord& observation, const std::vector<StationPair>& pairs) {
  long double sum = 0;
  int count = 0;
  for (const StationPair& pair : pairs) {
    if (const std::optional<long double> au = PairAU(observation, pair)) {
      sum += *au;
      ++count;
    }
  }
  // At least two pairs must have a value, and a sum that is not positive (or NaN) also gives
  // nothing. Example: AUs of 1.49e8 and 1.51e8 km give a mean of 1.50e8; a single valued pair
  // gives nothing.
  if (count < 2 || !(sum > 0)) return std::nullopt;
  return sum / count;
}

std::vector<std::string> BuildEphemerisReport(const ParallaxAnalysis& analysis, bool test_mode) {
  const ObservationRecord& observation = analysis.observation;
  std::vector<std::string> lines;
  lines.push_back("  Date: " + YearMonthNameDayText(observation.Moment) + ", UT: " + ClockTimeText(observation.Moment));
  lines.push_back("  Julian Date: " + JulianDateStr(observation.Moment, 5));
  lines.emplace_back();
  AddBodyLines(lines, "Sun", observation.SunRA, observation.SunDec, observation.SunSemidiameter,
               observation.SunDistance);
  AddBodyLines(lines, PlanetName(observation.Planet), observation.PlanetRA, observation.PlanetDec,
               observation.PlanetSemidiameter, observation.PlanetDistance);

  // Each pair gets a block of lines headed by its two station IDs, closed by a blank line.
  for (const StationPair& pair : analysis.pairs) {
    lines.push_back("  (" + pair.IDA + "-" + pair.IDB + ")");
    lines.push_back("    Measured Parallax = " + FixedStr(pair.Shift, 5) + " Solar Radius");
    lines.push_back("    Projected Baseline: " + KmAndMiles(pair.ProjectedBaseline));
    lines.push_back("      Maximum Baseline: " + KmAndMiles(pair.MaxBaseline));
    // The AU line is written only in test mode; when the pair has no value, the reason from
    // UndefinedAUText stands in its place.
    if (test_mode) {
      const std::optional<long double> au = PairAU(observation, pair);
      lines.push_back("    Computed Value of AU = " + (au ? SciStr(*au, 5) + "km" : UndefinedAUText(pair)));
    }
    lines.emplace_back();
  }
  if (test_mode) {
    if (const std::optional<long double> mean = MeanAU(observation, analysis.pairs)) {
      lines.push_back("    Mean Value of AU = " + SciStr(*mean, 5) + "km");
      lines.emplace_back();
    }
  }

  // Only the stations listed in site_slots are described, in the order of that list.
  for (const std::uint8_t slot : analysis.site_slots) {
    const StationRec& station = Station(slot);
    lines.push_back("  Site (" + std::string(station.Code) + "): " + std::string(station.Name));
    lines.push_back("    Longitude: " + LongitudeText(station));
    lines.push_back("    Latitude:  " + LatitudeText(station));
    lines.emplace_back();
  }
  return lines;
}

std::string SpreadsheetText(const ParallaxAnalysis& analysis, const LoginRec& login, double now) {
  const ObservationRecord& observation = analysis.observation;
  DateRec today;
  // now is a serial date-time; SetSerial turns it into the date and clock time of the heading
  // line.
  SetSerial(today, now);
  std::vector<std::string> lines;
  lines.push_back(Fields({Text(YearMonthDayText(today)), Text(ClockTimeText(today))}));
  // An empty table entry is written as "(Not Recorded)".
  lines.push_back(Text("Laboratory Table Number " + (login.Table.empty() ? "(Not Recorded)" : login.Table)));
  lines.push_back(Text(login.Name1.substr(0, kNameLength)));
  // Name1 is written even when empty, but the other names only when non-empty, so every extra name
  // moves all the rows below down by one.
  for (const std::string* name : {&login.Name2, &login.Name3, &login.Name4}) {
    if (!name->empty()) lines.push_back(Text(name->substr(0, kNameLength)));
  }
  lines.emplace_back();
  lines.push_back(Text("Transit Analysis Ephemeris & Baseline Spreadsheet"));
  lines.emplace_back();
  lines.push_back(Text(
      "IMPORTANT - BEFORE YOU BEGIN: Follow steps under \"Instructions for Formatting Spreadsheet\" below"));
  lines.emplace_back();
  // The date, clock and Julian date are written as bare fields between quoted labels.
  lines.push_back(Fields({Text("Observation Date:"), MonthDayYearText(observation.Moment), Text("UT:"),
                          ClockTimeText(observation.Moment), Text("Julian Date:"),
                          JulianDateStr(observation.Moment, 5)}));
  lines.emplace_back();

  lines.push_back(Fields({Text("Ephemeris Body"), Text("   Rt Ascension  "), Text("    Declination   "),
                          Text("Diameter (\")"), Text("Distance (AU)")}));
  lines.push_back(BodyFields("Sun", observation.SunRA, observation.SunDec, observation.SunSemidiameter,
                             observation.SunDistance));
  lines.push_back(BodyFields(PlanetName(observation.Planet), observation.PlanetRA, observation.PlanetDec,
                             observation.PlanetSemidiameter, observation.PlanetDistance));
  lines.emplace_back();

  lines.push_back(
      Fields({Text("Stations"), Text(" Measured Shift* "), Text("   Baseline (km) "), Text("Max BL (km)")}));
  for (const StationPair& pair : analysis.pairs) {
    lines.push_back(Fields({Text("(" + pair.IDA + "-" + pair.IDB + ")"), FixedStr(pair.Shift, 5),
                            FixedStr(pair.ProjectedBaseline, 2), FixedStr(pair.MaxBaseline, 2)}));
  }
  // The note starts in the second column, under the pairs' table.
  lines.push_back(Note("*in Sun radii"));
  lines.emplace_back();

  lines.push_back(
      Fields({Text("Site ID"), Text("      Longitude    "), Text("       Latitude    "), Text("    Location")}));
  for (const std::uint8_t slot : analysis.site_slots) {
    const StationRec& station = Station(slot);
    lines.push_back(Fields({Text("(" + std::string(station.Code) + ")"), Text(LongitudeText(station)),
                            Text(LatitudeText(station)), Text(std::string(station.Name))}));
  }

  lines.emplace_back();
  lines.push_back(Note("INSTRUCTIONS FOR FORMATTING SPREADSHEET"));
  lines.push_back(Note("(Perform immediately when data appears.)"));
  lines.emplace_back();
  // The cell range is fixed text; it does not follow the number of names, pairs or stations
  // written above.
  lines.push_back(Note("1) Select the cells A13->E23.  (Move the cursor to A13, then hold"));
  lines.push_back(Note("the left mouse button down and drag the cursor over and down to"));
  lines.push_back(Note("E23.)  Make sure you have selected exactly the region specified -"));
  lines.push_back(Note("adding (or omitting) rows or columns will not give best results."));
  lines.emplace_back();
  lines.push_back(Note("2) Select \"Format\"->\"Column\"->\"Autofit Selection\" from the"));
  lines.push_back(Note("spreadsheet menu."));
  lines.emplace_back();
  lines.push_back(Note("If you miss-select the cells you can re-select and try again."));
  // The lines are joined with CR LF ends into the file's bytes.
  return CrLfText(lines);
}

}  // namespace ombra
