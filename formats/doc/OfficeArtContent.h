// The drawings of a .doc file: shape, group and drawing containers, the
// inline picture's shape container, and the whole drawing content (the
// drawing group with its picture store, then the drawings of the main text
// and of the headers), indexed by shape identifier for the reader and
// filled from floating pictures and text boxes by the writer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "formats/doc/OfficeArtProperties.h"
#include "formats/doc/OfficeArtRecords.h"

namespace zendrel {

class TdxDocumentModelUnitConverter;
class TdxFloatingObjectAnchorRun;
class TdxOfficeImageReference;

// The story the .doc reader or writer is in.
enum class TdxDocContentState : uint8_t {
  MainDocument,
  Footnotes,
  HeadersFootersStory,
  HeadersFootersEnd,
  Macro,
  Comments,
  Endnotes,
  TextBoxes,
  HeaderTextBoxes,
  Final
};

// OfficeArtSpContainer: a shape record and its two property tables.
class TdxOfficeArtShapeContainer : public TdxCompositeOfficeDrawingPartBase {
public:
  static constexpr int32_t TypeCode = 0xF004;
  static constexpr int32_t PictureFrameShapeType = 75;
  static constexpr int32_t TextBoxShapeType = 202;

  explicit TdxOfficeArtShapeContainer(int32_t AShapeTypeCode = PictureFrameShapeType);
  // A body past the stream reads as a shape without properties.
  static std::unique_ptr<TdxOfficeArtShapeContainer>
  FromStream(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader);
  int32_t HeaderVersion() const override { return 15; }
  int32_t HeaderInstanceInfo() const override { return 0; }
  int32_t HeaderTypeCode() const override { return TypeCode; }

  TdxOfficeArtShapeRecord* ShapeRecord() const { return FShapeRecord; }
  TdxOfficeArtProperties* ArtProperties() const { return FArtProperties; }
  TdxOfficeArtTertiaryProperties* ArtTertiaryProperties() const { return FArtTertiaryProperties; }

  // Read only: a group's own shape states the rectangle its children's
  // anchors are measured in, a child its rectangle there.
  std::optional<TRect> GroupBounds;
  std::optional<TRect> ChildBounds;

private:
  TdxOfficeArtShapeRecord* FShapeRecord;
  TdxOfficeArtProperties* FArtProperties;
  TdxOfficeArtTertiaryProperties* FArtTertiaryProperties;
};

// A floating object's shape: a picture frame with its client anchor and
// data; a text box changes its type and adds its client text box.
class TdxOfficeArtFloatingShapeContainer : public TdxOfficeArtShapeContainer {
public:
  TdxOfficeArtFloatingShapeContainer();
};

// The group's own shape: its coordinates and a group shape record.
class TdxOfficeArtTopmostShapeContainer : public TdxOfficeDrawingPartBase {
public:
  // Headers (ALocation set) number their shapes from 2048, the main text
  // from 1024.
  explicit TdxOfficeArtTopmostShapeContainer(bool ALocation);
  int32_t HeaderVersion() const override { return 15; }
  int32_t HeaderInstanceInfo() const override { return 0; }
  int32_t HeaderTypeCode() const override { return TdxOfficeArtShapeContainer::TypeCode; }
  void WriteCore(BinaryWriter& AWriter) override;
  int64_t GetSize() override { return 40; }

  TdxOfficeArtShapeGroupCoordinateSystem CoordinateSystem;
  TdxOfficeArtShapeRecord ShapeRecord;
};

// OfficeArtSpgrContainer: group and shape containers.
class TdxOfficeArtShapeGroupContainer : public TdxCompositeOfficeDrawingPartBase {
public:
  static constexpr int32_t TypeCode = 0xF003;

  TdxOfficeArtShapeGroupContainer() = default;
  // For writing: the topmost shape first.
  explicit TdxOfficeArtShapeGroupContainer(bool ALocation);
  // Children other than groups and shapes are "Invalid OfficeArt
  // content!".
  static std::unique_ptr<TdxOfficeArtShapeGroupContainer>
  FromStream(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader, int32_t ADepth = 1);
  int32_t HeaderVersion() const override { return 15; }
  int32_t HeaderInstanceInfo() const override { return 0; }
  int32_t HeaderTypeCode() const override { return TypeCode; }
};

// OfficeArtDgContainer: the drawing record, the shapes and, in the main
// text, the page background.
class TdxOfficeArtDrawingObjectsContainerBase : public TdxCompositeOfficeDrawingPartBase {
public:
  static constexpr int32_t TypeCode = 0xF002;

