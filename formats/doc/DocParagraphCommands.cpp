/*
 * Turns paragraph property modifiers into formatting on a property container and encodes them back
 * into bytes. The registration table ties an opcode to its command type; a command's Read decodes
 * the operand, Execute applies the result to the container, and Write produces the modifier again.
 * Paragraph and frame formatting values are stored together with their matching Use option, which
 * marks them as given, so a setter and its option have to change as a pair. The container's
 * ParagraphInfo, FrameInfo and TableInfo must exist before a command that uses them executes.
 * Commands meet only through that container, so a later one overwrites an earlier one's value
 * unless it checks the option first.
 */
#include "formats/doc/DocParagraphCommands.h"

#include <algorithm>
#include <cstdlib>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/tables/TableFloatingPosition.h"
#include "engine/tables/TableProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocCommandHelper.h"
#include "formats/doc/DocValueCodes.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

using TSide = TdxDocParagraphBorderSide;
using TWrap = TdxParagraphFrameTextWrapType;
using TWrapCode = TdxDocParagraphTextWrapType;

// The top three bits of an opcode fix the operand size, so an entry must name a command whose Read
// expects that size. 0x2640 starts with 001 and carries one byte, 0x442B starts with 010 and
// carries two, 0x6412 starts with 011 and carries four, and 0xC60D starts with 110 and has a
// variable length.
const TdxDocCommandRegistration ParagraphRegistrations[] = {
    RegisterDocCommand<TdxDocCommandAlignment>(0x2403),
    RegisterDocCommand<TdxDocCommandAlignmentNew>(0x2461),
    RegisterDocCommand<TdxDocCommandKeepLinesTogether>(0x2405),
    RegisterDocCommand<TdxDocCommandKeepWithNext>(0x2406),
    RegisterDocCommand<TdxDocCommandPageBreakBefore>(0x2407),
    RegisterDocCommand<TdxDocCommandSuppressLineNumbers>(0x240C),
    RegisterDocCommand<TdxDocCommandSuppressHyphenation>(0x242A),
    RegisterDocCommand<TdxDocCommandWidowOrphanControl>(0x2431),
    RegisterDocCommand<TdxDocCommandBeforeAutoSpacing>(0x245B),
    RegisterDocCommand<TdxDocCommandAfterAutoSpacing>(0x245C),
    RegisterDocCommand<TdxDocCommandContextualSpacing>(0x246D),
    RegisterDocCommand<TdxDocCommandOutlineLevel>(0x2640),
    RegisterDocCommand<TdxDocCommandListLevel>(0x260A),
    RegisterDocCommand<TdxDocCommandListInfoIndex>(0x460B),
    RegisterDocCommand<TdxDocCommandChangeParagraphStyle>(0x4600),
    RegisterDocCommand<TdxDocCommandLineSpacing>(0x6412),
    RegisterDocCommand<TdxDocCommandFirstLineIndent>(0x8411),
    RegisterDocCommand<TdxDocCommandFirstLineIndentNew>(0x8460),
    RegisterDocCommand<TdxDocCommandLogicalLeftIndent>(0x845E),
    RegisterDocCommand<TdxDocCommandPhysicalLeftIndent>(0x840F),
    RegisterDocCommand<TdxDocCommandLogicalRightIndent>(0x845D),
    RegisterDocCommand<TdxDocCommandPhysicalRightIndent>(0x840E),
    RegisterDocCommand<TdxDocCommandSpacingBefore>(0xA413),
    RegisterDocCommand<TdxDocCommandSpacingAfter>(0xA414),
    RegisterDocCommand<TdxDocCommandParagraphShading>(0xC64D),
    RegisterDocCommand<TdxDocCommandParagraphShading2>(0x442D),
    RegisterDocCommand<TdxDocCommandParagraphTopBorder>(0x6424),
    RegisterDocCommand<TdxDocCommandParagraphLeftBorder>(0x6425),
    RegisterDocCommand<TdxDocCommandParagraphBottomBorder>(0x6426),
    RegisterDocCommand<TdxDocCommandParagraphRightBorder>(0x6427),
    RegisterDocCommand<TdxDocCommandParagraphTopBorderNew>(0xC64E),
    RegisterDocCommand<TdxDocCommandParagraphLeftBorderNew>(0xC64F),
    RegisterDocCommand<TdxDocCommandParagraphBottomBorderNew>(0xC650),
    RegisterDocCommand<TdxDocCommandParagraphRightBorderNew>(0xC651),
    RegisterDocCommand<TdxDocCommandChangeParagraphTabs>(0xC60D),
    RegisterDocCommand<TdxDocCommandChangeParagraphTabsClose>(0xC615),
    RegisterDocCommand<TdxDocCommandReadTableProperties>(0x646B),
    RegisterDocCommand<TdxDocCommandReadExtendedPropertyModifiers>(0x6645),
    RegisterDocCommand<TdxDocCommandReadExtendedPropertyModifiersNew>(0x6646),
    RegisterDocCommand<TdxDocCommandParagraphFormattingRsid>(0x6467),
    RegisterDocCommand<TdxDocCommandInTable>(0x2416),
    RegisterDocCommand<TdxDocCommandTableTrailer>(0x2417),
    RegisterDocCommand<TdxDocCommandInnerTableCell>(0x244B),
    RegisterDocCommand<TdxDocCommandInnerTableTrailer>(0x244C),
    RegisterDocCommand<TdxDocCommandTableDepth>(0x6649),
    RegisterDocCommand<TdxDocCommandTableDepthIncrement>(0x664A),
    RegisterDocCommand<TdxDocCommandFramePosition>(0x261B),
    RegisterDocCommand<TdxDocCommandFrameWrapType>(0x2423),
    RegisterDocCommand<TdxDocCommandFrameHeight>(0x442B),
    RegisterDocCommand<TdxDocCommandFrameWidth>(0x841A),
    RegisterDocCommand<TdxDocCommandFrameHorizontalPosition>(0x8418),
    RegisterDocCommand<TdxDocCommandFrameVerticalPosition>(0x8419)};

