#pragma once
// MainWindow: the main window. It runs the start-up checks, owns the
// options and their working copy, the login record and the dataset in use,
// carries every main-menu command and decides what closing asks.

#include <QImage>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "app/exercise.h"
#include "app/image_directory.h"
#include "app/loaded_images.h"
#include "app/login_log.h"
#include "app/login_rec.h"
#include "app/ombra_constants.h"
#include "config/options.h"
#include "config/options_startup.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QTimer;

namespace ombra {

class AnimationRateDialog;
struct FileDialogRequest;
struct ImageLoadStep;
class ImageView;
class Led;
class ProgressDialog;
class RunSelectionDialog;
class SearchTextDialog;
class SiteSelectionDialog;
class Os;
class Ui;

// The main window's menu entries and pop-up menus, in menu order. Each
// object name is the member's name in lowerCamelCase, with "Action" added
// for a command and "Menu" for a submenu ("select_dataset" is
// "selectDatasetAction", "run" is "runMenu", "image_list_popup" is
// "imageListPopup").
struct MainMenu {
  // "&File"
  QAction* login;
  QMenu* run;
  QAction* select_dataset;
  QMenu* image_database;
  QMenu* image_directory;
  QAction* load_directory;
  QAction* search_directory;
  QAction* print_directory;
  QAction* select_all;
  QAction* load_selected_images;
  QMenu* image_list;
  QAction* load_list;
  QAction* save_list;
  QAction* print_list;
  QMenu* measurement_data;
  QAction* view_edit_data;
  QAction* save_data;
  QAction* load_data;
  QAction* clear_all_data;
  QAction* preferences_separator;
  QMenu* preferences;
  QAction* options_and_parameters;
  QAction* save_updates;
  QAction* exit;
  // "&Images"
  QMenu* images;
  QAction* display_image;
  QAction* cut;
  QAction* paste;
  QAction* paste_last;
  QAction* sort_image_list;
  QAction* clear_all_images;
  QAction* view_fits_header;
  QMenu* animation;
  QAction* animation_on;
  QAction* animation_off;
  QAction* set_animation_rate;
  // "&Analysis"
  QMenu* analysis;
  QAction* plot_fit_data;
  QAction* spreadsheet;
  // "&Help"
  QMenu* help;
  QAction* on_help;
  QAction* on_help_separator;
  QAction* help_topics;
  QAction* user_help;
  QAction* user_help_separator;
  QMenu* websites;
  QAction* gong_project;
  QAction* project_kova;
  QAction* about;
  // The pop-up menus of the loaded-image list and the directory list.
  QMenu* image_list_popup;
  QMenu* directory_popup;
  QAction* popup_load_selected_images;
  QAction* search_directory_list;
  QAction* print_directory_list;
};

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow(Ui& ui, Os& os, OptionsFolders folders);
  ~MainWindow() override;

  // Start-up, in the order the program needs it. Afterwards
  // TerminateRequested() tells whether the program must end at once.
  void StartUp();
  bool TerminateRequested() const { return terminate_requested_; }

  // Menu commands.
  void OnLogin();
  void OnSelectDataset();
  void OnOptionsAndParameters();
  void OnSaveUpdates();
  void OnSaveData();
  void OnExit() { close(); }
  void OnAbout();
  void OnGongProject();
  void OnProjectKova();
  // The image directory and the loaded-image list (main_window_images.cpp).
  void OnLoadDirectory();
  void OnLoadSelectedImages();
  void OnDisplayImage();
  void OnCut();
  void OnPaste();
  void OnPasteLast();
  void OnSortImageList();
  void OnClearAllImages() { ClearAllImages(true); }
  void OnSelectAll();
  void OnSearchDirectory();
  void OnPrintDirectory();
  void OnPrintList();
  void OnLoadList();
  void OnSaveList();
  void OnAnimationOn();
  void OnAnimationOff();
  void OnSetAnimationRate();
  void OnImageTimer();
  // Removes every loaded image, asking first when `ask`.
  void ClearAllImages(bool ask);
  void UpdateSortIndicator();

  void StartExercise();
  bool LocateDatasetImages();
  void OptionsChanged();
  void SaveDefaultOptions();
  // Whether the window may close: asks what closing needs asked (unsaved
  // data, the end of the exercise, pending option saves).
  bool CanClose();

