#include "engine/model/SimpleDocumentModel.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/DocumentSettings.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/FormattingCacheResetScope.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/SimpleSection.h"
#include "engine/model/SimpleSelection.h"
#include "engine/model/StructuralHistoryItems.h"
#include "engine/model/TextRun.h"
#include "engine/objects/ImageCache.h"
#include "engine/objects/OfficeImage.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "platform/core/Construct.h"

namespace zendrel {

namespace {

using TChangeAction = TdxDocumentModelChangeAction;

// What a change of the selection re-lays-out.
const TdxDocumentModelChangeActions SelectionChangeActions{
    TChangeAction::ResetSelectionLayout, TChangeAction::ResetCaretInputPositionFormatting,
    TChangeAction::RaiseSelectionChanged, TChangeAction::ForceResetHorizontalRuler,
    TChangeAction::ForceResetVerticalRuler};

// Showing or hiding hidden text re-lays-out the whole main text.
const TdxDocumentModelChangeActions ShowHiddenTextChangeActions{
    TChangeAction::Redraw,
    TChangeAction::ResetAllPrimaryLayout,
    TChangeAction::ResetSelectionLayout,
    TChangeAction::ResetCaretInputPositionFormatting,
    TChangeAction::ForceResetHorizontalRuler,
    TChangeAction::ForceResetVerticalRuler};

// The place of AValue in the ascending list, or the complement of the place
// where it would go.
int32_t SortedSearch(const std::vector<int32_t>& AList, int32_t AValue) {
  auto found = std::lower_bound(AList.begin(), AList.end(), AValue);
  int32_t index = static_cast<int32_t>(found - AList.begin());
  return found != AList.end() && *found == AValue ? index : ~index;
}

} // namespace

// ---- TdxSortedRunIndexCollection --------------------------------------------

int32_t TdxSortedRunIndexCollection::GetItem(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    RaiseListIndexError(AIndex);
  return FIndices[static_cast<size_t>(AIndex)];
}

int32_t TdxSortedRunIndexCollection::ScanFrom(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    RaiseListIndexError(AIndex);
  return FScanFrom[static_cast<size_t>(AIndex)];
}

int32_t TdxSortedRunIndexCollection::Search(int32_t ARunIndex) const {
  return SortedSearch(FIndices, ARunIndex);
}

void TdxSortedRunIndexCollection::ShiftRunIndex(int32_t AFrom, int32_t ADelta) {
  for (size_t i = static_cast<size_t>(std::max(AFrom, 0)); i < FIndices.size(); ++i)
    FIndices[i] += ADelta;
}

void TdxSortedRunIndexCollection::InsertAt(int32_t AIndex, int32_t ARunIndex, int32_t AScanFrom) {
  FIndices.insert(FIndices.begin() + AIndex, ARunIndex);
  FScanFrom.insert(FScanFrom.begin() + AIndex, std::max(AScanFrom, 0));
}

void TdxSortedRunIndexCollection::EraseAt(int32_t AIndex) {
  FIndices.erase(FIndices.begin() + AIndex);
  FScanFrom.erase(FScanFrom.begin() + AIndex);
}

void TdxSortedRunIndexCollection::Add(int32_t ARunIndex, int32_t AScanFrom) {
  if (FTaken)
    return;
  int32_t index = Search(ARunIndex);
  if (index < 0)
    InsertAt(~index, ARunIndex, AScanFrom);
  else {
    int32_t& scanFrom = FScanFrom[static_cast<size_t>(index)];
    scanFrom = std::min(scanFrom, std::max(AScanFrom, 0));
  }
}

std::vector<std::pair<int32_t, int32_t>> TdxSortedRunIndexCollection::Take() {
  std::vector<std::pair<int32_t, int32_t>> result;
  result.reserve(FIndices.size());
  for (size_t i = 0; i < FIndices.size(); ++i)
    result.emplace_back(FIndices[i], FScanFrom[i]);
  FIndices.clear();
  FScanFrom.clear();
  FTaken = true;
  return result;
}

void TdxSortedRunIndexCollection::OnRunInserted(TdxCustomPieceTable* APieceTable, int32_t,
                                                int32_t ANewRunIndex, int32_t, int32_t) {
  if (APieceTable != FPieceTable || FTaken)
    return;
  int32_t index = Search(ANewRunIndex);
  ShiftRunIndex(index >= 0 ? index : ~index, 1);
}

void TdxSortedRunIndexCollection::OnRunRemoved(TdxCustomPieceTable* APieceTable, int32_t,
                                               int32_t ARunIndex, int32_t, int32_t) {
  if (APieceTable != FPieceTable || FTaken)
    return;
  int32_t index = Search(ARunIndex);
  if (index >= 0)
    EraseAt(index);
  else
    index = ~index;
  ShiftRunIndex(index, -1);
}

void TdxSortedRunIndexCollection::OnRunSplit(TdxCustomPieceTable* APieceTable, int32_t,
                                             int32_t ARunIndex, int32_t ASplitOffset) {
  if (APieceTable != FPieceTable || FTaken)
    return;
  int32_t index = Search(ARunIndex);
  if (index >= 0) {
    // Both halves wait for the split, each from where its unchecked part
    // begins.
    int32_t& scanFrom = FScanFrom[static_cast<size_t>(index)];
    const int32_t tailScanFrom = std::max(scanFrom - ASplitOffset, 0);
    scanFrom = std::min(scanFrom, ASplitOffset);
    InsertAt(index + 1, ARunIndex + 1, tailScanFrom);
    ShiftRunIndex(index + 2, 1);
  } else
    ShiftRunIndex(~index, 1);
}

void TdxSortedRunIndexCollection::OnRunJoined(TdxCustomPieceTable* APieceTable, int32_t,
                                              int32_t AJoinedRunIndex, int32_t ASplitOffset,
                                              int32_t) {
  if (APieceTable != FPieceTable || FTaken)
    return;
  int32_t index = Search(AJoinedRunIndex);
  if (index >= 0) {
    ++index;
    if (index < Count() && FIndices[static_cast<size_t>(index)] == AJoinedRunIndex + 1) {
      int32_t& scanFrom = FScanFrom[static_cast<size_t>(index - 1)];
      scanFrom = std::min(scanFrom, ASplitOffset + FScanFrom[static_cast<size_t>(index)]);
      EraseAt(index);
    }
  } else {
    index = ~index;
    // Only the tail waited: the joined run is checked whole.
    if (index < Count() && FIndices[static_cast<size_t>(index)] == AJoinedRunIndex + 1)
      FScanFrom[static_cast<size_t>(index)] = 0;
  }
  ShiftRunIndex(index, -1);
}

// ---- TdxSimpleDocumentModelDeferredChanges ----------------------------------

TdxSimpleDocumentModelDeferredChanges::TdxSimpleDocumentModelDeferredChanges(
    TdxSimpleDocumentModel* ADocumentModel)
    : TdxCustomDocumentModelDeferredChanges(ADocumentModel) {}

TdxSimpleDocumentModelDeferredChanges::~TdxSimpleDocumentModelDeferredChanges() = default;

TdxSimpleDocumentModel* TdxSimpleDocumentModelDeferredChanges::DocumentModel() const {
  return static_cast<TdxSimpleDocumentModel*>(
      TdxCustomDocumentModelDeferredChanges::DocumentModel());
}

void TdxSimpleDocumentModelDeferredChanges::RememberOriginalSelection() {
  TdxSimpleSelection* selection = DocumentModel()->Selection();
  FOriginalSelectionLength = selection ? selection->Length() : 0;
}

bool TdxSimpleDocumentModelDeferredChanges::SelectionLengthChanged() const {
  TdxSimpleSelection* selection = DocumentModel()->Selection();
  return (selection ? selection->Length() : 0) != FOriginalSelectionLength;
}

TdxSortedRunIndexCollection*
TdxSimpleDocumentModelDeferredChanges::GetRunIndicesForSplit(TdxCustomPieceTable* APieceTable) {
  std::unique_ptr<TdxSortedRunIndexCollection>& result = FRunIndicesForSplit[APieceTable];
  if (!result)
    result = std::make_unique<TdxSortedRunIndexCollection>(APieceTable);
  return result.get();
}

// ---- TdxUnsafeDocumentModelEditor -------------------------------------------

void TdxUnsafeDocumentModelEditor::InsertFirstSection() {
  std::unique_ptr<TdxCustomSection> section = FDocumentModel->CreateSection();
  section->SetFirstParagraphIndex(0);
  section->SetLastParagraphIndex(0);
  FDocumentModel->Sections()->Add(std::move(section));
}

void TdxUnsafeDocumentModelEditor::InsertFirstParagraph(TdxSimplePieceTable* APieceTable) {
  if (!APieceTable)
    RaiseArgumentNil(u"APieceTable");
  TdxChunkedStringBuilder* buffer = APieceTable->TextBuffer();
  buffer->Append(Char(0x000D));
  std::unique_ptr<TdxSimpleParagraph> owned = APieceTable->CreateParagraph();
  TdxSimpleParagraph* paragraph = owned.get();
  paragraph->SetLength(1);
  APieceTable->Paragraphs()->Add(std::move(owned));
  paragraph->SetRelativeFirstRunIndex(0);
  paragraph->SetRelativeLastRunIndex(0);
  paragraph->SetRelativeLogPosition(0);
  auto run = std::make_unique<TdxParagraphRun>(paragraph, 0, 1);
  run->SetStartIndex(buffer->Length() - 1);
  APieceTable->Runs()->Add(std::move(run));
}

std::unique_ptr<TdxTextRunBase> TdxUnsafeDocumentModelEditor::ReplaceSectionRunWithParagraphRun(
    TdxSimplePieceTable* APieceTable, TdxTextRunBase* ASectionRun, int32_t ARunIndex) {
  auto sectionRun = dynamic_cast<TdxSectionRun*>(ASectionRun);
  if (!APieceTable || !sectionRun || APieceTable->Runs()->GetItem(ARunIndex) != sectionRun)
    RaiseInternalError();
  std::unique_ptr<TdxParagraphRun> paragraphRun = sectionRun->CreateParagraphRun();
  paragraphRun->SetStartIndex(sectionRun->StartIndex());
  paragraphRun->SetLength(sectionRun->Length());
  std::unique_ptr<TdxRunBase> extracted = APieceTable->Runs()->Extract(ARunIndex);
  APieceTable->Runs()->Insert(ARunIndex, std::move(paragraphRun));
  APieceTable->TextBuffer()->SetChar(sectionRun->StartIndex(), Char(0x000D));
  return std::unique_ptr<TdxTextRunBase>(static_cast<TdxTextRunBase*>(extracted.release()));
}

void TdxUnsafeDocumentModelEditor::ReplaceParagraphRunWithSectionRun(
    TdxSimplePieceTable* APieceTable, std::unique_ptr<TdxTextRunBase>& ASectionRun,
    int32_t ARunIndex) {
  if (!APieceTable || !ASectionRun)
    RaiseInternalError();
  if (!dynamic_cast<TdxParagraphRun*>(APieceTable->Runs()->GetItem(ARunIndex)))
    return;
  int32_t startIndex = APieceTable->Runs()->GetItem(ARunIndex)->StartIndex();
  APieceTable->Runs()->SetItem(ARunIndex, std::move(ASectionRun));
  APieceTable->TextBuffer()->SetChar(startIndex, Char(0x001D));
}

void TdxUnsafeDocumentModelEditor::DeleteRuns(TdxSimplePieceTable* APieceTable,
                                              int32_t AStartRunIndex, int32_t ACount) {
  if (!APieceTable || AStartRunIndex < 0 || ACount < 0 ||
      ACount > APieceTable->Runs()->Count() - AStartRunIndex)
    RaiseInternalError();
  if (ACount == 0)
    return;
  std::unique_ptr<TdxSimpleTextRunsDeletedHistoryItem> item =
      APieceTable->CreateRunsDeletedHistoryItem();
  item->SetParagraphIndex(APieceTable->Runs()->GetItem(AStartRunIndex)->Paragraph()->Index());
  item->SetRunIndex(AStartRunIndex);
  item->SetDeletedRunCount(ACount);
  AddAndExecute(FDocumentModel->History(), std::move(item));
}

void TdxUnsafeDocumentModelEditor::DeleteAllRunsInParagraph(TdxSimplePieceTable* APieceTable,
                                                            int32_t AParagraphIndex) {
  if (!APieceTable || AParagraphIndex < 0 || AParagraphIndex >= APieceTable->Paragraphs()->Count())
    RaiseInternalError();
  TdxSimpleParagraph* paragraph = APieceTable->Paragraphs()->GetItem(AParagraphIndex);
  std::unique_ptr<TdxSimpleTextRunsDeletedHistoryItem> item =
      APieceTable->CreateRunsDeletedHistoryItem();
  item->SetParagraphIndex(AParagraphIndex);
  item->SetRunIndex(paragraph->FirstRunIndex());
  item->SetDeletedRunCount(paragraph->LastRunIndex() - paragraph->FirstRunIndex() + 1);
  AddAndExecute(FDocumentModel->History(), std::move(item));
}

void TdxUnsafeDocumentModelEditor::DeleteParagraphs(TdxSimplePieceTable* APieceTable,
                                                    int32_t AStartParagraphIndex, int32_t ACount,
                                                    TdxCustomTableCell* ACell) {
  if (!APieceTable || AStartParagraphIndex < 0 || ACount < 0 ||
      ACount > APieceTable->Paragraphs()->Count() - AStartParagraphIndex)
    RaiseInternalError();
  auto item = std::make_unique<TdxParagraphsDeletedHistoryItem>(APieceTable);
  item->SetSectionIndex(APieceTable->LookupSectionIndexByParagraphIndex(AStartParagraphIndex));
  item->SetParagraphIndex(AStartParagraphIndex);
  item->SetDeletedParagraphsCount(ACount);
  item->SetTableCell(ACell);
  item->Execute();
  FDocumentModel->History()->Add(std::move(item));
}

void TdxUnsafeDocumentModelEditor::MergeParagraphs(TdxSimplePieceTable* APieceTable,
                                                   TdxSimpleParagraph* AFirstParagraph,
                                                   TdxSimpleParagraph* ASecondParagraph,
                                                   bool AUseFirstParagraphStyle,
                                                   TdxCustomTableCell* ACell) {
  if (!APieceTable || !AFirstParagraph || !ASecondParagraph ||
      ASecondParagraph->Index() != AFirstParagraph->Index() + 1)
    RaiseInternalError();
  auto item = std::make_unique<TdxMergeParagraphsHistoryItem>(APieceTable);
  item->SetStartParagraph(AFirstParagraph);
  item->SetEndParagraph(ASecondParagraph);
  item->SetUseFirstParagraphStyle(AUseFirstParagraphStyle);
  item->SetTableCell(ACell);
  AddAndExecute(FDocumentModel->History(), std::move(item));
}

// ---- TdxSimpleDocumentModel: construction -----------------------------------

TdxSimpleDocumentModel::TdxSimpleDocumentModel(ConstructKey AKey, float ADpiX, float ADpiY)
    : TdxCustomDocumentModel(AKey, ADpiX, ADpiY) {}

TdxSimpleDocumentModel::TdxSimpleDocumentModel(ConstructKey AKey) : TdxCustomDocumentModel(AKey) {}

TdxSimpleDocumentModel::~TdxSimpleDocumentModel() {
  BeforeDestruction();
}

std::unique_ptr<TdxCustomDocumentModelDeferredChanges>
TdxSimpleDocumentModel::CreateDeferredChanges() {
  return std::make_unique<TdxSimpleDocumentModelDeferredChanges>(this);
}

std::unique_ptr<TdxCustomSectionCollection> TdxSimpleDocumentModel::CreateSectionCollection() {
  return std::make_unique<TdxSimpleSectionCollection>();
}

std::unique_ptr<TdxCustomDocumentCapabilitiesOptions>
TdxSimpleDocumentModel::CreateDocumentCapabilities() {
  return Construct<TdxSimpleDocumentCapabilitiesOptions>();
}

std::unique_ptr<TdxCustomDocumentCache> TdxSimpleDocumentModel::CreateDocumentCache() {
  return std::make_unique<TdxSimpleDocumentCache>();
}

std::unique_ptr<TdxSimpleFormattingMarkVisibilityOptions>
TdxSimpleDocumentModel::CreateFormattingMarkVisibilityOptions() {
  return Construct<TdxSimpleFormattingMarkVisibilityOptions>();
}

TdxContentTypeBase* TdxSimpleDocumentModel::CreateMainContentType() {
  return TdxContentTypeBase::Create<TdxSimpleMainContentType>(this);
}

std::unique_ptr<TdxCustomSection> TdxSimpleDocumentModel::CreateSection() {
  return std::make_unique<TdxSimpleSection>(this);
}

void TdxSimpleDocumentModel::DisposeCore() {
  TdxCustomDocumentModel::DisposeCore();
  UnsubscribeDefaultPropertiesEvents();
  FDefaultCharacterProperties.reset();
  FDefaultParagraphProperties.reset();
  UnsubscribeSelectionEvents();
  FSelection.reset();
  FParagraphStyles.reset();
  FCharacterStyles.reset();
}

void TdxSimpleDocumentModel::CreateDocumentObjects() {
  TdxCustomDocumentModel::CreateDocumentObjects();
  FContentType = CreateMainContentType();
  FUnsafeEditor = std::make_unique<TdxUnsafeDocumentModelEditor>(this);
  FLastInsertedRunInfo = std::make_unique<TdxLastInsertedRunInfo>();
  FLastInsertedRunInfo->Reset(MainPieceTable());
  FLastInsertedInlinePictureRunInfo = std::make_unique<TdxLastInsertedInlinePictureRunInfo>();
  FLastInsertedInlinePictureRunInfo->Reset(MainPieceTable());
  FLastInsertedSeparatorRunInfo = std::make_unique<TdxLastInsertedSeparatorRunInfo>();
  FLastInsertedSeparatorRunInfo->Reset(MainPieceTable());
  FImageCache = std::make_unique<TdxImageCache>();
}

void TdxSimpleDocumentModel::DestroyDocumentObjects() {
  FUnsafeEditor.reset();
  FParagraphStyles.reset();
  FCharacterStyles.reset();
  FStyleLinkManager.reset();
  FLastInsertedRunInfo.reset();
  FLastInsertedInlinePictureRunInfo.reset();
  FLastInsertedSeparatorRunInfo.reset();
  FImageCache.reset();
  if (FFormattingMarkVisibilityOptions) {
    FFormattingMarkVisibilityOptions->Changed().Remove(
        this, &TdxSimpleDocumentModel::OnFormattingMarkVisibilityOptionsChanged);
    FFormattingMarkVisibilityOptions.reset();
  }
  FContentType = nullptr;
  TdxCustomDocumentModel::DestroyDocumentObjects();
}

void TdxSimpleDocumentModel::CreateOptions() {
  TdxCustomDocumentModel::CreateOptions();
  FFormattingMarkVisibilityOptions = CreateFormattingMarkVisibilityOptions();
}

void TdxSimpleDocumentModel::SubscribeOptionsEvents() {
  TdxCustomDocumentModel::SubscribeOptionsEvents();
  SubscribeFormattingMarkVisibilityOptionsEvents();
}

void TdxSimpleDocumentModel::SubscribeFormattingMarkVisibilityOptionsEvents() {
  if (FFormattingMarkVisibilityOptions)
    FFormattingMarkVisibilityOptions->Changed().Add(
        this, &TdxSimpleDocumentModel::OnFormattingMarkVisibilityOptionsChanged);
}

// ---- Properties -------------------------------------------------------------

TdxSimpleDocumentCache* TdxSimpleDocumentModel::Cache() const {
  return static_cast<TdxSimpleDocumentCache*>(TdxCustomDocumentModel::Cache());
}

TdxSimpleDocumentModelDeferredChanges* TdxSimpleDocumentModel::DeferredChanges() const {
  return static_cast<TdxSimpleDocumentModelDeferredChanges*>(
      TdxCustomDocumentModel::DeferredChanges());
}

TdxSimplePieceTable* TdxSimpleDocumentModel::MainPieceTable() const {
  return FContentType ? static_cast<TdxSimplePieceTable*>(FContentType->PieceTable()) : nullptr;
}

TdxCustomPieceTable* TdxSimpleDocumentModel::MainPart() {
  return MainPieceTable();
}

TdxSimpleSectionCollection* TdxSimpleDocumentModel::Sections() const {
  return static_cast<TdxSimpleSectionCollection*>(TdxCustomDocumentModel::Sections());
}

// ---- Clearing the document --------------------------------------------------

void TdxSimpleDocumentModel::BeforeClearDocument() {
  UnsubscribeDefaultPropertiesEvents();
}

void TdxSimpleDocumentModel::AfterClearDocument() {
  SubscribeDefaultPropertiesEvents();
}

void TdxSimpleDocumentModel::ClearDocumentContent() {
  TdxSimplePieceTable* mainPieceTable = MainPieceTable();
  if (!mainPieceTable)
    RaiseInternalError();
  mainPieceTable->Clear();
  TdxCustomDocumentModel::ClearDocumentContent();
  ResetMerging();
  FImageCache->Clear();
}

void TdxSimpleDocumentModel::ClearDocumentCore() {
  TdxCustomDocumentModel::ClearDocumentCore();
  ResetDefaultProperties();
  CreateDocumentProperties();
  CreateStyles();
  ClearEncryptionPassword();
}

void TdxSimpleDocumentModel::ClearEncryptionPassword() {
  // The level that owns the encryption properties offers them through the
  // container interface; they outlive the document, the password must not.
  auto container = dynamic_cast<IdxDocumentEncryptionPropertiesContainer*>(this);
  if (!container)
    return;
  if (TdxDocumentEncryptionProperties* properties = container->GetEncryptionProperties()) {
    properties->SetPassword(String());
    properties->SetTryCount(1);
  }
}

void TdxSimpleDocumentModel::ResetDefaultProperties() {
  CreateDefaultProperties();
  InitializeDefaultProperties();
}

void TdxSimpleDocumentModel::CreateDefaultProperties() {
  FDefaultParagraphProperties.reset();
  FDefaultParagraphProperties = std::make_unique<TdxParagraphProperties>(this);
  FDefaultCharacterProperties.reset();
  FDefaultCharacterProperties = std::make_unique<TdxCharacterProperties>(this);
}

void TdxSimpleDocumentModel::InitializeDefaultProperties() {
  FDefaultParagraphProperties->SetIndexInitial(1);
  FDefaultCharacterProperties->SetIndexInitial(1);
}

void TdxSimpleDocumentModel::CreateStyles() {
  FCharacterStyles.reset();
  FCharacterStyles = Construct<TdxCharacterStyleCollection>(this);
  FParagraphStyles.reset();
  FParagraphStyles = Construct<TdxParagraphStyleCollection>(this);
  FStyleLinkManager.reset();
  FStyleLinkManager = std::make_unique<TdxStyleLinkManager>(this);
}

void TdxSimpleDocumentModel::ResetMerging() {
  if (FLastInsertedRunInfo)
    FLastInsertedRunInfo->Reset(nullptr);
}

// ---- Default properties -----------------------------------------------------

TdxCustomPieceTable* TdxSimpleDocumentModel::PieceTable() const {
  return MainPieceTable();
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxSimpleDocumentModel::CreateCharacterPropertiesChangedHistoryItem() {
  return std::make_unique<TdxIndexChangedHistoryItem>(MainPieceTable(),
                                                      FDefaultCharacterProperties.get());
}

void TdxSimpleDocumentModel::OnCharacterPropertiesChanged() {
  ResetDocumentFormattingCaches(TdxResetFormattingCacheType::Character);
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxSimpleDocumentModel::CreateParagraphPropertiesChangedHistoryItem() {
  return std::make_unique<TdxIndexChangedHistoryItem>(MainPieceTable(),
                                                      FDefaultParagraphProperties.get());
}

void TdxSimpleDocumentModel::OnParagraphPropertiesChanged() {
  ResetDocumentFormattingCaches(TdxResetFormattingCacheType::Paragraph);
}

void TdxSimpleDocumentModel::SubscribeDefaultPropertiesEvents() {
  if (FDefaultCharacterProperties)
    FDefaultCharacterProperties->OnObtainAffectedRange().Add(
        this, &TdxSimpleDocumentModel::OnDefaultPropertiesObtainAffectedRange);
  if (FDefaultParagraphProperties)
    FDefaultParagraphProperties->OnObtainAffectedRange().Add(
        this, &TdxSimpleDocumentModel::OnDefaultPropertiesObtainAffectedRange);
}

void TdxSimpleDocumentModel::UnsubscribeDefaultPropertiesEvents() {
  if (FDefaultCharacterProperties)
    FDefaultCharacterProperties->OnObtainAffectedRange().Remove(
        this, &TdxSimpleDocumentModel::OnDefaultPropertiesObtainAffectedRange);
  if (FDefaultParagraphProperties)
    FDefaultParagraphProperties->OnObtainAffectedRange().Remove(
        this, &TdxSimpleDocumentModel::OnDefaultPropertiesObtainAffectedRange);
}

// A document default affects the whole document.
void TdxSimpleDocumentModel::OnDefaultPropertiesObtainAffectedRange(
    void*, TdxObtainAffectedRangeEventArgs& AArgs) {
  AArgs.SetStart(0);
  AArgs.SetEnd(MaxInt);
}

// ---- Piece tables -----------------------------------------------------------

std::vector<TdxCustomPieceTable*>
TdxSimpleDocumentModel::GetPieceTables(bool AIncludeUnreferenced) {
  std::vector<TdxCustomPieceTable*> result =
      TdxCustomDocumentModel::GetPieceTables(AIncludeUnreferenced);
  if (TdxSimplePieceTable* mainPieceTable = MainPieceTable())
    mainPieceTable->AddPieceTables(result, AIncludeUnreferenced);
  return result;
}

void TdxSimpleDocumentModel::ResetDocumentFormattingCaches(
    TdxResetFormattingCacheType AResetFormattingCacheType) {
  if (TdxFormattingCacheResetScope::Defer(this, AResetFormattingCacheType))
    return;
  for (TdxCustomPieceTable* pieceTable : GetPieceTables(true))
    if (auto simplePieceTable = dynamic_cast<TdxSimplePieceTable*>(pieceTable))
      simplePieceTable->ResetFormattingCaches(AResetFormattingCacheType);
}

bool TdxSimpleDocumentModel::ValidateActivePieceTable() {
  TdxCustomPieceTable* active = GetActivePieceTableCore();
  std::vector<TdxCustomPieceTable*> pieceTables = GetPieceTables(false);
  return std::find(pieceTables.begin(), pieceTables.end(), active) != pieceTables.end();
}

void TdxSimpleDocumentModel::ResetUncheckedSpellIntervals() {
  for (TdxCustomPieceTable* pieceTable : GetPieceTables(false))
    if (auto simplePieceTable = dynamic_cast<TdxSimplePieceTable*>(pieceTable))
      simplePieceTable->InitializeUncheckedSpellInterval();
}

void TdxSimpleDocumentModel::ResetSpellCheck(TdxCustomPieceTable* APieceTable,
                                             int32_t AStartRunIndex, int32_t AEndRunIndex,
                                             bool AFormattingOnly) {
  if (!APieceTable)
    RaiseArgumentNil(u"APieceTable");
  InBatchUpdate(*this, [&] {
    TdxDocumentModelChangeActions actions{TChangeAction::Redraw,
                                          TChangeAction::ResetSecondaryLayout,
                                          TChangeAction::ResetSelectionLayout};
    if (!AFormattingOnly)
      actions.Include(TChangeAction::ResetUncheckedIntervals);
    APieceTable->ApplyChangesCore(actions, AStartRunIndex, AEndRunIndex);
  });
}

void TdxSimpleDocumentModel::ResetSpellCheck(int32_t AStartRunIndex, int32_t AEndRunIndex,
                                             bool AFormattingOnly) {
  ResetSpellCheck(GetActivePieceTableCore(), AStartRunIndex, AEndRunIndex, AFormattingOnly);
}

// ---- Last inserted runs -----------------------------------------------------

namespace {

template <class T>
T* BoundRecord(const std::unique_ptr<T>& ARecord, TdxSimplePieceTable* APieceTable) {
  if (!ARecord)
    RaiseInternalError();
  if (ARecord->PieceTable() != APieceTable)
    ARecord->Reset(APieceTable);
  return ARecord.get();
}

} // namespace

TdxLastInsertedRunInfo*
TdxSimpleDocumentModel::GetLastInsertedRunInfo(TdxSimplePieceTable* APieceTable) {
  return BoundRecord(FLastInsertedRunInfo, APieceTable);
}

TdxLastInsertedInlinePictureRunInfo*
TdxSimpleDocumentModel::GetLastInsertedInlinePictureRunInfo(TdxSimplePieceTable* APieceTable) {
  return BoundRecord(FLastInsertedInlinePictureRunInfo, APieceTable);
}

TdxLastInsertedSeparatorRunInfo*
TdxSimpleDocumentModel::GetLastInsertedSeparatorRunInfo(TdxSimplePieceTable* APieceTable) {
  return BoundRecord(FLastInsertedSeparatorRunInfo, APieceTable);
}

void TdxSimpleDocumentModel::ReleaseSetContentHistoryItems() {
  auto history = dynamic_cast<TdxEmptyHistory*>(History());
  if (!history)
    return;
  std::vector<const TdxHistoryItem*> kept;
  AddLastInsertionHistoryItems(kept);
  history->ReleaseItems(kept);
}

void TdxSimpleDocumentModel::AddLastInsertionHistoryItems(
    std::vector<const TdxHistoryItem*>& AItems) const {
  for (const TdxLastInsertedRunInfoBase* record :
       {static_cast<const TdxLastInsertedRunInfoBase*>(FLastInsertedRunInfo.get()),
        static_cast<const TdxLastInsertedRunInfoBase*>(FLastInsertedInlinePictureRunInfo.get()),
        static_cast<const TdxLastInsertedRunInfoBase*>(FLastInsertedSeparatorRunInfo.get())})
    if (record && record->HistoryItem())
      AItems.push_back(record->HistoryItem());
}

// ---- Formatting of the input position ----------------------------------------

std::unique_ptr<TdxCharacterFormattingBase>
TdxSimpleDocumentModel::CreateEmptyCharacterFormatting() {
  return std::make_unique<TdxCharacterFormattingBase>(
      MainPieceTable(), this, Cache()->CharacterFormattingInfoCache()->DefaultItem(),
      TdxCharacterFormattingOptions::EmptyOptions());
}

std::unique_ptr<TdxParagraphFormattingBase>
TdxSimpleDocumentModel::CreateEmptyParagraphFormatting() {
  return std::make_unique<TdxParagraphFormattingBase>(
      MainPieceTable(), this, Cache()->ParagraphFormattingInfoCache()->DefaultItem(),
      TdxParagraphFormattingOptions::EmptyOptions());
}

void TdxSimpleDocumentModel::ResetCharacterFormatting(
    TdxCharacterFormattingBase* ACharacterFormatting) {
  if (!ACharacterFormatting)
    RaiseArgumentNil(u"ACharacterFormatting");
  ACharacterFormatting->ReplaceInfo(Cache()->CharacterFormattingCache()->DefaultItem()->Info(),
                                    TdxCharacterFormattingOptions::EmptyOptions());
}

void TdxSimpleDocumentModel::ResetParagraphFormatting(
    TdxParagraphFormattingBase* AParagraphFormatting) {
  if (!AParagraphFormatting)
    RaiseArgumentNil(u"AParagraphFormatting");
  AParagraphFormatting->ReplaceInfo(Cache()->ParagraphFormattingCache()->DefaultItem()->Info(),
                                    TdxParagraphFormattingOptions::EmptyOptions());
}

// ---- Pictures ---------------------------------------------------------------

std::unique_ptr<TdxOfficeImageReference>
TdxSimpleDocumentModel::CreateImage(std::unique_ptr<TdxOfficeImage>& ANativeImage) {
  if (!ANativeImage)
    RaiseArgumentNil(u"ANativeImage");
  if (!FImageCache)
    RaiseInternalError();
  int32_t crc32 = ANativeImage->CalculateCrc32();
  // Equal checksums alone do not make equal pictures: the bytes decide.
  TdxOfficeImage* cached = FImageCache->FindImage(crc32, *ANativeImage);
  if (!cached)
    cached = FImageCache->AddImage(std::move(ANativeImage), crc32);
  return std::make_unique<TdxOfficeImageReference>(FImageCache.get(), cached);
}

std::unique_ptr<TdxOfficeImageReference> TdxSimpleDocumentModel::CreateImage(Stream& AStream) {
  std::unique_ptr<TdxOfficeImage> nativeImage = TdxOfficeImage::CreateImage(AStream);
  if (!nativeImage)
    RaiseUnsupportedFormat();
  // A picture the cache did not take is freed here, also when interning
  // fails.
  return CreateImage(nativeImage);
}

// ---- Selection --------------------------------------------------------------

void TdxSimpleDocumentModel::SubscribeSelectionEvents() {
  if (FSelection)
    FSelection->Changed().Add(this, &TdxSimpleDocumentModel::OnSelectionChanged);
}

void TdxSimpleDocumentModel::UnsubscribeSelectionEvents() {
  if (FSelection)
    FSelection->Changed().Remove(this, &TdxSimpleDocumentModel::OnSelectionChanged);
}

void TdxSimpleDocumentModel::SwitchToSelectionCore(
    std::unique_ptr<TdxSimpleSelection> ANewSelection) {
  UnsubscribeSelectionEvents();
  FSelection = std::move(ANewSelection);
  SubscribeSelectionEvents();
}

void TdxSimpleDocumentModel::OnSelectionChanged(void*, TdxEventArgs&) {
  if (!FOnInnerSelectionChanged.Empty()) {
    TdxEventArgs args;
    FOnInnerSelectionChanged.Invoke(this, args);
  }
  if (IsUpdateLocked()) {
    TdxDocumentModelChangeActions actions = SelectionChangeActions;
    TdxSimpleDocumentModelDeferredChanges* deferredChanges = DeferredChanges();
    if ((deferredChanges && deferredChanges->SelectionLengthChanged()) ||
        (FSelection && FSelection->Length() > 0))
      actions.Include(TChangeAction::Redraw);
    TdxCustomPieceTable* activePieceTable = GetActivePieceTableCore();
    if (!activePieceTable)
      RaiseInternalError();
    activePieceTable->ApplyChangesCore(actions, -1, -1);
  } else if (!FOnSelectionChanged.Empty()) {
    TdxEventArgs args;
    FOnSelectionChanged.Invoke(this, args);
  }
}

// ---- Formatting-mark visibility ---------------------------------------------

void TdxSimpleDocumentModel::OnFormattingMarkVisibilityOptionsChanged(
    void*, const TdxRichEditNotificationOptionsChangedArgs& AArgs) {
  if (AArgs.Actions().Contains(TdxRichEditOptionsAction::ShowHiddenText) ||
      AArgs.Actions().Contains(TdxRichEditOptionsAction::HiddenText))
    ApplyShowHiddenText();
}

void TdxSimpleDocumentModel::ApplyShowHiddenText() {
  InBatchUpdate(*this, [&] {
    bool showHiddenText = FFormattingMarkVisibilityOptions->ShowHiddenText();
    for (TdxCustomPieceTable* pieceTable : GetPieceTables(true))
      if (auto simplePieceTable = dynamic_cast<TdxSimplePieceTable*>(pieceTable))
        simplePieceTable->SetShowHiddenText(showHiddenText);
    MainPieceTable()->ApplyChangesCore(ShowHiddenTextChangeActions, 0, MaxInt);
  });
}

// ---- Structure changes ------------------------------------------------------

#define ZENDREL_STRUCTURE_REPORT(Name, Params, Args)                                               \
  void TdxSimpleDocumentModel::On##Name ZENDREL_REPORT_PARAMS(Params) {                            \
    IgnoreReportArguments ZENDREL_REPORT_ARGS(Args);                                               \
    RaiseNotImplemented();                                                                         \
  }
#include "engine/model/StructureReports.def"

} // namespace zendrel
