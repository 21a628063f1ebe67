#include "engine/model/RunInserter.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/RememberedCast.h"
#include "engine/fields/FieldHistoryItems.h"
#include "engine/fields/FieldResultFormatting.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/model/CharacterSupportMemo.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/InputPosition.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditDocumentHistory.h"
#include "engine/model/RunInsertedHistoryItems.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/StructuralHistoryItems.h"
#include "engine/model/TextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/Types.h"
#include "platform/drawing/FontCache.h"

namespace zendrel {

// ---- Inserters ----

TdxObjectInserter::TdxObjectInserter(TdxSimplePieceTable* APieceTable)
    : FPieceTable(APieceTable), FDocumentModel(APieceTable->DocumentModel()) {}

void TdxObjectInserter::Merge(int32_t, int32_t) {
  RaiseInternalError();
}

void TdxObjectInserter::InsertSingleCharacterRun(
    std::unique_ptr<TdxTextRunInsertedBaseHistoryItem> AItem, TdxSimpleParagraph* AParagraph,
    int32_t ARunIndex, bool AForceVisible) {
  TdxSimplePieceTable* table = PieceTable();
  AItem->SetParagraphIndex(AParagraph->Index());
  AItem->SetRunIndex(ARunIndex);
  AItem->SetStartIndex(table->TextBuffer()->Length() - 1);
  AItem->SetForceVisible(AForceVisible);
  AddAndExecute(DocumentModel()->History(), std::move(AItem));
}

bool TdxSimpleTextInserter::CanMerge(int32_t ALogPosition) {
  TdxLastInsertedRunInfo* info = PieceTable()->LastInsertedRunInfo();
  TdxTextRunBase* run = info->Run();
  if (run == nullptr || ALogPosition != info->LogPosition())
    return false;
  // Growing the run takes the characters that follow it in the buffer. After
  // an undo the run may no longer end where the new text was appended (the
  // undone text still lies between them), and growing it would show that.
  const int64_t runEnd = int64_t(run->StartIndex()) + run->Length();
  return runEnd + TextLength() == PieceTable()->TextBuffer()->Length();
}

void TdxSimpleTextInserter::Merge(int32_t ALogPosition, int32_t AParagraphIndex) {
  TdxSimplePieceTable* table = PieceTable();
  TdxLastInsertedRunInfo* info = table->LastInsertedRunInfo();
  TdxDocumentHistory* history = DocumentModel()->History();
  if (history->ChangesIndexesWithoutItems()) {
    // Nothing is ever undone here (a content being set): the run grows as
    // the append item would make it grow, without the item. A run a load
    // inserted has no insertion item to keep in step.
    history->CountChangeWithoutItem();
    TdxTextRunBase* run = info->Run();
    info->SetLogPosition(ALogPosition + TextLength());
    run->SetLength(run->Length() + TextLength());
    history->RaiseOperationCompleted();
    table->OnRunMerged(table, AParagraphIndex, info->RunIndex(), TextLength());
    return;
  }
  auto item = std::make_unique<TdxTextRunAppendTextHistoryItem>(table);
  item->SetParagraphIndex(AParagraphIndex);
  item->SetRunIndex(info->RunIndex());
  item->SetLogPosition(ALogPosition);
  item->SetTextLength(TextLength());
  // The growth belongs to the insertion item that made the run: outside a
  // transaction it is no undo step of its own. Inside one it must join the
  // transaction, or undoing the transaction would leave the text behind.
  auto* richEditHistory = dynamic_cast<TdxRichEditDocumentHistory*>(history);
  TdxHistoryItem* added = richEditHistory
                              ? richEditHistory->AddRangeTextAppendedHistoryItem(std::move(item))
                              : history->Add(std::move(item));
  added->Execute();
}

void TdxSimpleTextInserter::PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex,
                                          int32_t ALogPosition, bool AForceVisible) {
  TdxSimplePieceTable* table = PieceTable();
  std::unique_ptr<TdxTextRunInsertedHistoryItem> item = CreateTextRunInsertedHistoryItem();
  item->SetParagraphIndex(AParagraph->Index());
  item->SetRunIndex(ARunIndex);
  item->SetStartIndex(table->TextBuffer()->Length() - TextLength());
  item->SetNewLength(TextLength());
  item->SetForceVisible(AForceVisible);
  AddAndExecute(DocumentModel()->History(), std::move(item));
  table->LastInsertedRunInfo()->SetLogPosition(ALogPosition + TextLength());
}

std::unique_ptr<TdxTextRunInsertedHistoryItem>
TdxSimpleTextInserter::CreateTextRunInsertedHistoryItem() {
  return std::make_unique<TdxTextRunInsertedHistoryItem>(PieceTable());
}

bool TdxTextInserter::CanMerge(int32_t ALogPosition) {
  return TdxSimpleTextInserter::CanMerge(ALogPosition) &&
         !RememberedCast<TdxLayoutDependentTextRun>(PieceTable()->LastInsertedRunInfo()->Run());
}

TdxFieldSymbolResultInserter::TdxFieldSymbolResultInserter(TdxSimplePieceTable* APieceTable)
    : TdxTextInserter(APieceTable) {
  SetTextLength(1);
}

