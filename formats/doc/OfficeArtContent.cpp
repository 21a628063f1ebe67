/*
 * Models the drawing layer of a document as a tree of records that can be read from a stream or
 * built from floating objects and written back. Containers create default records in fixed slots,
 * and reading replaces the record in a slot, so accessors can cast by position. After reading, the
 * shapes of each drawing are indexed by shape identifier, with headers and main text apart, and
 * linked to pictures through one-based indexes into a shared picture store. For export, inserting
 * a picture or text box creates the story's drawing on demand, adds a shape to its group and fills
 * its property tables; the store is written first and the drawings after it.
 */
#include "formats/doc/OfficeArtContent.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/OfficeImage.h"
#include "formats/doc/DocBlips.h"
#include "formats/doc/DocImporter.h"
#include "platform/core/ReaderLimits.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// The page background: a rectangle.
constexpr int32_t RectangleShapeType = 1;
constexpr int32_t BackgroundLineWidth = 9525;
constexpr int32_t BackgroundBlackWhiteMode = 9;

// The records of a group's rectangle and of a child's rectangle in it.
constexpr int32_t GroupBoundsTypeCode = 0xF009;
constexpr int32_t ChildBoundsTypeCode = 0xF00F;

// Takes 16 bytes, in the order left, top, right, bottom. The caller checks that the record is that
// long.
TRect ReadRect(BinaryReader& AReader) {
  TRect result;
  for (int32_t* side : {&result.Left, &result.Top, &result.Right, &result.Bottom})
    *side = AReader.ReadInt32();
  return result;
}

// The header of the next child of a body ending at AEnd.
TdxOfficeArtRecordHeader ReadChildHeader(BinaryReader& AReader, int64_t AEnd) {
  // A remainder too short for a header would make the read run on into the record after the
  // parent, so it is rejected first.
  if (AEnd - AReader.BaseStream().Position() < TdxOfficeArtRecordHeader::Size)
    ThrowInvalidOfficeArtContent();
  return TdxOfficeArtRecordHeader::FromStream(AReader);
}

// The end of the body of a container whose header was just read.
int64_t BodyEnd(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader) {
  return ChildRecordEnd(AReader, AHeader, AReader.BaseStream().Size());
}

// Clone returns a more general pointer, so ownership is released and taken up again under the
// derived type. The caller's image stays its own, and the copy can go to the picture store.
std::unique_ptr<TdxOfficeImageReference> CopyOf(const TdxOfficeImageReference& AImage) {
  return std::unique_ptr<TdxOfficeImageReference>(
      static_cast<TdxOfficeImageReference*>(AImage.Clone().release()));
}

// Properties are appended, so the table keeps them in the order of the calls, and a second call
// with the same type adds a second property.
template <class TProperty>
void AddProperty(TdxOfficeArtPropertiesBase& ATable, int32_t AValue) {
  auto property = std::make_unique<TProperty>();
  property->Value = AValue;
  ATable.Properties.push_back(std::move(property));
}

template <class TProperty>
void AddDefault(TdxOfficeArtPropertiesBase& ATable) {
  ATable.Properties.push_back(std::make_unique<TProperty>());
}

// The MS-ODRAW position codes of the model's references and alignments.
uint8_t GetPosRelH(TdxRichEditShapeRelativeHorizontalPosition AValue) {
  using T = TdxRichEditShapeRelativeHorizontalPosition;
  // Every reference without a case of its own, a column for instance, is written as 2, the code
  // for the surrounding text.
  switch (AValue) {
  case T::Page:
    return 1;
  case T::Character:
    return 3;
  case T::Margin:
    return 0;
  default:
    return 2;
  }
}

uint8_t GetPosRelV(TdxRichEditShapeRelativeVerticalPosition AValue) {
  using T = TdxRichEditShapeRelativeVerticalPosition;
  switch (AValue) {
  case T::Page:
    return 1;
  case T::Line:
    return 3;
  case T::Margin:
    return 0;
  default:
    return 2;
  }
}

// The alignments and the msoph and msopv codes share their order.
uint8_t GetPosH(TdxRichEditShapeHorizontalAlignment AValue) {
  // The value is cast without a table, so reordering the enumeration would change the codes that
  // are written.
  return static_cast<uint8_t>(AValue);
}
uint8_t GetPosV(TdxRichEditShapeVerticalAlignment AValue) {
  return static_cast<uint8_t>(AValue);
}

