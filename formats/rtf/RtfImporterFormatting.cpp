// The importer's side of formatting: paragraphs inserted with what the
// keywords collected, and property holders given only the values that
// differ from what they inherit.
#include <functional>

#include "engine/base/Exceptions.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/FrameFormatting.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SafeDocumentModelEditor.h"
#include "engine/model/TextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/tables/MergedTableProperties.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableFloatingPosition.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfParagraphFormattingInfo.h"
#include "formats/rtf/RtfParserState.h"

namespace zendrel {

namespace {

int32_t Lookup(const std::map<int32_t, int32_t>& AMap, int32_t AKey, int32_t ADefault) {
  auto found = AMap.find(AKey);
  return found == AMap.end() ? ADefault : found->second;
}

bool SameValue(const TdxBorderInfo& A, const TdxBorderInfo& B) {
  return A.Equals(&B);
}

bool SameValue(const TdxWidthUnitInfo& A, const TdxWidthUnitInfo& B) {
  return A.Equals(&B);
}

bool SameValue(const TdxHeightUnitInfo& A, const TdxHeightUnitInfo& B) {
  return A.Equals(&B);
}

bool SameValue(const TdxTableFloatingPositionInfo& A, const TdxTableFloatingPositionInfo& B) {
  return A.Equals(&B);
}

template <class T>
bool SameValue(const T& A, const T& B) {
  return A == B;
}

// The use mask of the values of AOwn that differ from AParent's: the four
// margins and the six sides every table and cell has.
template <class TOptions, class TInfo>
int32_t DifferingMarginsAndBorders(const TInfo& AOwn, const TInfo& AParent) {
  int32_t mask = 0;
  auto compare = [&mask](int32_t AMask, const auto& AOwnValue, const auto& AParentValue) {
    if (!SameValue(AOwnValue, AParentValue))
      mask |= AMask;
  };
  compare(TOptions::MaskUseLeftMargin, AOwn.CellMargins().Left(), AParent.CellMargins().Left());
  compare(TOptions::MaskUseRightMargin, AOwn.CellMargins().Right(), AParent.CellMargins().Right());
  compare(TOptions::MaskUseTopMargin, AOwn.CellMargins().Top(), AParent.CellMargins().Top());
  compare(TOptions::MaskUseBottomMargin, AOwn.CellMargins().Bottom(),
          AParent.CellMargins().Bottom());
  compare(TOptions::MaskUseLeftBorder, AOwn.Borders().LeftBorder(), AParent.Borders().LeftBorder());
  compare(TOptions::MaskUseRightBorder, AOwn.Borders().RightBorder(),
          AParent.Borders().RightBorder());
  compare(TOptions::MaskUseTopBorder, AOwn.Borders().TopBorder(), AParent.Borders().TopBorder());
  compare(TOptions::MaskUseBottomBorder, AOwn.Borders().BottomBorder(),
          AParent.Borders().BottomBorder());
  compare(TOptions::MaskUseInsideHorizontalBorder, AOwn.Borders().InsideHorizontalBorder(),
          AParent.Borders().InsideHorizontalBorder());
  compare(TOptions::MaskUseInsideVerticalBorder, AOwn.Borders().InsideVerticalBorder(),
          AParent.Borders().InsideVerticalBorder());
  return mask;
}

// Lists hold nine levels; other levels (10 to 12 too) mean the first.
int32_t ValidListLevelIndex(int32_t ALevel) {
  return ALevel >= 0 && ALevel <= 8 ? ALevel : 0;
}

} // namespace

int32_t TdxRtfImporter::GetParagraphStyleIndex(int32_t ARtfIndex) const {
  return Lookup(FParagraphStyleCollectionIndex, ARtfIndex, 0);
}

int32_t TdxRtfImporter::GetCharacterStyleIndex(int32_t ARtfIndex) const {
  return Lookup(FCharacterStyleCollectionIndex, ARtfIndex, 0);
}

int32_t TdxRtfImporter::GetTableStyleIndex(int32_t ARtfIndex, int32_t AIndexForUnknown) const {
  return Lookup(FTableStyleCollectionIndex, ARtfIndex, AIndexForUnknown);
}

// ---- Table, row and cell holders ----

void TdxRtfImporter::ApplyTableProperties(TdxTableProperties& ATableProperties,
                                          const TdxMergedTableProperties& AParent) {
  using TOptions = TdxTablePropertiesOptions;
  const TdxCombinedTablePropertiesInfo own(ATableProperties);
  const TdxCombinedTablePropertiesInfo& parent = *AParent.Info();
  int32_t mask = DifferingMarginsAndBorders<TOptions>(own, parent);
  if (!SameValue(own.CellSpacing(), parent.CellSpacing()))
    mask |= TOptions::MaskUseCellSpacing;
  if (!SameValue(own.FloatingPosition(), parent.FloatingPosition()))
    mask |= TOptions::MaskUseFloatingPosition;
  if (!SameValue(own.PreferredWidth(), parent.PreferredWidth()))
    mask |= TOptions::MaskUsePreferredWidth;
  if (!SameValue(own.Indent(), parent.Indent()))
    mask |= TOptions::MaskUseTableIndent;
    // Every setting with a flag, the background, the alignment and the
    // double-border avoidance too: a style's own alignment is not dropped.
#define ZENDREL_TABLE_SETTING(TYPE, NAME, PROPERTY, FLAG, CHECK, MERGE, RESOLVE)                   \
  if (own.GeneralSettings().NAME() != parent.GeneralSettings().NAME())                             \
    mask |= TOptions::Mask##FLAG;
#include "engine/tables/TableFormattingFields.def"
  ATableProperties.ReplaceUse(mask);
}

void TdxRtfImporter::ApplyTableRowProperties(TdxTableRowProperties& ARowProperties,
                                             const TdxMergedTableRowProperties& AParent) {
  using TOptions = TdxTableRowPropertiesOptions;
  const TdxCombinedTableRowPropertiesInfo own(ARowProperties);
  const TdxCombinedTableRowPropertiesInfo& parent = *AParent.Info();
  int32_t mask = 0;
  if (!SameValue(own.CellSpacing(), parent.CellSpacing()))
    mask |= TOptions::MaskUseCellSpacing;
  if (!SameValue(own.Height(), parent.Height()))
    mask |= TOptions::MaskUseHeight;
  if (!SameValue(own.WidthAfter(), parent.WidthAfter()))
    mask |= TOptions::MaskUseWidthAfter;
  if (!SameValue(own.WidthBefore(), parent.WidthBefore()))
    mask |= TOptions::MaskUseWidthBefore;
#define ZENDREL_ROW_SETTING(TYPE, NAME, FLAG, CHECK)                                               \
  if (own.GeneralSettings().NAME() != parent.GeneralSettings().NAME())                             \
    mask |= TOptions::Mask##FLAG;
#include "engine/tables/TableRowFormattingFields.def"
  ARowProperties.ReplaceUse(mask);
}

void TdxRtfImporter::ApplyTableCellProperties(TdxTableCellProperties& ACellProperties,
                                              const TdxMergedTableCellProperties& AParent) {
  using TOptions = TdxTableCellPropertiesOptions;
  const TdxCombinedCellPropertiesInfo own(ACellProperties);
  const TdxCombinedCellPropertiesInfo& parent = *AParent.Info();
  int32_t mask = DifferingMarginsAndBorders<TOptions>(own, parent);
  if (!SameValue(own.Borders().TopLeftDiagonalBorder(), parent.Borders().TopLeftDiagonalBorder()))
    mask |= TOptions::MaskUseTopLeftDiagonalBorder;
  if (!SameValue(own.Borders().TopRightDiagonalBorder(), parent.Borders().TopRightDiagonalBorder()))
    mask |= TOptions::MaskUseTopRightDiagonalBorder;
  if (!SameValue(own.PreferredWidth(), parent.PreferredWidth()))
    mask |= TOptions::MaskUsePreferredWidth;
#define ZENDREL_CELL_SETTING(TYPE, NAME, CHECK, FLAG, MERGE, RESOLVE)                              \
  if (own.GeneralSettings().NAME() != parent.GeneralSettings().NAME())                             \
    mask |= TOptions::Mask##FLAG;
#include "engine/tables/TableCellFormattingFields.def"
  ACellProperties.ReplaceUse(mask);
}

// The holders get their new value interned once and take its index without
// change actions: the merged values stay what they were (only which of them
// the holder owns changes), and a change report per property would walk the
// paragraph's runs each time.
void TdxRtfImporter::ApplyCharacterProperties(TdxCharacterProperties& ACharacterProperties,
                                              const TdxCharacterFormattingInfo& AInfo,
                                              const TdxMergedCharacterProperties& AParent,
                                              bool AResetUse) {
  const TdxCharacterFormattingBase* current = ACharacterProperties.Info();
  TdxCharacterFormattingBase value(
      ACharacterProperties.DocumentModelPart(), ACharacterProperties.DocumentModel(),
      current->Info(), AResetUse ? TdxCharacterFormattingOptions() : current->Options());
  const TdxCharacterFormattingInfo& parent = *AParent.Info();
  using TInfo = TdxCharacterFormattingInfo;
  auto transfer = [&](auto AGetter, auto ASetter) {
    auto v = (AInfo.*AGetter)();
    if ((parent.*AGetter)() != v)
      (value.*ASetter)(v);
  };
#define ZENDREL_CHARACTER_FIELD(TYPE, PARAM, NAME, OPTION, ACTIONS)                                \
  transfer(&TInfo::NAME, &TdxCharacterFormattingBase::Set##NAME);
#include "engine/formatting/CharacterFormattingFields.def"
  ACharacterProperties.SetIndexInitial(SimpleDocumentCacheOf(ACharacterProperties.DocumentModel())
                                           .CharacterFormattingCache()
                                           ->GetItemIndex(&value));
}

void TdxRtfImporter::ApplyParagraphProperties(TdxParagraphProperties& AParagraphProperties,
                                              const TdxParagraphFormattingInfo& AInfo,
                                              const TdxMergedParagraphProperties& AParent,
                                              bool AResetUse) {
  const TdxParagraphFormattingBase* current = AParagraphProperties.Info();
  TdxParagraphFormattingBase value(
      AParagraphProperties.DocumentModelPart(), AParagraphProperties.DocumentModel(),
      current->Info(), AResetUse ? TdxParagraphFormattingOptions() : current->Options());
  const TdxParagraphFormattingInfo& parent = *AParent.Info();
  using TInfo = TdxParagraphFormattingInfo;
  using TBase = TdxParagraphFormattingBase;
  auto transfer = [&](auto AGetter, auto ASetter) {
    decltype(auto) v = std::invoke(AGetter, AInfo);
    if (!SameValue(std::invoke(AGetter, parent), v))
      std::invoke(ASetter, value, v);
  };
  // A type and its value travel together: writing a type clears its value.
  auto transferTypeAndValue = [&](auto ATypeGetter, auto ATypeSetter, auto AGetter, auto ASetter) {
    if (!SameValue(std::invoke(ATypeGetter, parent), std::invoke(ATypeGetter, AInfo)) ||
        !SameValue(std::invoke(AGetter, parent), std::invoke(AGetter, AInfo))) {
      std::invoke(ATypeSetter, value, std::invoke(ATypeGetter, AInfo));
      std::invoke(ASetter, value, std::invoke(AGetter, AInfo));
    }
  };
#define ZENDREL_PARAGRAPH_FIELD(TYPE, NAME, OPTION, ACTIONS, DIFF)                                 \
  transfer(&TInfo::NAME, &TBase::Set##NAME);
#define ZENDREL_PARAGRAPH_TYPE(TYPE, NAME, VALUE, OPTION, ACTIONS, SHIFT, WIDTH)                   \
  transferTypeAndValue(&TInfo::NAME, &TBase::Set##NAME, &TInfo::VALUE, &TBase::Set##VALUE);
// The checked values a type carries (first-line indent, line spacing) are
// the ones without a difference of their own; they went with their type.
#define ZENDREL_PARAGRAPH_CHECKED(TYPE, NAME, OPTION, ACTIONS, DIFF, CHECK)                        \
  if (DIFF)                                                                                        \
    transfer(&TInfo::NAME, &TBase::Set##NAME);
#include "engine/formatting/ParagraphFormattingFields.def"
  AParagraphProperties.SetIndexInitial(SimpleDocumentCacheOf(AParagraphProperties.DocumentModel())
                                           .ParagraphFormattingCache()
                                           ->GetItemIndex(&value));
}

void TdxRtfImporter::ApplyParagraphProperties(TdxParagraphProperties& AParagraphProperties,
                                              int32_t ARtfParentStyleIndex,
                                              TdxRtfParagraphFormattingInfo& AInfo) {
  TdxParagraphStyle* style =
      DocumentModel()->ParagraphStyles()->GetItem(GetParagraphStyleIndex(ARtfParentStyleIndex));
  std::unique_ptr<TdxMergedParagraphProperties> parent = style->GetMergedParagraphProperties();
  parent->Merge(*DocumentModel()->DefaultParagraphProperties());
  ApplyLineSpacing(AInfo);
  ApplyParagraphProperties(AParagraphProperties, AInfo, *parent, true);
}

void TdxRtfImporter::ApplyLineSpacing(TdxRtfParagraphFormattingInfo& AInfo) {
  AInfo.SetLineSpacingType(AInfo.CalcLineSpacingType());
  AInfo.SetLineSpacing(AInfo.CalcLineSpacing(*DocumentModel()->UnitConverter()));
}

void TdxRtfImporter::ApplyTabs(TdxTabProperties& ATabProperties, int32_t ARtfParentStyleIndex,
                               const TdxTabFormattingInfo& ATabs) {
  TdxParagraphStyle* style =
      DocumentModel()->ParagraphStyles()->GetItem(GetParagraphStyleIndex(ARtfParentStyleIndex));
  std::unique_ptr<TdxTabFormattingInfo> normalized = ATabs.NormalizeTabs(*style->GetTabs());
  ATabProperties.SetTabs(normalized ? *normalized : ATabs);
}

// ---- Paragraphs -------------------------------------------------------------------

void TdxRtfImporter::InsertParagraph() {
  TdxRtfInputPosition& position = Position();
  TdxRtfDocumentImporterOptions* options = Options();
  if (position.RtfFormattingInfo()->Deleted() && options && options->IgnoreDeletedText())
    return;
  const int32_t paragraphIndex = position.ParagraphIndex();
  ApplyLineSpacing(position.ParagraphFormattingInfo());
  TdxPieceTable* pieceTable = PieceTable();
  int32_t markRun = -1;
  if (position.UseLowAnsiCharactersFontName()) {
    TdxCharacterFormattingBase* formatting = position.CharacterFormatting();
    const String fontName = formatting->FontName();
    formatting->SetFontName(position.LowAnsiCharactersFontName());
    markRun = pieceTable->InsertParagraphCore(position);
    formatting->SetFontName(fontName);
  } else {
    markRun = pieceTable->InsertParagraphCore(position);
  }
  TdxSimpleParagraph& paragraph = ParagraphEndedBy(markRun);
  ApplyParagraphFormatting(paragraph, paragraphIndex, false);
  ApplyFrameFormatting(paragraph);
}

TdxSimpleParagraph& TdxRtfImporter::ParagraphEndedBy(int32_t AMarkRunIndex) {
  TdxSimpleParagraph* paragraph = PieceTable()->Runs()->GetItem(AMarkRunIndex)->SimpleParagraph();
  if (!paragraph)
    RaiseInternalError();
  return *paragraph;
}

void TdxRtfImporter::ApplyFormattingToLastParagraph() {
  TdxRtfInputPosition& position = Position();
  ApplyLineSpacing(position.ParagraphFormattingInfo());
  TdxPieceTable* pieceTable = PieceTable();
  const int32_t last = pieceTable->Paragraphs()->Count() - 1;
  TdxSimpleParagraph* paragraph = pieceTable->Paragraphs()->GetItem(last);
  ApplyParagraphFormatting(*paragraph, last, false);
  auto mark =
      dynamic_cast<TdxParagraphRun*>(pieceTable->Runs()->GetItem(paragraph->LastRunIndex()));
  if (mark)
    pieceTable->InheritParagraphRunStyleCore(position, mark);
}

void TdxRtfImporter::ApplyParagraphFormatting(TdxSimpleParagraph& AParagraph,
                                              int32_t AParagraphIndex, bool ASectionBreak) {
  TdxRtfInputPosition& position = Position();
  const TdxRtfParagraphFormattingInfo& info = position.ParagraphFormattingInfo();
  SetParagraphFormatting(AParagraph, info);
  if (ImportAllowsNumbering(DocumentModel())) {
    if (info.FNumberingListIndex >= 0 || info.FNumberingListIndex == -2)
      AddCollectedListToParagraph(AParagraph, ASectionBreak);
    else if (!position.CurrentOldListSkipNumbering())
      position.SetCurrentOldListIndexes(-2);
  }
  AParagraph.SetOwnTabs(info.FTabs);
  if (info.FRtfTableStyleIndexForRowOrCell != 0)
    PieceTableInfo()->ParagraphTableStyles()[AParagraphIndex] =
        info.FRtfTableStyleIndexForRowOrCell;
}

void TdxRtfImporter::AddCollectedListToParagraph(TdxSimpleParagraph& AParagraph,
                                                 bool ASectionBreak) {
  // A section break on an empty paragraph does not put it in the list.
  if (ASectionBreak && AParagraph.Length() <= 1)
    return;
  const TdxRtfParagraphFormattingInfo& info = Position().ParagraphFormattingInfo();
  const int32_t listIndex = info.FNumberingListIndex;
  AddNumberingListToParagraph(&AParagraph, listIndex,
                              listIndex == -2 ? 0 : ValidListLevelIndex(info.ListLevelIndex()));
}

void TdxRtfImporter::SetParagraphFormatting(TdxSimpleParagraph& AParagraph,
                                            const TdxRtfParagraphFormattingInfo& AInfo) {
  AParagraph.SetParagraphStyleIndex(AInfo.FStyleIndex);
  TdxParagraphProperties* properties = AParagraph.ParagraphProperties();
  if (FLastParagraphFormatting && FLastParagraphFormatting->Equals(&AInfo) &&
      FLastParagraphFormatting->FStyleIndex == AInfo.FStyleIndex) {
    properties->ChangeIndex(FLastParagraphPropertiesCacheIndex,
                            properties->BatchUpdateChangeActions());
    return;
  }
  // The cache holds the model's values only, never the reader's extras.
  TdxParagraphFormattingInfo values;
  values.CopyFrom(static_cast<const TdxParagraphFormattingInfo*>(&AInfo));
  TdxPieceTable* pieceTable = PieceTable();
  const TdxParagraphFormattingBase formatting(pieceTable, DocumentModel(), &values,
                                              TdxParagraphFormattingOptions::AllOptions());
  properties->ReplaceInfo(&formatting, properties->BatchUpdateChangeActions());
  FLastParagraphFormatting = AInfo.CloneInfo();
  FLastParagraphPropertiesCacheIndex = properties->Index();
}

void TdxRtfImporter::ApplyFrameFormatting(TdxSimpleParagraph& AParagraph) {
  if (!DocumentModel()->DocumentCapabilities()->ParagraphFramesAllowed())
    return;
  TdxParagraphFrameFormattingBase* frame = Position().ParagraphFrameFormattingInfo();
  if (!frame) {
    if (AParagraph.HasMergedFrameProperties())
      AParagraph.SetDefaultFrameProperties();
    return;
  }
  FIsContainsParagraphFrame = true;
  // A paragraph whose style holds these very frame values takes them from
  // the style, as it does every other value its style gives.
  if (TdxParagraphStyle* style = AParagraph.ParagraphStyle())
    if (const std::unique_ptr<TdxMergedFrameProperties> styleFrame =
            style->GetMergedFrameProperties();
        styleFrame && styleFrame->Info()->Equals(frame->Info()))
      return;
  SetParagraphFrameFormatting(AParagraph, *frame);
}

void TdxRtfImporter::SetParagraphFrameFormatting(TdxSimpleParagraph& AParagraph,
                                                 const TdxParagraphFrameFormattingBase& AFrame) {
  AParagraph.CreateFrameProperties();
  ApplyParagraphFrameFormatting(*AParagraph.FrameProperties(), AFrame);
}

void TdxRtfImporter::ApplyParagraphFrameFormatting(TdxFrameProperties& AProperties,
                                                   const TdxParagraphFrameFormattingBase& AFrame) {
  const int32_t index =
      SimpleDocumentCacheOf(DocumentModel()).ParagraphFrameFormattingCache()->GetItemIndex(&AFrame);
  if (index == FLastParagraphFrameFormattingCacheIndex)
    AProperties.SetIndexInitial(FLastParagraphFramePropertiesCacheIndex);
  else
    AProperties.ReplaceInfo(&AFrame, AProperties.BatchUpdateChangeActions());
  FLastParagraphFrameFormattingCacheIndex = index;
  FLastParagraphFramePropertiesCacheIndex = AProperties.Index();
}

} // namespace zendrel
