// The walks that copy a range of a source piece table into a target piece
// table through a copy manager: paragraph by paragraph inside one section,
// section by section in the main text, then the fields, tables, bookmarks
// and range permissions of the range. The source keeps its runs: the splits
// the walk makes in it are taken back at the end.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/DocumentModelPosition.h"
#include "engine/model/SelectionBasedOperation.h"

namespace zendrel {

class TdxBookmarkBase;
class TdxCopyBookmarksOperation;
class TdxCopyFieldsOperation;
class TdxCustomDocumentModel;
class TdxDocumentModel;
class TdxDocumentModelCopyManager;
class TdxPieceTable;
class TdxTextRunBase;
enum class TdxDocumentCapability : uint8_t;
enum class TdxUpdateFieldOperationType : uint8_t;

// What both copy walks share: the manager, and taking back the run splits
// the walk made in the source.
class TdxCopyOperationBase : public TdxSelectionBasedOperation {
public:
  explicit TdxCopyOperationBase(TdxDocumentModelCopyManager* ACopyManager);
  ~TdxCopyOperationBase() override;

  TdxDocumentModelCopyManager* CopyManager() const { return FCopyManager; }
  TdxDocumentModel* SourceModel() const;
  TdxDocumentModel* TargetModel() const;
  TdxPieceTable* SourcePieceTable() const;
  TdxPieceTable* TargetPieceTable() const;
  TdxDocumentModelPosition& TargetPosition() const;
  bool IsMergingTableCell() const { return FIsMergingTableCell; }
  void SetIsMergingTableCell(bool AValue) { FIsMergingTableCell = AValue; }

  bool Execute(int32_t AStartLogPosition, int32_t ALength,
               bool ADocumentLastParagraphSelected) override;

protected:
  void BeginOperation() override;
  void EndOperation() override;

private:
  TdxDocumentModelCopyManager* FCopyManager;
  bool FIsMergingTableCell = false;
  int32_t FTransactionItemCountBeforeExecute = 0;
  bool FHistoryKeepsItems = false;
  std::vector<int32_t> FSplitLogPositions;
};

class TdxCopyParagraphOperation : public TdxCopyOperationBase {
public:
  using TdxCopyOperationBase::TdxCopyOperationBase;

  // In one history transaction of the target; never the document's last
  // paragraph.
  bool ExecuteCore(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected) override;

protected:
  bool EndsWithParentMark(const TdxRunInfo& AInfo) override;
  bool ShouldProcessContentInSameParent(const TdxRunInfo& AInfo) override;
  void ProcessParentEnd(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected) override;
  void ProcessContentInsideParent(const TdxRunInfo& AInfo, bool AAllowMerge,
                                  bool ADocumentLastParagraphSelected) override;
  int32_t ProcessFirstParent(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected) override;
  bool ProcessMiddleParents(const TdxRunInfo& AInfo, int32_t ACount,
                            bool ADocumentLastParagraphSelected) override;
  int32_t ProcessLastParent(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected) override;

private:
  void CopyParagraphCore(int32_t AStartRunIndex, int32_t AParagraphIndex);
  void CopyParagraphs(int32_t AFirst, int32_t ALast);
  void CopyRuns(int32_t AFrom, int32_t ATo);
  void CopyOwnNumbering(int32_t AParagraphIndex);
  void InsertParagraphBeforeTable();
};

class TdxCopySectionOperation : public TdxCopyOperationBase {
public:
  explicit TdxCopySectionOperation(TdxDocumentModelCopyManager* ACopyManager);
  ~TdxCopySectionOperation() override;

  bool ShouldCopyBookmarks() const { return FShouldCopyBookmarks; }
  void SetShouldCopyBookmarks(bool AValue) { FShouldCopyBookmarks = AValue; }
  bool SuppressParentFieldsUpdate() const { return FSuppressParentFieldsUpdate; }
  void SetSuppressParentFieldsUpdate(bool AValue) { FSuppressParentFieldsUpdate = AValue; }
  bool AllowCopyWholeFieldResult() const { return FAllowCopyWholeFieldResult; }
  void SetAllowCopyWholeFieldResult(bool AValue) { FAllowCopyWholeFieldResult = AValue; }
  bool SuppressFieldsUpdate() const { return FSuppressFieldsUpdate; }
  void SetSuppressFieldsUpdate(bool AValue) { FSuppressFieldsUpdate = AValue; }
  bool SuppressCopySectionProperties() const { return FSuppressCopySectionProperties; }
  void SetSuppressCopySectionProperties(bool AValue) { FSuppressCopySectionProperties = AValue; }
  // A load's copy into a cleared document: every section of the target,
  // the last included, is the source's, whatever the copy's own section
  // marks left in the last one on the way.
  bool FillsNewContent() const { return FFillsNewContent; }
  void SetFillsNewContent(bool AValue) { FFillsNewContent = AValue; }
  bool SuppressJoinTables() const { return FSuppressJoinTables; }
  void SetSuppressJoinTables(bool AValue) { FSuppressJoinTables = AValue; }
  bool RemoveLeadingPageBreak() const { return FRemoveLeadingPageBreak; }
  void SetRemoveLeadingPageBreak(bool AValue) { FRemoveLeadingPageBreak = AValue; }
  TdxUpdateFieldOperationType UpdateFieldOperationType() const { return FUpdateFieldOperationType; }
  void SetUpdateFieldOperationType(TdxUpdateFieldOperationType AValue) {
    FUpdateFieldOperationType = AValue;
  }