std::unique_ptr<TdxTextRunInsertedHistoryItem>
TdxFieldSymbolResultInserter::CreateTextRunInsertedHistoryItem() {
  return std::make_unique<TdxFieldSymbolResultInsertedHistoryItem>(PieceTable());
}

TdxParagraphInserter::TdxParagraphInserter(TdxSimplePieceTable* APieceTable)
    : TdxObjectInserter(APieceTable) {
  SetTextLength(1);
}

void TdxParagraphInserter::PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex,
                                         int32_t ALogPosition, bool AForceVisible) {
  TdxSimplePieceTable* table = PieceTable();
  const int32_t paragraphIndex = AParagraph->Index();
  InsertSingleCharacterRun(CreateInsertParagraphRangeHistoryItem(), AParagraph, ARunIndex,
                           AForceVisible);
  auto split = std::make_unique<TdxParagraphInsertedBaseHistoryItem>(table);
  split->SetParagraphIndex(paragraphIndex);
  split->SetLogPosition(ALogPosition);
  split->SetParagraphMarkRunIndex(ARunIndex);
  split->SetTableCell(AParagraph->GetCellCore());
  AddAndExecute(DocumentModel()->History(), std::move(split));
}

std::unique_ptr<TdxMarkRunInsertedHistoryItemBase>
TdxParagraphInserter::CreateInsertParagraphRangeHistoryItem() {
  return std::make_unique<TdxParagraphRunInsertedHistoryItem>(PieceTable());
}

std::unique_ptr<TdxMarkRunInsertedHistoryItemBase>
TdxSectionInserter::CreateInsertParagraphRangeHistoryItem() {
  return std::make_unique<TdxSectionRunInsertedHistoryItem>(PieceTable());
}

TdxFieldRunInserterBase::TdxFieldRunInserterBase(TdxSimplePieceTable* APieceTable,
                                                 THistoryItemClass AHistoryItemClass)
    : TdxObjectInserter(APieceTable), FHistoryItemClass(std::move(AHistoryItemClass)) {}

namespace {

template <class TItem>
std::unique_ptr<TdxFieldRunInserterBase> CreateFieldRunInserter(TdxSimplePieceTable* APieceTable) {
  return std::make_unique<TdxFieldRunInserterBase>(
      APieceTable, [](TdxSimplePieceTable* ATable) { return std::make_unique<TItem>(ATable); });
}

} // namespace

std::unique_ptr<TdxFieldRunInserterBase>
TdxFieldRunInserterBase::CreateFieldCodeStartRunInserter(TdxSimplePieceTable* APieceTable) {
  return CreateFieldRunInserter<TdxFieldCodeStartRunInsertedHistoryItem>(APieceTable);
}

std::unique_ptr<TdxFieldRunInserterBase>
TdxFieldRunInserterBase::CreateFieldCodeEndRunInserter(TdxSimplePieceTable* APieceTable) {
  return CreateFieldRunInserter<TdxFieldCodeEndRunInsertedHistoryItem>(APieceTable);
}

std::unique_ptr<TdxFieldRunInserterBase>
TdxFieldRunInserterBase::CreateFieldResultEndRunInserter(TdxSimplePieceTable* APieceTable) {
  return CreateFieldRunInserter<TdxFieldResultEndRunInsertedHistoryItem>(APieceTable);
}

void TdxFieldRunInserterBase::PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex,
                                            int32_t, bool AForceVisible) {
  InsertSingleCharacterRun(FHistoryItemClass(PieceTable()), AParagraph, ARunIndex, AForceVisible);
}

TdxSeparatorTextRunInserter::TdxSeparatorTextRunInserter(TdxSimplePieceTable* APieceTable)
    : TdxObjectInserter(APieceTable) {
  SetTextLength(1);
}

void TdxSeparatorTextRunInserter::PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex,
                                                int32_t, bool AForceVisible) {
  InsertSingleCharacterRun(CreateSeparatorRunInsertedHistoryItem(), AParagraph, ARunIndex,
                           AForceVisible);
}

std::unique_ptr<TdxMarkRunInsertedHistoryItemBase>
TdxSeparatorTextRunInserter::CreateSeparatorRunInsertedHistoryItem() {
  return std::make_unique<TdxSeparatorRunInsertedHistoryItem>(PieceTable());
}

TdxPieceTableObjectInserter::TdxPieceTableObjectInserter(TdxPieceTable* APieceTable)
    : TdxObjectInserter(APieceTable) {}

TdxPieceTable* TdxPieceTableObjectInserter::PieceTable() const {
  return static_cast<TdxPieceTable*>(TdxObjectInserter::PieceTable());
}

TdxLayoutDependentTextInserter::TdxLayoutDependentTextInserter(TdxPieceTable* APieceTable)
    : TdxPieceTableObjectInserter(APieceTable) {}

TdxLayoutDependentTextInserter::~TdxLayoutDependentTextInserter() = default;

void TdxLayoutDependentTextInserter::SetFieldResultFormatting(
    std::unique_ptr<TdxFieldResultFormatting> AValue) {
  FFieldResultFormatting = std::move(AValue);
}

