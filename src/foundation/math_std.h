#pragma once
// Small numeric and vector functions shared by the astronomy and analysis code.

#include <cstdint>

namespace ombra {

// Three extended values; also carries spherical coordinates as
// (radius, polar angle from +Z, azimuth from +X towards +Y), radians.
struct Vector3 {
  long double X = 0;
  long double Y = 0;
  long double Z = 0;
};

// 0 + 1 + ... + (n-1) = n(n-1)/2 for n > 1; 0 for n <= 1.
std::int32_t TriangleNumber(std::int32_t n);
// Arcsine and arccosine (radians) of x clamped to [-1, +1].
long double SafeArcSin(long double x);
long double SafeArcCos(long double x);
long double DotProduct(const Vector3& a, const Vector3& b);
long double VectorLength(const Vector3& v);
Vector3 SphericalToRect(const Vector3& s);
// Nearest integer, halves to even: the system's one rounding rule.
std::int64_t RoundHalfEven(long double x);

}  // namespace ombra
