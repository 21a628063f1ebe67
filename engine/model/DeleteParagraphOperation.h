// The units a deletion walks: sections of the main text and paragraphs. A
// section operation deletes whole sections and hands what lies inside one
// section to a paragraph operation, which merges paragraphs, keeps the marks
// that must stay (the final mark, a cell's last mark, the mark before a
// table) and removes the tables and rows the range covers.
#pragma once

#include <cstdint>

#include "engine/model/SelectionBasedOperation.h"

namespace zendrel {

class TdxDeleteTablesOptions;
class TdxPieceTable;
class TdxSimpleParagraph;
class TdxTableCell;

class TdxDeleteParagraphOperation : public TdxSelectionBasedOperation {
public:
  explicit TdxDeleteParagraphOperation(TdxPieceTable* APieceTable);

  TdxPieceTable* PieceTable() const;
  // A cell's last paragraph may go as a whole (merging cells needs it).
  bool AllowedDeleteLastParagraphInTableCell() const {
    return FAllowedDeleteLastParagraphInTableCell;
  }
  void SetAllowedDeleteLastParagraphInTableCell(bool AValue) {
    FAllowedDeleteLastParagraphInTableCell = AValue;
  }
  bool IsProcessContentCrossParentExecute() const { return FIsProcessContentCrossParentExecute; }
  bool IsDeletedSomeSections() const { return FIsDeletedSomeSections; }
  void SetIsDeletedSomeSections(bool AValue) { FIsDeletedSomeSections = AValue; }

  // Whether the range touches a table: a cell lies inside it or one of its
  // ends is in a cell; never once sections were deleted.
  bool RangeTouchesTables(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected,
                          bool AIsDeletedSomeSections) const;
  bool ShouldDeleteTableRows(const TdxRunInfo& AInfo, const TdxDeleteTablesOptions& AOptions) const;

protected:
  bool EndsWithParentMark(const TdxRunInfo& AInfo) override;
  bool ShouldProcessContentInSameParent(const TdxRunInfo& AInfo) override;
  void ProcessParentEnd(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected) override;
  void ProcessContentInsideParent(const TdxRunInfo& AInfo, bool AAllowMerge,
                                  bool ADocumentLastParagraphSelected) override;
  void ProcessContentCrossParent(const TdxRunInfo& AInfo,
                                 bool ADocumentLastParagraphSelected) override;
  int32_t ProcessFirstParent(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected) override;
  bool ProcessMiddleParents(const TdxRunInfo& AInfo, int32_t ACount,
                            bool ADocumentLastParagraphSelected) override;
  int32_t ProcessLastParent(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected) override;
  virtual void ProcessContentCrossTables(const TdxRunInfo& AInfo,
                                         bool ADocumentLastParagraphSelected);
  virtual void ProcessParentsBackward(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected);
  virtual void DeleteParagraphsInCells(int32_t AFirstParagraphIndex, int32_t ACount);

private:
  TdxSimpleParagraph* Paragraph(int32_t AIndex) const;
  TdxTableCell* CellOf(int32_t AParagraphIndex) const;
  bool PrecedesTable(const TdxRunInfo& AInfo) const;
  bool EndsAtCellEnd(const TdxRunInfo& AInfo) const;
  bool UseFirstParagraphStyle() const;
  void MergeWithNextParagraph(int32_t AParagraphIndex);
  void MergeNumbering(int32_t AParagraphIndex, bool AUseFirstParagraphStyle);
  void DeleteWholeParagraphs(int32_t AFirstParagraphIndex, int32_t ACount);
  // Whether paragraphs a..b sit between two tables of one level and parent
  // cell that become neighbours once they go.
  bool ShouldJoinTables(int32_t AFirst, int32_t ALast) const;
  void JoinTablesAt(int32_t AParagraphIndex);
  void DeleteSelectedTableRows(const TdxRunInfo& AInfo, const TdxDeleteTablesOptions& AOptions);

  bool FAllowedDeleteLastParagraphInTableCell = false;
  bool FIsProcessContentCrossParentExecute = false;
  bool FIsDeletedSomeSections = false;
};

// Sections exist only in the main text; elsewhere everything is one unit.
class TdxDeleteSectionOperation : public TdxSelectionBasedOperation {
public:
  explicit TdxDeleteSectionOperation(TdxPieceTable* APieceTable);

  TdxPieceTable* PieceTable() const;
  bool IsDeletedSomeSections() const { return FIsDeletedSomeSections; }

protected:
  bool EndsWithParentMark(const TdxRunInfo& AInfo) override;
  bool ShouldProcessContentInSameParent(const TdxRunInfo& AInfo) override;
  void ProcessParentEnd(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected) override;
  void ProcessContentInsideParent(const TdxRunInfo& AInfo, bool AAllowMerge,
                                  bool ADocumentLastParagraphSelected) override;
  // Backwards: the last section, the whole ones, then the first.
  void ProcessContentCrossParent(const TdxRunInfo& AInfo,
                                 bool ADocumentLastParagraphSelected) override;
  int32_t ProcessFirstParent(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected) override;
  bool ProcessMiddleParents(const TdxRunInfo& AInfo, int32_t ACount,
                            bool ADocumentLastParagraphSelected) override;
  int32_t ProcessLastParent(const TdxRunInfo& AInfo, bool ADocumentLastParagraphSelected) override;
  virtual void DeleteWholeSections(int32_t AFirstSectionIndex, int32_t ACount,
                                   bool ADocumentLastParagraphSelected);
  virtual void DeleteSectionsContent(int32_t AFirstSectionIndex, int32_t AEndSectionIndex);

private:
  bool IsMain() const;
  int32_t SectionIndexOf(int32_t AParagraphIndex) const;
  int32_t SectionFirstParagraph(int32_t ASectionIndex) const;
  int32_t SectionLastParagraph(int32_t ASectionIndex) const;
  int32_t LastRunOfParagraph(int32_t AParagraphIndex) const;
  void DeleteSections(int32_t AFirstSectionIndex, int32_t ACount);

  bool FIsDeletedSomeSections = false;
};

} // namespace zendrel
