// The OfficeArt record layer of a .doc file's drawings: records that know
// their own header values and body size and write themselves, containers
// of child records, and the records that are neither shape properties nor
// shape containers: the drawing group with its picture store and
// split-menu colours, the drawing record, the shape record, the group
// coordinates, the client anchor and data, and the colour record.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ObjectList.h"
#include "platform/core/Types.h"

namespace zendrel {

class BinaryReader;
class BinaryWriter;
class TdxBlipBase;
class TdxOfficeArtRecordHeader;
struct TdxOfficeArtReadContext;

// A record; Write puts its header and then its body.
class TdxOfficeDrawingPartBase {
public:
  virtual ~TdxOfficeDrawingPartBase() = default;

  virtual int32_t HeaderVersion() const = 0;
  virtual int32_t HeaderInstanceInfo() const = 0;
  virtual int32_t HeaderTypeCode() const = 0;
  // The body length written into the header: GetSize by default.
  virtual uint32_t Length() { return static_cast<uint32_t>(GetSize()); }
  virtual void WriteCore(BinaryWriter&) {}
  virtual bool ShouldWrite() { return true; }
  // The body's size in bytes.
  virtual int64_t GetSize() = 0;

  // Nothing when the record is not to be written.
  void Write(BinaryWriter& AWriter);
};

// A record of child records, written in order.
class TdxCompositeOfficeDrawingPartBase : public TdxOfficeDrawingPartBase {
public:
  void WriteCore(BinaryWriter& AWriter) override;
  // The written children with their headers.
  int64_t GetSize() override;
  // A child read from a file takes the place of the default one.
  TdxOfficeDrawingPartBase* ReplaceItem(int32_t ASlot,
                                        std::unique_ptr<TdxOfficeDrawingPartBase> AItem);

  ObjectList<TdxOfficeDrawingPartBase> Items;
};

// A record of fixed values: a type, a version and an instance.
template <int32_t ATypeCode, int32_t AVersion>
class TdxOfficeArtRecord : public TdxOfficeDrawingPartBase {
public:
  static constexpr int32_t TypeCode = ATypeCode;
  int32_t HeaderVersion() const override { return AVersion; }
  int32_t HeaderInstanceInfo() const override { return 0; }
  int32_t HeaderTypeCode() const override { return ATypeCode; }
};

// OfficeArtCOLORREF: red, green, blue and a flags byte.
class TdxOfficeColorRecord {
public:
  static constexpr uint32_t DefaultData = 0xFFFFFFFF;
  static constexpr uint32_t SchemeIndexFlag = 0x08000000;
  static constexpr uint32_t SystemIndexFlag = 0x10000000;

  TdxOfficeColorRecord() = default;
  static TdxOfficeColorRecord FromColorIndex(int32_t AColorIndex);
  static TdxOfficeColorRecord FromColor(TdxAlphaColor AColor);
  // A system colour with a transform; a colour use or transform of 0
  // raises EArgumentException ("colorUse", "transform").
  static TdxOfficeColorRecord FromSystemColor(uint8_t AColorUse, uint16_t ATransform,
                                              uint8_t ATransformValue);
  static TdxOfficeColorRecord FromStream(BinaryReader& AReader);
  static TdxOfficeColorRecord FromBytes(const std::vector<uint8_t>& AData, size_t AOffset);
  void Write(BinaryWriter& AWriter) const;
  std::vector<uint8_t> GetBytes() const;

