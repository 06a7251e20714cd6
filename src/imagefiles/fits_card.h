#pragma once
// One FITS header card: its text and the text of its value, and the
// conversions of value texts to numbers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ombra {

// A card holds 80 characters; the reader keeps the first 72.
constexpr std::size_t kFitsCardSize = 80;
constexpr std::size_t kFitsCardTextSize = 72;
constexpr std::size_t kFitsBlockSize = 2880;

// The first 72 characters of a card without trailing blanks.
std::string FitsCardText(std::string_view card);

// The value of a card text: from column 11. A quote there opens a string
// (leading blanks skipped, up to the closing quote or the end of the text);
// otherwise the word starting at the first non-blank at or after column 11.
std::string FitsCardValue(std::string_view text);

// Numbers as written in header values. Nothing when the text does not
// convert: the caller reports it. Reals accept an E or D exponent (D is the
// FITS double-precision form); a result that is not finite does not convert.
std::optional<std::int32_t> ParseFitsInteger(std::string_view text);
std::optional<long double> ParseFitsReal(std::string_view text);

// RA ("hh:mm:ss", hours) or DEC ("dd:mm:ss", degrees) after removing every
// blank: up to three parts of at most 10 characters, missing parts absent.
// Each part is a plain decimal number (an E exponent, never the D of reals).
// With `signed_parts` (DEC) a leading "-" on the first part makes minutes and
// seconds negative too, so -00:30:00 is -0.5; RA adds them as they stand.
// `bad_part` receives the first part that does not convert, or whose value
// takes the sum out of range (result nothing).
std::optional<long double> ParseSexagesimalValue(std::string_view text, bool signed_parts, std::string& bad_part);

}  // namespace ombra
