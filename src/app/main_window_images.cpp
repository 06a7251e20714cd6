// The main window's image directory and loaded-image list: loading a
// station's directory and its images, rearranging, saving, printing and
// animating the loaded images.

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QTimer>

#include "app/animation_rate.h"
#include "app/animation_rate_dialog.h"
#include "app/image_list_file.h"
#include "app/image_load_run.h"
#include "app/image_view.h"
#include "app/list_print_heading.h"
#include "app/load_progress_text.h"
#include "app/main_window.h"
#include "app/progress_dialog.h"
#include "app/site_selection_dialog.h"
#include "foundation/file_io.h"
#include "platform/os.h"
#include "platform/qt_text.h"
#include "platform/ui.h"
#include "reports/listing_printer.h"
#include "reports/report_search.h"
#include "reports/save_pattern.h"
#include "reports/search_text_dialog.h"
#include "widgets/led.h"

namespace ombra {
namespace {

// Copies each row's text, top to bottom, into plain strings, so searching and printing work on the
// list exactly as it is shown, including lines refreshed after loads or cuts. An empty list gives
// an empty vector.
std::vector<std::string> LinesOf(const QListWidget& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.count(); ++i) lines.push_back(FromQString(list.item(i)->text()));
  return lines;
}

}  // namespace

// Connects the directory, image-list, image and animation commands to their handlers, then creates
// the dialogs and the animation timer as children of the window. The menu actions must already
// exist, so this runs after BuildMenus has filled menu_.
void MainWindow::BuildImageCommands() {
  const auto bind = [this](QAction* action, void (MainWindow::*handler)()) {
    connect(action, &QAction::triggered, this, handler);
  };
  MainMenu& m = menu_;
  bind(m.load_directory, &MainWindow::OnLoadDirectory);
  bind(m.search_directory, &MainWindow::OnSearchDirectory);
  // The directory pop-up has its own search and print actions, bound to the same handlers as the
  // menu ones.
  bind(m.search_directory_list, &MainWindow::OnSearchDirectory);
  bind(m.print_directory, &MainWindow::OnPrintDirectory);
  bind(m.print_directory_list, &MainWindow::OnPrintDirectory);
  bind(m.select_all, &MainWindow::OnSelectAll);
  bind(m.load_selected_images, &MainWindow::OnLoadSelectedImages);
  bind(m.popup_load_selected_images, &MainWindow::OnLoadSelectedImages);
  bind(m.load_list, &MainWindow::OnLoadList);
  bind(m.save_list, &MainWindow::OnSaveList);
  bind(m.print_list, &MainWindow::OnPrintList);
  bind(m.display_image, &MainWindow::OnDisplayImage);
  bind(m.cut, &MainWindow::OnCut);
  bind(m.paste, &MainWindow::OnPaste);
  bind(m.paste_last, &MainWindow::OnPasteLast);
  bind(m.sort_image_list, &MainWindow::OnSortImageList);
  bind(m.clear_all_images, &MainWindow::OnClearAllImages);
  bind(m.animation_on, &MainWindow::OnAnimationOn);
  bind(m.animation_off, &MainWindow::OnAnimationOff);
  bind(m.set_animation_rate, &MainWindow::OnSetAnimationRate);

  // The heading is passed as a function, so the login names, table number and clock are read each
  // time it is called, not when the dialog is built.
  const auto heading = [this] { return ListPrintHeading(login_, working_.LabTableNumber, os_.Now()); };
  site_selection_ = new SiteSelectionDialog(ui_, heading, this);
  progress_ = new ProgressDialog(ui_, os_, this);
  progress_->setObjectName("progressDialog");
  animation_rate_ = new AnimationRateDialog(ui_, this);
  search_dialog_ = new SearchTextDialog(this);
  image_timer_ = new QTimer(this);
  // The interval is set but the timer is not started here. OnAnimationOn starts it, and
  // OnSetAnimationRate changes the interval later.
  image_timer_->setInterval(kDefaultAnimationIntervalMs);
  connect(image_timer_, &QTimer::timeout, this, &MainWindow::OnImageTimer);
}

