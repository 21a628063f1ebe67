/*
 * Walks a laid-out page from its areas through columns and rows down to boxes and passes each
 * piece to overridable drawing steps, in the order in which later output covers earlier output.
 * Layout objects take part through ExportTo, which receives the exporter. Along the way the
 * exporter keeps the active piece table, the current row, the current table cell, the clip and a
 * stack of background colours; scope guards put much of this state back, also when a step raises.
 * Column export must set the column clip before rows are exported, because row clipping returns to
 * it between cells.
 */
#include "engine/layout/DocumentLayoutExporter.h"

#include <algorithm>
#include <limits>

#include "engine/base/Exceptions.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/tables/Table.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

// Edges count as part of both rectangles: spans 0 to 10 and 10 to 20 touch, because 10 <= 10
// holds.
bool RectanglesTouch(const TRect& A, const TRect& B) {
  return A.Left <= B.Right && B.Left <= A.Right && A.Top <= B.Bottom && B.Top <= A.Bottom;
}

bool IsInfiniteClip(const TdxRectF& ARect) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  return ARect.Left == -inf && ARect.Top == -inf && ARect.Right == inf && ARect.Bottom == inf;
}

namespace {

TdxRectF ToRectF(const TRect& ARect) {
  return TdxRectF{float(ARect.Left), float(ARect.Top), float(ARect.Right), float(ARect.Bottom)};
}

// The overlap of two rectangles; the all-zero rectangle when they do not
// overlap.
TdxRectF IntersectRects(const TdxRectF& A, const TdxRectF& B) {
  // For 0,0,10,10 and 5,5,20,20 this gives 5,5,10,10. Against 20,0,30,10 the left edge becomes 20
  // and the right 10, which the next test turns into the all-zero rectangle.
  const TdxRectF result{std::max(A.Left, B.Left), std::max(A.Top, B.Top),
                        std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
  // Strict comparisons keep rectangles that merely share an edge: the result has no width or
  // height but keeps its place.
  if (result.Right < result.Left || result.Bottom < result.Top)
    return TdxRectF{};
  return result;
}

} // namespace

// ---- TdxBackgroundLayer ------------------------------------------------------------

void TdxBackgroundLayer::SetBackColor(TdxAlphaColor AColor, const TRect& ABounds) {
  // The item goes in first, since UpdateBounds recognizes the first item by a list size of 1.
  FBackgroundItems.push_back(TdxBackgroundItem{AColor, ABounds});
  UpdateBounds(ABounds);
}

void TdxBackgroundLayer::UpdateBounds(const TRect& ABounds) {
  // The first item sets the bounds outright, so nothing held before it leaks into the union.
  if (FBackgroundItems.size() == 1) {
    FLayerBounds = ABounds;
    return;
  }
  // The union may cover gaps: items spanning 10 to 20 and 40 to 50 give 10 to 50. It can therefore
  // rule a rectangle out, but a hit still needs the test of each item in GetBackColor.
  FLayerBounds = TRect{
      std::min(FLayerBounds.Left, ABounds.Left), std::min(FLayerBounds.Top, ABounds.Top),
      std::max(FLayerBounds.Right, ABounds.Right), std::max(FLayerBounds.Bottom, ABounds.Bottom)};
}

std::optional<TdxAlphaColor> TdxBackgroundLayer::GetBackColor(const TRect& ABounds) const {
  if (FBackgroundItems.empty() || !RectanglesTouch(FLayerBounds, ABounds))
    return std::nullopt;
  // Searched from the newest item back, so where colours overlap the one set last wins.
  for (auto item = FBackgroundItems.rbegin(); item != FBackgroundItems.rend(); ++item)
    if (RectanglesTouch(item->Bounds, ABounds))
      return item->Color;
  return std::nullopt;
}

// ---- TdxDocumentLayoutExporter -----------------------------------------------------

TdxDocumentLayoutExporter::TdxDocumentLayoutExporter(TdxDocumentModel* ADocumentModel)
    : FPieceTable(ADocumentModel->MainPieceTable()), FDocumentModel(ADocumentModel) {
  // This bottom layer stays for the exporter's lifetime, so SetBackColor has a layer to write to
  // outside columns too.
  PushBackgroundLayer();
}

TdxDocumentLayoutExporter::~TdxDocumentLayoutExporter() {
  // Gives back the reference that SetCurrentRow holds on the row.
  SetCurrentRow(nullptr);
}

TRect TdxDocumentLayoutExporter::GetBoxBounds(TdxBox* ABox) {
  return ABox->Bounds();
}

// An empty row gives -1, and the box loop in ExportCurrentRowBoxes then does not run.
int32_t TdxDocumentLayoutExporter::GetLastRowBoxIndex(TdxSimpleRow* ARow) {
  return ARow->Boxes()->Count() - 1;
}

void TdxDocumentLayoutExporter::RestoreClipBounds(const TdxRectF& AClipBounds) {
  RestoreClipBoundsCore(AClipBounds);
}

// Replaces the clip without intersecting it and returns the previous one, to be handed to
// RestoreClipBounds later.
TdxRectF TdxDocumentLayoutExporter::ApplyClipBounds(const TdxRectF& AClipBounds) {
  const TdxRectF result = GetClipBounds();
  SetClipBounds(AClipBounds);
  return result;
}

void TdxDocumentLayoutExporter::RestoreClipBoundsCore(const TdxRectF& AClipBounds) {
  SetClipBounds(AClipBounds);
}

TdxRectF TdxDocumentLayoutExporter::GetIntersectedClipBounds(const TdxRectF& AOldClipBounds,
                                                             const TdxRectF& ABounds) {
  if (IsInfiniteClip(AOldClipBounds))
    return ABounds;
  return IntersectRects(AOldClipBounds, ABounds);
}

// Narrows the clip to the part inside ABounds and returns the clip as it was before, so the caller
// can restore it.
TdxRectF TdxDocumentLayoutExporter::IntersectClipBounds(const TdxRectF& ABounds) {
  const TdxRectF old = GetClipBounds();
  ApplyClipBounds(IsInfiniteClip(old) ? ABounds : IntersectRects(old, ABounds));
  return old;
}

TdxRectF TdxDocumentLayoutExporter::GetHeaderFooterClipBounds(const TRect& AAreaBounds) {
  TdxRectF result = GetClipBounds();
  // Only the bottom edge changes, and it never rises above the top. With a clip from 100 to 400,
  // an area ending at 150 gives 100 to 150, while one ending at 60 gives 100 to 100, a height of 0
  // that ExportPageHeaderFooterBase skips.
  result.Bottom = std::max(result.Top, float(AAreaBounds.Bottom));
  return result;
}

// The text is read through the active piece table, so that must be the one the box was laid out
// from.
String TdxDocumentLayoutExporter::GetBoxText(TdxBox* ABox) const {
  return ABox->GetText(FPieceTable);
}

// ---- Pages ---------------------------------------------------------------------

void TdxDocumentLayoutExporter::ExportPage(TdxPage* APage) {
  // Header and footer come before the main areas, so the main text ends up on top where they
  // overlap. Each pass names its own piece table, which selects the floating objects and frames
  // drawn with it.
  if (TdxHeaderPageArea* header = APage->Header())
    ExportPageAreaCore(APage, static_cast<TdxSimplePieceTable*>(header->PieceTable()),
                       [&] { ExportPageHeader(APage); });
  if (TdxFooterPageArea* footer = APage->Footer())
    ExportPageAreaCore(APage, static_cast<TdxSimplePieceTable*>(footer->PieceTable()),
                       [&] { ExportPageFooter(APage); });
  ExportPageAreaCore(APage, FDocumentModel->MainPieceTable(), [&] { ExportPageMainAreas(APage); });
}

// Background objects go first, then the content, then the remaining floating objects and last the
// frames, so each step may cover the ones before.
void TdxDocumentLayoutExporter::ExportPageAreaCore(TdxPage* APage, TdxSimplePieceTable* APieceTable,
                                                   const std::function<void()>& AAction) {
  ExportFloatingObjects(APage->InnerBackgroundFloatingObjects(), APieceTable);
  AAction();
  // The sorted list is a temporary that lives to the end of this statement, long enough for the
  // call; its raw pointer must not be kept.
  ExportFloatingObjects(APage->GetSortedNonBackgroundFloatingObjects().get(), APieceTable);
  ExportParagraphFrames(APage->GetSortedParagraphFrames().get(), APieceTable);
}

void TdxDocumentLayoutExporter::ExportFloatingObjects(TdxFloatingObjectBoxList* AFloatingObjects,
                                                      TdxSimplePieceTable* APieceTable) {
  if (!AFloatingObjects)
    return;
  for (int32_t i = 0; i < AFloatingObjects->Count(); ++i) {
    TdxFloatingObjectBox* box = AFloatingObjects->GetItem(i);
    // The list belongs to the whole page, so objects of other piece tables are left for the pass
    // that names theirs.
    if (box->PieceTable() == APieceTable)
      ExportFloatingObjectBox(box);
  }
}

void TdxDocumentLayoutExporter::ExportParagraphFrames(TdxParagraphFrameBoxList* AFrames,
                                                      TdxSimplePieceTable* APieceTable) {
  if (!AFrames)
    return;
  for (int32_t i = 0; i < AFrames->Count(); ++i) {
    TdxParagraphFrameBox* frame = AFrames->GetItem(i);
    // The same filter as for floating objects: a frame is drawn only in the pass of its own piece
    // table.
    if (frame->PieceTable() == APieceTable)
      ExportParagraphFrameBox(frame);
  }
}

void TdxDocumentLayoutExporter::ExportPageHeader(TdxPage* APage) {
  ExportPageHeaderFooterBase(APage->Header());
}

void TdxDocumentLayoutExporter::ExportPageFooter(TdxPage* APage) {
  ExportPageHeaderFooterBase(APage->Footer());
}

void TdxDocumentLayoutExporter::ExportPageMainAreas(TdxPage* APage) {
  APage->Areas()->ExportTo(this);
}

void TdxDocumentLayoutExporter::ExportPageHeaderFooterBase(TdxPageArea* APageArea) {
  if (!APageArea)
    return;
  const TdxRectF clip = GetHeaderFooterClipBounds(APageArea->Bounds());
  // A header or footer above a painter's clip draws nothing: the piece table
  // stays as it is. An exporter that keeps no clip reads the all-zero
  // rectangle, whose bottom moves to the area's: it exports every header
  // and footer (the printed pages once came out without them).
  const bool noClip = clip.Left == 0 && clip.Top == 0 && clip.Right == 0 && clip.Bottom == 0;
  // Without a clip and with an area bottom of 80 the rectangle is 0,0,0,80: it is not all zero and
  // its width is 0, so export goes on. All four edges stay 0 only when the area's bottom is not
  // below 0.
  if (noClip || (clip.Width() > 0 && clip.Height() <= 0))
    return;
  ApplyActivePieceTable(APageArea);
  // Guards run in reverse order: the clip is restored first, then the piece table.
  auto restorePieceTable = ScopeClose([&] { RestorePieceTable(); });
  const TdxRectF old = ApplyHeaderFooterClipBounds(clip);
  auto restoreClip = ScopeClose([&] { RestoreHeaderFooterClipBounds(old); });
  ExportHeaderFooterArea(APageArea);
}

void TdxDocumentLayoutExporter::ApplyActivePieceTable(TdxPageArea* APageArea) {
  FPieceTable = static_cast<TdxSimplePieceTable*>(APageArea->PieceTable());
}

void TdxDocumentLayoutExporter::RestorePieceTable() {
  // Returns to the main piece table and not to whichever was active before, so these calls do not
  // nest.
  FPieceTable = FDocumentModel->MainPieceTable();
}

void TdxDocumentLayoutExporter::ExportHeaderFooterArea(TdxPageArea* AArea) {
  AArea->ExportTo(this);
}

void TdxDocumentLayoutExporter::ExportParagraphFramePage(TdxPage* APage,
                                                         const TdxRectF& APageClipBounds,
                                                         bool AExportContent) {
  {
    // The page clip holds for the background objects only; the guard ends with this block, and the
    // content below is drawn under the caller's clip.
    const TdxRectF old = GetClipBounds();
    auto restore = ScopeClose([&] { SetClipBounds(old); });
    SetClipBounds(APageClipBounds);
    ExportFloatingObjects(APage->InnerBackgroundFloatingObjects(), FPieceTable);
  }
  // Without content, the background objects are all that is exported.
  if (!AExportContent)
    return;
  ExportPageMainAreas(APage);
  TdxSimplePieceTable* main = FDocumentModel->MainPieceTable();
  ExportFloatingObjects(APage->GetSortedNonBackgroundFloatingObjects().get(), main);
  ExportParagraphFrames(APage->GetSortedParagraphFrames().get(), main);
}

void TdxDocumentLayoutExporter::ExportPageArea(TdxPageArea* APageArea) {
  APageArea->Columns()->ExportTo(this);
  APageArea->LineNumbers()->ExportTo(this);
  // Comes after columns and line numbers, so an override can finish the area knowing both are
  // done.
  EndExportPageArea();
}

// ---- Columns and rows -------------------------------------------------------------

void TdxDocumentLayoutExporter::ExportColumn(TdxColumn* AColumn) {
  // Kept in a field because ApplyCurrentRowTableCellClipping goes back to this clip whenever rows
  // move to another cell or leave a table.
  FColumnClipBounds = GetClipBounds();
  // Colours set during this column live in their own layer and vanish with it, so they do not
  // affect the next column.
  PushBackgroundLayer();
  auto popLayer = ScopeClose([&] {
    PopBackgroundLayer();
    RestoreClipBounds(FColumnClipBounds);
  });
  // Frames outside cells go below the table backgrounds, frames inside cells above them; drawn in
  // one pass, the in-cell frames would be covered by cell backgrounds. Rows and then the tables
  // themselves follow.
  ExportColumnParagraphFrames(AColumn,
                              [](TdxParagraphFrameBox* AFrame) { return !AFrame->IsInCell(); });
  ExportColumnTablesBackground(AColumn);
  ExportColumnParagraphFrames(AColumn,
                              [](TdxParagraphFrameBox* AFrame) { return AFrame->IsInCell(); });
  ExportColumnRows(AColumn);
  // The last row may have left a cell's clip in force, which would cut off the tables drawn next.
  RestoreClipBounds(FColumnClipBounds);
  IntersectClipBounds(FColumnClipBounds);
  ExportColumnTables(AColumn);
}

void TdxDocumentLayoutExporter::ExportColumnRows(TdxColumn* AColumn) {
  AColumn->Rows()->ExportTo(this);
}

void TdxDocumentLayoutExporter::ExportColumnParagraphFrames(
    TdxColumn* AColumn, const std::function<bool(TdxParagraphFrameBox*)>& AWhere) {
  TdxParagraphFrameBoxCollection* frames = AColumn->InnerParagraphFrames();
  if (!frames)
    return;
  for (int32_t i = 0; i < frames->Count(); ++i) {
    auto frame = static_cast<TdxParagraphFrameBox*>((*frames)[i]);
    if (AWhere(frame))
      ExportColumnParagraphFrame(frame);
  }
}

void TdxDocumentLayoutExporter::ExportColumnParagraphFrame(TdxParagraphFrameBox* AFrame) {
  // Frames with a document layout of their own are passed over here; the rest are drawn as part of
  // their first row.
  if (!AFrame->DocumentLayout())
    ExportParagraphFrameInRow(AFrame);
}

void TdxDocumentLayoutExporter::ExportParagraphFrameInRow(TdxParagraphFrameBox* AFrame) {
  TdxRow* row = AFrame->FirstRow();
  if (!row)
    return;
  // Holds the previous row while another one is current, because SetCurrentRow releases the row it
  // replaces. The guard below is declared later, so it runs before this reference is dropped.
  RefPtr<TdxBox> old(FCurrentRow);
  auto restore = ScopeClose([&] { SetCurrentRow(static_cast<TdxRow*>(old.Get())); });
  SetCurrentRow(row);
  // The frame is clipped like its first row. That clip stays in force afterwards, with
  // FCurrentCell recording whose it is, until a row of another cell or outside tables changes it.
  ApplyCurrentRowTableCellClipping(row);
  ExportParagraphFrameBox(AFrame);
}

void TdxDocumentLayoutExporter::SetCurrentRow(TdxRow* ARow) {
  if (FCurrentRow == ARow)
    return;
  // The new row gains its reference before the old one loses its own, so a new row that is kept
  // alive only through the old one survives the switch.
  if (ARow)
    ARow->AddRef();
  TdxRow* old = FCurrentRow;
  // The field already holds the new row when the old one is released, so it never points to a
  // freed row.
  FCurrentRow = ARow;
  if (old)
    old->Release();
}

void TdxDocumentLayoutExporter::ExportSimpleRow(TdxSimpleRow*) {
  // Simple rows have no default export; an exporter that meets them has to override this method.
  RaiseNotImplemented();
}

void TdxDocumentLayoutExporter::ExportRow(TdxRow* ARow) {
  SetCurrentRow(ARow);
  // The row is current only during its export, also when a box raises. The current cell is left
  // alone, so the next row of the same cell can reuse the clip.
  auto clear = ScopeClose([&] { SetCurrentRow(nullptr); });
  ApplyCurrentRowTableCellClipping(ARow);
  ExportCurrentRow();
}

void TdxDocumentLayoutExporter::ApplyCurrentRowTableCellClipping(TdxRow* ARow) {
  // Consecutive rows of one cell share one clip change.
  if (ARow->IsTableCellRow()) {
    TdxTableCellViewInfo* cell = static_cast<TdxTableCellRow*>(ARow)->CellViewInfo();
    if (cell == FCurrentCell)
      return;
    const TRect bounds = GetDrawingBounds(cell->TableViewInfo()->GetCellBounds(cell));
    // Goes back to the column's clip first; otherwise the new cell would start from the clip of
    // the previous cell.
    RestoreClipBounds(FColumnClipBounds);
    ApplyCellClipBounds(ToRectF(bounds));
    SetCurrentCell(cell);
    // Remembered for GetActualBackColor, which prefers the cell's colour to the background layers.
    FCurrentCellBackColor = cell->Cell()->BackgroundColor();
    return;
  }
  // Reached by rows outside tables. Only the first one after a cell has anything to undo; for the
  // others the clip is already the column's.
  if (FCurrentCell) {
    SetClipBounds(FColumnClipBounds);
    SetCurrentCell(nullptr);
    FCurrentCellBackColor = 0;
  }
}

void TdxDocumentLayoutExporter::ExportCurrentRow() {
  // Lines come after the boxes so that they are drawn over the text, and EndExportRow runs while
  // the row is still current.
  ExportCurrentRowBoxes();
  ExportRowUnderlineBoxes();
  ExportRowStrikeoutBoxes();
  EndExportRow();
}

void TdxDocumentLayoutExporter::ExportCurrentRowBoxes() {
  TdxRow* row = FCurrentRow;
  // The numbering box is held apart from the row's box collection, so the loop below would not
  // reach it.
  if (TdxNumberingListBox* number = row->NumberingListBox())
    number->ExportTo(this);
  const int32_t last = GetLastRowBoxIndex(row);
  TdxBoxCollection* boxes = row->Boxes();
  for (int32_t i = 0; i <= last; ++i)
    boxes->GetItem(i)->ExportTo(this);
}

void TdxDocumentLayoutExporter::ExportRowUnderlineBoxes() {
  TdxRow* row = FCurrentRow;
  // The collection is null for a row without underlines.
  if (TdxUnderlineBoxCollection* lines = row->InnerUnderlines())
    for (int32_t i = 0; i < lines->Count(); ++i)
      ExportUnderlineBox(row, (*lines)[i]);
}

void TdxDocumentLayoutExporter::ExportRowStrikeoutBoxes() {
  TdxRow* row = FCurrentRow;
  if (TdxUnderlineBoxCollection* lines = row->InnerStrikeouts())
    for (int32_t i = 0; i < lines->Count(); ++i)
      ExportStrikeoutBox(row, (*lines)[i]);
}

void TdxDocumentLayoutExporter::ExportSpecialTextBox(TdxSpecialTextBox* ABox) {
  ExportTextBox(ABox);
}

// Pairs with EndExportTableCell, which needs the returned clip. Unlike the clipping for rows, this
// narrows the clip in force instead of starting from the column's.
TdxRectF TdxDocumentLayoutExporter::BeginExportTableCell(TdxTableCellViewInfo* ACell) {
  const TdxRectF result = GetClipBounds();
  IntersectClipBounds(ToRectF(GetDrawingBounds(ACell->TableViewInfo()->GetCellBounds(ACell))));
  SetCurrentCell(ACell);
  FCurrentCellBackColor = ACell->Cell()->BackgroundColor();
  return result;
}

void TdxDocumentLayoutExporter::EndExportTableCell(const TdxRectF& AClipBounds) {
  RestoreClipBounds(AClipBounds);
  // Leaves no cell current, even if one was before the matching BeginExportTableCell.
  SetCurrentCell(nullptr);
  FCurrentCellBackColor = 0;
}

void TdxDocumentLayoutExporter::ExportColumnTables(TdxColumn* AColumn) {
  if (TdxTableViewInfoCollection* tables = AColumn->InnerTables())
    tables->ExportTo(this);
}

// Separate from ExportColumnTables so that backgrounds can go below the rows and the rest of the
// tables above them.
void TdxDocumentLayoutExporter::ExportColumnTablesBackground(TdxColumn* AColumn) {
  if (TdxTableViewInfoCollection* tables = AColumn->InnerTables())
    tables->ExportBackground(this);
}

// ---- Floating objects and frames ----------------------------------------------------

void TdxDocumentLayoutExporter::ExportFloatingObjectBox(TdxFloatingObjectBox* ABox) {
  // A false answer means no content was drawn under the rotation; by now the rotation is popped,
  // so an upright text box is drawn unturned.
  if (!ExportRotatedContent(ABox))
    ExportUprightTextBox(ABox);
}

namespace {

// Gives null for a run whose content is not a text box, such as a picture.
TdxTextBoxFloatingObjectContent* TextBoxContent(TdxFloatingObjectAnchorRun* ARun) {
  return dynamic_cast<TdxTextBoxFloatingObjectContent*>(ARun->Content());
}

} // namespace

// Draws the shape and, unless it is an upright text box, the content with the box's rotation
// applied. The answer tells ExportFloatingObjectBox whether the content is done.
bool TdxDocumentLayoutExporter::ExportRotatedContent(TdxFloatingObjectBox* ABox) {
  TdxFloatingObjectAnchorRun* run = ABox->GetFloatingObjectRun();
  const bool pushed = PushBoxRotation(ABox);
  // Receives the result of the push, so a box that pushed no rotation can be told from one that
  // did.
  auto pop = ScopeClose([&] { PopBoxRotation(pushed); });
  {
    TdxSimplePieceTable* old = FPieceTable;
    // Ends with this block: shape and picture use the run's piece table, while the text box below
    // is exported with the earlier one active again.
    auto restore = ScopeClose([&] { FPieceTable = old; });
    FPieceTable = static_cast<TdxSimplePieceTable*>(run->PieceTable());
    ExportFloatingObjectShape(ABox, run->Shape());
    if (TdxPictureFloatingObjectContent* picture = run->PictureContent()) {
      ExportFloatingObjectPicture(ABox, picture->Image());
      return true;
    }
  }
  TdxTextBoxFloatingObjectContent* textBox = TextBoxContent(run);
  // Also false when there is nothing to draw; ExportUprightTextBox repeats these checks and then
  // does nothing.
  if (!ABox->DocumentLayout() || !textBox)
    return false;
  if (textBox->TextBoxProperties()->Upright())
    return false;
  ExportFloatingObjectTextBox(ABox, textBox, ABox->DocumentLayout());
  return true;
}

void TdxDocumentLayoutExporter::ExportUprightTextBox(TdxFloatingObjectBox* ABox) {
  TdxTextBoxFloatingObjectContent* textBox = TextBoxContent(ABox->GetFloatingObjectRun());
  // Needs a layout and an upright text box, exactly the case ExportRotatedContent leaves open.
  if (ABox->DocumentLayout() && textBox && textBox->TextBoxProperties()->Upright())
    ExportFloatingObjectTextBox(ABox, textBox, ABox->DocumentLayout());
}

bool TdxDocumentLayoutExporter::ExportRotatedContent(TdxParagraphFrameBox* ABox) {
  TdxSimplePieceTable* old = FPieceTable;
  // The frame's piece table is active for both shape and content, and the earlier one returns on
  // every exit.
  auto restore = ScopeClose([&] { FPieceTable = old; });
  FPieceTable = ABox->PieceTable();
  ExportParagraphFrameShape(ABox, nullptr);
  return ExportParagraphFrameContent(ABox);
}

bool TdxDocumentLayoutExporter::ExportParagraphFrameContent(TdxParagraphFrameBox* AFrame) {
  // A frame without its own layout has no text box to export here; its rows belong to the column.
  if (!AFrame->DocumentLayout())
    return false;
  ExportParagraphFrameTextBox(AFrame, AFrame->DocumentLayout());
  return true;
}

void TdxDocumentLayoutExporter::ExportParagraphFrameBox(TdxParagraphFrameBox* ABox) {
  if (!ExportRotatedContent(ABox))
    ExportParagraphFrameContent(ABox);
}

bool TdxDocumentLayoutExporter::BeginExportCompositeObject(const TRect&, TdxSimplePieceTable*,
                                                           TdxRectF&, TdxRectF&,
                                                           TdxSimplePieceTable*&) {
  // By default every composite object is accepted, and the reference parameters keep the values
  // the caller gave them.
  return true;
}

// ---- Background layers --------------------------------------------------------------

void TdxDocumentLayoutExporter::SetBackColor(TdxAlphaColor AColor, const TRect& ABounds) {
  // Goes to the innermost layer, which is the column's while a column is exported.
  FBackgroundLayers.back()->SetBackColor(AColor, ABounds);
}

void TdxDocumentLayoutExporter::PushBackgroundLayer() {
  FBackgroundLayers.push_back(std::make_unique<TdxBackgroundLayer>());
}

void TdxDocumentLayoutExporter::PopBackgroundLayer() {
  // Must match an earlier push: the layer from the constructor has to remain, or SetBackColor
  // would find an empty stack.
  FBackgroundLayers.pop_back();
}

TdxAlphaColor TdxDocumentLayoutExporter::GetBackColor(const TRect& ABounds) const {
  // Searched from the innermost layer outwards, so a column's colour hides one set for the same
  // place before the column began.
  for (auto layer = FBackgroundLayers.rbegin(); layer != FBackgroundLayers.rend(); ++layer)
    if (std::optional<TdxAlphaColor> color = (*layer)->GetBackColor(ABounds))
      return *color;
  return 0;
}

TdxAlphaColor TdxDocumentLayoutExporter::GetActualBackColor(const TRect& ABounds) const {
  // A cell colour of 0 or 0x00FFFFFF counts as no colour of its own, so the layers decide. Any
  // other value wins at once, without a look at ABounds.
  if (FCurrentCellBackColor == 0 || FCurrentCellBackColor == 0x00FFFFFF)
    return GetBackColor(ABounds);
  return FCurrentCellBackColor;
}

} // namespace zendrel
