// Pictures for the object tests, made here: raster pictures through the
// platform's encoders, a GIF and metafiles assembled byte by byte.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "engine/objects/InlinePictureRun.h"
#include "platform/core/Types.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/Checksum.h"
#include "platform/io/Deflate.h"

namespace zendrel::test {

// A picture of AWidth × AHeight pixels; a resolution of 0 writes none
// where the format allows leaving it out.
inline std::vector<uint8_t> EncodedPicture(ImageEncoding AEncoding, int32_t AWidth, int32_t AHeight,
                                           float ADpiX = 0, float ADpiY = 0,
                                           uint32_t AArgb = 0xFF3366CC) {
  std::unique_ptr<Bitmap> bitmap = Bitmap::Create(AWidth, AHeight, AArgb);
  bitmap->SetResolution(ADpiX, ADpiY);
  return bitmap->Encode(AEncoding);
}

// A 2 × 1 GIF with a black and a white pixel.
inline std::vector<uint8_t> HandmadeGif() {
  return {'G',  'I',  'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, 0,    0,    0, 0xFF, 0xFF,
          0xFF, 0x2C, 0,   0,   0,   0,   2, 0, 1, 0, 0,    2, 2, 0x44, 0x0A, 0, 0x3B};
}

// One PNG chunk: its length, type, data and checksum, big-endian.
inline void PutPngChunk(std::vector<uint8_t>& AOut, const char* AType,
                        const std::vector<uint8_t>& AData) {
  const auto putBig = [&](uint32_t AValue) {
    for (int shift = 24; shift >= 0; shift -= 8)
      AOut.push_back(uint8_t(AValue >> shift));
  };
  putBig(uint32_t(AData.size()));
  const size_t start = AOut.size();
  AOut.insert(AOut.end(), AType, AType + 4);
  AOut.insert(AOut.end(), AData.begin(), AData.end());
  putBig(Crc32(AOut.data() + start, AOut.size() - start));
}

// The signature and header of a 1-bit grey PNG of AWidth × AHeight pixels.
inline std::vector<uint8_t> PngHeader(uint32_t AWidth, uint32_t AHeight) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> header;
  for (uint32_t value : {AWidth, AHeight})
    for (int shift = 24; shift >= 0; shift -= 8)
      header.push_back(uint8_t(value >> shift));
  header.insert(header.end(), {1, 0, 0, 0, 0});
  PutPngChunk(out, "IHDR", header);
  return out;
}

// A whole, valid black PNG of ASide × ASide pixels, a few kilobytes however
// large: its rows of zeros deflate to almost nothing.
inline std::vector<uint8_t> OneColourPng(uint32_t ASide) {
  std::vector<uint8_t> out = PngHeader(ASide, ASide);
  RawDeflater deflater(9, true);
  const std::vector<uint8_t> row(1 + (ASide + 7) / 8, 0);
  for (uint32_t y = 0; y < ASide; ++y)
    deflater.Write(row.data(), row.size());
  deflater.Finish();
  PutPngChunk(out, "IDAT", deflater.Output());
  PutPngChunk(out, "IEND", {});
  return out;
}

inline void PutU16(std::vector<uint8_t>& AOut, uint32_t AValue) {
  AOut.push_back(uint8_t(AValue));
  AOut.push_back(uint8_t(AValue >> 8));
}

inline void PutU32(std::vector<uint8_t>& AOut, uint32_t AValue) {
  PutU16(AOut, AValue & 0xFFFF);
  PutU16(AOut, AValue >> 16);
}

// A WMF metafile without placeable header whose records set the mapping
// mode and the window extent (AExtent.cx, AExtent.cy), in that order.
inline std::vector<uint8_t> HandmadeWmf(uint8_t AMapMode, TSize AExtent) {
  std::vector<uint8_t> out;
  PutU16(out, 1);
  PutU16(out, 9);
  PutU16(out, 0x0300);
  PutU32(out, 9 + 4 + 5 + 3);
  PutU16(out, 0);
  PutU32(out, 5);
  PutU16(out, 0);
  PutU32(out, 4); // META_SETMAPMODE
  PutU16(out, 0x0103);
  PutU16(out, AMapMode);
  PutU32(out, 5); // META_SETWINDOWEXT: height, then width
  PutU16(out, 0x020C);
  PutU16(out, uint32_t(AExtent.cy));
  PutU16(out, uint32_t(AExtent.cx));
  PutU32(out, 3); // META_EOF
  PutU16(out, 0);
  return out;
}

// An enhanced metafile of a header and an end record; the frame is
// (0, 0, AFrame.cx, AFrame.cy) in hundredths of a millimetre.
inline std::vector<uint8_t> HandmadeEmf(TSize AFrame, TSize ABoundsInPixels) {
  std::vector<uint8_t> out;
  PutU32(out, 1);
  PutU32(out, 88);
  for (int32_t v :
       {0, 0, ABoundsInPixels.cx - 1, ABoundsInPixels.cy - 1, 0, 0, AFrame.cx, AFrame.cy})
    PutU32(out, uint32_t(v));
  PutU32(out, 0x464D4520);
  PutU32(out, 0x10000);
  PutU32(out, 88 + 20);
  PutU32(out, 2);
  PutU16(out, 1);
  PutU16(out, 0);
  for (int i = 0; i < 7; ++i)
    PutU32(out, 0);
  PutU32(out, 14); // EMR_EOF
  PutU32(out, 20);
  PutU32(out, 0);
  PutU32(out, 16);
  PutU32(out, 20);
  return out;
}

// PNGs a reader keeps without their pixels: a header alone claiming a size
// past every budget, and a whole picture of one colour over the pixel
// budget; Side is each one's width and height.
struct TPictureKeptUnread {
  const char* Name;
  std::vector<uint8_t> Png;
  int32_t Side;
};
inline std::vector<TPictureKeptUnread> PicturesKeptUnread() {
  return {{"a header alone claiming 100000 x 100000", PngHeader(100000, 100000), 100000},
          {"a whole 20000 x 20000 picture over the pixel budget", OneColourPng(20000), 20000}};
}

// The one picture of APictures, kept though its pixels could not be read:
// its bytes are APng, its size ASide pixels a side, it has no pixels.
// Answers the size the document shows it at.
inline TSize CheckPictureKeptUnread(const std::vector<TdxInlinePictureRun*>& APictures,
                                    const std::vector<uint8_t>& APng, int32_t ASide) {
  if (APictures.size() != 1) {
    ADD_FAILURE() << APictures.size() << " pictures";
    return {};
  }
  TdxOfficeImageReference* image = APictures[0]->Image();
  EXPECT_EQ(image->RawFormat(), TdxOfficeImageFormat::Png);
  EXPECT_TRUE(image->ImageBytes() == APng);
  EXPECT_EQ(image->SizeInPixels(), (TSize{ASide, ASide}));
  EXPECT_EQ(image->NativeBitmap(), nullptr);
  return APictures[0]->ActualSize();
}

} // namespace zendrel::test
