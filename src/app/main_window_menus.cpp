// The main window's menus, pop-up menus and face, in their initial state.

#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>

#include "app/main_window.h"
#include "widgets/led.h"

namespace ombra {

// The window face: the logo or title bitmap, later the exercise lists.
class MainWindow::Face : public QWidget {
 public:
  // The face is a child of the window and keeps a reference to it, so the window must outlive it.
  explicit Face(MainWindow& window) : QWidget(&window), window_(window) {}

 protected:
  // All drawing is left to the window's PaintFace, which paints on the face through this painter.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    window_.PaintFace(painter);
  }

 private:
  MainWindow& window_;
};

// A null parent puts the menu on the menu bar. The menu and its menu action get the same object
// name, so either can be found by that name.
QMenu* MainWindow::AddMenu(QMenu* parent, const char* name, const char* caption) {
  QMenu* m = parent != nullptr ? parent->addMenu(caption) : menuBar()->addMenu(caption);
  m->setObjectName(name);
  m->menuAction()->setObjectName(name);
  return m;
}

// Without a handler, the action is only created here. The directory, list, image and animation
// actions are connected in BuildImageCommands.
QAction* MainWindow::AddAction(QMenu* menu, const char* name, const char* caption, void (MainWindow::*handler)()) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  if (handler != nullptr) connect(a, &QAction::triggered, this, handler);
  return a;
}

// The separator gets a name so it can be found among the menu's actions like any command.
QAction* MainWindow::AddSeparator(QMenu* menu, const char* name) {
  QAction* separator = menu->addSeparator();
  separator->setObjectName(name);
  return separator;
}

