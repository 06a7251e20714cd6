// The FITS reader on hand-made files: header rules, messages, data errors,
// hot pixels, the rendered bitmap and the temporary files.

#include "imagefiles/fits_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "fits_fixtures.h"
#include "imagefiles/histogram.h"
#include "support/test_files.h"

namespace ombra {
namespace {

using test::Card;
using test::FitsBytes;
using test::ImageCards;
using test::Int16Data;

const std::string kNotNumeric = "Numeric Conversion Error";
const std::string kFitsError = "FITS File Error!";
const std::string kErrorsDetected = "File Errors Detected!";

class FitsFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = images_.folder() + name;
    test::WriteFileBytes(path, bytes);
    return path;
  }
  std::unique_ptr<FitsImage> Reader() { return std::make_unique<FitsImage>(ImageFileEnv{work_.folder(), DisplayParams{}}); }
  bool Load(FitsImage& image, const std::string& path) { return LoadFitsImage(image, path, log_.Handler()); }
  // Loads a flat 16-bit image of `value` with some pixels set.
  std::unique_ptr<FitsImage> LoadFlat(int width, int height, std::int16_t value,
                                        const std::vector<std::tuple<int, int, std::int16_t>>& set) {
    std::vector<std::int16_t> data(static_cast<std::size_t>(width * height), value);
    for (auto [col, row, v] : set) data[static_cast<std::size_t>(row * width + col)] = v;
    auto reader = Reader();
    EXPECT_TRUE(Load(*reader, Write("flat.fts", FitsBytes(ImageCards(16, width, height), Int16Data(data)))));
    return reader;
  }

  test::TempDir images_;
  test::TempDir work_;
  test::MessageLog log_;
};

TEST_F(FitsFileTest, KeywordsAreStoredAsTheTableSays) {
  const std::vector<std::string> extra = {
      "NAXIS1  =                    3 / the comment after a blank is not read",
      Card("BSCALE", "1.0"),
      Card("BZERO", "32768"),
      Card("OBJECT", "'sun   '"),
      Card("OBSERVER", "'A. Student'"),
      Card("SITE", "'SSO station'"),
      Card("XTENSION", "'IMAGE     '"),
      Card("EPOCH", "1950.0"),
      Card("EQUINOX", "2000.0"),
      Card("RA", "'05:30:36'"),
      Card("DEC", "'-00:30:00'"),
      Card("EXPTIME", "0.5"),
      Card("FILTER", "'H-alpha'"),
      Card("FNDLMBXC", "1.5"),
      Card("FNDLMBYC", "2.5"),
      Card("FNDLMBMA", "1.25"),
      Card("DATE-OBS", "'2004-06-08T05:13:27.123'"),
      Card("TIME-OBS", "'23:59:59'"),
  };
  auto reader = Reader();
  ASSERT_TRUE(Load(*reader, Write("keys.fts", FitsBytes(ImageCards(16, 99, 2, extra), Int16Data({0, 1, 2, 3, 4, 5})))));
  const FitsKeywordValues& k = reader->Keywords;
  EXPECT_EQ(k.NAxis1, 3);
  EXPECT_EQ(reader->Width, 3);
  EXPECT_EQ(k.BZero, 32768.0L);
  EXPECT_EQ(k.Object, "SUN   ");
  EXPECT_EQ(k.Observer, "A. Student");
  EXPECT_EQ(k.Site, "SS");
  EXPECT_EQ(k.XTension, "IMAGE   ");
  EXPECT_EQ(k.Epoch, 2000.0L);
  EXPECT_NEAR(static_cast<double>(k.RA), 5.51, 1e-15);
  EXPECT_EQ(k.Dec, -0.5L);
  EXPECT_EQ(k.Exposure, 0.5L);
  EXPECT_EQ(k.DateObsText, "2004-06-08T05:13:27.123");
  EXPECT_EQ(k.TimeObsText, "23:59:59          ");
  EXPECT_NEAR(reader->ObsTime, 38146 + (5 * 3600 + 13 * 60 + 27) / 86400.0, 1e-9);
  EXPECT_EQ(reader->Description, "FITS (BITPIX = 16)");
  EXPECT_EQ(reader->ImageDiskX, 2.5f);
  EXPECT_EQ(reader->ImageDiskY, 0.5f);  // NAXIS2 - FNDLMBXC
  EXPECT_EQ(reader->ImageDiskRadius, 1.25f);
  EXPECT_EQ(reader->Pixels->GetValue(2, 1), 32773);
  EXPECT_TRUE(reader->KeywordsSeen.test(static_cast<std::size_t>(FitsKeyword::EXP)));
  EXPECT_FALSE(reader->KeywordsSeen.test(static_cast<std::size_t>(FitsKeyword::LON)));
  EXPECT_TRUE(log_.messages.empty());
}

