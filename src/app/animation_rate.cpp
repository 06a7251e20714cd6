/*
 * Parses the animation interval typed by the user into milliseconds, or returns a ready-made
 * message to show. It also steps an index through a list cyclically.
 */
#include "app/animation_rate.h"

#include <charconv>

namespace ombra {

AnimationRateEntry ParseAnimationRate(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  const char* begin = first == std::string::npos ? text.data() : text.data() + first;
  // Only spaces are trimmed, and an all-space or empty text leaves begin equal to end, which is
  // rejected below.
  const char* end = first == std::string::npos ? begin : text.data() + last + 1;
  if (begin != end && *begin == '+') ++begin;  // from_chars takes only '-'
  int value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  // stop != end rejects trailing characters, as in "12ms", and error covers non-digits and values
  // out of int range.
  if (begin == end || error != std::errc() || stop != end) {
    return {std::nullopt, UserMessage{"\"" + text + "\" is not a valid integer!", "Invalid Entry!", MsgIcon::Warning,
                                      MsgButtons::Ok}};
  }
  if (value < kMinAnimationIntervalMs || value > kMaxAnimationIntervalMs) {
    return {std::nullopt, UserMessage{"Milliseconds must be between 1 and 1000.", "Value Out of Range",
                                      MsgIcon::Information, MsgButtons::Ok}};
  }
  return {value, std::nullopt};
}

// Wraps around, so with count 3, -1 gives 0, 0 gives 1 and 2 gives 0; a count of zero or less
// gives -1.
int NextAnimationLine(int current, int count) {
  if (count <= 0) return -1;
  return current < 0 || current + 1 >= count ? 0 : current + 1;
}

}  // namespace ombra
