// The structured operands of property modifiers: widths with a unit, cell
// ranges, tab changes, cell descriptors, the table definition, table and
// cell borders, cell spacing and the table look. Each decodes its operand
// bytes and writes its byte form; every count it reads is bounded by the
// operand's length, and what does not fit ends the operand.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "formats/doc/DocBytes.h"
#include "formats/doc/DocColorRecords.h"
#include "platform/core/ObjectList.h"
#include "platform/core/Types.h"

namespace zendrel {

class BinaryWriter;
class TdxCellMargins;
class TdxDocumentModel;
class TdxDocumentModelUnitConverter;
class TdxTabFormattingInfo;
class TdxTableBorders;
class TdxTableCellBorders;
class TdxTableProperties;
class TdxTableStyle;
class TdxWidthUnitInfo;
enum class TdxMergingState : uint8_t;
enum class TdxRichEditTabAlignmentType : uint8_t;
enum class TdxRichEditTabLeaderType : uint8_t;
enum class TdxTextDirection : uint8_t;
enum class TdxVerticalAlignment : uint8_t;
enum class TdxWidthUnitType : uint8_t;

// Cell ranges keep itcFirst and itcLim - 1 (byte arithmetic: itcLim 0 gives
// 255) and write the end back plus one.
inline uint8_t CellRangeEndFromLim(uint8_t ALim) {
  return static_cast<uint8_t>(ALim - 1);
}
inline uint8_t CellRangeLimFromEnd(uint8_t AEnd) {
  return static_cast<uint8_t>(AEnd + 1);
}

// FtsWUnion with its width, 3 bytes.
class TdxWidthUnitOperand {
public:
  static constexpr size_t Size = 3;

  static TdxWidthUnitOperand FromByteArray(TdxDocBytes AData, size_t AStartIndex);
  // A negative width reads as 0.
  static TdxWidthUnitOperand NonNegativeFromByteArray(TdxDocBytes AData, size_t AStartIndex);
  // Auto writes no value.
  std::array<uint8_t, Size> GetBytes() const;
  void ConvertFromWidthUnitInfo(const TdxWidthUnitInfo& AInfo,
                                TdxDocumentModelUnitConverter& AUnitConverter);

  TdxWidthUnitType Type{};
  int16_t Value = 0;
};

// sprmTCellWidth, 5 bytes.
class TdxTableCellWidthOperand {
public:
  static std::unique_ptr<TdxTableCellWidthOperand> FromByteArray(TdxDocBytes AData);
  std::array<uint8_t, 5> GetBytes() const;
  std::unique_ptr<TdxTableCellWidthOperand> Clone() const;

  uint8_t StartIndex = 0;
  uint8_t EndIndex = 0;
  TdxWidthUnitOperand WidthUnit;
};

// sprmTDxaCol, 4 bytes.
class TdxColumnWidthOperand {
public:
  static std::unique_ptr<TdxColumnWidthOperand> FromByteArray(TdxDocBytes AData);
  std::array<uint8_t, 4> GetBytes() const;
  std::unique_ptr<TdxColumnWidthOperand> Clone() const;

  uint8_t StartIndex = 0;
  uint8_t EndIndex = 0;
  int16_t WidthInTwips = 0;
};

// sprmTInsert, 4 bytes.
class TdxInsertOperand {
public:
  static std::unique_ptr<TdxInsertOperand> FromByteArray(TdxDocBytes AData);
  std::array<uint8_t, 4> GetBytes() const;
  std::unique_ptr<TdxInsertOperand> Clone() const;

  uint8_t StartIndex = 0;
  uint8_t Count = 0;
  int16_t WidthInTwips = 0;
};

// TBD, 1 byte: alignment in bits 0-2, leader in bits 3-5.
class TdxTabDescriptor {
public:
  static TdxTabDescriptor FromByte(uint8_t AValue);
  uint8_t ToByte() const;
  void Write(BinaryWriter& AWriter) const;

  TdxRichEditTabAlignmentType Alignment{};
  TdxRichEditTabLeaderType Leader{};
};

// Tab changes: deleted positions, then added positions with their
// descriptors. The close form also carries a tolerance per deleted tab.
class TdxTabsOperandBase {
public:
  virtual ~TdxTabsOperandBase() = default;

