/*
 * Reads, checks and writes the options file as a headerless run of fixed-size fields. Serialize
 * writes this program's version in a 72-byte slot and then WriteFields. Read parses the version,
 * compares it, then runs ReadFields into a copy of options_ and checks the display numbers, so
 * options_ changes only when every check passes, and a rejected file is deleted. Write copies any
 * existing file to the backup name before replacing it, and AfterRead or AfterWrite runs only
 * after a successful read or write.
 */
#include "config/options.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "foundation/binary_io.h"
#include "foundation/file_io.h"
#include "foundation/text_format.h"

namespace ombra {
namespace {

// Slot widths passed to ShortString; changing one shifts the offset of every later field in the
// file.
constexpr std::size_t kShortSlot = 71;   // 72-byte slots
constexpr std::size_t kLongSlot = 255;   // 256-byte slots
constexpr std::size_t kLabTableSlot = 4;
constexpr const char* kContinueText = "Program will continue with defaults or alternative file.";

template <std::size_t N>
void WriteRaw(BinaryWriter& w, const std::array<std::uint8_t, N>& bytes) {
  w.Raw(std::string_view(reinterpret_cast<const char*>(bytes.data()), N));
}

template <std::size_t N>
void ReadRaw(BinaryReader& r, std::array<std::uint8_t, N>& bytes) {
  for (auto& b : bytes) b = r.U8();
}

// Fields 2 to 31, in file order.
void WriteFields(BinaryWriter& w, const Options& o) {
  // This order and the one in ReadFields must stay identical: the file has no tags, so one field
  // out of place shifts every field after it. Per the slot comments, the version and these ten
  // strings take 11 × 72 = 792 bytes.
  for (const std::string* s : {&o.LogoFile, &o.TitleFile, &o.OnHelpFile, &o.MainHelpList, &o.MeasHelpList,
                               &o.CentroidHelpList, &o.AnalysisHelpList, &o.UserHelpFile, &o.ReminderFile,
                               &o.DatasetParmsFile}) {
    w.ShortString(*s, kShortSlot);
  }
  // Six 256-byte slots, so per the slot comments the password code begins 792 + 1536 = 2328 bytes
  // into the file.
  for (const std::string* s : {&o.StationFile, &o.GONGURL, &o.ProjectURL, &o.ImagePath, &o.SpreadsheetProgram,
                               &o.LogFile}) {
    w.ShortString(*s, kLongSlot);
  }
  WriteRaw(w, o.PasswordCode);
  w.U8(o.PasswordLength);
  w.U8(o.MagRegionSize);
  w.ShortString(o.LabTableNumber, kLabTableSlot);
  for (bool b : {o.LoginRequired, o.TestMode, o.Centroiding, o.PrintInColor, o.MonochromeDisplay, o.MagWindow,
                 o.ReadOutWindow}) {
    w.Bool(b);
  }
  WriteRaw(w, o.DefaultSite);
  WriteDisplayParams(w, o.DisplayDefaults);
  WriteRaw(w, o.BoxParams);
}

// Mirror of WriteFields; it assigns into `o` as it goes, so callers pass a copy they can drop when
// reading fails.
void ReadFields(BinaryReader& r, Options& o) {
  for (std::string* s : {&o.LogoFile, &o.TitleFile, &o.OnHelpFile, &o.MainHelpList, &o.MeasHelpList,
                         &o.CentroidHelpList, &o.AnalysisHelpList, &o.UserHelpFile, &o.ReminderFile,
                         &o.DatasetParmsFile}) {
    *s = r.ShortString(kShortSlot);
  }
  for (std::string* s : {&o.StationFile, &o.GONGURL, &o.ProjectURL, &o.ImagePath, &o.SpreadsheetProgram,
                         &o.LogFile}) {
    *s = r.ShortString(kLongSlot);
  }
  ReadRaw(r, o.PasswordCode);
  o.PasswordLength = r.U8();
  o.MagRegionSize = r.U8();
  o.LabTableNumber = r.ShortString(kLabTableSlot);
  for (bool* b : {&o.LoginRequired, &o.TestMode, &o.Centroiding, &o.PrintInColor, &o.MonochromeDisplay,
                  &o.MagWindow, &o.ReadOutWindow}) {
    *b = r.Bool();
  }
  ReadRaw(r, o.DefaultSite);
  o.DisplayDefaults = ReadDisplayParams(r);
  ReadRaw(r, o.BoxParams);
}

// The display coefficients go into every image's displayed range; one that
// is not a number, or far beyond any useful display, makes the file invalid.
constexpr float kCoefficientLimit = 1000.0f;

std::optional<std::string> NumberProblem(const Options& o) {
  const DisplayParams& d = o.DisplayDefaults;
  // Both coefficients must be finite, within ±1000 and not subnormal: 1e-40f fails even though it
  // is tiny, while 0 passes because zero is not classed as subnormal. The first failing
  // coefficient is the one named in the message.
  for (const auto& [name, value] : {std::pair{"LowCoefficient", d.LowCoefficient},
                                    std::pair{"RangeCoefficient", d.RangeCoefficient}}) {
    const bool usable = std::isfinite(value) && std::fabs(value) <= kCoefficientLimit &&
                        std::fpclassify(value) != FP_SUBNORMAL;
    if (!usable) {
      return "Display default " + std::string(name) + " = " + SciStr(value, 5) + ", not a number from -" +
             FixedStr(kCoefficientLimit, 0) + " to " + FixedStr(kCoefficientLimit, 0) + ".";
    }
  }
  // Factor only has to be finite and not negative; it has no upper limit.
  if (!std::isfinite(d.Factor) || d.Factor < 0) {
    return "Display default Factor = " + SciStr(d.Factor, 5) + ", not a finite number of at least 0.";
  }
  return std::nullopt;
}

UserMessage InvalidFileMessage(const std::string& path, const std::string& error_text) {
  return {"Options File " + path + " is Invalid.\r\n" + kContinueText + "\r\n\r\n" + error_text, "File Error",
          MsgIcon::Information, MsgButtons::Ok};
}

UserMessage SaveFailedMessage(const std::string& target, int io_result) {
  return {"Unable to save Options!\r\n\r\nFileName: " + target + "\r\n" + IOResultText(io_result),
          "Options File Error!", MsgIcon::Stop, MsgButtons::Ok};
}

// The backup name: the file name without its extension (from the first '.', 4 characters) + ".BAK".
std::string BackupNameOf(const std::string& file_name) {
  std::string base = file_name;
  const std::size_t dot = base.find('.');
  // Example: "TRANSOPTS.INI" has its dot at 9, erase removes ".INI", giving "TRANSOPTS.BAK";
  // "A.B.C" loses ".B.C" and becomes "A.BAK"; a name without a dot simply gets ".BAK" appended.
  if (dot != std::string::npos) base.erase(dot, 4);
  return base + ".BAK";
}

}  // namespace

std::string ComparableVersion(const std::string& version) {
  // Example: "1.100" has its dot at 1, so substr(0, 4) gives "1.10"; "1.2" stays "1.2" because
  // substr stops at the end; "123" gives "12".
  const std::size_t dot = version.find('.');
  return version.substr(0, dot == std::string::npos ? 2 : dot + 3);
}

bool IsWriteProtected(const std::string& folder) {
  const std::string test = folder + "Test.tmp";
  // O_TRUNC empties an existing Test.tmp, and the unlink below removes it whether or not this call
  // created it. The folder must end in a separator because the name is appended directly.
  const int fd = ::open(test.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
  ::unlink(test.c_str());
  return fd < 0;
}

OptionsFile::OptionsFile(const std::string& options_file_name, const std::string& program_version) {
  options_.OptionsFileName = options_file_name;
  options_.ProgramVersion = program_version;
  // The backup name is fixed here from the file name, e.g. TRANSOPTS.BAK.
  options_.BackupFileName = BackupNameOf(options_file_name);
}

void OptionsFile::SetDefaults(const std::function<std::string()>& cd_root) {
  Options& o = options_;
  o.Version = o.ProgramVersion;
  o.LogoFile = "KOVALOGO.BMP";
  o.TitleFile = "ZezorurOplash.bmp";
  o.OnHelpFile.clear();
  o.MainHelpList = "TranMnHlp.LST";
  o.MeasHelpList = "TranMeasHlp.LST";
  o.CentroidHelpList = "TranCntrHlp.LST";
  o.AnalysisHelpList = "TranAnlHlp.LST";
  o.UserHelpFile.clear();
  o.ReminderFile = "TranRmndr.txt";
  o.DatasetParmsFile = "Datasets.csv";
  o.StationFile = "TranSites.dat";
  o.GONGURL = "https://gong.nso.edu/";
  o.ProjectURL = "https://www.kova.org/";
  // The installation's folder unless only a CD-ROM holds the images; never a
  // relative path, which would follow the current folder.
  const std::string images = AbsolutePath(o.ProgramFolder + "IMAGES/");
  const std::string cd = FolderExists(images) ? std::string() : cd_root();
  // Example: a root of "/media/cd" gives "/media/cd/Program Files/KOVA/Ombra/IMAGES/"; an empty
  // root falls back to the installation's IMAGES folder, even though it does not exist.
  o.ImagePath = cd.empty() ? images : WithTrailingSlash(cd) + kCdImagesFolder;
  o.SpreadsheetProgram.clear();
  o.LogFile = "KOVALOG.LOG";
  // Zeroed first, so any byte EncodePassword does not write stays zero in the file image.
  o.PasswordCode.fill(0);
  o.PasswordLength = EncodePassword(kDefaultPassword, o.PasswordCode);
  o.MagRegionSize = 24;
  o.LabTableNumber.clear();
  o.LoginRequired = true;
  o.TestMode = false;
  o.Centroiding = true;
  o.PrintInColor = false;
  o.MonochromeDisplay = false;
  o.MagWindow = true;
  o.ReadOutWindow = true;
  o.DefaultSite.fill(0);
  o.DisplayDefaults = DisplayParams{};
  o.BoxParams = {8, 7, 0};
}

std::string OptionsFile::Serialize() const {
  BinaryWriter w;
  // The version of the program that writes the file, not of the one that wrote the file read.
  w.ShortString(options_.ProgramVersion, kShortSlot);
  WriteFields(w, options_);
  return w.bytes();
}

OptionsFileResult OptionsFile::Read(const std::string& path) {
  const FileContents file = ReadWholeFile(path, kOptionsFileSize);
  // Every rejection deletes the file at path, so the same bad file is not read again.
  auto reject = [&](UserMessage message) {
    std::remove(path.c_str());
    return OptionsFileResult{false, std::move(message)};
  };
  // A longer file is refused unread.
  if (file.result.refusal == ReadRefusal::TooLarge) return reject(InvalidFileMessage(path, "EOF Not Reached!"));
  // Any other read failure, such as a missing file, returns ok false with no message and leaves
  // options_ unchanged.
  if (!file.result.ok()) return {};
  BinaryReader r(file.bytes);
  const std::string version = r.ShortString(kShortSlot);
  if (!r.ok()) return reject(InvalidFileMessage(path, IOResultText(100)));
  // The version is checked before any field is parsed: for a program at 1.10x, a file whose
  // version compares as "1.09" is refused as obsolete without the rest being read.
  if (ComparableVersion(version) != ComparableVersion(options_.ProgramVersion)) {
    return reject({"Options File " + path + " is obsolete.\r\n" + kContinueText, "Version Error",
                   MsgIcon::Information, MsgButtons::Ok});
  }
  // Parsing into a copy keeps the run-time fields and leaves options_ as it was if any later check
  // rejects the file.
  Options read = options_;
  read.Version = version;
  ReadFields(r, read);
  if (!r.ok()) return reject(InvalidFileMessage(path, IOResultText(100)));
  if (const std::optional<std::string> problem = NumberProblem(read)) return reject(InvalidFileMessage(path, *problem));
  options_ = read;
  AfterRead();
  return {true, std::nullopt};
}

OptionsFileResult OptionsFile::Write(const std::string& folder) {
  const std::string target = folder + options_.OptionsFileName;
  if (FileExists(target)) {
    // The current file is copied to the backup first; if that copy fails, nothing is written and
    // the save is reported as failed.
    const FileResult backup = CopyFileReplacing(target, folder + options_.BackupFileName);
    if (!backup.ok()) return {false, SaveFailedMessage(target, backup.io_result)};
  }
  // Written whole to a temporary file and renamed, so a failure leaves the old file intact.
  const FileResult written = WriteFileAtomic(target, Serialize());
  if (!written.ok()) return {false, SaveFailedMessage(target, written.io_result)};
  // Version now names this program, matching what Serialize just wrote.
  options_.Version = options_.ProgramVersion;
  AfterWrite();
  return {true, std::nullopt};
}

}  // namespace ombra
