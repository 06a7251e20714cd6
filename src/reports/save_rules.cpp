/*
 * Builds the texts and file names that SaveWithDialog and the report text output use.
 */
#include "reports/save_rules.h"

#include "foundation/text_format.h"

namespace ombra {

std::string UpperCaseFileName(const std::string& path) {
  // Example: "reports/m31.txt" becomes "reports/M31.TXT"; only the part after the folder changes.
  return FolderOf(path) + UpperCase(NameOf(path));
}

UserMessage OverwriteQuestion(const std::string& file_name) {
  return {file_name + " Already Exists!\r\n\r\nDo You Want to Overwrite It?", "Replace Existing File?",
          MsgIcon::Question, MsgButtons::YesNo};
}

UserMessage WrittenMessage(const SaveConfirmation& confirmation, const std::string& file_name) {
  return {confirmation.text_before_name + file_name + ".", confirmation.caption, MsgIcon::Information,
          MsgButtons::Ok};
}

UserMessage WriteFailedMessage(const std::string& path, const FileResult& result) {
  // The full path is shown here, while the other messages name only the file.
  return {"Unable to Write File!\r\nFile Name: " + path + "\r\n\r\n" + IOResultText(result.io_result), "File Error!",
          MsgIcon::Stop, MsgButtons::Ok};
}

std::string CrLfText(const std::vector<std::string>& lines) {
  std::string text;
  // Every line, the last included, ends in CR LF; no lines give an empty file.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace ombra
