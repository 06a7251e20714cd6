#pragma once
// Field-by-field little-endian writing and reading of the system's binary
// files: integers, IEEE floats, 10-byte extended reals and length-prefixed
// strings in fixed-size slots (one length byte, the characters, zeros after).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ombra {

class BinaryWriter {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
  void Bool(bool v) { U8(v ? 1 : 0); }
  void I8(std::int8_t v) { U8(static_cast<std::uint8_t>(v)); }
  void U16(std::uint16_t v) { Unsigned(v, 2); }
  void I16(std::int16_t v) { Unsigned(static_cast<std::uint16_t>(v), 2); }
  void U32(std::uint32_t v) { Unsigned(v, 4); }
  void I32(std::int32_t v) { Unsigned(static_cast<std::uint32_t>(v), 4); }
  void F32(float v);
  void F64(double v);
  void Extended(long double v);
  // A length-prefixed string in a slot of 1 + max_chars bytes; longer text is cut.
  void ShortString(std::string_view text, std::size_t max_chars);
  void Raw(std::string_view bytes) { bytes_.append(bytes); }

  const std::string& bytes() const { return bytes_; }

 private:
  void Unsigned(std::uint64_t v, int width);
  std::string bytes_;
};

// Reads fields in order; reading past the end yields zeros and clears ok().
class BinaryReader {
 public:
  explicit BinaryReader(std::string_view bytes) : bytes_(bytes) {}

  std::uint8_t U8() { return static_cast<std::uint8_t>(Unsigned(1)); }
  bool Bool() { return U8() != 0; }
  std::int8_t I8() { return static_cast<std::int8_t>(U8()); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Unsigned(2)); }
  std::int16_t I16() { return static_cast<std::int16_t>(Unsigned(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Unsigned(4)); }
  std::int32_t I32() { return static_cast<std::int32_t>(Unsigned(4)); }
  float F32();
  double F64();
  long double Extended();
  // A length-prefixed string slot of 1 + max_chars bytes; a length byte above max_chars is cut to it.
  std::string ShortString(std::size_t max_chars);
  void Skip(std::size_t count);

  bool ok() const { return ok_; }
  std::size_t position() const { return position_; }
  std::size_t remaining() const { return bytes_.size() - position_; }

 private:
  std::uint64_t Unsigned(int width);
  const unsigned char* Take(std::size_t count);

  std::string_view bytes_;
  std::size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace ombra
