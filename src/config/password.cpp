/*
 * Turns the options password into its stored bytes and back; each character becomes its bitwise
 * complement, so decoding applies the same inversion to the first length bytes.
 */
#include "config/password.h"

#include <algorithm>

namespace ombra {

std::uint8_t EncodePassword(const std::string& text, PasswordCodeBytes& code) {
  const std::size_t length = std::min<std::size_t>(text.size(), code.size());
  // Rounds up to whole groups of four: a 6-character text gives 2 groups, so bytes 6 and 7 get the
  // inverse of 0 (0xFF) and bytes 8 to 15 stay as they were.
  const std::size_t groups = (length + 3) / 4;
  for (std::size_t g = 0; g < groups; ++g) {
    for (std::size_t i = 0; i < 4; ++i) {
      const std::size_t at = 4 * g + i;
      const std::uint8_t c = at < length ? static_cast<std::uint8_t>(text[at]) : 0;
      code[at] = static_cast<std::uint8_t>(~c);
    }
  }
  return static_cast<std::uint8_t>(length);
}

std::string DecodePassword(const PasswordCodeBytes& code, std::uint8_t length) {
  const std::size_t n = std::min<std::size_t>(length, code.size());
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text.push_back(static_cast<char>(static_cast<std::uint8_t>(~code[i])));
  return text;
}

}  // namespace ombra
