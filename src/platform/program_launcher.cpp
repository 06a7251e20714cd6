/*
 * Starts a program through the Os and remembers its module name and process id, so a second start
 * of the same program while it still runs is skipped. IsRunning forgets that memory once the
 * process has ended. Execute calls IsRunning first, then records the start's outcome in started_
 * and last_error_. The free functions build the messages for a refused or failed launch, adding a
 * short meaning for codes they know.
 */
#include "platform/program_launcher.h"

namespace ombra {
namespace {

// Suffix for NoAssociatedProgramMessage; an unknown code gives an empty suffix, so the message
// shows only the number.
const char* AssociationCodeText(int code) {
  switch (code) {
    case 0: return " - Out of Memory or Resources";
    case 2: return " - File Not Found";
    case 3: return " - Path Not Found";
    case 11: return " - Error in Associated .EXE File";
    case kNoAssociationCode: return " - No Association for Specified File Type";
    default: return "";
  }
}

// Suffix for CannotExecuteMessage. Code 11 has a different text here than in AssociationCodeText,
// so the two tables cannot be merged.
const char* StartCodeText(int code) {
  switch (code) {
    case 2: return " - File Not Found";
    case 3: return " - Path Not Found";
    case 4: return " - Too Many Open Files";
    case 5: return " - Access Denied";
    case 8: return " - Not Enough Memory";
    case 11: return " - Program Has Incorrect Format";
    case 14: return " - Out of Memory";
    case 267: return " - Directory Name is Invalid";
    default: return "";
  }
}

}  // namespace

bool ProgramLauncher::IsRunning(const std::string& program) {
  // The checks run in order. An empty memory never reaches the Os, and the Os is asked only when
  // the names match exactly (case counts).
  const bool running = !module_name_.empty() && module_name_ == program && process_id_ && os_.IsRunning(*process_id_);
  // Asking about a different program also forgets the remembered one, even if that one still runs.
  if (!running && !module_name_.empty()) {
    module_name_.clear();
    process_id_.reset();
  }
  return running;
}

void ProgramLauncher::Execute(const std::string& program, const std::string& argument, const std::string& folder) {
  if (IsRunning(program)) return;
  // The name is remembered even when the start fails; with no process id, the next IsRunning call
  // clears it again.
  module_name_ = program;
  const ProcessStart start = os_.StartProcess(program, argument, folder);
  process_id_ = start.process_id;
  // Success is judged only by whether a process id is present; the error code is copied as given
  // either way.
  started_ = start.process_id.has_value();
  last_error_ = start.error_code;
}

UserMessage NoAssociatedProgramMessage(const std::string& file_name, int code) {
  return {"Unable to obtain associated processor for \r\n" + file_name + "\r\n\r\nCode = " + std::to_string(code) +
              AssociationCodeText(code),
          "Cannot Run Spreadsheet!", MsgIcon::Warning, MsgButtons::Ok};
}

UserMessage SpreadsheetRunningMessage() {
  return {"The Spreadsheet Program is Already Running.\r\n\r\nUse Alt-Tab to Scan Current Modules.",
          "Module Already Loaded", MsgIcon::Information, MsgButtons::Ok};
}

UserMessage CannotExecuteMessage(const std::string& program, int code) {
  return {"Unable to Execute " + program + "\r\n\r\nCode = " + std::to_string(code) + StartCodeText(code),
          "Cannot Run Spreadsheet!", MsgIcon::Warning, MsgButtons::Ok};
}

}  // namespace ombra
