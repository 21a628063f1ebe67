// An inline picture of a .doc file: the picture descriptor (PICF) in the
// "Data" stream that a picture character points at, with the goal size and
// scaling and an inline shape container holding the picture; and the
// document objects of the pictures read from it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/doc/DocObjects.h"
#include "platform/core/ObjectList.h"
#include "platform/core/Types.h"

namespace zendrel {

class BinaryReader;
class BinaryWriter;
class TdxBorderDescriptor97;
class TdxDocMetafileHeader;
class TdxInlinePictureRun;
class TdxOfficeArtInlineShapeContainer;
class TdxOfficeArtProperties;
class TdxOfficeImageReference;
struct TdxOfficeArtReadContext;

class TdxPictureDescriptor {
public:
  static constexpr int32_t HeaderSize = 68;
  static constexpr int16_t ShapeFormat = 0x64;
  static constexpr int16_t NamedShapeFormat = 0x66;

  TdxPictureDescriptor();
  // For writing: the run's picture as one inline store entry.
  TdxPictureDescriptor(TdxInlinePictureRun& ARun, int32_t AShapeIdentifier, int32_t ABlipIndex);
  ~TdxPictureDescriptor();

  // The descriptor at AOffset of the "Data" stream. One past the stream,
  // or with a header size other than 68, has no pictures; a descriptor or
  // its shape container leaving the stream is "Invalid OfficeArt content!".
  // A data format of a metafile mapping mode (MM_TEXT to MM_ANISOTROPIC)
  // holds the metafile bits right after the header.
  static std::unique_ptr<TdxPictureDescriptor> FromStream(BinaryReader& AReader, int64_t AOffset,
                                                          const TdxOfficeArtReadContext& AContext);
  void Write(BinaryWriter& AWriter);

  // Nil without a shape container.
  TdxOfficeArtProperties* Properties() const;

  int16_t DataFormat = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t HorizontalScaleFactor = 0;
  int32_t VerticalScaleFactor = 0;
  // Twips cut from each side of the goal size; the picture is shown in
  // what is left.
  int32_t CropLeft = 0;
  int32_t CropTop = 0;
  int32_t CropRight = 0;
  int32_t CropBottom = 0;
  String PictureName;
  std::unique_ptr<TdxBorderDescriptor97> Top;
  std::unique_ptr<TdxBorderDescriptor97> Left;
  std::unique_ptr<TdxBorderDescriptor97> Bottom;
  std::unique_ptr<TdxBorderDescriptor97> Right;
  // One per picture read; either may be nil.
  ObjectList<TdxDocMetafileHeader> MetafileHeaders;
  ObjectList<TdxOfficeImageReference> Images;

private:
  void CalculateImageSize(TdxInlinePictureRun& ARun);
  // The crops of the inline shape's properties, when the descriptor has
  // none of its own.
  void TakeShapeCrops();
  // The metafile bits of ASize bytes after the header of a descriptor of a
  // metafile's mapping mode.
  void ReadMetafile(BinaryReader& AReader, int64_t AOffset, int64_t ASize,
                    const TdxOfficeArtReadContext& AContext);

  std::unique_ptr<TdxOfficeArtInlineShapeContainer> FInlineShapeContainer;
};

// An inline picture: a copy of one of the descriptor's pictures and the
// scale it is shown at, in percent.
class TdxDocImage : public TdxDocObjectBase {
public:
  // Without a picture.
  TdxDocImage(const TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* APropertyContainer);
  TdxDocImage(const TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* APropertyContainer,
              const TdxPictureDescriptor& ADescriptor, int32_t AIndex);
  ~TdxDocImage() override;
  TdxDocObjectType DocObjectType() const override { return TdxDocObjectType::InlineImage; }

  TdxOfficeImageReference* Image() const { return FImage.get(); }
  float ScaleX = 100;
  float ScaleY = 100;
  // The descriptor's; nil for a picture without one.
  const TdxDocMetafileHeader* MetafileHeader = nullptr;

private:
  std::unique_ptr<TdxOfficeImageReference> FImage;
};

// The pictures of one descriptor, as one object of the text.
class TdxDocImageCollection : public TdxDocObjectBase {
public:
  // One image per picture of the descriptor that has one.
  TdxDocImageCollection(const TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* APropertyContainer,
                        const TdxPictureDescriptor& ADescriptor);
  TdxDocObjectType DocObjectType() const override { return TdxDocObjectType::ImageCollection; }

  ObjectList<TdxDocImage> Images;
};

} // namespace zendrel
