#pragma once
// How the image files talk to the user. The core never shows anything: each
// step of a load gives its messages as values (ImageMessage), and the caller
// hands them to a MessageHandler after the step. The window layer implements
// the handler with Ui (beeping first when `beep` is set), the command-line
// tool with its error stream. The answer matters only for questions.

#include <functional>

#include "foundation/user_message.h"

namespace ombra {

// A message to show, and whether a beep comes before it.
struct ImageMessage {
  UserMessage message;
  bool beep = false;

  bool operator==(const ImageMessage&) const = default;
};

using MessageHandler = std::function<MsgAnswer(const UserMessage& message, bool beep)>;

}  // namespace ombra
