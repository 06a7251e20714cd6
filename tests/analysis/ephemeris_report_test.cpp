// The ephemeris and baseline report and its spreadsheet file, on a
// hand-made ephemeris whose AU is the worked example (R = 1.0149 AU,
// Delta = 0.2891 AU, a 945.556" Sun, 10000 km and 0.03607 solar radii give
// 1.4960E+08 km); and the whole road from station fits to the AU at the
// 2004 transit of Venus.

#include "analysis/ephemeris_report.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/parallax.h"
#include "foundation/text_format.h"

namespace ombra {
namespace {

// Expected texts are written with the UTF-8 degree sign of this source file;
// the program's texts hold the Windows-1252 byte.
std::string Ansi(std::string text) {
  // Each pass swaps the two-byte sequence for the single byte; the next search starts at that
  // replaced byte, which cannot begin the pair again, so the loop moves forward and ends after the
  // last occurrence.
  for (std::size_t at = text.find("\xC2\xB0"); at != std::string::npos; at = text.find("\xC2\xB0", at)) {
    text.replace(at, 2, "\xB0");
  }
  return text;
}

// The vector is taken by value, so each line of the copy is converted and the caller's list stays
// as written.
std::vector<std::string> Ansi(std::vector<std::string> lines) {
  for (std::string& line : lines) line = Ansi(line);
  return lines;
}

// Builds a pair by hand instead of through MakePair, so the report tests fix the shift and both
// baselines directly and depend on neither fits nor ephemeris; the two IDs come from the station
// table's codes for the given slots.
StationPair Pair(std::uint8_t a, std::uint8_t b, long double shift, long double projected_km, long double max_km) {
  StationPair pair;
  pair.SlotA = a;
  pair.SlotB = b;
  pair.IDA = std::string(Station(a).Code);
  pair.IDB = std::string(Station(b).Code);
  pair.Shift = shift;
  pair.ProjectedBaseline = projected_km;
  pair.MaxBaseline = max_km;
  return pair;
}

// Slots 1, 2 and 3 print as LE, UD and TD in the expected text. Pair (1,2) is the worked example,
// 0.03607 solar radii over 10000 km giving 1.4960E+08 km. Pair (1,3) has a zero shift, so its AU
// is undefined. Pair (2,3) doubles both shift and baseline, so its ratio and its AU equal the
// first pair's.
ParallaxAnalysis HandMadeAnalysis() {
  ParallaxAnalysis analysis;
  ObservationRecord& o = analysis.observation;
  // 2453164.5 + 0.333333 + 0.013889 = 2453164.84722, the Julian Date that the report prints to
  // five decimals.
  SetJulianDate(o.Moment, 2453164.5L + 8 / 24.0L + 20 / 1440.0L);  // 2004-06-08 08:20 UT
  o.SunRA = 5.123456L;   // 5h 07m 24.44s
  o.SunDec = 22.91L;     // 22 deg 54' 36.0"
  o.SunDistance = 1.0149L;
  // The report prints diameters, not semidiameters: 2 x 945.556 = 1891.11 for the Sun, and 2 x
  // 29.09 = 58.18 for the planet below.
  o.SunSemidiameter = 945.556L;
  o.PlanetRA = 5.1234L;  // 5h 07m 24.24s
  o.PlanetDec = 22.805L;  // 22 deg 48' 18.0"
  o.PlanetDistance = 0.2891L;
  o.PlanetSemidiameter = 29.09L;
  // Planet code 1 makes the report's heading "Venus Coordinates"; the no-pairs test sets 2 and
  // gets "Mercury Coordinates".
  o.Planet = 1;
  analysis.site_slots = {1, 2, 3};
  // 0.07214 / 20000 equals 0.03607 / 10000, which is why the third pair's AU line matches the
  // first pair's exactly.
  analysis.pairs = {Pair(1, 2, 0.03607L, 10000, 12000), Pair(1, 3, 0, 8000, 9000),
                    Pair(2, 3, 0.07214L, 20000, 20000)};
  return analysis;
}

TEST(EphemerisReport, TestModeLinesWithAUPerPairAndTheirMean) {
  const std::vector<std::string> expected = Ansi(std::vector<std::string>{
      "  Date: 2004 June 08, UT: 08:20:00",
      "  Julian Date: 2453164.84722",
      "",
      "  Sun Coordinates:",
      "    RA:    5h 07m 24.44s ",
      "    Dec:  22° 54' 36.0\" ",
      "    Apparent Diameter: 1891.11 Arc Seconds",
      "    Distance: 1.01490 AU",
      "",
      "  Venus Coordinates:",
      "    RA:    5h 07m 24.24s ",
      "    Dec:  22° 48' 18.0\" ",
      "    Apparent Diameter: 58.18 Arc Seconds",
      "    Distance: 0.28910 AU",
      "",
      "  (LE-UD)",
      "    Measured Parallax = 0.03607 Solar Radius",
      "    Projected Baseline: 10000.00km,  6213.71mi",
      "      Maximum Baseline: 12000.00km,  7456.45mi",
      "    Computed Value of AU = 1.4960E+08km",
      "",
      "  (LE-TD)",
      "    Measured Parallax = 0.00000 Solar Radius",
      "    Projected Baseline: 8000.00km,  4970.97mi",
      "      Maximum Baseline: 9000.00km,  5592.34mi",
      "    Computed Value of AU = (undefined: zero shift)",
      "",
      "  (UD-TD)",
      "    Measured Parallax = 0.07214 Solar Radius",
      "    Projected Baseline: 20000.00km,  12427.42mi",
      "      Maximum Baseline: 20000.00km,  12427.42mi",
      "    Computed Value of AU = 1.4960E+08km",
      "",
      "    Mean Value of AU = 1.4960E+08km",
      "",
      "  Site (LE): Learmonth, Western Australia",
      "    Longitude:  114° 06' 09.8\" E",
      "    Latitude:    22° 13' 06.6\" S",
      "",
      "  Site (UD): Udaipur, India",
      "    Longitude:   73° 40' 10.9\" E",
      "    Latitude:    24° 36' 53.8\" N",
      "",
      "  Site (TD): El Teide, Canary Islands",
      "    Longitude:   16° 30' 43.0\" W",
      "    Latitude:    28° 18' 03.0\" N",
      "",
  });
  // With test mode on, each pair gets a Computed Value line, and the mean follows the last pair.
  EXPECT_EQ(BuildEphemerisReport(HandMadeAnalysis(), true), expected);
}

TEST(EphemerisReport, NoAULinesOutsideTestMode) {
  const std::vector<std::string> lines = BuildEphemerisReport(HandMadeAnalysis(), false);
  // Outside test mode the pair blocks keep their shift and baseline lines, but no line may contain
  // "AU =".
  EXPECT_EQ(lines.size(), 47u - 5u);  // less the three AU lines and the mean with its empty line
  for (const std::string& line : lines) EXPECT_EQ(line.find("AU ="), std::string::npos) << line;
}

// In the last case the third pair keeps the 0.03607 shift over 20000 km, so its AU doubles to
// 2.9920E+08. The mean (1.4960 + 2.9920) / 2 = 2.2440E+08 shows that the zero-shift pair is left
// out of the mean. A mean line appears only when at least two defined values exist.
TEST(EphemerisReport, UndefinedAUsStayOutOfTheMean) {
  const struct {
    const char* name;
    std::vector<StationPair> pairs;
    std::vector<std::string> au_lines;  // the AU lines of the report, in order
  } cases[] = {
      {"one pair: no mean", {Pair(1, 2, 0.03607L, 10000, 12000)}, {"    Computed Value of AU = 1.4960E+08km"}},
      {"two pairs",
       {Pair(1, 2, 0.03607L, 10000, 12000), Pair(1, 3, 0.018035L, 5000, 6000)},
       {"    Computed Value of AU = 1.4960E+08km", "    Computed Value of AU = 1.4960E+08km",
        "    Mean Value of AU = 1.4960E+08km"}},
      {"a zero baseline leaves one value: no mean",
       {Pair(1, 2, 0.03607L, 10000, 12000), Pair(1, 3, 0.03607L, 0, 0)},
       {"    Computed Value of AU = 1.4960E+08km", "    Computed Value of AU = (undefined: zero baseline)"}},
      {"the mean of the values there are",
       {Pair(1, 2, 0.03607L, 10000, 12000), Pair(1, 3, 0, 10000, 12000), Pair(2, 3, 0.03607L, 20000, 20000)},
       {"    Computed Value of AU = 1.4960E+08km", "    Computed Value of AU = (undefined: zero shift)",
        "    Computed Value of AU = 2.9920E+08km", "    Mean Value of AU = 2.2440E+08km"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParallaxAnalysis analysis = HandMadeAnalysis();
    analysis.pairs = c.pairs;
    std::vector<std::string> au_lines;
    for (const std::string& line : BuildEphemerisReport(analysis, true)) {
      if (line.find("AU =") != std::string::npos) au_lines.push_back(line);
      // A zero shift or zero baseline must come out as an "(undefined: ...)" text, never as a
      // division result that prints as inf or nan.
      EXPECT_EQ(line.find("inf"), std::string::npos) << line;
      EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    }
    EXPECT_EQ(au_lines, c.au_lines);
  }
}

TEST(EphemerisReport, WithoutPairsOnlyTheEphemerisAndTheSites) {
  ParallaxAnalysis analysis = HandMadeAnalysis();
  analysis.pairs.clear();
  analysis.site_slots = {4};
  analysis.observation.Planet = 2;
  const std::vector<std::string> lines = BuildEphemerisReport(analysis, true);
  // 15 ephemeris lines (date, Julian Date, blank, five Sun lines, blank, five planet lines, blank)
  // plus the four lines of the one site: heading, longitude, latitude and blank.
  ASSERT_EQ(lines.size(), 15u + 4u);
  EXPECT_EQ(lines[9], "  Mercury Coordinates:");
  // Index 15 is the first line after the ephemeris block; slot 4's code is CT.
  EXPECT_EQ(lines[15], "  Site (CT): Cerro Tololo, Chile");
}

TEST(EphemerisReport, SpreadsheetFileLinesAndQuotes) {
  LoginRec login;
  login.Name1 = "Ann Lee";
  // The embedded quotes must come out doubled inside the quoted field, as in the fourth expected
  // line.
  login.Name3 = "Cy \"Sky\" Ho";
  DateRec now;
  now.Year = 2026, now.Month = 12, now.Day = 12;
  now.UT.Hour = 22, now.UT.Minute = 58, now.UT.Seconds = 11;
  // The serial passed to SpreadsheetText below is read after EncodeFields has run on these fields,
  // and the first output line shows the date and time taken from it.
  ASSERT_TRUE(EncodeFields(now));
  const std::vector<std::string> expected = Ansi(std::vector<std::string>{
      R"x("2026/12/12","22:58:11")x",
      R"x("Laboratory Table Number (Not Recorded)")x",
      R"x("Ann Lee")x",
      R"x("Cy ""Sky"" Ho")x",
      "",
      R"x("Transit Analysis Ephemeris & Baseline Spreadsheet")x",
      "",
      R"x("IMPORTANT - BEFORE YOU BEGIN: Follow steps under ""Instructions for Formatting Spreadsheet"" below")x",
      "",
      R"x("Observation Date:",06/08/2004,"UT:",08:20:00,"Julian Date:",2453164.84722)x",
      "",
      R"x("Ephemeris Body","   Rt Ascension  ","    Declination   ","Diameter ("")","Distance (AU)")x",
      R"x("Sun","   5h 07m 24.44s","  22° 54' 36.0""",1891.11,1.01490)x",
      R"x("Venus","   5h 07m 24.24s","  22° 48' 18.0""",58.18,0.28910)x",
      "",
      R"x("Stations"," Measured Shift* ","   Baseline (km) ","Max BL (km)")x",
      R"x("(LE-UD)",0.03607,10000.00,12000.00)x",
      R"x("(LE-TD)",0.00000,8000.00,9000.00)x",
      R"x("(UD-TD)",0.07214,20000.00,20000.00)x",
      R"x(,"*in Sun radii")x",
      "",
      R"x("Site ID","      Longitude    ","       Latitude    ","    Location")x",
      R"x("(LE)"," 114° 06' 09.8"" E","  22° 13' 06.6"" S","Learmonth, Western Australia")x",
      R"x("(UD)","  73° 40' 10.9"" E","  24° 36' 53.8"" N","Udaipur, India")x",
      R"x("(TD)","  16° 30' 43.0"" W","  28° 18' 03.0"" N","El Teide, Canary Islands")x",
      "",
      R"x(,"INSTRUCTIONS FOR FORMATTING SPREADSHEET")x",
      R"x(,"(Perform immediately when data appears.)")x",
      "",
      R"x(,"1) Select the cells A13->E23.  (Move the cursor to A13, then hold")x",
      R"x(,"the left mouse button down and drag the cursor over and down to")x",
      R"x(,"E23.)  Make sure you have selected exactly the region specified -")x",
      R"x(,"adding (or omitting) rows or columns will not give best results.")x",
      "",
      R"x(,"2) Select ""Format""->""Column""->""Autofit Selection"" from the")x",
      R"x(,"spreadsheet menu.")x",
      "",
      R"x(,"If you miss-select the cells you can re-select and try again.")x",
  });
  std::string expected_text;
  // Every line, the last one included, ends in CR LF.
  for (const std::string& line : expected) expected_text += line + "\r\n";
  EXPECT_EQ(SpreadsheetText(HandMadeAnalysis(), login, now.Serial), expected_text);

  // A set table number replaces "(Not Recorded)". A 41-character name shows that the file writes
  // at most 40 characters of it.
  login.Table = "7";
  login.Name1 = std::string(41, 'x');
  const std::vector<std::string> lines = SplitLines(SpreadsheetText(HandMadeAnalysis(), login, now.Serial));
  EXPECT_EQ(lines[1], R"x("Laboratory Table Number 7")x");
  EXPECT_EQ(lines[2], "\"" + std::string(40, 'x') + "\"");
}

// From two station tracks read off at 08:20 UT on 2004-06-08 to the AU:
// Learmonth and Udaipur saw Venus 0.01767 solar radii apart then (the
// shift of the generated dataset's truth, computed with ERFA); the AU that
// follows must be the true one within the 1 % that the rounded shift and
// the ephemeris allow.
TEST(EphemerisReport, FromTheFitsToTheAstronomicalUnit) {
  // The same moment as the hand-made analysis, and inside both fits' spans of 0.1 day either side.
  constexpr long double kJD = 2453164.5L + 8 / 24.0L + 20 / 1440.0L;
  StationFitTable fits;
  for (int slot : {1, 2}) {
    StationFit& fit = fits[static_cast<std::size_t>(slot - 1)];
    fit.Fitted = true;
    fit.RefJD = 2453164.5L;
    fit.FirstJD = kJD - 0.1L;
    fit.LastJD = kJD + 0.1L;
  }
  fits[0].A1 = 0.1L;
  // Only A1 differs between the two tracks, so at any moment their positions differ by 0.01767 in
  // X, and that difference is the pair's shift.
  fits[1].A1 = 0.1L + 0.01767L;  // the direction of the shift does not matter
  ParallaxAnalysis analysis;
  SetJulianDate(analysis.observation.Moment, kJD);
  // BuildParallaxReport reads the positions and span flags that EvaluateAtObservation sets for
  // this moment. ComputeEphemerisAndBaselines then needs the pairs that the report has put into
  // the analysis; planet code 1 is Venus.
  EvaluateAtObservation(fits, kJD);
  BuildParallaxReport(fits, 1, 2453164.5L, analysis.observation.Moment, analysis);
  ComputeEphemerisAndBaselines(analysis, 1);
  ASSERT_EQ(analysis.pairs.size(), 1u);
  // The projected baseline is the maximum baseline seen along the line of sight, so for these two
  // sites it is shorter.
  EXPECT_GT(analysis.pairs[0].MaxBaseline, analysis.pairs[0].ProjectedBaseline);
  const std::optional<long double> au = PairAU(analysis.observation, analysis.pairs[0]);
  ASSERT_TRUE(au);
  // 1.5e6 km is about 1 % of the true value, 1.495978707e8 km.
  EXPECT_NEAR(static_cast<double>(*au), 1.495978707e8, 1.5e6);
}

}  // namespace
}  // namespace ombra
