/*
 * Builds one transit dataset in an installation. It first finds the geocentric contacts near the
 * requested date. It then plans each station's exposures on a cadence grid while the planet is on
 * the disk and the Sun is high enough. Finally it renders and writes every image, one directory
 * list per station, and a truth file, all inside a DatasetReplacement that is committed as the
 * last step. Each image draws from its own random stream, derived from the dataset seed, the
 * station number and the image's whole second, so images can be made on several threads in any
 * order.
 */
#include "dataset_generator.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

#include "installation.h"
#include "transits.h"
#include "utc_time.h"

namespace ombra::mktransit {

namespace {

// Tag that keeps the image streams' seeds apart from other values derived from the same dataset
// seed.
constexpr std::uint64_t kImageStream = 3;

// Topocentric contacts differ from the geocentric ones by a few minutes at
// most; an hour either side leaves room for any station.
constexpr double kPlanMargin_s = 3600.0;

// Points of the geocentric track used to keep sunspots off the planet's path.
constexpr int kTrackPoints = 24;

// A null stop pointer means the run cannot be interrupted. A set flag writes the message and
// returns true, so callers treat a stop like a failure.
bool Stopped(const std::atomic<bool>* stop, std::string* error) {
  if (stop == nullptr || !*stop) return false;
  *error = "interrupted; the installation is as it was";
  return true;
}

// Runs job(i) for i = 0 .. count-1 on `threads` threads. Which thread makes
// which item does not matter: every item writes its own file from its own
// random stream. After a failure or a stop no new item starts; the first
// failure's reason is returned.
bool RunInParallel(std::size_t count, int threads, const std::atomic<bool>* stop,
                   const std::function<bool(std::size_t, std::string*)>& job, std::string* error) {
  // next++ hands each index to exactly one thread. failed is checked before taking another index,
  // so items already running finish, but none starts after the first failure.
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex error_mutex;
  auto worker = [&] {
    for (std::size_t i; !failed && (i = next++) < count;) {
      std::string reason;
      if (Stopped(stop, &reason) || !job(i, &reason)) {
        std::lock_guard<std::mutex> lock(error_mutex);
        // exchange returns false only for the first failure, so later reasons never overwrite it.
        if (!failed.exchange(true)) *error = reason;
      }
    }
  };
  std::vector<std::thread> pool;
  // The calling thread works as the last of the workers. With threads of 1 or less, no thread is
  // spawned and every item runs here.
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
  return !failed;
}

std::string SlashDate(const CivilTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", t.year, t.month, t.day);
  return text;
}

std::string ClockTime(const CivilTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

std::vector<SunspotGroup> SunspotsOfTransit(Planet planet, const TransitContacts& contacts,
                                            std::uint64_t seed) {
  std::vector<double> track_x, track_y;
  for (int i = 0; i <= kTrackPoints; ++i) {
    const double t =
        contacts.contact1_s + (contacts.contact4_s - contacts.contact1_s) * i / kTrackPoints;
    const TransitView v = ViewFromGeocentre(planet, t);
    track_x.push_back(v.x);
    track_y.push_back(v.y);
  }
  return DrawSunspots(seed, track_x, track_y);
}

// Built for every station before any file is written, so stations without images can be counted
// and skipped.
struct StationJob {
  Station station;
  Instrument instrument;
  std::vector<PlannedImage> images;
};

// What every image of the dataset shares.
struct DatasetContext {
  Planet planet;
  std::uint64_t seed;
  double spots_epoch_s;
  std::vector<SunspotGroup> spots;
  const DatasetRequest* request;
};

// The seed of a dataset: the user's seed mixed with the transit, so that a
// preset and the same transit named by planet and date give the same files.
std::uint64_t DatasetSeed(std::uint64_t user_seed, Planet planet, const CivilTime& greatest) {
  return DeriveSeed(
      user_seed,
      {static_cast<std::uint64_t>(planet), static_cast<std::uint64_t>(greatest.year),
       static_cast<std::uint64_t>(greatest.month), static_cast<std::uint64_t>(greatest.day)});
}

// Renders image i of a station and writes it to `file`.
bool MakeImage(const DatasetContext& context, const StationJob& job, std::size_t i,
               const std::filesystem::path& file, std::string* error) {
  const PlannedImage& image = job.images[i];
  // Seeding from station number and whole second, not from the item index, makes each image's
  // noise independent of which thread renders it.
  const auto whole_seconds = static_cast<std::int64_t>(image.utc_s);
  Random random(
      DeriveSeed(context.seed, {kImageStream, static_cast<std::uint64_t>(job.station.number),
                                static_cast<std::uint64_t>(whole_seconds)}));
  const double hours = (image.utc_s - job.images.front().utc_s) / 3600.0;
  Exposure e = ExposureOf(job.instrument, image.view, hours,
                          SunspotsAt(context.spots, context.spots_epoch_s, image.utc_s),
                          context.request->image, random);
  // The header's date and time come from the planned instant, which already includes the
  // instrument's clock offset.
  const CivilTime t = CivilTimeOf(image.utc_s);
  e.header.date_obs = SlashDate(t);
  e.header.time_obs = ClockTime(t);
  e.header.site = job.station.code;
  const std::vector<std::int16_t> pixels = MakeSolarImage(e.scene, e.detector, random);
  return WriteSolarFits(file.string(), context.request->image.size, pixels, e.header, error);
}

// Writes a station's images and directory file; returns the image file names.
bool MakeStationImages(const DatasetContext& context, const StationJob& job,
                       const std::filesystem::path& folder, std::vector<std::string>* file_names,
                       std::string* error) {
  std::error_code ec;
  // create_directories also makes missing parent folders and succeeds when the folder already
  // exists.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    *error = "cannot create " + folder.string() + ": " + ec.message();
    return false;
  }
  // All names are built before rendering starts, so each parallel job only reads file_names and
  // writes its own file.
  for (const PlannedImage& image : job.images)
    file_names->push_back(
        ImageFileName(job.station.code, context.planet, CivilTimeOf(image.utc_s)));
  auto make = [&](std::size_t i, std::string* reason) {
    return MakeImage(context, job, i, folder / (*file_names)[i], reason);
  };
  return RunInParallel(job.images.size(), context.request->threads, context.request->stop, make,
                       error);
}

void LogStation(const StationJob& job, std::ostream& log) {
  log << job.station.code << " " << job.station.name << ": ";
  if (job.images.empty()) {
    log << "no images (Sun below 10 degrees while the planet is on the disk)" << std::endl;
    return;
  }
  log << job.images.size() << (job.images.size() == 1 ? " image, " : " images, ")
      << ClockTime(CivilTimeOf(job.images.front().utc_s)) << " - "
      << ClockTime(CivilTimeOf(job.images.back().utc_s)) << " UT" << std::endl;
}

}  // namespace

std::vector<PlannedImage> PlanStationImages(Planet planet, const Station& station,
                                            const TransitContacts& contacts, int cadence_min,
                                            int clock_offset_s) {
  const GeodeticSite site{station.longitude_rad, station.latitude_rad, station.height_m};
  const double cadence_s = 60.0 * cadence_min;
  const double first = std::floor((contacts.contact1_s - kPlanMargin_s) / cadence_s) * cadence_s;
  std::vector<PlannedImage> images;
  for (double grid = first; grid <= contacts.contact4_s + kPlanMargin_s; grid += cadence_s) {
    const double t = grid + clock_offset_s;
    const TransitView view = ViewFromSite(planet, site, t);
    // A sample is kept only while the Sun is at least kMinimumSunAltitude_deg up and the planet's
    // disk overlaps the Sun's, whose radius is 1 in the view's unit.
    if (view.sun_altitude_deg >= kMinimumSunAltitude_deg &&
        CentreSeparation(view) < 1.0 + view.planet_radius)
      images.push_back({t, view});
  }
  return images;
}

// Contacts II and III appear only when found, so a grazing transit gives two lines.
std::vector<std::string> ContactLines(const TransitContacts& contacts) {
  auto line = [](const char* name, double t) {
    return std::string("contact ") + name + ": " + FormatDateTime(CivilTimeOf(t), ' ') + " UT";
  };
  std::vector<std::string> lines = {line("I", contacts.contact1_s)};
  if (contacts.contact2_s) lines.push_back(line("II", *contacts.contact2_s));
  if (contacts.contact3_s) lines.push_back(line("III", *contacts.contact3_s));
  lines.push_back(line("IV", contacts.contact4_s));
  return lines;
}

bool GenerateDataset(const DatasetRequest& request, std::ostream& log, std::string* error) {
  if (!CheckInstallation(request.installation, error)) return false;
  const Planet planet = request.planet;
  const double date_s = CivilSecondsOfDate(request.year, request.month, request.day);
  // The window runs from one day before date_s to two days after it, so the requested day and one
  // day either side are searched.
  const std::optional<TransitContacts> contacts =
      FindGeocentricContacts(planet, date_s - 86400.0, date_s + 2.0 * 86400.0);
  if (!contacts) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", request.year, request.month, request.day);
    *error = std::string("no transit of ") + PlanetName(planet) + " within a day of " + date;
    return false;
  }
  for (const std::string& line : ContactLines(*contacts)) log << line << "\n";
  log.flush();

