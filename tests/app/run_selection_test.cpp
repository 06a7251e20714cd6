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
  // The dialog handed in is the run selection dialog itself, so it is cast to reach its list and
  // its run command. A negative row leaves the selection untouched.
  return [row](QDialog& dialog) {
    auto& window = static_cast<RunSelectionDialog&>(dialog);
    if (row >= 0) window.DatasetList()->setCurrentRow(row);
    // Works as the Run command does. The dialog's own result is returned, which is Rejected when
    // it refused to run.
    window.OnRunSelection();
    return dialog.result();
  };
}

class RunSelection : public MainWindowTest {
 protected:
  // Each test begins from a demonstration start, already logged in at state 1, so OnSelectDataset
  // can be called at once.
  void SetUp() override {
    MainWindowTest::SetUp();
    InstallOptions(/*login_required=*/false);
    window_ = Start();
  }
  // isVisibleTo is checked against the main window, so the answer holds even when the window
  // itself is not shown on screen.
  bool ListsShown() const {
    return test::FindChild<QListWidget>(*window_, "loadedImageList")->isVisibleTo(window_.get()) &&
           test::FindChild<QListWidget>(*window_, "directoryList")->isVisibleTo(window_.get()) &&
           window_->findChild<Led*>()->isVisibleTo(window_.get());
  }
  // The fixture owns the window, so it lives until the fixture is torn down.
  std::unique_ptr<MainWindow> window_;
};

TEST_F(RunSelection, RunningADatasetEntersTheExercise) {
  ui_.OnDialog([](QDialog& dialog) {
    auto& selection = static_cast<RunSelectionDialog&>(dialog);
    EXPECT_EQ(selection.windowTitle().toStdString(), "Select Dataset");
    // Two datasets are listed and none is selected.
    EXPECT_EQ(selection.DatasetList()->count(), 2);
    EXPECT_EQ(selection.DatasetList()->item(1)->text().toStdString(), "Mercury 2006");
    EXPECT_TRUE(selection.DatasetList()->selectedItems().isEmpty());  // no choice yet
    EXPECT_EQ(selection.DatasetList()->width(), 210);                 // short titles: the 200-pixel minimum
    return Choose(0)(dialog);
  });
  window_->OnSelectDataset();
  const ExerciseState& e = window_->Exercise();
  EXPECT_EQ(e.CurrentDatasetIndex, 0);
  EXPECT_EQ(e.CurrentDataset.Title, "Venus 2004");
  // Running dataset 0 fills the exercise state from it: the planet code, the first station, the
  // images folder under the program folder and the search box size.
  EXPECT_EQ(e.PlanetCode, 1);
  EXPECT_EQ(e.CurrentStation, 0);
  EXPECT_EQ(e.ImagesFolder, program_.folder() + "IMAGES/Venus04/");
  EXPECT_EQ(e.Box.SearchHalfWidth, 12);
  EXPECT_EQ(window_->windowTitle().toStdString(), "KOVA Exercise - Venus 2004");
  EXPECT_EQ(window_->DisplayState(), 2);
  // The face bitmap is cleared once a dataset runs, and the image and data menus open.
  EXPECT_TRUE(window_->FaceBitmap().isNull());
  EXPECT_TRUE(Action(*window_, "imageDatabaseMenu")->isEnabled());
  EXPECT_TRUE(Action(*window_, "measurementDataMenu")->isEnabled());
  EXPECT_TRUE(ListsShown());

  // The last choice is preselected next time.
  ui_.OnDialog([](QDialog& dialog) {
    EXPECT_EQ(static_cast<RunSelectionDialog&>(dialog).DatasetList()->currentRow(), 0);
    // Rejecting leaves the current dataset as it was.
    return static_cast<int>(QDialog::Rejected);
  });
  window_->OnSelectDataset();
}

TEST_F(RunSelection, CancelOnFirstUseStillShowsTheExerciseState) {
  ui_.OnDialog([](QDialog& dialog) {
    // OnClose ends the dialog without a run.
    static_cast<RunSelectionDialog&>(dialog).OnClose();
    return dialog.result();
  });
  window_->OnSelectDataset();
  // No dataset is current, yet state 2 and its lists are shown, and the start-up title is kept.
  EXPECT_EQ(window_->Exercise().CurrentDatasetIndex, -1);
  EXPECT_EQ(window_->DisplayState(), 2);
  EXPECT_TRUE(ListsShown());
  EXPECT_EQ(window_->windowTitle().toStdString(), "Kova Exercise - Ombra");
}

TEST_F(RunSelection, NothingSelectedKeepsTheWindowOpen) {
  ui_.OnDialog([](QDialog& dialog) {
    // With nothing selected, the run command shows the message and leaves the dialog open as
    // Rejected. The same handler can then choose row 0.
    static_cast<RunSelectionDialog&>(dialog).OnRunSelection();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    return Choose(0)(dialog);
  });
  ui_.ExpectMessage({"Please select dataset to run.", "No Item Selected!", MsgIcon::Stop, MsgButtons::Ok},
                    MsgAnswer::Ok);
  window_->OnSelectDataset();
  EXPECT_EQ(window_->Exercise().CurrentDatasetIndex, 0);
}

TEST_F(RunSelection, MissingImagesLeaveTheDatasetCurrentButUnchangedOtherwise) {
  ui_.OnDialog(Choose(0));
  window_->OnSelectDataset();
  // With no optical root, the images can only come from a folder the user names.
  os_.optical_root = std::nullopt;
  // The queue runs in order: choose the second dataset, agree to clear the images, name no folder,
  // then acknowledge the warning.
  ui_.OnDialog(Choose(1))
      .ExpectMessage("Verify Clear Images", MsgAnswer::Yes)
      .ChooseFolder(std::nullopt)  // no CD-ROM: the user names none
      .ExpectMessage({"Unable to Locate Images for Mercury 2006", "Image Files Not Found", MsgIcon::Warning,
                      MsgButtons::Ok},
                     MsgAnswer::Ok);
  int clears = 0;
  // Only the second hook is set, and it counts the clears.
  window_->SetCommandHooks({{}, [&] { ++clears; }, {}});
  window_->OnSelectDataset();
  const ExerciseState& e = window_->Exercise();
  EXPECT_EQ(clears, 1);  // another dataset was in use: images (asked above) and data were cleared first
  EXPECT_EQ(e.CurrentDatasetIndex, 1);
  EXPECT_EQ(e.CurrentDataset.Title, "Mercury 2006");
  EXPECT_EQ(e.PlanetCode, 1);  // not updated
  EXPECT_EQ(e.ImagesFolder, program_.folder() + "IMAGES/Venus04/");
  EXPECT_EQ(window_->windowTitle().toStdString(), "KOVA Exercise - Venus 2004");
}

TEST_F(RunSelection, DoubleClickRunsTheSelection) {
  ui_.OnDialog([](QDialog& dialog) {
    auto& selection = static_cast<RunSelectionDialog&>(dialog);
    selection.DatasetList()->setCurrentRow(0);
    // After the first item is selected, the signal is emitted directly, and the double click alone
    // runs the selection.
    emit selection.DatasetList()->itemDoubleClicked(selection.DatasetList()->item(0));
    return dialog.result();
  });
  window_->OnSelectDataset();
  EXPECT_EQ(window_->Exercise().CurrentDatasetIndex, 0);
}

}  // namespace
}  // namespace ombra
