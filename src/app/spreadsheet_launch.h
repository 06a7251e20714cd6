#pragma once
// Handing a comma-separated data file to the spreadsheet program: the one
// the options name, or else the desktop's program for the file's type.

#include <string>

namespace ombra {

class Os;
class ProgramLauncher;
class Ui;

// The spreadsheet file a report wrote last (both empty when none was).
struct SpreadsheetFile {
  std::string folder;  // ending in '/'
  std::string name;    // without folder
};

// Starts the spreadsheet on a file, the file's folder as its current
// folder. With `ask`, or without a remembered file, the student chooses the
// file first (the choice is not remembered); cancelling ends the command.
// Every failure is said in a message.
void RunSpreadsheet(Ui& ui, Os& os, ProgramLauncher& launcher, const std::string& spreadsheet_program,
                    const SpreadsheetFile& remembered, bool ask);

}  // namespace ombra
