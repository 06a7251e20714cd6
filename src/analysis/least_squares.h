#pragma once
// LeastSquares: the least-squares solution of an overdetermined linear system
// of m equations in n parameters (1 <= n <= 6), by Givens rotations: the
// augmented matrix is triangularised by plane rotations, then solved by back
// substitution. Orthogonal rotations keep the conditioning of the data,
// unlike the normal equations, which square it.
//
// Reference: G. H. Golub and C. F. Van Loan, Matrix Computations, 4th ed.,
// section 5.1.8 (Givens rotations) and 5.3.3 (least squares by QR).
//
// All arithmetic is in extended precision. Rows and columns are numbered
// from 1: row i holds the coefficients of the parameters in columns 1 to n
// and the right-hand side in column n + 1.

#include <array>
#include <cstdint>
#include <vector>

namespace ombra {

class LeastSquares {
 public:
  static constexpr int kMaxParams = 6;
  static constexpr int kRowWidth = kMaxParams + 1;

  // Releases any previous system and makes room for `rows` equations in
  // `params` parameters (clamped to 1 ... 6), all coefficients zero. The
  // caller fills columns 1 to params + 1 of every row through At.
  void Allocate(std::int32_t rows, std::int32_t params);
  void FreeMatrix();

  long double& At(std::int32_t row, std::int32_t column) { return matrix_[row - 1][column - 1]; }
  long double At(std::int32_t row, std::int32_t column) const { return matrix_[row - 1][column - 1]; }

  // Solves in place (the matrix is overwritten) and leaves the parameters in
  // Solution(1 ... n). False, with Solution untouched, when the system has
  // fewer equations than parameters, is rank deficient (a zero on the
  // diagonal of the triangle) or overflows, where no solution can be given.
  bool Solve();

  long double Solution(std::int32_t i) const { return solution_[i - 1]; }
  std::int32_t RowCount() const { return row_count_; }
  std::int32_t ParamCount() const { return param_count_; }

 private:
  std::int32_t row_count_ = 0;
  std::int32_t param_count_ = 0;
  std::vector<std::array<long double, kRowWidth>> matrix_;
  std::array<long double, kMaxParams> solution_{};
};

// Rotates rows `pivot_row` and `row` (arrays of LeastSquares::kRowWidth
// values, column j at index j - 1) so that row[j] becomes zero, for columns
// j to last_column. The pivot takes the sign it had; when it is negligible
// (|pivot| < 1e-10 |row[j]|) the rows are exchanged instead, the new pivot
// row with its sign changed, so no tiny number becomes a divisor.
void GivensRotateRows(std::array<long double, LeastSquares::kRowWidth>& pivot_row,
                      std::array<long double, LeastSquares::kRowWidth>& row, int j, int last_column);

}  // namespace ombra
