#include <algorithm>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/RememberedCast.h"
#include "engine/fields/Field.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/StyleBase.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/ContentType.h"
#include "engine/model/CopyOperations.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TableCopyHelper.h"
#include "engine/numbering/NumberingList.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableCellStyle.h"
#include "engine/tables/TableFloatingPosition.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableStyle.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

// ---- What a default style's copy would change ----

// Whether the holder, outside a batch, holds a value equal to ASource's (of
// any model): taking ASource's value would move no index.
template <class T>
bool HoldsValueOf(const TdxUndoableIndexBasedObject<T>& ATarget,
                  const TdxUndoableIndexBasedObject<T>& ASource) {
  return !ATarget.IsUpdateLocked() && ATarget.InfoCore()->Equals(ASource.Info());
}

bool HoldsValuesOf(const TdxBordersBase& ATarget, const TdxBordersBase& ASource) {
  const TdxBordersBase& s = ASource;
  return HoldsValueOf(*ATarget.TopBorder(), *s.TopBorder()) &&
         HoldsValueOf(*ATarget.LeftBorder(), *s.LeftBorder()) &&
         HoldsValueOf(*ATarget.RightBorder(), *s.RightBorder()) &&
         HoldsValueOf(*ATarget.BottomBorder(), *s.BottomBorder()) &&
         HoldsValueOf(*ATarget.InsideHorizontalBorder(), *s.InsideHorizontalBorder()) &&
         HoldsValueOf(*ATarget.InsideVerticalBorder(), *s.InsideVerticalBorder());
}

bool HoldsValuesOf(const TdxCellMargins& ATarget, const TdxCellMargins& ASource) {
  return HoldsValueOf(*ATarget.Top(), *ASource.Top()) &&
         HoldsValueOf(*ATarget.Left(), *ASource.Left()) &&
         HoldsValueOf(*ATarget.Right(), *ASource.Right()) &&
         HoldsValueOf(*ATarget.Bottom(), *ASource.Bottom());
}

// Each of the three: every value and the use flags.
bool HoldsValuesOf(const TdxTableProperties& ATarget, const TdxTableProperties& ASource) {
  const TdxTableProperties& s = ASource;
  return HoldsValueOf(ATarget, s) && HoldsValuesOf(*ATarget.Borders(), *s.Borders()) &&
         HoldsValueOf(*ATarget.GeneralSettings(), *s.GeneralSettings()) &&
         HoldsValuesOf(*ATarget.CellMargins(), *s.CellMargins()) &&
         HoldsValueOf(*ATarget.CellSpacing(), *s.CellSpacing()) &&
         HoldsValueOf(*ATarget.TableIndent(), *s.TableIndent()) &&
         HoldsValueOf(*ATarget.PreferredWidth(), *s.PreferredWidth()) &&
         HoldsValueOf(*ATarget.FloatingPosition(), *s.FloatingPosition());
}

bool HoldsValuesOf(const TdxTableRowProperties& ATarget, const TdxTableRowProperties& ASource) {
  const TdxTableRowProperties& s = ASource;
  return HoldsValueOf(ATarget, s) && HoldsValueOf(*ATarget.Height(), *s.Height()) &&
         HoldsValueOf(*ATarget.WidthBefore(), *s.WidthBefore()) &&
         HoldsValueOf(*ATarget.WidthAfter(), *s.WidthAfter()) &&
         HoldsValueOf(*ATarget.CellSpacing(), *s.CellSpacing()) &&
         HoldsValueOf(*ATarget.GeneralSettings(), *s.GeneralSettings());
}

bool HoldsValuesOf(const TdxTableCellProperties& ATarget, const TdxTableCellProperties& ASource) {
  const TdxTableCellProperties& s = ASource;
  const TdxTableCellBorders& borders = *ATarget.Borders();
  return HoldsValueOf(ATarget, s) &&
         HoldsValueOf(*ATarget.GeneralSettings(), *s.GeneralSettings()) &&
         HoldsValuesOf(borders, *s.Borders()) &&
         HoldsValueOf(*borders.TopLeftDiagonalBorder(), *s.Borders()->TopLeftDiagonalBorder()) &&
         HoldsValueOf(*borders.TopRightDiagonalBorder(), *s.Borders()->TopRightDiagonalBorder()) &&
         HoldsValuesOf(*ATarget.CellMargins(), *s.CellMargins()) &&
         HoldsValueOf(*ATarget.PreferredWidth(), *s.PreferredWidth());
}

