// The temporary bitmap's byte layout, its palette rewrite and its lifetime.

#include "imagefiles/bmp_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_files.h"

namespace ombra {
namespace {

// Reads four bytes at the offset as a little-endian unsigned integer, the byte order of bitmap
// header fields.
std::uint32_t LE32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Writes a width x 2 bitmap whose pixel (c, r) has the index 10 * r + c.
std::string WriteBitmap(BmpFile& bmp, const std::string& folder, int width) {
  // Only the base name of the image path is used: the temporary file goes in the BmpFile's folder
  // with the extension BMP.
  EXPECT_TRUE(bmp.Open("/images/s1.fts", width, 2).ok);
  EXPECT_EQ(bmp.TempFileName(), folder + "s1.BMP");
  bmp.SetPalette(ComputePalette(64, 127));
  EXPECT_TRUE(bmp.WriteInfo());
  // One buffer of RowSize bytes serves every row, so its padding bytes stay 0.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(bmp.RowSize()), 0);
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < width; ++c) row[c] = static_cast<std::uint8_t>(10 * r + c);
    EXPECT_EQ(bmp.WriteRow(row.data(), bmp.RowSize()), bmp.RowSize());
  }
  // Finish is ok only once every one of the height rows has been written.
  const BmpFileResult finished = bmp.Finish();
  EXPECT_TRUE(finished.ok);
  EXPECT_FALSE(finished.failure);
  return test::ReadFileBytes(bmp.TempFileName());
}

TEST(BmpFile, HeaderPaletteAndTopDownRows) {
  struct Case {
    int width;
    int row_size;
  } cases[] = {{3, 4}, {4, 4}, {5, 8}};
  for (const Case& c : cases) {
    test::TempDir dir;
    BmpFile bmp(dir.folder());
    const std::string b = WriteBitmap(bmp, dir.folder(), c.width);
    EXPECT_EQ(bmp.RowSize(), c.row_size);
    // The header holds 14 bytes of file header, 40 of information header and 256 four-byte palette
    // entries, so 14 + 40 + 1024 = 1078. The two rows follow it.
    ASSERT_EQ(b.size(), 1078u + 2 * c.row_size);
    EXPECT_EQ(b.substr(0, 2), "BM");
    // The file size and reserved fields are written as 0.
    EXPECT_EQ(LE32(b, 2), 0u);
    EXPECT_EQ(LE32(b, 6), 0u);
    EXPECT_EQ(LE32(b, 10), 1078u);
    EXPECT_EQ(LE32(b, 14), 40u);
    EXPECT_EQ(LE32(b, 18), static_cast<std::uint32_t>(c.width));
    // A height of -2 marks rows stored top-down, so the first row written comes first in the file.
    EXPECT_EQ(static_cast<std::int32_t>(LE32(b, 22)), -2);
    EXPECT_EQ(LE32(b, 26), 1u | 8u << 16);  // planes 1, 8 bits per pixel
    // Compression, image size, both resolutions and the important colour count are 0, and offset
    // 46 holds 256 colours used.
    for (std::size_t at : {30u, 34u, 38u, 42u, 50u}) EXPECT_EQ(LE32(b, at), 0u) << at;
    EXPECT_EQ(LE32(b, 46), 256u);
    // Palette entry 127 is stored as blue, green and red at full value, then a zero byte.
    EXPECT_EQ(LE32(b, 54 + 4 * 127), 0x00FFFFFFu);
    // Pixel (1, 0) holds index 1. Pixel (0, 1) holds 10 and opens the second stored row.
    EXPECT_EQ(static_cast<unsigned char>(b[1078 + 1]), 1);               // first row stored first
    EXPECT_EQ(static_cast<unsigned char>(b[1078 + c.row_size]), 10);
  }
}

// A palette rewrite changes only the 1024 palette bytes. The headers, pixel rows and file size
// stay as they were.
TEST(BmpFile, RewritePaletteTouchesOnlyTheInformationBlock) {
  test::TempDir dir;
  BmpFile bmp(dir.folder());
  const std::string before = WriteBitmap(bmp, dir.folder(), 5);
  bmp.SetPalette(ComputePalette(14, 77));
  ASSERT_TRUE(bmp.RewritePalette().ok);
  const std::string after = test::ReadFileBytes(bmp.TempFileName());
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(0, 14), before.substr(0, 14));
  EXPECT_EQ(after.substr(14, 40), before.substr(14, 40));
  EXPECT_NE(after.substr(54, 1024), before.substr(54, 1024));
  EXPECT_EQ(after.substr(1078), before.substr(1078));
}

// Only one of two rows is written. Finish is not ok but reports no failure, and RewritePalette
// turns the incomplete file down in the same way.
TEST(BmpFile, IncompleteBitmapIsNeverRewritten) {
  test::TempDir dir;
  BmpFile bmp(dir.folder());
  ASSERT_TRUE(bmp.Open("x.fts", 4, 2).ok);
  ASSERT_TRUE(bmp.WriteInfo());
  const std::uint8_t row[4] = {};
  bmp.WriteRow(row, 4);
  const BmpFileResult finished = bmp.Finish();
  EXPECT_FALSE(finished.ok);
  EXPECT_FALSE(finished.failure);  // nothing failed: rows are missing
  const BmpFileResult rewritten = bmp.RewritePalette();
  EXPECT_FALSE(rewritten.ok);
  EXPECT_FALSE(rewritten.failure);
}

TEST(BmpFile, FailuresAndDeletion) {
  test::TempDir dir;
  std::string name;
  {
    // A missing folder makes Open fail with a Stop message naming the full BMP path and the I/O
    // result. WriteInfo then fails too.
    BmpFile missing_folder(dir.folder() + "nofolder/");
    const BmpFileResult opened = missing_folder.Open("a.fts", 4, 1);
    EXPECT_FALSE(opened.ok);
    EXPECT_EQ(opened.failure, (UserMessage{"Unable to Create BMP File!\r\n\r\nFile Name: " + dir.folder() +
                                               "nofolder/a.BMP\r\nIOResult = 2",
                                           "BMP File Error!", MsgIcon::Stop, MsgButtons::Ok}));
    EXPECT_FALSE(missing_folder.WriteInfo());

    BmpFile bmp(dir.folder());
    WriteBitmap(bmp, dir.folder(), 3);
    name = bmp.TempFileName();
    // With its file removed under it, RewritePalette reports an access error with code 2.
    std::filesystem::remove(name);
    const BmpFileResult rewritten = bmp.RewritePalette();
    EXPECT_FALSE(rewritten.ok);
    EXPECT_EQ(rewritten.failure, (UserMessage{"Error Accessing Temporary BMP File!\r\n\r\nFile Name: " + name +
                                                  "\r\nIOResult = 2",
                                              "BMP File Error!", MsgIcon::Stop, MsgButtons::Ok}));
    // A new file at the same name lets the check below show that the object's destruction removes
    // it.
    test::WriteFileBytes(name, "x");
  }
  EXPECT_FALSE(std::filesystem::exists(name));  // deleted with the object
}

}  // namespace
}  // namespace ombra
