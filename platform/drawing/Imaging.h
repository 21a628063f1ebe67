// Raster pictures in memory: decoding encoded bytes into pixels with their
// size and resolution, encoding pixels by format, and the little drawing the
// engine needs (copying one picture onto another, a frame). What a file is,
// its original bytes, content type and extension are the engine's business;
// this layer only turns bytes into pixels and back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class QImage;

namespace zendrel {

// The encoders a bitmap can be written with.
enum class ImageEncoding : uint8_t { Png, Jpeg, Bmp, Gif, Tiff, Icon };

class Bitmap {
public:
  // The resolution of a picture whose file states none.
  static constexpr float DefaultResolution = 96;

  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  // The picture in the bytes, or nil when they are no picture the codecs
  // read, or when its pixels would exceed ReaderLimits::PicturePixelBytes. The resolution is
  // the one the file states, DefaultResolution when it states none.
  static std::unique_ptr<Bitmap> Decode(const uint8_t* AData, size_t ASize);
  // A picture of 32-bit ARGB pixels filled with AArgb at DefaultResolution;
  // nil for a side below 1 or more than ReaderLimits::PicturePixelBytes of pixels.
  static std::unique_ptr<Bitmap> Create(int32_t AWidth, int32_t AHeight, uint32_t AArgb);
  // The same without alpha (every pixel opaque, ARgb's alpha ignored), for
  // pictures like pages that have no transparent parts: what is painted on
  // it is blended faster. FillRect with a colour that is not opaque makes
  // it a picture with alpha.
  static std::unique_ptr<Bitmap> CreateOpaque(int32_t AWidth, int32_t AHeight, uint32_t ARgb);
  std::unique_ptr<Bitmap> Clone() const;

  int32_t Width() const;
  int32_t Height() const;
  float HorizontalResolution() const { return FHorizontalResolution; }
  float VerticalResolution() const { return FVerticalResolution; }
  void SetResolution(float AHorizontal, float AVertical);
  // The colours of an indexed picture; empty for others.
  std::vector<uint32_t> Palette() const;

  // The picture written by the encoder; empty when there is none for the
  // format (pictures are read as GIF but not written as GIF).
  std::vector<uint8_t> Encode(ImageEncoding AEncoding) const;
  // The picture as an opaque PNG written with the fastest compression:
  // indexed where it has at most 256 colours, 24-bit RGB otherwise. For
  // pictures made to be looked at once, like page pictures, where encoding
  // time matters more than size. Alpha is dropped. A thread keeps its
  // compressor and buffers for the next picture it writes.
  std::vector<uint8_t> EncodeFastOpaquePng() const;
  // The same, leaving every pixel ARgb (opaque) afterwards: each row is
  // filled right after it was read, while it is still in the cache,
  // so a picture reused for the next page needs no clearing of its own.
  std::vector<uint8_t> EncodeFastOpaquePngAndFill(uint32_t ARgb);
  // The same into AOut, whose storage is reused: pictures written one
  // after another need no new memory each.
  void EncodeFastOpaquePngAndFill(uint32_t ARgb, std::vector<uint8_t>& AOut);

  // ARGB of one pixel; 0 outside the picture.
  uint32_t Pixel(int32_t AX, int32_t AY) const;
  // ASource at its own size with its top-left corner at (AX, AY).
  void Draw(const Bitmap& ASource, int32_t AX, int32_t AY);
  // A line of one pixel round the whole picture.
  void DrawFrame(uint32_t AArgb);
  // The rectangle's pixels (clipped to the picture) become AArgb.
  void FillRect(int32_t AX, int32_t AY, int32_t AWidth, int32_t AHeight, uint32_t AArgb);

private:
  struct TData;
  // The picture's pixels as a PNG into AOut; AFill, when given, is the
  // picture's own image, each of whose rows becomes APaper once it was read.
  void EncodeFastOpaquePng(std::vector<uint8_t>& AOut, QImage* AFill, uint32_t APaper) const;
  explicit Bitmap(std::unique_ptr<TData> AData);
  // The drawing surface paints into the pixels themselves.
  friend QImage& BitmapImage(Bitmap& ABitmap);
  friend const QImage& BitmapImage(const Bitmap& ABitmap);

  std::unique_ptr<TData> FData;
  float FHorizontalResolution = DefaultResolution;
  float FVerticalResolution = DefaultResolution;
};

// The resolution the encoded picture states, in dots per inch; false when
// it states none (or a zero one). Reads PNG, JPEG (JFIF), BMP and TIFF
// headers, bounded by ASize.
bool ReadImageResolution(const uint8_t* AData, size_t ASize, float& AHorizontal, float& AVertical);

// The size in pixels the encoded picture's header states, read without
// decoding a pixel (so also for a picture Decode refuses as too large);
// false when the header states none the codecs can read.
bool ReadImageSize(const uint8_t* AData, size_t ASize, int32_t& AWidth, int32_t& AHeight);

} // namespace zendrel
