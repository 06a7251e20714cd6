// The header unit: the keyword table in both directions (a value text
// stored, the stored value given back), whole headers read from bytes, and
// what a header that cannot be read gives.

#include "imagefiles/fits_header.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fits_fixtures.h"

namespace ombra {
namespace {

using test::Card;
using test::FitsBytes;
using test::MemoryFile;

// Caption shared by the not-FITS and no-END failures below.
const std::string kFitsError = "FITS File Error!";

// The header text of whole blocks of `cards`: each card and CR LF, the blank
// cards that fill the last block as empty lines.
std::string BlockText(const std::vector<std::string>& cards) {
  std::string text;
  // Cards appear without their padding to 80 columns.
  for (const std::string& card : cards) text += card + "\r\n";
  // A block holds 36 cards of 80 bytes, so 3 cards are followed by 33 empty lines, while 0 or 36
  // cards add none.
  for (std::size_t blank = cards.size(); blank % 36 != 0; ++blank) text += "\r\n";
  return text;
}

// A keyword that begins with a shorter one, such as NAXIS1 with NAXIS, gets the longer keyword;
// DATE alone is not DATE-OBS, and blank or COMMENT cards are Other.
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

// A value that does not convert leaves the field as a fresh record has it (BITPIX 0, BSCALE 1) and
// gives a note naming the keyword and the data, for DEC only the bad part x; strings get fixed
// lengths, with XTENSION 8, OBSERVER 68, SITE 2, and DATE-OBS and UT padded to 18, and OBJECT is
// upper-cased.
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
  // TIME-OBS is stored as text when written with colons and as seconds otherwise; FILTER and END
  // give back no value.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FitsKeywordName(c.keyword)) + " = " + c.value);
    FitsKeywordValues values;
    const std::optional<ImageMessage> note = StoreFitsValue(c.keyword, c.value, values);
    EXPECT_EQ(StoredValueOf(c.keyword, values), c.stored);
    if (c.bad_data.empty()) {
      EXPECT_FALSE(note);
    } else {
      // The note has the caption Numeric Conversion Error, an information icon, an OK button and a
      // beep.
      EXPECT_EQ(note, (ImageMessage{{"Keyword field contains non-numeric data.\r\n\r\nKeyword: " +
                                         std::string(FitsKeywordName(c.keyword)) + "\r\nData: " + c.bad_data,
                                     "Numeric Conversion Error", MsgIcon::Information, MsgButtons::Ok},
                                    true}));
    }
  }
  FitsKeywordValues epoch;
  StoreFitsValue(FitsKeyword::EQUINOX, "1950.0", epoch);
  // EQUINOX and EPOCH read back the same field.
  EXPECT_EQ(StoredValueOf(FitsKeyword::EPOCH, epoch), FitsStoredValue(1950.0L));  // one field for both
  // A keyword outside the table gives back no value.
  EXPECT_EQ(StoredValueOf(FitsKeyword::Other, epoch), FitsStoredValue());
}

