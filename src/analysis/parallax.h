#pragma once
// The parallax at one observation moment: every fitted station track is
// read off at the moment, the stations whose measurements span it are
// listed, and every pair of listed stations gets the distance between its
// two positions, the measured parallax shift. The observation-time window
// and the headless analysis print the same report from here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/ephemeris_au.h"
#include "analysis/station_fit.h"
#include "astro/date_time.h"
#include "foundation/user_message.h"

namespace ombra {

// The observation-time scroll bar: one step a minute, eight hours from the
// earliest measurement.
inline constexpr int kObservationMinutes = 480;
inline constexpr int kObservationPageMinutes = 10;

// The serial date-time of scroll position `minutes` past `base_serial`.
double ObservationSerial(double base_serial, int minutes);

// Reads every fitted slot off at Julian date jd (UT): InSpan is set, with
// XObs and YObs, only for a fitted slot whose data span FirstJD ... LastJD
// holds jd; every other slot's InSpan is cleared.
void EvaluateAtObservation(StationFitTable& fits, long double jd);

struct StationPair {
  std::uint8_t SlotA = 0;  // 1 ... 7
  std::uint8_t SlotB = 0;  // later in slot order than SlotA
  std::string IDA;         // station codes
  std::string IDB;
  long double Shift = 0;              // distance between the two positions, solar radii
  long double ProjectedBaseline = 0;  // km, filled by the ephemeris
  long double MaxBaseline = 0;        // km, filled by the ephemeris
};

// The pair of slots a and b (1 ... 7, both read off: InSpan) with its shift.
StationPair MakePair(const StationFitTable& fits, std::uint8_t slot_a, std::uint8_t slot_b);

// The slots, in slot order, that are fitted and read off at the moment.
std::vector<std::uint8_t> ListedSlots(const StationFitTable& fits);

// Every pair of listed slots: (1st, 2nd), (1st, 3rd) ... (2nd, 3rd) ...
std::vector<StationPair> MakePairs(const StationFitTable& fits, const std::vector<std::uint8_t>& site_slots);

// The moment and what the analysis found at it, for the whole run: the
// parallax report fills the slots and pairs, the ephemeris report the
// ephemeris and the pairs' baselines.
struct ParallaxAnalysis {
  ObservationRecord observation;
  std::vector<std::uint8_t> site_slots;  // the listed slots
  std::vector<StationPair> pairs;
};

struct ParallaxReport {
  std::vector<std::string> lines;
  std::optional<UserMessage> message;  // fewer than two stations: "Not Enough Data"
};

// The parallax report at `moment` from fits already read off at that
// moment (EvaluateAtObservation); fills the listed slots and the pairs of
// `analysis`.
//   planet_code  1 Venus, 2 Mercury
//   dataset_jd   Julian date of 0h UT of the transit date
ParallaxReport BuildParallaxReport(const StationFitTable& fits, std::uint8_t planet_code, long double dataset_jd,
                                   const DateRec& moment, ParallaxAnalysis& analysis);

}  // namespace ombra
