#pragma once
// The animation of the loaded-image list: the rate the user types and the
// line each timer tick moves to.

#include <optional>
#include <string>

#include "foundation/user_message.h"

namespace ombra {

inline constexpr int kDefaultAnimationIntervalMs = 1000;
inline constexpr int kMinAnimationIntervalMs = 1;
inline constexpr int kMaxAnimationIntervalMs = 1000;

// The interval typed into the rate dialog: a whole number of milliseconds
// from 1 to 1000, or the message that refuses the text.
struct AnimationRateEntry {
  std::optional<int> interval_ms;
  std::optional<UserMessage> refusal;
};
AnimationRateEntry ParseAnimationRate(const std::string& text);

// The line after `current` among `count` lines, the first after the last;
// -1 when there are none.
int NextAnimationLine(int current, int count);

}  // namespace ombra