// Relative sizes and percent positions of the object; no wrap distances.
void ApplyFloatingObjectDistancesProperties(TdxOfficeArtProperties& AArtProperties,
                                            TdxOfficeArtTertiaryProperties& ATertiary,
                                            TdxFloatingObjectProperties* AProperties) {
  // The pointer is stored even when it is null; the tertiary table then keeps its defaults.
  AArtProperties.FloatingObjectProperties = AProperties;
  if (!AProperties)
    return;
  const TdxFloatingObjectProperties& p = *AProperties;
  if (p.UseRelativeHorizontalSize()) {
    ATertiary.UseRelativeWidth = true;
    ATertiary.SizeRelH = static_cast<TdxOfficeArtRelativeFrom>(p.RelativeHorizontalSize().FFrom);
    // The model's value is a hundred times the stored one: 50000 becomes 500.
    ATertiary.PctHoriz = p.RelativeHorizontalSize().FWidth / 100;
  }
  if (p.UseRelativeVerticalSize()) {
    ATertiary.UseRelativeHeight = true;
    ATertiary.SizeRelV = static_cast<TdxOfficeArtRelativeFrom>(p.RelativeVerticalSize().FFrom);
    ATertiary.PctVert = p.RelativeVerticalSize().FHeight / 100;
  }
  if (p.UseHorizontalPositionAlignment()) {
    ATertiary.PosRelH = GetPosRelH(p.HorizontalPositionType());
    ATertiary.PosH = GetPosH(p.HorizontalPositionAlignment());
    ATertiary.UsePosH = true;
  }
  if (p.UseVerticalPositionAlignment()) {
    ATertiary.PosRelV = GetPosRelV(p.VerticalPositionType());
    ATertiary.PosV = GetPosV(p.VerticalPositionAlignment());
    ATertiary.UsePosV = true;
  }
  // Percent offsets come after the alignments because both write the same position fields. An
  // alignment other than None wins, and a percentage of 0 counts as not set, so the axis keeps
  // what the alignment block left there.
  if (p.UsePercentOffset()) {
    if (p.PercentHorizontalOffset() != 0 &&
        (!p.UseHorizontalPositionAlignment() ||
         p.HorizontalPositionAlignment() == TdxRichEditShapeHorizontalAlignment::None)) {
      ATertiary.PctHorizPos = p.PercentHorizontalOffset() / 100;
      ATertiary.PosRelH = GetPosRelH(p.HorizontalPositionType());
      // Code 0 stands for no alignment, which leaves the percentage to place the object.
      ATertiary.PosH = 0;
      ATertiary.UsePosH = true;
    }
    if (p.PercentVerticalOffset() != 0 &&
        (!p.UseVerticalPositionAlignment() ||
         p.VerticalPositionAlignment() == TdxRichEditShapeVerticalAlignment::None)) {
      ATertiary.PctVertPos = p.PercentVerticalOffset() / 100;
      ATertiary.PosRelV = GetPosRelV(p.VerticalPositionType());
      ATertiary.PosV = 0;
      ATertiary.UsePosV = true;
    }
  }
}

} // namespace

// ---- Shape containers -------------------------------------------------------

TdxOfficeArtShapeContainer::TdxOfficeArtShapeContainer(int32_t AShapeTypeCode) {
  // The order of these three additions fixes the slots: 0 for the shape record, 1 for the
  // properties, 2 for the tertiary properties. FromStream replaces items by these numbers. Items
  // owns the records; the three members only point into it.
  FShapeRecord = static_cast<TdxOfficeArtShapeRecord*>(
      Items.Add(std::make_unique<TdxOfficeArtShapeRecord>(AShapeTypeCode)));
  FArtProperties =
      static_cast<TdxOfficeArtProperties*>(Items.Add(std::make_unique<TdxOfficeArtProperties>()));
  FArtTertiaryProperties = static_cast<TdxOfficeArtTertiaryProperties*>(
      Items.Add(std::make_unique<TdxOfficeArtTertiaryProperties>(false)));
}

std::unique_ptr<TdxOfficeArtShapeContainer>
TdxOfficeArtShapeContainer::FromStream(BinaryReader& AReader,
                                       const TdxOfficeArtRecordHeader& AHeader) {
  // Starts from a container with default records, so a record that the stream lacks still has a
  // usable object behind its accessor.
  auto result = std::make_unique<TdxOfficeArtShapeContainer>();
  Stream& stream = AReader.BaseStream();
  const int64_t end = stream.Position() + AHeader.Length;
  // A body that runs past the stream gives the default shape here instead of an exception. The
  // stream is then still at the start of the body, so callers set the position themselves
  // afterwards.
  if (end > stream.Size())
    return result;
  while (stream.Position() < end) {
    const TdxOfficeArtRecordHeader child = ReadChildHeader(AReader, end);
    const int64_t childEnd = ChildRecordEnd(AReader, child, end);
    switch (child.TypeCode) {
    case TdxOfficeArtShapeRecord::TypeCode:
      // The record's reader is not given the header, so the length is checked here: the shape
      // identifier and the flags take 4 bytes each.
      if (child.Length < 8)
        ThrowInvalidOfficeArtContent();
      // ReplaceItem puts a new object in the slot, so the cached pointer has to be renewed with
      // it. When a record type occurs twice, the last one counts.
      result->FShapeRecord = static_cast<TdxOfficeArtShapeRecord*>(
          result->ReplaceItem(0, TdxOfficeArtShapeRecord::FromStream(AReader)));
      break;
    case TdxOfficeArtProperties::TypeCode:
      result->FArtProperties = static_cast<TdxOfficeArtProperties*>(
          result->ReplaceItem(1, TdxOfficeArtProperties::FromStream(AReader, child)));
      break;
    case TdxOfficeArtTertiaryProperties::TypeCode:
      result->FArtTertiaryProperties = static_cast<TdxOfficeArtTertiaryProperties*>(
          result->ReplaceItem(2, TdxOfficeArtTertiaryProperties::FromStream(AReader, child)));
      break;
    case GroupBoundsTypeCode:
    case ChildBoundsTypeCode:
      // A rectangle needs four 4-byte numbers. A shorter record is skipped and leaves the bounds
      // unset, and a shape without them is passed over when group pictures are collected.
      if (child.Length >= 16)
        (child.TypeCode == GroupBoundsTypeCode ? result->GroupBounds : result->ChildBounds) =
            ReadRect(AReader);
      break;
    default:
      break;
    }
    // Moves to the end that the header states, however much the reader consumed. This also skips
    // records of unknown types and bounds records that were too short.
    stream.SetPosition(childEnd);
  }
  return result;
}

