// The middle layer of the document model: the main content part and its
// piece table, the character and paragraph styles with their link manager,
// the document's default character and paragraph properties, the selection,
// the image cache, the formatting-mark visibility options, the records of
// the last inserted runs and the unsafe editor. Only the full model is
// instantiated; it fills in what this layer leaves abstract.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphPropertiesContainer.h"
#include "engine/formatting/StyleBase.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/StructureChangedListener.h"

namespace zendrel {

class Stream;
class TdxCharacterFormattingBase;
class TdxCharacterStyleCollection;
class TdxCustomTableCell;
class TdxSimpleParagraph;
class TdxImageCache;
class TdxLastInsertedInlinePictureRunInfo;
class TdxLastInsertedRunInfo;
class TdxLastInsertedSeparatorRunInfo;
class TdxOfficeImage;
class TdxOfficeImageReference;
class TdxParagraphFormattingBase;
class TdxParagraphProperties;
class TdxParagraphStyleCollection;
class TdxRichEditNotificationOptionsChangedArgs;
class TdxSimpleDocumentCache;
class TdxSimpleDocumentModel;
class TdxSimpleFormattingMarkVisibilityOptions;
class TdxSimplePieceTable;
class TdxSimpleSection;
class TdxSimpleSectionCollection;
class TdxSimpleSelection;
class TdxStyleLinkManager;
class TdxTextRunBase;

// Run indexes of one piece table that wait for the character-set split,
// ascending and without duplicates. They follow the structure changes of
// that piece table, so that they keep naming the same runs. Each carries
// the run offset where its unchecked characters begin: text appended to a
// run already split is checked alone, so typing into a long run does not
// rescan it at every keystroke.
class TdxSortedRunIndexCollection : public NonCountedObject,
                                    public IdxDocumentModelStructureChangedListener {
public:
  explicit TdxSortedRunIndexCollection(TdxCustomPieceTable* APieceTable)
      : FPieceTable(APieceTable) {}

  TdxCustomPieceTable* PieceTable() const { return FPieceTable; }
  int32_t Count() const { return SizeOf(FRoot); }
  int32_t GetItem(int32_t AIndex) const;
  int32_t operator[](int32_t AIndex) const { return GetItem(AIndex); }
  // The run offset from which the queued run AIndex is to be checked.
  int32_t ScanFrom(int32_t AIndex) const;
  // Inserts the index at its place unless it is there already; the whole
  // run, or from AScanFrom on (the earlier offset wins when it is there).
  void Add(int32_t ARunIndex) { Add(ARunIndex, 0); }
  void Add(int32_t ARunIndex, int32_t AScanFrom);
  // Hands the queued runs, in order, each with its scan offset, to the
  // batch's split pass, and takes nothing more: nothing reads the queue
  // after its pass, and following the pass's own splits and font changes
  // made the end of a batch of many queued runs quadratic.
  std::vector<std::pair<int32_t, int32_t>> Take();

  void OnParagraphInserted(TdxCustomPieceTable*, int32_t, int32_t, int32_t, TdxTableCell*, bool,
                           int32_t, int32_t) override {}
  void OnParagraphRemoved(TdxCustomPieceTable*, int32_t, int32_t, int32_t, int32_t) override {}
  void OnParagraphMerged(TdxCustomPieceTable*, int32_t, int32_t, int32_t, int32_t) override {}
  void OnRunInserted(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                     int32_t ANewRunIndex, int32_t ALength,
                     int32_t AHistoryNotificationId) override;
  void OnRunRemoved(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                    int32_t ALength, int32_t AHistoryNotificationId) override;
  void OnRunSplit(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex, int32_t ARunIndex,
                  int32_t ASplitOffset) override;
  void OnRunJoined(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                   int32_t AJoinedRunIndex, int32_t ASplitOffset, int32_t ATailRunLength) override;
  void OnRunMerged(TdxCustomPieceTable*, int32_t, int32_t, int32_t) override {}
  void OnRunUnmerged(TdxCustomPieceTable*, int32_t, int32_t, int32_t) override {}
  void OnFieldRemoved(TdxCustomPieceTable*, int32_t) override {}
  void OnFieldInserted(TdxCustomPieceTable*, int32_t) override {}
  void OnBeginMultipleRunSplit(TdxCustomPieceTable*) override {}
  void OnEndMultipleRunSplit(TdxCustomPieceTable*) override {}

private:
  // A tree of the queued runs in run order (a treap: each node's priority
  // is above its children's), so that a structure change moves every index
  // after it by cutting the tree there and marking the later part, not by
  // writing each later index: a batch that changes runs before many queued
  // ones stays linear.
  struct TNode {
    // Without the shifts still pending on the node's ancestors.
    int32_t RunIndex;
    int32_t ScanFrom;
    // Still to be added to the run index of every node below this one.
    int32_t PendingShift;
    uint32_t Priority;
    int32_t Left;
    int32_t Right;
    // Nodes in this subtree, this one included.
    int32_t Size;
  };
  static constexpr int32_t None = -1;

  int32_t NewNode(int32_t ARunIndex, int32_t AScanFrom);
  void ShiftSubtree(int32_t ANode, int32_t ADelta);
  void PushDown(int32_t ANode);
  int32_t SizeOf(int32_t ANode) const { return ANode == None ? 0 : FNodes[size_t(ANode)].Size; }
  void UpdateSize(int32_t ANode);
  // ALeft gets the runs before ARunIndex, ARight the others.
  void Split(int32_t ANode, int32_t ARunIndex, int32_t& ALeft, int32_t& ARight);
  // Every run of ALeft comes before every run of ARight.
  int32_t Merge(int32_t ALeft, int32_t ARight);
  // The node of the run, or None.
  int32_t Find(int32_t ARunIndex);
  void Insert(int32_t ARunIndex, int32_t AScanFrom);
  void Erase(int32_t ARunIndex);
  // Adds ADelta to every queued run index from ARunIndex on.
  void ShiftFrom(int32_t ARunIndex, int32_t ADelta);
  // The node at place AIndex in run order, and its run index.
  int32_t NodeAt(int32_t AIndex, int32_t& ARunIndex) const;

  TdxCustomPieceTable* FPieceTable;
  // Freed nodes are chained through Left from FFree.
  std::vector<TNode> FNodes;
  int32_t FRoot = None;
  int32_t FFree = None;
  // A fixed sequence: the same edits build the same tree.
  uint32_t FRandom = 0x9E3779B9u;
  bool FTaken = false;
};

// What the simple model keeps per batch update.
class TdxSimpleDocumentModelDeferredChanges : public TdxCustomDocumentModelDeferredChanges {
public:
  explicit TdxSimpleDocumentModelDeferredChanges(TdxSimpleDocumentModel* ADocumentModel);
  ~TdxSimpleDocumentModelDeferredChanges() override;

