// The installation a dataset goes into: problems with its folders are said
// and change nothing; a run stopped midway or failing leaves the old dataset
// and table as they were; runs at once keep each other's rows.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_files.h"
#include "tool_runs.h"

// The test's environment, passed unchanged to the spawned tool.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using ombra::test::FilesUnder;
using ombra::test::Lines;
using ombra::test::ReadFileBytes;
using ombra::test::RunTool;
using ombra::test::TempDir;
using ombra::test::WriteFileBytes;

// Every file under a folder with its bytes.
std::map<fs::path, std::string> Snapshot(const fs::path& folder) {
  // Keys are relative paths and values are whole contents, so comparing two snapshots catches any
  // added, removed or changed file.
  std::map<fs::path, std::string> files;
  for (const fs::path& f : FilesUnder(folder)) files[f] = ReadFileBytes(folder / f);
  return files;
}

// True when any component of the path starts with a dot. This marks hidden leftovers inside hidden
// folders as well.
bool Hidden(const fs::path& relative) {
  for (const fs::path& part : relative)
    if (part.string().starts_with('.')) return true;
  return false;
}

// ombra-mktransit started as a child process, its standard output on a pipe.
class ToolProcess {
 public:
  // The tool starts with its standard output on a pipe. If the pipe or the spawn fails, started()
  // is false.
  explicit ToolProcess(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv_text = {std::string(OMBRA_BIN_DIR) + "/ombra-mktransit"};
    argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers point into argv_text, which outlives the posix_spawn call below.
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, the pipe's write end becomes standard output, and both original descriptors
    // are closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end, so that reads see end of file once the child exits.
    // Otherwise ReadLine would block forever at the end.
    close(out[1]);
    out_ = fdopen(out[0], "r");
  }
  // Reaps a child that was not waited for, so no zombie is left. This blocks until the child ends.
  ~ToolProcess() {
    if (pid_ > 0) Wait();
    if (out_ != nullptr) fclose(out_);
  }
  bool started() const { return pid_ > 0 && out_ != nullptr; }
  // The next line of its standard output; empty at its end.
  std::string ReadLine() {
    std::string line;
    for (int c; (c = fgetc(out_)) != EOF && c != '\n';) line += static_cast<char>(c);
    return line;
  }
  void Signal(int signal) const { kill(pid_, signal); }
  // Its wait status.
  int Wait() {
    int status = -1;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
};

// Each bad --out must exit 1 with its message. The whole temporary folder must be unchanged
// afterwards, and no missing folder may be created.
TEST(Installation, ProblemsWithItsFoldersAreSaidAndChangeNothing) {
  TempDir dir;
  const fs::path file = dir.path() / "file", table_folder = dir.path() / "table-folder";
  const fs::path images_file = dir.path() / "images-file", foreign = dir.path() / "foreign";
  WriteFileBytes(file, "x");
  // A folder named Datasets.csv, a file named IMAGES and a table with a foreign header each stand
  // in the way of one case.
  fs::create_directories(table_folder / "Datasets.csv");
  fs::create_directories(images_file);
  WriteFileBytes(images_file / "IMAGES", "x");
  fs::create_directories(foreign);
  WriteFileBytes(foreign / "Datasets.csv", "Title,Date\r\n");
  struct Case {
    fs::path out;
    std::string message;
  };
  const Case cases[] = {
      {file, "--out: " + file.string() + " is a file, not a folder"},
      {dir.path() / "missing", "--out: there is no folder " + (dir.path() / "missing").string()},
      {dir.path() / "missing" / "deeper", "--out: there is no folder "},
      {table_folder, (table_folder / "Datasets.csv").string() + " is a folder, not the dataset table"},
      {images_file, (images_file / "IMAGES").string() + " is a file, not the folder of the images"},
      {foreign, (foreign / "Datasets.csv").string() + " has no \"Transit Title\" header line; left unchanged"},
  };
  const auto before = Snapshot(dir.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    const auto run = RunTool("--preset venus-2004 --size 64 --cadence-min 120 --stations UD --out '" +
                             c.out.string() + "'");
    EXPECT_EQ(run.exit_code, 1);
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("ombra-mktransit: " + c.message, 0), 0u) << run.output;
  }
  EXPECT_EQ(Snapshot(dir.path()), before);
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

TEST(Installation, AFolderThatCannotBeWrittenIsSaid) {
  // Permission bits do not stop root, so root uses /proc, which takes no new files.
  if (geteuid() == 0) {
    // Permissions do not hold for root; /proc takes no new files from anyone.
    const auto run = RunTool("--preset venus-2004 --size 64 --stations UD --out /proc");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.output.find("ombra-mktransit: cannot create /proc/IMAGES: "), std::string::npos) << run.output;
    return;
  }
  TempDir dir;
  const fs::path locked = dir.path() / "locked";
  fs::create_directories(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  const auto run = RunTool("--preset venus-2004 --size 64 --stations UD --out '" + locked.string() + "'");
  // Write permission is restored at once, so the temporary folder can still be emptied and
  // removed.
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.output.find("ombra-mktransit: --out: cannot write in " + locked.string() + ": Permission denied"),
            std::string::npos)
      << run.output;
}