  // State the other windows read and set.
  int DisplayState() const { return display_state_; }
  bool DataSaved() const { return data_saved_; }
  void SetDataSaved(bool saved) { data_saved_ = saved; }
  bool LoggedIn() const { return logged_in_; }
  bool OptionsAccess() const { return options_access_; }
  bool OptionsPending() const { return options_pending_; }
  bool AdminPending() const { return admin_pending_; }
  bool QuitConfirmed() const { return quit_confirmed_; }
  const std::string& WorkFolder() const { return work_folder_; }
  const LoginRec& Login() const { return login_; }
  // The working copy every option is read from, and the options object it is saved through.
  Options& WorkingOptions() { return working_; }
  OptionsFile* OptionsObject() { return options_.get(); }
  ExerciseState& Exercise() { return exercise_; }
  RunSelectionDialog& RunSelection() { return *run_selection_; }
  SiteSelectionDialog& SiteSelection() { return *site_selection_; }
  ProgressDialog& Progress() { return *progress_; }
  AnimationRateDialog& AnimationRate() { return *animation_rate_; }
  // The program's one search dialog.
  SearchTextDialog& SearchDialog() { return *search_dialog_; }
  ImageDirectory& Directory() { return image_directory_; }
  LoadedImages& Images() { return loaded_images_; }
  QTimer& ImageTimer() { return *image_timer_; }
  // The measurement window that shows the loaded images.
  void SetImageView(ImageView* view) { image_view_ = view; }
  // Commands of the image, measurement and analysis windows that the main
  // window runs; each asks its own question when it has something to clear.
  struct CommandHooks {
    std::function<void()> save_data;        // "&Save Data"
    std::function<void()> clear_data;       // "&Clear all Data..."
    std::function<void()> reset_fits;       // forget the fitted tracks
  };
  void SetCommandHooks(CommandHooks hooks) { hooks_ = std::move(hooks); }
  // For the windows that set one hook, or enable and run the menu entries.
  CommandHooks& Hooks() { return hooks_; }
  MainMenu& Menu() { return menu_; }
  // The seam of the options dialog: runs it on the options, true on OK.
  void SetOptionsDialog(std::function<bool(Options&)> dialog);

  // The bitmap the face shows in the current state: logo, title (loaded once) or none.
  const QImage& FaceBitmap();
  // Where a list's pop-up menu opens for a mouse release at `at` (in the
  // list): that point offset by the list's left + 20 and top + 60 from the
  // window's top-left corner.
  QPoint PopupPosition(const QListWidget& list, QPoint at) const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // The mouse on the two lists.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Face;
  void BuildMenus();
  void BuildFace();
  QAction* AddAction(QMenu* menu, const char* name, const char* caption, void (MainWindow::*handler)() = nullptr);
  QMenu* AddMenu(QMenu* parent, const char* name, const char* caption);
  QAction* AddSeparator(QMenu* menu, const char* name);
  void FinishClosing();
  // Runs a menu command as its entry would, when the entry is enabled.
  void Run(QAction* command);
  void OnLoadedImageListPress(Qt::MouseButton button, QPoint at);
  void OnLoadedImageListRelease(Qt::MouseButton button, QPoint at);
  void OnDirectoryListPress(Qt::MouseButton button);
  void OnDirectoryListRelease(Qt::MouseButton button, QPoint at);
  void SetUpHelpMenu();
  void ShowPreferences(bool shown);
  void ShowWebPage(const std::string& address);
  void ShowExerciseLists(bool shown);
  void LoadFaceBitmap(const std::string& file);
  void PaintFace(QPainter& painter);
  void RequestTerminate() { terminate_requested_ = true; }
  // The login log: a new one with its login entry at each start of the
  // exercise; the last one writes the logout entry at closing.
  void StartLoginLog();
  void EndLoginLog();
  void BuildImageCommands();
  void ShowDirectory();
  void SetDirectoryCommands();
  void RefreshDirectoryLine(int line);
  // Loads the directory lines (a progress dialog for more than one) as
  // "Load Selected Image(s)" does.
  void LoadDirectoryLines(std::vector<int> lines);
  void ShowLoadStep(const ImageLoadStep& step);
  ImageReader MakeImageReader();
  void ShowSelectedImage();
  void PasteAt(int position);
  void SetPasteEnabled(bool enabled);
  void PrintListBox(const QListWidget& list, const std::string& title);
  FileDialogRequest ImageListRequest(const char* title, const char* filter) const;

  Ui& ui_;
  Os& os_;
  OptionsFolders folders_;
  std::unique_ptr<OptionsFile> options_;
  Options working_;
  LoginRec login_;
  std::unique_ptr<LoginLog> login_log_;
  std::string work_folder_;
  QImage face_bitmap_;
  bool title_loaded_ = false;
  CommandHooks hooks_;
  ExerciseState exercise_;
  RunSelectionDialog* run_selection_ = nullptr;
  std::function<bool(Options&)> options_dialog_;
  SiteSelectionDialog* site_selection_ = nullptr;
  ProgressDialog* progress_ = nullptr;
  AnimationRateDialog* animation_rate_ = nullptr;
  SearchTextDialog* search_dialog_ = nullptr;
  ImageView* image_view_ = nullptr;
  ImageDirectory image_directory_;
  LoadedImages loaded_images_;
  QTimer* image_timer_ = nullptr;
  bool animation_stopped_ = true;
  bool loading_ = false;
  // The image list file last loaded or saved.
  std::string list_folder_;
  std::string list_name_;

  int display_state_ = 0;
  bool logged_in_ = false;
  bool options_access_ = false;
  bool data_saved_ = true;
  bool quit_confirmed_ = false;
  bool options_pending_ = false;
  bool admin_pending_ = false;
  bool terminate_requested_ = false;
  bool closed_ = false;
  // A press armed the click its release completes.
  Qt::MouseButton loaded_image_list_armed_ = Qt::NoButton;
  Qt::MouseButton directory_list_armed_ = Qt::NoButton;

  MainMenu menu_;
  QWidget* face_ = nullptr;  // a Face
  QListWidget* loaded_image_list_ = nullptr;
  QListWidget* directory_list_ = nullptr;
  QLabel* image_list_label_ = nullptr;
  QLabel* directory_label_ = nullptr;
  QLabel* sorted_label_ = nullptr;
  Led* sort_led_ = nullptr;
};

}  // namespace ombra