TEST_F(FitsFileTest, TimeObsInSecondsAndTwoDigitYears) {
  auto reader = Reader();
  ASSERT_TRUE(Load(*reader, Write("t.fts", FitsBytes(ImageCards(16, 1, 1, {Card("DATE-OBS", "'08/06/04'"),
                                                                          Card("TIME-OBS", "45000.0")}),
                                                    Int16Data({1})))));
  EXPECT_EQ(reader->Keywords.TimeObsSeconds, 45000.0L);
  EXPECT_NEAR(reader->ObsTime, 38146 + 45000 / 86400.0, 1e-9);
}

TEST_F(FitsFileTest, HeaderTextFileAndTemporaryFiles) {
  const std::string path = Write("sun_0512.fits", FitsBytes(ImageCards(16, 2, 1), Int16Data({1, 2})));
  std::string header_file, bitmap_file;
  {
    auto reader = Reader();
    ASSERT_TRUE(Load(*reader, path));
    EXPECT_EQ(reader->ImageName, "SUN_0512.FIT");
    header_file = reader->HeaderFileName;
    bitmap_file = reader->BitmapFile.TempFileName();
    EXPECT_EQ(header_file, work_.folder() + "SUN_0512.HDR");
    EXPECT_EQ(bitmap_file, work_.folder() + "sun_0512s.BMP");  // the first "." and 3 characters removed
    const std::string text = test::ReadFileBytes(header_file);
    EXPECT_EQ(text.substr(0, text.find("END")),
              path + "\r\n** FITS Header Information **\r\n\r\n" + "SIMPLE  = T\r\nBITPIX  = 16\r\nNAXIS   = 2\r\n"
                                                                  "NAXIS1  = 2\r\nNAXIS2  = 1\r\n");
    EXPECT_EQ(text.size(), text.find("END") + 3 + 2 + 30 * 2);  // the cards after END are blank lines
    const HeaderView view = reader->GetHeaderView();
    EXPECT_EQ(view.caption, "SUN_0512.FIT");
    EXPECT_EQ(view.text_file_name, "SUN_0512.HDR");
    ASSERT_EQ(view.lines.size(), 3u + 36u);
    EXPECT_EQ(view.lines[1], "** FITS Header Information **");
    EXPECT_EQ(view.lines[3], "SIMPLE  = T");
    EXPECT_TRUE(std::filesystem::exists(bitmap_file));
  }
  EXPECT_FALSE(std::filesystem::exists(header_file));
  EXPECT_FALSE(std::filesystem::exists(bitmap_file));
}

TEST_F(FitsFileTest, ImageWhoseBitmapCannotBeMadeIsNotShownButRead) {
  // A folder where the bitmap should go.
  std::filesystem::create_directory(work_.folder() + "raps.BMP");
  std::vector<std::int16_t> data(40 * 50);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::int16_t>(i % 700);
  auto reader = Reader();
  EXPECT_FALSE(Load(*reader, Write("raps.fts", FitsBytes(ImageCards(16, 40, 50), Int16Data(data)))));
  EXPECT_EQ(log_.Captions(), std::vector<std::string>{"BMP File Error!"});
  EXPECT_EQ(log_.messages[0].text.substr(0, 26), "Unable to Create BMP File!");
  EXPECT_EQ(reader->Pixels->GetValue(39, 49), 1999 % 700);
  EXPECT_EQ(reader->Histogram->ValueCount, 2000);
  EXPECT_EQ(reader->Histogram->Bins[2], 2 * 188 + 88);  // 512..699 in both whole cycles, 512..599 in the last
}