// Whether ATarget holds every value, use flags included, that its
// CopyProperties(ASource) takes: the copy would then move no index and
// leave no undo item, and only cost an update of the model for each holder.
bool HoldsFormattingOf(TdxStyleBase* ATarget, TdxStyleBase* ASource) {
  if (auto target = dynamic_cast<TdxTableStyle*>(ATarget)) {
    auto source = dynamic_cast<TdxTableStyle*>(ASource);
    return source && HoldsValueOf(*target->ParagraphProperties(), *source->ParagraphProperties()) &&
           HoldsValuesOf(*target->TableProperties(), *source->TableProperties()) &&
           HoldsValuesOf(*target->TableRowProperties(), *source->TableRowProperties()) &&
           HoldsValuesOf(*target->TableCellProperties(), *source->TableCellProperties()) &&
           HoldsValueOf(*target->CharacterProperties(), *source->CharacterProperties());
  }
  if (auto target = dynamic_cast<TdxTableCellStyle*>(ATarget)) {
    auto source = dynamic_cast<TdxTableCellStyle*>(ASource);
    return source && HoldsValueOf(*target->ParagraphProperties(), *source->ParagraphProperties()) &&
           HoldsValuesOf(*target->TableCellProperties(), *source->TableCellProperties()) &&
           HoldsValueOf(*target->CharacterProperties(), *source->CharacterProperties());
  }
  if (auto target = dynamic_cast<TdxParagraphStyle*>(ATarget)) {
    auto source = dynamic_cast<TdxParagraphStyle*>(ASource);
    return source && HoldsValueOf(*target->ParagraphProperties(), *source->ParagraphProperties()) &&
           HoldsValueOf(*target->CharacterProperties(), *source->CharacterProperties());
  }
  if (auto target = dynamic_cast<TdxCharacterStyle*>(ATarget)) {
    auto source = dynamic_cast<TdxCharacterStyle*>(ASource);
    return source && HoldsValueOf(*target->CharacterProperties(), *source->CharacterProperties());
  }
  return false;
}

// Each of ATarget's styles that ASource has by name takes its formatting. A
// mail merge does this for every record's model, whose styles are as new as
// the letter's mostly are: a style that holds the source's formatting
// already is left as it is.
void ReplaceStyles(TdxStyleCollectionBase* ATarget, TdxStyleCollectionBase* ASource,
                   std::vector<TdxHeldStylesMemo::TStyle>* AKnown) {
  if (AKnown && AKnown->size() < size_t(ATarget->Count()))
    AKnown->resize(size_t(ATarget->Count()));
  for (int32_t i = 0; i < ATarget->Count(); ++i) {
    TdxStyleBase* target = ATarget->GetItem(i);
    TdxStyleBase* source = ASource->GetStyleByName(target->StyleName());
    if (!source)
      continue;
    bool held;
    if (AKnown && (*AKnown)[size_t(i)].Name == target->StyleName() &&
        !(*AKnown)[size_t(i)].Name.empty()) {
      held = (*AKnown)[size_t(i)].Held;
    } else {
      held = HoldsFormattingOf(target, source);
      if (AKnown)
        (*AKnown)[size_t(i)] = {target->StyleName(), held};
    }
    if (!held)
      target->CopyProperties(source);
    else if (RememberedCast<TdxTableStyle>(target))
      // The tables' merged formatting goes as the copy would let it go.
      TdxTableConditionalFormattingController::ResetTablesCachedProperties(target->DocumentModel());
    // A style's tab stops are not among its properties, and a file's
    // Normal style often sets some: they come with the style.
    auto withTabs = RememberedCast<TdxParagraphPropertiesBasedStyle>(target);
    if (withTabs)
      withTabs->Tabs()->SetTabs(
          *static_cast<TdxParagraphPropertiesBasedStyle*>(source)->Tabs()->GetTabs());
  }
}

