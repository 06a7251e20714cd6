/*
 * Lays out a dataset in the installation folder and replaces it without ever leaving it half
 * written. Text goes through WriteTemporaryText into a hidden, uniquely named file beside its
 * target and is then renamed over the target. DatasetReplacement::Begin makes a hidden folder in
 * IMAGES for the new images. Commit, under a flock on the installation folder, rereads the table,
 * swaps the folder and the truth file in with renameat2, and renames the new table in last,
 * undoing the earlier swaps if a later step fails. The destructor removes whatever is left at the
 * new names.
 */
#include "installation.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>

#include "stations.h"

namespace ombra::mktransit {

namespace {

constexpr const char* kDatasetTable = "Datasets.csv";
constexpr const char* kImagesFolder = "IMAGES";
constexpr const char* kTableHeader = "Transit Title,Date,Images Folder,LE,UD,TD,CT,TC,BB,ML";
constexpr const char* kTitleMark = "Transit Title";
constexpr const char* kTruthHeader =
    "file,station,utc,x,y,planet_radius,sun_semidiameter_arcsec,sun_distance_au,planet_distance_au";

// The third comma-separated field with its leading blanks dropped, as the
// program reads the images folder of a table line.
std::string FolderField(const std::string& line) {
  std::size_t start = 0;
  // Skips two commas. For "Venus Transit 2004,2004/6/8,Venus2004,LE..." start ends at "Venus2004";
  // a line with fewer than two commas gives an empty field.
  for (int field = 1; field < 3; ++field) {
    start = line.find(',', start);
    if (start == std::string::npos) return "";
    ++start;
  }
  const std::size_t end = line.find(',', start);
  std::string field =
      line.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // A field of only blanks gives npos here, and erase then clears it entirely.
  field.erase(0, field.find_first_not_of(' '));
  return field;
}

std::string SystemError() { return std::strerror(errno); }

// The permissions a new file or folder gets from the process's umask
// (mkstemp and mkdtemp make them private).
mode_t PermissionsOf(mode_t wanted) {
  // umask can only be read by setting it, so it is set to 0 and put straight back; the static
  // keeps this to the first call.
  static const mode_t mask = [] {
    const mode_t m = umask(0);
    umask(m);
    return m;
  }();
  // With umask 022, 0666 gives 0644.
  return wanted & ~mask;
}

// The lines of the dataset table without their CR LF or LF ends, after
// checking that it is a file with the header line; none when there is no table.
bool ReadDatasetTable(const std::filesystem::path& table, std::vector<std::string>* lines,
                      std::string* error) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(table, ec);
  // A missing table is not an error: lines stays empty and Commit starts a new table.
  if (status.type() == std::filesystem::file_type::not_found) return true;
  if (status.type() != std::filesystem::file_type::regular) {
    *error = table.string() + " is " +
             (status.type() == std::filesystem::file_type::directory ? "a folder" : "not a file") +
             ", not the dataset table";
    return false;
  }
  std::ifstream in(table, std::ios::binary);
  if (!in) {
    *error = "cannot read " + table.string() + ": " + SystemError();
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    // getline drops the LF; this drops the CR of a CR LF end.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines->push_back(line);
  }
  if (in.bad()) {
    *error = "cannot read " + table.string() + ": " + SystemError();
    return false;
  }
  // Only the first line is checked, and only for containing the mark.
  if (lines->empty() || (*lines)[0].find(kTitleMark) == std::string::npos) {
    *error = table.string() + " has no \"" + kTitleMark + "\" header line; left unchanged";
    return false;
  }
  return true;
}

// Writes lines with CR LF ends to a new file of a unique hidden name beside
// `target`; gives its path.
std::optional<std::filesystem::path> WriteTemporaryText(const std::filesystem::path& target,
                                                        const std::vector<std::string>& lines,
                                                        std::string* error) {
  // The leading dot hides the file; mkstemp fills the six Xs in place, so name then holds the real
  // path.
  std::string name = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    *error = "cannot write in " + target.parent_path().string() + ": " + SystemError();
    return std::nullopt;
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  // mkstemp creates the file private; this gives it the mode a plain create would, e.g. 0644.
  bool ok = fchmod(fd, PermissionsOf(0666)) == 0;
  // write may take only part of the text, so this loops until all is out; a zero or negative
  // return stops with ok false.
  for (std::size_t done = 0; ok && done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  if (!ok) *error = "cannot write " + name + ": " + SystemError();
  // A close failure counts as a write failure, but does not overwrite an earlier message.
  if (close(fd) != 0 && ok) {
    ok = false;
    *error = "cannot write " + name + ": " + SystemError();
  }
  if (ok) return name;
  std::error_code ignored;
  std::filesystem::remove(name, ignored);
  return std::nullopt;
}

// Puts `from` at `to`. When `to` exists the two are exchanged in one step,
// so the old one is then at `from`; `exchanged` says which happened.
bool SwapIn(const std::filesystem::path& from, const std::filesystem::path& to, bool* exchanged,
            std::string* error) {
  std::error_code ec;
  *exchanged = std::filesystem::exists(std::filesystem::symlink_status(to, ec));
  // RENAME_EXCHANGE swaps two existing names in one step; RENAME_NOREPLACE fails rather than
  // overwrite anything that appeared at `to` since the check.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(),
                *exchanged ? RENAME_EXCHANGE : RENAME_NOREPLACE) == 0)
    return true;
  *error = "cannot put " + from.string() + " in place of " + to.string() + ": " + SystemError();
  return false;
}

