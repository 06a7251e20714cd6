#pragma once
// Polynomial evaluation by Horner's rule, in extended precision.

#include <initializer_list>
#include <iterator>

namespace ombra {

// c[0] + c[1] x + c[2] x^2 + ... for any range of coefficients.
template <class Coefficients>
long double Polynomial(const Coefficients& c, long double x) {
  long double sum = 0;
  for (auto it = std::rbegin(c); it != std::rend(c); ++it) sum = sum * x + *it;
  return sum;
}

inline long double Polynomial(std::initializer_list<long double> c, long double x) {
  return Polynomial<std::initializer_list<long double>>(c, x);
}

}  // namespace ombra
