// ombra-cli measure and analyze, run as programs on datasets the generator
// makes: the whole exercise within a loose bound on the AU, and bad input.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/test_files.h"

namespace ombra {
namespace {

namespace fs = std::filesystem;

using test::CliRun;
using test::RunProgram;

// Wraps a path in double quotes so a folder with blanks stays one argument on the command line.
std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

// An installation with the generator's Venus 2004 in it.
void MakeInstallation(const fs::path& folder, const std::string& options) {
  fs::create_directories(folder / "IMAGES");
  // The dataset list starts with only its header row, ending in CRLF, with the station codes as
  // columns.
  test::WriteFileBytes(folder / "Datasets.csv", "Transit Title,Date,Images Folder,LE,UD,TD,CT,TC,BB,ML\r\n");
  const CliRun made = RunProgram("ombra-mktransit", "--preset venus-2004 --out " + Quoted(folder) + " " + options);
  // A fatal assertion inside this void helper returns only from the helper, so the calling test
  // goes on even when the generator fails.
  ASSERT_EQ(made.status, 0) << made.out << made.err;
}

// Every measure and analyze run names this dataset title.
const char* const kTitle = "--dataset \"Venus Transit 2004\"";

TEST(MeasureAndAnalyze, RecoverTheAstronomicalUnitFromNoiseFreeImages) {
  // A loose bound that any broken stage breaks; the accuracy itself is in
  // docs/au-accuracy.md.
  test::TempDir dir;
  // Noise-free images of 430 pixels every 20 minutes.
  MakeInstallation(dir.path(), "--no-noise --cadence-min 20 --size 430");
  const fs::path data = dir.path() / "VENUS.DAT";
  // measure writes the data file and prints a JSON summary with one entry per station.
  const CliRun measured = RunProgram("ombra-cli", std::string("measure ") + kTitle + " --installation " +
                                               Quoted(dir.path()) + " --out " + Quoted(data) + " --json");
  ASSERT_EQ(measured.status, 0) << measured.err;
  const auto summary = nlohmann::json::parse(measured.out);
  ASSERT_EQ(summary["stations"].size(), 3u) << measured.out;  // LE, UD and TD see this transit
  // first starts as the smallest string and last as "9", which sorts after any time stamp with a
  // smaller leading digit; max and min then narrow them to the latest first image and the earliest
  // last image, the span all stations share.
  std::string first, last = "9";
  for (const auto& station : summary["stations"]) {
    EXPECT_GE(station["found"].get<int>(), 3) << station.dump();
    first = std::max(first, station["first_utc"].get<std::string>());
    last = std::min(last, station["last_utc"].get<std::string>());
  }
  ASSERT_LT(first, last) << "the stations share no span";
  // The middle of the common span, as "hh:mm:ss" on the dataset's date.
  auto seconds = [](const std::string& utc) {
    // Takes hh, mm and ss from positions 11, 14 and 17 of "YYYY-MM-DD hh:mm:ss"; 08:20:00 gives
    // 8·3600 + 20·60 = 30000 seconds.
    return std::stoi(utc.substr(11, 2)) * 3600 + std::stoi(utc.substr(14, 2)) * 60 + std::stoi(utc.substr(17, 2));
  };
  // For example, 05:00:00 (18000) and 07:00:00 (25200) give 21600, which is 06:00:00.
  const int middle = (seconds(first) + seconds(last)) / 2;
  char time[16];
  // middle / 60 % 60 gives the minutes within the hour.
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", middle / 3600, middle / 60 % 60, middle % 60);

  const std::string analyze = "analyze " + Quoted(data) + " " + kTitle + " --installation " + Quoted(dir.path()) +
                              " --fit linear --obs-time " + time;
  const CliRun json_run = RunProgram("ombra-cli", analyze + " --json");
  ASSERT_EQ(json_run.status, 0) << json_run.err;
  const auto result = nlohmann::json::parse(json_run.out);
  EXPECT_EQ(result["planet"], "Venus");
  // Three stations make three pairs.
  EXPECT_EQ(result["pairs"].size(), 3u) << json_run.out;
  ASSERT_TRUE(result["mean_au_km"].is_number()) << json_run.out;
  // The mean must lie within 5% of 149597870.7 km.
  EXPECT_NEAR(result["mean_au_km"].get<double>(), 149597870.7, 0.05 * 149597870.7);

  const CliRun text_run = RunProgram("ombra-cli", analyze);
  ASSERT_EQ(text_run.status, 0) << text_run.err;
  // The text report has to carry the headings and the labelled values.
  for (const char* line : {"Venus Transit of ", "  Values from linear fit to data.", "  Differences due to Parallax:",
                           "    (LE-UD) = ", "  Sun Coordinates:", "    Computed Value of AU = ",
                           "    Mean Value of AU = "})
    EXPECT_NE(text_run.out.find(line), std::string::npos) << line << "\n" << text_run.out;
}

// A suite fixture: one installation with only LE and UD is made once and shared by all the suite's
// tests, and tests that damage it work on a copy.
class BadInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new test::TempDir;
    MakeInstallation(folder_->path(), "--no-noise --cadence-min 60 --size 200 --stations LE,UD");
  }
  // The shared installation is deleted after the suite's last test.
  static void TearDownTestSuite() { delete folder_; }
  static fs::path Folder() { return folder_->path(); }
  static std::string Installation() { return " --installation " + Quoted(Folder()); }

