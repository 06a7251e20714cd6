#pragma once
// The system's texts on a terminal: a message of the core on one line, and
// report lines (Windows-1252) as UTF-8.

#include <string>

#include "foundation/user_message.h"

namespace ombra::cli {

// The caption, a blank and the text with each line break (CR LF) made a blank.
std::string MessageLine(const UserMessage& message);

// Windows-1252 text as UTF-8: ASCII as it is, 0xA0 to 0xFF as the Latin-1
// code points they are (the degree sign 0xB0 among them), others as '?'.
std::string Utf8(const std::string& text);

}  // namespace ombra::cli