// Searched in both directions, by code in TextWrapType and by type in SetTextWrapType. Each code
// and each type stands here once, which keeps the two conversions inverse to each other.
constexpr std::pair<TWrapCode, TWrap> FrameWrapCodes[] = {
    {TWrapCode::Auto, TWrap::Auto},     {TWrapCode::NotBeside, TWrap::NotBeside},
    {TWrapCode::Around, TWrap::Around}, {TWrapCode::None, TWrap::None},
    {TWrapCode::Tight, TWrap::Tight},   {TWrapCode::Through, TWrap::Through}};

// The codes that align a frame rather than place it. Left and Inline are
// written as 0, the position they come to, and read back as a position.
using THAlign = TdxParagraphFrameHorizontalPositionAlignment;
using TVAlign = TdxParagraphFrameVerticalPositionAlignment;
// The same number means different things on the two axes: -8 is Right here but Center in the
// vertical table. The tables must therefore not be merged or swapped.
constexpr std::pair<int16_t, THAlign> HorizontalAlignmentCodes[] = {
    {-4, THAlign::Center}, {-8, THAlign::Right}, {-12, THAlign::Inside}, {-16, THAlign::Outside}};
// Top has a code of its own here, while the horizontal table has none for Left. A frame aligned to
// the top is thus written as -4 and not as position 0.
constexpr std::pair<int16_t, TVAlign> VerticalAlignmentCodes[] = {{-4, TVAlign::Top},
                                                                  {-8, TVAlign::Center},
                                                                  {-12, TVAlign::Bottom},
                                                                  {-16, TVAlign::Inside},
                                                                  {-20, TVAlign::Outside}};