TdxOfficeArtFloatingShapeContainer::TdxOfficeArtFloatingShapeContainer()
    : TdxOfficeArtShapeContainer(PictureFrameShapeType) {
  // The anchor and client data follow the three base records, which must keep slots 0 to 2.
  Items.Add(std::make_unique<TdxOfficeClientAnchor>());
  Items.Add(std::make_unique<TdxOfficeClientData>());
}

// ALocation is true for the drawing of headers and footers and false for the main text; it selects
// the identifier of the group's own shape. The patriarch flag marks the outermost group of a
// drawing.
TdxOfficeArtTopmostShapeContainer::TdxOfficeArtTopmostShapeContainer(bool ALocation) {
  ShapeRecord.ShapeIdentifier = ALocation ? TdxOfficeArtContent::HeaderGroupShape
                                          : TdxOfficeArtContent::MainDocumentGroupShape;
  ShapeRecord.Flags =
      TdxOfficeArtShapeRecord::IsGroupFlag | TdxOfficeArtShapeRecord::IsPatriarchFlag;
}

void TdxOfficeArtTopmostShapeContainer::WriteCore(BinaryWriter& AWriter) {
  CoordinateSystem.Write(AWriter);
  ShapeRecord.Write(AWriter);
}

// A group built for export has its own topmost shape as item 0, and inserted shapes follow it.
// CreateShapeContainer counts that first item as a shape too.
TdxOfficeArtShapeGroupContainer::TdxOfficeArtShapeGroupContainer(bool ALocation) {
  Items.Add(std::make_unique<TdxOfficeArtTopmostShapeContainer>(ALocation));
}

std::unique_ptr<TdxOfficeArtShapeGroupContainer> TdxOfficeArtShapeGroupContainer::FromStream(
    BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader, int32_t ADepth) {
  // Groups can nest, and each level recurses once. The limit stops a deeply nested stream from
  // exhausting the call stack.
  if (ADepth > ReaderLimits::DocDrawingDepth)
    ThrowInvalidOfficeArtContent();
  auto result = std::make_unique<TdxOfficeArtShapeGroupContainer>();
  Stream& stream = AReader.BaseStream();
  const int64_t end = BodyEnd(AReader, AHeader);
  while (stream.Position() < end) {
    const TdxOfficeArtRecordHeader child = ReadChildHeader(AReader, end);
    const int64_t childEnd = ChildRecordEnd(AReader, child, end);
    // Children are appended in stream order, which the picture lookup needs: it takes item 0 as
    // the group's own shape. Unlike in a shape container, a record of another type is an error
    // here.
    if (child.TypeCode == TypeCode)
      result->Items.Add(FromStream(AReader, child, ADepth + 1));
    else if (child.TypeCode == TdxOfficeArtShapeContainer::TypeCode)
      result->Items.Add(TdxOfficeArtShapeContainer::FromStream(AReader, child));
    else
      ThrowInvalidOfficeArtContent();
    stream.SetPosition(childEnd);
  }
  return result;
}

// ---- Drawing containers -----------------------------------------------------

TdxOfficeArtDrawingObjectsContainerBase::TdxOfficeArtDrawingObjectsContainerBase(
    bool ALocation, int32_t ADrawingId) {
  // The order must match DrawingDataSlot and ShapeGroupSlot, through which the accessors cast
  // without a check. A derived class may only append after these two.
  Items.Add(std::make_unique<TdxOfficeArtFileDrawingRecord>(ADrawingId));
  Items.Add(std::make_unique<TdxOfficeArtShapeGroupContainer>(ALocation));
}

void TdxOfficeArtDrawingObjectsContainerBase::CheckHeader(const TdxOfficeArtRecordHeader& AHeader) {
  // Version 15 is the mark of a container record in MS-ODRAW; this one must also have instance 0.
  if (AHeader.Version != 15 || AHeader.InstanceInfo != 0 || AHeader.TypeCode != TypeCode)
    ThrowInvalidOfficeArtContent();
}

TdxOfficeArtFileDrawingRecord* TdxOfficeArtDrawingObjectsContainerBase::DrawingData() const {
  return static_cast<TdxOfficeArtFileDrawingRecord*>(Items[DrawingDataSlot]);
}

TdxOfficeArtShapeGroupContainer* TdxOfficeArtDrawingObjectsContainerBase::ShapeGroup() const {
  return static_cast<TdxOfficeArtShapeGroupContainer*>(Items[ShapeGroupSlot]);
}

