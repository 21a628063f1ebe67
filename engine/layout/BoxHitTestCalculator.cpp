/*
 * Finds what lies under a point in a laid-out document by descending from page to page area,
 * column, row, box and character, with a detour through tables, and records the hit at each level
 * in one shared result object. The calculator picks an item from a collection by one coordinate,
 * then has the box create a manager that tests it, writes to the result and searches the next
 * level down. Request accuracy bits decide whether a level needs an exact match or accepts a near
 * one, and the requested details level decides how deep the descent goes. Outer levels are
 * recorded before inner ones, because the page area test reads the page already stored in the
 * result.
 */
#include "engine/layout/BoxHitTestCalculator.h"

#include <atomic>

#include "engine/base/Exceptions.h"
#include "engine/layout/BoxCollections.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/ContentType.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RunBase.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/tables/Table.h"

namespace zendrel {

using TLevel = TdxDocumentLayoutDetailsLevel;

// ---- TdxRichEditHitTestResultCore ---------------------------------------------------

TdxRichEditHitTestResultCore::TdxRichEditHitTestResultCore(TdxDocumentLayout* ADocumentLayout,
                                                           TdxCustomPieceTable* APieceTable)
    : TdxDocumentLayoutPosition(ADocumentLayout, APieceTable, 0) {}

TdxRichEditHitTestResultCore::~TdxRichEditHitTestResultCore() {
  FFloatingObjectBox.Reset();
}

TdxFloatingObjectBox* TdxRichEditHitTestResultCore::FloatingObjectBox() const {
  return static_cast<TdxFloatingObjectBox*>(FFloatingObjectBox.Get());
}

void TdxRichEditHitTestResultCore::SetFloatingObjectBox(TdxFloatingObjectBox* AValue) {
  FFloatingObjectBox = AValue;
}

// The cast lets a plain layout position serve as the source: then only the base part is copied,
// and the accuracy and both points here keep their values.
void TdxRichEditHitTestResultCore::CopyFrom(const TdxCloneable* ASource) {
  TdxDocumentLayoutPosition::CopyFrom(ASource);
  if (auto* source = dynamic_cast<const TdxRichEditHitTestResultCore*>(ASource)) {
    FAccuracy = source->FAccuracy;
    FLogicalPoint = source->FLogicalPoint;
    FPhysicalPoint = source->FPhysicalPoint;
  }
}

// The clone shares the document layout and piece table but carries no hit data; CopyFrom is what
// fills in the accuracy and points.
std::unique_ptr<TdxDocumentLayoutPosition> TdxRichEditHitTestResultCore::CreateEmptyClone() const {
  return std::make_unique<TdxRichEditHitTestResultCore>(DocumentLayout(), PieceTable());
}

// ---- The page layout's calculator ---------------------------------------------------

namespace {

// The worker formats headers while the UI thread may register.
std::atomic<TdxHitTestCalculatorFactory>& PageLayoutHitTestCalculatorFactory() {
  // A function-local static is initialised once even if several threads arrive together, and it is
  // ready whenever the first registration or lookup happens.
  static std::atomic<TdxHitTestCalculatorFactory> factory{nullptr};
  return factory;
}

} // namespace

// A later registration replaces the earlier one, and storing nullptr brings back the default
// calculator.
void RegisterPageLayoutHitTestCalculatorFactory(TdxHitTestCalculatorFactory AFactory) {
  PageLayoutHitTestCalculatorFactory().store(AFactory);
}

std::unique_ptr<TdxBoxHitTestCalculator>
CreatePageLayoutHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                                  TdxRichEditHitTestResultCore* AResult) {
  // The factory is loaded once and the same copy is both tested and called, so a concurrent
  // registration cannot turn it null between the two steps.
  if (TdxHitTestCalculatorFactory factory = PageLayoutHitTestCalculatorFactory().load())
    return factory(ARequest, AResult);
  return std::make_unique<TdxBoxHitTestCalculator>(ARequest, AResult);
}