  bool IsDefault() const { return (FData >> 24) == 0xFF; }
  bool SystemColorUsed() const { return !IsDefault() && (FData & SystemIndexFlag) != 0; }
  bool ColorSchemeUsed() const { return !IsDefault() && (FData & SchemeIndexFlag) != 0; }
  // Opaque, from the three colour bytes whatever the flags say.
  TdxAlphaColor Color() const;
  void SetColor(TdxAlphaColor AValue) { *this = FromColor(AValue); }
  int32_t ColorSchemeIndex() const { return FData & 0xFF; }
  void SetColorSchemeIndex(int32_t AValue) { FData = (AValue & 0xFF) | SchemeIndexFlag; }
  int32_t SystemColorIndex() const { return FData & 0xFFFF; }
  int32_t TransformValue() const { return SystemColorUsed() ? (FData >> 16) & 0xFF : 0; }
  uint32_t Data() const { return FData; }

private:
  uint32_t FData = DefaultData;
};

// OfficeArtFDGGBlock. Its values fit the identifiers the writer hands
// out: drawing 1 (the main text) has the group shape 1024, the background
// 1025 and floating objects from 1026 on; drawing 2 (the headers) the
// group shape 2048 and floating objects from 2049 on.
class TdxOfficeArtFileDrawingGroupRecord : public TdxOfficeArtRecord<0xF006, 0> {
public:
  // The values are checked, not kept.
  static std::unique_ptr<TdxOfficeArtFileDrawingGroupRecord>
  FromStream(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader);
  void WriteCore(BinaryWriter& AWriter) override;
  int64_t GetSize() override { return HasPicturesInHeader() ? 32 : 24; }

  bool HasPicturesInHeader() const { return HeaderFloatingObjectsCount > 0; }
  int32_t MainDocumentFloatingObjectsCount = 0;
  int32_t HeaderFloatingObjectsCount = 0;
};

// OfficeArtFDG: the number of shapes and the last shape identifier.
class TdxOfficeArtFileDrawingRecord : public TdxOfficeArtRecord<0xF008, 0> {
public:
  explicit TdxOfficeArtFileDrawingRecord(int32_t ADrawingId) : DrawingId(ADrawingId) {}
  static std::unique_ptr<TdxOfficeArtFileDrawingRecord>
  FromStream(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader);
  int32_t HeaderInstanceInfo() const override { return DrawingId; }
  void WriteCore(BinaryWriter& AWriter) override;
  int64_t GetSize() override { return 8; }

  int32_t DrawingId;
  int32_t NumberOfShapes = 0;
  int32_t LastShapeIdentifier = 0;
};

// OfficeArtFSPGR: only written.
class TdxOfficeArtShapeGroupCoordinateSystem : public TdxOfficeArtRecord<0xF009, 1> {
public:
  void WriteCore(BinaryWriter& AWriter) override;
  int64_t GetSize() override { return 16; }

  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

// OfficeArtFSP: the shape's identifier and flags; the instance is the
// shape type.
class TdxOfficeArtShapeRecord : public TdxOfficeArtRecord<0xF00A, 2> {
public:
  enum TFlag : uint32_t {
    IsGroupFlag = 0x0001,
    IsChildFlag = 0x0002,
    IsPatriarchFlag = 0x0004,
    IsDeletedFlag = 0x0008,
    IsOleShapeFlag = 0x0010,
    HaveMasterFlag = 0x0020,
    FlipHFlag = 0x0040,
    FlipVFlag = 0x0080,
    IsConnectorFlag = 0x0100,
    HaveAnchorFlag = 0x0200,
    IsBackgroundFlag = 0x0400,
    HaveShapeTypeFlag = 0x0800
  };

  // With an anchor and a shape type.
  explicit TdxOfficeArtShapeRecord(int32_t AShapeTypeCode = 0);
  // The header's instance is the shape type (0 without a header).
  static std::unique_ptr<TdxOfficeArtShapeRecord> FromStream(BinaryReader& AReader);
  static std::unique_ptr<TdxOfficeArtShapeRecord>
  FromStream(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader);
  int32_t HeaderInstanceInfo() const override { return ShapeTypeCode; }
  void WriteCore(BinaryWriter& AWriter) override;
  int64_t GetSize() override { return 8; }

  bool GetFlag(TFlag AFlag) const { return (Flags & AFlag) != 0; }
  void SetFlag(TFlag AFlag, bool AValue) { Flags = AValue ? Flags | AFlag : Flags & ~AFlag; }
  bool IsGroup() const { return GetFlag(IsGroupFlag); }
  bool IsChild() const { return GetFlag(IsChildFlag); }
  bool IsPatriarch() const { return GetFlag(IsPatriarchFlag); }
  bool IsDeleted() const { return GetFlag(IsDeletedFlag); }
  bool IsOleShape() const { return GetFlag(IsOleShapeFlag); }
  bool IsBackground() const { return GetFlag(IsBackgroundFlag); }

