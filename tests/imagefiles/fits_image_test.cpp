// FitsImage and LoadFitsImage on hand-made files: the fields a load fills,
// the messages of each step in their order, the temporary files, stored
// values against values taken one by one, and reloads.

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

// Captions of the user messages the loader emits; the tests compare log_.Captions() against these,
// one entry per message, in the order the messages came.
const std::string kNotNumeric = "Numeric Conversion Error";
const std::string kFitsError = "FITS File Error!";
const std::string kErrorsDetected = "File Errors Detected!";

// Each test gets two temporary folders: images_ receives the hand-made input files, and work_ is
// handed to every FitsImage as the folder for its header text file and its bitmap temporary file.
// log_ records each message, beep and the answer given to questions.
class FitsFileTest : public ::testing::Test {
 protected:
  // The path is the folder text followed directly by the name, so folder() must end in a
  // separator. Loops that reuse one name per case overwrite the previous case's file.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = images_.folder() + name;
    test::WriteFileBytes(path, bytes);
    return path;
  }
  // A fresh image with default display parameters whose temporary files go to work_; each call
  // gives an independent image, so nothing carries over between cases unless a test reloads the
  // same object.
  std::unique_ptr<FitsImage> Reader() { return std::make_unique<FitsImage>(ImageFileEnv{work_.folder(), DisplayParams{}}); }
  // Every message the load produces reaches log_ through its handler rather than a dialog; the
  // result is true only when the load keeps the image.
  bool Load(FitsImage& image, const std::string& path) { return LoadFitsImage(image, path, log_.Handler()); }
  test::TempDir images_;
  test::TempDir work_;
  test::MessageLog log_;
};

// The same with the plain loops (parameter true) and the vector loops (false).
class FitsFileLoops : public FitsFileTest, public ::testing::WithParamInterface<bool> {
  // Built together with the fixture from the test parameter, so the loop choice is in force before
  // the test body runs.
  test::ChosenLoops loops_{GetParam()};
};
// The prefix is left empty; LoopsName turns the bool parameter into the instance name.
INSTANTIATE_TEST_SUITE_P(, FitsFileLoops, ::testing::Bool(), test::LoopsName);

// The palette index the image's display range gives pixel value p.
int FormulaIndex(const FitsImage& image, long double p) { return test::FormulaIndex(image.MapLow, image.MapRange, p); }

// A well-formed 16-bit header with extra cards checks which fields the keywords fill and how their
// text values are converted.
TEST_F(FitsFileTest, HeaderFieldsOfTheImage) {
  // ImageCards is given a width of 99, but the raw NAXIS1 card says 3; the load keeps 3 (Width 3,
  // six pixels), and the text after "/" is not part of the value.
  const std::vector<std::string> extra = {
      "NAXIS1  =                    3 / the comment after a blank is not read",
      Card("BZERO", "32768"),
      Card("OBJECT", "'sun   '"),
      Card("DEC", "'-00:30:00'"),
      Card("EXPTIME", "0.5"),
      Card("FNDLMBXC", "1.5"),
      Card("FNDLMBYC", "2.5"),
      Card("FNDLMBMA", "1.25"),
      Card("DATE-OBS", "'2004-06-08T05:13:27.123'"),
      Card("TIME-OBS", "'23:59:59'"),
  };
  auto reader = Reader();
  // Six stored values 0..5 with BZERO 32768, so pixel (2, 1), the sixth value, reads 5 + 32768 =
  // 32773.
  ASSERT_TRUE(Load(*reader, Write("keys.fts", FitsBytes(ImageCards(16, 99, 2, extra), Int16Data({0, 1, 2, 3, 4, 5})))));
  const FitsKeywordValues& k = reader->Keywords;
  EXPECT_EQ(k.NAxis1, 3);
  // The quoted value loses its quotes and is upper-cased, but its trailing blanks stay.
  EXPECT_EQ(k.Object, "SUN   ");
  // The minus sign of "-00" still applies to the minutes: -(0 + 30/60) = -0.5.
  EXPECT_EQ(k.Dec, -0.5L);
  // The time text keeps its 8 characters and is padded with blanks to a fixed width.
  EXPECT_EQ(k.TimeObsText, "23:59:59          ");
  // KeywordsSeen has one bit per FitsKeyword: EXPTIME sets EXP, and no longitude card leaves LON
  // clear.
  EXPECT_TRUE(reader->KeywordsSeen.test(static_cast<std::size_t>(FitsKeyword::EXP)));
  EXPECT_FALSE(reader->KeywordsSeen.test(static_cast<std::size_t>(FitsKeyword::LON)));
  // Day 38146 plus 05:13:27 as a fraction of a day. The ".123" seconds would add about 1.4e-6
  // days, far beyond the 1e-9 tolerance, so fractional seconds are not counted; TIME-OBS's
  // 23:59:59 is ignored.
  EXPECT_NEAR(reader->ObsTime, 38146 + (5 * 3600 + 13 * 60 + 27) / 86400.0, 1e-9);  // DATE-OBS's time wins
  EXPECT_EQ(reader->FileName, images_.folder() + "keys.fts");
  EXPECT_EQ(reader->Description, "FITS (BITPIX = 16)");
  EXPECT_EQ(reader->Width, 3);
  EXPECT_EQ(reader->Height, 2);
  EXPECT_EQ(reader->PixelCount, 6);
  // The disk's x comes from FNDLMBYC (2.5), while its y is measured from the other edge using
  // FNDLMBXC: 2 - 1.5 = 0.5.
  EXPECT_EQ(reader->ImageDiskX, 2.5f);
  EXPECT_EQ(reader->ImageDiskY, 0.5f);  // NAXIS2 - FNDLMBXC
  EXPECT_EQ(reader->ImageDiskRadius, 1.25f);
  EXPECT_EQ(reader->Pixels->GetValue(2, 1), 32773);
  // The card comment and the unusual keywords produce no note at all.
  EXPECT_TRUE(log_.messages.empty());
}