// Undoes SwapIn.
void SwapBack(const std::filesystem::path& from, const std::filesystem::path& to, bool exchanged) {
  // An exchange is exchanged again and a plain move is moved back.
  renameat2(AT_FDCWD, to.c_str(), AT_FDCWD, from.c_str(), exchanged ? RENAME_EXCHANGE : RENAME_NOREPLACE);
}

// An exclusive lock on the installation folder while the table and the
// datasets are swapped, released when it goes out of scope.
class InstallationLock {
 public:
  explicit InstallationLock(const std::filesystem::path& installation)
      : fd_(open(installation.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // flock waits until any other holder releases the lock; a failed open leaves locked_ false and
    // nothing to close.
    locked_ = fd_ >= 0 && flock(fd_, LOCK_EX) == 0;
  }
  ~InstallationLock() {
    if (fd_ >= 0) close(fd_);
  }
  bool locked() const { return locked_; }

 private:
  int fd_;
  bool locked_ = false;
};

}  // namespace

std::string ImageFileName(const char* station_code, Planet planet, const CivilTime& t) {
  char name[32];
  std::snprintf(name, sizeof name, "%str%c%02d%02d%02dt%02d%02d%02d.fts", station_code,
                planet == Planet::kVenus ? 'v' : 'm', t.year % 100, t.month, t.day, t.hour,
                t.minute, t.second);
  return name;
}

std::string DirectoryFileName(const char* station_code, const std::string& folder) {
  return std::string(station_code) + "_" + folder + ".txt";
}

std::filesystem::path DatasetFolder(const std::filesystem::path& installation,
                                    const std::string& folder) {
  return installation / kImagesFolder / folder;
}

std::filesystem::path TruthFile(const std::filesystem::path& installation,
                                const std::string& folder) {
  return installation / kImagesFolder / (folder + "_truth.csv");
}

std::string FormatDatasetRow(const DatasetRow& row) {
  // Month and day have no leading zeros, as in 2004/6/8; the seven directory files always add
  // seven fields, with empty ones giving ",,".
  std::string line = row.title + "," + std::to_string(row.year) + "/" + std::to_string(row.month) +
                     "/" + std::to_string(row.day) + "," + row.folder;
  for (const std::string& file : row.dir_files) line += "," + file;
  return line;
}

bool CheckInstallation(const std::filesystem::path& installation, std::string* error) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(installation, ec);
  // Checked before ec so that a missing folder gets its own message.
  if (status.type() == std::filesystem::file_type::not_found) {
    *error = "--out: there is no folder " + installation.string() + " (make it first)";
    return false;
  }
  if (ec) {
    *error = "--out: cannot look at " + installation.string() + ": " + ec.message();
    return false;
  }
  if (status.type() != std::filesystem::file_type::directory) {
    *error = "--out: " + installation.string() + " is a file, not a folder";
    return false;
  }
  // Write and search permission are what creating entries in the folder needs.
  if (access(installation.c_str(), W_OK | X_OK) != 0) {
    *error = "--out: cannot write in " + installation.string() + ": " + SystemError();
    return false;
  }
  const std::filesystem::path images = installation / kImagesFolder;
  const std::filesystem::file_status images_status = std::filesystem::status(images, ec);
  // A missing IMAGES is accepted, because Begin creates it.
  if (images_status.type() != std::filesystem::file_type::not_found &&
      images_status.type() != std::filesystem::file_type::directory) {
    *error = images.string() + " is a file, not the folder of the images";
    return false;
  }
  std::vector<std::string> lines;
  // The lines read are discarded; this only checks that the table is absent or well formed.
  return ReadDatasetTable(installation / kDatasetTable, &lines, error);
}

DatasetReplacement::~DatasetReplacement() {
  std::error_code ignored;
  // After a Commit that exchanged, these names hold the old dataset; after a plain move nothing is
  // left, and the removals do nothing.
  if (!new_folder_.empty()) std::filesystem::remove_all(new_folder_, ignored);
  if (!new_truth_.empty()) std::filesystem::remove(new_truth_, ignored);
}

