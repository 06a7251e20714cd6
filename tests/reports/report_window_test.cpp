/*
 * Exercises ReportWindow: its menus, the edit and reload commands that subclasses take over, text
 * search, saving as text, printing to PDF, sizing on show, mouse handling and closing. The fixture
 * gives the report a name, a caption and eight lines. It builds the report from a ReportEnv of a
 * ScriptedUi, a shared search dialog, a work-folder function and a heading function. Tests script
 * each dialog, file choice, print target and message on the ScriptedUi before the action that
 * needs it. Printed output is checked by extracting its text with pdftotext.
 */
#include "reports/report_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <cstdio>
#include <memory>

#include "platform/scripted_ui.h"
#include "reports/search_text_dialog.h"
#include "reports/report_sizing.h"
#include "search_controls.h"
#include "support/find_child.h"
#include "support/test_files.h"

namespace ombra {
namespace {

using test::CommandOutput;

// Index 3 is blank, rows 4 and 5 hold the site, row 6 starts with blanks before "Date", and row 7
// is the last line; the search tests rely on these positions.
const std::vector<std::string> kLines = {
    "Measurements of Venus Transit Images",
    "Coordinates are measured from the center of the solar disk.",
    "Units are solar radii.",
    "",
    "Site ID: BO",
    "Site Location: Boston",
    "   Date       UT     Julian Date        X        Y",
    "06-08-2004 05:21:31 2453164.723275   0.12345 -0.54321",
};

class ReportWindowTest : public ::testing::Test {
 protected:
  ReportWindowTest() {
    // ReportName supplies the proposed save name, Venus_MEAS.TXT. The caption is printed above the
    // lines on the first page.
    report.ReportName = "Venus_MEAS";
    report.SetCaption("Venus Transit Measurements");
    for (const std::string& line : kLines) report.AddLine(line);
  }

  QListWidget* List() const { return test::FindChild<QListWidget>(report, "linesList"); }
  QMenu* Menu(const char* name) const { return test::FindChild<QMenu>(report, name); }
  QAction* Action(const char* name) const { return test::FindChild<QAction>(report, name); }
  void Choose(const char* action) { Action(action)->trigger(); }

  // The user types `text`, sets the check box and presses a search button.
  void ScriptSearch(const std::string& text, bool case_dependent, bool from_cursor) {
    // The handler runs later, when the search action opens the dialog, so text is captured by
    // copy; the caller's string may already be gone by then.
    ui.OnDialog([=](QDialog& dialog) {
      auto& search = dynamic_cast<SearchTextDialog&>(dialog);
      EXPECT_EQ(search.windowTitle(), "Find Text String");
      const test::SearchControls controls(search);
      controls.search_string->setText(QString::fromStdString(text));
      controls.case_dependent->setChecked(case_dependent);
      (from_cursor ? controls.from_cursor : controls.from_top)->click();
      return search.result();
    });
  }

  static UserMessage NotFound(const std::string& text) {
    return {"\"" + text + "\" Not Found.", "String Not Found", MsgIcon::Information, MsgButtons::Ok};
  }

  int Selected() const { return List()->currentRow(); }