  const CivilTime greatest = CivilTimeOf(contacts->greatest_s);
  const DatasetNames names = NamesOfDataset(planet, greatest.year);
  DatasetContext context{
      planet, DatasetSeed(request.seed, planet, greatest), contacts->greatest_s, {}, &request};

  std::vector<StationJob> jobs;
  std::size_t image_count = 0;
  for (const Station& station : request.stations) {
    // The instrument, including the clock offset used in planning, derives from the dataset seed
    // and station number, so reruns give the same one.
    StationJob job{station, InstrumentOf(context.seed, station.number, request.image.size), {}};
    job.images = PlanStationImages(planet, station, *contacts, request.cadence_min,
                                   job.instrument.clock_offset_s);
    image_count += job.images.size();
    jobs.push_back(std::move(job));
  }
  // Nothing has been written yet, because the replacement is begun only after this check.
  if (image_count == 0) {
    *error = "no chosen station sees the transit with the Sun 10 degrees up; nothing written";
    return false;
  }

  if (request.sunspots) context.spots = SunspotsOfTransit(planet, *contacts, context.seed);
  DatasetReplacement replacement;
  // All files go under NewFolder() and NewTruth(), and Commit with the finished row comes last, so
  // every failure below returns before it.
  if (!replacement.Begin(request.installation, names.folder, error)) return false;

