// The fits read off at the observation moment, the listed stations, their
// pairs and the parallax report, on hand-made station fits.

#include "analysis/parallax.h"

#include <gtest/gtest.h>

#include "analysis/analysis_text.h"

namespace ombra {
namespace {

// 0h UT of 2004-06-08, the fits' reference date.
constexpr long double kTransitJD = 2453164.5L;

// Converts hours after 0h UT on the reference date into a Julian Date; for example, 6 h gives
// 2453164.75.
long double AtHour(long double hours) { return kTransitJD + hours / 24; }

DateRec MomentAtHour(long double hours) {
  DateRec moment;
  SetJulianDate(moment, AtHour(hours));
  return moment;
}

// A straight track through (x, y) at 06:00 UT (T = 0.25 day), moving
// (2.0, -0.8) solar radii a day, measured from `first_hour` to `last_hour`.
StationFit LinearTrack(long double x, long double y, long double first_hour, long double last_hour) {
  // With A = value - B x 0.25, the track passes through (x, y) at T = 0.25. For example, x = 0.1
  // with B1 = 2.0 gives A1 = -0.4.
  StationFit fit;
  fit.Kind = 0;
  fit.RefJD = kTransitJD;
  fit.B1 = 2.0L;
  fit.A1 = x - fit.B1 * 0.25L;
  fit.B2 = -0.8L;
  fit.A2 = y - fit.B2 * 0.25L;
  fit.FirstJD = AtHour(first_hour);
  fit.LastJD = AtHour(last_hour);
  fit.Fitted = true;
  return fit;
}

TEST(ObservationTime, ScrollPositionIsMinutesFromTheEarliestMeasurement) {
  // 05:13:20 stands for the earliest measurement time; the scroll position counts whole minutes
  // from it.
  DateRec earliest = MomentAtHour(5 + 13 / 60.0L + 20 / 3600.0L);
  ASSERT_EQ(ClockTimeText(earliest), "05:13:20");
  const struct {
    int position;
    const char* time;
  } cases[] = {{0, "05:13:20"}, {1, "05:14:20"}, {90, "06:43:20"}, {kObservationMinutes, "13:13:20"}};
  for (const auto& c : cases) {
    DateRec moment;
    SetSerial(moment, ObservationSerial(earliest.Serial, c.position));
    EXPECT_EQ(ClockTimeText(moment), c.time) << c.position;
  }
}

TEST(ObservationTime, OnlyFittedSlotsWhoseSpanHoldsTheMomentAreReadOff) {
  StationFitTable fits;
  fits[0] = LinearTrack(0.1L, 0.3L, 5, 7);
  fits[1] = LinearTrack(0.103L, 0.296L, 6, 8);
  fits[2] = LinearTrack(0.2L, 0.2L, 5, 8);
  // An unfitted slot is never listed, however its span and flags look.
  fits[2].Fitted = false;  // a stale track left by an earlier run
  fits[3] = LinearTrack(0.2L, 0.2L, 5, 8);
  fits[3].InSpan = true;  // from an earlier moment
  // InSpan is left true from earlier, but the span now starts at 07:00, so slot 4 must be listed
  // only from then. The 7.0 and 6.0 cases show that both span ends count as inside.
  fits[3].FirstJD = AtHour(7);

  const struct {
    long double hour;
    std::vector<std::uint8_t> listed;
  } cases[] = {
      {5.5L, {1}},     // before the second span
      {6.0L, {1, 2}},  // the second span's first measurement: its ends belong to it
      {6.5L, {1, 2}},
      {7.0L, {1, 2, 4}},
      {7.5L, {2, 4}},
      {8.5L, {}},
  };
  for (const auto& c : cases) {
    EvaluateAtObservation(fits, AtHour(c.hour));
    EXPECT_EQ(ListedSlots(fits), c.listed) << static_cast<double>(c.hour);
  }
  // The evaluation clears InSpan for slots that are unfitted or empty (index 6 was never set)
  // rather than leaving earlier values.
  EXPECT_FALSE(fits[2].InSpan);
  EXPECT_FALSE(fits[6].InSpan);

  EvaluateAtObservation(fits, AtHour(6));
  // At 06:00, T = 0.25, so the position is exactly the (x, y) given to LinearTrack.
  EXPECT_NEAR(static_cast<double>(fits[0].XObs), 0.1, 1e-15);
  EXPECT_NEAR(static_cast<double>(fits[0].YObs), 0.3, 1e-15);
}

TEST(ObservationTime, TheFitsKindDecidesWhetherTheSquareTermCounts) {
  StationFit fit = LinearTrack(0.1L, 0.3L, 5, 7);
  // B is zeroed so only A and the square term remain. Kind 0 must ignore C1 and C2; Kind 1 adds C
  // x T^2 = 4 x 0.0625 = 0.25.
  fit.A1 = 0.1L, fit.B1 = 0, fit.C1 = 4;  // a stale square term of an earlier quadratic run
  fit.A2 = 0.3L, fit.B2 = 0, fit.C2 = -4;
  StationFitTable fits;
  fits[0] = fit;
  EvaluateAtObservation(fits, AtHour(6));  // T = 0.25
  EXPECT_NEAR(static_cast<double>(fits[0].XObs), 0.1, 1e-15);
  fits[0].Kind = 1;
  EvaluateAtObservation(fits, AtHour(6));
  EXPECT_NEAR(static_cast<double>(fits[0].XObs), 0.1 + 4 * 0.0625, 1e-15);
  EXPECT_NEAR(static_cast<double>(fits[0].YObs), 0.3 - 4 * 0.0625, 1e-15);
}

TEST(Pairs, EveryPairOfListedSlotsInListedOrder) {
  StationFitTable fits;
  // X = 0.01 x slot with equal Y, so each pair's shift is 0.01 times the difference of its slot
  // numbers.
  for (const int slot : {2, 3, 5, 7}) fits[slot - 1] = LinearTrack(0.01L * slot, 0.3L, 5, 8);
  EvaluateAtObservation(fits, AtHour(6));
  const std::vector<std::uint8_t> listed = ListedSlots(fits);
  ASSERT_EQ(listed, (std::vector<std::uint8_t>{2, 3, 5, 7}));
  const std::vector<StationPair> pairs = MakePairs(fits, listed);
  // Pairs run in listed order, each slot paired with every later one: (2,3), (2,5), (2,7), (3,5),
  // (3,7), (5,7).
  const char* expected[] = {"UD-TD", "UD-TC", "UD-ML", "TD-TC", "TD-ML", "TC-ML"};
  ASSERT_EQ(pairs.size(), 6u);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    EXPECT_EQ(pairs[i].IDA + "-" + pairs[i].IDB, expected[i]);
    EXPECT_LT(pairs[i].SlotA, pairs[i].SlotB);
    EXPECT_NEAR(static_cast<double>(pairs[i].Shift), 0.01 * (pairs[i].SlotB - pairs[i].SlotA), 1e-15);
  }
  // A single listed slot gives no pairs.
  EXPECT_TRUE(MakePairs(fits, {4}).empty());
}

TEST(Pairs, ShiftIsTheDistanceBetweenTheTwoPositions) {
  StationFitTable fits;
  fits[0].XObs = 0.1L, fits[0].YObs = 0.3L;
  fits[1].XObs = 0.103L, fits[1].YObs = 0.296L;
  // The shift is the distance between the two positions: sqrt(0.003^2 + 0.004^2) = 0.005.
  const StationPair pair = MakePair(fits, 1, 2);
  EXPECT_EQ(FixedStr(pair.Shift, 5), "0.00500");
  EXPECT_EQ(pair.IDA, "LE");
  EXPECT_EQ(pair.IDB, "UD");
}

class ParallaxReportTest : public ::testing::Test {
 protected:
  // LE's span runs from 05:00 to 07:00 and UD's from 06:00 to 08:00. At() evaluates the fits at
  // the given hour first, then builds the report, which also fills `analysis`.
  ParallaxReportTest() {
    fits[0] = LinearTrack(0.1L, 0.3L, 5, 7);
    fits[1] = LinearTrack(0.103L, 0.296L, 6, 8);
  }
  ParallaxReport At(long double hour, std::uint8_t planet = 1) {
    EvaluateAtObservation(fits, AtHour(hour));
    return BuildParallaxReport(fits, planet, kTransitJD, MomentAtHour(hour), analysis);
  }

