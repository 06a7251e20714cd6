#pragma once
// The heading of the lists the main window and the site selection print:
// the time now, the laboratory table and the names of the login.

#include <string>

#include "app/login_rec.h"
#include "reports/print_layout.h"

namespace ombra {

// `now` (a serial date-time value) in the program's short date and long time
// format: "2004/06/08 14:05:09".
std::string PrintDateTimeText(double now);

PrintHeading ListPrintHeading(const LoginRec& login, const std::string& lab_table_number, double now);

}  // namespace ombra