  DatasetRow row{names.title, greatest.year, greatest.month, greatest.day, names.folder, {}};
  std::vector<TruthRow> truth;
  for (const StationJob& job : jobs) {
    if (!job.images.empty()) {
      const std::filesystem::path folder = replacement.NewFolder() / job.station.code;
      std::vector<std::string> file_names;
      if (!MakeStationImages(context, job, folder, &file_names, error)) return false;
      const std::string directory = DirectoryFileName(job.station.code, names.folder);
      if (!WriteTextLines(folder / directory, file_names, error)) return false;
      // dir_files is indexed by station number minus one, so station numbers start at 1. Stations
      // without images keep their entry as initialised.
      row.dir_files[job.station.number - 1] = directory;
      for (std::size_t i = 0; i < job.images.size(); ++i)
        truth.push_back({file_names[i], job.station.code, CivilTimeOf(job.images[i].utc_s),
                         job.images[i].view});
    }
    LogStation(job, log);
  }

  if (!WriteTruthFile(replacement.NewTruth(), truth, error)) return false;
  // Checking the stop flag again means a stop that arrives after the last image still prevents
  // Commit.
  if (Stopped(request.stop, error) || !replacement.Commit(row, error)) return false;
  log << names.title << ": " << image_count << " images in "
      << DatasetFolder(request.installation, names.folder).string() << ", truth in "
      << TruthFile(request.installation, names.folder).string() << std::endl;
  return true;
}

}  // namespace ombra::mktransit
