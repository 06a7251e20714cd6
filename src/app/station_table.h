#pragma once
// The seven observing stations built into the program, numbered 1 to 7.
// The station number is the dataset table's directory-file column, the index
// of the measurement lists and fits, and its code names the station's image
// subfolder. Coordinates are radians, east longitude and north latitude
// positive.

#include <array>
#include <optional>
#include <string_view>

namespace ombra {

struct StationRec {
  std::string_view Code;  // 2 characters
  std::string_view Name;  // up to 30 characters
  long double Longitude;  // radians, east positive
  long double Latitude;   // radians, north positive
};

inline constexpr int kStationCount = 7;

// Rows in station-number order; degrees in the comments are for reading only.
// clang-format off
inline constexpr std::array<StationRec, kStationCount> StationTable = {{
    {"LE", "Learmonth, Western Australia", 1.99146816L, -0.387785982L},  // 114.102721, -22.218500
    {"UD", "Udaipur, India", 1.285778656L, 0.42961175L},                 //  73.669690,  24.614940
    {"TD", "El Teide, Canary Islands", -0.288187798L, 0.493942725L},     // -16.511945,  28.300833
    {"CT", "Cerro Tololo, Chile", -1.235788586L, -0.526527964L},         // -70.805470, -30.167830
    {"TC", "Tucson, Arizona", -1.93619458L, 0.563391312L},               // -110.935778, 32.279944
    {"BB", "Big Bear, California", -2.040663756L, 0.597955564L},         // -116.921421, 34.260330
    {"ML", "Mauna Loa, Hawaii", -2.715312055L, 0.340969968L},            // -155.575921, 19.536140
}};
// clang-format on

// The row of station number 1 to 7 (no check: the number must be in range).
const StationRec& Station(int number);

// The number 1 to 7 of the station with this code (exact case), or nothing.
std::optional<int> StationNumber(std::string_view code);

}  // namespace ombra
