#pragma once
// The user-interface services the windows use: message boxes, modal dialogs,
// the common file, folder and print dialogs, input queries, the busy cursor
// and the screen. QtUi is the real one; ScriptedUi answers tests from a script.

#include <optional>
#include <string>

#include "foundation/user_message.h"

class QDialog;
class QPrinter;
class QWidget;

namespace ombra {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// Open and save dialogs. Paths are 8-bit text; folders end with '/'.
struct FileDialogRequest {
  std::string title;
  std::string folder;     // initial folder
  std::string file_name;  // initial file name (without folder)
  std::string filter;     // "Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*" style pairs
  std::string default_ext;  // "*.TXT" or "TXT"
  int filter_index = 1;     // the filter shown first, counted from 1
};

class Ui {
 public:
  virtual ~Ui() = default;

  virtual MsgAnswer ShowMessage(const UserMessage& message) = 0;
  // Runs the dialog modally; returns its QDialog result code.
  virtual int RunModal(QDialog& dialog) = 0;
  virtual std::optional<std::string> GetOpenFileName(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> GetSaveFileName(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> GetFolder(const std::string& title, const std::string& start_folder) = 0;
  // The print dialog: true when the user chose to print with the printer set up.
  virtual bool SetUpPrinter(QPrinter& printer) = 0;
  virtual std::optional<std::string> InputQuery(const std::string& caption, const std::string& prompt,
                                                const std::string& initial) = 0;
  virtual void Beep() = 0;
  virtual void SetBusy(bool busy) = 0;
  virtual ScreenSize Screen() const = 0;
  virtual ScreenSize Desktop() const = 0;
  virtual int PixelsPerInch() const = 0;
};

// Hourglass cursor for the lifetime of the object.
class BusyCursor {
 public:
  explicit BusyCursor(Ui& ui) : ui_(ui) { ui_.SetBusy(true); }
  ~BusyCursor() { ui_.SetBusy(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  Ui& ui_;
};

}  // namespace ombra
