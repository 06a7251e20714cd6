#pragma once
// Checks of the shape of generated text, without regular expressions: in a
// shape, '#' stands for any digit and every other character for itself.

#include <cctype>
#include <string>

namespace ombra::test {

inline bool HasShape(const std::string& text, const std::string& shape) {
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (shape[i] == '#' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i]) return false;
  return true;
}

}  // namespace ombra::test
