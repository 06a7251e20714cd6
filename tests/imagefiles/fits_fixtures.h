#pragma once
// Hand-made FITS bytes and a message recorder for the image file tests.

#include <cstdint>
#include <string>
#include <vector>

#include "imagefiles/image_messages.h"

namespace ombra::test {

// Cards padded to 80 characters, the header padded with blanks to whole
// 2880-byte blocks, then `data` padded with zeros to a whole block.
std::string FitsBytes(const std::vector<std::string>& cards, const std::string& data = {});
// "KEYWORD = value" with the value from column 11.
std::string Card(const std::string& keyword, const std::string& value);
// A minimal image header (SIMPLE, BITPIX, NAXIS 2, NAXIS1, NAXIS2) plus `extra` cards and END.
std::vector<std::string> ImageCards(int bitpix, int width, int height, const std::vector<std::string>& extra = {});
// Big-endian 16-bit values.
std::string Int16Data(const std::vector<std::int16_t>& values);

// Records every message the reader gives and answers each with `answer`.
struct MessageLog {
  std::vector<UserMessage> messages;
  int beeps = 0;
  MsgAnswer answer = MsgAnswer::Ok;
  MessageHandler Handler() {
    return [this](const UserMessage& m, bool beep) {
      messages.push_back(m);
      beeps += beep ? 1 : 0;
      return answer;
    };
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const UserMessage& m : messages) captions.push_back(m.caption);
    return captions;
  }
};

}  // namespace ombra::test
