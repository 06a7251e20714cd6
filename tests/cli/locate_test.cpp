// ombra-cli locate on a small FITS image written by CFITSIO: a flat solar
// disk, brighter than the limb-darkened model everywhere but at its centre,
// with a planet of one dark pixel at column 40, row 30.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "../imagefiles/cfitsio_writer.h"
#include "support/test_files.h"

namespace ombra {
namespace {

using test::CliRun;

CliRun Locate(const std::string& args) { return test::RunProgram("ombra-cli", "locate " + args); }

std::string WritePlanetImage(const test::TempDir& dir) {
  const std::string path = dir.folder() + "venus.fits";
  test::CfitsioImage image{.bitpix = 16, .width = 64, .height = 64};
  image.stored.assign(64 * 64, 1000);
  image.stored[30 * 64 + 40] = 100;
  // The limb fit's centre: column from FNDLMBYC, row from the bottom by FNDLMBXC.
  image.real_keys = {{"FNDLMBXC", 32.0}, {"FNDLMBYC", 32.0}, {"FNDLMBMA", 30.0}};
  EXPECT_EQ(test::WriteWithCfitsio(path, image), "");
  return path;
}

TEST(LocateCli, WhatTheWindowWouldRecord) {
  test::TempDir dir;
  const std::string path = WritePlanetImage(dir);
  struct Case {
    std::string args;
    bool found;
    double display_x, display_y;
    nlohmann::json image_x, image_y;
    int centre;
    double radius;
    nlohmann::json offset_x, offset_y, peak_column, peak_row;
    int passes;
  };
  const Case cases[] = {
      // The planet's pixel, at scale 1 and at scale 0.5.
      {"--x 42 --y 28", true, 40, 30, 40.0, 30.0, 32, 30, 8.0, 2.0, 40, 30, 1},
      {"--x 21 --y 14 --display-width 32", true, 20, 15, 40.0, 30.0, 16, 15, 4.0, 1.0, 40, 30, 1},
      // Centroiding off: the point itself, not tested against the disk.
      {"--x 41 --y 29 --manual", true, 41, 29, nullptr, nullptr, 32, 30, 9.0, 3.0, nullptr, nullptr, 0},
      {"--x 1 --y 1 --manual", true, 1, 1, nullptr, nullptr, 32, 30, -31.0, 31.0, nullptr, nullptr, 0},
      // Mercury's box (6 pixels) does not reach the planet 9 columns away; Venus's (12) does.
      {"--x 49 --y 30 --planet mercury", false, 49, 30, nullptr, nullptr, 32, 30, nullptr, nullptr, nullptr, nullptr, 0},
      {"--x 49 --y 30 --planet venus", true, 40, 30, 40.0, 30.0, 32, 30, 8.0, 2.0, 40, 30, 1},
  };
  for (const Case& c : cases) {
    const CliRun run = Locate(path + " " + c.args + " --json");
    ASSERT_EQ(run.status, 0) << c.args << ": " << run.err;
    EXPECT_EQ(run.err, "");
    const nlohmann::json info = nlohmann::json::parse(run.out);
    EXPECT_EQ(info["file"], path);
    EXPECT_EQ(info["found"], c.found) << c.args;
    EXPECT_EQ(info["display_x"], c.display_x) << c.args;
    EXPECT_EQ(info["display_y"], c.display_y) << c.args;
    EXPECT_EQ(info["image_x"], c.image_x) << c.args;
    EXPECT_EQ(info["image_y"], c.image_y) << c.args;
    EXPECT_EQ(info["disk_centre_x"], c.centre) << c.args;
    EXPECT_EQ(info["disk_centre_y"], c.centre) << c.args;
    EXPECT_EQ(info["disk_radius"], c.radius) << c.args;
    EXPECT_EQ(info["offset_x"], c.offset_x) << c.args;
    EXPECT_EQ(info["offset_y"], c.offset_y) << c.args;
    if (c.found) {
      EXPECT_DOUBLE_EQ(info["x"].get<double>(), c.offset_x.get<double>() / c.radius) << c.args;
      EXPECT_DOUBLE_EQ(info["y"].get<double>(), c.offset_y.get<double>() / c.radius) << c.args;
    } else {
      EXPECT_TRUE(info["x"].is_null());
      EXPECT_TRUE(info["y"].is_null());
    }
    EXPECT_EQ(info["peak_column"], c.peak_column) << c.args;
    EXPECT_EQ(info["peak_row"], c.peak_row) << c.args;
    EXPECT_EQ(info["passes"], c.passes) << c.args;
  }

  const CliRun text = Locate(path + " --x 42 --y 28");
  EXPECT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("found: true\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("offset_x: 8.0\n"), std::string::npos) << text.out;
}

TEST(LocateCli, UnreadableFileAndWrongArguments) {
  test::TempDir dir;
  test::WriteFileBytes(dir.folder() + "broken.fits", "SIMPLE  =                    T");
  const CliRun broken = Locate(dir.folder() + "broken.fits --x 1 --y 1");
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.out, "");
  EXPECT_NE(broken.err.find("ombra-cli: "), std::string::npos);

  const std::string path = WritePlanetImage(dir);
  for (const std::string args : {" --x 1", " --x 1 --y 1 --planet pluto", " --x -1 --y 1", " --x 1 --y 1 --display-width 0",
                                 " --x abc --y 1"}) {
    const CliRun run = Locate(path + args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(run.out, "") << args;
  }
}

}  // namespace
}  // namespace ombra
