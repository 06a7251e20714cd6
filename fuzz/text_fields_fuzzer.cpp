// libFuzzer target: each line of the input through the field splitters and
// the readers of numbers and clock times. A number read is finite, and
// written with 21 significant digits it reads back to the same value.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/text_format.h"
#include "imagefiles/fits_card.h"

namespace {

// Any value read must be finite and survive its own text.
void CheckNumber(const std::optional<long double>& value) {
  if (!value) return;
  if (!std::isfinite(*value)) abort();
  if (ombra::StrToReal(ombra::SciStr(*value, 21)) != *value) abort();
  (void)ombra::FixedStr(*value, 6);
}

// Takes fields off a copy of the line until it is empty; every call must shorten it.
template <typename Take>
void TakeAllFields(std::string line, Take take) {
  while (!line.empty()) {
    const std::size_t before = line.size();
    take(line);
    if (line.size() >= before && !line.empty()) abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : ombra::SplitLines(text)) {
    CheckNumber(ombra::StrToReal(line));
    CheckNumber(ombra::ParseFitsReal(line));
    std::string bad_part;
    CheckNumber(ombra::ParseSexagesimalValue(line, true, bad_part));
    CheckNumber(ombra::TimeStrToDayFraction(line));
    TakeAllFields(line, [](std::string& rest) { (void)ombra::NextCommaField(rest); });
    TakeAllFields(line, [](std::string& rest) { (void)ombra::NextQuotedField(rest, ','); });
    for (const char delimiter : {',', ':', ' '}) {
      TakeAllFields(line, [delimiter](std::string& rest) { CheckNumber(ombra::NextRealField(rest, delimiter)); });
    }
  }
  return 0;
}
