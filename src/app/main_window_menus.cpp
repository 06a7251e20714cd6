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
  explicit Face(MainWindow& form) : QWidget(&form), form_(form) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    form_.PaintFace(painter);
  }

 private:
  MainWindow& form_;
};

QMenu* MainWindow::AddMenu(QMenu* parent, const char* name, const char* caption) {
  QMenu* m = parent != nullptr ? parent->addMenu(caption) : menuBar()->addMenu(caption);
  m->setObjectName(name);
  m->menuAction()->setObjectName(name);
  return m;
}

QAction* MainWindow::AddAction(QMenu* menu, const char* name, const char* caption,
                                void (MainWindow::*handler)()) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  if (handler != nullptr) connect(a, &QAction::triggered, this, handler);
  return a;
}

void MainWindow::BuildMenus() {
  QMenu* file = AddMenu(nullptr, "File1", "&File");
  AddAction(file, "Login1", "&Login...", &MainWindow::Login1Click);
  QMenu* run = AddMenu(file, "Run1", "&Run");
  AddAction(run, "SelectDataset1", "Select &Dataset for Run...", &MainWindow::Run1Click);
  run->menuAction()->setEnabled(false);

  QMenu* database = AddMenu(file, "ImageDatabase1", "Image &Database");
  QMenu* directory = AddMenu(database, "ImageDirectory1", "Image &Directory");
  AddAction(directory, "Load1", "&Load...", nullptr);
  AddAction(directory, "Search1", "&Search...", nullptr)->setEnabled(false);
  AddAction(directory, "Print1", "&Print...", nullptr)->setEnabled(false);
  AddAction(database, "SelectAll1", "Select &All", nullptr)->setEnabled(false);
  AddAction(database, "LoadSelectedImages1", "Load Selected &Image(s)", nullptr)->setEnabled(false);
  QMenu* image_list = AddMenu(database, "ImageList2", "Image &List");
  AddAction(image_list, "LoadList1", "&Load List...", nullptr);
  AddAction(image_list, "SaveList1", "&Save List...", nullptr)->setEnabled(false);
  AddAction(image_list, "PrintList1", "&Print List...", nullptr)->setEnabled(false);
  image_list->menuAction()->setEnabled(false);
  database->menuAction()->setEnabled(false);

  QMenu* data = AddMenu(file, "MeasurementData1", "&Measurement Data");
  AddAction(data, "ViewEdit1", "&View/Edit...", nullptr)->setEnabled(false);
  AddAction(data, "SaveData1", "&Save Data", &MainWindow::SaveData1Click)->setEnabled(false);
  AddAction(data, "Load3", "&Load Data...", nullptr);
  AddAction(data, "ClearallData1", "&Clear all Data...", nullptr)->setEnabled(false);
  data->menuAction()->setEnabled(false);

  QAction* pref_sep = file->addSeparator();
  pref_sep->setObjectName("PrefSep");
  QMenu* preferences = AddMenu(file, "Preferences1", "&Preferences...");
  AddAction(preferences, "Parameters1", "&Options and Parameters...", &MainWindow::Parameters1Click);
  AddAction(preferences, "SaveUpdates1", "&Save Updates", &MainWindow::SaveUpdates1Click)->setEnabled(false);
  file->addSeparator();
  AddAction(file, "Exit1", "E&xit", &MainWindow::Exit1Click);
  ShowPreferences(false);

  QMenu* images = AddMenu(nullptr, "Images1", "&Images");
  AddAction(images, "DisplayImage1", "&Display/Measure", nullptr);
  AddAction(images, "Cut1", "&Cut", nullptr);
  AddAction(images, "Paste1", "&Paste", nullptr)->setEnabled(false);
  AddAction(images, "PasteLast1", "Paste &Last", nullptr)->setEnabled(false);
  AddAction(images, "SortImageList1", "&Sort Image List", nullptr);
  AddAction(images, "ClearAllImages1", "Clear &All Images", nullptr);
  AddAction(images, "ViewFITSHeader1", "View FITS &Header...", nullptr);
  QMenu* animation = AddMenu(images, "Animation1", "&Animation");
  AddAction(animation, "Animate1", "&On", nullptr);
  AddAction(animation, "AnimateOff1", "O&ff", nullptr)->setEnabled(false);
  AddAction(animation, "SetRate1", "Set &Rate...", nullptr);
  animation->menuAction()->setEnabled(false);
  images->menuAction()->setEnabled(false);

  QMenu* analysis = AddMenu(nullptr, "Analysis1", "&Analysis");
  AddAction(analysis, "PlotFitData1", "&Plot/Fit Data...", nullptr);
  AddAction(analysis, "Spreadsheet1", "&Spreadsheet...", nullptr)->setEnabled(false);
  analysis->menuAction()->setEnabled(false);

  QMenu* help = AddMenu(nullptr, "Help1", "&Help");
  AddAction(help, "OnHelp1", "On &Help", nullptr);
  help->addSeparator()->setObjectName("OnHelpSep");
  AddAction(help, "Topics1", "&Topics...", nullptr);
  AddAction(help, "User1", "&User", nullptr);
  help->addSeparator()->setObjectName("UserSep");
  QMenu* websites = AddMenu(help, "Websites1", "&Websites");
  AddAction(websites, "GONGProject1", "&GONG Project", &MainWindow::GONGProject1Click);
  AddAction(websites, "ProjectKOVA1", "Project &KOVA", &MainWindow::ProjectKOVA1Click);
  AddAction(help, "AboutThisExercise1", "&About...", &MainWindow::AboutThisExercise1Click);

  // Pop-up menus of the two lists, sharing the "&Images" and directory commands.
  QMenu* popup1 = new QMenu(this);
  popup1->setObjectName("PopupMenu1");
  for (const char* name : {"DisplayImage1", "SortImageList1", "Cut1", "Paste1", "PasteLast1", "ClearAllImages1"}) {
    popup1->addAction(action(name));
  }
  QMenu* popup2 = new QMenu(this);
  popup2->setObjectName("PopupMenu2");
  popup2->addAction(action("SelectAll1"));
  AddAction(popup2, "LoadSelectedImages2", "&Load Selected Image(s)", nullptr)->setEnabled(false);
  AddAction(popup2, "SearchDirectoryList1", "&Search Directory List...", nullptr)->setEnabled(false);
  AddAction(popup2, "PrintDirectoryList1", "&Print Directory List...", nullptr)->setEnabled(false);
}