// Reads the container over the defaults that the constructor made: each known child replaces the
// item in its slot, and a child that is absent leaves the default there.
void TdxOfficeArtDrawingObjectsContainerBase::Read(BinaryReader& AReader) {
  const TdxOfficeArtRecordHeader header = TdxOfficeArtRecordHeader::FromStream(AReader);
  CheckHeader(header);
  Stream& stream = AReader.BaseStream();
  const int64_t end = BodyEnd(AReader, header);
  while (stream.Position() < end) {
    const TdxOfficeArtRecordHeader child = ReadChildHeader(AReader, end);
    const int64_t childEnd = ChildRecordEnd(AReader, child, end);
    // The result is not needed: a child that ParseChild does not know is skipped by the next line.
    ParseChild(AReader, child);
    stream.SetPosition(childEnd);
  }
}

bool TdxOfficeArtDrawingObjectsContainerBase::ParseChild(BinaryReader& AReader,
                                                         const TdxOfficeArtRecordHeader& AHeader) {
  if (AHeader.TypeCode == TdxOfficeArtFileDrawingRecord::TypeCode) {
    ReplaceItem(DrawingDataSlot, TdxOfficeArtFileDrawingRecord::FromStream(AReader, AHeader));
    return true;
  }
  if (AHeader.TypeCode == TdxOfficeArtShapeGroupContainer::TypeCode) {
    ReplaceItem(ShapeGroupSlot, TdxOfficeArtShapeGroupContainer::FromStream(AReader, AHeader));
    return true;
  }
  return false;
}

std::unique_ptr<TdxOfficeArtDrawingObjectsContainer>
TdxOfficeArtDrawingObjectsContainer::FromStream(BinaryReader& AReader) {
  // The drawing identifier 0 is only a starting value; a drawing record in the stream replaces the
  // whole record that holds it.
  auto result = std::make_unique<TdxOfficeArtDrawingObjectsContainer>(true, 0);
  result->Read(AReader);
  return result;
}

// A header drawing has no background shape, so asking for its properties is an error in the
// calling code, not in the document.
void TdxOfficeArtDrawingObjectsContainer::SetBackgroundShapeProperties() {
  throw TdxInternalException();
}

TdxOfficeArtDrawingObjectsContainerSupportsBackgroundShape::
    TdxOfficeArtDrawingObjectsContainerSupportsBackgroundShape(bool ALocation, int32_t ADrawingId,
                                                               int32_t AShapeIdentifier)
    : TdxOfficeArtDrawingObjectsContainerBase(ALocation, ADrawingId) {
  // The background is a shape beside the group, not in it, and becomes the third item, at
  // BackgroundShapeSlot. Since IndexShapes starts from the group, the background does not appear
  // among the indexed shapes.
  auto background = std::make_unique<TdxOfficeArtShapeContainer>(RectangleShapeType);
  background->ShapeRecord()->SetFlag(TdxOfficeArtShapeRecord::IsBackgroundFlag, true);
  background->ShapeRecord()->ShapeIdentifier = AShapeIdentifier;
  background->Items.Add(std::make_unique<TdxOfficeClientData>());
  Items.Add(std::move(background));
}

std::unique_ptr<TdxOfficeArtDrawingObjectsContainerSupportsBackgroundShape>
TdxOfficeArtDrawingObjectsContainerSupportsBackgroundShape::FromStream(BinaryReader& AReader) {
  auto result =
      std::make_unique<TdxOfficeArtDrawingObjectsContainerSupportsBackgroundShape>(false, 0, 0);
  result->Read(AReader);
  return result;
}

TdxOfficeArtShapeContainer*
TdxOfficeArtDrawingObjectsContainerSupportsBackgroundShape::BackgroundShape() const {
  return static_cast<TdxOfficeArtShapeContainer*>(Items[BackgroundShapeSlot]);
}

bool TdxOfficeArtDrawingObjectsContainerSupportsBackgroundShape::ParseChild(
    BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader) {
  // A shape container directly under the drawing is the background, because the other shapes lie
  // inside the group. All other records go to the base class.
  if (AHeader.TypeCode == TdxOfficeArtShapeContainer::TypeCode) {
    ReplaceItem(BackgroundShapeSlot, TdxOfficeArtShapeContainer::FromStream(AReader, AHeader));
    return true;
  }
  return TdxOfficeArtDrawingObjectsContainerBase::ParseChild(AReader, AHeader);
}

// Turns the colour stored in the table into property records. Each call appends a full set, so it
// belongs once in the life of a drawing, after the colour has been set.
void TdxOfficeArtDrawingObjectsContainerSupportsBackgroundShape::SetBackgroundShapeProperties() {
  TdxOfficeArtProperties& table = *BackgroundShape()->ArtProperties();
  // A colour of 0 means that none was set, so no fill is written; the line, mode, shape and name
  // properties are added either way.
  if (table.FillColor != 0) {
    auto fill = std::make_unique<TdxDrawingFillColor>();
    fill->ColorRecord = TdxOfficeColorRecord::FromColor(table.FillColor);
    table.Properties.push_back(std::move(fill));
    AddDefault<TdxDrawingFillStyleBooleanProperties>(table);
  }
  AddProperty<TdxDrawingLineWidth>(table, BackgroundLineWidth);
  AddDefault<TdxDrawingLineStyleBooleanProperties>(table);
  AddProperty<TdxDrawingBlackWhiteMode>(table, BackgroundBlackWhiteMode);
  AddDefault<TdxDrawingShapeBooleanProperties>(table);
  AddDefault<TdxDrawingShapeName>(table);
}