  test::TempDir dir;
  ScriptedUi ui;
  SearchTextDialog search_dialog;
  PrintHeading heading{"2004/06/08 14:05:09", {"Ann Lee", "", "Cy Ho", ""}, "7"};
  // The heading function returns the fixture member, so a heading changed before printing would be
  // the one printed.
  ReportWindow report{{ui, search_dialog, [this] { return dir.folder(); }, [this] { return heading; }}};
};

// A menu entry: its object name (empty for a plain separator), its text, and
// whether it starts shown and enabled.
struct Entry {
  const char* name;
  const char* text;
  bool shown = true;
  bool enabled = true;
};

TEST_F(ReportWindowTest, CreatedWithTheReportMenus) {
  const std::vector<std::pair<const char*, std::vector<Entry>>> menus = {
      {"listMenu",
       {{"searchAction", "&Search..."},
        {"", ""},
        {"printAction", "&Print..."},
        {"saveDataMenu", "Save &Data"},
        {"", ""},
        {"closeAction", "&Close"}}},
      {"saveDataMenu",
       {{"saveForReloadAction", "For &Reload (.DAT)...", false, false},
        {"saveForReloadSeparator", "", false, false},
        {"saveAsTextAction", "As &Displayed (.TXT)..."},
        {"saveAsSpreadsheetAction", "For &Spreadsheet (.CSV)...", true, false}}},
      {"editMenu",
       {{"undoEditDeleteAction", "&Undo Edit/Delete", true, false},
        {"editSelectedLineAction", "&Edit Selected Line..."},
        {"deleteSelectedLineAction", "&Delete Selected Line"}}},
      {"linePopup",
       {{"popupEditAction", "&Edit"},
        {"popupDeleteAction", "&Delete"},
        {"popupUndoAction", "&Undo Edit/Delete...", true, false}}},
  };
  for (const auto& [menu, entries] : menus) {
    const QList<QAction*> actions = Menu(menu)->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(entries.size())) << menu;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const QAction* action = actions[static_cast<qsizetype>(i)];
      const Entry& entry = entries[i];
      // For a submenu entry the object name belongs to its QMenu, not to the action that holds it.
      const QObject* named = action->menu() ? static_cast<const QObject*>(action->menu()) : action;
      EXPECT_EQ(named->objectName(), entry.name) << menu << " " << i;
      // An entry counts as a separator exactly when its text is empty, so saveForReloadSeparator
      // is a separator despite having a name.
      EXPECT_EQ(action->isSeparator(), *entry.text == '\0') << entry.name;
      EXPECT_EQ(action->text(), entry.text) << entry.name;
      EXPECT_EQ(action->isVisible(), entry.shown) << entry.name;
      EXPECT_EQ(action->isEnabled(), entry.enabled) << entry.name;
    }
  }
  const QList<QAction*> bar = report.menuBar()->actions();
  ASSERT_EQ(bar.size(), 2);
  EXPECT_EQ(bar[0]->menu(), Menu("listMenu"));
  EXPECT_EQ(bar[0]->text(), "&List");
  EXPECT_EQ(bar[1]->menu(), Menu("editMenu"));
  EXPECT_EQ(bar[1]->text(), "&Edit");

  // A new report has produced no output, saved nothing for reload, selected no line (-1) and
  // remembers no file or folder.
  EXPECT_FALSE(report.OutputDone);
  EXPECT_FALSE(report.ReloadSaved);
  EXPECT_EQ(report.SelectedLine, -1);
  EXPECT_TRUE(report.TextFileName.empty() && report.CsvFileName.empty() && report.ReportFolder.empty());
}

// A report whose lines can be edited and reloaded: it offers those commands
// and records each one that reaches it.
class EditableReport : public ReportWindow {
 public:
  // The base window hides the save-for-reload entry and its separator and disables both undo
  // entries; this subclass turns them on so they can be triggered.
  explicit EditableReport(const ReportEnv& env) : ReportWindow(env) {
    save_for_reload_action_->setVisible(true);
    save_for_reload_separator_->setVisible(true);
    undo_edit_delete_action_->setEnabled(true);
    popup_undo_action_->setEnabled(true);
  }
  void OnSaveForReload() override { commands.push_back("reload"); }
  void OnUndoEditDelete() override { commands.push_back("undo"); }
  void OnEditSelectedLine() override { commands.push_back("edit"); }
  void OnDeleteSelectedLine() override { commands.push_back("delete"); }
  void OnLineDoubleClick() override { commands.push_back("double click"); }

  std::vector<std::string> commands;
};