void MainWindow::BuildFace() {
  face_ = new Face(*this);
  setCentralWidget(face_);
  image_list_label_ = new QLabel("Loaded Image List", face_);
  image_list_label_->setGeometry(16, 8, 200, 18);
  sorted_label_ = new QLabel("Sorted", face_);
  sorted_label_->setGeometry(230, 8, 50, 18);
  sort_led_ = new Led(face_);
  sort_led_->move(282, 10);
  image_list_ = new QListWidget(face_);
  image_list_->setObjectName("ImageList1");
  image_list_->setGeometry(16, 28, 282, 392);
  directory_label_ = new QLabel("Image Database Directory", face_);
  directory_label_->setGeometry(320, 8, 250, 18);
  list_box_ = new QListWidget(face_);
  list_box_->setObjectName("ListBox1");
  list_box_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_box_->setGeometry(320, 28, 298, 392);
  for (QWidget* w : std::initializer_list<QWidget*>{image_list_label_, sorted_label_, sort_led_, image_list_,
                                                    directory_label_, list_box_}) {
    w->hide();
  }
}

QAction* MainWindow::action(const char* object_name) const {
  return findChild<QAction*>(object_name);
}

QMenu* MainWindow::menu(const char* object_name) const { return findChild<QMenu*>(object_name); }

}  // namespace ombra
