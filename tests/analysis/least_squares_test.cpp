// The Givens least-squares solver: the rotation rule with its negligible-
// pivot exchange, and the solutions against a separate normal-equations
// solve on well-conditioned data.

#include "analysis/least_squares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace ombra {
namespace {

using Row = std::array<long double, LeastSquares::kRowWidth>;

TEST(GivensRotation, RotatesOrExchangesRows) {
  struct Case {
    const char* what;
    Row pivot_row, row;
    Row pivot_after, row_after;
  };
  // Columns 1 to 3 (one parameter column, two more); column 1 is eliminated.
  const Case cases[] = {
      {"3-4-5 rotation, the pivot keeps its negative sign",
       {-3, 1, 0}, {4, 0, 1}, {-5, 0.6L, -0.8L}, {0, 0.8L, 0.6L}},
      {"pivot below 1e-10 of the element: rows exchanged, new pivot row negated",
       {0.99e-10L, 2, 3}, {1, 5, 7}, {-1, -5, -7}, {0, 2, 3}},
      {"zero pivot: exchanged",
       {0, 2, 3}, {-4, 5, 7}, {4, -5, -7}, {0, 2, 3}},
      {"pivot exactly 1e-10 of the element: still a rotation",
       {1e-10L, 2, 3}, {1, 5, 7}, {1, 5 + 2e-10L, 7 + 3e-10L}, {0, -2 + 5e-10L, -3 + 7e-10L}},
  };
  for (const Case& c : cases) {
    Row p = c.pivot_row, r = c.row;
    GivensRotateRows(p, r, 1, 3);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(static_cast<double>(p[k]), static_cast<double>(c.pivot_after[k]), 1e-15) << c.what << " col " << k + 1;
      EXPECT_NEAR(static_cast<double>(r[k]), static_cast<double>(c.row_after[k]), 1e-15) << c.what << " col " << k + 1;
    }
    EXPECT_EQ(r[0], 0) << c.what;
  }
}

// The normal equations (A^T A) x = A^T b solved by Gaussian elimination with
// partial pivoting, all in long double: a separate computation of the same
// least-squares solution.
std::vector<long double> NormalEquationsSolve(const std::vector<std::vector<long double>>& a,
                                              const std::vector<long double>& b) {
  const std::size_t n = a[0].size();
  std::vector<std::vector<long double>> m(n, std::vector<long double>(n + 1, 0));
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < n; ++j) {
      for (std::size_t k = 0; k < n; ++k) m[j][k] += a[i][j] * a[i][k];
      m[j][n] += a[i][j] * b[i];
    }
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t best = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::fabs(m[r][c]) > std::fabs(m[best][c])) best = r;
    std::swap(m[c], m[best]);
    for (std::size_t r = c + 1; r < n; ++r) {
      const long double f = m[r][c] / m[c][c];
      for (std::size_t k = c; k <= n; ++k) m[r][k] -= f * m[c][k];
    }
  }
  std::vector<long double> x(n);
  for (std::size_t i = n; i-- > 0;) {
    long double t = m[i][n];
    for (std::size_t k = i + 1; k < n; ++k) t -= m[i][k] * x[k];
    x[i] = t / m[i][i];
  }
  return x;
}

TEST(LeastSquares, AgreesWithNormalEquationsOnRandomData) {
  std::mt19937_64 random(20040608);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  for (const int n : {1, 2, 3, 6}) {
    for (const int m : {n, n + 1, 40, 257}) {
      std::vector<std::vector<long double>> a(m, std::vector<long double>(n));
      std::vector<long double> b(m);
      LeastSquares solver;
      solver.Allocate(m, n);
      for (int i = 0; i < m; ++i) {
        for (int j = 0; j < n; ++j) solver.At(i + 1, j + 1) = a[i][j] = value(random);
        solver.At(i + 1, n + 1) = b[i] = value(random);
      }
      ASSERT_TRUE(solver.Solve()) << m << " x " << n;
      const std::vector<long double> expected = NormalEquationsSolve(a, b);
      for (int j = 0; j < n; ++j)
        EXPECT_NEAR(static_cast<double>(solver.Solution(j + 1)), static_cast<double>(expected[j]),
                    1e-12 * (1 + std::fabs(static_cast<double>(expected[j]))))
            << m << " x " << n << " parameter " << j + 1;
    }
  }
}

TEST(LeastSquares, NoSolutionWithoutFullRank) {
  LeastSquares solver;
  // Two equal rows for two parameters: a singular system.
  solver.Allocate(2, 2);
  for (int i = 1; i <= 2; ++i) solver.At(i, 1) = 1, solver.At(i, 2) = 0.5L, solver.At(i, 3) = i;
  EXPECT_FALSE(solver.Solve());
  // Fewer equations than parameters.
  solver.Allocate(1, 2);
  solver.At(1, 1) = 1, solver.At(1, 2) = 2, solver.At(1, 3) = 3;
  EXPECT_FALSE(solver.Solve());
  // An exact square system still solves: x + y = 3, x - y = 1.
  solver.Allocate(2, 2);
  solver.At(1, 1) = 1, solver.At(1, 2) = 1, solver.At(1, 3) = 3;
  solver.At(2, 1) = 1, solver.At(2, 2) = -1, solver.At(2, 3) = 1;
  ASSERT_TRUE(solver.Solve());
  EXPECT_NEAR(static_cast<double>(solver.Solution(1)), 2, 1e-18);
  EXPECT_NEAR(static_cast<double>(solver.Solution(2)), 1, 1e-18);
}

}  // namespace
}  // namespace ombra
