/*
 * Implements the test helpers for scratch folders, whole-file byte reads and writes, and running
 * outside commands. RunProgram makes its own TempDir to catch a child program's standard output
 * and error in files. It reads both back before that folder is removed on return.
 */
#include "support/test_files.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>

namespace ombra::test {

TempDir::TempDir() {
  std::random_device rd;
  // Random names may collide with folders left by other runs. create_directory returns false for
  // an existing folder, so up to 100 names are tried before throwing.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path p = std::filesystem::temp_directory_path() / ("ombra-test-" + std::to_string(rd()));
    if (std::filesystem::create_directory(p)) {
      path_ = p;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ec);
}

std::string ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Binary mode keeps CR LF pairs intact; a file that cannot be opened yields an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

CliRun RunProgram(const std::string& program, const std::string& arguments, const std::string& environment) {
  const TempDir dir;
  const std::filesystem::path out = dir.path() / "out.txt";
  const std::filesystem::path err = dir.path() / "err.txt";
  const std::string command = environment + std::string(OMBRA_BIN_DIR) + "/" + program + " " + arguments + " >" +
                              out.string() + " 2>" + err.string();
  const int raw = std::system(command.c_str());
  // std::system returns a wait status. A child ended by a signal has no exit code, so its status
  // is reported as -1.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFileBytes(out), ReadFileBytes(err)};
}

std::string CommandOutput(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
  return out;
}

}  // namespace ombra::test
