#pragma once
// Hand-made FITS bytes, a message recorder, the reader's units run on bytes
// in memory, and tests that run once with the vector loops and once with
// the plain ones.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "imagefiles/fits_header.h"
#include "imagefiles/fits_pixels.h"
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

// Bytes read through a std::FILE, as the reader's units read files.
class MemoryFile {
 public:
  explicit MemoryFile(std::string bytes);
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  std::FILE* get() const { return file_; }

 private:
  std::string bytes_;
  std::FILE* file_;
};

// The header and pixels of a FITS file's bytes, as ReadFitsHeader and
// ReadFitsPixels give them (pixels only when the image is Readable).
struct ReadImage {
  FitsHeader header;
  FitsPixels pixels;
};
ReadImage ReadFitsBytes(const std::string& bytes);

// The palette index the display range (MapLow, MapRange) gives pixel value p
// with the default palette offset 64 and top 127.
int FormulaIndex(long double map_low, long double map_range, long double p);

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

// The plain loops (`plain` true) or the processor's vector loops while the
// object lives; the processor's afterwards.
class ChosenLoops {
 public:
  explicit ChosenLoops(bool plain);
  ~ChosenLoops();
  ChosenLoops(const ChosenLoops&) = delete;
  ChosenLoops& operator=(const ChosenLoops&) = delete;
};

// A test that runs with the plain loops (parameter true) and with the vector loops (false).
class PlainAndVectorLoops : public ::testing::TestWithParam<bool> {
  ChosenLoops loops_{GetParam()};
};
std::string LoopsName(const ::testing::TestParamInfo<bool>& info);

}  // namespace ombra::test