// --- the directory ---

void MainWindow::OnLoadDirectory() {
  // The station list is rebuilt from the current dataset, planet code and images folder each time,
  // so a dataset changed since the last load is reflected.
  site_selection_->Prepare(
      BuildSiteSelectionList(exercise_.CurrentDataset, exercise_.PlanetCode, exercise_.ImagesFolder));
  if (ui_.RunModal(*site_selection_) != QDialog::Accepted) return;
  // The chosen station is stored before the file is checked, so it stays current even when its
  // directory file turns out to be missing.
  exercise_.CurrentStation = site_selection_->ChosenStation();
  BusyCursor busy(ui_);
  const std::string file =
      StationDirectoryFile(exercise_.ImagesFolder, exercise_.CurrentDataset, exercise_.CurrentStation);
  if (!FileExists(file)) {
    ui_.ShowMessage(DirectoryMissingMessage(file));
    return;
  }
  std::vector<UserMessage> messages;
  // ChangeFor decides from the file path. ClearImagesThenRead drops every loaded image without
  // asking, empties the directory and its list, and then falls through to read the new file. Read
  // only reads. None keeps the directory already read.
  switch (image_directory_.ChangeFor(file)) {
    case DirectoryChange::ClearImagesThenRead:
      ClearAllImages(false);
      image_directory_.Reset();
      directory_list_->clear();
      [[fallthrough]];
    case DirectoryChange::Read:
      messages = image_directory_.Read(file);
      break;
    case DirectoryChange::None:
      break;
  }
  // Messages are collected by Read and shown in order afterwards. With DirectoryChange::None the
  // vector stays empty.
  for (const UserMessage& message : messages) ui_.ShowMessage(message);
  // This check also runs for DirectoryChange::None, so a directory that was never read
  // successfully still gives the inaccessible message and is not redrawn.
  if (!image_directory_.IsRead()) {
    ui_.ShowMessage(ImagesInaccessibleMessage());
    return;
  }
  ShowDirectory();
  // The search state is reset so the first search in the new directory starts from the top. The
  // mode is Cancelled, the text empty and matching ignores case.
  search_dialog_->SearchText.clear();
  search_dialog_->SearchMode = SearchTextDialog::Cancelled;
  search_dialog_->CaseDependent = false;
}

// Rebuilds the visible directory from image_directory_'s lines, then enables or disables the
// commands that need at least one line.
void MainWindow::ShowDirectory() {
  directory_list_->clear();
  for (const std::string& line : image_directory_.Lines()) directory_list_->addItem(ToQString(line));
  SetDirectoryCommands();
}

// One flag drives every directory command, both menus and the Image List submenu. All are enabled
// only when the list has rows.
void MainWindow::SetDirectoryCommands() {
  const bool lines = directory_list_->count() > 0;
  MainMenu& m = menu_;
  for (QAction* command : {m.load_selected_images, m.popup_load_selected_images, m.select_all, m.search_directory,
                           m.search_directory_list, m.print_directory, m.print_directory_list,
                           m.image_list->menuAction()}) {
    command->setEnabled(lines);
  }
}

// Redraws one directory row from its entry, for example after its loaded mark changes. A line
// outside either the visible list or the entry vector is ignored silently.
void MainWindow::RefreshDirectoryLine(int line) {
  const std::vector<DirEntry>& entries = image_directory_.Entries();
  if (line < 0 || line >= directory_list_->count() || line >= static_cast<int>(entries.size())) return;
  directory_list_->item(line)->setText(ToQString(DirectoryLine(entries[static_cast<std::size_t>(line)])));
}

void MainWindow::OnSelectAll() { directory_list_->selectAll(); }

