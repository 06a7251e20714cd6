#pragma once
// A Ui for tests. The test writes down, in order, what the program will ask
// and how the user answers; the program's requests are checked against that
// script. A request the script does not expect, or a scripted step left
// unused when the object dies, fails the running test loudly.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui.h"

namespace ombra {

class ScriptedUi : public Ui {
 public:
  ScriptedUi() = default;
  ~ScriptedUi() override;

  // --- the script, in the order the program asks ---
  // The next message box must carry this caption; it is answered `answer`.
  ScriptedUi& ExpectMessage(const std::string& caption, MsgAnswer answer = MsgAnswer::Ok);
  // The next message box must be exactly this one (text, caption, buttons, icon).
  ScriptedUi& ExpectMessage(const UserMessage& message, MsgAnswer answer);
  // The next modal dialog is handed to `act`, which plays the user and returns the result code.
  ScriptedUi& OnDialog(std::function<int(QDialog&)> act);
  // The next open, save or folder dialog returns `path`; nothing means Cancel.
  ScriptedUi& OpenFile(std::optional<std::string> path);
  ScriptedUi& SaveFile(std::optional<std::string> path);
  ScriptedUi& ChooseFolder(std::optional<std::string> folder);
  // The next print dialog prints to this PDF file; nothing means Cancel.
  ScriptedUi& Print(std::optional<std::string> pdf_path);
  // The next input query returns `text`; nothing means Cancel.
  ScriptedUi& Input(std::optional<std::string> text);

  // Fails the test for every scripted step not used yet, and forgets them.
  void VerifyAllUsed();

  // --- what the program showed ---
  const std::vector<UserMessage>& messages() const { return messages_; }
  const std::vector<FileDialogRequest>& file_requests() const { return file_requests_; }
  int beeps() const { return beeps_; }
  bool busy() const { return busy_depth_ > 0; }
  void SetScreen(ScreenSize screen) { screen_ = screen; }
  void SetDesktop(ScreenSize desktop) { desktop_ = desktop; }

  // --- Ui ---
  MsgAnswer ShowMessage(const UserMessage& message) override;
  int RunModal(QDialog& dialog) override;
  std::optional<std::string> GetOpenFileName(const FileDialogRequest& request) override;
  std::optional<std::string> GetSaveFileName(const FileDialogRequest& request) override;
  std::optional<std::string> GetFolder(const std::string& title, const std::string& start_folder) override;
  bool SetUpPrinter(QPrinter& printer) override;
  std::optional<std::string> InputQuery(const std::string& caption, const std::string& prompt,
                                        const std::string& initial) override;
  void Beep() override { ++beeps_; }
  void SetBusy(bool busy) override { busy_depth_ += busy ? 1 : -1; }
  ScreenSize Screen() const override { return screen_; }
  ScreenSize Desktop() const override { return desktop_; }
  int PixelsPerInch() const override { return 96; }

 private:
  struct MessageStep {
    std::optional<UserMessage> exact;
    std::string caption;
    MsgAnswer answer;
  };
  struct DialogStep {
    std::function<int(QDialog&)> act;
  };
  enum class PathKind { Open, Save, Folder, Print, Input };
  struct PathStep {
    PathKind kind;
    std::optional<std::string> value;
  };
  using Step = std::variant<MessageStep, DialogStep, PathStep>;

  // Takes the next step if it is of type T; fails the test otherwise.
  template <typename T>
  std::optional<T> Take(const std::string& request);
  std::optional<std::string> TakePath(PathKind kind, const std::string& request);

  std::deque<Step> script_;
  std::vector<UserMessage> messages_;
  std::vector<FileDialogRequest> file_requests_;
  int beeps_ = 0;
  int busy_depth_ = 0;
  ScreenSize screen_{1024, 768};
  ScreenSize desktop_{1024, 740};
};

}  // namespace ombra
