// End to end: the tool makes small datasets into temporary installation
// folders; the files are checked from outside (CFITSIO, fitsverify, plain
// text reading) as the program and an instructor would meet them.

#include <fitsio.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "imagefiles/fits_image.h"
#include "support/test_files.h"
#include "text_shape.h"
#include "tool_runs.h"

namespace {

namespace fs = std::filesystem;
using ombra::test::CommandRun;
using ombra::test::FilesUnder;
using ombra::test::HasShape;
using ombra::test::Lines;
using ombra::test::RunCommand;
using ombra::test::RunTool;
using ombra::test::ReadFileBytes;
using ombra::test::TempDir;
using ombra::test::WriteFileBytes;

// Splits a CSV line at every comma, with no quoting. std::getline yields no field after a final
// comma, so one empty field is added for it. For example, "a,,b," gives "a", "", "b" from the loop
// and a fourth, empty field from the check below. An empty line gives no fields.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.push_back("");
  return fields;
}

// One FITS image as read through CFITSIO: the header cards in order, each value with string quotes
// stripped, and the pixels converted to double.
struct FitsImage {
  int width = 0, height = 0;
  std::vector<std::string> keywords;  // in header order
  std::map<std::string, std::string> values;
  std::vector<double> pixels;  // row-major, first file row first
  // No bounds check: column must lie in [0, width) and row in [0, height).
  double At(int column, int row) const {
    return pixels[static_cast<std::size_t>(row) * width + column];
  }
};

// CFITSIO calls do nothing once status is nonzero, so a failure anywhere shows up in the single
// check at the end. The image returned is then partly filled.
FitsImage ReadFits(const fs::path& path) {
  FitsImage image;
  int status = 0, cards = 0;
  fitsfile* f = nullptr;
  fits_open_diskfile(&f, path.c_str(), READONLY, &status);
  fits_get_hdrspace(f, &cards, nullptr, &status);
  for (int i = 1; i <= cards; ++i) {
    char key[FLEN_KEYWORD], value[FLEN_VALUE], comment[FLEN_COMMENT];
    fits_read_keyn(f, i, key, value, comment, &status);
    image.keywords.push_back(key);
    std::string v = value;
    // String values come quoted and padded, so the quotes and trailing blanks are removed. For
    // example, 'LE      ' has its last quote at 9; substr(1, 8) gives "LE      ", which is trimmed
    // to "LE".
    if (v.size() >= 2 && v.front() == '\'') {
      v = v.substr(1, v.rfind('\'') - 1);
      v.erase(v.find_last_not_of(' ') + 1);
    }
    image.values[key] = v;
  }
  // NAXIS1 is the number of columns (the width) and NAXIS2 the number of rows.
  long axes[2] = {0, 0};
  fits_get_img_size(f, 2, axes, &status);
  image.width = static_cast<int>(axes[0]);
  image.height = static_cast<int>(axes[1]);
  image.pixels.resize(static_cast<std::size_t>(axes[0]) * axes[1]);
  // Reads every pixel, starting at CFITSIO's 1-based first element. No null value is used for
  // substitution.
  fits_read_img(f, TDOUBLE, 1, static_cast<LONGLONG>(image.pixels.size()), nullptr,
                image.pixels.data(), nullptr, &status);
  fits_close_file(f, &status);
  // EXPECT rather than ASSERT, because a function that returns a value cannot hold a fatal gtest
  // assertion.
  EXPECT_EQ(status, 0) << path;
  return image;
}

// Keeps six of the truth file's nine columns. x, y and planet_radius are in units of the Sun's
// radius, as the checks below use them: x and y are multiplied by the disk radius in pixels.
struct TruthLine {
  std::string file, station, utc;
  double x, y, planet_radius;
};

// The first line is the header and is copied to *header, which must not be null. An empty file
// leaves *header untouched and gives no lines. A data line without exactly nine fields is reported
// and skipped. A non-numeric x, y or radius makes std::stod throw.
std::vector<TruthLine> ReadTruth(const fs::path& path, std::string* header) {
  std::vector<std::string> lines = Lines(ReadFileBytes(path));
  std::vector<TruthLine> truth;
  if (lines.empty()) return truth;
  *header = lines[0];
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = Fields(lines[i]);
    EXPECT_EQ(f.size(), 9u) << lines[i];
    if (f.size() != 9) continue;
    truth.push_back({f[0], f[1], f[2], std::stod(f[3]), std::stod(f[4]), std::stod(f[5])});
  }
  return truth;
}