TEST(FitsHeader, NumbersTheirKeywordCannotMeanAreRefused) {
  // NaN, infinity, denormals and absurd magnitudes are refused where they are
  // read, with the note of a number that does not convert; the field keeps
  // its value (RA and DEC become 0). Limits at their edges are accepted.
  struct Case {
    FitsKeyword keyword;
    std::string value;
    bool refused;
  } cases[] = {
      {FitsKeyword::BSCALE, "NaN", true},
      {FitsKeyword::BSCALE, "0", true},
      {FitsKeyword::BSCALE, "1E-11", true},
      {FitsKeyword::BSCALE, "-1E-10", false},
      {FitsKeyword::BSCALE, "1E11", true},
      {FitsKeyword::BZERO, "inf", true},
      {FitsKeyword::BZERO, "-1.0D300", true},
      {FitsKeyword::BZERO, "-2147483648", false},
      {FitsKeyword::BZERO, "1E-320", true},  // a denormal double
      {FitsKeyword::FNDLMBXC, "65536", true},
      {FitsKeyword::FNDLMBXC, "-65535", false},
      {FitsKeyword::FNDLMBYC, "1E-40", true},  // a denormal in a float field
      {FitsKeyword::FNDLMBMA, "-1", true},
      {FitsKeyword::FNDLMBMA, "65535", false},
      {FitsKeyword::DISTANCE, "1.5E11", false},
      {FitsKeyword::DISTANCE, "1E20", true},
      {FitsKeyword::SEMIDIAM, "-950", true},
      {FitsKeyword::EXP, "-0.5", true},
      {FitsKeyword::EXP, "1E7", true},
      {FitsKeyword::LAT, "90.5", true},
      {FitsKeyword::LON, "-360", false},
      {FitsKeyword::B0, "nan", true},
      {FitsKeyword::EQUINOX, "1E5", true},
      {FitsKeyword::TIME_OBS, "86401", false},  // a leap second
      {FitsKeyword::TIME_OBS, "86401.5", true},
      {FitsKeyword::TIME_OBS, "-1", true},
      {FitsKeyword::RA, "25:00:00", true},
      {FitsKeyword::RA, "-1", true},
      {FitsKeyword::DEC, "-91", true},
      {FitsKeyword::DEC, "-90:00:00", false},
  };
  // The edges shown: BSCALE magnitude 1E-10 is kept while 0, 1E-11 and 1E11 are refused; FNDLMBXC
  // stays within 65535 either way; FNDLMBMA stays within 0 to 65535; TIME-OBS stays within 0 to
  // 86401 seconds; DEC -90 is kept while -91 is refused, and RA -1 and 25 hours are refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FitsKeywordName(c.keyword)) + " = " + c.value);
    // A fresh record gives the value that a refused number must leave in place.
    const FitsKeywordValues fresh;
    FitsKeywordValues values;
    const std::optional<ImageMessage> note = StoreFitsValue(c.keyword, c.value, values);
    ASSERT_EQ(note.has_value(), c.refused);
    if (!c.refused) continue;
    EXPECT_EQ(note->message.caption, "Numeric Conversion Error");
    EXPECT_EQ(note->message.text, "Keyword field contains non-numeric data.\r\n\r\nKeyword: " +
                                      std::string(FitsKeywordName(c.keyword)) + "\r\nData: " + c.value);
    EXPECT_EQ(StoredValueOf(c.keyword, values), StoredValueOf(c.keyword, fresh));
  }
}

TEST(FitsHeader, WholeHeaderGivesKeywordsTextAndTime) {
  const std::vector<std::string> cards = {Card("SIMPLE", "T"),  Card("BITPIX", "16"),
                                          Card("NAXIS", "2"),   "NAXIS1  =                    3 / columns",
                                          Card("NAXIS2", "2"),  "COMMENT   made by hand",
                                          Card("DATE-OBS", "'08/06/04'"), Card("TIME-OBS", "45000.0"),
                                          "END"};
  // 12 data bytes fill the 3 by 2 image of 16-bit pixels.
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
  // Eight keywords are counted: SIMPLE, BITPIX, NAXIS, NAXIS1, NAXIS2, DATE-OBS, TIME-OBS and END,
  // while COMMENT is not counted.
  EXPECT_EQ(header.KeywordsSeen.count(), 8u);
  // The text keeps each card without its trailing blanks, comment included, and blank lines to the
  // end of the block.
  EXPECT_EQ(header.text, BlockText(cards));
}

TEST(FitsHeader, NotesComeInTheOrderMet) {
  // BSCALE and DEC fail as their cards are read, while month 13 in DATE-OBS fails only when the
  // observation time is worked out after END.
  const MemoryFile file(FitsBytes(test::ImageCards(16, 1, 1, {Card("BSCALE", "two"), Card("DATE-OBS", "'2004-13-08'"),
                                                              Card("DEC", "'1:x'")})));
  const FitsHeader header = ReadFitsHeader(file.get(), "n.fts");
  std::vector<std::string> texts;
  for (const ImageMessage& note : header.notes) {
    EXPECT_TRUE(note.beep);
    // Only the tail of each note, from the keyword on, is compared.
    texts.push_back(note.message.text.substr(note.message.text.find("Keyword: ")));
  }
  // The cards' notes first, then the observation time's, read after END.
  EXPECT_EQ(texts, (std::vector<std::string>{"Keyword: BSCALE\r\nData: two", "Keyword: DEC\r\nData: x",
                                             "Keyword: DATE-OBS\r\nData: 2004-13-08"}));
  EXPECT_FALSE(header.failure);
}

