// The animation rate the user types, and the line each tick moves to.

#include "app/animation_rate.h"

#include <gtest/gtest.h>

#include "support/print_user_message.h"

namespace ombra {
namespace {

// Values with blanks around them or a leading plus are accepted. Zero, negatives and anything over
// 1000 get an Information message. Empty text, decimals, an inner blank or a number too big for an
// int get a Warning that quotes the text.
TEST(AnimationRate, WholeMillisecondsFromOneToAThousand) {
  const UserMessage out_of_range{"Milliseconds must be between 1 and 1000.", "Value Out of Range",
                                 MsgIcon::Information, MsgButtons::Ok};
  struct Case {
    std::string text;
    std::optional<int> interval_ms;
    std::optional<UserMessage> refusal;
  };
  const auto not_integer = [](const std::string& text) {
    return UserMessage{"\"" + text + "\" is not a valid integer!", "Invalid Entry!", MsgIcon::Warning,
                       MsgButtons::Ok};
  };
  // 99999999999 does not fit in an int, so it is refused as "not a valid integer" rather than as
  // out of range.
  for (const Case& c : {Case{"1", 1, {}}, Case{"1000", 1000, {}}, Case{" 250 ", 250, {}}, Case{"+5", 5, {}},
                        Case{"0", {}, out_of_range}, Case{"1001", {}, out_of_range}, Case{"-3", {}, out_of_range},
                        Case{"abc", {}, not_integer("abc")}, Case{"", {}, not_integer("")},
                        Case{"12.5", {}, not_integer("12.5")}, Case{"5 0", {}, not_integer("5 0")},
                        Case{"99999999999", {}, not_integer("99999999999")}}) {
    const AnimationRateEntry entry = ParseAnimationRate(c.text);
    EXPECT_EQ(entry.interval_ms, c.interval_ms) << c.text;
    EXPECT_EQ(entry.refusal, c.refusal) << c.text;
  }
}

// Past the last line the tick wraps to 0. A current line outside 0..count-1, such as -1 or 5 of 3,
// starts again at 0. With no lines the result is -1.
TEST(AnimationRate, TicksGoRoundTheList) {
  struct Case {
    int current, count, next;
  };
  for (const Case& c : {Case{0, 3, 1}, Case{1, 3, 2}, Case{2, 3, 0}, Case{-1, 3, 0}, Case{0, 1, 0}, Case{5, 3, 0},
                        Case{-1, 0, -1}}) {
    EXPECT_EQ(NextAnimationLine(c.current, c.count), c.next) << c.current << " of " << c.count;
  }
}

}  // namespace
}  // namespace ombra
