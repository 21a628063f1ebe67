/*
 * Carries out the table property modifiers of a .doc file and writes several of them back. The
 * registration table ties an opcode to a command type; a command takes its operand in Read, and
 * Execute moves it into the property container, while Write produces the bytes for export.
 * Table-wide settings go straight into the table properties, whereas many row and cell settings
 * are only gathered in lists of the row or cell info, in the order the commands run. Measures stay
 * in twips inside the commands and are converted to model units when they are executed. The older
 * shading commands have an effect only for files up to a certain version.
 */
#include "formats/doc/DocTableCommands.h"

#include <algorithm>
#include <cstdlib>

#include "engine/formatting/UnitInfo.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/tables/TableFloatingPosition.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocValueCodes.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// The last file version whose rows carry the older cell shadings.
constexpr int32_t LastOlderShadingVersion = 0x00D9;

// Every opcode appears once, and the rows stand in ascending opcode order. A new command needs a
// row here to be offered through DocTableCommandRegistrations.
const TdxDocCommandRegistration TableRegistrations[] = {
    RegisterDocCommand<TdxDocCommandTableRowCantSplit90>(0x3403),
    RegisterDocCommand<TdxDocCommandTableRowHeader>(0x3404),
    RegisterDocCommand<TdxDocCommandTableOverlap>(0x3465),
    RegisterDocCommand<TdxDocCommandTableRowCantSplit>(0x3466),
    RegisterDocCommand<TdxDocCommandTableStyleRowBandSize>(0x3488),
    RegisterDocCommand<TdxDocCommandTableStyleColBandSize>(0x3489),
    RegisterDocCommand<TdxDocCommandTablePosition>(0x360D),
    RegisterDocCommand<TdxDocCommandTableAutoFit>(0x3615),
    RegisterDocCommand<TdxDocCommandTableAlignment>(0x548A),
    RegisterDocCommand<TdxDocCommandMergeTableCells>(0x5624),
    RegisterDocCommand<TdxDocCommandSplitTableCells>(0x5625),
    RegisterDocCommand<TdxDocCommandChangeTableStyle>(0x563A),
    RegisterDocCommand<TdxDocCommandTablePropertiesException>(0x740A),
    RegisterDocCommand<TdxDocCommandInsertTableCell>(0x7621),
    RegisterDocCommand<TdxDocCommandTableCellWidth>(0x7623),
    RegisterDocCommand<TdxDocCommandSetTableShd80>(0x7627),
    RegisterDocCommand<TdxDocCommandSetTableShdOdd80>(0x7628),
    RegisterDocCommand<TdxDocCommandTableRowHeight>(0x9407),
    RegisterDocCommand<TdxDocCommandTableHorizontalPosition>(0x940E),
    RegisterDocCommand<TdxDocCommandTableVerticalPosition>(0x940F),
    RegisterDocCommand<TdxDocCommandLeftFromText>(0x9410),
    RegisterDocCommand<TdxDocCommandTopFromText>(0x9411),
    RegisterDocCommand<TdxDocCommandRightFromText>(0x941E),
    RegisterDocCommand<TdxDocCommandBottomFromText>(0x941F),
    RegisterDocCommand<TdxDocCommandTableDxaLeft>(0x9601),
    RegisterDocCommand<TdxDocCommandTableDxaGapHalf>(0x9602),
    RegisterDocCommand<TdxDocCommandTableBorders80>(0xD605),
    RegisterDocCommand<TdxDocCommandTableDefinition>(0xD608),
    RegisterDocCommand<TdxDocCommandDefTableShd80>(0xD609),
    RegisterDocCommand<TdxDocCommandTableShading3>(0xD60C),
    RegisterDocCommand<TdxDocCommandTableShading>(0xD612),
    RegisterDocCommand<TdxDocCommandTableBorders>(0xD613),
    RegisterDocCommand<TdxDocCommandTableShading2>(0xD616),
    RegisterDocCommand<TdxDocCommandTopBorderColors>(0xD61A),
    RegisterDocCommand<TdxDocCommandLeftBorderColors>(0xD61B),
    RegisterDocCommand<TdxDocCommandBottomBorderColors>(0xD61C),
    RegisterDocCommand<TdxDocCommandRightBorderColors>(0xD61D),
    RegisterDocCommand<TdxDocCommandVerticalMergeTableCells>(0xD62B),
    RegisterDocCommand<TdxDocCommandCellRangeVerticalAlignment>(0xD62C),
    RegisterDocCommand<TdxDocCommandOverrideCellBorders>(0xD62F),
    RegisterDocCommand<TdxDocCommandCellMargin>(0xD632),
    RegisterDocCommand<TdxDocCommandCellSpacing>(0xD633),
    RegisterDocCommand<TdxDocCommandCellMarginDefault>(0xD634),
    RegisterDocCommand<TdxDocCommandPreferredTableCellWidth>(0xD635),
    RegisterDocCommand<TdxDocCommandHideCellMark>(0xD642),
    RegisterDocCommand<TdxDocCommandTableBackgroundColor>(0xD660),
    RegisterDocCommand<TdxDocCommandDefineTableShadings>(0xD670),
    RegisterDocCommand<TdxDocCommandDefineTableShadings2nd>(0xD671),
    RegisterDocCommand<TdxDocCommandDefineTableShadings3rd>(0xD672),
    RegisterDocCommand<TdxDocCommandPreferredTableWidth>(0xF614),
    RegisterDocCommand<TdxDocCommandWidthBefore>(0xF617),
    RegisterDocCommand<TdxDocCommandWidthAfter>(0xF618),
    RegisterDocCommand<TdxDocCommandWidthIndent>(0xF661)};

