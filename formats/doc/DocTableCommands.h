// The table modifiers of a row's end mark: the cell grid, row height and
// indents, the header and unsplit flags, widths with units, borders, shading,
// cell margins and spacing, merges, the table style and look, the floating
// position and the per-cell-range overrides, which stay operands in the
// row's lists.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "formats/doc/DocCommand.h"
#include "formats/doc/DocParagraphCommands.h"

namespace zendrel {

class TdxTableFloatingPositionInfo;
class TdxWidthUnit;
struct TdxDocCommandRegistration;
enum class TdxHeightUnitType : uint8_t;
enum class TdxRichEditTableRowAlignment : uint8_t;

std::span<const TdxDocCommandRegistration> DocTableCommandRegistrations();

using TdxDocTableCommandBool = TdxDocCommandBoolPropertyValueBase<TdxChangeActionType::Table>;
using TdxDocTableCommandByte = TdxDocCommandBytePropertyValueBase<TdxChangeActionType::Table>;
using TdxDocTableCommandShort = TdxDocCommandShortPropertyValueBase<TdxChangeActionType::Table>;

class TdxDocCommandTableOverlap : public TdxDocTableCommandBool {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};

class TdxDocCommandTableStyleRowBandSize : public TdxDocTableCommandByte {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};

class TdxDocCommandTableStyleColBandSize : public TdxDocTableCommandByte {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};

class TdxDocCommandTablePosition : public TdxDocCommandFramePosition {
public:
  TdxDocCommandTablePosition() = default;
  // The anchors of the floating position.
  explicit TdxDocCommandTablePosition(const TdxTableFloatingPositionInfo& AInfo);
};

class TdxDocCommandTableAutoFit : public TdxDocTableCommandBool {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};

class TdxDocCommandTableAlignment : public TdxDocTableCommandShort {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  TdxRichEditTableRowAlignment TableAlignment() const;
  void SetTableAlignment(TdxRichEditTableRowAlignment AValue);
};

// itcFirst and itcLim, kept as they are.
class TdxDocCommandMergeTableCellsBase : public TdxDocCommandOf<TdxChangeActionType::TableRow> {
public:
  void Read(TdxDocBytes ASprm) override;
  void Write(BinaryWriter& AWriter) const override;

  uint8_t FirstMergedIndex = 0;
  uint8_t LastMergedIndex = 0;

protected:
  void AddMerge(TdxDocPropertyContainer& AContainer, bool ASplit) const;
};
class TdxDocCommandMergeTableCells : public TdxDocCommandMergeTableCellsBase {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    AddMerge(AContainer, false);
  }
};
class TdxDocCommandSplitTableCells : public TdxDocCommandMergeTableCellsBase {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    AddMerge(AContainer, true);
  }
};

class TdxDocCommandChangeTableStyle : public TdxDocTableCommandShort {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    AContainer.TableInfo->TableStyleIndex = Value;
  }
};

// The table look.
class TdxDocCommandTablePropertiesException
    : public TdxDocCommandOf<TdxChangeActionType::TableRow> {
public:
  void Read(TdxDocBytes ASprm) override {
    TableAutoFormatLookSpecifier = TLP::FromByteArray(ASprm);
  }
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  void Write(BinaryWriter& AWriter) const override;

  std::unique_ptr<TLP> TableAutoFormatLookSpecifier = std::make_unique<TLP>();
};

// An operand that addresses a range of cells, handed to a list of the row
// info, which the reader applies when it builds the row's cells.
template <class TOperand, ObjectList<TOperand> TdxTableRowInfo::*AList>
class TdxDocCommandRowOperand : public TdxDocCommandOf<TdxChangeActionType::TableRow> {
public:
  void Read(TdxDocBytes ASprm) override {
    if (auto operand = TOperand::FromByteArray(ASprm))
      Operand.emplace(std::move(*operand));
    else
      Operand.reset();
  }
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    if (!Operand)
      return;
    (AContainer.TableRowInfo.get()->*AList).Add(std::make_unique<TOperand>(std::move(*Operand)));
    Operand.reset();
  }
  // Nothing once the operand was handed on.
  void Write(BinaryWriter& AWriter) const override;

  // Held in place: a writer fills and writes it once per cell without an
  // allocation; only the reader's hand-over to the row list allocates.
  std::optional<TOperand> Operand{std::in_place};
};
using TdxDocCommandInsertTableCell =
    TdxDocCommandRowOperand<TdxInsertOperand, &TdxTableRowInfo::InsertActions>;
using TdxDocCommandTableCellWidth =
    TdxDocCommandRowOperand<TdxColumnWidthOperand, &TdxTableRowInfo::ColumnWidthActions>;
using TdxDocCommandCellRangeVerticalAlignment =
    TdxDocCommandRowOperand<TdxCellRangeVerticalAlignmentOperand,
                            &TdxTableRowInfo::CellRangeVerticalAlignmentActions>;
using TdxDocCommandOverrideCellBorders =
    TdxDocCommandRowOperand<TdxTableBordersOverrideOperand,
                            &TdxTableRowInfo::OverrideCellBordersActions>;
