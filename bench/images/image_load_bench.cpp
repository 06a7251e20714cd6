// Loading a whole station of the installation's Venus 2004 dataset (Udaipur,
// 37 images at a 10-minute cadence) as "Select All" and "Load Selected
// Image(s)" do it, with the progress dialog, beside the bare loads of the same
// FITS files (header, pixels, histogram, display bitmap) one after another.
// The goal: the whole load at most 1.5 times the bare loads. Both run on one
// thread under Qt's offscreen platform; no measurement window is attached.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/progress_dialog.h"
#include "app/run_selection_dialog.h"
#include "app/site_selection_dialog.h"
#include "config/options.h"
#include "imagefiles/fits_image.h"
#include "platform/scripted_os.h"
#include "platform/scripted_ui.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDataset = 0;  // "Venus Transit 2004"
constexpr int kStationLine = ombra::kSiteSelectionHeaderLines + 1;  // Udaipur
const char* const kStationFolder = "IMAGES/Venus2004/UD";

QApplication& Application() {
  static int argc = 1;
  static char name[] = "image_load_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication app(argc, argv);
  return app;
}

// A program folder that lends the installation's dataset table and images,
// with options that start the exercise at once, and a user folder.
class Installation {
 public:
  Installation() {
    std::string pattern = (fs::temp_directory_path() / "ombra-bench-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    fs::create_directories(root_ / "program");
    fs::create_directories(root_ / "user");
    const fs::path data = OMBRA_BUILD_DATA_DIR;
    fs::create_symlink(data / "Datasets.csv", root_ / "program/Datasets.csv");
    fs::create_directory_symlink(data / "IMAGES", root_ / "program/IMAGES");
    ombra::OptionsFile options(ombra::kOptionsFileName, ombra::kProgramVersion);
    options.options().ProgramFolder = Program();
    options.SetDefaults([] { return std::string(); });
    options.options().LoginRequired = false;
    options.Write(Program());
  }
  ~Installation() { fs::remove_all(root_); }
  std::string Program() const { return (root_ / "program").string() + "/"; }
  std::string User() const { return (root_ / "user").string() + "/"; }
  std::vector<std::string> StationImages() const {
    std::vector<std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(root_ / "program" / kStationFolder)) {
      if (e.path().extension() == ".fts") files.push_back(e.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
  }

 private:
  fs::path root_;
};

void BM_LoadStationFromTheMenu(benchmark::State& state) {
  Application();
  const Installation installation;
  ombra::ScriptedUi ui;
  ombra::ScriptedOs os;
  ombra::MainWindow window(ui, os, {installation.Program(), installation.User(), installation.User()});
  window.StartUp();
  ui.OnDialog([](QDialog& dialog) {
    auto& runs = static_cast<ombra::RunSelectionDialog&>(dialog);
    runs.DatasetList()->setCurrentRow(kDataset);
    runs.OnRunSelection();
    return dialog.result();
  });
  window.OnSelectDataset();
  ui.OnDialog([](QDialog& dialog) {
    auto& sites = static_cast<ombra::SiteSelectionDialog&>(dialog);
    sites.SiteList()->setCurrentRow(kStationLine);
    sites.OnLoadSelection();
    return dialog.result();
  });
  window.OnLoadDirectory();
  auto* select_all = window.findChild<QAction*>("selectAllAction");
  auto* load = window.findChild<QAction*>("loadSelectedImagesAction");
  int images = 0;
  for (auto _ : state) {
    select_all->trigger();
    load->trigger();
    state.PauseTiming();
    images = window.Images().Count();
    window.Progress().hide();
    window.ClearAllImages(false);
    state.ResumeTiming();
  }
  if (images == 0) state.SkipWithError("nothing loaded");
  state.counters["images"] = images;
}
BENCHMARK(BM_LoadStationFromTheMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareLoadsOfTheSameFiles(benchmark::State& state) {
  const Installation installation;
  const std::vector<std::string> files = installation.StationImages();
  const ombra::ImageFileEnv env{installation.User(), ombra::DisplayParams{}};
  const ombra::MessageHandler messages = [](const ombra::UserMessage&, bool) { return ombra::MsgAnswer::Ok; };
  for (auto _ : state) {
    std::vector<std::unique_ptr<ombra::FitsImage>> loaded;  // kept, as the loaded images are
    for (const std::string& file : files) {
      auto image = std::make_unique<ombra::FitsImage>(env);
      if (!ombra::LoadFitsImage(*image, file, messages)) state.SkipWithError("load failed");
      loaded.push_back(std::move(image));
    }
    state.PauseTiming();
    loaded.clear();
    state.ResumeTiming();
  }
  state.counters["images"] = static_cast<double>(files.size());
}
BENCHMARK(BM_BareLoadsOfTheSameFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