  TdxOfficeArtDrawingObjectsContainerBase(bool ALocation, int32_t ADrawingId);
  // Version 15, instance 0, type 0xF002, else "Invalid OfficeArt content!".
  static void CheckHeader(const TdxOfficeArtRecordHeader& AHeader);
  int32_t HeaderVersion() const override { return 15; }
  int32_t HeaderInstanceInfo() const override { return 0; }
  int32_t HeaderTypeCode() const override { return TypeCode; }

  TdxOfficeArtFileDrawingRecord* DrawingData() const;
  TdxOfficeArtShapeGroupContainer* ShapeGroup() const;
  virtual TdxOfficeArtShapeContainer* BackgroundShape() const { return nullptr; }
  // Fills the background shape's primary table before writing.
  virtual void SetBackgroundShapeProperties() = 0;

protected:
  enum : int32_t { DrawingDataSlot, ShapeGroupSlot, BackgroundShapeSlot };
  // Reads the container's body; the children it does not take are
  // skipped.
  void Read(BinaryReader& AReader);
  // Takes the child whose header was just read; false leaves it.
  virtual bool ParseChild(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader);
  void Replace(int32_t ASlot, std::unique_ptr<TdxOfficeDrawingPartBase> AItem);
};

// The headers' drawing: no background shape.
class TdxOfficeArtDrawingObjectsContainer : public TdxOfficeArtDrawingObjectsContainerBase {
public:
  using TdxOfficeArtDrawingObjectsContainerBase::TdxOfficeArtDrawingObjectsContainerBase;
  static std::unique_ptr<TdxOfficeArtDrawingObjectsContainer> FromStream(BinaryReader& AReader);
  // The internal error.
  void SetBackgroundShapeProperties() override;
};

// The main text's drawing, with the page-background shape.
class TdxOfficeArtDrawingObjectsContainerSupportsBackgroundShape
    : public TdxOfficeArtDrawingObjectsContainerBase {
public:
  TdxOfficeArtDrawingObjectsContainerSupportsBackgroundShape(bool ALocation, int32_t ADrawingId,
                                                             int32_t AShapeIdentifier);
  static std::unique_ptr<TdxOfficeArtDrawingObjectsContainerSupportsBackgroundShape>
  FromStream(BinaryReader& AReader);
  TdxOfficeArtShapeContainer* BackgroundShape() const override;
  void SetBackgroundShapeProperties() override;

protected:
  bool ParseChild(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader) override;
};

// OfficeArtWordDrawing: a location byte (0 the main text, 1 the headers)
// and the drawing container.
class TdxOfficeArtWordDrawing {
public:
  TdxOfficeArtWordDrawing(uint8_t ALocation, int32_t ADrawingId, int32_t AShapeId);
  ~TdxOfficeArtWordDrawing();
  static std::unique_ptr<TdxOfficeArtWordDrawing> FromStream(BinaryReader& AReader);
  void Write(BinaryWriter& AWriter);

  uint8_t Location() const { return FLocation; }
  TdxOfficeArtDrawingObjectsContainerBase* DrawingObjectsContainer() const {
    return FDrawingContainer.get();
  }

private:
  TdxOfficeArtWordDrawing() = default;
  uint8_t FLocation = 0;
  std::unique_ptr<TdxOfficeArtDrawingObjectsContainerBase> FDrawingContainer;
};

// An inline picture's shape container and its pictures.
class TdxOfficeArtInlineShapeContainer {
public:
  TdxOfficeArtInlineShapeContainer();
  ~TdxOfficeArtInlineShapeContainer();
  // The ASize bytes at the reader.
  static std::unique_ptr<TdxOfficeArtInlineShapeContainer>
  FromStream(BinaryReader& AReader, int64_t ASize, const TdxOfficeArtReadContext& AContext);
  void Write(BinaryWriter& AWriter);

  TdxOfficeArtShapeContainer* ShapeContainer() const { return FShapeContainer.get(); }
  ObjectList<TdxBlipBase> Blips;

private:
  std::unique_ptr<TdxOfficeArtShapeContainer> FShapeContainer;
};

// The shapes of one drawing location by identifier; the records belong to
// their containers.
class TdxBlipsWithProperties {
public:
  // A picture shown for a group: where it lies in the group's rectangle.
  struct TGroupedPicture {
    TRect Group;
    TRect Child;
    TdxBlipBase* Blip;
  };

