/*
 * Runs the life of a document model in two phases: the constructors set up only the batch helper,
 * and AfterConstruction then calls the virtual factories for services, converters, options and
 * sections. Nested updates pass through the batch helper, which calls back into the On... methods
 * to open and close history transactions. A change of the undo capability replaces the history at
 * once, or after the outermost batch when one is open. The history comes from the two Switch
 * methods and the cache from ClearDocumentContent, so both are null until those have run. Teardown
 * frees history, cache and options before sections and content types.
 */
#include "engine/model/DocumentModelBase.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/StyleBase.h"
#include "engine/model/ContentType.h"
#include "engine/model/CustomSection.h"
#include "engine/model/ModelChangeSerial.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTableBase.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/BinarySearch.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/FontCache.h"

namespace zendrel {

TdxCustomDocumentCache::~TdxCustomDocumentCache() = default;

TdxCustomDocumentModelDeferredChanges::~TdxCustomDocumentModelDeferredChanges() = default;

IdxStylesContainer* TdxCustomDocumentModel::StylesContainer() {
  return dynamic_cast<IdxStylesContainer*>(this);
}

// ---- Construction and destruction -------------------------------------------

TdxCustomDocumentModel::TdxCustomDocumentModel(ConstructKey, float ADpiX, float ADpiY)
    : TdxDpiSupport(ADpiX, ADpiY), FBatchUpdateHelper(std::make_unique<TdxBatchUpdateHelper>(
                                       this, TdxBatchUpdateHelper::TLifetimeStrategy::Persistent)) {
}

TdxCustomDocumentModel::TdxCustomDocumentModel(ConstructKey AKey)
    : TdxCustomDocumentModel(AKey, GetDpiX(), GetDpiY()) {}

// Virtual calls made from here reach only this class's versions, as the derived parts are already
// gone. The services, batch helper and converters outlive Dispose and DestroyDocumentObjects, so
// code run by those two can still use them.
TdxCustomDocumentModel::~TdxCustomDocumentModel() {
  BeforeDestruction();
  FServiceManager.reset();
  FBatchUpdateHelper.reset();
  FLayoutUnitConverter.reset();
  FToDocumentLayoutUnitConverter.reset();
  FUnitConverter.reset();
}

void TdxCustomDocumentModel::AfterConstruction() {
  AfterConstructionCore();
  Initialize();
}

// The order matters: CreateLayoutConverters reads FLayoutUnit and raises an internal error when
// FUnitConverter is not there yet.
void TdxCustomDocumentModel::AfterConstructionCore() {
  FLayoutUnit = GetDefaultLayoutUnit();
  FServiceManager = CreateServiceManager();
  FUnitConverter = CreateDocumentModelUnitConverter();
  CreateLayoutConverters();
}

void TdxCustomDocumentModel::BeforeDestruction() {
  if (FIsDestroying)
    return;
  // Set before anything is freed, so that code running during the teardown can see it through
  // IsDestroying.
  FIsDestroying = true;
  Dispose();
  DestroyDocumentObjects();
}

void TdxCustomDocumentModel::Dispose() {
  DisposeCore();
}

void TdxCustomDocumentModel::DisposeCore() {
  if (FHistory) {
    // The handlers come off while the history still exists, so freeing it cannot call back into
    // the model through them.
    UnsubscribeHistoryEvents();
    FHistory.reset();
  }
  FCache.reset();
  if (FDocumentCapabilities) {
    FDocumentCapabilities->Changed().Remove(this,
                                            &TdxCustomDocumentModel::OnDocumentCapabilitiesChanged);
    FDocumentCapabilities.reset();
  }
}

void TdxCustomDocumentModel::Initialize() {
  CreateOptions();
  CreateDocumentObjects();
}

void TdxCustomDocumentModel::CreateOptions() {
  FDocumentCapabilities = CreateDocumentCapabilities();
}

// Until this has run, a changed capability does not reach OnDocumentCapabilitiesChanged and the
// history stays as it is. Initialize at this level does not call it.
void TdxCustomDocumentModel::SubscribeOptionsEvents() {
  if (FDocumentCapabilities)
    FDocumentCapabilities->Changed().Add(this,
                                         &TdxCustomDocumentModel::OnDocumentCapabilitiesChanged);
}

void TdxCustomDocumentModel::CreateDocumentObjects() {
  FContentTypes = std::make_unique<ObjectList<TdxContentTypeBase>>();
  FSections = CreateSectionCollection();
}

void TdxCustomDocumentModel::DestroyDocumentObjects() {
  FSections.reset();
  // The list is out of the model before it frees the content types, so that
  // none of them removes itself from a list that is being destroyed.
  std::unique_ptr<ObjectList<TdxContentTypeBase>> contentTypes = std::move(FContentTypes);
  // FContentTypes is already null here, so a content type that calls ExtractContentType from its
  // destructor gets null back.
  contentTypes.reset();
}

// ---- Screen DPI -------------------------------------------------------------

float TdxCustomDocumentModel::GetDpi() {
  return ProgramDpiX();
}

float TdxCustomDocumentModel::GetDpiX() {
  return ProgramDpiX();
}

float TdxCustomDocumentModel::GetDpiY() {
  return ProgramDpiY();
}

// ---- Batch updates ----------------------------------------------------------

void TdxCustomDocumentModel::BeginUpdate() {
  NoteModelChange();
  FBatchUpdateHelper->BeginUpdate();
}

void TdxCustomDocumentModel::EndUpdate() {
  NoteModelChange();
  FBatchUpdateHelper->EndUpdate();
}

void TdxCustomDocumentModel::CancelUpdate() {
  FBatchUpdateHelper->CancelUpdate();
}

bool TdxCustomDocumentModel::IsUpdateLocked() {
  return FBatchUpdateHelper->IsUpdateLocked();
}

bool TdxCustomDocumentModel::IsUpdateLockedOrOverlapped() const {
  return FBatchUpdateHelper->IsUpdateLocked() || FBatchUpdateHelper->OverlappedTransaction();
}

// Neither construction nor Initialize makes a history at this level: one of the Switch methods has
// to run before the first BeginUpdate, Undo or Redo.
TdxDocumentHistory& TdxCustomDocumentModel::CheckedHistory() const {
  if (!FHistory)
    RaiseInternalError();
  return *FHistory;
}

// Opens one transaction, which OnLastEndUpdateCore closes; OnBeginUpdate is balanced in the same
// way by OnEndUpdate or OnCancelUpdate. The deferred changes come first, so they exist by the time
// the transaction starts.
void TdxCustomDocumentModel::OnFirstBeginUpdate() {
  FDeferredChanges = CreateDeferredChanges();
  CheckedHistory().BeginTransaction();
}

void TdxCustomDocumentModel::OnBeginUpdate() {
  CheckedHistory().BeginTransaction();
}

void TdxCustomDocumentModel::OnEndUpdate() {
  CheckedHistory().EndTransaction();
}

void TdxCustomDocumentModel::OnCancelUpdate() {
  CheckedHistory().EndTransaction();
}

void TdxCustomDocumentModel::OnLastEndUpdate() {
  EndBatchAndSwitchPendingHistory();
}

void TdxCustomDocumentModel::OnLastCancelUpdate() {
  EndBatchAndSwitchPendingHistory();
}

// The switch runs whether or not the commit raises; otherwise a pending switch would stay behind
// and the model would keep a history that no longer fits its undo capability.
void TdxCustomDocumentModel::EndBatchAndSwitchPendingHistory() {
  try {
    OnLastEndUpdateCore();
  } catch (...) {
    // The first error is the one to report.
    try {
      SwitchPendingHistory();
    } catch (...) {
    }
    throw;
  }
  // Only now is the outer transaction closed on the old history, so replacing that history leaves
  // no transaction half open.
  SwitchPendingHistory();
}

void TdxCustomDocumentModel::SwitchPendingHistory() {
  if (!FHistorySwitchPending)
    return;
  // Cleared before the switch, so that a switch that raises is not tried again at the end of the
  // next batch.
  FHistorySwitchPending = false;
  SwitchToNormalHistory(false);
}

void TdxCustomDocumentModel::OnLastEndUpdateCore() {
  // A handler of the commit may raise; the batch is over all the same, and
  // the next one starts with fresh deferred changes.
  try {
    // The deferred changes are still alive during the commit, so handlers it runs can read them
    // through DeferredChanges.
    CheckedHistory().EndTransaction();
  } catch (...) {
    FDeferredChanges.reset();
    throw;
  }
  FDeferredChanges.reset();
}

// ---- Services ---------------------------------------------------------------

std::unique_ptr<TdxServiceManager> TdxCustomDocumentModel::CreateServiceManager() {
  return std::make_unique<TdxServiceManager>();
}

IntfPtr<IInterface> TdxCustomDocumentModel::GetService(const Guid& AServiceType) {
  // There is no manager before AfterConstructionCore has run or once the destructor has released
  // it.
  if (!FServiceManager)
    return nullptr;
  return FServiceManager->GetService(AServiceType);
}

void TdxCustomDocumentModel::AddService(const Guid& AServiceType, IInterface* AServiceInstance) {
  if (FServiceManager)
    FServiceManager->AddService(AServiceType, AServiceInstance);
}

void TdxCustomDocumentModel::AddService(const Guid& AServiceType, IInterface* AServiceInstance,
                                        bool APromote) {
  if (FServiceManager)
    FServiceManager->AddService(AServiceType, AServiceInstance, APromote);
}

void TdxCustomDocumentModel::AddService(const Guid& AServiceType,
                                        IdxServiceCreatorCallback* ACallback) {
  if (FServiceManager)
    FServiceManager->AddService(AServiceType, ACallback);
}

void TdxCustomDocumentModel::AddService(const Guid& AServiceType,
                                        IdxServiceCreatorCallback* ACallback, bool APromote) {
  if (FServiceManager)
    FServiceManager->AddService(AServiceType, ACallback, APromote);
}

void TdxCustomDocumentModel::RemoveService(const Guid& AServiceType) {
  if (FServiceManager)
    FServiceManager->RemoveService(AServiceType);
}

void TdxCustomDocumentModel::RemoveService(const Guid& AServiceType, bool APromote) {
  if (FServiceManager)
    FServiceManager->RemoveService(AServiceType, APromote);
}

// ---- Units, layout unit and fonts -------------------------------------------

std::unique_ptr<TdxDocumentModelUnitConverter>
TdxCustomDocumentModel::CreateDocumentModelUnitConverter() {
  return std::make_unique<TdxDocumentModelUnitTwipsConverter>(FScreenDpiX, FScreenDpiY);
}

void TdxCustomDocumentModel::CreateLayoutConverters() {
  if (!FUnitConverter)
    RaiseInternalError();
  FToDocumentLayoutUnitConverter.reset();
  FToDocumentLayoutUnitConverter = FUnitConverter->CreateConverterToLayoutUnits(FLayoutUnit);
  FLayoutUnitConverter.reset();
  FLayoutUnitConverter = std::make_unique<TdxDocumentLayoutUnitConverter>(FLayoutUnit, FScreenDpi);
}

void TdxCustomDocumentModel::SetLayoutUnit(TdxDocumentLayoutUnit AValue) {
  if (FLayoutUnit == AValue)
    return;
  // The new unit is stored first because both FontCache and CreateLayoutConverters read it.
  FLayoutUnit = AValue;
  // The manager keeps the cache: dropping the reference frees nothing.
  FCurrentFontCache.store(nullptr, std::memory_order_release);
  OnLayoutUnitChanged();
}

// The converters are rebuilt before the event, so handlers already see those of the new unit.
void TdxCustomDocumentModel::OnLayoutUnitChanged() {
  CreateLayoutConverters();
  if (FLayoutUnitChanged.Empty())
    return;
  TdxEventArgs args;
  FLayoutUnitChanged.Invoke(this, args);
}

TdxFontCache* TdxCustomDocumentModel::FontCache() {
  // The acquire load pairs with the release store below: a thread that sees the pointer also sees
  // the cache behind it as the storing thread did. Two threads may both find null and both ask the
  // manager.
  TdxFontCache* result = FCurrentFontCache.load(std::memory_order_acquire);
  if (!result) {
    result = TdxFontCacheManager::GetFontCache(FLayoutUnit, GetDpi());
    FCurrentFontCache.store(result, std::memory_order_release);
  }
  return result;
}

// ---- Options ----------------------------------------------------------------

void TdxCustomDocumentModel::SetDocumentCapabilities(
    const TdxCustomDocumentCapabilitiesOptions* AValue) {
  if (!FDocumentCapabilities)
    RaiseInternalError();
  // Assigning into the existing object keeps it, and the handlers subscribed to it, in place.
  FDocumentCapabilities->Assign(AValue);
}

void TdxCustomDocumentModel::OnDocumentCapabilitiesChanged(
    void*, const TdxRichEditNotificationOptionsChangedArgs& AArgs) {
  if (!AArgs.Actions().Contains(TdxRichEditOptionsAction::Undo))
    return;
  // The open batch opened its transactions on the present history and
  // closes them there: the new history starts when the batch is over.
  if (IsUpdateLocked())
    FHistorySwitchPending = true;
  else
    SwitchToNormalHistory(false);
}

// ---- Content types and sections ---------------------------------------------

void TdxCustomDocumentModel::AddContentType(std::unique_ptr<TdxContentTypeBase> AContentType) {
  if (!FContentTypes)
    RaiseInternalError();
  FContentTypes->Add(std::move(AContentType));
}

std::unique_ptr<TdxContentTypeBase>
TdxCustomDocumentModel::ExtractContentType(const TdxContentTypeBase* AContentType) {
  if (!FContentTypes)
    return nullptr;
  return FContentTypes->Extract(AContentType);
}

// Needs sections sorted by position, with paragraph indexes valid in the main part. With sections
// covering 0 to 9 and 10 to 24, position 12 compares -1 and then 0, giving index 1. Position 30
// lies after both, so the search returns ~2 and the result is the last index, 1. Position -1
// returns ~0 and the result is -1.
int32_t TdxCustomDocumentModel::FindSectionIndex(int32_t ALogPosition, bool) {
  if (!FSections)
    RaiseInternalError();
  const int32_t count = FSections->Count();
  if (count == 0)
    return -1;
  TdxCustomPieceTable* mainPart = MainPart();
  if (!mainPart)
    RaiseInternalError();
  const TdxParagraphBaseCollection* paragraphs = mainPart->Paragraphs();
  // 1: the section lies after the position, 0: it holds it, -1: it lies
  // before it.
  auto compare = [&](const TdxCustomSection* ASection) {
    const TdxParagraphBase* first = paragraphs->GetItemBase(ASection->FirstParagraphIndex());
    if (ALogPosition < first->LogPosition())
      return 1;
    const TdxParagraphBase* last = paragraphs->GetItemBase(ASection->LastParagraphIndex());
    // The equality lets a section of zero length hold its own start: with start 10 and length 0,
    // the test 10 < 10 alone would fail. The sum is taken in 64 bits so that a position near the
    // 32-bit limit cannot overflow.
    if (ALogPosition == first->LogPosition() ||
        ALogPosition < int64_t(last->LogPosition()) + last->Length())
      return 0;
    return -1;
  };
  const int32_t index =
      BinarySearchIndex(count, [&](int32_t AIndex) { return compare((*FSections)[AIndex]); });
  if (index >= 0)
    return index;
  return ~index == count ? count - 1 : -1;
}

void TdxCustomDocumentModel::ClearDocument() {
  BeforeClearDocument();
  ClearDocumentCore();
  AfterClearDocument();
}

void TdxCustomDocumentModel::ClearDocumentCore() {
  ClearDocumentContent();
}

void TdxCustomDocumentModel::ClearDocumentContent() {
  if (!FSections)
    RaiseInternalError();
  // Making the caches' initial items again is a good part of a clear: a
  // cache that can go back to them is kept, and to the items of the styles
  // the clear keeps when it keeps them.
  FCacheKeptCheckpointAtClear =
      FCache && MayKeepStylesAtClear() && FCache->DiscardItemsAfterCheckpoint();
  // Three outcomes, cheapest first: the checkpoint was kept, the added items were discarded, or a
  // new cache is made. A first clear has no cache and so takes the last way.
  if (!FCacheKeptCheckpointAtClear && (!FCache || !FCache->DiscardAddedItems())) {
    FCache.reset();
    FCache = CreateDocumentCache();
    if (!FCache)
      RaiseInternalError();
    // Initialize runs with the cache already stored, so it can reach it through the model's
    // Cache().
    FCache->Initialize(this);
  }
  FSections->Clear();
}

std::vector<TdxCustomPieceTable*> TdxCustomDocumentModel::GetPieceTables(bool) {
  return {};
}

// At this level the main part is the active piece table, and SetActivePieceTable ignores its
// argument.
TdxCustomPieceTable* TdxCustomDocumentModel::GetActivePieceTableCore() {
  return MainPart();
}

void TdxCustomDocumentModel::SetActivePieceTable(TdxCustomPieceTable*) {}

// ---- History ----------------------------------------------------------------

std::unique_ptr<TdxDocumentHistory> TdxCustomDocumentModel::CreateDocumentHistory() {
  return std::make_unique<TdxDocumentHistory>(this);
}

void TdxCustomDocumentModel::DisposeHistory() {
  if (!FHistory)
    return;
  UnsubscribeHistoryEvents();
  FHistory.reset();
}

void TdxCustomDocumentModel::SubscribeHistoryEvents() {
  if (!FHistory)
    return;
  FHistory->OperationCompleted().Add(this, &TdxCustomDocumentModel::OnHistoryOperationCompleted);
  FHistory->ModifiedChanged().Add(this, &TdxCustomDocumentModel::OnHistoryModifiedChanged);
}

// Has to mirror SubscribeHistoryEvents: a handler added there needs its removal here.
void TdxCustomDocumentModel::UnsubscribeHistoryEvents() {
  if (!FHistory)
    return;
  FHistory->OperationCompleted().Remove(this, &TdxCustomDocumentModel::OnHistoryOperationCompleted);
  FHistory->ModifiedChanged().Remove(this, &TdxCustomDocumentModel::OnHistoryModifiedChanged);
}

void TdxCustomDocumentModel::SwitchToEmptyHistory(bool ADisposeHistory) {
  if (ADisposeHistory)
    DisposeHistory();
  // The old history is freed before the new one is made, so History() is null in between and stays
  // null if making the new one raises.
  FHistory.reset();
  // Made directly and not through CreateDocumentHistory, so an override of that factory affects
  // normal histories only.
  FHistory = std::make_unique<TdxEmptyHistory>(this);
  SubscribeHistoryEvents();
}

void TdxCustomDocumentModel::SwitchToNormalHistory(bool ADisposeHistory) {
  if (ADisposeHistory)
    DisposeHistory();
  FHistory.reset();
  FHistory = CreateDocumentHistory();
  if (!FHistory)
    RaiseInternalError();
  // Merging is reset once the new history is in place and before its events are connected.
  // ResetMerging does nothing at this level; a derived model may override it.
  ResetMerging();
  SubscribeHistoryEvents();
}

void TdxCustomDocumentModel::Undo() {
  CheckedHistory().Undo();
}

void TdxCustomDocumentModel::Redo() {
  CheckedHistory().Redo();
}

} // namespace zendrel