// ---- TdxBoxHitTestCalculator --------------------------------------------------------

TdxBoxHitTestCalculator::TdxBoxHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                                                 TdxRichEditHitTestResultCore* AResult)
    : FHitTestRequest(ARequest), FHitTestResult(AResult) {
  // The point is copied into the result up front, so it is there even when nothing is hit. AResult
  // is dereferenced here and must not be null.
  FHitTestResult->SetLogicalPoint(ARequest.LogicalPoint);
}

// Dispatches on the type of the box: the box is handed this calculator and returns the manager
// that suits it, which can come from the Create methods below. The manager lives only for this
// call, so whatever must outlast the test has to be in the result.
void TdxBoxHitTestCalculator::CalcHitTest(TdxBox* ABox, bool AForceStrictHitTest) {
  std::unique_ptr<TdxBoxHitTestCustomManager> manager = ABox->CreateHitTestManager(this);
  // If the box supplies no manager, or one that is not a TdxBoxHitTestManager, the cast gives null
  // and the result is left unchanged.
  if (auto* boxManager = dynamic_cast<TdxBoxHitTestManager*>(manager.get()))
    boxManager->CalcHitTest(AForceStrictHitTest);
}

// A null box clears the stored box but does not raise the details level, so the level rises only
// for a real hit.
void TdxBoxHitTestCalculator::RegisterBoxHitTest(TdxBox* ABox) {
  FHitTestResult->SetBox(ABox);
  if (ABox)
    FHitTestResult->IncreaseDetailsLevel(TLevel::Box);
}

void TdxBoxHitTestCalculator::RegisterCharacterHitTest(TdxCharacterBox* ABox) {
  FHitTestResult->SetCharacter(ABox);
  if (ABox)
    FHitTestResult->IncreaseDetailsLevel(TLevel::Character);
}

namespace {

// Turns each Create method into one line: the concrete manager type is chosen here and returned
// through the common base. Leaf boxes share the plain TdxBoxHitTestManager, while characters,
// rows, columns, page areas and pages get managers that write to their own slot of the result.
template <class TManager>
std::unique_ptr<TdxBoxHitTestCustomManager> Make(TdxBoxHitTestCalculator* ACalculator,
                                                 TdxBoxBase* ABox) {
  return std::make_unique<TManager>(ACalculator, ABox);
}

} // namespace