TdxOfficeArtWordDrawing::TdxOfficeArtWordDrawing(uint8_t ALocation, int32_t ADrawingId,
                                                 int32_t AShapeId)
    : FLocation(ALocation) {
  // Only the main text, location 0, gets a container with a background shape; AShapeId is the
  // identifier of that shape and is not used for headers.
  if (ALocation != 0)
    FDrawingContainer = std::make_unique<TdxOfficeArtDrawingObjectsContainer>(true, ADrawingId);
  else
    FDrawingContainer =
        std::make_unique<TdxOfficeArtDrawingObjectsContainerSupportsBackgroundShape>(
            false, ADrawingId, AShapeId);
}

TdxOfficeArtWordDrawing::~TdxOfficeArtWordDrawing() = default;

std::unique_ptr<TdxOfficeArtWordDrawing>
TdxOfficeArtWordDrawing::FromStream(BinaryReader& AReader) {
  Stream& stream = AReader.BaseStream();
  if (stream.Position() >= stream.Size())
    ThrowInvalidOfficeArtContent();
  std::unique_ptr<TdxOfficeArtWordDrawing> result(new TdxOfficeArtWordDrawing());
  result->FLocation = AReader.ReadByte();
  // The location byte must be read first because it decides which container class parses the rest,
  // and with it whether a shape beside the group is accepted as the background.
  if (result->FLocation != 0)
    result->FDrawingContainer = TdxOfficeArtDrawingObjectsContainer::FromStream(AReader);
  else
    result->FDrawingContainer =
        TdxOfficeArtDrawingObjectsContainerSupportsBackgroundShape::FromStream(AReader);
  return result;
}

// Mirrors FromStream: the location byte, then the container.
void TdxOfficeArtWordDrawing::Write(BinaryWriter& AWriter) {
  AWriter.WriteByte(FLocation);
  FDrawingContainer->Write(AWriter);
}

// ---- Inline shape container -------------------------------------------------

TdxOfficeArtInlineShapeContainer::TdxOfficeArtInlineShapeContainer()
    : FShapeContainer(std::make_unique<TdxOfficeArtShapeContainer>()) {}

TdxOfficeArtInlineShapeContainer::~TdxOfficeArtInlineShapeContainer() = default;

// ASize covers the shape container and the pictures stored directly behind it; what the shape
// leaves of it is read as pictures.
std::unique_ptr<TdxOfficeArtInlineShapeContainer>
TdxOfficeArtInlineShapeContainer::FromStream(BinaryReader& AReader, int64_t ASize,
                                             const TdxOfficeArtReadContext& AContext) {
  Stream& stream = AReader.BaseStream();
  const int64_t end = stream.Position() + ASize;
  if (ASize < 0 || end > stream.Size())
    ThrowInvalidOfficeArtContent();
  auto result = std::make_unique<TdxOfficeArtInlineShapeContainer>();
  const TdxOfficeArtRecordHeader header = ReadChildHeader(AReader, end);
  const int64_t shapeEnd = ChildRecordEnd(AReader, header, end);
  result->FShapeContainer = TdxOfficeArtShapeContainer::FromStream(AReader, header);
  // The shape reader can return before it reaches the end of its body, so the position is set
  // here; the pictures would otherwise be read from the middle of the shape.
  stream.SetPosition(shapeEnd);
  result->Blips = ReadBlips(AReader, end, AContext);
  return result;
}

void TdxOfficeArtInlineShapeContainer::Write(BinaryWriter& AWriter) {
  FShapeContainer->Write(AWriter);
  for (int32_t i = 0; i < Blips.Count(); ++i)
    Blips[i]->Write(AWriter);
}

// ---- Content ----------------------------------------------------------------

TdxOfficeArtContent::TdxOfficeArtContent()
    : FDrawingContainer(std::make_unique<TdxOfficeArtDrawingContainer>()) {}

TdxOfficeArtContent::~TdxOfficeArtContent() = default;

