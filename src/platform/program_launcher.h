#pragma once
// ProgramLauncher: starts a program as a separate process and remembers the
// last one started, so that starting the same program again while it still
// runs can be refused. Starting a different program forgets the first (it
// goes on running). Also the messages of a launch that fails.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/user_message.h"
#include "platform/os.h"

namespace ombra {

class ProgramLauncher {
 public:
  explicit ProgramLauncher(Os& os) : os_(os) {}

  // True when `program` (compared exactly) is the one remembered and it has
  // not ended. A remembered process that has ended is forgotten.
  bool IsRunning(const std::string& program);
  // Starts `program` with `argument` as its one argument (none when empty)
  // in `folder`, unless IsRunning(program). Started() and LastError() tell
  // how the start went.
  void Execute(const std::string& program, const std::string& argument, const std::string& folder);

  const std::string& ModuleName() const { return module_name_; }
  bool Started() const { return started_; }
  int LastError() const { return last_error_; }

 private:
  Os& os_;
  std::string module_name_;
  std::optional<std::int64_t> process_id_;
  bool started_ = false;
  int last_error_ = 0;
};

// "Unable to obtain associated processor for ..." (no program for the file's type).
UserMessage NoAssociatedProgramMessage(const std::string& file_name, int code);
// "The Spreadsheet Program is Already Running. ..."
UserMessage SpreadsheetRunningMessage();
// "Unable to Execute ..." with the code and what it means.
UserMessage CannotExecuteMessage(const std::string& program, int code);

// The code an Os gives when no program is associated with a file type.
inline constexpr int kNoAssociationCode = 31;

}  // namespace ombra
