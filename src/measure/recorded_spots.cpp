#include "measure/recorded_spots.h"

namespace ombra {

std::vector<MeasRecord> RecordsAtTime(const MeasList& list, double obs_time) {
  // The list walks with its own cursor; the walk puts it back.
  auto& walk = const_cast<MeasList&>(list);
  const std::int32_t cursor = walk.CurIndex();
  std::vector<MeasRecord> found;
  for (std::int32_t index = 0; index < walk.Count(); ++index) {
    const MeasRecord* record = walk.GetAt(index);
    if (record != nullptr && record->ObsTime == obs_time) found.push_back(*record);
  }
  if (cursor >= 0) {
    walk.GetAt(cursor);
  } else {
    walk.Reset();
  }
  return found;
}

}  // namespace ombra
