/*
 * Turns a rendered disk into a FITS file through CFITSIO. SetLimbFit converts a disk centre and
 * radius into the three limb keywords. WriteSolarFits then creates a square 16-bit image, writes
 * the header keys and the pixels, and closes the file. Each CFITSIO call takes the shared status
 * and does nothing once it is non-zero, so a single check at the end covers the whole chain.
 */
#include "fits_image.h"

#include <fitsio.h>

#include <filesystem>

namespace ombra::mktransit {

namespace {

constexpr int kLimbDecimals = 4;
constexpr int kExposureDecimals = 4;

void WriteString(fitsfile* f, const char* key, const std::string& value, const char* comment,
                 int* status) {
  fits_write_key_str(f, key, value.c_str(), comment, status);
}

}  // namespace

void SetLimbFit(double disk_column, double disk_row, double radius_px, int naxis2,
                FitsHeader* header) {
  // The reader recovers the row as NAXIS2 - FNDLMBXC, so a disk at row 400 of a 1024-row image is
  // stored as 624.
  header->fndlmbxc = naxis2 - disk_row;
  header->fndlmbyc = disk_column;
  header->fndlmbma = radius_px;
}

bool WriteSolarFits(const std::string& path, int size, const std::vector<std::int16_t>& pixels,
                    const FitsHeader& header, std::string* error) {
  std::error_code ignored;
  // Removed first because the create call fails when the file already exists.
  std::filesystem::remove(path, ignored);
  int status = 0;
  fitsfile* f = nullptr;
  // The disk-file call takes the name literally (no extended file syntax).
  fits_create_diskfile(&f, path.c_str(), &status);
  long axes[2] = {size, size};
  fits_create_img(f, SHORT_IMG, 2, axes, &status);
  WriteString(f, "DATE-OBS", header.date_obs, "date of observation (UT)", &status);
  WriteString(f, "TIME-OBS", header.time_obs, "time of observation (UT)", &status);
  WriteString(f, "OBJECT", header.object, "", &status);
  WriteString(f, "SITE", header.site, "observing station", &status);
  fits_write_key_fixdbl(f, "EXPTIME", header.exptime_s, kExposureDecimals, "exposure time (s)",
                        &status);
  fits_write_key_fixdbl(f, "FNDLMBXC", header.fndlmbxc, kLimbDecimals,
                        "limb fit: NAXIS2 - disk centre row (pixels)", &status);
  fits_write_key_fixdbl(f, "FNDLMBYC", header.fndlmbyc, kLimbDecimals,
                        "limb fit: disk centre column (pixels)", &status);
  fits_write_key_fixdbl(f, "FNDLMBMA", header.fndlmbma, kLimbDecimals,
                        "limb fit: disk radius (pixels)", &status);
  // The pixels go out from element 1 in storage order, so the vector's row 0 becomes the first
  // FITS row.
  fits_write_img(f, TSHORT, 1, static_cast<LONGLONG>(pixels.size()),
                 const_cast<std::int16_t*>(pixels.data()), &status);
  if (f != nullptr) {
    int close_status = 0;
    // After an earlier failure the close gets its own status, so the first error is kept while the
    // file is still released.
    fits_close_file(f, status == 0 ? &status : &close_status);
  }
  if (status == 0) return true;
  // A failed write leaves no partial file behind.
  std::filesystem::remove(path, ignored);
  char text[FLEN_STATUS];
  fits_get_errstatus(status, text);
  *error = path + ": " + text;
  return false;
}

}  // namespace ombra::mktransit
