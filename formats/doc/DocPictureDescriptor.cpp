/*
 * Converts inline pictures between the model and a 68-byte binary header followed by picture data.
 * For writing, a descriptor is built from a picture run, with its image placed in a shape
 * container, and Write emits header and container. For reading, FromStream fills the header fields
 * and then takes the pictures either from raw metafile bits or from the container's blips, into
 * the parallel lists Images and MetafileHeaders. The document objects at the end copy those images
 * and work out the percentage each is shown at from goal size, crops and scale factors.
 */
#include "formats/doc/DocPictureDescriptor.h"

#include <algorithm>
#include <cmath>

#include "engine/model/DocumentModelBase.h"
#include "engine/model/PieceTableBase.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/MetafileHelper.h"
#include "engine/objects/OfficeImage.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocBlips.h"
#include "formats/doc/DocColorRecords.h"
#include "formats/doc/OfficeArtContent.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// The largest signed 16-bit value, matching how FromStream reads the factors back.
constexpr int32_t MaxScaleFactor = 32767;
// The metafile picture header's extent, after its mapping mode.
constexpr int32_t MetafileExtentOffset = 8;
// The goal size follows the size (4 bytes), header size (2), data format (2) and 20 further bytes.
constexpr int32_t GoalSizeOffset = 28;
// From 28, four 16-bit sizes and factors and four 16-bit crops reach 44, and two more bytes lead
// to 46.
constexpr int32_t BordersOffset = 46;

// The shown size against the picture's own, in tenths of a percent.
int32_t ScaleFactor(int32_t AShown, int32_t AOwn) {
  // Avoids dividing by zero for a picture without a size.
  if (AOwn <= 0)
    return 0;
  // Showing 2880 twips at 1440 gives 500, that is 50%. The product is taken in 64 bits because a
  // shown size above about 2.1 million twips would overflow 32.
  return static_cast<int32_t>(
      std::min<int64_t>(int64_t{AShown} * 1000 / AOwn, int64_t{MaxScaleFactor}));
}

// The percent a picture is shown at, unrounded: a picture much larger
// than it is shown would move what follows it by a rounded percent; 100
// for a picture without a size.
float ScalePercent(int32_t AGoal, int32_t AFactor, int32_t AOwn) {
  if (AOwn <= 0)
    return 100;
  // The factor is in tenths of a percent, hence the 10: a goal of 2880 at factor 500 for an own
  // size of 2880 gives 50. The result never drops below 1 percent, even for a zero factor.
  return static_cast<float>(std::max(1.0, double(AGoal) * AFactor / (double(AOwn) * 10)));
}

// The goal size less what is cropped from its two sides; the whole goal
// when the crops leave nothing.
int32_t CroppedGoal(int32_t AGoal, int32_t ACrop1, int32_t ACrop2) {
  // A goal of 2880 with 720 cut from each side leaves 1440. Negative crops enlarge the result.
  const int32_t shown = AGoal - ACrop1 - ACrop2;
  return shown > 0 ? shown : AGoal;
}

} // namespace

TdxPictureDescriptor::TdxPictureDescriptor() = default;
TdxPictureDescriptor::~TdxPictureDescriptor() = default;

// The run must have an image. The plain scale factors are set first because CalculateImageSize,
// called last, replaces them for pictures that are too large.
TdxPictureDescriptor::TdxPictureDescriptor(TdxInlinePictureRun& ARun, int32_t AShapeIdentifier,
                                           int32_t ABlipIndex)
    : DataFormat(ShapeFormat) {
  TdxOfficeImageReference& image = *ARun.Image();
  TdxDocumentModelUnitConverter& converter = *ARun.PieceTable()->DocumentModel()->UnitConverter();
  const TSize shown = converter.ModelUnitsToTwips(ARun.ActualSize());
  const TSize own = image.SizeInTwips();
  HorizontalScaleFactor = ScaleFactor(shown.cx, own.cx);
  VerticalScaleFactor = ScaleFactor(shown.cy, own.cy);
  FInlineShapeContainer = std::make_unique<TdxOfficeArtInlineShapeContainer>();
  TdxOfficeArtShapeContainer& shape = *FInlineShapeContainer->ShapeContainer();
  shape.ShapeRecord()->ShapeIdentifier = AShapeIdentifier;
  shape.ArtProperties()->BlipIndex = ABlipIndex;
  shape.ArtProperties()->ZOrder = ABlipIndex;
  shape.ArtProperties()->CreateProperties();
  // The store entry gets its own copy of the image, so the descriptor does not depend on the run
  // afterwards.
  FInlineShapeContainer->Blips.Add(
      std::make_unique<TdxFileBlipStoreEntry>(CopyOfImage(&image), false));
  CalculateImageSize(ARun);
}

