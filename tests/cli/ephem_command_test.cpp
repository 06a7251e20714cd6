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

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

CliRun RunCli(const std::string& arguments) {
  test::TempDir dir;
  const auto out = dir.path() / "out.txt";
  const auto err = dir.path() / "err.txt";
  const std::string command =
      std::string(OMBRA_BIN_DIR) + "/ombra-cli " + arguments + " >" + out.string() + " 2>" + err.string();
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::ReadFileBytes(out), test::ReadFileBytes(err)};
}

const char* const kTransit = "ephem --ut \"2004-06-08 08:20:00\" --planet venus";

TEST(EphemCommand, PrintsTextForPeople) {
  const CliRun run = RunCli(std::string(kTransit) + " --pair LE,UD --shift 0.03607");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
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
  EXPECT_NEAR(json["planet"]["distance_au"].get<double>(), 0.2889, 5e-5);
  EXPECT_NEAR(json["sun"]["semidiameter_arcsec"].get<double>(), 945, 1);

  // The pair's numbers are the analysis' own for LE and UD at that moment.
  ObservationRecord rec;
  rec.Moment.Year = 2004;
  rec.Moment.Month = 6;
  rec.Moment.Day = 8;
  rec.Moment.UT.Hour = 8;
  rec.Moment.UT.Minute = 20;
  ASSERT_TRUE(EncodeFields(rec.Moment));
  EXPECT_DOUBLE_EQ(json["jd"].get<double>(), static_cast<double>(JulianDate(rec.Moment)));
  ComputeSunEphemeris(rec);
  ComputePlanetEphemeris(rec, Planet::Venus);
  const Baselines b = ComputeBaselines(rec, Station(1), Station(2));
  const auto& pair = json["pair"];
  EXPECT_NEAR(pair["projected_baseline_km"].get<double>(), static_cast<double>(b.ProjectedBaseline), 1e-6);
  EXPECT_NEAR(pair["max_baseline_km"].get<double>(), static_cast<double>(b.MaxBaseline), 1e-6);
  EXPECT_NEAR(pair["au_km"].get<double>(), static_cast<double>(*ComputeAU(rec, 0.03607L, b.ProjectedBaseline)), 1);
}

TEST(EphemCommand, NoValueAndNoPair) {
  CliRun run = RunCli(std::string(kTransit) + " --pair LE,UD --shift 0 --json");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(nlohmann::json::parse(run.out)["pair"]["au_km"].is_null());

  run = RunCli(std::string(kTransit) + " --pair LE,UD --shift 0");
  EXPECT_NE(run.out.find("AU:           no value"), std::string::npos) << run.out;

  run = RunCli(std::string(kTransit) + " --json");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(nlohmann::json::parse(run.out).contains("pair"));

  run = RunCli("ephem --ut \"2016-05-09 14:57\" --planet Mercury");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Mercury:      RA "), std::string::npos) << run.out;
}

TEST(EphemCommand, WrongArgumentsGiveOneLineAndStatus2) {
  const char* const cases[] = {
      "ephem --planet venus",
      "ephem --ut \"2004-02-30 08:20:00\" --planet venus",
      "ephem --ut \"2004-06-08 25:00:00\" --planet venus",
      "ephem --ut yesterday --planet venus",
      "ephem --ut \"2900-01-01 00:00\" --planet venus",
      "ephem --ut \"2004-06-08 08:20\" --planet mars",
      "ephem --ut \"2004-06-08 08:20\" --planet venus --pair LE,XX",
      "ephem --ut \"2004-06-08 08:20\" --planet venus --pair LE",
      "ephem --ut \"2004-06-08 08:20\" --planet venus --shift 0.03",
      "ephem --ut \"2004-06-08 08:20\" --planet venus --pair LE,UD --shift -0.03",
  };
  for (const char* arguments : cases) {
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
    ASSERT_FALSE(run.err.empty()) << arguments;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << arguments << ": " << run.err;
    EXPECT_EQ(run.err.rfind("ombra-cli: ", 0), 0u) << run.err;
  }
}

}  // namespace
}  // namespace ombra