std::unique_ptr<TdxOfficeArtContent>
TdxOfficeArtContent::FromStream(BinaryReader& AReader, int64_t AOffset, int64_t ASize,
                                const TdxOfficeArtReadContext& AContext) {
  Stream& stream = AReader.BaseStream();
  // The size is compared with what is left after the offset instead of adding the two, so a huge
  // size cannot overflow the sum. The earlier test of the offset keeps the difference from being
  // negative.
  if (AOffset < 0 || ASize < 0 || AOffset > stream.Size() || ASize > stream.Size() - AOffset)
    TdxDocImporter::ThrowInvalidDocFile();
  auto result = std::make_unique<TdxOfficeArtContent>();
  stream.SetPosition(AOffset);
  result->FDrawingContainer = TdxOfficeArtDrawingContainer::FromStream(AReader, AContext);
  // The rest of the block is a sequence of drawings, each opened by its location byte.
  while (stream.Position() < AOffset + ASize)
    result->FDrawings.Add(TdxOfficeArtWordDrawing::FromStream(AReader));
  // Indexing waits until the picture store and the drawings are complete, because shapes refer to
  // pictures by index. Each location has its own index, so an identifier may occur once in the
  // headers and once in the main text.
  for (int32_t i = 0; i < result->FDrawings.Count(); ++i) {
    const TdxOfficeArtWordDrawing& drawing = *result->FDrawings[i];
    result->IndexShapes(
        *drawing.DrawingObjectsContainer()->ShapeGroup(),
        drawing.Location() != 0 ? result->FHeadersBlips : result->FMainDocumentBlips, 1);
  }
  return result;
}

// Walks the group depth first and records each shape under its identifier. The index points to
// records that the drawings own, so it is valid only as long as they are.
void TdxOfficeArtContent::IndexShapes(const TdxCompositeOfficeDrawingPartBase& AGroup,
                                      TdxBlipsWithProperties& AIndex, int32_t ADepth) {
  if (ADepth > ReaderLimits::DocDrawingDepth)
    ThrowInvalidOfficeArtContent();
  for (int32_t i = 0; i < AGroup.Items.Count(); ++i) {
    TdxOfficeDrawingPartBase* item = AGroup.Items[i];
    if (auto* shape = dynamic_cast<TdxOfficeArtShapeContainer*>(item)) {
      const int32_t id = shape->ShapeRecord()->ShapeIdentifier;
      const int32_t blip = shape->ArtProperties()->BlipIndex;
      // An identifier that occurs twice in the same index makes the document invalid, as an anchor
      // in the text could not tell the two shapes apart.
      if (!AIndex.ShapeRecords.emplace(id, shape->ShapeRecord()).second)
        TdxDocImporter::ThrowInvalidDocFile();
      // A shape without a picture is still indexed; it just has no entry in Blips.
      if (TdxBlipBase* stored = StoreBlip(blip))
        AIndex.Blips.emplace(id, stored);
      AIndex.ShapeArtProperties.emplace(id, shape->ArtProperties());
      AIndex.ShapeArtTertiaryProperties.emplace(id, shape->ArtTertiaryProperties());
    } else if (auto* group = dynamic_cast<TdxOfficeArtShapeGroupContainer*>(item)) {
      // The members go first, so that the group's own shape is already indexed and
      // IndexGroupPicture can see whether it has a picture. The drawing's outermost group enters
      // from outside and gets no group picture.
      IndexShapes(*group, AIndex, ADepth + 1);
      IndexGroupPicture(*group, AIndex);
    }
  }
}

namespace {

// ARect of the coordinates ASource as it lies in ATarget.
TRect MapRect(const TRect& ARect, const TRect& ASource, const TRect& ATarget) {
  // An empty source rectangle gives no scale and would mean division by zero, so the whole target
  // is used.
  if (ASource.Width() <= 0 || ASource.Height() <= 0)
    return ATarget;
  const auto map = [](int32_t AValue, int32_t AFrom, int32_t AFromSize, int32_t ATo,
                      int32_t AToSize) {
    // Scales the distance from the source edge and adds the target edge: 150 in a source of 100 to
    // 300, mapped to 1000 to 1400, gives 1000 + 50 * 400 / 200 = 1100. The product is formed in 64
    // bits, and the result is clamped before it is narrowed.
    return static_cast<int32_t>(std::clamp<int64_t>(
        ATo + (int64_t{AValue} - AFrom) * AToSize / AFromSize, INT32_MIN, INT32_MAX));
  };
  return {map(ARect.Left, ASource.Left, ASource.Width(), ATarget.Left, ATarget.Width()),
          map(ARect.Top, ASource.Top, ASource.Height(), ATarget.Top, ATarget.Height()),
          map(ARect.Right, ASource.Left, ASource.Width(), ATarget.Left, ATarget.Width()),
          map(ARect.Bottom, ASource.Top, ASource.Height(), ATarget.Top, ATarget.Height())};
}

} // namespace

// A group is anchored in the text by its own shape, which holds no
// picture: the pictures among its shapes, and among the shapes of the
// groups inside it, are shown for it, each where it lies in the group.
void TdxOfficeArtContent::IndexGroupPicture(const TdxOfficeArtShapeGroupContainer& AGroup,
                                            TdxBlipsWithProperties& AIndex) {
  if (AGroup.Items.Empty())
    return;
  const auto* own = dynamic_cast<const TdxOfficeArtShapeContainer*>(AGroup.Items[0]);
  // Without the group's coordinate rectangle its members cannot be placed, so the group then shows
  // nothing.
  if (!own || !own->GroupBounds)
    return;
  const int32_t id = own->ShapeRecord()->ShapeIdentifier;
  // A picture of the group's own shape takes precedence over those of its members.
  if (AIndex.Blips.count(id) != 0)
    return;
  std::vector<TdxBlipsWithProperties::TGroupedPicture> pictures;
  // The group's own rectangle serves as the target, so direct members keep their coordinates and
  // only nested groups are rescaled.
  CollectGroupPictures(AGroup, *own->GroupBounds, pictures);
  if (pictures.empty())
    return;
  for (TdxBlipsWithProperties::TGroupedPicture& picture : pictures)
    picture.Group = *own->GroupBounds;
  // Blips holds one picture per identifier, so it gets the first; GroupedPictures holds the full
  // list. The first is read before the list is moved away.
  AIndex.Blips.emplace(id, pictures.front().Blip);
  AIndex.GroupedPictures.emplace(id, std::move(pictures));
}

