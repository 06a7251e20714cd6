/*
 * Builds CLI11 validators that both check and normalize option text, and wraps parsing and a
 * program's body so that every problem ends as one stderr line and an exit status. Each
 * validator's lambda takes the text by reference: an empty returned string accepts it, and a
 * non-empty one becomes CLI11's error message. RealIn and WholeIn also rewrite the text, so the
 * value CLI11 later converts is exactly the one checked. ParseArguments turns CLI11's help and
 * parse exceptions into a status, and RunReportingFailures catches whatever else a body throws.
 */
#include "cli/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>

namespace ombra::cli {
namespace {

// %g gives at most six significant digits, e.g. "1e-06" for 1e-6 and "1" for 1.0. It is used only
// in messages and descriptions.
std::string NumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// The offending text as it is quoted in a message: long text cut short.
std::string Quoted(const std::string& text) {
  // A text longer than 40 bytes is shown as its first 40 bytes followed by "...", so one huge
  // argument cannot flood the message line.
  constexpr std::size_t kShown = 40;
  return "\"" + (text.size() <= kShown ? text : text.substr(0, kShown) + "...") + "\"";
}

}  // namespace

CLI::Validator RealIn(double least, double most) {
  const std::string range = "0 or " + NumberText(least) + " to " + NumberText(most);
  return CLI::Validator(
      [least, most](std::string& text) {
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars also reads "nan" and "inf"; isfinite and the range refuse them.
        const bool read = error == std::errc() && end == text.data() + text.size();
        // 0 is accepted even outside [least, most]. With RealIn(1e-6, 1), "0" and "0.5" pass while
        // "5e-7" and "2" are refused; the whole text must be consumed, so "0.5x" is refused too.
        if (!read || !std::isfinite(value) || !(value == 0 || (value >= least && value <= most)))
          return "expected 0 or a number from " + NumberText(least) + " to " + NumberText(most) + ", got " +
                 Quoted(text);
        char exact[32];
        // to_chars without a format writes the shortest text that reads back to the same double,
        // e.g. "0.50" becomes "0.5". A 32-byte buffer holds any such form.
        text.assign(exact, std::to_chars(exact, exact + sizeof exact, value).ptr);
        return std::string();
      },
      range);
}

CLI::Validator WholeIn(std::uint64_t least, std::uint64_t most) {
  const std::string range = std::to_string(least) + " to " + std::to_string(most);
  return CLI::Validator(
      [least, most, range](std::string& text) {
        std::uint64_t value = 0;
        // from_chars into an unsigned type reads no sign, and a value too large for 64 bits gives
        // result_out_of_range, so both fail here.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < least || value > most)
          return "expected a whole number from " + range + ", got " + Quoted(text);
        // Rewriting drops leading zeros, so "007" reaches CLI11 as "7", which cannot then be read
        // as octal.
        text = std::to_string(value);
        return std::string();
      },
      range);
}

CLI::Validator TextUpTo(std::size_t most) {
  return CLI::Validator(
      [most](std::string& text) {
        // size() counts bytes, so a text with multibyte UTF-8 characters reaches the limit with
        // fewer characters.
        if (text.size() <= most) return std::string();
        return "at most " + std::to_string(most) + " characters, got " + std::to_string(text.size());
      },
      "");
}

// Returns nullopt when parsing succeeded and the program should go on.
std::optional<int> ParseArguments(CLI::App& app, int argc, char** argv, const std::string& program) {
  try {
    app.parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::CallForHelp& e) {
    // app.exit prints the help and gives its status, which is 0 for both kinds of help request.
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::string message = e.what();
    // CLI11 says only that a subcommand is required, also when the word given is not one.
    if (!app.get_subcommands({}).empty() && app.get_subcommands().empty()) {
      std::string known;
      for (const CLI::App* sub : app.get_subcommands({})) known += (known.empty() ? "" : ", ") + sub->get_name();
      const std::vector<std::string> rest = app.remaining();
      if (rest.empty())
        message = "give a subcommand: " + known;
      else if (!rest.front().starts_with('-'))
        message = "unknown subcommand " + Quoted(rest.front()) + " (known: " + known + ")";
      else
        message = "unknown option " + Quoted(rest.front()) + " before the subcommand (" + known + ")";
    }
    std::cerr << program << ": " << message << "\n";
    return kWrongArguments;
  }
}

// The body's own status passes through unchanged. Any exception, standard or not, gives 1 after
// one line on stderr.
int RunReportingFailures(const std::string& program, const std::function<int()>& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    std::cerr << program << ": unexpected failure: " << e.what() << "\n";
  } catch (...) {
    std::cerr << program << ": unexpected failure\n";
  }
  return 1;
}

}  // namespace ombra::cli
