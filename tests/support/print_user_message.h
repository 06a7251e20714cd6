#pragma once
// Shows a UserMessage in a failed expectation as its text and caption
// rather than as bytes.

#include <ostream>

#include "foundation/user_message.h"

namespace ombra {

inline void PrintTo(const UserMessage& message, std::ostream* os) {
  *os << "{\"" << message.text << "\", \"" << message.caption << "\", icon " << static_cast<int>(message.icon)
      << ", buttons " << static_cast<int>(message.buttons) << (message.on_top ? ", on top" : "") << "}";
}

}  // namespace ombra