void TdxLayoutDependentTextInserter::PerformInsert(TdxSimpleParagraph* AParagraph,
                                                   int32_t ARunIndex, int32_t ALogPosition,
                                                   bool AForceVisible) {
  std::unique_ptr<TdxLayoutDependentTextRunInsertedHistoryItem> item =
      CreateTextRunInsertedHistoryItem();
  InitializeHistoryItem(*item, AParagraph, ARunIndex, AForceVisible);
  AddAndExecute(DocumentModel()->History(), std::move(item));
  PieceTable()->LastInsertedRunInfo()->SetLogPosition(ALogPosition + TextLength());
}

void TdxLayoutDependentTextInserter::InitializeHistoryItem(
    TdxLayoutDependentTextRunInsertedHistoryItem& AItem, TdxSimpleParagraph* AParagraph,
    int32_t ARunIndex, bool AForceVisible) {
  AItem.SetForceVisible(AForceVisible);
  AItem.SetRunIndex(ARunIndex);
  AItem.SetStartIndex(PieceTable()->TextBuffer()->Length() - TextLength());
  AItem.SetNewLength(TextLength());
  AItem.SetParagraphIndex(AParagraph->Index());
  AItem.SetFieldResultFormatting(FFieldResultFormatting.get());
}

std::unique_ptr<TdxLayoutDependentTextRunInsertedHistoryItem>
TdxLayoutDependentTextInserter::CreateTextRunInsertedHistoryItem() {
  return std::make_unique<TdxLayoutDependentTextRunInsertedHistoryItem>(PieceTable());
}

void TdxFootNoteRunInserterBase::InitializeHistoryItem(
    TdxLayoutDependentTextRunInsertedHistoryItem& AItem, TdxSimpleParagraph* AParagraph,
    int32_t ARunIndex, bool AForceVisible) {
  TdxLayoutDependentTextInserter::InitializeHistoryItem(AItem, AParagraph, ARunIndex,
                                                        AForceVisible);
  static_cast<TdxFootNoteRunInsertedHistoryItemBase&>(AItem).SetNoteIndex(FNoteIndex);
}

std::unique_ptr<TdxLayoutDependentTextRunInsertedHistoryItem>
TdxFootNoteRunInserter::CreateTextRunInsertedHistoryItem() {
  return std::make_unique<TdxFootNoteRunInsertedHistoryItem>(PieceTable());
}

std::unique_ptr<TdxLayoutDependentTextRunInsertedHistoryItem>
TdxEndNoteRunInserter::CreateTextRunInsertedHistoryItem() {
  return std::make_unique<TdxEndNoteRunInsertedHistoryItem>(PieceTable());
}

TdxFloatingObjectAnchorInserter::TdxFloatingObjectAnchorInserter(TdxPieceTable* APieceTable)
    : TdxPieceTableObjectInserter(APieceTable) {
  SetTextLength(1);
}

void TdxFloatingObjectAnchorInserter::PerformInsert(TdxSimpleParagraph* AParagraph,
                                                    int32_t ARunIndex, int32_t,
                                                    bool AForceVisible) {
  InsertSingleCharacterRun(
      std::make_unique<TdxFloatingObjectAnchorRunInsertedHistoryItem>(PieceTable()), AParagraph,
      ARunIndex, AForceVisible);
}

std::unique_ptr<TdxSeparatorTextRunInserter>
CreateSeparatorTextRunInserter(TdxSimplePieceTable* APieceTable) {
  return std::make_unique<TdxSeparatorTextRunInserter>(APieceTable);
}

std::unique_ptr<TdxTextInserter> CreateTextInserter(TdxSimplePieceTable* APieceTable) {
  return std::make_unique<TdxTextInserter>(APieceTable);
}

std::unique_ptr<TdxFieldSymbolResultInserter>
CreateFieldSymbolResultInserter(TdxSimplePieceTable* APieceTable) {
  return std::make_unique<TdxFieldSymbolResultInserter>(APieceTable);
}

std::unique_ptr<TdxFloatingObjectAnchorInserter>
CreateFloatingObjectAnchorInserter(TdxPieceTable* APieceTable) {
  return std::make_unique<TdxFloatingObjectAnchorInserter>(APieceTable);
}

std::unique_ptr<TdxFootNoteRunInserter> CreateFootNoteRunInserter(TdxPieceTable* APieceTable) {
  return std::make_unique<TdxFootNoteRunInserter>(APieceTable);
}

std::unique_ptr<TdxEndNoteRunInserter> CreateEndNoteRunInserter(TdxPieceTable* APieceTable) {
  return std::make_unique<TdxEndNoteRunInserter>(APieceTable);
}

std::unique_ptr<TdxSectionInserter> CreateSectionInserter(TdxSimplePieceTable* APieceTable) {
  return std::make_unique<TdxSectionInserter>(APieceTable);
}

namespace {

// The mark's character goes into the buffer, then the mark run in place.
int32_t InsertMarkRun(TdxSimplePieceTable* APieceTable, TdxObjectInserter& AInserter, Char AMark,
                      int32_t AParagraphIndex, int32_t ALogPosition, bool AForceVisible) {
  APieceTable->CheckInsertPosition(AParagraphIndex, ALogPosition);
  APieceTable->TextBuffer()->Append(String(1, AMark));
  return APieceTable->InsertObjectCore(&AInserter, AParagraphIndex, ALogPosition, AForceVisible);
}

} // namespace

