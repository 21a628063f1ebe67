// The upper levels of the box tree: columns hold rows and paragraph frames,
// page areas hold columns and line numbers, pages hold areas, their header
// and footer areas, floating objects and frames.
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/layout/SpecialBoxes.h"

namespace zendrel {

class TdxContentTypeBase;
class TdxCustomPieceTable;
class TdxPackedColumnRows;
class TdxSection;
class TdxSectionFooter;
class TdxSectionHeader;
class TdxTableCellViewInfo;
class TdxTableViewInfo;
class TdxTableViewInfoCollection;

// The frames of a column, ordered by paragraph index.
class TdxParagraphFrameBoxCollection : public TdxReferencedObjectList<TdxParagraphFrameBox> {
public:
  void ExportTo(IdxDocumentLayoutExporter* AExporter) const;
  void MoveVertically(int32_t ADeltaY) const;
  // Drops the frames of paragraphs AFrom..ATo, which are laid out again;
  // ATo = MaxInt drops every frame from AFrom on.
  void ClearInvalidatedParagraphFrames(int32_t AFrom, int32_t ATo);
};

class TdxColumnExtendedBoxes {
public:
  TdxColumnExtendedBoxes();
  ~TdxColumnExtendedBoxes();

  TdxParagraphFrameBoxCollection* ParagraphFrames();
  TdxParagraphFrameBoxCollection* InnerParagraphFrames() const { return FParagraphFrames.get(); }
  TdxTableViewInfoCollection* Tables();
  TdxTableViewInfoCollection* InnerTables() const { return FTables.get(); }

private:
  std::unique_ptr<TdxTableViewInfoCollection> FTables;
  std::unique_ptr<TdxParagraphFrameBoxCollection> FParagraphFrames;
};

class TdxColumn : public TdxNoPositionBox {
public:
  TdxColumn();
  ~TdxColumn() override;

  // A packed column makes its rows again first, on any thread.
  virtual TdxRowCollection* Rows() {
    EnsureRowsUnpacked();
    return &FRows;
  }
  const TdxRowCollection* Rows() const { return const_cast<TdxColumn*>(this)->Rows(); }
  // Replaces the rows by a compact copy from which Rows() makes them again
  // (see TdxPackedColumnRows): far pages of a long document keep no row
  // objects. Only a column of plain rows of plain text boxes that nothing
  // but the column holds is packed; false for any other. Call it under the
  // layout's token.
  bool PackRows();
  bool RowsPacked() const { return FPackedRows.load(std::memory_order_acquire) != nullptr; }
  // The column itself; a table cell's column answers its table's column.
  virtual TdxColumn* TopLevelColumn() { return this; }
  virtual TdxRowCollection* GetOwnRows() { return Rows(); }
  // A frame box for the paragraph unless the column has one of it already.
  virtual void AddParagraphFrame(TdxSimpleParagraph* AParagraph);

  TdxColumnExtendedBoxes* InnerExtendedBoxes() const { return FExtendedBoxes.get(); }
  TdxColumnExtendedBoxes* ExtendedBoxes();
  TdxParagraphFrameBoxCollection* ParagraphFrames() { return ExtendedBoxes()->ParagraphFrames(); }
  TdxParagraphFrameBoxCollection* InnerParagraphFrames() const;
  bool ShouldProcessParagraphFrames() const;
  TdxTableViewInfoCollection* Tables() { return ExtendedBoxes()->Tables(); }
  TdxTableViewInfoCollection* InnerTables() const;
  bool ShouldProcessTables() const;
  // The columns of the tables nested in this column's cells.
  TdxBoxList* Children() { return &FChildren; }
  // Its rows with their content, then the part itself.
  void RemoveTableViewInfoWithContent(TdxTableViewInfo* ATableViewInfo);
  // The rows of the cell's text, and the frames of its paragraphs.
  void RemoveTableCellViewInfoContent(TdxTableCellViewInfo* ACell);
  // Parts left without cells, except the first.
  void RemoveEmptyTableViewInfos();
  bool IsEmpty() const { return !RowsPacked() && Rows()->Empty(); }
  // The column starts with the continuation of a table split from the
  // previous column, so log positions of the two overlap.
  bool IsIntersectedWithPrevColumn() const;
  void ClearInvalidatedParagraphFrames(int32_t AFrom);
  void ClearInvalidatedParagraphFramesCore(int32_t AFrom, int32_t ATo);