  std::unordered_map<int32_t, TdxBlipBase*> Blips;
  // By the group's shape identifier, for a group whose pictures stand for
  // it, in the group's order; the first one's blip is in Blips under the
  // group's identifier.
  std::unordered_map<int32_t, std::vector<TGroupedPicture>> GroupedPictures;
  std::unordered_map<int32_t, TdxOfficeArtProperties*> ShapeArtProperties;
  std::unordered_map<int32_t, TdxOfficeArtTertiaryProperties*> ShapeArtTertiaryProperties;
  std::unordered_map<int32_t, TdxOfficeArtShapeRecord*> ShapeRecords;
};

class TdxOfficeArtContent {
public:
  static constexpr int32_t MainDocumentGroupShape = 1024;
  static constexpr int32_t BackgroundShapeIdentifier = 1025;
  static constexpr int32_t HeaderGroupShape = 2048;

  TdxOfficeArtContent();
  ~TdxOfficeArtContent();

  // The content of ASize bytes at AOffset of the table stream; the
  // context's embedded reader is on the stream the pictures are in. Two
  // shapes with one identifier in one location are "Invalid Doc file".
  static std::unique_ptr<TdxOfficeArtContent> FromStream(BinaryReader& AReader, int64_t AOffset,
                                                         int64_t ASize,
                                                         const TdxOfficeArtReadContext& AContext);
  void Write(BinaryWriter& AWriter, BinaryWriter& AEmbeddedWriter);

  TdxOfficeArtDrawingContainer* DrawingContainer() const { return FDrawingContainer.get(); }
  const ObjectList<TdxOfficeArtWordDrawing>& Drawings() const { return FDrawings; }
  // Made on first use: the main text's drawing first.
  TdxOfficeArtWordDrawing* MainDocumentDrawing();
  TdxOfficeArtWordDrawing* HeaderDrawing();
  const TdxBlipsWithProperties& MainDocumentBlips() const { return FMainDocumentBlips; }
  const TdxBlipsWithProperties& HeadersBlips() const { return FHeadersBlips; }
  // The picture store's entry a shape's picture index names, counted from
  // 1; nil for 0 or an index past the store.
  TdxBlipBase* StoreBlip(int32_t ABlipIndex) const;

  void SetPageBackColor(TdxAlphaColor APageBackColor);
  // Nothing outside the main text and the headers.
  void InsertPictureFloatingObject(const TdxOfficeImageReference& AImage, TdxDocContentState AState,
                                   int32_t AShapeIdentifier, TdxFloatingObjectAnchorRun& ARun,
                                   TdxDocumentModelUnitConverter& AUnitConverter);
  void InsertTextBoxFloatingObject(TdxDocContentState AState, int32_t AShapeIdentifier,
                                   int32_t ATextIdentifier, TdxFloatingObjectAnchorRun& ARun,
                                   TdxDocumentModelUnitConverter& AUnitConverter);
  // The internal error for a story without a drawing.
  TdxOfficeArtWordDrawing* GetDrawingByState(TdxDocContentState AState);

private:
  TdxOfficeArtFloatingShapeContainer* CreateShapeContainer(TdxDocContentState AState,
                                                           int32_t AShapeIdentifier);
  void InitializeArtProperties(TdxOfficeArtShapeContainer& AShape, TdxFloatingObjectAnchorRun& ARun,
                               TdxDocumentModelUnitConverter& AUnitConverter);
  void IndexShapes(const TdxCompositeOfficeDrawingPartBase& AGroup, TdxBlipsWithProperties& AIndex,
                   int32_t ADepth);
  void IndexGroupPicture(const TdxOfficeArtShapeGroupContainer& AGroup,
                         TdxBlipsWithProperties& AIndex);
  void CollectGroupPictures(const TdxOfficeArtShapeGroupContainer& AGroup, const TRect& ATarget,
                            std::vector<TdxBlipsWithProperties::TGroupedPicture>& APictures) const;

  std::unique_ptr<TdxOfficeArtDrawingContainer> FDrawingContainer;
  ObjectList<TdxOfficeArtWordDrawing> FDrawings;
  TdxOfficeArtWordDrawing* FMainDocumentDrawing = nullptr;
  TdxOfficeArtWordDrawing* FHeaderDrawing = nullptr;
  TdxBlipsWithProperties FMainDocumentBlips;
  TdxBlipsWithProperties FHeadersBlips;
};

} // namespace zendrel