int32_t TdxSimplePieceTable::InsertFieldCodeStartRunCore(int32_t AParagraphIndex,
                                                         int32_t ALogPosition, bool AForceVisible) {
  return InsertMarkRun(this, *TdxFieldRunInserterBase::CreateFieldCodeStartRunInserter(this), u'{',
                       AParagraphIndex, ALogPosition, AForceVisible);
}

int32_t TdxSimplePieceTable::InsertFieldCodeEndRunCore(int32_t AParagraphIndex,
                                                       int32_t ALogPosition, bool AForceVisible) {
  return InsertMarkRun(this, *TdxFieldRunInserterBase::CreateFieldCodeEndRunInserter(this), u'}',
                       AParagraphIndex, ALogPosition, AForceVisible);
}

int32_t TdxSimplePieceTable::InsertFieldResultEndRunCore(int32_t AParagraphIndex,
                                                         int32_t ALogPosition, bool AForceVisible) {
  return InsertMarkRun(this, *TdxFieldRunInserterBase::CreateFieldResultEndRunInserter(this),
                       Char(0x203A), AParagraphIndex, ALogPosition, AForceVisible);
}

int32_t TdxSimplePieceTable::InsertSeparatorTextRunCore(int32_t AParagraphIndex,
                                                        int32_t ALogPosition) {
  return InsertMarkRun(this, *CreateSeparatorTextRunInserter(this), u'|', AParagraphIndex,
                       ALogPosition, false);
}

namespace {

// The mark run at ARunIndex takes the position's formatting; the position
// moves after the mark.
int32_t FormatMarkAtInputPosition(TdxSimplePieceTable* APieceTable, TdxInputPosition& APos,
                                  int32_t ARunIndex) {
  APieceTable->Runs()->GetItem(ARunIndex)->ApplyFormatting(APos, false);
  APos.SetLogPosition(APos.LogPosition() + 1);
  return ARunIndex;
}

} // namespace

int32_t TdxSimplePieceTable::InsertFieldCodeStartRunCore(TdxInputPosition& APos) {
  return FormatMarkAtInputPosition(
      this, APos, InsertFieldCodeStartRunCore(APos.ParagraphIndex(), APos.LogPosition(), false));
}

int32_t TdxSimplePieceTable::InsertFieldCodeEndRunCore(TdxInputPosition& APos) {
  return FormatMarkAtInputPosition(
      this, APos, InsertFieldCodeEndRunCore(APos.ParagraphIndex(), APos.LogPosition(), false));
}

int32_t TdxSimplePieceTable::InsertFieldResultEndRunCore(TdxInputPosition& APos) {
  return FormatMarkAtInputPosition(
      this, APos, InsertFieldResultEndRunCore(APos.ParagraphIndex(), APos.LogPosition(), false));
}

int32_t TdxSimplePieceTable::InsertSeparatorTextRunCore(TdxInputPosition& APos) {
  const int32_t runIndex = InsertSeparatorTextRunCore(APos.ParagraphIndex(), APos.LogPosition());
  LastInsertedSeparatorRunInfo()->Run()->ApplyFormatting(APos, false);
  APos.SetLogPosition(APos.LogPosition() + 1);
  return runIndex;
}

// ---- TdxSimplePieceTable: insertion core ----

namespace {

// Where text just inserted starts in the last inserted run: inserted text
// always ends that run, whether it made the run or was appended to it.
int32_t AppendedTextOffsetIn(const TdxLastInsertedRunInfo* AInfo, const String& AText) {
  return std::max(AInfo->Run()->Length() - int32_t(AText.size()), 0);
}

} // namespace

void TdxSimplePieceTable::CheckInsertPosition(int32_t AParagraphIndex, int32_t ALogPosition) const {
  if (AParagraphIndex < 0 || AParagraphIndex >= Paragraphs()->Count())
    RaiseInvalidArgumentInt(u"paragraphIndex", AParagraphIndex);
  const TdxSimpleParagraph* paragraph = Paragraphs()->GetItem(AParagraphIndex);
  // One walk to the root for both ends: every insertion is checked.
  const int32_t start = paragraph->LogPosition();
  if (ALogPosition < start || ALogPosition > WrapSub(WrapAdd(start, paragraph->Length()), 1))
    RaiseInvalidArgumentInt(u"logPosition", ALogPosition);
}

int32_t TdxSimplePieceTable::InsertObjectCore(TdxObjectInserter* AInserter, int32_t AParagraphIndex,
                                              int32_t ALogPosition, bool AForceVisible) {
  try {
    CheckInsertPosition(AParagraphIndex, ALogPosition);
    if (AInserter->CanMerge(ALogPosition)) {
      AInserter->Merge(ALogPosition, AParagraphIndex);
      return LastInsertedRunInfo()->RunIndex();
    }
    TdxSimpleParagraph* paragraph = Paragraphs()->GetItem(AParagraphIndex);
    int32_t runIndex = -1;
    const int32_t runStart = FindRunStartLogPosition(paragraph, ALogPosition, runIndex);
    if (runIndex < 0)
      RaiseInternalError();
    int32_t target = runIndex;
    if (ALogPosition != runStart) {
      SplitTextRun(AParagraphIndex, runIndex, ALogPosition - runStart);
      target = runIndex + 1;
    }
    AInserter->PerformInsert(paragraph, target, ALogPosition, AForceVisible);
    return target;
  } catch (...) {
    // The object's characters may stay in the buffer, after the last
    // inserted run's: typing on in that run would show them.
    DocumentModel()->ResetMerging();
    throw;
  }
}

