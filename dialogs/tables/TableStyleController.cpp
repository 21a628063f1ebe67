/*
 * Edits a table style as a copy inside the preview control's own model and writes it to the
 * document only in ApplyChanges. Construction rebuilds the preview's styles from the document, and
 * FillTempRichEdit then shows the copy on a sample table. Reads and changes go to the current
 * area: its conditional style where there is one, else the general settings of the style. The
 * changing methods therefore call AddStyle first, so that the area has a place of its own to write
 * to. Styles of the two models are matched by name, as neither model can use the other's objects.
 */
#include "dialogs/tables/TableStyleController.h"

#include "dialogs/framework/DialogStrings.h"
#include "dialogs/tables/TableWrites.h"
#include "dialogs/text/StylePropertyAccessors.h"
#include "engine/commands/NavigationCommands.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/tables/MergedTableProperties.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableStyle.h"

namespace zendrel {

namespace {

using TArea = TdxConditionalTableArea;

// Gives nothing for a missing control or inner control, so callers have a single pointer to test.
TdxDocumentModel* ModelOf(IdxRichEditControl* AControl) {
  IdxInnerControl* inner = AControl ? AControl->InnerControl() : nullptr;
  return inner ? inner->DocumentModel() : nullptr;
}

} // namespace

TdxTableStyleFormController::TdxTableStyleFormController(
    IdxRichEditControl* APreviewStyleControl, TdxTableStyleFormControllerParameters* AParameters)
    : FParameters(AParameters), FControl(APreviewStyleControl),
      FModel(ModelOf(APreviewStyleControl)) {
  const String blank = u" ";
  const String jan = GetResString(sdxRichEditTableStyleDialogPreviewTableColumn1);
  const String feb = GetResString(sdxRichEditTableStyleDialogPreviewTableColumn2);
  const String mar = GetResString(sdxRichEditTableStyleDialogPreviewTableColumn3);
  const String total = GetResString(sdxRichEditTableStyleDialogPreviewTableTotal);
  // Twenty-five texts, row by row, for the 5 by 5 sample table; FillSampleTable puts text i into
  // cell paragraph i, so the count and order must match. The figures are fixed texts and add up by
  // hand: 7 + 7 + 5 = 19 in the first row, 7 + 6 + 8 = 21 in the first column.
  FTableContent = {blank,
                   jan,
                   feb,
                   mar,
                   total,
                   GetResString(sdxRichEditTableStyleDialogPreviewTableRow1),
                   u"7",
                   u"7",
                   u"5",
                   u"19",
                   GetResString(sdxRichEditTableStyleDialogPreviewTableRow2),
                   u"6",
                   u"4",
                   u"7",
                   u"17",
                   GetResString(sdxRichEditTableStyleDialogPreviewTableRow3),
                   u"8",
                   u"7",
                   u"9",
                   u"24",
                   total,
                   u"21",
                   u"18",
                   u"21",
                   u"60"};
  if (!FModel)
    return;
  // The preview starts over: earlier sample tables become plain text and
  // the styles are copied afresh, so edits of another style are dropped.
  // One model update keeps the preview's layout off the half-built model.
  InOneModelUpdate(FModel, [this] { RebuildPreviewStyles(); });
}

void TdxTableStyleFormController::RebuildPreviewStyles() {
  TdxPieceTable* pieceTable = FModel->ActivePieceTable();
  // Tables go before the styles, since a table refers to its style by index and would point at a
  // removed one.
  while (pieceTable->Tables()->Count() > 0)
    pieceTable->DeleteTableCore(pieceTable->Tables()->First());
  TdxTableStyleCollection* previewStyles = FModel->TableStyles();
  while (previewStyles->Count() > 0)
    previewStyles->RemoveLastStyle();
  TdxDocumentModel* source = ModelOf(FParameters->Control());
  if (source) {
    TdxTableStyleCollection* styles = source->TableStyles();
    for (int32_t i = 0; i < styles->Count(); ++i) {
      auto* style = static_cast<TdxTableStyle*>(styles->GetItem(i));
      // Styles deleted in the document are left out, so they cannot be found by name as a parent
      // in the preview.
      if (!style->Deleted())
        InBatchUpdate(*FModel, [&] { style->Copy(FModel); });
    }
  }
  if (TdxTableStyle* sourceStyle = TableSourceStyle()) {
    // The index is the one in the preview's collection. It can differ from the index in the
    // document, because deleted styles were skipped, and must not be used there.
    FEditedTableStyleIndex = sourceStyle->Copy(FModel);
    FEditedTableStyle = static_cast<TdxTableStyle*>(previewStyles->GetItem(FEditedTableStyleIndex));
    // A style's copy leaves its tab stops behind; the dialog edits them.
    FEditedTableStyle->Tabs()->SetTabs(*sourceStyle->Tabs()->GetTabs());
  }
}

TdxTableStyle* TdxTableStyleFormController::TableSourceStyle() const {
  return FParameters->TableSourceStyle();
}

String TdxTableStyleFormController::StyleName() const {
  return FEditedTableStyle ? FEditedTableStyle->StyleName() : String();
}

// Renames the copy only; the document's style gets the name in ApplyChanges.
void TdxTableStyleFormController::SetStyleName(const String& AValue) {
  if (FEditedTableStyle)
    FEditedTableStyle->SetStyleName(AValue);
}

// An empty result has two uses: the accessors below fall back to the general settings of the
// style, and AddStyle takes it as the sign that the area has still to be created.
TdxTableConditionalStyle* TdxTableStyleFormController::CurrentConditionalStyle() const {
  if (!FEditedTableStyle || !FEditedTableStyle->HasConditionalStyleProperties())
    return nullptr;
  return FEditedTableStyle->ConditionalStyleProperties()->GetItem(FConditionalStyleType);
}

TdxTableStyle* TdxTableStyleFormController::ConditionalStyleParent() const {
  TdxTableConditionalStyle* style = CurrentConditionalStyle();
  return style ? style->Parent() : (FEditedTableStyle ? FEditedTableStyle->Parent() : nullptr);
}

// The whole table's borders are in the table properties of the style itself, while every other
// area keeps them in cell properties. An area without a conditional style gives the style's
// general cell borders. Needs an edited style.
TdxBordersBase* TdxTableStyleFormController::CurrentBorders() const {
  if (FConditionalStyleType == TArea::WholeTable)
    return FEditedTableStyle->TableProperties()->Borders();
  return TableCellProperties()->Borders();
}

// Before a write, AddStyle must have run. Otherwise an area without its own conditional style
// would hand out the general properties, and the change would affect the whole style. Needs an
// edited style, as do the three accessors that follow.
TdxCharacterProperties* TdxTableStyleFormController::CharacterProperties() const {
  TdxTableConditionalStyle* style = CurrentConditionalStyle();
  return style ? style->CharacterProperties() : FEditedTableStyle->CharacterProperties();
}

TdxParagraphProperties* TdxTableStyleFormController::ParagraphProperties() const {
  TdxTableConditionalStyle* style = CurrentConditionalStyle();
  return style ? style->ParagraphProperties() : FEditedTableStyle->ParagraphProperties();
}

TdxTableCellProperties* TdxTableStyleFormController::TableCellProperties() const {
  TdxTableConditionalStyle* style = CurrentConditionalStyle();
  return style ? style->TableCellProperties() : FEditedTableStyle->TableCellProperties();
}

TdxTableProperties* TdxTableStyleFormController::TableProperties() const {
  TdxTableConditionalStyle* style = CurrentConditionalStyle();
  return style ? style->TableProperties() : FEditedTableStyle->TableProperties();
}

// Without a conditional style the values are merged for a normal row and a normal column, that is,
// with no special area taking part.
std::unique_ptr<TdxMergedCharacterProperties>
TdxTableStyleFormController::GetMergedWithDefaultCharacterProperties() const {
  if (TdxTableConditionalStyle* style = CurrentConditionalStyle())
    return style->GetMergedWithDefaultCharacterProperties();
  return FEditedTableStyle->GetMergedWithDefaultCharacterProperties(
      TdxConditionalRowType::Normal, TdxConditionalColumnType::Normal);
}

std::unique_ptr<TdxMergedTableCellProperties>
TdxTableStyleFormController::GetMergedTableCellProperties() const {
  if (TdxTableConditionalStyle* style = CurrentConditionalStyle())
    return style->GetMergedTableCellProperties();
  return FEditedTableStyle->GetMergedTableCellProperties();
}

// What the area inherits: the parent's general settings; without a parent
// every value given is stored.
std::unique_ptr<TdxCharacterFormattingInfo>
TdxTableStyleFormController::GetParentCharacterProperties() const {
  // The edited style's own parent decides first; only when it has one is the area's parent looked
  // up.
  TdxTableStyle* parent = FEditedTableStyle->Parent() ? ConditionalStyleParent() : nullptr;
  if (!parent)
    return nullptr;
  auto info = std::make_unique<TdxCharacterFormattingInfo>();
  // Copied into an object the caller owns, so the result does not depend on how long the merged
  // properties live.
  info->CopyFrom(parent->GetMergedCharacterProperties()->Info());
  return info;
}

std::unique_ptr<TdxParagraphFormattingInfo>
TdxTableStyleFormController::GetParentParagraphProperties() const {
  TdxTableStyle* parent = FEditedTableStyle->Parent() ? ConditionalStyleParent() : nullptr;
  if (!parent)
    return nullptr;
  auto info = std::make_unique<TdxParagraphFormattingInfo>();
  info->CopyFrom(parent->GetMergedParagraphProperties()->Info());
  return info;
}

// Can be called again after a change: the sample table is built once and later calls only assign
// the style anew. The caret is moved after the model update has ended.
void TdxTableStyleFormController::FillTempRichEdit() {
  if (!FModel)
    return;
  InOneModelUpdate(FModel, [this] { FillSampleTable(); });
  // Through the command, so that the selection knows the cell it stands in.
  TdxStartOfDocumentCommand(FControl).Execute();
}

void TdxTableStyleFormController::FillSampleTable() {
  TdxPieceTable* pieceTable = FModel->ActivePieceTable();
  // A table from an earlier call is kept with its texts.
  TdxTable* table = pieceTable->Tables()->Count() > 0 ? pieceTable->Tables()->First() : nullptr;
  if (!table) {
    // The caret stands at the start of the (empty) preview, so the new
    // table's cell paragraphs are paragraphs 0 to 24.
    FModel->Selection()->SetStart(0);
    FModel->Selection()->SetEnd(0);
    // Five rows by five columns, as many cells as FTableContent has texts.
    table = pieceTable->InsertTable(0, 5, 5, TdxTableAutoFitBehaviorType::FixedColumnWidth, MinInt,
                                    0, true);
    // The position is read from the paragraph on each pass because every inserted text shifts the
    // ones behind it. After the single blank goes into cell 0, cell 1 starts one position later
    // than before.
    for (int32_t i = 0; i < static_cast<int32_t>(FTableContent.size()); ++i)
      pieceTable->InsertText(pieceTable->Paragraphs()->GetItem(i)->LogPosition(), FTableContent[i],
                             true);
  }
  // Outside the branch above, so that an existing table gets the edited style as well.
  table->SetStyleIndex(FEditedTableStyleIndex);
}

// Gives the current area its own conditional style, and does nothing when it has one already, so
// every changing method can call it freely. Once it has run with an edited style, the accessors
// for character, paragraph, cell and table properties return the area's own objects.
void TdxTableStyleFormController::AddStyle() {
  if (!FEditedTableStyle || CurrentConditionalStyle())
    return;
  InOneModelUpdate(FModel, [this] {
    FEditedTableStyle->ConditionalStyleProperties()->AddStyle(
        std::make_unique<TdxTableConditionalStyle>(FEditedTableStyle, FConditionalStyleType));
    TdxPieceTable* pieceTable = FModel->MainPieceTable();
    // The sample table may hold formatting computed before the area existed; without the reset it
    // would go on showing that.
    if (pieceTable->Tables()->Count() > 0)
      TdxTableConditionalFormattingController(pieceTable->Tables()->First())
          .ResetCachedProperties(0);
  });
}

// The pattern of the font setters below: AddStyle comes first because CharacterProperties picks
// its target at the moment of the call. The accessor also gets the inherited values, or nothing
// without a parent, in which case the value is stored as given.
void TdxTableStyleFormController::ChangeConditionalCurrentFontNameValue(const String& AValue) {
  AddStyle();
  TdxCharacterPropertyAccessor(CharacterProperties(), GetParentCharacterProperties())
      .ChangeFontName(AValue);
}

void TdxTableStyleFormController::ChangeConditionalCurrentFontBoldValue(bool AValue) {
  AddStyle();
  TdxCharacterPropertyAccessor(CharacterProperties(), GetParentCharacterProperties())
      .ChangeFontBold(AValue);
}

void TdxTableStyleFormController::ChangeConditionalCurrentFontItalicValue(bool AValue) {
  AddStyle();
  TdxCharacterPropertyAccessor(CharacterProperties(), GetParentCharacterProperties())
      .ChangeFontItalic(AValue);
}

void TdxTableStyleFormController::ChangeConditionalCurrentFontUnderlineTypeValue(
    TdxRichEditUnderlineType AValue) {
  AddStyle();
  TdxCharacterPropertyAccessor(CharacterProperties(), GetParentCharacterProperties())
      .ChangeFontUnderlineType(AValue);
}

void TdxTableStyleFormController::ChangeConditionalCurrentDoubleFontSizeValue(int32_t AValue) {
  AddStyle();
  TdxCharacterPropertyAccessor(CharacterProperties(), GetParentCharacterProperties())
      .ChangeDoubleFontSize(AValue);
}

void TdxTableStyleFormController::ChangeConditionalCurrentForeColorValue(TdxAlphaColor AValue) {
  AddStyle();
  TdxCharacterPropertyAccessor(CharacterProperties(), GetParentCharacterProperties())
      .ChangeForeColor(AValue);
}

// The background belongs to the paragraph properties, not to the character or cell properties, so
// it is compared with the parent's paragraph settings.
void TdxTableStyleFormController::ChangeConditionalCurrentBackgroundColorValue(
    TdxAlphaColor AValue) {
  AddStyle();
  TdxParagraphPropertyAccessor(ParagraphProperties(), GetParentParagraphProperties())
      .ChangeBackColor(AValue);
}

// One choice in the dialog becomes two settings: the vertical part is written straight into the
// cell properties, whatever the parent has, and the horizontal part goes through the paragraph
// accessor.
void TdxTableStyleFormController::ChangeConditionalCurrentAlignmentValue(
    TdxVerticalAlignment AVerticalAlignment, TdxRichEditParagraphAlignment AParagraphAlignment) {
  AddStyle();
  TableCellProperties()->SetVerticalAlignment(AVerticalAlignment);
  TdxParagraphPropertyAccessor(ParagraphProperties(), GetParentParagraphProperties())
      .ChangeAlignment(AParagraphAlignment);
}

// Unlike the accessors above it does not fall back to the style: without a conditional style the
// result is a newly created, unfilled object.
std::unique_ptr<TdxMergedCharacterProperties>
TdxTableStyleFormController::GetMergedCharacterProperties() const {
  if (TdxTableConditionalStyle* style = CurrentConditionalStyle())
    return style->GetMergedCharacterProperties();
  return std::make_unique<TdxMergedCharacterProperties>();
}

// Writes only what differs from the area's present merged values. When just the size went from 22
// to 24, only the size is touched, and the font name, colour and the rest go on being inherited
// instead of being pinned in the area.
void TdxTableStyleFormController::CopyCharacterPropertiesFromMerged(
    const TdxMergedCharacterProperties& AMergedProperties) {
  AddStyle();
  // Keeps the values that the comparisons refer to; was points into this object, so it has to live
  // until the last of them.
  const std::unique_ptr<TdxMergedCharacterProperties> current = GetMergedCharacterProperties();
  const TdxCharacterFormattingInfo& was = *current->Info();
  const TdxCharacterFormattingInfo& wanted = *AMergedProperties.Info();
  // Created after AddStyle, since it is bound to the properties that are current at this moment.
  TdxCharacterPropertyAccessor accessor(CharacterProperties(), GetParentCharacterProperties());
  if (wanted.FontName() != was.FontName())
    accessor.ChangeFontName(wanted.FontName());
  if (wanted.FontBold() != was.FontBold())
    accessor.ChangeFontBold(wanted.FontBold());
  if (wanted.FontItalic() != was.FontItalic())
    accessor.ChangeFontItalic(wanted.FontItalic());
  if (wanted.DoubleFontSize() != was.DoubleFontSize())
    accessor.ChangeDoubleFontSize(wanted.DoubleFontSize());
  if (wanted.ForeColor() != was.ForeColor())
    accessor.ChangeForeColor(wanted.ForeColor());
  if (wanted.FontUnderlineType() != was.FontUnderlineType())
    accessor.ChangeFontUnderlineType(wanted.FontUnderlineType());
  if (wanted.UnderlineColor() != was.UnderlineColor())
    accessor.ChangeUnderlineColor(wanted.UnderlineColor());
  if (wanted.FontStrikeoutType() != was.FontStrikeoutType())
    accessor.ChangeFontStrikeoutType(wanted.FontStrikeoutType());
  if (wanted.UnderlineWordsOnly() != was.UnderlineWordsOnly())
    accessor.ChangeUnderlineWordsOnly(wanted.UnderlineWordsOnly());
  if (wanted.Script() != was.Script())
    accessor.ChangeScript(wanted.Script());
  if (wanted.AllCaps() != was.AllCaps())
    accessor.ChangeAllCaps(wanted.AllCaps());
  if (wanted.Hidden() != was.Hidden())
    accessor.ChangeHidden(wanted.Hidden());
}

std::unique_ptr<TdxMergedParagraphProperties>
TdxTableStyleFormController::GetMergedParagraphProperties() const {
  if (TdxTableConditionalStyle* style = CurrentConditionalStyle())
    return style->GetMergedParagraphProperties();
  return std::make_unique<TdxMergedParagraphProperties>();
}

// The paragraph counterpart of CopyCharacterPropertiesFromMerged, with the same rule: equal values
// are left alone so that they stay inherited. A setting added to the paragraph format needs its
// own comparison here, or changes to it are dropped silently.
void TdxTableStyleFormController::CopyParagraphPropertiesFromMerged(
    const TdxMergedParagraphProperties& AMergedProperties) {
  AddStyle();
  const std::unique_ptr<TdxMergedParagraphProperties> current = GetMergedParagraphProperties();
  const TdxParagraphFormattingInfo& was = *current->Info();
  const TdxParagraphFormattingInfo& wanted = *AMergedProperties.Info();
  TdxParagraphPropertyAccessor accessor(ParagraphProperties(), GetParentParagraphProperties());
  if (wanted.Alignment() != was.Alignment())
    accessor.ChangeAlignment(wanted.Alignment());
  if (wanted.OutlineLevel() != was.OutlineLevel())
    accessor.ChangeOutlineLevel(wanted.OutlineLevel());
  if (wanted.LeftIndent() != was.LeftIndent())
    accessor.ChangeLeftIndent(wanted.LeftIndent());
  if (wanted.RightIndent() != was.RightIndent())
    accessor.ChangeRightIndent(wanted.RightIndent());
  // Written directly, not through the accessor, so this type is stored without a look at the
  // parent's value. The line spacing type below is handled the same way.
  if (wanted.FirstLineIndentType() != was.FirstLineIndentType())
    ParagraphProperties()->SetFirstLineIndentType(wanted.FirstLineIndentType());
  if (wanted.FirstLineIndent() != was.FirstLineIndent())
    accessor.ChangeFirstLineIndent(wanted.FirstLineIndent());
  if (wanted.SpacingBefore() != was.SpacingBefore())
    accessor.ChangeSpacingBefore(wanted.SpacingBefore());
  if (wanted.SpacingAfter() != was.SpacingAfter())
    accessor.ChangeSpacingAfter(wanted.SpacingAfter());
  if (wanted.LineSpacing() != was.LineSpacing())
    accessor.ChangeLineSpacing(wanted.LineSpacing());
  if (wanted.LineSpacingType() != was.LineSpacingType())
    ParagraphProperties()->SetLineSpacingType(wanted.LineSpacingType());
  if (wanted.BeforeAutoSpacing() != was.BeforeAutoSpacing())
    accessor.ChangeBeforeAutoSpacing(wanted.BeforeAutoSpacing());
  if (wanted.AfterAutoSpacing() != was.AfterAutoSpacing())
    accessor.ChangeAfterAutoSpacing(wanted.AfterAutoSpacing());
  if (wanted.ContextualSpacing() != was.ContextualSpacing())
    accessor.ChangeContextualSpacing(wanted.ContextualSpacing());
  if (wanted.KeepLinesTogether() != was.KeepLinesTogether())
    accessor.ChangeKeepLinesTogether(wanted.KeepLinesTogether());
  if (wanted.KeepWithNext() != was.KeepWithNext())
    accessor.ChangeKeepWithNext(wanted.KeepWithNext());
  if (wanted.PageBreakBefore() != was.PageBreakBefore())
    accessor.ChangePageBreakBefore(wanted.PageBreakBefore());
  if (wanted.SuppressLineNumbers() != was.SuppressLineNumbers())
    accessor.ChangeSuppressLineNumbers(wanted.SuppressLineNumbers());
  if (wanted.SuppressHyphenation() != was.SuppressHyphenation())
    accessor.ChangeSuppressHyphenation(wanted.SuppressHyphenation());
  if (wanted.WidowOrphanControl() != was.WidowOrphanControl())
    accessor.ChangeWidowOrphanControl(wanted.WidowOrphanControl());
  if (wanted.BackColor() != was.BackColor())
    accessor.ChangeBackColor(wanted.BackColor());
}

// Tab stops are kept per style and not per area, so the result is the same whichever area is
// current. The caller owns it, and without an edited style it is a new, unfilled object.
std::unique_ptr<TdxTabFormattingInfo> TdxTableStyleFormController::GetTabInfo() const {
  return FEditedTableStyle ? FEditedTableStyle->Tabs()->GetTabs()
                           : std::make_unique<TdxTabFormattingInfo>();
}

// AddStyle still creates the current area, but the tabs themselves go to the edited style and so
// hold for all its areas.
void TdxTableStyleFormController::ApplyTabs(const TdxTabFormattingInfo& ATabs) {
  AddStyle();
  if (FEditedTableStyle)
    FEditedTableStyle->Tabs()->SetTabs(ATabs);
}

// The given style belongs to the document's model and cannot be the parent of a style in the
// preview, so its copy there is looked up by name. Passing nothing, or a style whose name the
// preview lacks, removes the parent.
void TdxTableStyleFormController::SetParentStyle(TdxTableStyle* ADocumentStyle) {
  if (!FEditedTableStyle)
    return;
  TdxStyleBase* parent =
      ADocumentStyle ? FModel->TableStyles()->GetStyleByName(ADocumentStyle->StyleName()) : nullptr;
  FEditedTableStyle->SetParent(parent);
}

// Names are checked against the document's styles, not the preview's, because the document is
// where the name will be used.
bool TdxTableStyleFormController::IsValidName(const String& AName) const {
  TdxDocumentModel* source = ModelOf(FParameters->Control());
  return TdxEditStyleHelper::IsValidStyleName(AName, TableSourceStyle(),
                                              source ? source->TableStyles() : nullptr);
}

// Carries the edited copy back to the document's style: properties, conditional areas, name, tabs
// and parent. Until this call the document is untouched, so leaving it out is all that cancelling
// takes. Does nothing without a source style or an edited copy.
void TdxTableStyleFormController::ApplyChanges() {
  TdxTableStyle* source = TableSourceStyle();
  if (!source || !FEditedTableStyle)
    return;
  TdxDocumentModel* document = ModelOf(FParameters->Control());
  // One undo step in the document, closed also when a write fails.
  auto write = [&] {
    // Groups the writes to the style, within the model update opened below when there is a
    // document.
    InBatchUpdate(*source, [&] {
      source->CopyProperties(FEditedTableStyle);
      // CopyProperties is followed by a separate copy of the conditional areas, and the tabs get
      // their own step below.
      source->ConditionalStyleProperties()->CopyFrom(
          *FEditedTableStyle->ConditionalStyleProperties());
      source->SetStyleName(FEditedTableStyle->StyleName());
      const std::unique_ptr<TdxTabFormattingInfo> tabs = FEditedTableStyle->Tabs()->GetTabs();
      // Equal tabs are not written again, which spares the style a change that changes nothing.
      if (!tabs->Equals(source->Tabs()->GetTabs().get()))
        source->Tabs()->SetTabs(*tabs);
      // A parent deleted from the document meanwhile is no parent.
      TdxTableStyle* parent = FEditedTableStyle->Parent();
      // The edited copy's parent lives in the preview's model, so the document's style of the same
      // name is taken. Without a document there is no lookup and the parent is cleared.
      TdxStyleBase* target = parent && document
                                 ? document->TableStyles()->GetStyleByName(parent->StyleName())
                                 : nullptr;
      source->SetParent(target && !target->Deleted() ? target : nullptr);
    });
  };
  // Without a document model the style is still written, just not wrapped in a model update.
  if (document)
    InOneModelUpdate(document, write);
  else
    write();
}

} // namespace zendrel
