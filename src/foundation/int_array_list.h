#pragma once
// IntArrayList: a table of 32-bit integers (an image's pixel values), filled
// sequentially with Rewind/Append/Flush and read with GetValue. Rows are kept
// contiguously; the contract of the row list (out-of-range reads give 0,
// out-of-range writes are ignored, Flush's partial row) is kept.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ombra {

class IntArrayList {
 public:
  // Zeros: every value starts at 0. ByCaller: the caller writes every value
  // before reading any (an image reader fills millions; zeroing them first
  // would cost as much as reading them).
  enum class Start { Zeros, ByCaller };

  IntArrayList(std::uint16_t columns, std::uint16_t rows, Start start = Start::Zeros);

  std::int32_t GetValue(int col, int row) const {
    return InRange(col, row) ? values_[Index(col, row)] : 0;
  }
  void SetValue(int col, int row, std::int32_t value) {
    if (InRange(col, row)) values_[Index(col, row)] = value;
  }
  // Copies LastCol + 1 values from src into the row; the count copied, or 0 when the row does not exist.
  int SetRow(int row, const std::int32_t* src);
  void Rewind();
  void Append(std::int32_t value);
  void Flush();

  std::uint16_t LastCol() const { return last_col_; }
  std::uint16_t LastRow() const { return last_row_; }
  int Columns() const { return last_col_ + 1; }
  int Rows() const { return last_row_ + 1; }
  // Row-major access for loops that visit every pixel.
  const std::int32_t* RowData(int row) const { return values_.get() + Index(0, row); }
  std::int32_t* RowData(int row) { return values_.get() + Index(0, row); }

 private:
  bool InRange(int col, int row) const {
    return col >= 0 && row >= 0 && col <= last_col_ && row <= last_row_ && size_ != 0;
  }
  std::size_t Index(int col, int row) const {
    return static_cast<std::size_t>(row) * Columns() + static_cast<std::size_t>(col);
  }

  std::uint16_t last_col_;
  std::uint16_t last_row_;
  std::size_t size_;
  std::unique_ptr<std::int32_t[]> values_;
  std::vector<std::int32_t> row_buffer_;
  std::uint16_t fill_col_ = 0;
  std::uint32_t fill_row_ = 0;
};

}  // namespace ombra