// The container must already have its table info; neither this helper nor its callers check for
// it.
TdxTableProperties& TableProperties(TdxDocPropertyContainer& AContainer) {
  return *AContainer.TableInfo->TableProperties;
}

// The position belongs to the table properties, so the anchor, alignment and distance commands of
// one table all fill the same object.
TdxTableFloatingPosition& FloatingPosition(TdxDocPropertyContainer& AContainer) {
  return *TableProperties(AContainer).FloatingPosition();
}

// A twip is 1/1440 inch. What a model unit is depends on the container's converter, so values must
// not be stored in the container unconverted.
int32_t ModelUnits(TdxDocPropertyContainer& AContainer, int32_t ATwips) {
  return AContainer.UnitConverter()->TwipsToModelUnits(ATwips);
}

// The limit itself is included. Later versions skip the older shading commands, so their colours
// do not mix with those of TdxDocCommandDefineTableShadingsOf, which runs for every version.
bool CarriesOlderShadings(const TdxDocPropertyContainer& AContainer) {
  return AContainer.Factory()->Version() <= LastOlderShadingVersion;
}

// Fixed-size operands give their bytes by value; the others are written out.
template <class TOperand>
auto OperandBytes(const TOperand& AOperand) {
  // Chosen at compile time for each operand type, so an operand needs either a GetBytes without
  // arguments or a Write that takes a BinaryWriter.
  if constexpr (requires { AOperand.GetBytes(); }) {
    return AOperand.GetBytes();
  } else {
    MemoryStream stream;
    BinaryWriter writer(stream);
    AOperand.Write(writer);
    return stream.Data();
  }
}

} // namespace

// The span points into a static array and stays valid for the whole run of the program.
std::span<const TdxDocCommandRegistration> DocTableCommandRegistrations() {
  return TableRegistrations;
}

void TdxDocCommandTableOverlap::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  // The operand says the reverse of the property: a set value forbids overlapping, a cleared one
  // allows it.
  TableProperties(AContainer).SetIsTableOverlap(!Value);
}