// A 10 x 10 ramp checks the statistics, histogram, display range and palette mapping of a load.
TEST_F(FitsFileTest, StatisticsAndDisplayRangeFields) {
  // Values 0..99: mean 49.5, SD 29.01; low = round(49.5 - 7.25) = 42, high = round(58.02 + 42) = 100.
  std::vector<std::int16_t> data(100);
  // The values run from 99 down to 0, so the first pixel written, and the first byte of the
  // bitmap, belongs to 99.
  for (int i = 0; i < 100; ++i) data[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(99 - i);
  auto reader = Reader();
  ASSERT_TRUE(Load(*reader, Write("ramp.fts", FitsBytes(ImageCards(16, 10, 10), Int16Data(data)))));
  EXPECT_EQ(reader->MinValue, 0);
  EXPECT_EQ(reader->MaxValue, 99);
  EXPECT_EQ(reader->Histogram->ValueCount, 100);
  // 16-bit data are binned 256 values wide, so all of 0..99 fall into bin 0; that makes bin 0 the
  // mode with 100 values and bin 1 the first empty bin above it.
  EXPECT_EQ(reader->ModeBin, 0);
  EXPECT_EQ(reader->ModeCount, 100);
  EXPECT_EQ(reader->FirstEmptyBin, 1);
  EXPECT_EQ(reader->DisplayLow, 42);
  EXPECT_EQ(reader->DisplayHigh, 100);
  // The map starts at DisplayLow and spans DisplayHigh - DisplayLow = 100 - 42 = 58.
  EXPECT_EQ(reader->MapLow, 42.0L);
  EXPECT_EQ(reader->MapRange, 58.0L);
  EXPECT_EQ(reader->HotPixelsReplaced, 0);
  EXPECT_EQ(static_cast<unsigned char>(test::ReadFileBytes(reader->BitmapFile.TempFileName())[1078]), 126);  // 99
}

// The header text file and the bitmap exist while the image lives and are deleted with it, which
// the end of the inner scope checks.
TEST_F(FitsFileTest, HeaderTextFileAndTemporaryFiles) {
  const std::string path = Write("sun_0512.fits", FitsBytes(ImageCards(16, 2, 1), Int16Data({1, 2})));
  std::string header_file, bitmap_file;
  {
    auto reader = Reader();
    ASSERT_TRUE(Load(*reader, path));
    // The image name is upper-cased and its extension cut to three characters: "sun_0512.fits"
    // becomes "SUN_0512.FIT".
    EXPECT_EQ(reader->ImageName, "SUN_0512.FIT");
    header_file = reader->HeaderFileName;
    bitmap_file = reader->BitmapFile.TempFileName();
    // The header text takes the upper-cased base name with ".HDR" and lives in the work folder,
    // not beside the image.
    EXPECT_EQ(header_file, work_.folder() + "SUN_0512.HDR");
    EXPECT_EQ(bitmap_file, work_.folder() + "sun_0512s.BMP");  // the first "." and 3 characters removed
    const std::string text = test::ReadFileBytes(header_file);
    // The text opens with the file's path, a title line and a blank line, then one CRLF-ended line
    // per card, with the card's padding removed.
    EXPECT_EQ(text.substr(0, text.find("END")),
              path + "\r\n** FITS Header Information **\r\n\r\n" + "SIMPLE  = T\r\nBITPIX  = 16\r\nNAXIS   = 2\r\n"
                                                                  "NAXIS1  = 2\r\nNAXIS2  = 1\r\n");
    // Five cards and END leave 36 - 6 = 30 blank cards in the block; each becomes an empty line of
    // just CRLF, so 30 * 2 bytes follow END and its own CRLF.
    EXPECT_EQ(text.size(), text.find("END") + 3 + 2 + 30 * 2);  // the cards after END are blank lines
    const HeaderView view = reader->GetHeaderView();
    EXPECT_EQ(view.caption, "SUN_0512.FIT");
    EXPECT_EQ(view.text_file_name, "SUN_0512.HDR");
    // Three opening lines plus one line for each of the block's 36 cards.
    ASSERT_EQ(view.lines.size(), 3u + 36u);
    EXPECT_EQ(view.lines[1], "** FITS Header Information **");
    EXPECT_EQ(view.lines[3], "SIMPLE  = T");
    EXPECT_TRUE(std::filesystem::exists(bitmap_file));
  }
  EXPECT_FALSE(std::filesystem::exists(header_file));
  EXPECT_FALSE(std::filesystem::exists(bitmap_file));
}

// Failing to create the bitmap makes Load return false, but the pixels and the statistics read
// before that step stay filled.
TEST_F(FitsFileTest, ImageWhoseBitmapCannotBeMadeIsNotShownButRead) {
  // A folder where the bitmap should go.
  std::filesystem::create_directory(work_.folder() + "raps.BMP");
  std::vector<std::int16_t> data(40 * 50);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::int16_t>(i % 700);
  auto reader = Reader();
  EXPECT_FALSE(Load(*reader, Write("raps.fts", FitsBytes(ImageCards(16, 40, 50), Int16Data(data)))));
  EXPECT_EQ(log_.Captions(), std::vector<std::string>{"BMP File Error!"});
  EXPECT_EQ(log_.messages[0].text.substr(0, 26), "Unable to Create BMP File!");
  // Pixel (39, 49) is index 49 * 40 + 39 = 1999 of the data.
  EXPECT_EQ(reader->Pixels->GetValue(39, 49), 1999 % 700);
  EXPECT_EQ(reader->Histogram->ValueCount, 2000);
  EXPECT_EQ(reader->Histogram->Bins[2], 2 * 188 + 88);  // 512..699 in both whole cycles, 512..599 in the last
}

// SIMPLE must be the first card; BITPIX first makes the load stop right there with a single
// message and a beep.
TEST_F(FitsFileTest, FileThatIsNotFitsIsRejectedAfterItsFirstCard) {
  auto reader = Reader();
  const std::string path = Write("x.fts", FitsBytes({Card("BITPIX", "16"), Card("SIMPLE", "T"), "END"}));
  EXPECT_FALSE(Load(*reader, path));
  ASSERT_EQ(log_.messages.size(), 1u);
  EXPECT_EQ(log_.messages[0], (UserMessage{"File is Not FITS Format!\r\nFile Name: " + path +
                                               "\r\n\r\nChange the File Type via \"File\" -> \"Image File Type...\"",
                                           kFitsError, MsgIcon::Stop, MsgButtons::Ok}));
  EXPECT_EQ(log_.beeps, 1);
  // The header text file is still written and holds only the card read before the rejection.
  EXPECT_EQ(test::ReadFileBytes(reader->HeaderFileName), path + "\r\n** FITS Header Information **\r\n\r\nBITPIX  = 16\r\n");
  // No pixel store is made for a rejected file.
  EXPECT_FALSE(reader->Pixels);
}

// Each faulty header must fail, giving exactly the listed captions in order; a value that does not
// convert adds a numeric-conversion note before the failure.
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
    // The log is emptied before each case so the captions compared are only that case's.
    log_ = {};
    auto reader = Reader();
    EXPECT_FALSE(Load(*reader, Write("bad.fts", FitsBytes(c.cards)))) << c.name;
    EXPECT_EQ(log_.Captions(), c.captions) << c.name;
    // Only the non-numeric BITPIX case has two messages; its last one must be the missing-keyword
    // failure.
    if (c.captions.size() == 2) {
      EXPECT_EQ(log_.messages.back(), missing);
    }
  }
  EXPECT_EQ(log_.messages[0].text, "Unable to Open FITS File!\r\n\r\nFile Name: " + images_.folder() +
                                       "bad.fts\r\nIOResult = 100");  // the last case: the file ends in the header
}

