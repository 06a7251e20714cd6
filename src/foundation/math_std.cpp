#include "foundation/math_std.h"

#include <algorithm>
#include <cmath>

namespace ombra {

std::int32_t TriangleNumber(std::int32_t n) {
  if (n <= 1) return 0;
  return static_cast<std::int32_t>(static_cast<std::int64_t>(n) * (n - 1) / 2);
}

long double SafeArcSin(long double x) { return std::asin(std::clamp(x, -1.0L, 1.0L)); }
long double SafeArcCos(long double x) { return std::acos(std::clamp(x, -1.0L, 1.0L)); }

long double DotProduct(const Vector3& a, const Vector3& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }

long double VectorLength(const Vector3& v) { return std::sqrt(DotProduct(v, v)); }

Vector3 SphericalToRect(const Vector3& s) {
  const long double r = s.X, polar = s.Y, azimuth = s.Z;
  return {r * std::sin(polar) * std::cos(azimuth), r * std::sin(polar) * std::sin(azimuth), r * std::cos(polar)};
}

std::int64_t RoundHalfEven(long double x) {
  // The default rounding mode of the floating-point environment is to
  // nearest, ties to even. rint, unlike nearbyint, need not save and restore
  // that environment, which costs more than the rounding.
  return static_cast<std::int64_t>(std::rint(x));
}

}  // namespace ombra
