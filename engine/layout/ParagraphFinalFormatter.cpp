/*
 * Gives the finished look to rows that are already broken and placed: spacing, alignment,
 * character lines, highlights, marks, table cell content and paragraph frames. Control runs from
 * page to area to column to row, and FormatRowCore does one row in a fixed order, since later
 * steps read the positions that earlier ones set. Cells are aligned after the rows of their
 * column, and frames after the cells, because each measures what the step before it moved. The
 * methods share the current page, column, paragraph and piece table, along with the calculators
 * chosen for them. Run indexes mean something only within one piece table, so entering a header, a
 * text box or a frame switches the table and leaving restores it.
 */
#include "engine/layout/ParagraphFinalFormatter.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldResultFormatting.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/layout/BookmarkBoxCalculator.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/LayoutTypeChecks.h"
#include "engine/layout/LineSpacingCalculator.h"
#include "engine/layout/ParagraphAlignmentCalculator.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/layout/UnderlineCalculator.h"
#include "engine/model/CustomMark.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/ParagraphFormattingContext.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/options/DisplayOptions.h"
#include "engine/tables/Table.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/ScopeClose.h"
#include "platform/drawing/FontCache.h"

namespace zendrel {

namespace {

// Both 0x00000000 and 0x00FFFFFF count as no colour. RunHighlightColor turns them into 0, so its
// callers compare with 0 alone.
bool IsHighlightColor(TdxAlphaColor AColor) {
  return AColor != 0x00000000 && AColor != 0x00FFFFFF;
}

// The run's highlight colour, or none (0).
TdxAlphaColor RunHighlightColor(TdxRunBase* ARun) {
  // A run that does not carry the interface has no highlight, which is a normal case and no error.
  auto* highlightable = dynamic_cast<IdxHighlightableTextRun*>(ARun);
  if (!highlightable)
    return 0;
  const TdxAlphaColor color = highlightable->BackColor();
  return IsHighlightColor(color) ? color : 0;
}

// Gives null for a null argument or a table of another class; TdxPieceTableSwitch takes that null
// to mean that the current table stays.
TdxPieceTable* AsPieceTable(TdxCustomPieceTable* APieceTable) {
  return dynamic_cast<TdxPieceTable*>(APieceTable);
}

// Sets the formatter's piece table for the life of the guard.
class TdxPieceTableSwitch {
public:
  // FSaved is read before the body switches, so it holds the outer table. A null argument leaves
  // the table alone, and the destructor then sets the same table again.
  TdxPieceTableSwitch(TdxParagraphFinalFormatter* AFormatter, TdxPieceTable* APieceTable)
      : FFormatter(AFormatter), FSaved(AFormatter->PieceTable()) {
    if (APieceTable)
      FFormatter->SetPieceTable(APieceTable);
  }
  // A copy would restore the saved table a second time, at the end of its own life.
  TdxPieceTableSwitch(const TdxPieceTableSwitch&) = delete;
  TdxPieceTableSwitch& operator=(const TdxPieceTableSwitch&) = delete;
  ~TdxPieceTableSwitch() { FFormatter->SetPieceTable(FSaved); }

private:
  TdxParagraphFinalFormatter* FFormatter;
  TdxPieceTable* FSaved;
};

// The items of a box collection as their own class, for range loops.
template <class TCollection>
class TItems {
public:
  // Keeps a plain pointer, so the collection has to outlive the loop.
  explicit TItems(TCollection* ACollection) : FCollection(ACollection) {}
  struct TIterator {
    TCollection* FCollection;
    int32_t FIndex;
    // The type comes from the collection's own GetItem, which spares the loops a cast.
    auto operator*() const { return FCollection->GetItem(FIndex); }
    TIterator& operator++() {
      ++FIndex;
      return *this;
    }
    bool operator!=(const TIterator& AOther) const { return FIndex != AOther.FIndex; }
  };
  TIterator begin() const { return {FCollection, 0}; }
  // A range loop asks for the end once, before its first step, so the body must not add or remove
  // items.
  TIterator end() const { return {FCollection, FCollection->Count()}; }

private:
  TCollection* FCollection;
};

// Deduces the collection's class, so that a loop can be written over Items(x) without naming it.
template <class TCollection>
TItems<TCollection> Items(TCollection* ACollection) {
  return TItems<TCollection>(ACollection);
}

} // namespace

// The section of the page's first area stands for the whole page; null without a page or without
// areas.
TdxSection* TdxFinishedPageFormatter::CurrentSection() const {
  if (!FPage || FPage->Areas()->Count() == 0)
    return nullptr;
  return FPage->Areas()->GetItem(0)->Section();
}

// Without a page the ordinal is 1, so a value computed outside FormatPage still gets a number.
int32_t TdxFinishedPageFormatter::CurrentPageOrdinal() const {
  return FPage ? FPage->PageNumberSource()->PageOrdinal() : 1;
}

// Asking for the count also marks the page as showing it. FormatPage clears the mark before it
// starts, so afterwards the mark tells whether the count was asked for during that formatting.
int32_t TdxFinishedPageFormatter::PageCount() const {
  if (!FPage)
    return 0;
  FPage->SetShowsPageCount(true);
  return FPage->NumPages();
}

// Works on a TdxDocumentModel alone and raises an error for any other model. The piece table is
// assigned directly and handed to each calculator, because SetPieceTable reaches through the
// calculators and can be called only once they exist.
TdxParagraphFinalFormatter::TdxParagraphFinalFormatter(TdxDocumentLayout* ADocumentLayout)
    : FDocumentLayout(ADocumentLayout) {
  auto* model = dynamic_cast<TdxDocumentModel*>(ADocumentLayout->DocumentModel());
  if (!model)
    RaiseInternalError();
  FDocumentModel = model;
  FPieceTable = model->MainPieceTable();
  FUnderlineCalculator = std::make_unique<TdxUnderlineCalculator>(FPieceTable);
  FStrikeoutCalculator = std::make_unique<TdxStrikeoutCalculator>(FPieceTable);
  FBookmarkCalculator =
      std::make_unique<TdxBookmarkBoxCalculator>(FPieceTable, ADocumentLayout->MeasurerProvider());
  FRangePermissionCalculator = std::make_unique<TdxRangePermissionBoxCalculator>(
      FPieceTable, ADocumentLayout->MeasurerProvider());
  FRangePermissionColorer = std::make_unique<TdxRangePermissionColorer>();
}

// Defined here, where the calculators' headers are included: a unique_ptr needs the complete type
// to delete its object.
TdxParagraphFinalFormatter::~TdxParagraphFinalFormatter() = default;

// Moves the formatter and its four calculators to another table together; one left behind would
// look up runs by index in the wrong table. The kept run metrics are dropped for the same reason,
// as they are found by run index alone.
void TdxParagraphFinalFormatter::SetPieceTable(TdxPieceTable* AValue) {
  FPieceTable = AValue;
  FRunMetrics = TRowRunMetrics();
  FUnderlineCalculator->SetPieceTable(AValue);
  FStrikeoutCalculator->SetPieceTable(AValue);
  FBookmarkCalculator->SetPieceTable(AValue);
  FRangePermissionCalculator->SetPieceTable(AValue);
}

TdxCustomDocumentModel* TdxParagraphFinalFormatter::DocumentModel() const {
  return FPieceTable->DocumentModel();
}

// ---- Pages, areas, columns -----------------------------------------------------------

void TdxParagraphFinalFormatter::ResetIntervalBoxes() {
  // Both walks over interval marks are reset together, so that neither goes on from a place the
  // other has left.
  FBookmarkCalculator->Reset();
  FRangePermissionCalculator->Reset();
}

void TdxParagraphFinalFormatter::FormatPages(TdxPageCollection* APages) {
  for (TdxPage* page : Items(APages))
    FormatPage(page);
}

// Formats headers and footers, then the main areas, then the text inside floating objects and
// frames. The page is current throughout, because field values computed on the way are asked about
// it.
void TdxParagraphFinalFormatter::FormatPage(TdxPage* APage) {
  FCurrentPage = APage;
  // The guard clears the page on an exception too, so no later call sees a page that is no longer
  // being formatted.
  ScopeClose leave([this] { FCurrentPage = nullptr; });
  // Alignment may move boxes, so a right edge measured earlier no longer holds.
  // CalculateMaxContentRight measures it again when asked.
  APage->ResetContentRight();
  APage->SetShowsPageCount(false);
  // Either may be null, when the page has no header or no footer.
  for (TdxPageArea* area :
       {static_cast<TdxPageArea*>(APage->Header()), static_cast<TdxPageArea*>(APage->Footer())}) {
    if (!area)
      continue;
    // The guard lives for one turn of the loop, so the outer table is back before the footer and
    // before the main areas.
    TdxPieceTableSwitch pieceTable(this, AsPieceTable(area->PieceTable()));
    FormatPageArea(area);
  }
  // The walks over the marks go on from the page's first position: after a
  // change pages are formatted again, the visible ones before the rest.
  if (!APage->IsEmpty()) {
    // The position is used only if it belongs to the table being formatted, as its run index would
    // name a different run elsewhere.
    const TdxDocumentModelPosition first = APage->GetFirstPosition(FPieceTable);
    if (first.PieceTable() == FPieceTable) {
      FBookmarkCalculator->ResetFrom(first);
      FRangePermissionCalculator->ResetFrom(first);
    }
  }
  for (TdxPageArea* area : Items(APage->Areas()))
    FormatPageArea(area);
  // Each of the three lists may be null when the page has no objects of that kind.
  for (TdxFloatingObjectBoxList* objects :
       {APage->InnerBackgroundFloatingObjects(), APage->InnerFloatingObjects(),
        APage->InnerForegroundFloatingObjects()}) {
    if (!objects)
      continue;
    for (int32_t i = 0; i < objects->Count(); ++i) {
      TdxFloatingObjectBox* box = objects->GetItem(i);
      // Stays null for an object that holds no text box; the call below then keeps the current
      // piece table.
      TdxPieceTable* textBoxPieceTable = nullptr;
      if (TdxFloatingObjectAnchorRun* run = box->GetFloatingObjectRun())
        if (auto* content = dynamic_cast<TdxTextBoxFloatingObjectContent*>(run->Content()))
          textBoxPieceTable = AsPieceTable(content->TextBox()->PieceTable());
      FormatLayoutDependentTextOf(box->DocumentLayout(), textBoxPieceTable);
    }
  }
  // A framed paragraph's text is laid out on its own, before the document's
  // page count is known: its page numbers and counts follow the page's too.
  std::unique_ptr<TdxParagraphFrameBoxList> frames = APage->GetParagraphFrames();
  for (int32_t i = 0; i < frames->Count(); ++i) {
    auto* frame = static_cast<TdxParagraphFrameBox*>(frames->GetItem(i));
    FormatLayoutDependentTextOf(frame->DocumentLayout(), AsPieceTable(frame->PieceTable()));
  }
}

// Goes over the first column of the layout's first page area, and there only over rows with
// layout-dependent text; the other rows keep the formatting they have. A null or empty layout is
// left alone.
void TdxParagraphFinalFormatter::FormatLayoutDependentTextOf(TdxDocumentLayout* ALayout,
                                                             TdxPieceTable* APieceTable) {
  if (!ALayout || ALayout->Pages()->Empty())
    return;
  TdxPage* page = ALayout->Pages()->First();
  if (page->Areas()->Empty() || page->Areas()->First()->Columns()->Empty())
    return;
  TdxPieceTableSwitch pieceTable(this, APieceTable);
  for (TdxRow* row : Items(page->Areas()->First()->Columns()->First()->Rows())) {
    if (!row->ShouldProcessLayoutDependentText())
      continue;
    if (row->Paragraph() != FCurrentParagraph)
      UpdateCurrentParagraph(row->Paragraph());
    // The new text goes in first, since its width decides how FormatRowCore aligns the row.
    UpdateLayoutDependentBox(row);
    FormatRowCore(row);
  }
}

void TdxParagraphFinalFormatter::FormatPageArea(TdxPageArea* APageArea) {
  // Line numbers come after the columns, so that they are aligned to rows which have been through
  // FormatRowCore.
  for (TdxColumn* column : Items(APageArea->Columns()))
    FormatColumn(column);
  for (TdxLineNumberBox* box : Items(APageArea->LineNumbers()))
    AlignLineNumberToBaseLine(box);
}

// Moves the number so that its baseline meets the row's. With the row's top at 1000, a baseline
// offset of 200 and an ascent of 150, the number's top belongs at 1050; a box now at 1030 moves
// down by 20.
void TdxParagraphFinalFormatter::AlignLineNumberToBaseLine(TdxLineNumberBox* ABox) {
  TdxRow* row = ABox->Row();
  const int64_t top =
      static_cast<int64_t>(row->Bounds().Top) + row->BaseLineOffset() - CalcBoxAscentAndFree(ABox);
  ABox->MoveVertically(ClampToInt32(top - ABox->Bounds().Top));
}

// Formats all rows, then shifts cell content, then sets the frames. Frames take their edges from
// the row boxes, so setting them before the cells are aligned would leave them at the old place.
void TdxParagraphFinalFormatter::FormatColumn(TdxColumn* AColumn) {
  // Forgetting the paragraph makes the column's first row that has one choose its calculators
  // again.
  FCurrentParagraph = nullptr;
  // Cell alignment and frame formatting find their rows through the current column and do nothing
  // without it.
  FCurrentColumn = AColumn;
  ScopeClose leave([this] { FCurrentColumn = nullptr; });
  Format(AColumn->Rows());
  if (TdxTableViewInfoCollection* tables = AColumn->InnerTables())
    ApplyTableCellsVerticalContentAlignment(tables);
  if (AColumn->ShouldProcessParagraphFrames())
    FormatParagraphFrames(AColumn->InnerParagraphFrames());
}

void TdxParagraphFinalFormatter::Format(TdxRowCollection* ARows) {
  for (TdxRow* row : Items(ARows))
    Format(row);
}

void TdxParagraphFinalFormatter::Format(TdxRow* ARow) {
  // The first test is for a row without a paragraph that comes first of all: null equals the null
  // current paragraph, and FormatRowCore would run without a calculator.
  if (!FLineSpacingCalculator || ARow->Paragraph() != FCurrentParagraph)
    UpdateCurrentParagraph(ARow->Paragraph());
  // Has to come before FormatRowCore, which spaces and aligns the boxes by the size they have now.
  if (ARow->ShouldProcessLayoutDependentText())
    UpdateLayoutDependentBox(ARow);
  FormatRowCore(ARow);
}

// Chooses the spacing and alignment calculators for the rows that follow. The spacing calculator
// is kept when it says it was made for this paragraph; the alignment calculator is fetched on
// every call.
void TdxParagraphFinalFormatter::UpdateCurrentParagraph(TdxSimpleParagraph* AParagraph) {
  FCurrentParagraph = AParagraph;
  if (AParagraph) {
    if (!FLineSpacingCalculator || !FLineSpacingCalculator->IsMadeFor(AParagraph)) {
      FLineSpacingCalculator.reset();
      FLineSpacingCalculator = TdxLineSpacingCalculatorBase::GetLineSpacingCalculator(AParagraph);
    }
    FAlignmentCalculator =
        TdxParagraphAlignmentCalculatorBase::GetAlignmentCalculator(AParagraph->Alignment());
  } else {
    // A row that no paragraph owns is set as plain single-spaced text.
    FLineSpacingCalculator.reset();
    FLineSpacingCalculator = std::make_unique<TdxSingleSpacingCalculator>();
    FAlignmentCalculator = TdxParagraphAlignmentCalculatorBase::GetAlignmentCalculator(
        TdxRichEditParagraphAlignment::Left);
  }
}

// Runs all steps for one row and expects UpdateCurrentParagraph to have chosen the calculators.
// Spacing and alignment come first because lines, highlights and marks are placed by the final box
// positions.
void TdxParagraphFinalFormatter::FormatRowCore(TdxRow* ARow) {
  // Turns on the run metrics cache, which starts empty for each row and is not used outside this
  // method.
  FInRow = true;
  FRunMetrics = TRowRunMetrics();
  ScopeClose leaveRow([this] { FInRow = false; });
  FLineSpacingCalculator->FormatRow(this, ARow);
  FAlignmentCalculator->AlignRow(ARow);
  if (ARow->ShouldProcessCharacterLines()) {
    FUnderlineCalculator->Calculate(ARow);
    FStrikeoutCalculator->Calculate(ARow);
  }
  // Computed once, after the spacing has been applied, and shared by the three kinds of highlight
  // so that their areas have the same height.
  const TRect tightBounds = CalculateTightRowBounds(ARow);
  if (ARow->ShouldProcessTextHighlight())
    CalculateBackgroundHighlight(ARow, tightBounds);
  // Runs for every row without a flag, because it also clears the areas left from an earlier
  // formatting.
  CalculateFieldsHighlight(ARow, tightBounds);
  if (ARow->ShouldProcessHiddenText())
    CalculateHiddenTextBoxes(ARow);
  if (ARow->ShouldProcessSpecialTextBoxes())
    CalculateSpecialTextBoxes(ARow);
  FBookmarkCalculator->Calculate(ARow);
  // Must come before the permission highlight, which trims its area by the permission marks found
  // on the row.
  FRangePermissionCalculator->Calculate(ARow);
  CalculateRangePermissionHighlight(ARow, tightBounds);
  CalculateCustomMarkBounds(ARow);
}

// ---- Box metrics ---------------------------------------------------------------------

const TdxParagraphFinalFormatter::TRunMetrics*
TdxParagraphFinalFormatter::PlainBoxRunMetrics(TdxBox* ABox) {
  // The plain boxes take their metrics from their run's font, as the box
  // base does; other boxes may answer differently.
  if (!FInRow || !IsPlainBox(ABox))
    return nullptr;
  // The key is the run alone: plain boxes of one run share its font, so a row cut into many words
  // looks each font up once.
  const int32_t runIndex = ABox->StartPos().RunIndex;
  for (const TRunMetrics& kept : FRunMetrics.Runs)
    if (kept.RunIndex == runIndex)
      return &kept;
  // Slots are reused in turn once all are filled, so the returned pointer holds only until a later
  // miss overwrites its slot. Callers read it at once and do not keep it.
  TRunMetrics& metrics = FRunMetrics.Runs[FRunMetrics.Next];
  // Wraps round at the end: with a capacity of 4 the slots would go 0, 1, 2, 3 and then 0 again.
  FRunMetrics.Next = (FRunMetrics.Next + 1) % TRowRunMetrics::Capacity;
  TdxRunBase* run = ABox->GetRun(FPieceTable);
  TdxFontInfo* font = ABox->GetFontInfo(FPieceTable);
  metrics.RunIndex = runIndex;
  metrics.Font = font;
  metrics.BaseAscentAndFree = font->GetBaseAscentAndFree(FPieceTable->DocumentModel()->FontCache());
  // Passes the font on, so that the offset does not look it up a second time.
  metrics.ScriptOffset = CalculateRunScriptOffset(ABox, run, font);
  return &metrics;
}

// The metrics kept for the run serve plain boxes inside a row; any other box, and any call outside
// a row, such as the one for line numbers, asks the box itself.
int32_t TdxParagraphFinalFormatter::CalcBoxAscentAndFree(TdxBox* ABox) {
  if (const TRunMetrics* metrics = PlainBoxRunMetrics(ABox))
    return metrics->Font->AscentAndFree();
  return ABox->CalcAscentAndFree(FPieceTable);
}

// Uses the font's base ascent, kept apart from the ascent that CalcBoxAscentAndFree gives.
int32_t TdxParagraphFinalFormatter::CalcBaseBoxAscentAndFree(TdxBox* ABox) {
  if (const TRunMetrics* metrics = PlainBoxRunMetrics(ABox))
    return metrics->BaseAscentAndFree;
  return ABox->CalcBaseAscentAndFree(FPieceTable);
}

int32_t TdxParagraphFinalFormatter::CalcBoxDescent(TdxBox* ABox) {
  if (const TRunMetrics* metrics = PlainBoxRunMetrics(ABox))
    return metrics->Font->Descent();
  return ABox->CalcDescent(FPieceTable);
}

// The base descent is not among the kept run metrics, so the box is asked each time.
int32_t TdxParagraphFinalFormatter::CalcBaseBoxDescent(TdxBox* ABox) {
  return ABox->CalcBaseDescent(FPieceTable);
}

// The result is added downwards: positive for subscript, negative for superscript and 0 for other
// text. Without kept metrics the font is passed as null and looked up only if needed.
int32_t TdxParagraphFinalFormatter::CalculateSubscriptOrSuperScriptOffset(TdxBox* ABox) {
  if (const TRunMetrics* metrics = PlainBoxRunMetrics(ABox))
    return metrics->ScriptOffset;
  return CalculateRunScriptOffset(ABox, ABox->GetRun(FPieceTable), nullptr);
}

// AFont, when known, is the box's font.
int32_t TdxParagraphFinalFormatter::CalculateRunScriptOffset(TdxBox* ABox, TdxRunBase* ARun,
                                                             TdxFontInfo* AFont) {
  // A run that is not text, such as one for an object, has no script and stays on the baseline.
  TdxTextRunBase* run = AsTextRun(ARun);
  if (!run)
    return 0;
  // Called only in the two script cases, so ordinary text costs no font lookup here.
  auto font = [&] { return AFont ? AFont : ABox->GetFontInfo(FPieceTable); };
  switch (run->Script()) {
  case TdxCharacterFormattingScript::Subscript:
    return font()->SubscriptOffset();
  case TdxCharacterFormattingScript::Superscript:
    // The font gives how far superscript text rises: up is negative here.
    return -font()->SuperscriptOffset();
  default:
    return 0;
  }
}

// ---- Row decorations -----------------------------------------------------------------

TRect TdxParagraphFinalFormatter::CalculateTightRowBounds(TdxRow* ARow) {
  const TRect& bounds = ARow->Bounds();
  // Summed in 64 bits and clamped at the end, so that extreme positions cannot overflow.
  const int64_t baseLine = static_cast<int64_t>(bounds.Top) + ARow->BaseLineOffset();
  // The extremes give way to the first box that counts; found tells whether there was one.
  int64_t top = MaxInt;
  int64_t bottom = MinInt;
  bool found = false;
  for (TdxBox* box : Items(ARow->Boxes())) {
    // Spaces, marks and line breaks are passed over, so a large font on a trailing blank does not
    // make the highlight taller.
    if (!box->IsNotWhiteSpaceBox() || box->IsLineBreak())
      continue;
    int32_t ascent;
    int32_t descent;
    if (const TRunMetrics* metrics = PlainBoxRunMetrics(box)) {
      ascent = metrics->Font->AscentAndFree();
      descent = metrics->Font->Descent();
    } else if (box->UseAscentAndDescentFromFontInfo()) {
      // Not a plain box, yet one that declares its font's metrics valid, so the font is read
      // directly.
      TdxFontInfo* font = box->GetFontInfo(FPieceTable);
      ascent = font->AscentAndFree();
      descent = font->Descent();
    } else {
      ascent = CalcBoxAscentAndFree(box);
      descent = CalcBoxDescent(box);
    }
    // With the baseline at 1200, ascents of 150 and 200 and descents of 50 and 60 give a top of
    // 1000 and a bottom of 1260.
    top = std::min(top, baseLine - ascent);
    bottom = std::max(bottom, baseLine + descent);
    found = true;
  }
  // A row of marks and spaces only, or one without boxes, highlights as a
  // whole.
  if (!found)
    return bounds;
  // The sides are still the row's own; the highlight methods replace them with the edges of the
  // boxes they cover.
  return TRect{bounds.Left, ClampToInt32(top), bounds.Right, ClampToInt32(bottom)};
}

void TdxParagraphFinalFormatter::CalculateBackgroundHighlight(TdxRow* ARow,
                                                              const TRect& ATightRowBounds) {
  // Makes one area for each stretch of neighbouring boxes from the same run. Old areas go first,
  // since a row can be formatted more than once.
  ARow->ClearHighlightAreas();
  TdxBoxCollection* boxes = ARow->Boxes();
  const int32_t count = boxes->Count();
  int32_t groupStart = 0;
  for (int32_t i = 0; i < count; ++i) {
    // A group ends where the next box belongs to another run. Boxes of runs 4, 4 and 7 make the
    // groups 0 to 1 and 2 to 2.
    const bool isLast = i == count - 1;
    if (!isLast &&
        boxes->GetItem(i + 1)->StartPos().RunIndex == boxes->GetItem(i)->StartPos().RunIndex)
      continue;
    // A page break mark ending the row shows no highlight.
    const int32_t groupEnd = isLast && boxes->GetItem(i)->IsPageBreakBox() ? i - 1 : i;
    // Fails when the page break mark was the only box of its group, as groupEnd then lies one
    // before groupStart.
    if (groupEnd >= groupStart) {
      // One box answers for the group, because all of its boxes share the run.
      const TdxAlphaColor color =
          RunHighlightColor(boxes->GetItem(groupStart)->GetRun(FPieceTable));
      if (color != 0)
        ARow->HighlightAreas()->push_back(TdxHighlightArea::Create(
            color, TRect{boxes->GetItem(groupStart)->Bounds().Left, ATightRowBounds.Top,
                         boxes->GetItem(groupEnd)->Bounds().Right, ATightRowBounds.Bottom}));
    }
    // Moves on even when the group had no colour; otherwise the next area would begin too far
    // left.
    groupStart = i + 1;
  }
}

// Binary search for the first box, from AFrom on, whose run index is not below the one sought;
// gives Count if there is none. For boxes of runs 3, 3, 5 and 8, looking for 5 gives 2, for 6
// gives 3 and for 9 gives 4. The boxes must be in run order.
int32_t TdxParagraphFinalFormatter::FindBoxIndex(TdxBoxCollection* ABoxes, int32_t AFrom,
                                                 int32_t AIndexToSearch) {
  int32_t low = std::max(0, AFrom);
  int32_t high = ABoxes->Count();
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (ABoxes->GetItem(middle)->StartPos().RunIndex < AIndexToSearch)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

// Finds the first field that ends at or after the run, or -1 if all end before it. The search
// relies on the fields being ordered by their last run.
int32_t TdxParagraphFinalFormatter::LookupFirstFieldIndexByRunIndex(TdxRow*, int32_t ARunIndex) {
  TdxFieldCollectionBase* fields = FPieceTable->Fields();
  int32_t low = 0;
  int32_t high = fields->Count();
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (fields->GetItem(middle)->LastRunIndex() < ARunIndex)
      low = middle + 1;
    else
      high = middle;
  }
  return low < fields->Count() ? low : -1;
}

void TdxParagraphFinalFormatter::CalculateFieldsHighlight(TdxRow* ARow,
                                                          const TRect& ATightRowBounds) {
  // Cleared before the mode is looked at, so that switching the highlight off also removes the
  // areas made earlier.
  ARow->ClearFieldHighlightAreas();
  TdxDocumentModel* model = FDocumentModel;
  if (model->FieldOptions()->HighlightMode() != TdxFieldsHighlightMode::Always)
    return;
  TdxBoxCollection* boxes = ARow->Boxes();
  if (boxes->Empty())
    return;
  const int32_t start = boxes->First()->StartPos().RunIndex;
  const int32_t end = boxes->Last()->EndPos().RunIndex;
  TdxFieldCollectionBase* fields = FPieceTable->Fields();
  int32_t index = LookupFirstFieldIndexByRunIndex(ARow, start);
  if (index < 0)
    return;
  const TdxAlphaColor color = model->FieldOptions()->HighlightColor();
  while (index < fields->Count()) {
    // Moves on to the field that encloses this one, and the walk continues after it. Fields stored
    // between the two get no area of their own, so a nested field is not painted over its parent.
    index = fields->LookupParentFieldIndex(index);
    TdxField* field = fields->GetItem(index);
    // This field starts after the row's last run, and the walk stops here.
    if (field->FirstRunIndex() > end)
      break;
    TRect bounds;
    // The field is clipped to the row: on a row of runs 10 to 20, a field of runs 5 to 12 is
    // highlighted over 10 to 12.
    if (field->LastRunIndex() >= start &&
        CreateHighlightAreaBounds(ARow, std::max(start, field->FirstRunIndex()),
                                  std::min(end, field->LastRunIndex()), ATightRowBounds, bounds))
      ARow->FieldHighlightAreas()->push_back(TdxHighlightArea::Create(color, bounds));
    ++index;
  }
}

// Spans the boxes that start in runs AStart to AEnd, both included, at the tight height. False,
// with ABounds untouched, when no box starts there.
bool TdxParagraphFinalFormatter::CreateHighlightAreaBounds(TdxRow* ARow, int32_t AStart,
                                                           int32_t AEnd,
                                                           const TRect& ATightRowBounds,
                                                           TRect& ABounds) {
  TdxBoxCollection* boxes = ARow->Boxes();
  const int32_t first = FindBoxIndex(boxes, 0, AStart);
  if (first >= boxes->Count() || AEnd < boxes->GetItem(first)->StartPos().RunIndex)
    return false;
  // Finds the first box past the range; the one before it closes the area. For boxes of runs 3, 3,
  // 5 and 8 and the range 3 to 5, first is 0 and next is 3, so the area covers boxes 0 to 2.
  // Searching from first + 1 keeps next - 1 from falling below first.
  const int32_t next = FindBoxIndex(boxes, first + 1, AEnd + 1);
  ABounds = TRect{boxes->GetItem(first)->Bounds().Left, ATightRowBounds.Top,
                  boxes->GetItem(next - 1)->Bounds().Right, ATightRowBounds.Bottom};
  return true;
}

void TdxParagraphFinalFormatter::CalculateRangePermissionHighlight(TdxRow* ARow,
                                                                   const TRect& ATightRowBounds) {
  ARow->ClearRangePermissionHighlightAreas();
  TdxDocumentModel* model = FDocumentModel;
  TdxBoxCollection* boxes = ARow->Boxes();
  if (boxes->Empty() ||
      model->RangePermissionOptions()->Visibility() == TdxRichEditRangePermissionVisibility::Hidden)
    return;
  // Under enforced protection the user sees only the ranges granted to them; otherwise all ranges
  // are shown.
  const bool enforced = model->ProtectionProperties()->EnforceProtection();
  const TdxFormatterPosition rowStart = boxes->First()->StartPos();
  const TdxFormatterPosition rowEnd = boxes->Last()->EndPos();
  // Turns a document position into run and offset, to compare it with box positions: log position
  // 105 in a run that starts at 100 becomes offset 5.
  auto formatterPosition = [](const TdxDocumentModelPosition& APos) {
    return TdxFormatterPosition::Create(APos.RunIndex(),
                                        APos.LogPosition() - APos.RunStartLogPosition(), 0);
  };
  TdxRangePermissionCollection* permissions = FPieceTable->RangePermissions();
  for (int32_t i = 0; i < permissions->Count(); ++i) {
    auto* permission = static_cast<TdxRangePermission*>(permissions->GetItem(i));
    if (enforced && !FPieceTable->IsPermissionGranted(permission))
      continue;
    const TdxFormatterPosition start = formatterPosition(permission->Interval()->NormalizedStart());
    const TdxFormatterPosition end = formatterPosition(permission->Interval()->NormalizedEnd());
    // Skips a permission that lies wholly before or after the row. One that merely touches an end
    // goes on to the box search.
    if (end < rowStart || rowEnd < start)
      continue;
    // The clipping is by whole runs, which can be too wide when a permission starts or ends inside
    // a run; the marks correct that in the called method.
    CreateRangePermissionHighlightAreaCore(ARow, std::max(rowStart.RunIndex, start.RunIndex),
                                           std::min(rowEnd.RunIndex, end.RunIndex), ATightRowBounds,
                                           permission);
  }
}

void TdxParagraphFinalFormatter::CreateRangePermissionHighlightAreaCore(
    TdxRow* ARow, int32_t AStart, int32_t AEnd, const TRect& ATightRowBounds,
    TdxRangePermission* ARangePermission) {
  TRect bounds;
  // No box of the row starts within the runs, so there is nothing to paint.
  if (!CreateHighlightAreaBounds(ARow, AStart, AEnd, ATightRowBounds, bounds))
    return;
  // The marks of the permission on this row bound it more exactly.
  if (TdxVisitableDocumentIntervalBoxCollection* marks = ARow->InnerRangePermissionBoxes())
    for (int32_t i = 0; i < marks->Count(); ++i) {
      TdxVisitableDocumentIntervalBox* mark = (*marks)[i];
      // The row's marks may belong to several permissions; those of the others must not move this
      // one's edges.
      if (mark->Interval() != ARangePermission)
        continue;
      // A start mark sets the left edge and any other mark the right. If just one of them is on
      // the row, the other edge stays at the box found by run.
      if (dynamic_cast<TdxBookmarkStartBox*>(mark))
        bounds.Left = mark->HorizontalPosition();
      else
        bounds.Right = mark->HorizontalPosition();
    }
  auto* model = static_cast<TdxDocumentModel*>(DocumentModel());
  // Enforced protection uses one colour for all ranges; otherwise the colorer gives the colour for
  // this permission.
  const TdxAlphaColor color = model->ProtectionProperties()->EnforceProtection()
                                  ? model->RangePermissionOptions()->HighlightColor()
                                  : FRangePermissionColorer->GetColor(ARangePermission);
  ARow->RangePermissionHighlightAreas()->push_back(TdxHighlightArea::Create(color, bounds));
}

// Joins neighbouring hidden boxes into one underline, even across runs, and closes it at the first
// box that is not hidden.
void TdxParagraphFinalFormatter::CalculateHiddenTextBoxes(TdxRow* ARow) {
  ARow->ClearHiddenTextBoxes();
  TdxBoxCollection* boxes = ARow->Boxes();
  const int32_t count = boxes->Count();
  // -1 means that no span is open.
  int32_t spanStart = -1;
  for (int32_t i = 0; i < count; ++i) {
    TdxBox* box = boxes->GetItem(i);
    auto* run = dynamic_cast<TdxTextRunBase*>(box->GetRun(FPieceTable));
    // The row's last box closes a span and is never part of one.
    if (i < count - 1 && run && run->Hidden()) {
      if (spanStart < 0)
        spanStart = i;
      continue;
    }
    if (spanStart < 0)
      continue;
    TdxBox* first = boxes->GetItem(spanStart);
    // The line runs from the left of the first hidden box to the left of the closing box. With
    // boxes 1 and 2 hidden, it ends where box 3 begins. The first box's font sets the height for
    // the whole span.
    ARow->HiddenTextBoxes()->Add(std::make_unique<TdxHiddenTextUnderlineBox>(
        first->Bounds().Left, box->Bounds().Left,
        first->GetFontInfo(FPieceTable)->UnderlinePosition()));
    spanStart = -1;
  }
}

void TdxParagraphFinalFormatter::CalculateSpecialTextBoxes(TdxRow* ARow) {
  ARow->ClearSpecialTextBoxes();
  // The list receives pointers to the row's own boxes, so it has to be rebuilt whenever the row is
  // formatted again.
  for (TdxBox* box : Items(ARow->Boxes()))
    if (auto* special = dynamic_cast<TdxSpecialTextBox*>(box))
      ARow->SpecialTextBoxes()->Add(special);
}

// Places a box of no width, as high as the row, at each custom mark whose character lies on the
// row.
void TdxParagraphFinalFormatter::CalculateCustomMarkBounds(TdxRow* ARow) {
  ARow->ClearCustomMarkBoxes();
  TdxCustomMarkCollection* marks = FPieceTable->CustomMarks();
  TdxBoxCollection* boxes = ARow->Boxes();
  if (!marks || marks->Empty() || boxes->Empty())
    return;
  const TdxFormatterPosition first = ARow->GetFirstFormatterPosition();
  const TdxFormatterPosition last = ARow->GetLastFormatterPosition();
  TdxRunCollection* runs = FPieceTable->Runs();
  const TRect& rowBounds = ARow->Bounds();
  for (int32_t i = 0; i < marks->Count(); ++i) {
    TdxCustomMark* mark = (*marks)[i];
    const TdxDocumentModelPosition position = mark->Position();
    const int32_t runIndex = position.RunIndex();
    // The offset of the mark within its run, checked below against the run's length. The run index
    // is tested before the run is fetched.
    const int32_t offset = position.LogPosition() - position.RunStartLogPosition();
    // The host keeps its marks; one that names no character of this text
    // any more is not shown rather than read past the runs.
    if (position.PieceTable() != FPieceTable || runIndex < 0 || runIndex >= runs->Count() ||
        offset < 0 || offset >= runs->GetItem(runIndex)->Length())
      continue;
    const TdxFormatterPosition pos = TdxFormatterPosition::Create(runIndex, offset, 0);
    // Both ends of the row belong to it, so a mark on the first or last character is shown.
    if (pos < first || pos > last)
      continue;
    const int32_t index = boxes->BinarySearchBoxIndex(pos);
    if (index >= boxes->Count())
      continue;
    // Gives the place inside the box, as a mark may stand in the middle of a word.
    const int32_t x = FBookmarkCalculator->CalculateHorizontalPosition(boxes->GetItem(index), pos);
    auto* box = new TdxCustomMarkBox();
    box->SetCustomMark(mark);
    // Left and right are the same: the mark shows a place between characters and takes no room.
    box->SetBounds(TRect{x, rowBounds.Top, x, rowBounds.Bottom});
    ARow->CustomMarkBoxes()->Add(box);
  }
}

// ---- Layout-dependent text -----------------------------------------------------------

void TdxParagraphFinalFormatter::UpdateLayoutDependentBox(TdxRow* ARow) {
  for (TdxBox* box : Items(ARow->Boxes())) {
    auto* dependent = BoxAs<TdxLayoutDependentTextBox>(box);
    if (!dependent)
      continue;
    // Skips a box whose run has no field formatting, or whose formatting does not ask to be
    // computed again at this stage; such text stays as it was.
    auto* run = RunAs<TdxLayoutDependentTextRun>(box->GetRun(FPieceTable));
    if (!run || !run->FieldResultFormatting() ||
        !run->FieldResultFormatting()->RecalculateOnSecondaryFormatting())
      continue;
    UpdateLayoutDependentBoxCore(dependent);
  }
}

// Computes the text again, settles its font and measures it. The run is cast without a check,
// because UpdateLayoutDependentBox has already tested its class and its field formatting.
void TdxParagraphFinalFormatter::UpdateLayoutDependentBoxCore(TdxLayoutDependentTextBox* ABox) {
  auto* run = static_cast<TdxLayoutDependentTextRun*>(ABox->GetRun(FPieceTable));
  auto* model = dynamic_cast<TdxDocumentModel*>(DocumentModel());
  // Answers the field's questions about the current page; without a page it gives ordinal 1 and a
  // count of 0.
  TdxFinishedPageFormatter page(FPieceTable, FCurrentPage, FDocumentLayout->Counters());
  const String text = run->FieldResultFormatting()->GetValue(&page, model);
  ABox->SetCalculatedText(text);
  // Drops the substitute chosen for the previous text, since the new text may not need one.
  ABox->SetSubstituteFont(String(), -1);
  TdxFontCache* fonts = DocumentModel()->FontCache();
  TdxFontInfo* font = fonts->GetItem(run->FontCacheIndex());
  // The first character decides for the whole text. An empty text is ruled out first, as it has no
  // character to test.
  if (!text.empty() && !fonts->CanShowCharacter(font->Name(), text[0])) {
    const String substitute = fonts->GetSubstituteFontName(font->Name(), text[0]);
    // The cache may answer with the same font, and then there is nothing to substitute.
    if (substitute != font->Name()) {
      const FontScript script = font->Script();
      // The substitute keeps the size, style and script of the run's font, so that just the font
      // name differs.
      ABox->SetSubstituteFont(substitute, fonts->CalcFontIndex(substitute, font->DoubleFontSize(),
                                                               font->Style(), script));
    }
  }
  TdxBoxMeasurer* measurer = FDocumentLayout->MeasurerProvider()->Measurer();
  // The measurer is shared with other work, so its piece table is put back on every way out,
  // exceptions included.
  TdxSimplePieceTable* savedPieceTable = measurer->PieceTable();
  measurer->SetPieceTable(FPieceTable);
  ScopeClose restore([&] { measurer->SetPieceTable(savedPieceTable); });
  // The font is asked for after the substitute is settled, so that measuring does not use the font
  // of the previous text.
  const TSize size = measurer->MeasureText(text, ABox->GetFontInfo(FPieceTable));
  TRect bounds = ABox->Bounds();
  // The left top corner stays, and the new size sets the other two edges. Neighbouring boxes are
  // not moved here; both callers of UpdateLayoutDependentBox run FormatRowCore next, which aligns
  // the row.
  bounds.Right = bounds.Left + size.cx;
  bounds.Bottom = bounds.Top + size.cy;
  ABox->SetBounds(bounds);
}

// ---- Table cells ---------------------------------------------------------------------

int32_t TdxParagraphFinalFormatter::CalculateContentOffset(TdxVerticalAlignment AVerticalAlignment,
                                                           int32_t AMaxContentHeight,
                                                           int32_t AContentHeight) {
  // With 500 available and 300 of content the room is 200: centred content moves by 100, bottom
  // content by 200. Content taller than the cell gives negative room and stays at the top.
  const int64_t room = static_cast<int64_t>(AMaxContentHeight) - AContentHeight;
  switch (AVerticalAlignment) {
  case TdxVerticalAlignment::Center:
    return ClampToInt32(std::max<int64_t>(0, room / 2));
  case TdxVerticalAlignment::Bottom:
    return ClampToInt32(std::max<int64_t>(0, room));
  default:
    return 0;
  }
}

void TdxParagraphFinalFormatter::ApplyTableCellsVerticalContentAlignment(
    TdxTableViewInfoCollection* ATables) {
  for (TdxTableViewInfo* table : *ATables)
    for (TdxTableCellViewInfo* cell : table->Cells())
      ApplyTableCellVerticalContentAlignment(cell);
}

void TdxParagraphFinalFormatter::ApplyTableCellVerticalContentAlignment(
    TdxTableCellViewInfo* ACell) {
  // A cell continued from an earlier part keeps its text at the top.
  if (ACell->IsStartOnPreviousTableViewInfo() || !FCurrentColumn)
    return;
  // The cell's height comes from the table's anchors at its upper and lower edges; without either
  // there is nothing to align within.
  TdxTableViewInfo* table = ACell->TableViewInfo();
  TdxTableCellVerticalAnchor* top = table->Anchors().GetItem(ACell->TopAnchorIndex());
  TdxTableCellVerticalAnchor* bottom = table->Anchors().GetItem(ACell->BottomAnchorIndex());
  if (!top || !bottom)
    return;
  TdxRowCollection* rows = FCurrentColumn->Rows();
  const int32_t first = ACell->GetFirstRowIndex(FCurrentColumn);
  const int32_t last = ACell->GetLastRowIndex(FCurrentColumn);
  // The extremes let rows and nested tables widen the span in the same way, whichever of them the
  // cell has.
  int64_t contentTop = MaxInt;
  int64_t contentBottom = MinInt;
  // A cell may have no rows of its own in this column, for instance when it holds just a nested
  // table.
  if (first >= 0 && last >= first) {
    contentTop = rows->GetItem(first)->Bounds().Top;
    contentBottom = rows->GetItem(last)->Bounds().Bottom;
  }
  TdxTableViewInfoCollection& inner = ACell->InnerTables();
  if (!inner.Empty()) {
    // Nested tables can reach above the first row or below the last one, so the outer edges of the
    // first and the last table are counted too.
    TdxTableViewInfo* firstTable = inner[0];
    TdxTableViewInfo* lastTable = inner[inner.Count() - 1];
    if (firstTable->TopAnchor() && lastTable->BottomAnchor()) {
      contentTop = std::min<int64_t>(contentTop, firstTable->TopAnchor()->VerticalPosition());
      contentBottom =
          std::max<int64_t>(contentBottom, int64_t(lastTable->BottomAnchor()->VerticalPosition()) +
                                               lastTable->BottomAnchor()->BottomTextIndent());
    }
  }
  // The cell has nothing to move.
  if (contentBottom <= contentTop)
    return;
  // Remembered the first time only, before any shift. CalculateCellContentShift measures from this
  // top, so formatting the page again does not push the content further down.
  if (ACell->InitialContentTop() == MinInt)
    ACell->SetInitialContentTop(ClampToInt32(contentTop));
  // The height between the two anchors without the text indents at both: 1000 - 10 - 400 - 20
  // leaves 570.
  const int64_t available = int64_t(bottom->VerticalPosition()) - bottom->TopTextIndent() -
                            top->VerticalPosition() - top->BottomTextIndent();
  const int32_t shift = CalculateCellContentShift(
      ACell->Cell()->VerticalAlignment(), ClampToInt32(available), ACell->InitialContentTop(),
      ClampToInt32(contentTop), ClampToInt32(contentBottom - contentTop));
  if (shift == 0)
    return;
  // Rows and nested tables move by the same amount, which keeps their places relative to each
  // other.
  if (first >= 0)
    for (int32_t i = first; i <= last; ++i)
      rows->GetItem(i)->MoveVertically(shift);
  for (TdxTableViewInfo* nested : inner)
    nested->MoveVerticallyRecursive(shift);
}

// Gives the move from where the content is now to where it belongs. With an offset of 100 and an
// initial top of 400, content at 400 moves by 100; on the next pass it is at 500 and the result is
// 0. A change to top alignment then gives -100, which takes it back.
int32_t TdxParagraphFinalFormatter::CalculateCellContentShift(
    TdxVerticalAlignment AVerticalAlignment, int32_t AAvailableHeight, int32_t AInitialContentTop,
    int32_t AContentTop, int32_t AContentHeight) {
  const int64_t offset =
      CalculateContentOffset(AVerticalAlignment, AAvailableHeight, AContentHeight);
  return ClampToInt32(offset + AInitialContentTop - AContentTop);
}

// ---- Frames --------------------------------------------------------------------------

int32_t TdxParagraphFinalFormatter::CalculateRowBoxesTop(TdxRow* ARow) {
  // A row without boxes stands in with its own bounds; the loop would otherwise leave the extreme
  // value as the result.
  if (ARow->Boxes()->Empty())
    return ARow->Bounds().Top;
  int32_t result = MaxInt;
  for (TdxBox* box : Items(ARow->Boxes()))
    result = std::min(result, box->Bounds().Top);
  return result;
}

// The counterpart of CalculateRowBoxesTop: the lowest edge of the boxes, or the row's own bottom
// if it has none.
int32_t TdxParagraphFinalFormatter::CalculateRowBoxesBottom(TdxRow* ARow) {
  if (ARow->Boxes()->Empty())
    return ARow->Bounds().Bottom;
  int32_t result = MinInt;
  for (TdxBox* box : Items(ARow->Boxes()))
    result = std::max(result, box->Bounds().Bottom);
  return result;
}

// Binary search for the first row of a paragraph, over rows ordered by paragraph index. When there
// is none it gives minus the place where the row would be: with paragraphs 4, 4 and 6, looking for
// 6 gives 2, for 5 gives -2 and for 7 gives -3. Looking for 3 gives 0, the same as a match in the
// first row, so a caller has to check a 0 itself.
int32_t TdxParagraphFinalFormatter::FindRowByParagraphIndex(TdxRowCollection* ARows,
                                                            int32_t AParagraphIndex) {
  auto indexOf = [ARows](int32_t ARow) {
    // A row without a paragraph compares as -1, below any real paragraph index.
    TdxSimpleParagraph* paragraph = ARows->GetItem(ARow)->Paragraph();
    return paragraph ? paragraph->Index() : -1;
  };
  int32_t low = 0;
  int32_t high = ARows->Count();
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (indexOf(middle) < AParagraphIndex)
      low = middle + 1;
    else
      high = middle;
  }
  if (low >= ARows->Count() || indexOf(low) != AParagraphIndex)
    return -low;
  return low;
}