// The dialog is reused, so it opens with the previous text and options. FromTop searches from row
// 0. Any other mode starts after the current row: with row 4 current it starts at 5, and with no
// current row (-1) it starts at 0.
void MainWindow::OnSearchDirectory() {
  SearchTextDialog& dialog = *search_dialog_;
  dialog.setWindowTitle("Find Text String");
  ui_.RunModal(dialog);
  if (dialog.SearchMode == SearchTextDialog::Cancelled) return;
  const int start = dialog.SearchMode == SearchTextDialog::FromTop ? 0 : directory_list_->currentRow() + 1;
  const std::optional<int> found = FindInLines(LinesOf(*directory_list_), start, dialog.SearchText, dialog.CaseDependent);
  if (!found) {
    ui_.ShowMessage({"\"" + dialog.SearchText + "\" Not Found.", "String Not Found", MsgIcon::Information,
                     MsgButtons::Ok});
    return;
  }
  directory_list_->setCurrentRow(*found);
  // The match is made current and scrolled to the top of the view so it stays visible.
  directory_list_->scrollToItem(directory_list_->item(*found), QAbstractItemView::PositionAtTop);
  directory_list_->repaint();
}

void MainWindow::OnPrintDirectory() { PrintListBox(*directory_list_, "Directory of Solar Image Database"); }
void MainWindow::OnPrintList() { PrintListBox(*loaded_image_list_, "List of Loaded Images"); }

// Prints the rows of a list under a heading built at print time. Cancelling the printer setup
// prints nothing. The window is disabled while PrintListing runs, so no command can change the
// list mid-print, and enabled again afterwards.
void MainWindow::PrintListBox(const QListWidget& list, const std::string& title) {
  QPrinter printer(QPrinter::HighResolution);
  if (!ui_.SetUpPrinter(printer)) return;
  BusyCursor busy(ui_);
  setEnabled(false);
  PrintListing(printer, ListPrintHeading(login_, working_.LabTableNumber, os_.Now()),
               {FromQString(windowTitle()), title}, LinesOf(list));
  setEnabled(true);
}

// --- loading images ---

void MainWindow::OnLoadSelectedImages() {
  // Rows are collected in ascending order, whatever order they were selected in.
  std::vector<int> lines;
  for (int i = 0; i < directory_list_->count(); ++i) {
    if (directory_list_->item(i)->isSelected()) lines.push_back(i);
  }
  // The message is shown both when no row is selected and when the directory has no entries behind
  // its lines.
  if (lines.empty() || image_directory_.Entries().empty()) {
    ui_.ShowMessage(NoImagesSelectedMessage());
    return;
  }
  LoadDirectoryLines(std::move(lines));
}

// Loads the given directory lines one ImageLoadRun step at a time. The progress dialog is used
// only for more than one line, so a single image or each line of a loaded list loads without it.
void MainWindow::LoadDirectoryLines(std::vector<int> lines) {
  // The progress dialog lets commands through between images; another load
  // among them would run inside this one.
  if (loading_) return;
  loading_ = true;
  const bool with_progress = lines.size() > 1;
  ImageLoadRun run(std::move(lines), StationFolder(exercise_.ImagesFolder, exercise_.CurrentStation));
  if (with_progress) progress_->Start(kLoadProgressCaption, kLoadCancelQuestion, run.Total());
  const ImageReader reader = MakeImageReader();
  while (!run.Done()) {
    // The next file name is only used to label the progress step. Cancelling in the dialog ends
    // the loop before that image is read. When there is no name, the step still runs.
    if (const std::optional<std::string> name = run.NextFileName(image_directory_); name && with_progress) {
      progress_->Step(*name, run.Count());
      if (!progress_->Running()) break;
    }
    ShowLoadStep(run.Step(image_directory_, loaded_images_, reader));
  }
  // The guard is cleared right after the loop, so the early return for zero loaded images leaves
  // it false too.
  loading_ = false;
  if (run.Count() == 0) return;
  menu_.save_list->setEnabled(true);
  menu_.print_list->setEnabled(true);
  // Animation needs at least two images. With one loaded, both the Animation submenu and the
  // view's animation are disabled.
  const bool animation = loaded_image_list_->count() >= 2;
  menu_.animation->menuAction()->setEnabled(animation);
  if (image_view_ != nullptr) image_view_->SetAnimationEnabled(animation);
  directory_list_->setToolTip(QString());
  // A last step with an empty name shows the final count before the dialog closes.
  if (with_progress) {
    progress_->Step("", run.Count());
    progress_->Finish();
  }
  UpdateSortIndicator();
}

