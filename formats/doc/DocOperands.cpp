/*
 * Decodes, encodes and applies the operands of table and tab properties. FromByteArray reads
 * fields at fixed offsets, GetBytes or Write puts values back with the low byte first, and
 * ApplyProperties or AddTabs carries them into the model, turning twips into model units on the
 * way. Operands for a range of cells begin with a start index and a limit byte, and hold the limit
 * as an end index in memory. Tab lists and table definitions cut their counts to the bytes
 * present, so their lists can be shorter than the file announces.
 */
#include "formats/doc/DocOperands.h"

#include <algorithm>
#include <array>

#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/UnitInfo.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentModel.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableStyle.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocValueCodes.h"
#include "platform/io/BinaryStream.h"

namespace zendrel {

namespace {

// Caps a length from above only; a negative one passes unchanged.
int32_t MinTwips(int32_t AValue) {
  return std::min(AValue, MaxLengthInTwips);
}

// Indexed by the three-bit leader code. All eight codes have an entry, so a masked code cannot run
// past the array; codes 6 and 7 read as no leader.
constexpr std::array<TdxRichEditTabLeaderType, 8> LeaderByCode = {
    TdxRichEditTabLeaderType::None,      TdxRichEditTabLeaderType::Dots,
    TdxRichEditTabLeaderType::Hyphens,   TdxRichEditTabLeaderType::Underline,
    TdxRichEditTabLeaderType::ThickLine, TdxRichEditTabLeaderType::MiddleDots,
    TdxRichEditTabLeaderType::None,      TdxRichEditTabLeaderType::None};

// The position in this array is the style number that BuiltInStyleName takes, so entries must not
// be moved or inserted: 0 is "Normal Table", 16 is "Table Grid 1" and 39, the last, is "Table
// Subtle 2".
constexpr const char16_t* BuiltInTableStyleNames[] = {
    u"Normal Table",       u"Table Simple 1",     u"Table Simple 2",     u"Table Simple 3",
    u"Table Classic 1",    u"Table Classic 2",    u"Table Classic 3",    u"Table Classic 4",
    u"Table Colorful 1",   u"Table Colorful 2",   u"Table Colorful 3",   u"Table Columns 1",
    u"Table Columns 2",    u"Table Columns 3",    u"Table Columns 4",    u"Table Columns 5",
    u"Table Grid 1",       u"Table Grid 2",       u"Table Grid 3",       u"Table Grid 4",
    u"Table Grid 5",       u"Table Grid 6",       u"Table Grid 7",       u"Table Grid 8",
    u"Table List 1",       u"Table List 2",       u"Table List 3",       u"Table List 4",
    u"Table List 5",       u"Table List 6",       u"Table List 7",       u"Table List 8",
    u"Table 3D effects 1", u"Table 3D effects 2", u"Table 3D effects 3", u"Table Contemporary",
    u"Table Elegant",      u"Table Professional", u"Table Subtle 1",     u"Table Subtle 2"};

// The model sides in the order the borders operands hold them.
TdxBorderBase* TableSide(TdxTableBorders& ABorders, int32_t AIndex) {
  // Callers loop over 0 to 5, so the default case stands for index 5, the inside vertical border.
  switch (AIndex) {
  case 0:
    return ABorders.TopBorder();
  case 1:
    return ABorders.LeftBorder();
  case 2:
    return ABorders.BottomBorder();
  case 3:
    return ABorders.RightBorder();
  case 4:
    return ABorders.InsideHorizontalBorder();
  default:
    return ABorders.InsideVerticalBorder();
  }
}

} // namespace

// ---- Widths -----------------------------------------------------------------------

TdxWidthUnitOperand TdxWidthUnitOperand::FromByteArray(TdxDocBytes AData, size_t AStartIndex) {
  // One byte of type, then a signed 16-bit value, three bytes in all, as GetBytes writes them.
  TdxWidthUnitOperand result;
  result.Type = WidthUnitTypeFromFts(DocByteAt(AData, AStartIndex));
  result.Value = DocInt16At(AData, AStartIndex + 1);
  return result;
}

TdxWidthUnitOperand TdxWidthUnitOperand::NonNegativeFromByteArray(TdxDocBytes AData,
                                                                  size_t AStartIndex) {
  TdxWidthUnitOperand result = FromByteArray(AData, AStartIndex);
  // For operands whose width cannot be negative: a stored -20 becomes 0, while the type is kept.
  result.Value = std::max<int16_t>(result.Value, 0);
  return result;
}

std::array<uint8_t, TdxWidthUnitOperand::Size> TdxWidthUnitOperand::GetBytes() const {
  // An automatic width is written with the value zero, whatever Value holds. Other values go out
  // low byte first: 1440 is 0x05A0 and is written as 0xA0, 0x05.
  const auto value = Type == TdxWidthUnitType::Auto ? uint16_t{0} : static_cast<uint16_t>(Value);
  return {WidthUnitTypeToFts(Type), static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
}

// Only model units are a length to convert. They become twips and are capped before the narrowing
// to 16 bits; a nil width is written as zero, and the remaining types keep their number as it is.
void TdxWidthUnitOperand::ConvertFromWidthUnitInfo(const TdxWidthUnitInfo& AInfo,
                                                   TdxDocumentModelUnitConverter& AUnitConverter) {
  Type = AInfo.Type();
  switch (Type) {
  case TdxWidthUnitType::Nil:
    Value = 0;
    break;
  case TdxWidthUnitType::ModelUnits:
    Value = static_cast<int16_t>(MinTwips(AUnitConverter.ModelUnitsToTwips(AInfo.Value())));
    break;
  default:
    Value = static_cast<int16_t>(AInfo.Value());
  }
}

// Five bytes: the start index, the limit and a three-byte width, with a negative width read as
// zero.
std::unique_ptr<TdxTableCellWidthOperand>
TdxTableCellWidthOperand::FromByteArray(TdxDocBytes AData) {
  auto result = std::make_unique<TdxTableCellWidthOperand>();
  result->StartIndex = DocByteAt(AData, 0);
  // The file holds a limit and the object an end index. GetBytes converts back, so code that works
  // on the object must not store a limit here.
  result->EndIndex = CellRangeEndFromLim(DocByteAt(AData, 1));
  result->WidthUnit = TdxWidthUnitOperand::NonNegativeFromByteArray(AData, 2);
  return result;
}

std::array<uint8_t, 5> TdxTableCellWidthOperand::GetBytes() const {
  const std::array<uint8_t, TdxWidthUnitOperand::Size> width = WidthUnit.GetBytes();
  return {StartIndex, CellRangeLimFromEnd(EndIndex), width[0], width[1], width[2]};
}

std::unique_ptr<TdxTableCellWidthOperand> TdxTableCellWidthOperand::Clone() const {
  auto result = std::make_unique<TdxTableCellWidthOperand>();
  result->StartIndex = StartIndex;
  result->EndIndex = EndIndex;
  result->WidthUnit = WidthUnit;
  return result;
}

std::unique_ptr<TdxColumnWidthOperand> TdxColumnWidthOperand::FromByteArray(TdxDocBytes AData) {
  auto result = std::make_unique<TdxColumnWidthOperand>();
  result->StartIndex = DocByteAt(AData, 0);
  result->EndIndex = CellRangeEndFromLim(DocByteAt(AData, 1));
  // Taken as it stands, with no floor at zero, unlike the width of a table cell above.
  result->WidthInTwips = DocInt16At(AData, 2);
  return result;
}

std::array<uint8_t, 4> TdxColumnWidthOperand::GetBytes() const {
  // Going through the unsigned type keeps the bits of a negative width: -1 is written as 0xFF,
  // 0xFF and reads back as -1.
  const auto width = static_cast<uint16_t>(WidthInTwips);
  return {StartIndex, CellRangeLimFromEnd(EndIndex), static_cast<uint8_t>(width),
          static_cast<uint8_t>(width >> 8)};
}

std::unique_ptr<TdxColumnWidthOperand> TdxColumnWidthOperand::Clone() const {
  return std::make_unique<TdxColumnWidthOperand>(*this);
}

// The second byte is a number of cells and not a range limit, so it is read and written without
// conversion.
std::unique_ptr<TdxInsertOperand> TdxInsertOperand::FromByteArray(TdxDocBytes AData) {
  auto result = std::make_unique<TdxInsertOperand>();
  result->StartIndex = DocByteAt(AData, 0);
  result->Count = DocByteAt(AData, 1);
  result->WidthInTwips = DocInt16At(AData, 2);
  return result;
}

std::array<uint8_t, 4> TdxInsertOperand::GetBytes() const {
  const auto width = static_cast<uint16_t>(WidthInTwips);
  return {StartIndex, Count, static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8)};
}

std::unique_ptr<TdxInsertOperand> TdxInsertOperand::Clone() const {
  return std::make_unique<TdxInsertOperand>(*this);
}

// ---- Tabs -------------------------------------------------------------------------

TdxTabDescriptor TdxTabDescriptor::FromByte(uint8_t AValue) {
  TdxTabDescriptor result;
  // Bits 0 to 2 hold the alignment and bits 3 to 5 the leader: 0x0A is alignment 2 with leader 1,
  // dots. Alignment codes 0 to 3 are cast directly, so the enum's first four values must keep the
  // file's order; codes above 3 read as left.
  const uint8_t jc = AValue & 0x07;
  result.Alignment =
      jc <= 3 ? static_cast<TdxRichEditTabAlignmentType>(jc) : TdxRichEditTabAlignmentType::Left;
  result.Leader = LeaderByCode[(AValue >> 3) & 0x07];
  return result;
}

uint8_t TdxTabDescriptor::ToByte() const {
  // Searches the six codes that have a meaning of their own, since 6 and 7 only repeat "none". A
  // leader outside them is written as 0. Dots with alignment 2 give 2 | (1 << 3) = 0x0A, the byte
  // that FromByte takes apart.
  const auto leader = std::find(LeaderByCode.begin(), LeaderByCode.begin() + 6, Leader);
  const auto tlc = leader == LeaderByCode.begin() + 6 ? 0 : leader - LeaderByCode.begin();
  return static_cast<uint8_t>(static_cast<uint8_t>(Alignment) | (tlc << 3));
}

void TdxTabDescriptor::Write(BinaryWriter& AWriter) const {
  AWriter.WriteByte(ToByte());
}

// The layout is a count of deleted tabs, their positions, their tolerances if AWithTolerances, a
// count of added tabs, all of their positions, then all of their descriptors. The two lists of
// added tabs run in parallel: entry i of one belongs to entry i of the other.
void TdxTabsOperandBase::Read(TdxDocBytes AData, bool AWithTolerances) {
  size_t offset = 0;
  // A count larger than what its operand holds is cut to what fits.
  const auto fitting = [&](size_t ACount, size_t AUnit) {
    return std::min(ACount, offset < AData.size() ? (AData.size() - offset) / AUnit : size_t(0));
  };
  // The argument's increment is done before fitting runs, so the room is measured from just after
  // the count byte. A deleted tab takes two bytes, or four with its tolerance: a count of 10 in an
  // operand of 8 bytes without tolerances is cut to 7 / 2 = 3.
  const size_t deleted = fitting(DocByteAt(AData, offset++), AWithTolerances ? 4 : 2);
  for (size_t i = 0; i < deleted; ++i)
    DeletedTabsPositions.push_back(DocInt16At(AData, offset + 2 * i));
  offset += 2 * deleted;
  if (AWithTolerances) {
    for (size_t i = 0; i < deleted; ++i)
      FTolerances.push_back(DocInt16At(AData, offset + 2 * i));
    offset += 2 * deleted;
  }
  // The count after cutting is stored, not the one in the file, so it agrees with the list's size
  // when Write loops over it.
  DeletedTabsCount = static_cast<uint8_t>(deleted);
  // An operand may end after the deleted tabs and then adds none. An added tab needs three bytes,
  // two for its position and one for its descriptor.
  const size_t added = offset < AData.size() ? fitting(DocByteAt(AData, offset++), 3) : 0;
  for (size_t i = 0; i < added; ++i)
    AddedTabsPositions.push_back(DocInt16At(AData, offset + 2 * i));
  offset += 2 * added;
  for (size_t i = 0; i < added; ++i)
    AddedTabs.push_back(TdxTabDescriptor::FromByte(DocByteAt(AData, offset + i)));
  AddedTabsCount = static_cast<uint8_t>(added);
}

std::unique_ptr<TdxTabsOperand> TdxTabsOperand::FromByteArray(TdxDocBytes AData) {
  auto result = std::make_unique<TdxTabsOperand>();
  result->Read(AData, false);
  return result;
}

std::unique_ptr<TdxTabsOperandClose> TdxTabsOperandClose::FromByteArray(TdxDocBytes AData) {
  auto result = std::make_unique<TdxTabsOperandClose>();
  // Differs from the plain tabs operand only in the tolerances that follow the deleted positions;
  // skipping them would take a tolerance for the count of added tabs.
  result->Read(AData, true);
  return result;
}

void TdxTabsOperandBase::AddTabs(TdxTabFormattingInfo& AInfo,
                                 TdxDocumentModelUnitConverter& AUnitConverter) const {
  // A deletion goes in as a tab with the deleted flag set; its left alignment and missing leader
  // only fill the arguments.
  for (int32_t position : DeletedTabsPositions)
    AInfo.Add(TdxTabInfo(AUnitConverter.TwipsToModelUnits(position),
                         TdxRichEditTabAlignmentType::Left, TdxRichEditTabLeaderType::None, true,
                         false));
  for (size_t i = 0; i < AddedTabsPositions.size(); ++i)
    AInfo.Add(TdxTabInfo(AUnitConverter.TwipsToModelUnits(AddedTabsPositions[i]),
                         AddedTabs[i].Alignment, AddedTabs[i].Leader, false, false));
}

void TdxTabsOperandBase::ConvertFromFormattingTabInfo(
    const TdxTabFormattingInfo& AInfo, TdxDocumentModelUnitConverter& AUnitConverter) {
  // The format holds at most 64 stops; more would overflow the length byte.
  constexpr size_t MaxTabStops = 64;
  // Stops past the 64th, deleted and added counted together, are dropped. At the limit the length
  // byte is at most 3 * 64 + 2 = 194, whereas 85 added stops would need 257. The lists are
  // appended to, not cleared, so the operand should be empty before the call.
  for (int32_t i = 0;
       i < AInfo.Count() && DeletedTabsPositions.size() + AddedTabsPositions.size() < MaxTabStops;
       ++i) {
    const TdxTabInfo tab = AInfo.GetItem(i);
    const int32_t position = AUnitConverter.ModelUnitsToTwips(tab.Position());
    if (tab.Deleted()) {
      DeletedTabsPositions.push_back(position);
    } else {
      AddedTabsPositions.push_back(position);
      AddedTabs.push_back(TdxTabDescriptor{tab.Alignment(), tab.Leader()});
    }
  }
  DeletedTabsCount = static_cast<uint8_t>(DeletedTabsPositions.size());
  AddedTabsCount = static_cast<uint8_t>(AddedTabsPositions.size());
}

void TdxTabsOperandBase::Write(BinaryWriter& AWriter) const {
  // The length counts both count bytes but not itself. One deleted and two added tabs give 2 + 6 +
  // 2 = 10.
  AWriter.WriteByte(static_cast<uint8_t>(2 * DeletedTabsCount + 3 * AddedTabsCount + 2));
  AWriter.WriteByte(DeletedTabsCount);
  // Positions are capped here, at writing, and not when they are collected. No tolerances follow,
  // so after the length byte the layout is the one Read takes with AWithTolerances false.
  for (size_t i = 0; i < DeletedTabsCount; ++i)
    AWriter.WriteUInt16(static_cast<uint16_t>(MinTwips(DeletedTabsPositions.at(i))));
  AWriter.WriteByte(AddedTabsCount);
  for (size_t i = 0; i < AddedTabsCount; ++i)
    AWriter.WriteUInt16(static_cast<uint16_t>(MinTwips(AddedTabsPositions.at(i))));
  // Descriptors follow all of the positions instead of alternating with them, as Read expects.
  for (size_t i = 0; i < AddedTabsCount; ++i)
    AddedTabs.at(i).Write(AWriter);
}

// ---- Cells and the table definition -----------------------------------------------

std::unique_ptr<TdxTableCellDescriptor> TdxTableCellDescriptor::FromByteArray(TdxDocBytes AData,
                                                                              size_t AStartIndex) {
  auto result = std::make_unique<TdxTableCellDescriptor>();
  // One 16-bit word packs the cell's options from the lowest bit up: two bits of horizontal
  // merging, three of text direction, two of vertical merging, two of vertical alignment, three of
  // width type, then three flags. The word 0x0680 holds vertical alignment code 1 and width type
  // code 3, with the rest zero.
  const uint16_t flags = DocUInt16At(AData, AStartIndex);
  result->HorizontalMerging = HorizontalMergingFromCode(flags & 0x03);
  result->TextDirection = TextDirectionFromCode((flags >> 2) & 0x07);
  result->VerticalMerging = VerticalMergingFromCode((flags >> 5) & 0x03);
  result->VerticalAlignment = VerticalAlignmentFromCode((flags >> 7) & 0x03);
  result->Type = WidthUnitTypeFromFts((flags >> 9) & 0x07);
  result->FitText = flags & 0x1000;
  result->NoWrap = flags & 0x2000;
  result->HideCellMark = flags & 0x4000;
  result->PreferredWidth = DocInt16At(AData, AStartIndex + 2);
  // The borders follow the flags and the width at steps of four bytes, in the order top, left,
  // bottom, right.
  result->TopBorder = TdxBorderDescriptor97::FromByteArray(AData, AStartIndex + 4);
  result->LeftBorder = TdxBorderDescriptor97::FromByteArray(AData, AStartIndex + 8);
  result->BottomBorder = TdxBorderDescriptor97::FromByteArray(AData, AStartIndex + 12);
  result->RightBorder = TdxBorderDescriptor97::FromByteArray(AData, AStartIndex + 16);
  return result;
}

std::unique_ptr<TdxTableCellDescriptor> TdxTableCellDescriptor::Clone() const {
  auto result = std::make_unique<TdxTableCellDescriptor>();
  result->FitText = FitText;
  result->HideCellMark = HideCellMark;
  result->NoWrap = NoWrap;
  result->HorizontalMerging = HorizontalMerging;
  result->VerticalMerging = VerticalMerging;
  result->PreferredWidth = PreferredWidth;
  result->TextDirection = TextDirection;
  result->Type = Type;
  result->VerticalAlignment = VerticalAlignment;
  // The borders are owned, so the copy gets its own; one that is not set stays null in the copy.
  result->TopBorder = TopBorder ? TopBorder->Clone() : nullptr;
  result->LeftBorder = LeftBorder ? LeftBorder->Clone() : nullptr;
  result->BottomBorder = BottomBorder ? BottomBorder->Clone() : nullptr;
  result->RightBorder = RightBorder ? RightBorder->Clone() : nullptr;
  return result;
}

std::unique_ptr<TdxTableDefinitionOperand>
TdxTableDefinitionOperand::FromByteArray(TdxDocBytes AData) {
  auto result = std::make_unique<TdxTableDefinitionOperand>();
  result->ColumnsCount = DocByteAt(AData, 0);
  // Boundaries past the operand are cut, and so are the cells.
  const size_t positions =
      std::min<size_t>(result->ColumnsCount + 1u, AData.size() > 1 ? (AData.size() - 1) / 2 : 0);
  // A row of n cells has n + 1 boundaries. In a short operand Positions holds fewer, so its own
  // size is the limit for indexing, not ColumnsCount.
  for (size_t i = 0; i < positions; ++i)
    result->Positions.push_back(DocInt16At(AData, 1 + 2 * i));
  // The count byte and n + 1 boundaries of two bytes make 1 + 2 * (n + 1) = 2n + 3 bytes. With
  // three columns the cells start at byte 9.
  const size_t cellsStart = 2 * static_cast<size_t>(result->ColumnsCount) + 3;
  // The number of cells comes from the bytes left, in whole descriptors, and not from
  // ColumnsCount. The two can differ, so check Cells.Count() before pairing cells with columns.
  const size_t cells =
      AData.size() > cellsStart ? (AData.size() - cellsStart) / TdxTableCellDescriptor::Size : 0;
  for (size_t i = 0; i < cells; ++i)
    result->Cells.Add(TdxTableCellDescriptor::FromByteArray(
        AData, cellsStart + TdxTableCellDescriptor::Size * i));
  return result;
}

std::unique_ptr<TdxTableDefinitionOperand> TdxTableDefinitionOperand::Clone() const {
  auto result = std::make_unique<TdxTableDefinitionOperand>();
  result->ColumnsCount = ColumnsCount;
  result->Positions = Positions;
  // Cells are cloned one by one because the list owns them; Positions holds plain numbers and is
  // copied whole.
  for (int32_t i = 0; i < Cells.Count(); ++i)
    result->Cells.Add(Cells[i]->Clone());
  return result;
}

// ---- Borders ----------------------------------------------------------------------

std::unique_ptr<TdxTableBordersOperand80>
TdxTableBordersOperand80::FromByteArray(TdxDocBytes AData) {
  auto result = std::make_unique<TdxTableBordersOperand80>();
  // Six descriptors stand end to end in the order of TableSide, which ApplyProperties relies on
  // when it pairs them by index.
  for (size_t i = 0; i < 6; ++i)
    result->Borders[i] =
        TdxBorderDescriptor97::FromByteArray(AData, TdxBorderDescriptor97::Size * i);
  return result;
}

void TdxTableBordersOperand80::Write(BinaryWriter& AWriter) const {
  // The borders are held by pointer and used without a test, so all six must be set before writing
  // or applying.
  for (const auto& border : Borders)
    border->Write(AWriter);
}

void TdxTableBordersOperand80::ApplyProperties(
    TdxTableBorders& ABorders, TdxDocumentModelUnitConverter& AUnitConverter) const {
  for (int32_t i = 0; i < 6; ++i)
    Borders[i]->ApplyProperties(*TableSide(ABorders, i), AUnitConverter);
}

std::unique_ptr<TdxTableBordersOperand> TdxTableBordersOperand::FromByteArray(TdxDocBytes AData) {
  auto result = std::make_unique<TdxTableBordersOperand>();
  // Same six sides in the same order as the operand above, but held by value, so there is no
  // pointer to be unset.
  for (size_t i = 0; i < 6; ++i)
    result->Borders[i] = *TdxBorderDescriptor::FromByteArray(AData, TdxBorderDescriptor::Size * i);
  return result;
}

void TdxTableBordersOperand::Write(BinaryWriter& AWriter) const {
  for (const auto& border : Borders)
    border.Write(AWriter);
}

void TdxTableBordersOperand::ApplyProperties(TdxTableBorders& ABorders,
                                             TdxDocumentModelUnitConverter& AUnitConverter) const {
  for (int32_t i = 0; i < 6; ++i)
    Borders[static_cast<size_t>(i)].ApplyProperties(*TableSide(ABorders, i), AUnitConverter);
}

std::unique_ptr<TdxTableBordersOverrideOperand>
TdxTableBordersOverrideOperand::FromByteArray(TdxDocBytes AData) {
  auto result = std::make_unique<TdxTableBordersOverrideOperand>();
  result->StartIndex = DocByteAt(AData, 0);
  result->EndIndex = CellRangeEndFromLim(DocByteAt(AData, 1));
  // The third byte is a set of sides. One border definition follows at byte 3 and serves all the
  // sides named in the set.
  result->CellBorders = TdxDocTableCellBorders::FromBits(DocByteAt(AData, 2));
  result->Border = *TdxBorderDescriptor::FromByteArray(AData, 3);
  return result;
}

void TdxTableBordersOverrideOperand::Write(BinaryWriter& AWriter) const {
  AWriter.WriteByte(StartIndex);
  AWriter.WriteByte(CellRangeLimFromEnd(EndIndex));
  AWriter.WriteByte(static_cast<uint8_t>(CellBorders.Bits()));
  Border.Write(AWriter);
}

void TdxTableBordersOverrideOperand::ApplyProperties(
    TdxTableCellBorders& ABorders, TdxDocumentModelUnitConverter& AUnitConverter) const {
  using S = TdxDocTableCellBorder;
  // Pairs each flag of the set with its model border, so the order of this table does not matter.
  const std::pair<S, TdxBorderBase*> sides[] = {{S::Bottom, ABorders.BottomBorder()},
                                                {S::Left, ABorders.LeftBorder()},
                                                {S::Right, ABorders.RightBorder()},
                                                {S::Top, ABorders.TopBorder()}};
  for (const auto& [side, border] : sides) {
    // A side outside the set keeps the border it has, which lets several overrides for the same
    // cells add up.
    if (!CellBorders.Contains(side))
      continue;
    border->BeginUpdate();
    Border.ApplyProperties(*border, AUnitConverter);
    border->EndUpdate();
  }
}

std::unique_ptr<TdxTableBordersOverrideOperand> TdxTableBordersOverrideOperand::Clone() const {
  auto result = std::make_unique<TdxTableBordersOverrideOperand>();
  result->StartIndex = StartIndex;
  result->EndIndex = EndIndex;
  result->CellBorders = CellBorders;
  result->Border = Border;
  return result;
}

// ---- Cell ranges ------------------------------------------------------------------

std::unique_ptr<TdxCellSpacingOperand> TdxCellSpacingOperand::FromByteArray(TdxDocBytes AData) {
  auto result = std::make_unique<TdxCellSpacingOperand>();
  result->StartIndex = DocByteAt(AData, 0);
  result->EndIndex = CellRangeEndFromLim(DocByteAt(AData, 1));
  result->CellBorders = TdxDocTableCellBorders::FromBits(DocByteAt(AData, 2));
  // The width starts after the start index, the limit and the sides, at byte 3; a negative one is
  // read as zero.
  result->WidthUnit = TdxWidthUnitOperand::NonNegativeFromByteArray(AData, 3);
  return result;
}

void TdxCellSpacingOperand::Write(BinaryWriter& AWriter) const {
  AWriter.WriteByte(StartIndex);
  AWriter.WriteByte(CellRangeLimFromEnd(EndIndex));
  AWriter.WriteByte(static_cast<uint8_t>(CellBorders.Bits()));
  const std::array<uint8_t, TdxWidthUnitOperand::Size> width = WidthUnit.GetBytes();
  AWriter.WriteBytes(width.data(), width.size());
}

void TdxCellSpacingOperand::ApplyProperties(TdxCellMargins& AMargins,
                                            TdxDocumentModelUnitConverter& AUnitConverter) {
  // Only a length is converted; other types pass with their number unchanged. The result replaces
  // the twips in WidthUnit, so after this call the operand holds model units and no longer what
  // the file stores.
  if (WidthUnit.Type == TdxWidthUnitType::ModelUnits)
    WidthUnit.Value = static_cast<int16_t>(AUnitConverter.TwipsToModelUnits(WidthUnit.Value));
  using S = TdxDocTableCellBorder;
  const std::pair<S, TdxMarginUnitBase*> sides[] = {{S::Bottom, AMargins.Bottom()},
                                                    {S::Left, AMargins.Left()},
                                                    {S::Right, AMargins.Right()},
                                                    {S::Top, AMargins.Top()}};
  for (const auto& [side, margin] : sides) {
    // Margins of sides outside the set are left as they are. For the others, type and value are
    // set inside one update so that they change together.
    if (!CellBorders.Contains(side))
      continue;
    margin->BeginUpdate();
    margin->SetType(WidthUnit.Type);
    margin->SetValue(WidthUnit.Value);
    margin->EndUpdate();
  }
}

std::unique_ptr<TdxCellSpacingOperand> TdxCellSpacingOperand::Clone() const {
  auto result = std::make_unique<TdxCellSpacingOperand>();
  result->StartIndex = StartIndex;
  result->EndIndex = EndIndex;
  result->CellBorders = CellBorders;
  result->WidthUnit = WidthUnit;
  return result;
}

std::unique_ptr<TdxCellRangeVerticalAlignmentOperand>
TdxCellRangeVerticalAlignmentOperand::FromByteArray(TdxDocBytes AData) {
  auto result = std::make_unique<TdxCellRangeVerticalAlignmentOperand>();
  result->StartIndex = DocByteAt(AData, 0);
  result->EndIndex = CellRangeEndFromLim(DocByteAt(AData, 1));
  // The alignment code takes a whole byte here, while the cell descriptor packs it into two bits;
  // both go through the same conversion.
  result->VerticalAlignment = VerticalAlignmentFromCode(DocByteAt(AData, 2));
  return result;
}

void TdxCellRangeVerticalAlignmentOperand::Write(BinaryWriter& AWriter) const {
  AWriter.WriteByte(StartIndex);
  AWriter.WriteByte(CellRangeLimFromEnd(EndIndex));
  AWriter.WriteByte(VerticalAlignmentToCode(VerticalAlignment));
}

std::unique_ptr<TdxCellRangeVerticalAlignmentOperand>
TdxCellRangeVerticalAlignmentOperand::Clone() const {
  return std::make_unique<TdxCellRangeVerticalAlignmentOperand>(*this);
}

std::unique_ptr<TdxCellHideMarkOperand> TdxCellHideMarkOperand::FromByteArray(TdxDocBytes AData) {
  auto result = std::make_unique<TdxCellHideMarkOperand>();
  result->StartIndex = DocByteAt(AData, 0);
  result->EndIndex = CellRangeEndFromLim(DocByteAt(AData, 1));
  // Only the value 1 hides the mark; 0 and any other value read as false, and Write gives back 0
  // or 1.
  result->HideCellMark = DocByteAt(AData, 2) == 1;
  return result;
}

void TdxCellHideMarkOperand::Write(BinaryWriter& AWriter) const {
  AWriter.WriteByte(StartIndex);
  AWriter.WriteByte(CellRangeLimFromEnd(EndIndex));
  AWriter.WriteByte(HideCellMark ? 1 : 0);
}

std::unique_ptr<TdxCellHideMarkOperand> TdxCellHideMarkOperand::Clone() const {
  return std::make_unique<TdxCellHideMarkOperand>(*this);
}

// ---- Table look -------------------------------------------------------------------

std::unique_ptr<TLP> TLP::FromByteArray(TdxDocBytes AData) {
  auto result = std::make_unique<TLP>();
  // Both words are signed, so a style number can be negative here; BuiltInStyleName turns such a
  // number down.
  result->Itl = DocInt16At(AData, 0);
  result->TableStyleOptions = DocInt16At(AData, 2);
  return result;
}

// A null source gives null, so an optional table look can be copied without a test by the caller.
std::unique_ptr<TLP> TLP::Clone(const TLP* ASource) {
  return ASource ? std::make_unique<TLP>(*ASource) : nullptr;
}

void TLP::Write(BinaryWriter& AWriter) const {
  AWriter.WriteUInt16(static_cast<uint16_t>(Itl));
  AWriter.WriteUInt16(static_cast<uint16_t>(TableStyleOptions));
}

StringView TLP::BuiltInStyleName(int32_t AItl) {
  // Numbers outside the array, such as -1 or 40, give an empty name, which GetTableStyle takes as
  // "no built-in style".
  if (AItl < 0 || AItl >= static_cast<int32_t>(std::size(BuiltInTableStyleNames)))
    return {};
  return BuiltInTableStyleNames[AItl];
}

TdxTableStyle* TLP::GetTableStyle(TdxDocumentModel& AModel) const {
  const StringView name = BuiltInStyleName(Itl);
  if (name.empty())
    return nullptr;
  // The style is looked up by name in the model, and the answer belongs to the model and not to
  // the caller.
  return static_cast<TdxTableStyle*>(AModel.TableStyles()->GetStyleByName(String(name)));
}

void TLP::ApplyProperties(TdxTableProperties& AProperties, TdxDocumentModel& AModel) const {
  // A number without a built-in name leaves the table's properties untouched, before any update is
  // begun.
  TdxTableStyle* style = GetTableStyle(AModel);
  if (!style)
    return;
  AProperties.BeginInit();
  // Bit 0 of the options lets the style's borders through. They are copied into the table's own
  // properties, so a later change to the style's borders does not come through this copy. The
  // other bits have no effect here.
  if (TableStyleOptions & 0x01)
    AProperties.Borders()->CopyFrom(*style->TableProperties()->Borders());
  AProperties.EndInit();
}

} // namespace zendrel