// Places the frame at AValue twips, or at 0 aligned when AValue is a code.
template <class TAlign, size_t N>
void SetFramePosition(TdxDocPropertyContainer& AContainer, int16_t AValue,
                      const std::pair<int16_t, TAlign> (&ACodes)[N],
                      void (TdxParagraphFrameFormattingInfo::*ASetPosition)(int32_t),
                      void (TdxParagraphFrameFormattingInfo::*ASetAlignment)(TAlign),
                      TFrameOption APositionOption, TFrameOption AAlignmentOption) {
  // The setters and options come in as parameters so that X and Y share one routine. Both must
  // belong to the same axis as the code table.
  TdxFrameInfo& frame = *AContainer.FrameInfo;
  // An exact match is needed for a code. With the horizontal table, -8 stores position 0, Right
  // and both options, while -9 falls through and is stored as an ordinary position.
  for (const auto& [code, alignment] : ACodes)
    if (code == AValue) {
      (frame.FormattingInfo.get()->*ASetPosition)(0);
      (frame.FormattingInfo.get()->*ASetAlignment)(alignment);
      frame.FormattingOptions.SetValue(APositionOption, true);
      frame.FormattingOptions.SetValue(AAlignmentOption, true);
      return;
    }
  (frame.FormattingInfo.get()->*ASetPosition)(AValue);
  // A plain position raises only the position option. For example, 720 stores X as 720 and leaves
  // the alignment and its option as they were.
  frame.FormattingOptions.SetValue(APositionOption, true);
}

template <class TAlign, size_t N>
std::optional<int16_t> FramePositionCode(TAlign AAlignment,
                                         const std::pair<int16_t, TAlign> (&ACodes)[N]) {
  // No alignment gives an empty result, which lets the caller tell "write the real position" from
  // the valid code 0.
  if (AAlignment == TAlign::None)
    return std::nullopt;
  for (const auto& [code, alignment] : ACodes)
    if (alignment == AAlignment)
      return code;
  // Reached by alignments that have no entry in the table. For the horizontal table Right returns
  // -8, but Left ends here with 0.
  return 0;
}

// A border of the width in eighths of a point as the paragraph's side.
void SetParagraphBorder(TdxDocPropertyContainer& AContainer, TSide ASide, uint8_t AEighths,
                        uint8_t AStyle, TdxAlphaColor AColor, int32_t AOffset) {
  TdxBorderInfo border;
  // An eighth of a point is 2.5 twips, hence times 5 over 2. The multiplication comes first to
  // keep the half: 4 eighths give 20 / 2 = 10 twips, while 5 / 2 taken first would give 8. Odd
  // widths round down, so 3 eighths give 7 twips.
  border.SetWidth(AContainer.UnitConverter()->TwipsToModelUnits((AEighths * 5) / 2));
  border.SetStyle(BorderLineStyleFromCode(AStyle));
  border.SetColor(AColor);
  border.SetOffset(AOffset);
  TdxParagraphInfo& info = *AContainer.ParagraphInfo;
  // The side picks both the setter and the option. A border stored under the wrong option would
  // leave its own side unmarked and mark another one that was not given.
  switch (ASide) {
  case TSide::Top:
    info.FormattingInfo->SetTopBorder(border);
    info.FormattingOptions.SetValue(TParagraphOption::UseTopBorder, true);
    break;
  case TSide::Left:
    info.FormattingInfo->SetLeftBorder(border);
    info.FormattingOptions.SetValue(TParagraphOption::UseLeftBorder, true);
    break;
  case TSide::Bottom:
    info.FormattingInfo->SetBottomBorder(border);
    info.FormattingOptions.SetValue(TParagraphOption::UseBottomBorder, true);
    break;
  case TSide::Right:
    info.FormattingInfo->SetRightBorder(border);
    info.FormattingOptions.SetValue(TParagraphOption::UseRightBorder, true);
    break;
  }
}

} // namespace

// The span refers to the constant table above, which lives as long as the program, so callers may
// keep it without copying.
std::span<const TdxDocCommandRegistration> DocParagraphCommandRegistrations() {
  return ParagraphRegistrations;
}

void TdxDocCommandAlignment::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  // Value holds the file's code and is translated only here, through Alignment(). SetAlignment
  // does the reverse before a write, so Value itself must never be given a model alignment
  // directly.
  AContainer.ParagraphInfo->FormattingInfo->SetAlignment(Alignment());
  AContainer.ParagraphInfo->FormattingOptions.SetValue(TParagraphOption::UseAlignment, true);
}

