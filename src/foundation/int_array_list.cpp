#include "foundation/int_array_list.h"

#include <algorithm>

namespace ombra {

IntArrayList::IntArrayList(std::uint16_t columns, std::uint16_t rows, Start start)
    : last_col_(static_cast<std::uint16_t>(columns - 1)),
      last_row_(static_cast<std::uint16_t>(rows - 1)),
      // An empty table (0 columns or rows) holds nothing and answers 0.
      size_(columns == 0 || rows == 0 ? 0 : static_cast<std::size_t>(columns) * rows),
      values_(start == Start::Zeros ? std::make_unique<std::int32_t[]>(size_)
                                    : std::make_unique_for_overwrite<std::int32_t[]>(size_)),
      row_buffer_(columns, 0) {}

int IntArrayList::SetRow(int row, const std::int32_t* src) {
  if (size_ == 0 || row < 0 || row > last_row_) return 0;
  std::copy(src, src + Columns(), RowData(row));
  return Columns();
}

void IntArrayList::Rewind() {
  fill_col_ = 0;
  fill_row_ = 0;
}

void IntArrayList::Append(std::int32_t value) {
  if (row_buffer_.empty()) return;
  row_buffer_[fill_col_] = value;
  if (++fill_col_ > last_col_) {
    SetRow(static_cast<int>(fill_row_), row_buffer_.data());
    ++fill_row_;
    fill_col_ = 0;
  }
}

void IntArrayList::Flush() {
  // The tail of a partly filled row keeps what the buffer held from the row before.
  if (fill_col_ != 0 && fill_row_ <= last_row_) SetRow(static_cast<int>(fill_row_), row_buffer_.data());
}

}  // namespace ombra
