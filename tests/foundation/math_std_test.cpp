/*
 * Checks the numeric helpers. Triangle numbers are n(n-1)/2, with 0 below 2. Inverse sine and
 * cosine clamp their argument to -1 to 1. The rest covers spherical-to-rectangular conversion, dot
 * product and length, and rounding half to even.
 */
#include "foundation/math_std.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ombra {
namespace {

TEST(MathStd, TriangleNumbers) {
  for (auto [n, expected] : {std::pair{-3, 0}, {0, 0}, {1, 0}, {2, 1}, {4, 6}, {7, 21}}) {
    EXPECT_EQ(TriangleNumber(n), expected) << n;
  }
}

TEST(MathStd, SafeInverseTrigClampsItsArgument) {
  EXPECT_EQ(SafeArcCos(1.0000001L), 0.0L);
  EXPECT_NEAR(static_cast<double>(SafeArcCos(-1.5L)), M_PI, 1e-15);
  EXPECT_NEAR(static_cast<double>(SafeArcSin(2.0L)), M_PI / 2, 1e-15);
  EXPECT_NEAR(static_cast<double>(SafeArcSin(-2.0L)), -M_PI / 2, 1e-15);
}

TEST(MathStd, VectorsAndSphericalCoordinates) {
  const Vector3 v = SphericalToRect({2.0L, M_PIl / 2, M_PIl / 2});  // r 2 on +Y
  EXPECT_NEAR(static_cast<double>(v.X), 0, 1e-15);
  EXPECT_NEAR(static_cast<double>(v.Y), 2, 1e-15);
  EXPECT_NEAR(static_cast<double>(v.Z), 0, 1e-15);
  EXPECT_EQ(DotProduct({1, 2, 3}, {4, 5, 6}), 32);
  // 9 + 16 + 144 = 169, so the length is exactly 13.
  EXPECT_EQ(VectorLength({3, 4, 12}), 13);
}

TEST(MathStd, RoundHalfEven) {
  // Exact ties go to the even neighbour: 2.5 gives 2 and -1.5 gives -2. Just above a tie, 2.51
  // gives 3.
  for (auto [x, expected] : {std::pair{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2}, {2.51L, 3}}) {
    EXPECT_EQ(RoundHalfEven(x), expected) << static_cast<double>(x);
  }
}

}  // namespace
}  // namespace ombra