TdxRichEditParagraphAlignment TdxDocCommandAlignment::Alignment() const {
  return ParagraphAlignmentFromJc(Value);
}

void TdxDocCommandAlignment::SetAlignment(TdxRichEditParagraphAlignment AValue) {
  Value = ParagraphAlignmentToJc(AValue);
}

void TdxDocCommandOutlineLevel::Read(TdxDocBytes ASprm) {
  const uint8_t level = DocByteAt(ASprm, 0);
  // The file counts levels from 0 and the model from 1, with 0 left for body text. Byte 0 becomes
  // level 1, byte 8 becomes level 9, and 9 or anything above becomes 0.
  Value = level < 9 ? static_cast<uint8_t>(level + 1) : 0;
}

void TdxDocCommandOutlineLevel::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  AContainer.ParagraphInfo->FormattingInfo->SetOutlineLevel(Value);
  AContainer.ParagraphInfo->FormattingOptions.SetValue(TParagraphOption::UseOutlineLevel, true);
}

uint8_t TdxDocCommandOutlineLevel::WrittenValue() const {
  // The reverse of Read: level 1 is written as 0 and level 9 as 8. Both 0 and values beyond 9 are
  // written as 9, which Read turns back into 0.
  return Value == 0 || Value > 9 ? 9 : static_cast<uint8_t>(Value - 1);
}

void TdxDocCommandLineSpacing::Read(TdxDocBytes ASprm) {
  // The operand is two signed words, the spacing at byte 0 and its type at byte 2. The spacing has
  // to stay signed because Execute reads a meaning from its sign.
  LineSpacing = DocInt16At(ASprm, 0);
  LineSpacingType = DocInt16At(ASprm, 2);
}

void TdxDocCommandLineSpacing::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  using L = TdxRichEditParagraphLineSpacing;
  TdxParagraphFormattingInfo& info = *AContainer.ParagraphInfo->FormattingInfo;
  // Type 0 means a distance in twips, and the sign chooses the rule: 240 is at least 240 twips,
  // -240 is exactly 240 twips. Any other type means a multiple, counted in 240ths of a line.
  if (LineSpacingType == 0) {
    info.SetLineSpacingType(LineSpacing >= 0 ? L::AtLeast : L::Exactly);
    // Widening to 32 bits before std::abs matters at the lowest value, since 32768 does not fit a
    // 16-bit integer.
    info.SetLineSpacing(static_cast<float>(
        AContainer.UnitConverter()->TwipsToModelUnits(std::abs(int32_t{LineSpacing}))));
  } else {
    // The named spacings carry no value, as the other readers give them.
    switch (static_cast<uint16_t>(LineSpacing)) {
    // In this branch 240 is one line, 360 one and a half and 480 two. Only these exact values get
    // a named type.
    case 240:
      info.SetLineSpacingType(L::Single);
      info.SetLineSpacing(0);
      break;
    case 360:
      info.SetLineSpacingType(L::Sesquialteral);
      info.SetLineSpacing(0);
      break;
    case 480:
      info.SetLineSpacingType(L::Double);
      info.SetLineSpacing(0);
      break;
    default:
      info.SetLineSpacingType(L::Multiple);
      // The float divisor keeps the fraction: 276 gives 276 / 240 = 1.15 lines, where integer
      // division would give 1.
      info.SetLineSpacing(std::abs(LineSpacing / 240.0f));
    }
  }
  AContainer.ParagraphInfo->FormattingOptions.SetValue(TParagraphOption::UseLineSpacing, true);
}

void TdxDocCommandLineSpacing::Write(BinaryWriter& AWriter) const {
  // The spacing goes into the low half and the type into the high half, the layout Read takes
  // apart. The cast to an unsigned word stops a negative spacing from spreading its sign bits over
  // the type: -240 becomes 0xFF10 and not 0xFFFFFF10. A spacing of 240 with type 1 packs to
  // 0x000100F0.
  WriteIntSprm(AWriter, static_cast<uint16_t>(LineSpacing) |
                            (uint32_t{static_cast<uint16_t>(LineSpacingType)} << 16));
}