TEST_F(FitsFileTest, FileThatIsNotFitsIsRejectedAfterItsFirstCard) {
  auto reader = Reader();
  const std::string path = Write("x.fts", FitsBytes({Card("BITPIX", "16"), Card("SIMPLE", "T"), "END"}));
  EXPECT_FALSE(Load(*reader, path));
  ASSERT_EQ(log_.messages.size(), 1u);
  EXPECT_EQ(log_.messages[0], (UserMessage{"File is Not FITS Format!\r\nFile Name: " + path +
                                               "\r\n\r\nChange the File Type via \"File\" -> \"Image File Type...\"",
                                           kFitsError, MsgIcon::Stop, MsgButtons::Ok}));
  EXPECT_EQ(log_.beeps, 1);
  EXPECT_EQ(test::ReadFileBytes(reader->HeaderFileName), path + "\r\n** FITS Header Information **\r\n\r\nBITPIX  = 16\r\n");
  EXPECT_FALSE(reader->Pixels);
}

TEST_F(FitsFileTest, FaultyHeadersGiveTheirMessages) {
  const UserMessage missing{"Required FITS Keyword Data is Missing or Faulty!", kFitsError, MsgIcon::Stop,
                            MsgButtons::Ok};
  struct Case {
    const char* name;
    std::vector<std::string> cards;
    std::vector<std::string> captions;
  } cases[] = {
      {"simple false", {Card("SIMPLE", "F"), "END"}, {kFitsError}},
      {"bitpix 12", ImageCards(12, 2, 2), {kFitsError}},
      {"bitpix text",
       {Card("SIMPLE", "T"), Card("BITPIX", "sixteen"), Card("NAXIS", "2"), Card("NAXIS1", "2"), Card("NAXIS2", "2"), "END"},
       {kNotNumeric, kFitsError}},
      {"naxis2 zero", ImageCards(16, 2, 0), {kFitsError}},
      {"naxis3 missing", ImageCards(16, 2, 2, {Card("NAXIS", "3")}), {kFitsError}},
      {"one axis", {Card("SIMPLE", "T"), Card("BITPIX", "8"), Card("NAXIS", "1"), Card("NAXIS1", "4"), "END"},
       {kFitsError}},
      {"too wide", ImageCards(8, 70000, 1), {kFitsError}},
      {"too many pixels", ImageCards(8, 4097, 4096), {kFitsError}},
      {"empty primary, no extension",
       {Card("SIMPLE", "T"), Card("BITPIX", "8"), Card("NAXIS", "0"), Card("EXTEND", "T"), "END"},
       {kFitsError}},
  };
  for (const Case& c : cases) {
    log_ = {};
    auto reader = Reader();
    EXPECT_FALSE(Load(*reader, Write("bad.fts", FitsBytes(c.cards)))) << c.name;
    EXPECT_EQ(log_.Captions(), c.captions) << c.name;
    if (c.captions.size() == 2) {
      EXPECT_EQ(log_.messages.back(), missing);
    }
  }
  EXPECT_EQ(log_.messages[0].text, "Unable to Open FITS File!\r\n\r\nFile Name: " + images_.folder() +
                                       "bad.fts\r\nIOResult = 100");  // the last case: the file ends in the header
}

TEST_F(FitsFileTest, LargestImageIsRead) {
  auto reader = Reader();
  // No data: the question follows, and OK keeps the (empty) image.
  EXPECT_TRUE(Load(*reader, Write("big.fts", FitsBytes(ImageCards(8, 4096, 4096)))));
  EXPECT_EQ(log_.Captions(), std::vector<std::string>{kErrorsDetected});
  EXPECT_EQ(reader->PixelCount, 4096 * 4096);
}