void TdxDocCommandTableStyleRowBandSize::Execute(TdxDocPropertyContainer& AContainer,
                                                 BinaryReader*) {
  TableProperties(AContainer).SetTableStyleRowBandSize(Value);
}

void TdxDocCommandTableStyleColBandSize::Execute(TdxDocPropertyContainer& AContainer,
                                                 BinaryReader*) {
  TableProperties(AContainer).SetTableStyleColBandSize(Value);
}

// Takes only the two anchors. The offsets and alignments of a floating table travel in the
// horizontal and vertical position commands.
TdxDocCommandTablePosition::TdxDocCommandTablePosition(const TdxTableFloatingPositionInfo& AInfo) {
  HorizontalAnchor = AInfo.HorizontalAnchor();
  VerticalAnchor = AInfo.VerticalAnchor();
}

void TdxDocCommandTableAutoFit::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  TableProperties(AContainer)
      .SetTableLayout(Value ? TdxRichEditTableLayoutType::Autofit
                            : TdxRichEditTableLayoutType::Fixed);
}

TdxRichEditTableRowAlignment TdxDocCommandTableAlignment::TableAlignment() const {
  using A = TdxRichEditTableRowAlignment;
  // 1 is centred and 2 is right; 0 and every other number are read as left, so an unexpected value
  // cannot fail.
  return Value == 1 ? A::Center : Value == 2 ? A::Right : A::Left;
}

void TdxDocCommandTableAlignment::SetTableAlignment(TdxRichEditTableRowAlignment AValue) {
  using A = TdxRichEditTableRowAlignment;
  // The reverse of TableAlignment. An alignment other than centre or right is written as 0 and
  // reads back as left.
  Value = AValue == A::Center ? 1 : AValue == A::Right ? 2 : 0;
}

void TdxDocCommandTableAlignment::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  TableProperties(AContainer).SetTableAlignment(TableAlignment());
}

void TdxDocCommandMergeTableCellsBase::Read(TdxDocBytes ASprm) {
  FirstMergedIndex = DocByteAt(ASprm, 0);
  LastMergedIndex = DocByteAt(ASprm, 1);
}

void TdxDocCommandMergeTableCellsBase::Write(BinaryWriter& AWriter) const {
  WriteSprm(AWriter, {FirstMergedIndex, LastMergedIndex});
}

// Merges and splits are only noted, in one common list with a flag to tell them apart. That keeps
// their relative order, which matters when a split follows a merge of the same cells.
void TdxDocCommandMergeTableCellsBase::AddMerge(TdxDocPropertyContainer& AContainer,
                                                bool ASplit) const {
  AContainer.TableRowInfo->HorizontalMerging.push_back({FirstMergedIndex, LastMergedIndex, ASplit});
}

void TdxDocCommandTablePropertiesException::Execute(TdxDocPropertyContainer& AContainer,
                                                    BinaryReader*) {
  // The row info gets a clone, so the command keeps its own specifier and can still be written
  // afterwards.
  AContainer.TableRowInfo->SetTableAutoFormatLookSpecifier(
      TLP::Clone(TableAutoFormatLookSpecifier.get()));
}

void TdxDocCommandTablePropertiesException::Write(BinaryWriter& AWriter) const {
  // The opcode is written separately because the specifier puts its bytes directly into the writer
  // instead of handing them over for WriteSprm.
  AWriter.WriteUInt16(Opcode());
  TableAutoFormatLookSpecifier->Write(AWriter);
}

template <class TOperand, ObjectList<TOperand> TdxTableRowInfo::*AList>
void TdxDocCommandRowOperand<TOperand, AList>::Write(BinaryWriter& AWriter) const {
  // Without an operand nothing is written, not even the opcode, as an opcode alone would make a
  // reader take the following bytes for its operand.
  if (Operand)
    WriteSprm(AWriter, OperandBytes(*Operand));
}

