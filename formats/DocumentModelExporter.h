// The walk over a document that every writer shares: sections with their
// headers and footers, paragraphs, tables with rows and cells (nested ones
// too), runs, and the boundaries of bookmarks and range permissions, in
// document order, with a virtual hook for each. The hooks here do nothing
// or keep counters; a writer overrides those it needs.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/model/DocumentModelServices.h"
#include "engine/model/IntervalBoundaryExporter.h"
#include "engine/model/VisitableDocumentIntervalBoundary.h"
#include "formats/ExportManagerService.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxAbstractNumberingList;
class TdxEndNoteRun;
class TdxFieldCodeEndRun;
class TdxFieldCodeStartRun;
class TdxFieldResultEndRun;
class TdxFloatingObjectAnchorRun;
class TdxFootNoteRun;
class TdxSectionFootNote;
class TdxInlineCustomObjectRun;
class TdxInlinePictureRun;
class TdxNumberingListCountersCalculator;
class TdxParagraph;
class TdxParagraphRun;
class TdxPieceTable;
class TdxSection;
class TdxSectionFooter;
class TdxSectionHeader;
class TdxSectionHeaderFooterBase;
class TdxSectionRun;
class TdxSeparatorTextRun;
class TdxTable;
class TdxTableCell;
class TdxTableRow;
class TdxTextRun;
class TdxTextRunBase;

// A note a writer prints after the body.
struct TdxFootNoteExportInfo {
  String FNumberText;
  int32_t FNumber = 0;
  TdxPieceTable* FNote = nullptr;
  int32_t FId = 0;
};
using TdxFootNoteExportInfoList = std::vector<TdxFootNoteExportInfo>;

// List counters of the piece table being walked, one calculator per
// abstract list, created on first use.
class TdxPieceTableNumberingListCountersManager {
public:
  TdxPieceTableNumberingListCountersManager();
  ~TdxPieceTableNumberingListCountersManager();

  void BeginCalculateCounters();
  // Empty for a paragraph outside lists.
  std::vector<int32_t> CalculateNextCounters(TdxParagraph* AParagraph);
  void EndCalculateCounters();

private:
  std::unique_ptr<
      std::map<TdxAbstractNumberingList*, std::unique_ptr<TdxNumberingListCountersCalculator>>>
      FCalculators;
};

struct TdxVerticalMergeCellProperties {
  int32_t RowSpan = 1;
  // The cell whose bottom border closes the merged cell; null without one.
  TdxTableCell* ActualBottomBorderCell = nullptr;
};

// A table as the table hooks get it: its nesting level and which cells are
// merged vertically over how many rows.
class TdxTableInfo {
public:
  explicit TdxTableInfo(TdxTable* ATable);
  // For a table whose nesting level the caller knows already.
  TdxTableInfo(TdxTable* ATable, int32_t ANestedLevel);
  virtual ~TdxTableInfo();

  TdxTable* Table() const { return FTable; }
  int32_t NestedLevel() const { return FNestedLevel; }
  TdxTable* GetRootTable() const { return GetParentTable(0); }
  // The ancestor at that nesting level; the table itself when it is not
  // nested deeper.
  TdxTable* GetParentTable(int32_t ANestingLevel) const;
  TdxVerticalMergeCellProperties GetMergedCellProperties(TdxTableCell* ACell) const;
  // The rows a restarting cell spans; 0 for a cell that continues a merge,
  // 1 for one outside merges.
  int32_t GetRowSpan(TdxTableCell* ACell) const;

private:
  TdxTable* FTable;
  int32_t FNestedLevel = 0;
  std::map<TdxTableCell*, TdxVerticalMergeCellProperties> FVerticalMergedCellsInTable;
};