TEST_F(FitsFileTest, NonNumericValuesKeepTheirDefaults) {
  auto reader = Reader();
  ASSERT_TRUE(Load(*reader, Write("n.fts", FitsBytes(ImageCards(16, 1, 1, {Card("BSCALE", "two"), Card("DEC", "'1:x'")}),
                                                    Int16Data({7})))));
  ASSERT_EQ(log_.messages.size(), 2u);
  EXPECT_EQ(log_.messages[0], (UserMessage{"Keyword field contains non-numeric data.\r\n\r\nKeyword: BSCALE\r\nData: two",
                                           kNotNumeric, MsgIcon::Information, MsgButtons::Ok}));
  EXPECT_EQ(log_.messages[1].text, "Keyword field contains non-numeric data.\r\n\r\nKeyword: DEC\r\nData: x");
  EXPECT_EQ(log_.beeps, 2);
  EXPECT_EQ(reader->Keywords.BScale, 1.0L);
  EXPECT_EQ(reader->Keywords.Dec, 0.0L);
  EXPECT_EQ(reader->Pixels->GetValue(0, 0), 7);
}

TEST_F(FitsFileTest, TruncatedFilesAreNotReadable) {
  const std::string whole = FitsBytes(ImageCards(16, 2, 2), Int16Data({1, 2, 3, 4}));
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"inside the first block", whole.substr(0, 1000)},
      {"no END", FitsBytes({Card("SIMPLE", "T"), Card("BITPIX", "16")})},
      {"inside the extension header",
       FitsBytes({Card("SIMPLE", "T"), Card("BITPIX", "8"), Card("NAXIS", "0"), Card("EXTEND", "T"), "END"}) +
           std::string(100, ' ')},
  };
  for (const Case& c : cases) {
    log_ = {};
    auto reader = Reader();
    const std::string path = Write("cut.fts", c.bytes);
    EXPECT_FALSE(Load(*reader, path)) << c.name;
    ASSERT_EQ(log_.messages.size(), 1u) << c.name;
    EXPECT_EQ(log_.messages[0], (UserMessage{"Unable to Open FITS File!\r\n\r\nFile Name: " + path + "\r\nIOResult = 100",
                                             kFitsError, MsgIcon::Stop, MsgButtons::Ok}))
        << c.name;
  }
}

TEST_F(FitsFileTest, FilesThatCannotBeOpened) {
  auto reader = Reader();
  EXPECT_FALSE(Load(*reader, images_.folder() + "none.fts"));
  auto no_work_folder = std::make_unique<FitsImage>(ImageFileEnv{work_.folder() + "gone/", DisplayParams{}});
  EXPECT_FALSE(Load(*no_work_folder, Write("ok.fts", FitsBytes(ImageCards(16, 1, 1), Int16Data({1})))));
  ASSERT_EQ(log_.messages.size(), 2u);
  EXPECT_EQ(log_.messages[0].text, "Unable to Open FITS File!\r\n\r\nFile Name: " + images_.folder() + "none.fts\r\nIOResult = 2");
  EXPECT_EQ(log_.messages[1], (UserMessage{"Unable to Open Temporary File!\r\n\r\nFile Name: " + work_.folder() +
                                               "gone/OK.HDR\r\nIOResult = 2",
                                           "File Error!", MsgIcon::Stop, MsgButtons::Ok}));
}

TEST_F(FitsFileTest, TablesAreNotRead) {
  auto reader = Reader();
  EXPECT_FALSE(Load(*reader, Write("t.fts", FitsBytes(ImageCards(8, 4, 4, {Card("XTENSION", "'TABLE   '")}),
                                                     std::string(16, 'x')))));
  EXPECT_TRUE(log_.messages.empty());
}

TEST_F(FitsFileTest, DataErrorsAskWhetherToGoOn) {
  const UserMessage question{
      "Errors were detected while loading and processing SHORT.FTS.  The resulting image may or may not be useable."
      "\r\n\r\nPress \"OK\" to attempt to generate the image, \"Cancel\" to abort.",
      kErrorsDetected, MsgIcon::Stop, MsgButtons::OkCancel};
  // The header claims 2 x 2000 pixels; the file holds one block (1440 values).
  const std::string path = Write("short.fts", FitsBytes(ImageCards(16, 2, 2000), Int16Data({5, 6, 7})));
  for (MsgAnswer answer : {MsgAnswer::Ok, MsgAnswer::Cancel}) {
    log_ = {};
    log_.answer = answer;
    auto reader = Reader();
    EXPECT_EQ(Load(*reader, path), answer == MsgAnswer::Ok);
    ASSERT_EQ(log_.messages.size(), 1u);
    EXPECT_EQ(log_.messages[0], question);
    EXPECT_EQ(reader->Histogram->ValueCount, 1440);
    EXPECT_EQ(reader->MaxValue, 7);
    EXPECT_TRUE(reader->BitmapFile.Complete());  // rendered in both cases
  }
}

