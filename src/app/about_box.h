#pragma once
// "About This Exercise": the exercise title and the program version.

#include <QDialog>

namespace ombra {

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace ombra
