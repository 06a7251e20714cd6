// The site record's 172-byte layout, the station list's name order, and the
// station file read, written and placed beside the installation's copy.

#include "config/station_file.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "support/test_files.h"

namespace ombra {
namespace {

// A fully filled record with North false and West true, used as the known record for offsets and
// round trips.
SiteRecord Learmonth() {
  SiteRecord s;
  s.ObsName = "Learmonth";
  s.ObsCode = "999";
  s.Telescope = "GONG";
  s.LongDegText = "114";
  s.LongMinText = "6";
  s.LongSecText = "0";
  s.LatDegText = "22";
  s.LatMinText = "13";
  s.LatSecText = "0";
  s.North = false;
  s.West = true;
  s.Longitude = 114.1f;
  s.Latitude = -22.216667f;
  s.Altitude = 6.0f;
  s.TimeZone = -8.0f;
  s.ScopeID = '2';
  return s;
}

// A record with only a name and a scope set, enough for the ordering tests.
SiteRecord Named(const std::string& name, char scope = '1') {
  SiteRecord s;
  s.ObsName = name;
  s.ScopeID = scope;
  return s;
}

// A station file is the records' 172-byte images placed one after another, with nothing between
// them.
std::string FileOf(const std::vector<SiteRecord>& sites) {
  std::string bytes;
  for (const SiteRecord& s : sites) {
    const SiteBytes b = SiteToBytes(s);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return bytes;
}

std::vector<std::string> Names(const StationList& list) {
  std::vector<std::string> names;
  for (const SiteRecord& s : list.records()) names.push_back(s.ObsName);
  return names;
}

TEST(SiteRecord, FieldsAtTheirOffsets) {
  const SiteBytes bytes = SiteToBytes(Learmonth());
  struct Field {
    std::size_t offset;
    std::vector<std::uint8_t> expected;
  };
  // Builds the expected length-prefixed bytes: the size, then the characters.
  auto text = [](const std::string& s) {
    std::vector<std::uint8_t> v(s.size() + 1);
    v[0] = static_cast<std::uint8_t>(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) v[i + 1] = static_cast<std::uint8_t>(s[i]);
    return v;
  };
  // The name occupies 0..40 and the code 41..45. The telescope is at 46..86, followed by six
  // 11-byte angle texts from 87 to 152. The North and West flags sit at 153 and 154, four 4-byte
  // floats from 155, and the scope id at 171.
  for (const Field& f : {Field{0, text("Learmonth")}, Field{41, text("999")}, Field{46, text("GONG")},
                         Field{87, text("114")}, Field{98, text("6")}, Field{109, text("0")}, Field{120, text("22")},
                         Field{131, text("13")}, Field{142, text("0")}, Field{153, {0, 1}},
                         Field{155, {0x33, 0x33, 0xE4, 0x42}}, Field{159, {0xBC, 0xBB, 0xB1, 0xC1}},
                         Field{163, {0x00, 0x00, 0xC0, 0x40}}, Field{167, {0x00, 0x00, 0x00, 0xC1}},
                         Field{171, {'2'}}}) {
    for (std::size_t i = 0; i < f.expected.size(); ++i) {
      EXPECT_EQ(bytes[f.offset + i], f.expected[i]) << "byte " << f.offset + i;
    }
  }
  // The bytes after each text are zero.
  EXPECT_EQ(bytes[10], 0);
  // Byte 40 is the last byte of the name slot and byte 97 the last of the first angle slot (87 +
  // 10).
  EXPECT_EQ(bytes[40], 0);
  EXPECT_EQ(bytes[97], 0);
  EXPECT_EQ(SiteFromBytes(bytes), Learmonth());
}

TEST(SiteRecord, TextsCutToTheirSlotsAndScopeIdShown) {
  SiteRecord s = Learmonth();
  s.ObsName = std::string(50, 'N');
  s.LongDegText = "123456789012";
  // A 50-character name keeps 40 and a 12-character degree text keeps 10. The intact ObsCode shows
  // that nothing spills into the next slot.
  const SiteRecord back = SiteFromBytes(SiteToBytes(s));
  EXPECT_EQ(back.ObsName, std::string(40, 'N'));
  EXPECT_EQ(back.LongDegText, "1234567890");
  EXPECT_EQ(back.ObsCode, "999");
  // A zero or blank scope is shown as "1", and any other character as itself.
  for (const auto& [scope, shown] : {std::pair{'\0', "1"}, std::pair{' ', "1"}, std::pair{'7', "7"}}) {
    EXPECT_EQ(ScopeIdText(scope), shown);
  }
}

TEST(StationList, NamesSortByteWise) {
  struct Case {
    const char* a;
    const char* b;
    bool a_after_b;
  };
  // The comparison is bytewise and unsigned. Capitals come before lower case, a prefix comes
  // before the longer name, equal names are not greater, and a leading byte above 127 sorts after
  // "zulu".
  for (const Case& c : {Case{"alpha", "Zeta", true}, Case{"Zeta", "alpha", false}, Case{"abcd", "abc", true},
                        Case{"abc", "abcd", false}, Case{"abc", "abc", false}, Case{"\xE9t\xE9", "zulu", true}}) {
    EXPECT_EQ(SiteNameGreater(c.a, c.b), c.a_after_b) << c.a << " / " << c.b;
  }
  StationList list;
  // Insert keeps the list sorted whatever the insertion order.
  for (const char* name : {"alpha", "abcd", "Zeta", "abc"}) list.Insert(Named(name));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Zeta", "abc", "abcd", "alpha"}));
  // A second record of a name joins after the first.
  list.Insert(Named("abc", '5'));
  EXPECT_EQ(list.records()[2].ScopeID, '5');
  // Find returns the first index of an exact match, so "ab" matches nothing even though it
  // prefixes "abc".
  EXPECT_EQ(list.Find("abc"), std::size_t{1});
  EXPECT_FALSE(list.Find("ab").has_value());
}

TEST(SiteEntry, AnglesCheckedAndStoredInOrder) {
  const UserMessage longitude_range{"Longitude Value is Out of Range (0-180)!", "Value Out of Range!",
                                    MsgIcon::Warning, MsgButtons::Ok};
  const UserMessage latitude_range{"Latitude Value is Out of Range (0-90)!", "Value Out of Range!", MsgIcon::Warning,
                                   MsgButtons::Ok};
  const UserMessage non_numeric{"Input String Contains Non-Numeric Characters!", "Numeric Conversion Error!",
                                MsgIcon::Warning, MsgButtons::Ok};
  struct Case {
    std::array<const char*, 3> longitude;
    bool west;
    std::array<const char*, 3> latitude;
    bool north;
    const char* altitude;
    std::optional<UserMessage> message;
    float stored_longitude;  // when stored
    float stored_latitude;
  };
  for (const Case& c : {
           // Fields are checked in the order longitude, latitude, altitude. Values stored before
           // the failing field stay in place, and empty parts count as zero. For example, 120° 75'
           // West gives -(120 + 75/60) = -121.25, and 30' South gives -0.5. 180°0'0" passes, but
           // one more second is out of range.
           Case{{"180", "00", "00"}, false, {"10", "", ""}, true, "5", std::nullopt, 180.0f, 10.0f},
           Case{{"180", "00", "01"}, false, {"10", "", ""}, true, "5", longitude_range, 0, 0},
           Case{{"120", "75", "0"}, true, {"", "30", ""}, false, "", std::nullopt, -121.25f, -0.5f},
           Case{{"-1", "", ""}, false, {"", "", ""}, true, "0", longitude_range, 0, 0},
           Case{{"12x", "", ""}, false, {"", "", ""}, true, "0", non_numeric, 0, 0},
           Case{{"10", "", ""}, false, {"90", "0", "1"}, true, "0", latitude_range, 10.0f, 0},
           Case{{"10", "", ""}, false, {"45", "abc", ""}, true, "0", non_numeric, 10.0f, 0},
           Case{{"10", "", ""}, false, {"45", "", ""}, true, "high", non_numeric, 10.0f, 45.0f},
           Case{{"10", "", ""}, false, {"45", "", ""}, true, "1e300", non_numeric, 10.0f, 45.0f},
       }) {
    SiteEntry e;
    e.LongDeg = c.longitude[0], e.LongMin = c.longitude[1], e.LongSec = c.longitude[2], e.West = c.west;
    e.LatDeg = c.latitude[0], e.LatMin = c.latitude[1], e.LatSec = c.latitude[2], e.North = c.north;
    e.Altitude = c.altitude;
    e.ObsName = "Udaipur";
    // The record starts default, so fields not stored read 0 and an empty name.
    SiteRecord site;
    const std::string label = std::string(c.longitude[0]) + " " + c.longitude[1] + " " + c.longitude[2] + " / " +
                              c.latitude[0] + " " + c.latitude[1] + " / " + c.altitude;
    EXPECT_EQ(StoreSiteEntry(e, site), c.message) << label;
    EXPECT_FLOAT_EQ(site.Longitude, c.stored_longitude) << label;
    EXPECT_FLOAT_EQ(site.Latitude, c.stored_latitude) << label;
    // The texts come last: only a whole success stores them.
    EXPECT_EQ(site.ObsName, c.message ? "" : "Udaipur") << label;
  }
}

TEST(SiteEntry, FieldsOfARecordAndScopeId) {
  const SiteEntry e = EntryFromSite(Learmonth());
  // Floats come back as text with one decimal place.
  EXPECT_EQ(e.Altitude, "6.0");
  EXPECT_EQ(e.TimeZone, "-8.0");
  EXPECT_EQ(e.LongDeg, "114");
  EXPECT_TRUE(e.West);
  EXPECT_EQ(e.ScopeId, "2");
  SiteRecord back;
  ASSERT_FALSE(StoreSiteEntry(e, back).has_value());
  EXPECT_EQ(back.ObsName, "Learmonth");
  EXPECT_EQ(back.Altitude, 6.0f);
  SiteEntry no_scope = e;
  no_scope.ScopeId.clear();
  // An empty scope entry is stored as ' ', which shows as "1" again.
  ASSERT_FALSE(StoreSiteEntry(no_scope, back).has_value());
  EXPECT_EQ(back.ScopeID, ' ');
  EXPECT_EQ(EntryFromSite(back).ScopeId, "1");
}

// Each test gets a fresh folder and a station file path inside it.
class StationFileTest : public ::testing::Test {
 protected:
  test::TempDir dir_;
  std::string path_ = dir_.folder() + "TranSites.dat";
};

TEST_F(StationFileTest, ReadSortsAndWriteKeepsListOrder) {
  // The records are written unsorted, with two of the same name.
  test::WriteFileBytes(path_, FileOf({Named("alpha"), Named("Zeta"), Learmonth(), Named("Zeta", '3')}));
  const StationFileRead read = ReadStationFile(path_);
  ASSERT_TRUE(read.usable);
  EXPECT_FALSE(read.message.has_value());
  // Sorting puts 'L' < 'Z' < 'a'. The sort keeps equal names in file order, so the '3' record
  // comes second.
  EXPECT_EQ(Names(read.list), (std::vector<std::string>{"Learmonth", "Zeta", "Zeta", "alpha"}));
  EXPECT_EQ(read.list.records()[2].ScopeID, '3');  // equal names stay in file order
  EXPECT_EQ(read.list.records()[0], Learmonth());

  ASSERT_FALSE(WriteStationFile(path_, read.list).has_value());
  // Write stores the list's order, so the file now holds the sorted records.
  EXPECT_EQ(test::ReadFileBytes(path_), FileOf(read.list.records()));
}

TEST_F(StationFileTest, MissingDamagedAndUnreadableFiles) {
  // A missing file is usable as an empty list and raises no message.
  const StationFileRead missing = ReadStationFile(path_);
  EXPECT_TRUE(missing.usable);
  EXPECT_EQ(missing.list.size(), 0u);
  EXPECT_FALSE(missing.message.has_value());

  // A file cut inside its third record keeps the two whole ones, and says so.
  test::WriteFileBytes(path_, FileOf({Named("b"), Named("a"), Named("c")}).substr(0, 2 * 172 + 100));
  const StationFileRead damaged = ReadStationFile(path_);
  EXPECT_TRUE(damaged.usable);
  EXPECT_EQ(Names(damaged.list), (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(damaged.message.has_value());
  EXPECT_EQ(damaged.message->caption, "Station File Error");
  EXPECT_EQ(damaged.message->icon, MsgIcon::Stop);
  EXPECT_EQ(damaged.message->text,
            "Error Occurred Reading Station File!\r\n\r\nFile Name: " + path_ +
                "\r\nThe file ends within a record: its 2 whole records are kept, the 100 bytes after them are left out.");

  // A folder in the file's place cannot be read: the list does not open.
  std::filesystem::remove(path_);
  std::filesystem::create_directory(path_);
  const StationFileRead folder = ReadStationFile(path_);
  EXPECT_FALSE(folder.usable);
  ASSERT_TRUE(folder.message.has_value());
  // rfind(x, 0) == 0 checks only that the text starts with x.
  EXPECT_EQ(folder.message->text.rfind("Error Occurred Reading Station File!\r\n\r\nFile Name: " + path_, 0), 0u);
}

TEST_F(StationFileTest, FailedWriteIsSaidAndLeavesTheOldFile) {
  StationList list;
  list.Insert(Learmonth());
  // The write targets a folder that does not exist, so it must fail and return a message.
  const std::optional<UserMessage> failed = WriteStationFile(dir_.folder() + "no such folder/TranSites.dat", list);
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->text.rfind("Unable to Save Station File!\r\n\r\nFile Name: " + dir_.folder() + "no such folder/", 0),
            0u);
  EXPECT_EQ(failed->caption, "Station File Error");
}

TEST_F(StationFileTest, InstallationFileReadFirstOnlyWithoutUserCopyAndNeverWritten) {
  test::TempDir program;
  test::TempDir user;
  const std::string installed = program.folder() + "TranSites.dat";
  test::WriteFileBytes(installed, FileOf({Learmonth()}));

  // The user folder has no copy yet, so the program folder's file is read, but saves go to the
  // user folder.
  const std::string read_path = StationFileToRead("TranSites.dat", user.folder(), program.folder());
  EXPECT_EQ(read_path, installed);
  const std::string save_path = StationFileToSave(read_path, "TranSites.dat", user.folder(), program.folder());
  EXPECT_EQ(save_path, user.folder() + "TranSites.dat");
  StationFileRead read = ReadStationFile(read_path);
  read.list.Insert(Named("Udaipur"));
  ASSERT_FALSE(WriteStationFile(save_path, read.list).has_value());
  // The installed file is unchanged after the save.
  EXPECT_EQ(test::ReadFileBytes(installed), FileOf({Learmonth()}));
  // Later readings find the user's copy first.
  EXPECT_EQ(StationFileToRead("TranSites.dat", user.folder(), program.folder()), save_path);
  EXPECT_EQ(ReadStationFile(save_path).list.size(), 2u);

  // A name with a folder is used as it is, for reading and saving.
  const std::string own = dir_.folder() + "Sites.dat";
  EXPECT_EQ(StationFileToRead(own, user.folder(), program.folder()), own);
  EXPECT_EQ(StationFileToSave(own, own, user.folder(), program.folder()), own);
  // A path already in the user folder is saved back to itself.
  EXPECT_EQ(StationFileToSave(save_path, "TranSites.dat", user.folder(), program.folder()), save_path);
}

}  // namespace
}  // namespace ombra