// A cleared target starts with the styles a new model has, as the source
// did before its reader ran; a reader that renamed one of them (a file whose
// first paragraph style is "Standard") left it in its place under the file's
// name. The target's style in that place takes the name too, so that it
// takes the source's properties and keeps its index, as in a new document.
void RenameAsTheSource(TdxStyleCollectionBase* ATarget, TdxStyleCollectionBase* ASource) {
  const int32_t count = std::min(ATarget->Count(), ASource->Count());
  for (int32_t i = 0; i < count; ++i) {
    TdxStyleBase* target = ATarget->GetItem(i);
    const String& name = ASource->GetItem(i)->StyleName();
    if (target->StyleName() != name && !ASource->GetStyleByName(target->StyleName()) &&
        ATarget->GetStyleIndexByName(name) < 0)
      target->SetStyleNameCore(name);
  }
}

// Every abstract list and list of ASource into ATarget, each in its own
// place in ASource's order. A level's paragraph style is copied with the
// level, and brings the list that numbers with it, which may come later:
// so every list has its place before any is filled, and ASource maps each
// of its lists to that place, also for two lists alike (one numbering
// restarted as its own list), which must stay two.
int32_t CopyListsInOrder(TdxDocumentModel* ASource, TdxDocumentModel* ATarget) {
  TdxAbstractNumberingListCollection* sourceAbstracts = ASource->AbstractNumberingLists();
  TdxAbstractNumberingListCollection* targetAbstracts = ATarget->AbstractNumberingLists();
  TdxNumberingListCollection* sourceLists = ASource->NumberingLists();
  TdxNumberingListCollection* targetLists = ATarget->NumberingLists();
  const int32_t abstractBase = targetAbstracts->Count();
  for (int32_t i = 0; i < sourceAbstracts->Count(); ++i)
    ATarget->AddAbstractNumberingListUsingHistory(
        std::make_unique<TdxAbstractNumberingList>(ATarget));
  std::vector<int32_t> places;
  for (int32_t i = 0; i < sourceLists->Count(); ++i) {
    ATarget->AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(
        ATarget, abstractBase + sourceLists->GetItem(i)->AbstractNumberingListIndex(),
        ListLevelCount));
    places.push_back(targetLists->Count() - 1);
  }
  ASource->SetNumberingListCopies(ATarget, places);
  for (int32_t i = 0; i < sourceAbstracts->Count(); ++i) {
    TdxAbstractNumberingList* list = (*targetAbstracts)[abstractBase + i];
    list->CopyFrom((*sourceAbstracts)[i]);
    list->SetId((*sourceAbstracts)[i]->Id());
  }
  for (int32_t i = 0; i < sourceLists->Count(); ++i) {
    TdxNumberingList* list = targetLists->GetItem(places[size_t(i)]);
    list->CopyFrom(sourceLists->GetItem(i));
    list->SetId(places[size_t(i)] + 1);
  }
  return abstractBase;
}

// An abstract list that takes its levels from a numbering style, or defines
// a numbering style's levels, points at that style by its place: once the
// styles are copied, the copies point at the copied style.
void LinkCopiedListsToStyles(TdxDocumentModel* ASource, TdxDocumentModel* ATarget,
                             int32_t AAbstractBase) {
  TdxNumberingListStyleCollection* sourceStyles = ASource->NumberingListStyles();
  TdxNumberingListStyleCollection* targetStyles = ATarget->NumberingListStyles();
  const auto targetIndex = [&](int32_t ASourceIndex) {
    if (ASourceIndex < 0 || ASourceIndex >= sourceStyles->Count())
      return -1;
    return targetStyles->GetStyleIndexByName(sourceStyles->GetItem(ASourceIndex)->StyleName());
  };
  TdxAbstractNumberingListCollection* sourceAbstracts = ASource->AbstractNumberingLists();
  TdxAbstractNumberingListCollection* targetAbstracts = ATarget->AbstractNumberingLists();
  for (int32_t i = 0; i < sourceAbstracts->Count(); ++i) {
    const TdxAbstractNumberingList* source = (*sourceAbstracts)[i];
    TdxAbstractNumberingList* target = (*targetAbstracts)[AAbstractBase + i];
    target->SetStyleLinkIndex(targetIndex(source->StyleLinkIndex()));
    target->SetNumberingStyleReferenceIndex(targetIndex(source->NumberingStyleReferenceIndex()));
  }
}

