/*
 * Builds an image from the data of a picture group and registers it with the document model. Each
 * loader makes an office image in its own way and hands it to AssignImage, which stores the
 * model's reference to it. A loader that gets no image leaves the reference unset, and that is how
 * the caller learns of the failure.
 */
#include "formats/rtf/RtfPictureInfo.h"

#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/objects/MetafileHelper.h"
#include "engine/objects/OfficeImage.h"
#include "formats/ReaderWarnings.h"
#include "platform/core/CoreExceptions.h"
#include "platform/io/Stream.h"

namespace zendrel {

TdxRtfImageInfo::TdxRtfImageInfo(TdxDocumentModel* ADocumentModel)
    : FDocumentModel(ADocumentModel) {}

TdxRtfImageInfo::~TdxRtfImageInfo() = default;

void TdxRtfImageInfo::SetRtfImage(std::unique_ptr<TdxOfficeImageReference> AValue) {
  FRtfImage = std::move(AValue);
}

void TdxRtfImageInfo::AssignImage(std::unique_ptr<TdxOfficeImage> AImage) {
  // A null image is ignored, so the loaders can pass on their result untested.
  if (AImage)
    SetRtfImage(FDocumentModel->CreateImage(AImage));
}

void TdxRtfImageInfo::LoadImageFromStream(Stream& AStream) {
  // Remembered because a failed read may move the stream, and the second attempt needs the header
  // again.
  const int64_t position = AStream.Position();
  std::unique_ptr<TdxOfficeImage> image;
  try {
    image = TdxOfficeImage::LoadOfficeImageFromStream(AStream);
    if (!image) {
      // A picture whose pixels cannot be read is kept for the save, drawn
      // as a placeholder, where its header says what it is.
      AStream.SetPosition(position);
      image = TdxOfficeImage::CreateRefusedImage(AStream);
      if (image)
        FDocumentModel->InternalAPI()->AddLoadWarning(PictureKeptUnreadWarning());
    }
  } catch (const Exception&) {
    // A platform exception from either attempt counts as no picture, so the import goes on.
    return;
  }
  if (!image)
    return;
  const TSize size = image->SizeInPixels();
  if (size.cx <= 0 || size.cy <= 0)
    return;
  AssignImage(std::move(image));
}

void TdxRtfImageInfo::LoadMetafileFromStream(Stream& AStream, uint8_t AMapMode, int32_t AWidth,
                                             int32_t AHeight) {
  std::unique_ptr<TdxOfficeImage> image =
      TdxMetafileHelper::CreateMetafile(AStream, AMapMode, AWidth, AHeight);
  // Runs when at least one side is missing: with width 0 and height 500, the measured width is
  // kept and the height becomes 500.
  if (auto metafile = dynamic_cast<TdxOfficeMetafile*>(image.get());
      metafile && !(AWidth > 0 && AHeight > 0)) {
    TdxMetafilePhysicalDimensionCalculator calculator;
    TSize size = calculator.Calculate(*metafile, metafile->ImageBytes());
    if (AWidth > 0)
      size.cx = AWidth;
    if (AHeight > 0)
      size.cy = AHeight;
    metafile->SetMetafileSizeInHundredthsOfMillimeter(size);
  }
  AssignImage(std::move(image));
}

// The three sizes are not used; the image is built from the stream alone.
void TdxRtfImageInfo::LoadDibFromStream(Stream& AStream, int32_t, int32_t, int32_t) {
  AssignImage(CreateOfficeImageFromDib(AStream));
}

void TdxRtfImageInfo::LoadBitmapFromStream(Stream& AStream, int32_t AWidth, int32_t AHeight,
                                           int32_t AColorPlanes, int32_t ABitsPerPixel,
                                           int32_t ABytesInLine) {
  // Raw bits carry no header, so the layout comes entirely from these arguments.
  AssignImage(CreateOfficeImageFromBitmapBits(AStream, AWidth, AHeight, AColorPlanes, ABitsPerPixel,
                                              ABytesInLine));
}

} // namespace zendrel
