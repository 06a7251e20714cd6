#include "reports/report_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <cstdio>
#include <memory>

#include "platform/scripted_ui.h"
#include "reports/search_text_dialog.h"
#include "reports/report_sizing.h"
#include "search_controls.h"
#include "support/test_files.h"

namespace ombra {
namespace {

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

class InfoListFormTest : public ::testing::Test {
 protected:
  InfoListFormTest() {
    form.ReportName = "Venus_MEAS";
    form.SetCaption("Venus Transit Measurements");
    for (const std::string& line : kLines) form.AddLine(line);
  }

  // The user types `text`, sets the check box and presses a search button.
  void ScriptSearch(const std::string& text, bool case_dependent, bool from_cursor) {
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

  int Selected() const { return form.ListBox1->currentRow(); }

  test::TempDir dir;
  ScriptedUi ui;
  SearchTextDialog search_dialog;
  PrintHeading heading{"2004/06/08 14:05:09", {"Ann Lee", "", "Cy Ho", ""}, "7"};
  ReportWindow form{{ui, search_dialog, [this] { return dir.folder(); }, [this] { return heading; }}};
};

TEST_F(InfoListFormTest, CreatedWithTheReportMenus) {
  const QList<QAction*> list = form.List1->actions();
  ASSERT_EQ(list.size(), 6);
  EXPECT_EQ(form.List1->title(), "&List");
  EXPECT_EQ(list[0]->text(), "&Search...");
  EXPECT_TRUE(list[1]->isSeparator());
  EXPECT_EQ(list[2]->text(), "&Print...");
  EXPECT_EQ(list[3]->text(), "Save &Data");
  EXPECT_EQ(list[5]->text(), "&Close");
  EXPECT_EQ(form.SaveDAT1->text(), "For &Reload (.DAT)...");
  EXPECT_FALSE(form.SaveDAT1->isVisible());
  EXPECT_FALSE(form.SaveDATSep->isVisible());
  EXPECT_EQ(form.SaveasText1->text(), "As &Displayed (.TXT)...");
  EXPECT_EQ(form.CommaDelimit->text(), "For &Spreadsheet (.CSV)...");
  EXPECT_FALSE(form.CommaDelimit->isEnabled());

  EXPECT_EQ(form.Edit1->title(), "&Edit");
  EXPECT_EQ(form.UndoEditDelete1->text(), "&Undo Edit/Delete");
  EXPECT_FALSE(form.UndoEditDelete1->isEnabled());
  EXPECT_EQ(form.EditSelectedLine1->text(), "&Edit Selected Line...");
  EXPECT_EQ(form.DeleteSelectedLine1->text(), "&Delete Selected Line");
  EXPECT_EQ(form.PopEdit1->text(), "&Edit");
  EXPECT_EQ(form.PopDelete1->text(), "&Delete");
  EXPECT_EQ(form.PopUndo1->text(), "&Undo Edit/Delete...");
  EXPECT_FALSE(form.PopUndo1->isEnabled());

  EXPECT_FALSE(form.OutputDone);
  EXPECT_FALSE(form.ReloadSaved);
  EXPECT_EQ(form.SelectedLine, -1);
  EXPECT_TRUE(form.TextFileName.empty() && form.CsvFileName.empty() && form.ReportFolder.empty());
}

// --- search ---

TEST_F(InfoListFormTest, SearchIgnoresCaseUnlessCaseDependent) {
  ScriptSearch("julian date", false, false);
  form.Search1Click();
  EXPECT_EQ(Selected(), 6);

  ScriptSearch("julian date", true, false);
  ui.ExpectMessage(NotFound("julian date"), MsgAnswer::Ok);
  form.Search1Click();
  EXPECT_EQ(Selected(), 6);
}

TEST_F(InfoListFormTest, SearchAcrossALineBreakSelectsTheLineWhereTheMatchStarts) {
  ScriptSearch("BO Site", false, false);
  form.Search1Click();
  EXPECT_EQ(Selected(), 4);
  EXPECT_EQ(form.SelectedLine, 4);

  ScriptSearch("Boston Date", false, false);
  form.Search1Click();
  EXPECT_EQ(Selected(), 5);

  ScriptSearch("Location: Boston", false, false);
  form.Search1Click();
  EXPECT_EQ(Selected(), 5);
}

TEST_F(InfoListFormTest, SearchFromCursorStartsAfterTheSelectedLine) {
  ScriptSearch("solar", false, false);
  form.Search1Click();
  EXPECT_EQ(Selected(), 1);

  ScriptSearch("solar", false, true);
  form.Search1Click();
  EXPECT_EQ(Selected(), 2);
}

TEST_F(InfoListFormTest, SearchFromCursorOnTheLastLineFindsNothing) {
  form.ListBox1->setCurrentRow(7);
  ScriptSearch("0.12345", false, true);
  ui.ExpectMessage(NotFound("0.12345"), MsgAnswer::Ok);
  form.Search1Click();
  EXPECT_EQ(Selected(), 7);
}

TEST_F(InfoListFormTest, EmptySearchStringChangesNothingAndSaysNothing) {
  form.ListBox1->setCurrentRow(2);
  ScriptSearch("", false, false);
  form.Search1Click();
  EXPECT_EQ(Selected(), 2);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(InfoListFormTest, ActivationStartsAFreshSearch) {
  search_dialog.SearchText = "Boston";
  search_dialog.CaseDependent = true;
  search_dialog.SearchMode = SearchTextDialog::FromCursor;
  form.show();
  form.activateWindow();
  QApplication::processEvents();
  ASSERT_TRUE(form.isActiveWindow());
  EXPECT_EQ(search_dialog.SearchText, "");
  EXPECT_FALSE(search_dialog.CaseDependent);
  EXPECT_EQ(search_dialog.SearchMode, SearchTextDialog::Cancelled);
}

// --- saving ---

UserMessage Written(const std::string& name) {
  return {"Report Text Written to " + name + ".", "Text File Written", MsgIcon::Information, MsgButtons::Ok};
}

TEST_F(InfoListFormTest, SaveProposesReportNameInWorkFolderAndWritesCrLfLines) {
  ui.SaveFile(dir.folder() + "venus_meas.txt").ExpectMessage(Written("VENUS_MEAS.TXT"), MsgAnswer::Ok);
  form.SaveasText1Click();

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
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "VENUS_MEAS.TXT"), expected);
  EXPECT_TRUE(form.OutputDone);
  EXPECT_EQ(form.TextFileName, "VENUS_MEAS.TXT");
  EXPECT_EQ(form.ReportFolder, dir.folder());
}

TEST_F(InfoListFormTest, CancelledSaveWritesNothingAndClearsOutputDone) {
  form.OutputDone = true;
  ui.SaveFile(std::nullopt);
  form.SaveasText1Click();
  EXPECT_FALSE(form.OutputDone);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(InfoListFormTest, OverwriteRefusedReopensTheDialogThenAccepted) {
  test::TempDir other;
  test::WriteFileBytes(other.path() / "FIRST.TXT", "old\r\n");
  const UserMessage question{"FIRST.TXT Already Exists!\r\n\r\nDo You Want to Overwrite It?",
                             "Replace Existing File?", MsgIcon::Question, MsgButtons::YesNo};
  ui.SaveFile(other.folder() + "first.txt")
      .ExpectMessage(question, MsgAnswer::No)
      .SaveFile(other.folder() + "FIRST.TXT")
      .ExpectMessage(question, MsgAnswer::Yes)
      .ExpectMessage(Written("FIRST.TXT"), MsgAnswer::Ok);
  form.SaveasText1Click();

  EXPECT_EQ(ui.file_requests().size(), 2u);
  EXPECT_EQ(test::ReadFileBytes(other.path() / "FIRST.TXT").substr(0, kLines[0].size()), kLines[0]);
  // The next save proposes the file and folder just written.
  ui.SaveFile(std::nullopt);
  form.SaveasText1Click();
  EXPECT_EQ(ui.file_requests().back().folder, other.folder());
  EXPECT_EQ(ui.file_requests().back().file_name, "FIRST.TXT");
}

TEST_F(InfoListFormTest, SpreadsheetOutputIsNotAvailableInTheBase) {
  ui.ExpectMessage({"Comma-Delimited Output not Available for Displayed Material.", "Not Available",
                    MsgIcon::Information, MsgButtons::Ok},
                   MsgAnswer::Ok);
  form.CommaDelimitClick();
}

// --- printing ---

std::string CommandOutput(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
  return out;
}

// Runs of blanks as one blank: pdftotext approximates the spacing of a line.
std::string OneBlank(const std::string& text) {
  std::string out;
  for (char c : text) {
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
    from = at + part.size();
  }
}

TEST_F(InfoListFormTest, PrintedReportHasHeadingCaptionAndLines) {
  const std::string pdf = dir.folder() + "report.pdf";
  ui.Print(pdf);
  form.Print1Click();

  EXPECT_TRUE(form.OutputDone);
  EXPECT_TRUE(form.isEnabled());
  EXPECT_FALSE(ui.busy());
  std::vector<std::string> expected = {"2004/06/08 14:05:09     Laboratory Table Number 7", "Ann Lee", "Cy Ho",
                                       "Venus Transit Measurements"};
  for (const std::string& line : kLines) {
    if (!line.empty()) expected.push_back(line);
  }
  const std::string text = CommandOutput("pdftotext -layout '" + pdf + "' -");
  ExpectInOrder(text, expected);
  EXPECT_NE(CommandOutput("pdfinfo '" + pdf + "'").find("KOVA Transit Exercise - Ann Lee"), std::string::npos);
}

TEST_F(InfoListFormTest, LongReportGoesOnToASecondPage) {
  form.ClearLines();
  std::vector<std::string> expected;
  for (int i = 1; i <= 120; ++i) {
    form.AddLine("Report line " + std::to_string(i));
    expected.push_back("Report line " + std::to_string(i) + "\n");
  }
  const std::string pdf = dir.folder() + "long.pdf";
  ui.Print(pdf);
  form.Print1Click();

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
  EXPECT_EQ(later_pages.find("Venus Transit Measurements"), std::string::npos) << "the heading is not repeated";
  EXPECT_EQ(later_pages.find("Laboratory Table Number"), std::string::npos);
}

TEST_F(InfoListFormTest, CancelledPrintDialogPrintsNothing) {
  ui.Print(std::nullopt);
  form.Print1Click();
  EXPECT_FALSE(form.OutputDone);
}

// --- showing, mouse and closing ---

ReportClientSize ExpectedClient(const ReportWindow& form, int screen_width) {
  const QFontMetrics metrics(form.ListBox1->font());
  int widest = 0;
  for (int i = 0; i < form.ListBox1->count(); ++i) {
    widest = std::max(widest, metrics.horizontalAdvance(form.ListBox1->item(i)->text()));
  }
  return FitReportWindow(widest, metrics.height(), form.ListBox1->count(), screen_width);
}

TEST_F(InfoListFormTest, ShowingSizesTheListToItsLinesAndShowsOutputDone) {
  form.OutputDone = true;
  form.show();
  const ReportClientSize client = ExpectedClient(form, 1024);
  EXPECT_EQ(form.ListBox1->size(), QSize(client.width, client.height));
  EXPECT_TRUE(form.Print1->isChecked());
}

TEST_F(InfoListFormTest, WideLineIsCappedByTheScreenAndScrollsSideways) {
  ui.SetScreen({1024, 768});
  form.AddLine(std::string(400, 'W'));
  form.show();
  QApplication::processEvents();
  EXPECT_EQ(form.ListBox1->width(), 1014);
  EXPECT_GT(form.ListBox1->horizontalScrollBar()->maximum(), 0);
}

TEST_F(InfoListFormTest, RightClickOnALineOpensThePopupBelowRightOfThePoint) {
  form.show();
  QWidget* viewport = form.ListBox1->viewport();
  const QPoint at = form.ListBox1->visualItemRect(form.ListBox1->item(2)).center();
  const QPoint global = viewport->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &press);
  EXPECT_TRUE(form.RightPressed);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &release);