class TdxDocumentModelExporter : public TdxCustomDocumentModelExporter,
                                 public NonCountedObject,
                                 public IdxDocumentModelExporter {
public:
  TdxDocumentModelExporter(TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions);
  ~TdxDocumentModelExporter() override;

  TdxDocumentModel* DocumentModel() const;
  TdxPieceTable* PieceTable() const { return FPieceTable; }
  TdxSection* CurrentSection() const { return FCurrentSection; }
  int32_t FieldLevel() const { return FFieldLevel; }
  int32_t FootNoteNumber() const { return FFootNoteNumber; }
  int32_t EndNoteNumber() const { return FEndNoteNumber; }
  int32_t ExportedParagraphCount() const { return FExportedParagraphCount; }
  TdxFootNoteExportInfoList& FootNoteExportInfos() { return FFootNoteExportInfos; }
  TdxFootNoteExportInfoList& EndNoteExportInfos() { return FEndNoteExportInfos; }

  // The walk with "Saving..." progress.
  virtual void Export();
  using TdxCustomDocumentModelExporter::Export;

  // Runs AAction over another piece table with its own counters and
  // boundaries, then exports the boundaries left. The model is not changed.
  void PerformExportPieceTable(TdxPieceTable* APieceTable,
                               void (TdxDocumentModelExporter::*AAction)());
  TdxPieceTableNumberingListCountersManager* GetPieceTableNumberingListCounters();
  uint32_t GetCurrentTableBackgroundColor() const;
  void PushTableBackgroundColor(uint32_t AColor);
  void PopTableBackgroundColor();
  bool ShouldExportRun(TdxTextRunBase* ARun);
  // The table standing directly in ACell whose first paragraph is
  // AParagraphIndex; nil where a paragraph of the cell itself stands. The
  // writers walk nested tables cell by cell through it: asking for the cell
  // of each paragraph costs a step per nesting level, which made a deep
  // nesting cost the square of its depth. Each piece table's tables are
  // indexed once per walk, on first use; the model does not change during
  // a walk.
  TdxTable* GetNestedTable(const TdxTableCell* ACell, int32_t AParagraphIndex);
  bool ShouldExportParagraph(TdxParagraph* AParagraph);
  bool ShouldExportSection(TdxSection* ASection);

  void DispatchRun(TdxTextRunBase* ARun) override;
  void ExportBookmarkEnd(TdxBookmark*) override {}
  void ExportBookmarkStart(TdxBookmark*) override {}
  void ExportRangePermissionStart(TdxRangePermission*) override {}
  void ExportRangePermissionEnd(TdxRangePermission*) override {}

  virtual void ExportDocument();
  virtual void ExportPieceTableContent();

protected:
  virtual void ExportTableCell(TdxTableCell* ACell, TdxTableInfo& ATableInfo);
  virtual void ExportFieldCodeEndRun(TdxFieldCodeEndRun*);
  virtual void ExportFieldCodeStartRun(TdxFieldCodeStartRun*);
  virtual void ExportFieldResultEndRun(TdxFieldResultEndRun*) {}
  // Count the running note numbers on.
  virtual void ExportFootNoteRun(TdxFootNoteRun*);
  virtual void ExportEndNoteRun(TdxEndNoteRun*);
  // The note's piece table with the running number, formatted as the
  // current section numbers its notes.
  TdxFootNoteExportInfo CreateFootNoteExportInfo(TdxFootNoteRun* ARun);
  TdxFootNoteExportInfo CreateEndNoteExportInfo(TdxEndNoteRun* ARun);
  // A section that restarts its notes starts them again at its starting
  // number; otherwise the running number goes on.
  void CalculateFootNoteStartNumber(TdxSection* ASection);
  void CalculateEndNoteStartNumber(TdxSection* ASection);
  static int32_t CalculateNoteStartNumber(const TdxSectionFootNote& AProperties,
                                          int32_t ACurrentNumber);
  // The first entry for that note's piece table; nil when there is none.
  static const TdxFootNoteExportInfo* FindNoteExportInfo(const TdxFootNoteExportInfoList& AInfos,
                                                         const TdxPieceTable* ANotePieceTable);
  virtual void ExportFirstPageHeader(TdxSectionHeader* AHeader, bool ALinkedToPrevious);
  virtual void ExportOddPageHeader(TdxSectionHeader* AHeader, bool ALinkedToPrevious);
  virtual void ExportEvenPageHeader(TdxSectionHeader* AHeader, bool ALinkedToPrevious);
  virtual void ExportFirstPageFooter(TdxSectionFooter* AFooter, bool ALinkedToPrevious);
  virtual void ExportOddPageFooter(TdxSectionFooter* AFooter, bool ALinkedToPrevious);
  virtual void ExportEvenPageFooter(TdxSectionFooter* AFooter, bool ALinkedToPrevious);
  virtual void ExportFloatingObjectAnchorRun(TdxFloatingObjectAnchorRun*) {}
  virtual void ExportInlineObjectRun(TdxInlineCustomObjectRun*) {}
  virtual void ExportInlinePictureRun(TdxInlinePictureRun*) {}
  // Returns the paragraph's index.
  virtual int32_t ExportParagraph(TdxParagraph* AParagraph);
  virtual void ExportParagraphRun(TdxParagraphRun*) {}
  virtual void ExportParagraphs(int32_t AFrom, int32_t ATo);
  virtual void ExportTableRow(TdxTableRow* ARow, TdxTableInfo& ATableInfo);
  // The run, or its parts with the bookmark and permission boundaries that
  // fall inside it between them.
  virtual void ExportRun(int32_t ARunIndex);
  virtual void ExportSection(TdxSection* ASection);
  virtual void ExportSectionHeadersFooters(TdxSection* ASection);
  virtual void ExportSectionHeadersFootersCore(TdxSection* ASection);
  virtual void ExportSectionRun(TdxSectionRun*) {}
  virtual void ExportSeparatorTextRun(TdxSeparatorTextRun*) {}
  // Returns the table's last paragraph index.
  virtual int32_t ExportTable(TdxTableInfo& ATableInfo);
  // A text run, or the part of it from AOffset over ALength characters
  // that lies between two boundaries inside it (the whole run is offset 0
  // over its length). A part is the model's run itself: the writers take
  // its kind and formatting from it and only the characters from the part.
  virtual void ExportTextRun(TdxTextRun*, int32_t /*AOffset*/, int32_t /*ALength*/) {}
  // The characters of that run or part as the run's kind gives them; a
  // page number or page count of a header or footer as the layout shows
  // it on the first page with the story, never the model's placeholder.
  String TextRunText(TdxTextRun* ARun, int32_t AOffset, int32_t ALength) const;
  virtual std::unique_ptr<TdxVisitableDocumentIntervalBoundaryIterator>
  CreateVisitableDocumentIntervalBoundaryIterator();
  // Where a paragraph lies: its index and its first and last run.
  struct TParagraphPlace {
    const TdxParagraph* Paragraph = nullptr;
    int32_t Index = 0;
    int32_t FirstRunIndex = 0;
    int32_t LastRunIndex = 0;
  };
  // The paragraph being written answers from what the walk knows of it;
  // any other is looked up in the tree.
  TParagraphPlace PlaceOf(const TdxParagraph* AParagraph) const;
  virtual bool ShouldSkipEmptyParagraphAfterNestedTable() { return false; }
  virtual String GetNumberingListText(TdxParagraph* AParagraph);
  virtual bool ShouldExportHiddenText() { return false; }
  // The runs of field codes go with hidden text unless a format says.
  virtual bool ShouldExportFieldCodes() { return ShouldExportHiddenText(); }
  virtual bool HasVisitableDocumentIntervals();
  virtual bool IsTableExportedByParagraph() { return false; }
  virtual bool ShouldExportInlinePicture(TdxInlinePictureRun* ARun);
  virtual int32_t GetTotalProgressCount();
  virtual int32_t GetSectionProgressCount(TdxSection* ASection);
  virtual int32_t GetPieceTableParagraphCount(TdxSectionHeaderFooterBase* AHeaderFooter);
  virtual void ExportBoundariesAt(int32_t ARunIndex, int32_t AOffset);
  virtual void PopVisitableDocumentIntervalBoundaryIterator();
  virtual void PushVisitableDocumentIntervalBoundaryIterator();

private:
  int32_t ExportParagraphOrTable(TdxParagraph* AParagraph);
  int32_t ExportRootTable(TdxTable* ATable, TdxParagraph* AParagraph);
  void ReportProgress();
  // The offset of the current boundary when it lies inside the run, else -1.
  int32_t NextBoundaryOffsetInside(int32_t ARunIndex, int32_t ARunLength) const;
  void ExportRunPart(TdxTextRun* ARun, int32_t AOffset, int32_t ALength);
  void ExportRemainingBoundaries();
  TdxVisitableDocumentIntervalBoundaryIterator* CurrentIterator() const;
  String LayoutDependentText(TdxTextRun* ARun) const;
  void ForgetLayout();

  TdxPieceTable* FPieceTable;
  // The document laid out once per export, at the first run whose text
  // only the layout knows; forgotten when the export ends.
  mutable IntfPtr<IdxDocumentLayoutService> FLayoutService;
  mutable TdxDocumentLayout* FLayout = nullptr;
  mutable bool FLayoutAsked = false;
  TdxSection* FCurrentSection = nullptr;
  int32_t FFieldLevel = 0;
  int32_t FFootNoteNumber = 0;
  int32_t FEndNoteNumber = 0;
  TdxFootNoteExportInfoList FFootNoteExportInfos;
  TdxFootNoteExportInfoList FEndNoteExportInfos;
  int32_t FExportedParagraphCount = 0;
  std::unique_ptr<TdxPieceTableNumberingListCountersManager> FPieceTableNumberingListCounters;
  std::vector<uint32_t> FTableBackgroundColorStack;
  std::vector<std::unique_ptr<TdxVisitableDocumentIntervalBoundaryIterator>>
      FVisitableDocumentIntervalsIteratorStack;
  struct TNestedTables;
  std::unique_ptr<TNestedTables> FNestedTables;
  // The paragraph the walk is at.
  TParagraphPlace FPlace;
};

} // namespace zendrel