// 4096 x 4096 is the largest accepted size, whereas 4097 x 4096 is refused above.
TEST_F(FitsFileTest, LargestImageIsRead) {
  auto reader = Reader();
  // No data: the question follows, and OK keeps the (empty) image.
  EXPECT_TRUE(Load(*reader, Write("big.fts", FitsBytes(ImageCards(8, 4096, 4096)))));
  EXPECT_EQ(log_.Captions(), std::vector<std::string>{kErrorsDetected});
  // 4096 * 4096 = 16777216 pixels, kept although the file holds no data.
  EXPECT_EQ(reader->PixelCount, 4096 * 4096);
}

// Both failures accumulate in one log, since it is not reset between the two loads.
TEST_F(FitsFileTest, FilesThatCannotBeOpened) {
  auto reader = Reader();
  EXPECT_FALSE(Load(*reader, images_.folder() + "none.fts"));
  // The work folder named here is never created, so the file opens but the header text file cannot
  // be made; its name is the upper-cased "OK.HDR".
  auto no_work_folder = std::make_unique<FitsImage>(ImageFileEnv{work_.folder() + "gone/", DisplayParams{}});
  EXPECT_FALSE(Load(*no_work_folder, Write("ok.fts", FitsBytes(ImageCards(16, 1, 1), Int16Data({1})))));
  ASSERT_EQ(log_.messages.size(), 2u);
  EXPECT_EQ(log_.messages[0].text, "Unable to Open FITS File!\r\n\r\nFile Name: " + images_.folder() + "none.fts\r\nIOResult = 2");
  EXPECT_EQ(log_.messages[1], (UserMessage{"Unable to Open Temporary File!\r\n\r\nFile Name: " + work_.folder() +
                                               "gone/OK.HDR\r\nIOResult = 2",
                                           "File Error!", MsgIcon::Stop, MsgButtons::Ok}));
}