// Every footnote and endnote of ASource gets its place in ATarget, in
// ASource's order, the notes no text refers to (a file's separators)
// included; the note references fill theirs as the text is copied.
template <class TNote>
std::vector<int32_t> PlaceNotes(TdxFootNoteBaseCollection* ASource, TdxDocumentModel* ATarget,
                                TdxFootNoteBaseCollection* ATargetNotes) {
  std::vector<int32_t> places;
  for (int32_t i = 0; i < ASource->Count(); ++i)
    places.push_back(ATargetNotes->Add(TdxContentTypeBase::Create<TNote>(ATarget)));
  return places;
}

// The notes the text did not fill take their own text.
void FillPlacedNotes(TdxFootNoteBaseCollection* ASource, TdxFootNoteBaseCollection* ATarget,
                     const std::vector<int32_t>& APlaces) {
  for (size_t i = 0; i < APlaces.size(); ++i) {
    TdxFootNoteBase* note = ATarget->GetItem(APlaces[i]);
    if (note->PieceTable()->Paragraphs()->Count() == 0)
      CopyNoteText(ASource->GetItem(int32_t(i)), note);
  }
}

// Every style of ASource into ATargetModel, in ASource's order: one the
// target has by name keeps its place, the others are added in turn, so a
// target holding the same initial styles as the source ends with the
// source's numbering.
void CopyStylesInOrder(TdxStyleCollectionBase* ASource, TdxCustomDocumentModel* ATargetModel,
                       TdxStyleCollectionBase* ATarget) {
  for (int32_t i = 0; i < ASource->Count(); ++i)
    ASource->GetItem(i)->Copy(ATargetModel);
  // A style's copy brings its parent and next style first when they are
  // not there yet: a heading whose next style comes later in the file
  // pushed the styles between them one place on. The copies are put in the
  // source's order again, the target's own styles after them; nothing
  // points at a style by its place yet.
  bool inOrder = true;
  for (int32_t i = 0; i < ASource->Count() && inOrder; ++i)
    inOrder = i < ATarget->Count() &&
              ATarget->GetItem(i)->StyleName() == ASource->GetItem(i)->StyleName();
  if (inOrder)
    return;
  std::vector<std::unique_ptr<TdxStyleBase>> styles;
  while (ATarget->Count() > 0)
    styles.push_back(ATarget->RemoveLastStyle());
  std::reverse(styles.begin(), styles.end());
  for (int32_t i = 0; i < ASource->Count(); ++i) {
    const String& name = ASource->GetItem(i)->StyleName();
    for (std::unique_ptr<TdxStyleBase>& style : styles)
      if (style && style->StyleName() == name) {
        ATarget->AppendStyleCore(std::move(style));
        break;
      }
  }
  for (std::unique_ptr<TdxStyleBase>& style : styles)
    if (style)
      ATarget->AppendStyleCore(std::move(style));
  ATarget->RaiseCollectionChanged();
}

} // namespace

TdxDocumentModelCopyCommand::TdxDocumentModelCopyCommand(TdxPieceTable* ASourcePieceTable,
                                                         TdxDocumentModel* ATargetModel,
                                                         TdxDocumentModelCopyOptions* AOptions)
    : FPieceTable(ASourcePieceTable), FTargetModel(ATargetModel), FOptions(AOptions),
      FUpdateFieldOperationType(TdxUpdateFieldOperationType::Copy) {
  if (!ASourcePieceTable)
    RaiseArgumentNil(u"ASourcePieceTable");
  if (!ATargetModel)
    RaiseArgumentNil(u"ATargetModel");
  if (!AOptions)
    RaiseArgumentNil(u"AOptions");
}

TdxDocumentModelCopyCommand::~TdxDocumentModelCopyCommand() = default;

TdxDocumentModel* TdxDocumentModelCopyCommand::DocumentModel() const {
  return FPieceTable->DocumentModel();
}

void TdxDocumentModelCopyCommand::Execute() {
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  TdxHistoryTransaction transaction(model->History());
  ExecuteCore();
}

void TdxDocumentModelCopyCommand::ReplaceDefaultProperties(TdxDocumentModel* ATargetModel,
                                                           TdxDocumentModel* ASourceModel) {
  ATargetModel->DefaultCharacterProperties()->CopyFrom(
      ASourceModel->DefaultCharacterProperties()->Info());
  ATargetModel->DefaultParagraphProperties()->CopyFrom(
      ASourceModel->DefaultParagraphProperties()->Info());
  ATargetModel->DefaultTableCellProperties()->CopyFrom(*ASourceModel->DefaultTableCellProperties());
  ATargetModel->DefaultTableProperties()->CopyFrom(*ASourceModel->DefaultTableProperties());
  ATargetModel->DefaultTableRowProperties()->CopyFrom(*ASourceModel->DefaultTableRowProperties());
  ATargetModel->DocumentSettings()->CopyFrom(ASourceModel->DocumentSettings()->Info());
}