  TdxSimpleDocumentModel* DocumentModel() const;
  // The selection length when the outermost batch began.
  virtual void RememberOriginalSelection();
  bool SelectionLengthChanged() const;
  // The piece table's collection, created on first use.
  TdxSortedRunIndexCollection* GetRunIndicesForSplit(TdxCustomPieceTable* APieceTable);
  // A piece table that goes away takes its waiting runs with it.
  void RemoveRunIndicesForSplit(TdxCustomPieceTable* APieceTable) {
    FRunIndicesForSplit.erase(APieceTable);
  }
  const std::map<TdxCustomPieceTable*, std::unique_ptr<TdxSortedRunIndexCollection>>&
  RunIndicesForSplit() const {
    return FRunIndicesForSplit;
  }

private:
  int32_t FOriginalSelectionLength = 0;
  std::map<TdxCustomPieceTable*, std::unique_ptr<TdxSortedRunIndexCollection>> FRunIndicesForSplit;
};

// Structural primitives for importers and history items. They check
// nothing: the callers keep the document consistent.
class TdxUnsafeDocumentModelEditor {
public:
  explicit TdxUnsafeDocumentModelEditor(TdxSimpleDocumentModel* ADocumentModel)
      : FDocumentModel(ADocumentModel) {}
  TdxUnsafeDocumentModelEditor(const TdxUnsafeDocumentModelEditor&) = delete;
  TdxUnsafeDocumentModelEditor& operator=(const TdxUnsafeDocumentModelEditor&) = delete;

  TdxSimpleDocumentModel* DocumentModel() const { return FDocumentModel; }