// Applies one load step to the window. The new image's line is inserted at the same position the
// image took in loaded_images_, keeping the list and the images aligned index for index. It is
// then selected and shown.
void MainWindow::ShowLoadStep(const ImageLoadStep& step) {
  if (step.beep) ui_.Beep();
  if (step.list_position) {
    const int position = *step.list_position;
    loaded_image_list_->insertItem(position, ToQString(LoadedImageLine(loaded_images_.Image(position))));
    loaded_image_list_->setCurrentRow(position);
    ShowSelectedImage();
  }
  for (const UserMessage& message : step.messages) ui_.ShowMessage(message);
  // Only a step that marked its directory line redraws that row, so the loaded mark appears at
  // once.
  if (step.marked) RefreshDirectoryLine(step.directory_line);
  menu_.images->menuAction()->setEnabled(loaded_images_.Count() > 0);
  UpdateSortIndicator();
}

// Returns a loader that captures the window. Each call builds an image with the work folder and
// display defaults and routes its messages, with optional beep, through ui_. A failed
// LoadFitsImage gives nullptr, so the run sees the failure.
ImageReader MainWindow::MakeImageReader() {
  return [this](const std::string& path) -> std::unique_ptr<FitsImage> {
    auto image = std::make_unique<FitsImage>(ImageFileEnv{work_folder_, working_.DisplayDefaults});
    const MessageHandler messages = [this](const UserMessage& message, bool beep) {
      if (beep) ui_.Beep();
      return ui_.ShowMessage(message);
    };
    if (!LoadFitsImage(*image, path, messages)) return nullptr;
    return image;
  };
}

// Does nothing when there is no view, no current row (-1) or the row is past the loaded images.
void MainWindow::ShowSelectedImage() {
  const int row = loaded_image_list_->currentRow();
  if (image_view_ != nullptr && row >= 0 && row < loaded_images_.Count()) {
    image_view_->ShowImage(loaded_images_.Image(row));
  }
}

// With images loaded but none selected, the first is selected so something is shown.
void MainWindow::OnDisplayImage() {
  if (loaded_image_list_->count() > 0 && loaded_image_list_->currentRow() < 0) loaded_image_list_->setCurrentRow(0);
  ShowSelectedImage();
}

// --- rearranging the loaded images ---

void MainWindow::OnCut() {
  // The current row is the image cut. With no current row, nothing happens.
  const int k = loaded_image_list_->currentRow();
  if (k < 0 || k >= loaded_images_.Count()) return;
  // The view is closed first if it shows the image being cut, so it never shows an image that is
  // no longer in the list.
  if (image_view_ != nullptr && image_view_->IsShowing(loaded_images_.Image(k))) image_view_->CloseView();
  const std::optional<std::int32_t> line = loaded_images_.Cut(k);
  // takeItem hands the item to the caller, so it is deleted here.
  delete loaded_image_list_->takeItem(k);
  // The selection moves to the row above: cutting row 3 selects row 2. Cutting row 0 selects the
  // new row 0. When the list becomes empty, the Images menu is disabled.
  if (k >= 1) {
    loaded_image_list_->setCurrentRow(k - 1);
  } else if (loaded_image_list_->count() > 0) {
    loaded_image_list_->setCurrentRow(0);
  } else {
    menu_.images->menuAction()->setEnabled(false);
  }
  // Cut gives back the image's directory line when it has one. That row is redrawn only if its
  // loaded mark actually changed.
  if (line && image_directory_.SetLoaded(*line, false)) RefreshDirectoryLine(*line);
  // Enabling paste here and disabling it in PasteAt means one cut image can be pasted once, before
  // the next cut.
  SetPasteEnabled(true);
  UpdateSortIndicator();
}

