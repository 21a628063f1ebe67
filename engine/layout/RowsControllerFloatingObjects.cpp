// The rows controller's part in placing floating objects and paragraph
// frames: where an object goes, when text laid out above must be formatted
// again because the object now cuts into it, and the text inside text
// boxes and frames.
#include <algorithm>
#include <cmath>

#include "engine/formatting/FrameProperties.h"
#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/BoxInfo.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/FloatingObjectSizeController.h"
#include "engine/layout/FloatingObjectsLayout.h"
#include "engine/layout/HorizontalPositionController.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageController.h"
#include "engine/layout/ParagraphFramesLayout.h"
#include "engine/layout/Row.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/TableCellColumnController.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/layout/TablesController.h"
#include "engine/layout/TextBoxContentPrinter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/tables/Table.h"
#include "engine/tables/VerticalBorderPositions.h"
#include "engine/units/UnitConverter.h"
#include "platform/threads/UIThread.h"

namespace zendrel {

namespace {

// Gives null for an index outside the run list and, through dynamic_cast, for a run of another
// kind. Index -1 and an index equal to Count both end in null, so callers test one pointer instead
// of checking range and type apart.
TdxFloatingObjectAnchorRun* AnchorRunAt(TdxPieceTable* APieceTable, int32_t ARunIndex) {
  if (ARunIndex < 0 || ARunIndex >= APieceTable->Runs()->Count())
    return nullptr;
  return dynamic_cast<TdxFloatingObjectAnchorRun*>(APieceTable->Runs()->GetItem(ARunIndex));
}

// A null position is recognised by its log position alone, which then holds MinInt. The restart
// calculations return such a position to say that nothing laid out so far has to be formatted
// again.
bool IsNull(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition() == MinInt;
}

TdxDrawingObjectTextWrapType RowsWrapTypeOf(TdxFloatingObjectAnchorRun* ARun) {
  return ARun->FloatingObjectProperties()->TextWrapType();
}

// Searches by row identity through each area's columns, because "last" is meant per column: on a
// page of two columns the bottom row of the left one counts as well as the bottom row of the right
// one.
bool IsLastRowOfItsColumn(TdxPage* APage, TdxRow* ARow) {
  for (int32_t a = 0; a < APage->Areas()->Count(); ++a) {
    TdxColumnCollection* columns = APage->Areas()->GetItem(a)->Columns();
    for (int32_t c = 0; c < columns->Count(); ++c)
      if (columns->GetItem(c)->Rows()->Last() == ARow)
        return true;
  }
  return false;
}

// Every bounds a paragraph frame box keeps, changed alike.
template <typename TChange>
void ChangeFrameBoxBounds(TdxParagraphFrameBox* ABox, TChange AChange) {
  // All six rectangles pass through the same change, the content rectangle included. A change that
  // depends on the content bounds must therefore capture them beforehand, since they are already
  // rewritten when the extended and actual bounds get their turn.
  ABox->SetBounds(AChange(ABox->Bounds()));
  ABox->SetShapeBounds(AChange(ABox->ShapeBounds()));
  ABox->SetContentBounds(AChange(ABox->ContentBounds()));
  ABox->SetExtendedBounds(AChange(ABox->ExtendedBounds()));
  ABox->SetActualBounds(AChange(ABox->ActualBounds()));
  ABox->SetActualSizeBounds(AChange(ABox->ActualSizeBounds()));
}

// How far right of ALeft the tables laid out in AColumn reach: a table
// keeps its own width in a frame narrower than it.
int32_t TablesWidth(const TdxColumn& AColumn, int32_t ALeft) {
  // Starting from zero means that a column without tables, or one whose tables end left of ALeft,
  // asks for no width. A last aligned position of 560 with ALeft at 100 gives 460, and the widest
  // table wins.
  int32_t result = 0;
  if (TdxTableViewInfoCollection* tables = AColumn.InnerTables())
    for (int32_t i = 0; i < tables->Count(); ++i) {
      const TdxTableViewInfo* table = (*tables)[i];
      const TdxVerticalBorderPositions* borders = table->VerticalBorderPositions();
      if (borders && borders->AlignedPosition().Count() > 0)
        result = std::max(
            result, table->GetAlignedPosition(borders->AlignedPosition().Count() - 1) - ALeft);
    }
  return result;
}

// From the first row's or table's top to the last one's bottom: a table's
// top and bottom borders stand outside its rows, and a frame that held
// only the rows cut them off.
int32_t TextHeight(const TdxColumn& AColumn) {
  const TdxRowCollection* rows = AColumn.Rows();
  if (rows->Empty())
    return 0;
  // The rows give the first guess and the tables can only extend it. Rows from 100 to 300 with a
  // table from 98 to 303 give a height of 205 rather than 200.
  int32_t top = rows->First()->Bounds().Top;
  int32_t bottom = rows->Last()->Bounds().Bottom;
  if (TdxTableViewInfoCollection* tables = AColumn.InnerTables())
    for (int32_t i = 0; i < tables->Count(); ++i) {
      const TdxTableViewInfo* table = (*tables)[i];
      // A table without anchors adds nothing to either edge, so it is passed over before its top
      // and bottom are asked for.
      if (table->Anchors().Count() == 0)
        continue;
      top = std::min(top, table->GetTableTop());
      bottom = std::max(bottom, table->GetTableBottom());
    }
  return bottom - top;
}

} // namespace

// ---- Floating objects ----

int32_t TdxRowsController::ProcessFloatingObject(TdxFloatingObjectAnchorBox* AAnchorBox,
                                                 TdxBoxInfo* ABoxInfo, bool APageIsEmpty) {
  // The result tells the caller how to go on: 1 means that FRestartModelPosition is set and
  // formatting must go back there, 2 that the object was placed without going back, and 0 that
  // there is nothing to wrap or the object is already settled.
  TdxFloatingObjectAnchorRun* run = AnchorRunAt(FPieceTable, ABoxInfo->StartPos().RunIndex);
  if (!run)
    return 0;
  TdxFloatingObjectBox* existing =
      FFloatingObjectsLayout ? FFloatingObjectsLayout->GetFloatingObject(run) : nullptr;
  if (existing) {
    // A locked box was settled by an earlier pass. After a restart the text reaches the same
    // anchor again, finds the lock and goes on; without this exit the object could be placed, and
    // ask for a restart, over and over.
    if (existing->LockPosition())
      return 0;
    existing->SetWasRestart(false);
  } else if (TdxFloatingObjectBox* own = AAnchorBox->FloatingObjectBox()) {
    // The anchor keeps its box between layouts; it is placed anew here.
    own->SetStartPos(AAnchorBox->StartPos());
    own->SetLockPosition(false);
    own->SetWasRestart(false);
  }
  // The rectangles are computed into the anchor box first. The box creation, the restart
  // calculation and the copying of bounds below all read them from there, so this call has to stay
  // ahead of them.
  CreateFloatingObjectSizeAndPositionController()->UpdateFloatingObjectBox(AAnchorBox);
  if (run->ExcludeFromLayout())
    return 0;
  if (!existing && !AAnchorBox->FloatingObjectBox())
    AAnchorBox->SetFloatingObjectBox(CreateFloatingObjectBox(AAnchorBox, run).Get());
  // Text runs through an object that does not wrap, so its place cannot disturb rows already laid
  // out, and no restart position is needed.
  if (RowsWrapTypeOf(run) == TdxDrawingObjectTextWrapType::None)
    return 0;
  const TdxDocumentModelPosition restart = CalculateRestartPositionDueFloatingObject(AAnchorBox);
  if (IsNull(restart) || APageIsEmpty)
    return 2;
  // Going back to the anchor itself would only repeat the present step. The position is remembered
  // as the last restart, but formatting continues from here.
  if (restart.RunIndex() == ABoxInfo->StartPos().RunIndex &&
      restart.GetRunOffset() == AAnchorBox->StartPos().Offset) {
    FLastRestartDueToFloatingObjectModelPosition = restart;
    return 2;
  }
  // The order of the two conditions matters: the object is added to the layout even if a restart
  // then proves not to be allowed. An object that was in the layout before makes the first call
  // return false, so only a newly added one can send formatting back.
  if (AddFloatingObjectToLayout(AAnchorBox, ABoxInfo) && CanRestartDueFloatingObject()) {
    AAnchorBox->FloatingObjectBox()->SetWasRestart(true);
    // The two fields get the same position: one is where formatting resumes, the other keeps the
    // last position an object led to, which is also recorded when no restart follows.
    FRestartModelPosition = restart;
    FLastRestartDueToFloatingObjectModelPosition = restart;
    return 1;
  }
  return 2;
}

// Returns true only if the object was not in the layout and has now been added;
// ProcessFloatingObject relies on that to ask for a restart once. An object already there just has
// its bounds brought up to date, and gets its lock if text wraps around it.
bool TdxRowsController::AddFloatingObjectToLayout(TdxFloatingObjectAnchorBox* AAnchorBox,
                                                  TdxBoxInfo* ABoxInfo) {
  TdxFloatingObjectAnchorRun* run = AnchorRunAt(FPieceTable, ABoxInfo->StartPos().RunIndex);
  if (!run || run->ExcludeFromLayout() || !FFloatingObjectsLayout)
    return false;
  const bool wraps = RowsWrapTypeOf(run) != TdxDrawingObjectTextWrapType::None;
  if (TdxFloatingObjectBox* existing = FFloatingObjectsLayout->GetFloatingObject(run)) {
    if (wraps)
      existing->SetLockPosition(true);
    UpdateExistingFloatingObjectBox(AAnchorBox, run, existing);
    return false;
  }
  RefPtr<TdxFloatingObjectBox> box(AAnchorBox->FloatingObjectBox());
  if (box) {
    // Edits before the anchor move it: the box starts where its anchor does
    // now, which is what clearing the layout from a run compares.
    box->SetStartPos(AAnchorBox->StartPos());
    // A box kept by the anchor from an earlier layout still holds its text layout, and this call
    // formats that text again only if the bounds have changed.
    UpdateExistingFloatingObjectBox(AAnchorBox, run, box.Get());
  } else {
    box = CreateFloatingObjectBox(AAnchorBox, run);
    AAnchorBox->SetFloatingObjectBox(box.Get());
  }
  // The box is added before the horizontal position controller is recreated, so that the new
  // controller is built with this object already in the layout. The lock comes last, once bounds
  // and text are final.
  FFloatingObjectsLayout->Add(run, box.Get());
  UpdateCurrentTableCellBottom(box.Get());
  RecreateHorizontalPositionController();
  if (wraps)
    box->SetLockPosition(true);
  return true;
}

// Equal bounds end the work early, which spares formatting the text box again. Otherwise the
// bounds are copied first, since the text is laid out inside the box's own content rectangle.
void TdxRowsController::UpdateExistingFloatingObjectBox(TdxFloatingObjectAnchorBox* AAnchorBox,
                                                        TdxFloatingObjectAnchorRun* ARun,
                                                        TdxFloatingObjectBox* ABox) {
  if (!ShouldChangeExistingFloatingObjectBounds(ABox, AAnchorBox))
    return;
  ApplyFloatingObjectBoxBounds(ABox, AAnchorBox);
  if (auto* textBox = dynamic_cast<TdxTextBoxFloatingObjectContent*>(ARun->Content()))
    FormatFloatingObjectTextBox(ABox, textBox, AAnchorBox);
}

// The extended bounds were copied from the anchor's actual bounds when the box was last placed, so
// a difference between the two means that the object has moved or changed size since then.
bool TdxRowsController::ShouldChangeExistingFloatingObjectBounds(
    TdxFloatingObjectBox* ABox, TdxFloatingObjectAnchorBox* AAnchorBox) const {
  return !(ABox->ExtendedBounds() == AAnchorBox->ActualBounds());
}

// The steps build on each other: the anchor box learns its run before the text is formatted,
// because the size calculation asks it for that run, and the bounds are copied before the text,
// which is laid out within them. Adding the box to the layout is left to the caller.
RefPtr<TdxFloatingObjectBox>
TdxRowsController::CreateFloatingObjectBox(TdxFloatingObjectAnchorBox* AAnchorBox,
                                           TdxFloatingObjectAnchorRun* ARun) {
  RefPtr<TdxFloatingObjectBox> box(new TdxFloatingObjectBox());
  box->SetStartPos(AAnchorBox->StartPos());
  ApplyFloatingObjectBoxProperties(box.Get(), ARun->FloatingObjectProperties());
  AAnchorBox->SetFloatingObjectRun(ARun);
  ApplyFloatingObjectBoxBounds(box.Get(), AAnchorBox);
  if (auto* textBox = dynamic_cast<TdxTextBoxFloatingObjectContent*>(ARun->Content()))
    FormatFloatingObjectTextBox(box.Get(), textBox, AAnchorBox);
  return box;
}

std::unique_ptr<TdxFloatingObjectSizeAndPositionController>
TdxRowsController::CreateFloatingObjectSizeAndPositionController() {
  return std::make_unique<TdxFloatingObjectSizeAndPositionController>(this);
}

void TdxRowsController::ApplyFloatingObjectBoxProperties(TdxFloatingObjectBox* ABox,
                                                         TdxFloatingObjectProperties* AProperties) {
  ABox->SetCanPutTextAtLeft(AProperties->CanPutTextAtLeft());
  ABox->SetCanPutTextAtRight(AProperties->CanPutTextAtRight());
  ABox->SetPutTextAtLargestSide(AProperties->PutTextAtLargestSide());
  ABox->SetPieceTable(static_cast<TdxSimplePieceTable*>(AProperties->PieceTable()));
}

// The names differ on the two sides: the box's extended bounds take the anchor's actual bounds,
// and its plain bounds take the shape bounds. ShouldChangeExistingFloatingObjectBounds compares
// the first pair, so that pairing must be kept.
void TdxRowsController::ApplyFloatingObjectBoxBounds(TdxFloatingObjectBox* ABox,
                                                     TdxFloatingObjectAnchorBox* AAnchorBox) {
  ABox->SetExtendedBounds(AAnchorBox->ActualBounds());
  ABox->SetBounds(AAnchorBox->ShapeBounds());
  ABox->SetContentBounds(AAnchorBox->ContentBounds());
  ABox->SetActualSizeBounds(AAnchorBox->ActualSizeBounds());
}

// A wrapping object stretches the table cell it is anchored in; the cell's
// bottom is kept by the tables controller's cell states, which place no
// object outside tables yet.
void TdxRowsController::UpdateCurrentTableCellBottom(TdxFloatingObjectBox*) {}

// Lays out the text with a printer of its own, hands the resulting layout to the box, fits the
// shape to the text if asked, and then trims the area and column of the first inner page. It needs
// the box's bounds to be set already.
void TdxRowsController::FormatFloatingObjectTextBox(TdxFloatingObjectBox* ABox,
                                                    TdxTextBoxFloatingObjectContent* AContent,
                                                    TdxFloatingObjectAnchorBox* AAnchorBox) {
  TdxPageController* pages = PageController();
  TdxTextBoxFloatingObjectContentPrinter printer(AContent->TextBox(), pages->Pages()->Last(),
                                                 pages->DocumentLayout()->MeasurerProvider());
  printer.FNumberingSection = pages->CurrentSection();
  const TRect content = ABox->GetTextBoxContentBounds();
  printer.FColumnLocation = TPoint{content.Left, content.Top};
  printer.FColumnSize = CalculateTextBoxColumnSize(AAnchorBox, AContent, content, false);
  // Format takes and returns a vertical coordinate, not a height, so the top is added to the
  // column height. The sum is made in 64 bits because a far-down top plus the unbounded height
  // could pass the 32-bit limit.
  const int32_t bottom =
      printer.Format(ClampToInt32(int64_t(content.Top) + printer.FColumnSize.cy));
  // A value of -1 means that the printer met no frame paragraph, and the controller's own index
  // then stays as it was.
  if (printer.FFrameParagraphIndex != -1)
    FFrameParagraphIndex = printer.FFrameParagraphIndex;
  // With the content top at 200 and the text ending at 260, the used height is 60. It drives both
  // the resizing of the shape and the area's bottom.
  const int32_t usedHeight = bottom - content.Top;
  // The layout moves into the box before the resizing, because repositioning a centred or
  // bottom-aligned object shifts the layout the box holds along with it.
  ABox->SetDocumentLayout(printer.TakeDocumentLayout());
  if (AContent->TextBoxProperties()->ResizeShapeToFitText())
    ResizeFloatingObjectBoxToFitText(ABox, AContent, AAnchorBox, content, usedHeight);
  TdxPageCollection* inner = ABox->DocumentLayout()->Pages();
  // Text that produced no page, area or column leaves nothing to trim. The box keeps its layout
  // and any resizing done above.
  if (inner->Empty() || inner->First()->Areas()->Empty())
    return;
  TdxPageArea* area = inner->First()->Areas()->First();
  if (area->Columns()->Empty())
    return;
  TdxColumn* column = area->Columns()->First();
  // Read only now, after a possible resize, since that may have moved the laid-out text. The area
  // ends at the used height, while the column gets the final size from the calculation below.
  const TRect columnBounds = column->Bounds();
  area->SetBounds(TRect{columnBounds.Left, columnBounds.Top, columnBounds.Right,
                        columnBounds.Top + usedHeight});
  const TSize size = CalculateTextBoxColumnSize(AAnchorBox, AContent, content, true);
  column->SetBounds(TRect{columnBounds.Left, columnBounds.Top,
                          ClampToInt32(int64_t(columnBounds.Left) + size.cx),
                          ClampToInt32(int64_t(columnBounds.Top) + size.cy)});
}

// The cases are tried in order: a shape that grows with its text has no height limit, upright text
// follows the shape's rotation, and the rest is unbounded while formatting and as high as the
// shape afterwards. AFinal matters only in that last case.
TSize TdxRowsController::CalculateTextBoxColumnSize(TdxFloatingObjectAnchorBox* AAnchorBox,
                                                    TdxTextBoxFloatingObjectContent* AContent,
                                                    const TRect& ABounds, bool AFinal) const {
  constexpr int32_t Unbounded = 0x1FFFFFFF;
  TdxTextBoxProperties* properties = AContent->TextBoxProperties();
  if (properties->ResizeShapeToFitText())
    return TSize{ABounds.Width(), Unbounded};
  if (properties->Upright()) {
    TdxFloatingObjectAnchorRun* run = AAnchorBox->GetFloatingObjectRun(FPieceTable);
    float angle = std::fmod(
        GetDocumentModel()->UnitConverter()->ModelUnitsToDegreeF(run->Shape()->Rotation()), 360.0f);
    // fmod keeps the sign of its first argument, so a rotation of -90 degrees stays -90 and
    // becomes 270 here. The quadrant tests below need a value from 0 up to 360.
    if (angle < 0)
      angle += 360;
    // Near 0 or 180 degrees the shape's width still runs across the page. At 30 degrees the bounds
    // are used as they are; at 90 or 270 degrees the line width is the shape's height and the text
    // may run on without limit.
    if (angle < 45 || (angle >= 135 && angle < 225) || angle >= 315)
      return TSize{ABounds.Width(), ABounds.Height()};
    return TSize{ABounds.Height(), Unbounded};
  }
  return AFinal ? TSize{ABounds.Width(), ABounds.Height()} : TSize{ABounds.Width(), Unbounded};
}

// AActualSize is the height of the laid-out text and ABounds the content rectangle it was
// formatted in. Text 60 high in a rectangle of 100 gives a delta of -40, so the shape shrinks as
// well as grows.
void TdxRowsController::ResizeFloatingObjectBoxToFitText(TdxFloatingObjectBox* ABox,
                                                         TdxTextBoxFloatingObjectContent* AContent,
                                                         TdxFloatingObjectAnchorBox* AAnchorBox,
                                                         const TRect& ABounds,
                                                         int32_t AActualSize) {
  const int32_t delta = AActualSize - ABounds.Height();
  if (delta == 0)
    return;
  // The box and its anchor box change by the same delta. UpdateExistingFloatingObjectBox later
  // compares their bounds, and a change to only one of them would look like a moved object.
  ABox->IncreaseHeight(delta);
  AAnchorBox->IncreaseHeight(delta);
  TdxFloatingObjectAnchorRun* run = AAnchorBox->GetFloatingObjectRun(FPieceTable);
  TdxDocumentModel* model = GetDocumentModel();
  const TSize size = run->FloatingObjectProperties()->ActualSize();
  // The delta is in layout units and the object's stored size in model units, so the delta is
  // converted before it is added.
  const int32_t height = size.cy + model->ToDocumentLayoutUnitConverter()->ToModelUnits(delta);
  // The layout runs on the worker: the model learns the laid-out size on the
  // UI thread, inside an update, if the object is still there by then.
  if (AContent->GetOriginalSize().cy != height) {
    // Queued for the piece table, which drops its requests when it goes (a
    // new document read over this one frees it, or the model goes).
    TdxPieceTable* table = FPieceTable;
    // The lambda holds plain pointers and runs later. The run is looked up by address in the
    // table's list and not dereferenced until it is found there, because an edit may have removed
    // it in the meantime.
    UIThreadQueue::Instance().EnqueueInvokeInUIThread(table, [model, table, run, height]() {
      TdxTextRunCollection* runs = table->Runs();
      bool present = false;
      for (int32_t i = 0; i < runs->Count() && !present; ++i)
        present = runs->GetItem(i) == run;
      if (!present)
        return;
      // The size is read afresh on the UI thread: the width may have been changed since the layout
      // ran, and only the height is to be replaced. A height that already matches starts no
      // update.
      const TSize current = run->FloatingObjectProperties()->ActualSize();
      if (current.cy == height)
        return;
      model->BeginUpdate();
      // EndUpdate has to be called on both ways out, or an exception would leave the model inside
      // the update begun above.
      try {
        run->SetActualSizeWithoutHistory(TSize{current.cx, height});
      } catch (...) {
        model->EndUpdate();
        throw;
      }
      model->EndUpdate();
    });
  }
  // The top of a centred or bottom-aligned object depends on its height, so only these two
  // alignments are placed again after the height has changed.
  const TdxRichEditShapeVerticalAlignment alignment =
      run->FloatingObjectProperties()->VerticalPositionAlignment();
  if (alignment == TdxRichEditShapeVerticalAlignment::Center ||
      alignment == TdxRichEditShapeVerticalAlignment::Bottom)
    UpdateFloatingObjectBoxPosition(ABox, AAnchorBox);
}

void TdxRowsController::UpdateFloatingObjectBoxPosition(TdxFloatingObjectBox* ABox,
                                                        TdxFloatingObjectAnchorBox* AAnchorBox) {
  // Taken before the controller runs, because that call writes the rectangles of the anchor box
  // anew from the model's size and the laid-out height would be lost.
  const int32_t laidOutHeight = AAnchorBox->ShapeBounds().Height();
  CreateFloatingObjectSizeAndPositionController()->UpdateFloatingObjectBox(AAnchorBox);
  // The controller places the model's size, which the UI thread updates
  // later: the laid-out height stays, aligned as the model's would be.
  const int32_t grown = laidOutHeight - AAnchorBox->ShapeBounds().Height();
  // A laid-out height of 300 against a model height of 200 gives 100. Placed by the model from 500
  // to 700, a bottom-aligned object becomes 400 to 700, and a centred one 450 to 750.
  if (grown != 0) {
    TdxFloatingObjectAnchorRun* run = AAnchorBox->GetFloatingObjectRun(FPieceTable);
    const int32_t shift = run->FloatingObjectProperties()->VerticalPositionAlignment() ==
                                  TdxRichEditShapeVerticalAlignment::Bottom
                              ? -grown
                              : -grown / 2;
    auto grow = [shift, grown](TRect ARect) {
      ARect.Top += shift;
      ARect.Bottom += shift + grown;
      return ARect;
    };
    AAnchorBox->SetShapeBounds(grow(AAnchorBox->ShapeBounds()));
    AAnchorBox->SetContentBounds(grow(AAnchorBox->ContentBounds()));
    AAnchorBox->SetActualBounds(grow(AAnchorBox->ActualBounds()));
    AAnchorBox->SetActualSizeBounds(grow(AAnchorBox->ActualSizeBounds()));
  }
  // The text laid out in the box moves with it.
  const int32_t move = AAnchorBox->ContentBounds().Top - ABox->ContentBounds().Top;
  // The shift compares the anchor's new content top with the one the box still has, so it must be
  // applied before the bounds are copied over; afterwards both would be equal and the text would
  // stay behind.
  if (move != 0)
    ABox->MoveLayoutVertically(move);
  ApplyFloatingObjectBoxBounds(ABox, AAnchorBox);
}

// ---- Restart positions ----

TdxDocumentModelPosition TdxRowsController::CalculateRestartPositionDueFloatingObject(
    TdxFloatingObjectAnchorBox* AAnchorBox) {
  const bool contains =
      FFloatingObjectsLayout &&
      FFloatingObjectsLayout->ContainsRun(AAnchorBox->GetFloatingObjectRun(FPieceTable));
  return CalculateRestartPositionDueFloatingObject(
      AAnchorBox, AAnchorBox->ActualBounds(), contains,
      TPoint{GetCurrentHorizontalPosition(), FCurrentRow->Bounds().Top});
}

// The frame's counterpart of the calculation for an anchored object: whether it is already in the
// layout is looked up by paragraph instead of by run, and both then share the same search from the
// current row's position.
TdxDocumentModelPosition
TdxRowsController::CalculateRestartPositionDueParagraphFrame(TdxParagraphFrameBox* AFrameBox) {
  const bool contains = FParagraphFramesLayout &&
                        FParagraphFramesLayout->ContainsParagraph(AFrameBox->GetParagraph());
  return CalculateRestartPositionDueFloatingObject(
      AFrameBox, AFrameBox->ActualBounds(), contains,
      TPoint{GetCurrentHorizontalPosition(), FCurrentRow->Bounds().Top});
}

// Finds the place from which text must be formatted again, or a null position if the rows so far
// can stay. It hit-tests the object's top left corner in the last page and goes back to the row
// found there, or past a whole table if that row belongs to another one.
TdxDocumentModelPosition TdxRowsController::CalculateRestartPositionDueFloatingObject(
    TdxBoxBase* ABox, const TRect& ABounds, bool AIsContains, const TPoint& ACurrentPosition) {
  // The object lies ahead of the text placed so far.
  if (ACurrentPosition.X <= ABounds.Left && ACurrentPosition.Y <= ABounds.Top)
    return TdxDocumentModelPosition::Null();
  TdxPage* page = PageController()->Pages()->Last();
  if (IsLastPageEmpty()) {
    // On an empty page there is no earlier row to hit. An object already in the layout needs
    // nothing more; otherwise formatting returns to the start of the paragraph, of the object
    // itself if the row has no boxes, or of the current row.
    if (AIsContains)
      return TdxDocumentModelPosition::Null();
    if (FCurrentRow->IsFirstParagraphRow() && FParagraph)
      return TdxDocumentModelPosition::FromParagraphStart(FPieceTable, FParagraph->Index());
    if (FCurrentRow->Boxes()->Empty())
      return ABox->GetFirstPosition(FPieceTable);
    return FCurrentRow->GetFirstPosition(FPieceTable);
  }
  // The text under the object's top left is found the way the page
  // controller's pages are hit-tested.
  TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(FPieceTable);
  // The point is kept from falling left of the paragraph, where it would miss the text. An object
  // at -50 beside a paragraph starting at 0 is tested at 0.
  request.LogicalPoint = TPoint{std::max(ABounds.Left, FParagraphLeft), ABounds.Top};
  request.IgnoreInvalidAreas = true;
  request.DetailsLevel = TdxDocumentLayoutDetailsLevel::Row;
  request.Accuracy = TdxHitTestAccuracy::ExactTableRow | TdxHitTestAccuracy::ExactTableCell;
  TdxRichEditHitTestResultCore result(PageController()->DocumentLayout(), FPieceTable);
  result.SetPage(page);
  result.IncreaseDetailsLevel(TdxDocumentLayoutDetailsLevel::Page);
  std::unique_ptr<TdxBoxHitTestCalculator> calculator =
      PageController()->CreateHitTestCalculator(request, &result);
  // In a table cell only the cell's own rows can be laid out again; else
  // the hit row is searched in the whole page.
  auto* cellController = dynamic_cast<TdxTableCellColumnController*>(FColumnController.Get());
  if (cellController) {
    // The result is filled in by hand down to the column, since the search starts at the current
    // column and does not pass through the page and area that a search from the page would.
    TdxPageAreaCollection* areas = FColumnController->PageAreaController()->Areas();
    result.SetPageArea(areas->Empty() ? nullptr : areas->Last());
    result.SetColumn(FCurrentColumn);
    result.IncreaseDetailsLevel(TdxDocumentLayoutDetailsLevel::Column);
    calculator->CalcHitTest(FCurrentColumn);
    // Missing every row in a cell is treated differently from missing on a page: an object not yet
    // in the layout then restarts from its own position, while outside tables a miss means no
    // restart.
    if (!result.IsValid(TdxDocumentLayoutDetailsLevel::Row))
      return AIsContains ? TdxDocumentModelPosition::Null() : ABox->GetFirstPosition(FPieceTable);
  } else
    calculator->CalcHitTest(page);
  if (!result.IsValid(TdxDocumentLayoutDetailsLevel::Row))
    return TdxDocumentModelPosition::Null();
  TdxRow* row = result.Row();
  // The hit can land on the nearest row above the object. If that row closes its column and ends
  // at 400 while the object starts at 400 or lower, the object does not cut into it.
  if (IsLastRowOfItsColumn(page, row) && row->Bounds().Bottom <= ABounds.Top)
    return TdxDocumentModelPosition::Null();
  // A table laid out before is never laid out again from one of its rows:
  // formatting goes back to the paragraph after it, the outermost table
  // outside the current one.
  TdxTableCell* hitCell = GetHitTestTableCell(&result);
  // Stays null outside tables, so that any table hit from there counts as another table.
  TdxTable* current = nullptr;
  if (cellController && cellController->CurrentCell() && cellController->CurrentCell()->Cell())
    current = cellController->CurrentCell()->Cell()->Table();
  if (hitCell && hitCell->Table() != current) {
    TdxTable* table = hitCell->Table();
    // Climbs until the table lies directly in the current one or in no cell at all. With table B
    // nested in A and the current text outside both, a hit in B leads to A, and formatting resumes
    // after A.
    while (table->ParentCell() && table->ParentCell()->Table() != current)
      table = table->ParentCell()->Table();
    // The last cell of the last row ends the table's text. If that cell ends at paragraph 12, the
    // search for a visible paragraph starts at 13.
    const int32_t after = table->LastRow()->LastCell()->EndParagraphIndex() + 1;
    return TdxDocumentModelPosition::FromParagraphStart(FPieceTable,
                                                        SkipInvisibleParagraphs(after));
  }
  return row->GetFirstPosition(FPieceTable);
}

// The hit test may name a row without a cell, in which case the row's own cell is taken. Null
// means that the hit lies outside tables.
TdxTableCell* TdxRowsController::GetHitTestTableCell(TdxRichEditHitTestResultCore* AHitTestResult) {
  TdxTableCellViewInfo* cell = AHitTestResult->TableCell();
  if (!cell && AHitTestResult->Row())
    cell = AHitTestResult->Row()->GetCellViewInfo();
  return cell ? cell->Cell() : nullptr;
}

// Finds the first paragraph from AIndex on with at least one visible run. The last paragraph is
// returned without a test, so an index past the end also lands there: index 7 among five
// paragraphs gives 4.
int32_t TdxRowsController::SkipInvisibleParagraphs(int32_t AIndex) const {
  TdxSimpleParagraphCollection* paragraphs = FPieceTable->Paragraphs();
  const int32_t last = paragraphs->Count() - 1;
  for (int32_t i = std::max(AIndex, 0); i < last; ++i) {
    TdxSimpleParagraph* paragraph = paragraphs->GetItem(i);
    for (int32_t r = paragraph->LastRunIndex(); r >= paragraph->FirstRunIndex(); --r)
      if (FPieceTable->VisibleTextFilter()->IsRunVisible(r))
        return i;
  }
  return last;
}

// ---- Paragraph frames ----

int32_t TdxRowsController::ProcessParagraphFrame(TdxBoxInfo* ABoxInfo, bool AColumnOrPageIsEmpty) {
  // The results are numbered differently from those of ProcessFloatingObject: here 0 means that a
  // restart position was set, and 1 that formatting goes on.
  auto* frame = dynamic_cast<TdxParagraphFrameBox*>(ABoxInfo->Box());
  if (!frame || !FParagraphFramesLayout)
    return 1;
  TdxSimpleParagraph* paragraph = frame->GetParagraph();
  if (TdxParagraphFrameBox* placed = FParagraphFramesLayout->GetFloatingObject(paragraph)) {
    if (placed->LockPosition())
      return 1;
    placed->SetWasRestart(false);
    // From here on the frame already in the layout is worked on in place of the one in the box
    // info, so that the new rectangles reach the one that stays.
    frame = placed;
  }
  CreateFloatingObjectSizeAndPositionController()->UpdateParagraphFrameBox(frame);
  if (AColumnOrPageIsEmpty)
    return 1;
  std::unique_ptr<TdxMergedFrameProperties> properties =
      static_cast<TdxParagraph*>(paragraph)->GetMergedFrameProperties();
  if (properties->TextWrapType() == TdxParagraphFrameTextWrapType::None)
    return 1;
  // Whether the text laid out so far runs into the frame depends on where
  // its top is, and a frame aligned by its bottom or centre has its top
  // only once its own text gives its height.
  if (IsAlignedByItsTextHeight(*properties)) {
    // This formatting only measures, though it also overwrites FFrameParagraphIndex. The old value
    // is put back so that the main text goes on as if no frame text had been laid out.
    const int32_t frameParagraphIndex = FFrameParagraphIndex;
    FormatParagraphFrameTextBox(frame);
    FFrameParagraphIndex = frameParagraphIndex;
  }
  const TdxDocumentModelPosition restart = CalculateRestartPositionDueParagraphFrame(frame);
  if (IsNull(restart))
    return 1;
  // The frame's own paragraph is where formatting already stands, so a restart there would gain
  // nothing. The position is only recorded.
  if (restart.RunIndex() == paragraph->FirstRunIndex()) {
    FLastRestartDueToFloatingObjectModelPosition = restart;
    return 1;
  }
  if (AddParagraphFrameToLayout(frame, ABoxInfo) && CanRestartDueFloatingObject()) {
    frame->SetWasRestart(true);
    FRestartModelPosition = restart;
    FLastRestartDueToFloatingObjectModelPosition = restart;
    return 0;
  }
  return 1;
}

// Returns true only for a frame that is new to the layout. The lock is set after the core step has
// placed and formatted it, and makes ProcessParagraphFrame leave it alone when the text comes by
// again.
bool TdxRowsController::AddParagraphFrameToLayout(TdxParagraphFrameBox* AParagraphFrameBox,
                                                  TdxBoxInfo* ABoxInfo) {
  if (!FParagraphFramesLayout)
    return false;
  TdxSimpleParagraph* paragraph = AParagraphFrameBox->GetParagraph();
  if (FParagraphFramesLayout->ContainsParagraph(paragraph))
    return false;
  AddParagraphFrameToLayoutCore(AParagraphFrameBox, ABoxInfo);
  if (static_cast<TdxParagraph*>(paragraph)->GetMergedFrameProperties()->TextWrapType() !=
      TdxParagraphFrameTextWrapType::None)
    AParagraphFrameBox->SetLockPosition(true);
  return true;
}

// Bounds come before text, as the text is laid out in the content rectangle, and the frame joins
// the layout with its final height and width. The position controller is recreated last so that it
// is built with the frame present.
void TdxRowsController::AddParagraphFrameToLayoutCore(TdxParagraphFrameBox* AParagraphFrameBox,
                                                      TdxBoxInfo* ABoxInfo) {
  AParagraphFrameBox->SetStartPos(ABoxInfo->StartPos());
  // Also when the box info's own frame is placed: its bounds and the bounds
  // text wraps around come from the computed rectangles only here.
  if (auto* source = dynamic_cast<TdxParagraphFrameBox*>(ABoxInfo->Box()))
    ApplyParagraphFrameBoxBounds(AParagraphFrameBox, source);
  FormatParagraphFrameTextBox(AParagraphFrameBox);
  FParagraphFramesLayout->AddParagraphFrameBox(AParagraphFrameBox);
  RecreateHorizontalPositionController();
}

// Both arguments may be the same frame. That works in this order because the shape, actual,
// content and actual size rectangles are then assigned to themselves, and only the extended and
// plain bounds really change.
void TdxRowsController::ApplyParagraphFrameBoxBounds(TdxParagraphFrameBox* AParagraphFrameBox,
                                                     TdxParagraphFrameBox* ANewParagraphFrameBox) {
  AParagraphFrameBox->SetExtendedBounds(ANewParagraphFrameBox->ActualBounds());
  AParagraphFrameBox->SetBounds(ANewParagraphFrameBox->ShapeBounds());
  AParagraphFrameBox->SetShapeBounds(ANewParagraphFrameBox->ShapeBounds());
  AParagraphFrameBox->SetActualBounds(ANewParagraphFrameBox->ActualBounds());
  AParagraphFrameBox->SetContentBounds(ANewParagraphFrameBox->ContentBounds());
  AParagraphFrameBox->SetActualSizeBounds(ANewParagraphFrameBox->ActualSizeBounds());
}

TSize TdxRowsController::CalculateParagraphFrameColumnSize(
    TdxParagraphFrameBox* AParagraphFrameBox) const {
  auto* paragraph = static_cast<TdxParagraph*>(AParagraphFrameBox->GetParagraph());
  std::unique_ptr<TdxMergedFrameProperties> properties = paragraph->GetMergedFrameProperties();
  if (properties->Width() != 0) {
    const TRect content = AParagraphFrameBox->ContentBounds();
    // Only an exact height bounds the text; a frame as high as its text, or
    // at least a height, is measured in one column of unbounded height.
    const bool exact = properties->HorizontalRule() == TdxParagraphFrameHorizontalRule::Exact;
    return TSize{content.Width(), exact ? content.Height() : 0x1FFFFFFF};
  }
  // A frame without a width of its own is first laid out as wide as the current column, or as its
  // content rectangle if there is no column. The real width is taken from the text afterwards.
  const int32_t width = FCurrentColumn ? FCurrentColumn->ActualSizeBounds().Width()
                                       : AParagraphFrameBox->ContentBounds().Width();
  return TSize{width, 0x1FFFFFFF};
}

void TdxRowsController::FormatParagraphFrameTextBox(TdxParagraphFrameBox* AParagraphFrameBox) {
  FormatParagraphFrameText(AParagraphFrameBox, true);
}

// Formats the frame's text, then fits the height, the vertical alignment and the width to the
// result, in that order. AMayWiden is true on the first call and false on the repeated one, which
// limits the repetition to a single extra pass.
void TdxRowsController::FormatParagraphFrameText(TdxParagraphFrameBox* AParagraphFrameBox,
                                                 bool AMayWiden) {
  auto* paragraph = static_cast<TdxParagraph*>(AParagraphFrameBox->GetParagraph());
  std::unique_ptr<TdxMergedFrameProperties> properties = paragraph->GetMergedFrameProperties();
  TdxPageController* pages = PageController();
  // The printer lays out a text box's piece table: here the frame's own.
  TdxTextBoxContentType frameText(AParagraphFrameBox->PieceTable());
  TdxTextBoxFloatingObjectContentPrinter printer(
      &frameText, pages->Pages()->Empty() ? nullptr : pages->Pages()->Last(),
      pages->DocumentLayout()->MeasurerProvider());
  printer.FFrameParagraphIndex = AParagraphFrameBox->ParagraphIndex();
  printer.FNumberingSection = pages->CurrentSection();
  const TRect content = AParagraphFrameBox->ContentBounds();
  printer.FColumnLocation = TPoint{content.Left, content.Top};
  printer.FColumnSize = CalculateParagraphFrameColumnSize(AParagraphFrameBox);
  printer.Format(printer.FColumnSize.cy);
  FFrameParagraphIndex = printer.FFrameParagraphIndex;
  AParagraphFrameBox->SetDocumentLayout(printer.TakeDocumentLayout());
  TdxPageCollection* inner = AParagraphFrameBox->DocumentLayout()->Pages();
  if (inner->Empty() || inner->First()->Areas()->Empty() ||
      inner->First()->Areas()->First()->Columns()->Empty())
    return;
  TdxPageArea* area = inner->First()->Areas()->First();
  TdxColumn* column = area->Columns()->First();
  TdxRowCollection* rows = column->Rows();
  const int32_t contentHeight = TextHeight(*column);
  const TdxParagraphFrameHorizontalRule rule = properties->HorizontalRule();
  // Kept from before the height changes, as the alignment below needs the height the frame was
  // placed with. When a frame is formatted a second time with the same text height, old and new
  // are equal and it does not move twice.
  const int32_t alignedHeight = AParagraphFrameBox->ShapeBounds().Height();
  // The top and bottom borders, with their spacing, stand above and below
  // the text: a frame as high as its text is that much higher.
  const int32_t borders =
      AParagraphFrameBox->ShapeBounds().Height() - AParagraphFrameBox->ContentBounds().Height();
  // With borders of 20, an "at least" frame of 200 stays as it is for text 170 high, since 190
  // fits, and becomes 250 for text 230 high. An automatic one takes the text's height either way,
  // and an exact one keeps its own.
  if (rule == TdxParagraphFrameHorizontalRule::Auto ||
      (rule == TdxParagraphFrameHorizontalRule::AtLeast &&
       AParagraphFrameBox->Bounds().Height() < contentHeight + borders))
    SetParagraphFrameBoxHeight(AParagraphFrameBox, contentHeight, borders);
  AlignParagraphFrameBoxHeight(AParagraphFrameBox, *properties, alignedHeight);
  const TRect columnBounds = column->Bounds();
  // A table keeps its own width: a frame narrower than its table widens
  // to hold it, about the side it is aligned to, and its text is laid out
  // once more where the frame now stands.
  const int32_t tablesWidth = TablesWidth(*column, columnBounds.Left);
  const int32_t contentWidth = AParagraphFrameBox->ContentBounds().Width();
  if (properties->Width() != 0 && tablesWidth > contentWidth && AMayWiden) {
    WidenParagraphFrameBox(AParagraphFrameBox, *properties, tablesWidth - contentWidth);
    // The repeated call gives the frame a new document layout and finishes all the steps below
    // itself. The return is needed because area, column and rows here still point into the layout
    // from before.
    FormatParagraphFrameText(AParagraphFrameBox, false);
    return;
  }
  if (properties->Width() == 0) {
    int32_t right = columnBounds.Left;
    // The right edge of the text is that of the furthest last box of any row; rows without boxes
    // add nothing. A column at 100 with text reaching 340 gives 240, unless a table in it is
    // wider.
    for (int32_t i = 0; i < rows->Count(); ++i)
      if (TdxBox* last = rows->GetItem(i)->Boxes()->Last())
        right = std::max(right, last->Bounds().Right);
    const int32_t width = std::max(right - columnBounds.Left, tablesWidth);
    const int32_t shift = AlignParagraphFrameBoxWidth(
        AParagraphFrameBox, properties->HorizontalPositionAlignment(), width);
    // The text moves with its frame, and its rows, laid out as wide as the
    // column, end where the frame does: the caret, the selection and the
    // hit test read them.
    for (int32_t i = 0; i < rows->Count(); ++i) {
      TdxRow* row = rows->GetItem(i);
      TRect bounds = row->Bounds();
      // The row ends at the frame's width but never left of its own start, so an indented row in a
      // very narrow frame gets zero width rather than a negative one. The cut is made before the
      // shift, while the column's old left still applies.
      bounds.Right = std::max(bounds.Left, std::min(bounds.Right, columnBounds.Left + width));
      bounds.Offset(-shift, 0);
      row->SetBounds(bounds);
      TdxBoxCollection* boxes = row->Boxes();
      for (int32_t b = 0; b < boxes->Count(); ++b) {
        TRect box = boxes->GetItem(b)->Bounds();
        box.Offset(-shift, 0);
        boxes->GetItem(b)->SetBounds(box);
      }
    }
  }
  // The text's area is the frame within its borders.
  const TRect frameContent = AParagraphFrameBox->ContentBounds();
  // Set from the content rectangle read after the height, alignment and width have been settled;
  // read earlier, it would describe the frame as it was first placed.
  area->SetBounds(frameContent);
  column->SetBounds(frameContent);
}

// The outer rectangles take the text plus borders, while the content rectangle takes the text
// alone. Text of 100 with borders of 8 makes them 108 and 100 high; the content is first set to
// 108 with the rest and then corrected. Tops stay where they are.
void TdxRowsController::SetParagraphFrameBoxHeight(TdxParagraphFrameBox* AParagraphFrameBox,
                                                   int32_t AContentHeight, int32_t ABorders) {
  const int32_t height = AContentHeight + ABorders;
  auto withHeight = [height](TRect ARect) {
    ARect.Bottom = ARect.Top + height;
    return ARect;
  };
  ChangeFrameBoxBounds(AParagraphFrameBox, withHeight);
  TRect content = AParagraphFrameBox->ContentBounds();
  content.Bottom = content.Top + AContentHeight;
  AParagraphFrameBox->SetContentBounds(content);
}

// A frame with its own Y is not placed by alignment, and one with an exact height is known in full
// beforehand. In the remaining cases bottom, outside and centre put the top at a place that only
// the text's height decides.
bool TdxRowsController::IsAlignedByItsTextHeight(const TdxMergedFrameProperties& AProperties) {
  using A = TdxParagraphFrameVerticalPositionAlignment;
  const A alignment = AProperties.VerticalPositionAlignment();
  return AProperties.Y() == 0 &&
         AProperties.HorizontalRule() != TdxParagraphFrameHorizontalRule::Exact &&
         (alignment == A::Bottom || alignment == A::Outside || alignment == A::Center);
}

// AAlignedHeight is the height the position was computed for. A bottom-aligned frame placed with
// height 0 that turns out 120 high moves up by 120, so its lower edge stays; top-like alignments
// need no move.
void TdxRowsController::AlignParagraphFrameBoxHeight(TdxParagraphFrameBox* AParagraphFrameBox,
                                                     const TdxMergedFrameProperties& AProperties,
                                                     int32_t AAlignedHeight) {
  using A = TdxParagraphFrameVerticalPositionAlignment;
  if (AProperties.Y() != 0)
    return;
  // The same point stays where the alignment put it: the bottom edge, or
  // the centre as the position calculator rounds it.
  const int32_t height = AParagraphFrameBox->ShapeBounds().Height();
  int32_t shift = 0;
  switch (AProperties.VerticalPositionAlignment()) {
  case A::Bottom:
  case A::Outside:
    shift = AAlignedHeight - height;
    break;
  case A::Center:
    // Each half is rounded by itself. Heights of 51 and 120 give 25 - 60 = -35, whereas halving
    // the difference would give -34 and leave the frame one unit off.
    shift = AAlignedHeight / 2 - height / 2;
    break;
  default:
    break;
  }
  if (shift == 0)
    return;
  auto moved = [shift](TRect ARect) {
    ARect.Offset(0, shift);
    return ARect;
  };
  ChangeFrameBoxBounds(AParagraphFrameBox, moved);
  // The text was laid out at the old top, so its layout has to follow the rectangles by the same
  // amount.
  AParagraphFrameBox->MoveLayoutVertically(shift);
}

// An explicit X overrides the alignment and keeps the left edge. With a delta of 61, a
// right-aligned frame moves its left edge out by 61, a centred one by 30 and its right edge by 31,
// and any other only its right edge by 61.
void TdxRowsController::WidenParagraphFrameBox(TdxParagraphFrameBox* AParagraphFrameBox,
                                               const TdxMergedFrameProperties& AProperties,
                                               int32_t ADelta) {
  using A = TdxParagraphFrameHorizontalPositionAlignment;
  const A alignment = AProperties.X() != 0 ? A::None : AProperties.HorizontalPositionAlignment();
  const int32_t shift = alignment == A::Right || alignment == A::Inside ? ADelta
                        : alignment == A::Center                        ? ADelta / 2
                                                                        : 0;
  auto widened = [shift, ADelta](TRect ARect) {
    ARect.Left -= shift;
    ARect.Right += ADelta - shift;
    return ARect;
  };
  ChangeFrameBoxBounds(AParagraphFrameBox, widened);
}

// Sets the width of a frame that takes it from its text, and returns how far the content moved
// left so that the caller can move rows and boxes equally. The old content left serves as the
// point the frame is aligned to.
int32_t TdxRowsController::AlignParagraphFrameBoxWidth(
    TdxParagraphFrameBox* AParagraphFrameBox,
    TdxParagraphFrameHorizontalPositionAlignment AAlignment, int32_t AWidth) {
  using A = TdxParagraphFrameHorizontalPositionAlignment;
  // The sides the position calculator aligns a frame to: inside on the
  // right, outside on the left. Shifted the other way, a frame of
  // automatic width stood past the page's edge.
  const int32_t shift = AAlignment == A::Right || AAlignment == A::Inside ? AWidth
                        : AAlignment == A::Center                         ? AWidth / 2
                                                                          : 0;
  // The text takes the width; side borders and their spacing stay beside
  // it, as far out as they were.
  const TRect content = AParagraphFrameBox->ContentBounds();
  // With content starting at 500, a width of 120 and 10 on each side, right alignment gives
  // content from 380 to 500 and a shape from 370 to 510. The content rectangle is captured by
  // value because it is itself rewritten among the others.
  auto aligned = [shift, AWidth, content](TRect ARect) {
    const int32_t before = content.Left - ARect.Left;
    const int32_t after = ARect.Right - content.Right;
    ARect.Left = content.Left - shift - before;
    ARect.Right = content.Left - shift + AWidth + after;
    return ARect;
  };
  ChangeFrameBoxBounds(AParagraphFrameBox, aligned);
  return shift;
}

} // namespace zendrel