// Gives the last row of a framed paragraph. AParagraphIndex is that of the paragraph after it.
int32_t TdxParagraphFinalFormatter::CalculateBottomRow(TdxRowCollection* ARows,
                                                       int32_t AParagraphIndex,
                                                       TdxTableCellViewInfo* ACell) {
  const int32_t next = FindRowByParagraphIndex(ARows, AParagraphIndex);
  // The row before the next paragraph's first row: with rows of paragraphs 4, 4 and 5, looking for
  // 5 gives 2, and so row 1. Otherwise the last row of the cell is taken, and outside a cell the
  // last one of the column.
  if (next > 0)
    return next - 1;
  if (ACell && FCurrentColumn) {
    const int32_t last = ACell->GetLastRowIndex(FCurrentColumn);
    if (last >= 0)
      return last;
  }
  return ARows->Count() - 1;
}

bool TdxParagraphFinalFormatter::ShouldMergeParagraphFrameBoxes(TdxParagraphFrameBox* AFrame,
                                                                TdxParagraphFrameBox* ANextFrame,
                                                                TdxTableCellViewInfo* ACell) {
  // Merging takes the paragraph directly after this one; a gap in the indexes means that unframed
  // text lies between them.
  if (!ANextFrame || ANextFrame->ParagraphIndex() != AFrame->ParagraphIndex() + 1)
    return false;
  // The next cell's paragraph has a box of its own.
  if (ACell && ACell->Cell() && ACell->Cell()->EndParagraphIndex() == AFrame->ParagraphIndex())
    return false;
  TdxSimpleParagraph* paragraph = AFrame->GetParagraph();
  TdxSimpleParagraph* next = ANextFrame->GetParagraph();
  // Frames with different indents have different sides and would not join into one box. First-line
  // indents are not compared here.
  return paragraph->LeftIndent() == next->LeftIndent() &&
         paragraph->RightIndent() == next->RightIndent();
}

