#pragma once
// The record dialog as the image window sees it: it receives each located
// spot and tells whether this image's time is already recorded.

#include <vector>

#include "measure/meas_record.h"

namespace ombra {

class RecordSink {
 public:
  virtual ~RecordSink() = default;
  // Copies the record into the dialog and fills its read-only fields.
  virtual void LoadRecord(const MeasRecord& record) = 0;
  // Empties the fields (an image is shown, or the dialog closes).
  virtual void EmptyFields() = 0;
  // Whether "&Record" is enabled: false when centroiding is on and this
  // observation time is already on the current station's list.
  virtual bool RecordEnabled() const = 0;
  virtual void ShowIfHidden() = 0;
  // Closing the image window cancels the dialog.
  virtual void Cancel() = 0;
  // The recorded spots of one station, drawn on its images.
  virtual const StationLists& Lists() const = 0;
};

}  // namespace ombra
