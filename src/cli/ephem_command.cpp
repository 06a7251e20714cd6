// ombra-cli ephem: the ephemeris of the Sun and the planet at one moment,
// and with a station pair the baselines and the AU, as the analysis computes
// them. Plain text for people, JSON for programs.

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "analysis/ephemeris_au.h"
#include "app/station_table.h"
#include "astro/date_time.h"
#include "astro/delta_t.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "foundation/text_format.h"

namespace ombra::cli {
namespace {

// Years the planetary theory is made for.
constexpr std::int32_t kFirstTheoryYear = -4000;
constexpr std::int32_t kLastTheoryYear = 2800;

// The parallax shift between two stations on the Earth is a few hundredths
// of the solar radius; below a millionth (a thousandth of an arcsecond)
// nothing can be measured, and the AU would come out absurd.
constexpr double kLeastShift = 1e-6;
constexpr double kGreatestShift = 1.0;

// Longest texts of the options: a moment with a fraction of a second and
// blanks around it; a planet name or a station pair.
constexpr std::size_t kLongestMoment = 64;
constexpr std::size_t kLongestName = 16;

struct EphemOptions {
  std::string ut;
  std::string planet;
  bool json = false;
  std::string pair;
  std::optional<double> shift;
};

struct PairResult {
  std::string name;  // "LE-UD"
  Baselines baselines;
  std::optional<long double> au_km;
};

void Fail(const std::string& message) {
  std::cerr << "ombra-cli: " << message << "\n";
  ExitStatus() = kWrongArguments;
}

// Reads the text from the front: blanks, a whole number, one character.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : rest_(text) {}
  void SkipBlanks() {
    while (!rest_.empty() && std::isspace(static_cast<unsigned char>(rest_.front()))) rest_.remove_prefix(1);
  }
  bool Take(char c) {
    if (rest_.empty() || rest_.front() != c) return false;
    rest_.remove_prefix(1);
    return true;
  }
  // An unsigned decimal of 1 to max_digits digits.
  bool Whole(std::size_t max_digits, std::int64_t* value) {
    std::size_t digits = 0;
    while (digits < rest_.size() && std::isdigit(static_cast<unsigned char>(rest_[digits]))) ++digits;
    if (digits == 0 || digits > max_digits) return false;
    std::from_chars(rest_.data(), rest_.data() + digits, *value);
    rest_.remove_prefix(digits);
    return true;
  }
  // Seconds: 1 or 2 digits, then optionally a point and up to 3 decimals
  // (the moment is kept to the millisecond).
  bool Seconds(double* value) {
    std::int64_t whole = 0;
    if (!Whole(2, &whole)) return false;
    *value = static_cast<double>(whole);
    if (!Take('.')) return true;
    for (double unit = 0.1; !rest_.empty() && std::isdigit(static_cast<unsigned char>(rest_.front())); unit /= 10) {
      if (unit < 0.001) return false;
      *value += (rest_.front() - '0') * unit;
      rest_.remove_prefix(1);
    }
    return true;
  }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// "YYYY-MM-DD hh:mm[:ss[.fff]]" (or with a T between date and time) as a
// moment; on a mistake, the message that says what is wrong.
std::variant<DateRec, std::string> ParseMoment(const std::string& text) {
  Scanner in(text);
  std::int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double seconds = 0;
  in.SkipBlanks();
  const bool negative = in.Take('-');
  const bool read = in.Whole(9, &year) && in.Take('-') && in.Whole(2, &month) && in.Take('-') &&
                    in.Whole(2, &day) && (in.Take(' ') || in.Take('T')) && in.Whole(2, &hour) && in.Take(':') &&
                    in.Whole(2, &minute) && (!in.Take(':') || in.Seconds(&seconds));
  in.SkipBlanks();
  if (!read || !in.AtEnd())
    return "--ut: expected a date and time \"YYYY-MM-DD hh:mm:ss\" (UT), got \"" + text + "\"";
  if (negative) year = -year;
  if (year < kFirstTheoryYear || year > kLastTheoryYear)
    return "--ut: the year " + std::to_string(year) + " is outside the years the ephemeris covers, " +
           std::to_string(kFirstTheoryYear) + " to " + std::to_string(kLastTheoryYear);
  if (month < 1 || month > 12) return "--ut: there is no month " + std::to_string(month) + " (months 1 to 12)";
  const int days = GregorianDaysInMonth(static_cast<std::int32_t>(year), static_cast<int>(month));
  if (day < 1 || day > days)
    return "--ut: there is no day " + std::to_string(day) + " in " + std::string(kMonthNames[month - 1]) + " " +
           std::to_string(year) + " (it has " + std::to_string(days) + " days)";
  if (hour > 23 || minute > 59 || seconds >= 60) {
    char time[64];
    std::snprintf(time, sizeof time, "%02lld:%02lld:%02lld", static_cast<long long>(hour),
                  static_cast<long long>(minute), static_cast<long long>(seconds));
    return "--ut: there is no time of day " + std::string(time) + " (00:00:00 to 23:59:59)";
  }
  DateRec r;
  r.Year = static_cast<std::int32_t>(year);
  r.Month = static_cast<std::int8_t>(month);
  r.Day = static_cast<std::int8_t>(day);
  r.UT.Hour = static_cast<std::uint8_t>(hour);
  r.UT.Minute = static_cast<std::uint8_t>(minute);
  r.UT.Seconds = static_cast<float>(seconds);
  if (!EncodeFields(r)) return "--ut: the ephemeris cannot use the moment \"" + text + "\"";
  SetSerial(r, r.Serial);
  return r;
}

std::string KnownCodes() {
  std::string codes;
  for (const StationRec& s : StationTable) codes += (codes.empty() ? "" : " ") + std::string(s.Code);
  return codes;
}

// "LE,UD" as two station numbers; reports and gives nothing when wrong.
std::optional<std::pair<int, int>> ParsePair(const std::string& text) {
  const auto comma = text.find(',');
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) {
    Fail("--pair: expected two station codes separated by a comma, such as LE,UD, got \"" + text + "\"");
    return std::nullopt;
  }
  int numbers[2];
  const std::string codes[2] = {text.substr(0, comma), text.substr(comma + 1)};
  for (int i = 0; i < 2; ++i) {
    const std::optional<int> number = StationNumber(UpperCase(codes[i]));
    if (!number) {
      Fail("--pair: unknown station code \"" + codes[i] + "\" (known: " + KnownCodes() + ")");
      return std::nullopt;
    }
    numbers[i] = *number;
  }
  return std::pair{numbers[0], numbers[1]};
}

// "2004-06-08 08:20:00", seconds with milliseconds when they have a fraction.
std::string MomentStr(const DateRec& r) {
  const double seconds = r.UT.Seconds;
  const bool whole = seconds == std::trunc(seconds);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%0*.*f", r.Year, r.Month, r.Day, r.UT.Hour, r.UT.Minute,
                whole ? 2 : 6, whole ? 0 : 3, seconds);
  return text;
}

