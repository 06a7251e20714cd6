#pragma once
// SiteRecord: an observing site (station), as the station file and the
// options' default site store it: 172 bytes, field by field, strings
// length-prefixed in fixed slots, numbers as little-endian 32-bit floats.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/user_message.h"

namespace ombra {

inline constexpr std::size_t kSiteRecordSize = 172;
using SiteBytes = std::array<std::uint8_t, kSiteRecordSize>;

struct SiteRecord {
  std::string ObsName;      // up to 40 characters
  std::string ObsCode;      // up to 4
  std::string Telescope;    // up to 40
  std::string LongDegText;  // the six angle fields as typed, up to 10 each
  std::string LongMinText;
  std::string LongSecText;
  std::string LatDegText;
  std::string LatMinText;
  std::string LatSecText;
  bool North = false;
  bool West = false;
  float Longitude = 0;  // decimal degrees, negative for west
  float Latitude = 0;   // decimal degrees, negative for south
  float Altitude = 0;   // metres above sea level
  float TimeZone = 0;   // hours, UT minus zone time
  char ScopeID = 0;     // telescope number '1'..'9'; blank or 0: none

  bool operator==(const SiteRecord&) const = default;
};

inline constexpr std::size_t kSiteNameChars = 40;
inline constexpr std::size_t kSiteCodeChars = 4;
inline constexpr std::size_t kSiteAngleChars = 10;

SiteBytes SiteToBytes(const SiteRecord& site);
SiteRecord SiteFromBytes(const SiteBytes& bytes);
// The telescope number as shown: "1" when the record has none.
std::string ScopeIdText(char scope_id);

// A site as the site dialog's fields hold it.
struct SiteEntry {
  std::string LongDeg, LongMin, LongSec;
  bool West = false;
  std::string LatDeg, LatMin, LatSec;
  bool North = true;
  std::string Altitude, TimeZone;  // metres and hours
  std::string ObsName, ObsCode, Telescope, ScopeId;

  bool operator==(const SiteEntry&) const = default;
};

// The fields of a record: its texts as typed, altitude and zone with one decimal.
SiteEntry EntryFromSite(const SiteRecord& site);
// Checks the fields and stores them into `site` in order: longitude (0 to
// 180 degrees from degrees, minutes and seconds, an empty field counting as
// 0), latitude (0 to 90), altitude and zone, then the texts. The first
// failure stops there, leaving what was stored before it, and gives the
// message to show.
std::optional<UserMessage> StoreSiteEntry(const SiteEntry& entry, SiteRecord& site);

}  // namespace ombra
