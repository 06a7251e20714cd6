#pragma once
// The figures the progress dialog shows while images load.

#include <string>

namespace ombra {

inline constexpr const char* kLoadProgressCaption = "Loading Selected Images";
inline constexpr const char* kLoadCancelQuestion = "Terminate Image Loading?";

struct LoadProgressText {
  std::string percent;   // done x 100 / total, 3 decimals
  int gauge_percent = 0;  // the same to the nearest whole percent
  std::string elapsed;   // "0 Hr 1.50 Min"
  std::string estimate;  // time still to go in the same form; empty before the first image
};

// `done` of `total` images after `elapsed_seconds` (negative or not a number counts as 0).
LoadProgressText FormatLoadProgress(int done, int total, double elapsed_seconds);

// Whole hours + " Hr " + minutes with 2 decimals + " Min".
std::string HoursMinutesText(double seconds);

}  // namespace ombra