bool DatasetReplacement::Begin(const std::filesystem::path& installation,
                               const std::string& folder, std::string* error) {
  installation_ = installation;
  folder_ = folder;
  const std::filesystem::path images = installation / kImagesFolder;
  std::error_code ec;
  // create_directory reports no error when IMAGES already exists as a folder.
  std::filesystem::create_directory(images, ec);
  if (ec) {
    *error = "cannot create " + images.string() + ": " + ec.message();
    return false;
  }
  // The dot hides the half-built dataset and the random suffix keeps concurrent runs apart, e.g.
  // IMAGES/.Venus2004.new-XXXXXX with the Xs filled.
  std::string name = (images / ("." + folder + ".new-XXXXXX")).string();
  if (mkdtemp(name.data()) == nullptr) {
    *error = "cannot create a folder in " + images.string() + ": " + SystemError();
    return false;
  }
  // Recorded before chmod, so the destructor removes the folder even if chmod fails.
  new_folder_ = name;
  if (chmod(name.c_str(), PermissionsOf(0777)) != 0) {
    *error = "cannot set the permissions of " + name + ": " + SystemError();
    return false;
  }
  new_truth_ = new_folder_;
  // The truth shares the folder's unique stem in IMAGES, so it stays hidden and is renamed within
  // the same file system.
  new_truth_ += "_truth.csv";
  return true;
}

bool DatasetReplacement::Commit(const DatasetRow& row, std::string* error) {
  // The lock serialises Commits of runs sharing this installation and is released on every return
  // path.
  const InstallationLock lock(installation_);
  if (!lock.locked()) {
    *error = "cannot lock " + installation_.string() + ": " + SystemError();
    return false;
  }
  // The table as it is now: another run may have added its row meanwhile.
  const std::filesystem::path table = installation_ / kDatasetTable;
  std::vector<std::string> old, lines;
  if (!ReadDatasetTable(table, &old, error)) return false;
  // Keeps the existing header line as it was, or starts a new table with the standard one.
  lines.push_back(old.empty() ? kTableHeader : old[0]);
  for (std::size_t i = 1; i < old.size(); ++i)
    if (!old[i].empty() && FolderField(old[i]) != row.folder) lines.push_back(old[i]);
  lines.push_back(FormatDatasetRow(row));
  const std::optional<std::filesystem::path> new_table = WriteTemporaryText(table, lines, error);
  if (!new_table) return false;

  const std::filesystem::path folder = DatasetFolder(installation_, folder_);
  const std::filesystem::path truth = TruthFile(installation_, folder_);
  bool folder_exchanged = false, truth_exchanged = false;
  std::error_code ignored;
  // Folder, then truth, then table: the row naming the folder appears only once both are in place,
  // and each failure undoes the swaps already made.
  if (!SwapIn(new_folder_, folder, &folder_exchanged, error)) {
    std::filesystem::remove(*new_table, ignored);
    return false;
  }
  if (!SwapIn(new_truth_, truth, &truth_exchanged, error)) {
    SwapBack(new_folder_, folder, folder_exchanged);
    std::filesystem::remove(*new_table, ignored);
    return false;
  }
  // A plain rename replaces the table in one step, or creates it when none existed.
  if (std::rename(new_table->c_str(), table.c_str()) != 0) {
    *error = "cannot write " + table.string() + ": " + SystemError();
    SwapBack(new_truth_, truth, truth_exchanged);
    SwapBack(new_folder_, folder, folder_exchanged);
    std::filesystem::remove(*new_table, ignored);
    return false;
  }
  // What is left at the new names now is the old dataset, removed by the destructor.
  return true;
}

bool WriteTruthFile(const std::filesystem::path& path, const std::vector<TruthRow>& rows,
                    std::string* error) {
  // Each line keeps x, y and the planet radius to 7 decimals, the semidiameter to 4, and the
  // distances to 9.
  std::vector<std::string> lines = {kTruthHeader};
  for (const TruthRow& r : rows) {
    char text[256];
    std::snprintf(text, sizeof text, "%s,%s,%s,%.7f,%.7f,%.7f,%.4f,%.9f,%.9f", r.file.c_str(),
                  r.station.c_str(), FormatDateTime(r.utc, 'T').c_str(), r.view.x, r.view.y,
                  r.view.planet_radius, r.view.sun_semidiameter_arcsec, r.view.sun_distance_au,
                  r.view.planet_distance_au);
    lines.push_back(text);
  }
  return WriteTextLines(path, lines, error);
}

bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                    std::string* error) {
  const std::optional<std::filesystem::path> temporary = WriteTemporaryText(path, lines, error);
  if (!temporary) return false;
  // A reader sees either the old file or the whole new one, never a partial file.
  if (std::rename(temporary->c_str(), path.c_str()) == 0) return true;
  *error = "cannot write " + path.string() + ": " + SystemError();
  std::error_code ignored;
  std::filesystem::remove(*temporary, ignored);
  return false;
}

}  // namespace ombra::mktransit