// The pictures of AGroup, their rectangles in the coordinates of the
// outermost group, where AGroup's own rectangle is ATarget.
void TdxOfficeArtContent::CollectGroupPictures(
    const TdxOfficeArtShapeGroupContainer& AGroup, const TRect& ATarget,
    std::vector<TdxBlipsWithProperties::TGroupedPicture>& APictures) const {
  // The group must have at least one item; both callers test that before the call.
  const auto* own = dynamic_cast<const TdxOfficeArtShapeContainer*>(AGroup.Items[0]);
  if (!own || !own->GroupBounds)
    return;
  const TRect& inner = *own->GroupBounds;
  // Item 0 is the group's own shape and not a member, so the loop starts at 1.
  for (int32_t i = 1; i < AGroup.Items.Count(); ++i) {
    TdxOfficeDrawingPartBase* item = AGroup.Items[i];
    if (const auto* shape = dynamic_cast<const TdxOfficeArtShapeContainer*>(item)) {
      if (!shape->ChildBounds)
        continue;
      // The first field, the outer group's rectangle, stays empty here; IndexGroupPicture fills it
      // in once the list is complete.
      if (TdxBlipBase* blip = StoreBlip(shape->ArtProperties()->BlipIndex))
        APictures.push_back({{}, MapRect(*shape->ChildBounds, inner, ATarget), blip});
    } else if (const auto* group = dynamic_cast<const TdxOfficeArtShapeGroupContainer*>(item)) {
      if (group->Items.Empty())
        continue;
      const auto* nested = dynamic_cast<const TdxOfficeArtShapeContainer*>(group->Items[0]);
      // A nested group's place in its parent is the child rectangle of its first shape. If that
      // lies at 1000 to 1200 and the nested coordinates run from 0 to 100, a member at 50 ends up
      // at 1100. A nested group without the rectangle is left out with all its pictures.
      if (nested && nested->ChildBounds)
        CollectGroupPictures(*group, MapRect(*nested->ChildBounds, inner, ATarget), APictures);
    }
  }
}

TdxBlipBase* TdxOfficeArtContent::StoreBlip(int32_t ABlipIndex) const {
  const ObjectList<TdxBlipBase>& store = FDrawingContainer->BlipContainer()->Blips;
  // Picture indexes start at 1, and 0 means no picture. In a store of 3, index 3 gives the last
  // entry and 4 gives null.
  return ABlipIndex > 0 && ABlipIndex <= store.Count() ? store[ABlipIndex - 1] : nullptr;
}

TdxOfficeArtWordDrawing* TdxOfficeArtContent::MainDocumentDrawing() {
  // The drawing is created on first use; its identifier is its place in the list counted from 1.
  if (!FMainDocumentDrawing)
    FMainDocumentDrawing = FDrawings.Add(std::make_unique<TdxOfficeArtWordDrawing>(
        0, FDrawings.Count() + 1, BackgroundShapeIdentifier));
  return FMainDocumentDrawing;
}

TdxOfficeArtWordDrawing* TdxOfficeArtContent::HeaderDrawing() {
  // The main drawing is created first, even when only headers have objects, so that it takes
  // identifier 1 and is written before the header drawing, which gets 2.
  MainDocumentDrawing();
  if (!FHeaderDrawing)
    FHeaderDrawing = FDrawings.Add(
        std::make_unique<TdxOfficeArtWordDrawing>(1, FDrawings.Count() + 1, HeaderGroupShape));
  return FHeaderDrawing;
}

// Only stores the colour, creating the main drawing if needed; SetBackgroundShapeProperties makes
// the property records from it.
void TdxOfficeArtContent::SetPageBackColor(TdxAlphaColor APageBackColor) {
  MainDocumentDrawing()->DrawingObjectsContainer()->BackgroundShape()->ArtProperties()->FillColor =
      APageBackColor;
}

TdxOfficeArtWordDrawing* TdxOfficeArtContent::GetDrawingByState(TdxDocContentState AState) {
  if (AState == TdxDocContentState::MainDocument)
    return MainDocumentDrawing();
  if (AState == TdxDocContentState::HeadersFootersStory)
    return HeaderDrawing();
  // Other stories have no drawing. The insert methods test StoryHasDrawing first and so do not get
  // here.
  throw TdxInternalException();
}

