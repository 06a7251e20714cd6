#include "imagefiles/fits_image.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/text_format.h"
#include "foundation/math_std.h"
#include "foundation/two_parts.h"
#include "imagefiles/fits_obs_time.h"
#include "imagefiles/palette_mapper.h"
#include "imagefiles/pixel_scan.h"

namespace ombra {
namespace {

constexpr std::size_t kCardsPerBlock = kFitsBlockSize / kFitsCardSize;
constexpr std::size_t kDateTextWidth = 18;  // DATE-OBS and UT are padded to this width
constexpr std::size_t kXTensionLength = 8;
constexpr std::size_t kLongStringLength = 68;
constexpr std::size_t kSiteLength = 2;
constexpr std::int32_t kHistogramBins = 256;
constexpr std::int32_t kByteBinWidth = 1;     // BITPIX 8
constexpr std::int32_t kWordBinWidth = 256;   // every other BITPIX
constexpr std::size_t kBlocksPerRead = 16;    // data are read this many blocks at a time
constexpr int kEndOfFileIOResult = 100;       // "read past end of file"

UserMessage NumericConversionError(const std::string& keyword, const std::string& data) {
  return {"Keyword field contains non-numeric data.\r\n\r\nKeyword: " + keyword + "\r\nData: " + data,
          "Numeric Conversion Error", MsgIcon::Information, MsgButtons::Ok};
}

UserMessage FileOpenError(const std::string& what, const std::string& caption, const std::string& file_name,
                          int io_result) {
  return {what + "\r\n\r\nFile Name: " + file_name + "\r\nIOResult = " + std::to_string(io_result), caption,
          MsgIcon::Stop, MsgButtons::Ok};
}

UserMessage NotFitsError(const std::string& path) {
  return {"File is Not FITS Format!\r\nFile Name: " + path +
              "\r\n\r\nChange the File Type via \"File\" -> \"Image File Type...\"",
          "FITS File Error!", MsgIcon::Stop, MsgButtons::Ok};
}

UserMessage MissingKeywordsError() {
  return {"Required FITS Keyword Data is Missing or Faulty!", "FITS File Error!", MsgIcon::Stop, MsgButtons::Ok};
}

std::string PaddedTo(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Nearest 32-bit integer, halves to even; nothing when out of range or not a number.
std::optional<std::int32_t> RoundToPixel(long double x) {
  const long double r = std::rint(x);
  if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(r);
}

// The same for display limits computed from statistics and coefficients that
// come from the options file: limited to the 32-bit range, 0 for not a number.
std::int32_t RoundClamped(long double x) {
  if (std::isnan(x)) return 0;
  const long double r = std::rint(x);
  return static_cast<std::int32_t>(std::clamp<long double>(r, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

// The unsigned bits of a big-endian value of type T.
template <typename T>
auto BigEndianBits(const std::uint8_t* p) {
  using Bits = std::conditional_t<sizeof(T) == 1, std::uint8_t,
               std::conditional_t<sizeof(T) == 2, std::uint16_t,
               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
  Bits bits;
  std::memcpy(&bits, p, sizeof bits);
  if constexpr (sizeof(T) == 2) bits = __builtin_bswap16(bits);
  if constexpr (sizeof(T) == 4) bits = __builtin_bswap32(bits);
  if constexpr (sizeof(T) == 8) bits = __builtin_bswap64(bits);
  return bits;
}

template <typename T>
T BigEndian(const std::uint8_t* p) {
  const auto bits = BigEndianBits<T>(p);
  T value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Turns stored values into pixel values: round(v * BSCALE + BZERO) for
// integers, round(v) for IEEE reals. When BSCALE is 1 and BZERO a whole
// number the sum is exact in integers, which is much faster and equal.
class PixelConverter {
 public:
  explicit PixelConverter(const FitsKeywordValues& k) : scale_(k.BScale), zero_(k.BZero) {
    constexpr long double kExactLimit = 9007199254740992.0L;  // 2^53
    integral_ = scale_ == 1.0L && zero_ == std::trunc(zero_) && std::fabs(zero_) < kExactLimit;
    if (integral_) offset_ = static_cast<std::int64_t>(zero_);
  }

  // The whole-number BZERO when every value of type T plus it is a 32-bit
  // pixel value, so no conversion can fail.
  template <typename T>
  std::optional<std::int32_t> SafeOffset() const {
    if (!integral_) return std::nullopt;
    const std::int64_t lowest = std::int64_t{std::numeric_limits<T>::min()} + offset_;
    const std::int64_t highest = std::int64_t{std::numeric_limits<T>::max()} + offset_;
    if (lowest < std::numeric_limits<std::int32_t>::min() || highest > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(offset_);
  }

  template <typename T>
  std::optional<std::int32_t> operator()(T v) const {
    if constexpr (std::is_floating_point_v<T>) {
      return RoundToPixel(v);
    } else if (integral_) {
      const std::int64_t p = std::int64_t{v} + offset_;
      if (p < std::numeric_limits<std::int32_t>::min() || p > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
      }
      return static_cast<std::int32_t>(p);
    } else {
      return RoundToPixel(v * scale_ + zero_);
    }
  }

 private:
  long double scale_;
  long double zero_;
  bool integral_ = false;
  std::int64_t offset_ = 0;
};

// The rounded mean of the diagonal neighbours of (row, col) inside the
// image, or nothing when it has none.
std::optional<std::int32_t> DiagonalMean(const IntArrayList& pixels, int row, int col) {
  std::int64_t sum = 0;
  int count = 0;
  for (int dr : {-1, 1}) {
    for (int dc : {-1, 1}) {
      const int r = row + dr, c = col + dc;
      if (r < 0 || c < 0 || r >= pixels.Rows() || c >= pixels.Columns()) continue;
      sum += pixels.GetValue(c, r);
      ++count;
    }
  }
  if (count == 0) return std::nullopt;
  return static_cast<std::int32_t>(RoundHalfEven(static_cast<long double>(sum) / count));
}

// Reads up to `size` bytes at `position`; fewer only where the file ends. The
// count read, or -1 after an error.
std::int64_t ReadAt(int fd, std::uint8_t* into, std::size_t size, std::int64_t position) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = pread(fd, into + done, size - done, static_cast<off_t>(position + static_cast<std::int64_t>(done)));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<std::int64_t>(done);
}

// Calls piece(row, first, count) for each run of the pixels first..first+n-1
// that lies in one row.
template <typename Piece>
void ForEachRowPiece(std::int64_t first, std::int64_t n, std::int32_t width, Piece piece) {
  while (n > 0) {
    const std::int64_t row = first / width;
    const std::int64_t count = std::min(n, (row + 1) * width - first);
    piece(static_cast<int>(row), first, count);
    first += count;
    n -= count;
  }
}

}  // namespace

FitsImage::FitsImage(ImageFileEnv env)
    : GraphicsFile(env.work_folder, env.messages, kFitsFileType), env_(std::move(env)) {}

FitsImage::~FitsImage() = default;

bool FitsImage::OtherKeyword(const std::string&) { return true; }

bool FitsImage::ReadTable() { return false; }

void FitsImage::ReportBadValue(const std::string& keyword, const std::string& data) {
  Tell(NumericConversionError(keyword, data), true);
}

void FitsImage::StoreValue(FitsKeyword keyword, const std::string& value) {
  const std::string name(FitsKeywordName(keyword));
  auto integer = [&](std::int32_t& field) {
    if (const std::optional<std::int32_t> v = ParseFitsInteger(value)) {
      field = *v;
    } else {
      ReportBadValue(name, value);
    }
  };
  auto real = [&](auto& field) {
    if (const std::optional<long double> v = ParseFitsReal(value)) {
      field = static_cast<std::remove_reference_t<decltype(field)>>(*v);
    } else {
      ReportBadValue(name, value);
    }
  };
  auto sexagesimal = [&](long double& field, bool signed_parts) {
    std::string bad_part;
    const std::optional<long double> v = ParseSexagesimalValue(value, signed_parts, bad_part);
    if (!v) ReportBadValue(name, bad_part);
    field = v.value_or(0);
  };
  FitsKeywordValues& k = Keywords;
  switch (keyword) {
    case FitsKeyword::SIMPLE: k.Simple = value.starts_with('T'); break;
    case FitsKeyword::EXTEND: k.Extend = value.starts_with('T'); break;
    case FitsKeyword::BITPIX: integer(k.BitPix); break;
    case FitsKeyword::NAXIS: integer(k.NAxis); break;
    case FitsKeyword::NAXIS1: integer(k.NAxis1); break;
    case FitsKeyword::NAXIS2: integer(k.NAxis2); break;
    case FitsKeyword::NAXIS3: integer(k.NAxis3); break;
    case FitsKeyword::BSCALE: real(k.BScale); break;
    case FitsKeyword::BZERO: real(k.BZero); break;
    case FitsKeyword::BLANK: integer(k.Blank); break;
    case FitsKeyword::XTENSION: k.XTension = value.substr(0, kXTensionLength); break;
    case FitsKeyword::PCOUNT: integer(k.PCount); break;
    case FitsKeyword::GCOUNT: integer(k.GCount); break;
    case FitsKeyword::TFIELDS: integer(k.TFields); break;
    case FitsKeyword::RA: sexagesimal(k.RA, false); break;
    case FitsKeyword::DEC: sexagesimal(k.Dec, true); break;
    case FitsKeyword::OBJECT: k.Object = UpperCase(value.substr(0, kLongStringLength)); break;
    case FitsKeyword::EPOCH:
    case FitsKeyword::EQUINOX: real(k.Epoch); break;
    case FitsKeyword::OBSERVER: k.Observer = value.substr(0, kLongStringLength); break;
    case FitsKeyword::DATE_OBS: k.DateObsText = PaddedTo(value, kDateTextWidth); break;
    case FitsKeyword::UT: k.TimeObsText = PaddedTo(value, kDateTextWidth); break;
    case FitsKeyword::TIME_OBS:
      if (value.find(':') != std::string::npos) {
        k.TimeObsText = PaddedTo(value, kDateTextWidth);
      } else {
        real(k.TimeObsSeconds);
      }
      break;
    case FitsKeyword::LON: real(k.Lon); break;
    case FitsKeyword::LAT: real(k.Lat); break;
    case FitsKeyword::SITE: k.Site = value.substr(0, kSiteLength); break;
    case FitsKeyword::DISTANCE: real(k.Distance); break;
    case FitsKeyword::B0: real(k.B0); break;
    case FitsKeyword::L0: real(k.L0); break;
    case FitsKeyword::P_ANGLE: real(k.PAngle); break;
    case FitsKeyword::SEMIDIAM: real(k.SemiDiam); break;
    case FitsKeyword::FNDLMBXC: real(k.FndLmbXC); break;
    case FitsKeyword::FNDLMBYC: real(k.FndLmbYC); break;
    case FitsKeyword::FNDLMBMA: real(k.FndLmbMA); break;
    case FitsKeyword::EXP: real(k.Exposure); break;
    case FitsKeyword::FILTER:
    case FitsKeyword::END:
    case FitsKeyword::Other: break;
  }
}

bool FitsImage::ReadHeaderBlocks(const std::string& path, std::FILE* header_file) {
  char block[kFitsBlockSize + 1] = {};  // a NUL after the block
  for (;;) {
    const std::size_t got = std::fread(block, 1, kFitsBlockSize, fits_file_.get());
    if (got < kFitsBlockSize) {
      // The file ends before the header does, or inside a header block.
      Tell(FileOpenError("Unable to Open FITS File!", "FITS File Error!", path,
                         std::ferror(fits_file_.get()) ? IOResultFromErrno(errno) : kEndOfFileIOResult));
      return false;
    }
    bool end_seen = false;
    for (std::size_t i = 0; i < kCardsPerBlock; ++i) {
      const std::string text = FitsCardText(std::string_view(block + i * kFitsCardSize, kFitsCardSize));
      std::fwrite(text.data(), 1, text.size(), header_file);
      std::fputs("\r\n", header_file);
      const FitsKeyword keyword = MatchFitsKeyword(text);
      if (keyword == FitsKeyword::Other) {
        OtherKeyword(text);
      } else {
        KeywordsSeen.set(static_cast<std::size_t>(keyword));
        StoreValue(keyword, FitsCardValue(text));
        if (keyword == FitsKeyword::END) end_seen = true;
      }
      if (!Keywords.Simple) {
        Tell(NotFitsError(path), true);
        return false;
      }
    }
    // A primary header without data is followed by the extension that holds the image.
    const bool primary_without_data = Keywords.Extend && Keywords.XTension.empty() && Keywords.NAxis == 0;
    if (end_seen && !primary_without_data) return true;
  }
}

bool FitsImage::ReadHeader(const std::string& path) {
  Pixels.reset();
  Histogram.reset();
  DeleteHeaderFile();
  fits_file_.reset(std::fopen(path.c_str(), "rb"));
  if (!fits_file_) {
    Tell(FileOpenError("Unable to Open FITS File!", "FITS File Error!", path, IOResultFromErrno(errno)));
    return false;
  }
  ImageName = ImageNameOf(path);
  HeaderFileName = WorkFolder() + WithoutExtension(ImageName) + ".HDR";
  File header_file(std::fopen(HeaderFileName.c_str(), "wb"));
  if (!header_file) {
    Tell(FileOpenError("Unable to Open Temporary File!", "File Error!", HeaderFileName, IOResultFromErrno(errno)));
    fits_file_.reset();
    return false;
  }
  HeaderFileMade = true;
  Keywords = {};
  KeywordsSeen.reset();
  ObsTime = 0;
  std::fputs((path + "\r\n** FITS Header Information **\r\n\r\n").c_str(), header_file.get());

  const bool complete = ReadHeaderBlocks(path, header_file.get());
  header_file.reset();
  if (!complete) {
    fits_file_.reset();
    return false;
  }
  if (!Keywords.DateObsText.empty()) {
    ObsTime = FitsObsTime(Keywords.DateObsText, Keywords.TimeObsText, Keywords.TimeObsSeconds,
                          [this](const std::string& keyword, const std::string& data) { ReportBadValue(keyword, data); });
  }
  FileName = path;
  Description = "FITS (BITPIX = " + std::to_string(Keywords.BitPix) + ")";
  Width = Keywords.NAxis1;
  Height = Keywords.NAxis2;
  PixelCount = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{Width} * Height, 0, std::numeric_limits<std::int32_t>::max()));
  MinValue = std::numeric_limits<std::int32_t>::max();
  MaxValue = 0;
  ImageDiskX = Keywords.FndLmbYC;
  // The limb fit counts rows from the bottom; the image from the top.
  ImageDiskY = static_cast<float>(Height) - Keywords.FndLmbXC;
  ImageDiskRadius = Keywords.FndLmbMA;
  if (HeaderValid()) return true;
  Tell(MissingKeywordsError(), true);
  fits_file_.reset();
  return false;
}

bool FitsImage::HeaderValid() const {
  const FitsKeywordValues& k = Keywords;
  const bool bitpix_known = k.BitPix == 8 || k.BitPix == 16 || k.BitPix == 32 || k.BitPix == -32 || k.BitPix == -64;
  const bool axes_given = (k.NAxis <= 0 || k.NAxis1 > 0) && (k.NAxis <= 1 || k.NAxis2 > 0) && (k.NAxis < 3 || k.NAxis3 > 0);
  // The reader needs a picture it can hold: at least one pixel, within the table's limits.
  const bool image_fits = Width > 0 && Height > 0 && Width <= kMaxSide && Height <= kMaxSide &&
                          std::int64_t{Width} * Height <= kMaxPixelCount;
  return k.Simple && bitpix_known && axes_given && image_fits;
}

bool FitsImage::Load(const std::string& path) {
  if (!ReadHeader(path)) return false;
  if (Keywords.XTension == "TABLE   ") {
    fits_file_.reset();
    return ReadTable();
  }
  // Every value is written by ReadData: read, or 0 where the file has none.
  Pixels = std::make_unique<IntArrayList>(static_cast<std::uint16_t>(Width), static_cast<std::uint16_t>(Height),
                                          IntArrayList::Start::ByCaller);
  const bool data_used = ReadData();
  fits_file_.reset();
  // An image without its bitmap cannot be shown: the owner drops it.
  const bool rendered = Render();
  return data_used && rendered;
}

bool FitsImage::ReadData() {
  Histogram = std::make_unique<ombra::Histogram>(kHistogramBins, Keywords.BitPix == 8 ? kByteBinWidth : kWordBinWidth);
  row_highs_.assign(static_cast<std::size_t>(Height), std::numeric_limits<std::int32_t>::min());
  stored_.reset();
  bool errors = false;
  const std::optional<std::int32_t> offset = StoredOffset();
  values_read_ = offset ? ReadStored(*offset, errors) : ReadConverted(errors);
  if (values_read_ < PixelCount) {
    // A read error, or a file holding less data than its header claims: the rest is 0.
    errors = true;
    std::int32_t* pixels = Pixels->RowData(0);
    std::fill(pixels + values_read_, pixels + PixelCount, 0);
    const auto first_row = static_cast<std::size_t>(values_read_ / Width);
    const bool row_begun = values_read_ % Width != 0;
    for (std::size_t row = first_row; row < row_highs_.size(); ++row) {
      row_highs_[row] = row == first_row && row_begun ? std::max(row_highs_[row], 0) : 0;
    }
  }
  if (errors && AskAbortAfterErrors()) return false;
  return true;
}

std::optional<std::int32_t> FitsImage::StoredOffset() const {
  const PixelConverter convert(Keywords);
  std::optional<std::int32_t> offset;
  if (Keywords.BitPix == 8) offset = convert.SafeOffset<std::uint8_t>();
  // Words are binned by their high byte, which needs an offset of whole bins.
  if (Keywords.BitPix == 16) offset = convert.SafeOffset<std::int16_t>();
  if (Keywords.BitPix == 16 && offset && *offset % kWordBinWidth != 0) offset.reset();
  if (offset && std::abs(*offset) > kScanOffsetLimit) offset.reset();
  return offset;
}

// Rows are read and scanned in steps that both cores take in turn, each
// step read at its own place in the file.
std::int64_t FitsImage::ReadStored(std::int32_t offset, bool& errors) {
  struct alignas(64) Part {  // one cache line each: the parts run on two cores
    ScanTotals totals;
    bool failed = false;
  };
  const std::size_t size = StoredSize();
  const auto scan = [&](std::int64_t first, std::int64_t n, ScanTotals& totals) {
    ForEachRowPiece(first, n, Width, [&](int row, std::int64_t at, std::int64_t count) {
      const std::uint8_t* stored = stored_.get() + at * static_cast<std::int64_t>(size);
      const auto values = static_cast<std::size_t>(count);
      std::int32_t* pixels = Pixels->RowData(0) + at;
      const std::int32_t high = size == 1 ? ScanStoredBytes(stored, values, offset, pixels, totals)
                                          : ScanStoredWords(stored, values, offset, pixels, totals);
      row_highs_[static_cast<std::size_t>(row)] = std::max(row_highs_[static_cast<std::size_t>(row)], high);
    });
  };
  const int fd = fileno(fits_file_.get());
  const std::int64_t data_start = ftello(fits_file_.get());
  const int rows_per_step = std::max<int>(1, static_cast<int>(kFitsBlockSize * kBlocksPerRead / size) / Width);
  const int steps = (Height + rows_per_step - 1) / rows_per_step;
  const auto first_of_step = [&](int step) { return std::int64_t{step} * rows_per_step * Width; };
  const auto values_in_step = [&](int step) {
    return std::min<std::int64_t>(std::int64_t{rows_per_step} * Width, PixelCount - first_of_step(step));
  };
  std::vector<std::int64_t> read_in_step(static_cast<std::size_t>(steps), 0);
  std::array<Part, 2> parts;
  std::atomic<int> next_step{0};
  stored_ = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(PixelCount) * size);
  stored_offset_ = offset;

  RunTwoParts([&](int which) {
    Part& part = parts[static_cast<std::size_t>(which)];
    for (int step; (step = next_step.fetch_add(1)) < steps;) {
      const std::int64_t first = first_of_step(step);
      const std::int64_t wanted = values_in_step(step);
      const std::int64_t got = ReadAt(fd, stored_.get() + first * static_cast<std::int64_t>(size),
                                      static_cast<std::size_t>(wanted) * size, data_start + first * static_cast<std::int64_t>(size));
      if (got < 0) part.failed = true;
      const std::int64_t n = std::max<std::int64_t>(got, 0) / static_cast<std::int64_t>(size);
      read_in_step[static_cast<std::size_t>(step)] = n;
      scan(first, n, part.totals);
    }
  });

  // What was read ends where a step fell short: the file ended, or could not be read.
  std::int64_t read = 0;
  for (int step = 0; step < steps; ++step) {
    const std::int64_t n = read_in_step[static_cast<std::size_t>(step)];
    read += n;
    if (n < values_in_step(step)) break;
  }
  errors = errors || parts[0].failed || parts[1].failed;
  ScanTotals totals;
  if (read == PixelCount) {
    for (const Part& part : parts) {
      totals.lowest = std::min(totals.lowest, part.totals.lowest);
      totals.highest = std::max(totals.highest, part.totals.highest);
      totals.sum += part.totals.sum;
      totals.sum_squares += part.totals.sum_squares;
    }
  } else {
    // Steps after the end may have found values: the statistics are counted again without them.
    scan(0, read, totals);
  }
  if (read > 0) {
    MinValue = std::min(MinValue, totals.lowest);
    MaxValue = std::max(MaxValue, totals.highest);
  }
  Histogram->AddSums(static_cast<std::int32_t>(read), totals.sum, totals.sum_squares);
  return read;
}

std::int64_t FitsImage::ReadConverted(bool& errors) {
  const PixelConverter convert(Keywords);
  const std::size_t value_size = static_cast<std::size_t>(std::abs(Keywords.BitPix)) / 8;
  std::vector<std::uint8_t> buffer(kFitsBlockSize * kBlocksPerRead);
  std::int32_t* out = Pixels->RowData(0);  // rows are contiguous
  std::int64_t count = 0;

  // Takes n values of type T from the buffer; false when an error ends the reading.
  auto take = [&]<typename T>(const std::uint8_t* bytes, std::size_t n) {
    // A value of 16 or 32 bits that does not convert becomes 0; any other error ends the reading.
    constexpr bool kZeroOnFailure = std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t>;
    std::int32_t* first = out + count;
    std::size_t taken = 0;
    bool going_on = true;
    for (; taken < n; ++taken) {
      std::optional<std::int32_t> p = convert(BigEndian<T>(bytes + taken * sizeof(T)));
      if (!p) {
        errors = true;
        if (!kZeroOnFailure) {
          going_on = false;
          break;
        }
        p = 0;
      }
      first[taken] = *p;
    }
    AddPixels(first, taken);
    ForEachRowPiece(count, static_cast<std::int64_t>(taken), Width, [&](int row, std::int64_t at, std::int64_t pieces) {
      row_highs_[static_cast<std::size_t>(row)] =
          std::max(row_highs_[static_cast<std::size_t>(row)], Highest(out + at, static_cast<std::size_t>(pieces)));
    });
    count += static_cast<std::int64_t>(taken);
    return going_on;
  };

  for (bool going_on = true; going_on && count < PixelCount;) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), fits_file_.get());
    const std::size_t n = std::min<std::size_t>(got / value_size, static_cast<std::size_t>(PixelCount - count));
    switch (Keywords.BitPix) {
      case 8: going_on = take.operator()<std::uint8_t>(buffer.data(), n); break;
      case 16: going_on = take.operator()<std::int16_t>(buffer.data(), n); break;
      case 32: going_on = take.operator()<std::int32_t>(buffer.data(), n); break;
      case -32: going_on = take.operator()<float>(buffer.data(), n); break;
      case -64: going_on = take.operator()<double>(buffer.data(), n); break;
    }
    if (got < buffer.size()) going_on = false;
  }
  if (std::ferror(fits_file_.get())) errors = true;
  return count;
}

