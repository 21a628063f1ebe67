#include "formats/rtf/RtfPictureExporter.h"

#include <cmath>

#include "engine/model/DocumentModel.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/units/UnitConverter.h"
#include "formats/rtf/RtfBuilder.h"
#include "platform/core/ScopeClose.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

using TImageFormat = TdxOfficeImageFormat;

// Writes one \pict group of the image in AFormat.
void ExportPicture(TdxRtfBuilder& ABuilder, TdxDocumentModel& AModel, IdxPictureContainerRun& ARun,
                   TImageFormat AFormat) {
  TdxPictureFloatingObjectContent* content = ARun.PictureContainerRunGetPictureContent();
  TdxOfficeImageReference* image = content->Image();
  TdxDocumentModelUnitConverter& converter = *AModel.UnitConverter();
  TSize size;
  TSize goal;
  const bool metafile = AFormat == TImageFormat::Wmf || AFormat == TImageFormat::Emf;
  if (metafile) {
    size = converter.ModelUnitsToHundredthsOfMillimeter(content->OriginalSize());
    goal = converter.ModelUnitsToTwips(content->OriginalSize());
  } else {
    size = image->SizeInHundredthsOfMillimeter();
    goal = image->SizeInTwips();
  }
  float scaleX = ARun.ScaleX();
  float scaleY = ARun.ScaleY();
  // A goal must fit in 15 bits: halve the sizes and double the scales.
  while (goal.cx > 32767 || goal.cy > 32767) {
    goal.cx /= 2;
    goal.cy /= 2;
    size.cx /= 2;
    size.cy /= 2;
    scaleX *= 2;
    scaleY *= 2;
  }
  ABuilder.OpenGroup();
  ScopeClose close([&ABuilder] { ABuilder.CloseGroup(); });
  ABuilder.WriteCommand(u"\\pict");
  ABuilder.WriteCommand(AFormat == TImageFormat::Wmf    ? u"\\wmetafile8"
                        : AFormat == TImageFormat::Emf  ? u"\\emfblip"
                        : AFormat == TImageFormat::Jpeg ? u"\\jpegblip"
                                                        : u"\\pngblip");
  const auto atLeastOne = [](int32_t AValue) { return std::max(AValue, 1); };
  // A picture claiming a size of millions of pixels doubles its scale at
  // every halving of its goal: past the integers, the scale is their most.
  const auto scale = [](float AValue) {
    const double rounded = std::nearbyint(double(AValue));
    return rounded >= double(MaxInt) ? MaxInt : rounded >= 1 ? static_cast<int32_t>(rounded) : 1;
  };
  ABuilder.WriteCommand(u"\\picw", atLeastOne(size.cx));
  ABuilder.WriteCommand(u"\\pich", atLeastOne(size.cy));
  ABuilder.WriteCommand(u"\\picwgoal", atLeastOne(goal.cx));
  ABuilder.WriteCommand(u"\\pichgoal", atLeastOne(goal.cy));
  ABuilder.WriteCommand(u"\\picscalex", scale(scaleX));
  ABuilder.WriteCommand(u"\\picscaley", scale(scaleY));
  if (const String uri = image->Uri(); !uri.empty()) {
    ABuilder.OpenGroup();
    ABuilder.WriteCommand(u"\\*\\dximageuri");
    ABuilder.WriteText(uri);
    ABuilder.CloseGroup();
  }
  std::unique_ptr<MemoryStream> bytes = image->GetImageBytesStream(
      metafile || AFormat == TImageFormat::Jpeg ? AFormat : TImageFormat::Png);
  if (bytes)
    ABuilder.WriteStreamAsHex(*bytes);
}

// The format the picture goes out in: metafiles and JPEG as they are,
// everything else as PNG; None when the image cannot give those bytes.
TImageFormat ExportFormat(TdxOfficeImageReference& AImage, TImageFormat ARawFormat) {
  const TImageFormat format = ARawFormat == TImageFormat::Emf || ARawFormat == TImageFormat::Jpeg ||
                                      ARawFormat == TImageFormat::Wmf
                                  ? ARawFormat
                                  : TImageFormat::Png;
  return AImage.IsExportSupported(format) ? format : TImageFormat::None;
}

} // namespace

void ExportRtfPicture(TdxRtfBuilder& ABuilder, TdxDocumentModel& AModel,
                      IdxPictureContainerRun& ARun, TdxRtfPicturePlace APlace,
                      bool ADuplicateAsMetafile) {
  TdxOfficeImageReference* image = ARun.PictureContainerRunGetPictureContent()->Image();
  const TImageFormat raw = image->RawFormat();
  const TImageFormat format = ExportFormat(*image, raw);
  const bool inlinePlace = APlace == TdxRtfPicturePlace::Inline;
  // An inline Windows metafile needs no wrapping and no copy of itself; a
  // shape's picture must still sit in its "pib" property, where readers look
  // for it: a bare \pict in the shape instance was dropped on reading.
  const bool metafile = raw == TImageFormat::Wmf;
  if (metafile && inlinePlace) {
    if (format != TImageFormat::None)
      ExportPicture(ABuilder, AModel, ARun, format);
    return;
  }
  if (inlinePlace) {
    ABuilder.OpenGroup();
    ABuilder.WriteCommand(u"\\*\\shppict");
  } else {
    ABuilder.OpenGroup();
    ABuilder.WriteCommand(u"\\sp");
    ABuilder.WriteShapePropertyName(u"pib");
    ABuilder.OpenGroup();
    ABuilder.WriteCommand(u"\\sv");
  }
  if (format != TImageFormat::None)
    ExportPicture(ABuilder, AModel, ARun, format);
  ABuilder.CloseGroup();
  if (!inlinePlace)
    ABuilder.CloseGroup();
  if (ADuplicateAsMetafile && !metafile && image->CanGetImageBytes(TImageFormat::Wmf) &&
      image->IsExportSupported(TImageFormat::Wmf)) {
    ABuilder.OpenGroup();
    if (inlinePlace) {
      ABuilder.WriteCommand(u"\\nonshppict");
    } else {
      ABuilder.WriteCommand(u"\\shprslt");
      ABuilder.WriteCommand(u"\\par");
      ABuilder.WriteCommand(u"\\pard");
    }
    ExportPicture(ABuilder, AModel, ARun, TImageFormat::Wmf);
    ABuilder.CloseGroup();
  }
}

} // namespace zendrel
