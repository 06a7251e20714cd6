#pragma once
// The texts and rules of the program's one way of saving a file: the chosen
// file name in upper case, the overwrite question, the confirmation, the
// failure message, and text files with CR LF line ends.

#include <string>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/user_message.h"

namespace ombra {

// `path` with its file name (not its folders, which are case-sensitive here)
// in upper case.
std::string UpperCaseFileName(const std::string& path);

// name + " Already Exists!" + two line breaks + "Do You Want to Overwrite It?"
// (caption "Replace Existing File?", Yes/No, question icon).
UserMessage OverwriteQuestion(const std::string& file_name);

// The confirmation of a written file: `text_before_name` + file name + ".",
// information icon; for example "Report Text Written to " and "Text File Written".
struct SaveConfirmation {
  std::string text_before_name;
  std::string caption;
};
UserMessage WrittenMessage(const SaveConfirmation& confirmation, const std::string& file_name);

// A write that failed: the path and the I/O result's text (caption "File Error!", stop icon).
UserMessage WriteFailedMessage(const std::string& path, const FileResult& result);

// The lines as the bytes of a text file: every line followed by CR LF.
std::string CrLfText(const std::vector<std::string>& lines);

}  // namespace ombra