  StationFitTable fits;
  ParallaxAnalysis analysis;
};

TEST_F(ParallaxReportTest, TwoStationsGiveOnePair) {
  const ParallaxReport report = At(6);
  const std::vector<std::string> expected = {
      "Venus Transit of June 8, 2004",
      "",
      "  Time of Measurements: 06:00:00 UT",
      "  Julian Date: 2453164.75000",
      "",
      "  Values from linear fit to data.",
      "",
      "  (X,Y): Image Coordinates in solar radii.",
      "",
      "    LE: (0.10000, 0.30000)",
      "    UD: (0.10300, 0.29600)",
      "",
      "  Differences due to Parallax:",
      "",
      "    (LE-UD) = 0.00500",
  };
  EXPECT_EQ(report.lines, expected);
  EXPECT_FALSE(report.message);
  EXPECT_EQ(analysis.site_slots, (std::vector<std::uint8_t>{1, 2}));
  ASSERT_EQ(analysis.pairs.size(), 1u);
  EXPECT_EQ(analysis.pairs[0].SlotA, 1);
  EXPECT_EQ(analysis.pairs[0].SlotB, 2);
}

TEST_F(ParallaxReportTest, OneStationIsNotEnough) {
  analysis.pairs.resize(3);  // from an earlier report
  // At 05:30 only LE is in span: X = 0.1 + 2.0 x (-0.5/24) = 0.05833 and Y = 0.3 + 0.8 x 0.5/24 =
  // 0.31667.
  const ParallaxReport report = At(5.5L);
  const std::vector<std::string> expected = {
      "Venus Transit of June 8, 2004",
      "",
      "  Time of Measurements: 05:30:00 UT",
      "  Julian Date: 2453164.72917",
      "",
      "  Values from linear fit to data.",
      "",
      "  (X,Y): Image Coordinates in solar radii.",
      "",
      "    LE: (0.05833, 0.31667)",
      "Insufficient data to compute parallax.",
  };
  EXPECT_EQ(report.lines, expected);
  const UserMessage message{"Insufficient data to compute parallax.\r\nMust have at least 2 sites.",
                            "Not Enough Data", MsgIcon::Information, MsgButtons::Ok};
  EXPECT_EQ(report.message, message);
  // The three pairs left in `analysis` must be cleared when no pair can be formed.
  EXPECT_TRUE(analysis.pairs.empty());
}

TEST_F(ParallaxReportTest, NoStationListsNoFitKind) {
  // At 09:00 both spans have ended, so no station is listed. The fit-kind line and the coordinate
  // lines are left out, and planet code 2 changes the caption's planet name.
  const ParallaxReport report = At(9, 2);
  const std::vector<std::string> expected = {
      "Mercury Transit of June 8, 2004", "", "  Time of Measurements: 09:00:00 UT", "  Julian Date: 2453164.87500",
      "", "Insufficient data to compute parallax.",
  };
  EXPECT_EQ(report.lines, expected);
  EXPECT_TRUE(report.message);
  EXPECT_TRUE(analysis.site_slots.empty());
}

TEST_F(ParallaxReportTest, QuadraticFitsSayTheirKind) {
  // With zero square terms the quadratic tracks equal the linear ones, so only the fit-kind line
  // may change.
  fits[0].Kind = fits[1].Kind = 1;  // C1 = C2 = 0: the same tracks
  const ParallaxReport report = At(6.5L);
  ASSERT_GT(report.lines.size(), 5u);
  EXPECT_EQ(report.lines[5], "  Values from quadratic fit to data.");
  EXPECT_EQ(report.lines.back(), "    (LE-UD) = 0.00500");
}

}  // namespace
}  // namespace ombra