// Solves the n x n system a x = b in place (Gaussian elimination with
// partial pivoting).
template <int N>
std::array<double, N> Solve(std::array<std::array<double, N>, N> a, std::array<double, N> b) {
  // Forward elimination. Column k is cleared below the diagonal, using the row with the largest
  // magnitude in that column as the pivot.
  for (int k = 0; k < N; ++k) {
    int pivot = k;
    for (int i = k + 1; i < N; ++i)
      if (std::fabs(a[i][k]) > std::fabs(a[pivot][k])) pivot = i;
    // The rows of a and b are swapped together, so the equations stay paired with their right-hand
    // sides.
    std::swap(a[k], a[pivot]);
    std::swap(b[k], b[pivot]);
    for (int i = k + 1; i < N; ++i) {
      const double m = a[i][k] / a[k][k];
      for (int j = k; j < N; ++j) a[i][j] -= m * a[k][j];
      b[i] -= m * b[k];
    }
  }
  std::array<double, N> x{};
  // Back substitution from the last row upward, using the x values already found below the
  // diagonal.
  for (int i = N - 1; i >= 0; --i) {
    double sum = b[i];
    for (int j = i + 1; j < N; ++j) sum -= a[i][j] * x[j];
    x[i] = sum / a[i][i];
  }
  return x;
}

// The centre of the planet's dark disk, measured without the generator's
// help: from the darkest pixel near the guess, a quadratic surface fitted to
// the photosphere in a ring around the planet stands for the undisturbed
// Sun, and the centroid of the missing fraction of its light inside the ring
// is the centre. Seeing blurs the deficit symmetrically and leaves its
// centroid in place.
std::array<double, 2> MeasureDarkDisk(const FitsImage& image, double column, double row,
                                      double radius_px) {
  // Half-width of the search square around the guess. For example, a planet of 4.4 pixels radius
  // gives a box of 7, so 15 x 15 pixels are searched.
  const int box = static_cast<int>(radius_px) + 3;
  const int c_guess = static_cast<int>(std::lround(column)),
            r_guess = static_cast<int>(std::lround(row));
  // The large start value means the first pixel always wins. The strict comparison keeps the first
  // darkest pixel in scan order when values tie.
  double cx = c_guess, cy = r_guess, darkest = 1e30;
  for (int r = r_guess - box; r <= r_guess + box; ++r)
    for (int c = c_guess - box; c <= c_guess + box; ++c)
      if (image.At(c, r) < darkest) {
        darkest = image.At(c, r);
        cx = c;
        cy = r;
      }
  // The ring for the Sun fit starts 6 pixels outside the planet's edge and is 5 pixels wide, so
  // the planet's blurred edge stays out of it. For a radius of 4.4, the ring runs from 10.4 to
  // 15.4 pixels and reach is 16.
  const double inner = radius_px + 6.0, outer = inner + 5.0;
  const int reach = static_cast<int>(outer) + 1;
  // Each pass centres the ring and the basis on the latest estimate, so the ring becomes symmetric
  // about the disk found.
  for (int pass = 0; pass < 3; ++pass) {
    // Quadratic terms in offsets from the current centre. The lambda captures cx and cy by
    // reference, so it follows each pass's update.
    auto basis = [&](int c, int r) {
      const double u = c - cx, v = r - cy;
      return std::array<double, 6>{1.0, u, v, u * u, u * v, v * v};
    };
    // Least-squares normal equations: normal sums f f-transpose and rhs sums f times the pixel,
    // over the ring pixels only.
    std::array<std::array<double, 6>, 6> normal{};
    std::array<double, 6> rhs{};
    for (int r = static_cast<int>(cy) - reach; r <= cy + reach; ++r)
      for (int c = static_cast<int>(cx) - reach; c <= cx + reach; ++c) {
        const double dist = std::hypot(c - cx, r - cy);
        if (dist < inner || dist > outer) continue;
        const std::array<double, 6> f = basis(c, r);
        for (int i = 0; i < 6; ++i) {
          rhs[i] += f[i] * image.At(c, r);
          for (int j = 0; j < 6; ++j) normal[i][j] += f[i] * f[j];
        }
      }
    // The six coefficients of the fitted Sun surface around the current centre.
    const std::array<double, 6> coef = Solve<6>(normal, rhs);
    double sw = 0, sc = 0, sr = 0;
    // Every pixel inside the ring's inner edge adds its missing fraction of the fitted Sun's light
    // as a weight. Photosphere pixels between the planet and the ring add about zero.
    for (int r = static_cast<int>(cy) - reach; r <= cy + reach; ++r)
      for (int c = static_cast<int>(cx) - reach; c <= cx + reach; ++c) {
        if (std::hypot(c - cx, r - cy) >= inner) continue;
        const std::array<double, 6> f = basis(c, r);
        double sun = 0;
        for (int i = 0; i < 6; ++i) sun += coef[i] * f[i];
        const double missing = (sun - image.At(c, r)) / sun;
        sw += missing;
        sc += missing * c;
        sr += missing * r;
      }
    // The new centre is the missing-light-weighted mean column and row.
    cx = sc / sw;
    cy = sr / sw;
  }
  return {cx, cy};
}