void TdxPictureDescriptor::CalculateImageSize(TdxInlinePictureRun& ARun) {
  const TSize own = ARun.Image()->SizeInTwips();
  Width = own.cx;
  Height = own.cy;
  // An oversized side is cut to the limit and its factor raised to make up for it: at twice the
  // limit and a scale of 50, the factor is 50 * 2 * 10 = 1000, so the limit is shown at 100%, the
  // same length as before. Width and height are handled separately.
  if (own.cx > MaxLengthInTwips) {
    Width = MaxLengthInTwips;
    HorizontalScaleFactor =
        static_cast<int32_t>(ARun.ScaleX() * (double(own.cx) / MaxLengthInTwips) * 10);
  }
  if (own.cy > MaxLengthInTwips) {
    Height = MaxLengthInTwips;
    VerticalScaleFactor =
        static_cast<int32_t>(ARun.ScaleY() * (double(own.cy) / MaxLengthInTwips) * 10);
  }
}

TdxOfficeArtProperties* TdxPictureDescriptor::Properties() const {
  return FInlineShapeContainer ? FInlineShapeContainer->ShapeContainer()->ArtProperties() : nullptr;
}

// Failures fall into two groups: an offset or header size that does not fit returns an empty
// descriptor, while a total size or picture name that leaves the data throws.
std::unique_ptr<TdxPictureDescriptor>
TdxPictureDescriptor::FromStream(BinaryReader& AReader, int64_t AOffset,
                                 const TdxOfficeArtReadContext& AContext) {
  auto result = std::make_unique<TdxPictureDescriptor>();
  Stream& stream = AReader.BaseStream();
  if (AOffset < 0 || AOffset + HeaderSize > stream.Size())
    return result;
  stream.SetPosition(AOffset);
  const int64_t size = AReader.ReadUInt32();
  if (AReader.ReadUInt16() != HeaderSize)
    return result;
  // The stated size counts the header too, so it can be neither below 68 nor beyond what remains
  // after AOffset.
  if (size < HeaderSize || size > stream.Size() - AOffset)
    ThrowInvalidOfficeArtContent();
  result->DataFormat = static_cast<int16_t>(AReader.ReadUInt16());
  stream.SetPosition(AOffset + GoalSizeOffset);
  // The casts through int16_t keep the sign: 0xFFFF is read as -1, not 65535.
  result->Width = static_cast<int16_t>(AReader.ReadUInt16());
  result->Height = static_cast<int16_t>(AReader.ReadUInt16());
  result->HorizontalScaleFactor = static_cast<int16_t>(AReader.ReadUInt16());
  result->VerticalScaleFactor = static_cast<int16_t>(AReader.ReadUInt16());
  for (int32_t* crop :
       {&result->CropLeft, &result->CropTop, &result->CropRight, &result->CropBottom})
    *crop = static_cast<int16_t>(AReader.ReadUInt16());
  // A descriptor without a goal size ends here, with no borders and no pictures.
  if (result->Width == 0 && result->Height == 0)
    return result;
  // The borders are stored top, left, bottom, right, whereas the crops above run left, top, right,
  // bottom.
  stream.SetPosition(AOffset + BordersOffset);
  for (std::unique_ptr<TdxBorderDescriptor97>* border :
       {&result->Top, &result->Left, &result->Bottom, &result->Right})
    *border = TdxBorderDescriptor97::FromStream(AReader);
  // Goes to the end of the header explicitly, since the borders do not reach it.
  stream.SetPosition(AOffset + HeaderSize);
  int64_t shapeSize = size - HeaderSize;
  // A length byte and that many one-byte characters come before the shape data. A name of 5
  // characters takes 6 bytes, which must come off shapeSize or the container would be read past
  // its end.
  if (result->DataFormat == NamedShapeFormat) {
    if (shapeSize < 1)
      ThrowInvalidOfficeArtContent();
    const uint8_t length = AReader.ReadByte();
    if (length + 1 > shapeSize)
      ThrowInvalidOfficeArtContent();
    for (uint8_t c : AReader.ReadBytes(length))
      result->PictureName.push_back(static_cast<Char>(c));
    shapeSize -= length + 1;
  }
  if (result->DataFormat >= MM_TEXT && result->DataFormat <= MM_ANISOTROPIC) {
    result->ReadMetafile(AReader, AOffset, shapeSize, AContext);
    return result;
  }
  if (result->DataFormat != ShapeFormat && result->DataFormat != NamedShapeFormat)
    return result;
  result->FInlineShapeContainer =
      TdxOfficeArtInlineShapeContainer::FromStream(AReader, shapeSize, AContext);
  // Has to follow both the reading of the goal size and the creation of the container, as it uses
  // both.
  result->TakeShapeCrops();
  const ObjectList<TdxBlipBase>& blips = result->FInlineShapeContainer->Blips;
  // Missing blips are skipped, so an index into Images need not equal the blip's index. Image and
  // header are added together, even when one is null, to keep the two lists aligned.
  for (int32_t i = 0; i < blips.Count(); ++i) {
    if (!blips[i])
      continue;
    result->Images.Add(CopyOfImage(blips[i]->Image()));
    result->MetafileHeaders.Add(blips[i]->MetafileHeader() ? blips[i]->MetafileHeader()->Clone()
                                                           : nullptr);
  }
  return result;
}

