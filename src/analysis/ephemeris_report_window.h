#pragma once
// "Transit Analysis Ephemeris & Baseline Report": the ephemeris of the Sun
// and the planet at the observation moment, the pairs' shifts and
// baselines (with the AU in test mode) and the stations; saved as text or
// as a spreadsheet file, after which it offers to start the spreadsheet
// program and its formatting help.

#include <cstdint>
#include <functional>
#include <string>

#include "analysis/analysis_report_window.h"
#include "analysis/parallax.h"
#include "app/login_rec.h"

namespace ombra {

// What the report needs from the program around it.
struct EphemerisReportHooks {
  std::function<double()> now;                         // local date and time, serial (Os::Now)
  std::function<LoginRec()> login;                     // the students and their table
  std::function<bool()> test_mode;                     // the TestMode option: show the AU
  std::function<void(const std::string&)> file_written;  // hands the spreadsheet file to "&Spreadsheet..."
  std::function<bool()> spreadsheet_enabled;           // "&Spreadsheet..." can run
  std::function<void()> run_spreadsheet;               // starts the spreadsheet program on the file
  std::function<void()> formatting_help;               // the help topic "Format the Spreadsheet"
};

class EphemerisReportWindow : public AnalysisReportWindow {
  Q_OBJECT

 public:
  EphemerisReportWindow(const ReportEnv& env, ParallaxAnalysis& analysis, EphemerisReportHooks hooks,
                        QWidget* parent = nullptr);

  // "Sun, Planet, Baseline Data...": the ephemeris of the Sun and the
  // planet (1 Venus, 2 Mercury) at the observation moment, the pairs'
  // baselines, then the report, shown in the centre of the screen.
  void ComputeAndShow(std::uint8_t planet_code);

  // "For &Spreadsheet (.CSV)...".
  void OnSaveAsSpreadsheet() override;

 protected:
  void PrepareToShow() override;

 private:
  ParallaxAnalysis& analysis_;
  EphemerisReportHooks hooks_;
};

}  // namespace ombra