// Runs fitsverify on a file and returns its complaints other than the one we
// accept: DATE-OBS is written as YYYY/MM/DD, the form the program's image
// list matching relies on, which the FITS standard does not know.
std::string FitsverifyComplaints(const fs::path& file) {
  // Runs fitsverify through the shell with the path in single quotes. Its output and exit code
  // come back in run.
  const CommandRun run = RunCommand("fitsverify -e '" + file.string() + "'");
  std::string complaints;
  int errors = 0;
  for (const std::string& line : Lines(run.output)) {
    // Every error line counts. Only those not about DATE-OBS become complaints.
    if (line.rfind("*** Error:", 0) == 0) {
      ++errors;
      if (line.find("DATE-OBS") == std::string::npos) complaints += line + "\n";
    }
    // Only two summary lines are accepted: no errors at all, or the single DATE-OBS error with no
    // warnings.
    if (line.find("Verification found") != std::string::npos &&
        line.find("Verification found 0 warning(s) and 1 error(s)") == std::string::npos &&
        line.find("Verification found 0 warning(s) and 0 error(s)") == std::string::npos)
      complaints += line + "\n";
  }
  // The exit code is expected to equal the number of error lines counted. With the one DATE-OBS
  // error, exit code 1 passes.
  if (run.exit_code != errors)
    complaints += "fitsverify exit code " + std::to_string(run.exit_code) + "\n";
  // With more than one error, the whole output is appended so that the failure shows it.
  if (errors > 1) complaints += run.output;
  return complaints;
}

// Venus 2004 on small noise-free images with an exact limb fit, from four
// stations of which Cerro Tololo sees nothing (night in Chile).
class Venus2004Dataset : public testing::Test {
 protected:
  // The tool runs once for the whole suite. All tests read the same installation and output
  // through these static pointers, and each test first checks that the run succeeded.
  static void SetUpTestSuite() {
    dir_ = new TempDir();
    run_ = new CommandRun(RunTool("--preset venus-2004 --out '" + dir_->path().string() +
                                  "' --size 320 --cadence-min 40 --stations LE,UD,TD,CT --no-noise"
                                  " --limb-error-px 0"));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete dir_;
  }
  static fs::path Installation() { return dir_->path(); }

  static TempDir* dir_;
  static CommandRun* run_;
};

// Null until SetUpTestSuite runs. Deleted in TearDownTestSuite.
TempDir* Venus2004Dataset::dir_ = nullptr;
CommandRun* Venus2004Dataset::run_ = nullptr;

// The output starts with the four contact lines, then one line per station in the order given to
// --stations. CT's line says it has no images.
TEST_F(Venus2004Dataset, PrintsContactsAndAProgressLinePerStation) {
  ASSERT_EQ(run_->exit_code, 0) << run_->output;
  const std::vector<std::string> lines = Lines(run_->output);
  ASSERT_GE(lines.size(), 8u) << run_->output;
  const char* contacts[] = {"I", "II", "III", "IV"};
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(HasShape(lines[i], std::string("contact ") + contacts[i] + ": 2004-06-08 ##:##:## UT"))
        << lines[i];
  EXPECT_EQ(lines[4].rfind("LE Learmonth, Western Australia: ", 0), 0u) << lines[4];
  EXPECT_EQ(lines[5].rfind("UD Udaipur, India: ", 0), 0u) << lines[5];
  EXPECT_EQ(lines[6].rfind("TD El Teide, Canary Islands: ", 0), 0u) << lines[6];
  EXPECT_EQ(lines[7].rfind("CT Cerro Tololo, Chile: no images", 0), 0u) << lines[7];
}

