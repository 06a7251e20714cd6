// The header unit: the keyword table in both directions (a value text
// stored, the stored value given back), whole headers read from bytes, and
// what a header that cannot be read gives.

#include "imagefiles/fits_header.h"

#include <gtest/gtest.h>

#include "fits_fixtures.h"

namespace ombra {
namespace {

using test::Card;
using test::FitsBytes;
using test::MemoryFile;

const std::string kFitsError = "FITS File Error!";

// The header text of whole blocks of `cards`: each card and CR LF, the blank
// cards that fill the last block as empty lines.
std::string BlockText(const std::vector<std::string>& cards) {
  std::string text;
  for (const std::string& card : cards) text += card + "\r\n";
  for (std::size_t blank = cards.size(); blank % 36 != 0; ++blank) text += "\r\n";
  return text;
}

TEST(FitsHeader, MatchesFromTheLastTableEntry) {
  struct Case {
    const char* card;
    FitsKeyword keyword;
  } cases[] = {
      {"NAXIS1  =                 1024", FitsKeyword::NAXIS1},
      {"NAXIS   =                    2", FitsKeyword::NAXIS},
      {"EXPTIME =                  0.5", FitsKeyword::EXP},
      {"EQUINOX =               2000.0", FitsKeyword::EQUINOX},
      {"DATE-OBS= '2004-06-08'", FitsKeyword::DATE_OBS},
      {"DATE    = '2004-06-08'", FitsKeyword::Other},
      {"END", FitsKeyword::END},
      {"", FitsKeyword::Other},
      {"COMMENT simple", FitsKeyword::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchFitsKeyword(c.card), c.keyword) << c.card;
}

TEST(FitsHeader, EachKeywordStoresItsValueAsTheTableSays) {
  struct Case {
    FitsKeyword keyword;
    std::string value;        // as FitsCardValue gives it
    FitsStoredValue stored;   // what StoredValueOf then gives
    std::string bad_data;     // the data the note names; empty when there is no note
  } cases[] = {
      {FitsKeyword::SIMPLE, "T", true, ""},
      {FitsKeyword::EXTEND, "F", false, ""},
      {FitsKeyword::BITPIX, "-32", std::int32_t{-32}, ""},
      {FitsKeyword::BITPIX, "sixteen", std::int32_t{0}, "sixteen"},  // left as it was
      {FitsKeyword::BSCALE, "two", 1.0L, "two"},
      {FitsKeyword::BZERO, "32768", 32768.0L, ""},
      {FitsKeyword::LON, "1.5D0", 1.5L, ""},
      {FitsKeyword::FNDLMBXC, "430.25", 430.25f, ""},
      {FitsKeyword::RA, "05:30:36", 5.0L + 30.0L / 60 + 36.0L / 3600, ""},
      {FitsKeyword::DEC, "-00:30:00", -0.5L, ""},
      {FitsKeyword::DEC, "1:x", 0.0L, "x"},
      {FitsKeyword::XTENSION, "IMAGE     ", std::string("IMAGE   "), ""},
      {FitsKeyword::OBJECT, "sun   ", std::string("SUN   "), ""},
      {FitsKeyword::OBSERVER, std::string(70, 'a'), std::string(68, 'a'), ""},
      {FitsKeyword::SITE, "SSO station", std::string("SS"), ""},
      {FitsKeyword::DATE_OBS, "2004-06-08", std::string("2004-06-08        "), ""},
      {FitsKeyword::UT, "05:13:27", std::string("05:13:27          "), ""},
      {FitsKeyword::TIME_OBS, "23:59:59", std::string("23:59:59          "), ""},
      {FitsKeyword::TIME_OBS, "45000.0", 45000.0L, ""},
      {FitsKeyword::TIME_OBS, "noon", 0.0L, "noon"},
      {FitsKeyword::EQUINOX, "2000.0", 2000.0L, ""},
      {FitsKeyword::EXP, "0.5", 0.5L, ""},
      {FitsKeyword::FILTER, "H-alpha", std::monostate{}, ""},
      {FitsKeyword::END, "", std::monostate{}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FitsKeywordName(c.keyword)) + " = " + c.value);
    FitsKeywordValues values;
    const std::optional<ImageMessage> note = StoreFitsValue(c.keyword, c.value, values);
    EXPECT_EQ(StoredValueOf(c.keyword, values), c.stored);
    if (c.bad_data.empty()) {
      EXPECT_FALSE(note);
    } else {
      EXPECT_EQ(note, (ImageMessage{{"Keyword field contains non-numeric data.\r\n\r\nKeyword: " +
                                         std::string(FitsKeywordName(c.keyword)) + "\r\nData: " + c.bad_data,
                                     "Numeric Conversion Error", MsgIcon::Information, MsgButtons::Ok},
                                    true}));
    }
  }
  FitsKeywordValues epoch;
  StoreFitsValue(FitsKeyword::EQUINOX, "1950.0", epoch);
  EXPECT_EQ(StoredValueOf(FitsKeyword::EPOCH, epoch), FitsStoredValue(1950.0L));  // one field for both
  EXPECT_EQ(StoredValueOf(FitsKeyword::Other, epoch), FitsStoredValue());
}

TEST(FitsHeader, WholeHeaderGivesKeywordsTextAndTime) {
  const std::vector<std::string> cards = {Card("SIMPLE", "T"),  Card("BITPIX", "16"),
                                          Card("NAXIS", "2"),   "NAXIS1  =                    3 / columns",
                                          Card("NAXIS2", "2"),  "COMMENT   made by hand",
                                          Card("DATE-OBS", "'08/06/04'"), Card("TIME-OBS", "45000.0"),
                                          "END"};
  const MemoryFile file(FitsBytes(cards, std::string(12, '\x01')));
  const FitsHeader header = ReadFitsHeader(file.get(), "sun.fts");
  EXPECT_FALSE(header.failure);
  EXPECT_TRUE(header.notes.empty());
  EXPECT_EQ(std::ftell(file.get()), 2880);  // at the data
  EXPECT_EQ(header.Keywords.NAxis1, 3);
  EXPECT_EQ(header.Keywords.TimeObsSeconds, 45000.0L);
  EXPECT_NEAR(header.ObsTime, 38146 + 45000 / 86400.0, 1e-9);  // two-digit year, time in seconds
  for (FitsKeyword seen : {FitsKeyword::SIMPLE, FitsKeyword::NAXIS1, FitsKeyword::TIME_OBS, FitsKeyword::END}) {
    EXPECT_TRUE(header.KeywordsSeen.test(static_cast<std::size_t>(seen))) << FitsKeywordName(seen);
  }
  EXPECT_EQ(header.KeywordsSeen.count(), 8u);
  EXPECT_EQ(header.text, BlockText(cards));
}

TEST(FitsHeader, NotesComeInTheOrderMet) {
  const MemoryFile file(FitsBytes(test::ImageCards(16, 1, 1, {Card("BSCALE", "two"), Card("DATE-OBS", "'2004-13-08'"),
                                                              Card("DEC", "'1:x'")})));
  const FitsHeader header = ReadFitsHeader(file.get(), "n.fts");
  std::vector<std::string> texts;
  for (const ImageMessage& note : header.notes) {
    EXPECT_TRUE(note.beep);
    texts.push_back(note.message.text.substr(note.message.text.find("Keyword: ")));
  }
  // The cards' notes first, then the observation time's, read after END.
  EXPECT_EQ(texts, (std::vector<std::string>{"Keyword: BSCALE\r\nData: two", "Keyword: DEC\r\nData: x",
                                             "Keyword: DATE-OBS\r\nData: 2004-13-08"}));
  EXPECT_FALSE(header.failure);
}

TEST(FitsHeader, PrimaryHeaderWithoutDataReadsOnToItsExtension) {
  const std::string primary =
      FitsBytes({Card("SIMPLE", "T"), Card("BITPIX", "8"), Card("NAXIS", "0"), Card("EXTEND", "T"), "END"});
  const std::string extension = FitsBytes({Card("XTENSION", "'IMAGE   '"), Card("BITPIX", "16"), Card("NAXIS", "2"),
                                           Card("NAXIS1", "4"), Card("NAXIS2", "3"), "END"});
  const MemoryFile file(primary + extension + std::string(2880, '\0'));
  const FitsHeader header = ReadFitsHeader(file.get(), "ext.fts");
  EXPECT_FALSE(header.failure);
  EXPECT_EQ(std::ftell(file.get()), 2 * 2880);
  EXPECT_EQ(header.Keywords.XTension, "IMAGE   ");
  EXPECT_EQ(header.Keywords.BitPix, 16);
  EXPECT_EQ(header.Keywords.NAxis2, 3);
  EXPECT_EQ(header.text.substr(0, 13), "SIMPLE  = T\r\n");
  EXPECT_NE(header.text.find("\r\nXTENSION= 'IMAGE   '\r\n"), std::string::npos);
}

TEST(FitsHeader, UnreadableHeadersGiveTheirFailureAndTheTextSoFar) {
  const ImageMessage cut_short{FitsOpenError("cut.fts", 100), false};
  const ImageMessage not_fits{{"File is Not FITS Format!\r\nFile Name: cut.fts"
                               "\r\n\r\nChange the File Type via \"File\" -> \"Image File Type...\"",
                               kFitsError, MsgIcon::Stop, MsgButtons::Ok},
                              true};
  const std::vector<std::string> primary = {Card("SIMPLE", "T"), Card("NAXIS", "0"), Card("EXTEND", "T"), "END"};
  struct Case {
    const char* name;
    std::string bytes;
    ImageMessage failure;
    std::string text;  // the header text read
    std::size_t notes;
  } cases[] = {
      {"empty file", "", cut_short, "", 0},
      {"inside the first block", FitsBytes(primary).substr(0, 1000), cut_short, "", 0},
      {"no END", FitsBytes({Card("SIMPLE", "T")}), cut_short, BlockText({Card("SIMPLE", "T")}), 0},
      {"inside the extension header", FitsBytes(primary) + std::string(100, ' '), cut_short, BlockText(primary), 0},
      {"not SIMPLE first", FitsBytes({Card("BITPIX", "16"), Card("SIMPLE", "T"), "END"}), not_fits, "BITPIX  = 16\r\n", 0},
      {"a note, then not FITS", FitsBytes({Card("BITPIX", "x"), "END"}), not_fits, "BITPIX  = x\r\n", 1},
      {"SIMPLE false", FitsBytes({Card("SIMPLE", "F"), "END"}), not_fits, "SIMPLE  = F\r\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MemoryFile file(c.bytes);
    const FitsHeader header = ReadFitsHeader(file.get(), "cut.fts");
    EXPECT_EQ(header.failure, c.failure);
    EXPECT_EQ(header.notes.size(), c.notes);
    EXPECT_EQ(header.text, c.text);
    EXPECT_EQ(header.ObsTime, 0);
  }
}

}  // namespace
}  // namespace ombra
