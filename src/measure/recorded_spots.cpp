/*
 * Collects the list's records whose observation time exactly equals the given time, in list order.
 */
#include "measure/recorded_spots.h"

namespace ombra {

std::vector<MeasRecord> RecordsAtTime(const MeasList& list, double obs_time) {
  std::vector<MeasRecord> found;
  for (const MeasRecord& record : RecordsOf(list))
    if (record.ObsTime == obs_time) found.push_back(record);
  return found;
}

}  // namespace ombra
