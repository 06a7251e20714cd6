#pragma once
// The station file (default "TranSites.dat"): site records one after
// another, ascending by name, with no header. StationList keeps them in
// that order: names compared byte by byte, case-sensitive ("Zeta" before
// "alpha"), a name that is a prefix of another first ("abc" before "abcd");
// a record joins after those of the same name.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "config/site_record.h"
#include "foundation/user_message.h"

namespace ombra {

// Far above any class's stations; a larger file is refused unread.
inline constexpr std::size_t kMaxStationRecords = 10000;

// True when name a sorts after name b.
bool SiteNameGreater(const std::string& a, const std::string& b);

class StationList {
 public:
  // Inserts in sorted position; returns the record's index.
  std::size_t Insert(const SiteRecord& site);
  // Index of the first record of that name.
  std::optional<std::size_t> Find(const std::string& name) const;
  // A record of the same name takes the place of the one at `index`.
  void Replace(std::size_t index, const SiteRecord& site) { records_.at(index) = site; }
  void Remove(std::size_t index) { records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index)); }

  const std::vector<SiteRecord>& records() const { return records_; }
  std::size_t size() const { return records_.size(); }

 private:
  std::vector<SiteRecord> records_;
};

struct StationFileRead {
  StationList list;                     // the records read, in name order
  std::optional<UserMessage> message;  // what went wrong, to show
  bool usable = true;                   // the list window may open with `list`
};

// A missing file gives an empty list. A file that cannot be read, or is too
// large, is reported and not usable; one that ends inside a record is
// reported and keeps the whole records before it.
StationFileRead ReadStationFile(const std::string& path);
// Writes the records in list order, through a temporary file renamed over
// the target; the message when that fails.
std::optional<UserMessage> WriteStationFile(const std::string& path, const StationList& list);

// The station file to read: `station_file` itself when it names a folder,
// else the user's copy when there is one, else the installation's.
std::string StationFileToRead(const std::string& station_file, const std::string& user_folder,
                              const std::string& program_folder);
// Where a save goes: a file read from the installation, named without a
// folder, is saved into the user folder, so the installation stays as it is.
std::string StationFileToSave(const std::string& path_in_use, const std::string& station_file,
                              const std::string& user_folder, const std::string& program_folder);

}  // namespace ombra
