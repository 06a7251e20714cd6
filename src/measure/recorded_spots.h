#pragma once
// The recorded spots an image shows: the records of a station's list taken
// at the image's observation time.

#include <vector>

#include "measure/meas_record.h"

namespace ombra {

// The records of `list` whose ObsTime equals `obs_time`, in list order.
// The list's cursor is where it was afterwards.
std::vector<MeasRecord> RecordsAtTime(const MeasList& list, double obs_time);

}  // namespace ombra