void TdxDocCommandFirstLineIndent::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  using F = TdxRichEditParagraphFirstLineIndent;
  TdxParagraphFormattingInfo& info = *AContainer.ParagraphInfo->FormattingInfo;
  // The model keeps a kind and a positive size where the operand has one signed number. A Value of
  // -360 becomes Hanging with 360, 360 becomes Indented with 360, and 0 becomes None.
  info.SetFirstLineIndentType(Value == 0 ? F::None : Value > 0 ? F::Indented : F::Hanging);
  info.SetFirstLineIndent(std::abs(Value));
  AContainer.ParagraphInfo->FormattingOptions.SetValue(TParagraphOption::UseFirstLineIndent, true);
}

void TdxDocCommandLogicalLeftIndent::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  // The sign is passed on, unlike in the spacing commands below, so a negative indent reaches the
  // model as it is.
  AContainer.ParagraphInfo->FormattingInfo->SetLeftIndent(Value);
  AContainer.ParagraphInfo->FormattingOptions.SetValue(TParagraphOption::UseLeftIndent, true);
}

void TdxDocCommandLogicalRightIndent::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  AContainer.ParagraphInfo->FormattingInfo->SetRightIndent(Value);
  AContainer.ParagraphInfo->FormattingOptions.SetValue(TParagraphOption::UseRightIndent, true);
}

void TdxDocCommandSpacingBefore::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  // Negative spacing is raised to 0, and the option is still set. A Value of -120 thus counts as
  // an explicit spacing of 0 and not as a missing one.
  AContainer.ParagraphInfo->FormattingInfo->SetSpacingBefore(std::max(Value, 0));
  AContainer.ParagraphInfo->FormattingOptions.SetValue(TParagraphOption::UseSpacingBefore, true);
}

void TdxDocCommandSpacingAfter::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  AContainer.ParagraphInfo->FormattingInfo->SetSpacingAfter(std::max(Value, 0));
  AContainer.ParagraphInfo->FormattingOptions.SetValue(TParagraphOption::UseSpacingAfter, true);
}

void TdxDocCommandParagraphShading::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  // Stored without looking at the option, so this form replaces a color that the 0x442D form has
  // set before it.
  AContainer.ParagraphInfo->FormattingInfo->SetBackColor(DocShadingColor(ShadingDescriptor));
  AContainer.ParagraphInfo->FormattingOptions.SetValue(TParagraphOption::UseBackColor, true);
}

void TdxDocCommandParagraphShading2::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  TdxParagraphInfo& info = *AContainer.ParagraphInfo;
  // The older shading form gives way to a back color already present. Together with the
  // unconditional store in the 0xC64D form, this makes the newer color win whichever of the two
  // comes first in the list.
  if (info.FormattingOptions.GetValue(TParagraphOption::UseBackColor))
    return;
  info.FormattingInfo->SetBackColor(DocShading80Color(ShadingDescriptor));
  info.FormattingOptions.SetValue(TParagraphOption::UseBackColor, true);
}

template <TdxDocParagraphBorderSide ASide>
void TdxDocCommandParagraphBorder97<ASide>::Execute(TdxDocPropertyContainer& AContainer,
                                                    BinaryReader*) {
  // The two border templates differ only in the record they read. This one takes the color as a
  // ready field, the other asks its record through Color(); from there on both follow the same
  // path.
  SetParagraphBorder(AContainer, ASide, CurrentBorder.Width, CurrentBorder.Style,
                     CurrentBorder.BorderColor, CurrentBorder.Distance);
}

template <TdxDocParagraphBorderSide ASide>
void TdxDocCommandParagraphBorder<ASide>::Execute(TdxDocPropertyContainer& AContainer,
                                                  BinaryReader*) {
  SetParagraphBorder(AContainer, ASide, CurrentBorder.Width, CurrentBorder.Style,
                     CurrentBorder.Color(), CurrentBorder.Offset);
}

