#pragma once
// Makes a whole dataset of a transit: finds the contacts, plans every
// station's images (Sun at least 10 degrees up, planet on the disk), renders
// and writes them on two threads, and writes the directory files, the truth
// file and the dataset table row.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "contacts.h"
#include "observation.h"
#include "stations.h"
#include "truth_geometry.h"

namespace ombra::mktransit {

struct DatasetRequest {
  Planet planet = Planet::kVenus;
  int year = 2004, month = 6, day = 8;  // a UT date within a day of the greatest phase
  std::filesystem::path installation;   // the program's installation folder
  int cadence_min = 10;
  std::vector<Station> stations;  // in station order
  std::uint64_t seed = 1;
  ImageSettings image;
  bool sunspots = false;
  int threads = 2;
  // Set (by a signal handler) to stop before the next image; the
  // installation is then left as it was.
  const std::atomic<bool>* stop = nullptr;
};

// One planned image of a station.
struct PlannedImage {
  double utc_s;      // whole seconds
  TransitView view;  // the truth from the station
};

// The images a station takes between the contacts (widened by an hour for
// parallax), on the cadence grid plus the instrument's seconds offset.
std::vector<PlannedImage> PlanStationImages(Planet planet, const Station& station,
                                            const TransitContacts& contacts, int cadence_min,
                                            int clock_offset_s);

// The contact lines: "contact I: 2004-06-08 05:13:29 UT" (II and III only
// when the planet passes wholly onto the disk).
std::vector<std::string> ContactLines(const TransitContacts& contacts);

// Makes the dataset, printing the contacts and a line per station on `log`
// (each flushed, so a reader sees the progress). The new dataset is built
// beside the old one and swapped in only when complete; on failure or stop
// returns false with the reason in *error and the installation unchanged.
bool GenerateDataset(const DatasetRequest& request, std::ostream& log, std::string* error);

}  // namespace ombra::mktransit