TEST_F(FitsFileTest, ValuesThatDoNotConvert) {
  // 16 bits: the value becomes 0 and reading goes on.
  auto words = Reader();
  log_.answer = MsgAnswer::Ok;
  ASSERT_TRUE(Load(*words, Write("w.fts", FitsBytes(ImageCards(16, 3, 1, {Card("BZERO", "2147483000")}),
                                                   Int16Data({1, 32767, 2})))));
  EXPECT_EQ(log_.Captions(), std::vector<std::string>{kErrorsDetected});
  EXPECT_EQ(words->Pixels->GetValue(0, 0), 2147483001);
  EXPECT_EQ(words->Pixels->GetValue(1, 0), 0);
  EXPECT_EQ(words->Pixels->GetValue(2, 0), 2147483002);

  // IEEE reals: a NaN ends the reading at once.
  log_ = {};
  const std::string nan_then_one("\x7F\xC0\x00\x00\x3F\x80\x00\x00", 8);
  auto reals = Reader();
  ASSERT_TRUE(Load(*reals, Write("r.fts", FitsBytes(ImageCards(-32, 2, 1), nan_then_one))));
  EXPECT_EQ(log_.Captions(), std::vector<std::string>{kErrorsDetected});
  EXPECT_EQ(reals->Histogram->ValueCount, 0);
  EXPECT_EQ(reals->Pixels->GetValue(1, 0), 0);
}

TEST_F(FitsFileTest, HotPixelsAreReplacedByTheirDiagonalMean) {
  // Flat 100 with one hot pixel inside, one in the last corner; neighbours chosen to show which are used.
  auto reader = LoadFlat(40, 40, 100, {{20, 20, 30000}, {19, 19, 90}, {21, 19, 91}, {19, 21, 92}, {21, 21, 94},
                                       {20, 19, 1}, {39, 39, 30000}, {38, 38, 97}});
  EXPECT_LT(2 * reader->DisplayHigh, 30000);
  EXPECT_EQ(reader->HotPixelsReplaced, 2);
  EXPECT_EQ(reader->Pixels->GetValue(20, 20), 92);  // (90 + 91 + 92 + 94) / 4 = 91.75
  EXPECT_EQ(reader->Pixels->GetValue(39, 39), 97);  // its one diagonal neighbour
  EXPECT_EQ(reader->Pixels->GetValue(20, 19), 1);   // not a diagonal: untouched
  EXPECT_EQ(reader->MaxValue, 30000);             // the statistics are those of the file
}

TEST_F(FitsFileTest, HotPixelWithoutDiagonalNeighboursStays) {
  auto reader = LoadFlat(1, 3, 10, {{0, 1, 30000}});
  EXPECT_EQ(reader->HotPixelsReplaced, 0);
  EXPECT_EQ(reader->Pixels->GetValue(0, 1), 30000);
}

