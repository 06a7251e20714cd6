// The fit report text: exact lines of both kinds, the sign column of the
// parameters, and the note for a station whose times repeat.

#include "analysis/fit_report.h"

#include <gtest/gtest.h>

#include "astro/date_time.h"
#include "measure/meas_record.h"

namespace ombra {
namespace {

// Adding kSerialEpochJD turns the day serial into a Julian Date; the report prints it as "T = JD -
// 2453164.5", so kRefJD is 0h UT of the measurement day.
constexpr double kDaySerial = 38146;  // 2004-06-08
const long double kRefJD = kDaySerial + kSerialEpochJD;

TEST(FitReport, ParametersLineUpTheirSigns) {
  const struct {
    long double value;
    const char* text;
  } cases[] = {
      {-0.1234567L, "-1.234567E-01"},
      {0.5L, " 5.000000E-01"},
      {0, " 0.000000E+00"},
      {-0.0L, "-0.000000E+00"},
      {123456789.0L, " 1.234568E+08"},
  };
  // A non-negative value gets a leading space in place of the minus sign, so columns line up.
  // Negative zero keeps its minus sign. Seven significant digits are rounded: 123456789 becomes
  // 1.234568E+08.
  for (const auto& c : cases) EXPECT_EQ(SignedParameter(c.value), c.text);
}

// Slot 1 fitted over 9:00:00 to 14:05:09 with three measurements; slot 4
// has three records at one time; slot 6 a single measurement.
struct Fixture {
  StationLists lists;
  StationFitTable fits{};
  StationResiduals rms;

  Fixture() {
    // Inserts one measurement at the day serial plus a fraction of a day into the given slot's
    // list; only the time is set.
    const auto add = [this](int slot, double day_fraction) {
      MeasRecord r;
      r.ObsTime = kDaySerial + day_fraction;
      lists.Station(slot).Insert(r);
    };
    // 14 h 5 min 9 s as a fraction of a day, which the report prints back as the span end
    // 14:05:09.
    const double first = 9.0 / 24, last = (14 + 5 / 60.0 + 9 / 3600.0) / 24;
    for (double t : {first, 0.5, last}) add(1, t);
    // Slot 4 (CT) has three records at one time, which the report notes as too few different
    // times. Slot 6's single measurement gets no lines at all in the linear report.
    for (double t : {0.3, 0.3, 0.3}) add(4, t);
    add(6, 0.3);
    StationFit& fit = fits[0];
    fit = {.Kind = 0, .RefJD = kRefJD, .A1 = -0.1234567L, .B1 = 0.5L, .A2 = 0.25L, .B2 = -3.5e-3L,
           .FirstJD = kRefJD + first, .LastJD = kRefJD + last, .Fitted = true};
    // 0.028867513 rounds to 2.887E-02 in the report's four-digit RMS format. Slot 4 has no
    // residuals set, and the quadratic test reads zeros for it.
    rms.RmsX[0] = 0.028867513L;
    rms.RmsY[0] = 1.5e-4L;
  }
};

TEST(FitReport, LinearReportLines) {
  Fixture f;
  const std::vector<std::string> expected = {
      "Venus Transit of June 8, 2004",
      "",
      "Linear Fit to Measurements",
      "    Equations: X = a1 + b1*T, Y = a2 + b2*T",
      "  (X,Y): Measured Coordinates at Time T (Units are Solar Radius)",
      "    T = JD - 2453164.5 (JD = Julian Date of Observation)",
      "",
      "Station: Learmonth, Western Australia (LE)",
      "    Data Span(UT):  9:00:00 to 14:05:09",
      "    Number of Data Points: 3",
      "",
      "  Fit Parameters & RMS Resduals(Sigma):",
      "    a1 = -1.234567E-01, b1 =  5.000000E-01",
      "    a2 =  2.500000E-01, b2 = -3.500000E-03",
      "    RMS(X) = 2.887E-02, RMS(Y) = 1.500E-04",
      "",
      "Station: Cerro Tololo, Chile (CT)",
      "    Not Fitted: Too Few Different Observation Times",
      "",
  };
  // Only slot 1 is fitted, so it is the one station printed with parameters; CT is printed with
  // its note.
  EXPECT_EQ(FitReportLines(FitKind::Linear, "Venus Transit of June 8, 2004", kRefJD, f.fits, f.rms, f.lists),
            expected);
}

TEST(FitReport, QuadraticReportLines) {
  Fixture f;
  f.fits[0].Kind = 1;
  f.fits[0].C1 = 2.0L;
  f.fits[0].C2 = -1.25e-5L;
  // Copying the fit marks slot 4 as fitted, so its note is replaced by full lines: its own count
  // of three points, and RMS 0.000E+00 from the unset residuals.
  f.fits[3] = f.fits[0];  // slot 4 fitted after all: no note, its own lines
  const std::vector<std::string> lines =
      FitReportLines(FitKind::Quadratic, "Mercury Transit of May 9, 2016", kRefJD, f.fits, f.rms, f.lists);
  // The quadratic header adds an indent to its lines, and LE and CT give eight full lines each,
  // which makes 25.
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[2], "Quadratic Fit to Measurements");
  EXPECT_EQ(lines[3], "    Equations: X = a1 + b1*T + c1*T*T, Y = a2 + b2*T + c2*T*T");
  EXPECT_EQ(lines[4], "    (X,Y): Measured Coordinates at Time T (Units are Solar Radius)");
  EXPECT_EQ(lines[11], "    Fit Parameters & RMS Resduals(Sigma):");
  EXPECT_EQ(lines[12], "    a1 = -1.234567E-01, b1 =  5.000000E-01, c1 =  2.000000E+00");
  EXPECT_EQ(lines[13], "    a2 =  2.500000E-01, b2 = -3.500000E-03, c2 = -1.250000E-05");
  EXPECT_EQ(lines[16], "Station: Cerro Tololo, Chile (CT)");
  EXPECT_EQ(lines[18], "    Number of Data Points: 3");
  EXPECT_EQ(lines[23], "    RMS(X) = 0.000E+00, RMS(Y) = 0.000E+00");
  EXPECT_EQ(FitReportFileName(FitKind::Quadratic), "Quad_Fit.TXT");
  EXPECT_EQ(FitReportFileName(FitKind::Linear), "Linear_Fit.TXT");
}

TEST(FitReport, NoFittedStationListsNoStation) {
  StationLists lists;
  const std::vector<std::string> lines =
      FitReportLines(FitKind::Linear, "Caption", kRefJD, StationFitTable{}, StationResiduals{}, lists);
  // With no fitted slot only the seven header lines remain, ending in a blank line.
  EXPECT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines.back(), "");
}

}  // namespace
}  // namespace ombra