// Execute is defined in this source file, so the templates have to be instantiated here for every
// side in use. A side without its line would compile elsewhere and fail at link time.
template class TdxDocCommandParagraphBorder97<TSide::Top>;
template class TdxDocCommandParagraphBorder97<TSide::Left>;
template class TdxDocCommandParagraphBorder97<TSide::Bottom>;
template class TdxDocCommandParagraphBorder97<TSide::Right>;
template class TdxDocCommandParagraphBorder<TSide::Top>;
template class TdxDocCommandParagraphBorder<TSide::Left>;
template class TdxDocCommandParagraphBorder<TSide::Bottom>;
template class TdxDocCommandParagraphBorder<TSide::Right>;

TdxDocCommandChangeParagraphTabsBase::TdxDocCommandChangeParagraphTabsBase() = default;
TdxDocCommandChangeParagraphTabsBase::~TdxDocCommandChangeParagraphTabsBase() = default;

void TdxDocCommandChangeParagraphTabsBase::Execute(TdxDocPropertyContainer& AContainer,
                                                   BinaryReader*) {
  // Without a decoded operand there is nothing to apply. Otherwise the changes go into the
  // container's own Tabs, deletions before additions.
  if (FOperand)
    FOperand->AddTabs(*AContainer.ParagraphInfo->Tabs, *AContainer.UnitConverter());
}

void TdxDocCommandChangeParagraphTabsBase::Write(BinaryWriter& AWriter) const {
  // Tabs from the model take precedence over a decoded operand, and they need the unit converter
  // to become twips. With neither source nothing is written, not even the opcode, so no modifier
  // is left without its operand.
  if (Tabs && UnitConverter) {
    TdxTabsOperand operand;
    operand.ConvertFromFormattingTabInfo(*Tabs, *UnitConverter);
    AWriter.WriteUInt16(Opcode());
    operand.Write(AWriter);
  } else if (FOperand) {
    AWriter.WriteUInt16(Opcode());
    FOperand->Write(AWriter);
  }
}

void TdxDocCommandChangeParagraphTabs::Read(TdxDocBytes ASprm) {
  FOperand = TdxTabsOperand::FromByteArray(ASprm);
}

void TdxDocCommandChangeParagraphTabsClose::Read(TdxDocBytes ASprm) {
  // Differs from the plain form in the operand type, which also takes a tolerance for each deleted
  // tab. Execute and Write of the base work on either one.
  FOperand = TdxTabsOperandClose::FromByteArray(ASprm);
}

void TdxDocCommandReadTableProperties::Execute(TdxDocPropertyContainer& AContainer,
                                               BinaryReader* ADataStreamReader) {
  // The property list lies in the data stream and not in the operand, so without a reader the
  // command has no effect.
  if (!ADataStreamReader)
    return;
  Stream& stream = ADataStreamReader->BaseStream();
  const int64_t size = stream.Size();
  // Value is an offset, taken as unsigned so that one with the top bit set does not turn negative.
  // Widening to 64 bits afterwards keeps offset + 2 from wrapping around in the check below.
  const auto offset = static_cast<int64_t>(static_cast<uint32_t>(Value));
  if (offset + 2 > size)
    return;
  stream.SetPosition(offset);
  // The stored length is cut to what remains after its own two bytes. In a stream of 100 bytes
  // with offset 90, a stored length of 20 becomes 100 - 90 - 2 = 8. The stream is left behind the
  // bytes read, so a later user has to set its own position.
  const int64_t length = std::min<int64_t>(ADataStreamReader->ReadUInt16(), size - offset - 2);
  const std::vector<uint8_t> grpprl = ADataStreamReader->ReadBytes(length);
  // Without the reader the lists inside are not followed again.
  UpdatePropertyContainerFromGrpprl(grpprl, AContainer, nullptr);
}

