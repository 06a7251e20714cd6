#pragma once
// The real Ui: Qt's message boxes, dialogs and screen.

#include <QString>

#include "platform/ui.h"

namespace ombra {

class QtUi : public Ui {
 public:
  MsgAnswer ShowMessage(const UserMessage& message) override;
  int RunModal(QDialog& dialog) override;
  std::optional<std::string> GetOpenFileName(const FileDialogRequest& request) override;
  std::optional<std::string> GetSaveFileName(const FileDialogRequest& request) override;
  std::optional<std::string> GetFolder(const std::string& title, const std::string& start_folder) override;
  bool SetUpPrinter(QPrinter& printer) override;
  std::optional<std::string> InputQuery(const std::string& caption, const std::string& prompt,
                                        const std::string& initial) override;
  void Beep() override;
  void SetBusy(bool busy) override;
  ScreenSize Screen() const override;
  ScreenSize Desktop() const override;
  int PixelsPerInch() const override;
};

// "Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*" as a Qt filter list, matching either letter case.
QString QtFileFilter(const std::string& filter);

}  // namespace ombra