TEST_F(ReportWindowTest, EditAndReloadCommandsReachTheSubclass) {
  EditableReport editable({ui, search_dialog, [this] { return dir.folder(); }, [this] { return heading; }});
  const std::vector<std::pair<const char*, std::string>> entries = {
      {"saveForReloadAction", "reload"},  {"undoEditDeleteAction", "undo"}, {"editSelectedLineAction", "edit"},
      {"deleteSelectedLineAction", "delete"}, {"popupEditAction", "edit"},  {"popupDeleteAction", "delete"},
      {"popupUndoAction", "undo"},
  };
  // Each action must call exactly one override. The popup entries reach the same overrides as the
  // menu-bar entries.
  for (const auto& [action, command] : entries) {
    editable.commands.clear();
    test::FindChild<QAction>(editable, action)->trigger();
    EXPECT_EQ(editable.commands, std::vector<std::string>{command}) << action;
  }
  // Reloading that saved nothing leaves the entry unticked; what was saved ticks it.
  QAction* reload = test::FindChild<QAction>(editable, "saveForReloadAction");
  // The trigger in the loop above ran with ReloadSaved false, so the entry was left unticked.
  EXPECT_FALSE(reload->isChecked());
  editable.ReloadSaved = true;
  reload->trigger();
  // The tick is read from ReloadSaved after OnSaveForReload returns, so setting it first ticks the
  // entry.
  EXPECT_TRUE(reload->isChecked());

  editable.commands.clear();
  editable.AddLine("06-08-2004 05:21:31");
  editable.show();
  QListWidget* list = test::FindChild<QListWidget>(editable, "linesList");
  QWidget* viewport = list->viewport();
  const QPoint at = list->visualItemRect(list->item(0)).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent twice(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // The press comes before the double-click event, as it does for a real double click, and only
  // the double click reaches OnLineDoubleClick.
  QApplication::sendEvent(viewport, &press);
  QApplication::sendEvent(viewport, &twice);
  EXPECT_EQ(editable.commands, std::vector<std::string>{"double click"});
}

// --- search ---

TEST_F(ReportWindowTest, SearchIgnoresCaseUnlessCaseDependent) {
  ScriptSearch("julian date", false, false);
  Choose("searchAction");
  EXPECT_EQ(Selected(), 6);

  ScriptSearch("julian date", true, false);
  // Case-dependent "julian date" misses "Julian Date", and the selection stays on row 6 from the
  // previous search.
  ui.ExpectMessage(NotFound("julian date"), MsgAnswer::Ok);
  Choose("searchAction");
  EXPECT_EQ(Selected(), 6);
}

TEST_F(ReportWindowTest, SearchAcrossALineBreakSelectsTheLineWhereTheMatchStarts) {
  // "BO Site" spans the end of row 4 and the start of row 5 joined by one blank; the row where the
  // match starts, 4, is selected and SelectedLine follows it.
  ScriptSearch("BO Site", false, false);
  Choose("searchAction");
  EXPECT_EQ(Selected(), 4);
  EXPECT_EQ(report.SelectedLine, 4);

  // Row 6's leading blanks are dropped when it is joined after row 5, so "Boston Date" matches
  // starting in row 5.
  ScriptSearch("Boston Date", false, false);
  Choose("searchAction");
  EXPECT_EQ(Selected(), 5);

  ScriptSearch("Location: Boston", false, false);
  Choose("searchAction");
  EXPECT_EQ(Selected(), 5);
}

TEST_F(ReportWindowTest, SearchFromCursorStartsAfterTheSelectedLine) {
  ScriptSearch("solar", false, false);
  Choose("searchAction");
  EXPECT_EQ(Selected(), 1);

  // From the top "solar" first matches row 1. From the cursor, the search starts after the
  // selected row 1 and finds row 2.
  ScriptSearch("solar", false, true);
  Choose("searchAction");
  EXPECT_EQ(Selected(), 2);
}

TEST_F(ReportWindowTest, SearchFromCursorOnTheLastLineFindsNothing) {
  // With the cursor on the last row there is nothing after it to search, so the value on row 7 is
  // reported as not found.
  List()->setCurrentRow(7);
  ScriptSearch("0.12345", false, true);
  ui.ExpectMessage(NotFound("0.12345"), MsgAnswer::Ok);
  Choose("searchAction");
  EXPECT_EQ(Selected(), 7);
}

TEST_F(ReportWindowTest, EmptySearchStringChangesNothingAndSaysNothing) {
  List()->setCurrentRow(2);
  ScriptSearch("", false, false);
  Choose("searchAction");
  EXPECT_EQ(Selected(), 2);
  // An empty string returns before searching, raising no message and leaving row 2 selected.
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ReportWindowTest, ActivationStartsAFreshSearch) {
  search_dialog.SearchText = "Boston";
  search_dialog.CaseDependent = true;
  search_dialog.SearchMode = SearchTextDialog::FromCursor;
  report.show();
  report.activateWindow();
  // processEvents delivers the activation, and the assertion makes sure the reset below follows
  // from the window becoming active.
  QApplication::processEvents();
  ASSERT_TRUE(report.isActiveWindow());
  EXPECT_EQ(search_dialog.SearchText, "");
  EXPECT_FALSE(search_dialog.CaseDependent);
  EXPECT_EQ(search_dialog.SearchMode, SearchTextDialog::Cancelled);
}

// --- saving ---

UserMessage Written(const std::string& name) {
  return {"Report Text Written to " + name + ".", "Text File Written", MsgIcon::Information, MsgButtons::Ok};
}

TEST_F(ReportWindowTest, SaveProposesReportNameInWorkFolderAndWritesCrLfLines) {
  // The chosen name is given in lower case, but the file is written and reported as
  // VENUS_MEAS.TXT.
  ui.SaveFile(dir.folder() + "venus_meas.txt").ExpectMessage(Written("VENUS_MEAS.TXT"), MsgAnswer::Ok);
  Choose("saveAsTextAction");

  ASSERT_EQ(ui.file_requests().size(), 1u);
  const FileDialogRequest& request = ui.file_requests()[0];
  EXPECT_EQ(request.title, "Save Report in Text File");
  EXPECT_EQ(request.folder, dir.folder());
  EXPECT_EQ(request.file_name, "Venus_MEAS.TXT");
  EXPECT_EQ(request.filter,
            "Text Files (*.TXT) | *.TXT|Image Header Text (*.HDR)|*.HDR|Image Display Info (*.IMG)|*.IMG|"
            "Astrometric Solution Text (*.SLN)|*.SLN|Reference Field Info (*.RFL)|*.RFL|All Files (*.*)|*.*");
  EXPECT_EQ(request.default_ext, "*.TXT");

  std::string expected;
  for (const std::string& line : kLines) expected += line + "\r\n";
  // Every line, including the blank one, is written with a CR LF ending.
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "VENUS_MEAS.TXT"), expected);
  EXPECT_TRUE(report.OutputDone);
  // The written name and folder are remembered for the next save proposal.
  EXPECT_EQ(report.TextFileName, "VENUS_MEAS.TXT");
  EXPECT_EQ(report.ReportFolder, dir.folder());
}