  TdxDocumentLayoutDetailsLevel GetDetailsLevel() const override {
    return TdxDocumentLayoutDetailsLevel::Column;
  }
  uint32_t HitTestAccuracy() const override { return TdxHitTestAccuracy::ExactColumn; }
  // Those of the first and the last row; MaxValue when empty.
  TdxFormatterPosition GetFirstFormatterPosition() const override;
  TdxFormatterPosition GetLastFormatterPosition() const override;
  TdxDocumentModelPosition GetFirstPosition(TdxSimplePieceTable* APieceTable) const override;
  TdxDocumentModelPosition GetLastPosition(TdxSimplePieceTable* APieceTable) const override;
  void MoveVertically(int32_t ADeltaY) override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;

private:
  void EnsureRowsUnpacked() {
    if (FPackedRows.load(std::memory_order_acquire)) [[unlikely]]
      UnpackRows();
  }
  void UnpackRows();

  TdxBoxList FChildren;
  TdxRowCollection FRows;
  // Set while the rows are packed; FRows is empty then.
  std::atomic<TdxPackedColumnRows*> FPackedRows{nullptr};
  std::unique_ptr<TdxColumnExtendedBoxes> FExtendedBoxes;
};

class TdxColumnCollection : public TdxBoxCollectionBase<TdxColumn> {
public:
  void RegisterSuccessfulItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator,
                                     TdxBoxBase* AItem) override;
  void RegisterFailedItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator) override;
};

// Line numbers take no part in hit testing.
class TdxLineNumberBoxCollection : public TdxBoxCollectionBase<TdxLineNumberBox> {
public:
  void RegisterSuccessfulItemHitTest(TdxBoxHitTestCustomCalculator*, TdxBoxBase*) override {}
  void RegisterFailedItemHitTest(TdxBoxHitTestCustomCalculator*) override {}
};

// One area of a page laid out from one content type: main text, a header,
// a footer or a note.
class TdxPageArea : public TdxNoPositionBox {
public:
  TdxPageArea(TdxContentTypeBase* AContentType, TdxSection* ASection);
  ~TdxPageArea() override;

  TdxColumnCollection* Columns() { return &FColumns; }
  const TdxColumnCollection* Columns() const { return &FColumns; }
  TdxLineNumberBoxCollection* LineNumbers() { return &FLineNumbers; }
  TdxSection* Section() const { return FSection; }
  TdxContentTypeBase* ContentType() const { return FPieceTable; }
  TdxCustomPieceTable* PieceTable() const;
  bool IsEmpty() const { return FColumns.Empty() || FColumns.First()->IsEmpty(); }

  TdxDocumentLayoutDetailsLevel GetDetailsLevel() const override {
    return TdxDocumentLayoutDetailsLevel::PageArea;
  }
  uint32_t HitTestAccuracy() const override { return TdxHitTestAccuracy::ExactPageArea; }
  TdxFormatterPosition GetFirstFormatterPosition() const override;
  TdxFormatterPosition GetLastFormatterPosition() const override;
  TdxDocumentModelPosition GetFirstPosition(TdxSimplePieceTable* APieceTable) const override;
  TdxDocumentModelPosition GetLastPosition(TdxSimplePieceTable* APieceTable) const override;
  void MoveVertically(int32_t ADeltaY) override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;

private:
  TdxColumnCollection FColumns;
  TdxLineNumberBoxCollection FLineNumbers;
  TdxSection* FSection;
  TdxContentTypeBase* FPieceTable;
};

class TdxHeaderFooterPageAreaBase : public TdxPageArea {
public:
  using TdxPageArea::TdxPageArea;
  const TRect& ContentBounds() const { return FContentBounds; }
  void SetContentBounds(const TRect& AValue) { FContentBounds = AValue; }

private:
  TRect FContentBounds;
};

class TdxHeaderPageArea : public TdxHeaderFooterPageAreaBase {
public:
  using TdxHeaderFooterPageAreaBase::TdxHeaderFooterPageAreaBase;
  TdxSectionHeader* Header() const;
};

