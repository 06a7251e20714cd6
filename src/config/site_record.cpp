#include "config/site_record.h"

#include <algorithm>

#include "foundation/binary_io.h"

namespace ombra {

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
  return scope_id == 0 || scope_id == ' ' ? std::string("1") : std::string(1, scope_id);
}

}  // namespace ombra
