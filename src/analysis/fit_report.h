#pragma once
// The text of the fit reports: the equations, then for every fitted station
// its data span, number of measurements, parameters and residual RMS.
// Parameters are written with 7 significant digits and a blank in place of
// the minus sign of positive values, so that their columns line up.

#include <string>
#include <vector>

#include "analysis/station_fit.h"

namespace ombra {

class StationLists;

// The default file name of the report of a kind: "Linear_Fit.TXT" or "Quad_Fit.TXT".
std::string FitReportFileName(FitKind kind);

// A parameter: SciStr with 7 digits, led by a blank unless it has a sign.
std::string SignedParameter(long double value);

// The report lines of a fit run of `kind`.
//   caption   the plot window's caption (first line)
//   ref_jd    Julian date from which T is counted (0h UT of the transit date)
//   lists     the measurement lists (counts, and stations left unfitted for
//             repeated times)
// A station with as many measurements as the fit has parameters but fewer
// different times is named with a line saying it was not fitted.
std::vector<std::string> FitReportLines(FitKind kind, const std::string& caption, long double ref_jd,
                                        const StationFitTable& fits, const StationResiduals& rms,
                                        StationLists& lists);

}  // namespace ombra
