// ombra-cli ephem: the ephemeris of the Sun and the planet at one moment,
// and with a station pair the baselines and the AU, as the analysis computes
// them. Plain text for people, JSON for programs.

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "analysis/ephemeris_au.h"
#include "app/station_table.h"
#include "astro/date_time.h"
#include "astro/delta_t.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/moment_text.h"
#include "foundation/text_format.h"

namespace ombra::cli {
namespace {

// The parallax shift between two stations on the Earth is a few hundredths
// of the solar radius; below a millionth (a thousandth of an arcsecond)
// nothing can be measured, and the AU would come out absurd.
constexpr double kLeastShift = 1e-6;
// With kLeastShift, RealIn makes --shift accept 0 or a value from 1e-6 to 1 solar radius.
constexpr double kGreatestShift = 1.0;

// Longest texts of the options: a moment with a fraction of a second and
// blanks around it; a planet name or a station pair.
constexpr std::size_t kLongestMoment = 64;
// Byte limit for --planet and --pair; "mercury" and a pair such as "LE,UD" fit well within it.
constexpr std::size_t kLongestName = 16;

// shift is empty when --shift is absent. The AU is then not computed, and the text output leaves
// out its line.
struct EphemOptions {
  std::string ut;
  std::string planet;
  bool json = false;
  std::string pair;
  std::optional<double> shift;
};

// au_km stays empty without a shift, or when ComputeAU gives nothing; PrintJson writes null for
// it.
struct PairResult {
  std::string name;  // "LE-UD"
  Baselines baselines;
  std::optional<long double> au_km;
};

// RunEphem returns nothing, so each argument error sets the exit status to 2 here.
void Fail(const std::string& message) {
  std::cerr << "ombra-cli: " << message << "\n";
  ExitStatus() = kWrongArguments;
}

// Station codes in table order, separated by blanks, for the unknown-code message.
std::string KnownCodes() {
  std::string codes;
  for (const StationRec& s : StationTable) codes += (codes.empty() ? "" : " ") + std::string(s.Code);
  return codes;
}

// "LE,UD" as two station numbers; reports and gives nothing when wrong.
std::optional<std::pair<int, int>> ParsePair(const std::string& text) {
  // Exactly one comma is required: "LE" and "LE,UD,BR" are both refused.
  const auto comma = text.find(',');
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) {
    Fail("--pair: expected two station codes separated by a comma, such as LE,UD, got \"" + text + "\"");
    return std::nullopt;
  }
  int numbers[2];
  const std::string codes[2] = {text.substr(0, comma), text.substr(comma + 1)};
  for (int i = 0; i < 2; ++i) {
    // Codes are compared upper-cased, so "le,ud" names the same pair as "LE,UD".
    const std::optional<int> number = StationNumber(UpperCase(codes[i]));
    if (!number) {
      Fail("--pair: unknown station code \"" + codes[i] + "\" (known: " + KnownCodes() + ")");
      return std::nullopt;
    }
    numbers[i] = *number;
  }
  return std::pair{numbers[0], numbers[1]};
}

nlohmann::ordered_json Body(long double ra_hours, long double dec_degrees, long double distance_au,
                            long double semidiameter_arcsec) {
  return {{"ra_hours", static_cast<double>(ra_hours)},
          {"dec_degrees", static_cast<double>(dec_degrees)},
          {"distance_au", static_cast<double>(distance_au)},
          {"semidiameter_arcsec", static_cast<double>(semidiameter_arcsec)}};
}

// jde is the Julian date converted by TTFromUT; au_km is null when no AU was computed.
void PrintJson(const ObservationRecord& rec, const std::optional<PairResult>& pair) {
  const long double jd = JulianDate(rec.Moment);
  nlohmann::ordered_json out = {
      {"jd", static_cast<double>(jd)},
      {"jde", static_cast<double>(TTFromUT(jd))},
      {"sun", Body(rec.SunRA, rec.SunDec, rec.SunDistance, rec.SunSemidiameter)},
      {"planet", Body(rec.PlanetRA, rec.PlanetDec, rec.PlanetDistance, rec.PlanetSemidiameter)},
  };
  if (pair) {
    out["pair"] = {
        {"projected_baseline_km", static_cast<double>(pair->baselines.ProjectedBaseline)},
        {"max_baseline_km", static_cast<double>(pair->baselines.MaxBaseline)},
        {"au_km", pair->au_km ? nlohmann::ordered_json(static_cast<double>(*pair->au_km)) : nlohmann::ordered_json()}};
  }
  std::cout << out.dump(2) << "\n";
}

std::string BodyLine(const std::string& name, long double ra_hours, long double dec_degrees, long double distance_au,
                     long double semidiameter_arcsec) {
  // Pads "name:" with 13 - name.size() blanks to 14 columns, the width of the "UT:           "
  // labels in PrintText, so the values line up. The names passed here are "Sun", "Venus" and
  // "Mercury".
  return (name + ":").append(13 - name.size(), ' ') + "RA " + FixedStr(ra_hours, 6) + " h, Dec " +
         FixedStr(dec_degrees, 6) + " deg, distance " + FixedStr(distance_au, 5) + " AU, semidiameter " +
         FixedStr(semidiameter_arcsec, 2) + " arcsec";
}

void PrintText(const ObservationRecord& rec, const std::string& planet_name, const std::optional<PairResult>& pair,
               bool shift_given) {
  const long double jd = JulianDate(rec.Moment);
  std::cout << "UT:           " << MomentStr(rec.Moment) << "\n"
            << "Julian date:  " << FixedStr(jd, 6) << "\n"
            << "JDE (TT):     " << FixedStr(TTFromUT(jd), 6) << "\n"
            << BodyLine("Sun", rec.SunRA, rec.SunDec, rec.SunDistance, rec.SunSemidiameter) << "\n"
            << BodyLine(planet_name, rec.PlanetRA, rec.PlanetDec, rec.PlanetDistance, rec.PlanetSemidiameter) << "\n";
  // Without --pair only the ephemeris is printed; the AU line also needs --shift.
  if (!pair) return;
  std::cout << "Pair " << pair->name << ":   projected baseline " << FixedStr(pair->baselines.ProjectedBaseline, 2)
            << " km, maximum baseline " << FixedStr(pair->baselines.MaxBaseline, 2) << " km\n";
  if (!shift_given) return;
  // An empty au_km is shown as text instead of a number, naming zero shift or zero baseline.
  std::cout << "AU:           "
            << (pair->au_km ? SciStr(*pair->au_km, 5) + " km" : "no value (zero shift or zero baseline)") << "\n";
}

void RunEphem(const EphemOptions& options) {
  // No default day is passed, so --ut must carry the full date.
  const std::variant<DateRec, std::string> moment = ParseMoment(options.ut, "--ut");
  if (const std::string* error = std::get_if<std::string>(&moment)) {
    Fail(*error);
    return;
  }
  // The planet name is compared lower-cased, so "Venus" and "VENUS" are accepted.
  const std::string planet = LowerCase(options.planet);
  if (planet != "venus" && planet != "mercury") {
    Fail("--planet: expected venus or mercury, got \"" + options.planet + "\"");
    return;
  }
  const bool venus = planet == "venus";
  std::optional<std::pair<int, int>> stations;
  // An empty --pair means no pair: baselines and AU are skipped.
  if (!options.pair.empty()) {
    stations = ParsePair(options.pair);
    if (!stations) return;
  }

  ObservationRecord rec;
  rec.Moment = std::get<DateRec>(moment);
  // Both calls fill rec from rec.Moment, which must be set first.
  ComputeSunEphemeris(rec);
  ComputePlanetEphemeris(rec, venus ? Planet::Venus : Planet::Mercury);

  std::optional<PairResult> pair;
  if (stations) {
    const StationRec& a = Station(stations->first);
    const StationRec& b = Station(stations->second);
    // au_km starts empty and is set below only when --shift was given.
    pair = PairResult{std::string(a.Code) + "-" + std::string(b.Code), ComputeBaselines(rec, a, b), std::nullopt};
    // The AU comes from the measured shift and the projected baseline computed for the same
    // moment.
    if (options.shift) pair->au_km = ComputeAU(rec, *options.shift, pair->baselines.ProjectedBaseline);
  }
  if (options.json) {
    PrintJson(rec, pair);
  } else {
    PrintText(rec, venus ? "Venus" : "Mercury", pair, options.shift.has_value());
  }
}

}  // namespace