TdxOfficeArtFloatingShapeContainer*
TdxOfficeArtContent::CreateShapeContainer(TdxDocContentState AState, int32_t AShapeIdentifier) {
  TdxOfficeArtDrawingObjectsContainerBase& drawing =
      *GetDrawingByState(AState)->DrawingObjectsContainer();
  TdxOfficeArtShapeGroupContainer& group = *drawing.ShapeGroup();
  auto* shape = static_cast<TdxOfficeArtFloatingShapeContainer*>(
      group.Items.Add(std::make_unique<TdxOfficeArtFloatingShapeContainer>()));
  shape->ShapeRecord()->ShapeIdentifier = AShapeIdentifier;
  // Takes the identifier of the latest call, not the highest one so far.
  drawing.DrawingData()->LastShapeIdentifier = AShapeIdentifier;
  // The count includes the group's own shape, so it is 2 after the first insertion.
  drawing.DrawingData()->NumberOfShapes = group.Items.Count();
  return shape;
}

void TdxOfficeArtContent::InitializeArtProperties(TdxOfficeArtShapeContainer& AShape,
                                                  TdxFloatingObjectAnchorRun& ARun,
                                                  TdxDocumentModelUnitConverter& AUnitConverter) {
  TdxOfficeArtProperties& table = *AShape.ArtProperties();
  table.Name = ARun.Name();
  table.Shape = ARun.Shape();
  table.FloatingObjectProperties = ARun.FloatingObjectProperties();
  // The converter is kept by address, so it must outlive the table's use of it.
  table.UnitConverter = &AUnitConverter;
}

static bool StoryHasDrawing(TdxDocContentState AState) {
  return AState == TdxDocContentState::MainDocument ||
         AState == TdxDocContentState::HeadersFootersStory;
}

void TdxOfficeArtContent::InsertPictureFloatingObject(
    const TdxOfficeImageReference& AImage, TdxDocContentState AState, int32_t AShapeIdentifier,
    TdxFloatingObjectAnchorRun& ARun, TdxDocumentModelUnitConverter& AUnitConverter) {
  // An object in any other story is left out without an error, and nothing is added to the picture
  // store for it.
  if (!StoryHasDrawing(AState))
    return;
  TdxOfficeArtFloatingShapeContainer& shape = *CreateShapeContainer(AState, AShapeIdentifier);
  ObjectList<TdxBlipBase>& store = FDrawingContainer->BlipContainer()->Blips;
  store.Add(std::make_unique<TdxFileBlipStoreEntry>(CopyOf(AImage), true));
  // Taken after the addition, the count is the one-based index of the new entry, as StoreBlip
  // expects. An image inserted twice gets two entries.
  shape.ArtProperties()->BlipIndex = store.Count();
  InitializeArtProperties(shape, ARun, AUnitConverter);
  ApplyFloatingObjectDistancesProperties(*shape.ArtProperties(), *shape.ArtTertiaryProperties(),
                                         ARun.FloatingObjectProperties());
  // The property records are made last, when the fields they come from have been set.
  shape.ArtProperties()->CreateProperties();
  shape.ArtTertiaryProperties()->CreateProperties();
}

void TdxOfficeArtContent::InsertTextBoxFloatingObject(
    TdxDocContentState AState, int32_t AShapeIdentifier, int32_t ATextIdentifier,
    TdxFloatingObjectAnchorRun& ARun, TdxDocumentModelUnitConverter& AUnitConverter) {
  if (!StoryHasDrawing(AState))
    return;
  TdxOfficeArtFloatingShapeContainer& shape = *CreateShapeContainer(AState, AShapeIdentifier);
  shape.ArtProperties()->TextIndex = ATextIdentifier;
  // Other readers find a text box's story through its shape type and its
  // client text box, not through the text property alone.
  shape.ShapeRecord()->ShapeTypeCode = TdxOfficeArtShapeContainer::TextBoxShapeType;
  // The text identifier goes into the upper 16 bits: 3 becomes 0x00030000. The shift is done
  // unsigned because shifting into the sign bit of a signed number is best avoided.
  shape.Items.Add(std::make_unique<TdxOfficeClientTextbox>(
      static_cast<int32_t>(static_cast<uint32_t>(ATextIdentifier) << 16)));
  InitializeArtProperties(shape, ARun, AUnitConverter);
  if (auto* content = dynamic_cast<TdxTextBoxFloatingObjectContent*>(ARun.Content()))
    shape.ArtProperties()->TextBoxProperties = content->TextBoxProperties();
  ApplyFloatingObjectDistancesProperties(*shape.ArtProperties(), *shape.ArtTertiaryProperties(),
                                         ARun.FloatingObjectProperties());
  shape.ArtProperties()->CreateProperties();
  shape.ArtTertiaryProperties()->CreateProperties();
}

void TdxOfficeArtContent::Write(BinaryWriter& AWriter, BinaryWriter& AEmbeddedWriter) {
  // The picture store goes first and the drawings follow in list order, which is the order in
  // which FromStream reads them.
  FDrawingContainer->Write(AWriter, AEmbeddedWriter);
  for (int32_t i = 0; i < FDrawings.Count(); ++i)
    FDrawings[i]->Write(AWriter);
}

} // namespace zendrel
