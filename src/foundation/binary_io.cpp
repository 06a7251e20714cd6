/*
 * Encodes and decodes the little-endian fields: the writer appends to a growing byte string, and
 * the reader walks a string_view. Every read goes through Take, which is the one bounds check.
 */
#include "foundation/binary_io.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "foundation/extended.h"

namespace ombra {

void BinaryWriter::Unsigned(std::uint64_t v, int width) {
  // The least significant byte goes first: 0x1234 at width 2 gives bytes 34 12.
  for (int i = 0; i < width; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
}

// bit_cast passes the float's bits through unchanged, so a negative zero and any NaN bits are
// stored as they are.
void BinaryWriter::F32(float v) { Unsigned(std::bit_cast<std::uint32_t>(v), 4); }
void BinaryWriter::F64(double v) { Unsigned(std::bit_cast<std::uint64_t>(v), 8); }

void BinaryWriter::Extended(long double v) {
  const ExtendedBytes e = EncodeExtended(v);
  bytes_.append(reinterpret_cast<const char*>(e.data()), e.size());
}

void BinaryWriter::ShortString(std::string_view text, std::size_t max_chars) {
  // The length must fit in its one byte, and the zero padding keeps every slot exactly 1 +
  // max_chars bytes long.
  const std::size_t n = std::min({text.size(), max_chars, std::size_t{255}});
  U8(static_cast<std::uint8_t>(n));
  bytes_.append(text.substr(0, n));
  bytes_.append(max_chars - n, '\0');
}

const unsigned char* BinaryReader::Take(std::size_t count) {
  // An overrun clears ok_ and moves to the end, so every later read also fails and yields zero or
  // empty.
  if (count > remaining()) {
    ok_ = false;
    position_ = bytes_.size();
    return nullptr;
  }
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes_.data()) + position_;
  position_ += count;
  return p;
}

std::uint64_t BinaryReader::Unsigned(int width) {
  const unsigned char* p = Take(static_cast<std::size_t>(width));
  if (p == nullptr) return 0;
  std::uint64_t v = 0;
  // Walks from the last byte to the first, undoing the writer's low-byte-first order.
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

float BinaryReader::F32() { return std::bit_cast<float>(static_cast<std::uint32_t>(Unsigned(4))); }
double BinaryReader::F64() { return std::bit_cast<double>(Unsigned(8)); }

long double BinaryReader::Extended() {
  const unsigned char* p = Take(10);
  return p == nullptr ? 0.0L : DecodeExtended(p);
}

std::string BinaryReader::ShortString(std::size_t max_chars) {
  // The whole slot is consumed even for a short string, so the next field starts at a fixed
  // offset.
  const unsigned char* p = Take(1 + max_chars);
  if (p == nullptr) return {};
  const std::size_t n = std::min<std::size_t>(p[0], max_chars);
  return std::string(reinterpret_cast<const char*>(p + 1), n);
}

void BinaryReader::Skip(std::size_t count) { Take(count); }

}  // namespace ombra
