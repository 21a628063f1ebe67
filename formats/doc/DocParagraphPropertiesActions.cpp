/*
 * Turns a paragraph's formatting into a run of paragraph commands, appended one after another
 * through a single binary writer on the caller's stream. The constructors only gather sources:
 * pointers to model values, the set of used options, tabs, and the list and frame data, which sit
 * in public fields that a caller can also fill before writing. CreateParagraphPropertyModifiers
 * then runs the list, tabs, formatting, frame and border steps in that order. A step whose source
 * is absent writes nothing, and a formatting or border value goes out only when its used option is
 * set.
 */
#include "formats/doc/DocParagraphPropertiesActions.h"

#include <cmath>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/Paragraph.h"
#include "engine/numbering/ListLevel.h"
#include "engine/tables/TableFloatingPosition.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocParagraphCommands.h"
#include "formats/doc/DocParagraphStyleInfo.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

using TParaOption = TdxRichEditUsedParagraphFormattingOption;

// Compared for equality in FormattingActions, so only this exact value counts as having no
// background.
constexpr TdxAlphaColor ParagraphTransparentColor = 0x00FFFFFF;

// Serves the commands whose whole content is one integer Value. Being a plain function per command
// type, it can also be stored as a function pointer, which FlagActions relies on.
template <class TCommand>
void WriteParagraphValue(BinaryWriter& AWriter, int32_t AValue) {
  TCommand command;
  command.Value = AValue;
  command.Write(AWriter);
}

// The unit converter is handed on because a model border has to be converted into the command's
// own border form before it is written.
template <class TCommand>
void WriteParagraphBorder(BinaryWriter& AWriter, const TdxBorderInfo& ABorder,
                          TdxDocumentModelUnitConverter& AUnitConverter) {
  TCommand command;
  command.CurrentBorder.ConvertFromBorderInfo(ABorder, AUnitConverter);
  command.Write(AWriter);
}

} // namespace

// Leaves formatting and tabs null, so only the list and frame fields set afterwards by the caller
// can produce output.
TdxDocParagraphPropertiesActions::TdxDocParagraphPropertiesActions(
    MemoryStream& AOutput, TdxDocumentModelUnitConverter& AUnitConverter)
    : TdxDocParagraphPropertiesActions(AOutput, nullptr, {}, nullptr, AUnitConverter) {}

// The other constructors end up here. AInfo and ATabs are kept as bare pointers and the converter
// as a reference, so all three must outlive the writing; the options are held by value.
TdxDocParagraphPropertiesActions::TdxDocParagraphPropertiesActions(
    MemoryStream& AOutput, const TdxParagraphFormattingInfo* AInfo,
    TdxParagraphFormattingOptions AOptions, const TdxTabFormattingInfo* ATabs,
    TdxDocumentModelUnitConverter& AUnitConverter)
    : FWriter(AOutput), FInfo(AInfo), FOptions(AOptions), FTabs(ATabs),
      FUnitConverter(AUnitConverter) {}

// Borrows the formatting and tabs owned by the style info, which therefore has to stay alive until
// the modifiers are written. Its DocumentModel is dereferenced for the converter and must not be
// null.
TdxDocParagraphPropertiesActions::TdxDocParagraphPropertiesActions(
    MemoryStream& AOutput, const TdxDocParagraphStyleInfo& AParagraphStyleInfo)
    : TdxDocParagraphPropertiesActions(AOutput, AParagraphStyleInfo.ParagraphFormattingInfo.get(),
                                       AParagraphStyleInfo.ParagraphFormattingOptions,
                                       AParagraphStyleInfo.TabFormattingInfo.get(),
                                       *AParagraphStyleInfo.DocumentModel->UnitConverter()) {
  NumberingListIndex = AParagraphStyleInfo.NumberingListIndex;
  ListLevelIndex = AParagraphStyleInfo.ListLevelIndex;
}

