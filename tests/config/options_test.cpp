// The options file: its 2571-byte layout checked against a fixture built by
// hand from the field table, the version rule, and the files it rejects.

#include "config/options.h"

#include <gtest/gtest.h>

#include "foundation/file_io.h"
#include "support/test_files.h"

namespace ombra {
namespace {

// A slot holds one length byte followed by the characters. The rest of the slot keeps what was
// already there, which is zeros in a fresh fixture.
void PutString(std::string& bytes, std::size_t offset, const std::string& text) {
  bytes[offset] = static_cast<char>(text.size());
  bytes.replace(offset + 1, text.size(), text);
}

void PutHex(std::string& bytes, std::size_t offset, const std::string& hex) {
  // Takes two hex digits per byte and writes them to offset + i/2. For example, the 14 digits at
  // 2351 fill the seven bytes 2351..2357.
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    bytes[offset + i / 2] = static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
}

// The default options file, field by field at the offsets of the layout.
std::string DefaultOptionsFixture(const std::string& image_path) {
  // The fixture starts as 2571 zero bytes, and each field is laid over it at its offset.
  std::string b(2571, '\0');
  const char* short_slots[] = {"1.100", "KOVALOGO.BMP", "ZezorurOplash.bmp", "", "TranMnHlp.LST", "TranMeasHlp.LST",
                               "TranCntrHlp.LST", "TranAnlHlp.LST", "", "TranRmndr.txt", "Datasets.csv"};
  // Eleven 72-byte slots start at 0, 72, …, 720, and the first holds the version.
  for (std::size_t i = 0; i < 11; ++i) PutString(b, 72 * i, short_slots[i]);
  const std::string long_slots[] = {"TranSites.dat", "https://gong.nso.edu/", "https://www.kova.org/", image_path, "",
                                    "KOVALOG.LOG"};
  // Six 256-byte slots follow from 792 = 11 × 72. The last starts at 792 + 5 × 256 = 2072 and ends
  // at 2328, where the 16 password bytes begin; 2328 + 16 gives the length byte at 2344.
  for (std::size_t i = 0; i < 6; ++i) PutString(b, 792 + 256 * i, long_slots[i]);
  PutHex(b, 2328, "A8ADBAB1");  // "WREN", each byte inverted
  b[2344] = 4;                  // PasswordLength
  b[2345] = 24;                 // MagRegionSize
  // 2346: LabTableNumber, empty. 2351..2357: the seven switches.
  PutHex(b, 2351, "01000100000101");
  // 2358: DefaultSite, 172 zero bytes. 2530: DisplayDefaults.
  PutHex(b, 2530,
         "00000000" "00000000" "40000000" "7F000000"  // brightness, contrast, offset 64, top 127
         "0000000000000080FF3F"                      // factor 1.0 (extended)
         "000080BE" "00000040"                       // low -0.25, range 2.0 (float)
         "00010100");                                // invert, original, default, spare
  // DisplayDefaults take 4 × 4 + 10 + 3 × 4 = 38 bytes, from 2530 to 2567. BoxParams' three bytes
  // then end exactly at 2571, the file size.
  PutHex(b, 2568, "080700");  // BoxParams
  return b;
}

OptionsFile DefaultOptions(const std::string& program_folder) {
  OptionsFile o("TRANSOPTS.INI", "1.100");
  // ProgramFolder is set before SetDefaults because the image path default is derived from it.
  // This temporary folder has no IMAGES, so the CD-ROM root supplies the path that the fixture
  // expects.
  o.options().ProgramFolder = program_folder;
  o.SetDefaults([] { return std::string("/media/cdrom/"); });
  return o;
}

TEST(OptionsFile, DefaultsAreWrittenByteForByte) {
  test::TempDir program;
  OptionsFile o = DefaultOptions(program.folder());
  const std::string expected = DefaultOptionsFixture("/media/cdrom/Program Files/KOVA/Ombra/IMAGES/");
  const std::string actual = o.Serialize();
  ASSERT_EQ(actual.size(), kOptionsFileSize);
  // Comparing one byte at a time makes a failure name the first differing offset. The unsigned
  // char casts print values from 0 to 255.
  for (std::size_t i = 0; i < actual.size(); ++i) {
    ASSERT_EQ(static_cast<unsigned char>(actual[i]), static_cast<unsigned char>(expected[i])) << "byte " << i;
  }
}

// The installation's IMAGES folder unless only a CD-ROM has the images, and
// always from the root: a relative path would follow the current folder.
TEST(OptionsFile, ImagePathIsAnAbsoluteFolder) {
  test::TempDir program;
  // The base that relative program folders are resolved against, with a trailing slash so that
  // joined names need none.
  const std::string cwd = WithTrailingSlash(std::filesystem::current_path().string());
  struct Case {
    const char* name;
    std::string program_folder;
    bool images_exist;
    std::string cd_root;
    std::string expected;
  };
  // An existing IMAGES folder wins. Without one, a CD-ROM root wins, and a missing slash on the
  // root is added. With no root, the path falls back to the program folder's IMAGES even though it
  // does not exist. "./" is dropped from a relative folder, and an empty folder gives cwd +
  // "IMAGES/".
  const Case cases[] = {
      {"installed images", program.folder(), true, "/media/cdrom/", program.folder() + "IMAGES/"},
      {"images on the CD-ROM", program.folder(), false, "/media/cdrom/",
       "/media/cdrom/Program Files/KOVA/Ombra/IMAGES/"},
      {"CD-ROM root without its slash", program.folder(), false, "/media/cdrom",
       "/media/cdrom/Program Files/KOVA/Ombra/IMAGES/"},
      {"no CD-ROM, images not made yet", program.folder(), false, "", program.folder() + "IMAGES/"},
      {"relative program folder", "share/./ombra/", false, "", cwd + "share/ombra/IMAGES/"},
      {"no program folder", "", false, "", cwd + "IMAGES/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // IMAGES is made for this case only and removed at the end of each iteration, so cases cannot
    // leak into one another. Removing a missing folder just returns false.
    if (c.images_exist) std::filesystem::create_directory(program.path() / "IMAGES");
    OptionsFile o("TRANSOPTS.INI", "1.100");
    o.options().ProgramFolder = c.program_folder;
    o.SetDefaults([&c] { return c.cd_root; });
    EXPECT_EQ(o.options().ImagePath, c.expected);
    std::filesystem::remove(program.path() / "IMAGES");
  }
}

TEST(OptionsFile, WriteKeepsTheBackupAndReadRestoresEveryField) {
  test::TempDir dir;
  OptionsFile o = DefaultOptions(dir.folder());
  ASSERT_TRUE(o.Write(dir.folder()).ok);
  const std::string first = test::ReadFileBytes(dir.path() / "TRANSOPTS.INI");
  o.options().LabTableNumber = "T12";
  o.options().TestMode = true;
  o.options().DisplayDefaults.Brightness = 7;
  // The second Write must first move the earlier file to TRANSOPTS.BAK, so the backup holds
  // exactly the first file's bytes.
  ASSERT_TRUE(o.Write(dir.folder()).ok);
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "TRANSOPTS.BAK"), first);