// The template's Write is defined in this source file, so other sources can link only against the
// instantiations listed here. A new pair of operand and row list needs its own line.
template class TdxDocCommandRowOperand<TdxInsertOperand, &TdxTableRowInfo::InsertActions>;
template class TdxDocCommandRowOperand<TdxColumnWidthOperand, &TdxTableRowInfo::ColumnWidthActions>;
template class TdxDocCommandRowOperand<TdxCellRangeVerticalAlignmentOperand,
                                       &TdxTableRowInfo::CellRangeVerticalAlignmentActions>;
template class TdxDocCommandRowOperand<TdxTableBordersOverrideOperand,
                                       &TdxTableRowInfo::OverrideCellBordersActions>;
template class TdxDocCommandRowOperand<TdxCellSpacingOperand, &TdxTableRowInfo::CellMarginsActions>;
template class TdxDocCommandRowOperand<TdxTableCellWidthOperand,
                                       &TdxTableRowInfo::PreferredCellWidths>;
template class TdxDocCommandRowOperand<TdxCellHideMarkOperand,
                                       &TdxTableRowInfo::CellHideMarkActions>;

// Auto matches what Read makes of 0, so a command that has read nothing stands for a row without a
// height of its own.
TdxDocCommandTableRowHeight::TdxDocCommandTableRowHeight() : Type(TdxHeightUnitType::Auto) {}

// The sign carries the height type: 300 is a minimum of 300 twips, -200 an exact height of 200,
// and 0 means automatic. The number is widened to 32 bits first, so even -32768 has a valid
// absolute value.
void TdxDocCommandTableRowHeight::Read(TdxDocBytes ASprm) {
  const int32_t value = DocInt16At(ASprm, 0);
  Type = value > 0   ? TdxHeightUnitType::Minimum
         : value < 0 ? TdxHeightUnitType::Exact
                     : TdxHeightUnitType::Auto;
  Value = std::abs(value);
}

// AKind plays no part in the body; it only makes two distinct types for two opcodes. Both set the
// same row property, so if a list has both, the one executed last decides.
template <int AKind>
void TdxDocCommandTableRowCantSplitOf<AKind>::Execute(TdxDocPropertyContainer& AContainer,
                                                      BinaryReader*) {
  AContainer.TableRowInfo->TableRowProperties->SetCantSplit(Value);
}
template class TdxDocCommandTableRowCantSplitOf<0>;
template class TdxDocCommandTableRowCantSplitOf<1>;

void TdxDocCommandTableRowHeader::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  AContainer.TableRowInfo->TableRowProperties->SetHeader(Value);
}

void TdxDocCommandTableRowHeight::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  TdxRowHeight& height = *AContainer.TableRowInfo->TableRowProperties->Height();
  height.SetType(Type);
  height.SetValue(ModelUnits(AContainer, Value));
}

void TdxDocCommandTableRowHeight::Write(BinaryWriter& AWriter) const {
  // Puts the sign back that Read removed: an exact height of 200 becomes -200, stored as 0xFF38.
  // Minimum and automatic heights are written as they are.
  WriteShortSprm(AWriter, static_cast<uint16_t>(Type == TdxHeightUnitType::Exact ? -Value : Value));
}

void TdxDocCommandTableHorizontalPosition::Execute(TdxDocPropertyContainer& AContainer,
                                                   BinaryReader*) {
  using H = TdxHorizontalAlignMode;
  constexpr H Alignments[] = {H::Left, H::Center, H::Right, H::Inside, H::Outside};
  TdxTableFloatingPosition& position = FloatingPosition(AContainer);
  // A position makes the table float, so text wrapping is switched on whether the operand turns
  // out to be an alignment or an offset.
  position.SetTextWrapping(TdxTextWrapping::Around);
  // The multiples of 4 from 0 down to -16 are codes for alignments: -8 gives index 2, right, and 0
  // gives left, not an offset of zero. Any other number, such as -6 or 100, is a distance in
  // twips.
  if (Value <= 0 && Value >= -16 && Value % 4 == 0)
    position.SetHorizontalAlign(Alignments[-Value / 4]);
  else
    position.SetTableHorizontalPosition(ModelUnits(AContainer, Value));
}

