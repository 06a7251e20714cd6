#pragma once
// The options access password, kept in the options file as four 32-bit
// groups of four characters, each stored bitwise inverted.

#include <array>
#include <cstdint>
#include <string>

namespace ombra {

using PasswordCodeBytes = std::array<std::uint8_t, 16>;

// Encodes up to 16 characters into `code` (slots beyond the groups needed
// keep their contents) and returns the length to store.
std::uint8_t EncodePassword(const std::string& text, PasswordCodeBytes& code);
std::string DecodePassword(const PasswordCodeBytes& code, std::uint8_t length);

inline constexpr const char* kDefaultPassword = "WREN";

}  // namespace ombra