TEST(FitsHeader, PrimaryHeaderWithoutDataReadsOnToItsExtension) {
  // NAXIS 0 with EXTEND T means the primary header has no image, so reading goes on to the
  // extension's header.
  const std::string primary =
      FitsBytes({Card("SIMPLE", "T"), Card("BITPIX", "8"), Card("NAXIS", "0"), Card("EXTEND", "T"), "END"});
  const std::string extension = FitsBytes({Card("XTENSION", "'IMAGE   '"), Card("BITPIX", "16"), Card("NAXIS", "2"),
                                           Card("NAXIS1", "4"), Card("NAXIS2", "3"), "END"});
  const MemoryFile file(primary + extension + std::string(2880, '\0'));
  const FitsHeader header = ReadFitsHeader(file.get(), "ext.fts");
  EXPECT_FALSE(header.failure);
  // Reading stops at the extension's data, after two header blocks.
  EXPECT_EQ(std::ftell(file.get()), 2 * 2880);
  EXPECT_EQ(header.Keywords.XTension, "IMAGE   ");
  EXPECT_EQ(header.Keywords.BitPix, 16);
  EXPECT_EQ(header.Keywords.NAxis2, 3);
  // The text holds the primary header first and the extension's cards after it.
  EXPECT_EQ(header.text.substr(0, 13), "SIMPLE  = T\r\n");
  EXPECT_NE(header.text.find("\r\nXTENSION= 'IMAGE   '\r\n"), std::string::npos);
}

TEST(FitsHeader, ExtensionForgetsThePrimaryDataDescriptionAndKeepsTheRest) {
  // BZERO, BSCALE and BLANK describe the primary data, which the extension replaces, while OBJECT
  // and FNDLMBMA describe the observation.
  const std::string primary = FitsBytes({Card("SIMPLE", "T"), Card("BITPIX", "32"), Card("NAXIS", "0"),
                                         Card("EXTEND", "T"), Card("BZERO", "32768"), Card("BSCALE", "2"),
                                         Card("BLANK", "7"), Card("OBJECT", "'sun'"), Card("FNDLMBMA", "400"), "END"});
  const std::string extension = FitsBytes({Card("XTENSION", "'IMAGE   '"), Card("BITPIX", "16"), Card("NAXIS", "2"),
                                           Card("NAXIS1", "4"), Card("NAXIS2", "3"), "END"});
  const MemoryFile file(primary + extension + std::string(2880, '\0'));
  const FitsHeader header = ReadFitsHeader(file.get(), "ext.fts");
  ASSERT_FALSE(header.failure);
  const FitsKeywordValues& k = header.Keywords;
  EXPECT_EQ(k.BitPix, 16);
  // BZERO and BSCALE are back to 0 and 1, as in a fresh record, and BLANK is no longer given.
  EXPECT_EQ(k.BZero, 0.0L);
  EXPECT_EQ(k.BScale, 1.0L);
  EXPECT_FALSE(k.BlankGiven);
  for (FitsKeyword forgotten : {FitsKeyword::BZERO, FitsKeyword::BSCALE, FitsKeyword::BLANK}) {
    EXPECT_FALSE(header.KeywordsSeen.test(static_cast<std::size_t>(forgotten))) << FitsKeywordName(forgotten);
  }
  // Observation keywords of the primary header describe the extension's image too.
  EXPECT_EQ(k.Object, "SUN");
  EXPECT_EQ(k.FndLmbMA, 400.0f);
  EXPECT_TRUE(header.KeywordsSeen.test(static_cast<std::size_t>(FitsKeyword::OBJECT)));
}