TEST_F(FitsFileTest, RenderedIndicesFollowTheDisplayRange) {
  // Values 0..99: mean 49.5, SD 29.01; low = round(49.5 - 7.25) = 42, high = round(58.02 + 42) = 100.
  std::vector<std::int16_t> data(100);
  for (int i = 0; i < 100; ++i) data[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
  auto reader = Reader();
  ASSERT_TRUE(Load(*reader, Write("ramp.fts", FitsBytes(ImageCards(16, 10, 10), Int16Data(data)))));
  EXPECT_EQ(reader->DisplayLow, 42);
  EXPECT_EQ(reader->DisplayHigh, 100);
  EXPECT_EQ(reader->MapRange, 58.0L);
  EXPECT_EQ(reader->ModeBin, 0);
  EXPECT_EQ(reader->ModeCount, 100);
  EXPECT_EQ(reader->FirstEmptyBin, 1);
  const std::string bmp = test::ReadFileBytes(reader->BitmapFile.TempFileName());
  ASSERT_EQ(bmp.size(), 1078u + 120u);  // rows of 10 stored in 12 bytes
  auto index = [&](int col, int row) { return static_cast<int>(static_cast<unsigned char>(bmp[1078 + row * 12 + col])); };
  EXPECT_EQ(index(0, 0), 64);   // below the range
  EXPECT_EQ(index(2, 4), 64);   // 42, the low end
  EXPECT_EQ(index(1, 5), 74);   // 51: 64 + round(9 / 58 * 63) = 64 + round(9.78)
  EXPECT_EQ(index(9, 9), 126);  // 99: 64 + round(61.91)
  EXPECT_EQ(static_cast<unsigned char>(bmp[54 + 4 * 127]), 255);
}

// The palette index the display range gives pixel value p.
int FormulaIndex(const FitsImage& reader, long double p) {
  if (p - reader.MapLow > reader.MapRange) return 127;
  if (p < reader.MapLow) return 64;
  return 64 + static_cast<int>(std::nearbyint((p - reader.MapLow) / reader.MapRange * 63));
}

TEST_F(FitsFileTest, StoredValuesGiveTheSameImageAsValueByValue) {
  // 8- and 16-bit images whose BZERO suits are read and binned from their
  // stored values; the others value by value. Both must give what the
  // values themselves give.
  struct Case {
    const char* name;
    int bitpix;
    int width, height;
    std::int64_t bzero;
    int stored_values;  // that the file holds; the rest of the image is 0
  };
  const Case cases[] = {
      {"words, BZERO 0", 16, 7, 9, 0, 63},
      {"wide rows of words", 16, 37, 5, 0, 185},
      {"wide rows of unsigned words", 16, 40, 3, 32768, 120},
      {"unsigned words", 16, 6, 5, 32768, 30},
      {"words mostly negative", 16, 5, 3, -65536, 15},
      {"words, BZERO not whole bins", 16, 5, 4, 100, 20},
      {"signed bytes", 8, 9, 7, -128, 63},
      {"first half short", 16, 2, 2000, 0, 1440},
      {"second half short", 16, 2, 1000, 0, 1440},
  };
  for (const Case& c : cases) {
    const int count = c.width * c.height;
    std::vector<std::int32_t> values(static_cast<std::size_t>(count), 0);
    std::string data;
    for (int i = 0; i < c.stored_values; ++i) {
      // Every byte value, and high bytes on both sides of zero.
      const std::int32_t stored = c.bitpix == 8 ? i * 37 % 256 : (i * 7919 % 65536) - 32768;
      values[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(stored + c.bzero);
      if (c.bitpix == 16) data += static_cast<char>(static_cast<std::uint16_t>(stored) >> 8);
      data += static_cast<char>(stored & 0xFF);
    }
    log_ = {};
    auto reader = Reader();
    const auto cards = ImageCards(c.bitpix, c.width, c.height, {Card("BZERO", std::to_string(c.bzero))});
    ASSERT_TRUE(Load(*reader, Write("v.fts", FitsBytes(cards, data)))) << c.name;

    Histogram expected(256, c.bitpix == 8 ? 1 : 256);
    expected.AddValues(values.data(), static_cast<std::size_t>(c.stored_values));
    EXPECT_EQ(reader->Histogram->Bins, expected.Bins) << c.name;
    EXPECT_EQ(reader->Histogram->ValueCount, c.stored_values) << c.name;
    EXPECT_EQ(reader->Histogram->Sum(), expected.Sum()) << c.name;
    EXPECT_EQ(reader->Histogram->SumSquares(), expected.SumSquares()) << c.name;
    EXPECT_EQ(reader->ModeBin, expected.Mode().bin) << c.name;
    EXPECT_EQ(reader->FirstEmptyBin, expected.FirstEmptyAboveMode()) << c.name;
    const auto [low, high] = std::minmax_element(values.begin(), values.begin() + c.stored_values);
    EXPECT_EQ(reader->MinValue, *low) << c.name;
    EXPECT_EQ(reader->MaxValue, std::max(*high, 0)) << c.name;
    ASSERT_EQ(reader->HotPixelsReplaced, 0) << c.name;

    const std::string bmp = test::ReadFileBytes(reader->BitmapFile.TempFileName());
    const int row_size = (c.width + 3) / 4 * 4;
    for (int i = 0; i < count; ++i) {
      const int col = i % c.width, row = i / c.width;
      const std::int32_t p = values[static_cast<std::size_t>(i)];
      ASSERT_EQ(reader->Pixels->GetValue(col, row), p) << c.name << " pixel " << i;
      ASSERT_EQ(static_cast<unsigned char>(bmp[static_cast<std::size_t>(1078 + row * row_size + col)]),
                FormulaIndex(*reader, p))
          << c.name << " pixel " << i;
    }
  }
}

TEST_F(FitsFileTest, EveryIndexFollowsTheFormulaForNarrowAndWideRanges) {
  // A scale of 1 maps through a table; 1000000 makes the range too wide for one.
  for (std::int64_t scale : {1, 1000000}) {
    std::string data;
    for (int i = 0; i < 100; ++i) {
      const auto v = static_cast<std::uint32_t>(i * i % 97 * scale);
      for (int shift : {24, 16, 8, 0}) data += static_cast<char>(v >> shift & 0xFF);
    }
    auto reader = Reader();
    ASSERT_TRUE(Load(*reader, Write("wide.fts", FitsBytes(ImageCards(32, 10, 10), data))));
    const std::string bmp = test::ReadFileBytes(reader->BitmapFile.TempFileName());
    for (int i = 0; i < 100; ++i) {
      const int expected = FormulaIndex(*reader, reader->Pixels->GetValue(i % 10, i / 10));
      ASSERT_EQ(static_cast<unsigned char>(bmp[1078 + (i / 10) * 12 + i % 10]), expected) << scale << " " << i;
    }
  }
}

TEST_F(FitsFileTest, NegativeRangeCoefficientShowsOnlyBlackAndWhite) {
  DisplayParams defaults;
  defaults.RangeCoefficient = -1.0f;  // an options file may hold anything
  FitsImage reader(ImageFileEnv{work_.folder(), defaults});
  ASSERT_TRUE(Load(reader, Write("neg.fts", FitsBytes(ImageCards(16, 4, 1), Int16Data({0, 10, 20, 30})))));
  EXPECT_LT(reader.MapRange, 0);
  const std::string bmp = test::ReadFileBytes(reader.BitmapFile.TempFileName());
  EXPECT_EQ(bmp.substr(1078), std::string("\x40\x40\x7F\x7F", 4));  // below the low end, then above the range
}

TEST_F(FitsFileTest, FlatImageMapsEveryPixelToTheOffset) {
  auto reader = LoadFlat(3, 2, 500, {});
  EXPECT_EQ(reader->MapRange, 0.0L);
  const std::string bmp = test::ReadFileBytes(reader->BitmapFile.TempFileName());
  EXPECT_EQ(bmp.substr(1078), std::string("\x40\x40\x40\x00\x40\x40\x40\x00", 8));
}

TEST_F(FitsFileTest, ReloadingDiscardsThePreviousImage) {
  auto reader = Reader();
  ASSERT_TRUE(Load(*reader, Write("a.fts", FitsBytes(ImageCards(16, 2, 2), Int16Data({1, 2, 3, 4})))));
  const std::string first_header = reader->HeaderFileName;
  // 16-bit values kept as stored, then 16-bit values halved by BSCALE, read one by one.
  ASSERT_TRUE(Load(*reader, Write("b.fts", FitsBytes(ImageCards(16, 3, 1, {Card("BSCALE", "0.5")}), Int16Data({18, 16, 14})))));
  EXPECT_FALSE(std::filesystem::exists(first_header));
  EXPECT_EQ(reader->Width, 3);
  EXPECT_EQ(reader->MinValue, 7);
  EXPECT_EQ(reader->Histogram->ValueCount, 3);
  const std::string bmp = test::ReadFileBytes(reader->BitmapFile.TempFileName());
  EXPECT_EQ(bmp.substr(1078, 3), std::string(1, static_cast<char>(FormulaIndex(*reader, 9))) +
                                     static_cast<char>(FormulaIndex(*reader, 8)) + static_cast<char>(FormulaIndex(*reader, 7)));
}

}  // namespace
}  // namespace ombra