TdxDocParagraphPropertiesActions::TdxDocParagraphPropertiesActions(MemoryStream& AOutput,
                                                                   const TdxListLevel& AListLevel)
    : TdxDocParagraphPropertiesActions(AOutput, *AListLevel.ParagraphProperties(), nullptr) {
  // The tabs arrive as an object this instance must own. FTabs, passed as null to the delegated
  // constructor, is pointed at it only now; without FOwnTabs the pointer would dangle once the
  // temporary was gone.
  FOwnTabs = AListLevel.Tabs()->GetTabs();
  FTabs = FOwnTabs.get();
}

TdxDocParagraphPropertiesActions::TdxDocParagraphPropertiesActions(
    MemoryStream& AOutput, const TdxParagraphProperties& AProperties,
    const TdxTabFormattingInfo* ATabs)
    : TdxDocParagraphPropertiesActions(AOutput, AProperties.Info()->Info(),
                                       AProperties.Info()->Options(), ATabs,
                                       *AProperties.DocumentModel()->UnitConverter()) {}

// The paragraph must outlive this object: its formatting and frame values are borrowed, while the
// tabs are owned here and the frame options are copied.
TdxDocParagraphPropertiesActions::TdxDocParagraphPropertiesActions(MemoryStream& AOutput,
                                                                   const TdxParagraph& AParagraph)
    : TdxDocParagraphPropertiesActions(AOutput, *AParagraph.ParagraphProperties(), nullptr) {
  FOwnTabs = AParagraph.GetOwnTabs();
  FTabs = FOwnTabs.get();
  NumberingListIndex = AParagraph.GetOwnNumberingListIndex();
  ListLevelIndex = AParagraph.GetOwnListLevelIndex();
  // Paragraphs outside a frame keep FrameProperties null, which makes FramePropertiesAction write
  // nothing.
  if (const TdxFrameProperties* frame = AParagraph.FrameProperties()) {
    FrameProperties = frame->Info()->Info();
    FrameOptions = frame->Info()->Options();
  }
}

// Defined here rather than in the header, where the tab type held by FOwnTabs is only forward
// declared and could not be deleted.
TdxDocParagraphPropertiesActions::~TdxDocParagraphPropertiesActions() = default;

// Puts the two table commands ahead of the ordinary modifiers. The depth is written as given, with
// no range check.
void TdxDocParagraphPropertiesActions::CreateTableParagraphPropertyModifiers(int32_t ATableDepth) {
  WriteParagraphValue<TdxDocCommandInTable>(FWriter, true);
  WriteParagraphValue<TdxDocCommandTableDepth>(FWriter, ATableDepth);
  CreateParagraphPropertyModifiers();
}

void TdxDocParagraphPropertiesActions::CreateParagraphPropertyModifiers() {
  ListAction();
  TabsAction();
  FormattingActions();
  FramePropertiesAction();
  BorderActions();
}

void TdxDocParagraphPropertiesActions::ListAction() {
  // Three cases are told apart: -2 writes index 0, which states that there is no list; -1 writes
  // nothing, so no statement about a list is made; 0 and above name a list.
  if (NumberingListIndex == ExplicitlyNoList) {
    WriteParagraphValue<TdxDocCommandListInfoIndex>(FWriter, 0);
  } else if (NumberingListIndex >= 0) {
    // The level first: other readers number the paragraph at the level they
    // know when the list comes.
    WriteParagraphValue<TdxDocCommandListLevel>(FWriter, ListLevelIndex);
    // Written indexes are one-based because 0 already means no list: model list 0 goes out as 1,
    // and list 4 as 5.
    WriteParagraphValue<TdxDocCommandListInfoIndex>(FWriter, NumberingListIndex + 1);
  }
}