std::unique_ptr<TdxBoxHitTestCustomManager>
TdxBoxHitTestCalculator::CreateCharacterBoxHitTestManager(TdxCharacterBox* ABox) {
  return Make<TdxCharacterBoxHitTestManager>(this, ABox);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxBoxHitTestCalculator::CreateHyphenBoxHitTestManager(TdxBox* ABox) {
  return Make<TdxBoxHitTestManager>(this, ABox);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxBoxHitTestCalculator::CreateRowHitTestManager(TdxSimpleRow* ARow) {
  return Make<TdxRowHitTestManager>(this, ARow);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxBoxHitTestCalculator::CreateTextBoxHitTestManager(TdxBox* ABox) {
  return Make<TdxBoxHitTestManager>(this, ABox);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxBoxHitTestCalculator::CreateInlinePictureBoxHitTestManager(TdxBox* ABox) {
  return Make<TdxBoxHitTestManager>(this, ABox);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxBoxHitTestCalculator::CreateSeparatorMarkBoxHitTestManager(TdxBox* ABox) {
  return Make<TdxBoxHitTestManager>(this, ABox);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxBoxHitTestCalculator::CreateSpaceBoxHitTestManager(TdxBox* ABox) {
  return Make<TdxBoxHitTestManager>(this, ABox);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxBoxHitTestCalculator::CreateLineBreakBoxHitTestManager(TdxBox* ABox) {
  return Make<TdxBoxHitTestManager>(this, ABox);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxBoxHitTestCalculator::CreateParagraphMarkBoxHitTestManager(TdxBox* ABox) {
  return Make<TdxBoxHitTestManager>(this, ABox);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxBoxHitTestCalculator::CreatePageHitTestManager(TdxPage* APage) {
  return Make<TdxPageHitTestManager>(this, APage);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxBoxHitTestCalculator::CreatePageAreaHitTestManager(TdxPageArea* APageArea) {
  return Make<TdxPageAreaHitTestManager>(this, APageArea);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxBoxHitTestCalculator::CreateColumnHitTestManager(TdxColumn* AColumn) {
  return Make<TdxColumnHitTestManager>(this, AColumn);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxBoxHitTestCalculator::CreateNumberingListBoxHitTestManager(TdxBox* ABox) {
  return Make<TdxBoxHitTestManager>(this, ABox);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxBoxHitTestCalculator::CreatePageBreakBoxHitTestManager(TdxBox* ABox) {
  return Make<TdxBoxHitTestManager>(this, ABox);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxBoxHitTestCalculator::CreateColumnBreakBoxHitTestManager(TdxBox* ABox) {
  return Make<TdxBoxHitTestManager>(this, ABox);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxBoxHitTestCalculator::CreateSectionMarkBoxHitTestManager(TdxBox* ABox) {
  return Make<TdxBoxHitTestManager>(this, ABox);
}
std::unique_ptr<TdxBoxHitTestCustomManager>
TdxBoxHitTestCalculator::CreateTabSpaceBoxHitTestManager(TdxBox* ABox) {
  return Make<TdxBoxHitTestManager>(this, ABox);
}

// Shared search step for collections. ACompare tells where an item lies relative to the point
// along one axis, so the items must be ordered along that axis. Returns the chosen index, or a
// negative value on a miss.
template <class TCompare>
int32_t TdxBoxHitTestCalculator::FastHitTestCore(TdxCustomBoxCollection* ACollection,
                                                 TCompare ACompare, bool AStrictHitTest) {
  const int32_t index = FastHitTestIndexCore(
      ACollection->Count(), [&](int32_t AIndex) { return ACompare((*ACollection)[AIndex]); },
      AStrictHitTest);
  if (index < 0) {
    // The collection itself reports the miss, since only it knows which slot of the result its
    // items belong to.
    ACollection->RegisterFailedItemHitTest(this);
    return index;
  }
  auto* item = static_cast<TdxBox*>((*ACollection)[index]);
  // Strictness was already applied in choosing the item, so it is not forced again; the item's
  // manager still checks the request's accuracy bit for its own level. The collection is told of
  // the hit only after this descent has finished.
  CalcHitTest(item, false);
  ACollection->RegisterSuccessfulItemHitTest(this, item);
  return index;
}

int32_t TdxBoxHitTestCalculator::FastHitTestAssumingArrangedHorizontally(
    TdxCustomBoxCollection* ACollection, bool AStrictHitTest) {
  const TdxBoxAndPointXComparable comparable(FHitTestRequest.LogicalPoint.X);
  return FastHitTestCore(
      ACollection, [&](TdxBoxBase* ABox) { return comparable.CompareTo(ABox); }, AStrictHitTest);
}

int32_t
TdxBoxHitTestCalculator::FastHitTestAssumingArrangedVertically(TdxCustomBoxCollection* ACollection,
                                                               bool AStrictHitTest) {
  const TdxBoxAndPointYComparable comparable(FHitTestRequest.LogicalPoint.Y);
  return FastHitTestCore(
      ACollection, [&](TdxBoxBase* ABox) { return comparable.CompareTo(ABox); }, AStrictHitTest);
}

// Only locates the row and records nothing, unlike FastHitTestCore. The column manager needs this
// because it may send the hit to a table instead of to the row found.
int32_t TdxBoxHitTestCalculator::FastHitTestRowIndex(TdxRowCollection* ARows) {
  const TdxBoxAndPointYComparable comparable(FHitTestRequest.LogicalPoint.Y);
  return FastHitTestIndexCore(
      ARows->Count(), [&](int32_t AIndex) { return comparable.CompareTo((*ARows)[AIndex]); },
      HasAccuracy(TdxHitTestAccuracy::ExactRow));
}

// Finds the character by x and then, in non-strict mode, rounds to the nearest character boundary,
// as placing a caret requires. A strict search keeps the character that was found.
void TdxBoxHitTestCalculator::FastHitTestCharacter(TdxCharacterBoxCollection* ACollection,
                                                   bool AStrictHitTest) {
  const int32_t index = FastHitTestAssumingArrangedHorizontally(ACollection, AStrictHitTest);
  if (AStrictHitTest)
    return;
  TdxCharacterBox* character = FHitTestResult->Character();
  if (!character || index < 0)
    return;
  const int32_t x = FHitTestRequest.LogicalPoint.X;
  const TRect& bounds = character->Bounds();
  // Past the middle, the next character is taken. With bounds 100 to 110, x = 105 gives 5 >= 5 and
  // moves on, while x = 104 gives 4 against 6 and stays. The last character has no successor and
  // is kept, as it is when x lies outside its bounds.
  if (bounds.Left <= x && x <= bounds.Right && x - bounds.Left >= bounds.Right - x &&
      index + 1 < ACollection->Count()) {
    FHitTestResult->SetCharacter(ACollection->GetItem(index + 1));
    // The point is not inside the character now stored, so the exact bit set for the previous one
    // has to go.
    FHitTestResult->SetAccuracy(FHitTestResult->Accuracy() & ~TdxHitTestAccuracy::ExactCharacter);
  }
}

void TdxBoxHitTestCalculator::ProcessBoxCollection(TdxBoxCollection* ACollection) {
  FastHitTestAssumingArrangedHorizontally(ACollection, HasAccuracy(TdxHitTestAccuracy::ExactBox));
}

// Uses the character as found, without the half-width rounding that FastHitTestCharacter adds.
void TdxBoxHitTestCalculator::ProcessCharacterBoxCollection(
    TdxCharacterBoxCollection* ACollection) {
  FastHitTestAssumingArrangedHorizontally(ACollection,
                                          HasAccuracy(TdxHitTestAccuracy::ExactCharacter));
}

// Page areas are searched by y, whereas columns are searched by x; each of these Process methods
// turns the request's accuracy bit for its level into the strict flag.
void TdxBoxHitTestCalculator::ProcessPageAreaCollection(TdxPageAreaCollection* ACollection) {
  FastHitTestAssumingArrangedVertically(ACollection,
                                        HasAccuracy(TdxHitTestAccuracy::ExactPageArea));
}

void TdxBoxHitTestCalculator::ProcessColumnCollection(TdxColumnCollection* ACollection) {
  FastHitTestAssumingArrangedHorizontally(ACollection,
                                          HasAccuracy(TdxHitTestAccuracy::ExactColumn));
}

void TdxBoxHitTestCalculator::ProcessRowCollection(TdxRowCollection* ACollection) {
  FastHitTestAssumingArrangedVertically(ACollection, HasAccuracy(TdxHitTestAccuracy::ExactRow));
}

// ---- TdxBoxHitTestManager -----------------------------------------------------------

TdxBoxHitTestCalculator* TdxBoxHitTestManager::HitTestCalculator() const {
  return static_cast<TdxBoxHitTestCalculator*>(FullCalculator(Calculator()));
}

const TdxRichEditHitTestRequest& TdxBoxHitTestManager::HitTestRequest() const {
  return HitTestCalculator()->HitTestRequest();
}

TdxRichEditHitTestResultCore* TdxBoxHitTestManager::HitTestResult() const {
  return HitTestCalculator()->HitTestResult();
}

// Left and top edges count as inside, right and bottom do not. For bounds 10 to 20, x = 20 is
// outside, so it belongs only to a neighbour starting at 20.
bool TdxBoxHitTestManager::PointInside() const {
  const TPoint& point = HitTestRequest().LogicalPoint;
  const TRect& bounds = Box()->Bounds();
  return bounds.Left <= point.X && point.X < bounds.Right && bounds.Top <= point.Y &&
         point.Y < bounds.Bottom;
}

// Common test for one box. It is strict if the request carries this box's accuracy bit or the
// caller forces it. A strict miss clears the slot and ends the descent; a non-strict miss is still
// recorded, just not as exact.
void TdxBoxHitTestManager::CalcHitTest(bool AForceStrictHitTest) {
  const TdxRichEditHitTestRequest& request = HitTestRequest();
  const bool strict = (request.Accuracy & Box()->HitTestAccuracy()) != 0 || AForceStrictHitTest;
  const bool inside = PointInside();
  const TLevel level = Box()->GetDetailsLevel();
  // The near-match path applies only when the request reaches this level. If the request stops at
  // an outer level, even a non-strict test falls through and needs the point to be inside.
  if (!strict && request.DetailsLevel >= level) {
    RegisterSuccessfulHitTest(inside);
    // Registration comes before the descent, so nested managers can read the outer levels from the
    // result. Nested boxes are searched only if the request goes deeper than this level.
    if (request.DetailsLevel > level)
      CalcHitTestAmongNestedBoxes();
    return;
  }
  if (!inside) {
    RegisterFailedHitTest();
    return;
  }
  RegisterSuccessfulHitTest(true);
  if (request.DetailsLevel > level)
    CalcHitTestAmongNestedBoxes();
}

// Accuracy bits are only added here. A call with AStrictMatch false leaves a bit set earlier in
// place, which the page area manager relies on when it registers twice.
void TdxBoxHitTestManager::RegisterLevel(TLevel ALevel, uint32_t ABit, bool AStrictMatch) {
  TdxRichEditHitTestResultCore* result = HitTestResult();
  result->IncreaseDetailsLevel(ALevel);
  if (AStrictMatch)
    result->SetAccuracy(result->Accuracy() | ABit);
}

void TdxBoxHitTestManager::RegisterSuccessfulHitTest(bool AStrictMatch) {
  HitTestResult()->SetBox(static_cast<TdxBox*>(Box()));
  RegisterLevel(TLevel::Box, TdxHitTestAccuracy::ExactBox, AStrictMatch);
}

// Clears just this level's slot; outer levels already recorded stay, so the result still tells how
// far the search got.
void TdxBoxHitTestManager::RegisterFailedHitTest() {
  HitTestResult()->SetBox(nullptr);
}

// ---- Pages --------------------------------------------------------------------------

TdxPage* TdxPageHitTestManager::Page() const {
  return static_cast<TdxPage*>(Box());
}
void TdxPageHitTestManager::CalcHitTestAmongNestedBoxes() {
  FullCalculator(Calculator())->ProcessPageAreaCollection(Page()->Areas());
}
void TdxPageHitTestManager::RegisterSuccessfulHitTest(bool AStrictMatch) {
  HitTestResult()->SetPage(Page());
  RegisterLevel(TLevel::Page, TdxHitTestAccuracy::ExactPage, AStrictMatch);
}
void TdxPageHitTestManager::RegisterFailedHitTest() {
  HitTestResult()->SetPage(nullptr);
}

// ---- Page areas ---------------------------------------------------------------------

TdxPageArea* TdxPageAreaHitTestManager::PageArea() const {
  return static_cast<TdxPageArea*>(Box());
}

// A kind given explicitly wins; otherwise it is worked out from the request's piece table on each
// call.
TdxPageAreaHitTestManager::TPageAreaKind TdxPageAreaHitTestManager::AreaKind() const {
  return FPageAreaKind == TPageAreaKind::Autodetect ? DetectAreaKind() : FPageAreaKind;
}

// The header, footer and text box checks come before the main one. A request without a piece table
// or content type, or with a kind that matches none of these, ends in the exception.
TdxPageAreaHitTestManager::TPageAreaKind TdxPageAreaHitTestManager::DetectAreaKind() const {
  TdxPieceTable* pieceTable = HitTestRequest().PieceTable;
  TdxContentTypeBase* content = pieceTable ? pieceTable->ContentType() : nullptr;
  if (content) {
    if (content->IsHeader())
      return TPageAreaKind::Header;
    if (content->IsFooter())
      return TPageAreaKind::Footer;
    if (content->IsTextBox())
      return TPageAreaKind::TextBox;
    if (pieceTable->IsMain())
      return TPageAreaKind::Main;
  }
  throw TdxInternalException(u"An internal error occurred", {});
}

// True when the result already holds a floating object whose run belongs to the requested piece
// table. CalcHitTest then skips the area validity check, so the point is not judged by header,
// footer or main text limits.
bool TdxPageAreaHitTestManager::IsFloatingObjectInRequestedPieceTable() const {
  TdxFloatingObjectBox* box = HitTestResult()->FloatingObjectBox();
  if (!box)
    return false;
  TdxRunBase* run = box->GetFloatingObjectRun();
  return run && run->PieceTable() == HitTestRequest().PieceTable;
}

// Decides whether the point may count for this area given the kind of content requested. Apart
// from text boxes only y matters, so points in the side margins pass.
bool TdxPageAreaHitTestManager::IsValidPoint() const {
  const int32_t y = HitTestRequest().LogicalPoint.Y;
  const TRect& bounds = PageArea()->Bounds();
  // If no page has been recorded, the main area has no header or footer to respect and accepts any
  // y.
  auto* page = dynamic_cast<TdxPage*>(HitTestResult()->Page());
  switch (AreaKind()) {
  // The main text gives up space above or below only where a header or footer exists. With bounds
  // 100 to 700, y = 90 is refused on a page with a header and accepted on one without; y = 700
  // itself is still valid.
  case TPageAreaKind::Main:
    if (page && page->Header() && y < bounds.Top)
      return false;
    return !(page && page->Footer() && y > bounds.Bottom);
  // A header accepts everything above its bottom edge, including the page margin over it. With
  // bounds 50 to 80, y = 10 is valid and y = 81 is not. The footer mirrors this from its top edge
  // down.
  case TPageAreaKind::Header:
    return y <= bounds.Bottom;
  case TPageAreaKind::Footer:
    return y >= bounds.Top;
  case TPageAreaKind::TextBox:
    return PointInside();
  case TPageAreaKind::Autodetect:
    break;
  }
  return true;
}

// Puts the validity check in front of the common test. A forced strict test skips it, because
// there the point must be inside the bounds anyway.
void TdxPageAreaHitTestManager::CalcHitTest(bool AForceStrictHitTest) {
  if (AForceStrictHitTest) {
    TdxBoxHitTestManager::CalcHitTest(true);
    return;
  }
  if (!HitTestRequest().IgnoreInvalidAreas && !IsFloatingObjectInRequestedPieceTable()) {
    if (!IsValidPoint()) {
      RegisterFailedHitTest();
      return;
    }
    // Passing the validity check counts as an exact area match even if the point is outside the
    // bounds, for example in a side margin. The common test below may register again as inexact,
    // but that does not remove the bit.
    RegisterSuccessfulHitTest(true);
  }
  TdxBoxHitTestManager::CalcHitTest(false);
}

void TdxPageAreaHitTestManager::CalcHitTestAmongNestedBoxes() {
  FullCalculator(Calculator())->ProcessColumnCollection(PageArea()->Columns());
}
void TdxPageAreaHitTestManager::RegisterSuccessfulHitTest(bool AStrictMatch) {
  HitTestResult()->SetPageArea(PageArea());
  RegisterLevel(TLevel::PageArea, TdxHitTestAccuracy::ExactPageArea, AStrictMatch);
}
void TdxPageAreaHitTestManager::RegisterFailedHitTest() {
  HitTestResult()->SetPageArea(nullptr);
}

// ---- Columns and tables -------------------------------------------------------------

TdxColumn* TdxColumnHitTestManager::Column() const {
  return static_cast<TdxColumn*>(Box());
}
void TdxColumnHitTestManager::RegisterSuccessfulHitTest(bool AStrictMatch) {
  HitTestResult()->SetColumn(Column());
  RegisterLevel(TLevel::Column, TdxHitTestAccuracy::ExactColumn, AStrictMatch);
}
void TdxColumnHitTestManager::RegisterFailedHitTest() {
  HitTestResult()->SetColumn(nullptr);
}

// Returns the first table in the collection whose vertical span holds y, with both ends included;
// x is ignored. A table without a top anchor is passed over, and a column without tables gives
// null.
TdxTableViewInfo* TdxColumnHitTestManager::FindTableAtPoint() const {
  TdxTableViewInfoCollection* tables = Column()->InnerTables();
  if (!tables)
    return nullptr;
  const int32_t y = HitTestRequest().LogicalPoint.Y;
  for (TdxTableViewInfo* table : *tables)
    if (table->TopAnchor() && table->TopAnchor()->VerticalPosition() <= y &&
        table->GetActualBottomPosition() >= y)
      return table;
  return nullptr;
}

// Tables come first, then the column's own rows. Once a table spans the point's y, the rows are
// not tried, whatever the table search returns.
void TdxColumnHitTestManager::CalcHitTestAmongNestedBoxes() {
  if (TdxTableViewInfo* table = FindTableAtPoint()) {
    CalcHitTestAmongNestedBoxesCore(table, true);
    return;
  }
  // A table cell's column keeps the list of its own rows it hands out.
  TdxRowCollection* own = Column()->GetOwnRows();
  TdxBoxHitTestCalculator* calculator = HitTestCalculator();
  const int32_t index = calculator->FastHitTestRowIndex(own);
  if (index < 0) {
    // The index search records nothing, so the miss has to be reported here by hand.
    own->RegisterFailedItemHitTest(calculator);
    return;
  }
  TdxRow* row = own->GetItem(index);
  const TPoint& point = HitTestRequest().LogicalPoint;
  const TRect& bounds = row->Bounds();
  const bool inside = bounds.Left <= point.X && point.X < bounds.Right && bounds.Top <= point.Y &&
                      point.Y < bounds.Bottom;
  // An ordinary row is tested directly. A table cell row is too, if the point is inside it;
  // otherwise the row was merely nearest by y and the point may belong to another cell, so the
  // table is searched instead.
  if (inside || !row->IsTableCellRow()) {
    calculator->CalcHitTest(row, false);
    return;
  }
  // Climbs from the row's cell to the table that has no parent cell, so that the search can go
  // down again through any nested table. It runs non-strictly, so no exact table bits are set, and
  // if it finds nothing the row found earlier is used.
  TdxTableViewInfo* outermost = row->GetCellViewInfo()->TableViewInfo();
  while (outermost->ParentTableCellViewInfo())
    outermost = outermost->ParentTableCellViewInfo()->TableViewInfo();
  if (!CalcHitTestAmongNestedBoxesCore(outermost, false))
    calculator->CalcHitTest(row, false);
}

// Takes the row and cell strictness for the outer table from the request; AStrict only controls
// whether exact bits are recorded.
bool TdxColumnHitTestManager::CalcHitTestAmongNestedBoxesCore(TdxTableViewInfo* ATableViewInfo,
                                                              bool AStrict) {
  const uint32_t accuracy = HitTestRequest().Accuracy;
  return CalcHitTestAmongNestedBoxesCore(ATableViewInfo, AStrict,
                                         (accuracy & TdxHitTestAccuracy::ExactTableRow) != 0,
                                         (accuracy & TdxHitTestAccuracy::ExactTableCell) != 0);
}

// Finds the row by y, then the cell by x, then tries tables nested in that cell before settling on
// the cell. Returns false when there are no rows or when no row or cell matches, so that the
// caller can fall back.
bool TdxColumnHitTestManager::CalcHitTestAmongNestedBoxesCore(TdxTableViewInfo* ATableViewInfo,
                                                              bool AStrict, bool AStrictRow,
                                                              bool AStrictCell) {
  TdxTableRowViewInfoCollection& rows = ATableViewInfo->Rows();
  if (rows.Empty())
    return false;
  TdxRichEditHitTestResultCore* result = HitTestResult();
  const TPoint& point = HitTestRequest().LogicalPoint;
  const TdxTableRowAnchorComparable rowComparable(point.Y, ATableViewInfo->Table()->Rows().Last());
  const int32_t rowIndex = TdxBoxHitTestCalculator::FastHitTestIndexCore(
      rows.Count(), [&](int32_t AIndex) { return rowComparable.CompareTo(rows[AIndex]); },
      AStrictRow);
  if (rowIndex < 0) {
    result->SetTableRow(nullptr);
    return false;
  }
  TdxTableRowViewInfoBase* row = rows[rowIndex];
  TdxTableCellViewInfoCollection& cells = row->Cells();
  const TdxTableCellAnchorComparable cellComparable(point.X);
  const int32_t cellIndex = TdxBoxHitTestCalculator::FastHitTestIndexCore(
      cells.Count(), [&](int32_t AIndex) { return cellComparable.CompareTo(cells[AIndex]); },
      AStrictCell);
  if (cellIndex < 0) {
    result->SetTableCell(nullptr);
    return false;
  }
  TdxTableCellViewInfo* cell = cells[cellIndex];
  // Nested tables are searched with strict rows and cells, so a point beside an inner table stays
  // with the outer cell. If the point lies left of the chosen cell, they are skipped altogether.
  if (point.X >= cell->Left())
    for (TdxTableViewInfo* inner : cell->InnerTables())
      if (CalcHitTestAmongNestedBoxesCore(inner, AStrict, true, true))
        return true;
  // The outer row and cell are recorded only after the nested search has failed. A failed inner
  // call may have set either slot to null, and these assignments overwrite that; recording them
  // earlier would lose them.
  result->IncreaseDetailsLevel(TLevel::TableRow);
  if (AStrict)
    result->SetAccuracy(result->Accuracy() | TdxHitTestAccuracy::ExactTableRow);
  result->SetTableRow(row);
  result->IncreaseDetailsLevel(TLevel::TableCell);
  if (AStrict)
    result->SetAccuracy(result->Accuracy() | TdxHitTestAccuracy::ExactTableCell);
  result->SetTableCell(cell);
  // The row list is created for this call and owned here, so it must stay alive until
  // ProcessRowCollection returns.
  std::unique_ptr<TdxRowCollection> cellRows = cell->GetRows(Column());
  FullCalculator(Calculator())->ProcessRowCollection(cellRows.get());
  return true;
}

// ---- Rows and characters ------------------------------------------------------------

TdxRow* TdxRowHitTestManager::Row() const {
  return static_cast<TdxRow*>(Box());
}
// Boxes in a row are searched by x, and the request's ExactBox bit decides whether a gap between
// them counts as a miss.
void TdxRowHitTestManager::CalcHitTestAmongNestedBoxes() {
  Calculator()->ProcessBoxCollection(Row()->Boxes());
}
void TdxRowHitTestManager::RegisterSuccessfulHitTest(bool AStrictMatch) {
  HitTestResult()->SetRow(Row());
  RegisterLevel(TLevel::Row, TdxHitTestAccuracy::ExactRow, AStrictMatch);
}
void TdxRowHitTestManager::RegisterFailedHitTest() {
  HitTestResult()->SetRow(nullptr);
}

TdxCharacterBox* TdxCharacterBoxHitTestManager::Character() const {
  return static_cast<TdxCharacterBox*>(Box());
}
void TdxCharacterBoxHitTestManager::RegisterSuccessfulHitTest(bool AStrictMatch) {
  HitTestResult()->SetCharacter(Character());
  RegisterLevel(TLevel::Character, TdxHitTestAccuracy::ExactCharacter, AStrictMatch);
}
// Clears the character only; the box and row found on the way down remain in the result.
void TdxCharacterBoxHitTestManager::RegisterFailedHitTest() {
  HitTestResult()->SetCharacter(nullptr);
}

} // namespace zendrel
