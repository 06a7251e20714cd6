#pragma once
// OptionsFile: every instructor-settable preference, its binary file
// TRANSOPTS.INI (2571 bytes, fields in a fixed order, headerless,
// little-endian) and its backup. The run-time fields and the persistent
// ones form one value, `Options`, so the main window's working copy and the
// dialog's backup are plain copies.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "config/password.h"
#include "config/site_record.h"
#include "foundation/user_message.h"
#include "imagefiles/display_params.h"

namespace ombra {

inline constexpr std::size_t kOptionsFileSize = 2571;

struct Options {
  // Run-time fields, never in the file.
  std::string ProgramVersion;
  std::string OptionsFileName;
  std::string BackupFileName;
  std::string ProgramFolder;
  std::string UserFolder;
  std::string CDRoot;
  bool Administrator = false;

  // Persistent fields, in file order.
  std::string Version;  // of the program that wrote the file last read or written
  std::string LogoFile;
  std::string TitleFile;
  std::string OnHelpFile;
  std::string MainHelpList;
  std::string MeasHelpList;
  std::string CentroidHelpList;
  std::string AnalysisHelpList;
  std::string UserHelpFile;
  std::string ReminderFile;
  std::string DatasetParmsFile;
  std::string StationFile;
  std::string GONGURL;
  std::string ProjectURL;
  std::string ImagePath;
  std::string SpreadsheetProgram;
  std::string LogFile;
  PasswordCodeBytes PasswordCode{};
  std::uint8_t PasswordLength = 0;
  std::uint8_t MagRegionSize = 0;
  std::string LabTableNumber;
  bool LoginRequired = true;
  bool TestMode = false;
  bool Centroiding = true;
  bool PrintInColor = false;
  bool MonochromeDisplay = false;
  bool MagWindow = true;
  bool ReadOutWindow = true;
  // The site record, kept in its 172-byte file layout.
  SiteBytes DefaultSite{};
  DisplayParams DisplayDefaults;
  std::array<std::uint8_t, 3> BoxParams{};

  bool operator==(const Options&) const = default;
};

// Result of Read and Write: success, or the message to show.
struct OptionsFileResult {
  bool ok = false;
  std::optional<UserMessage> message;
};

class OptionsFile {
 public:
  OptionsFile(const std::string& options_file_name, const std::string& program_version);
  virtual ~OptionsFile() = default;

  // Extension points called after the last field was read or written.
  virtual void AfterRead() {}
  virtual void AfterWrite() {}

  // Reads the options file at `path`. A missing file fails silently; an
  // obsolete or invalid one is reported and deleted.
  OptionsFileResult Read(const std::string& path);
  // Writes folder + OptionsFileName, keeping the previous file as the backup.
  OptionsFileResult Write(const std::string& folder);
  // The defaults of every persistent field. `cd_root` is asked for only when
  // the installation has no IMAGES folder; without a CD-ROM (empty root) the
  // images path is the installation's IMAGES folder, made absolute.
  void SetDefaults(const std::function<std::string()>& cd_root);

  // The file image of the persistent fields (exactly kOptionsFileSize bytes),
  // with this program's version.
  std::string Serialize() const;

  Options& options() { return options_; }
  const Options& options() const { return options_; }

  static constexpr const char* kCdImagesFolder = "Program Files/KOVA/Ombra/IMAGES/";

 private:
  Options options_;
};

// "1.100" -> "1.10": the part of a version that must match (cut after the
// second character following the first '.'; without '.', the first two).
std::string ComparableVersion(const std::string& version);
// True when a test file cannot be created in the folder.
bool IsWriteProtected(const std::string& folder);

}  // namespace ombra