  EXPECT_EQ(form.SelectedLine, 2);
  EXPECT_FALSE(form.RightPressed);
  ASSERT_TRUE(form.PopupMenu1->isVisible());
  EXPECT_EQ(form.PopupMenu1->pos(), form.pos() + at + QPoint(20, 70));
  form.PopupMenu1->hide();
}

TEST_F(InfoListFormTest, PopupNeedsASelectedLineAndAVisibleEditMenu) {
  form.show();
  form.ListBox1MouseDown(Qt::RightButton);
  form.ListBox1MouseUp(Qt::RightButton, QPoint(5, 5));
  EXPECT_FALSE(form.PopupMenu1->isVisible()) << "no line selected";

  form.ListBox1->setCurrentRow(1);
  form.Edit1->menuAction()->setVisible(false);
  form.ListBox1MouseDown(Qt::RightButton);
  form.ListBox1MouseUp(Qt::RightButton, QPoint(5, 5));
  EXPECT_FALSE(form.PopupMenu1->isVisible()) << "Edit menu hidden";

  form.ListBox1MouseDown(Qt::LeftButton);
  EXPECT_TRUE(form.LeftPressed);
  form.ListBox1MouseUp(Qt::LeftButton, QPoint(5, 5));
  EXPECT_FALSE(form.LeftPressed);
  EXPECT_EQ(form.SelectedLine, 1);
}

TEST_F(InfoListFormTest, ClosingHidesAndKeepsTheReport) {
  form.show();
  form.Close1->trigger();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.Lines(), kLines);
}

}  // namespace
}  // namespace ombra
