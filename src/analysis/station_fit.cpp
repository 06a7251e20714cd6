/*
 * Fits each station's measured track with least-squares polynomials in time and evaluates them.
 * SamplesOf turns a list into times relative to a reference Julian date, plus X and Y.
 * FitCoordinate fills the solver's augmented matrix with powers of T and reads back the
 * coefficients, once for X and once for Y. FitStations stores the coefficients, span and end
 * positions in the shared fit table, which EvaluateFit and ComputeResiduals later read; the Fitted
 * flag marks which slots hold a usable fit.
 */
#include "analysis/station_fit.h"

#include <cmath>
#include <vector>

#include "analysis/least_squares.h"
#include "astro/date_time.h"
#include "measure/meas_record.h"

namespace ombra {
namespace {

// One station's measurements as fit samples: T in days from the reference
// date, X and Y in solar radii. Sized from the list, however long.
struct Samples {
  std::vector<long double> T, X, Y;
  long double FirstJD = 0, LastJD = 0;
};

Samples SamplesOf(MeasList& list, long double ref_jd) {
  Samples s;
  // The list's cursor is rewound first; FirstJD is taken from the first record and LastJD from the
  // last one read.
  list.Reset();
  while (const MeasRecord* r = list.Next()) {
    const long double jd = MeasurementJD(*r);
    if (s.T.empty()) s.FirstJD = jd;
    s.LastJD = jd;
    // Times are relative to the reference date to keep powers small: a measurement at ref_jd +
    // 0.25 gives T 0.25 and T^2 0.0625.
    s.T.push_back(jd - ref_jd);
    s.X.push_back(r->X);
    s.Y.push_back(r->Y);
  }
  return s;
}

// Coefficients c[0] + c[1] T + c[2] T^2 of one coordinate; nothing when the
// system cannot be solved.
bool FitCoordinate(LeastSquares& solver, const std::vector<long double>& t, const std::vector<long double>& v,
                   int params, std::array<long double, 3>& c) {
  // The solver is 1-based. Row i holds the powers 1, T, T^2 in columns 1 to params and the value
  // in column params + 1; with params 3, t 0.5 and v 0.2 the row is 1, 0.5, 0.25 and then 0.2.
  const auto m = static_cast<std::int32_t>(t.size());
  solver.Allocate(m, params);
  for (std::int32_t i = 1; i <= m; ++i) {
    long double power = 1;
    for (int j = 1; j <= params; ++j) {
      solver.At(i, j) = power;
      power *= t[i - 1];
    }
    solver.At(i, params + 1) = v[i - 1];
  }
  if (!solver.Solve()) return false;
  // Zeroing first leaves C at 0 for a linear fit.
  c = {0, 0, 0};
  for (int j = 1; j <= params; ++j) c[j - 1] = solver.Solution(j);
  return true;
}

long double Polynomial(long double a, long double b, long double c, std::uint8_t kind, long double t) {
  return kind == 0 ? a + b * t : a + b * t + c * t * t;
}

}  // namespace

int ParameterCount(FitKind kind) { return kind == FitKind::Linear ? 2 : 3; }

long double MeasurementJD(const MeasRecord& record) {
  DateRec date;
  SetSerial(date, record.ObsTime);
  return JulianDate(date);
}

int DistinctTimeCount(StationLists& lists, int slot) {
  MeasList& list = lists.Station(slot);
  int count = 0;
  // Only changes between neighbouring records count, so equal times must be adjacent: times 1, 1,
  // 2 give 2.
  double previous = 0;
  list.Reset();
  while (const MeasRecord* r = list.Next()) {
    if (count == 0 || r->ObsTime != previous) ++count;
    previous = r->ObsTime;
  }
  return count;
}

bool CanFit(StationLists& lists, int slot, FitKind kind) {
  return DistinctTimeCount(lists, slot) >= ParameterCount(kind);
}

void FitStations(StationLists& lists, FitKind kind, long double ref_jd, StationFitTable& fits) {
  const int params = ParameterCount(kind);
  LeastSquares solver;
  for (int slot = 1; slot <= kStationCount; ++slot) {
    StationFit& fit = fits[slot - 1];
    // Slots already fitted, or with too few distinct times, are left untouched.
    if (fit.Fitted || !CanFit(lists, slot, kind)) continue;
    const Samples s = SamplesOf(lists.Station(slot), ref_jd);
    std::array<long double, 3> x{}, y{};
    // If X cannot be solved, Y is not tried, and the slot keeps its previous fields.
    if (!FitCoordinate(solver, s.T, s.X, params, x) || !FitCoordinate(solver, s.T, s.Y, params, y)) continue;
    fit.Kind = static_cast<std::uint8_t>(kind);
    fit.RefJD = ref_jd;
    fit.A1 = x[0], fit.B1 = x[1], fit.C1 = x[2];
    fit.A2 = y[0], fit.B2 = y[1], fit.C2 = y[2];
    fit.FirstJD = s.FirstJD;
    fit.LastJD = s.LastJD;
    fit.Fitted = true;
    // These calls come after Fitted is set, because EvaluateFit returns false for unfitted slots.
    EvaluateFit(fits, slot, fit.FirstJD, fit.XFirst, fit.YFirst);
    EvaluateFit(fits, slot, fit.LastJD, fit.XLast, fit.YLast);
  }
}

void FitLinear(StationLists& lists, long double ref_jd, StationFitTable& fits) {
  FitStations(lists, FitKind::Linear, ref_jd, fits);
}

void FitQuadratic(StationLists& lists, long double ref_jd, StationFitTable& fits) {
  FitStations(lists, FitKind::Quadratic, ref_jd, fits);
}

void ClearFitted(StationFitTable& fits) {
  for (StationFit& fit : fits) fit.Fitted = false;
}

StationResiduals ComputeResiduals(StationLists& lists, const StationFitTable& fits) {
  StationResiduals rms;
  for (int slot = 1; slot <= kStationCount; ++slot) {
    const StationFit& fit = fits[slot - 1];
    if (!fit.Fitted) continue;
    const Samples s = SamplesOf(lists.Station(slot), fit.RefJD);
    const std::size_t n = s.T.size();
    // The N - 1 divisor needs at least two samples; otherwise the slot keeps RMS zero.
    if (n < 2) continue;
    long double sx = 0, sy = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const long double dx = s.X[i] - Polynomial(fit.A1, fit.B1, fit.C1, fit.Kind, s.T[i]);
      const long double dy = s.Y[i] - Polynomial(fit.A2, fit.B2, fit.C2, fit.Kind, s.T[i]);
      sx += dx * dx;
      sy += dy * dy;
    }
    // For residuals 0.01, -0.01 and 0.02 with N 3, S is 0.0006, S / 2 is 0.0003, and the RMS is
    // about 0.0173.
    rms.RmsX[slot - 1] = std::sqrt(sx / static_cast<long double>(n - 1));
    rms.RmsY[slot - 1] = std::sqrt(sy / static_cast<long double>(n - 1));
  }
  return rms;
}

bool EvaluateFit(const StationFitTable& fits, int slot, long double jd, long double& x, long double& y) {
  // An out-of-range slot returns false and leaves x and y untouched.
  if (slot < 1 || slot > kStationCount) return false;
  const StationFit& fit = fits[slot - 1];
  if (!fit.Fitted) return false;
  const long double t = jd - fit.RefJD;
  x = Polynomial(fit.A1, fit.B1, fit.C1, fit.Kind, t);
  y = Polynomial(fit.A2, fit.B2, fit.C2, fit.Kind, t);
  return true;
}

void ResetFits(StationFitTable& fits) {
  for (StationFit& fit : fits) {
    const long double ref_jd = fit.RefJD;
    // Only RefJD survives the reset.
    fit = StationFit{};
    fit.RefJD = ref_jd;
  }
}

}  // namespace ombra
