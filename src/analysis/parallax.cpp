/*
 * Computes the parallax at an observation moment from the station fit table: the moment's serial
 * time, each fit read off there, the listed stations, their pairs and the report text.
 * EvaluateAtObservation must run at the moment before BuildParallaxReport, which only reads XObs,
 * YObs and InSpan. The report also refills the analysis record's slots and pairs.
 */
#include "analysis/parallax.h"

#include <cmath>

#include "analysis/analysis_text.h"
#include "analysis/plot_layout.h"
#include "app/station_table.h"
#include "foundation/text_format.h"

namespace ombra {
namespace {

// A long double, so minutes / kMinutesPerDay is not integer division.
constexpr long double kMinutesPerDay = 1440;

const StationFit& Slot(const StationFitTable& fits, int slot) { return fits[static_cast<std::size_t>(slot - 1)]; }

std::string Code(int slot) { return std::string(Station(slot).Code); }

}  // namespace

double ObservationSerial(double base_serial, int minutes) {
  return static_cast<double>(base_serial + minutes / kMinutesPerDay);
}

void EvaluateAtObservation(StationFitTable& fits, long double jd) {
  for (int slot = 1; slot <= kStationCount; ++slot) {
    StationFit& fit = fits[static_cast<std::size_t>(slot - 1)];
    // InSpan is cleared first, so a slot that is unfitted, whose span misses jd, or that
    // EvaluateFit turns down is left out of the listing.
    fit.InSpan = false;
    // Both ends are inclusive, so a moment exactly at the first or last measurement is read off.
    if (fit.Fitted && fit.FirstJD <= jd && jd <= fit.LastJD) fit.InSpan = EvaluateFit(fits, slot, jd, fit.XObs, fit.YObs);
  }
}

StationPair MakePair(const StationFitTable& fits, std::uint8_t slot_a, std::uint8_t slot_b) {
  const StationFit& a = Slot(fits, slot_a);
  const StationFit& b = Slot(fits, slot_b);
  StationPair pair;
  pair.SlotA = slot_a;
  pair.SlotB = slot_b;
  pair.IDA = Code(slot_a);
  pair.IDB = Code(slot_b);
  // The shift is the straight-line distance between the two read-off positions: (0.1, 0.2) and
  // (0.4, 0.6) give 0.5. The baselines stay 0 here.
  pair.Shift = std::hypot(a.XObs - b.XObs, a.YObs - b.YObs);
  return pair;
}

std::vector<std::uint8_t> ListedSlots(const StationFitTable& fits) {
  std::vector<std::uint8_t> slots;
  for (int slot = 1; slot <= kStationCount; ++slot) {
    if (Slot(fits, slot).Fitted && Slot(fits, slot).InSpan) slots.push_back(static_cast<std::uint8_t>(slot));
  }
  return slots;
}

std::vector<StationPair> MakePairs(const StationFitTable& fits, const std::vector<std::uint8_t>& site_slots) {
  std::vector<StationPair> pairs;
  // The test i + 1 < size, not i < size - 1, keeps an empty list from wrapping around. Slots 1, 3,
  // 4 give (1,3), (1,4), (3,4).
  for (std::size_t i = 0; i + 1 < site_slots.size(); ++i) {
    for (std::size_t k = i + 1; k < site_slots.size(); ++k) pairs.push_back(MakePair(fits, site_slots[i], site_slots[k]));
  }
  return pairs;
}

ParallaxReport BuildParallaxReport(const StationFitTable& fits, std::uint8_t planet_code, long double dataset_jd,
                                   const DateRec& moment, ParallaxAnalysis& analysis) {
  ParallaxReport report;
  auto& lines = report.lines;
  lines.push_back(PlotCaption(planet_code, dataset_jd));
  lines.emplace_back();
  lines.push_back("  Time of Measurements: " + ClockTimeText(moment) + " UT");
  lines.push_back("  Julian Date: " + JulianDateStr(moment, 5));
  lines.emplace_back();

  // The record's slots are replaced even when too few stations are listed.
  analysis.site_slots = ListedSlots(fits);
  for (const std::uint8_t slot : analysis.site_slots) {
    const StationFit& fit = Slot(fits, slot);
    // The fit-kind line is printed once, before the first station, from that station's Kind alone.
    if (slot == analysis.site_slots.front()) {
      lines.push_back(fit.Kind == 1 ? "  Values from quadratic fit to data." : "  Values from linear fit to data.");
      lines.emplace_back();
      lines.push_back("  (X,Y): Image Coordinates in solar radii.");
      lines.emplace_back();
    }
    lines.push_back("    " + Code(slot) + ": (" + FixedStr(fit.XObs, 5) + ", " + FixedStr(fit.YObs, 5) + ")");
  }

  // Pairs are cleared before the count check, so pairs from an earlier moment never outlive a
  // failed report.
  analysis.pairs.clear();
  if (analysis.site_slots.size() < 2) {
    report.message = UserMessage{"Insufficient data to compute parallax.\r\nMust have at least 2 sites.",
                                 "Not Enough Data", MsgIcon::Information, MsgButtons::Ok};
    lines.push_back("Insufficient data to compute parallax.");
    return report;
  }
  lines.emplace_back();
  lines.push_back("  Differences due to Parallax:");
  lines.emplace_back();
  analysis.pairs = MakePairs(fits, analysis.site_slots);
  for (const StationPair& pair : analysis.pairs) {
    lines.push_back("    (" + pair.IDA + "-" + pair.IDB + ") = " + FixedStr(pair.Shift, 5));
  }
  return report;
}

}  // namespace ombra