void TdxSimplePieceTable::InsertTextCoreWithoutSplit(int32_t AParagraphIndex, int32_t ALogPosition,
                                                     const String& AText, bool AForceVisible) {
  if (AText.empty())
    return;
  CheckInsertPosition(AParagraphIndex, ALogPosition);
  TextBuffer()->Append(AText);
  FTextInserter->SetTextLength(int32_t(AText.size()));
  InsertObjectCore(FTextInserter.get(), AParagraphIndex, ALogPosition, AForceVisible);
}

void TdxSimplePieceTable::InsertTextCore(int32_t AParagraphIndex, int32_t ALogPosition,
                                         const String& AText, bool AForceVisible) {
  if (AText.empty())
    return;
  InsertTextCoreWithoutSplit(AParagraphIndex, ALogPosition, AText, AForceVisible);
  // Readers insert text run by run: the runs are split by character set
  // once, when the batch update ends, not after every insertion; a load
  // (set-content mode) keeps the fonts of its file.
  TdxSimpleDocumentModelDeferredChanges* deferredChanges = DocumentModel()->DeferredChanges();
  if (deferredChanges && !deferredChanges->IsSetContentMode())
    deferredChanges->GetRunIndicesForSplit(this)->Add(
        LastInsertedRunInfo()->RunIndex(), AppendedTextOffsetIn(LastInsertedRunInfo(), AText));
}

void TdxSimplePieceTable::InsertTextCore(int32_t AParagraphIndex, int32_t ALogPosition, Char AText,
                                         bool AForceVisible) {
  InsertTextCore(AParagraphIndex, ALogPosition, String(1, AText), AForceVisible);
}

namespace {

// Whether text goes in as a load's: content being set, with no undo.
bool IsLoadWithoutUndo(TdxSimplePieceTable& APieceTable) {
  TdxSimpleDocumentModel* model = APieceTable.DocumentModel();
  TdxCustomDocumentModelDeferredChanges* deferredChanges = model->DeferredChanges();
  TdxDocumentHistory* history = model->History();
  return deferredChanges && deferredChanges->IsSetContentMode() && history &&
         history->ChangesIndexesWithoutItems();
}

// A load's text in a run of its own at a run start of the paragraph: the run
// is made with the input position's formatting, without the insertion item
// and without first taking its neighbour's formatting. The model ends as
// the item and the formatting after it would leave it, with the same change
// actions. False (nothing done) where the position is inside a run.
bool InsertLoadedTextRun(TdxSimplePieceTable& APieceTable, TdxInputPosition& APos,
                         const String& AText) {
  const int32_t paragraphIndex = APos.ParagraphIndex();
  const int32_t logPosition = APos.LogPosition();
  APieceTable.CheckInsertPosition(paragraphIndex, logPosition);
  TdxSimpleParagraph* paragraph = APieceTable.Paragraphs()->GetItem(paragraphIndex);
  int32_t runIndex = -1;
  if (APieceTable.FindRunStartLogPosition(paragraph, logPosition, runIndex) != logPosition ||
      runIndex < 0)
    return false;
  TdxSimpleDocumentModel* model = APieceTable.DocumentModel();
  TdxDocumentHistory* history = model->History();
  const auto length = int32_t(AText.size());
  TdxChunkedStringBuilder* buffer = APieceTable.TextBuffer();
  buffer->Append(AText);
  try {
    TdxTextRunCollection* runs = APieceTable.Runs();
    runs->Insert(runIndex, std::make_unique<TdxTextRun>(
                               paragraph, int32_t(buffer->Length()) - length, length));
    TdxTextRunBase* run = runs->GetItem(runIndex);
    history->CountChangeWithoutItem();
    const TdxCharacterFormattingBase* formatting = APos.CharacterFormatting();
    const int32_t propertiesIndex =
        SimpleDocumentCacheOf(model).CharacterFormattingCache()->GetItemIndex(formatting);
    const int32_t styleIndex = APos.CharacterStyleIndex();
    TdxTextRunBase* neighbour = NeighbourFormattingSource(runs, runIndex);
    const int32_t neighbourProperties = neighbour ? neighbour->CharacterPropertiesIndex() : 0;
    const int32_t neighbourStyle = neighbour ? neighbour->CharacterStyleIndex() : 0;
    // The neighbour's formatting may be the final one: the run then takes it
    // with its merged formatting, as the item does.
    const bool asNeighbour =
        neighbour && neighbourProperties == propertiesIndex && neighbourStyle == styleIndex;
    if (asNeighbour)
      run->InheritStyleAndFormattingFromCore(neighbour, false);
    APieceTable.OnRunInserted(&APieceTable, paragraphIndex, runIndex, length,
                              history->GetNotificationId());
    TdxLastInsertedRunInfo* info = APieceTable.LastInsertedRunInfo();
    info->SetRun(run);
    info->SetHistoryItem(nullptr);
    info->SetRunIndex(runIndex);
    run->AfterRunInserted();
    info->SetLogPosition(logPosition + length);
    // While content is set the changes are collected whatever their runs:
    // the insertion's and the formatting's go in one report.
    TdxDocumentModelChangeActions actions{TdxDocumentModelChangeAction::RaiseContentChanged};
    TdxCharacterProperties* properties = run->CharacterProperties();
    if (!asNeighbour) {
      properties->SetIndexInitial(propertiesIndex);
      // Reports the style's change actions unless the style is the default.
      run->SetCharacterStyleIndexCore(styleIndex);
      // Taking the neighbour's formatting, then the position's, reports a
      // holder change at either step that moves the index, and a style
      // change at either step that moves the style.
      if (neighbourProperties != 0 || propertiesIndex != neighbourProperties)
        actions += properties->BatchUpdateChangeActions();
      if (styleIndex == 0 && neighbourStyle != 0)
        actions +=
            GetCharacterFormattingChangeActions(TdxCharacterFormattingChangeType::CharacterStyle);
    }
    APieceTable.ApplyChangesCore(actions, runIndex, runIndex);
  } catch (...) {
    // The characters stay in the buffer, after the last inserted run's:
    // typing on in that run would show them.
    model->ResetMerging();
    throw;
  }
  APos.SetLogPosition(logPosition + length);
  return true;
}

} // namespace

