/*
 * Exercises the help desk, which loads a topic list file, offers its entries in a topic dialog,
 * shows the chosen topic's text in a help window with related-topic links and a back history, and
 * searches and prints that text. The fixture writes a list and three topic files into a temporary
 * folder and loads the list through the desk before each test. Each test scripts the dialogs and
 * messages it expects on the ScriptedUi before calling the desk method that raises them. The
 * fixture's destructor then requires that every scripted expectation was used.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
#include <QListWidget>
#include <QMenuBar>
#include <cstdio>
#include <memory>

#include "platform/scripted_ui.h"
#include "reports/help_desk.h"
#include "reports/help_topic_dialog.h"
#include "reports/help_window.h"
#include "reports/list_chrome.h"
#include "reports/report_sizing.h"
#include "reports/search_text_dialog.h"
#include "search_controls.h"
#include "support/find_child.h"
#include "support/test_files.h"

namespace ombra {
namespace {

using test::CommandOutput;

// Three topics that name each other, one file holding two of them.
const char* kList =
    "\"Alpha\" \"ab.txt\"\r\n"
    "\"Section\" \"begin\"\r\n"
    "\"Beta\" \"ab.txt\"\r\n"
    "\"Gamma\" \"g.txt\"\r\n"
    "\"x\" \"end\"\r\n"
    "\"Missing\" \"ab.txt\"\r\n"
    "\"Empty\" \"e.txt\"\r\n";
// Two topics share this file, each opened by a starred title line. Alpha's second line runs past
// seventy-two characters so the window must wrap it. The two related-topics headers differ in case
// and in the trailing colon, and the window accepts both.
const char* kAlphaBeta =
    "*Alpha*\r\n"
    "Alpha is the first topic, with a line long enough to be wrapped by the window: it runs past seventy-two.\r\n"
    "RELATED TOPICS\r\n"
    "  Beta\r\n"
    "  Section\r\n"
    "*Beta*\r\n"
    "Beta comes second and points onward to the third topic of the list.\r\n"
    "Related topics:\r\n"
    "  Gamma\r\n";
// With no starred title line the whole file is one topic, and its related topic Alpha leads back
// to the start of the list.
const char* kGamma =
    "Gamma has no heading: the whole file is the topic, and it is long enough.\r\nRELATED TOPICS\r\n  Alpha\r\n";

class HelpWindowsTest : public ::testing::Test {
 protected:
  HelpWindowsTest() {
    test::WriteFileBytes(dir.path() / "List.LST", kList);
    test::WriteFileBytes(dir.path() / "ab.txt", kAlphaBeta);
    test::WriteFileBytes(dir.path() / "G.TXT", kGamma);  // named in lower case by the list
    test::WriteFileBytes(dir.path() / "e.txt", "x\r\n");
    // The lower-case name must still find List.LST; the first test asserts the loaded list is
    // non-null.
    list = desk.LoadList("list.lst");
  }
  // Every dialog, message, file or print answer scripted on ui must have been consumed by the end
  // of each test, so a message the desk never raised fails the test here.
  ~HelpWindowsTest() override { ui.VerifyAllUsed(); }

  QListWidget* TopicList() { return test::FindChild<QListWidget>(desk.TopicDialog(), "topicList"); }
  QListWidget* TopicLines() { return test::FindChild<QListWidget>(desk.Window(), "topicLines"); }
  QAction* WindowAction(const char* name) { return test::FindChild<QAction>(desk.Window(), name); }
  QAction* DialogAction(const char* name) { return test::FindChild<QAction>(desk.TopicDialog(), name); }
  std::string Caption() { return desk.Window().windowTitle().toStdString(); }

  // The student sees the topic list, selects `row` and reads it.
  void ScriptChoice(int row) {
    // The handler runs only when the desk opens the topic dialog, so ScriptChoice must be called
    // before ChooseTopic.
    ui.OnDialog([this, row](QDialog& dialog) {
      dialog.show();
      TopicList()->setCurrentRow(row);
      DialogAction("readTopicAction")->trigger();
      // Returning the dialog's result hands back whatever the read action set, and ChooseTopic
      // carries on from that.
      return dialog.result();
    });
  }
  // Returns -1 when no line matches exactly. Related-topic lines in the window carry four leading
  // and two trailing blanks, so callers pass text such as "    Beta  ".
  int RowOf(const char* text) {
    const QList<QListWidgetItem*> items = TopicLines()->findItems(QString::fromLatin1(text), Qt::MatchExactly);
    return items.isEmpty() ? -1 : TopicLines()->row(items.first());
  }

  test::TempDir dir;
  ScriptedUi ui;
  QWidget parent;
  // search_dialog and ui are declared before desk because members are built in declaration order
  // and desk's constructor receives both.
  SearchTextDialog search_dialog{&parent};
  // The folder function points the desk at the temporary directory, and the heading function
  // supplies the date, names and table number that the printing test finds in the PDF.
  HelpDesk desk{ui, search_dialog, [this] { return dir.folder(); },
                [] { return PrintHeading{"2004/06/08 14:05:09", {"Ann Lee", "Cy Ho", "", ""}, "7"}; }, &parent};
  std::shared_ptr<HelpList> list;
};

TEST_F(HelpWindowsTest, TopicListShowsEntriesSizedAndAnswersEachKindOfLine) {
  ASSERT_TRUE(list);
  // Setting SelectedIndex before ChooseTopic decides which row the dialog opens on.
  list->SelectedIndex = 3;
  ui.OnDialog([this](QDialog& dialog) {
    dialog.show();
    QListWidget* lines = TopicList();
    EXPECT_EQ(dialog.windowTitle(), "Select Help Topic");
    // Seven list entries give eight rows: the begin entry becomes a blank row 1 and a heading row
    // 2, its members are indented two blanks, and Missing and Empty land at rows 6 and 7.
    EXPECT_EQ(lines->count(), 8);
    EXPECT_EQ(lines->item(3)->text(), "  Beta");
    EXPECT_EQ(lines->currentRow(), 3);  // opens on the last choice
    const QFontMetrics metrics(lines->font());
    // The rule's width for the text, with the list's frame and scroll bar beside it.
    EXPECT_EQ(dialog.width(), FitHelpWindow(200, metrics.height(), 8, 1024, 30).width + ListChrome(*lines));
    lines->setCurrentRow(1);  // a blank separator
    DialogAction("readTopicAction")->trigger();
    // Reading a blank separator row only beeps; it raises no message and closes nothing.
    EXPECT_EQ(ui.beeps(), 1);
    lines->setCurrentRow(2);  // a heading
    DialogAction("readTopicAction")->trigger();
    // Row 6 names Missing, which has no starred title in ab.txt, so reading it raises the Topic
    // Not Found message scripted below.
    lines->setCurrentRow(6);
    DialogAction("readTopicAction")->trigger();
    return dialog.result();
  });
  // These messages are registered after OnDialog but before ChooseTopic, and they are consumed
  // while the dialog handler is still running.
  ui.ExpectMessage({"Select a Topic Under \"-Section-\"", "Topic Heading", MsgIcon::Information, MsgButtons::Ok},
                   MsgAnswer::Ok);
  ui.ExpectMessage({"Help Topic: Missing\r\n\r\nHelp on this topic is not available at this time.", "Topic Not Found",
                    MsgIcon::Information, MsgButtons::Ok},
                   MsgAnswer::Ok);
  desk.ChooseTopic(list);
  // SelectedIndex keeps the last row read even though that topic could not be shown.
  EXPECT_EQ(list->SelectedIndex, 6);
  EXPECT_FALSE(desk.Window().isVisible()) << "nothing to show";
}

TEST_F(HelpWindowsTest, FindTopicSelectsTheWholeTitleAndCloseKeepsTheLine) {
  ui.OnDialog([this](QDialog& dialog) {
    dialog.show();
    // "GAMMA" finds row 4 despite the case difference, while "gam" finds nothing because the topic
    // search needs the whole title.
    for (const auto& [text, found] : std::vector<std::pair<const char*, int>>{{"GAMMA", 4}, {"gam", -1}}) {
      // This inner handler is registered from inside the topic dialog's handler, before
      // findTopicAction opens the search dialog that consumes it.
      ui.OnDialog([text](QDialog& search) {
        EXPECT_EQ(search.windowTitle(), "Find Help Topic");
        const test::SearchControls controls(dynamic_cast<SearchTextDialog&>(search));
        controls.search_string->setText(text);
        controls.from_top->click();
        return search.result();
      });
      // The not-found message has to be scripted before the trigger that raises it.
      if (found < 0) ui.ExpectMessage("String Not Found");
      DialogAction("findTopicAction")->trigger();
      if (found >= 0) {
        EXPECT_EQ(TopicList()->currentRow(), found);
      }
    }
    // Closing the list keeps row 4 as SelectedIndex and shows no topic.
    DialogAction("closeTopicsAction")->trigger();
    return dialog.result();
  });
  desk.ChooseTopic(list);
  EXPECT_EQ(list->SelectedIndex, 4);
  EXPECT_FALSE(desk.Window().isVisible());
}

TEST_F(HelpWindowsTest, TopicIsFramedWrappedAndSized) {
  ScriptChoice(0);
  desk.ChooseTopic(list);
  ASSERT_TRUE(desk.Window().isVisible());
  EXPECT_EQ(Caption(), "Help - Alpha");
  const std::vector<std::string> lines = desk.Window().Lines();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], " ");
  EXPECT_EQ(lines[1].substr(0, 13), "  Alpha is th");
  // Each text line carries a two-blank margin on both sides, so a wrapped line stays within 76
  // characters.
  EXPECT_LE(lines[1].size(), 76u);
  EXPECT_EQ(lines[2].substr(lines[2].size() - 2), "  ");
  EXPECT_EQ(desk.Window().RelatedTopicsLine(), 3);
  EXPECT_EQ(lines[6], " ");
  // With only one topic in the history, Back stays disabled.
  EXPECT_FALSE(WindowAction("backAction")->isEnabled());
  EXPECT_TRUE(WindowAction("showTopicsAction")->isEnabled());
}

TEST_F(HelpWindowsTest, RelatedTopicsAndBackWalkTheHistory) {
  ScriptChoice(0);
  desk.ChooseTopic(list);
  HelpWindow& window = desk.Window();
  window.OnLineDoubleClick(RowOf("    Section  "));  // a heading opens nothing
  window.OnLineDoubleClick(1);                        // above the related topics: nothing
  EXPECT_EQ(Caption(), "Help - Alpha");
  window.OnLineDoubleClick(RowOf("    Beta  "));
  EXPECT_EQ(Caption(), "Help - Beta");
  // Following a link also moves the list's SelectedIndex to the linked entry's row, which is 3 for
  // Beta.
  EXPECT_EQ(list->SelectedIndex, 3);
  window.OnLineDoubleClick(RowOf("    Gamma  "));  // "Related topics:" in any case
  EXPECT_EQ(Caption(), "Help - Gamma");
  EXPECT_TRUE(WindowAction("backAction")->isEnabled());

  // Each Back pops one topic, from Gamma to Beta to Alpha, and Back is disabled again once only
  // the first topic remains.
  WindowAction("backAction")->trigger();
  EXPECT_EQ(Caption(), "Help - Beta");
  WindowAction("backAction")->trigger();
  EXPECT_EQ(Caption(), "Help - Alpha");
  EXPECT_FALSE(WindowAction("backAction")->isEnabled());

  WindowAction("closeTopicWindowAction")->trigger();
  EXPECT_FALSE(window.isVisible());
  // Closing the topic window empties its history.
  EXPECT_TRUE(window.History().Topics().empty());
}

TEST_F(HelpWindowsTest, WholeFileTopicsStartWithAnEmptyHistory) {
  ScriptChoice(0);
  desk.ChooseTopic(list);
  // ShowFile takes a caption and a file name; g.txt still finds G.TXT, and the history starts
  // empty.
  desk.ShowFile("On Help", "g.txt");
  EXPECT_EQ(Caption(), "Help - On Help");
  EXPECT_TRUE(desk.Window().History().Topics().empty());
  // ShowTopicTitled matches "beta" regardless of case. It returns false for a section heading and
  // for a title that is not in the list.
  EXPECT_TRUE(desk.ShowTopicTitled(list, "beta"));
  EXPECT_EQ(Caption(), "Help - Beta");
  EXPECT_FALSE(desk.ShowTopicTitled(list, "Section"));
  EXPECT_FALSE(desk.ShowTopicTitled(list, "Format the Spreadsheet"));
}

TEST_F(HelpWindowsTest, UnreadableFilesAndEmptyTopicsAreReported) {
  ui.ExpectMessage("File Error");
  // An unreadable list file raises File Error and yields no list.
  EXPECT_EQ(desk.LoadList("NoSuch.LST"), nullptr);
  ui.ExpectMessage("Help Not Available");
  desk.ShowFile("User Help", "nothing.txt");
  // Row 7 is Empty, whose file holds only "x", so the desk reports that there is no text instead
  // of opening the window.
  ScriptChoice(7);
  ui.ExpectMessage({"Help Topic: Empty\r\n\r\nHelp on this topic is not available at this time.", "No Text for Topic",
                    MsgIcon::Information, MsgButtons::Ok},
                   MsgAnswer::Ok);
  desk.ChooseTopic(list);
  EXPECT_FALSE(desk.Window().isVisible());
  ui.ExpectMessage("Ombra");
  // Choosing from a null list raises one message and opens no dialog.
  desk.ChooseTopic(nullptr);
}

TEST_F(HelpWindowsTest, SearchTextFindsWordsFromTheTopAndFromTheCursor) {
  ScriptChoice(3);
  desk.ChooseTopic(list);
  // Beta's lines are a blank, its sentence, "Related topics:" and "    Gamma  ", so a search from
  // the top lands on row 3. Searching from the cursor starts after that row, finds nothing, and
  // leaves the selection at 3.
  for (const bool from_cursor : {false, true}) {
    ui.OnDialog([from_cursor](QDialog& search) {
      EXPECT_EQ(search.windowTitle(), "Find Help Item");
      const test::SearchControls controls(dynamic_cast<SearchTextDialog&>(search));
      controls.search_string->setText("GAMMA");
      (from_cursor ? controls.from_cursor : controls.from_top)->click();
      return search.result();
    });
    if (from_cursor) ui.ExpectMessage("String Not Found");
    WindowAction("searchTextAction")->trigger();
    EXPECT_EQ(TopicLines()->currentRow(), 3);
  }
}

TEST_F(HelpWindowsTest, PrintedTopicHasHeadingTitlesAndEveryLine) {
  ScriptChoice(3);
  desk.ChooseTopic(list);
  const std::string pdf = dir.folder() + "topic.pdf";
  // The scripted print answer directs the printout to this PDF file.
  ui.Print(pdf);
  WindowAction("printTopicAction")->trigger();
  // After printing, the busy state is cleared and the window is enabled again.
  EXPECT_FALSE(ui.busy());
  EXPECT_TRUE(desk.Window().isEnabled());
  const std::string text = CommandOutput("pdftotext -layout '" + pdf + "' -");
  std::size_t from = 0;
  for (const char* part : {"2004/06/08 14:05:09", "Laboratory Table Number 7", "Ann Lee", "Cy Ho",
                           "KOVA Transit Exercise - Ann Lee", "Help - Beta", "Beta comes second", "Related topics:",
                           "Gamma"}) {
    const std::size_t at = text.find(part, from);
    ASSERT_NE(at, std::string::npos) << part << " in:\n" << text;
    // from is set to the start of each match rather than its end, so each part only has to begin
    // at or after the previous one.
    from = at;
  }
}

}  // namespace
}  // namespace ombra
