// The piece table of the full model: the text of one content part with what
// only the full model keeps beside it: tables and their cells manager,
// bookmarks, range permissions, custom marks, the text boxes anchored here,
// the spell-checker manager, the list counter cache, the navigation filter
// and the field updater. Every structural edit reaches them through the
// hooks of the simple piece table.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/model/SimplePieceTable.h"
#include "engine/model/TextBoxContentType.h"

namespace zendrel {

class TdxBookmarkCollection;
class TdxCustomMarkCollection;
class TdxDocumentModel;
class TdxDocumentModelPosition;
class TdxFieldUpdater;
class TdxNumberingListCalculatorCache;
class TdxRangeEditableChecker;
class TdxRangePermissionCollection;
class TdxRichEditSpellCheckerManager;
class TdxSelectionItemList;
class TdxTable;
class TdxTableCellsManager;
class TdxTableCollection;
class TdxTableRow;

// Created with Construct<TdxPieceTable>(model, content type) by the model's
// CreatePieceTable.
class TdxPieceTable : public TdxSimplePieceTable {
public:
  // Texts of list numbers computed ahead for paragraphs copied in.
  using TdxPreCalculatedNumberingListTexts = std::unordered_map<const TdxSimpleParagraph*, String>;
  using TdxRunPredicate = std::function<bool(int32_t)>;

  TdxPieceTable(ConstructKey AKey, TdxCustomDocumentModel* ADocumentModel,
                TdxContentTypeBase* AContentType);
  ~TdxPieceTable() override;

  // The simple piece table's set-up, then the owned collections, the
  // model's empty spell-checker manager, the navigation filter, an empty
  // content and the field updater.
  void AfterConstruction() override;

  // ---- Properties ----
  TdxDocumentModel* DocumentModel() const;
  bool IsHeaderFooter() const;
  bool IsFooter() const;
  bool IsHeader() const;
  bool IsNote() const;
  bool IsFootNote() const;
  bool IsEndNote() const;
  bool IsTextBox() const;
  bool IsComment() const;
  bool IsReferenced() const;
  TdxTableCollection* Tables() const { return FTables.get(); }
  TdxBookmarkCollection* Bookmarks() const { return FBookmarks.get(); }
  TdxRangePermissionCollection* RangePermissions() const { return FRangePermissions.get(); }
  TdxTableCellsManager* TableCellsManager() const { return FMyTables.get(); }
  TdxCustomMarkCollection* CustomMarks() const { return FCustomMarks.get(); }
  TdxTextBoxContentTypeList& TextBoxes() { return FTextBoxes; }
  TdxVisibleTextFilterBase* NavigationVisibleTextFilter() const {
    return FNavigationVisibleTextFilter.get();
  }
  TdxFieldUpdater* FieldUpdater() const { return FFieldUpdater.get(); }
  TdxNumberingListCalculatorCache* CalculatorCache() const { return FCalculatorCache.get(); }
  TdxPreCalculatedNumberingListTexts* PreCalculatedNumberingListTexts() const {
    return FPreCalculatedNumberingListTexts.get();
  }
  void
  SetPreCalculatedNumberingListTexts(std::unique_ptr<TdxPreCalculatedNumberingListTexts> AValue);
  TdxRichEditSpellCheckerManager* SpellCheckerManager() const { return FSpellCheckerManager.get(); }
  // The previous manager is freed.
  void SetSpellCheckerManager(std::unique_ptr<TdxRichEditSpellCheckerManager> AValue);
  bool SuppressTableIntegrityCheck() const { return FSuppressTableIntegrityCheck; }
  void SetSuppressTableIntegrityCheck(bool AValue) { FSuppressTableIntegrityCheck = AValue; }

  // ---- The piece table's extent ----
  int32_t DocumentStartLogPosition() const override { return 0; }
  // The final paragraph mark.
  int32_t DocumentEndLogPosition() const override;
  // Nothing but the final paragraph mark.
  bool IsEmpty() const override;

  // This piece table unless listed already (or unreferenced without
  // AIncludeUnreferenced), then the text boxes anchored here, recursively.
  void AddPieceTables(std::vector<TdxCustomPieceTable*>& AResult,
                      bool AIncludeUnreferenced) override;
  // The simple piece table's content, then tables, bookmarks, permissions,
  // cells, text boxes; the spell checker starts over.
  void Clear() override;
  bool CanEditRange(int32_t AStart, int32_t AEnd) override;
  bool CanEditRangeLength(int32_t AStart, int32_t ALength) {
    return CanEditRange(AStart, AStart + ALength);
  }
  bool CanEditSelection();
  bool CanEditSelectionItems(const TdxSelectionItemList& AItems);
  bool CanContainCompositeContent() const { return !IsComment(); }
  using TdxCustomPieceTable::ResetParagraphs;
  // From the first paragraph visible without hidden text at or after AFrom
  // to ATo: layout boxes and cached table layout dropped; the list counters
  // are forgotten.
  void ResetParagraphs(int32_t AFrom, int32_t ATo) override;
  // Re-creates the navigation filter too.
  void SetShowHiddenText(bool AValue) override;
  std::unique_ptr<TdxSimpleParagraph> CreateParagraph() override;
  void InitializeUncheckedSpellInterval() override;
  TdxCustomTable* GetTableCore(int32_t AIndex) override;
  TdxCustomTableCell* GetParagraphCell(const TdxParagraphBase* AParagraph) const override;
  bool IsParagraphInCell(const TdxParagraphBase* AParagraph) const override;
  void ClearFontCacheIndices();

