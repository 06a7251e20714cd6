// Loading and rendering an 860 x 860 16-bit solar image with FitsImage
// (header, header text file, pixels, histogram, hot-pixel filter, bitmap
// file) beside CFITSIO's plain fits_read_img of the same file. Both run on
// one thread and are timed by the processor time they take.

#include <benchmark/benchmark.h>
#include <fitsio.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "imagefiles/fits_image.h"
#include "imagefiles/pixel_scan.h"

namespace {

constexpr int kSide = 860;

// A limb-darkened disk on a dark sky with a planet and a few hot pixels.
std::vector<short> SolarImage() {
  std::vector<short> pixels(static_cast<std::size_t>(kSide) * kSide);
  std::uint32_t noise = 1;
  for (int row = 0; row < kSide; ++row) {
    for (int col = 0; col < kSide; ++col) {
      const double r = std::hypot(col - 430.0, row - 430.0) / 400.0;
      double v = r < 1 ? 20000 * (0.4 + 0.6 * std::sqrt(1 - r * r)) : 300;
      if (std::hypot(col - 600.0, row - 380.0) < 12) v = 1500;
      noise = noise * 1664525u + 1013904223u;
      v += static_cast<double>(noise >> 24) - 128;
      pixels[static_cast<std::size_t>(row) * kSide + col] = static_cast<short>(v);
    }
  }
  for (int i = 0; i < 20; ++i) pixels[static_cast<std::size_t>(37 * i + 11) * kSide + 41 * i + 7] = 32000;
  return pixels;
}

class Fixture {
 public:
  Fixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ombra-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    path_ = folder_ + "/sun.fits";
    fitsfile* f = nullptr;
    int status = 0;
    long axes[2] = {kSide, kSide};
    std::vector<short> pixels = SolarImage();
    fits_create_file(&f, ("!" + path_).c_str(), &status);
    fits_create_img(f, SHORT_IMG, 2, axes, &status);
    fits_write_img(f, TSHORT, 1, static_cast<LONGLONG>(pixels.size()), pixels.data(), &status);
    fits_close_file(f, &status);
  }
  ~Fixture() { std::filesystem::remove_all(folder_); }
  const std::string& path() const { return path_; }
  std::string work_folder() const { return folder_ + "/"; }

 private:
  std::string folder_;
  std::string path_;
};

const Fixture& SharedFixture() {
  static const Fixture fixture;
  return fixture;
}

// Loads and renders the image, the object and its files deleted each time;
// with the plain loops when `plain_loops`, to show what the vector loops buy.
void LoadAndRender(benchmark::State& state, bool plain_loops) {
  const Fixture& fixture = SharedFixture();
  const ombra::ImageFileEnv env{fixture.work_folder(), ombra::DisplayParams{}};
  const ombra::MessageHandler messages = [](const ombra::UserMessage&, bool) { return ombra::MsgAnswer::Ok; };
  ombra::ForcePlainLoops(plain_loops);
  for (auto _ : state) {
    ombra::FitsImage image(env);
    if (!ombra::LoadFitsImage(image, fixture.path(), messages)) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(image.Pixels->GetValue(430, 430));
  }
  ombra::ForcePlainLoops(false);
}

void BM_OmbraLoadAndRender(benchmark::State& state) { LoadAndRender(state, false); }
BENCHMARK(BM_OmbraLoadAndRender)->Unit(benchmark::kMillisecond);

void BM_OmbraLoadAndRenderPlainLoops(benchmark::State& state) { LoadAndRender(state, true); }
BENCHMARK(BM_OmbraLoadAndRenderPlainLoops)->Unit(benchmark::kMillisecond);

void BM_CfitsioReadImg(benchmark::State& state) {
  const Fixture& fixture = SharedFixture();
  std::vector<int> pixels(static_cast<std::size_t>(kSide) * kSide);
  for (auto _ : state) {
    fitsfile* f = nullptr;
    int status = 0, any_null = 0;
    fits_open_file(&f, fixture.path().c_str(), READONLY, &status);
    fits_read_img(f, TINT, 1, static_cast<LONGLONG>(pixels.size()), nullptr, pixels.data(), &any_null, &status);
    fits_close_file(f, &status);
    if (status != 0) state.SkipWithError("CFITSIO failed");
    benchmark::DoNotOptimize(pixels[430 * kSide + 430]);
  }
}
BENCHMARK(BM_CfitsioReadImg)->Unit(benchmark::kMillisecond);

}  // namespace