nlohmann::ordered_json Body(long double ra_hours, long double dec_degrees, long double distance_au,
                            long double semidiameter_arcsec) {
  return {{"ra_hours", static_cast<double>(ra_hours)},
          {"dec_degrees", static_cast<double>(dec_degrees)},
          {"distance_au", static_cast<double>(distance_au)},
          {"semidiameter_arcsec", static_cast<double>(semidiameter_arcsec)}};
}

void PrintJson(const ObservationRecord& rec, const std::optional<PairResult>& pair) {
  const long double jd = JulianDate(rec.Moment);
  nlohmann::ordered_json out = {
      {"jd", static_cast<double>(jd)},
      {"jde", static_cast<double>(TTFromUT(jd))},
      {"sun", Body(rec.SunRA, rec.SunDec, rec.SunDistance, rec.SunSemidiameter)},
      {"planet", Body(rec.PlanetRA, rec.PlanetDec, rec.PlanetDistance, rec.PlanetSemidiameter)},
  };
  if (pair) {
    out["pair"] = {
        {"projected_baseline_km", static_cast<double>(pair->baselines.ProjectedBaseline)},
        {"max_baseline_km", static_cast<double>(pair->baselines.MaxBaseline)},
        {"au_km", pair->au_km ? nlohmann::ordered_json(static_cast<double>(*pair->au_km)) : nlohmann::ordered_json()}};
  }
  std::cout << out.dump(2) << "\n";
}