 private:
  static test::TempDir* folder_;
};
test::TempDir* BadInput::folder_ = nullptr;

TEST_F(BadInput, WrongArgumentsAreSaidWithStatusTwo) {
  // The same output path serves every case, so one check afterwards can show that none of them
  // wrote it.
  const std::string out = " --out " + Quoted(Folder() / "X.DAT");
  struct Case {
    std::string arguments;
    const char* said;
  };
  const Case cases[] = {
      {"measure --dataset \"Transit of Pluto\"" + Installation() + out, "no dataset titled \"Transit of Pluto\""},
      {std::string("measure ") + kTitle + Installation() + out + " --stations LE,XX", "unknown station code \"XX\""},
      {std::string("measure ") + kTitle + Installation() + out + " --stations TD", "has no images of TD"},
      {std::string("measure ") + kTitle + Installation() + out + " --stations LE,le", "station LE is named twice"},
      {std::string("measure ") + kTitle + Installation() + out + " --display-width 0", "--display-width"},
      {std::string("measure ") + kTitle + Installation() + " --out " + Quoted(Folder() / "none" / "X.DAT"),
       "--out: there is no folder"},
      {std::string("measure ") + kTitle + " --installation " + Quoted(Folder() / "none") + out,
       "--installation: there is no folder"},
      {"analyze X.DAT " + std::string(kTitle) + Installation() + " --obs-time 08:00 --fit cubic", "--fit"},
      {"analyze X.DAT " + std::string(kTitle) + Installation() + " --obs-time 8h --fit linear",
       "--obs-time: expected a time \"hh:mm[:ss]\" on the dataset's date"},
      {"analyze X.DAT " + std::string(kTitle) + Installation() + " --obs-time 25:00 --fit linear",
       "--obs-time: there is no time of day 25:00:00"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunProgram("ombra-cli", c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << c.arguments << "\n" << run.err;
    // Each mistake is said in exactly one line.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  // No failing case leaves the data file behind.
  EXPECT_FALSE(fs::exists(Folder() / "X.DAT"));
}

TEST_F(BadInput, DamagedImagesAreLeftOutAndNoPartialFileIsWritten) {
  test::TempDir dir;
  // The copy keeps the damage away from the shared installation the other tests use.
  fs::copy(Folder(), dir.path(), fs::copy_options::recursive);
  const fs::path le = dir.path() / "IMAGES" / "Venus2004" / "LE";
  std::vector<fs::path> images;
  for (const auto& entry : fs::directory_iterator(le))
    if (entry.path().extension() == ".fts") images.push_back(entry.path());
  // Sorting makes images[0] the same file on every run.
  std::sort(images.begin(), images.end());
  ASSERT_GE(images.size(), 2u);
  // Only the first 4000 bytes of the image are kept.
  test::WriteFileBytes(images[0], test::ReadFileBytes(images[0]).substr(0, 4000));  // truncated

  // The damaged image is named and left out, the others are measured.
  const fs::path data = dir.path() / "OUT.DAT";
  const std::string measure = std::string("measure ") + kTitle + " --installation " + Quoted(dir.path()) + " --out " +
                              Quoted(data) + " --stations LE";
  CliRun run = RunProgram("ombra-cli", measure);
  // Leaving out a damaged image is not a failure: the status is still 0.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find(images[0].filename().string() + ": left out, the image could not be loaded"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("LE: "), std::string::npos) << run.err;  // the progress line
  ASSERT_TRUE(fs::exists(data));

  // No image readable: nothing written, the old file left as it was.
  const std::string old = test::ReadFileBytes(data);
  // Every image is replaced by a short header text, so none of them can be loaded.
  for (const fs::path& image : images) test::WriteFileBytes(image, "SIMPLE  = F");
  run = RunProgram("ombra-cli", measure);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("nothing written"), std::string::npos) << run.err;
  // The failed run must leave the earlier data file byte for byte as it was.
  EXPECT_EQ(test::ReadFileBytes(data), old);

  // A station whose directory file is missing: said, nothing written.
  fs::remove(dir.path() / "IMAGES" / "Venus2004" / "UD" / "UD_Venus2004.txt");
  // Removed so the next check can tell that this run wrote nothing.
  fs::remove(data);
  // All stations are measured; the whole run fails over UD even though LE's images are there.
  run = RunProgram("ombra-cli", std::string("measure ") + kTitle + " --installation " + Quoted(dir.path()) +
                                    " --out " + Quoted(data));
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("UD: Cannot Access Images! Image file directory does not exist!"), std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(data));
  // No file with OUT.DAT in its name, such as a partly written one, may be left in the folder.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find("OUT.DAT"), std::string::npos) << entry.path();
}

TEST_F(BadInput, OnePairHasNoMeanAndOneStationNoPair) {
  test::TempDir dir;
  const fs::path data = dir.path() / "V.DAT";
  const CliRun measured =
      RunProgram("ombra-cli", std::string("measure ") + kTitle + Installation() + " --out " + Quoted(data) + " --json");
  ASSERT_EQ(measured.status, 0) << measured.err;
  const auto stations = nlohmann::json::parse(measured.out)["stations"];
  ASSERT_EQ(stations.size(), 2u);
  const std::string le_last = stations[0]["last_utc"], ud_last = stations[1]["last_utc"];
  ASSERT_LT(le_last, ud_last);  // Udaipur sees the transit longer than Learmonth
  const std::string analyze = "analyze " + Quoted(data) + " " + kTitle + Installation() + " --fit linear --json";

  // Both stations: one pair, its AU, no mean.
  CliRun run = RunProgram("ombra-cli", analyze + " --obs-time " + le_last.substr(11, 8));
  ASSERT_EQ(run.status, 0) << run.err;
  auto result = nlohmann::json::parse(run.out);
  ASSERT_EQ(result["pairs"].size(), 1u);
  EXPECT_EQ(result["pairs"][0]["a"], "LE");
  EXPECT_EQ(result["pairs"][0]["b"], "UD");
  EXPECT_TRUE(result["pairs"][0]["au_km"].is_number());
  // A single pair gives an AU but no mean.
  EXPECT_TRUE(result["mean_au_km"].is_null());
  for (const char* key : {"code", "count", "first_utc", "last_utc", "a1", "b1", "c1", "a2", "b2", "c2", "rms_x",
                          "rms_y", "in_span", "x", "y"})
    EXPECT_TRUE(result["stations"][0].contains(key)) << key;
  EXPECT_EQ(result["stations"][0]["c1"], 0.0);  // a line

  // After Learmonth's last image only Udaipur is read off: no pair, said.
  run = RunProgram("ombra-cli", analyze + " --obs-time " + ud_last.substr(11, 8));
  ASSERT_EQ(run.status, 0) << run.err;
  // The shortage is a warning on standard error, not a failure: the status stays 0 and the pair
  // list is empty.
  EXPECT_NE(run.err.find("Not Enough Data Insufficient data to compute parallax."), std::string::npos) << run.err;
  result = nlohmann::json::parse(run.out);
  EXPECT_EQ(result["pairs"].size(), 0u);
  EXPECT_TRUE(result["mean_au_km"].is_null());
  // Outside its span a station still has its fit coefficients but no x and y.
  EXPECT_EQ(result["stations"][0]["in_span"], false);
  EXPECT_TRUE(result["stations"][0]["x"].is_null());
  EXPECT_TRUE(result["stations"][0]["a1"].is_number());
  EXPECT_EQ(result["stations"][1]["in_span"], true);
}

TEST_F(BadInput, DataFilesThatCannotBeAnalysed) {
  test::TempDir dir;
  const fs::path data = dir.path() / "V.DAT";
  const CliRun measured = RunProgram("ombra-cli", std::string("measure ") + kTitle + Installation() + " --out " + Quoted(data));
  ASSERT_EQ(measured.status, 0) << measured.err;
  const std::string bytes = test::ReadFileBytes(data);
  // The file must reach past the 28 bytes before the first record.
  ASSERT_GT(bytes.size(), 28u + 90u);
  std::string mercury = bytes;
  mercury[28] = 2;  // the first record's planet

  struct Case {
    const char* what;
    std::string bytes;
    std::string obs_time;
    const char* said;
  };
  const Case cases[] = {
      {"empty", std::string(28, '\0'), "08:00", "holds no measurements"},
      {"truncated", bytes.substr(0, bytes.size() - 45), "08:00", "V.DAT"},
      {"of Mercury", mercury, "08:00", "Mercury"},
      {"a time outside every span", bytes, "2004-06-09 08:00", "outside"},
  };
  for (const Case& c : cases) {
    test::WriteFileBytes(data, c.bytes);
    const CliRun run = RunProgram("ombra-cli", "analyze " + Quoted(data) + " " + kTitle + Installation() + " --obs-time \"" +
                                            c.obs_time + "\" --fit linear");
    // Each case fails with status 1 and prints nothing on standard output.
    EXPECT_EQ(run.status, 1) << c.what << "\n" << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << c.what << "\n" << run.err;
    EXPECT_EQ(run.out, "") << c.what;
  }
}

}  // namespace
}  // namespace ombra
