#pragma once
// StationFit: the fitted track of one station slot, X and Y in solar radii
// as polynomials in T = JD - RefJD (days). Seven slots for the whole run.

#include <array>
#include <cstdint>

namespace ombra {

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

}  // namespace ombra
