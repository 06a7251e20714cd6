#pragma once
// What ombra-cli and ombra-mktransit share on their command lines: the
// checks of numbers and texts where they are read, parsing with every
// mistake said on one line (exit status 2), and the last-resort handler.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ombra::cli {

// Exit status for wrong arguments.
inline constexpr int kWrongArguments = 2;

// A real number that is 0 or from `least` to `most`. Refuses NaN, infinity,
// anything else outside, and text that is not one decimal number; the text
// is rewritten as the number read, so CLI11 stores exactly that value.
CLI::Validator RealIn(double least, double most);

// A whole decimal number from `least` to `most` (no sign, no hex, no octal).
CLI::Validator WholeIn(std::uint64_t least, std::uint64_t most);

// Text of at most `most` bytes.
CLI::Validator TextUpTo(std::size_t most);

// Parses the arguments. Help is printed with status 0; a mistake is printed
// as "<program>: <message>" on one line, with status kWrongArguments. Gives
// the status to exit with, or nothing when the program should go on.
std::optional<int> ParseArguments(CLI::App& app, int argc, char** argv, const std::string& program);

// Runs a program's body; an exception that escaped it is reported as
// "<program>: unexpected failure: <what>" and gives status 1.
int RunReportingFailures(const std::string& program, const std::function<int()>& body);

}  // namespace ombra::cli
