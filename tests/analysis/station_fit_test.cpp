// The station fits: lines and parabolas through each station's track, the
// residual RMS with divisor N - 1, evaluation and reset of the slots.

#include "analysis/station_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astro/date_time.h"
#include "measure/meas_record.h"

namespace ombra {
namespace {

// The transit date's 0h UT as a serial value (2004-06-08) and its Julian date.
constexpr double kDaySerial = 38146;
const long double kRefJD = kDaySerial + kSerialEpochJD;

struct Point {
  double t_days;  // from 0h UT
  long double x, y;
};

void AddPoints(StationLists& lists, int slot, const std::vector<Point>& points) {
  for (const Point& p : points) {
    MeasRecord r;
    r.Station = static_cast<std::uint8_t>(slot);
    r.ObsTime = kDaySerial + p.t_days;
    r.X = p.x;
    r.Y = p.y;
    lists.Station(slot).Insert(r);
  }
}

double D(long double v) { return static_cast<double>(v); }

TEST(StationFit, WorkedExampleLineAndResiduals) {
  StationLists lists;
  AddPoints(lists, 3, {{0.25, 0.1L, 0.3L}, {0.30, 0.2L, 0.3L}, {0.35, 0.4L, 0.3L}});
  StationFitTable fits{};
  FitLinear(lists, kRefJD, fits);
  const StationFit& fit = fits[2];
  ASSERT_TRUE(fit.Fitted);
  EXPECT_EQ(fit.Kind, 0);
  EXPECT_EQ(fit.RefJD, kRefJD);
  EXPECT_NEAR(D(fit.B1), 3.0, 1e-9);
  EXPECT_NEAR(D(fit.A1), -2.0 / 3.0, 1e-9);
  EXPECT_EQ(fit.C1, 0);
  EXPECT_NEAR(D(fit.A2), 0.3, 1e-12);
  EXPECT_NEAR(D(fit.B2), 0.0, 1e-9);
  EXPECT_NEAR(D(fit.FirstJD - kRefJD), 0.25, 1e-9);
  EXPECT_NEAR(D(fit.LastJD - kRefJD), 0.35, 1e-9);
  // Residuals +1/60, -1/30, +1/60: the fitted ends are 0.1 - 1/60 and 0.4 - 1/60.
  EXPECT_NEAR(D(fit.XFirst), 0.1 - 1.0 / 60, 1e-9);
  EXPECT_NEAR(D(fit.XLast), 0.4 - 1.0 / 60, 1e-9);
  const StationResiduals rms = ComputeResiduals(lists, fits);
  EXPECT_NEAR(D(rms.RmsX[2]), std::sqrt(1.0 / 1200), 1e-9);  // 0.028868, divisor N - 1 = 2
  EXPECT_NEAR(D(rms.RmsX[2]), 0.028868, 5e-7);
  EXPECT_NEAR(D(rms.RmsY[2]), 0.0, 1e-9);
  for (int slot : {1, 2, 4, 5, 6, 7}) EXPECT_FALSE(fits[slot - 1].Fitted) << slot;
}

TEST(StationFit, WhichSlotsEachKindFits) {
  // Slot 1: two points; slot 2: three collinear points; slot 4: three
  // records at two times (a merging load); slot 5: one point.
  StationLists lists;
  AddPoints(lists, 1, {{0.20, -0.5L, 0.31L}, {0.30, -0.1L, 0.29L}});
  AddPoints(lists, 2, {{0.10, -0.6L, 0.2L}, {0.15, -0.4L, 0.21L}, {0.30, 0.2L, 0.24L}});
  AddPoints(lists, 4, {{0.10, 0.0L, 0.2L}, {0.10, 0.01L, 0.2L}, {0.20, 0.3L, 0.25L}});
  AddPoints(lists, 5, {{0.10, 0.0L, 0.2L}});
  struct Case {
    FitKind kind;
    std::array<bool, 7> fitted;
  };
  const Case cases[] = {
      {FitKind::Linear, {true, true, false, true, false, false, false}},
      {FitKind::Quadratic, {false, true, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    StationFitTable fits{};
    FitStations(lists, c.kind, kRefJD, fits);
    for (int slot = 1; slot <= 7; ++slot)
      EXPECT_EQ(fits[slot - 1].Fitted, c.fitted[slot - 1]) << "kind " << int(c.kind) << " slot " << slot;
  }
  EXPECT_EQ(DistinctTimeCount(lists, 4), 2);
  EXPECT_FALSE(CanFit(lists, 4, FitKind::Quadratic));

  // Two points: the line passes through both, RMS 0.
  StationFitTable line{};
  FitLinear(lists, kRefJD, line);
  EXPECT_NEAR(D(line[0].XFirst), -0.5, 1e-12);
  EXPECT_NEAR(D(line[0].YLast), 0.29, 1e-12);
  const StationResiduals rms = ComputeResiduals(lists, line);
  EXPECT_NEAR(D(rms.RmsX[0]), 0, 1e-12);
  EXPECT_NEAR(D(rms.RmsY[0]), 0, 1e-12);
  EXPECT_EQ(rms.RmsX[4], 0);  // no fit, no RMS

  // Three collinear points: the parabola is the line.
  StationFitTable parabola{};
  FitQuadratic(lists, kRefJD, parabola);
  EXPECT_EQ(parabola[1].Kind, 1);
  EXPECT_NEAR(D(parabola[1].C1), 0, 1e-9);
  EXPECT_NEAR(D(parabola[1].C2), 0, 1e-9);
  EXPECT_NEAR(D(parabola[1].A1), D(line[1].A1), 1e-10);
  EXPECT_NEAR(D(parabola[1].B1), D(line[1].B1), 1e-9);
  EXPECT_NEAR(D(parabola[1].A2), D(line[1].A2), 1e-10);
  EXPECT_NEAR(D(parabola[1].B2), D(line[1].B2), 1e-9);
}

TEST(StationFit, LongTrackFitsEveryMeasurement) {
  // A five-hour Mercury transit at two images a minute: 600 measurements on a
  // parabola, recovered exactly; every one of them is in the fit's span.
  StationLists lists;
  std::vector<Point> points;
  for (int i = 0; i < 600; ++i) {
    const double t = 0.2 + i / 2880.0;
    points.push_back({t, -0.9L + 4.0L * t - 1.5L * t * t, 0.1L + 0.2L * t * t});
  }
  AddPoints(lists, 7, points);
  StationFitTable fits{};
  FitQuadratic(lists, kRefJD, fits);
  const StationFit& fit = fits[6];
  ASSERT_TRUE(fit.Fitted);
  EXPECT_NEAR(D(fit.A1), -0.9, 1e-9);
  EXPECT_NEAR(D(fit.B1), 4.0, 1e-8);
  EXPECT_NEAR(D(fit.C1), -1.5, 1e-8);
  EXPECT_NEAR(D(fit.C2), 0.2, 1e-8);
  EXPECT_NEAR(D(fit.LastJD - kRefJD), 0.2 + 599 / 2880.0, 1e-9);
  EXPECT_NEAR(D(ComputeResiduals(lists, fits).RmsX[6]), 0, 1e-10);
}

TEST(StationFit, FitRunRefitsOnlyClearedSlots) {
  StationLists lists;
  AddPoints(lists, 2, {{0.10, -0.6L, 0.2L}, {0.15, -0.4L, 0.21L}, {0.30, 0.2L, 0.27L}});
  StationFitTable fits{};
  FitLinear(lists, kRefJD, fits);
  FitQuadratic(lists, kRefJD, fits);
  EXPECT_EQ(fits[1].Kind, 0);  // already fitted: left alone
  ClearFitted(fits);
  FitQuadratic(lists, kRefJD, fits);
  EXPECT_EQ(fits[1].Kind, 1);
  EXPECT_NE(fits[1].C2, 0);
}

TEST(StationFit, EvaluateAndReset) {
  StationFitTable fits{};
  fits[0] = {.Kind = 1, .RefJD = 100, .A1 = 1, .B1 = 2, .C1 = 3, .A2 = -1, .B2 = 0.5L, .C2 = 0.25L,
             .FirstJD = 100.1L, .LastJD = 100.3L, .XObs = 7, .InSpan = true, .Fitted = true};
  fits[1] = fits[0];
  fits[1].Kind = 0;
  long double x = 0, y = 0;
  ASSERT_TRUE(EvaluateFit(fits, 1, 102, x, y));
  EXPECT_EQ(x, 1 + 2 * 2 + 3 * 4);
  EXPECT_EQ(y, -1 + 0.5L * 2 + 0.25L * 4);
  ASSERT_TRUE(EvaluateFit(fits, 2, 102, x, y));  // the linear kind ignores C
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 0);

  for (int slot : {3, 0, 8}) {
    x = 11, y = 12;
    EXPECT_FALSE(EvaluateFit(fits, slot, 102, x, y)) << slot;
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 12);
  }

  fits[2].RefJD = 55;
  ResetFits(fits);
  for (const StationFit& fit : fits) {
    EXPECT_FALSE(fit.Fitted);
    EXPECT_FALSE(fit.InSpan);
    EXPECT_EQ(fit.Kind, 0);
    EXPECT_EQ(fit.A1, 0);
    EXPECT_EQ(fit.LastJD, 0);
    EXPECT_EQ(fit.XObs, 0);
  }
  EXPECT_EQ(fits[0].RefJD, 100);
  EXPECT_EQ(fits[2].RefJD, 55);
  EXPECT_FALSE(EvaluateFit(fits, 1, 102, x, y));
}

}  // namespace
}  // namespace ombra