TEST(FitsHeader, BlankUtLeavesTheTimeToTimeObsSeconds) {
  // UT = '' is empty, not a time that does not convert: TIME-OBS in seconds
  // gives the time of day, and nothing is said.
  for (const auto& cards : {std::vector<std::string>{Card("UT", "''"), Card("TIME-OBS", "45000.0")},
                            std::vector<std::string>{Card("TIME-OBS", "45000.0"), Card("UT", "'  '")}}) {
    std::vector<std::string> extra = {Card("DATE-OBS", "'2004-06-08'")};
    extra.insert(extra.end(), cards.begin(), cards.end());
    const MemoryFile file(FitsBytes(test::ImageCards(16, 1, 1, extra)));
    const FitsHeader header = ReadFitsHeader(file.get(), "ut.fts");
    EXPECT_TRUE(header.notes.empty()) << cards[0];
    // 2004-06-08 is day 38146, plus 45000 s / 86400.
    EXPECT_NEAR(header.ObsTime, 38146 + 45000 / 86400.0, 1e-9) << cards[0];
  }
}

TEST(FitsHeader, HeaderWithoutEndIsReadToItsLimit) {
  // Blocks of comments and no END: reading stops after kMaxFitsHeaderBlocks.
  const std::string block = FitsBytes({"COMMENT   and so on"});
  std::string bytes = FitsBytes({Card("SIMPLE", "T"), Card("BITPIX", "8")});
  // One first block and kMaxFitsHeaderBlocks + 4 comment blocks, more than the reader will read.
  for (int i = 1; i < kMaxFitsHeaderBlocks + 5; ++i) bytes += block;
  const MemoryFile file(bytes);
  const FitsHeader header = ReadFitsHeader(file.get(), "endless.fts");
  EXPECT_EQ(header.failure, (ImageMessage{{"FITS Header Has No End!\r\nFile Name: endless.fts\r\n\r\n"
                                           "No END card in the first 1000 header blocks (36000 cards).",
                                           kFitsError, MsgIcon::Stop, MsgButtons::Ok},
                                          true}));
  // Reading stops after exactly kMaxFitsHeaderBlocks blocks of 2880 bytes, not at the end of the
  // file.
  EXPECT_EQ(std::ftell(file.get()), kMaxFitsHeaderBlocks * 2880L);
  // Every card of every block read becomes a line of the text, 36 per block.
  EXPECT_EQ(std::count(header.text.begin(), header.text.end(), '\n'), kMaxFitsHeaderBlocks * 36);

  // A header that ends in its last allowed block is read.
  std::string longest = FitsBytes({Card("SIMPLE", "T"), Card("BITPIX", "8")});
  // The SIMPLE block, kMaxFitsHeaderBlocks - 2 comment blocks and the END block make exactly
  // kMaxFitsHeaderBlocks blocks.
  for (int i = 1; i < kMaxFitsHeaderBlocks - 1; ++i) longest += block;
  longest += FitsBytes({"END"});
  const MemoryFile long_file(longest);
  EXPECT_FALSE(ReadFitsHeader(long_file.get(), "long.fts").failure);
}

TEST(FitsHeader, UnreadableHeadersGiveTheirFailureAndTheTextSoFar) {
  // A file that ends too soon gives the open error without a beep, while a file that is not FITS
  // beeps.
  const ImageMessage cut_short{FitsOpenError("cut.fts", 100), false};
  const ImageMessage not_fits{{"File is Not FITS Format!\r\nFile Name: cut.fts"
                               "\r\n\r\nChange the File Type via \"File\" -> \"Image File Type...\"",
                               kFitsError, MsgIcon::Stop, MsgButtons::Ok},
                              true};
  // A primary header without data that declares an extension, so reading continues past its END.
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
  // Reading stops at the first card unless it is SIMPLE T, keeping that card's text and any note
  // it gave; a file that ends before END, or inside the extension's header, keeps the text of the
  // whole blocks read.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MemoryFile file(c.bytes);
    const FitsHeader header = ReadFitsHeader(file.get(), "cut.fts");
    EXPECT_EQ(header.failure, c.failure);
    EXPECT_EQ(header.notes.size(), c.notes);
    EXPECT_EQ(header.text, c.text);
    // No failed header gives an observation time.
    EXPECT_EQ(header.ObsTime, 0);
  }
}

}  // namespace
}  // namespace ombra