std::vector<std::uint8_t> FitsImage::StoredIndexTable(const PaletteMapper& to_index) const {
  if (!stored_) return {};
  if (StoredSize() == 1) {
    std::vector<std::uint8_t> table(256);
    to_index.FillIndices(stored_offset_, table.size(), table.data());
    return table;
  }
  // Words index the table by their bits: 0..32767 first, then -32768..-1.
  constexpr std::size_t kHalf = 32768;
  std::vector<std::uint8_t> table(kWordTableSize);
  to_index.FillIndices(stored_offset_, kHalf, table.data());
  to_index.FillIndices(std::int64_t{stored_offset_} - std::int64_t{kHalf}, kHalf, table.data() + kHalf);
  return table;
}

void FitsImage::RenderRows(const Rendering& rendering, int first, int end) const {
  const auto row_size = static_cast<std::size_t>(rendering.row_size);
  const std::size_t width = static_cast<std::size_t>(Width);
  for (int row = first; row < end; ++row) {
    std::uint8_t* out = rendering.bitmap_rows + static_cast<std::size_t>(row) * row_size;
    // A row with hot pixels was changed after reading: its pixel values count.
    if (row < StoredRows() && row_highs_[static_cast<std::size_t>(row)] <= rendering.hot_limit) {
      const std::uint8_t* stored = stored_.get() + static_cast<std::size_t>(row) * width * StoredSize();
      if (StoredSize() == 1) {
        LookUpStoredBytes(stored, width, rendering.stored_indices.data(), out);
      } else {
        LookUpStoredWords(stored, width, rendering.stored_indices.data(), out);
      }
    } else {
      rendering.to_index.MapRow(Pixels->RowData(row), Width, out);
    }
    std::fill(out + width, out + row_size, 0);
  }
}

