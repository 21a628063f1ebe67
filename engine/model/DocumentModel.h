// The full document model. Every edit runs inside a batch update: the edits
// report their changes (ApplyChanges), the deferred changes gather them, and
// the last EndUpdate finishes pending run splits, closes the undo
// transaction, resets the paragraph layout over the gathered range and
// announces the batch to the views, the editor control and the commands.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/DocumentModelDeferredChanges.h"
#include "engine/model/SimpleDocumentModel.h"

namespace zendrel {

class TdxAbstractNumberingList;
class TdxAbstractNumberingListCollection;
class TdxAbstractNumberingListIdProvider;
class TdxCustomDocumentModelCopyManager;
class TdxDocumentSettings;
class TdxFooterCollection;
class TdxHeaderCollection;
class TdxNumberingList;
class TdxNumberingListCollection;
class TdxNumberingListIdProvider;
class TdxNumberingListStyleCollection;
class TdxSectionCollection;
class TdxSelection;
class TdxSelectionBasedOperation;

class TdxDocumentModel : public TdxSimpleDocumentModel {
public:
  TdxDocumentModel(ConstructKey AKey, float ADpiX, float ADpiY);
  explicit TdxDocumentModel(ConstructKey AKey);
  ~TdxDocumentModel() override;

  // Null while no batch is open (and after its last end has been announced).
  TdxDocumentModelDeferredChanges* DeferredChanges() const;
  // Null until a selection is installed.
  TdxSelection* Selection() const;

  // ---- What the full model owns: sections with their headers and
  // footers, the document settings, and the numbering lists ----
  TdxSectionCollection* Sections() const;
  TdxHeaderCollection* Headers() const { return FHeaders.get(); }
  TdxFooterCollection* Footers() const { return FFooters.get(); }
  TdxDocumentSettings* DocumentSettings() const { return FDocumentSettings.get(); }
  TdxAbstractNumberingListCollection* AbstractNumberingLists() const {
    return FAbstractNumberingLists.get();
  }
  TdxNumberingListCollection* NumberingLists() const { return FNumberingLists.get(); }
  TdxNumberingListStyleCollection* NumberingListStyles() const {
    return FNumberingListStyles.get();
  }
  TdxAbstractNumberingListIdProvider* AbstractNumberingListIdProvider() const {
    return FAbstractNumberingListIdProvider.get();
  }
  TdxNumberingListIdProvider* NumberingListIdProvider() const {
    return FNumberingListIdProvider.get();
  }
  // Undoable appends; undoing an abstract list marks it Deleted.
  void AddAbstractNumberingListUsingHistory(std::unique_ptr<TdxAbstractNumberingList> AList);
  void AddNumberingListUsingHistory(std::unique_ptr<TdxNumberingList> AList);
  // The operation that copies a range of the copy manager's source piece
  // table into its target (the editing layer supplies it).
  virtual std::unique_ptr<TdxSelectionBasedOperation>
  CreateCopySectionOperation(TdxCustomDocumentModelCopyManager* ACopyManager);
  std::unique_ptr<TdxCustomSection> CreateSection() override;

  // ---- Events of the batch ----
  // At the first BeginUpdate, before the deferred changes exist.
  TdxEvent& BeginDocumentUpdate() { return FOnBeginDocumentUpdate; }
  // At the last EndUpdate or CancelUpdate, with the deferred changes.
  TdxDocumentUpdateCompleteEvent& BeforeEndDocumentUpdate() { return FOnBeforeEndDocumentUpdate; }
  TdxDocumentUpdateCompleteEvent& EndDocumentUpdate() { return FOnEndDocumentUpdate; }
  TdxDocumentUpdateCompleteEvent& AfterEndDocumentUpdate() { return FOnAfterEndDocumentUpdate; }
  // From the undo history: every completed operation raises
  // InnerContentChanged; ContentChanged and ModifiedChanged come at once
  // outside a batch and as change actions inside one.
  TdxEvent& InnerContentChanged() { return FOnInnerContentChanged; }
  TdxEvent& ContentChanged() { return FOnContentChanged; }
  TdxEvent& ModifiedChanged() { return FOnModifiedChanged; }

