#pragma once
// How the image files talk to the user. The core never shows anything: it
// hands each message to this function, which the window layer implements
// with Ui (beeping first when `beep` is set) and the command-line tool with
// its error stream. The answer matters only for questions.

#include <functional>

#include "foundation/user_message.h"

namespace ombra {

using MessageHandler = std::function<MsgAnswer(const UserMessage& message, bool beep)>;

}  // namespace ombra
