/*
 * Converts site records to and from their fixed-size binary form, and between a record and the
 * texts typed in the site dialog. SiteToBytes and SiteFromBytes use the same field order: names,
 * six angle texts, hemisphere flags, four floats and the scope byte. StoreSiteEntry checks the
 * typed texts as numbers and writes them into the record stage by stage. EntryFromSite gives back
 * the angle texts as typed and turns the altitude and time zone floats into text.
 */
#include "config/site_record.h"

#include <algorithm>
#include <cmath>

#include "foundation/binary_io.h"
#include "foundation/text_format.h"

namespace ombra {
namespace {

UserMessage OutOfRange(const char* text) {
  return {text, "Value Out of Range!", MsgIcon::Warning, MsgButtons::Ok};
}

UserMessage NonNumeric() {
  return {"Input String Contains Non-Numeric Characters!", "Numeric Conversion Error!", MsgIcon::Warning,
          MsgButtons::Ok};
}

// A field as a number that a 32-bit float holds; an empty field is 0.
std::optional<long double> FieldValue(const std::string& text) {
  // A field that is empty or all spaces reads as 0, so blank minutes or seconds are accepted.
  if (text.find_first_not_of(' ') == std::string::npos) return 0.0L;
  const std::optional<long double> value = StrToReal(text);
  // Values beyond 1e30 are refused as non-numeric, keeping every accepted value inside what a
  // float can hold.
  if (!value || std::fabs(*value) > 1e30L) return std::nullopt;
  return value;
}

// Degrees + minutes / 60 + seconds / 3600.
std::optional<long double> AngleValue(const std::string& degrees, const std::string& minutes,
                                      const std::string& seconds) {
  const auto d = FieldValue(degrees);
  const auto m = FieldValue(minutes);
  const auto s = FieldValue(seconds);
  if (!d || !m || !s) return std::nullopt;
  // Example: 71, 30, 36 gives 71 + 0.5 + 0.01 = 71.51 degrees.
  return *d + *m / 60 + *s / 3600;
}

}  // namespace

SiteBytes SiteToBytes(const SiteRecord& s) {
  BinaryWriter w;
  w.ShortString(s.ObsName, kSiteNameChars);
  w.ShortString(s.ObsCode, kSiteCodeChars);
  w.ShortString(s.Telescope, kSiteNameChars);
  for (const std::string* text : {&s.LongDegText, &s.LongMinText, &s.LongSecText, &s.LatDegText, &s.LatMinText,
                                  &s.LatSecText}) {
    w.ShortString(*text, kSiteAngleChars);
  }
  w.Bool(s.North);
  w.Bool(s.West);
  for (float v : {s.Longitude, s.Latitude, s.Altitude, s.TimeZone}) w.F32(v);
  w.U8(static_cast<std::uint8_t>(s.ScopeID));
  SiteBytes bytes{};
  std::copy_n(w.bytes().begin(), kSiteRecordSize, bytes.begin());
  return bytes;
}

SiteRecord SiteFromBytes(const SiteBytes& bytes) {
  // The reader walks the array in the order SiteToBytes wrote it, so a change to one must be made
  // to the other.
  BinaryReader r(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  SiteRecord s;
  s.ObsName = r.ShortString(kSiteNameChars);
  s.ObsCode = r.ShortString(kSiteCodeChars);
  s.Telescope = r.ShortString(kSiteNameChars);
  for (std::string* text : {&s.LongDegText, &s.LongMinText, &s.LongSecText, &s.LatDegText, &s.LatMinText,
                            &s.LatSecText}) {
    *text = r.ShortString(kSiteAngleChars);
  }
  s.North = r.Bool();
  s.West = r.Bool();
  for (float* v : {&s.Longitude, &s.Latitude, &s.Altitude, &s.TimeZone}) *v = r.F32();
  s.ScopeID = static_cast<char>(r.U8());
  return s;
}

std::string ScopeIdText(char scope_id) {
  // A zero or blank scope byte shows as 1, so an unset telescope number displays as telescope 1.
  return scope_id == 0 || scope_id == ' ' ? std::string("1") : std::string(1, scope_id);
}

SiteEntry EntryFromSite(const SiteRecord& site) {
  SiteEntry e;
  e.LongDeg = site.LongDegText;
  e.LongMin = site.LongMinText;
  e.LongSec = site.LongSecText;
  e.West = site.West;
  e.LatDeg = site.LatDegText;
  e.LatMin = site.LatMinText;
  e.LatSec = site.LatSecText;
  e.North = site.North;
  // Only altitude and time zone are rebuilt from floats; the angle fields show exactly the texts
  // that were stored.
  e.Altitude = FixedStr(site.Altitude, 1);
  e.TimeZone = FixedStr(site.TimeZone, 1);
  e.ObsName = site.ObsName;
  e.ObsCode = site.ObsCode;
  e.Telescope = site.Telescope;
  e.ScopeId = ScopeIdText(site.ScopeID);
  return e;
}

std::optional<UserMessage> StoreSiteEntry(const SiteEntry& e, SiteRecord& site) {
  const std::optional<long double> longitude = AngleValue(e.LongDeg, e.LongMin, e.LongSec);
  if (!longitude) return NonNumeric();
  // The range is checked on the combined value. For example, 180, 0, 0 passes, while 179, 60, 1
  // gives about 180.0003 and is refused.
  if (*longitude < 0 || *longitude > 180) return OutOfRange("Longitude Value is Out of Range (0-180)!");
  site.LongDegText = e.LongDeg.substr(0, kSiteAngleChars);
  site.LongMinText = e.LongMin.substr(0, kSiteAngleChars);
  site.LongSecText = e.LongSec.substr(0, kSiteAngleChars);
  site.West = e.West;
  // West longitudes are stored negative: 71.51 West becomes -71.51.
  site.Longitude = static_cast<float>(e.West ? -*longitude : *longitude);

  const std::optional<long double> latitude = AngleValue(e.LatDeg, e.LatMin, e.LatSec);
  if (!latitude) return NonNumeric();
  if (*latitude < 0 || *latitude > 90) return OutOfRange("Latitude Value is Out of Range (0-90)!");
  site.LatDegText = e.LatDeg.substr(0, kSiteAngleChars);
  site.LatMinText = e.LatMin.substr(0, kSiteAngleChars);
  site.LatSecText = e.LatSec.substr(0, kSiteAngleChars);
  site.North = e.North;
  // South latitudes are stored negative in the same way: 33.5 South becomes -33.5.
  site.Latitude = static_cast<float>(e.North ? *latitude : -*latitude);

  const std::optional<long double> altitude = FieldValue(e.Altitude);
  const std::optional<long double> zone = FieldValue(e.TimeZone);
  // Altitude and time zone have no range check. A non-numeric one returns after the longitude and
  // latitude are already written.
  if (!altitude || !zone) return NonNumeric();
  site.Altitude = static_cast<float>(*altitude);
  site.TimeZone = static_cast<float>(*zone);
  // Names longer than the record holds are cut rather than refused.
  site.ObsName = e.ObsName.substr(0, kSiteNameChars);
  site.ObsCode = e.ObsCode.substr(0, kSiteCodeChars);
  site.Telescope = e.Telescope.substr(0, kSiteNameChars);
  // No number typed: a blank, shown again as "1".
  site.ScopeID = e.ScopeId.empty() ? ' ' : e.ScopeId.front();
  return std::nullopt;
}

}  // namespace ombra
