#pragma once
// Writing a solar image as a FITS file with the header the program reads.

#include <cstdint>
#include <string>
#include <vector>

namespace ombra::mktransit {

struct FitsHeader {
  std::string date_obs;  // "2004/06/08": the program matches image lists on this form
  std::string time_obs;  // "05:12:30", UT
  std::string object;    // "Sun"
  std::string site;      // station code
  double exptime_s = 0;
  // The limb fit, in the convention the program's reader applies: disk
  // column = FNDLMBYC, disk row = NAXIS2 - FNDLMBXC, radius = FNDLMBMA
  // (pixels; column and row counted from 0, rows downward).
  double fndlmbxc = 0, fndlmbyc = 0, fndlmbma = 0;
};

// The limb-fit keywords of a disk centred at (column, row) with this radius
// in an image of naxis2 rows.
void SetLimbFit(double disk_column, double disk_row, double radius_px, int naxis2,
                FitsHeader* header);

// Writes a size x size BITPIX 16 image (row 0 first) with the header,
// replacing any file at path. On failure returns false and a reason.
bool WriteSolarFits(const std::string& path, int size, const std::vector<std::int16_t>& pixels,
                    const FitsHeader& header, std::string* error);

}  // namespace ombra::mktransit
