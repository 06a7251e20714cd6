/*
 * Builds FITS files as strings and runs the reader's header and pixel units on them through a
 * std::FILE opened over that memory. Card pads the keyword to 8 characters before "= ". FitsBytes
 * pads each card to 80 characters, then pads the header and the data to whole 2880-byte blocks.
 * ImageCards lists a minimal two-axis image header ending in END. ReadFitsBytes reads the header
 * first, which leaves the file at the data, and then reads the pixels, while ChosenLoops switches
 * the pixel loops for its lifetime.
 */
#include "fits_fixtures.h"

#include <cmath>

#include "imagefiles/pixel_scan.h"

namespace ombra::test {

std::string Card(const std::string& keyword, const std::string& value) {
  std::string card = keyword;
  card.resize(8, ' ');
  return card + "= " + value;
}

std::string FitsBytes(const std::vector<std::string>& cards, const std::string& data) {
  std::string bytes;
  for (std::string card : cards) {
    card.resize(80, ' ');
    bytes += card;
  }
  // Round up to whole blocks: 5 cards, 400 bytes, become 2880, while an empty card list stays at 0
  // bytes.
  bytes.resize((bytes.size() + 2879) / 2880 * 2880, ' ');
  std::string padded_data = data;
  padded_data.resize((data.size() + 2879) / 2880 * 2880, '\0');
  return bytes + padded_data;
}

std::vector<std::string> ImageCards(int bitpix, int width, int height, const std::vector<std::string>& extra) {
  std::vector<std::string> cards = {Card("SIMPLE", "T"), Card("BITPIX", std::to_string(bitpix)), Card("NAXIS", "2"),
                                    Card("NAXIS1", std::to_string(width)), Card("NAXIS2", std::to_string(height))};
  cards.insert(cards.end(), extra.begin(), extra.end());
  cards.push_back("END");
  return cards;
}

std::string Int16Data(const std::vector<std::int16_t>& values) {
  std::string data;
  for (std::int16_t v : values) {
    const auto u = static_cast<std::uint16_t>(v);
    // High byte first, as FITS stores its integers.
    data += static_cast<char>(u >> 8);
    data += static_cast<char>(u & 0xFF);
  }
  return data;
}

MemoryFile::MemoryFile(std::string bytes)
    : bytes_(std::move(bytes)), file_(fmemopen(bytes_.data(), bytes_.size(), "rb")) {}

MemoryFile::~MemoryFile() {
  if (file_ != nullptr) std::fclose(file_);
}

ReadImage ReadFitsBytes(const std::string& bytes) {
  const MemoryFile file(bytes);
  ReadImage image;
  image.header = ReadFitsHeader(file.get(), "mem.fts");
  // Pixels are read only after a header without failure that describes a Readable image, from the
  // position where the header reading stopped.
  if (!image.header.failure &&
      FitsImageShapeOf(image.header.Keywords, image.header.KeywordsSeen) == FitsImageShape::Readable) {
    image.pixels = ReadFitsPixels(file.get(), image.header.Keywords);
  }
  return image;
}

int FormulaIndex(long double map_low, long double map_range, long double p) {
  if (p - map_low > map_range) return 127;
  if (p < map_low) return 64;
  return 64 + static_cast<int>(std::nearbyint((p - map_low) / map_range * 63));
}

ChosenLoops::ChosenLoops(bool plain) { ForcePlainLoops(plain); }
// The destructor returns to the processor's loops, not to whatever setting was in force before.
ChosenLoops::~ChosenLoops() { ForcePlainLoops(false); }

std::string LoopsName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "PlainLoops" : "VectorLoops"; }

}  // namespace ombra::test