class TdxFooterPageArea : public TdxHeaderFooterPageAreaBase {
public:
  using TdxHeaderFooterPageAreaBase::TdxHeaderFooterPageAreaBase;
  TdxSectionFooter* Footer() const;
};

class TdxFootNotePageArea : public TdxPageArea {
public:
  TdxFootNotePageArea(TdxContentTypeBase* AFootNote, TdxSection* ASection,
                      int32_t AReferenceRunIndex)
      : TdxPageArea(AFootNote, ASection), FReferenceRunIndex(AReferenceRunIndex) {}
  TdxContentTypeBase* Note() const { return ContentType(); }
  int32_t ReferenceRunIndex() const { return FReferenceRunIndex; }

private:
  int32_t FReferenceRunIndex;
};

class TdxFootNotePageAreaList : public TdxBoxList {
public:
  TdxFootNotePageArea* GetItem(int32_t AIndex) const {
    return static_cast<TdxFootNotePageArea*>((*this)[AIndex]);
  }
};

class TdxPageAreaCollection : public TdxBoxCollectionBase<TdxPageArea> {
public:
  void RegisterSuccessfulItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator,
                                     TdxBoxBase* AItem) override;
  void RegisterFailedItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator) override;
};

class TdxPage : public TdxNoPositionBox {
public:
  // The page whose number this page shows; none for the page itself.
  explicit TdxPage(TdxPage* APageNumberSource = nullptr);
  ~TdxPage() override;

  const TRect& ClientBounds() const { return FClientBounds; }
  void SetClientBounds(const TRect& AValue) { FClientBounds = AValue; }
  const TRect& CommentBounds() const { return FCommentBounds; }
  void SetCommentBounds(const TRect& AValue) { FCommentBounds = AValue; }
  TdxPageAreaCollection* Areas() { return &FAreas; }
  const TdxPageAreaCollection* Areas() const { return &FAreas; }
  int32_t PageIndex() const { return FPageIndex; }
  void SetPageIndex(int32_t AValue) { FPageIndex = AValue; }
  // A change of either formatting state forgets the content right.
  // The two states are read on the UI thread while the worker sets them
  // (a caret asks whether it must wait for the page): a page seen complete
  // is seen with what its formatting wrote.
  bool PrimaryFormattingComplete() const {
    return FPrimaryFormattingComplete.load(std::memory_order_acquire);
  }
  void SetPrimaryFormattingComplete(bool AValue) {
    FPrimaryFormattingComplete.store(AValue, std::memory_order_release);
    FContentRight = NoContentRight;
    FPrimaryFormattingStamp = NextPrimaryFormattingStamp();
  }
  // New, and never handed to another page, whenever primary formatting of
  // the page completes or starts again: a page seen with the same stamp
  // still has the bounds it had then (views keep sums of page heights).
  uint64_t PrimaryFormattingStamp() const { return FPrimaryFormattingStamp; }
  bool SecondaryFormattingComplete() const {
    return FSecondaryFormattingComplete.load(std::memory_order_acquire);
  }
  void SetSecondaryFormattingComplete(bool AValue) {
    FSecondaryFormattingComplete.store(AValue, std::memory_order_release);
    FContentRight = NoContentRight;
  }
  // The right edge of the page's content once measured, kept while its rows
  // stay as they are: views ask for it of every page whenever they scroll.
  bool HasContentRight() const { return FContentRight != NoContentRight; }
  int32_t ContentRight() const { return FContentRight; }
  void SetContentRight(int32_t AValue) { FContentRight = AValue; }
  void ResetContentRight() { FContentRight = NoContentRight; }
  bool CheckSpellingComplete() const { return FCheckSpellingComplete; }
  void SetCheckSpellingComplete(bool AValue) { FCheckSpellingComplete = AValue; }
  // Whether the page's last final formatting showed the document's page
  // count: only such a page is formatted again when the count changes.
  bool ShowsPageCount() const { return FShowsPageCount; }
  void SetShowsPageCount(bool AValue) { FShowsPageCount = AValue; }
  // The page holds a reference on each.
  TdxHeaderPageArea* Header() const;
  void SetHeader(TdxHeaderPageArea* AValue);
  TdxFooterPageArea* Footer() const;
  void SetFooter(TdxFooterPageArea* AValue);
  int32_t PageOrdinal() const { return FPageOrdinal; }
  void SetPageOrdinal(int32_t AValue) { FPageOrdinal = AValue; }
  int32_t NumPages() const { return FNumPages; }
  void SetNumPages(int32_t AValue) { FNumPages = AValue; }
  int32_t NumSkippedPages() const { return FNumSkippedPages; }
  void SetNumSkippedPages(int32_t AValue) { FNumSkippedPages = AValue; }
  // The body page whose number fields on this page show: a header's or
  // footer's own page, and a text box's scratch page on it, lead there.
  TdxPage* PageNumberSource() {
    return FPageNumberSource ? FPageNumberSource->PageNumberSource() : this;
  }
  void SetPageNumberSource(TdxPage* AValue) {
    FPageNumberSource = AValue == this ? nullptr : AValue;
  }