// Creates every menu and action in display order, stores them in menu_, builds the two pop-ups and
// then disables what the start cannot use yet. Actions and menus are added in the order they
// appear.
void MainWindow::BuildMenus() {
  MainMenu& m = menu_;
  QMenu* file = AddMenu(nullptr, "fileMenu", "&File");
  m.login = AddAction(file, "loginAction", "&Login...", &MainWindow::OnLogin);
  m.run = AddMenu(file, "runMenu", "&Run");
  m.select_dataset = AddAction(m.run, "selectDatasetAction", "Select &Dataset for Run...", &MainWindow::OnSelectDataset);

  m.image_database = AddMenu(file, "imageDatabaseMenu", "Image &Database");
  m.image_directory = AddMenu(m.image_database, "imageDirectoryMenu", "Image &Directory");
  m.load_directory = AddAction(m.image_directory, "loadDirectoryAction", "&Load...");
  m.search_directory = AddAction(m.image_directory, "searchDirectoryAction", "&Search...");
  m.print_directory = AddAction(m.image_directory, "printDirectoryAction", "&Print...");
  m.select_all = AddAction(m.image_database, "selectAllAction", "Select &All");
  m.load_selected_images = AddAction(m.image_database, "loadSelectedImagesAction", "Load Selected &Image(s)");
  m.image_list = AddMenu(m.image_database, "imageListMenu", "Image &List");
  m.load_list = AddAction(m.image_list, "loadListAction", "&Load List...");
  m.save_list = AddAction(m.image_list, "saveListAction", "&Save List...");
  m.print_list = AddAction(m.image_list, "printListAction", "&Print List...");

  m.measurement_data = AddMenu(file, "measurementDataMenu", "&Measurement Data");
  m.view_edit_data = AddAction(m.measurement_data, "viewEditDataAction", "&View/Edit...");
  m.save_data = AddAction(m.measurement_data, "saveDataAction", "&Save Data", &MainWindow::OnSaveData);
  m.load_data = AddAction(m.measurement_data, "loadDataAction", "&Load Data...");
  m.clear_all_data = AddAction(m.measurement_data, "clearAllDataAction", "&Clear all Data...");

  m.preferences_separator = AddSeparator(file, "preferencesSeparator");
  // Preferences is a submenu, not an action, so its visibility is switched through
  // ShowPreferences.
  m.preferences = AddMenu(file, "preferencesMenu", "&Preferences...");
  m.options_and_parameters = AddAction(m.preferences, "optionsAndParametersAction", "&Options and Parameters...",
                                       &MainWindow::OnOptionsAndParameters);
  m.save_updates = AddAction(m.preferences, "saveUpdatesAction", "&Save Updates", &MainWindow::OnSaveUpdates);
  file->addSeparator();
  m.exit = AddAction(file, "exitAction", "E&xit", &MainWindow::OnExit);

  m.images = AddMenu(nullptr, "imagesMenu", "&Images");
  m.display_image = AddAction(m.images, "displayImageAction", "&Display/Measure");
  m.cut = AddAction(m.images, "cutAction", "&Cut");
  m.paste = AddAction(m.images, "pasteAction", "&Paste");
  m.paste_last = AddAction(m.images, "pasteLastAction", "Paste &Last");
  m.sort_image_list = AddAction(m.images, "sortImageListAction", "&Sort Image List");
  m.clear_all_images = AddAction(m.images, "clearAllImagesAction", "Clear &All Images");
  m.view_fits_header = AddAction(m.images, "viewFitsHeaderAction", "View FITS &Header...");
  m.animation = AddMenu(m.images, "animationMenu", "&Animation");
  m.animation_on = AddAction(m.animation, "animationOnAction", "&On");
  m.animation_off = AddAction(m.animation, "animationOffAction", "O&ff");
  m.set_animation_rate = AddAction(m.animation, "setAnimationRateAction", "Set &Rate...");

  m.analysis = AddMenu(nullptr, "analysisMenu", "&Analysis");
  m.plot_fit_data = AddAction(m.analysis, "plotFitDataAction", "&Plot/Fit Data...");
  m.spreadsheet = AddAction(m.analysis, "spreadsheetAction", "&Spreadsheet...");

  m.help = AddMenu(nullptr, "helpMenu", "&Help");
  m.on_help = AddAction(m.help, "onHelpAction", "On &Help");
  m.on_help_separator = AddSeparator(m.help, "onHelpSeparator");
  m.help_topics = AddAction(m.help, "helpTopicsAction", "&Topics...");
  m.user_help = AddAction(m.help, "userHelpAction", "&User");
  m.user_help_separator = AddSeparator(m.help, "userHelpSeparator");
  m.websites = AddMenu(m.help, "websitesMenu", "&Websites");
  m.gong_project = AddAction(m.websites, "gongProjectAction", "&GONG Project", &MainWindow::OnGongProject);
  m.project_kova = AddAction(m.websites, "projectKovaAction", "Project &KOVA", &MainWindow::OnProjectKova);
  m.about = AddAction(m.help, "aboutAction", "&About...", &MainWindow::OnAbout);

  // Pop-up menus of the two lists, sharing the "&Images" and directory commands.
  m.image_list_popup = new QMenu(this);
  m.image_list_popup->setObjectName("imageListPopup");
  // The pop-up reuses the Images menu's own actions, so enabling or disabling one changes both
  // menus.
  m.image_list_popup->addActions({m.display_image, m.sort_image_list, m.cut, m.paste, m.paste_last, m.clear_all_images});
  m.directory_popup = new QMenu(this);
  m.directory_popup->setObjectName("directoryPopup");
  m.directory_popup->addAction(m.select_all);
  // The pop-up's load, search and print commands are separate actions. BuildImageCommands and
  // SetDirectoryCommands handle them alongside their menu twins.
  m.popup_load_selected_images =
      AddAction(m.directory_popup, "popupLoadSelectedImagesAction", "&Load Selected Image(s)");
  m.search_directory_list = AddAction(m.directory_popup, "searchDirectoryListAction", "&Search Directory List...");
  m.print_directory_list = AddAction(m.directory_popup, "printDirectoryListAction", "&Print Directory List...");

  // What the start shows: commands that need a dataset, images or data wait for them.
  for (QAction* waiting : {m.search_directory, m.print_directory, m.select_all, m.load_selected_images, m.save_list,
                           m.print_list, m.view_edit_data, m.save_data, m.clear_all_data, m.save_updates, m.paste,
                           m.paste_last, m.animation_off, m.spreadsheet, m.popup_load_selected_images,
                           m.search_directory_list, m.print_directory_list}) {
    // These commands stay disabled until a directory, loaded images, a cut image, running
    // animation or data enables them.
    waiting->setEnabled(false);
  }
  for (QMenu* waiting : {m.run, m.image_list, m.image_database, m.measurement_data, m.animation, m.images, m.analysis}) {
    // Disabling a menu's action greys out the whole submenu.
    waiting->menuAction()->setEnabled(false);
  }
  // The preferences start hidden. OnLogin shows them again when the instructor keeps access.
  ShowPreferences(false);
}

// Lays out the face at fixed pixel positions: the loaded images on the left, with the sorted LED
// beside their label, and the directory on the right.
void MainWindow::BuildFace() {
  face_ = new Face(*this);
  setCentralWidget(face_);
  image_list_label_ = new QLabel("Loaded Image List", face_);
  image_list_label_->setGeometry(16, 8, 200, 18);
  sorted_label_ = new QLabel("Sorted", face_);
  sorted_label_->setGeometry(230, 8, 50, 18);
  sort_led_ = new Led(face_);
  sort_led_->move(282, 10);
  loaded_image_list_ = new QListWidget(face_);
  loaded_image_list_->setObjectName("loadedImageList");
  loaded_image_list_->setGeometry(16, 28, 282, 392);
  directory_label_ = new QLabel("Image Database Directory", face_);
  directory_label_->setGeometry(320, 8, 250, 18);
  directory_list_ = new QListWidget(face_);
  directory_list_->setObjectName("directoryList");
  // Extended selection lets several directory rows be picked at once, which OnLoadSelectedImages
  // collects.
  directory_list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  directory_list_->setGeometry(320, 28, 298, 392);
  // The window's event filter receives the events of both list viewports.
  for (QListWidget* list : {loaded_image_list_, directory_list_}) list->viewport()->installEventFilter(this);
  // A double click loads through the same command as the menu.
  connect(directory_list_, &QListWidget::itemDoubleClicked, this, [this] { Run(menu_.load_selected_images); });
  ShowExerciseLists(false);
}

}  // namespace ombra