void FitsImage::ReplaceHotPixels(std::int64_t hot_limit) {
  // A replacement sees the replaced row above and the row below as read.
  HotPixelsReplaced = 0;
  for (int row = 0; row < Height; ++row) {
    if (row_highs_[static_cast<std::size_t>(row)] <= hot_limit) continue;
    std::int32_t* pixel = Pixels->RowData(row);
    for (int col = 0; col < Width; ++col) {
      if (pixel[col] <= hot_limit) continue;
      if (const std::optional<std::int32_t> mean_of_diagonals = DiagonalMean(*Pixels, row, col)) {
        pixel[col] = *mean_of_diagonals;  // measurements see the replaced value too
        ++HotPixelsReplaced;
      }
    }
  }
}

bool FitsImage::OpenBitmap(const DisplayParams& params) {
  if (!BitmapFile.Open(FileName, Width, Height)) return false;
  BitmapFile.SetPalette(ComputePalette(params.PaletteOffset, params.PaletteTop));
  BitmapFile.WriteInfo();
  return true;
}

bool FitsImage::RenderWriteAndCount(const Rendering& rendering, const DisplayParams& params) {
  // Both cores map rows, taking steps in turn; the caller's core first makes
  // the bitmap file, and writes it once every row is mapped (it reports any
  // failure: a message box there may start another load, which then runs on
  // this core alone). Then both count the histogram of the kept stored values
  // in chunks: the bitmap does not need it, and it is one scattered increment
  // per pixel, so the other core starts on it while the bitmap is written.
  constexpr int kRowsPerStep = 16;
  constexpr std::int64_t kChunk = 65536;
  const std::size_t size = StoredSize();
  const std::int64_t stored_values = stored_ ? values_read_ : 0;
  const std::int64_t chunks = (stored_values + kChunk - 1) / kChunk;
  std::atomic<int> next_row{0};
  std::atomic<int> rows_mapped{0};
  std::atomic<std::int64_t> next_chunk{0};
  std::array<ByteTally, 2> tallies;
  bool written = false;
  RunTwoParts([&](int which) {
    const bool opened = which == 0 && OpenBitmap(params);
    for (int first; (first = next_row.fetch_add(kRowsPerStep)) < Height;) {
      const int end = std::min(Height, first + kRowsPerStep);
      RenderRows(rendering, first, end);
      rows_mapped.fetch_add(end - first, std::memory_order_release);
    }
    if (opened) {
      while (rows_mapped.load(std::memory_order_acquire) < Height) std::this_thread::yield();
      BitmapFile.WriteRow(rendering.bitmap_rows, rendering.row_size * Height);
      written = BitmapFile.Finish();
    }
    ByteTally& tally = tallies[static_cast<std::size_t>(which)];
    for (std::int64_t chunk; (chunk = next_chunk.fetch_add(1)) < chunks;) {
      const std::uint8_t* stored = stored_.get() + chunk * kChunk * static_cast<std::int64_t>(size);
      const auto count = static_cast<std::size_t>(std::min(kChunk, stored_values - chunk * kChunk));
      if (size == 1) {
        TallyStoredBytes(stored, count, tally);
      } else {
        TallyStoredWords(stored, count, tally);
      }
    }
  });
  if (chunks == 0) return written;
  std::vector<std::uint32_t> bin_counts(Histogram->Bins.size(), 0);
  for (int byte = 0; byte < 256; ++byte) {
    // A byte value, or the high byte of a word with an offset of whole
    // bins, decides the bin: that of the lowest pixel value it stands for.
    const std::int32_t value = (size == 1 ? byte : 256 * static_cast<std::int8_t>(byte)) + stored_offset_;
    const auto b = static_cast<std::size_t>(byte);
    bin_counts[static_cast<std::size_t>(Histogram->BinOf(value))] += tallies[0].Count(b) + tallies[1].Count(b);
  }
  Histogram->AddBinCounts(bin_counts);
  return written;
}