  // Objects that wrap text, in front of it and behind it, and the frames;
  // each list is made on first read.
  TdxFloatingObjectBoxList* FloatingObjects();
  TdxFloatingObjectBoxList* ForegroundFloatingObjects();
  TdxFloatingObjectBoxList* BackgroundFloatingObjects();
  TdxParagraphFrameBoxList* ParagraphFrames();
  TdxFloatingObjectBoxList* InnerFloatingObjects() const { return FInnerFloatingObjects.get(); }
  TdxFloatingObjectBoxList* InnerForegroundFloatingObjects() const {
    return FInnerForegroundFloatingObjects.get();
  }
  TdxFloatingObjectBoxList* InnerBackgroundFloatingObjects() const {
    return FInnerBackgroundFloatingObjects.get();
  }
  TdxParagraphFrameBoxList* InnerParagraphFrames() const { return FInnerParagraphFrames.get(); }
  // Never made by this layout.
  TdxFootNotePageAreaList* InnerFootNotes() const { return FInnerFootNotes.get(); }

  // The ordinal is even; -1 is odd.
  bool IsEven() const { return FPageOrdinal % 2 == 0; }
  bool IsEmpty() const { return FAreas.Empty() || FAreas.First()->IsEmpty(); }
  TdxColumn* GetLastColumn() const;
  // The area laid out from APieceTable: the header's, the footer's, or the
  // first (last) main area for the main piece table; none otherwise.
  TdxPageArea* GetActiveFirstArea(TdxCustomPieceTable* APieceTable) const;
  TdxPageArea* GetActiveLastArea(TdxCustomPieceTable* APieceTable) const;
  TdxFloatingObjectBox* FindFloatingObject(TdxFloatingObjectAnchorRun* ARun) const;
  void ClearFloatingObjects();
  void ClearParagraphFrames();
  // Drops the objects and frames from ARunIndex on (of every piece table
  // when none is given), which are laid out again.
  void ClearInvalidatedContent(int32_t ARunIndex, TdxCustomPieceTable* APieceTable);
  void ClearFootNotes(int32_t ARunIndex);
  void ClearComments(TdxCustomPieceTable* APieceTable, int32_t ARunIndex);
  // A new list: the wrapping objects, then those in front of the text.
  std::unique_ptr<TdxFloatingObjectBoxList> GetNonBackgroundFloatingObjects();
  // The same sorted by z-order, lowest first; equal orders keep theirs.
  std::unique_ptr<TdxFloatingObjectBoxList> GetSortedNonBackgroundFloatingObjects();
  std::unique_ptr<TdxParagraphFrameBoxList> GetParagraphFrames() const;
  // Sorted by paragraph index; the page's own list keeps its order.
  std::unique_ptr<TdxParagraphFrameBoxList> GetSortedParagraphFrames() const;
  // The text of a paragraph frame lies in the frame's own layout, not in
  // the page's areas. The areas of APieceTable's frames on this page that
  // hold text, in the page's order; the one where the text at ALogPosition
  // is laid out, or none; the page of a frame's layout under APoint, or none.
  std::vector<TdxPageArea*> GetParagraphFrameAreas(TdxSimplePieceTable* APieceTable) const;
  TdxPageArea* FindParagraphFrameArea(TdxSimplePieceTable* APieceTable, int32_t ALogPosition) const;
  TdxPage* FindParagraphFramePageAt(TdxSimplePieceTable* APieceTable, const TPoint& APoint) const;