// Paste inserts at the current row, before the selected image. Paste Last uses the count, which
// appends after the last image.
void MainWindow::OnPaste() { PasteAt(loaded_image_list_->currentRow()); }
void MainWindow::OnPasteLast() { PasteAt(loaded_image_list_->count()); }

// When loaded_images_ refuses the paste, the list and menus stay as they are. Otherwise the
// image's ImageTag names its directory line, which is marked loaded again.
void MainWindow::PasteAt(int position) {
  if (!loaded_images_.Paste(position)) return;
  const FitsImage& image = loaded_images_.Image(position);
  loaded_image_list_->insertItem(position, ToQString(LoadedImageLine(image)));
  loaded_image_list_->setCurrentRow(position);
  if (image_directory_.SetLoaded(image.ImageTag, true)) RefreshDirectoryLine(image.ImageTag);
  menu_.images->menuAction()->setEnabled(true);
  SetPasteEnabled(false);
  UpdateSortIndicator();
}

void MainWindow::SetPasteEnabled(bool enabled) {
  menu_.paste->setEnabled(enabled);
  menu_.paste_last->setEnabled(enabled);
}

// When Sort reports no change, the list is left alone. Otherwise every line is rebuilt in the new
// order and the last row is selected and shown.
void MainWindow::OnSortImageList() {
  if (!loaded_images_.Sort()) return;
  loaded_image_list_->clear();
  for (const std::string& line : loaded_images_.Lines()) loaded_image_list_->addItem(ToQString(line));
  loaded_image_list_->setCurrentRow(loaded_image_list_->count() - 1);
  ShowSelectedImage();
  UpdateSortIndicator();
}

// With ask set, anything but Yes keeps the images. Callers that are replacing the images pass
// false and clear without asking.
void MainWindow::ClearAllImages(bool ask) {
  if (ask && ui_.ShowMessage({"Are You Sure You Want to Remove all the Images?", "Verify Clear Images",
                              MsgIcon::Question, MsgButtons::YesNo}) != MsgAnswer::Yes) {
    return;
  }
  // The view lets go of its image before the images are freed.
  if (image_view_ != nullptr && !image_view_->FirstImagePending()) image_view_->CloseView();
  loaded_images_.Clear();
  loaded_image_list_->clear();
  image_directory_.ClearLoaded();
  // Every directory row is redrawn because ClearLoaded may have changed any of their loaded marks.
  for (int i = 0; i < directory_list_->count(); ++i) RefreshDirectoryLine(i);
  for (QAction* command : {menu_.images->menuAction(), menu_.save_list, menu_.print_list}) command->setEnabled(false);
  SetPasteEnabled(false);
  UpdateSortIndicator();
}

// The LED is dark when no images are loaded, red when they are not sorted and green otherwise.
// Sorting is enabled only while the images are unsorted.
void MainWindow::UpdateSortIndicator() {
  const SortState state = loaded_images_.SortIndicator();
  sort_led_->SetLit(state != SortState::Empty);
  sort_led_->SetColor(state == SortState::NotSorted ? QColor(0xFF, 0x00, 0x00) : QColor(0x00, 0xFF, 0x00));
  menu_.sort_image_list->setEnabled(state == SortState::NotSorted);
}

// --- image list files ---

FileDialogRequest MainWindow::ImageListRequest(const char* title, const char* filter) const {
  // The dialog opens in the folder and name last used for a list. Before any list is saved or
  // loaded, it uses the work folder and a name made from the planet code.
  FileDialogRequest request;
  request.title = title;
  request.folder = list_folder_.empty() ? work_folder_ : list_folder_;
  request.file_name = list_name_.empty() ? DefaultImageListName(exercise_.PlanetCode) : list_name_;
  request.filter = filter;
  request.default_ext = "*.LST";
  return request;
}