TEST_F(ReportWindowTest, CancelledSaveWritesNothingAndClearsOutputDone) {
  report.OutputDone = true;
  ui.SaveFile(std::nullopt);
  Choose("saveAsTextAction");
  // Cancelling the file dialog clears an earlier OutputDone and creates no file.
  EXPECT_FALSE(report.OutputDone);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(ReportWindowTest, OverwriteRefusedReopensTheDialogThenAccepted) {
  test::TempDir other;
  test::WriteFileBytes(other.path() / "FIRST.TXT", "old\r\n");
  const UserMessage question{"FIRST.TXT Already Exists!\r\n\r\nDo You Want to Overwrite It?",
                             "Replace Existing File?", MsgIcon::Question, MsgButtons::YesNo};
  // first.txt names the existing FIRST.TXT. Answering No reopens the file dialog, and the second
  // choice is confirmed with Yes before writing.
  ui.SaveFile(other.folder() + "first.txt")
      .ExpectMessage(question, MsgAnswer::No)
      .SaveFile(other.folder() + "FIRST.TXT")
      .ExpectMessage(question, MsgAnswer::Yes)
      .ExpectMessage(Written("FIRST.TXT"), MsgAnswer::Ok);
  Choose("saveAsTextAction");

  EXPECT_EQ(ui.file_requests().size(), 2u);
  // Only the first report line is compared, which is enough to show the old "old" contents were
  // replaced.
  EXPECT_EQ(test::ReadFileBytes(other.path() / "FIRST.TXT").substr(0, kLines[0].size()), kLines[0]);
  // The next save proposes the file and folder just written.
  ui.SaveFile(std::nullopt);
  Choose("saveAsTextAction");
  EXPECT_EQ(ui.file_requests().back().folder, other.folder());
  EXPECT_EQ(ui.file_requests().back().file_name, "FIRST.TXT");
}

TEST_F(ReportWindowTest, SpreadsheetOutputIsNotAvailableInTheBase) {
  ui.ExpectMessage({"Comma-Delimited Output not Available for Displayed Material.", "Not Available",
                    MsgIcon::Information, MsgButtons::Ok},
                   MsgAnswer::Ok);
  // The base window answers a spreadsheet save with a message and writes nothing.
  report.OnSaveAsSpreadsheet();
}

// --- printing ---

// Runs of blanks as one blank: pdftotext approximates the spacing of a line.
std::string OneBlank(const std::string& text) {
  std::string out;
  for (char c : text) {
    // A blank is kept only when the output so far is empty or does not already end in a blank; for
    // example "a   b" becomes "a b".
    if (c != ' ' || out.empty() || out.back() != ' ') out.push_back(c);
  }
  return out;
}

// Each of `parts` appears in `text`, in this order, blanks compared as one.
void ExpectInOrder(const std::string& printed, const std::vector<std::string>& parts) {
  const std::string text = OneBlank(printed);
  std::size_t from = 0;
  for (const std::string& raw : parts) {
    const std::string part = OneBlank(raw);
    const std::size_t at = text.find(part, from);
    ASSERT_NE(at, std::string::npos) << "\"" << part << "\" missing after offset " << from << " in:\n" << text;
    // The next search starts after the end of this match, so parts must appear in order without
    // overlapping.
    from = at + part.size();
  }
}

TEST_F(ReportWindowTest, PrintedReportHasHeadingCaptionAndLines) {
  const std::string pdf = dir.folder() + "report.pdf";
  ui.Print(pdf);
  Choose("printAction");

  EXPECT_TRUE(report.OutputDone);
  EXPECT_TRUE(report.isEnabled());
  EXPECT_FALSE(ui.busy());
  // The names come from slots 0 and 2 of the heading. The blank report line is left out because
  // pdftotext gives nothing to match for it.
  std::vector<std::string> expected = {"2004/06/08 14:05:09     Laboratory Table Number 7", "Ann Lee", "Cy Ho",
                                       "Venus Transit Measurements"};
  for (const std::string& line : kLines) {
    if (!line.empty()) expected.push_back(line);
  }
  const std::string text = CommandOutput("pdftotext -layout '" + pdf + "' -");
  ExpectInOrder(text, expected);
  // The job title is looked for in pdfinfo's output for the file.
  EXPECT_NE(CommandOutput("pdfinfo '" + pdf + "'").find("KOVA Transit Exercise - Ann Lee"), std::string::npos);
}

TEST_F(ReportWindowTest, LongReportGoesOnToASecondPage) {
  report.ClearLines();
  std::vector<std::string> expected;
  for (int i = 1; i <= 120; ++i) {
    report.AddLine("Report line " + std::to_string(i));
    expected.push_back("Report line " + std::to_string(i) + "\n");
  }
  const std::string pdf = dir.folder() + "long.pdf";
  ui.Print(pdf);
  Choose("printAction");

  const std::string text = CommandOutput("pdftotext -layout '" + pdf + "' -");
  ExpectInOrder(text, expected);
  // Pages end with a form feed.
  const std::size_t first_page_end = text.find('\f');
  ASSERT_NE(first_page_end, std::string::npos);
  const std::string first_page = text.substr(0, first_page_end);
  const std::string later_pages = text.substr(first_page_end);
  EXPECT_NE(first_page.find("Venus Transit Measurements"), std::string::npos);
  EXPECT_NE(first_page.find("Report line 1\n"), std::string::npos);
  EXPECT_NE(later_pages.find("Report line 120\n"), std::string::npos);
  // The caption and heading appear only on the first page, before the lines that follow.
  EXPECT_EQ(later_pages.find("Venus Transit Measurements"), std::string::npos) << "the heading is not repeated";
  EXPECT_EQ(later_pages.find("Laboratory Table Number"), std::string::npos);
}

TEST_F(ReportWindowTest, CancelledPrintDialogPrintsNothing) {
  ui.Print(std::nullopt);
  Choose("printAction");
  // A cancelled print dialog sets no output, and the entry's tick follows OutputDone rather than
  // the click.
  EXPECT_FALSE(report.OutputDone);
  EXPECT_FALSE(Action("printAction")->isChecked()) << "the click does not tick it";
  ui.Print(std::nullopt);
  report.OutputDone = true;  // output earlier: a cancelled print leaves the tick
  Choose("printAction");
  EXPECT_TRUE(Action("printAction")->isChecked());
}

// --- showing, mouse and closing ---

ReportClientSize ExpectedClient(const QListWidget& list, int screen_width) {
  const QFontMetrics metrics(list.font());
  int widest = 0;
  for (int i = 0; i < list.count(); ++i) {
    // The widest line is measured by horizontal advance in the list's own font, as the window does
    // when it sizes itself on show.
    widest = std::max(widest, metrics.horizontalAdvance(list.item(i)->text()));
  }
  return FitReportWindow(widest, metrics.height(), list.count(), screen_width);
}

TEST_F(ReportWindowTest, ShowingSizesTheListToItsLinesAndShowsOutputDone) {
  report.OutputDone = true;
  report.show();
  const ReportClientSize client = ExpectedClient(*List(), 1024);
  EXPECT_EQ(List()->size(), QSize(client.width, client.height));
  // Showing the window ticks Print when output was already done.
  EXPECT_TRUE(Action("printAction")->isChecked());
}

TEST_F(ReportWindowTest, WideLineIsCappedByTheScreenAndScrollsSideways) {
  ui.SetScreen({1024, 768});
  report.AddLine(std::string(400, 'W'));
  report.show();
  QApplication::processEvents();
  // The 400-character line is wider than the 1024-pixel screen, so the width is capped at 1014.
  // The rest is reached by scrolling sideways.
  EXPECT_EQ(List()->width(), 1014);
  EXPECT_GT(List()->horizontalScrollBar()->maximum(), 0);
}

TEST_F(ReportWindowTest, RightClickOnALineOpensThePopupBelowRightOfThePoint) {
  report.show();
  QWidget* viewport = List()->viewport();
  const QPoint at = List()->visualItemRect(List()->item(2)).center();
  const QPoint global = viewport->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &press);
  // RightPressed is set by the press and cleared by the release. The release also selects row 2
  // and opens the popup offset from the click point.
  EXPECT_TRUE(report.RightPressed);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &release);

  EXPECT_EQ(report.SelectedLine, 2);
  EXPECT_FALSE(report.RightPressed);
  ASSERT_TRUE(Menu("linePopup")->isVisible());
  EXPECT_EQ(Menu("linePopup")->pos(), report.pos() + at + QPoint(20, 70));
  // The popup is hidden so it does not stay open after the test.
  Menu("linePopup")->hide();
}

