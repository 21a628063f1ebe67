// A picture an RTF picture group built: a reference into the model's image
// cache with the size and scale the group gave it, and the loaders for each
// kind of picture data.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Types.h"

namespace zendrel {

class Stream;
class TdxDocumentModel;
class TdxOfficeImage;
class TdxOfficeImageReference;

class TdxRtfImageInfo {
public:
  explicit TdxRtfImageInfo(TdxDocumentModel* ADocumentModel);
  ~TdxRtfImageInfo();

  TdxOfficeImageReference* RtfImage() const { return FRtfImage.get(); }
  void SetRtfImage(std::unique_ptr<TdxOfficeImageReference> AValue);
  // The picture joins the model's image cache (an equal picture there is
  // shared) and becomes RtfImage.
  void AssignImage(std::unique_ptr<TdxOfficeImage> AImage);

  // Any format the picture class reads; data it cannot read, or an empty
  // picture, leaves RtfImage as it was.
  void LoadImageFromStream(Stream& AStream);
  // A metafile whose width or height is not positive measures itself from
  // its records; positive values given replace what it measured.
  void LoadMetafileFromStream(Stream& AStream, uint8_t AMapMode, int32_t AWidth, int32_t AHeight);
  void LoadDibFromStream(Stream& AStream, int32_t AWidth, int32_t AHeight, int32_t ABytesInLine);
  void LoadBitmapFromStream(Stream& AStream, int32_t AWidth, int32_t AHeight, int32_t AColorPlanes,
                            int32_t ABitsPerPixel, int32_t ABytesInLine);

  TSize SizeInModelUnits() const { return FSizeInModelUnits; }
  void SetSizeInModelUnits(TSize AValue) { FSizeInModelUnits = AValue; }
  int32_t ScaleX() const { return FScaleX; }
  void SetScaleX(int32_t AValue) { FScaleX = AValue; }
  int32_t ScaleY() const { return FScaleY; }
  void SetScaleY(int32_t AValue) { FScaleY = AValue; }
  bool PseudoInline() const { return FPseudoInline; }
  void SetPseudoInline(bool AValue) { FPseudoInline = AValue; }

private:
  TdxDocumentModel* FDocumentModel;
  std::unique_ptr<TdxOfficeImageReference> FRtfImage;
  TSize FSizeInModelUnits;
  int32_t FScaleX = 100;
  int32_t FScaleY = 100;
  bool FPseudoInline = false;
};

} // namespace zendrel
