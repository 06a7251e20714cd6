/*
 * Checks RunTwoParts, which calls the work once with part 0 and once with part 1. Calls may nest.
 * An exception thrown by a part reaches the caller, and part 0's wins when both parts throw.
 */
#include "foundation/two_parts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

namespace ombra {
namespace {

TEST(RunTwoParts, RunsEachPartOnceEveryTime) {
  for (int round = 0; round < 100; ++round) {
    // The counters are atomic because the two parts may run at the same time.
    std::atomic<int> runs[2] = {0, 0};
    RunTwoParts([&](int part) { ++runs[part]; });
    ASSERT_EQ(runs[0], 1);
    ASSERT_EQ(runs[1], 1);
  }
}

TEST(RunTwoParts, PartsMaySplitTheirOwnWork) {
  std::atomic<int> runs{0};
  // Each outer part runs its own pair of parts, so the work runs four times in all.
  RunTwoParts([&](int) { RunTwoParts([&](int) { ++runs; }); });
  EXPECT_EQ(runs, 4);
}

TEST(RunTwoParts, ExceptionsReachTheCallerPartZerosFirst) {
  auto message_of = [](const std::function<void(int)>& work) -> std::string {
    try {
      RunTwoParts(work);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "none";
  };
  EXPECT_EQ(message_of([](int part) { if (part == 1) throw std::runtime_error("one"); }), "one");
  EXPECT_EQ(message_of([](int part) { throw std::runtime_error(part == 0 ? "zero" : "one"); }), "zero");
  // Still serving after exceptions.
  EXPECT_EQ(message_of([](int) {}), "none");
}

}  // namespace
}  // namespace ombra