using TdxDocCommandCellMargin =
    TdxDocCommandRowOperand<TdxCellSpacingOperand, &TdxTableRowInfo::CellMarginsActions>;
using TdxDocCommandPreferredTableCellWidth =
    TdxDocCommandRowOperand<TdxTableCellWidthOperand, &TdxTableRowInfo::PreferredCellWidths>;
using TdxDocCommandHideCellMark =
    TdxDocCommandRowOperand<TdxCellHideMarkOperand, &TdxTableRowInfo::CellHideMarkActions>;

// sprmTFCantSplit and its older form, which writers give beside it: the
// row is kept on one page.
template <int AKind>
class TdxDocCommandTableRowCantSplitOf
    : public TdxDocCommandBoolPropertyValueBase<TdxChangeActionType::TableRow> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};
using TdxDocCommandTableRowCantSplit = TdxDocCommandTableRowCantSplitOf<0>;
using TdxDocCommandTableRowCantSplit90 = TdxDocCommandTableRowCantSplitOf<1>;

// sprmTTableHeader: the row repeats at the top of each page the table
// reaches.
class TdxDocCommandTableRowHeader
    : public TdxDocCommandBoolPropertyValueBase<TdxChangeActionType::TableRow> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};

// Minimum for a positive height, Auto for 0, Exact for a negative one; Value
// keeps the height.
class TdxDocCommandTableRowHeight
    : public TdxDocCommandShortPropertyValueBase<TdxChangeActionType::TableRow> {
public:
  TdxDocCommandTableRowHeight();
  void Read(TdxDocBytes ASprm) override;
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  // An exact height is written negative.
  void Write(BinaryWriter& AWriter) const override;

  TdxHeightUnitType Type;
};

// 0, -4, -8, -12 and -16 align; any other value places the table.
class TdxDocCommandTableHorizontalPosition : public TdxDocTableCommandShort {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};
// 0 to -20 in steps of 4 align; any other value places the table.
class TdxDocCommandTableVerticalPosition : public TdxDocTableCommandShort {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};

enum class TdxDocTableTextDistance : uint8_t { Left, Top, Right, Bottom };

// The distance of a floating table from the text on one side.
template <TdxDocTableTextDistance ASide>
class TdxDocCommandFromText : public TdxDocTableCommandShort {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};
using TdxDocCommandLeftFromText = TdxDocCommandFromText<TdxDocTableTextDistance::Left>;
using TdxDocCommandTopFromText = TdxDocCommandFromText<TdxDocTableTextDistance::Top>;
using TdxDocCommandRightFromText = TdxDocCommandFromText<TdxDocTableTextDistance::Right>;
using TdxDocCommandBottomFromText = TdxDocCommandFromText<TdxDocTableTextDistance::Bottom>;

class TdxDocCommandTableDxaLeft
    : public TdxDocCommandXASPropertyValueBase<TdxChangeActionType::TableRow> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};

// A negative half gap is ignored.
class TdxDocCommandTableDxaGapHalf
    : public TdxDocCommandXASPropertyValueBase<TdxChangeActionType::TableRow> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};

class TdxDocCommandTableBorders80 : public TdxDocCommandOf<TdxChangeActionType::Table> {
public:
  void Read(TdxDocBytes ASprm) override {
    Borders = TdxTableBordersOperand80::FromByteArray(ASprm);
  }
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  void Write(BinaryWriter& AWriter) const override;

  std::unique_ptr<TdxTableBordersOperand80> Borders;
};

class TdxDocCommandTableBorders : public TdxDocCommandOf<TdxChangeActionType::Table> {
public:
  void Read(TdxDocBytes ASprm) override { Borders = *TdxTableBordersOperand::FromByteArray(ASprm); }
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  void Write(BinaryWriter& AWriter) const override;

  TdxTableBordersOperand Borders;
};

// The cell grid; read only.
class TdxDocCommandTableDefinition : public TdxDocCommandOf<TdxChangeActionType::Table> {
public:
  TdxDocCommandTableDefinition();
  ~TdxDocCommandTableDefinition() override;
  void Read(TdxDocBytes ASprm) override;
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  // The cell count and the boundaries; cell descriptors are left to the
  // defaults, each cell's own modifiers following.
  void Write(BinaryWriter& AWriter) const override;
  // A definition of AColumns cells with these boundaries, written straight
  // to the writer: a written row builds no operand for it.
  void WriteBoundaries(BinaryWriter& AWriter, uint8_t AColumns,
                       std::span<const int16_t> APositions) const;

private:
  std::unique_ptr<TdxTableDefinitionOperand> FTableDefinition;
};

// SHD80 records: a percentage's mixed colour, the foreground colour of any
// other pattern, else the background colour; only files of nFib 217 or
// lower carry them.
class TdxDocCommandDefTableShd80 : public TdxDocCommandOf<TdxChangeActionType::TableRow> {
public:
  void Read(TdxDocBytes ASprm) override;
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  void Write(BinaryWriter&) const override {}

private:
  std::vector<TdxAlphaColor> FColors;
};