void TdxSimplePieceTable::InsertTextCore(TdxInputPosition& APos, const String& AText,
                                         bool AForceVisible) {
  if (AText.empty())
    return;
  // Nothing of AText is in the buffer yet.
  FTextInserter->SetTextLength(0);
  bool merging = FTextInserter->CanMerge(APos.LogPosition());
  if (merging) {
    // A formatting change at the caret starts a run of its own.
    TdxCharacterFormattingBase* formatting = APos.CharacterFormatting();
    if (!LastInsertedRunInfo()->Run()->MatchFormatting(formatting->Info(), formatting->Options(),
                                                       APos.CharacterStyleIndex()) ||
        (AForceVisible && APos.IsHidden())) {
      DocumentModel()->ResetMerging();
      merging = false;
    }
  }
  // A load keeps the fonts of its file: no character-set split follows.
  if (!merging && !AForceVisible && IsLoadWithoutUndo(*this) &&
      InsertLoadedTextRun(*this, APos, AText))
    return;
  InsertTextCoreWithoutSplit(APos.ParagraphIndex(), APos.LogPosition(), AText, AForceVisible);
  TdxLastInsertedRunInfo* info = LastInsertedRunInfo();
  info->Run()->ApplyFormatting(APos, AForceVisible);
  TdxCustomDocumentModelDeferredChanges* deferredChanges = DocumentModel()->DeferredChanges();
  if (!deferredChanges || !deferredChanges->IsSetContentMode())
    SplitTextRunByCharset(info->RunIndex(), AppendedTextOffsetIn(LastInsertedRunInfo(), AText));
  APos.SetLogPosition(APos.LogPosition() + int32_t(AText.size()));
}

int32_t TdxSimplePieceTable::InsertParagraphCore(int32_t AParagraphIndex, int32_t ALogPosition,
                                                 bool AForceVisible) {
  CheckInsertPosition(AParagraphIndex, ALogPosition);
  TextBuffer()->Append(String(1, Char(0x000D)));
  FParagraphInserter->SetTextLength(1);
  return InsertObjectCore(FParagraphInserter.get(), AParagraphIndex, ALogPosition, AForceVisible);
}

int32_t TdxSimplePieceTable::InsertParagraphCore(TdxInputPosition& APos) {
  const int32_t result = InsertParagraphCore(APos.ParagraphIndex(), APos.LogPosition(), false);
  // Typing goes on after the new mark, in the paragraph that follows it.
  APos.SetParagraphIndex(APos.ParagraphIndex() + 1);
  APos.SetLogPosition(APos.LogPosition() + 1);
  return result;
}

// ---- Split and join ----

void TdxSimplePieceTable::SplitTextRun(int32_t AParagraphIndex, int32_t ARunIndex,
                                       int32_t AOffset) {
  // A split outside the run would make a run of negative length.
  if (ARunIndex < 0 || ARunIndex >= Runs()->Count() || AOffset < 1 ||
      AOffset >= Runs()->GetItem(ARunIndex)->Length() ||
      Runs()->GetItem(ARunIndex)->Paragraph()->Index() != AParagraphIndex)
    RaiseInternalError();
  TdxDocumentHistory* history = DocumentModel()->History();
  history->BeginTransaction();
  // Committing calls the history's handlers, which may raise.
  ScopeClose endTransaction([history] { history->EndTransaction(); });
  auto item = std::make_unique<TdxTextRunSplitHistoryItem>(this);
  item->SetRunIndex(ARunIndex);
  item->SetSplitOffset(AOffset);
  item->SetParagraphIndex(AParagraphIndex);
  AddAndExecute(DocumentModel()->History(), std::move(item));
}

