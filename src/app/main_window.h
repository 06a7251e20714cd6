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
#include "app/login_rec.h"
#include "app/ombra_constants.h"
#include "config/options.h"
#include "config/options_startup.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;

namespace ombra {

class Led;
class RunSelectionDialog;
class Os;
class Ui;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow(Ui& ui, Os& os, OptionsFolders folders);
  ~MainWindow() override;

  // Start-up, in the order the program needs it. Afterwards
  // TerminateRequested() tells whether the program must end at once.
  void FormCreate();
  bool TerminateRequested() const { return terminate_requested_; }

  // Handlers.
  void Login1Click();
  void StartExercise();
  void Run1Click();
  bool LocateDatasetImages();
  void Parameters1Click();
  void OptionsChanged();
  void SaveUpdates1Click();
  void SaveDefaultOptions();
  void SaveData1Click();
  void Exit1Click() { close(); }
  void AboutThisExercise1Click();
  void GONGProject1Click();
  void ProjectKOVA1Click();
  // Closing: whether the window may close, and what happens when it does.
  bool FormCloseQuery();
  void FormClose();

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
  // Commands of the image, measurement and analysis windows that the main
  // window runs; each asks its own question when it has something to clear.
  struct CommandHooks {
    std::function<void()> save_data;        // SaveData1Click
    std::function<void()> clear_images;     // ClearAllImages1Click
    std::function<void()> clear_data;       // ClearallData1Click
    std::function<void()> reset_fits;       // ResetFits
  };
  void SetCommandHooks(CommandHooks hooks) { hooks_ = std::move(hooks); }
  // The seam of the options dialog: runs it on the options, true on OK.
  void SetOptionsDialog(std::function<bool(Options&)> dialog);

  QAction* action(const char* object_name) const;
  QMenu* menu(const char* object_name) const;
  // The bitmap the face shows in the current state: logo, title (loaded once) or none.
  const QImage& FaceBitmap();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  class Face;
  void BuildMenus();
  void BuildFace();
  QAction* AddAction(QMenu* menu, const char* name, const char* caption, void (MainWindow::*handler)());
  QMenu* AddMenu(QMenu* parent, const char* name, const char* caption);
  void SetUpHelpMenu();
  void ShowPreferences(bool shown);
  void ShowWebPage(const std::string& address);
  void ShowExerciseLists();
  void LoadFaceBitmap(const std::string& file);
  void PaintFace(QPainter& painter);
  void RequestTerminate() { terminate_requested_ = true; }

  Ui& ui_;
  Os& os_;
  OptionsFolders folders_;
  std::unique_ptr<OptionsFile> options_;
  Options working_;
  LoginRec login_;
  std::string work_folder_;
  QImage face_bitmap_;
  bool title_loaded_ = false;
  CommandHooks hooks_;
  ExerciseState exercise_;
  RunSelectionDialog* run_selection_ = nullptr;
  std::function<bool(Options&)> options_dialog_;

  int display_state_ = 0;
  bool logged_in_ = false;
  bool options_access_ = false;
  bool data_saved_ = true;
  bool quit_confirmed_ = false;
  bool options_pending_ = false;
  bool admin_pending_ = false;
  bool terminate_requested_ = false;
  bool closed_ = false;

  QWidget* face_ = nullptr;  // a Face
  QListWidget* image_list_ = nullptr;  // ImageList1
  QListWidget* list_box_ = nullptr;    // ListBox1
  QLabel* image_list_label_ = nullptr;
  QLabel* directory_label_ = nullptr;
  QLabel* sorted_label_ = nullptr;
  Led* sort_led_ = nullptr;
};

}  // namespace ombra