  bool ExecuteCore(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected) override;
  virtual std::unique_ptr<TdxCopyBookmarksOperation> CreateCopyBookmarksOperation();
  // Updates the fields of one copy (after its bookmarks exist), or of every
  // copy whose bookmarks were left for later, in order.
  void AfterBookmarkCopied(TdxCopyFieldsOperation* AOperation);
  void AfterBookmarkCopied();

protected:
  bool IsMain() const;
  bool EndsWithParentMark(const TdxRunInfo& AInfo) override;
  bool ShouldProcessContentInSameParent(const TdxRunInfo& AInfo) override;
  void ProcessParentEnd(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected) override;
  void ProcessContentInsideParent(const TdxRunInfo& AInfo, bool AAllowMerge,
                                  bool ADocumentLastParagraphSelected) override;
  bool ProcessContentSameParent(const TdxRunInfo& AInfo, bool AAllowMerge,
                                bool ADocumentLastParagraphSelected) override;
  int32_t ProcessFirstParent(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected) override;
  bool ProcessMiddleParents(const TdxRunInfo& AInfo, int32_t ACount,
                            bool ADocumentLastParagraphSelected) override;
  int32_t ProcessLastParent(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected) override;

private:
  int32_t SectionIndexOf(int32_t AParagraphIndex) const;
  int32_t SectionFirstRun(int32_t ASectionIndex) const;
  int32_t SectionLastRun(int32_t ASectionIndex) const;
  void ProcessRange(int32_t AStart, int32_t AEnd);
  void CopyWholeSections(int32_t AFirst, int32_t ALast);
  bool CopyLastSectionProperties(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected);
  void JoinTablesAfterCopy(const TdxRunInfo& AInfo);

  bool FShouldCopyBookmarks = true;
  bool FSuppressParentFieldsUpdate = false;
  bool FAllowCopyWholeFieldResult = false;
  bool FSuppressFieldsUpdate = false;
  bool FSuppressCopySectionProperties = false;
  bool FFillsNewContent = false;
  bool FSuppressJoinTables = false;
  bool FRemoveLeadingPageBreak = false;
  TdxUpdateFieldOperationType FUpdateFieldOperationType;
  std::vector<std::unique_ptr<TdxCopyFieldsOperation>> FUnfinishedCopyOperations;
};

// Copies the bookmarks and range permissions lying wholly inside a range to
// the matching place of the target.
class TdxCopyBookmarksOperation : public TdxCopySectionOperation {
public:
  using TdxCopySectionOperation::TdxCopySectionOperation;

  const TdxDocumentModelPosition& TargetBookmarksPosition() const {
    return FTargetBookmarksPosition;
  }
  void SetTargetBookmarksPosition(const TdxDocumentModelPosition& AValue) {
    FTargetBookmarksPosition = AValue;
  }

  bool ExecuteCore(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected) override;
  virtual void CopyBookmarksCore(const TdxRunInfo& AInfo, int32_t ATargetLogPosition);
  virtual void CopyBookmarksToTargetModel(const TdxRunInfo& ARunInfo,
                                          const TdxDocumentModelPosition& APositionToInsert);
  // The bookmarks and permissions of log positions AStart on, ALength of
  // them, found by those positions alone (no walk over the source's runs):
  // for a copy that has freed the source's runs.
  void CopyBookmarksOfRange(int32_t AStart, int32_t ALength);

private:
  void CopyBookmarksAt(int32_t AStart, int32_t ALength, int32_t ATargetLogPosition);

  TdxDocumentModelPosition FTargetBookmarksPosition;
};

class TdxBookmarkCopyOperationBase {
public:
  TdxBookmarkCopyOperationBase() = default;
  TdxBookmarkCopyOperationBase(const TdxBookmarkCopyOperationBase&) = delete;
  TdxBookmarkCopyOperationBase& operator=(const TdxBookmarkCopyOperationBase&) = delete;
  virtual ~TdxBookmarkCopyOperationBase() = default;

  // Each interval wholly inside (AStart, ALength) lands ADelta further on.
  void Execute(TdxPieceTable* ASourcePieceTable, TdxPieceTable* ATargetPieceTable, int32_t AStart,
               int32_t ALength, int32_t ADelta);

protected:
  virtual std::vector<TdxBookmarkBase*> GetEntireBookmarks(TdxPieceTable* ASourcePieceTable,
                                                           int32_t AStart, int32_t ALength) = 0;
  virtual void InsertBookmark(TdxPieceTable* ATargetPieceTable, int32_t AStart, int32_t ALength,
                              TdxBookmarkBase* ABookmark) = 0;
};

class TdxBookmarkCopyOperation : public TdxBookmarkCopyOperationBase {
public:
  bool ForceUpdateInterval() const { return FForceUpdateInterval; }
  void SetForceUpdateInterval(bool AValue) { FForceUpdateInterval = AValue; }

protected:
  std::vector<TdxBookmarkBase*> GetEntireBookmarks(TdxPieceTable* ASourcePieceTable, int32_t AStart,
                                                   int32_t ALength) override;
  void InsertBookmark(TdxPieceTable* ATargetPieceTable, int32_t AStart, int32_t ALength,
                      TdxBookmarkBase* ABookmark) override;

private:
  bool FForceUpdateInterval = false;
};

class TdxRangePermissionCopyOperation : public TdxBookmarkCopyOperationBase {
protected:
  std::vector<TdxBookmarkBase*> GetEntireBookmarks(TdxPieceTable* ASourcePieceTable, int32_t AStart,
                                                   int32_t ALength) override;
  void InsertBookmark(TdxPieceTable* ATargetPieceTable, int32_t AStart, int32_t ALength,
                      TdxBookmarkBase* ABookmark) override;
};

} // namespace zendrel