void TdxSimplePieceTable::JoinTextRuns(int32_t AParagraphIndex, int32_t AFirstRunIndex) {
  if (AFirstRunIndex < 0 || AFirstRunIndex + 1 >= Runs()->Count() ||
      Runs()->GetItem(AFirstRunIndex)->Paragraph()->Index() != AParagraphIndex ||
      Runs()->GetItem(AFirstRunIndex + 1)->Paragraph()->Index() != AParagraphIndex)
    RaiseInternalError();
  TdxDocumentHistory* history = DocumentModel()->History();
  history->BeginTransaction();
  // Committing calls the history's handlers, which may raise.
  ScopeClose endTransaction([history] { history->EndTransaction(); });
  auto item = std::make_unique<TdxTextRunsJoinedHistoryItem>(this);
  item->SetRunIndex(AFirstRunIndex);
  item->SetParagraphIndex(AParagraphIndex);
  AddAndExecute(DocumentModel()->History(), std::move(item));
}

// ---- Character-set split ----

namespace {

// Lets the split change fonts whatever the document allows the user; the
// caller puts the capability back however the split ends.
TdxDocumentCapability AllowCharacterFormatting(TdxSimpleDocumentCapabilitiesOptions* AOptions) {
  const TdxDocumentCapability result = AOptions->CharacterFormatting();
  AOptions->SetCharacterFormatting(TdxDocumentCapability::Default);
  return result;
}

} // namespace

void TdxSimplePieceTable::PerformTextRunSplit(TdxSortedRunIndexCollection*) {
  RaiseNotImplemented();
}

void TdxSimplePieceTable::SplitTextRunByCharset(int32_t ARunIndex, int32_t AScanFrom) {
  if (DocumentModel()->UseFontSubstitution())
    SplitTextRunByCharsetCore(ARunIndex, AScanFrom);
}

void TdxSimplePieceTable::SplitTextRunByCharsetCore(int32_t ARunIndex, int32_t AScanFrom) {
  CharsetSplitCore(ARunIndex, AScanFrom, true);
}

bool TdxSimplePieceTable::TextRunChangesByCharset(int32_t ARunIndex, int32_t AScanFrom) {
  return CharsetSplitCore(ARunIndex, AScanFrom, false);
}

bool TdxSimplePieceTable::CharsetSplitCore(int32_t ARunIndex, int32_t AScanFrom, bool AApply) {
  if (ARunIndex < 0 || ARunIndex >= Runs()->Count())
    RaiseInternalError();
  TdxFontCache* fontCache = DocumentModel()->FontCache();
  if (!fontCache)
    return false;
  TdxTextRunBase* run = Runs()->GetItem(ARunIndex);
  const int32_t scanFrom = std::clamp(AScanFrom, 0, run->Length());
  if (scanFrom == run->Length())
    return false;
  TdxCharacterSupportMemo* memo = TdxCharacterSupportMemo::Current(fontCache);
  String ownFontName;
  const TdxCharacterSupportMemo::TRunFont runFont =
      memo ? memo->RunFontOf(*run) : TdxCharacterSupportMemo::TRunFont{nullptr, nullptr};
  const String& ownFont = memo ? *runFont.Name : (ownFontName = run->FontName());
  // Only the unchecked tail is read; text[i] is the run's character at
  // offset scanFrom + i. It is read in place when it lies in one chunk of
  // the buffer (nearly always): a load splits every run once, and a copy per
  // run would cost as much as the scan.
  const int32_t tailStart = run->StartIndex() + scanFrom;
  const int32_t tailLength = run->Length() - scanFrom;
  String copied;
  StringView text = TextBuffer()->ViewInChunk(tailStart, tailLength);
  if (text.size() != size_t(tailLength)) {
    copied = TextBuffer()->ToString(tailStart, tailLength);
    text = copied;
  }
  const int32_t length = scanFrom + int32_t(text.size());
  auto at = [&](int32_t AOffset) { return text[size_t(AOffset - scanFrom)]; };
  // Each character is shown in the run's own font when that font can, so
  // that text after a substituted character goes back to the run's font.
  // The font cache answers under a lock; a run's text repeats few distinct
  // characters, so the answers for the first 256 are remembered per scan.
  uint8_t shown[256] = {}; // 0: not asked yet, 1: own font shows it, 2: it does not
  TdxCharacterSupportMemo::TFont* memoFont = runFont.Font;
  auto ownFontShows = [&](Char ACharacter) {
    if (memo)
      return memo->CanShowCharacter(*memoFont, ownFont, ACharacter);
    if (ACharacter >= 256)
      return fontCache->CanShowCharacter(ownFont, ACharacter);
    uint8_t& known = shown[ACharacter];
    if (known == 0)
      known = fontCache->CanShowCharacter(ownFont, ACharacter) ? 1 : 2;
    return known == 1;
  };
  auto substitute = [&](Char ACharacter) {
    return memo ? memo->GetSubstituteFontName(ownFont, ACharacter)
                : fontCache->GetSubstituteFontName(ownFont, ACharacter);
  };
  int32_t first = -1;
  int32_t scan = scanFrom;
  if (memoFont) {
    // Most runs need no split: their characters are looked up in the memo's
    // table inline, and only one not known to be shown goes the long way
    // (as does one above ALast, the table's last character).
    const Char* units = text.data();
    auto skipShown = [&](const uint8_t* ATable, Char ALast) {
      // Four at a time: the answers are 0, 1 or 2, so their AND is 1 only
      // when all four are 1.
      while (length - scan >= 4) {
        const Char* four = units + (scan - scanFrom);
        if (std::max({four[0], four[1], four[2], four[3]}) > ALast ||
            (ATable[four[0]] & ATable[four[1]] & ATable[four[2]] & ATable[four[3]]) != 1)
          break;
        scan += 4;
      }
      while (scan < length && units[scan - scanFrom] <= ALast &&
             ATable[units[scan - scanFrom]] == 1)
        ++scan;
    };
    if (memoFont->Shown.empty())
      skipShown(memoFont->Latin.data(), Char(memoFont->Latin.size() - 1));
    else
      skipShown(memoFont->Shown.data(), Char(0xFFFF));
  }
  for (; scan < length && first < 0; ++scan)
    if (!ownFontShows(at(scan)) && substitute(at(scan)) != ownFont)
      first = scan;
  if (first < 0 || !AApply)
    return first >= 0;
  const int32_t paragraphIndex = run->Paragraph()->Index();
  int32_t runIndex = ARunIndex;
  int32_t lastSplit = first;
  if (first > 0) {
    SplitTextRun(paragraphIndex, runIndex, first);
    ++runIndex;
  }
  auto* capabilities =
      dynamic_cast<TdxSimpleDocumentCapabilitiesOptions*>(DocumentModel()->DocumentCapabilities());
  const TdxDocumentCapability savedCapability =
      capabilities ? AllowCharacterFormatting(capabilities) : TdxDocumentCapability::Default;
  // Restoring calls the options' handlers, which may raise.
  ScopeClose restoreCapability([&] {
    if (capabilities)
      capabilities->SetCharacterFormatting(savedCapability);
  });
  String current = ownFont;
  for (int32_t i = first; i < length; ++i) {
    const bool own = ownFontShows(at(i));
    if (own && current == ownFont)
      continue;
    String font = own ? ownFont : substitute(at(i));
    if (font == current)
      continue;
    if (i - lastSplit > 0) {
      SplitTextRun(paragraphIndex, runIndex, i - lastSplit);
      if (current != ownFont)
        Runs()->GetItem(runIndex)->SetFontName(current);
      lastSplit = i;
      ++runIndex;
    }
    current = std::move(font);
  }
  if (length > lastSplit && current != ownFont)
    Runs()->GetItem(runIndex)->SetFontName(current);
  return true;
}

