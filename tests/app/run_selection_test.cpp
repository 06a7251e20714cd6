// Running a dataset from the run selection window.

#include <QAction>
#include <QLabel>
#include <QListWidget>

#include "app/run_selection_dialog.h"
#include "main_window_fixture.h"
#include "widgets/led.h"

namespace ombra {
namespace {

// Plays the user in the run selection: selects `row` (or nothing) and runs it.
std::function<int(QDialog&)> Choose(int row) {
  return [row](QDialog& dialog) {
    auto& form = static_cast<RunSelectionDialog&>(dialog);
    if (row >= 0) form.List()->setCurrentRow(row);
    form.RunSelection1Click();
    return dialog.result();
  };
}

class RunSelection : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    InstallOptions(/*login_required=*/false);
    form_ = Start();
  }
  bool ListsShown() const {
    return form_->findChild<QListWidget*>("ImageList1")->isVisibleTo(form_.get()) &&
           form_->findChild<QListWidget*>("ListBox1")->isVisibleTo(form_.get()) &&
           form_->findChild<Led*>()->isVisibleTo(form_.get());
  }
  std::unique_ptr<MainWindow> form_;
};

TEST_F(RunSelection, RunningADatasetEntersTheExercise) {
  ui_.OnDialog([](QDialog& dialog) {
    auto& selection = static_cast<RunSelectionDialog&>(dialog);
    EXPECT_EQ(selection.windowTitle().toStdString(), "Select Dataset");
    EXPECT_EQ(selection.List()->count(), 2);
    EXPECT_EQ(selection.List()->item(1)->text().toStdString(), "Mercury 2006");
    EXPECT_TRUE(selection.List()->selectedItems().isEmpty());  // no choice yet
    EXPECT_EQ(selection.List()->width(), 210);                 // short titles: the 200-pixel minimum
    return Choose(0)(dialog);
  });
  form_->Run1Click();
  const ExerciseState& e = form_->Exercise();
  EXPECT_EQ(e.CurrentDatasetIndex, 0);
  EXPECT_EQ(e.CurrentDataset.Title, "Venus 2004");
  EXPECT_EQ(e.PlanetCode, 1);
  EXPECT_EQ(e.CurrentStation, 0);
  EXPECT_EQ(e.ImagesFolder, program_.folder() + "IMAGES/Venus04/");
  EXPECT_EQ(e.Box.SearchHalfWidth, 12);
  EXPECT_EQ(form_->windowTitle().toStdString(), "KOVA Exercise - Venus 2004");
  EXPECT_EQ(form_->DisplayState(), 2);
  EXPECT_TRUE(form_->FaceBitmap().isNull());
  EXPECT_TRUE(form_->action("ImageDatabase1")->isEnabled());
  EXPECT_TRUE(form_->action("MeasurementData1")->isEnabled());
  EXPECT_TRUE(ListsShown());

  // The last choice is preselected next time.
  ui_.OnDialog([](QDialog& dialog) {
    EXPECT_EQ(static_cast<RunSelectionDialog&>(dialog).List()->currentRow(), 0);
    return static_cast<int>(QDialog::Rejected);
  });
  form_->Run1Click();
}

TEST_F(RunSelection, CancelOnFirstUseStillShowsTheExerciseState) {
  ui_.OnDialog([](QDialog& dialog) {
    static_cast<RunSelectionDialog&>(dialog).Close1Click();
    return dialog.result();
  });
  form_->Run1Click();
  EXPECT_EQ(form_->Exercise().CurrentDatasetIndex, -1);
  EXPECT_EQ(form_->DisplayState(), 2);
  EXPECT_TRUE(ListsShown());
  EXPECT_EQ(form_->windowTitle().toStdString(), "Kova Exercise - Ombra");
}

TEST_F(RunSelection, NothingSelectedKeepsTheWindowOpen) {
  ui_.OnDialog([](QDialog& dialog) {
    static_cast<RunSelectionDialog&>(dialog).RunSelection1Click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    return Choose(0)(dialog);
  });
  ui_.ExpectMessage({"Please select dataset to run.", "No Item Selected!", MsgIcon::Stop, MsgButtons::Ok},
                    MsgAnswer::Ok);
  form_->Run1Click();
  EXPECT_EQ(form_->Exercise().CurrentDatasetIndex, 0);
}

TEST_F(RunSelection, MissingImagesLeaveTheDatasetCurrentButUnchangedOtherwise) {
  ui_.OnDialog(Choose(0));
  form_->Run1Click();
  os_.optical_root = std::nullopt;
  ui_.OnDialog(Choose(1))
      .ChooseFolder(std::nullopt)  // no CD-ROM: the user names none
      .ExpectMessage({"Unable to Locate Images for Mercury 2006", "Image Files Not Found", MsgIcon::Warning,
                      MsgButtons::Ok},
                     MsgAnswer::Ok);
  int clears = 0;
  form_->SetCommandHooks({{}, [&] { ++clears; }, [&] { ++clears; }, {}});
  form_->Run1Click();
  const ExerciseState& e = form_->Exercise();
  EXPECT_EQ(clears, 2);  // another dataset was in use: images and data were cleared first
  EXPECT_EQ(e.CurrentDatasetIndex, 1);
  EXPECT_EQ(e.CurrentDataset.Title, "Mercury 2006");
  EXPECT_EQ(e.PlanetCode, 1);  // not updated
  EXPECT_EQ(e.ImagesFolder, program_.folder() + "IMAGES/Venus04/");
  EXPECT_EQ(form_->windowTitle().toStdString(), "KOVA Exercise - Venus 2004");
}

TEST_F(RunSelection, DoubleClickRunsTheSelection) {
  ui_.OnDialog([](QDialog& dialog) {
    auto& selection = static_cast<RunSelectionDialog&>(dialog);
    selection.List()->setCurrentRow(0);
    emit selection.List()->itemDoubleClicked(selection.List()->item(0));
    return dialog.result();
  });
  form_->Run1Click();
  EXPECT_EQ(form_->Exercise().CurrentDatasetIndex, 0);
}

}  // namespace
}  // namespace ombra