void TdxDocCommandTableVerticalPosition::Execute(TdxDocPropertyContainer& AContainer,
                                                 BinaryReader*) {
  using V = TdxVerticalAlignMode;
  constexpr V Alignments[] = {V::Inline, V::Top, V::Center, V::Bottom, V::Inside, V::Outside};
  TdxTableFloatingPosition& position = FloatingPosition(AContainer);
  position.SetTextWrapping(TdxTextWrapping::Around);
  // Works like the horizontal case with one more entry, and with Inline in front: 0 is inline, -4
  // top, -12 bottom and -20 outside. The lower limit has to match the table's length, or the index
  // would run past its end.
  if (Value <= 0 && Value >= -20 && Value % 4 == 0)
    position.SetVerticalAlign(Alignments[-Value / 4]);
  else
    position.SetTableVerticalPosition(ModelUnits(AContainer, Value));
}

// The side is a template argument, so each instantiation uses a single case. Unlike the position
// commands, a distance alone does not switch text wrapping on.
template <TdxDocTableTextDistance ASide>
void TdxDocCommandFromText<ASide>::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  TdxTableFloatingPosition& position = FloatingPosition(AContainer);
  const int32_t value = ModelUnits(AContainer, Value);
  switch (ASide) {
  case TdxDocTableTextDistance::Left:
    position.SetLeftFromText(value);
    break;
  case TdxDocTableTextDistance::Top:
    position.SetTopFromText(value);
    break;
  case TdxDocTableTextDistance::Right:
    position.SetRightFromText(value);
    break;
  case TdxDocTableTextDistance::Bottom:
    position.SetBottomFromText(value);
    break;
  }
}

template class TdxDocCommandFromText<TdxDocTableTextDistance::Left>;
template class TdxDocCommandFromText<TdxDocTableTextDistance::Top>;
template class TdxDocCommandFromText<TdxDocTableTextDistance::Right>;
template class TdxDocCommandFromText<TdxDocTableTextDistance::Bottom>;

void TdxDocCommandTableDxaLeft::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  AContainer.TableRowInfo->RowLeft = ModelUnits(AContainer, Value);
  // The flag tells a row whose left edge was given as 0 from a row that gave none.
  AContainer.TableRowInfo->RowLeftAssigned = true;
}

void TdxDocCommandTableDxaGapHalf::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  // A negative gap is ignored: the offset and its flag stay as an earlier command left them.
  if (Value < 0)
    return;
  AContainer.TableRowInfo->RowLeftOffset = ModelUnits(AContainer, Value);
  AContainer.TableRowInfo->RowLeftOffsetAssigned = true;
}

void TdxDocCommandTableBorders80::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  // Writes to the same table borders as TdxDocCommandTableBorders, so when a list holds both
  // forms, the later one is applied over the earlier.
  Borders->ApplyProperties(*TableProperties(AContainer).Borders(), *AContainer.UnitConverter());
}

void TdxDocCommandTableBorders80::Write(BinaryWriter& AWriter) const {
  WriteSprm(AWriter, OperandBytes(*Borders));
}

void TdxDocCommandTableBorders::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  Borders.ApplyProperties(*TableProperties(AContainer).Borders(), *AContainer.UnitConverter());
}

void TdxDocCommandTableBorders::Write(BinaryWriter& AWriter) const {
  WriteSprm(AWriter, OperandBytes(Borders));
}

TdxDocCommandTableDefinition::TdxDocCommandTableDefinition() = default;
TdxDocCommandTableDefinition::~TdxDocCommandTableDefinition() = default;

// A command without a definition writes nothing.
void TdxDocCommandTableDefinition::Write(BinaryWriter& AWriter) const {
  if (FTableDefinition)
    WriteBoundaries(AWriter, FTableDefinition->ColumnsCount, FTableDefinition->Positions);
}