std::string BodyLine(const std::string& name, long double ra_hours, long double dec_degrees, long double distance_au,
                     long double semidiameter_arcsec) {
  return (name + ":").append(13 - name.size(), ' ') + "RA " + FixedStr(ra_hours, 6) + " h, Dec " +
         FixedStr(dec_degrees, 6) + " deg, distance " + FixedStr(distance_au, 5) + " AU, semidiameter " +
         FixedStr(semidiameter_arcsec, 2) + " arcsec";
}

void PrintText(const ObservationRecord& rec, const std::string& planet_name, const std::optional<PairResult>& pair,
               bool shift_given) {
  const long double jd = JulianDate(rec.Moment);
  std::cout << "UT:           " << MomentStr(rec.Moment) << "\n"
            << "Julian date:  " << FixedStr(jd, 6) << "\n"
            << "JDE (TT):     " << FixedStr(TTFromUT(jd), 6) << "\n"
            << BodyLine("Sun", rec.SunRA, rec.SunDec, rec.SunDistance, rec.SunSemidiameter) << "\n"
            << BodyLine(planet_name, rec.PlanetRA, rec.PlanetDec, rec.PlanetDistance, rec.PlanetSemidiameter) << "\n";
  if (!pair) return;
  std::cout << "Pair " << pair->name << ":   projected baseline " << FixedStr(pair->baselines.ProjectedBaseline, 2)
            << " km, maximum baseline " << FixedStr(pair->baselines.MaxBaseline, 2) << " km\n";
  if (!shift_given) return;
  std::cout << "AU:           "
            << (pair->au_km ? SciStr(*pair->au_km, 5) + " km" : "no value (zero shift or zero baseline)") << "\n";
}

void RunEphem(const EphemOptions& options) {
  const std::variant<DateRec, std::string> moment = ParseMoment(options.ut);
  if (const std::string* error = std::get_if<std::string>(&moment)) {
    Fail(*error);
    return;
  }
  const std::string planet = LowerCase(options.planet);
  if (planet != "venus" && planet != "mercury") {
    Fail("--planet: expected venus or mercury, got \"" + options.planet + "\"");
    return;
  }
  const bool venus = planet == "venus";
  std::optional<std::pair<int, int>> stations;
  if (!options.pair.empty()) {
    stations = ParsePair(options.pair);
    if (!stations) return;
  }

  ObservationRecord rec;
  rec.Moment = std::get<DateRec>(moment);
  ComputeSunEphemeris(rec);
  ComputePlanetEphemeris(rec, venus ? Planet::Venus : Planet::Mercury);

  std::optional<PairResult> pair;
  if (stations) {
    const StationRec& a = Station(stations->first);
    const StationRec& b = Station(stations->second);
    pair = PairResult{std::string(a.Code) + "-" + std::string(b.Code), ComputeBaselines(rec, a, b), std::nullopt};
    if (options.shift) pair->au_km = ComputeAU(rec, *options.shift, pair->baselines.ProjectedBaseline);
  }
  if (options.json) {
    PrintJson(rec, pair);
  } else {
    PrintText(rec, venus ? "Venus" : "Mercury", pair, options.shift.has_value());
  }
}

}  // namespace

void RegisterEphemCommand(CLI::App& app) {
  auto options = std::make_shared<EphemOptions>();
  CLI::App* cmd = app.add_subcommand("ephem", "Sun and planet ephemeris, baselines and AU at one moment");
  cmd->add_option("--ut", options->ut,
                  "Moment in Universal Time, \"YYYY-MM-DD hh:mm:ss\", years " + std::to_string(kFirstTheoryYear) +
                      " to " + std::to_string(kLastTheoryYear))
      ->required()
      ->check(TextUpTo(kLongestMoment));
  cmd->add_option("--planet", options->planet, "venus or mercury")
      ->required()
      ->check(TextUpTo(kLongestName));
  cmd->add_flag("--json", options->json, "Print JSON instead of text");
  CLI::Option* pair =
      cmd->add_option("--pair", options->pair, "Two station codes, such as LE,UD")->check(TextUpTo(kLongestName));
  cmd->add_option("--shift", options->shift,
                  "Measured shift between the pair's positions, solar radii (0: no AU)")
      ->transform(RealIn(kLeastShift, kGreatestShift))
      ->needs(pair);
  cmd->callback([options] { RunEphem(*options); });
}

}  // namespace ombra::cli
