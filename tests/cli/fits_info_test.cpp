// ombra-cli fits-info on files written by CFITSIO, ImageMagick and the dataset
// generator, and on a broken file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "../imagefiles/cfitsio_writer.h"
#include "support/test_files.h"

namespace ombra {
namespace {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

CliRun FitsInfo(const test::TempDir& dir, const std::string& args) {
  const std::string out = dir.folder() + "out.txt", err = dir.folder() + "err.txt";
  const std::string command = std::string(OMBRA_BIN_DIR) + "/ombra-cli fits-info " + args + " >" + out + " 2>" + err;
  CliRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = test::ReadFileBytes(out);
  run.err = test::ReadFileBytes(err);
  return run;
}

TEST(FitsInfoCli, NumbersOfACfitsioFile) {
  test::TempDir dir;
  const std::string path = dir.folder() + "sun.fits";
  test::CfitsioImage image{.bitpix = 16, .width = 6, .height = 4, .scaled = true, .bzero = 32768.0};
  for (int i = 0; i < 24; ++i) image.stored.push_back(-32768 + 1000 * i);
  image.string_keys = {{"DATE-OBS", "2012-06-05"}, {"TIME-OBS", "22:31:10.5"}, {"OBJECT", "sun"}};
  image.real_keys = {{"FNDLMBXC", 1.5}, {"FNDLMBYC", 2.25}, {"FNDLMBMA", 1.75}};
  ASSERT_EQ(test::WriteWithCfitsio(path, image), "");
  const std::vector<double> cfitsio = test::ReadWithCfitsio(path, false);

  const CliRun run = FitsInfo(dir, path + " --json");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const nlohmann::json info = nlohmann::json::parse(run.out);
  EXPECT_EQ(info["file"], path);
  EXPECT_EQ(info["bitpix"], 16);
  EXPECT_EQ(info["width"], 6);
  EXPECT_EQ(info["height"], 4);
  EXPECT_EQ(info["min"], cfitsio.front());
  EXPECT_EQ(info["max"], cfitsio.back());
  EXPECT_EQ(info["obs_time"], "2012-06-05T22:31:10.500Z");
  // Values 0, 1000, ... 23000: mean 11500, sample standard deviation 7071.07.
  EXPECT_DOUBLE_EQ(info["mean"].get<double>(), 11500.0);
  EXPECT_NEAR(info["stddev"].get<double>(), 7071.0678, 1e-3);
  EXPECT_EQ(info["display_low"], 9732);   // round(11500 - 0.25 * 7071.07)
  EXPECT_EQ(info["display_high"], 23874); // round(2 * 7071.07 + 9732)
  EXPECT_EQ(info["disk_x"], 2.25);
  EXPECT_EQ(info["disk_y"], 2.5);
  EXPECT_EQ(info["disk_radius"], 1.75);
  EXPECT_EQ(info["hot_pixels_replaced"], 0);
  EXPECT_EQ(info["keywords"]["BZERO"], 32768.0);
  EXPECT_EQ(info["keywords"]["OBJECT"], "SUN     ");
  EXPECT_EQ(info["keywords"]["TIME-OBS"], "22:31:10.5        ");
  EXPECT_FALSE(info["keywords"].contains("END"));

  const CliRun text = FitsInfo(dir, path);
  EXPECT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("width: 6\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("  OBJECT = 'SUN     '\n"), std::string::npos) << text.out;
}

TEST(FitsInfoCli, FileWrittenByImageMagick) {
  test::TempDir dir;
  const std::string path = dir.folder() + "grad.fits";
  const std::string make = "convert -size 5x40 gradient:black-white -depth 16 " + path + " 2>/dev/null";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "ImageMagick cannot write FITS here";
  const std::vector<double> cfitsio = test::ReadWithCfitsio(path, false);
  ASSERT_EQ(cfitsio.size(), 200u);
  const CliRun run = FitsInfo(dir, path + " --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json info = nlohmann::json::parse(run.out);
  EXPECT_EQ(info["width"], 5);
  EXPECT_EQ(info["height"], 40);
  double low = cfitsio[0], high = cfitsio[0];
  for (double v : cfitsio) low = std::min(low, v), high = std::max(high, v);
  EXPECT_EQ(info["min"], std::nearbyint(low));
  EXPECT_EQ(info["max"], std::nearbyint(high));
}

TEST(FitsInfoCli, ImagesOfTheDatasetGenerator) {
  test::TempDir dir;
  const std::string make = std::string(OMBRA_BIN_DIR) + "/ombra-mktransit --preset venus-2004 --stations LE " +
                           "--cadence-min 240 --out " + dir.folder() + "install >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "ombra-mktransit is not built";
  int images = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.folder() + "install")) {
    if (entry.path().extension() != ".fts") continue;
    ++images;
    const std::string path = entry.path().string();
    const std::vector<double> cfitsio = test::ReadWithCfitsio(path, false);
    const CliRun run = FitsInfo(dir, path + " --json");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json info = nlohmann::json::parse(run.out);
    EXPECT_EQ(info["width"].get<std::size_t>() * info["height"].get<std::size_t>(), cfitsio.size());
    EXPECT_EQ(info["min"], *std::min_element(cfitsio.begin(), cfitsio.end())) << path;
    EXPECT_EQ(info["max"], *std::max_element(cfitsio.begin(), cfitsio.end())) << path;
    EXPECT_TRUE(info["obs_time"].get<std::string>().starts_with("2004-06-08T")) << path;
    EXPECT_GT(info["disk_radius"].get<double>(), 100.0) << path;
  }
  EXPECT_GT(images, 0);
}

TEST(FitsInfoCli, UnreadableFileGivesTheReadersMessage) {
  test::TempDir dir;
  const std::string path = dir.folder() + "text.fits";
  test::WriteFileBytes(path, "just some text, not a FITS file at all" + std::string(3000, ' '));
  const CliRun run = FitsInfo(dir, path);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "ombra-cli: FITS File Error! File is Not FITS Format! File Name: " + path +
                         "  Change the File Type via \"File\" -> \"Image File Type...\"\n");
  EXPECT_EQ(FitsInfo(dir, dir.folder() + "missing.fits").status, 1);
}

}  // namespace
}  // namespace ombra