// Writes the column count and the cell boundaries only. Without boundaries it writes nothing at
// all, since the opcode must not stand without its operand.
void TdxDocCommandTableDefinition::WriteBoundaries(BinaryWriter& AWriter, uint8_t AColumns,
                                                   std::span<const int16_t> APositions) const {
  if (APositions.empty())
    return;
  AWriter.WriteUInt16(Opcode());
  // The length counts the operand after it, plus one.
  const size_t length = 1 + 2 * APositions.size();
  // Three columns have four boundaries: one byte for the count and eight for the positions make 9,
  // and the length field holds 10. It is two bytes wide, so WriteSprm is not used here.
  AWriter.WriteUInt16(static_cast<uint16_t>(length + 1));
  AWriter.WriteByte(AColumns);
  // Boundaries may be negative; the cast keeps their bits, and a reader gets the sign back by
  // taking them as 16-bit signed numbers.
  for (int16_t position : APositions)
    AWriter.WriteUInt16(static_cast<uint16_t>(position));
}

void TdxDocCommandTableDefinition::Read(TdxDocBytes ASprm) {
  FTableDefinition = TdxTableDefinitionOperand::FromByteArray(ASprm);
}

void TdxDocCommandTableDefinition::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  // Read has to come first: the definition is dereferenced without a check. It goes to the table
  // info, not to the row info.
  AContainer.TableInfo->SetTableDefinition(*FTableDefinition);
}

void TdxDocCommandDefTableShd80::Read(TdxDocBytes ASprm) {
  FColors.clear();
  // Each cell takes two bytes, and an odd byte at the end is ignored: 7 bytes give 3 colours. The
  // list is cleared first, so reading again replaces the colours.
  for (size_t offset = 0; offset + 2 <= ASprm.size(); offset += 2) {
    FColors.push_back(
        DocCellShading80Color(*TdxDocShadingDescriptor80::FromByteArray(ASprm, offset)));
  }
}

void TdxDocCommandDefTableShd80::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  // The colours are appended, so a second command of this kind continues with the following cells
  // instead of recolouring the first ones.
  if (CarriesOlderShadings(AContainer))
    AContainer.TableRowInfo->DefaultCellsShading.insert(
        AContainer.TableRowInfo->DefaultCellsShading.end(), FColors.begin(), FColors.end());
}

template <bool AOddCellsOnly>
void TdxDocCommandSetTableShd80Of<AOddCellsOnly>::Read(TdxDocBytes ASprm) {
  // The operand is the first cell, the cell after the last and a two-byte shading. A shorter one
  // leaves the fields as they were.
  if (ASprm.size() < 4)
    return;
  FFirst = ASprm[0];
  FLast = ASprm[1];
  FColor = DocCellShading80Color(*TdxDocShadingDescriptor80::FromByteArray(ASprm, 2));
}

template <bool AOddCellsOnly>
void TdxDocCommandSetTableShd80Of<AOddCellsOnly>::Execute(TdxDocPropertyContainer& AContainer,
                                                          BinaryReader*) {
  // The end is exclusive, so equal numbers mean an empty range and nothing is done.
  if (!CarriesOlderShadings(AContainer) || FLast <= FFirst)
    return;
  // A row has at most 63 cells.
  const size_t last = std::min<size_t>(FLast, 63);
  std::vector<TdxAlphaColor>& colors = AContainer.TableRowInfo->DefaultCellsShading;
  // Cells before the range that have no colour yet are filled with 0, so that the index in the
  // list stays the cell number. A list that is already longer is not cut.
  if (colors.size() < last)
    colors.resize(last, 0);
  // The range 2 to 5 colours cells 2, 3 and 4, or only cell 3 in the odd variant. Odd refers to
  // the cell's number in the row, not to its place in the range.
  for (size_t i = FFirst; i < last; ++i)
    if (!AOddCellsOnly || i % 2 == 1)
      colors[i] = FColor;
}

