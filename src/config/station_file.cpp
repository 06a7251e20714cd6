/*
 * Reads and writes the station file as a plain run of fixed-size site records, and decides which
 * copy of the file to read and where a save goes. ReadStationFile reads at most kMaxStationRecords
 * records' worth of bytes, decodes each whole record with SiteFromBytes and inserts it into a
 * StationList, so the list is in name order whatever order the file holds. WriteStationFile
 * encodes the list back in that order and replaces the file atomically. StationFileToRead and
 * StationFileToSave work as a pair: a file found in the program folder is saved into the user
 * folder.
 */
#include "config/station_file.h"

#include <algorithm>

#include "foundation/file_io.h"
#include "foundation/text_format.h"

namespace ombra {
namespace {

constexpr const char* kReadErrorText = "Error Occurred Reading Station File!";
constexpr const char* kStationFileCaption = "Station File Error";

// The message is the fixed heading, then the path and the reason, separated by CR LF pairs, under
// the station file caption with a stop icon and an OK button.
UserMessage ReadError(const std::string& path, const std::string& reason) {
  return {std::string(kReadErrorText) + "\r\n\r\nFile Name: " + path + "\r\n" + reason, kStationFileCaption,
          MsgIcon::Stop, MsgButtons::Ok};
}

}  // namespace

// The arguments are passed to the less-than compare in swapped order, so the result is true
// exactly when b sorts before a; equal names give false.
bool SiteNameGreater(const std::string& a, const std::string& b) {
  // Unsigned bytes: a name with a character above 127 sorts after plain letters.
  return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// The new record goes before the first record whose name sorts after its own. Equal names are not
// "greater", so it lands after them: inserting "B" into A, B, B, C gives index 3.
std::size_t StationList::Insert(const SiteRecord& site) {
  const auto at = std::find_if(records_.begin(), records_.end(),
                               [&](const SiteRecord& r) { return SiteNameGreater(r.ObsName, site.ObsName); });
  return static_cast<std::size_t>(records_.insert(at, site) - records_.begin());
}

std::optional<std::size_t> StationList::Find(const std::string& name) const {
  // An exact, case-sensitive match found by a linear scan; with duplicate names the earliest one
  // wins.
  const auto it = std::find_if(records_.begin(), records_.end(), [&](const SiteRecord& r) { return r.ObsName == name; });
  if (it == records_.end()) return std::nullopt;
  return static_cast<std::size_t>(it - records_.begin());
}

StationFileRead ReadStationFile(const std::string& path) {
  StationFileRead read;
  // 10000 × 172 = 1,720,000 bytes; ReadWholeFile refuses a larger file without reading it.
  constexpr std::size_t kMaxBytes = kMaxStationRecords * kSiteRecordSize;
  const FileContents file = ReadWholeFile(path, kMaxBytes);
  if (!file.result.ok()) {
    // Code 2 is "not found" in the I/O code table. Only that case gives an empty, usable list with
    // no message.
    if (file.result.io_result == 2 && file.result.refusal == ReadRefusal::None) return read;  // no file yet
    // Every other failure leaves the list empty and keeps the list window closed.
    read.usable = false;
    read.message = ReadError(path, ReadFailureText(file.result, kMaxBytes, "a station file"));
    return read;
  }
  // The division drops a partial record: 400 bytes give 2 whole records (344 bytes) and 56 bytes
  // left over.
  const std::size_t whole = file.bytes.size() / kSiteRecordSize;
  for (std::size_t i = 0; i < whole; ++i) {
    SiteBytes bytes;
    std::copy_n(file.bytes.begin() + static_cast<std::ptrdiff_t>(i * kSiteRecordSize), kSiteRecordSize,
                bytes.begin());
    read.list.Insert(SiteFromBytes(bytes));
  }
  // A partial record only adds a message; usable stays true and the whole records are kept.
  if (file.bytes.size() % kSiteRecordSize != 0) {
    read.message = ReadError(path, "The file ends within a record: its " + std::to_string(whole) +
                                       " whole records are kept, the " +
                                       std::to_string(file.bytes.size() % kSiteRecordSize) +
                                       " bytes after them are left out.");
  }
  return read;
}

std::optional<UserMessage> WriteStationFile(const std::string& path, const StationList& list) {
  std::string bytes;
  bytes.reserve(list.size() * kSiteRecordSize);
  for (const SiteRecord& site : list.records()) {
    const SiteBytes record = SiteToBytes(site);
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  // An empty list writes an empty file; it does not delete the file.
  const FileResult written = WriteFileAtomic(path, bytes);
  if (written.ok()) return std::nullopt;
  return UserMessage{"Unable to Save Station File!\r\n\r\nFile Name: " + path + "\r\n" + IOResultText(written.io_result),
                     kStationFileCaption, MsgIcon::Stop, MsgButtons::Ok};
}

std::string StationFileToRead(const std::string& station_file, const std::string& user_folder,
                              const std::string& program_folder) {
  // A '/' anywhere counts as naming a folder, and the path is then used exactly as given.
  if (station_file.find('/') != std::string::npos) return station_file;
  const std::string user_copy = user_folder + station_file;
  // The program folder's path is returned even when no file exists there; reading it then gives an
  // empty list.
  return FileExists(user_copy) ? user_copy : program_folder + station_file;
}

std::string StationFileToSave(const std::string& path_in_use, const std::string& station_file,
                              const std::string& user_folder, const std::string& program_folder) {
  // rfind at position 0 succeeds only on a prefix match, so this is a starts-with test on the path
  // text.
  const bool in_program_folder = path_in_use.rfind(program_folder, 0) == 0;
  // A user copy, or a name that includes a folder, is saved back where it was read.
  if (in_program_folder && station_file.find('/') == std::string::npos) return user_folder + station_file;
  return path_in_use;
}

}  // namespace ombra
