/*
 * Checks that EncodePassword stores a password as inverted bytes in groups of four, that
 * DecodePassword restores the text from the length it returns, and that unused groups stay
 * untouched.
 */
#include "config/password.h"

#include <gtest/gtest.h>

namespace ombra {
namespace {

TEST(Password, GroupsOfFourInvertedAndDecodedBack) {
  struct Case {
    const char* text;
    int groups;
  };
  for (const Case& c : {Case{"", 0}, Case{"WREN", 1}, Case{"abcde", 2}, Case{"12345678", 2}, Case{"abcdefghijkl", 3},
                        Case{"abcdefghijklmnop", 4}}) {
    PasswordCodeBytes code;
    code.fill(0x55);
    const std::uint8_t length = EncodePassword(c.text, code);
    EXPECT_EQ(length, std::string(c.text).size());
    EXPECT_EQ(DecodePassword(code, length), c.text);
    // Only the first byte of each unused group is checked. Five characters use groups 0 and 1, so
    // groups 2 and 3 must still hold 0x55.
    for (int g = c.groups; g < 4; ++g) EXPECT_EQ(code[4 * g], 0x55) << c.text << ": slot " << g << " kept";
  }
  PasswordCodeBytes code{};
  EncodePassword("abcde", code);
  EXPECT_EQ(code[4], static_cast<std::uint8_t>(~'e'));
  EXPECT_EQ(code[5], 0xFF);  // the byte after the last character is 0, inverted
}

}  // namespace
}  // namespace ombra