  // ---- Changes ----
  // Valid only while a batch is open or its last end is being processed:
  // a non-empty set of actions outside that raises the internal error.
  void ApplyChanges(TdxCustomPieceTable* APieceTable, TdxDocumentModelChangeType AChangeType,
                    int32_t AStartRunIndex, int32_t AEndRunIndex) override;
  void ApplyChangesCore(TdxCustomPieceTable* APieceTable,
                        const TdxDocumentModelChangeActions& AActions, int32_t AStartRunIndex,
                        int32_t AEndRunIndex) override;
  // One batch that asks the views to highlight the syntax again; on its own
  // it announces no content change.
  virtual void ForceSyntaxHighlight();
  // The caret stands in the empty paragraph that closes a table cell right
  // after an inner table: its layout depends on where the caret is.
  bool ShouldFormatSpecialEmptyParagraph() const;

  // ---- Batch call-backs ----
  void OnFirstBeginUpdate() override;
  void OnBeginUpdate() override;
  void OnEndUpdate() override;
  void OnCancelUpdate() override;

  // The full model holds a TdxSelection; another kind raises the internal
  // error.
  void SwitchToSelectionCore(std::unique_ptr<TdxSimpleSelection> ANewSelection) override;

protected:
  std::unique_ptr<TdxCustomDocumentModelDeferredChanges> CreateDeferredChanges() override;
  std::unique_ptr<TdxCustomSectionCollection> CreateSectionCollection() override;
  std::unique_ptr<TdxCustomDocumentCache> CreateDocumentCache() override;
  void CreateDocumentObjects() override;
  void DestroyDocumentObjects() override;
  void CreateDocumentProperties() override;
  void CreateStyles() override;
  // After the sections: headers, footers and lists go with the content.
  void ClearDocumentContent() override;
  void OnHistoryOperationCompleted(void* ASender, TdxEventArgs& AArgs) override;
  void OnHistoryModifiedChanged(void* ASender, TdxEventArgs& AArgs) override;
  // Replaces the base work: the end-of-batch steps in their fixed order.
  void OnLastEndUpdateCore() override;
  // Called after the layout reset of the last end of a batch.
  virtual void NotifyContentChanged() {}
  // Asks the registered autocorrect service to correct the word just
  // finished.
  void PerformAutoCorrect();

private:
  // The active piece table, which must exist.
  TdxCustomPieceTable* CheckedActivePieceTable();
  // Re-lays-out the special empty paragraph when the caret enters or
  // leaves it.
  void FormatSpecialEmptyParagraph();
  // Resets the paragraph layout the gathered actions ask for.
  void ResetParagraphsOfChanges(TdxDocumentModelDeferredChanges& AChanges);
  void RaiseDocumentUpdateComplete(TdxDocumentUpdateCompleteEvent& AEvent,
                                   TdxDocumentModelDeferredChanges* AChanges);
  void RaiseEvent(TdxEvent& AEvent);

  bool FIsLastSelectionInEmptySpecialParagraph = false;
  int32_t FSpecialEmptyParagraphRunIndex = 0;
  TdxEvent FOnBeginDocumentUpdate;
  TdxDocumentUpdateCompleteEvent FOnBeforeEndDocumentUpdate;
  TdxDocumentUpdateCompleteEvent FOnEndDocumentUpdate;
  TdxDocumentUpdateCompleteEvent FOnAfterEndDocumentUpdate;
  TdxEvent FOnInnerContentChanged;
  TdxEvent FOnContentChanged;
  TdxEvent FOnModifiedChanged;
  std::unique_ptr<TdxHeaderCollection> FHeaders;
  std::unique_ptr<TdxFooterCollection> FFooters;
  std::unique_ptr<TdxDocumentSettings> FDocumentSettings;
  std::unique_ptr<TdxAbstractNumberingListCollection> FAbstractNumberingLists;
  std::unique_ptr<TdxNumberingListCollection> FNumberingLists;
  std::unique_ptr<TdxNumberingListStyleCollection> FNumberingListStyles;
  std::unique_ptr<TdxAbstractNumberingListIdProvider> FAbstractNumberingListIdProvider;
  std::unique_ptr<TdxNumberingListIdProvider> FNumberingListIdProvider;
};

} // namespace zendrel
