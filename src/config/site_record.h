#pragma once
// SiteRecord: an observing site (station), as the station file and the
// options' default site store it: 172 bytes, field by field, strings
// length-prefixed in fixed slots, numbers as little-endian 32-bit floats.

#include <array>
#include <cstdint>
#include <string>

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

}  // namespace ombra
