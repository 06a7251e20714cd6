/*
 * Plays back a test's script of user answers. Each Ui request takes the front step of script_
 * through Take, checks its kind and contents with gtest, and returns the scripted answer. The
 * builder methods append steps in the order the program will ask. ShowMessage and the open and
 * save requests also log what they were given, for later inspection. A mismatch fails the test but
 * lets the run go on with a cancel-like answer. Steps left over are reported by VerifyAllUsed,
 * which the destructor also calls.
 */
#include "platform/scripted_ui.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPrinter>

namespace ombra {
namespace {

// Failure text for a message, with both its caption and its text quoted.
std::string Describe(const UserMessage& m) { return "message box \"" + m.caption + "\": \"" + m.text + "\""; }

// Picks the wording at compile time from the step's members: only MessageStep has answer and only
// DialogStep has act, so PathStep falls to the last branch.
std::string StepName(const auto& step) {
  if constexpr (requires { step.answer; }) {
    return "a message box with caption \"" + step.caption + "\"";
  } else if constexpr (requires { step.act; }) {
    return "a modal dialog";
  } else {
    return "a file, folder, print or input dialog";
  }
}

}  // namespace

// Because the destructor checks, a test that never calls VerifyAllUsed still reports every
// unanswered step.
ScriptedUi::~ScriptedUi() { VerifyAllUsed(); }

void ScriptedUi::VerifyAllUsed() {
  for (const Step& step : script_) {
    ADD_FAILURE() << "scripted step never used: " << std::visit([](const auto& s) { return StepName(s); }, step);
  }
  // Cleared so that a later call, such as the destructor's after an explicit one, does not report
  // the same steps twice.
  script_.clear();
}

ScriptedUi& ScriptedUi::ExpectMessage(const std::string& caption, MsgAnswer answer) {
  // No exact message is stored, so ShowMessage will compare only the caption.
  script_.push_back(MessageStep{std::nullopt, caption, answer});
  return *this;
}

ScriptedUi& ScriptedUi::ExpectMessage(const UserMessage& message, MsgAnswer answer) {
  // When exact is set, ShowMessage compares the exact message's own fields; the copied caption
  // serves StepName's failure text.
  script_.push_back(MessageStep{message, message.caption, answer});
  return *this;
}

ScriptedUi& ScriptedUi::OnDialog(std::function<int(QDialog&)> act) {
  script_.push_back(DialogStep{std::move(act)});
  return *this;
}

ScriptedUi& ScriptedUi::OpenFile(std::optional<std::string> path) {
  script_.push_back(PathStep{PathKind::Open, std::move(path)});
  return *this;
}
ScriptedUi& ScriptedUi::SaveFile(std::optional<std::string> path) {
  script_.push_back(PathStep{PathKind::Save, std::move(path)});
  return *this;
}
ScriptedUi& ScriptedUi::ChooseFolder(std::optional<std::string> folder) {
  script_.push_back(PathStep{PathKind::Folder, std::move(folder)});
  return *this;
}
ScriptedUi& ScriptedUi::Print(std::optional<std::string> pdf_path) {
  script_.push_back(PathStep{PathKind::Print, std::move(pdf_path)});
  return *this;
}
ScriptedUi& ScriptedUi::Input(std::optional<std::string> text) {
  script_.push_back(PathStep{PathKind::Input, std::move(text)});
  return *this;
}

template <typename T>
std::optional<T> ScriptedUi::Take(const std::string& request) {
  // An empty script is a test failure, and the caller gets nothing, so it must pick its own
  // fallback answer.
  if (script_.empty()) {
    ADD_FAILURE() << "unexpected " << request << " (the script is empty)";
    return std::nullopt;
  }
  // Only the front step is considered. A matching step further back is never searched for, so the
  // script must follow the program's exact order.
  T* step = std::get_if<T>(&script_.front());
  if (step == nullptr) {
    ADD_FAILURE() << "unexpected " << request << "; the script expected "
                  << std::visit([](const auto& s) { return StepName(s); }, script_.front());
    return std::nullopt;
  }
  // The step is moved out before pop_front, because pop_front destroys the element that step
  // points into.
  T taken = std::move(*step);
  script_.pop_front();
  return taken;
}

MsgAnswer ScriptedUi::ShowMessage(const UserMessage& message) {
  messages_.push_back(message);
  std::optional<MessageStep> step = Take<MessageStep>(Describe(message));
  // With no step, an Ok-only box is answered Ok and any other box Cancel, so the program takes its
  // cancel path.
  if (!step) return message.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
  // An exact step compares every field. A caption-only step ignores the text, buttons, icon and
  // on_top.
  if (step->exact) {
    EXPECT_EQ(message.text, step->exact->text);
    EXPECT_EQ(message.caption, step->exact->caption);
    EXPECT_EQ(static_cast<int>(message.buttons), static_cast<int>(step->exact->buttons)) << Describe(message);
    EXPECT_EQ(static_cast<int>(message.icon), static_cast<int>(step->exact->icon)) << Describe(message);
    EXPECT_EQ(message.on_top, step->exact->on_top) << Describe(message);
  } else {
    EXPECT_EQ(message.caption, step->caption) << Describe(message);
  }
  return step->answer;
}

int ScriptedUi::RunModal(QDialog& dialog) {
  std::optional<DialogStep> step = Take<DialogStep>("modal dialog \"" + dialog.windowTitle().toStdString() + "\"");
  // An unscripted dialog returns Rejected, as if the user had closed it.
  if (!step) return QDialog::Rejected;
  int result = step->act(dialog);
  // The result is stored on the dialog too, so code that reads dialog.result() afterwards sees
  // what act returned.
  dialog.setResult(result);
  return result;
}

std::optional<std::string> ScriptedUi::TakePath(PathKind kind, const std::string& request) {
  std::optional<PathStep> step = Take<PathStep>(request);
  if (!step) return std::nullopt;
  // A PathStep of the wrong kind still supplies its value after the failure is recorded.
  EXPECT_EQ(static_cast<int>(step->kind), static_cast<int>(kind)) << "wrong kind of dialog for " << request;
  return step->value;
}

std::optional<std::string> ScriptedUi::GetOpenFileName(const FileDialogRequest& request) {
  file_requests_.push_back(request);
  return TakePath(PathKind::Open, "open dialog \"" + request.title + "\"");
}

std::optional<std::string> ScriptedUi::GetSaveFileName(const FileDialogRequest& request) {
  file_requests_.push_back(request);
  return TakePath(PathKind::Save, "save dialog \"" + request.title + "\"");
}

// The start folder is ignored, and folder requests are not logged, unlike open and save requests.
std::optional<std::string> ScriptedUi::GetFolder(const std::string& title, const std::string&) {
  return TakePath(PathKind::Folder, "folder dialog \"" + title + "\"");
}

bool ScriptedUi::SetUpPrinter(QPrinter& printer) {
  std::optional<std::string> pdf = TakePath(PathKind::Print, "print dialog");
  if (!pdf) return false;
  // Printing goes to the scripted PDF file instead of a device, so a test can inspect the output
  // file.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(*pdf));
  return true;
}

std::optional<std::string> ScriptedUi::InputQuery(const std::string& caption, const std::string&,
                                                  const std::string&) {
  // The prompt and initial text are ignored; only the caption appears in failure text.
  return TakePath(PathKind::Input, "input query \"" + caption + "\"");
}

}  // namespace ombra
