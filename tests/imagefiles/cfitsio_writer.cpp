/*
 * Writes and reads FITS images through CFITSIO, so another reader can be compared with it.
 * WriteWithCfitsio can first write an empty primary header with its own real keys. It then writes
 * the image header, BLANK, string and real keys and BSCALE/BZERO, and finally the pixels converted
 * to the C type that matches BITPIX. ReadWithCfitsio reads every pixel of the first image as
 * doubles, optionally unscaled and with undefined flags. One status runs through all calls;
 * CFITSIO skips calls once it is nonzero, so errors surface at the end.
 */
#include "cfitsio_writer.h"

#include <fitsio.h>

namespace ombra::test {
namespace {

// Gives the CFITSIO type code for each BITPIX; -64 and any other value fall to double.
int DataType(int bitpix) {
  switch (bitpix) {
    case 8: return TBYTE;
    case 16: return TSHORT;
    case 32: return TINT;
    case -32: return TFLOAT;
    default: return TDOUBLE;
  }
}

template <typename T>
int WriteAs(fitsfile* f, int datatype, const std::vector<double>& values, int* status) {
  std::vector<T> data(values.begin(), values.end());
  return fits_write_img(f, datatype, 1, static_cast<LONGLONG>(data.size()), data.data(), status);
}

std::string ErrorText(int status) {
  char text[FLEN_STATUS] = {};
  fits_get_errstatus(status, text);
  return text;
}

}  // namespace

std::string WriteWithCfitsio(const std::string& path, const CfitsioImage& image) {
  fitsfile* f = nullptr;
  int status = 0;
  const std::string name = "!" + path;  // replace an existing file
  long axes[2] = {image.width, image.height};
  fits_create_file(&f, name.c_str(), &status);
  if (image.in_extension) {
    // An 8-bit primary with no axes leaves the primary header empty, so the next image becomes an
    // extension.
    fits_create_img(f, 8, 0, nullptr, &status);
    for (const auto& [key, value] : image.primary_real_keys) {
      double v = value;
      fits_write_key(f, TDOUBLE, key.c_str(), &v, nullptr, &status);
    }
  }
  fits_create_img(f, image.bitpix, 2, axes, &status);
  if (image.blank) {
    long blank = *image.blank;
    fits_write_key(f, TLONG, "BLANK", &blank, nullptr, &status);
  }
  for (const auto& [key, value] : image.string_keys) {
    fits_write_key(f, TSTRING, key.c_str(), const_cast<char*>(value.c_str()), nullptr, &status);
  }
  for (const auto& [key, value] : image.real_keys) {
    double v = value;
    fits_write_key(f, TDOUBLE, key.c_str(), &v, nullptr, &status);
  }
  if (image.scaled) {
    double bscale = image.bscale, bzero = image.bzero;
    fits_write_key(f, TDOUBLE, "BSCALE", &bscale, nullptr, &status);
    fits_write_key(f, TDOUBLE, "BZERO", &bzero, nullptr, &status);
    // Without this reset, CFITSIO would apply the inverse of BSCALE and BZERO to the values while
    // writing.
    fits_set_bscale(f, 1.0, 0.0, &status);  // the values given are the stored ones
  }
  const int type = DataType(image.bitpix);
  switch (image.bitpix) {
    case 8: WriteAs<unsigned char>(f, type, image.stored, &status); break;
    case 16: WriteAs<short>(f, type, image.stored, &status); break;
    case 32: WriteAs<int>(f, type, image.stored, &status); break;
    case -32: WriteAs<float>(f, type, image.stored, &status); break;
    default: WriteAs<double>(f, type, image.stored, &status); break;
  }
  fits_close_file(f, &status);
  return status == 0 ? "" : ErrorText(status);
}

std::vector<double> ReadWithCfitsio(const std::string& path, bool raw, std::vector<char>* undefined) {
  fitsfile* f = nullptr;
  int status = 0, axes_count = 0, any_null = 0;
  long axes[2] = {0, 0};
  fits_open_image(&f, path.c_str(), READONLY, &status);
  fits_get_img_dim(f, &axes_count, &status);
  fits_get_img_size(f, 2, axes, &status);
  // With raw, scaling is reset to 1 and 0, so the stored values come back instead of BSCALE *
  // stored + BZERO.
  if (raw) fits_set_bscale(f, 1.0, 0.0, &status);
  // One double per pixel, width times height.
  std::vector<double> values(static_cast<std::size_t>(axes[0] * axes[1]));
  if (undefined != nullptr) {
    undefined->assign(values.size(), 0);
    // Undefined pixels, NaN or BLANK, are flagged one by one rather than replaced.
    fits_read_imgnull(f, TDOUBLE, 1, static_cast<LONGLONG>(values.size()), values.data(), undefined->data(), &any_null,
                      &status);
  } else {
    double null_value = 0;
    // A null value of 0 tells CFITSIO not to look for undefined pixels.
    fits_read_img(f, TDOUBLE, 1, static_cast<LONGLONG>(values.size()), &null_value, values.data(), &any_null, &status);
  }
  fits_close_file(f, &status);
  // Any error gives an empty vector.
  if (status != 0) values.clear();
  return values;
}

}  // namespace ombra::test