void RegisterEphemCommand(CLI::App& app) {
  auto options = std::make_shared<EphemOptions>();
  CLI::App* cmd = app.add_subcommand("ephem", "Sun and planet ephemeris, baselines and AU at one moment");
  // The help states the years the theories cover, from kFirstTheoryYear to kLastTheoryYear.
  cmd->add_option("--ut", options->ut,
                  "Moment in Universal Time, \"YYYY-MM-DD hh:mm:ss\", years " + std::to_string(kFirstTheoryYear) +
                      " to " + std::to_string(kLastTheoryYear))
      ->required()
      ->check(TextUpTo(kLongestMoment));
  cmd->add_option("--planet", options->planet, "venus or mercury")
      ->required()
      ->check(TextUpTo(kLongestName));
  cmd->add_flag("--json", options->json, "Print JSON instead of text");
  CLI::Option* pair =
      cmd->add_option("--pair", options->pair, "Two station codes, such as LE,UD")->check(TextUpTo(kLongestName));
  // transform, not check, so the text rewritten by RealIn is what gets stored. needs(pair) makes
  // --shift without --pair a parse error.
  cmd->add_option("--shift", options->shift,
                  "Measured shift between the pair's positions, solar radii (0: no AU)")
      ->transform(RealIn(kLeastShift, kGreatestShift))
      ->needs(pair);
  // RunEphem leaves ExitStatus unchanged on success; only Fail sets it, to kWrongArguments.
  cmd->callback([options] { RunEphem(*options); });
}

}  // namespace ombra::cli
