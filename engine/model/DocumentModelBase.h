// The base of every document model: batch updates with the undo transaction
// they open and close, services, unit and layout converters, the layout unit
// and its font cache, content types and sections. The simple and the full
// model add content, styles and the change notification of the views.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/BatchUpdateHelper.h"
#include "engine/base/DocumentFormat.h"
#include "engine/base/ServiceManager.h"
#include "engine/model/DocumentHelpers.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelChangeActions.h"
#include "platform/core/Construct.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectList.h"
#include "platform/drawing/Dpi.h"

namespace zendrel {

class IdxDocumentExportManagerService;
class IdxDocumentImportManagerService;
class IdxStylesContainer;
class TdxContentTypeBase;
class TdxCustomDocumentCapabilitiesOptions;
class TdxCustomDocumentModel;
class TdxCustomSection;
class TdxCustomSectionCollection;
class TdxDocumentLayoutUnitConverter;
class TdxDocumentModelUnitConverter;
class TdxDocumentModelUnitToLayoutUnitConverter;
class TdxFontCache;
class TdxRichEditNotificationOptionsChangedArgs;
class TdxSimpleDocumentCache;
class TdxRichEditSpellCheckerManager;
class TdxSectionPropertyModifierBase;
enum class TdxDocumentModelChangeType : uint8_t;

// Which cached formatting indexes a reset drops.
enum class TdxResetFormattingCacheType : uint8_t { Character, Paragraph, All };

// Gives the fonts for measuring.
class IdxFontsContainer : public virtual IInterface {
public:
  virtual TdxFontCache* FontCache() = 0;
};

// The formatting caches of a model.
class TdxCustomDocumentCache {
public:
  TdxCustomDocumentCache() = default;
  TdxCustomDocumentCache(const TdxCustomDocumentCache&) = delete;
  TdxCustomDocumentCache& operator=(const TdxCustomDocumentCache&) = delete;
  virtual ~TdxCustomDocumentCache();

  virtual void Initialize(TdxCustomDocumentModel* ADocumentModel) = 0;
  // Back to the state Initialize left, when that state would be made the
  // same again; otherwise false, and nothing changed.
  virtual bool DiscardAddedItems() { return false; }
  // The items made so far become the ones DiscardItemsAfterCheckpoint keeps.
  virtual void MarkCheckpoint() {}
  // Back to the state MarkCheckpoint saw, on the same terms as
  // DiscardAddedItems; false, and nothing changed, without a checkpoint.
  virtual bool DiscardItemsAfterCheckpoint() { return false; }
  // This cache as the simple model's kind, or null. Every formatting holder
  // asks it for each value it reads or writes, so it must not cost a
  // dynamic_cast.
  virtual TdxSimpleDocumentCache* AsSimpleDocumentCache() { return nullptr; }
};

// What a model collects during its outermost batch update. It exists from
// the first BeginUpdate to the last EndUpdate.
class TdxCustomDocumentModelDeferredChanges : public NonCountedObject {
public:
  explicit TdxCustomDocumentModelDeferredChanges(TdxCustomDocumentModel* ADocumentModel)
      : FDocumentModel(ADocumentModel) {}
  TdxCustomDocumentModelDeferredChanges(const TdxCustomDocumentModelDeferredChanges&) = delete;
  TdxCustomDocumentModelDeferredChanges&
  operator=(const TdxCustomDocumentModelDeferredChanges&) = delete;
  ~TdxCustomDocumentModelDeferredChanges() override;