void TdxDocParagraphPropertiesActions::TabsAction() {
  // An empty tab set is treated like a missing one, so no command without tabs is ever written.
  if (!FTabs || FTabs->Count() == 0)
    return;
  TdxDocCommandChangeParagraphTabs command;
  // The command only points at the tabs and the converter, which is enough because it is written
  // before either can go away.
  command.Tabs = FTabs;
  command.UnitConverter = &FUnitConverter;
  command.Write(FWriter);
}

// Each property is tested on its own, so any subset can be written, but the relative order stays
// fixed. The early return also protects FlagActions, which reads FInfo without a check.
void TdxDocParagraphPropertiesActions::FormattingActions() {
  if (!FInfo)
    return;
  if (Uses(TParaOption::UseAlignment)) {
    TdxDocCommandAlignmentNew alignment;
    alignment.SetAlignment(FInfo->Alignment());
    alignment.Write(FWriter);
  }
  if (Uses(TParaOption::UseFirstLineIndent)) {
    // The model keeps the size and the direction apart, while the command has one signed number.
    // Indented keeps the sign and any other type negates it: a stored 360 becomes 360 or -360.
    const int32_t indent =
        FInfo->FirstLineIndentType() == TdxRichEditParagraphFirstLineIndent::Indented
            ? FInfo->FirstLineIndent()
            : -FInfo->FirstLineIndent();
    // Both commands must carry the same signed value; the left and right indents below are
    // likewise written as matching pairs.
    WriteParagraphValue<TdxDocCommandFirstLineIndent>(FWriter, indent);
    WriteParagraphValue<TdxDocCommandFirstLineIndentNew>(FWriter, indent);
  }
  if (Uses(TParaOption::UseLeftIndent)) {
    WriteParagraphValue<TdxDocCommandLogicalLeftIndent>(FWriter, FInfo->LeftIndent());
    WriteParagraphValue<TdxDocCommandPhysicalLeftIndent>(FWriter, FInfo->LeftIndent());
  }
  if (Uses(TParaOption::UseLineSpacing)) {
    TdxDocCommandLineSpacing spacing;
    // The number and its type code come from the same LineSpacingType and are meaningful only
    // together, so a change to one calculation has to be matched in the other.
    spacing.LineSpacing = CalcLineSpacing();
    spacing.LineSpacingType = CalcLineSpacingTypeCode();
    spacing.Write(FWriter);
  }
  if (Uses(TParaOption::UseRightIndent)) {
    WriteParagraphValue<TdxDocCommandLogicalRightIndent>(FWriter, FInfo->RightIndent());
    WriteParagraphValue<TdxDocCommandPhysicalRightIndent>(FWriter, FInfo->RightIndent());
  }
  if (Uses(TParaOption::UseSpacingAfter))
    WriteParagraphValue<TdxDocCommandSpacingAfter>(FWriter, FInfo->SpacingAfter());
  if (Uses(TParaOption::UseSpacingBefore))
    WriteParagraphValue<TdxDocCommandSpacingBefore>(FWriter, FInfo->SpacingBefore());
  FlagActions();
  if (Uses(TParaOption::UseOutlineLevel))
    WriteParagraphValue<TdxDocCommandOutlineLevel>(FWriter, FInfo->OutlineLevel());
  // A background that is marked as used but holds the transparent value writes no shading command.
  if (Uses(TParaOption::UseBackColor) && FInfo->BackColor() != ParagraphTransparentColor) {
    TdxDocCommandParagraphShading shading;
    shading.ShadingDescriptor.SetBackgroundColor(FInfo->BackColor());
    shading.Write(FWriter);
  }
}

