/*
 * Allocate sizes the matrix and the caller fills it through At. Solve then rotates rows into an
 * upper triangle with GivensRotateRows and back-substitutes.
 */
#include "analysis/least_squares.h"

#include <algorithm>
#include <cmath>

namespace ombra {

void LeastSquares::Allocate(std::int32_t rows, std::int32_t params) {
  FreeMatrix();
  row_count_ = std::max(rows, 0);
  // Clamping keeps every row within kRowWidth columns, and negative row counts become 0, which
  // Solve then rejects.
  param_count_ = std::clamp(params, 1, kMaxParams);
  matrix_.assign(static_cast<std::size_t>(row_count_), {});
}

void LeastSquares::FreeMatrix() {
  matrix_.clear();
  // shrink_to_fit returns the rows' memory, not just their contents.
  matrix_.shrink_to_fit();
  row_count_ = 0;
  param_count_ = 0;
}

void GivensRotateRows(std::array<long double, LeastSquares::kRowWidth>& pivot_row,
                      std::array<long double, LeastSquares::kRowWidth>& row, int j, int last_column) {
  long double& pivot = pivot_row[j - 1];
  long double& below = row[j - 1];
  long double c = 0;
  long double s = 1;
  // In the exchange branch, c = 0 and s = 1 make the loop below swap the rows.
  if (std::fabs(pivot) < 1e-10L * std::fabs(below)) {
    pivot = -below;
  } else {
    long double r = std::sqrt(pivot * pivot + below * below);
    // r takes the pivot's sign: pivot 3 with below 4 gives r = 5, c = 0.6, s = -0.8 and a new
    // pivot of 5.
    if (pivot < 0) r = -r;
    c = pivot / r;
    s = -below / r;
    pivot = r;
  }
  below = 0;
  // Columns before j are already zero in both rows, so the rotation starts after j.
  for (int k = j + 1; k <= last_column; ++k) {
    const long double t = c * pivot_row[k - 1] - s * row[k - 1];
    row[k - 1] = s * pivot_row[k - 1] + c * row[k - 1];
    pivot_row[k - 1] = t;
  }
}

bool LeastSquares::Solve() {
  const int m = row_count_;
  const int n = param_count_;
  if (m < n) return false;
  for (int j = 1; j <= n; ++j)
    for (int i = j + 1; i <= m; ++i)
      if (At(i, j) != 0) GivensRotateRows(matrix_[j - 1], matrix_[i - 1], j, n + 1);

  // Rows below n hold the residual components and take no part.
  std::array<long double, kMaxParams> x{};
  for (int i = n; i >= 1; --i) {
    // A zero on the diagonal means the rank is deficient.
    if (At(i, i) == 0) return false;
    long double t = At(i, n + 1);
    for (int k = i + 1; k <= n; ++k) t -= At(i, k) * x[k - 1];
    x[i - 1] = t / At(i, i);
    if (!std::isfinite(x[i - 1])) return false;
  }
  std::copy_n(x.begin(), n, solution_.begin());
  return true;
}

}  // namespace ombra