void TdxParagraphFinalFormatter::FormatParagraphFrames(
    TdxParagraphFrameBoxCollection* AParagraphFrames) {
  if (!AParagraphFrames)
    return;
  // Goes from last to first, because a merged frame ends at the top of the next one, which must
  // already be set.
  for (int32_t i = AParagraphFrames->Count() - 1; i >= 0; --i)
    FormatParagraphFrame((*AParagraphFrames)[i],
                         i + 1 < AParagraphFrames->Count() ? (*AParagraphFrames)[i + 1] : nullptr);
}

void TdxParagraphFinalFormatter::FormatParagraphFrame(TdxParagraphFrameBox* AFrame,
                                                      TdxParagraphFrameBox* ANextFrame) {
  if (!FCurrentColumn)
    return;
  TdxRowCollection* rows = FCurrentColumn->Rows();
  // The paragraph index is compared again below, since a result of 0 can also mean that no row was
  // found.
  const int32_t first = FindRowByParagraphIndex(rows, AFrame->ParagraphIndex());
  if (first < 0 || first >= rows->Count() ||
      rows->GetItem(first)->Paragraph()->Index() != AFrame->ParagraphIndex())
    return;
  TdxRow* firstRow = rows->GetItem(first);
  AFrame->SetFirstRow(firstRow);
  const int32_t top = CalculateRowBoxesTop(firstRow);
  // A paragraph in a table cell is framed within its cell.
  TdxTableCellViewInfo* cell = firstRow->IsTableCellRow() ? firstRow->GetCellViewInfo() : nullptr;
  // A merged frame reaches exactly to the next frame's top, which leaves no gap between them; any
  // other ends at the bottom of its last row's boxes.
  const int32_t bottom = ShouldMergeParagraphFrameBoxes(AFrame, ANextFrame, cell)
                             ? ANextFrame->Bounds().Top
                             : CalculateRowBoxesBottom(rows->GetItem(
                                   CalculateBottomRow(rows, AFrame->ParagraphIndex() + 1, cell)));
  TdxSimpleParagraph* paragraph = AFrame->GetParagraph();
  TdxDocumentModelUnitToLayoutUnitConverter* converter =
      DocumentModel()->ToDocumentLayoutUnitConverter();
  int64_t indent = converter->ToLayoutUnits(paragraph->LeftIndent());
  // With a hanging indent the first line starts further left than the rest, and the frame has to
  // take it in: a left indent of 720 with 360 hanging starts the frame at 360.
  if (paragraph->FirstLineIndentType() == TdxRichEditParagraphFirstLineIndent::Hanging &&
      paragraph->FirstLineIndent() > 0)
    indent -= converter->ToLayoutUnits(paragraph->FirstLineIndent());
  const TRect column = cell ? cell->GetBounds() : FCurrentColumn->Bounds();
  const int64_t left = column.Left + indent;
  // A column from 100 to 5100 with an indent of 360 and a right indent of 200 gives a left of 460,
  // a width of 4440 and a right of 4900. Indents wider than the column give a width of 0 and never
  // a reversed rectangle.
  const int64_t width =
      std::max<int64_t>(0, static_cast<int64_t>(column.Width()) - indent -
                               converter->ToLayoutUnits(paragraph->RightIndent()));
  const TRect bounds{ClampToInt32(left), top, ClampToInt32(left + width), bottom};
  AFrame->SetBounds(bounds);
  // Content bounds that were set before are kept, even when the frame's own bounds change.
  if (AFrame->ContentBounds() == TRect{})
    AFrame->SetContentBounds(bounds);
}