  // ---- Text ----
  // [AStartPos, AEndPos): a numbered paragraph's list text goes in front of
  // its first run, except inside a single run.
  String GetPlainText(const TdxDocumentModelPosition& AStartPos,
                      const TdxDocumentModelPosition& AEndPos) const;
  // The same without list texts, taking only the runs APredicate accepts.
  String GetFilteredPlainText(const TdxDocumentModelPosition& AStart,
                              const TdxDocumentModelPosition& AEnd,
                              const TdxRunPredicate& APredicate) const;
  // The list text of the run's paragraph when the run starts a numbered
  // paragraph.
  void GetNumberingListText(int32_t ARunIndex, String& ASb) const;
  // The paragraph's list counters, through the counter cache.
  std::vector<int32_t> GetRangeListCounters(TdxSimpleParagraph* AParagraph) const;

  // ---- Character-set split ----
  // Every text run from the last to the first, where the model substitutes
  // fonts.
  void SplitTextRunsByCharset();
  // The queued runs from the last to the first, skipping indexes that are no
  // longer runs.
  void PerformTextRunSplit(TdxSortedRunIndexCollection* ARunIndices) override;

  // ---- Content loading ----
  void OnBeginSetContent() { FShouldForceUpdateIntervals = true; }
  void OnEndSetContent();
  bool ShouldForceUpdateIntervals() const { return FShouldForceUpdateIntervals; }
  void UpdateIntervals();

  // ---- Table structure ----
  // Deletes the row with its paragraphs, in one history transaction. Not
  // built yet: raises "Not implemented".
  void DeleteTableRowWithContent(TdxTableRow* ADeletedRow);
  // Joins two adjacent tables into the top one; nothing for the same table.
  void JoinTables(TdxTable* ATopTable, TdxTable* ABottomTable);
  // Undoable: appends the row to the target table.
  void MoveTableRowToOtherTable(TdxTable* ATargetTable, TdxTableRow* ARow);
  // Undoable: takes the table out of Tables; the undo item then owns it.
  void DeleteTableFromTableCollection(TdxTable* ADeletedTable);

  // ---- Hooks ----
  // Each hook of the simple piece table goes to the cells manager (tables)
  // or to the bookmarks, the range permissions and the spell checker in
  // that order (intervals).
  // (Last in the section: declarations after a preprocessor line are
  // formatted apart.)
protected:
  void NotifyTablesOnFieldInserted(int32_t AFieldIndex) override;
  void NotifyTablesOnFieldRemoved(int32_t AFieldIndex) override;
#define ZENDREL_TEXT_MOVING_REPORT(Name, Params, Args)                                             \
  void NotifyTablesOn##Name Params override;                                                       \
  void NotifyIntervalsOn##Name Params override;
#include "engine/model/StructureReports.def"

private:
  std::unique_ptr<TdxVisibleTextFilterBase> CreateNavigationVisibleTextFilter(bool AShowHiddenText);
  // The run's paragraph when it is numbered and the run is its first; nil
  // otherwise.
  TdxSimpleParagraph* NumberedParagraphStartingAt(int32_t ARunIndex) const;
  String GetRunPlainTextPart(int32_t ARunIndex, int32_t AFrom, int32_t ATo) const;
  String GetPlainTextCore(const TdxDocumentModelPosition& AStart,
                          const TdxDocumentModelPosition& AEnd, bool AWithListTexts,
                          const TdxRunPredicate* APredicate) const;

  std::unique_ptr<TdxPreCalculatedNumberingListTexts> FPreCalculatedNumberingListTexts;
  std::unique_ptr<TdxTableCollection> FTables;
  std::unique_ptr<TdxBookmarkCollection> FBookmarks;
  std::unique_ptr<TdxTableCellsManager> FMyTables;
  std::unique_ptr<TdxRangeEditableChecker> FRangeEditableChecker;
  std::unique_ptr<TdxRangePermissionCollection> FRangePermissions;
  std::unique_ptr<TdxCustomMarkCollection> FCustomMarks;
  TdxTextBoxContentTypeList FTextBoxes;
  std::unique_ptr<TdxNumberingListCalculatorCache> FCalculatorCache;
  std::unique_ptr<TdxVisibleTextFilterBase> FNavigationVisibleTextFilter;
  std::unique_ptr<TdxFieldUpdater> FFieldUpdater;
  std::unique_ptr<TdxRichEditSpellCheckerManager> FSpellCheckerManager;
  bool FSuppressTableIntegrityCheck = false;
  bool FShouldForceUpdateIntervals = true;
};

} // namespace zendrel
