#include "imagefiles/fits_header.h"

#include <cerrno>
#include <iterator>
#include <type_traits>

#include "foundation/file_io.h"
#include "foundation/text_format.h"
#include "imagefiles/fits_card.h"
#include "imagefiles/fits_obs_time.h"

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

struct KeywordEntry {
  std::string_view name;
  ValueKind kind;
  Field field;
  std::size_t length = 0;
};

constexpr std::size_t kXTensionLength = 8;
constexpr std::size_t kLongStringLength = 68;
constexpr std::size_t kSiteLength = 2;
constexpr std::size_t kDateTextWidth = 18;  // DATE-OBS and UT are padded to this width

// The keyword table, in code order.
constexpr KeywordEntry kKeywords[] = {
    {"SIMPLE", ValueKind::Logical, &Values::Simple},
    {"EXTEND", ValueKind::Logical, &Values::Extend},
    {"BITPIX", ValueKind::Integer, &Values::BitPix},
    {"NAXIS", ValueKind::Integer, &Values::NAxis},
    {"NAXIS1", ValueKind::Integer, &Values::NAxis1},
    {"NAXIS2", ValueKind::Integer, &Values::NAxis2},
    {"NAXIS3", ValueKind::Integer, &Values::NAxis3},
    {"BSCALE", ValueKind::Real, &Values::BScale},
    {"BZERO", ValueKind::Real, &Values::BZero},
    {"BLANK", ValueKind::Integer, &Values::Blank},
    {"XTENSION", ValueKind::Text, &Values::XTension, kXTensionLength},
    {"PCOUNT", ValueKind::Integer, &Values::PCount},
    {"GCOUNT", ValueKind::Integer, &Values::GCount},
    {"TFIELDS", ValueKind::Integer, &Values::TFields},
    {"RA", ValueKind::Hours, &Values::RA},
    {"DEC", ValueKind::Degrees, &Values::Dec},
    {"OBJECT", ValueKind::UpperText, &Values::Object, kLongStringLength},
    {"EPOCH", ValueKind::Real, &Values::Epoch},
    {"EQUINOX", ValueKind::Real, &Values::Epoch},
    {"OBSERVER", ValueKind::Text, &Values::Observer, kLongStringLength},
    {"DATE-OBS", ValueKind::PaddedText, &Values::DateObsText, kDateTextWidth},
    {"UT", ValueKind::PaddedText, &Values::TimeObsText, kDateTextWidth},
    {"TIME-OBS", ValueKind::TimeOfDay, &Values::TimeObsText, kDateTextWidth},
    {"LON", ValueKind::Real, &Values::Lon},
    {"LAT", ValueKind::Real, &Values::Lat},
    {"SITE", ValueKind::Text, &Values::Site, kSiteLength},
    {"DISTANCE", ValueKind::Real, &Values::Distance},
    {"B0", ValueKind::Real, &Values::B0},
    {"L0", ValueKind::Real, &Values::L0},
    {"P_ANGLE", ValueKind::Real, &Values::PAngle},
    {"SEMIDIAM", ValueKind::Real, &Values::SemiDiam},
    {"FNDLMBXC", ValueKind::Real, &Values::FndLmbXC},
    {"FNDLMBYC", ValueKind::Real, &Values::FndLmbYC},
    {"FNDLMBMA", ValueKind::Real, &Values::FndLmbMA},
    {"EXP", ValueKind::Real, &Values::Exposure},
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

std::string PaddedTo(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Stores a real in its long double or float field; false when it does not convert.
bool StoreReal(const Field& field, const std::string& value, Values& values) {
  const std::optional<long double> v = ParseFitsReal(value);
  if (!v) return false;
  if (const auto* single = std::get_if<float Values::*>(&field)) {
    values.**single = static_cast<float>(*v);
  } else {
    values.*std::get<long double Values::*>(field) = *v;
  }
  return true;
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
      } else {
        return NumericConversionNote(name, value);
      }
      break;
    case ValueKind::Real:
      if (!StoreReal(entry.field, value, values)) return NumericConversionNote(name, value);
      break;
    case ValueKind::Hours:
    case ValueKind::Degrees: {
      std::string bad_part;
      const std::optional<long double> v = ParseSexagesimalValue(value, entry.kind == ValueKind::Degrees, bad_part);
      values.*std::get<long double Values::*>(entry.field) = v.value_or(0);
      if (!v) return NumericConversionNote(name, bad_part);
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
      } else if (!StoreReal(&Values::TimeObsSeconds, value, values)) {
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
  for (;;) {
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