// A run replacing a dataset is stopped after its first station: by Ctrl-C
// (it stops, cleans up and says so) and by SIGKILL (no chance to clean up).
// Either way the old dataset, its truth and the table are byte for byte as
// they were; a run to the end then replaces them.
TEST(Installation, AStoppedRunLeavesTheOldDatasetAndTable) {
  // For each signal, a fresh installation gets a small Venus dataset plus a foreign row. That
  // state is the snapshot the stopped run must leave intact.
  for (const int signal : {SIGINT, SIGKILL}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir dir;
    const std::string out = dir.path().string();
    ASSERT_EQ(RunTool("--preset venus-2004 --size 64 --cadence-min 60 --stations LE,UD --out '" + out + "'").exit_code,
              0);
    WriteFileBytes(dir.path() / "Datasets.csv", ReadFileBytes(dir.path() / "Datasets.csv") +
                                                    "Mercury Transit 2016,2016/5/9,Mercury2016,,,,,,,\r\n");
    const auto before = Snapshot(dir.path());

    // Large images at a short cadence over four stations, so the run is still working when the
    // signal arrives after the first station line.
    const std::vector<std::string> replacing = {"--preset", "venus-2004", "--size", "640", "--cadence-min", "10",
                                                "--stations", "LE,UD,TD,ML", "--seed", "2", "--out", out};
    ToolProcess tool(replacing);
    ASSERT_TRUE(tool.started());
    std::string line;
    // Reads until the LE progress line or the end of output.
    while (!(line = tool.ReadLine()).empty() && !line.starts_with("LE ")) {
    }
    ASSERT_TRUE(line.starts_with("LE Learmonth")) << "no progress line";
    tool.Signal(signal);
    const int status = tool.Wait();
    if (signal == SIGINT) {
      ASSERT_TRUE(WIFEXITED(status)) << "the run ended before it was stopped";
      // After Ctrl-C the tool exits by itself with 128 + 2 = 130, with no hidden leftovers either.
      EXPECT_EQ(WEXITSTATUS(status), 128 + SIGINT);
      EXPECT_EQ(Snapshot(dir.path()), before);  // nothing left behind either
    } else {
      ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was stopped";
      auto after = Snapshot(dir.path());
      // SIGKILL gives no chance to clean up, so hidden temporaries are ignored, and only the
      // visible files must match.
      std::erase_if(after, [](const auto& file) { return Hidden(file.first); });
      EXPECT_EQ(after, before);
    }

    // A complete UD-only run then replaces the dataset. Its row moves after the Mercury row with
    // UD in the second station column, and LE's folder is gone.
    const auto again = RunTool("--preset venus-2004 --size 64 --cadence-min 60 --stations UD --out '" + out + "'");
    ASSERT_EQ(again.exit_code, 0) << again.output;
    const std::vector<std::string> table = Lines(ReadFileBytes(dir.path() / "Datasets.csv"));
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1], "Mercury Transit 2016,2016/5/9,Mercury2016,,,,,,,");
    EXPECT_EQ(table[2], "Venus Transit 2004,2004/6/8,Venus2004,,UD_Venus2004.txt,,,,,");
    EXPECT_FALSE(fs::exists(dir.path() / "IMAGES" / "Venus2004" / "LE"));
    EXPECT_TRUE(fs::exists(dir.path() / "IMAGES" / "Venus2004" / "UD" / "UD_Venus2004.txt"));
  }
}

// Runs started together into one installation, two of them for the same
// dataset: every dataset has its row, every row's directory files exist,
// and nothing temporary is left.
TEST(Installation, RunsAtOnceKeepEachOthersRows) {
  // Seven runs start at once, venus-2004 twice, with each preset's default stations.
  TempDir dir;
  const std::vector<std::string> presets = {"venus-2004",   "venus-2012",   "mercury-2003", "mercury-2006",
                                            "mercury-2016", "mercury-2019", "venus-2004"};
  std::vector<std::unique_ptr<ToolProcess>> runs;
  for (const std::string& preset : presets)
    runs.push_back(std::make_unique<ToolProcess>(std::vector<std::string>{
        "--preset", preset, "--size", "64", "--cadence-min", "60", "--out", dir.path().string()}));
  for (auto& run : runs) {
    ASSERT_TRUE(run->started());
    // Each run's output is drained before Wait, so a child is never left blocked writing to a full
    // pipe.
    while (!run->ReadLine().empty()) {
    }
    const int status = run->Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::vector<std::string> table = Lines(ReadFileBytes(dir.path() / "Datasets.csv"));
  // One header plus one row per distinct dataset. The duplicate venus-2004 run shares its row.
  ASSERT_EQ(table.size(), 1 + presets.size() - 1) << ReadFileBytes(dir.path() / "Datasets.csv");
  std::set<std::string> folders;
  for (std::size_t i = 1; i < table.size(); ++i) {
    std::vector<std::string> fields;
    std::stringstream in(table[i]);
    // Split without keeping a trailing empty field. Only non-empty station columns are checked,
    // and codes maps each column to its station.
    for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
    ASSERT_GE(fields.size(), 4u) << table[i];
    folders.insert(fields[2]);
    const char* codes[] = {"LE", "UD", "TD", "CT", "TC", "BB", "ML"};
    for (std::size_t s = 3; s < fields.size(); ++s)
      if (!fields[s].empty()) {
        EXPECT_TRUE(fs::exists(dir.path() / "IMAGES" / fields[2] / codes[s - 3] / fields[s])) << fields[s];
      }
  }
  EXPECT_EQ(folders, (std::set<std::string>{"Venus2004", "Venus2012", "Mercury2003", "Mercury2006", "Mercury2016",
                                            "Mercury2019"}));
  // No hidden temporary is left anywhere in the installation.
  for (const fs::path& f : FilesUnder(dir.path())) EXPECT_FALSE(Hidden(f)) << f;
  // Each entry directly in IMAGES, folders included, is checked too.
  for (const auto& entry : fs::directory_iterator(dir.path() / "IMAGES"))
    EXPECT_FALSE(Hidden(entry.path().filename())) << entry.path();
}

}  // namespace
