#pragma once
// FITS files written and read back by CFITSIO, the independent peer of the reader.

#include <optional>
#include <string>
#include <vector>

namespace ombra::test {

struct CfitsioImage {
  int bitpix = 16;
  int width = 0;
  int height = 0;
  std::vector<double> stored = {};  // the values as stored (before BSCALE and BZERO)
  bool scaled = false;         // write BSCALE and BZERO
  double bscale = 1.0;
  double bzero = 0.0;
  bool in_extension = false;   // an empty primary header, then an IMAGE extension
  std::vector<std::pair<std::string, double>> primary_real_keys = {};  // in the empty primary header
  std::optional<long> blank = {};  // BLANK, the stored value of undefined pixels (integer images)
  std::vector<std::pair<std::string, std::string>> string_keys = {};
  std::vector<std::pair<std::string, double>> real_keys = {};
};

// Writes the image; "" on success, else CFITSIO's error text.
std::string WriteWithCfitsio(const std::string& path, const CfitsioImage& image);
// The pixel values CFITSIO reads (fits_read_img as doubles): with `raw`, BSCALE and BZERO are not applied.
// With `undefined`, it receives by pixel whether CFITSIO finds it undefined (NaN or BLANK).
std::vector<double> ReadWithCfitsio(const std::string& path, bool raw, std::vector<char>* undefined = nullptr);

}  // namespace ombra::test