// Datasets.csv holds a header and one 10-field row: title, date without leading zeros, folder,
// then one directory-file column per station in the fixed order of codes.
TEST_F(Venus2004Dataset, LaysOutTableDirectoriesImagesAndTruth) {
  ASSERT_EQ(run_->exit_code, 0) << run_->output;
  const std::vector<std::string> table = Lines(ReadFileBytes(Installation() / "Datasets.csv"));
  ASSERT_EQ(table.size(), 2u);
  EXPECT_NE(table[0].find("Transit Title"), std::string::npos);
  const std::vector<std::string> row = Fields(table[1]);
  ASSERT_EQ(row.size(), 10u) << table[1];
  EXPECT_LE(row[0].size(), 20u);
  EXPECT_NE(row[0].find("Venus"), std::string::npos);
  EXPECT_EQ(row[1], "2004/6/8");
  EXPECT_LE(row[2].size(), 15u);
  const char* codes[] = {"LE", "UD", "TD", "CT", "TC", "BB", "ML"};
  for (int s = 0; s < 7; ++s) {
    SCOPED_TRACE(codes[s]);
    const fs::path folder = Installation() / "IMAGES" / row[2] / codes[s];
    // CT saw nothing, and TC, BB and ML were not requested. Their columns are empty and they have
    // no folders.
    if (s >= 3) {
      EXPECT_EQ(row[3 + s], "");
      EXPECT_FALSE(fs::exists(folder));
      continue;
    }
    ASSERT_FALSE(row[3 + s].empty());
    EXPECT_LE(row[3 + s].size(), 25u);
    const std::string directory = ReadFileBytes(folder / row[3 + s]);
    const std::vector<std::string> names = Lines(directory);
    ASSERT_GE(names.size(), 2u);
    // The directory file lists one image name per line with CRLF line ends.
    EXPECT_NE(directory.find("\r\n"), std::string::npos);
    for (const std::string& name : names) {
      // Each name is the station code, then "trv040608t", six digits and ".fts".
      EXPECT_TRUE(HasShape(name, std::string(codes[s]) + "trv040608t######.fts")) << name;
      EXPECT_TRUE(fs::exists(folder / name)) << name;
    }
  }

  std::string header;
  // The truth file sits beside the dataset folder and is named after the table's folder column.
  const std::vector<TruthLine> truth =
      ReadTruth(Installation() / "IMAGES" / (row[2] + "_truth.csv"), &header);
  EXPECT_EQ(header,
            "file,station,utc,x,y,planet_radius,sun_semidiameter_arcsec,sun_distance_au,"
            "planet_distance_au");
  std::set<std::string> files;
  for (const fs::path& p : FilesUnder(Installation() / "IMAGES" / row[2]))
    if (p.extension() == ".fts") files.insert(p.filename().string());
  // One truth line per .fts image, matched by file name below.
  EXPECT_EQ(truth.size(), files.size());
  for (const TruthLine& t : truth) {
    EXPECT_TRUE(files.count(t.file)) << t.file;
    EXPECT_EQ(t.file.substr(0, 2), t.station);
    EXPECT_TRUE(HasShape(t.utc, "2004-06-08T##:##:##")) << t.utc;
    EXPECT_LT(std::hypot(t.x, t.y), 1.0 + t.planet_radius) << t.file;  // planet on the disk
  }
}

