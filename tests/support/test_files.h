#pragma once
// Temporary folders and whole-file reads for tests.

#include <filesystem>
#include <string>

namespace ombra::test {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder as the program's folder values are written: ending in '/'.
  std::string folder() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

std::string ReadFileBytes(const std::filesystem::path& file);
void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes);

// The standard output of a shell command ("pdftotext ... -"); empty when it cannot run.
std::string CommandOutput(const std::string& command);

// What one of the build's programs did: exit status, standard output and error.
struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the build's `program` with `arguments` through the shell;
// `environment` goes before the command ("TMPDIR=... ").
CliRun RunProgram(const std::string& program, const std::string& arguments, const std::string& environment = "");

}  // namespace ombra::test