  // Every deleted position becomes a deleted left stop, then every added one
  // a stop of its descriptor.
  void AddTabs(TdxTabFormattingInfo& AInfo, TdxDocumentModelUnitConverter& AUnitConverter) const;
  void ConvertFromFormattingTabInfo(const TdxTabFormattingInfo& AInfo,
                                    TdxDocumentModelUnitConverter& AUnitConverter);
  // The 0xC60D form with its length byte, positions at most MaxLengthInTwips.
  void Write(BinaryWriter& AWriter) const;

  uint8_t DeletedTabsCount = 0;
  uint8_t AddedTabsCount = 0;
  std::vector<int32_t> DeletedTabsPositions;
  std::vector<int32_t> AddedTabsPositions;
  std::vector<TdxTabDescriptor> AddedTabs;

protected:
  void Read(TdxDocBytes AData, bool AWithTolerances);

  std::vector<int32_t> FTolerances;
};

class TdxTabsOperand : public TdxTabsOperandBase {
public:
  static std::unique_ptr<TdxTabsOperand> FromByteArray(TdxDocBytes AData);
};

class TdxTabsOperandClose : public TdxTabsOperandBase {
public:
  static std::unique_ptr<TdxTabsOperandClose> FromByteArray(TdxDocBytes AData);
  const std::vector<int32_t>& Tolerances() const { return FTolerances; }
};

// TC80, 20 bytes.
class TdxTableCellDescriptor {
public:
  static constexpr size_t Size = 20;

  static std::unique_ptr<TdxTableCellDescriptor> FromByteArray(TdxDocBytes AData,
                                                               size_t AStartIndex);
  std::unique_ptr<TdxTableCellDescriptor> Clone() const;

  bool FitText = false;
  bool HideCellMark = false;
  bool NoWrap = false;
  TdxMergingState HorizontalMerging{};
  TdxMergingState VerticalMerging{};
  int16_t PreferredWidth = 0;
  TdxTextDirection TextDirection{};
  TdxWidthUnitType Type{};
  TdxVerticalAlignment VerticalAlignment{};
  std::unique_ptr<TdxBorderDescriptor97> TopBorder;
  std::unique_ptr<TdxBorderDescriptor97> LeftBorder;
  std::unique_ptr<TdxBorderDescriptor97> BottomBorder;
  std::unique_ptr<TdxBorderDescriptor97> RightBorder;
};
using TdxTableCellDescriptorList = ObjectList<TdxTableCellDescriptor>;

// sprmTDefTable without its length: the cell count, n + 1 boundaries and the
// cells that fit the operand.
class TdxTableDefinitionOperand {
public:
  static std::unique_ptr<TdxTableDefinitionOperand> FromByteArray(TdxDocBytes AData);
  std::unique_ptr<TdxTableDefinitionOperand> Clone() const;

  uint8_t ColumnsCount = 0;
  std::vector<int16_t> Positions;
  TdxTableCellDescriptorList Cells;
};

// sprmTTableBorders80 (six BRC80) and sprmTTableBorders (six BRC).
class TdxTableBordersOperand80 {
public:
  static std::unique_ptr<TdxTableBordersOperand80> FromByteArray(TdxDocBytes AData);
  void Write(BinaryWriter& AWriter) const;
  void ApplyProperties(TdxTableBorders& ABorders,
                       TdxDocumentModelUnitConverter& AUnitConverter) const;

  // Top, left, bottom, right, inside horizontal, inside vertical.
  std::unique_ptr<TdxBorderDescriptor97> Borders[6];
};

class TdxTableBordersOperand {
public:
  static std::unique_ptr<TdxTableBordersOperand> FromByteArray(TdxDocBytes AData);
  void Write(BinaryWriter& AWriter) const;
  void ApplyProperties(TdxTableBorders& ABorders,
                       TdxDocumentModelUnitConverter& AUnitConverter) const;

