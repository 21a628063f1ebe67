// Pictures compared with a PNG kept beside the test. Antialiasing may
// differ between machines by a few levels at edges, so a pixel may differ
// by a little, and a few pixels by more. ZENDREL_UPDATE_GOLDENS=1 writes
// the picture anew.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/drawing/Imaging.h"

namespace zendrel::test {

// The picture in a PNG file; null when it cannot be read or decoded.
inline std::unique_ptr<Bitmap> ReadPicture(const std::filesystem::path& APath) {
  std::ifstream file(APath, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  return Bitmap::Decode(bytes.data(), bytes.size());
}

inline void ExpectLikeGolden(const Bitmap& AImage, const std::filesystem::path& APath) {
  if (const char* update = std::getenv("ZENDREL_UPDATE_GOLDENS"); update && *update == '1') {
    std::filesystem::create_directories(APath.parent_path());
    const std::vector<uint8_t> bytes = AImage.Encode(ImageEncoding::Png);
    std::ofstream(APath, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  ASSERT_TRUE(std::ifstream(APath, std::ios::binary))
      << "no golden picture at " << APath << " (ZENDREL_UPDATE_GOLDENS=1 makes it)";
  std::unique_ptr<Bitmap> golden = ReadPicture(APath);
  ASSERT_NE(golden, nullptr);
  ASSERT_EQ(golden->Width(), AImage.Width());
  ASSERT_EQ(golden->Height(), AImage.Height());
  int32_t different = 0;
  for (int32_t y = 0; y < AImage.Height(); ++y)
    for (int32_t x = 0; x < AImage.Width(); ++x) {
      const uint32_t a = AImage.Pixel(x, y), b = golden->Pixel(x, y);
      for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 48) {
          ++different;
          break;
        }
    }
  EXPECT_LE(different, AImage.Width() * AImage.Height() / 200) << "pixels unlike the golden";
}

} // namespace zendrel::test