// One SHD80 for the cells from a first to before a last index (all of
// them, or the odd ones only), over the row's default shadings; only files
// of nFib 217 or lower carry it.
template <bool AOddCellsOnly>
class TdxDocCommandSetTableShd80Of : public TdxDocCommandOf<TdxChangeActionType::TableRow> {
public:
  void Read(TdxDocBytes ASprm) override;
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  void Write(BinaryWriter&) const override {}

private:
  uint8_t FFirst = 0;
  uint8_t FLast = 0;
  TdxAlphaColor FColor = 0;
};
using TdxDocCommandSetTableShd80 = TdxDocCommandSetTableShd80Of<false>;
using TdxDocCommandSetTableShdOdd80 = TdxDocCommandSetTableShd80Of<true>;

// The older cell shadings, appended to a row list for files of nFib 217 or
// lower and ignored in later ones.
template <std::vector<TdxAlphaColor> TdxTableRowInfo::*AList>
class TdxDocCommandTableShadingOf
    : public TdxDocCommandShadingListBase<TdxChangeActionType::TableRow> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};
using TdxDocCommandTableShading = TdxDocCommandTableShadingOf<&TdxTableRowInfo::CellShading1>;
using TdxDocCommandTableShading2 = TdxDocCommandTableShadingOf<&TdxTableRowInfo::CellShading2>;
using TdxDocCommandTableShading3 = TdxDocCommandTableShadingOf<&TdxTableRowInfo::CellShading3>;

// COLORREF records moved to a side's list of the row info.
template <TdxDocTableBorderColorReferenceList TdxTableRowInfo::*AList>
class TdxDocCommandTableRowBorderColorsBase
    : public TdxDocCommandOf<TdxChangeActionType::TableRow> {
public:
  void Read(TdxDocBytes ASprm) override;
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  void Write(BinaryWriter&) const override {}

private:
  TdxDocTableBorderColorReferenceList FColors;
};
using TdxDocCommandTopBorderColors =
    TdxDocCommandTableRowBorderColorsBase<&TdxTableRowInfo::TopBorders>;
using TdxDocCommandLeftBorderColors =
    TdxDocCommandTableRowBorderColorsBase<&TdxTableRowInfo::LeftBorders>;
using TdxDocCommandBottomBorderColors =
    TdxDocCommandTableRowBorderColorsBase<&TdxTableRowInfo::BottomBorders>;
using TdxDocCommandRightBorderColors =
    TdxDocCommandTableRowBorderColorsBase<&TdxTableRowInfo::RightBorders>;

class TdxDocCommandVerticalMergeTableCells : public TdxDocCommandOf<TdxChangeActionType::TableRow> {
public:
  void Read(TdxDocBytes ASprm) override;
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  void Write(BinaryWriter& AWriter) const override;

  uint8_t CellIndex = 0;
  TdxMergingState VerticalMerging{};
};

// The table-wide spacing: the operand's width; its range and sides are not
// used.
class TdxDocCommandCellSpacing
    : public TdxDocCommandCellSpacingPropertyValueBase<TdxChangeActionType::Table> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};

class TdxDocCommandCellMarginDefault
    : public TdxDocCommandCellSpacingPropertyValueBase<TdxChangeActionType::Table> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};

class TdxDocCommandTableBackgroundColor
    : public TdxDocCommandShadingPropertyValueBase<TdxChangeActionType::Table> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};

// One colour per cell, inserted from the cell AStart on; colours
// missing before it are padded with the empty colour, and colours past the
// most cells a row can hold are dropped.
template <int32_t AStart>
class TdxDocCommandDefineTableShadingsOf
    : public TdxDocCommandShadingListBase<TdxChangeActionType::TableCell> {
public:
  static constexpr size_t MaxCellColors = 256;
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};
using TdxDocCommandDefineTableShadings = TdxDocCommandDefineTableShadingsOf<0>;
using TdxDocCommandDefineTableShadings2nd = TdxDocCommandDefineTableShadingsOf<22>;
using TdxDocCommandDefineTableShadings3rd = TdxDocCommandDefineTableShadingsOf<44>;

enum class TdxDocTableWidthTarget : uint8_t { PreferredWidth, WidthBefore, WidthAfter, Indent };

// A width with its unit; a width in twips is converted.
template <TdxDocTableWidthTarget ATarget, TdxChangeActionType AAction>
class TdxDocCommandTableWidthOf : public TdxDocCommandWidthUnitPropertyValueBase<AAction> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};
using TdxDocCommandPreferredTableWidth =
    TdxDocCommandTableWidthOf<TdxDocTableWidthTarget::PreferredWidth, TdxChangeActionType::Table>;
using TdxDocCommandWidthBefore =
    TdxDocCommandTableWidthOf<TdxDocTableWidthTarget::WidthBefore, TdxChangeActionType::TableRow>;
using TdxDocCommandWidthAfter =
    TdxDocCommandTableWidthOf<TdxDocTableWidthTarget::WidthAfter, TdxChangeActionType::TableRow>;
using TdxDocCommandWidthIndent =
    TdxDocCommandTableWidthOf<TdxDocTableWidthTarget::Indent, TdxChangeActionType::Table>;

} // namespace zendrel