  std::array<TdxBorderDescriptor, 6> Borders;
};

enum class TdxDocTableCellBorder : uint8_t {
  Top,
  Left,
  Bottom,
  Right,
  TopLeftToBottomRight,
  TopRightToBottomLeft
};
using TdxDocTableCellBorders = EnumSet<TdxDocTableCellBorder, 8>;

// sprmTSetBrc, 11 bytes.
class TdxTableBordersOverrideOperand {
public:
  static std::unique_ptr<TdxTableBordersOverrideOperand> FromByteArray(TdxDocBytes AData);
  void Write(BinaryWriter& AWriter) const;
  // The four sides in the set; the diagonals are not applied.
  void ApplyProperties(TdxTableCellBorders& ABorders,
                       TdxDocumentModelUnitConverter& AUnitConverter) const;
  std::unique_ptr<TdxTableBordersOverrideOperand> Clone() const;

  uint8_t StartIndex = 0;
  uint8_t EndIndex = 0;
  TdxDocTableCellBorders CellBorders;
  TdxBorderDescriptor Border;
};

// CSSA, 6 bytes: a cell range, the sides and a width.
class TdxCellSpacingOperand {
public:
  static std::unique_ptr<TdxCellSpacingOperand> FromByteArray(TdxDocBytes AData);
  void Write(BinaryWriter& AWriter) const;
  // Twips become model units first, and the record keeps the converted value.
  void ApplyProperties(TdxCellMargins& AMargins, TdxDocumentModelUnitConverter& AUnitConverter);
  std::unique_ptr<TdxCellSpacingOperand> Clone() const;

  uint8_t StartIndex = 0;
  uint8_t EndIndex = 0;
  TdxDocTableCellBorders CellBorders;
  TdxWidthUnitOperand WidthUnit;
};

// sprmTVertAlign, 3 bytes.
class TdxCellRangeVerticalAlignmentOperand {
public:
  static std::unique_ptr<TdxCellRangeVerticalAlignmentOperand> FromByteArray(TdxDocBytes AData);
  void Write(BinaryWriter& AWriter) const;
  std::unique_ptr<TdxCellRangeVerticalAlignmentOperand> Clone() const;

  uint8_t StartIndex = 0;
  uint8_t EndIndex = 0;
  TdxVerticalAlignment VerticalAlignment{};
};

// sprmTCellFHideMark, 3 bytes.
class TdxCellHideMarkOperand {
public:
  static std::unique_ptr<TdxCellHideMarkOperand> FromByteArray(TdxDocBytes AData);
  void Write(BinaryWriter& AWriter) const;
  std::unique_ptr<TdxCellHideMarkOperand> Clone() const;

  uint8_t StartIndex = 0;
  uint8_t EndIndex = 0;
  bool HideCellMark = false;
};

// sprmTTlp: the table look, a built-in table style by number and its
// options.
class TLP {
public:
  static std::unique_ptr<TLP> FromByteArray(TdxDocBytes AData);
  static std::unique_ptr<TLP> Clone(const TLP* ASource);
  void Write(BinaryWriter& AWriter) const;
  // The built-in style name of the number, empty outside 0 to 39.
  static StringView BuiltInStyleName(int32_t AItl);
  // The model's style of the built-in name, or null.
  TdxTableStyle* GetTableStyle(TdxDocumentModel& AModel) const;
  // With the style's borders when the look asks for them.
  void ApplyProperties(TdxTableProperties& AProperties, TdxDocumentModel& AModel) const;

  int16_t Itl = -1;
  int16_t TableStyleOptions = 0;
};

using TdxTableCellWidthOperandList = ObjectList<TdxTableCellWidthOperand>;
using TdxColumnWidthOperandList = ObjectList<TdxColumnWidthOperand>;
using TdxInsertOperandList = ObjectList<TdxInsertOperand>;
using TdxTableBordersOverrideOperandList = ObjectList<TdxTableBordersOverrideOperand>;
using TdxCellSpacingOperandList = ObjectList<TdxCellSpacingOperand>;
using TdxCellRangeVerticalAlignmentOperandList = ObjectList<TdxCellRangeVerticalAlignmentOperand>;
using TdxCellHideMarkOperandList = ObjectList<TdxCellHideMarkOperand>;

} // namespace zendrel
