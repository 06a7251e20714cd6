/*
 * Converts core messages and Windows-1252 report text for output on a terminal.
 */
#include "cli/terminal_text.h"

namespace ombra::cli {

std::string MessageLine(const UserMessage& message) {
  std::string text;
  for (std::size_t at = 0; at < message.text.size(); ++at) {
    // Only a CR LF pair becomes one blank, e.g. "A\r\nB" gives "A B"; a lone CR or LF stays as it
    // is.
    const bool line_break = message.text.compare(at, 2, "\r\n") == 0;
    text += line_break ? ' ' : message.text[at];
    if (line_break) ++at;
  }
  return message.caption + " " + text;
}

std::string Utf8(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c >= 0xA0) {
      // Two UTF-8 bytes: 0xE9 gives 0xC3 0xA9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += '?';
    }
  }
  return out;
}

}  // namespace ombra::cli