// Every image header has exactly these 16 keywords in this order, a 16-bit BITPIX and 320 x 320
// pixels, and no keyword about the planet.
TEST_F(Venus2004Dataset, HeadersCarryTimeSiteAndLimbFitButNoPlanet) {
  ASSERT_EQ(run_->exit_code, 0) << run_->output;
  std::string header;
  const std::vector<TruthLine> truth =
      ReadTruth(Installation() / "IMAGES" / "Venus2004_truth.csv", &header);
  ASSERT_FALSE(truth.empty());
  const std::vector<std::string> expected_keywords = {
      "SIMPLE",   "BITPIX",   "NAXIS",  "NAXIS1", "NAXIS2",  "EXTEND",   "COMMENT",  "COMMENT",
      "DATE-OBS", "TIME-OBS", "OBJECT", "SITE",   "EXPTIME", "FNDLMBXC", "FNDLMBYC", "FNDLMBMA"};
  for (const TruthLine& t : truth) {
    SCOPED_TRACE(t.file);
    const FitsImage image = ReadFits(Installation() / "IMAGES" / "Venus2004" / t.station / t.file);
    EXPECT_EQ(image.keywords, expected_keywords);
    EXPECT_EQ(image.values.at("BITPIX"), "16");
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 320);
    EXPECT_EQ(image.values.at("SITE"), t.station);
    EXPECT_EQ(image.values.at("DATE-OBS"), "2004/06/08");
    EXPECT_EQ(image.values.at("TIME-OBS"), t.utc.substr(11));
    // Characters 12 to 17 of the file name are the time as HHMMSS. For example,
    // "LEtrv040608t051329.fts" matches utc "2004-06-08T05:13:29".
    EXPECT_EQ(t.file.substr(12, 6),
              t.utc.substr(11, 2) + t.utc.substr(14, 2) + t.utc.substr(17, 2));
    // The disk about 385 pixels in radius at full size, here scaled to 320.
    EXPECT_NEAR(std::stod(image.values.at("FNDLMBMA")), 385.0 * 320 / 860, 5.0);
  }
}

// The count guards against a pass with no .fts file found. FilesUnder gives paths relative to the
// installation.
TEST_F(Venus2004Dataset, EveryFilePassesFitsverify) {
  ASSERT_EQ(run_->exit_code, 0) << run_->output;
  int checked = 0;
  for (const fs::path& p : FilesUnder(Installation()))
    if (p.extension() == ".fts") {
      EXPECT_EQ(FitsverifyComplaints(Installation() / p), "") << p;
      ++checked;
    }
  EXPECT_GT(checked, 0);
}

// The truth's position, turned into pixels with the header's limb fit in
// the program's convention, is where the dark disk is in the image.
TEST_F(Venus2004Dataset, TruePositionIsTheCentreOfTheDarkDisk) {
  ASSERT_EQ(run_->exit_code, 0) << run_->output;
  std::string header;
  const std::vector<TruthLine> truth =
      ReadTruth(Installation() / "IMAGES" / "Venus2004_truth.csv", &header);
  int measured = 0;
  for (const TruthLine& t : truth) {
    // Skipped when the planet's edge lies beyond 0.85 solar radii, because the fit ring around the
    // planet must lie on the photosphere.
    if (std::hypot(t.x, t.y) + t.planet_radius > 0.85) continue;  // ring fit needs the disk around
    SCOPED_TRACE(t.file);
    const FitsImage image = ReadFits(Installation() / "IMAGES" / "Venus2004" / t.station / t.file);
    // In the program's convention the limb fit's Y centre is the column, and the image height
    // minus its X centre is the row.
    const double disk_column = std::stod(image.values.at("FNDLMBYC"));
    const double disk_row = image.height - std::stod(image.values.at("FNDLMBXC"));
    const double radius = std::stod(image.values.at("FNDLMBMA"));
    // The row decreases as y grows. A tolerance of 0.05 pixels is then expected of the
    // measurement.
    const double column = disk_column + t.x * radius, row = disk_row - t.y * radius;
    const std::array<double, 2> centre =
        MeasureDarkDisk(image, column, row, t.planet_radius * radius);
    EXPECT_NEAR(centre[0], column, 0.05);
    EXPECT_NEAR(centre[1], row, 0.05);
    ++measured;
  }
  // At least ten images must survive the edge filter, so that the test does not pass empty.
  EXPECT_GE(measured, 10);
}

