#include "platform/qt_ui.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

#include "platform/qt_text.h"

namespace ombra {
namespace {

// Room a title bar takes beside its caption: the window icon, three buttons
// and their margins.
constexpr int kTitleBarChromePx = 130;

// Window managers cut a caption wider than the title bar left beside its
// icon and buttons. A small dialog is widened for its run so the whole
// caption shows, as message boxes are; its own sizes come back afterwards.
class CaptionRoom {
 public:
  explicit CaptionRoom(QDialog& dialog) : dialog_(dialog), layout_(dialog.layout()) {
    QFont title_font = QApplication::font();
    title_font.setBold(true);
    const int wanted = QFontMetrics(title_font).horizontalAdvance(dialog.windowTitle()) + kTitleBarChromePx;
    // The contents set the dialog's sizes now, as they will look when shown.
    dialog.ensurePolished();
    if (layout_ != nullptr) layout_->activate();
    if (dialog.minimumWidth() >= wanted) return;
    widened_ = true;
    minimum_ = dialog.minimumSize();
    maximum_ = dialog.maximumSize();
    if (layout_ != nullptr) constraint_ = layout_->sizeConstraint();
    // A layout of fixed size takes its width back whenever it is laid out
    // again (a button becoming the default one is enough); one of default
    // constraint keeps a minimum width given to its dialog.
    if (constraint_ == QLayout::SetFixedSize) {
      layout_->setSizeConstraint(QLayout::SetDefaultConstraint);
      dialog.setMaximumWidth(wanted);
    }
    dialog.setMinimumWidth(wanted);
  }
  ~CaptionRoom() {
    if (!widened_) return;
    dialog_.setMaximumSize(maximum_);
    if (layout_ == nullptr) {
      dialog_.setMinimumSize(minimum_);
      return;
    }
    dialog_.setMinimumSize(0, 0);  // the layout sets it again
    layout_->setSizeConstraint(constraint_);
    layout_->invalidate();
  }
  CaptionRoom(const CaptionRoom&) = delete;
  CaptionRoom& operator=(const CaptionRoom&) = delete;

 private:
  QDialog& dialog_;
  QLayout* layout_;
  QLayout::SizeConstraint constraint_ = QLayout::SetDefaultConstraint;
  QSize minimum_, maximum_;
  bool widened_ = false;
};

QMessageBox::StandardButtons ButtonsOf(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Stop: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// The window a dialog belongs to, so Qt centres the dialog on it: the modal
// dialog or window in use, else the program's main window. Without a window
// manager no window is active, and a dialog without a parent would sit in
// the middle of the screen, away from the window it speaks for.
QWidget* OwnerWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && qobject_cast<QMainWindow*>(top) != nullptr) return top;
  }
  return nullptr;
}

QString StartPath(const FileDialogRequest& request) { return PathToQString(request.folder + request.file_name); }

std::optional<std::string> Chosen(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return PathFromQString(path);
}

}  // namespace

QString QtFileFilter(const std::string& filter) {
  QStringList parts = ToQString(filter).split('|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    QStringList both;
    for (QString p : patterns) {
      p = p.trimmed();
      both << p.toLower();
      if (p.toUpper() != p.toLower()) both << p.toUpper();
    }
    QString label = parts[i];
    const qsizetype paren = label.indexOf('(');
    if (paren >= 0) label = label.left(paren).trimmed();
    out << label + " (" + both.join(' ') + ")";
  }
  return out.join(";;");
}

MsgAnswer QtUi::ShowMessage(const UserMessage& message) {
  QMessageBox box(IconOf(message.icon), ToQString(message.caption), ToQString(message.text),
                  ButtonsOf(message.buttons), OwnerWindow());
  if (message.on_top) box.setWindowFlag(Qt::WindowStaysOnTopHint);
  switch (box.exec()) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: return MsgAnswer::Cancel;
  }
}

int QtUi::RunModal(QDialog& dialog) {
  const CaptionRoom room(dialog);
  return dialog.exec();
}

std::optional<std::string> QtUi::GetOpenFileName(const FileDialogRequest& request) {
  return Chosen(QFileDialog::getOpenFileName(OwnerWindow(), ToQString(request.title),
                                             StartPath(request), QtFileFilter(request.filter)));
}

std::optional<std::string> QtUi::GetSaveFileName(const FileDialogRequest& request) {
  // The program asks its own overwrite question.
  QFileDialog dialog(OwnerWindow(), ToQString(request.title), PathToQString(request.folder),
                     QtFileFilter(request.filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  QString suffix = ToQString(request.default_ext);
  while (suffix.startsWith('*') || suffix.startsWith('.')) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);
  const QStringList filters = dialog.nameFilters();
  if (request.filter_index >= 1 && request.filter_index <= filters.size()) {
    dialog.selectNameFilter(filters[request.filter_index - 1]);
  }
  dialog.selectFile(PathToQString(request.file_name));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return Chosen(dialog.selectedFiles().first());
}

std::optional<std::string> QtUi::GetFolder(const std::string& title, const std::string& start_folder) {
  QString folder = QFileDialog::getExistingDirectory(OwnerWindow(), ToQString(title),
                                                     PathToQString(start_folder));
  if (folder.isEmpty()) return std::nullopt;
  if (!folder.endsWith('/')) folder += '/';
  return PathFromQString(folder);
}

bool QtUi::SetUpPrinter(QPrinter& printer) {
  QPrintDialog dialog(&printer, OwnerWindow());
  return dialog.exec() == QDialog::Accepted;
}

std::optional<std::string> QtUi::InputQuery(const std::string& caption, const std::string& prompt,
                                            const std::string& initial) {
  bool ok = false;
  const QString text = QInputDialog::getText(OwnerWindow(), ToQString(caption), ToQString(prompt),
                                             QLineEdit::Normal, ToQString(initial), &ok);
  if (!ok) return std::nullopt;
  return FromQString(text);
}

void QtUi::Beep() { QApplication::beep(); }

void QtUi::SetBusy(bool busy) {
  if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

ScreenSize QtUi::Screen() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  return {screen->geometry().width(), screen->geometry().height()};
}

ScreenSize QtUi::Desktop() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  return {screen->availableGeometry().width(), screen->availableGeometry().height()};
}

int QtUi::PixelsPerInch() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? 96 : static_cast<int>(screen->logicalDotsPerInch());
}

}  // namespace ombra