template class TdxDocCommandSetTableShd80Of<false>;
template class TdxDocCommandSetTableShd80Of<true>;

template <std::vector<TdxAlphaColor> TdxTableRowInfo::*AList>
void TdxDocCommandTableShadingOf<AList>::Execute(TdxDocPropertyContainer& AContainer,
                                                 BinaryReader*) {
  if (!CarriesOlderShadings(AContainer))
    return;
  // The template argument names the list of the row info that receives the colours, so one body
  // serves three opcodes. get() is needed because smart pointers offer no ->* operator.
  std::vector<TdxAlphaColor>& list = AContainer.TableRowInfo.get()->*AList;
  list.insert(list.end(), CellColors.begin(), CellColors.end());
}

template class TdxDocCommandTableShadingOf<&TdxTableRowInfo::CellShading1>;
template class TdxDocCommandTableShadingOf<&TdxTableRowInfo::CellShading2>;
template class TdxDocCommandTableShadingOf<&TdxTableRowInfo::CellShading3>;

template <TdxDocTableBorderColorReferenceList TdxTableRowInfo::*AList>
void TdxDocCommandTableRowBorderColorsBase<AList>::Read(TdxDocBytes ASprm) {
  FColors.clear();
  // Each colour takes four bytes, and an incomplete one at the end is dropped: 10 bytes give 2
  // colours.
  for (size_t offset = 0; offset + 4 <= ASprm.size(); offset += 4)
    FColors.push_back(TdxDocTableBorderColorReference::FromByteArray(ASprm, offset));
}

template <TdxDocTableBorderColorReferenceList TdxTableRowInfo::*AList>
void TdxDocCommandTableRowBorderColorsBase<AList>::Execute(TdxDocPropertyContainer& AContainer,
                                                           BinaryReader*) {
  TdxDocTableBorderColorReferenceList& list = AContainer.TableRowInfo.get()->*AList;
  list.insert(list.end(), FColors.begin(), FColors.end());
  // Emptying the command's own list means that a second Execute without a new Read adds nothing
  // twice.
  FColors.clear();
}

template class TdxDocCommandTableRowBorderColorsBase<&TdxTableRowInfo::TopBorders>;
template class TdxDocCommandTableRowBorderColorsBase<&TdxTableRowInfo::LeftBorders>;
template class TdxDocCommandTableRowBorderColorsBase<&TdxTableRowInfo::BottomBorders>;
template class TdxDocCommandTableRowBorderColorsBase<&TdxTableRowInfo::RightBorders>;

// The first byte is the cell, the second the merge code. Write uses the opposite conversion, so
// the two have to change together.
void TdxDocCommandVerticalMergeTableCells::Read(TdxDocBytes ASprm) {
  CellIndex = DocByteAt(ASprm, 0);
  VerticalMerging = VerticalMergingFromCode(DocByteAt(ASprm, 1));
}

void TdxDocCommandVerticalMergeTableCells::Execute(TdxDocPropertyContainer& AContainer,
                                                   BinaryReader*) {
  // Only noted for the row, one entry for each command, and a cell named twice gets two entries in
  // the order they ran.
  AContainer.TableRowInfo->VerticalMerging.push_back({CellIndex, VerticalMerging});
}

void TdxDocCommandVerticalMergeTableCells::Write(BinaryWriter& AWriter) const {
  WriteSprm(AWriter, {CellIndex, VerticalMergingToCode(VerticalMerging)});
}

void TdxDocCommandCellSpacing::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  TdxCellSpacing& spacing = *TableProperties(AContainer).CellSpacing();
  spacing.SetType(CellSpacing.WidthUnit.Type);
  spacing.SetValue(CellSpacing.WidthUnit.Value);
}

void TdxDocCommandCellMarginDefault::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  // These margins apply to the whole table. Margins of single cells take another way, through the
  // CellMarginsActions list of the row info.
  CellSpacing.ApplyProperties(*TableProperties(AContainer).CellMargins(),
                              *AContainer.UnitConverter());
}