  int32_t ShapeTypeCode;
  int32_t ShapeIdentifier = 0;
  uint32_t Flags;
};

// The anchor of a shape in the text: a 32-bit 0.
class TdxOfficeClientAnchor : public TdxOfficeArtRecord<0xF010, 0> {
public:
  void WriteCore(BinaryWriter& AWriter) override;
  int64_t GetSize() override { return 4; }
};

// The client data of a shape: a 32-bit 1.
class TdxOfficeClientData : public TdxOfficeArtRecord<0xF011, 0> {
public:
  void WriteCore(BinaryWriter& AWriter) override;
  int64_t GetSize() override { return 4; }
};

// The text of a text box shape: the same identifier as its text property
// (the story's number in the high word), which other readers look for to
// find the story.
class TdxOfficeClientTextbox : public TdxOfficeArtRecord<0xF00D, 0> {
public:
  explicit TdxOfficeClientTextbox(int32_t ATextIdentifier) : TextIdentifier(ATextIdentifier) {}
  void WriteCore(BinaryWriter& AWriter) override;
  int64_t GetSize() override { return 4; }

  int32_t TextIdentifier;
};

// Fill, line, shape and 3-D colours, each scheme index 0 when new.
class TdxOfficeArtSplitMenuColorContainer : public TdxOfficeArtRecord<0xF11E, 0> {
public:
  TdxOfficeArtSplitMenuColorContainer();
  static std::unique_ptr<TdxOfficeArtSplitMenuColorContainer>
  FromStream(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader);
  int32_t HeaderInstanceInfo() const override { return 4; }
  void WriteCore(BinaryWriter& AWriter) override;
  int64_t GetSize() override { return 16; }

  TdxOfficeColorRecord FillColor;
  TdxOfficeColorRecord LineColor;
  TdxOfficeColorRecord ShapeColor;
  TdxOfficeColorRecord Color3D;
};

// The picture store: entry i (from 1) is the picture index shape
// properties name. Nothing is written without entries.
class TdxOfficeArtBlipStoreContainer : public TdxOfficeArtRecord<0xF001, 15> {
public:
  TdxOfficeArtBlipStoreContainer();
  ~TdxOfficeArtBlipStoreContainer() override;
  static std::unique_ptr<TdxOfficeArtBlipStoreContainer>
  FromStream(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader,
             const TdxOfficeArtReadContext& AContext);
  int32_t HeaderInstanceInfo() const override { return Blips.Count(); }
  bool ShouldWrite() override { return Blips.Count() > 0; }
  int64_t GetSize() override;
  // Store entries put their pictures into the embedded stream.
  void Write(BinaryWriter& AWriter, BinaryWriter& AEmbeddedWriter);

  ObjectList<TdxBlipBase> Blips;
};

// OfficeArtDggContainer: the drawing-group record, the picture store and
// the split-menu colours.
class TdxOfficeArtDrawingContainer : public TdxCompositeOfficeDrawingPartBase {
public:
  TdxOfficeArtDrawingContainer();
  // Reads its own header; other children than the three are skipped.
  static std::unique_ptr<TdxOfficeArtDrawingContainer>
  FromStream(BinaryReader& AReader, const TdxOfficeArtReadContext& AContext);
  int32_t HeaderVersion() const override { return 15; }
  int32_t HeaderInstanceInfo() const override { return 0; }
  int32_t HeaderTypeCode() const override { return 0xF000; }
  void Write(BinaryWriter& AWriter, BinaryWriter& AEmbeddedWriter);

  TdxOfficeArtFileDrawingGroupRecord* FileDrawingBlock() const;
  TdxOfficeArtBlipStoreContainer* BlipContainer() const;
  TdxOfficeArtSplitMenuColorContainer* SplitMenuColorContainer() const;

private:
  // The slots of the three children in Items.
  enum : int32_t { FileDrawingBlockSlot, BlipContainerSlot, SplitMenuColorSlot };
};

// The end of the body of a child whose header was just read; a child that
// does not end inside AParentEnd is "Invalid OfficeArt content!".
int64_t ChildRecordEnd(BinaryReader& AReader, const TdxOfficeArtRecordHeader& AHeader,
                       int64_t AParentEnd);

} // namespace zendrel
