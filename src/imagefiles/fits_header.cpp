#include "imagefiles/fits_header.h"

#include <cerrno>
#include <cmath>
#include <iterator>
#include <limits>
#include <type_traits>

#include "foundation/file_io.h"
#include "foundation/text_format.h"
#include "imagefiles/fits_card.h"
#include "imagefiles/fits_obs_time.h"
#include "imagefiles/fits_pixels.h"

namespace ombra {
namespace {

using Values = FitsKeywordValues;

// How a keyword's value text is stored.
enum class ValueKind : std::uint8_t {
  None,        // recognised, nothing stored
  Logical,     // true when the value starts with T
  Integer,     // ParseFitsInteger
  Real,        // ParseFitsReal, into a long double or a float
  Hours,       // RA: ParseSexagesimalValue, parts added as they stand
  Degrees,     // DEC: ParseSexagesimalValue, a leading "-" for every part
  Text,        // the first `length` characters
  UpperText,   // the same in upper case
  PaddedText,  // padded with blanks to `length` characters
  TimeOfDay,   // TIME-OBS: with a ":" as PaddedText, otherwise Real seconds
};

using Field = std::variant<std::monostate, bool Values::*, std::int32_t Values::*, float Values::*,
                           long double Values::*, std::string Values::*>;

// The values a number may take for its keyword; anything else is absurd
// for it and refused like a number that does not convert.
struct NumberRange {
  long double lowest = -std::numeric_limits<long double>::max();
  long double highest = std::numeric_limits<long double>::max();
  long double least_magnitude = 0;  // a smaller magnitude (0 included, when set) is refused
};

struct KeywordEntry {
  std::string_view name;
  ValueKind kind;
  Field field;
  std::size_t length = 0;
  NumberRange range = {};
};

constexpr std::size_t kXTensionLength = 8;
constexpr std::size_t kLongStringLength = 68;
constexpr std::size_t kSiteLength = 2;
constexpr std::size_t kDateTextWidth = 18;  // DATE-OBS and UT are padded to this width

// Number ranges. A scale or offset beyond these turns no stored value into a
// sensible 32-bit pixel value; a disk centre or radius beyond the widest
// image is not on it.
constexpr NumberRange kScale{-1e10L, 1e10L, 1e-10L};
constexpr NumberRange kZero{-1e10L, 1e10L};
constexpr NumberRange kDiskCentre{-kMaxFitsSide, kMaxFitsSide};
constexpr NumberRange kDiskRadius{0, kMaxFitsSide};
constexpr NumberRange kLongitude{-360, 360};
constexpr NumberRange kLatitude{-90, 90};
constexpr NumberRange kHoursOfRA{0, 24};
constexpr NumberRange kYear{-10000, 10000};
constexpr NumberRange kDistance{0, 1e15L};  // the Sun's distance in metres is 1.5e11
constexpr NumberRange kSemiDiameter{0, 1e4L};  // arc seconds or any coarser unit
constexpr NumberRange kExposureSeconds{0, 1e6L};
constexpr NumberRange kSecondsOfDay{0, 86401};  // a leap second included

// The keyword table, in code order.
constexpr KeywordEntry kKeywords[] = {
    {"SIMPLE", ValueKind::Logical, &Values::Simple},
    {"EXTEND", ValueKind::Logical, &Values::Extend},
    {"BITPIX", ValueKind::Integer, &Values::BitPix},
    {"NAXIS", ValueKind::Integer, &Values::NAxis},
    {"NAXIS1", ValueKind::Integer, &Values::NAxis1},
    {"NAXIS2", ValueKind::Integer, &Values::NAxis2},
    {"NAXIS3", ValueKind::Integer, &Values::NAxis3},
    {"BSCALE", ValueKind::Real, &Values::BScale, 0, kScale},
    {"BZERO", ValueKind::Real, &Values::BZero, 0, kZero},
    {"BLANK", ValueKind::Integer, &Values::Blank},
    {"XTENSION", ValueKind::Text, &Values::XTension, kXTensionLength},
    {"PCOUNT", ValueKind::Integer, &Values::PCount},
    {"GCOUNT", ValueKind::Integer, &Values::GCount},
    {"TFIELDS", ValueKind::Integer, &Values::TFields},
    {"RA", ValueKind::Hours, &Values::RA, 0, kHoursOfRA},
    {"DEC", ValueKind::Degrees, &Values::Dec, 0, kLatitude},
    {"OBJECT", ValueKind::UpperText, &Values::Object, kLongStringLength},
    {"EPOCH", ValueKind::Real, &Values::Epoch, 0, kYear},
    {"EQUINOX", ValueKind::Real, &Values::Epoch, 0, kYear},
    {"OBSERVER", ValueKind::Text, &Values::Observer, kLongStringLength},
    {"DATE-OBS", ValueKind::PaddedText, &Values::DateObsText, kDateTextWidth},
    {"UT", ValueKind::PaddedText, &Values::TimeObsText, kDateTextWidth},
    {"TIME-OBS", ValueKind::TimeOfDay, &Values::TimeObsText, kDateTextWidth, kSecondsOfDay},
    {"LON", ValueKind::Real, &Values::Lon, 0, kLongitude},
    {"LAT", ValueKind::Real, &Values::Lat, 0, kLatitude},
    {"SITE", ValueKind::Text, &Values::Site, kSiteLength},
    {"DISTANCE", ValueKind::Real, &Values::Distance, 0, kDistance},
    {"B0", ValueKind::Real, &Values::B0, 0, kLatitude},
    {"L0", ValueKind::Real, &Values::L0, 0, kLongitude},
    {"P_ANGLE", ValueKind::Real, &Values::PAngle, 0, kLongitude},
    {"SEMIDIAM", ValueKind::Real, &Values::SemiDiam, 0, kSemiDiameter},
    {"FNDLMBXC", ValueKind::Real, &Values::FndLmbXC, 0, kDiskCentre},
    {"FNDLMBYC", ValueKind::Real, &Values::FndLmbYC, 0, kDiskCentre},
    {"FNDLMBMA", ValueKind::Real, &Values::FndLmbMA, 0, kDiskRadius},
    {"EXP", ValueKind::Real, &Values::Exposure, 0, kExposureSeconds},
    {"FILTER", ValueKind::None, {}},
    {"END", ValueKind::None, {}},
};
static_assert(std::size(kKeywords) == kFitsKeywordCount);

constexpr std::size_t kCardsPerBlock = kFitsBlockSize / kFitsCardSize;
constexpr int kEndOfFileIOResult = 100;  // "read past end of file"

ImageMessage NumericConversionNote(const std::string& keyword, const std::string& data) {
  return {{"Keyword field contains non-numeric data.\r\n\r\nKeyword: " + keyword + "\r\nData: " + data,
           "Numeric Conversion Error", MsgIcon::Information, MsgButtons::Ok},
          true};
}

UserMessage NotFitsError(const std::string& path) {
  return {"File is Not FITS Format!\r\nFile Name: " + path +
              "\r\n\r\nChange the File Type via \"File\" -> \"Image File Type...\"",
          "FITS File Error!", MsgIcon::Stop, MsgButtons::Ok};
}

UserMessage HeaderWithoutEndError(const std::string& path) {
  return {"FITS Header Has No End!\r\nFile Name: " + path + "\r\n\r\nNo END card in the first " +
              std::to_string(kMaxFitsHeaderBlocks) + " header blocks (" +
              std::to_string(kMaxFitsHeaderBlocks * kFitsBlockSize / kFitsCardSize) + " cards).",
          "FITS File Error!", MsgIcon::Stop, MsgButtons::Ok};
}

std::string PaddedTo(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Whether v is a number its keyword can mean, and, nonzero, not below the
// smallest normal value of Real (a denormal is noise). FITS writes reals
// in double precision at most, so long double fields take double's limit.
template <typename Real>
bool WithinRange(long double v, const NumberRange& range) {
  if (!(v >= range.lowest && v <= range.highest)) return false;  // NaN included
  const long double magnitude = std::fabs(v);
  if (range.least_magnitude > 0 && magnitude < range.least_magnitude) return false;
  return v == 0 || magnitude >= std::numeric_limits<Real>::min();
}

// Stores a real in its long double or float field; false when it does not
// convert or lies outside `range`.
bool StoreReal(const Field& field, const NumberRange& range, const std::string& value, Values& values) {
  const std::optional<long double> v = ParseFitsReal(value);
  if (!v) return false;
  if (const auto* single = std::get_if<float Values::*>(&field)) {
    if (!WithinRange<float>(*v, range)) return false;
    values.**single = static_cast<float>(*v);
  } else {
    if (!WithinRange<double>(*v, range)) return false;
    values.*std::get<long double Values::*>(field) = *v;
  }
  return true;
}

// An extension's header describes its data afresh: what the primary header
// said of its own data does not carry over. The rest (observation, site,
// disk) may sit in the primary header and stays.
void ForgetDataDescription(FitsHeader& header) {
  const FitsKeywordValues fresh;
  for (FitsKeyword keyword : {FitsKeyword::BITPIX, FitsKeyword::NAXIS, FitsKeyword::NAXIS1, FitsKeyword::NAXIS2,
                              FitsKeyword::NAXIS3, FitsKeyword::BSCALE, FitsKeyword::BZERO, FitsKeyword::BLANK,
                              FitsKeyword::PCOUNT, FitsKeyword::GCOUNT, FitsKeyword::TFIELDS}) {
    std::visit(
        [&](auto field) {
          if constexpr (!std::is_same_v<decltype(field), std::monostate>) header.Keywords.*field = fresh.*field;
        },
        kKeywords[static_cast<int>(keyword)].field);
    header.KeywordsSeen.reset(static_cast<std::size_t>(keyword));
  }
  header.Keywords.BlankGiven = fresh.BlankGiven;
}

}  // namespace

std::string_view FitsKeywordName(FitsKeyword keyword) {
  const int code = static_cast<int>(keyword);
  return code < kFitsKeywordCount ? kKeywords[code].name : std::string_view{};
}

FitsKeyword MatchFitsKeyword(std::string_view text) {
  for (int code = kFitsKeywordCount - 1; code >= 0; --code) {
    if (text.starts_with(kKeywords[code].name)) return static_cast<FitsKeyword>(code);
  }
  return FitsKeyword::Other;
}

std::optional<ImageMessage> StoreFitsValue(FitsKeyword keyword, const std::string& value, FitsKeywordValues& values) {
  if (keyword == FitsKeyword::Other) return std::nullopt;
  const KeywordEntry& entry = kKeywords[static_cast<int>(keyword)];
  const std::string name(entry.name);
  switch (entry.kind) {
    case ValueKind::None: break;
    case ValueKind::Logical: values.*std::get<bool Values::*>(entry.field) = value.starts_with('T'); break;
    case ValueKind::Integer:
      if (const std::optional<std::int32_t> v = ParseFitsInteger(value)) {
        values.*std::get<std::int32_t Values::*>(entry.field) = *v;
        if (keyword == FitsKeyword::BLANK) values.BlankGiven = true;
      } else {
        return NumericConversionNote(name, value);
      }
      break;
    case ValueKind::Real:
      if (!StoreReal(entry.field, entry.range, value, values)) return NumericConversionNote(name, value);
      break;
    case ValueKind::Hours:
    case ValueKind::Degrees: {
      std::string bad_part;
      const std::optional<long double> v = ParseSexagesimalValue(value, entry.kind == ValueKind::Degrees, bad_part);
      const bool in_range = v && WithinRange<double>(*v, entry.range);
      values.*std::get<long double Values::*>(entry.field) = in_range ? *v : 0;
      if (!v) return NumericConversionNote(name, bad_part);
      if (!in_range) return NumericConversionNote(name, value);
      break;
    }
    case ValueKind::Text: values.*std::get<std::string Values::*>(entry.field) = value.substr(0, entry.length); break;
    case ValueKind::UpperText:
      values.*std::get<std::string Values::*>(entry.field) = UpperCase(value.substr(0, entry.length));
      break;
    case ValueKind::PaddedText: values.*std::get<std::string Values::*>(entry.field) = PaddedTo(value, entry.length); break;
    case ValueKind::TimeOfDay:
      if (value.find(':') != std::string::npos) {
        values.*std::get<std::string Values::*>(entry.field) = PaddedTo(value, entry.length);
      } else if (!StoreReal(&Values::TimeObsSeconds, entry.range, value, values)) {
        return NumericConversionNote(name, value);
      }
      break;
  }
  return std::nullopt;
}

FitsStoredValue StoredValueOf(FitsKeyword keyword, const FitsKeywordValues& values) {
  if (keyword == FitsKeyword::Other) return {};
  const KeywordEntry& entry = kKeywords[static_cast<int>(keyword)];
  if (entry.kind == ValueKind::TimeOfDay && values.TimeObsText.empty()) return values.TimeObsSeconds;
  return std::visit(
      [&](auto field) -> FitsStoredValue {
        if constexpr (std::is_same_v<decltype(field), std::monostate>) {
          return {};
        } else {
          return values.*field;
        }
      },
      entry.field);
}

FitsHeader ReadFitsHeader(std::FILE* file, const std::string& path) {
  FitsHeader header;
  FitsKeywordValues& k = header.Keywords;
  char block[kFitsBlockSize];
  for (int blocks = 0;; ++blocks) {
    if (blocks == kMaxFitsHeaderBlocks) {
      header.failure = {HeaderWithoutEndError(path), true};
      return header;
    }
    if (std::fread(block, 1, kFitsBlockSize, file) < kFitsBlockSize) {
      // The file ends before the header does, or inside a header block.
      header.failure = {FitsOpenError(path, std::ferror(file) ? IOResultFromErrno(errno) : kEndOfFileIOResult), false};
      return header;
    }
    bool end_seen = false;
    for (std::size_t i = 0; i < kCardsPerBlock; ++i) {
      const std::string text = FitsCardText(std::string_view(block + i * kFitsCardSize, kFitsCardSize));
      header.text += text + "\r\n";
      const FitsKeyword keyword = MatchFitsKeyword(text);
      if (keyword != FitsKeyword::Other) {
        header.KeywordsSeen.set(static_cast<std::size_t>(keyword));
        if (std::optional<ImageMessage> note = StoreFitsValue(keyword, FitsCardValue(text), k)) {
          header.notes.push_back(std::move(*note));
        }
        if (keyword == FitsKeyword::END) end_seen = true;
      }
      if (!k.Simple) {
        header.failure = {NotFitsError(path), true};
        return header;
      }
    }
    // A primary header without data is followed by the extension that holds the image.
    const bool primary_without_data = k.Extend && k.XTension.empty() && k.NAxis == 0;
    if (end_seen && !primary_without_data) break;
    if (end_seen) ForgetDataDescription(header);
  }
  if (!k.DateObsText.empty()) {
    header.ObsTime = FitsObsTime(k.DateObsText, k.TimeObsText, k.TimeObsSeconds,
                                 [&](const std::string& keyword, const std::string& data) {
                                   header.notes.push_back(NumericConversionNote(keyword, data));
                                 });
  }
  return header;
}

UserMessage FitsOpenError(const std::string& path, int io_result) {
  return {"Unable to Open FITS File!\r\n\r\nFile Name: " + path + "\r\nIOResult = " + std::to_string(io_result),
          "FITS File Error!", MsgIcon::Stop, MsgButtons::Ok};
}

}  // namespace ombra
