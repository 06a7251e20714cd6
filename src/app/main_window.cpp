/*
 * Runs the main window's life. The constructor builds the menus, face and dialogs. StartUp checks
 * the screen, loads the options and, unless a login is required, starts the exercise.
 * StartExercise makes the user's work folder and reads the dataset table; choosing a dataset
 * locates its images and moves display_state_ to 2, which clears the painted face and shows the
 * image lists. Closing goes through CanClose, which can refuse, and then through FinishClosing,
 * which acts only once.
 */
#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <filesystem>
#include <utility>

#include "app/about_box.h"
#include "app/find_cdrom.h"
#include "app/run_selection_dialog.h"
#include "platform/os.h"
#include "platform/program_launcher.h"
#include "platform/qt_text.h"
#include "platform/ui.h"
#include "reports/help_desk.h"
#include "reports/search_text_dialog.h"
#include "widgets/led.h"

namespace ombra {
namespace {

// Client area of the face, fixed in StartUp.
constexpr int kClientWidth = 634;
constexpr int kClientHeight = 436;
// A smaller screen gets a message and a terminate request.
constexpr int kMinScreenWidth = 800;
constexpr int kMinScreenHeight = 600;

UserMessage ScreenTooSmallMessage() {
  return {"You Cannot Run the \"Ombra\" Software\r\nWith a Screen Resolution of Less Than 800x600 Pixels!\r\n\r\n"
          "See Windows Help for information on changing the screen resolution.",
          "Screen Resolution Not Adequate!", MsgIcon::Stop, MsgButtons::Ok};
}

// The path shown is the folder plus the options file name, which is the file that would be
// written.
UserMessage SaveOptionsQuestion(const std::string& path, const char* caption) {
  return {"Save Updated Parameters in " + path + "?", caption, MsgIcon::Question, MsgButtons::YesNo};
}

}  // namespace

MainWindow::MainWindow(Ui& ui, Os& os, OptionsFolders folders)
    : ui_(ui), os_(os), folders_(std::move(folders)) {
  setWindowTitle(kInitialCaption);
  BuildMenus();
  BuildFace();
  run_selection_ = new RunSelectionDialog(ui_, this);
  // One search dialog for the lists and every report and help window.
  search_dialog_ = new SearchTextDialog(this);
  BuildImageCommands();
  ConnectHelpAndSpreadsheet();
}

MainWindow::~MainWindow() = default;

void MainWindow::StartUp() {
  const ScreenSize screen = ui_.Screen();
  if (screen.width < kMinScreenWidth || screen.height < kMinScreenHeight) {
    ui_.ShowMessage(ScreenTooSmallMessage());
    RequestTerminate();  // the rest of the start-up still runs
  }
  // With the fixed-size flags and layout constraint that follow, the window cannot be resized.
  move(0, 0);
  face_->setFixedSize(kClientWidth, kClientHeight);
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // 0 shows the logo, 1 the title bitmap after login or start, and 2 no bitmap, with the image
  // lists visible.
  display_state_ = 0;

  // Without options nothing else can run, so start-up stops here with a terminate request.
  options_ = CreateOptions(ui_, os_, folders_, kOptionsFileName, kProgramVersion);
  if (!options_) {
    RequestTerminate();
    return;
  }
  // The window reads its settings from this copy, which is refreshed after the options dialog and
  // written back before each save.
  working_ = options_->options();
  LoadFaceBitmap(working_.ProgramFolder + working_.LogoFile);
  // Taken from the first three BoxParams; choosing a dataset then adjusts the box for its planet.
  exercise_.Box = {working_.BoxParams[0], working_.BoxParams[1], working_.BoxParams[2]};
  SetUpHelpMenu();

  work_folder_.clear();
  login_ = LoginRec{};
  // Fresh session state: no login, no confirmed quit, options locked and nothing unsaved.
  quit_confirmed_ = logged_in_ = options_access_ = false;
  data_saved_ = true;

  // Without a required login, the exercise starts at once with the title face and with options
  // open.
  if (!working_.LoginRequired) {
    display_state_ = 1;
    face_->update();
    options_access_ = true;
    StartExercise();
  }
}

void MainWindow::SetUpHelpMenu() {
  // Each optional help entry and its separator are shown only when its file is configured.
  const bool on_help = !working_.OnHelpFile.empty();
  const bool user = !working_.UserHelpFile.empty();
  menu_.on_help->setEnabled(on_help);
  menu_.on_help->setVisible(on_help);
  menu_.on_help_separator->setVisible(on_help);
  // Help topics stays visible but is disabled when the list is empty.
  menu_.help_topics->setEnabled(!working_.MainHelpList.empty());
  menu_.user_help->setEnabled(user);
  menu_.user_help->setVisible(user);
  menu_.user_help_separator->setVisible(user);
}

void MainWindow::ShowPreferences(bool shown) {
  QAction* preferences = menu_.preferences->menuAction();
  preferences->setEnabled(shown);
  preferences->setVisible(shown);
  menu_.preferences_separator->setVisible(shown);
  // Without an options dialog the entry has nothing to open.
  menu_.options_and_parameters->setEnabled(static_cast<bool>(options_dialog_));
}

void MainWindow::SetOptionsDialog(std::function<bool(Options&)> dialog) {
  options_dialog_ = std::move(dialog);
  menu_.options_and_parameters->setEnabled(static_cast<bool>(options_dialog_));
}

void MainWindow::StartExercise() {
  menu_.login->setEnabled(false);
  if (!logged_in_) {
    // A user who has not logged in runs under a fixed transit identity, which CanClose lets quit
    // without the question when no login is required.
    login_ = LoginRec{};
    login_.Name1 = "Transit Module";
    login_.UserId = "TRNSIT";
    display_state_ = 1;
    logged_in_ = true;
    face_->update();
  }
  if (work_folder_.empty()) {
    // UserFolder "/home/a/" and id "JSmith" give "/home/a/Users/JSmith/"; the folder is set once,
    // and later calls reuse it.
    work_folder_ = working_.UserFolder + "Users/" + login_.UserId + "/";
    std::error_code ec;
    // Errors go into ec and are judged by the is_directory check, so a folder that already exists
    // counts as success.
    std::filesystem::create_directories(work_folder_, ec);
    if (!std::filesystem::is_directory(work_folder_, ec)) {
      ui_.ShowMessage({"Unable to create directory \"" + work_folder_ + "\"\r\n\r\nApplication will terminate!",
                       "Write-Enabled Storage Required", MsgIcon::Stop, MsgButtons::Ok});
      RequestTerminate();
      // close reaches closeEvent, where the terminate request lets CanClose allow it without the
      // quit question.
      close();
      return;
    }
  }
  if (working_.TestMode) {
    options_access_ = true;
    ShowPreferences(true);
    menu_.spreadsheet->setEnabled(true);
  }
  DatasetTable table = ReadDatasetTable(working_.ProgramFolder + working_.DatasetParmsFile);
  // Each problem in the table is reported, and whatever datasets were read are still used.
  for (const UserMessage& message : table.messages) ui_.ShowMessage(message);
  exercise_.DatasetList = std::move(table.datasets);
  menu_.run->menuAction()->setEnabled(true);
  StartLoginLog();
}

void MainWindow::OnSelectDataset() {
  std::vector<std::string> titles;
  for (const DatasetRec& d : exercise_.DatasetList) titles.push_back(d.Title);
  run_selection_->Prepare(titles, pos());
  const bool chosen = ui_.RunModal(*run_selection_) == QDialog::Accepted;
  const int index = run_selection_->ChosenIndex();
  // Cancelling, picking the open dataset or an index past the list changes nothing, yet the menus
  // and lists below are still enabled and shown.
  if (chosen && index != exercise_.CurrentDatasetIndex && index < static_cast<int>(exercise_.DatasetList.size())) {
    // -1 means no dataset has been chosen yet, so on the first choice there are no images or data
    // to clear.
    if (exercise_.CurrentDatasetIndex != -1) {
      OnClearAllImages();
      if (hooks_.clear_data) hooks_.clear_data();
    }
    exercise_.CurrentDatasetIndex = index;
    exercise_.CurrentDataset = exercise_.DatasetList[static_cast<std::size_t>(index)];
    // If the images are not found, only the index and dataset record change; planet, station,
    // title and fits state keep their old values.
    if (LocateDatasetImages()) {
      exercise_.PlanetCode = PlanetFromTitle(exercise_.CurrentDataset.Title);
      exercise_.CurrentStation = 0;
      if (hooks_.reset_fits) hooks_.reset_fits();
      setWindowTitle(ToQString("KOVA Exercise - " + exercise_.CurrentDataset.Title));
    }
  }
  menu_.image_database->menuAction()->setEnabled(true);
  menu_.measurement_data->menuAction()->setEnabled(true);
  display_state_ = 2;
  ShowExerciseLists(true);
  SetBoxParamsForPlanet(exercise_.PlanetCode, exercise_.Box);
  face_->update();
}

bool MainWindow::LocateDatasetImages() {
  // The CD-ROM search is passed as a callback and runs only if the locator calls it.
  const std::optional<std::string> folder = ombra::LocateDatasetImages(
      working_.ProgramFolder, exercise_.CurrentDataset, [this] { return FindCDROM(ui_, os_); });
  if (!folder) {
    ui_.ShowMessage({"Unable to Locate Images for " + exercise_.CurrentDataset.Title, "Image Files Not Found",
                     MsgIcon::Warning, MsgButtons::Ok});
    return false;
  }
  exercise_.ImagesFolder = *folder;
  return true;
}

void MainWindow::ShowExerciseLists(bool shown) {
  for (QWidget* w : std::initializer_list<QWidget*>{image_list_label_, sorted_label_, sort_led_, loaded_image_list_,
                                                    directory_label_, directory_list_}) {
    w->setVisible(shown);
  }
}

void MainWindow::OnOptionsAndParameters() {
  // Without options access the entry only explains itself; the exercise still starts again below.
  if (!options_access_) {
    ui_.ShowMessage({"INSTRUCTOR: Many features of this software are controlled by\r\noption switches and parameters "
                     "that enable you to tailor the\r\nexercise to your own needs and preferences.\r\n\r\nSee the "
                     "technical documentation for details and instructions!",
                     "USER OPTIONS!", MsgIcon::Warning, MsgButtons::Ok});
  } else if (options_dialog_ && options_dialog_(options_->options())) {
    // After the dialog returns true, working_ picks up the stored options it edited, and the save
    // question follows.
    working_ = options_->options();
    OptionsChanged();
    SetUpHelpMenu();
    face_->update();
  }
  // Runs after every outcome, so the dataset table is read again from the current settings.
  StartExercise();
}

void MainWindow::OptionsChanged() {
  // The pending flags make CanClose ask again at quitting if the user answers No now.
  options_pending_ = true;
  // An administrator is also asked whether these options should become the defaults in the program
  // folder.
  admin_pending_ = working_.Administrator;
  menu_.save_updates->setEnabled(true);
  OnSaveUpdates();
}

void MainWindow::OnSaveUpdates() {
  const std::string& folder = working_.UserFolder;
  if (ui_.ShowMessage(SaveOptionsQuestion(folder + working_.OptionsFileName, "Save Option Changes?")) ==
      MsgAnswer::Yes) {
    BusyCursor busy(ui_);
    options_->options() = working_;
    const OptionsFileResult written = options_->Write(folder);
    if (written.message) ui_.ShowMessage(*written.message);
    // Pending is cleared after any write, whatever its result; a No leaves it set for the next
    // save or for quitting.
    options_pending_ = false;
    menu_.save_updates->setEnabled(false);
  }
  if (admin_pending_) SaveDefaultOptions();
}

void MainWindow::SaveDefaultOptions() {
  const std::string& folder = working_.ProgramFolder;
  if (ui_.ShowMessage(SaveOptionsQuestion(folder + working_.OptionsFileName, "Use As Defaults for All Users?")) !=
      MsgAnswer::Yes) {
    return;  // asked again at the next save or at quitting
  }
  options_->options() = working_;
  const OptionsFileResult written = options_->Write(folder);
  // A failed write ends administrator status in both copies, so later changes no longer offer the
  // defaults question.
  if (!written.ok) {
    if (written.message) ui_.ShowMessage(*written.message);
    working_.Administrator = false;
    options_->options().Administrator = false;
  }
  admin_pending_ = false;
}

bool MainWindow::SaveData() {
  // False when no save hook is set, which CanClose treats as a failed save.
  return hooks_.save_data && hooks_.save_data();
}

void MainWindow::OnAbout() {
  AboutBox about(this);
  ui_.RunModal(about);
}

void MainWindow::ShowWebPage(const std::string& address) {
  bool opened = false;
  {
    BusyCursor busy(ui_);
    // The busy cursor covers only the launch attempt and is gone before any message appears.
    opened = os_.OpenWebPage(address);
  }
  // Without a browser the student can still type the address elsewhere.
  if (!opened) {
    ui_.ShowMessage({"Unable to Open the Web Page!\r\n\r\nAddress: " + address +
                         "\r\n\r\nNo web browser could be started. Enter the address in a browser yourself.",
                     "Web Page Not Opened", MsgIcon::Warning, MsgButtons::Ok});
  }
}

void MainWindow::OnGongProject() { ShowWebPage(working_.GONGURL); }
void MainWindow::OnProjectKova() { ShowWebPage(working_.ProjectURL); }

bool MainWindow::CanClose() {
  if (!data_saved_) {
    const MsgAnswer answer = ui_.ShowMessage({"You have not saved your measurement data!\r\n\r\nDo you want to save it now?",
                                              "Data Will Be Lost!", MsgIcon::Question, MsgButtons::YesNoCancel});
    if (answer == MsgAnswer::Cancel) return false;
    // A save that was cancelled or failed keeps the program open: closing would lose the data.
    if (answer == MsgAnswer::Yes && !SaveData()) return false;
  }
  // An earlier confirmation, a terminate request, or the transit identity without a required login
  // each skip the quit question.
  bool allowed = quit_confirmed_ || terminate_requested_ || (!working_.LoginRequired && login_.UserId == "TRNSIT");
  if (!allowed) allowed = ConfirmQuit();
  // Remembered, so a later close attempt does not ask again.
  quit_confirmed_ = allowed;
  if (allowed && options_) {
    // Both flags are cleared after this save question, so the defaults question, already asked
    // inside OnSaveUpdates, is not repeated below.
    if (options_pending_) {
      OnSaveUpdates();
      options_pending_ = admin_pending_ = false;
    }
    if (admin_pending_) SaveDefaultOptions();
  }
  return allowed;
}

void MainWindow::FinishClosing() {
  // Guarded so that the logout entry is written and the options are released once, whatever path
  // closes the window.
  if (closed_) return;
  closed_ = true;
  EndLoginLog();
  options_.reset();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Once closed, later close events are accepted without asking again.
  if (closed_ || CanClose()) {
    FinishClosing();
    event->accept();
    // The program ends with its main window, whatever other windows are open.
    QCoreApplication::quit();
  } else {
    event->ignore();
  }
}

void MainWindow::Run(QAction* command) {
  // Disabled commands are ignored, so a click does only what the menu would allow.
  if (command->isEnabled()) command->trigger();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::MouseButtonPress;
  const bool release = event->type() == QEvent::MouseButtonRelease;
  if (press || release) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QWidget* viewport = static_cast<QWidget*>(watched);
    // The viewport's parent is the list, so `at` is in list coordinates; the press handler maps it
    // back to the viewport to find the item under it.
    const QPoint at = viewport->mapTo(viewport->parentWidget(), mouse->position().toPoint());
    if (watched == loaded_image_list_->viewport()) {
      press ? OnLoadedImageListPress(mouse->button(), at) : OnLoadedImageListRelease(mouse->button(), at);
    } else if (watched == directory_list_->viewport()) {
      press ? OnDirectoryListPress(mouse->button()) : OnDirectoryListRelease(mouse->button(), at);
    }
  }
  // The event still goes on to the list, so normal selection happens as usual.
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::OnLoadedImageListPress(Qt::MouseButton button, QPoint at) {
  QListWidget& list = *loaded_image_list_;
  // With nothing selected, the first row becomes current, so a right click on empty space still
  // leaves an image selected.
  if (list.count() > 0 && list.selectedItems().isEmpty()) list.setCurrentRow(0);
  const bool on_entry = list.itemAt(list.viewport()->mapFrom(&list, at)) != nullptr;
  // A left press arms only on an entry and a right press arms anywhere; the release must match the
  // armed button, or nothing happens.
  loaded_image_list_armed_ = button == Qt::RightButton || (button == Qt::LeftButton && on_entry) ? button : Qt::NoButton;
}

void MainWindow::OnLoadedImageListRelease(Qt::MouseButton button, QPoint at) {
  // exchange disarms on every release, so one press triggers at most one action.
  const Qt::MouseButton armed = std::exchange(loaded_image_list_armed_, Qt::NoButton);
  if (armed != button) return;
  if (button == Qt::LeftButton) {
    loaded_image_list_->setToolTip(QString());  // the student has found how to open an image
    Run(menu_.display_image);
  } else if (button == Qt::RightButton) {
    menu_.image_list_popup->popup(PopupPosition(*loaded_image_list_, at));
  }
}

void MainWindow::OnDirectoryListPress(Qt::MouseButton button) {
  directory_list_armed_ = button == Qt::RightButton ? button : Qt::NoButton;
}

void MainWindow::OnDirectoryListRelease(Qt::MouseButton button, QPoint at) {
  const Qt::MouseButton armed = std::exchange(directory_list_armed_, Qt::NoButton);
  // The popup needs a right press and a right release on a list that is not empty.
  if (armed == Qt::RightButton && button == Qt::RightButton && directory_list_->count() > 0) {
    menu_.directory_popup->popup(PopupPosition(*directory_list_, at));
  }
}

QPoint MainWindow::PopupPosition(const QListWidget& list, QPoint at) const {
  // A release at (5, 5) in a list at (10, 100), with the frame at (0, 0), gives (35, 165).
  return frameGeometry().topLeft() + at + list.pos() + QPoint(20, 60);
}

void MainWindow::LoadFaceBitmap(const std::string& file) {
  // A missing or unreadable bitmap paints nothing.
  face_bitmap_ = QImage(PathToQString(file));
}

const QImage& MainWindow::FaceBitmap() {
  // In state 1 the title bitmap replaces the logo on the first paint; title_loaded_ keeps it from
  // being reloaded.
  if (display_state_ == 1 && !title_loaded_) {
    title_loaded_ = true;
    LoadFaceBitmap(working_.ProgramFolder + working_.TitleFile);
  }
  // State 2 drops the bitmap, so the face paints nothing while the lists show.
  if (display_state_ == 2) face_bitmap_ = QImage();
  return face_bitmap_;
}

void MainWindow::PaintFace(QPainter& painter) {
  const QImage& bitmap = FaceBitmap();
  if (!bitmap.isNull()) painter.drawImage(0, 0, bitmap);
}

}  // namespace ombra