TEST_F(ReportWindowTest, PopupNeedsASelectedLineAndAVisibleEditMenu) {
  report.show();
  // No row is selected yet, so the right-button release opens no popup.
  report.OnListMousePress(Qt::RightButton);
  report.OnListMouseRelease(Qt::RightButton, QPoint(5, 5));
  EXPECT_FALSE(Menu("linePopup")->isVisible()) << "no line selected";

  List()->setCurrentRow(1);
  report.SetEditMenuVisible(false);
  report.OnListMousePress(Qt::RightButton);
  report.OnListMouseRelease(Qt::RightButton, QPoint(5, 5));
  EXPECT_FALSE(Menu("linePopup")->isVisible()) << "Edit menu hidden";

  // A left press sets LeftPressed and its release clears it, without changing the selected line.
  report.OnListMousePress(Qt::LeftButton);
  EXPECT_TRUE(report.LeftPressed);
  report.OnListMouseRelease(Qt::LeftButton, QPoint(5, 5));
  EXPECT_FALSE(report.LeftPressed);
  EXPECT_EQ(report.SelectedLine, 1);
}

TEST_F(ReportWindowTest, ClosingHidesAndKeepsTheReport) {
  report.show();
  Choose("closeAction");
  EXPECT_FALSE(report.isVisible());
  // Close only hides the window; the lines stay as they were added.
  EXPECT_EQ(report.Lines(), kLines);
}

}  // namespace
}  // namespace ombra