// These defaults are the anchors of code 0 on both axes, so a command that is written without
// being set gives the byte 0.
TdxDocCommandFramePosition::TdxDocCommandFramePosition()
    : HorizontalAnchor(TdxHorizontalAnchorTypes::Column),
      VerticalAnchor(TdxVerticalAnchorTypes::Margin) {}

void TdxDocCommandFramePosition::Read(TdxDocBytes ASprm) {
  using H = TdxHorizontalAnchorTypes;
  using V = TdxVerticalAnchorTypes;
  const uint8_t value = DocByteAt(ASprm, 0);
  constexpr V Vertical[] = {V::Margin, V::Page, V::Paragraph, V::Page};
  constexpr H Horizontal[] = {H::Column, H::Margin, H::Page, H::Column};
  // Bits 4 and 5 hold the vertical anchor, bits 6 and 7 the horizontal one. Masking with 3 keeps
  // the index inside the four entries, and code 3 has an entry too. Byte 0x60 gives vertical code
  // 2, Paragraph, and horizontal code 1, Margin.
  VerticalAnchor = Vertical[(value >> 4) & 3];
  HorizontalAnchor = Horizontal[(value >> 6) & 3];
}

void TdxDocCommandFramePosition::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  using H = TdxHorizontalAnchorTypes;
  using V = TdxVerticalAnchorTypes;
  using HP = TdxParagraphFrameHorizontalPositionType;
  using VP = TdxParagraphFrameVerticalPositionType;
  // One modifier serves two targets: the anchors go to the floating position of the table and,
  // further down, to the frame in its own types. A change to the anchor handling has to cover
  // both.
  TdxTableFloatingPosition& position = *AContainer.TableInfo->TableProperties->FloatingPosition();
  position.SetTextWrapping(TdxTextWrapping::Around);
  position.SetHorizontalAnchor(HorizontalAnchor);
  position.SetVerticalAnchor(VerticalAnchor);
  TdxFrameInfo& frame = *AContainer.FrameInfo;
  // The anchor types of table and frame are separate enums, so each value is translated by name.
  // What is neither Margin nor Page falls to Column here and to Paragraph for the vertical type.
  frame.FormattingInfo->SetHorizontalPositionType(HorizontalAnchor == H::Margin ? HP::Margin
                                                  : HorizontalAnchor == H::Page ? HP::Page
                                                                                : HP::Column);
  frame.FormattingInfo->SetVerticalPositionType(VerticalAnchor == V::Margin ? VP::Margin
                                                : VerticalAnchor == V::Page ? VP::Page
                                                                            : VP::Paragraph);
  frame.FormattingOptions.SetValue(TFrameOption::UseHorizontalPositionType, true);
  frame.FormattingOptions.SetValue(TFrameOption::UseVerticalPositionType, true);
}

void TdxDocCommandFramePosition::Write(BinaryWriter& AWriter) const {
  using H = TdxHorizontalAnchorTypes;
  using V = TdxVerticalAnchorTypes;
  // These numbers mirror the tables in Read. Paragraph and Margin give (2 << 4) | (1 << 6) = 0x60
  // again. Code 3 does not survive a round trip: 0xF0 reads as Page and Column and is written as
  // 0x10. The low four bits are written as 0.
  const int vertical = VerticalAnchor == V::Margin ? 0 : VerticalAnchor == V::Page ? 1 : 2;
  const int horizontal = HorizontalAnchor == H::Column ? 0 : HorizontalAnchor == H::Margin ? 1 : 2;
  WriteSprm(AWriter, {static_cast<uint8_t>((vertical << 4) | (horizontal << 6))});
}

void TdxDocCommandFrameWrapType::Read(TdxDocBytes ASprm) {
  const uint8_t wr = DocByteAt(ASprm, 0);
  // The range check comes before the cast, so WrapType is not given a number beyond Through.
  // Larger bytes become None.
  WrapType =
      wr <= static_cast<uint8_t>(TWrapCode::Through) ? static_cast<TWrapCode>(wr) : TWrapCode::None;
}

TdxParagraphFrameTextWrapType TdxDocCommandFrameWrapType::TextWrapType() const {
  for (const auto& [code, type] : FrameWrapCodes)
    if (code == WrapType)
      return type;
  return TWrap::None;
}

