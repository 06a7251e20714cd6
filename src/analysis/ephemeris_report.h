#pragma once
// The ephemeris and baseline report: for the observation moment, the Sun's
// and the planet's places, each station pair's shift and baselines, in test
// mode the astronomical unit of every pair and their mean, and the stations.
// Also the same figures as a spreadsheet file with formatting instructions.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/parallax.h"
#include "app/login_rec.h"

namespace ombra {

// The ephemeris of the Sun and of the planet (1 Venus, 2 Mercury) at
// analysis.observation.Moment, then the baselines of every pair.
void ComputeEphemerisAndBaselines(ParallaxAnalysis& analysis, std::uint8_t planet_code);

// The AU in km from a pair's shift and projected baseline; nothing when it
// has no value (a zero shift or baseline, or no ephemeris).
std::optional<long double> PairAU(const ObservationRecord& observation, const StationPair& pair);

// The mean AU of the pairs that have a value; nothing with fewer than two.
std::optional<long double> MeanAU(const ObservationRecord& observation, const std::vector<StationPair>& pairs);

// The report's lines; the AU lines only when test_mode is on.
std::vector<std::string> BuildEphemerisReport(const ParallaxAnalysis& analysis, bool test_mode);

// The spreadsheet file's bytes: comma-separated fields, text fields in
// double quotes with inner quotes doubled, CR LF line ends. The heading
// holds the date and time `now` (local serial date-time), the login's table
// and names. The instructions at the end name the cells A13 to E23, where
// the tables stand for a login of two names, one pair and two stations.
std::string SpreadsheetText(const ParallaxAnalysis& analysis, const LoginRec& login, double now);

}  // namespace ombra