// ---- Right edges ---------------------------------------------------------------------

int32_t TdxParagraphFinalFormatter::GetMaxBoxRight(TdxRowCollection* ARows) {
  int32_t result = 0;
  for (TdxRow* row : Items(ARows)) {
    const TdxBoxCollection* boxes = row->Boxes();
    // A row that ends in a line break is left out altogether, as is one without boxes.
    if (boxes->Empty() || boxes->Last()->IsLineBreak())
      continue;
    // Blanks at a row's end hang past the right edge unseen: counted, they
    // gave a view that wraps at its width a scroll bar for nothing.
    int32_t last = boxes->Count() - 1;
    // Stops at box 0 without testing it, so a row of blanks alone counts with the right edge of
    // its first box.
    while (last > 0 && !boxes->GetItem(last)->IsNotWhiteSpaceBox())
      --last;
    result = std::max(result, boxes->GetItem(last)->Bounds().Right);
  }
  return result;
}

// Stricter than GetMaxBoxRight: a row that ends in a blank adds nothing here, where the other
// steps back to the last visible box.
int32_t TdxParagraphFinalFormatter::GetMaxTextRight(TdxRowCollection* ARows) {
  int32_t result = 0;
  for (TdxRow* row : Items(ARows)) {
    const TdxBoxCollection* boxes = row->Boxes();
    if (boxes->Empty())
      continue;
    TdxBox* last = boxes->Last();
    if (!last->IsLineBreak() && last->IsNotWhiteSpaceBox())
      result = std::max(result, last->Bounds().Right);
  }
  return result;
}

int32_t TdxParagraphFinalFormatter::CalculateMaxContentRight(TdxPage* APage) {
  // Kept only for a page whose rows are complete: a later change of its
  // formatting state, or its final formatting, forgets it.
  const bool complete = APage->PrimaryFormattingComplete();
  if (complete && APage->HasContentRight())
    return APage->ContentRight();
  // This value is returned unchanged when the page has neither columns nor objects in the list
  // below, so callers must expect it.
  int32_t result = MinInt;
  // The first column stands for its area; the right edges of further columns are not looked at.
  for (TdxPageArea* area : Items(APage->Areas()))
    if (!area->Columns()->Empty())
      result = std::max(result, GetMaxBoxRight(area->Columns()->First()->Rows()));
  // Objects in the background and foreground lists are not counted here.
  if (TdxFloatingObjectBoxList* objects = APage->InnerFloatingObjects())
    for (int32_t i = 0; i < objects->Count(); ++i)
      result = std::max(result, objects->GetItem(i)->Bounds().Right);
  // A page still being filled is measured anew on every call, because more rows may widen it.
  if (complete)
    APage->SetContentRight(result);
  return result;
}

} // namespace zendrel