void TdxDocCommandFrameWrapType::SetTextWrapType(TdxParagraphFrameTextWrapType AValue) {
  // A type that is not in the table leaves WrapType at its earlier value. In the other direction
  // TextWrapType falls back to None.
  for (const auto& [code, type] : FrameWrapCodes)
    if (type == AValue)
      WrapType = code;
}

void TdxDocCommandFrameHorizontalPosition::Execute(TdxDocPropertyContainer& AContainer,
                                                   BinaryReader*) {
  // The cast gives Value the signed 16-bit type of the code table, so a word of 0xFFF8 compares as
  // -8 and is found as Right.
  SetFramePosition(AContainer, static_cast<int16_t>(Value), HorizontalAlignmentCodes,
                   &TdxParagraphFrameFormattingInfo::SetX,
                   &TdxParagraphFrameFormattingInfo::SetHorizontalPositionAlignment,
                   TFrameOption::UseX, TFrameOption::UseHorizontalPositionAlignment);
}

std::optional<int16_t> TdxDocCommandFrameHorizontalPosition::Code(
    TdxParagraphFrameHorizontalPositionAlignment AAlignment) {
  return FramePositionCode(AAlignment, HorizontalAlignmentCodes);
}

void TdxDocCommandFrameVerticalPosition::Execute(TdxDocPropertyContainer& AContainer,
                                                 BinaryReader*) {
  SetFramePosition(AContainer, static_cast<int16_t>(Value), VerticalAlignmentCodes,
                   &TdxParagraphFrameFormattingInfo::SetY,
                   &TdxParagraphFrameFormattingInfo::SetVerticalPositionAlignment,
                   TFrameOption::UseY, TFrameOption::UseVerticalPositionAlignment);
}

std::optional<int16_t>
TdxDocCommandFrameVerticalPosition::Code(TdxParagraphFrameVerticalPositionAlignment AAlignment) {
  return FramePositionCode(AAlignment, VerticalAlignmentCodes);
}

void TdxDocCommandFrameWrapType::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  AContainer.FrameInfo->FormattingInfo->SetTextWrapType(TextWrapType());
  AContainer.FrameInfo->FormattingOptions.SetValue(TFrameOption::UseTextWrapType, true);
}

void TdxDocCommandFrameWrapType::Write(BinaryWriter& AWriter) const {
  WriteSprm(AWriter, {static_cast<uint8_t>(WrapType)});
}

void TdxDocCommandFrameHeight::Read(TdxDocBytes ASprm) {
  const uint16_t word = DocUInt16At(ASprm, 0);
  // The low 15 bits are the height and the top bit tells a minimum from an exact height. The word
  // 0x8168 gives 0x168 = 360 with MinHeight set.
  Value = word & 0x7FFF;
  MinHeight = (word & 0x8000) != 0;
}

void TdxDocCommandFrameHeight::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  TdxFrameInfo& frame = *AContainer.FrameInfo;
  frame.FormattingInfo->SetHeight(Value);
  frame.FormattingOptions.SetValue(TFrameOption::UseHeight, true);
  // A height of 0 is stored as given but sets no rule, so neither AtLeast nor Exact is marked for
  // it, whatever MinHeight says.
  if (Value == 0)
    return;
  frame.FormattingInfo->SetHorizontalRule(MinHeight ? TdxParagraphFrameHorizontalRule::AtLeast
                                                    : TdxParagraphFrameHorizontalRule::Exact);
  frame.FormattingOptions.SetValue(TFrameOption::UseHorizontalRule, true);
}

void TdxDocCommandFrameHeight::Write(BinaryWriter& AWriter) const {
  // The mask keeps the height out of the flag bit: 360 with MinHeight gives 0x0168 | 0x8000 =
  // 0x8168, the word Read takes apart.
  WriteShortSprm(AWriter, static_cast<uint16_t>((Value & 0x7FFF) | (MinHeight ? 0x8000 : 0)));
}

} // namespace zendrel
