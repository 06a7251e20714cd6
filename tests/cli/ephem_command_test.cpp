// ombra-cli ephem, run as a program: text, JSON and wrong arguments.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "analysis/ephemeris_au.h"
#include "app/station_table.h"
#include "support/test_files.h"

namespace ombra {
namespace {

using test::CliRun;

// Passes the whole argument line, subcommand included, so the cases can also leave out or misspell
// the subcommand.
CliRun RunCli(const std::string& arguments) { return test::RunProgram("ombra-cli", arguments); }

// The moment is quoted so that date and time reach --ut as one argument.
const char* const kTransit = "ephem --ut \"2004-06-08 08:20:00\" --planet venus";

TEST(EphemCommand, PrintsTextForPeople) {
  const CliRun run = RunCli(std::string(kTransit) + " --pair LE,UD --shift 0.03607");
  ASSERT_EQ(run.status, 0) << run.err;
  // A successful run writes nothing to standard error.
  EXPECT_EQ(run.err, "");
  // Only fragments are matched, so values that depend on the ephemeris in detail, such as RA,
  // baselines and the AU, are not pinned here.
  for (const char* line :
       {"UT:           2004-06-08 08:20:00\n", "Julian date:  2453164.847222\n", "JDE (TT):     2453164.847989\n",
        "semidiameter 945.38 arcsec\n", "Venus:        RA ", "distance 0.28888 AU", "Pair LE-UD:   projected baseline ",
        " km, maximum baseline ", "AU:           "})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
}

TEST(EphemCommand, PrintsJsonForPrograms) {
  const CliRun run = RunCli(std::string(kTransit) + " --pair LE,UD --shift 0.03607 --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  for (const char* key : {"jd", "jde", "sun", "planet", "pair"}) EXPECT_TRUE(json.contains(key)) << key;
  for (const char* body : {"sun", "planet"})
    for (const char* key : {"ra_hours", "dec_degrees", "distance_au", "semidiameter_arcsec"})
      EXPECT_TRUE(json[body][key].is_number()) << body << "." << key;
  // The planet's distance is checked to within 5e-5 AU, the Sun's semidiameter to within 1
  // arcsecond.
  EXPECT_NEAR(json["planet"]["distance_au"].get<double>(), 0.2889, 5e-5);
  EXPECT_NEAR(json["sun"]["semidiameter_arcsec"].get<double>(), 945, 1);

  // The pair's numbers are the analysis' own for LE and UD at that moment.
  ObservationRecord rec;
  // The same moment as on the command line, built field by field; EncodeFields has to succeed
  // before JulianDate is taken from it.
  rec.Moment.Year = 2004;
  rec.Moment.Month = 6;
  rec.Moment.Day = 8;
  rec.Moment.UT.Hour = 8;
  rec.Moment.UT.Minute = 20;
  ASSERT_TRUE(EncodeFields(rec.Moment));
  // The Julian date must agree with the analysis' own to double precision.
  EXPECT_DOUBLE_EQ(json["jd"].get<double>(), static_cast<double>(JulianDate(rec.Moment)));
  // The Sun and planet ephemerides are computed into rec first, because the baselines and the AU
  // are derived from rec afterwards.
  ComputeSunEphemeris(rec);
  ComputePlanetEphemeris(rec, Planet::Venus);
  // Station(1) and Station(2) are compared with the pair that the command is given as LE,UD.
  const Baselines b = ComputeBaselines(rec, Station(1), Station(2));
  const auto& pair = json["pair"];
  EXPECT_NEAR(pair["projected_baseline_km"].get<double>(), static_cast<double>(b.ProjectedBaseline), 1e-6);
  EXPECT_NEAR(pair["max_baseline_km"].get<double>(), static_cast<double>(b.MaxBaseline), 1e-6);
  // ComputeAU's result is dereferenced, so with a shift of 0.03607 a value must exist; the AU is
  // allowed to differ by 1 km.
  EXPECT_NEAR(pair["au_km"].get<double>(), static_cast<double>(*ComputeAU(rec, 0.03607L, b.ProjectedBaseline)), 1);
}

TEST(EphemCommand, NoValueAndNoPair) {
  // A shift of 0 is accepted but yields no AU: null in the JSON and "no value" in the text.
  CliRun run = RunCli(std::string(kTransit) + " --pair LE,UD --shift 0 --json");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(nlohmann::json::parse(run.out)["pair"]["au_km"].is_null());

  run = RunCli(std::string(kTransit) + " --pair LE,UD --shift 0");
  EXPECT_NE(run.out.find("AU:           no value"), std::string::npos) << run.out;

  // Without --pair the JSON has no pair key at all, not a null one.
  run = RunCli(std::string(kTransit) + " --json");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(nlohmann::json::parse(run.out).contains("pair"));

  // A time without seconds and a capitalised planet name are both accepted.
  run = RunCli("ephem --ut \"2016-05-09 14:57\" --planet Mercury");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Mercury:      RA "), std::string::npos) << run.out;
}

// Every mistake: status 2, nothing on standard output, one line on standard
// error that names the option and says what is wrong.
TEST(EphemCommand, WrongArgumentsGiveOneLineAndStatus2) {
  // A valid moment and planet, so that each case below fails for the one option it names.
  const std::string at = "ephem --ut \"2004-06-08 08:20\" --planet venus";
  const std::string pair = at + " --pair LE,UD";
  struct Case {
    std::string arguments;
    std::string message;
  };
  const Case cases[] = {
      // Arguments missing or unknown.
      {"ephem --planet venus", "--ut is required"},
      {"", "give a subcommand: ephem, fits-info"},
      {"ephemeris --ut x", "unknown subcommand \"ephemeris\" (known: ephem, "},
      {"--bogus", "unknown option \"--bogus\" before the subcommand (ephem, "},
      {at + " --shift 0.03", "--shift requires --pair"},
      // Moments that are not one, each said for what it is.
      {"ephem --ut yesterday --planet venus", "--ut: expected a date and time \"YYYY-MM-DD hh:mm:ss\" (UT)"},
      {"ephem --ut \"2004-06-08 08:20:00.1234\" --planet venus", "--ut: expected a date and time"},
      {"ephem --ut \"2004-02-30 08:20:00\" --planet venus",
       "--ut: there is no day 30 in February 2004 (it has 29 days)"},
      {"ephem --ut \"2100-02-29 00:00\" --planet venus", "--ut: there is no day 29 in February 2100"},
      {"ephem --ut \"2004-13-08 08:20\" --planet venus", "--ut: there is no month 13 (months 1 to 12)"},
      {"ephem --ut \"2004-06-08 25:00:00\" --planet venus", "--ut: there is no time of day 25:00:00"},
      {"ephem --ut \"2004-06-08 08:20:60\" --planet venus", "--ut: there is no time of day 08:20:60"},
      {"ephem --ut \"2900-01-01 00:00\" --planet venus",
       "--ut: the year 2900 is outside the years the ephemeris covers, -4000 to 2800"},
      {"ephem --ut \"-4001-01-01 00:00\" --planet venus", "--ut: the year -4001 is outside"},
      {"ephem --ut \"123456789-01-01 00:00\" --planet venus", "--ut: the year 123456789 is outside"},
      // Text without bound, refused before it is read.
      {"ephem --ut \"" + std::string(50000, ' ') + "2004-06-08 08:20\" --planet venus",
       "--ut: at most 64 characters, got 50016"},
      {at + " --pair " + std::string(100, 'L'), "--pair: at most 16 characters, got 100"},
      {"ephem --ut \"2004-06-08 08:20\" --planet " + std::string(1000, 'v'), "--planet: at most 16 characters"},
      // Planets and stations.
      {"ephem --ut \"2004-06-08 08:20\" --planet mars", "--planet: expected venus or mercury, got \"mars\""},
      {at + " --pair LE,XX", "--pair: unknown station code \"XX\""},
      {at + " --pair LE", "--pair: expected two station codes"},
      // Numbers that are not numbers, or absurd: the option and its range.
      {pair + " --shift -0.03", "--shift: expected 0 or a number from 1e-06 to 1, got \"-0.03\""},
      {pair + " --shift nan", "--shift: expected 0 or a number from 1e-06 to 1, got \"nan\""},
      {pair + " --shift inf", "--shift: expected 0 or a number from 1e-06 to 1, got \"inf\""},
      {pair + " --shift 4.9e-324", "--shift: expected 0 or a number from 1e-06 to 1, got \"4.9e-324\""},
      {pair + " --shift 1e-300", "--shift: expected 0 or a number from 1e-06 to 1"},
      {pair + " --shift 1e999", "--shift: expected 0 or a number from 1e-06 to 1"},
      {pair + " --shift 2", "--shift: expected 0 or a number from 1e-06 to 1"},
      {pair + " --shift 0x1p-3", "--shift: expected 0 or a number from 1e-06 to 1"},
      {pair + " --shift \"0.03 \"", "--shift: expected 0 or a number from 1e-06 to 1"},
  };
  for (const Case& c : cases) {
    // The trace keeps only the first 120 characters, since one case's argument holds 50000 blanks.
    SCOPED_TRACE(c.arguments.substr(0, 120));
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    // The only newline is the last character, so the message is exactly one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    // rfind at position 0 checks that standard error begins with the program name followed by the
    // expected message.
    EXPECT_EQ(run.err.rfind("ombra-cli: " + c.message, 0), 0u) << run.err;
  }
}

// The edges of what is accepted: the range's ends, milliseconds, blanks
// around the moment, a T between date and time, the theory's first and last years.
TEST(EphemCommand, AcceptsTheEdgesOfItsRanges) {
  // The shift range's two ends, 1e-6 and 1; milliseconds; blanks around the moment with a T inside
  // it; 2000-02-29, which exists because 2000 is divisible by 400 while 2100 above is not; and the
  // years -4000 and 2800 that the messages give as the ephemeris' limits.
  const char* const cases[] = {
      "ephem --ut \"2004-06-08 08:20\" --planet venus --pair LE,UD --shift 1e-6",
      "ephem --ut \"2004-06-08 08:20\" --planet venus --pair LE,UD --shift 1",
      "ephem --ut \"2004-06-08 08:20:59.999\" --planet venus",
      "ephem --ut \"  2004-06-08T08:20  \" --planet venus",
      "ephem --ut \"2000-02-29 00:00\" --planet venus",
      "ephem --ut \"-4000-01-01 00:00\" --planet venus",
      "ephem --ut \"2800-12-31 23:59:59\" --planet mercury",
  };
  for (const char* arguments : cases) {
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.status, 0) << arguments << ": " << run.err;
    EXPECT_EQ(run.err, "") << arguments;
  }
  // The milliseconds given in --ut are printed back unchanged.
  EXPECT_NE(RunCli(cases[2]).out.find("UT:           2004-06-08 08:20:59.999\n"), std::string::npos);
}

}  // namespace
}  // namespace ombra