// A crop the descriptor does not state may be in its shape's properties,
// as parts of the picture's size: in twips of the goal size, as the
// descriptor's own.
void TdxPictureDescriptor::TakeShapeCrops() {
  // A single non-zero crop in the descriptor rules out all four from the shape; the two sources
  // are never mixed.
  if (CropLeft != 0 || CropTop != 0 || CropRight != 0 || CropBottom != 0)
    return;
  TdxOfficeArtShapeContainer* shape = FInlineShapeContainer->ShapeContainer();
  const TdxOfficeArtProperties* properties = shape ? shape->ArtProperties() : nullptr;
  if (!properties)
    return;
  // A fraction of 0.25 of a 2880 goal gives 720. Clamping keeps the result in the 16-bit range of
  // the descriptor's own crops.
  const auto part = [](int32_t ASize, double AFraction) {
    return static_cast<int32_t>(std::clamp(std::round(ASize * AFraction), -32768.0, 32767.0));
  };
  CropLeft = part(Width, properties->CropFromLeft);
  CropRight = part(Width, properties->CropFromRight);
  CropTop = part(Height, properties->CropFromTop);
  CropBottom = part(Height, properties->CropFromBottom);
}

void TdxPictureDescriptor::ReadMetafile(BinaryReader& AReader, int64_t AOffset, int64_t ASize,
                                        const TdxOfficeArtReadContext& AContext) {
  Stream& stream = AReader.BaseStream();
  // The extent lies inside the header, so the stream is moved back for it and then forward again
  // to the bits.
  stream.SetPosition(AOffset + MetafileExtentOffset);
  const int16_t width = static_cast<int16_t>(AReader.ReadUInt16());
  const int16_t height = static_cast<int16_t>(AReader.ReadUInt16());
  stream.SetPosition(AOffset + HeaderSize);
  MemoryStream bits(AReader.ReadBytes(ASize));
  std::unique_ptr<TdxOfficeImageReference> image = AContext.ImageCreator->CreateMetafileImage(
      bits, static_cast<uint8_t>(DataFormat), width, height);
  // The extent of a scalable picture is its size in hundredths of a
  // millimetre; other mapping modes leave the size to the records.
  const bool scalable = DataFormat == MM_ISOTROPIC || DataFormat == MM_ANISOTROPIC;
  if (!image)
    return;
  if (scalable && width > 0 && height > 0)
    SetMetafileSize(image.get(), {width, height});
  Images.Add(std::move(image));
  // The null entry keeps this list the same length as Images.
  MetafileHeaders.Add(nullptr);
}

