#pragma once
// The FITS header window: "View FITS Header..." shows the header of the
// image in use in one report window, made on first use and brought up in its
// normal state every time.

#include <memory>

#include "imagefiles/graphics_file.h"
#include "reports/report_window.h"

namespace ombra {

class HeaderWindow {
 public:
  explicit HeaderWindow(ReportEnv env) : env_(std::move(env)) {}

  void ShowHeader(const HeaderView& view);
  // The window, once made; nothing before the first use.
  ReportWindow* Report() const { return report_.get(); }

 private:
  ReportEnv env_;
  std::unique_ptr<ReportWindow> report_;
};

}  // namespace ombra