  TdxCustomDocumentModel* DocumentModel() const { return FDocumentModel; }
  bool IsSetContentMode() const { return FIsSetContentMode; }
  void SetIsSetContentMode(bool AValue) { FIsSetContentMode = AValue; }
  bool SuppressSyntaxHighlight() const { return FSuppressSyntaxHighlight; }
  void SetSuppressSyntaxHighlight(bool AValue) { FSuppressSyntaxHighlight = AValue; }

private:
  TdxCustomDocumentModel* FDocumentModel;
  bool FIsSetContentMode = false;
  bool FSuppressSyntaxHighlight = false;
};

// Page margins for a document shown as a web page, in model units.
class TdxWebSettings {
public:
  int32_t LeftMargin() const { return FLeftMargin; }
  void SetLeftMargin(int32_t AValue) { FLeftMargin = AValue; }
  int32_t TopMargin() const { return FTopMargin; }
  void SetTopMargin(int32_t AValue) { FTopMargin = AValue; }
  int32_t RightMargin() const { return FRightMargin; }
  void SetRightMargin(int32_t AValue) { FRightMargin = AValue; }
  int32_t BottomMargin() const { return FBottomMargin; }
  void SetBottomMargin(int32_t AValue) { FBottomMargin = AValue; }
  // Any margin set (not 0).
  bool IsBodyMarginsSet() const {
    return FLeftMargin != 0 || FTopMargin != 0 || FRightMargin != 0 || FBottomMargin != 0;
  }

private:
  int32_t FLeftMargin = 0;
  int32_t FTopMargin = 0;
  int32_t FRightMargin = 0;
  int32_t FBottomMargin = 0;
};

// Types other parts of the engine name or keep in lists before they carry
// anything of their own.
class TdxComment {
public:
  virtual ~TdxComment() = default;
};
class TdxCommentViewInfo {
public:
  virtual ~TdxCommentViewInfo() = default;
};
class TdxCustomMarkBoxCalculator {
public:
  virtual ~TdxCustomMarkBoxCalculator() = default;
};
class IdxHoverLayoutItem {
public:
  virtual ~IdxHoverLayoutItem() = default;
};
using TdxCommentList = std::vector<TdxComment*>;

// Models are created with Construct<T>(...): the parts of construction that
// call virtual operations run in AfterConstruction. The owner frees the
// model; interface references do not count.
class TdxCustomDocumentModel : public TdxDpiSupport,
                               public NonCountedObject,
                               public IdxFontsContainer,
                               public IdxServiceContainer,
                               public IdxBatchUpdateHandler,
                               public IdxBatchUpdatable,
                               public IdxDocumentHistoryOwner {
public:
  TdxCustomDocumentModel(ConstructKey AKey, float ADpiX, float ADpiY);
  // At the screen DPI of the program (GetDpiX, GetDpiY).
  explicit TdxCustomDocumentModel(ConstructKey AKey);
  TdxCustomDocumentModel(const TdxCustomDocumentModel&) = delete;
  TdxCustomDocumentModel& operator=(const TdxCustomDocumentModel&) = delete;
  ~TdxCustomDocumentModel() override;

  // The virtual part of construction (AfterConstructionCore), then
  // Initialize. A derived level with set-up of its own between the two
  // overrides this.
  virtual void AfterConstruction();

  // The screen resolution all models share; a host sets it at start-up.
  static float GetDpi();
  static float GetDpiX();
  static float GetDpiY();

  // ---- Batch updates ----
  void BeginUpdate() override;
  void EndUpdate() override;
  // Closes a level like EndUpdate: nothing is rolled back.
  void CancelUpdate() override;
  bool IsUpdateLocked() override;
  // Also true while the first-begin or a last-end call-back runs.
  bool IsUpdateLockedOrOverlapped() const;
  TdxBatchUpdateHelper* BatchUpdateHelper() override { return FBatchUpdateHelper.get(); }

  void OnFirstBeginUpdate() override;
  void OnBeginUpdate() override;
  void OnEndUpdate() override;
  void OnLastEndUpdate() override;
  void OnCancelUpdate() override;
  void OnLastCancelUpdate() override;

  // ---- Services ----
  using IdxServiceProvider::GetService;
  // Null without a service manager; the other operations then do nothing.
  IntfPtr<IInterface> GetService(const Guid& AServiceType) override;
  void AddService(const Guid& AServiceType, IInterface* AServiceInstance) override;
  void AddService(const Guid& AServiceType, IInterface* AServiceInstance, bool APromote) override;
  void AddService(const Guid& AServiceType, IdxServiceCreatorCallback* ACallback) override;
  void AddService(const Guid& AServiceType, IdxServiceCreatorCallback* ACallback,
                  bool APromote) override;
  void RemoveService(const Guid& AServiceType) override;
  void RemoveService(const Guid& AServiceType, bool APromote) override;

  // ---- Properties ----
  TdxCustomDocumentCache* Cache() const { return FCache.get(); }
  // The model's styles, or null for a model without them. Runs and
  // paragraphs ask it for every style they read: a cross-cast through the
  // model's many interfaces costs far more than the call.
  virtual IdxStylesContainer* StylesContainer();
  TdxCustomDocumentModelDeferredChanges* DeferredChanges() const { return FDeferredChanges.get(); }
  TdxCustomDocumentCapabilitiesOptions* DocumentCapabilities() const {
    return FDocumentCapabilities.get();
  }
  // Copies the values of AValue into the model's own capabilities.
  void SetDocumentCapabilities(const TdxCustomDocumentCapabilitiesOptions* AValue);
  bool EnableFieldNames() const { return false; }
  int32_t MaxFieldSwitchLength() const { return 2; }
  // The shared font cache of the layout unit at the program's screen DPI,
  // fetched on first use (possibly by the layout worker).
  TdxFontCache* FontCache() override;
  TdxDocumentHistory* History() const { return FHistory.get(); }
  bool IsDestroying() const { return FIsDestroying; }
  TdxDocumentLayoutUnit LayoutUnit() const { return FLayoutUnit; }
  void SetLayoutUnit(TdxDocumentLayoutUnit AValue);
  TdxDocumentLayoutUnitConverter* LayoutUnitConverter() const { return FLayoutUnitConverter.get(); }
  TdxDocumentModelUnitToLayoutUnitConverter* ToDocumentLayoutUnitConverter() const {
    return FToDocumentLayoutUnitConverter.get();
  }
  TdxDocumentModelUnitConverter* UnitConverter() const { return FUnitConverter.get(); }
  TdxCustomSectionCollection* Sections() const { return FSections.get(); }
  // Every content type of the model; null before the document objects are
  // created and after they are destroyed.
  const ObjectList<TdxContentTypeBase>* ContentTypes() const { return FContentTypes.get(); }
  // Takes the content type out of the list and hands it to the caller (null
  // when it is not there).
  std::unique_ptr<TdxContentTypeBase> ExtractContentType(const TdxContentTypeBase* AContentType);
  // Raised with the model as sender and empty arguments.
  TdxEvent& LayoutUnitChanged() { return FLayoutUnitChanged; }

  // The main piece table.
  TdxCustomPieceTable* MainPart() override = 0;

  // ---- Operations ----
  // The index of the section holding the position; a position after every
  // section gives the last section, any other uncovered position -1.
  // AStrictSearch has no effect.
  int32_t FindSectionIndex(int32_t ALogPosition, bool AStrictSearch = false);
  void ClearDocument();
  void BeginSuppressPerformLayout() { ++FSuppressPerformLayoutCount; }
  void EndSuppressPerformLayout() { --FSuppressPerformLayoutCount; }
  bool SuppressPerformLayout() const { return FSuppressPerformLayoutCount != 0; }

  virtual std::unique_ptr<TdxDocumentImportHelper> CreateDocumentImportHelper() = 0;
  virtual std::unique_ptr<TdxDocumentExportHelper>
  CreateDocumentExportHelper(TdxRichEditDocumentFormat ADocumentFormat) = 0;
  virtual std::unique_ptr<TdxRichEditSpellCheckerManager>
  CreateEmptySpellCheckerManager(TdxCustomPieceTable* APieceTable) = 0;
  // The registered services, or null; the service registry keeps them.
  virtual IdxDocumentImportManagerService* GetImportManagerService() = 0;
  virtual IdxDocumentExportManagerService* GetExportManagerService() = 0;
  // Returns the item.
  virtual TdxHistoryItem* AddHistoryItem(std::unique_ptr<TdxHistoryItem> AItem) = 0;
  virtual TdxRichEditDocumentFormat AutodetectDocumentFormat(const String& AFileName,
                                                             bool AUseFormatFallback) = 0;
  virtual void ApplyChanges(TdxCustomPieceTable* APieceTable,
                            TdxDocumentModelChangeType AChangeType, int32_t AStartRunIndex,
                            int32_t AEndRunIndex) = 0;
  virtual void ApplyChangesCore(TdxCustomPieceTable* APieceTable,
                                const TdxDocumentModelChangeActions& AActions,
                                int32_t AStartRunIndex, int32_t AEndRunIndex) = 0;
  virtual void ApplySectionFormatting(int32_t ALogPositionStart, int32_t ALength,
                                      TdxSectionPropertyModifierBase* AModifier) = 0;
  virtual std::unique_ptr<TdxCustomPieceTable>
  CreatePieceTable(TdxContentTypeBase* AContentType) = 0;
  void ResetMerging() override {}
  virtual void Redo();
  virtual void Undo();
  // A new list; the piece tables stay the model's.
  virtual std::vector<TdxCustomPieceTable*> GetPieceTables(bool AIncludeUnreferenced);
  virtual void
  ResetDocumentFormattingCaches(TdxResetFormattingCacheType AResetFormattingCacheType) = 0;
  virtual std::unique_ptr<TdxCustomSection> CreateSection() = 0;
  virtual void SetActivePieceTable(TdxCustomPieceTable* APieceTable);
  // Replace the history by an empty one (content replacement) or by a new
  // normal one. With ADisposeHistory the old history is unsubscribed first.
  virtual void SwitchToEmptyHistory(bool ADisposeHistory);
  virtual void SwitchToNormalHistory(bool ADisposeHistory);
  virtual int32_t LookupSectionIndexByParagraphIndex(int32_t AParagraphIndex) = 0;
  // The index in ATarget of the numbering list that stands for this model's
  // list ASourceListIndex, the list copied there when needed (looking among
  // ATarget's lists up to AMaxNumberingListIndex). A model without numbering
  // lists answers -1.
  virtual int32_t GetNumberingListIndex(TdxCustomDocumentModel* ATarget, int32_t ASourceListIndex,
                                        int32_t AMaxNumberingListIndex) {
    (void)ATarget;
    (void)ASourceListIndex;
    (void)AMaxNumberingListIndex;
    return -1;
  }

protected:
  // Layout unit, service manager, unit converter and layout converters.
  virtual void AfterConstructionCore();
  // Sets IsDestroying, then Dispose and DestroyDocumentObjects. The most
  // derived model calls it first in its destructor, so that the overrides
  // take part; the base destructor calls it again, which does nothing then.
  void BeforeDestruction();

  virtual TdxDocumentLayoutUnit GetDefaultLayoutUnit() const {
    return TdxDocumentLayoutUnit::Document;
  }
  virtual std::unique_ptr<TdxDocumentModelUnitConverter> CreateDocumentModelUnitConverter();
  virtual std::unique_ptr<TdxCustomDocumentModelDeferredChanges> CreateDeferredChanges() = 0;
  virtual std::unique_ptr<TdxServiceManager> CreateServiceManager();
  virtual std::unique_ptr<TdxCustomSectionCollection> CreateSectionCollection() = 0;
  // Recreates the two layout converters, then raises LayoutUnitChanged.
  virtual void OnLayoutUnitChanged();
  virtual void DisposeCore();
  virtual void Dispose();
  virtual void CreateDocumentObjects();
  virtual void DestroyDocumentObjects();
  virtual void Initialize();
  virtual void CreateOptions();
  virtual void SubscribeOptionsEvents();
  virtual void SubscribeDocumentObjectsEvents() {}
  virtual std::unique_ptr<TdxCustomDocumentCapabilitiesOptions> CreateDocumentCapabilities() = 0;
  virtual std::unique_ptr<TdxCustomDocumentCache> CreateDocumentCache() = 0;
  virtual void BeforeClearDocument() {}
  virtual void AfterClearDocument() {}
  // A fresh cache and no sections.
  virtual void ClearDocumentContent();
  // Whether this clear may keep the styles it would make again, as nothing
  // has reached them since they were made: the cache then goes back to its
  // checkpoint, the items those styles index, instead of its initial items.
  virtual bool MayKeepStylesAtClear() const { return false; }
  // Whether the clear under way kept the cache's checkpoint, so that the
  // styles made with it may stay.
  bool CacheKeptCheckpointAtClear() const { return FCacheKeptCheckpointAtClear; }
  virtual std::unique_ptr<TdxDocumentHistory> CreateDocumentHistory();
  virtual void DisposeHistory();
  virtual void SubscribeHistoryEvents();
  virtual void UnsubscribeHistoryEvents();
  virtual void OnHistoryOperationCompleted(void* ASender, TdxEventArgs& AArgs) = 0;
  virtual void OnHistoryModifiedChanged(void* ASender, TdxEventArgs& AArgs) = 0;
  // Closes the transaction, then frees the deferred changes (also when
  // closing raises).
  virtual void OnLastEndUpdateCore();
  // The end of the outermost batch: DeferredChanges is null again.
  void FreeDeferredChanges() { FDeferredChanges.reset(); }
  virtual void ClearDocumentCore();
  virtual TdxCustomPieceTable* GetActivePieceTableCore();

  // Undo capability changes bring a new history, at the end of the batch
  // when one is open.
  void OnDocumentCapabilitiesChanged(void* ASender,
                                     const TdxRichEditNotificationOptionsChangedArgs& AArgs);

private:
  friend class TdxContentTypeBase;

  void AddContentType(std::unique_ptr<TdxContentTypeBase> AContentType);
  void CreateLayoutConverters();
  // The last end of a batch, then the history switch the batch held back.
  void EndBatchAndSwitchPendingHistory();
  void SwitchPendingHistory();
  // The history; a batch update or an undo step without one is a broken
  // invariant (internal error).
  TdxDocumentHistory& CheckedHistory() const;

  std::unique_ptr<TdxBatchUpdateHelper> FBatchUpdateHelper;
  std::unique_ptr<TdxCustomDocumentCache> FCache;
  bool FCacheKeptCheckpointAtClear = false;
  std::unique_ptr<ObjectList<TdxContentTypeBase>> FContentTypes;
  std::unique_ptr<TdxCustomDocumentModelDeferredChanges> FDeferredChanges;
  std::unique_ptr<TdxCustomDocumentCapabilitiesOptions> FDocumentCapabilities;
  std::unique_ptr<TdxServiceManager> FServiceManager;
  std::unique_ptr<TdxDocumentHistory> FHistory;
  // The undo capability changed inside a batch.
  bool FHistorySwitchPending = false;
  bool FIsDestroying = false;
  std::unique_ptr<TdxDocumentModelUnitConverter> FUnitConverter;
  std::unique_ptr<TdxDocumentModelUnitToLayoutUnitConverter> FToDocumentLayoutUnitConverter;
  std::unique_ptr<TdxDocumentLayoutUnitConverter> FLayoutUnitConverter;
  TdxDocumentLayoutUnit FLayoutUnit = TdxDocumentLayoutUnit::Document;
  TdxEvent FLayoutUnitChanged;
  std::unique_ptr<TdxCustomSectionCollection> FSections;
  int32_t FSuppressPerformLayoutCount = 0;
  // Not owned: the font-cache manager keeps it.
  std::atomic<TdxFontCache*> FCurrentFontCache{nullptr};
};

} // namespace zendrel
