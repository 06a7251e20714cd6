#pragma once
// Prints a listing on a set-up printer with the layout of LayOutListing:
// the heading, the title lines and the list's lines, in a fixed-pitch
// 10-point Courier (or the closest fixed-pitch font the system has).

#include <string>
#include <vector>

#include "reports/print_layout.h"

class QPrinter;

namespace ombra {

// Returns false when the printer could not start the job.
bool PrintListing(QPrinter& printer, const PrintHeading& heading, const std::vector<std::string>& titles,
                  const std::vector<std::string>& lines);

}  // namespace ombra
