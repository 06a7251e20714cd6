#pragma once
// The header of a FITS image: 80-character cards in 2880-byte blocks up to
// END, turned into the values of the keywords the reader knows, with the
// observation time and the header text the header window shows. One table
// (fits_header.cpp) says for each keyword how its value is stored and where.

#include <bitset>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "imagefiles/image_messages.h"

namespace ombra {

// The recognised keywords; the codes are the positions in the table.
enum class FitsKeyword : std::uint8_t {
  SIMPLE, EXTEND, BITPIX, NAXIS, NAXIS1, NAXIS2, NAXIS3, BSCALE, BZERO, BLANK,
  XTENSION, PCOUNT, GCOUNT, TFIELDS, RA, DEC, OBJECT, EPOCH, EQUINOX, OBSERVER,
  DATE_OBS, UT, TIME_OBS, LON, LAT, SITE, DISTANCE, B0, L0, P_ANGLE,
  SEMIDIAM, FNDLMBXC, FNDLMBYC, FNDLMBMA, EXP, FILTER, END,
  Other  // code 37: no keyword of the table
};
constexpr int kFitsKeywordCount = static_cast<int>(FitsKeyword::Other);

// One field per recognised keyword, with its value before reading.
struct FitsKeywordValues {
  bool Simple = false;
  bool Extend = false;
  std::int32_t BitPix = 0;
  std::int32_t NAxis = 0;
  std::int32_t NAxis1 = 0;
  std::int32_t NAxis2 = 0;
  std::int32_t NAxis3 = 0;
  long double BScale = 1.0L;
  long double BZero = 0;
  std::int32_t Blank = 0;  // the stored value of an undefined pixel in an integer image
  bool BlankGiven = false;  // BLANK was given (and converted)
  std::string XTension;    // up to 8 characters
  std::int32_t PCount = 0;  // not used
  std::int32_t GCount = 0;  // not used
  std::int32_t TFields = 0;  // not used
  long double RA = 0;        // hours
  long double Dec = 0;       // degrees
  std::string Object;        // up to 68 characters, upper case
  long double Epoch = 0;     // EPOCH or EQUINOX
  std::string Observer;      // up to 68 characters
  std::string DateObsText;   // DATE-OBS, padded with blanks to 18 characters
  std::string TimeObsText;   // UT, or TIME-OBS with a ":", padded to 18
  long double TimeObsSeconds = 0;  // TIME-OBS without a ":": seconds after midnight
  long double Lon = 0;
  long double Lat = 0;
  std::string Site;          // up to 2 characters
  long double Distance = 0;
  long double B0 = 0;
  long double L0 = 0;
  long double PAngle = 0;
  long double SemiDiam = 0;
  float FndLmbXC = 0;        // limb-fit centre, first coordinate
  float FndLmbYC = 0;        // limb-fit centre, second coordinate
  float FndLmbMA = 0;        // limb-fit radius
  long double Exposure = 0;  // EXP...
};

// The keyword as written in the header ("DATE-OBS" for DATE_OBS); empty for Other.
std::string_view FitsKeywordName(FitsKeyword keyword);

// The keyword a card text begins with, matched from the last table entry to
// the first, so NAXIS1 wins over NAXIS and EXP takes EXPTIME.
FitsKeyword MatchFitsKeyword(std::string_view text);

// Stores `value` (a card's value text, FitsCardValue) in the field of
// `keyword` in `values`. A number that does not convert leaves its field as
// it was (RA and DEC become 0) and gives the "Numeric Conversion Error" note
// to show, with a beep. FILTER, END and Other store nothing.
std::optional<ImageMessage> StoreFitsValue(FitsKeyword keyword, const std::string& value, FitsKeywordValues& values);

// The value stored for `keyword`, of its field's type; nothing (monostate)
// for FILTER, END and Other. TIME-OBS gives the time text, or the seconds
// when there is none; EPOCH and EQUINOX both give Epoch.
using FitsStoredValue = std::variant<std::monostate, bool, std::int32_t, float, long double, std::string>;
FitsStoredValue StoredValueOf(FitsKeyword keyword, const FitsKeywordValues& values);

// What a header gave.
struct FitsHeader {
  FitsKeywordValues Keywords;
  std::bitset<kFitsKeywordCount> KeywordsSeen;  // END and FILTER included
  double ObsTime = 0;  // serial date-time, UT (FitsObsTime); 0 without DATE-OBS or a whole header
  std::string text;    // each card read: its text (FitsCardText) and CR LF
  std::vector<ImageMessage> notes;      // values that did not convert, in the order met
  std::optional<ImageMessage> failure;  // why the file cannot be read as FITS
};

// The most header blocks read: far above any real header (36,000 cards), so a
// file without END cannot make the header text grow without bound.
inline constexpr int kMaxFitsHeaderBlocks = 1000;

// Reads the header of the FITS file `file`, from its start, block by block
// up to the END of the header that describes the image: a primary header
// without data (EXTEND, NAXIS 0) is followed by its extension's, which
// describes its data afresh (BITPIX, NAXISn, BSCALE, BZERO, BLANK, PCOUNT,
// GCOUNT, TFIELDS of the primary header are forgotten; the others stay).
// The file is left at the first data block. `path` is named in the messages.
// Numbers outside the range their keyword can mean (NaN, infinity, a
// denormal, an absurd magnitude) are refused with the same note as a number
// that does not convert.
// Failures: the file ends (or cannot be read) before END, "Unable to Open
// FITS File!" with IOResult 100 (or the I/O result); a card after which
// SIMPLE is not true (the first card must be SIMPLE = T), "File is Not FITS
// Format!" with a beep; no END in kMaxFitsHeaderBlocks blocks, "FITS Header
// Has No End!" with a beep.
FitsHeader ReadFitsHeader(std::FILE* file, const std::string& path);

// "Unable to Open FITS File!" naming `path`, with the I/O result.
UserMessage FitsOpenError(const std::string& path, int io_result);

}  // namespace ombra