// The program's own reader takes from the generated files the truth's time
// and a disk on which the truth's planet position is the dark planet.
TEST_F(Venus2004Dataset, TheProgramsReaderFindsTimeAndDisk) {
  ASSERT_EQ(run_->exit_code, 0) << run_->output;
  std::string header;
  const std::vector<TruthLine> truth =
      ReadTruth(Installation() / "IMAGES" / "Venus2004_truth.csv", &header);
  ASSERT_FALSE(truth.empty());
  TempDir work;
  for (const TruthLine& t : truth) {
    SCOPED_TRACE(t.file);
    // The program's own image class, not the local struct of the same name. The work folder is
    // passed as a path with a trailing slash.
    ombra::FitsImage image({work.path().string() + "/", ombra::DisplayParams{}});
    // Any message the loader raises is a failure. Answering Ok lets loading go on, so later checks
    // still run.
    ASSERT_TRUE(ombra::LoadFitsImage(image, (Installation() / "IMAGES" / "Venus2004" / t.station / t.file).string(),
                                     [](const ombra::UserMessage& m, bool) {
                                       ADD_FAILURE() << m.text;
                                       return ombra::MsgAnswer::Ok;
                                     }));
    // 2004-06-08 is serial day 38146.
    const int hour = std::stoi(t.utc.substr(11, 2)), minute = std::stoi(t.utc.substr(14, 2));
    const int second = std::stoi(t.utc.substr(17, 2));
    // ObsTime is in days. For example, 05:13:29 adds 18809 / 86400, about 0.21770, to 38146. The
    // tolerance of 1e-8 day is under a millisecond.
    EXPECT_NEAR(image.ObsTime, 38146 + (hour * 3600 + minute * 60 + second) / 86400.0, 1e-8);
    EXPECT_NEAR(image.ImageDiskRadius, 385.0 * 320 / 860, 5.0);
    const double column = image.ImageDiskX + t.x * image.ImageDiskRadius;
    const double row = image.ImageDiskY - t.y * image.ImageDiskRadius;
    const int planet = image.Pixels->GetValue(static_cast<int>(std::lround(column)), static_cast<int>(std::lround(row)));
    const int disk_centre = image.Pixels->GetValue(static_cast<int>(std::lround(image.ImageDiskX)),
                                                   static_cast<int>(std::lround(image.ImageDiskY)));
    // The pixel at the truth's planet position must be darker than a quarter of the disk centre's
    // value.
    EXPECT_LT(planet, disk_centre / 4);
  }
}

// A preset and the same planet with a date a day earlier give the same transit, because the tool
// searches within a day of the date. Both runs must then produce the same file names and the same
// bytes.
TEST(Datasets, SameArgumentsGiveIdenticalFilesAndRerunReplacesTheDataset) {
  TempDir first, second;
  const std::string options =
      " --size 128 --cadence-min 60 --stations LE,BB,ML --seed 5 --sunspots";
  const CommandRun a =
      RunTool("--preset venus-2012 --out '" + first.path().string() + "'" + options);
  const CommandRun b =
      RunTool("--planet Venus --date 2012-06-05 --out '" + second.path().string() + "'" + options);
  ASSERT_EQ(a.exit_code, 0) << a.output;
  ASSERT_EQ(b.exit_code, 0) << b.output;
  const std::vector<fs::path> files = FilesUnder(first.path());
  // Compared as lists of relative paths, so both runs must produce exactly the same files.
  ASSERT_EQ(files, FilesUnder(second.path()));
  ASSERT_GT(files.size(), 4u);
  for (const fs::path& f : files)
    EXPECT_TRUE(ReadFileBytes(first.path() / f) == ReadFileBytes(second.path() / f)) << f;

  // Another dataset's row stays; this dataset's row and images are replaced.
  const std::string other =
      "Mercury Transit 2016,2016/5/9,Mercury2016,LE_Mercury2016.txt,,,,,,\r\n";
  // A foreign row is appended after this dataset's row. The rerun with only ML must keep that row,
  // move its own row to the end and drop the LE and BB folders.
  WriteFileBytes(first.path() / "Datasets.csv",
                 ReadFileBytes(first.path() / "Datasets.csv") + other);
  const CommandRun again = RunTool("--preset venus-2012 --out '" + first.path().string() +
                                   "' --size 128 --cadence-min 60 --stations ML");
  ASSERT_EQ(again.exit_code, 0) << again.output;
  const std::vector<std::string> table = Lines(ReadFileBytes(first.path() / "Datasets.csv"));
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[1] + "\r\n", other);
  // ML is the seventh station column, so six empty columns come before its directory file.
  EXPECT_EQ(table[2], "Venus Transit 2012,2012/6/6,Venus2012,,,,,,,ML_Venus2012.txt");
  EXPECT_FALSE(fs::exists(first.path() / "IMAGES" / "Venus2012" / "LE"));
  EXPECT_FALSE(fs::exists(first.path() / "IMAGES" / "Venus2012" / "BB"));
  EXPECT_TRUE(fs::exists(first.path() / "IMAGES" / "Venus2012" / "ML" / "ML_Venus2012.txt"));
}

