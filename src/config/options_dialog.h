#pragma once
// OptionsDialog ("Software Options"): every instructor setting on three
// tabs, with the sub-dialogs for the default site, magnification region and
// image display. It edits the options in place; Cancel (or the close box)
// puts back every field as it was when the dialog was made, including what
// the sub-dialogs changed. It never writes the options file.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>

#include "config/options.h"
#include "config/site_dialog.h"
#include "platform/ui.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ombra {

struct OptionsDialogEnv {
  SiteListEnv site_list;
  // The magnification region dialog, captioned "Set Default Mag Rgn Size"
  // with its default button and magnification controls hidden, preset to
  // the size; the new size on OK. Without it "&Mag Rgn" is disabled.
  std::function<std::optional<std::uint8_t>(std::uint8_t size)> mag_region;
};

class OptionsDialog : public QDialog {
  Q_OBJECT

 public:
  OptionsDialog(Ui& ui, Options& options, OptionsDialogEnv env, QWidget* parent = nullptr);

  void OnOk();
  void reject() override;
  void OnSite();
  void OnMagRegion();
  void OnImage();
  void OnBrowseImagesFolder();
  void OnBrowseSpreadsheet();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillControls();
  // A changed password is taken only when typed a second time.
  void ChangePassword(const std::string& typed);

  Ui& ui_;
  Options& options_;
  const Options backup_;
  OptionsDialogEnv env_;

  QTabWidget* tabs_;
  // "&General"
  QCheckBox* demo_box_;
  QCheckBox* test_box_;
  QCheckBox* centroiding_box_;
  QCheckBox* print_in_color_box_;
  QCheckBox* monochrome_box_;
  QCheckBox* mag_window_box_;
  QCheckBox* read_out_window_box_;
  QLineEdit* password_edit_;
  QLineEdit* lab_table_edit_;
  QCheckBox* admin_box_;
  // "&Files"
  QLineEdit* logo_edit_;
  QLineEdit* title_edit_;
  QLineEdit* images_path_edit_;
  QLineEdit* dataset_parms_edit_;
  QLineEdit* spreadsheet_edit_;
  QLineEdit* log_file_edit_;
  // "&Help Files"
  QLineEdit* main_help_edit_;
  QLineEdit* meas_help_edit_;
  QLineEdit* centroid_help_edit_;
  QLineEdit* analysis_help_edit_;
  QLineEdit* user_help_edit_;
  QLineEdit* reminder_edit_;
  QLineEdit* gong_url_edit_;
  QLineEdit* kova_url_edit_;
  // Beside the tabs.
  QPushButton* site_button_;
  QPushButton* mag_region_button_;
  QPushButton* image_button_;
  QPushButton* box_button_;
  QPushButton* ok_button_;
  QPushButton* cancel_button_;
};

// Runs the options dialog on `options`; true on OK. Without options the
// user is told and nothing opens.
bool RunOptionsDialog(Ui& ui, Options* options, const OptionsDialogEnv& env, QWidget* parent);

}  // namespace ombra
