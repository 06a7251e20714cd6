/*
 * Builds the lines of a linear or quadratic fit report from the per-station fits, residual RMS and
 * measurement lists. Stations are visited in slot order from 1 to kStationCount. Each fitted
 * station gets a block with its span, count, parameters and RMS. An unfitted station is skipped,
 * except when it had enough records but CanFit refuses it, which earns a short explanation. The
 * fit and RMS arrays are indexed from 0 while slots are numbered from 1, hence the slot - 1
 * indexing.
 */
#include "analysis/fit_report.h"

#include "app/station_table.h"
#include "astro/date_time.h"
#include "foundation/text_format.h"
#include "measure/meas_record.h"

namespace ombra {
namespace {

// The UT time of day of a Julian date: "14:05:09", or " 9:00:00".
std::string TimeOfDay(long double jd) {
  DateRec date;
  SetJulianDate(date, jd);
  // The time of day is written with no decimals of a second.
  return TimeRecToStr(date.UT, 0, ":", ":", "");
}

std::string StationLine(int slot) {
  const StationRec& station = Station(slot);
  return "Station: " + std::string(station.Name) + " (" + std::string(station.Code) + ")";
}

}  // namespace

std::string FitReportFileName(FitKind kind) {
  return kind == FitKind::Linear ? "Linear_Fit.TXT" : "Quad_Fit.TXT";
}

std::string SignedParameter(long double value) {
  std::string text = SciStr(value, 7);
  if (text[0] != '-') text.insert(0, " ");
  return text;
}

std::vector<std::string> FitReportLines(FitKind kind, const std::string& caption, long double ref_jd,
                                        const StationFitTable& fits, const StationResiduals& rms,
                                        StationLists& lists) {
  const bool quadratic = kind == FitKind::Quadratic;
  // The caption is followed by a blank line.
  std::vector<std::string> lines = {caption, ""};
  if (quadratic) {
    lines.push_back("Quadratic Fit to Measurements");
    lines.push_back("    Equations: X = a1 + b1*T + c1*T*T, Y = a2 + b2*T + c2*T*T");
    lines.push_back("    (X,Y): Measured Coordinates at Time T (Units are Solar Radius)");
  } else {
    lines.push_back("Linear Fit to Measurements");
    lines.push_back("    Equations: X = a1 + b1*T, Y = a2 + b2*T");
    lines.push_back("  (X,Y): Measured Coordinates at Time T (Units are Solar Radius)");
  }
  // The reference date is shown to 1 decimal, for example "2453895.5" for 0h UT.
  lines.push_back("    T = JD - " + FixedStr(ref_jd, 1) + " (JD = Julian Date of Observation)");
  lines.push_back("");

  for (int slot = 1; slot <= kStationCount; ++slot) {
    const StationFit& fit = fits[slot - 1];
    // The count is taken before the fit check because both the explanation test and the data-point
    // line use it.
    const int count = lists.Station(slot).Count();
    if (!fit.Fitted) {
      // Enough records but repeated times: the student should know why the
      // station has no track.
      if (count >= ParameterCount(kind) && !CanFit(lists, slot, kind)) {
        lines.push_back(StationLine(slot));
        lines.push_back("    Not Fitted: Too Few Different Observation Times");
        lines.push_back("");
      }
      // A station with too few records leaves no lines at all.
      continue;
    }
    lines.push_back(StationLine(slot));
    // Only the times of day of the first and last measurements are shown, not their dates.
    lines.push_back("    Data Span(UT): " + TimeOfDay(fit.FirstJD) + " to " + TimeOfDay(fit.LastJD));
    lines.push_back("    Number of Data Points: " + std::to_string(count));
    lines.push_back("");
    lines.push_back(quadratic ? "    Fit Parameters & RMS Resduals(Sigma):" : "  Fit Parameters & RMS Resduals(Sigma):");
    std::string x = "    a1 = " + SignedParameter(fit.A1) + ", b1 = " + SignedParameter(fit.B1);
    std::string y = "    a2 = " + SignedParameter(fit.A2) + ", b2 = " + SignedParameter(fit.B2);
    if (quadratic) {
      x += ", c1 = " + SignedParameter(fit.C1);
      y += ", c2 = " + SignedParameter(fit.C2);
    }
    lines.push_back(x);
    lines.push_back(y);
    // The RMS values use 4 digits, read at the same slot - 1 index as the fit.
    lines.push_back("    RMS(X) = " + SciStr(rms.RmsX[slot - 1], 4) + ", RMS(Y) = " + SciStr(rms.RmsY[slot - 1], 4));
    lines.push_back("");
  }
  return lines;
}

}  // namespace ombra
