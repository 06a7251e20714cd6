#include "stations.h"

namespace ombra::mktransit {

// Longitudes and latitudes are the program's station table. Heights are our
// choice, rounded site elevations: a coastal station, a lake-side city, three
// mountain observatories, a desert city and a high volcano.
// clang-format off
const std::array<Station, 7> kStations = {{
    // no  code  name                            longitude (rad)  latitude (rad)  height (m)
    {1,    "LE", "Learmonth, Western Australia",  1.99146816,    -0.387785982,    10.0},
    {2,    "UD", "Udaipur, India",                1.285778656,    0.42961175,    580.0},
    {3,    "TD", "El Teide, Canary Islands",     -0.288187798,    0.493942725,  2390.0},
    {4,    "CT", "Cerro Tololo, Chile",          -1.235788586,   -0.526527964,  2200.0},
    {5,    "TC", "Tucson, Arizona",              -1.93619458,     0.563391312,   740.0},
    {6,    "BB", "Big Bear, California",         -2.040663756,    0.597955564,  2060.0},
    {7,    "ML", "Mauna Loa, Hawaii",            -2.715312055,    0.340969968,  3400.0},
}};
// clang-format on

std::optional<Station> StationByCode(const std::string& code) {
  for (const Station& s : kStations)
    if (code == s.code) return s;
  return std::nullopt;
}

}  // namespace ombra::mktransit