// ---- Range modification ----

std::unique_ptr<TdxRunInfo> TdxSimplePieceTable::ObtainAffectedRunInfo(int32_t ALogPositionStart,
                                                                       int32_t ALength) {
  // Checked before the first split: a start past the end would split the
  // final mark.
  if (ALogPositionStart < 0 || ALogPositionStart > DocumentEndLogPosition())
    RaiseInvalidArgumentInt(u"logPosition", ALogPositionStart);
  if (ALength < 0)
    RaiseInvalidArgumentInt(u"length", ALength);
  std::unique_ptr<TdxRunInfo> info = FindRunInfo(ALogPositionStart, ALength);
  TdxDocumentModelPosition& start = info->Start();
  TdxDocumentModelPosition& end = info->End();
  // The end first, so that the start split cannot move the end's offset.
  const int32_t endOffset = end.LogPosition() - end.RunStartLogPosition();
  if (endOffset + 1 < Runs()->GetItem(end.RunIndex())->Length())
    SplitTextRun(end.ParagraphIndex(), end.RunIndex(), endOffset + 1);
  if (ALogPositionStart != start.RunStartLogPosition()) {
    SplitTextRun(start.ParagraphIndex(), start.RunIndex(),
                 ALogPositionStart - start.RunStartLogPosition());
    start.SetRunStartLogPosition(start.LogPosition());
    start.SetRunIndex(start.RunIndex() + 1);
    end.SetRunIndex(end.RunIndex() + 1);
  }
  return info;
}

void TdxSimplePieceTable::ModifyRuns(const TdxRunInfo& ARunInfo,
                                     TdxRunPropertyModifierBase* AModifier) {
  for (int32_t p = ARunInfo.Start().ParagraphIndex(); p <= ARunInfo.End().ParagraphIndex(); ++p) {
    TdxSimpleParagraph* paragraph = Paragraphs()->GetItem(p);
    const int32_t from = std::max(ARunInfo.Start().RunIndex(), paragraph->FirstRunIndex());
    const int32_t to = std::min(ARunInfo.End().RunIndex(), paragraph->LastRunIndex());
    for (int32_t i = from; i <= to; ++i)
      AModifier->ModifyTextRun(Runs()->GetItem(i), i);
  }
}

void TdxSimplePieceTable::TryJoinRuns(const TdxRunInfo& ARunInfo) {
  for (int32_t p = ARunInfo.Start().ParagraphIndex(); p <= ARunInfo.End().ParagraphIndex(); ++p) {
    TdxSimpleParagraph* paragraph = Paragraphs()->GetItem(p);
    const int32_t from = std::min(ARunInfo.End().RunIndex(), paragraph->LastRunIndex() - 1);
    const int32_t to = std::max(ARunInfo.Start().RunIndex(), paragraph->FirstRunIndex()) + 1;
    for (int32_t i = from; i >= to; --i)
      if (Runs()->GetItem(i - 1)->CanJoinWith(Runs()->GetItem(i)))
        JoinTextRuns(p, i - 1);
  }
}

} // namespace zendrel