void TdxDocCommandTableBackgroundColor::Execute(TdxDocPropertyContainer& AContainer,
                                                BinaryReader*) {
  TableProperties(AContainer).SetBackgroundColor(DocShadingColor(ShadingDescriptor));
}

template <int32_t AStart>
void TdxDocCommandDefineTableShadingsOf<AStart>::Execute(TdxDocPropertyContainer& AContainer,
                                                         BinaryReader*) {
  // One row's colours come in up to three blocks, starting at cells 0, 22 and 44, and all of them
  // end up in this one list. There is no version check, unlike in the older shading commands.
  std::vector<TdxAlphaColor>& colors = AContainer.TableCellInfo->CellColors;
  // If the block for cell 22 meets a list of 10 colours, 12 zeros are added so that its first
  // colour lands at index 22. Without this the insert position would lie past the end.
  if (colors.size() < static_cast<size_t>(AStart))
    colors.resize(AStart, 0);
  colors.insert(colors.begin() + AStart, CellColors.begin(), CellColors.end());
  // No row has more cells than a byte counts: colours pushed past them by
  // the same modifier repeated (a damaged list) colour nothing, and kept
  // they would make every later insertion move them all.
  if (colors.size() > MaxCellColors)
    colors.resize(MaxCellColors);
}

template class TdxDocCommandDefineTableShadingsOf<0>;
template class TdxDocCommandDefineTableShadingsOf<22>;
template class TdxDocCommandDefineTableShadingsOf<44>;

template <TdxDocTableWidthTarget ATarget, TdxChangeActionType AAction>
void TdxDocCommandTableWidthOf<ATarget, AAction>::Execute(TdxDocPropertyContainer& AContainer,
                                                          BinaryReader*) {
  // WidthUnit comes from a base class that depends on the template arguments, so it is found only
  // through this->.
  const TdxWidthUnitOperand& width = this->WidthUnit;
  // Every target has to set the pointer in its own case, because it is used below without a check.
  TdxWidthUnit* target = nullptr;
  switch (ATarget) {
  case TdxDocTableWidthTarget::PreferredWidth:
    target = TableProperties(AContainer).PreferredWidth();
    break;
  case TdxDocTableWidthTarget::Indent:
    target = TableProperties(AContainer).TableIndent();
    break;
  case TdxDocTableWidthTarget::WidthBefore:
    target = AContainer.TableRowInfo->TableRowProperties->WidthBefore();
    // Set for this target only; it tells a row with a given width before it, even 0, from a row
    // without one.
    AContainer.TableRowInfo->WidthBeforeAssign = true;
    break;
  case TdxDocTableWidthTarget::WidthAfter:
    target = AContainer.TableRowInfo->TableRowProperties->WidthAfter();
    break;
  }
  target->SetType(width.Type);
  // Only a width given as a measure is in twips and gets converted. For the other types the number
  // is no length, and converting it would change its meaning.
  target->SetValue(width.Type == TdxWidthUnitType::ModelUnits ? ModelUnits(AContainer, width.Value)
                                                              : width.Value);
}

// Each target is paired with the level it belongs to: preferred width and indent with the table,
// the widths before and after with the row. Only these pairs can be linked from other sources.
template class TdxDocCommandTableWidthOf<TdxDocTableWidthTarget::PreferredWidth,
                                         TdxChangeActionType::Table>;
template class TdxDocCommandTableWidthOf<TdxDocTableWidthTarget::WidthBefore,
                                         TdxChangeActionType::TableRow>;
template class TdxDocCommandTableWidthOf<TdxDocTableWidthTarget::WidthAfter,
                                         TdxChangeActionType::TableRow>;
template class TdxDocCommandTableWidthOf<TdxDocTableWidthTarget::Indent,
                                         TdxChangeActionType::Table>;

} // namespace zendrel