void TdxDocumentModelCopyCommand::ReplaceDefaultStyles(TdxDocumentModel* ATargetModel,
                                                       TdxDocumentModel* ASourceModel,
                                                       TdxHeldStylesMemo* AMemo) {
  auto known = [AMemo](int AKind) { return AMemo ? &AMemo->Kind(AKind) : nullptr; };
  ReplaceStyles(ATargetModel->CharacterStyles(), ASourceModel->CharacterStyles(), known(0));
  ReplaceStyles(ATargetModel->ParagraphStyles(), ASourceModel->ParagraphStyles(), known(1));
  ReplaceStyles(ATargetModel->TableStyles(), ASourceModel->TableStyles(), known(2));
  ReplaceStyles(ATargetModel->TableCellStyles(), ASourceModel->TableCellStyles(), known(3));
  ReplaceStyles(ATargetModel->NumberingListStyles(), ASourceModel->NumberingListStyles(), known(4));
}

std::unique_ptr<TdxCopyBookmarksOperation>
TdxDocumentModelCopyCommand::CreateCopyBookmarksOperation(
    TdxDocumentModelCopyManager* ACopyManager) {
  return std::make_unique<TdxCopyBookmarksOperation>(ACopyManager);
}

void TdxDocumentModelCopyCommand::ExecuteCore() {
  TdxDocumentModel* source = DocumentModel();
  TdxDocumentModel* target = FTargetModel;
  // Only the copy that placed the lists and notes forgets them: the copies
  // it makes on the way (a text box's, a table's) copy from the same model.
  const bool placing = FOptions->CopyAllStylesInOrder();
  ScopeClose forgetCopies([source, placing] {
    if (!placing)
      return;
    source->SetNumberingListCopies(nullptr, {});
    source->SetNoteCopies(nullptr, {}, {});
  });
  std::vector<int32_t> footNotePlaces;
  std::vector<int32_t> endNotePlaces;
  int32_t abstractBase = 0;
  if (FOptions->DefaultPropertiesCopyOptions() == TdxDefaultPropertiesCopyOptions::Always)
    ReplaceDefaultProperties(target, source);
  if (FOptions->CopyAllStylesInOrder()) {
    RenameAsTheSource(target->CharacterStyles(), source->CharacterStyles());
    RenameAsTheSource(target->ParagraphStyles(), source->ParagraphStyles());
    RenameAsTheSource(target->TableStyles(), source->TableStyles());
    RenameAsTheSource(target->TableCellStyles(), source->TableCellStyles());
    RenameAsTheSource(target->NumberingListStyles(), source->NumberingListStyles());
  }
  ReplaceDefaultStyles(target, source, FOptions->HeldStylesMemo());
  if (FOptions->CopyAllStylesInOrder()) {
    // The lists first, as the styles that number their paragraphs point at
    // them.
    target->DeleteDefaultNumberingList(target->NumberingLists());
    abstractBase = CopyListsInOrder(source, target);
    CopyStylesInOrder(source->ParagraphStyles(), target, target->ParagraphStyles());
    CopyStylesInOrder(source->CharacterStyles(), target, target->CharacterStyles());
    CopyStylesInOrder(source->TableStyles(), target, target->TableStyles());
    CopyStylesInOrder(source->TableCellStyles(), target, target->TableCellStyles());
    CopyStylesInOrder(source->NumberingListStyles(), target, target->NumberingListStyles());
    LinkCopiedListsToStyles(source, target, abstractBase);
    footNotePlaces = PlaceNotes<TdxFootNote>(source->FootNotes(), target, target->FootNotes());
    endNotePlaces = PlaceNotes<TdxEndNote>(source->EndNotes(), target, target->EndNotes());
    source->SetNoteCopies(target, footNotePlaces, endNotePlaces);
  }
  if (FOptions->CopyDocumentVariables())
    for (const auto& [name, value] : source->Variables()->Items())
      target->Variables()->Add(name, value);
  if (!FOptions->CopyAllStylesInOrder())
    target->DeleteDefaultNumberingList(target->NumberingLists());
  TdxDocumentModelCopyManager manager(FPieceTable, target->MainPieceTable(),
                                      FOptions->ParagraphNumerationCopyOptions(),
                                      FOptions->FormattingCopyOptions());
  manager.TableCopyHelper()->SetCopyFromNestedLevel(FTableCopyFromNestedLevel);
  manager.SetReleasesLoadHistory(FOptions->ReleaseLoadHistory());
  manager.SetReleasesCopiedSource(FOptions->ReleaseCopiedSource());
  std::unique_ptr<TdxCopySectionOperation> operation = source->CreateCopySectionOperation(&manager);
  operation->SetShouldCopyBookmarks(false);
  operation->SetSuppressFieldsUpdate(FSuppressFieldsUpdate);
  operation->SetAllowCopyWholeFieldResult(FAllowCopyWholeFieldResult);
  operation->SetRemoveLeadingPageBreak(FRemoveLeadingPageBreak);
  operation->SetFillsNewContent(FOptions->CopyAllStylesInOrder());
  operation->SetUpdateFieldOperationType(FUpdateFieldOperationType);
  auto active = static_cast<TdxPieceTable*>(target->ActivePieceTable());
  TdxSelectionRangeCollection* ranges = FOptions->SelectionRanges();
  std::vector<TdxDocumentModelPosition> positions;
  {
    active->SetSuppressTableIntegrityCheck(true);
    ScopeClose integrity([active] { active->SetSuppressTableIntegrityCheck(false); });
    for (int32_t i = 0; i < ranges->Count(); ++i) {
      positions.push_back(manager.TargetPosition());
      operation->Execute((*ranges)[i]->From(), (*ranges)[i]->Length(), false);
    }
    NormalizeTables();
  }
  FillPlacedNotes(source->FootNotes(), target->FootNotes(), footNotePlaces);
  FillPlacedNotes(source->EndNotes(), target->EndNotes(), endNotePlaces);
  for (int32_t i = 0; i < ranges->Count(); ++i) {
    std::unique_ptr<TdxCopyBookmarksOperation> bookmarks = CreateCopyBookmarksOperation(&manager);
    bookmarks->SetTargetBookmarksPosition(positions[size_t(i)]);
    if (manager.ReleasesCopiedSource())
      bookmarks->CopyBookmarksOfRange((*ranges)[i]->From(), (*ranges)[i]->Length());
    else
      bookmarks->Execute((*ranges)[i]->From(), (*ranges)[i]->Length(), false);
  }
  if (FUpdateIntervals) {
    std::vector<TdxCustomPieceTable*> pieceTables = target->GetPieceTables(true);
    for (TdxCustomPieceTable* pieceTable : pieceTables)
      static_cast<TdxPieceTable*>(pieceTable)->UpdateIntervals();
  }
  {
    const bool force = target->ForceNotifyStructureChanged();
    target->SetForceNotifyStructureChanged(true);
    ScopeClose restore([target, force] { target->SetForceNotifyStructureChanged(force); });
    operation->AfterBookmarkCopied();
  }
  operation.reset();
  if (FFixLastParagraph)
    target->MainPieceTable()->FixLastParagraph();
}

void TdxDocumentModelCopyCommand::NormalizeTables() {
  auto active = static_cast<TdxPieceTable*>(FTargetModel->ActivePieceTable());
  FTargetModel->BeginUpdate();
  ScopeClose endUpdate([this] { FTargetModel->EndUpdate(); });
  TdxTableCollection* tables = active->Tables();
  for (int32_t t = 0; t < tables->Count(); ++t) {
    TdxTable* table = tables->GetTable(t);
    const int32_t total = table->FindTotalColumnsCountInTable();
    for (int32_t r = 0; r < table->Rows().Count(); ++r) {
      TdxTableRow* row = table->Rows().GetItem(r);
      const int32_t count = TdxTable::GetTotalCellsInRowConsiderGrid(row);
      if (count < total)
        row->SetGridAfter(row->GridAfter() + total - count);
    }
    table->Normalize();
    table->NormalizeCellColumnSpans();
    table->NormalizeTableCellVerticalMerging();
  }
}

} // namespace zendrel