// Wrong arguments exit with 2. Valid requests that cannot be met exit with 1. Either way the
// reason is the last line, prefixed with the tool's name.
TEST(Datasets, RejectsWrongRequestsAndLeavesAForeignTableAlone) {
  TempDir dir;
  const std::string out = " --out '" + dir.path().string() + "'";
  struct Case {
    std::string arguments;
    int exit_code;
    std::string message;
  };
  const std::string venus = "--preset venus-2004 --stations UD --size 64" + out;
  const Case cases[] = {
      {"--preset venus-1999" + out, 2, "--preset: unknown preset \"venus-1999\""},
      {"--preset venus-2004 --stations LE,XX" + out, 2, "--stations: unknown station code \"XX\""},
      {"--planet pluto --date 2004-06-08" + out, 2,
       "--planet: expected venus or mercury, got \"pluto\""},
      {"--planet venus --date 2004-06-08x" + out, 2, "--date: expected a date YYYY-MM-DD"},
      {"--planet venus --date 2004-06-31" + out, 2, "--date: there is no day 31 in 2004-06"},
      {"--planet venus --date 2004-13-01" + out, 2, "--date: there is no month 13"},
      {"--planet venus --date 0999-06-08" + out, 2,
       "--date: the year 999 is outside the years 1000 to 3000"},
      {"--planet venus --date 2005-06-08" + out, 1,
       "no transit of Venus within a day of 2005-06-08"},
      {"--preset venus-2004 --stations TC" + out, 1, "no chosen station sees the transit"},
      // Numbers: NaN, infinity, subnormal, absurd, not decimal; the option and its range.
      {venus + " --seeing-px nan", 2, "--seeing-px: expected 0 or a number from 1e-06 to 20, got \"nan\""},
      {venus + " --seeing-px 4.9e-324", 2, "--seeing-px: expected 0 or a number from 1e-06 to 20"},
      {venus + " --seeing-px 21", 2, "--seeing-px: expected 0 or a number from 1e-06 to 20"},
      {venus + " --limb-error-px nan", 2, "--limb-error-px: expected 0 or a number from 1e-06 to 10"},
      {venus + " --limb-error-px -inf", 2, "--limb-error-px: expected 0 or a number from 1e-06 to 10"},
      {venus + " --limb-error-px 1e400", 2, "--limb-error-px: expected 0 or a number from 1e-06 to 10"},
      {venus + " --cadence-min 0", 2, "--cadence-min: expected a whole number from 1 to 1440, got \"0\""},
      {venus + " --cadence-min 1e3", 2, "--cadence-min: expected a whole number from 1 to 1440"},
      {venus + " --cadence-min 0x10", 2, "--cadence-min: expected a whole number from 1 to 1440"},
      {venus + " --size 4097", 2, "--size: expected a whole number from 64 to 4096"},
      {venus + " --size 64.5", 2, "--size: expected a whole number from 64 to 4096"},
      {venus + " --seed -1", 2, "--seed: expected a whole number from 0 to 18446744073709551615"},
      {venus + " --seed 18446744073709551616", 2, "--seed: expected a whole number from 0 to"},
      // Texts without bound.
      {venus + " --stations " + std::string(100, 'L'), 2, "--stations: at most 64 characters, got 100"},
      {"--preset " + std::string(1000, 'v') + out, 2, "--preset: at most 32 characters, got 1000"},
      {"--preset venus-2004 --out " + std::string(5000, 'd'), 2, "--out: at most 4095 characters"},
  };
  for (const Case& c : cases) {
    // Trimmed, because some arguments run to thousands of characters.
    SCOPED_TRACE(c.arguments.substr(0, 120));
    const CommandRun run = RunTool(c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code);
    // The reason last, on one line; wrong arguments say nothing else.
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("ombra-mktransit: " + c.message, 0), 0u) << run.output;
    if (c.exit_code == 2) {
      EXPECT_EQ(lines.size(), 1u) << run.output;
    }
  }
  // No case, not even one that gets past argument checks, leaves a dataset table behind.
  EXPECT_FALSE(fs::exists(dir.path() / "Datasets.csv"));

  // A table without the "Transit Title" header must make the run fail and stay byte for byte as it
  // was.
  WriteFileBytes(dir.path() / "Datasets.csv", "Title,Date\r\n");
  const CommandRun run =
      RunTool("--preset venus-2004 --size 64 --cadence-min 120 --stations UD" + out);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.output.find("has no \"Transit Title\" header line"), std::string::npos)
      << run.output;
  EXPECT_EQ(ReadFileBytes(dir.path() / "Datasets.csv"), "Title,Date\r\n");
}

}  // namespace
