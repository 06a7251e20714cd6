#pragma once
// StationFit: the fitted track of one station slot, X and Y in solar radii
// as polynomials in T = JD - RefJD (days). Seven slots for the whole run.
//
// The fits: each station's measurements (ascending time) are fitted by
// least squares (LeastSquares, Givens rotations), X and Y separately, with a
// straight line or a parabola in T. The residual RMS of a fit divides by
// N - 1, the number of measurements less one, for both kinds of fit.
// Functions that read the station lists walk them with the lists' cursors.

#include <array>
#include <cstdint>

namespace ombra {

class StationLists;
struct MeasRecord;

struct StationFit {
  std::uint8_t Kind = 0;   // 0 linear, 1 quadratic
  long double RefJD = 0;   // T0: Julian date of 0h UT of the transit date
  long double A1 = 0, B1 = 0, C1 = 0;  // X = A1 + B1 T + C1 T^2
  long double A2 = 0, B2 = 0, C2 = 0;  // Y = A2 + B2 T + C2 T^2
  long double FirstJD = 0, LastJD = 0;  // data span
  long double XFirst = 0, XLast = 0;
  long double YFirst = 0, YLast = 0;
  long double XObs = 0, YObs = 0;  // at the chosen observation time
  bool InSpan = false;  // XObs, YObs valid: fitted and time within the span
  bool Fitted = false;
};

// Slot k (1 ... 7) is element k - 1.
using StationFitTable = std::array<StationFit, 7>;

enum class FitKind : std::uint8_t { Linear = 0, Quadratic = 1 };

// Parameters per coordinate: 2 for a line, 3 for a parabola.
int ParameterCount(FitKind kind);

// Julian date of a measurement's observation time (UT).
long double MeasurementJD(const MeasRecord& record);

// Number of different observation times in a station's list (a merging load
// can leave two records with one time).
int DistinctTimeCount(StationLists& lists, int slot);

// Whether a station slot can be fitted with `kind`: it needs at least as many
// different times as the fit has parameters, else the system is singular.
bool CanFit(StationLists& lists, int slot, FitKind kind);

// Fits every slot 1 ... 7 that can be fitted and is not yet Fitted:
// Kind, RefJD = ref_jd (Julian date of 0h UT of the transit date), the
// coefficients, the data span FirstJD ... LastJD and the fitted positions at
// its ends; Fitted = true. Other slots are left as they are. A fit run
// clears Fitted first (ClearFitted) so that every slot is refitted.
//   lists   the seven measurement lists (X, Y in solar radii)
//   ref_jd  Julian date, days
void FitStations(StationLists& lists, FitKind kind, long double ref_jd, StationFitTable& fits);
void FitLinear(StationLists& lists, long double ref_jd, StationFitTable& fits);
void FitQuadratic(StationLists& lists, long double ref_jd, StationFitTable& fits);
void ClearFitted(StationFitTable& fits);

// RMS of the residuals of each fitted slot, solar radii: sqrt(S / (N - 1))
// with S the sum of squared residuals of N measurements. Zero for slots
// without a fit. Slot k is element k - 1.
struct StationResiduals {
  std::array<long double, 7> RmsX{};
  std::array<long double, 7> RmsY{};
};
StationResiduals ComputeResiduals(StationLists& lists, const StationFitTable& fits);

// The fitted position of slot 1 ... 7 at Julian date jd: x, y in solar
// radii. False, with x and y untouched, when the slot is not fitted.
bool EvaluateFit(const StationFitTable& fits, int slot, long double jd, long double& x, long double& y);

// All slots back to no fit: Kind 0 and every field after RefJD zero;
// RefJD keeps its value.
void ResetFits(StationFitTable& fits);

}  // namespace ombra