  TdxDocumentLayoutDetailsLevel GetDetailsLevel() const override {
    return TdxDocumentLayoutDetailsLevel::Page;
  }
  uint32_t HitTestAccuracy() const override { return TdxHitTestAccuracy::ExactPage; }
  // Those of the first and the last main area; MaxValue when empty.
  TdxFormatterPosition GetFirstFormatterPosition() const override;
  TdxFormatterPosition GetLastFormatterPosition() const override;
  // Of the area laid out from APieceTable: MaxValue for an empty page or
  // when there is no such area (first), an invalid position (last).
  TdxDocumentModelPosition GetFirstPosition(TdxSimplePieceTable* APieceTable) const override;
  TdxDocumentModelPosition GetLastPosition(TdxSimplePieceTable* APieceTable) const override;
  // The bounds, the areas, the header and footer and the client bounds;
  // not the comment bounds, the floating objects or the frames.
  void MoveVertically(int32_t ADeltaY) override;
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter) override;
  std::unique_ptr<TdxBoxHitTestCustomManager>
  CreateHitTestManager(IdxBoxHitTestCustomCalculator* ACalculator) override;
  // A page has no text of its own: "Internal error!".
  RefPtr<TdxBox> CreateBox() const override;
  TdxRunBase* GetRun(TdxSimplePieceTable* APieceTable) const override;
  String GetText(TdxSimplePieceTable* APieceTable) const override;

private:
  TRect FClientBounds;
  TRect FCommentBounds;
  TdxPageAreaCollection FAreas;
  int32_t FPageIndex = -1;
  std::atomic<bool> FPrimaryFormattingComplete = false;
  uint64_t FPrimaryFormattingStamp = 0;
  std::atomic<bool> FSecondaryFormattingComplete = false;
  bool FCheckSpellingComplete = false;
  bool FShowsPageCount = false;
  static uint64_t NextPrimaryFormattingStamp();
  static constexpr int32_t NoContentRight = std::numeric_limits<int32_t>::max();
  int32_t FContentRight = NoContentRight;
  RefPtr<TdxBox> FHeader;
  RefPtr<TdxBox> FFooter;
  int32_t FPageOrdinal = -1;
  int32_t FNumPages = -1;
  int32_t FNumSkippedPages = 0;
  std::unique_ptr<TdxFloatingObjectBoxList> FInnerFloatingObjects;
  std::unique_ptr<TdxFloatingObjectBoxList> FInnerForegroundFloatingObjects;
  std::unique_ptr<TdxFloatingObjectBoxList> FInnerBackgroundFloatingObjects;
  std::unique_ptr<TdxParagraphFrameBoxList> FInnerParagraphFrames;
  std::unique_ptr<TdxFootNotePageAreaList> FInnerFootNotes;
  TdxPage* FPageNumberSource;
};

class TdxPageCollection : public TdxBoxCollectionBase<TdxPage> {
public:
  void RegisterSuccessfulItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator,
                                     TdxBoxBase* AItem) override;
  void RegisterFailedItemHitTest(TdxBoxHitTestCustomCalculator* ACalculator) override;
};

// Orders paragraph frame boxes by paragraph index.
class TIndexComparer : public TdxBoxBaseComparer {
public:
  int32_t Compare(const TdxBoxBase* ALeft, const TdxBoxBase* ARight) const override;
};

// Orders floating object boxes by the z-order of their objects.
class TZOrderComparer : public TdxBoxBaseComparer {
public:
  int32_t Compare(const TdxBoxBase* ALeft, const TdxBoxBase* ARight) const override;
};

// Which page, area and column hold a log position exactly, when several
// start at or around it: +1 before the object, 0 in it, -1 after it.
struct TdxExactPageComparable {
  TdxSimplePieceTable* FPieceTable;
  int32_t FLogPosition;
  TdxExactPageComparable(TdxSimplePieceTable* APieceTable, int32_t ALogPosition)
      : FPieceTable(APieceTable), FLogPosition(ALogPosition) {}
  int32_t ExactPageAndLogPositionCompare(const TdxPage* APage) const;
  int32_t ExactPageAreaAndLogPositionCompare(const TdxPageArea* APageArea) const;
  int32_t ExactColumnAndLogPositionCompare(const TdxColumn* AColumn) const;
};

} // namespace zendrel