bool FitsImage::Render() {
  const DisplayParams params = RenderingParams(env_.display_defaults);
  const long double mean = Histogram->Mean();
  const long double sd = Histogram->StdDev();
  DisplayLow = RoundClamped(mean + sd * params.LowCoefficient);
  DisplayHigh = RoundClamped(sd * params.RangeCoefficient + DisplayLow);
  MapLow = DisplayLow;
  MapRange = static_cast<long double>(DisplayHigh) - DisplayLow;

  const std::int64_t hot_limit = 2 * std::int64_t{DisplayHigh};
  ReplaceHotPixels(hot_limit);
  // Replaced hot pixels are means of others, so the span of the values holds.
  const std::int32_t lowest = values_read_ < PixelCount ? std::min(MinValue, 0) : MinValue;
  const std::int32_t highest = *std::max_element(row_highs_.begin(), row_highs_.end());
  const PaletteMapper to_index(DisplayLow, std::int64_t{DisplayHigh} - DisplayLow, params.PaletteOffset,
                               params.PaletteTop, lowest, highest);
  const std::int32_t row_size = BmpFile::RowSizeOf(Width);
  const auto bitmap_rows =
      std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(row_size) * static_cast<std::size_t>(Height));
  const Rendering rendering{to_index, StoredIndexTable(to_index), hot_limit, bitmap_rows.get(), row_size};
  const bool written = RenderWriteAndCount(rendering, params);
  stored_.reset();
  const HistogramMode mode = Histogram->Mode();
  ModeBin = mode.bin;
  ModeCount = mode.count;
  FirstEmptyBin = Histogram->FirstEmptyAboveMode();
  return written;
}

}  // namespace ombra
