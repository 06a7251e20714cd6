#pragma once
// RecordDialog: "Measurement Data", the small dialog that shows each spot the
// image window located (body, site, date, UT, X and Y) and puts it into the
// current station's list on "&Record". It keeps the seven station lists.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>

#include "measure/record_sink.h"
#include "platform/ui.h"

class QLineEdit;
class QPushButton;

namespace ombra {

// What the dialog needs from the program around it.
struct RecordDialogEnv {
  Ui& ui;
  StationLists& lists;
  std::function<int()> current_station;                     // 1 ... 7 (0: none chosen)
  std::function<std::optional<double>()> shown_image_time;  // of the image in the image window
  std::function<bool()> centroiding;                        // the Centroiding option
  // After a record went in: the image window shows its marker, Analysis is
  // enabled, a visible plot window is repainted.
  std::function<void()> recorded;
  // The lists changed: the main window's data commands are enabled, DataSaved false.
  std::function<void()> data_changed;
  std::function<int()> image_window_width;                  // frame width, for the placement
};

class RecordDialog : public QDialog, public RecordSink {
  Q_OBJECT

 public:
  explicit RecordDialog(RecordDialogEnv env, QWidget* parent = nullptr);

  // --- RecordSink ---
  void LoadRecord(const MeasRecord& record) override;
  void EmptyFields() override;
  bool RecordEnabled() const override;
  void ShowIfHidden() override;
  void Cancel() override { OnCancel(); }
  const StationLists& Lists() const override { return env_.lists; }

  // Whether the current station's list holds a record at the shown image's
  // time; that record's position becomes the matching record.
  bool CurrentOnList();
  std::optional<std::int32_t> MatchingRecord() const { return matching_; }
  const MeasRecord& DialogRecord() const { return dialog_record_; }

  // "&Record" and "&Cancel".
  void OnRecord();
  void OnCancel();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void OnBodyChange();

  RecordDialogEnv env_;
  MeasRecord dialog_record_;
  std::optional<std::int32_t> matching_;

  QLineEdit* body_edit_;
  QLineEdit* site_edit_;
  QLineEdit* date_edit_;
  QLineEdit* time_edit_;
  QLineEdit* x_edit_;
  QLineEdit* y_edit_;
  QPushButton* record_button_;
  QPushButton* cancel_button_;
};

}  // namespace ombra
