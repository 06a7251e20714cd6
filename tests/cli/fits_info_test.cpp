// ombra-cli fits-info on files written by CFITSIO, ImageMagick and the dataset
// generator, and on a broken file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include <fitsio.h>

#include "../imagefiles/cfitsio_writer.h"
#include "support/test_files.h"

namespace ombra {
namespace {

using test::CliRun;

// `environment` is put before the command ("TMPDIR=... ").
CliRun FitsInfo(const std::string& args, const std::string& environment = "") {
  // The environment text goes in front of the command, so a single run can be given its own
  // TMPDIR.
  return test::RunProgram("ombra-cli", "fits-info " + args, environment);
}

TEST(FitsInfoCli, NumbersOfACfitsioFile) {
  test::TempDir dir;
  const std::string path = dir.folder() + "sun.fits";
  // Signed 16-bit storage with BZERO 32768: stored -32768 + 1000·i becomes the physical values 0,
  // 1000, ..., 23000 for the 24 pixels.
  test::CfitsioImage image{.bitpix = 16, .width = 6, .height = 4, .scaled = true, .bzero = 32768.0};
  for (int i = 0; i < 24; ++i) image.stored.push_back(-32768 + 1000 * i);
  image.string_keys = {{"DATE-OBS", "2012-06-05"}, {"TIME-OBS", "22:31:10.5"}, {"OBJECT", "sun"}};
  image.real_keys = {{"FNDLMBXC", 1.5}, {"FNDLMBYC", 2.25}, {"FNDLMBMA", 1.75}};
  ASSERT_EQ(test::WriteWithCfitsio(path, image), "");
  // CFITSIO's own reading of the pixels is the reference for the extremes.
  const std::vector<double> cfitsio = test::ReadWithCfitsio(path, false);

  const CliRun run = FitsInfo(path + " --json");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const nlohmann::json info = nlohmann::json::parse(run.out);
  EXPECT_EQ(info["file"], path);
  EXPECT_EQ(info["bitpix"], 16);
  EXPECT_EQ(info["width"], 6);
  EXPECT_EQ(info["height"], 4);
  // The values rise with i, so the first and last of CFITSIO's values are the minimum and the
  // maximum.
  EXPECT_EQ(info["min"], cfitsio.front());
  EXPECT_EQ(info["max"], cfitsio.back());
  // DATE-OBS and TIME-OBS are joined into a single ISO time with milliseconds and a Z.
  EXPECT_EQ(info["obs_time"], "2012-06-05T22:31:10.500Z");
  // Values 0, 1000, ... 23000: mean 11500, sample standard deviation 7071.07.
  EXPECT_DOUBLE_EQ(info["mean"].get<double>(), 11500.0);
  EXPECT_NEAR(info["stddev"].get<double>(), 7071.0678, 1e-3);
  EXPECT_EQ(info["display_low"], 9732);   // round(11500 - 0.25 * 7071.07)
  EXPECT_EQ(info["display_high"], 23874); // round(2 * 7071.07 + 9732)
  // disk_x is FNDLMBYC, 2.25, while disk_y counts from the bottom by FNDLMBXC: 4 rows − 1.5 = 2.5.
  EXPECT_EQ(info["disk_x"], 2.25);
  EXPECT_EQ(info["disk_y"], 2.5);
  // The radius is FNDLMBMA as written.
  EXPECT_EQ(info["disk_radius"], 1.75);
  EXPECT_EQ(info["hot_pixels_replaced"], 0);
  EXPECT_EQ(info["undefined_pixels"], 0);
  EXPECT_EQ(info["keywords"]["BZERO"], 32768.0);
  // Keyword strings come back upper-cased and with their blank padding, "sun" becoming "SUN"
  // followed by five blanks.
  EXPECT_EQ(info["keywords"]["OBJECT"], "SUN     ");
  EXPECT_EQ(info["keywords"]["TIME-OBS"], "22:31:10.5        ");
  // END only closes the header and is not reported as a keyword.
  EXPECT_FALSE(info["keywords"].contains("END"));

  const CliRun text = FitsInfo(path);
  EXPECT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("width: 6\n"), std::string::npos) << text.out;
  // The text form prints each keyword as NAME = value, with strings in single quotes.
  EXPECT_NE(text.out.find("  OBJECT = 'SUN     '\n"), std::string::npos) << text.out;
}

TEST(FitsInfoCli, FileWrittenByImageMagick) {
  test::TempDir dir;
  const std::string path = dir.folder() + "grad.fits";
  // ImageMagick's convert writes a 5 by 40 16-bit gradient; where it cannot write FITS the test is
  // skipped rather than failed.
  const std::string make = "convert -size 5x40 gradient:black-white -depth 16 " + path + " 2>/dev/null";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "ImageMagick cannot write FITS here";
  const std::vector<double> cfitsio = test::ReadWithCfitsio(path, false);
  // 5 × 40 = 200 pixels.
  ASSERT_EQ(cfitsio.size(), 200u);
  const CliRun run = FitsInfo(path + " --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json info = nlohmann::json::parse(run.out);
  EXPECT_EQ(info["width"], 5);
  EXPECT_EQ(info["height"], 40);
  double low = cfitsio[0], high = cfitsio[0];
  for (double v : cfitsio) low = std::min(low, v), high = std::max(high, v);
  // ombra-cli's extremes are compared with CFITSIO's rounded to the nearest integer.
  EXPECT_EQ(info["min"], std::nearbyint(low));
  EXPECT_EQ(info["max"], std::nearbyint(high));
}

TEST(FitsInfoCli, ImagesOfTheDatasetGenerator) {
  test::TempDir dir;
  // OMBRA_BIN_DIR locates the built programs; without the generator the test is skipped.
  const std::string generator = std::string(OMBRA_BIN_DIR) + "/ombra-mktransit";
  if (!std::filesystem::exists(generator)) GTEST_SKIP() << "ombra-mktransit is not built";
  std::filesystem::create_directory(dir.path() / "install");
  // A 240-minute cadence and a single station keep the number of images small.
  const std::string make = generator + " --preset venus-2004 --stations LE --cadence-min 240 --out " + dir.folder() +
                           "install >/dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  int images = 0;
  // Every .fts file anywhere below install is checked against CFITSIO's reading of it.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.folder() + "install")) {
    if (entry.path().extension() != ".fts") continue;
    ++images;
    const std::string path = entry.path().string();
    const std::vector<double> cfitsio = test::ReadWithCfitsio(path, false);
    const CliRun run = FitsInfo(path + " --json");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json info = nlohmann::json::parse(run.out);
    EXPECT_EQ(info["width"].get<std::size_t>() * info["height"].get<std::size_t>(), cfitsio.size());
    EXPECT_EQ(info["min"], *std::min_element(cfitsio.begin(), cfitsio.end())) << path;
    EXPECT_EQ(info["max"], *std::max_element(cfitsio.begin(), cfitsio.end())) << path;
    EXPECT_TRUE(info["obs_time"].get<std::string>().starts_with("2004-06-08T")) << path;
    // The generator's solar disks have radii over 100 pixels.
    EXPECT_GT(info["disk_radius"].get<double>(), 100.0) << path;
  }
  // Makes sure the loop actually saw an image instead of passing on an empty folder.
  EXPECT_GT(images, 0);
}

TEST(FitsInfoCli, UnreadableFileGivesTheReadersMessage) {
  test::TempDir dir;
  const std::string path = dir.folder() + "text.fits";
  // The text is padded past one 2880-byte FITS block, so the file is long enough but still not
  // FITS.
  test::WriteFileBytes(path, "just some text, not a FITS file at all" + std::string(3000, ' '));
  const CliRun run = FitsInfo(path);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // The message is the program's own dialog text on one line, and nothing is printed on standard
  // output.
  EXPECT_EQ(run.err, "ombra-cli: FITS File Error! File is Not FITS Format! File Name: " + path +
                         "  Change the File Type via \"File\" -> \"Image File Type...\"\n");
  // A file that does not exist also fails with status 1.
  EXPECT_EQ(FitsInfo(dir.folder() + "missing.fits").status, 1);
}

TEST(FitsInfoCli, UndefinedPixelsAreCounted) {
  test::TempDir dir;
  const std::string path = dir.folder() + "nan.fits";
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A 3 by 2 image of 32-bit floats, two of whose pixels are NaN.
  test::CfitsioImage image{.bitpix = -32, .width = 3, .height = 2, .stored = {nan, 10, 20, 30, nan, 40}};
  ASSERT_EQ(test::WriteWithCfitsio(path, image), "");
  const CliRun run = FitsInfo(path + " --json");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const nlohmann::json info = nlohmann::json::parse(run.out);
  EXPECT_EQ(info["undefined_pixels"], 2);
  // The NaN pixels are left out of the statistics: the minimum of 10, 20, 30 and 40 is 10 and the
  // mean is 100 / 4 = 25.
  EXPECT_EQ(info["min"], 10);
  EXPECT_EQ(info["mean"], 25.0);
  const CliRun text = FitsInfo(path);
  EXPECT_NE(text.out.find("\nundefined_pixels: 2\n"), std::string::npos) << text.out;
}

// Covers four outcomes: a file that cannot be described at all, two that are described but
// reported on, and one with nothing to report.
TEST(FitsInfoCli, ExitStatusTellsWhetherAnythingWasReported) {
  // Status 0 only when nothing was said; the description is printed all the
  // same when the image could be loaded.
  test::TempDir dir;
  const std::string table = dir.folder() + "table.fits";
  {
    // Through CFITSIO, writes a file whose extension is a binary table of 4 rows with one float
    // column X and no image in it.
    fitsfile* f = nullptr;
    int status = 0;
    char name[] = "X", form[] = "1E";
    char* names[] = {name};
    char* forms[] = {form};
    // The leading "!" makes CFITSIO overwrite any file of that name.
    fits_create_file(&f, ("!" + table).c_str(), &status);
    fits_create_tbl(f, BINARY_TBL, 4, 1, names, forms, nullptr, "DATA", &status);
    fits_close_file(f, &status);
    // CFITSIO carries the status through each call, so one check after closing covers all three
    // calls.
    ASSERT_EQ(status, 0);
  }
  const std::string clean = dir.folder() + "clean.fits", note = dir.folder() + "note.fits";
  test::CfitsioImage image{.bitpix = 16, .width = 2, .height = 2, .stored = {1, 2, 3, 4}};
  ASSERT_EQ(test::WriteWithCfitsio(clean, image), "");
  image.real_keys = {{"FNDLMBMA", -5.0}};  // a radius below 0
  ASSERT_EQ(test::WriteWithCfitsio(note, image), "");
  const std::string short_data = dir.folder() + "short.fits";
  const std::string whole = test::ReadFileBytes(clean);
  test::WriteFileBytes(short_data, whole.substr(0, whole.size() - 2880));  // the data block removed
  struct Case {
    const char* name;
    std::string path;
    int status;
    // Only the start is compared, because a run may say more than one thing.
    std::string err_start;  // of the first message
    // Whether anything was printed on standard output.
    bool described;
  } cases[] = {
      {"binary table", table, 1, "ombra-cli: FITS File Error! FITS Extension is Not an Image! File Name: " + table +
                                     "  XTENSION = 'BINTABLE' Only an IMAGE extension can be shown, not a table.\n",
       false},
      {"a note", note, 1, "ombra-cli: Numeric Conversion Error Keyword field contains non-numeric data.", true},
      {"data errors", short_data, 1, "ombra-cli: File Errors Detected! Errors were detected", true},
      {"nothing to say", clean, 0, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = FitsInfo(c.path);
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(run.err.starts_with(c.err_start)) << run.err;
    EXPECT_EQ(!run.out.empty(), c.described) << run.out;
  }
}

TEST(FitsInfoCli, TemporaryFolderThatCannotBeUsedIsSaid) {
  test::TempDir dir;
  const std::string path = dir.folder() + "sun.fits";
  test::CfitsioImage image{.bitpix = 16, .width = 2, .height = 2, .stored = {1, 2, 3, 4}};
  ASSERT_EQ(test::WriteWithCfitsio(path, image), "");
  // A plain file named as TMPDIR gives the "Not a directory" case.
  const std::string not_a_folder = dir.folder() + "plain-file";
  test::WriteFileBytes(not_a_folder, "x");
  struct Case {
    std::string tmpdir;
    std::string err;  // the start of the one line said
  } cases[] = {
      {dir.folder() + "nonexistent",
       "ombra-cli: cannot use the temporary folder " + dir.folder() + "nonexistent: No such file or directory\n"},
      {not_a_folder, "ombra-cli: cannot use the temporary folder " + not_a_folder + ": Not a directory\n"},
      // A folder where nothing can be made, even by root.
      {"/proc", "ombra-cli: cannot make a temporary folder in /proc: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tmpdir);
    // The image is valid, so every failure here comes from the temporary folder alone.
    const CliRun run = FitsInfo(path, "TMPDIR=" + c.tmpdir + " ");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
    // Each failure is said in exactly one line.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

TEST(FitsInfoCli, HeaderTextThatIsNotUtf8IsPrinted) {
  // Header texts are Windows-1252: the degree sign is the byte 0xB0.
  test::TempDir dir;
  const std::string path = dir.folder() + "degree.fits";
  // Assembles a FITS header by hand, each card padded to 80 characters and the whole header to one
  // 2880-byte block.
  std::string header;
  for (const char* card : {"SIMPLE  = T", "BITPIX  = 8", "NAXIS   = 2", "NAXIS1  = 1", "NAXIS2  = 1",
                           "OBJECT  = 'sun at 23\xB0'", "END"}) {
    std::string c = card;
    c.resize(80, ' ');
    header += c;
  }
  header.resize(2880, ' ');
  // One 2880-byte data block follows, enough to hold the 1 by 1 image of 8-bit pixels.
  test::WriteFileBytes(path, header + std::string(2880, '\x05'));
  const CliRun run = FitsInfo(path + " --json");
  ASSERT_EQ(run.status, 0) << run.err;
  // JSON text has to be UTF-8, so the 0xB0 byte turns into the replacement character, bytes EF BF
  // BD.
  EXPECT_EQ(nlohmann::json::parse(run.out)["keywords"]["OBJECT"], "SUN AT 23\xEF\xBF\xBD");  // U+FFFD
  const CliRun text = FitsInfo(path);
  // The text output keeps the header's 0xB0 byte as it is.
  EXPECT_NE(text.out.find("  OBJECT = 'SUN AT 23\xB0'\n"), std::string::npos) << text.out;
}

}  // namespace
}  // namespace ombra
