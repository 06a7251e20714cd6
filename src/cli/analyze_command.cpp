// ombra-cli analyze: the analysis of a measurement data file without
// windows, as the program runs it in test mode: the fits of every station,
// their positions at the observation time, the parallax of every pair, the
// ephemeris, the baselines and the AU of every pair with their mean.

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "analysis/ephemeris_au.h"
#include "analysis/ephemeris_report.h"
#include "analysis/parallax.h"
#include "analysis/station_fit.h"
#include "app/exercise.h"
#include "app/station_table.h"
#include "astro/date_time.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/dataset_choice.h"
#include "cli/terminal_text.h"
#include "cli/moment_text.h"
#include "measure/meas_data_file.h"
#include "measure/meas_record.h"

namespace ombra::cli {
namespace {

// Filled by CLI11 from the analyze subcommand's arguments. fit can only be "linear" or
// "quadratic", since the IsMember check on --fit refuses any other word. RegisterAnalyzeCommand
// shares one instance through a shared_ptr, so the callback reads it after parsing.
struct AnalyzeOptions {
  std::string file;
  std::string dataset;
  std::string installation;
  std::string obs_time;
  std::string fit;
  bool json = false;
};

// Every diagnostic goes to stderr with the program's prefix, so stdout carries only the reports or
// the JSON object.
void Say(const std::string& line) { std::cerr << "ombra-cli: " << line << "\n"; }

// nlohmann::json has no long double, so each value is narrowed to double before it is stored.
nlohmann::ordered_json Number(long double value) { return static_cast<double>(value); }

// The four ephemeris values of one body under fixed keys. It is used for both the Sun and the
// planet, so the two objects have the same shape.
nlohmann::ordered_json Body(long double ra_hours, long double dec_degrees, long double distance_au,
                            long double semidiameter_arcsec) {
  return {{"ra_hours", Number(ra_hours)},
          {"dec_degrees", Number(dec_degrees)},
          {"distance_au", Number(distance_au)},
          {"semidiameter_arcsec", Number(semidiameter_arcsec)}};
}

// "05:30:03 to 08:30:03", the fitted station's data span.
std::string SpanText(const StationFit& fit) {
  // IsoSecondStr takes a serial date, so the Julian dates are first shifted by kSerialEpochJD. The
  // eight characters from index 11 of a "YYYY-MM-DD hh:mm:ss" text are the hh:mm:ss time of day.
  return IsoSecondStr(static_cast<double>(fit.FirstJD - kSerialEpochJD)).substr(11, 8) + " to " +
         IsoSecondStr(static_cast<double>(fit.LastJD - kSerialEpochJD)).substr(11, 8);
}

// The number of records of another planet than `planet`, and the first such planet.
std::pair<int, std::uint8_t> OtherPlanetRecords(StationLists& lists, std::uint8_t planet) {
  // Scans stations 1 to kStationCount and each list from index 0. Every record whose planet
  // differs is counted, and the post-increment test keeps the planet of only the first such
  // record. For example, records of planets 2, 2, 1 checked against planet 1 give {2, 2}.
  int count = 0;
  std::uint8_t other = 0;
  for (int s = 1; s <= kStationCount; ++s) {
    MeasList& list = lists.Station(s);
    for (std::int32_t i = 0; i < list.Count(); ++i) {
      const MeasRecord* record = list.GetAt(i);
      if (record->Planet == planet) continue;
      if (count++ == 0) other = record->Planet;
    }
  }
  return {count, other};
}

// The data file's records into the lists; false, said, when the file
// cannot be read, is damaged, is empty or holds another planet's records.
bool LoadMeasurements(const std::string& file, const DatasetChoice& choice, StationLists& lists) {
  // A load failure ends the check before anything is inserted, so the lists stay empty.
  const MeasDataLoad load = LoadMeasDataFile(file);
  if (load.failure) {
    Say(MessageLine(*load.failure));
    return false;
  }
  InsertMeasData(load.data, lists);
  // Tested after the insertion, so a file that loaded without failure but held no records is still
  // refused.
  if (lists.AllEmpty()) {
    Say(file + " holds no measurements");
    return false;
  }
  const auto [others, other] = OtherPlanetRecords(lists, choice.planet);
  if (others != 0) {
    // other indexes PlanetNames only when it is nonzero and inside the table. A 0 or out-of-range
    // planet byte is named "no planet" instead.
    const std::string body = other != 0 && other < PlanetNames.size() ? PlanetNames[other] : "no planet";
    Say(file + " holds " + std::to_string(others) + " measurement" + (others == 1 ? "" : "s") + " of " + body +
        ", but the dataset \"" + choice.dataset.Title + "\" is a transit of " + PlanetNames[choice.planet]);
    return false;
  }
  return true;
}

// The analysis as one JSON object: the stations with their fits and
// positions, the ephemeris, the pairs with their AU, and the mean AU.
void PrintJson(const DatasetChoice& choice, const std::string& fit_name, StationLists& lists,
               const StationFitTable& fits, const StationResiduals& rms, const ParallaxAnalysis& analysis) {
  // ordered_json keeps insertion order, so the keys come out in the order written here, with
  // "stations" filled below.
  const ObservationRecord& rec = analysis.observation;
  nlohmann::ordered_json out = {
      {"dataset", choice.dataset.Title},
      {"planet", PlanetNames[choice.planet]},
      {"obs_time_utc", IsoSecondStr(rec.Moment.Serial)},
      {"jd", Number(JulianDate(rec.Moment))},
      {"fit", fit_name},
      {"stations", nlohmann::ordered_json::array()},
  };
  for (int s = 1; s <= kStationCount; ++s) {
    MeasList& list = lists.Station(s);
    // Stations without records are left out, so the array can be shorter than kStationCount. The
    // fits and residuals are still indexed by s - 1.
    if (list.IsEmpty()) continue;
    const StationFit& fit = fits[s - 1];
    // Coefficients and residuals become JSON null for a station that was not fitted, and read-off
    // positions become null when the observation time lies outside its span. A reader then sees
    // null rather than numbers that were not computed.
    auto fitted = [&fit](long double value) { return fit.Fitted ? Number(value) : nlohmann::ordered_json(); };
    auto read_off = [&fit](long double value) { return fit.InSpan ? Number(value) : nlohmann::ordered_json(); };
    out["stations"].push_back({{"code", std::string(Station(s).Code)},
                               {"count", list.Count()},
                               {"first_utc", IsoSecondStr(list.GetAt(0)->ObsTime)},
                               {"last_utc", IsoSecondStr(list.GetAt(list.LastIndex())->ObsTime)},
                               {"a1", fitted(fit.A1)},
                               {"b1", fitted(fit.B1)},
                               {"c1", fitted(fit.C1)},
                               {"a2", fitted(fit.A2)},
                               {"b2", fitted(fit.B2)},
                               {"c2", fitted(fit.C2)},
                               {"rms_x", fitted(rms.RmsX[s - 1])},
                               {"rms_y", fitted(rms.RmsY[s - 1])},
                               {"in_span", fit.InSpan},
                               {"x", read_off(fit.XObs)},
                               {"y", read_off(fit.YObs)}});
  }
  out["sun"] = Body(rec.SunRA, rec.SunDec, rec.SunDistance, rec.SunSemidiameter);
  out["planet_ephemeris"] = Body(rec.PlanetRA, rec.PlanetDec, rec.PlanetDistance, rec.PlanetSemidiameter);
  out["pairs"] = nlohmann::ordered_json::array();
  for (const StationPair& pair : analysis.pairs) {
    // PairAU can give nothing for a pair; that pair's au_km is then null while its shift and
    // baselines are still listed.
    const std::optional<long double> au = PairAU(rec, pair);
    out["pairs"].push_back({{"a", pair.IDA},
                            {"b", pair.IDB},
                            {"shift", Number(pair.Shift)},
                            {"projected_baseline_km", Number(pair.ProjectedBaseline)},
                            {"max_baseline_km", Number(pair.MaxBaseline)},
                            {"au_km", au ? Number(*au) : nlohmann::ordered_json()}});
  }
  // The mean is taken over every pair in analysis.pairs; it is null when MeanAU gives nothing.
  const std::optional<long double> mean = MeanAU(rec, analysis.pairs);
  out["mean_au_km"] = mean ? Number(*mean) : nlohmann::ordered_json();
  // Indent 2, no ASCII escaping. The replace handler substitutes invalid UTF-8 bytes, for example
  // in a dataset title, instead of letting dump throw.
  std::cout << out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
}

// Returns the exit status: the ChoiceFailure's status, kWrongArguments for an unreadable
// --obs-time, 1 for a data problem, else 0. The steps run in a fixed order: dataset, moment,
// measurements, fits and residuals, evaluation at the observation time, span checks, parallax,
// ephemeris, output.
int RunAnalyze(const AnalyzeOptions& options) {
  const std::variant<DatasetChoice, ChoiceFailure> chosen = ChooseDataset(options.installation, options.dataset);
  if (const ChoiceFailure* failure = std::get_if<ChoiceFailure>(&chosen)) {
    Say(failure->message);
    return failure->status;
  }
  const DatasetChoice& choice = std::get<DatasetChoice>(chosen);
  DateRec day;
  // The dataset's Julian date supplies the day, so an --obs-time given as just "hh:mm[:ss]" is
  // taken on the dataset's date.
  SetJulianDate(day, choice.dataset.JD);
  const std::variant<DateRec, std::string> moment = ParseMoment(options.obs_time, "--obs-time", day);
  if (const std::string* error = std::get_if<std::string>(&moment)) {
    Say(*error);
    return kWrongArguments;
  }

  StationLists lists;
  if (!LoadMeasurements(options.file, choice, lists)) return 1;

  // The fits with their residuals, read off at the observation time.
  const FitKind kind = options.fit == "quadratic" ? FitKind::Quadratic : FitKind::Linear;
  StationFitTable fits;
  // The fits depend on the dataset's Julian date as well as the records and the fit kind.
  FitStations(lists, kind, choice.dataset.JD, fits);
  const StationResiduals rms = ComputeResiduals(lists, fits);
  ParallaxAnalysis analysis;
  analysis.observation.Moment = std::get<DateRec>(moment);
  const long double jd = JulianDate(analysis.observation.Moment);
  // Evaluates every fit at the observation's Julian date. The loop below then reads each fit's
  // InSpan.
  EvaluateAtObservation(fits, jd);
  // spans collects "CODE span" for each fitted station. It stays empty only when no station was
  // fitted, which is the first failure tested below.
  std::string spans;
  bool any_in_span = false;
  for (int s = 1; s <= kStationCount; ++s) {
    const StationFit& fit = fits[s - 1];
    any_in_span = any_in_span || fit.InSpan;
    if (fit.Fitted) spans += (spans.empty() ? "" : ", ") + std::string(Station(s).Code) + " " + SpanText(fit);
  }
  // Two different failures: no station could be fitted at all, or fits exist but the time falls
  // outside all of their spans. The second message lists the spans so a valid time can be chosen.
  if (spans.empty()) {
    Say(options.file + ": no station has enough measurements for a " + options.fit + " fit");
    return 1;
  }
  if (!any_in_span) {
    Say("--obs-time: " + MomentStr(analysis.observation.Moment) + " UT lies outside every station's span (" +
        spans + ")");
    return 1;
  }

  // The parallax of every pair, the ephemeris, the baselines and the AU.
  const ParallaxReport parallax =
      BuildParallaxReport(fits, choice.planet, choice.dataset.JD, analysis.observation.Moment, analysis);
  // A message from the parallax report is said on stderr, but the analysis still goes on.
  if (parallax.message) Say(MessageLine(*parallax.message));
  // Fills the ephemeris and baselines into the same analysis that BuildParallaxReport wrote. Both
  // the text report and PrintJson read them afterwards.
  ComputeEphemerisAndBaselines(analysis, choice.planet);
  // Text mode prints the parallax lines, a blank line, then the ephemeris report, each converted
  // by Utf8. JSON mode prints none of these lines.
  if (!options.json) {
    for (const std::string& line : parallax.lines) std::cout << Utf8(line) << "\n";
    std::cout << "\n";
    for (const std::string& line : BuildEphemerisReport(analysis, true)) std::cout << Utf8(line) << "\n";
    return 0;
  }

  PrintJson(choice, options.fit, lists, fits, rms, analysis);
  return 0;
}

}  // namespace

// The shared_ptr keeps the options alive after this function returns, because CLI11 writes into
// them while parsing and the callback reads them later. FILE may be at most 4095 bytes and
// --obs-time at most 64.
void RegisterAnalyzeCommand(CLI::App& app) {
  auto options = std::make_shared<AnalyzeOptions>();
  CLI::App* command =
      app.add_subcommand("analyze", "Fit the tracks of a measurement data file and derive the parallax and the AU");
  command->add_option("FILE", options->file, "The measurement data file (.DAT)")->required()->check(TextUpTo(4095));
  AddDatasetOptions(*command, options->dataset, options->installation);
  command->add_option("--obs-time", options->obs_time,
                      "The observation time, UT: \"hh:mm[:ss]\" on the dataset's date or \"YYYY-MM-DD hh:mm[:ss]\"")
      ->required()
      ->check(TextUpTo(64));
  command->add_option("--fit", options->fit, "linear or quadratic")
      ->required()
      ->check(CLI::IsMember({"linear", "quadratic"}));
  command->add_flag("--json", options->json, "Print JSON instead of the reports");
  // CLI11 runs the callback only after every option has parsed and passed its check. The command's
  // result reaches the process through ExitStatus.
  command->callback([options] { ExitStatus() = RunAnalyze(*options); });
}

}  // namespace ombra::cli
