#include "app/about_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/main_window.h"

namespace ombra {

// Builds a modal-style dialog with a large bold title, the version, a short description and an OK
// button that accepts it.
AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle("About This Exercise");
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(kApplicationTitle, this);
  title->setObjectName("productName");
  QFont big = title->font();
  // The title font is doubled from the label's default point size.
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  title->setFont(big);
  title->setAlignment(Qt::AlignCenter);
  auto* version = new QLabel(QString("Version ") + kProgramVersion, this);
  version->setObjectName("version");
  version->setAlignment(Qt::AlignCenter);
  auto* about = new QLabel("A laboratory exercise on the transits of Venus and Mercury:\n"
                           "measure the planet on solar images from stations around the world,\n"
                           "find the parallax and derive the astronomical unit.",
                           this);
  about->setAlignment(Qt::AlignCenter);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(title);
  layout->addWidget(version);
  layout->addWidget(about);
  layout->addWidget(buttons);
}

}  // namespace ombra