  OptionsFile read("TRANSOPTS.INI", "1.100");
  const OptionsFileResult result = read.Read(dir.folder() + "TRANSOPTS.INI");
  EXPECT_TRUE(result.ok);
  EXPECT_FALSE(result.message.has_value());
  Options expected = o.options();
  expected.ProgramFolder = read.options().ProgramFolder;  // run-time fields are not in the file
  EXPECT_EQ(read.options(), expected);
}

TEST(OptionsFile, VersionRule) {
  // ComparableVersion keeps at most four characters. A file is then accepted only when its form
  // matches the program's "1.10", so 1.105 and 1.10 pass while 1.09, 2.100 and an empty version do
  // not.
  EXPECT_EQ(ComparableVersion("1.100"), "1.10");
  EXPECT_EQ(ComparableVersion("12"), "12");
  struct Case {
    const char* version;
    bool accepted;
  };
  for (const Case& c : {Case{"1.100", true}, Case{"1.105", true}, Case{"1.10", true}, Case{"1.09", false},
                        Case{"2.100", false}, Case{"", false}}) {
    test::TempDir dir;
    std::string bytes = DefaultOptionsFixture("x");
    // The whole version slot is cleared first, so characters left over from the longer default
    // cannot trail a shorter version.
    std::fill(bytes.begin(), bytes.begin() + 72, '\0');
    PutString(bytes, 0, c.version);
    const std::string path = dir.folder() + "TRANSOPTS.INI";
    test::WriteFileBytes(path, bytes);
    OptionsFile o("TRANSOPTS.INI", "1.100");
    const OptionsFileResult result = o.Read(path);
    EXPECT_EQ(result.ok, c.accepted) << c.version;
    // A rejected file is deleted from disk, and an accepted one is kept.
    EXPECT_EQ(FileExists(path), c.accepted) << c.version;
    if (!c.accepted) {
      ASSERT_TRUE(result.message.has_value());
      EXPECT_EQ(*result.message,
                (UserMessage{"Options File " + path +
                                 " is obsolete.\r\nProgram will continue with defaults or alternative file.",
                             "Version Error", MsgIcon::Information, MsgButtons::Ok}));
    }
  }
}

// The version field names the program that wrote the file: a 1.101 file
// saved by 1.100 says 1.100.
TEST(OptionsFile, WriteStoresTheVersionOfTheWritingProgram) {
  test::TempDir dir;
  std::string bytes = DefaultOptionsFixture("x");
  // "1.101" compares as 1.10 and is accepted. Read keeps the file's version, and Write replaces it
  // with the program's own. Both versions have five characters, so rewriting the slot leaves no
  // leftovers.
  PutString(bytes, 0, "1.101");
  const std::string path = dir.folder() + "TRANSOPTS.INI";
  test::WriteFileBytes(path, bytes);
  OptionsFile o("TRANSOPTS.INI", "1.100");
  ASSERT_TRUE(o.Read(path).ok);
  EXPECT_EQ(o.options().Version, "1.101");
  ASSERT_TRUE(o.Write(dir.folder()).ok);
  EXPECT_EQ(o.options().Version, "1.100");
  PutString(bytes, 0, "1.100");
  // The rewritten file equals the input except for the version slot.
  EXPECT_EQ(test::ReadFileBytes(path), bytes);
}

TEST(OptionsFile, WrongLengthIsInvalidAndDeleted) {
  struct Case {
    const char* name;
    std::size_t length;
    const char* error_text;
  };
  // A file one byte too long reports that EOF was not reached, and a file too short reports EOF.
  // 16u << 20 is 16,777,216 bytes.
  for (const Case& c : {Case{"one byte long", 2572, "EOF Not Reached!"}, Case{"one byte short", 2570, "EOF!"},
                        Case{"only a version", 72, "EOF!"}, Case{"sixteen megabytes", 16u << 20, "EOF Not Reached!"}}) {
    test::TempDir dir;
    std::string bytes = DefaultOptionsFixture("x");
    bytes.resize(c.length, '\0');
    const std::string path = dir.folder() + "TRANSOPTS.INI";
    test::WriteFileBytes(path, bytes);
    OptionsFile o("TRANSOPTS.INI", "1.100");
    const Options before = o.options();
    const OptionsFileResult result = o.Read(path);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_FALSE(FileExists(path)) << c.name;
    // A rejected file leaves every field as it was before the call; nothing is half-applied.
    EXPECT_EQ(o.options(), before) << c.name;
    ASSERT_TRUE(result.message.has_value());
    EXPECT_EQ(*result.message,
              (UserMessage{"Options File " + path +
                               " is Invalid.\r\nProgram will continue with defaults or alternative file.\r\n\r\n" +
                               c.error_text,
                           "File Error", MsgIcon::Information, MsgButtons::Ok}))
        << c.name;
  }
}

TEST(OptionsFile, DisplayNumbersThatAreNotNumbersMakeTheFileInvalid) {
  struct Case {
    std::size_t offset;
    const char* hex;
    const char* error_text;
  };
  // Offsets follow the fixture's display block: Factor at 2530 + 16 = 2546 (10 bytes),
  // LowCoefficient at 2556 and RangeCoefficient at 2560. The coefficients must lie within
  // -1000..1000, and Factor must be finite and at least 0.
  for (const Case& c : {
           Case{2556, "0000C07F", "Display default LowCoefficient = NAN, not a number from -1000 to 1000."},
           Case{2556, "0000807F", "Display default LowCoefficient = INF, not a number from -1000 to 1000."},
           Case{2560, "01000000", "Display default RangeCoefficient = 1.4013E-45, not a number from -1000 to 1000."},
           Case{2560, "00247449", "Display default RangeCoefficient = 1.0000E+06, not a number from -1000 to 1000."},
           Case{2546, "000000000000C0FFFF7F", "Display default Factor = NAN, not a finite number of at least 0."},
           Case{2546, "0000000000000080FFBF", "Display default Factor = -1.0000E+00, not a finite number of at least 0."},
       }) {
    test::TempDir dir;
    std::string bytes = DefaultOptionsFixture("x");
    PutHex(bytes, c.offset, c.hex);
    const std::string path = dir.folder() + "TRANSOPTS.INI";
    test::WriteFileBytes(path, bytes);
    OptionsFile o("TRANSOPTS.INI", "1.100");
    const OptionsFileResult result = o.Read(path);
    EXPECT_FALSE(result.ok) << c.error_text;
    ASSERT_TRUE(result.message.has_value());
    EXPECT_EQ(result.message->text, "Options File " + path +
                                        " is Invalid.\r\nProgram will continue with defaults or alternative file."
                                        "\r\n\r\n" + c.error_text);
  }
  // The limits themselves are numbers a file may hold.
  test::TempDir dir;
  std::string bytes = DefaultOptionsFixture("x");
  // Both limits are inclusive: exactly -1000 and 1000 read back without error.
  PutHex(bytes, 2556, "00007AC4");  // -1000
  PutHex(bytes, 2560, "00007A44");  // 1000
  test::WriteFileBytes(dir.folder() + "TRANSOPTS.INI", bytes);
  OptionsFile o("TRANSOPTS.INI", "1.100");
  EXPECT_TRUE(o.Read(dir.folder() + "TRANSOPTS.INI").ok);
  EXPECT_EQ(o.options().DisplayDefaults.LowCoefficient, -1000.0f);
}

TEST(OptionsFile, MissingFileOrFolderFailsSilently) {
  test::TempDir dir;
  OptionsFile o("TRANSOPTS.INI", "1.100");
  // A missing file gives ok false and no message.
  const OptionsFileResult result = o.Read(dir.folder() + "TRANSOPTS.INI");
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.message.has_value());
  // A folder in the file's place is also silent, and unlike an invalid file it is left in place.
  std::filesystem::create_directory(dir.path() / "TRANSOPTS.INI");
  const OptionsFileResult folder = o.Read(dir.folder() + "TRANSOPTS.INI");
  EXPECT_FALSE(folder.ok);
  EXPECT_FALSE(folder.message.has_value());
  EXPECT_TRUE(FolderExists(dir.folder() + "TRANSOPTS.INI"));  // not deleted as an invalid file
}

TEST(OptionsFile, WriteIntoAMissingFolderIsReported) {
  test::TempDir dir;
  OptionsFile o = DefaultOptions(dir.folder());
  const std::string folder = dir.folder() + "gone/";
  // Writing into a folder that does not exist fails with a Stop message that names the folder
  // joined with the file name.
  const OptionsFileResult result = o.Write(folder);
  EXPECT_FALSE(result.ok);
  ASSERT_TRUE(result.message.has_value());
  EXPECT_EQ(*result.message, (UserMessage{"Unable to save Options!\r\n\r\nFileName: " + folder +
                                              "TRANSOPTS.INI\r\nFile Not Found!",
                                          "Options File Error!", MsgIcon::Stop, MsgButtons::Ok}));
}

}  // namespace
}  // namespace ombra