  // A section over paragraph 0, without history.
  void InsertFirstSection();
  // The first paragraph mark of an empty piece table, without history or
  // notification.
  void InsertFirstParagraph(TdxSimplePieceTable* APieceTable);
  // A paragraph mark over the section mark's characters takes the section
  // mark's place; the section mark is handed back (its undo keeps it).
  std::unique_ptr<TdxTextRunBase>
  ReplaceSectionRunWithParagraphRun(TdxSimplePieceTable* APieceTable, TdxTextRunBase* ASectionRun,
                                    int32_t ARunIndex);
  // When the run at ARunIndex is a paragraph mark, ASectionRun takes its
  // place and the paragraph mark is freed; otherwise ASectionRun stays the
  // caller's.
  void ReplaceParagraphRunWithSectionRun(TdxSimplePieceTable* APieceTable,
                                         std::unique_ptr<TdxTextRunBase>& ASectionRun,
                                         int32_t ARunIndex);

  // Undoable: ACount runs from AStartRunIndex, or every run of the
  // paragraph with its mark.
  void DeleteRuns(TdxSimplePieceTable* APieceTable, int32_t AStartRunIndex, int32_t ACount);
  void DeleteAllRunsInParagraph(TdxSimplePieceTable* APieceTable, int32_t AParagraphIndex);
  // Undoable: ACount paragraphs (their runs already gone) leave the tree.
  void DeleteParagraphs(TdxSimplePieceTable* APieceTable, int32_t AStartParagraphIndex,
                        int32_t ACount, TdxCustomTableCell* ACell);
  // Undoable: ACount sections leave the model; the section after each takes
  // over its first paragraph.
  void DeleteSections(int32_t AStartSectionIndex, int32_t ACount);
  // Undoable: ASecondParagraph's runs join AFirstParagraph, whose mark run
  // the caller has removed.
  void MergeParagraphs(TdxSimplePieceTable* APieceTable, TdxSimpleParagraph* AFirstParagraph,
                       TdxSimpleParagraph* ASecondParagraph, bool AUseFirstParagraphStyle,
                       TdxCustomTableCell* ACell);

private:
  TdxSimpleDocumentModel* FDocumentModel;
};

class TdxSimpleDocumentModel : public TdxCustomDocumentModel,
                               public IdxDocumentModelStructureChangedListener,
                               public IdxStylesContainer,
                               public IdxCharacterPropertiesContainer,
                               public IdxParagraphPropertiesContainer {
public:
  TdxSimpleDocumentModel(ConstructKey AKey, float ADpiX, float ADpiY);
  explicit TdxSimpleDocumentModel(ConstructKey AKey);
  ~TdxSimpleDocumentModel() override;

  // ---- Properties ----
  TdxSimpleDocumentCache* Cache() const;
  TdxSimpleDocumentModelDeferredChanges* DeferredChanges() const;
  TdxSimplePieceTable* MainPieceTable() const;
  TdxCustomPieceTable* MainPart() override;
  TdxSimpleSectionCollection* Sections() const;
  virtual bool IsDocumentProtectionEnabled() const { return false; }
  bool ForceNotifyStructureChanged() const { return FForceNotifyStructureChanged; }
  void SetForceNotifyStructureChanged(bool AValue) { FForceNotifyStructureChanged = AValue; }
  bool ModelForExport() const { return FModelForExport; }
  void SetModelForExport(bool AValue) { FModelForExport = AValue; }
  TdxImageCache* ImageCache() const { return FImageCache.get(); }
  TdxUnsafeDocumentModelEditor* UnsafeEditor() const { return FUnsafeEditor.get(); }
  TdxSimpleSelection* Selection() const { return FSelection.get(); }
  TdxSimpleFormattingMarkVisibilityOptions* FormattingMarkVisibilityOptions() const {
    return FFormattingMarkVisibilityOptions.get();
  }
  // Raised with the model as sender and empty arguments.
  TdxEvent& InnerSelectionChanged() { return FOnInnerSelectionChanged; }
  TdxEvent& SelectionChanged() { return FOnSelectionChanged; }

  // ---- IdxStylesContainer ----
  IdxStylesContainer* StylesContainer() override { return this; }
  TdxCharacterStyleCollection* CharacterStyles() const override { return FCharacterStyles.get(); }
  TdxCharacterProperties* DefaultCharacterProperties() const override {
    return FDefaultCharacterProperties.get();
  }
  TdxParagraphProperties* DefaultParagraphProperties() const override {
    return FDefaultParagraphProperties.get();
  }
  TdxParagraphStyleCollection* ParagraphStyles() const override { return FParagraphStyles.get(); }
  TdxStyleLinkManager* StyleLinkManager() const override { return FStyleLinkManager.get(); }

  // ---- Containers of the default properties ----
  TdxCustomPieceTable* PieceTable() const override;
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCharacterPropertiesChangedHistoryItem() override;
  void OnCharacterPropertiesChanged() override;
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateParagraphPropertiesChangedHistoryItem() override;
  void OnParagraphPropertiesChanged() override;

  // ---- Operations ----
  std::vector<TdxCustomPieceTable*> GetPieceTables(bool AIncludeUnreferenced) override;
  void
  ResetDocumentFormattingCaches(TdxResetFormattingCacheType AResetFormattingCacheType) override;
  std::unique_ptr<TdxCustomSection> CreateSection() override;
  void ResetMerging() override;
  // The active piece table is one of the referenced piece tables.
  bool ValidateActivePieceTable();
  // The piece table the user edits now (the main one unless the full model
  // says otherwise).
  TdxCustomPieceTable* ActivePieceTableCore() { return GetActivePieceTableCore(); }
  // The model's one record of each kind, first bound to APieceTable when it
  // belongs to another piece table.
  TdxLastInsertedRunInfo* GetLastInsertedRunInfo(TdxSimplePieceTable* APieceTable);
  TdxLastInsertedInlinePictureRunInfo*
  GetLastInsertedInlinePictureRunInfo(TdxSimplePieceTable* APieceTable);
  TdxLastInsertedSeparatorRunInfo*
  GetLastInsertedSeparatorRunInfo(TdxSimplePieceTable* APieceTable);
  // While content is set, the empty history frees the items kept so far but
  // the insertions the records above point to (the next insertion may
  // extend them); under another history nothing happens. Only where no item
  // is being performed, such as between the steps of a reader.
  void ReleaseSetContentHistoryItems();

  // A reference to the cached picture equal to ANativeImage. When the cache
  // holds none, it takes ANativeImage (which is left empty); otherwise
  // ANativeImage stays the caller's. A nil picture raises
  // EArgumentNilException.
  std::unique_ptr<TdxOfficeImageReference>
  CreateImage(std::unique_ptr<TdxOfficeImage>& ANativeImage);
  // The same for the picture read from the stream; bytes that are no
  // picture raise the unsupported-format error, a failing read the stream's.
  std::unique_ptr<TdxOfficeImageReference> CreateImage(Stream& AStream);

  // New formatting of the main piece table holding the default values and
  // no used option; the caller owns it (an input position is one).
  std::unique_ptr<TdxCharacterFormattingBase> CreateEmptyCharacterFormatting();
  std::unique_ptr<TdxParagraphFormattingBase> CreateEmptyParagraphFormatting();
  // Back to the default values with no used option.
  void ResetCharacterFormatting(TdxCharacterFormattingBase* ACharacterFormatting);
  void ResetParagraphFormatting(TdxParagraphFormattingBase* AParagraphFormatting);
  // Inside one batch: the run range of APieceTable is redrawn and its
  // secondary layout and selection layout reset, and unless AFormattingOnly
  // its unchecked spelling intervals too.
  void ResetSpellCheck(TdxCustomPieceTable* APieceTable, int32_t AStartRunIndex,
                       int32_t AEndRunIndex, bool AFormattingOnly);
  void ResetSpellCheck(int32_t AStartRunIndex, int32_t AEndRunIndex, bool AFormattingOnly);
  void ResetUncheckedSpellIntervals();

  void SubscribeDefaultPropertiesEvents();
  void UnsubscribeDefaultPropertiesEvents();
  void SubscribeSelectionEvents();
  void UnsubscribeSelectionEvents();
  void SubscribeFormattingMarkVisibilityOptionsEvents();
  // Installs ANewSelection (unsubscribing and freeing the old one).
  virtual void SwitchToSelectionCore(std::unique_ptr<TdxSimpleSelection> ANewSelection);
  // Pushes ShowHiddenText into every piece table, in one batch.
  void ApplyShowHiddenText();

  virtual bool UseFontSubstitution() const { return false; }
  virtual void NotifyNumberingListParagraphAdded(int32_t) {}
  virtual void NotifyNumberingListParagraphRemoved(int32_t) {}
  virtual void OnSectionInserted(int32_t) {}
  virtual void OnSectionRemoved(int32_t) {}
  virtual void RaiseHyperlinkInfoInserted(TdxSimplePieceTable*, int32_t) {}
  virtual void RaiseHyperlinkInfoDeleted(TdxSimplePieceTable*, int32_t) {}

  // ---- Structure changes: the full model handles them ("Not implemented")
  // Last in the public part: a preprocessor line inside a class keeps the
  // formatter from writing the short functions after it on one line.
#define ZENDREL_STRUCTURE_REPORT(Name, Params, Args)                                               \
  void On##Name ZENDREL_REPORT_PARAMS(Params) override;
#include "engine/model/StructureReports.def"

protected:
  // The insertion items the last-inserted records point to.
  virtual void AddLastInsertionHistoryItems(std::vector<const TdxHistoryItem*>& AItems) const;
  std::unique_ptr<TdxCustomDocumentModelDeferredChanges> CreateDeferredChanges() override;
  std::unique_ptr<TdxCustomSectionCollection> CreateSectionCollection() override;
  void DisposeCore() override;
  void CreateDocumentObjects() override;
  void DestroyDocumentObjects() override;
  void CreateOptions() override;
  void SubscribeOptionsEvents() override;
  std::unique_ptr<TdxCustomDocumentCapabilitiesOptions> CreateDocumentCapabilities() override;
  std::unique_ptr<TdxCustomDocumentCache> CreateDocumentCache() override;
  void BeforeClearDocument() override;
  void AfterClearDocument() override;
  void ClearDocumentContent() override;
  void ClearDocumentCore() override;

  virtual std::unique_ptr<TdxSimpleFormattingMarkVisibilityOptions>
  CreateFormattingMarkVisibilityOptions();
  virtual void CreateDefaultProperties();
  virtual void CreateStyles();
  virtual void CreateDocumentProperties() {}
  virtual void InitializeDefaultProperties();
  virtual TdxContentTypeBase* CreateMainContentType();

  void OnSelectionChanged(void* ASender, TdxEventArgs& AArgs);
  void
  OnFormattingMarkVisibilityOptionsChanged(void* ASender,
                                           const TdxRichEditNotificationOptionsChangedArgs& AArgs);

private:
  void ResetDefaultProperties();
  // A new document must not be saved with the password of the one before.
  void ClearEncryptionPassword();
  void OnDefaultPropertiesObtainAffectedRange(void* ASender,
                                              TdxObtainAffectedRangeEventArgs& AArgs);

  TdxContentTypeBase* FContentType = nullptr;
  bool FForceNotifyStructureChanged = false;
  std::unique_ptr<TdxImageCache> FImageCache;
  bool FModelForExport = false;
  std::unique_ptr<TdxUnsafeDocumentModelEditor> FUnsafeEditor;
  std::unique_ptr<TdxCharacterStyleCollection> FCharacterStyles;
  std::unique_ptr<TdxParagraphStyleCollection> FParagraphStyles;
  std::unique_ptr<TdxStyleLinkManager> FStyleLinkManager;
  std::unique_ptr<TdxCharacterProperties> FDefaultCharacterProperties;
  std::unique_ptr<TdxParagraphProperties> FDefaultParagraphProperties;
  std::unique_ptr<TdxSimpleSelection> FSelection;
  std::unique_ptr<TdxSimpleFormattingMarkVisibilityOptions> FFormattingMarkVisibilityOptions;
  std::unique_ptr<TdxLastInsertedRunInfo> FLastInsertedRunInfo;
  std::unique_ptr<TdxLastInsertedInlinePictureRunInfo> FLastInsertedInlinePictureRunInfo;
  std::unique_ptr<TdxLastInsertedSeparatorRunInfo> FLastInsertedSeparatorRunInfo;
  TdxEvent FOnInnerSelectionChanged;
  TdxEvent FOnSelectionChanged;
};

} // namespace zendrel