void MainWindow::OnSaveList() {
  const SaveOutcome saved =
      SaveWithDialog(ui_, ImageListRequest("Save Image List", "Solar Rotation Image Lists|*.LST"),
                     {"Image List Written to ", "Image List File Written"}, CrLfText(loaded_images_.Lines()));
  // A cancelled dialog gives no path and changes nothing. A chosen path is remembered even if
  // writing failed, but Save is disabled only after a successful write.
  if (!saved.path) return;
  list_folder_ = FolderOf(*saved.path);
  list_name_ = NameOf(*saved.path);
  if (saved.written) menu_.save_list->setEnabled(false);
}

void MainWindow::OnLoadList() {
  std::optional<std::string> path;
  const FileDialogRequest request = ImageListRequest("Load Image List", "Transit Image Lists|*.LST");
  // A name that does not exist is reported and the dialog opens again, until an existing file is
  // chosen or the dialog is cancelled.
  while (true) {
    path = ui_.GetOpenFileName(request);
    if (!path) return;
    if (FileExists(*path)) break;
    ui_.ShowMessage(ImageListNotFoundMessage(*path));
  }
  // The loaded images are dropped without asking, and the list name is remembered, before the file
  // is read, so a failed read leaves no images.
  ClearAllImages(false);
  list_folder_ = FolderOf(*path);
  list_name_ = NameOf(*path);
  const ImageListContents contents = ReadImageList(*path);
  if (contents.failure) {
    ui_.ShowMessage(*contents.failure);
    return;
  }
  // Each list line that matches a directory line is selected alone and loaded on its own. Lines
  // with no match are skipped without a message.
  for (const std::string& line : contents.lines) {
    const std::optional<int> match = MatchDirectoryLine(line, image_directory_.Lines());
    if (!match) continue;
    directory_list_->clearSelection();
    directory_list_->item(*match)->setSelected(true);
    LoadDirectoryLines({*match});
  }
  // The loaded images match the file just read, so Save starts disabled.
  menu_.save_list->setEnabled(false);
  menu_.print_list->setEnabled(true);
  UpdateSortIndicator();
}

// --- animation ---

void MainWindow::OnAnimationOn() {
  // Starts the timer only when images are loaded, and swaps which of On and Off is enabled.
  if (loaded_image_list_->count() == 0) return;
  if (image_view_ != nullptr) image_view_->SetAnimating(true);
  animation_stopped_ = false;
  image_timer_->start();
  menu_.animation_on->setEnabled(false);
  menu_.animation_off->setEnabled(true);
}

void MainWindow::OnAnimationOff() {
  if (image_view_ != nullptr) image_view_->SetAnimating(false);
  animation_stopped_ = true;  // the timer stops at its next tick
  menu_.animation_on->setEnabled(true);
  menu_.animation_off->setEnabled(false);
}

// Each tick either stops the timer after Off, or moves to the row NextAnimationLine gives and
// shows it. A negative result leaves the selection where it is.
void MainWindow::OnImageTimer() {
  if (animation_stopped_) {
    image_timer_->stop();
    return;
  }
  const int next = NextAnimationLine(loaded_image_list_->currentRow(), loaded_image_list_->count());
  if (next < 0) return;
  loaded_image_list_->setCurrentRow(next);
  ShowSelectedImage();
}

// The dialog opens with the current interval. Only an accepted dialog changes it, and a running
// timer takes the new interval.
void MainWindow::OnSetAnimationRate() {
  animation_rate_->SetInterval(image_timer_->interval());
  if (ui_.RunModal(*animation_rate_) == QDialog::Accepted) image_timer_->setInterval(animation_rate_->Interval());
}

}  // namespace ombra
