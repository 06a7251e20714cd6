/*
 * Builds the print heading: the serial time is split into date fields and written with fixed
 * zero-padded widths, then joined with the four login names and the table number.
 */
#include "app/list_print_heading.h"

#include <cstdio>

#include "astro/date_time.h"

namespace ombra {

std::string PrintDateTimeText(double now) {
  DateRec r;
  SetSerial(r, now);
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", static_cast<int>(r.Year), r.Month, r.Day,
                r.ClockTime.Hour, r.ClockTime.Minute, static_cast<int>(r.ClockTime.Seconds));
  return text;
}

PrintHeading ListPrintHeading(const LoginRec& login, const std::string& lab_table_number, double now) {
  return {PrintDateTimeText(now), {login.Name1, login.Name2, login.Name3, login.Name4}, lab_table_number};
}

}  // namespace ombra