// Requires a non-null FInfo, since every flag is read while the table is built, before any option
// is tested.
void TdxDocParagraphPropertiesActions::FlagActions() {
  using TFlag = std::pair<TParaOption, bool>;
  // Each row ties a used option and its current value to the writer of the matching command. A new
  // flag needs one more row, and the row order is the output order.
  const std::pair<TFlag, void (*)(BinaryWriter&, int32_t)> flags[] = {
      {{TParaOption::UseSuppressHyphenation, FInfo->SuppressHyphenation()},
       &WriteParagraphValue<TdxDocCommandSuppressHyphenation>},
      {{TParaOption::UseSuppressLineNumbers, FInfo->SuppressLineNumbers()},
       &WriteParagraphValue<TdxDocCommandSuppressLineNumbers>},
      {{TParaOption::UseContextualSpacing, FInfo->ContextualSpacing()},
       &WriteParagraphValue<TdxDocCommandContextualSpacing>},
      {{TParaOption::UsePageBreakBefore, FInfo->PageBreakBefore()},
       &WriteParagraphValue<TdxDocCommandPageBreakBefore>},
      {{TParaOption::UseBeforeAutoSpacing, FInfo->BeforeAutoSpacing()},
       &WriteParagraphValue<TdxDocCommandBeforeAutoSpacing>},
      {{TParaOption::UseAfterAutoSpacing, FInfo->AfterAutoSpacing()},
       &WriteParagraphValue<TdxDocCommandAfterAutoSpacing>},
      {{TParaOption::UseKeepWithNext, FInfo->KeepWithNext()},
       &WriteParagraphValue<TdxDocCommandKeepWithNext>},
      {{TParaOption::UseKeepLinesTogether, FInfo->KeepLinesTogether()},
       &WriteParagraphValue<TdxDocCommandKeepLinesTogether>},
      {{TParaOption::UseWidowOrphanControl, FInfo->WidowOrphanControl()},
       &WriteParagraphValue<TdxDocCommandWidowOrphanControl>}};
  // The option decides whether a command is written and the flag decides its value. A used flag
  // that is false is still written, as 0, which differs from leaving it out.
  for (const auto& [flag, write] : flags)
    if (Uses(flag.first))
      write(FWriter, flag.second);
}

// Unlike paragraph formatting, a frame's size, wrapping and anchors are written whenever a frame
// is present; its options matter only in choosing between an alignment and a position.
void TdxDocParagraphPropertiesActions::FramePropertiesAction() {
  if (!FrameProperties)
    return;
  const TdxParagraphFrameFormattingInfo& frame = *FrameProperties;
  TdxDocCommandFrameWrapType wrap;
  wrap.SetTextWrapType(frame.TextWrapType());
  wrap.Write(FWriter);
  TdxDocCommandFrameHeight height;
  height.Value = frame.Height();
  height.MinHeight = frame.HorizontalRule() == TdxParagraphFrameHorizontalRule::AtLeast;
  height.Write(FWriter);
  WriteParagraphValue<TdxDocCommandFrameWidth>(FWriter, frame.Width());
  // An aligned frame is written as its alignment's code, which the reader
  // turns back into the alignment; otherwise at its position.
  using TMask = TdxParagraphFrameFormattingMask;
  // Stays empty when the alignment option is unused or when the alignment has no code; in both
  // cases the frame's X is written instead.
  const std::optional<int16_t> xCode =
      FrameOptions.GetValue(TMask::UseHorizontalPositionAlignment)
          ? TdxDocCommandFrameHorizontalPosition::Code(frame.HorizontalPositionAlignment())
          : std::nullopt;
  const std::optional<int16_t> yCode =
      FrameOptions.GetValue(TMask::UseVerticalPositionAlignment)
          ? TdxDocCommandFrameVerticalPosition::Code(frame.VerticalPositionAlignment())
          : std::nullopt;
  // One command field carries either the alignment code or the position in twips, so the code has
  // to replace the position, not accompany it. The vertical command works the same way.
  WriteParagraphValue<TdxDocCommandFrameHorizontalPosition>(
      FWriter, xCode.value_or(FUnitConverter.ModelUnitsToTwips(frame.X())));
  WriteParagraphValue<TdxDocCommandFrameVerticalPosition>(
      FWriter, yCode.value_or(FUnitConverter.ModelUnitsToTwips(frame.Y())));
  using HP = TdxParagraphFrameHorizontalPositionType;
  using VP = TdxParagraphFrameVerticalPositionType;
  TdxDocCommandFramePosition position;
  // A position type other than Page or Margin falls back to Column here, and to Paragraph for the
  // vertical anchor.
  position.HorizontalAnchor =
      frame.HorizontalPositionType() == HP::Page     ? TdxHorizontalAnchorTypes::Page
      : frame.HorizontalPositionType() == HP::Margin ? TdxHorizontalAnchorTypes::Margin
                                                     : TdxHorizontalAnchorTypes::Column;
  position.VerticalAnchor = frame.VerticalPositionType() == VP::Page ? TdxVerticalAnchorTypes::Page
                            : frame.VerticalPositionType() == VP::Margin
                                ? TdxVerticalAnchorTypes::Margin
                                : TdxVerticalAnchorTypes::Paragraph;
  position.Write(FWriter);
}