// Mirrors the layout FromStream expects, and the fixed part must add up to HeaderSize. The format
// is written as ShapeFormat whatever DataFormat holds.
void TdxPictureDescriptor::Write(BinaryWriter& AWriter) {
  Stream& stream = AWriter.BaseStream();
  const int64_t start = stream.Position();
  // Holds the place of the total size, which is known only after the container has been written.
  AWriter.WriteUInt32(0);
  AWriter.WriteUInt16(HeaderSize);
  AWriter.WriteUInt16(static_cast<uint16_t>(ShapeFormat));
  // Fills offsets 8 to 27, so that the goal size lands at 28.
  for (int32_t i = 0; i < 20; ++i)
    AWriter.WriteByte(0);
  for (int32_t value : {Width, Height, HorizontalScaleFactor, VerticalScaleFactor})
    AWriter.WriteUInt16(static_cast<uint16_t>(value));
  // Eight of these bytes are the crops, written as zero; the other two lead to the borders at 46.
  for (int32_t i = 0; i < 10; ++i)
    AWriter.WriteByte(0);
  for (int32_t i = 0; i < 4; ++i)
    AWriter.WriteUInt32(0xFFFFFFFF);
  // Completes the header: 62 + 6 = 68.
  for (int32_t i = 0; i < 6; ++i)
    AWriter.WriteByte(0);
  if (FInlineShapeContainer)
    FInlineShapeContainer->Write(AWriter);
  // Goes back to store the size, then returns to the end so that the next write does not overwrite
  // this picture. A 1000-byte container gives 1068.
  const int64_t end = stream.Position();
  stream.SetPosition(start);
  AWriter.WriteUInt32(static_cast<uint32_t>(end - start));
  stream.SetPosition(end);
}

// ---- Document objects -------------------------------------------------------

TdxDocImage::TdxDocImage(const TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* APropertyContainer)
    : TdxDocObjectBase(AInfo, APropertyContainer) {}

// The image is copied, but MetafileHeader points into the descriptor and is valid only while that
// lives. AIndex must be valid for both of its lists.
TdxDocImage::TdxDocImage(const TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* APropertyContainer,
                         const TdxPictureDescriptor& ADescriptor, int32_t AIndex)
    : TdxDocObjectBase(AInfo, APropertyContainer),
      MetafileHeader(ADescriptor.MetafileHeaders[AIndex]),
      FImage(CopyOfImage(ADescriptor.Images[AIndex])) {
  if (!FImage)
    return;
  // An empty picture measures one twip, whatever it is shown at: it keeps
  // its full size.
  const TSize pixels = FImage->SizeInPixels();
  const TSize own = FImage->SizeInTwips();
  const TdxPictureDescriptor& d = ADescriptor;
  // The crops reduce the goal before scaling: a goal of 2880 less 720 on both sides, at factor
  // 1000 for an own width of 2880, gives 50 percent. Passing 0 as the own size makes ScalePercent
  // return 100.
  ScaleX = ScalePercent(CroppedGoal(d.Width, d.CropLeft, d.CropRight), d.HorizontalScaleFactor,
                        pixels.cx > 0 ? own.cx : 0);
  ScaleY = ScalePercent(CroppedGoal(d.Height, d.CropTop, d.CropBottom), d.VerticalScaleFactor,
                        pixels.cy > 0 ? own.cy : 0);
}

TdxDocImage::~TdxDocImage() = default;

TdxDocImageCollection::TdxDocImageCollection(const TdxDocObjectInfo& AInfo,
                                             TdxDocPropertyContainer* APropertyContainer,
                                             const TdxPictureDescriptor& ADescriptor)
    : TdxDocObjectBase(AInfo, APropertyContainer) {
  // Null images are left out, so positions here can differ from the descriptor's. The original
  // index i is passed on so that each image still finds its own header.
  for (int32_t i = 0; i < ADescriptor.Images.Count(); ++i)
    if (ADescriptor.Images[i])
      Images.Add(std::make_unique<TdxDocImage>(AInfo, APropertyContainer, ADescriptor, i));
}

} // namespace zendrel
