/*
 * Writes a small image to a PNG file and reads it back unchanged, then checks that failed reads
 * and writes return a false result and put the file's name in the error text.
 */
#include "platform/window/png_file.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

TEST(PngFileTest, WritesAndReadsBackEveryPixelRowsFromTheTop) {
  TempFolder folder;
  RgbaImage image;
  image.size = {3, 2};
  // Four bytes a pixel, in the order red, green, blue, alpha. The second row has alphas of 128 and
  // 0, to show that alpha survives the round trip.
  image.pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,  // top row
                  10, 20, 30, 255, 40, 50, 60, 128, 0, 0, 0, 0};
  std::string error;
  ASSERT_TRUE(WritePng(folder.Path() / "a.png", image, error)) << error;
  const std::optional<RgbaImage> back = ReadPng(folder.Path() / "a.png", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->size, image.size);
  EXPECT_EQ(back->pixels, image.pixels);
  EXPECT_EQ(back->At(0, 0), 0xFF0000FFu);
  // Red is in the highest byte and alpha in the lowest: 40, 50, 60, 128 are 0x28, 0x32, 0x3C,
  // 0x80.
  EXPECT_EQ(back->At(1, 1), 0x28323C80u);
}

TEST(PngFileTest, FaultsNameTheFile) {
  TempFolder folder;
  std::ofstream(folder.Path() / "broken.png") << "not a picture";
  std::string error;
  EXPECT_FALSE(ReadPng(folder.Path() / "broken.png", error));
  EXPECT_NE(error.find("broken.png"), std::string::npos) << error;
  EXPECT_FALSE(ReadPng(folder.Path() / "missing.png", error));
  EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
  RgbaImage image{{1, 1}, {0, 0, 0, 255}};
  // The folders don't exist, and WritePng is expected to fail rather than create them.
  EXPECT_FALSE(WritePng(folder.Path() / "no" / "such" / "dir.png", image, error));
  EXPECT_NE(error.find("dir.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
