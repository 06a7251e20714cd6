#pragma once
// A message for the user, as the core hands it to the windows: the core never
// shows anything itself, it returns what to say and the window shows it.

#include <string>

namespace ombra {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Question, Stop };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct UserMessage {
  std::string text;     // CR LF inside the text is a line break
  std::string caption;
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
  // Shown above every window, the program's and others' (a question asked
  // while another program opens must not hide behind it).
  bool on_top = false;

  bool operator==(const UserMessage&) const = default;
};

}  // namespace ombra