// Only borders marked as used are written, each converted separately, in the order left, right,
// top, bottom.
void TdxDocParagraphPropertiesActions::BorderActions() {
  if (!FInfo)
    return;
  if (Uses(TParaOption::UseLeftBorder))
    WriteParagraphBorder<TdxDocCommandParagraphLeftBorderNew>(FWriter, FInfo->LeftBorder(),
                                                              FUnitConverter);
  if (Uses(TParaOption::UseRightBorder))
    WriteParagraphBorder<TdxDocCommandParagraphRightBorderNew>(FWriter, FInfo->RightBorder(),
                                                               FUnitConverter);
  if (Uses(TParaOption::UseTopBorder))
    WriteParagraphBorder<TdxDocCommandParagraphTopBorderNew>(FWriter, FInfo->TopBorder(),
                                                             FUnitConverter);
  if (Uses(TParaOption::UseBottomBorder))
    WriteParagraphBorder<TdxDocCommandParagraphBottomBorderNew>(FWriter, FInfo->BottomBorder(),
                                                                FUnitConverter);
}

// FInfo must be set. The result is either in 240ths of a line or in twips, and
// CalcLineSpacingTypeCode tells which; the sign separates exact from minimum heights.
int16_t TdxDocParagraphPropertiesActions::CalcLineSpacing() const {
  using L = TdxRichEditParagraphLineSpacing;
  const double value = FInfo->LineSpacing();
  switch (FInfo->LineSpacingType()) {
  case L::Single:
    return 240;
  case L::Sesquialteral:
    return 360;
  case L::Double:
    return 480;
  case L::Multiple:
    // Rounds to the nearest 240th and clamps before narrowing: 1.15 lines gives 276, while 200
    // lines would give 48000 and is held at 32767 instead of wrapping to a negative number.
    return static_cast<int16_t>(std::clamp<long>(std::lround(value * 240), INT16_MIN, INT16_MAX));
  case L::Exactly:
    // A negative value marks an exact height: a spacing that converts to 300 twips is written as
    // -300 here, but as 300 for AtLeast. The fraction is dropped before the conversion.
    return static_cast<int16_t>(
        -FUnitConverter.ModelUnitsToTwips(static_cast<int32_t>(std::trunc(value))));
  case L::AtLeast:
    return static_cast<int16_t>(
        FUnitConverter.ModelUnitsToTwips(static_cast<int32_t>(std::trunc(value))));
  }
  // Reached only for a value outside the listed types, which then counts as single spacing.
  return 240;
}

int16_t TdxDocParagraphPropertiesActions::CalcLineSpacingTypeCode() const {
  using L = TdxRichEditParagraphLineSpacing;
  const L type = FInfo->LineSpacingType();
  // 1 goes with the line-based values and 0 with the twip heights, so Double yields 480 with 1,
  // and an exact 300 twips yields -300 with 0.
  return type == L::Exactly || type == L::AtLeast ? 0 : 1;
}

} // namespace zendrel