// Read is called directly: instead of sending messages, it returns the failure message and whether
// to beep, and it leaves Pixels empty.
TEST_F(FitsFileTest, HeadersThatHoldNoImageToShowSayWhy) {
  const auto fits_error = [](const std::string& text) {
    return UserMessage{text, kFitsError, MsgIcon::Stop, MsgButtons::Ok};
  };
  const std::string path = images_.folder() + "shape.fts";
  const std::string no_image = "FITS File Holds No Image!\r\nFile Name: " + path + "\r\n\r\n";
  const std::string two_axes = "\r\nAn image needs two axes of at least one pixel each.";
  const std::string too_large = "FITS Image is Too Large!\r\nFile Name: " + path + "\r\n\r\nImage Size: ";
  const std::string limit = " pixels\r\nThe program shows images of up to 4096 x 4096 pixels (16777216), at most "
                            "65535 pixels a side.";
  const std::vector<std::string> empty_primary = {Card("SIMPLE", "T"), Card("BITPIX", "8"), Card("NAXIS", "0"), "END"};
  const std::string primary_then = FitsBytes({Card("SIMPLE", "T"), Card("BITPIX", "8"), Card("NAXIS", "0"),
                                              Card("EXTEND", "T"), "END"});
  // An extension header of the given type with its 8 x 2 bytes of data, placed after an empty
  // primary that announces extensions.
  const auto extension = [](const std::string& type) {
    return FitsBytes({Card("XTENSION", "'" + type + "'"), Card("BITPIX", "8"), Card("NAXIS", "2"), Card("NAXIS1", "8"),
                      Card("NAXIS2", "2"), Card("PCOUNT", "0"), Card("GCOUNT", "1"), Card("TFIELDS", "2"), "END"},
                     std::string(16, 'x'));
  };
  const std::string not_image = "FITS Extension is Not an Image!\r\nFile Name: " + path + "\r\n\r\nXTENSION = '";
  const std::string tables_only = "'\r\nOnly an IMAGE extension can be shown, not a table.";
  struct Case {
    const char* name;
    std::string bytes;
    UserMessage message;
  } cases[] = {
      {"a valid image larger than shown", FitsBytes(ImageCards(16, 5000, 4000)),
       fits_error(too_large + "5000 x 4000" + limit)},
      {"a side too long", FitsBytes(ImageCards(8, 70000, 1)), fits_error(too_large + "70000 x 1" + limit)},
      {"one axis",
       FitsBytes({Card("SIMPLE", "T"), Card("BITPIX", "8"), Card("NAXIS", "1"), Card("NAXIS1", "4"), "END"}),
       fits_error(no_image + "NAXIS = 1, NAXIS1 = 4" + two_axes)},
      {"no data", FitsBytes(empty_primary),
       fits_error(no_image + "NAXIS = 0" + two_axes)},
      {"an axis of 0", FitsBytes(ImageCards(16, 2, 0)),
       fits_error(no_image + "NAXIS = 2, NAXIS1 = 2, NAXIS2 = 0" + two_axes)},
      {"a binary table", primary_then + extension("BINTABLE"), fits_error(not_image + "BINTABLE" + tables_only)},
      {"an ASCII table", primary_then + extension("TABLE   "), fits_error(not_image + "TABLE" + tables_only)},
      {"keywords really missing", FitsBytes({Card("SIMPLE", "T"), Card("BITPIX", "16"), Card("NAXIS", "2"), "END"}),
       fits_error("Required FITS Keyword Data is Missing or Faulty!")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_ = {};
    auto reader = Reader();
    test::WriteFileBytes(path, c.bytes);
    const FitsReadOutcome read = reader->Read(path);
    EXPECT_FALSE(read.read);
    EXPECT_FALSE(reader->Pixels);
    ASSERT_TRUE(read.failure);
    EXPECT_EQ(read.failure->message, c.message);
    EXPECT_TRUE(read.failure->beep);
  }
}

// The image is taken from the first extension after an empty primary header.
TEST_F(FitsFileTest, AnExtensionDescribesItsDataAfresh) {
  // BZERO, BSCALE and BLANK of the primary header are its own; DATE-OBS there still dates the image.
  const std::string primary = FitsBytes({Card("SIMPLE", "T"), Card("BITPIX", "16"), Card("NAXIS", "0"),
                                         Card("EXTEND", "T"), Card("BZERO", "32768"), Card("BSCALE", "2"),
                                         Card("BLANK", "5"), Card("DATE-OBS", "'2004-06-08T05:00:00'"), "END"});
  const std::string extension = FitsBytes({Card("XTENSION", "'IMAGE   '"), Card("BITPIX", "16"), Card("NAXIS", "2"),
                                           Card("NAXIS1", "3"), Card("NAXIS2", "1"), "END"},
                                          Int16Data({5, -7, 9}));
  auto reader = Reader();
  // The values come out as stored: neither the primary's BZERO 32768 nor its BSCALE 2 is applied.
  ASSERT_TRUE(Load(*reader, Write("ext.fts", primary + extension)));
  EXPECT_TRUE(log_.messages.empty());
  EXPECT_EQ(reader->Pixels->GetValue(0, 0), 5);
  EXPECT_EQ(reader->Pixels->GetValue(1, 0), -7);
  EXPECT_EQ(reader->Pixels->GetValue(2, 0), 9);
  // The primary's BLANK 5 does not mark the stored 5 as undefined.
  EXPECT_EQ(reader->UndefinedPixels, 0);
  // The keywords seen are reset for the extension, so the primary's BZERO no longer counts as
  // seen.
  EXPECT_FALSE(reader->KeywordsSeen.test(static_cast<std::size_t>(FitsKeyword::BZERO)));
  // 05:00:00 from the primary's DATE-OBS adds 5/24 of a day.
  EXPECT_NEAR(reader->ObsTime, 38146 + 5 / 24.0, 1e-9);
}

TEST_F(FitsFileTest, UndefinedPixelsAreCountedAndDrawnAtTheLowEnd) {
  // A disk of values with NaN around it. A low coefficient far below the mean
  // maps the lowest value above the palette offset: undefined pixels must
  // still be drawn at the offset.
  const std::string nan32("\x7F\xC0\x00\x00", 4);
  const std::string one_hundred("\x42\xC8\x00\x00", 4), two_hundred("\x43\x48\x00\x00", 4);
  // A 3 x 2 image: row 0 is NaN, 100, NaN and row 1 is 200, 100, 200.
  const std::string data = nan32 + one_hundred + nan32 + two_hundred + one_hundred + two_hundred;
  DisplayParams defaults;
  defaults.LowCoefficient = -5.0f;
  FitsImage reader(ImageFileEnv{work_.folder(), defaults});
  ASSERT_TRUE(Load(reader, Write("nan.fts", FitsBytes(ImageCards(-32, 3, 2), data))));
  EXPECT_TRUE(log_.messages.empty());  // no data is not a data error
  // Both NaN values are counted as undefined and left out of the histogram, so only 4 of the 6
  // pixels are counted.
  EXPECT_EQ(reader.UndefinedPixels, 2);
  EXPECT_EQ(reader.Histogram->ValueCount, 4);
  EXPECT_EQ(reader.MinValue, 100);
  // Pixel (0, 0) is a NaN in the file; it is stored as the lowest value read, 100.
  EXPECT_EQ(reader.Pixels->GetValue(0, 0), 100);  // the lowest value read
  const std::string bmp = test::ReadFileBytes(reader.BitmapFile.TempFileName());
  // Bitmap rows are padded to a multiple of 4 bytes, so this 3-pixel row takes 4 bytes.
  const auto index = [&](int col, int row) {
    return static_cast<unsigned char>(bmp[static_cast<std::size_t>(1078 + row * 4 + col)]);
  };
  // The precondition for the next checks: 100 itself maps above 64, so undefined pixels drawn at
  // 64 are told apart from real 100s.
  EXPECT_GT(FormulaIndex(reader, 100), 64);
  EXPECT_EQ(index(0, 0), 64);
  EXPECT_EQ(index(2, 0), 64);
  EXPECT_EQ(index(1, 0), FormulaIndex(reader, 100));
  EXPECT_EQ(index(1, 1), FormulaIndex(reader, 100));
  EXPECT_EQ(index(2, 1), FormulaIndex(reader, 200));

  // A reload of an image without undefined pixels counts none.
  ASSERT_TRUE(Load(reader, Write("full.fts", FitsBytes(ImageCards(16, 2, 1), Int16Data({1, 2})))));
  EXPECT_EQ(reader.UndefinedPixels, 0);
}

// Data cut short are a data error: the load asks whether to go on, and the answer decides the
// result.
TEST_F(FitsFileTest, DataErrorsAskWhetherToGoOn) {
  const UserMessage question{
      "Errors were detected while loading and processing SHORT.FTS.  The resulting image may or may not be useable."
      "\r\n\r\nPress \"OK\" to attempt to generate the image, \"Cancel\" to abort.",
      kErrorsDetected, MsgIcon::Stop, MsgButtons::OkCancel};
  // The header claims 2 x 2000 pixels; the file holds one block (1440 values).
  const std::string path = Write("short.fts", FitsBytes(ImageCards(16, 2, 2000), Int16Data({5, 6, 7})));
  // Ok keeps the image and Cancel drops it; both ask the same single question.
  for (MsgAnswer answer : {MsgAnswer::Ok, MsgAnswer::Cancel}) {
    log_ = {};
    log_.answer = answer;
    auto reader = Reader();
    EXPECT_EQ(Load(*reader, path), answer == MsgAnswer::Ok);
    ASSERT_EQ(log_.messages.size(), 1u);
    EXPECT_EQ(log_.messages[0], question);
    // Only the values of the one block present are counted: the three written plus the block's
    // zero padding, 1440 in all, not 4000.
    EXPECT_EQ(reader->Histogram->ValueCount, 1440);
    EXPECT_EQ(reader->MaxValue, 7);
    // The bitmap is made before the answer is used, so it is complete in both cases.
    EXPECT_TRUE(reader->BitmapFile.Complete());  // rendered in both cases
  }
}

// Each case compares the load against a histogram and minimum built from the same values one by
// one, then checks every pixel and every bitmap byte against FormulaIndex.
TEST_P(FitsFileLoops, StoredValuesGiveTheSameImageAsValueByValue) {
  // 8- and 16-bit images whose BZERO suits are read and binned from their
  // stored values; the others value by value. Both must give what the
  // values themselves give. (Data are read 23040 words at a time.)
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
      {"short, one block of 2000 rows", 16, 2, 2000, 0, 1440},
      {"short, one block of 1000 rows", 16, 2, 1000, 0, 1440},
      {"short, in the second read step", 16, 860, 40, 0, 1440 * 18},
      {"short, in a later read step", 16, 860, 100, 0, 1440 * 42},
  };
  for (const Case& c : cases) {
    const int count = c.width * c.height;
    std::vector<std::int32_t> values(static_cast<std::size_t>(count), 0);
    std::string data;
    for (int i = 0; i < c.stored_values; ++i) {
      // Every byte value, and high bytes on both sides of zero.
      const std::int32_t stored = c.bitpix == 8 ? i * 37 % 256 : (i * 7919 % 65536) - 32768;
      // The value a pixel must show is the stored value plus BZERO.
      values[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(stored + c.bzero);
      // FITS stores words high byte first; the cast to unsigned makes the shift independent of the
      // sign.
      if (c.bitpix == 16) data += static_cast<char>(static_cast<std::uint16_t>(stored) >> 8);
      data += static_cast<char>(stored & 0xFF);
    }
    log_ = {};
    auto reader = Reader();
    const auto cards = ImageCards(c.bitpix, c.width, c.height, {Card("BZERO", std::to_string(c.bzero))});
    ASSERT_TRUE(Load(*reader, Write("v.fts", FitsBytes(cards, data)))) << c.name;

    // 256 bins, 1 value wide for bytes and 256 wide for words, as the loader uses.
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
    // Pixels beyond the stored values are 0, so they can set the maximum.
    EXPECT_EQ(reader->MaxValue, std::max(*high, 0)) << c.name;
    ASSERT_EQ(reader->HotPixelsReplaced, 0) << c.name;

    const std::string bmp = test::ReadFileBytes(reader->BitmapFile.TempFileName());
    // Rows padded to 4 bytes: a width of 37 gives 40 bytes per row.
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

// A second load into the same object replaces the first image and deletes its header text file.
TEST_F(FitsFileTest, ReloadingDiscardsThePreviousImage) {
  auto reader = Reader();
  ASSERT_TRUE(Load(*reader, Write("a.fts", FitsBytes(ImageCards(16, 2, 2), Int16Data({1, 2, 3, 4})))));
  const std::string first_header = reader->HeaderFileName;
  // 16-bit values kept as stored, then 16-bit values halved by BSCALE, read one by one.
  ASSERT_TRUE(Load(*reader, Write("b.fts", FitsBytes(ImageCards(16, 3, 1, {Card("BSCALE", "0.5")}), Int16Data({18, 16, 14})))));
  EXPECT_FALSE(std::filesystem::exists(first_header));
  EXPECT_EQ(reader->Width, 3);
  // BSCALE 0.5 halves 18, 16 and 14 to 9, 8 and 7, so the minimum is 7.
  EXPECT_EQ(reader->MinValue, 7);
  EXPECT_EQ(reader->Histogram->ValueCount, 3);
  const std::string bmp = test::ReadFileBytes(reader->BitmapFile.TempFileName());
  // The first row's bytes follow the pixel order, giving the indices for 9, 8 and 7.
  EXPECT_EQ(bmp.substr(1078, 3), std::string(1, static_cast<char>(FormulaIndex(*reader, 9))) +
                                     static_cast<char>(FormulaIndex(*reader, 8)) + static_cast<char>(FormulaIndex(*reader, 7)));
}

// Read and Render only return what they have to say; Load is the step that emits it, in a fixed
// order.
TEST_F(FitsFileTest, EachStepReturnsWhatItHasToSayAndTheLoadSaysItInOrder) {
  // Two values that do not convert, data cut short, and a folder where the bitmap should go.
  const auto cards = ImageCards(16, 2, 2000, {Card("BSCALE", "two"), Card("DEC", "'1:x'")});
  const std::string path = Write("steps.fts", FitsBytes(cards, Int16Data({5, 6, 7})));
  std::filesystem::create_directory(work_.folder() + "steps.BMP");
  auto image = Reader();
  const FitsReadOutcome read = image->Read(path);
  ASSERT_EQ(read.notes.size(), 2u);
  // The second note, DEC's, quotes only the part that did not convert.
  EXPECT_EQ(read.notes[1].message.text, "Keyword field contains non-numeric data.\r\n\r\nKeyword: DEC\r\nData: x");
  EXPECT_FALSE(read.failure);
  EXPECT_TRUE(read.read);
  EXPECT_TRUE(read.data_errors);
  // Render is a separate step, and it fails here because a folder stands where the bitmap should
  // go.
  const BmpFileResult rendered = image->Render();
  EXPECT_FALSE(rendered.ok);
  ASSERT_TRUE(rendered.failure);
  EXPECT_EQ(rendered.failure->caption, "BMP File Error!");
  EXPECT_TRUE(log_.messages.empty());  // the steps said nothing themselves

  // A load says it all after each step: notes (with a beep), the question, the bitmap's failure.
  // Cancel drops the image, which is rendered all the same.
  for (MsgAnswer answer : {MsgAnswer::Ok, MsgAnswer::Cancel}) {
    log_ = {};
    log_.answer = answer;
    std::filesystem::create_directory(work_.folder() + "steps.BMP");  // the bitmap's deletion removes it
    // False with either answer: Cancel drops the image, and with Ok the bitmap still fails.
    EXPECT_FALSE(Load(*Reader(), path));
    EXPECT_EQ(log_.Captions(), (std::vector<std::string>{kNotNumeric, kNotNumeric, kErrorsDetected, "BMP File Error!"}));
    // One beep per note; the question and the bitmap failure add none.
    EXPECT_EQ(log_.beeps, 2);
  }
}

// Each pair loads one file and then another into the same object, and the result must match a
// fresh object that loaded only the second file, down to the bytes of both temporary files.
TEST_P(FitsFileLoops, ReloadGivesWhatAFreshImageGives) {
  // A solar-like disk with a hot pixel, as stored words, as words halved by BSCALE
  // (converted), as 32-bit values (converted) and as bytes (stored).
  const auto disk = [](int width, int height, int scale) {
    std::vector<std::int32_t> values;
    for (int row = 0; row < height; ++row) {
      for (int col = 0; col < width; ++col) {
        const int dx = col - width / 2, dy = row - height / 2;
        // A pixel is inside the disk when its squared distance from the centre is below width *
        // height / 5.
        const bool inside = dx * dx + dy * dy < width * height / 5;
        // Disk values are 60..72 and the background 5..17 before scaling, so scale 100 still fits
        // 16-bit words and 250 * 1000 needs 32 bits.
        values.push_back(((inside ? 60 : 5) + (col * 7 + row * 3) % 13) * scale);
      }
    }
    values[static_cast<std::size_t>(width + 1)] = 250 * scale;  // above twice the display's high end
    return values;
  };
  const auto bytes_of = [](const std::vector<std::int32_t>& values, int size) {
    std::string data;
    for (std::int32_t v : values) {
      // Most significant byte first, size bytes per value: 2 for words, 4 for 32-bit values, 1 for
      // bytes.
      for (int byte = size - 1; byte >= 0; --byte) data += static_cast<char>(v >> (8 * byte) & 0xFF);
    }
    return data;
  };
  const std::string stored_words = Write("sw.fts", FitsBytes(ImageCards(16, 61, 47), bytes_of(disk(61, 47, 100), 2)));
  const std::string halved_words =
      Write("hw.fts", FitsBytes(ImageCards(16, 50, 52, {Card("BSCALE", "0.5")}), bytes_of(disk(50, 52, 100), 2)));
  const std::string longs = Write("lg.fts", FitsBytes(ImageCards(32, 45, 33), bytes_of(disk(45, 33, 1000), 4)));
  const std::string stored_bytes = Write("sb.fts", FitsBytes(ImageCards(8, 64, 40), bytes_of(disk(64, 40, 1), 1)));
  // The pairs switch between stored and converted reads in both directions, and between the three
  // data sizes.
  const std::vector<std::pair<std::string, std::string>> reloads = {
      {stored_words, halved_words}, {halved_words, stored_words}, {stored_words, longs},
      {longs, stored_bytes},        {stored_bytes, stored_words}};
  for (const auto& [first, second] : reloads) {
    SCOPED_TRACE(first + " then " + second);
    auto reloaded = Reader();
    ASSERT_TRUE(Load(*reloaded, first));
    ASSERT_TRUE(Load(*reloaded, second));
    // The fresh image has its own work folder so its temporary files cannot be confused with the
    // reloaded image's.
    test::TempDir fresh_work;
    FitsImage fresh(ImageFileEnv{fresh_work.folder(), DisplayParams{}});
    ASSERT_TRUE(LoadFitsImage(fresh, second, log_.Handler()));
    // The log serves both loads of the pair and the fresh load, and all must stay silent.
    EXPECT_TRUE(log_.messages.empty());

    EXPECT_EQ(reloaded->Width, fresh.Width);
    EXPECT_EQ(reloaded->Height, fresh.Height);
    EXPECT_EQ(reloaded->MinValue, fresh.MinValue);
    EXPECT_EQ(reloaded->MaxValue, fresh.MaxValue);
    EXPECT_EQ(reloaded->Histogram->Bins, fresh.Histogram->Bins);
    EXPECT_EQ(reloaded->Histogram->Sum(), fresh.Histogram->Sum());
    EXPECT_EQ(reloaded->Histogram->SumSquares(), fresh.Histogram->SumSquares());
    EXPECT_EQ(reloaded->ModeBin, fresh.ModeBin);
    EXPECT_EQ(reloaded->DisplayLow, fresh.DisplayLow);
    EXPECT_EQ(reloaded->DisplayHigh, fresh.DisplayHigh);
    // The one hot pixel is replaced exactly once in each image.
    EXPECT_EQ(fresh.HotPixelsReplaced, 1);
    EXPECT_EQ(reloaded->HotPixelsReplaced, 1);
    for (int row = 0; row < fresh.Height; ++row) {
      for (int col = 0; col < fresh.Width; ++col) {
        ASSERT_EQ(reloaded->Pixels->GetValue(col, row), fresh.Pixels->GetValue(col, row)) << col << ", " << row;
      }
    }
    EXPECT_EQ(test::ReadFileBytes(reloaded->BitmapFile.TempFileName()), test::ReadFileBytes(fresh.BitmapFile.TempFileName()));
    // Both header texts start with the same path, since both loaded the same second file.
    EXPECT_EQ(test::ReadFileBytes(reloaded->HeaderFileName), test::ReadFileBytes(fresh.HeaderFileName));
  }
}

}  // namespace
}  // namespace ombra
