/*
 * Builds, on demand, a tree of elements over the model objects of one page: areas, columns, rows,
 * boxes, tables, floating objects and frames. Lists are made at the first request and kept. A
 * child takes the page's state from its parent, which is how a dropped page makes the whole tree
 * raise the stale-element error. Reads that need the model start with a TdxWorkThreadSuspension,
 * so that the layout worker does not change it underneath. Ranges are worked out from the children
 * or the model and remembered, and visitors enter through Accept, which picks the visit method for
 * the element's type.
 */
#include "engine/layoutapi/LayoutElements.h"

#include <cmath>
#include <numbers>

#include "engine/base/Exceptions.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/Borders.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/LayoutExporter.h"
#include "engine/layout/LayoutTypeChecks.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/layoutapi/DocumentLayoutApi.h"
#include "engine/layoutapi/LayoutVisitor.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/tables/Table.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

TRect LayoutElementRect(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  return TRect{ALeft, ATop, ALeft + AWidth, ATop + AHeight};
}

// Indexed by the numeric value of the layout type, so an entry added to the enum needs its name at
// the same place here.
const char16_t* const GLayoutTypeNames[] = {u"Page",
                                            u"PageArea",
                                            u"Column",
                                            u"Comment",
                                            u"Header",
                                            u"Footer",
                                            u"TextBox",
                                            u"FloatingPicture",
                                            u"Table",
                                            u"TableRow",
                                            u"TableCell",
                                            u"Row",
                                            u"PlainTextBox",
                                            u"SpecialTextBox",
                                            u"InlinePictureBox",
                                            u"FloatingObjectAnchorBox",
                                            u"SpaceBox",
                                            u"ParagraphMarkBox",
                                            u"SectionBreakBox",
                                            u"LineBreakBox",
                                            u"PageBreakBox",
                                            u"ColumnBreakBox",
                                            u"HyphenBox",
                                            u"TabSpaceBox",
                                            u"NumberingListMarkBox",
                                            u"NumberingListWithSeparatorBox",
                                            u"UnderlineBox",
                                            u"StrikeoutBox",
                                            u"ErrorBox",
                                            u"HighlightAreaBox",
                                            u"FieldHighlightAreaBox",
                                            u"RangePermissionHighlightAreaBox",
                                            u"BookmarkStartBox",
                                            u"BookmarkEndBox",
                                            u"RangePermissionStartBox",
                                            u"RangePermissionEndBox",
                                            u"CommentHighlightAreaBox",
                                            u"CommentStartBox",
                                            u"CommentEndBox",
                                            u"HiddenTextUnderlineBox",
                                            u"LineNumberBox",
                                            u"PageNumberBox",
                                            u"CharacterBox",
                                            u"Frame",
                                            u"ParagraphFrameBox"};

// From the start of AFirst to the end of ALast; none when either is missing.
TdxRichEditOptionalRange SpanOfRanges(const TdxRichEditFixedRange* AFirst,
                                      const TdxRichEditFixedRange* ALast) {
  // A first range of start 10 and length 5 with a last one of start 20 and length 3 gives start 10
  // and length 13. What lies between is not looked at.
  if (!AFirst || !ALast)
    return std::nullopt;
  return TdxRichEditFixedRange(AFirst->Start(), ALast->Start() + ALast->Length() - AFirst->Start());
}

template <class TCollection>
TdxRichEditOptionalRange SpanOfCollection(TCollection* AItems) {
  // Reads the ends alone and so relies on the items standing in document order. Asking them for
  // their ranges may build their own children in turn.
  if (AItems->Empty())
    return std::nullopt;
  return SpanOfRanges(AItems->First()->Range(), AItems->Last()->Range());
}

TdxRichEditLayoutBorder LayoutBorder(TdxBorderLineStyle AStyle, TdxAlphaColor AColor,
                                     int32_t AWidth, TdxDocumentModel* AModel) {
  int32_t thickness = 0;
  // A border with a width keeps at least one layout unit, so rounding in the conversion cannot
  // make it vanish. A width of 0, or no model to convert with, gives thickness 0.
  if (AWidth != 0 && AModel)
    thickness = std::max(1, AModel->ToDocumentLayoutUnitConverter()->ToLayoutUnits(AWidth));
  return TdxRichEditLayoutBorder::Create(AColor, ApiLineStyle(AStyle), thickness);
}

TdxRichEditLayoutBorder LayoutBorder(const TdxBorderBase* ABorder, TdxDocumentModel* AModel) {
  // A missing border becomes a default one, so callers can pass on what the layout gives them
  // without a test.
  if (!ABorder)
    return {};
  return LayoutBorder(ABorder->Style(), ABorder->Color(), ABorder->Width(), AModel);
}

TdxRichEditLayoutBorder LayoutBorder(const TdxBorderInfo& ABorder, TdxDocumentModel* AModel) {
  return LayoutBorder(ABorder.Style(), ABorder.Color(), ABorder.Width(), AModel);
}

TdxDocumentModel* LayoutElementModel(TdxSimplePieceTable* APieceTable) {
  return APieceTable ? static_cast<TdxDocumentModel*>(APieceTable->DocumentModel()) : nullptr;
}

int32_t LogPositionOf(TdxSimplePieceTable* APieceTable, const TdxFormatterPosition& APos) {
  return TdxDocumentModelPosition::FromRunStart(APieceTable, APos.RunIndex).LogPosition() +
         APos.Offset;
}

} // namespace

const char16_t* LayoutTypeName(TdxRichEditLayoutType AType) {
  return GLayoutTypeNames[static_cast<int32_t>(AType)];
}

void RaiseStaleLayoutElement() {
  RaiseInvalidOperation(u"The layout element belongs to a page the layout has discarded");
}

// ---- Fixed range -------------------------------------------------------------------

bool TdxRichEditFixedRange::Intersect(const TdxRichEditFixedRange& ARange) const {
  // The first two tests look for one end of this range inside ARange, with the borders counted in.
  // Contains adds the case where this range encloses ARange and neither of its own ends falls
  // inside.
  return (FStart >= ARange.Start() && FStart <= ARange.End()) ||
         (End() >= ARange.Start() && End() <= ARange.End()) || Contains(ARange);
}

bool TdxRichEditFixedRange::Equals(const void* AObject, const std::type_info& AType) const {
  // The type is compared before the cast, since AObject comes without one. The match is exact, so
  // an object of a derived class is unequal.
  return AObject && AType == typeid(TdxRichEditFixedRange) &&
         Equals(*static_cast<const TdxRichEditFixedRange*>(AObject));
}

String TdxRichEditFixedRange::ToString() const {
  return Format(u"%d, %d", {FStart, FLength});
}

// ---- Element bases ------------------------------------------------------------------

TdxRichEditLayoutElementBase::TdxRichEditLayoutElementBase(TdxRichEditLayoutElementBase* AParent)
    : FParent(AParent), FPageState(AParent ? AParent->FPageState : nullptr) {}

void TdxRichEditLayoutElementBase::CheckValid() const {
  // The state was copied from the parent as a pointer when the element was built, so one flag on
  // the page answers for the whole tree. An element under no page has no state and passes.
  if (FPageState && FPageState->Stale)
    RaiseStaleLayoutElement();
}

const TRect& TdxRichEditLayoutElementBase::Bounds() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  // An all-zero rectangle stands for bounds not yet calculated. An element whose bounds really are
  // zero is simply calculated again at each call.
  if (FBounds.Left == 0 && FBounds.Top == 0 && FBounds.Right == 0 && FBounds.Bottom == 0)
    FBounds = CalculateBounds();
  return FBounds;
}

TRect TdxRichEditLayoutElementBase::GetRelativeBounds(IdxRichEditLayoutElement* AElement) {
  // Moves the origin to AElement's corner and keeps the size: an element at 120, 80 seen from one
  // at 100, 50 lies at 20, 30.
  const TRect bounds = Bounds();
  const TRect other = AElement->CalculateBounds();
  return LayoutElementRect(bounds.Left - other.Left, bounds.Top - other.Top, bounds.Width(),
                           bounds.Height());
}

namespace {

bool IsLayoutTablePart(const TdxRichEditLayoutElementBase* AElement) {
  const TdxRichEditLayoutType type = AElement->Type();
  return type == TdxRichEditLayoutType::Table || type == TdxRichEditLayoutType::TableRow ||
         type == TdxRichEditLayoutType::TableCell;
}

} // namespace

TdxRichEditLayoutElementBase* TdxRichEditLayoutElementBase::ParentOutOfTables() const {
  // A table remembers the element above its outermost enclosing table, so a walk leaves a nesting
  // in one step however deep it is. Other elements, rows and cells included, give their direct
  // parent.
  if (Type() == TdxRichEditLayoutType::Table)
    return static_cast<const TdxRichEditLayoutTable*>(this)->AboveTables();
  return FParent;
}

// Walks from the parent upwards and never answers the element itself. A search for a table, row or
// cell goes step by step, since the wanted element may be inside the nesting; any other search
// leaves through ParentOutOfTables. From a row in a deeply nested cell that visits the cell, its
// table row and its table, then the element above all the tables.
TdxRichEditLayoutElementBase*
TdxRichEditLayoutElementBase::GetParentByType(const std::type_info& AClass) const {
  // As the walk for an interface, past the tables of a nesting at once.
  const bool tablePart = AClass == typeid(TdxRichEditLayoutTable) ||
                         AClass == typeid(TdxRichEditLayoutTableRow) ||
                         AClass == typeid(TdxRichEditLayoutTableCell);
  for (TdxRichEditLayoutElementBase* parent = FParent; parent;) {
    // The dynamic type must be exactly AClass; an instance of a derived class is passed over.
    if (typeid(*parent) == AClass)
      return parent;
    parent = tablePart ? parent->FParent : parent->ParentOutOfTables();
  }
  return nullptr;
}

TdxSimplePieceTable* TdxRichEditLayoutElementBase::ContainerPieceTable() const {
  // The answer depends on where the element hangs: below a text box it is the piece table of that
  // box, below a page area the one of the area. Without a container the positions have no text to
  // refer to, and callers get null.
  IdxPieceTableContainer* container = GetParentByIntf<IdxPieceTableContainer>();
  return container ? container->GetPieceTable() : nullptr;
}

TdxRichEditFixedRange* TdxRichEditRangedLayoutElementBase::Range() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  // The flag is separate from the value because having no range is an answer too and must not be
  // worked out again. The pointer refers to this element's own member and lives as long as the
  // element.
  if (!FRangeMade) {
    FRange = CreateRange();
    FRangeMade = true;
  }
  return FRange ? &*FRange : nullptr;
}

// ---- Page ---------------------------------------------------------------------------

TdxRichEditLayoutPage::TdxRichEditLayoutPage(TdxPage* APage, IInterface* ADocument)
    : TdxRichEditLayoutElementBase(nullptr), FPage(APage), FDocument(ADocument) {
  // A page has no parent to take a state from, so it supplies its own; the children built later
  // copy this pointer.
  SetPageState(&FState);
}

TdxRichEditLayoutPage::~TdxRichEditLayoutPage() = default;

TRect TdxRichEditLayoutPage::CalculateBounds() {
  return FPage->Bounds();
}

// The hold spans the whole visit, so that what the visitor reads below the element belongs to one
// state of the layout. The other Accept methods follow the same pattern.
void TdxRichEditLayoutPage::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitPage(this);
}

int32_t TdxRichEditLayoutPage::Index() const {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  return FPage->PageIndex();
}

// Built once and then kept, so a host gets the same elements at each request. The elements refer
// to model objects of the layout and have this page as their parent, which gives them its state.
TdxRichEditLayoutPageAreaCollection* TdxRichEditLayoutPage::PageAreas() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (!FPageAreas) {
    FPageAreas = std::make_unique<TdxRichEditLayoutPageAreaCollection>();
    TdxPageAreaCollection* areas = FPage->Areas();
    for (int32_t i = 0; i < areas->Count(); ++i)
      FPageAreas->Add(std::make_unique<TdxRichEditLayoutPageArea>(areas->GetItem(i), this));
  }
  return FPageAreas.get();
}

TdxRichEditLayoutHeader* TdxRichEditLayoutPage::Header() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  // A page without a header is asked again at each call; null is the normal answer then, not a
  // failure.
  if (!FHeader && FPage->Header())
    FHeader = std::make_unique<TdxRichEditLayoutHeader>(FPage->Header(), this);
  return FHeader.get();
}

TdxRichEditLayoutFooter* TdxRichEditLayoutPage::Footer() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (!FFooter && FPage->Footer())
    FFooter = std::make_unique<TdxRichEditLayoutFooter>(FPage->Footer(), this);
  return FFooter.get();
}

TdxRichEditLayoutCommentCollection* TdxRichEditLayoutPage::Comments() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  // The list is made but not filled, so a caller can go through it without a null test.
  if (!FComments)
    FComments = std::make_unique<TdxRichEditLayoutCommentCollection>();
  return FComments.get();
}

std::unique_ptr<TdxRichEditLayoutFloatingObjectCollection>
TdxRichEditLayoutPage::CreateFloatingObjects(TdxFloatingObjectBoxList* AList) {
  auto result = std::make_unique<TdxRichEditLayoutFloatingObjectCollection>();
  for (int32_t i = 0; AList && i < AList->Count(); ++i) {
    TdxFloatingObjectBox* box = AList->GetItem(i);
    // A box with an inner document layout has text to show and becomes a text box; one without
    // becomes a picture.
    if (box->DocumentLayout())
      result->Add(std::make_unique<TdxRichEditLayoutTextBox>(box, this));
    else
      result->Add(std::make_unique<TdxRichEditLayoutFloatingPicture>(box, this));
  }
  return result;
}

// The page keeps three layers apart, each with its own cached list. FloatingObjectBox of the
// anchor box picks one of them from the object's wrapping, so the two choices have to agree.
TdxRichEditLayoutFloatingObjectCollection* TdxRichEditLayoutPage::BackgroundFloatingObjects() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (!FBackgroundFloatingObjects)
    FBackgroundFloatingObjects = CreateFloatingObjects(FPage->InnerBackgroundFloatingObjects());
  return FBackgroundFloatingObjects.get();
}

TdxRichEditLayoutFloatingObjectCollection* TdxRichEditLayoutPage::FloatingObjects() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (!FFloatingObjects)
    FFloatingObjects = CreateFloatingObjects(FPage->InnerFloatingObjects());
  return FFloatingObjects.get();
}

TdxRichEditLayoutFloatingObjectCollection* TdxRichEditLayoutPage::ForegroundFloatingObjects() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (!FForegroundFloatingObjects)
    FForegroundFloatingObjects = CreateFloatingObjects(FPage->InnerForegroundFloatingObjects());
  return FForegroundFloatingObjects.get();
}

TdxRichEditLayoutFrameCollection* TdxRichEditLayoutPage::Frames() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (!FFrames) {
    FFrames = std::make_unique<TdxRichEditLayoutFrameCollection>();
    TdxParagraphFrameBoxList* frames = FPage->InnerParagraphFrames();
    for (int32_t i = 0; frames && i < frames->Count(); ++i)
      FFrames->Add(std::make_unique<TdxRichEditLayoutFrame>(frames->GetItem(i), this));
  }
  return FFrames.get();
}

TdxRichEditFixedRange* TdxRichEditLayoutPage::MainContentRange() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (!FMainContentRangeMade) {
    // Covers the body alone, without header, footer or floating objects. The first call goes down
    // through areas, columns, rows and boxes, and builds those elements on the way.
    FMainContentRange = SpanOfCollection(PageAreas());
    FMainContentRangeMade = true;
  }
  return FMainContentRange ? &*FMainContentRange : nullptr;
}

// ---- Page areas ---------------------------------------------------------------------

TdxRichEditLayoutPageAreaBase::~TdxRichEditLayoutPageAreaBase() = default;

TdxRichEditLayoutColumnCollection* TdxRichEditLayoutPageAreaBase::Columns() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (!FColumns) {
    FColumns = std::make_unique<TdxRichEditLayoutColumnCollection>();
    // ModelArea is the one point where body areas, headers and footers differ, which lets them
    // share this list.
    TdxColumnCollection* columns = ModelArea()->Columns();
    for (int32_t i = 0; i < columns->Count(); ++i)
      FColumns->Add(std::make_unique<TdxRichEditLayoutColumn>(columns->GetItem(i), this));
  }
  return FColumns.get();
}

TdxRichEditOptionalRange TdxRichEditLayoutPageAreaBase::CreateRange() {
  return SpanOfCollection(Columns());
}

TdxRichEditLayoutPageArea::TdxRichEditLayoutPageArea(TdxPageArea* APageArea,
                                                     TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditLayoutPageAreaBase(AParent), FModelPageArea(APageArea) {}

TRect TdxRichEditLayoutPageArea::CalculateBounds() {
  return FModelPageArea->Bounds();
}

void TdxRichEditLayoutPageArea::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitPageArea(this);
}

TdxSimplePieceTable* TdxRichEditLayoutPageArea::GetPieceTable() {
  return static_cast<TdxSimplePieceTable*>(FModelPageArea->PieceTable());
}

IInterface* TdxRichEditLayoutPageArea::Document() {
  // The document hangs on the page, so an area outside a page has none to give.
  TdxRichEditLayoutPage* page = GetParentByType<TdxRichEditLayoutPage>();
  return page ? page->Document() : nullptr;
}

TdxLineNumberBoxCollection* TdxRichEditLayoutPageArea::ModelLineNumberBoxes() const {
  // The layout keeps line numbers for the whole area; a column later picks the ones of its own
  // rows.
  return FModelPageArea->LineNumbers();
}

TdxRichEditLayoutHeaderFooterBase::TdxRichEditLayoutHeaderFooterBase(
    TdxHeaderFooterPageAreaBase* AModelHeaderFooter, TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditLayoutPageAreaBase(AParent), FModelHeaderFooter(AModelHeaderFooter) {}

TRect TdxRichEditLayoutHeaderFooterBase::CalculateBounds() {
  return FModelHeaderFooter->Bounds();
}

TdxSimplePieceTable* TdxRichEditLayoutHeaderFooterBase::GetPieceTable() {
  return static_cast<TdxSimplePieceTable*>(FModelHeaderFooter->PieceTable());
}

TdxPageArea* TdxRichEditLayoutHeaderFooterBase::ModelArea() const {
  return FModelHeaderFooter;
}

void TdxRichEditLayoutHeader::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitHeader(this);
}

void TdxRichEditLayoutFooter::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitFooter(this);
}

// ---- Rows and tables of a column -----------------------------------------------------------

TdxRichEditRowsAndTables::TdxRichEditRowsAndTables() = default;
TdxRichEditRowsAndTables::~TdxRichEditRowsAndTables() = default;

// Serves whatever has a column for its content, a text box included. The list is tied to the
// column and owner of the first call, so both have to stay the same for one object.
TdxRichEditLayoutRowCollection*
TdxRichEditRowsAndTables::Rows(TdxColumn* AColumn, TdxRichEditLayoutElementBase* AOwner) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(AOwner));
  if (!FRows) {
    FRows = std::make_unique<TdxRichEditLayoutRowCollection>();
    // A null column, as from a text box without inner pages, gives an empty list.
    TdxRowCollection* rows = AColumn ? AColumn->Rows() : nullptr;
    // Rows in table cells are left out here and are reached through the cell that shows them;
    // taking them here too would visit them twice.
    for (int32_t i = 0; rows && i < rows->Count(); ++i)
      if (!rows->GetItem(i)->IsTableCellRow())
        FRows->Add(std::make_unique<TdxRichEditLayoutRow>(rows->GetItem(i), AOwner));
  }
  return FRows.get();
}

TdxRichEditLayoutTableCollection*
TdxRichEditRowsAndTables::Tables(TdxColumn* AColumn, TdxRichEditLayoutElementBase* AOwner) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(AOwner));
  if (!FTables) {
    FTables = std::make_unique<TdxRichEditLayoutTableCollection>();
    TdxTableViewInfoCollection* tables = AColumn ? AColumn->InnerTables() : nullptr;
    // Tables inside a cell belong to NestedTables of that cell.
    for (int32_t i = 0; tables && i < tables->Count(); ++i)
      if (!(*tables)[i]->ParentTableCellViewInfo())
        FTables->Add(std::make_unique<TdxRichEditLayoutTable>((*tables)[i], AOwner));
  }
  return FTables.get();
}

// A frame hangs below AOwner in the tree, while its drawing parent may be an element deeper down,
// inside a table. The two are kept apart for that reason.
TdxRichEditParagraphFrameBoxCollection*
TdxRichEditRowsAndTables::ParagraphFrames(TdxColumn* AColumn,
                                          TdxRichEditLayoutElementBase* AOwner) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(AOwner));
  if (!FParagraphFrames) {
    FParagraphFrames = std::make_unique<TdxRichEditParagraphFrameBoxCollection>();
    TdxParagraphFrameBoxCollection* frames = AColumn ? AColumn->InnerParagraphFrames() : nullptr;
    for (int32_t i = 0; frames && i < frames->Count(); ++i) {
      TdxParagraphFrameBox* frame = (*frames)[i];
      TdxRichEditLayoutElementBase* drawingParent = AOwner;
      if (frame->IsInCell()) {
        // For a frame in a cell the elements below AOwner are searched for the one that draws it.
        // When none is found the frame is left out, as it has no place to be drawn in.
        TdxParagraphFrameDrawingParentSearcher searcher(frame);
        searcher.Visit(AOwner);
        drawingParent = searcher.Result();
        if (!drawingParent)
          continue;
      }
      FParagraphFrames->Add(
          std::make_unique<TdxRichEditParagraphFrameBox>(frame, drawingParent, AOwner));
    }
  }
  return FParagraphFrames.get();
}

TdxRichEditOptionalRange
TdxRichEditRowsAndTables::CreateRange(TdxColumn* AColumn, TdxRichEditLayoutElementBase* AOwner) {
  TdxRichEditLayoutRowCollection* rows = Rows(AColumn, AOwner);
  TdxRichEditLayoutTableCollection* tables = Tables(AColumn, AOwner);
  if (rows->Empty())
    return tables->Empty() || !tables->First()->Range()
               ? std::nullopt
               : TdxRichEditOptionalRange(*tables->First()->Range());
  TdxRichEditFixedRange* firstRow = rows->First()->Range();
  TdxRichEditFixedRange* lastRow = rows->Last()->Range();
  // One row without a range at either end leaves the whole column without one, rather than with a
  // span that is too short.
  if (!firstRow || !lastRow)
    return std::nullopt;
  // Tables outside the loose rows widen the span. Rows from 50 to 80 and a table from 20 to 45
  // give start 20 and end 80, so length 60.
  int32_t start = firstRow->Start();
  int32_t end = lastRow->Start() + lastRow->Length();
  if (!tables->Empty() && tables->First()->Range() && tables->Last()->Range()) {
    start = std::min(start, tables->First()->Range()->Start());
    end = std::max(end, tables->Last()->Range()->Start() + tables->Last()->Range()->Length());
  }
  return TdxRichEditFixedRange(start, end - start);
}

// ---- Column -----------------------------------------------------------------------

TdxRichEditLayoutColumn::TdxRichEditLayoutColumn(TdxColumn* AColumn,
                                                 TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditRangedLayoutElementBase(AParent), FColumn(AColumn) {}

TdxRichEditLayoutColumn::~TdxRichEditLayoutColumn() = default;

TRect TdxRichEditLayoutColumn::CalculateBounds() {
  return FColumn->Bounds();
}

void TdxRichEditLayoutColumn::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitColumn(this);
}

TdxRowCollection* TdxRichEditLayoutColumn::ModelRows() const {
  return FColumn->Rows();
}

TdxTableViewInfoCollection* TdxRichEditLayoutColumn::ModelTables() const {
  return FColumn->InnerTables();
}

TdxRichEditLineNumberBoxCollection* TdxRichEditLayoutColumn::LineNumbers() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (!FLineNumbers) {
    FLineNumbers = std::make_unique<TdxRichEditLineNumberBoxCollection>();
    // A body area is what hands out line numbers. A column under a header or footer keeps its
    // empty list.
    auto* area = dynamic_cast<TdxRichEditLayoutPageArea*>(Parent());
    if (!area)
      return FLineNumbers.get();
    TdxLineNumberBoxCollection* numbers = area->ModelLineNumberBoxes();
    TdxRowCollection* rows = FColumn->Rows();
    // Going by rows puts the numbers in the order of the column's rows, whatever order the area
    // holds them in. A number belongs to the row it points to, and the search stops at the first
    // one found.
    for (int32_t i = 0; i < rows->Count(); ++i)
      for (int32_t j = 0; j < numbers->Count(); ++j)
        if (numbers->GetItem(j)->Row() == rows->GetItem(i)) {
          FLineNumbers->Add(std::make_unique<TdxRichEditLineNumberBox>(numbers->GetItem(j), this));
          break;
        }
  }
  return FLineNumbers.get();
}

// ---- Row and its exporter ------------------------------------------------------------

namespace {

// ExportRowBox, inline: the row exporter passes each kind as a constant, and
// the choice goes at compile time.
inline void ExportRowBoxOfKind(IdxDocumentLayoutExporter* AExporter, TdxBox* ABox,
                               TdxRichEditLayoutType AType) {
  // The casts are unchecked and rest on AType: it must be the type under which the box was
  // reported by its own ExportTo. Special text goes out as plain text, and kinds without a case,
  // such as anchor boxes and numbering marks, are dropped without a word.
  switch (AType) {
  case TdxRichEditLayoutType::PlainTextBox:
  case TdxRichEditLayoutType::SpecialTextBox:
    return AExporter->ExportTextBox(static_cast<TdxTextBox*>(ABox));
  case TdxRichEditLayoutType::SpaceBox:
    return AExporter->ExportSpaceBox(ABox);
  case TdxRichEditLayoutType::ParagraphMarkBox:
    return AExporter->ExportParagraphMarkBox(static_cast<TdxParagraphMarkBox*>(ABox));
  case TdxRichEditLayoutType::SectionBreakBox:
    return AExporter->ExportSectionMarkBox(static_cast<TdxSectionMarkBox*>(ABox));
  case TdxRichEditLayoutType::LineBreakBox:
    return AExporter->ExportLineBreakBox(static_cast<TdxLineBreakBox*>(ABox));
  case TdxRichEditLayoutType::PageBreakBox:
    return AExporter->ExportPageBreakBox(static_cast<TdxPageBreakBox*>(ABox));
  case TdxRichEditLayoutType::ColumnBreakBox:
    return AExporter->ExportColumnBreakBox(static_cast<TdxColumnBreakBox*>(ABox));
  case TdxRichEditLayoutType::HyphenBox:
    return AExporter->ExportHyphenBox(static_cast<TdxHyphenBox*>(ABox));
  case TdxRichEditLayoutType::TabSpaceBox:
    return AExporter->ExportTabSpaceBox(static_cast<TdxTabSpaceBox*>(ABox));
  case TdxRichEditLayoutType::PageNumberBox:
    return AExporter->ExportLayoutDependentTextBox(static_cast<TdxLayoutDependentTextBox*>(ABox));
  case TdxRichEditLayoutType::InlinePictureBox:
    return AExporter->ExportInlinePictureBox(static_cast<TdxInlinePictureBox*>(ABox));
  default:
    return;
  }
}

} // namespace

void ExportRowBox(IdxDocumentLayoutExporter* AExporter, TdxBox* ABox, TdxRichEditLayoutType AType) {
  ExportRowBoxOfKind(AExporter, ABox, AType);
}

// ---- Row exporter ----

TdxRichEditLayoutRowExporter::TdxRichEditLayoutRowExporter(TdxRichEditLayoutRow* ARow)
    : FRow(ARow), FBoxes(std::make_unique<TdxRichEditBoxCollection>()) {}

// With a receiver no collection is made, so FBoxes stays null and the boxes are passed on as they
// come.
TdxRichEditLayoutRowExporter::TdxRichEditLayoutRowExporter(TdxRichEditLayoutRow* ARow,
                                                           IdxRichEditRowBoxReceiver* AReceiver)
    : FRow(ARow), FReceiver(AReceiver) {}

TdxRichEditLayoutRowExporter::TdxRichEditLayoutRowExporter(TdxRichEditLayoutRow* ARow,
                                                           IdxDocumentLayoutExporter* AExporter)
    : FRow(ARow), FExporter(AExporter) {}

// The one target of the export methods below. An exporter comes before a receiver, and elements
// are made if there is neither.
template <TdxRichEditLayoutType AType>
void TdxRichEditLayoutRowExporter::Add(TdxBox* ABox) {
  if (FExporter)
    return ExportRowBoxOfKind(FExporter, ABox, AType);
  if (FReceiver)
    return FReceiver->ReceiveBox(ABox, AType);
  // Pictures have an element class of their own; the others share one class that carries the type.
  // Both get the row as parent.
  if constexpr (AType == TdxRichEditLayoutType::InlinePictureBox)
    FBoxes->Add(std::make_unique<TdxRichEditInlinePictureBox>(
        static_cast<TdxInlinePictureBox*>(ABox), FRow));
  else
    FBoxes->Add(std::make_unique<TdxRichEditPlainTextBox>(ABox, AType, FRow));
}

std::unique_ptr<TdxRichEditBoxCollection> TdxRichEditLayoutRowExporter::TakeBoxes() {
  return std::move(FBoxes);
}

std::vector<int32_t> TdxRichEditLayoutRowExporter::TakeIndexes() {
  return std::move(FIndexes);
}

// Each box calls back the export method for its own kind, and that method hands it to Add. When
// elements are made, floating object anchors are put in as well and the place of each layout box
// among the elements is noted.
void TdxRichEditLayoutRowExporter::ExportRow(TdxRow* ARow) {
  TdxBoxCollection* boxes = ARow->Boxes();
  // Receivers and exporters want the layout boxes alone, so no anchors are looked up and no
  // indexes are kept.
  if (FReceiver || FExporter) {
    for (int32_t i = 0; i < boxes->Count(); ++i)
      boxes->GetItem(i)->ExportTo(this);
    return;
  }
  // Anchors stand in the paragraph's box list and not in the row's, so they have to be taken from
  // there.
  TdxBoxCollection* paragraphBoxes = ParagraphBoxes(ARow);
  FBoxes->Reserve(boxes->Count());
  FIndexes.reserve(size_t(boxes->Count()));
  for (int32_t i = 0; i < boxes->Count(); ++i) {
    TdxBox* box = boxes->GetItem(i);
    if (paragraphBoxes)
      AddAnchorBoxes(box, paragraphBoxes);
    // Noted after the anchors, so it points past them to the element of the box itself. With boxes
    // A and B and an anchor before B the elements are A, anchor, B and the indexes 0 and 2.
    FIndexes.push_back(FBoxes->Count());
    // An export method with an empty body adds nothing; the unchanged count shows that and the
    // index becomes -1.
    const int32_t before = FBoxes->Count();
    box->ExportTo(this);
    // A box that adds no element maps to the next one.
    if (FBoxes->Count() == before)
      FIndexes.back() = -1;
  }
}

void TdxRichEditLayoutRowExporter::ExportSimpleRow(TdxSimpleRow*) {
  RaiseNotImplemented();
}

// The next methods just name the element type for the kind of box they receive; Add does the rest.
void TdxRichEditLayoutRowExporter::ExportTextBox(TdxTextBox* ABox) {
  Add<TdxRichEditLayoutType::PlainTextBox>(ABox);
}

void TdxRichEditLayoutRowExporter::ExportSpecialTextBox(TdxSpecialTextBox* ABox) {
  Add<TdxRichEditLayoutType::SpecialTextBox>(ABox);
}

void TdxRichEditLayoutRowExporter::ExportLayoutDependentTextBox(TdxLayoutDependentTextBox* ABox) {
  Add<TdxRichEditLayoutType::PageNumberBox>(ABox);
}

void TdxRichEditLayoutRowExporter::ExportHyphenBox(TdxHyphenBox* ABox) {
  Add<TdxRichEditLayoutType::HyphenBox>(ABox);
}

void TdxRichEditLayoutRowExporter::ExportSpaceBox(TdxBox* ABox) {
  Add<TdxRichEditLayoutType::SpaceBox>(ABox);
}

void TdxRichEditLayoutRowExporter::ExportTabSpaceBox(TdxTabSpaceBox* ABox) {
  Add<TdxRichEditLayoutType::TabSpaceBox>(ABox);
}

void TdxRichEditLayoutRowExporter::ExportNumberingListBox(TdxNumberingListBox* ABox) {
  Add<TdxRichEditLayoutType::NumberingListMarkBox>(ABox);
}

void TdxRichEditLayoutRowExporter::ExportLineBreakBox(TdxLineBreakBox* ABox) {
  Add<TdxRichEditLayoutType::LineBreakBox>(ABox);
}

void TdxRichEditLayoutRowExporter::ExportPageBreakBox(TdxPageBreakBox* ABox) {
  Add<TdxRichEditLayoutType::PageBreakBox>(ABox);
}

void TdxRichEditLayoutRowExporter::ExportColumnBreakBox(TdxColumnBreakBox* ABox) {
  Add<TdxRichEditLayoutType::ColumnBreakBox>(ABox);
}

void TdxRichEditLayoutRowExporter::ExportParagraphMarkBox(TdxParagraphMarkBox* ABox) {
  Add<TdxRichEditLayoutType::ParagraphMarkBox>(ABox);
}

void TdxRichEditLayoutRowExporter::ExportSectionMarkBox(TdxSectionMarkBox* ABox) {
  Add<TdxRichEditLayoutType::SectionBreakBox>(ABox);
}

void TdxRichEditLayoutRowExporter::ExportInlinePictureBox(TdxInlinePictureBox* ABox) {
  Add<TdxRichEditLayoutType::InlinePictureBox>(ABox);
}

// The kinds from here on give no element in a row. The empty body is what makes ExportRow note -1
// for such a box.
void TdxRichEditLayoutRowExporter::ExportSeparatorBox(TdxSeparatorBox*) {}

void TdxRichEditLayoutRowExporter::ExportLineNumberBox(TdxLineNumberBox*) {}

void TdxRichEditLayoutRowExporter::ExportPage(TdxPage*) {}

void TdxRichEditLayoutRowExporter::ExportPageArea(TdxPageArea*) {}

void TdxRichEditLayoutRowExporter::ExportColumn(TdxColumn*) {}

void TdxRichEditLayoutRowExporter::ExportFloatingObjectBox(TdxFloatingObjectBox*) {}

void TdxRichEditLayoutRowExporter::ExportParagraphFrameBox(TdxParagraphFrameBox*) {}

void TdxRichEditLayoutRowExporter::ExportUnderlineBox(TdxSimpleRow*, TdxUnderlineBox*) {}

void TdxRichEditLayoutRowExporter::ExportStrikeoutBox(TdxSimpleRow*, TdxUnderlineBox*) {}

void TdxRichEditLayoutRowExporter::ExportErrorBox(TdxErrorBox*) {}

void TdxRichEditLayoutRowExporter::ExportBookmarkStartBox(TdxBookmarkStartBox*) {}

void TdxRichEditLayoutRowExporter::ExportBookmarkEndBox(TdxBookmarkEndBox*) {}

void TdxRichEditLayoutRowExporter::ExportTableBorder(TdxTableBorderViewInfoBase*, const TRect&) {}

void TdxRichEditLayoutRowExporter::ExportTableBorderCorner(TdxCornerViewInfoBase*, int32_t,
                                                           int32_t) {}

void TdxRichEditLayoutRowExporter::ExportTableCell(TdxTableCellViewInfo*) {}

void TdxRichEditLayoutRowExporter::ExportTableRow(TdxTableRowViewInfoBase*) {}

void TdxRichEditLayoutRowExporter::ExportCustomMarkBox(TdxCustomMarkBox*) {}

bool TdxRichEditLayoutRowExporter::IsAnchorVisible(TdxTableCellVerticalAnchor*) {
  throw TdxNotImplementedException();
}

bool TdxRichEditLayoutRowExporter::IsTableRowVisible(TdxTableRowViewInfoBase*) {
  throw TdxNotImplementedException();
}

// Puts in the anchors that stand directly before ABox in the paragraph. In the paragraph list
// text, anchor, anchor, text the last box has index 3, the walk back stops at 1, and the anchors 1
// and 2 are added in that order.
void TdxRichEditLayoutRowExporter::AddAnchorBoxes(TdxBox* ABox, TdxBoxCollection* AParagraphBoxes) {
  const int32_t index = GetBoxIndex(ABox, AParagraphBoxes, FNextBoxIndex);
  // The next search starts behind this box, so going through a row does not begin at the start of
  // the paragraph again. Index 0 moves it on too, which is why this comes before the return.
  if (index >= 0)
    FNextBoxIndex = index + 1;
  if (index <= 0)
    return;
  int32_t first = index;
  while (first > 0 && BoxAs<TdxFloatingObjectAnchorBox>(AParagraphBoxes->GetItem(first - 1)))
    --first;
  // An anchor takes its corner from the box it stands before and its size from itself.
  const TRect& boxBounds = AParagraphBoxes->GetItem(index)->Bounds();
  for (int32_t i = first; i < index; ++i) {
    TdxBox* anchor = AParagraphBoxes->GetItem(i);
    const TRect bounds = LayoutElementRect(boxBounds.Left, boxBounds.Top, anchor->Bounds().Width(),
                                           anchor->Bounds().Height());
    FBoxes->Add(std::make_unique<TdxRichEditFloatingObjectAnchorBox>(anchor, bounds, FRow));
  }
}

// Looks from AFrom to the end and then from the start up to AFrom, so a wrong guess costs time but
// loses no match. A row in the middle of a long paragraph finds its first box by the full way and
// the following ones almost at once.
int32_t TdxRichEditLayoutRowExporter::GetBoxIndex(TdxBox* ABox, TdxBoxCollection* ABoxes,
                                                  int32_t AFrom) {
  const int32_t count = ABoxes->Count();
  const auto matches = [&](int32_t AIndex) {
    TdxBox* box = ABoxes->GetItem(AIndex);
    // The row may hold another object for the same stretch of text, so equal start and end
    // positions count as a match as well.
    return box == ABox || (box->StartPos() == ABox->StartPos() && box->EndPos() == ABox->EndPos());
  };
  for (int32_t i = AFrom < count ? AFrom : count; i < count; ++i)
    if (matches(i))
      return i;
  for (int32_t i = 0; i < AFrom && i < count; ++i)
    if (matches(i))
      return i;
  return -1;
}

TdxBoxCollection* TdxRichEditLayoutRowExporter::ParagraphBoxes(TdxRow* ARow) {
  TdxSimpleParagraph* paragraph = ARow->Paragraph();
  // Without a paragraph, or with a box list of another class, the row gets no anchor elements.
  auto* boxes =
      paragraph ? dynamic_cast<TdxParagraphBoxCollection*>(paragraph->BoxCollection()) : nullptr;
  return boxes ? boxes->InnerCollection() : nullptr;
}

TdxRichEditLayoutRow::TdxRichEditLayoutRow(TdxRow* ARow, TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditRangedLayoutElementBase(AParent), FRow(ARow), FExtendedBoxes(this) {
  if (TdxNumberingListBox* box = ARow->NumberingListBox()) {
    // The derived kind is tested first, as it would pass for a plain mark as well and lose its
    // separator.
    if (auto* withSeparator = dynamic_cast<TdxNumberingListBoxWithSeparator*>(box))
      FNumberingListBox =
          std::make_unique<TdxRichEditNumberingListWithSeparatorBox>(withSeparator, this);
    else
      FNumberingListBox = std::make_unique<TdxRichEditNumberingListMarkBox>(box, this);
  }
}

TdxRichEditLayoutRow::~TdxRichEditLayoutRow() = default;

TRect TdxRichEditLayoutRow::CalculateBounds() {
  return FRow->Bounds();
}

void TdxRichEditLayoutRow::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitRow(this);
}

TdxRichEditBoxCollection* TdxRichEditLayoutRow::Boxes() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  // The index table is taken from the same pass that makes the boxes, so the two fit together.
  // Both are kept for the life of the row element.
  if (!FBoxes) {
    TdxRichEditLayoutRowExporter exporter(this);
    exporter.ExportRow(FRow.Get());
    FBoxes = exporter.TakeBoxes();
    std::vector<int32_t> indexes = exporter.TakeIndexes();
    // Most rows have no anchors: each layout box is the element of its own
    // index, and the row keeps no table for that.
    bool same = int32_t(indexes.size()) == FBoxes->Count();
    // Indexes 0, 1, 2 over three elements need no table. Indexes 0 and 2 over three elements do,
    // and so does a box noted as -1.
    for (size_t i = 0; same && i < indexes.size(); ++i)
      same = indexes[i] == int32_t(i);
    if (!same)
      FEngineBoxIndexes = std::move(indexes);
  }
  return FBoxes.get();
}

void TdxRichEditLayoutRow::ExportBoxes(IdxRichEditRowBoxReceiver* AReceiver) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  // Passes the layout boxes on without making elements for them when there are none yet. That
  // spares a walk over a large document an object for each box.
  if (!FBoxes) {
    TdxRichEditLayoutRowExporter(this, AReceiver).ExportRow(FRow.Get());
    return;
  }
  // Elements exist already and are read instead. The anchors among them are skipped so the
  // receiver gets the same boxes as on the direct way.
  for (int32_t i = 0; i < FBoxes->Count(); ++i) {
    TdxRichEditBox* box = FBoxes->GetItem(i);
    if (box->Type() != TdxRichEditLayoutType::FloatingObjectAnchorBox)
      AReceiver->ReceiveBox(box->ModelBox(), box->Type());
  }
}

void TdxRichEditLayoutRow::ExportBoxesTo(IdxDocumentLayoutExporter* AExporter) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (!FBoxes) {
    TdxRichEditLayoutRowExporter(this, AExporter).ExportRow(FRow.Get());
    return;
  }
  // Anchors need no test here: ExportRowBoxOfKind has no case for them and drops them.
  for (int32_t i = 0; i < FBoxes->Count(); ++i) {
    TdxRichEditBox* box = FBoxes->GetItem(i);
    ExportRowBoxOfKind(AExporter, box->ModelBox(), box->Type());
  }
}

// Turns an index among the layout's boxes into one among the elements of Boxes. With the table 0,
// 2 the index 1 gives 2, and 2 is out of range and gives -1, as does a box without an element.
int32_t TdxRichEditLayoutRow::BoxIndexOfEngineIndex(int32_t AEngineIndex) {
  // Comes first because Boxes fills FEngineBoxIndexes; read before it, the table would be empty
  // and pass for one to one.
  const int32_t boxes = Boxes()->Count();
  const int32_t count = FEngineBoxIndexes.empty() ? boxes : int32_t(FEngineBoxIndexes.size());
  if (AEngineIndex < 0 || AEngineIndex >= count)
    return -1;
  return FEngineBoxIndexes.empty() ? AEngineIndex : FEngineBoxIndexes[AEngineIndex];
}

TdxRichEditOptionalRange TdxRichEditLayoutRow::CreateRange() {
  // An anchor at either end counts, so a row that begins with one starts at the anchor's position.
  return SpanOfCollection(Boxes());
}

// Finds the boxes whose edges match the given ones exactly. With boxes at 0 to 40, 40 to 50 and 50
// to 90, the edges 40 and 90 give the span from the second to the third. If an edge meets no box
// there is no range.
TdxRichEditOptionalRange TdxRichEditLayoutRow::CalculateRangeByBounds(int32_t ALeft,
                                                                      int32_t ARight) {
  TdxRichEditBox* start = nullptr;
  TdxRichEditBox* end = nullptr;
  TdxRichEditBoxCollection* boxes = Boxes();
  for (int32_t i = 0; i < boxes->Count() && !(start && end); ++i) {
    TdxRichEditBox* box = boxes->GetItem(i);
    // An anchor has the left edge of the box behind it and would be taken for the start.
    if (box->Type() == TdxRichEditLayoutType::FloatingObjectAnchorBox)
      continue;
    const TRect& bounds = box->Bounds();
    if (bounds.Left == ALeft)
      start = box;
    if (bounds.Left + bounds.Width() == ARight)
      end = box;
  }
  return SpanOfRanges(start ? start->Range() : nullptr, end ? end->Range() : nullptr);
}

// ---- Boxes ---------------------------------------------------------------------------

TdxRichEditBox::TdxRichEditBox(TdxBox* ABox, TdxRichEditLayoutType AType,
                               TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditRangedLayoutElementBase(AParent), FType(uint8_t(AType)), FBox(ABox) {}

TdxRichEditBox::~TdxRichEditBox() = default;

TRect TdxRichEditBox::CalculateBounds() {
  return FBox->Bounds();
}

TdxRichEditOptionalRange TdxRichEditBox::CreateRange() {
  // Positions in a box are given by run and offset, so without a piece table they cannot be turned
  // into a range.
  TdxSimplePieceTable* pieceTable = ContainerPieceTable();
  if (!pieceTable)
    return std::nullopt;
  // EndPos names the last character itself, hence the 1 added: positions 10 to 14 make a length of
  // 5.
  const int32_t start = LogPositionOf(pieceTable, FBox->StartPos());
  const int32_t end = LogPositionOf(pieceTable, FBox->EndPos());
  return TdxRichEditFixedRange(start, end - start + 1);
}

const String& TdxRichEditPlainTextBox::Text() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (!FText)
    FText = std::make_unique<String>();
  // Empty counts as not read yet, so an empty text is asked for again at each call.
  if (FText->empty())
    if (TdxSimplePieceTable* pieceTable = ContainerPieceTable())
      *FText = ModelBox()->GetText(pieceTable);
  return *FText;
}

// Appends without storing, so collecting the text of a document does not leave a copy in each box.
// A text already read or set is used first.
void TdxRichEditPlainTextBox::AppendText(String& AText) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (FText && !FText->empty())
    AText += *FText;
  else if (TdxSimplePieceTable* pieceTable = ContainerPieceTable())
    AText += ModelBox()->GetText(pieceTable);
}

void TdxRichEditPlainTextBox::SetText(const String& AText) {
  // A text set here is returned in place of the model's, as long as it is not empty.
  FText = std::make_unique<String>(AText);
}

void TdxRichEditPlainTextBox::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  // One class stands for all of these kinds, so the type picks the visit method. A type without a
  // case is not visited.
  switch (Type()) {
  case TdxRichEditLayoutType::PlainTextBox:
    return AVisitor->VisitPlainTextBox(this);
  case TdxRichEditLayoutType::SpecialTextBox:
    return AVisitor->VisitSpecialTextBox(this);
  case TdxRichEditLayoutType::SpaceBox:
    return AVisitor->VisitSpaceBox(this);
  case TdxRichEditLayoutType::ParagraphMarkBox:
    return AVisitor->VisitParagraphMarkBox(this);
  case TdxRichEditLayoutType::SectionBreakBox:
    return AVisitor->VisitSectionBreakBox(this);
  case TdxRichEditLayoutType::LineBreakBox:
    return AVisitor->VisitLineBreakBox(this);
  case TdxRichEditLayoutType::PageBreakBox:
    return AVisitor->VisitPageBreakBox(this);
  case TdxRichEditLayoutType::ColumnBreakBox:
    return AVisitor->VisitColumnBreakBox(this);
  case TdxRichEditLayoutType::HyphenBox:
    return AVisitor->VisitHyphenBox(this);
  case TdxRichEditLayoutType::TabSpaceBox:
    return AVisitor->VisitTabSpaceBox(this);
  case TdxRichEditLayoutType::PageNumberBox:
    return AVisitor->VisitPageNumberBox(this);
  default:
    return;
  }
}

TdxRichEditInlinePictureBox::TdxRichEditInlinePictureBox(TdxInlinePictureBox* ABox,
                                                         TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditBox(ABox, TdxRichEditLayoutType::InlinePictureBox, AParent) {}

void TdxRichEditInlinePictureBox::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitInlinePictureBox(this);
}

TdxOfficeImageReference* TdxRichEditInlinePictureBox::Image() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  // A picture that is missing is remembered too and not looked up again.
  if (!FImageRead) {
    if (TdxSimplePieceTable* pieceTable = ContainerPieceTable())
      FImage = static_cast<TdxInlinePictureBox*>(ModelBox())->GetImage(pieceTable, true);
    FImageRead = true;
  }
  return FImage;
}

TdxRichEditFloatingObjectAnchorBox::TdxRichEditFloatingObjectAnchorBox(
    TdxBox* AAnchorBox, const TRect& ABounds, TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditBox(AAnchorBox, TdxRichEditLayoutType::FloatingObjectAnchorBox, AParent),
      FFixedBounds(ABounds) {}

void TdxRichEditFloatingObjectAnchorBox::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitFloatingObjectAnchorBox(this);
}

// Goes from the anchor in the text to the object on the page: the anchor's run is read from the
// model, and the page object made from the same run is the answer. AnchorBox goes the other way. A
// miss is not remembered and is searched for again.
TdxRichEditLayoutFloatingObject* TdxRichEditFloatingObjectAnchorBox::FloatingObjectBox() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (FFloatingObjectBox)
    return FFloatingObjectBox;
  TdxRichEditLayoutPage* page = GetParentByType<TdxRichEditLayoutPage>();
  TdxSimplePieceTable* pieceTable = ContainerPieceTable();
  if (!page || !pieceTable)
    return nullptr;
  // The box may stand for a run of another class; then there is no object to find.
  auto* run = dynamic_cast<TdxFloatingObjectAnchorRun*>(ModelBox()->GetRun(pieceTable));
  if (!run)
    return nullptr;
  TdxFloatingObjectProperties* properties = run->FloatingObjectProperties();
  // Objects with a text wrapping are in the middle layer. The rest are split by whether they lie
  // behind the text.
  TdxRichEditLayoutFloatingObjectCollection* objects =
      properties->TextWrapType() != TdxDrawingObjectTextWrapType::None
          ? page->FloatingObjects()
          : (properties->IsBehindDoc() ? page->BackgroundFloatingObjects()
                                       : page->ForegroundFloatingObjects());
  // The run itself is compared, so two objects of the same size and place are not mixed up.
  for (int32_t i = 0; i < objects->Count(); ++i)
    if (objects->GetItem(i)->AnchorRun() == run)
      return FFloatingObjectBox = objects->GetItem(i);
  return nullptr;
}

// ---- Numbering and line numbers -------------------------------------------------------

TdxRichEditNumberingListMarkBox::TdxRichEditNumberingListMarkBox(
    TdxNumberingListBox* ABox, TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditLayoutElementBase(AParent), FBox(ABox) {}

TRect TdxRichEditNumberingListMarkBox::CalculateBounds() {
  return FBox->Bounds();
}

void TdxRichEditNumberingListMarkBox::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitNumberingListMarkBox(this);
}

TdxParagraph* TdxRichEditNumberingListMarkBox::ListParagraph() const {
  TdxSimplePieceTable* pieceTable = ContainerPieceTable();
  if (!pieceTable)
    return nullptr;
  // The mark has no paragraph of its own; the run at its start position leads to the one it
  // numbers.
  TdxRunBase* run = pieceTable->Runs()->GetItem(FBox->StartPos().RunIndex);
  return dynamic_cast<TdxParagraph*>(run->Paragraph());
}

int32_t TdxRichEditNumberingListMarkBox::ListIndex() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  // A negative index means not read yet. It is also what stays when there is no paragraph, and the
  // next call tries again.
  if (FListIndex < 0)
    if (TdxParagraph* paragraph = ListParagraph())
      FListIndex = paragraph->GetNumberingListIndex();
  return FListIndex;
}

int32_t TdxRichEditNumberingListMarkBox::ListLevel() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (FListLevel < 0)
    if (TdxParagraph* paragraph = ListParagraph())
      FListLevel = paragraph->GetListLevelIndex();
  return FListLevel;
}

String TdxRichEditNumberingListMarkBox::Text() const {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  return FBox->NumberingListText();
}

TdxRichEditNumberingListWithSeparatorBox::TdxRichEditNumberingListWithSeparatorBox(
    TdxNumberingListBoxWithSeparator* ABox, TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditNumberingListMarkBox(ABox, AParent) {
  TdxBox* separator = ABox->SeparatorBox();
  if (!separator)
    return;
  // Anything that is not a tab counts as a space. The mark is the parent, so the separator still
  // finds the row's piece table further up.
  FSeparator = std::make_unique<TdxRichEditPlainTextBox>(separator,
                                                         dynamic_cast<TdxTabSpaceBox*>(separator)
                                                             ? TdxRichEditLayoutType::TabSpaceBox
                                                             : TdxRichEditLayoutType::SpaceBox,
                                                         this);
  const TRect own = separator->Bounds();
  const TRect& mark = ABox->Bounds();
  // Across, the separator keeps its own extent; up and down it takes the mark's. A separator at
  // left 60 and width 12 with a mark at top 100 and height 18 gets 60, 100, 72, 118.
  FSeparator->SetBounds(LayoutElementRect(own.Left, mark.Top, own.Width(), mark.Height()));
  // The text comes from the list level and is set in advance, so Text does not look for it in the
  // piece table.
  if (TdxParagraph* paragraph = ListParagraph())
    FSeparator->SetText(paragraph->GetListLevelSeparator());
}

TdxRichEditNumberingListWithSeparatorBox::~TdxRichEditNumberingListWithSeparatorBox() = default;

void TdxRichEditNumberingListWithSeparatorBox::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitNumberingListWithSeparatorBox(this);
}

TdxRichEditLineNumberBox::TdxRichEditLineNumberBox(TdxLineNumberBox* AModelBox,
                                                   TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditLayoutElementBase(AParent), FModelBox(AModelBox) {}

TRect TdxRichEditLineNumberBox::CalculateBounds() {
  return FModelBox->Bounds();
}

void TdxRichEditLineNumberBox::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitLineNumberBox(this);
}

// Finds the element of the numbered row among the column's rows by comparing the model row. The
// column lists no rows of table cells, so a number at such a row has null here.
TdxRichEditLayoutRow* TdxRichEditLineNumberBox::Row() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (!FRowRead) {
    // Set before the search, so a miss is not searched for again.
    FRowRead = true;
    if (auto* column = dynamic_cast<TdxRichEditLayoutColumn*>(Parent())) {
      TdxRichEditLayoutRowCollection* rows = column->Rows();
      for (int32_t i = 0; i < rows->Count() && !FRow; ++i)
        if (rows->GetItem(i)->ModelRow() == FModelBox->Row())
          FRow = rows->GetItem(i);
    }
  }
  return FRow;
}

String TdxRichEditLineNumberBox::Text() const {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  return FModelBox->GetText(nullptr);
}

// ---- Row decorations -------------------------------------------------------------------

TdxRichEditUnderlineBox::TdxRichEditUnderlineBox(TdxUnderlineBox* AModelBox,
                                                 TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditRangedLayoutElementBase(AParent), FModelBox(AModelBox) {}

TdxRichEditUnderlineBox::~TdxRichEditUnderlineBox() = default;

TRect TdxRichEditUnderlineBox::CalculateBounds() {
  return FModelBox->ClipBounds();
}

int32_t TdxRichEditUnderlineBox::Thickness() const {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  return FModelBox->UnderlineThickness();
}

TdxRichEditLayoutRow* TdxRichEditUnderlineBox::ParentRow() const {
  // Unchecked: a line decoration has to be built with the row as its parent, as UnderlinesOf does.
  return static_cast<TdxRichEditLayoutRow*>(Parent());
}

TdxRichEditOptionalRange TdxRichEditUnderlineBox::CreateRange() {
  // The layout counts its own boxes; the row's elements hold the anchor
  // boxes in between.
  TdxRichEditLayoutRow* row = ParentRow();
  const int32_t first = row->BoxIndexOfEngineIndex(FModelBox->StartAnchorIndex());
  // The end index is one past the last box, hence the 1 taken off. With start 1, end 3 and the
  // index table 0, 2, 3, the boxes 1 and 2 map to the elements 2 and 3.
  const int32_t last = row->BoxIndexOfEngineIndex(FModelBox->EndAnchorIndex() - 1);
  // A box without an element, or an index outside the row, leaves the line without a range.
  if (first < 0 || last < 0)
    return std::nullopt;
  TdxRichEditBoxCollection* boxes = row->Boxes();
  return SpanOfRanges(boxes->GetItem(first)->Range(), boxes->GetItem(last)->Range());
}

void TdxRichEditUnderlineBox::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitUnderlineBox(this);
}

void TdxRichEditStrikeoutBox::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitStrikeoutBox(this);
}

void TdxRichEditErrorBox::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitErrorBox(this);
}

TdxRichEditHighlightAreaBox::TdxRichEditHighlightAreaBox(const TdxHighlightArea& AModelBox,
                                                         TdxRichEditLayoutType AType,
                                                         TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditRangedLayoutElementBase(AParent), FModelBox(AModelBox), FType(AType) {}

TdxRichEditOptionalRange TdxRichEditHighlightAreaBox::CreateRange() {
  // The boxes under the area are found by where it begins and ends. An area that does not begin
  // and end at box edges has no range.
  return static_cast<TdxRichEditLayoutRow*>(Parent())->CalculateRangeByBounds(
      FModelBox.FBounds.Left, FModelBox.FBounds.Right);
}

void TdxRichEditHighlightAreaBox::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  // The kinds of highlight share one class and are told apart by FType; an unnamed kind goes to
  // the plain visit.
  switch (FType) {
  case TdxRichEditLayoutType::FieldHighlightAreaBox:
    return AVisitor->VisitFieldHighlightAreaBox(this);
  case TdxRichEditLayoutType::RangePermissionHighlightAreaBox:
    return AVisitor->VisitRangePermissionHighlightAreaBox(this);
  case TdxRichEditLayoutType::CommentHighlightAreaBox:
    return AVisitor->VisitCommentHighlightAreaBox(this);
  default:
    return AVisitor->VisitHighlightAreaBox(this);
  }
}

TdxRichEditBookmarkBox::TdxRichEditBookmarkBox(TdxVisitableDocumentIntervalBox* AModelBox,
                                               TdxRichEditLayoutType AType,
                                               TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditLayoutElementBase(AParent), FModelBox(AModelBox), FType(AType) {}

TRect TdxRichEditBookmarkBox::CalculateBounds() {
  // A mark is a point without width or height: its place in the line, at the top of its parent.
  return LayoutElementRect(FModelBox->HorizontalPosition(), Parent()->CalculateBounds().Top, 0, 0);
}

void TdxRichEditBookmarkBox::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  // A type without a case is visited as the end of a comment, so the element must be built with
  // one of the mark types.
  switch (FType) {
  case TdxRichEditLayoutType::BookmarkStartBox:
    return AVisitor->VisitBookmarkStartBox(this);
  case TdxRichEditLayoutType::BookmarkEndBox:
    return AVisitor->VisitBookmarkEndBox(this);
  case TdxRichEditLayoutType::RangePermissionStartBox:
    return AVisitor->VisitRangePermissionStartBox(this);
  case TdxRichEditLayoutType::RangePermissionEndBox:
    return AVisitor->VisitRangePermissionEndBox(this);
  case TdxRichEditLayoutType::CommentStartBox:
    return AVisitor->VisitCommentStartBox(this);
  default:
    return AVisitor->VisitCommentEndBox(this);
  }
}

TdxRichEditHiddenTextUnderlineBox::TdxRichEditHiddenTextUnderlineBox(
    TdxHiddenTextUnderlineBox* AModelBox, TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditRangedLayoutElementBase(AParent), FModelBox(AModelBox) {}

TRect TdxRichEditHiddenTextUnderlineBox::CalculateBounds() {
  auto* row = static_cast<TdxRichEditLayoutRow*>(Parent());
  // The line has no height, so top and bottom are the same. A row at top 200 with a base line
  // offset of 15 and a bottom offset of 3 puts it at 218.
  const int32_t y =
      row->Bounds().Top + row->ModelRow()->BaseLineOffset() + FModelBox->FBottomOffset;
  return TRect{FModelBox->FStart, y, FModelBox->FEnd, y};
}

TdxRichEditOptionalRange TdxRichEditHiddenTextUnderlineBox::CreateRange() {
  return static_cast<TdxRichEditLayoutRow*>(Parent())->CalculateRangeByBounds(FModelBox->FStart,
                                                                              FModelBox->FEnd);
}

void TdxRichEditHiddenTextUnderlineBox::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitHiddenTextUnderlineBox(this);
}

// Holds one slot for each kind of decoration. A slot is null until that kind is first found on the
// row, and the struct itself is not allocated before that, which keeps plain rows small.
struct TdxRichEditRowExtendedBoxes::TLists {
  std::unique_ptr<TdxRichEditUnderlineBoxCollection> FUnderlines;
  std::unique_ptr<TdxRichEditStrikeoutBoxCollection> FStrikeouts;
  std::unique_ptr<TdxRichEditErrorBoxCollection> FErrors;
  // Error elements read before the spell checker replaced the row's boxes.
  std::vector<std::unique_ptr<TdxRichEditErrorBoxCollection>> FRetiredErrors;
  std::unique_ptr<TdxRichEditHighlightAreaCollection> FHighlightAreas;
  std::unique_ptr<TdxRichEditHighlightAreaCollection> FFieldHighlightAreas;
  std::unique_ptr<TdxRichEditHighlightAreaCollection> FRangePermissionHighlightAreas;
  std::unique_ptr<TdxRichEditHighlightAreaCollection> FCommentHighlightAreas;
  std::unique_ptr<TdxRichEditBookmarkBoxCollection> FBookmarkBoxes;
  std::unique_ptr<TdxRichEditBookmarkBoxCollection> FRangePermissionBoxes;
  std::unique_ptr<TdxRichEditHiddenTextUnderlineBoxCollection> FHiddenTextUnderlineBoxes;
};

TdxRichEditRowExtendedBoxes::TdxRichEditRowExtendedBoxes(TdxRichEditLayoutRow* AParent)
    : FParent(AParent) {}

// Stands below TLists because the pointer to it can be deleted where the struct is complete and
// not before.
TdxRichEditRowExtendedBoxes::~TdxRichEditRowExtendedBoxes() = default;

TdxRowExtendedBoxes* TdxRichEditRowExtendedBoxes::ModelBoxes() const {
  // Taking the hold also raises the stale-element error, so the lists that start with this call
  // have that check as well. The answer can be null, for a row without decorations.
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(FParent));
  return FParent->ModelRow()->InnerExtendedBoxes();
}

bool TdxRichEditRowExtendedBoxes::Undecorated() const {
  // A made list keeps the row decorated even if the layout's boxes are gone.
  return !FLists && !ModelBoxes();
}

template <class TCollection>
TCollection* TdxRichEditRowExtendedBoxes::Made(TMember<TCollection> AList) const {
  // Looks without allocating: null means the list was not made, either because the struct is
  // missing or because its slot is empty.
  return FLists ? ((*FLists).*AList).get() : nullptr;
}

template <class TCollection>
std::unique_ptr<TCollection>& TdxRichEditRowExtendedBoxes::List(TMember<TCollection> AList) {
  if (!FLists)
    FLists = std::make_unique<TLists>();
  return (*FLists).*AList;
}

namespace {

// A row without decorations of a kind answers one shared empty list: a
// paint asks every row for every kind, and most rows have none.
template <class TCollection>
TCollection* NoElements() {
  // There is one such object for each collection type, shared by the rows and by threads. It has
  // to stay empty, so nobody may add to what this returns.
  static TCollection empty;
  return &empty;
}

template <class TElement, class TCollection>
TCollection* UnderlinesOf(std::unique_ptr<TCollection>& AList,
                          TdxUnderlineBoxCollectionBase* ASource, TdxRichEditLayoutRow* ARow) {
  // An existing list is returned as it is. Elements are in the order of the source, which Errors
  // relies on when it compares the two.
  if (!AList) {
    AList = std::make_unique<TCollection>();
    for (int32_t i = 0; ASource && i < ASource->Count(); ++i)
      AList->Add(std::make_unique<TElement>((*ASource)[i], ARow));
  }
  return AList.get();
}

} // namespace

TdxRichEditUnderlineBoxCollection* TdxRichEditRowExtendedBoxes::Underlines() {
  TdxRowExtendedBoxes* boxes = ModelBoxes();
  TdxUnderlineBoxCollectionBase* source = boxes ? boxes->InnerUnderlines() : nullptr;
  // The made list is looked for first, so elements a host already has are answered again even if
  // the source has become empty.
  if (!Made(&TLists::FUnderlines) && (!source || source->Count() == 0))
    return NoElements<TdxRichEditUnderlineBoxCollection>();
  return UnderlinesOf<TdxRichEditUnderlineBox>(List(&TLists::FUnderlines), source, FParent);
}

TdxRichEditStrikeoutBoxCollection* TdxRichEditRowExtendedBoxes::Strikeouts() {
  TdxRowExtendedBoxes* boxes = ModelBoxes();
  TdxUnderlineBoxCollectionBase* source = boxes ? boxes->InnerStrikeouts() : nullptr;
  if (!Made(&TLists::FStrikeouts) && (!source || source->Count() == 0))
    return NoElements<TdxRichEditStrikeoutBoxCollection>();
  return UnderlinesOf<TdxRichEditStrikeoutBox>(List(&TLists::FStrikeouts), source, FParent);
}

TdxRichEditErrorBoxCollection* TdxRichEditRowExtendedBoxes::Errors() {
  TdxRowExtendedBoxes* boxes = ModelBoxes();
  TdxErrorBoxCollection* source = boxes ? boxes->InnerErrors() : nullptr;
  // The spell checker replaces a row's error boxes without a layout change:
  // when they are no longer the ones read, the elements are read again, and
  // the old ones stay alive for a host that still holds them.
  if (TdxRichEditErrorBoxCollection* errors = Made(&TLists::FErrors)) {
    // Compares by the identity of the model boxes. Two elements read and one box left differ in
    // count; the same count with a new box differs at that place.
    const int32_t count = source ? source->Count() : 0;
    bool same = errors->Count() == count;
    for (int32_t i = 0; same && i < count; ++i)
      same = errors->GetItem(i)->ModelBox() == (*source)[i];
    // Moving the list leaves its slot null, and the code below then builds a new one or answers
    // the shared empty list. The retired lists go with the row's element.
    if (!same)
      FLists->FRetiredErrors.push_back(std::move(FLists->FErrors));
  }
  if (!Made(&TLists::FErrors) && (!source || source->Count() == 0))
    return NoElements<TdxRichEditErrorBoxCollection>();
  return UnderlinesOf<TdxRichEditErrorBox>(List(&TLists::FErrors), source, FParent);
}

TdxRichEditHighlightAreaCollection*
TdxRichEditRowExtendedBoxes::Highlights(TMember<TdxRichEditHighlightAreaCollection> AList,
                                        TdxHighlightAreaCollection* ASource,
                                        TdxRichEditLayoutType AType) {
  // Unlike the errors, a highlight list is not compared with its source again once it is made.
  if (TdxRichEditHighlightAreaCollection* made = Made(AList))
    return made;
  if (!ASource || ASource->empty())
    return NoElements<TdxRichEditHighlightAreaCollection>();
  std::unique_ptr<TdxRichEditHighlightAreaCollection>& list = List(AList);
  list = std::make_unique<TdxRichEditHighlightAreaCollection>();
  for (size_t i = 0; i < ASource->size(); ++i)
    list->Add(std::make_unique<TdxRichEditHighlightAreaBox>((*ASource)[i], AType, FParent));
  return list.get();
}

TdxRichEditHighlightAreaCollection* TdxRichEditRowExtendedBoxes::HighlightAreas() {
  TdxRowExtendedBoxes* boxes = ModelBoxes();
  return Highlights(&TLists::FHighlightAreas, boxes ? boxes->InnerHighlightAreas() : nullptr,
                    TdxRichEditLayoutType::HighlightAreaBox);
}

TdxRichEditHighlightAreaCollection* TdxRichEditRowExtendedBoxes::FieldHighlightAreas() {
  TdxRowExtendedBoxes* boxes = ModelBoxes();
  return Highlights(&TLists::FFieldHighlightAreas,
                    boxes ? boxes->InnerFieldHighlightAreas() : nullptr,
                    TdxRichEditLayoutType::FieldHighlightAreaBox);
}

TdxRichEditHighlightAreaCollection* TdxRichEditRowExtendedBoxes::RangePermissionHighlightAreas() {
  TdxRowExtendedBoxes* boxes = ModelBoxes();
  return Highlights(&TLists::FRangePermissionHighlightAreas,
                    boxes ? boxes->InnerRangePermissionHighlightAreas() : nullptr,
                    TdxRichEditLayoutType::RangePermissionHighlightAreaBox);
}

TdxRichEditHighlightAreaCollection* TdxRichEditRowExtendedBoxes::CommentHighlightAreas() {
  TdxRowExtendedBoxes* boxes = ModelBoxes();
  return Highlights(&TLists::FCommentHighlightAreas,
                    boxes ? boxes->InnerCommentHighlightAreas() : nullptr,
                    TdxRichEditLayoutType::CommentHighlightAreaBox);
}

TdxRichEditBookmarkBoxCollection*
TdxRichEditRowExtendedBoxes::Marks(TMember<TdxRichEditBookmarkBoxCollection> AList,
                                   TdxVisitableDocumentIntervalBoxCollection* ASource,
                                   TdxRichEditLayoutType AStartType,
                                   TdxRichEditLayoutType AEndType) {
  if (TdxRichEditBookmarkBoxCollection* made = Made(AList))
    return made;
  if (!ASource || ASource->Count() == 0)
    return NoElements<TdxRichEditBookmarkBoxCollection>();
  std::unique_ptr<TdxRichEditBookmarkBoxCollection>& list = List(AList);
  list = std::make_unique<TdxRichEditBookmarkBoxCollection>();
  for (int32_t i = 0; i < ASource->Count(); ++i) {
    TdxVisitableDocumentIntervalBox* box = (*ASource)[i];
    // What is not a start box counts as an end box. The test is the same for bookmarks and range
    // permissions; the types passed in tell them apart.
    list->Add(std::make_unique<TdxRichEditBookmarkBox>(
        box, dynamic_cast<TdxBookmarkStartBox*>(box) ? AStartType : AEndType, FParent));
  }
  return list.get();
}

TdxRichEditBookmarkBoxCollection* TdxRichEditRowExtendedBoxes::BookmarkBoxes() {
  TdxRowExtendedBoxes* boxes = ModelBoxes();
  return Marks(&TLists::FBookmarkBoxes, boxes ? boxes->InnerBookmarkBoxes() : nullptr,
               TdxRichEditLayoutType::BookmarkStartBox, TdxRichEditLayoutType::BookmarkEndBox);
}

TdxRichEditBookmarkBoxCollection* TdxRichEditRowExtendedBoxes::RangePermissionBoxes() {
  TdxRowExtendedBoxes* boxes = ModelBoxes();
  return Marks(&TLists::FRangePermissionBoxes, boxes ? boxes->InnerRangePermissionBoxes() : nullptr,
               TdxRichEditLayoutType::RangePermissionStartBox,
               TdxRichEditLayoutType::RangePermissionEndBox);
}

TdxRichEditBookmarkBoxCollection* TdxRichEditRowExtendedBoxes::CommentBoxes() {
  // Nothing of the row is read, but the call raises the error for a stale element as the other
  // lists do.
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(FParent));
  return NoElements<TdxRichEditBookmarkBoxCollection>();
}

TdxRichEditHiddenTextUnderlineBoxCollection*
TdxRichEditRowExtendedBoxes::HiddenTextUnderlineBoxes() {
  // Called before the made list is returned, so a stale row raises its error in that case too.
  TdxRowExtendedBoxes* boxes = ModelBoxes();
  if (TdxRichEditHiddenTextUnderlineBoxCollection* made = Made(&TLists::FHiddenTextUnderlineBoxes))
    return made;
  TdxHiddenTextUnderlineBoxCollection* source = boxes ? boxes->InnerHiddenTextBoxes() : nullptr;
  if (!source || source->Count() == 0)
    return NoElements<TdxRichEditHiddenTextUnderlineBoxCollection>();
  std::unique_ptr<TdxRichEditHiddenTextUnderlineBoxCollection>& list =
      List(&TLists::FHiddenTextUnderlineBoxes);
  list = std::make_unique<TdxRichEditHiddenTextUnderlineBoxCollection>();
  for (int32_t i = 0; i < source->Count(); ++i)
    list->Add(std::make_unique<TdxRichEditHiddenTextUnderlineBox>((*source)[i], FParent));
  return list.get();
}

// ---- Tables ---------------------------------------------------------------------------

TdxRichEditLayoutTable::TdxRichEditLayoutTable(TdxTableViewInfo* ATable,
                                               TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditRangedLayoutElementBase(AParent), FTable(ATable), FAboveTables(AParent) {
  // Built from the outside in: an enclosing table already knows the answer.
  while (FAboveTables && IsLayoutTablePart(FAboveTables)) {
    // From a nested table the loop goes over the cell and the row to the enclosing table and takes
    // its answer, so it ends after a few steps at any depth. A table in a column skips the loop,
    // and the column is the answer.
    if (FAboveTables->Type() == TdxRichEditLayoutType::Table) {
      FAboveTables = static_cast<TdxRichEditLayoutTable*>(FAboveTables)->AboveTables();
      break;
    }
    FAboveTables = FAboveTables->Parent();
  }
}

TdxRichEditLayoutTable::~TdxRichEditLayoutTable() = default;

TRect TdxRichEditLayoutTable::CalculateBounds() {
  TdxTableCellViewInfoCollection& cells = FTable->Cells();
  if (cells.Empty())
    return {};
  // Goes from the corner of the first cell to the opposite corner of the last: first cell 10, 20,
  // 60, 40 and last cell 60, 40, 110, 70 give 10, 20, 110, 70. It relies on the cells being in row
  // order.
  const TRect first = cells.First()->GetBounds();
  const TRect last = cells.Last()->GetBounds();
  return LayoutElementRect(first.Left, first.Top, last.Right - first.Left, last.Bottom - first.Top);
}

void TdxRichEditLayoutTable::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitTable(this);
}

TdxRichEditLayoutTableRowCollection* TdxRichEditLayoutTable::TableRows() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (!FTableRows) {
    FTableRows = std::make_unique<TdxRichEditLayoutTableRowCollection>();
    TdxTableRowViewInfoCollection& rows = FTable->Rows();
    for (int32_t i = 0; i < rows.Count(); ++i)
      FTableRows->Add(std::make_unique<TdxRichEditLayoutTableRow>(rows.GetItem(i), this));
  }
  return FTableRows.get();
}

const TdxRichEditBorders& TdxRichEditLayoutTable::Borders() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (!FBordersRead) {
    // Border widths are in the units of the model, so its converter is needed for the thickness;
    // without a piece table the thickness is 0.
    TdxDocumentModel* model = LayoutElementModel(ContainerPieceTable());
    // The order is left, right, top, bottom, as in the other places that fill TdxRichEditBorders.
    FBorders = {LayoutBorder(FTable->GetActualLeftBorder(), model),
                LayoutBorder(FTable->GetActualRightBorder(), model),
                LayoutBorder(FTable->GetActualTopBorder(), model),
                LayoutBorder(FTable->GetActualBottomBorder(), model)};
    FBordersRead = true;
  }
  return FBorders;
}

TdxRichEditOptionalRange TdxRichEditLayoutTable::CreateRange() {
  return SpanOfCollection(TableRows());
}

TdxRichEditLayoutTableRow::TdxRichEditLayoutTableRow(TdxTableRowViewInfoBase* ATableRow,
                                                     TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditRangedLayoutElementBase(AParent), FModelTableRow(ATableRow) {}

TdxRichEditLayoutTableRow::~TdxRichEditLayoutTableRow() = default;

TRect TdxRichEditLayoutTableRow::CalculateBounds() {
  return FModelTableRow->GetBounds();
}

void TdxRichEditLayoutTableRow::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitTableRow(this);
}

// The cells are held by the table view as one list for its rows; the row they report is what
// assigns them. A cell that spans rows 1 and 2 and reports row 1 is not listed under row 2.
TdxRichEditLayoutTableCellCollection* TdxRichEditLayoutTableRow::TableCells() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (!FTableCells) {
    FTableCells = std::make_unique<TdxRichEditLayoutTableCellCollection>();
    // A merged cell is listed in the row where it starts on this part.
    TdxTableCellViewInfoCollection& cells = FModelTableRow->TableViewInfo()->Cells();
    for (int32_t i = 0; i < cells.Count(); ++i)
      if (cells[i]->GetTableRow() == FModelTableRow)
        FTableCells->Add(std::make_unique<TdxRichEditLayoutTableCell>(cells[i], this));
  }
  return FTableCells.get();
}

TdxRichEditOptionalRange TdxRichEditLayoutTableRow::CreateRange() {
  // A row in which no cell starts has no range.
  return SpanOfCollection(TableCells());
}

TdxRichEditLayoutTableCell::TdxRichEditLayoutTableCell(TdxTableCellViewInfo* ATableCell,
                                                       TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditRangedLayoutElementBase(AParent), FTableCell(ATableCell) {}

TdxRichEditLayoutTableCell::~TdxRichEditLayoutTableCell() = default;

TRect TdxRichEditLayoutTableCell::CalculateBounds() {
  return FTableCell->GetBounds();
}

void TdxRichEditLayoutTableCell::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitTableCell(this);
}

TdxRichEditLayoutRowCollection* TdxRichEditLayoutTableCell::Rows() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (!FRows) {
    FRows = std::make_unique<TdxRichEditLayoutRowCollection>();
    TdxRichEditLayoutTable* table = GetParentByType<TdxRichEditLayoutTable>();
    // The collection is made for this call and released at its end. The elements keep the rows
    // themselves, not the collection.
    std::unique_ptr<TdxRowCollection> rows =
        FTableCell->GetRows(FTableCell->TableViewInfo()->Column());
    for (int32_t i = 0; rows && i < rows->Count(); ++i) {
      TdxRow* row = rows->GetItem(i);
      TdxTableCellViewInfo* cell = row->GetCellViewInfo();
      // Rows of a nested table may be among them, but they name another table view. They are left
      // out here and reached through NestedTables.
      if (row->IsTableCellRow() && cell && table && cell->TableViewInfo() == table->ModelTable())
        FRows->Add(std::make_unique<TdxRichEditLayoutRow>(row, this));
    }
  }
  return FRows.get();
}

TdxRichEditLayoutTableCollection* TdxRichEditLayoutTableCell::NestedTables() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (!FNestedTables) {
    FNestedTables = std::make_unique<TdxRichEditLayoutTableCollection>();
    // Nested tables get the cell as parent, which lets their constructor find the element above
    // the nesting.
    TdxTableViewInfoCollection& tables = FTableCell->InnerTables();
    for (int32_t i = 0; i < tables.Count(); ++i)
      FNestedTables->Add(std::make_unique<TdxRichEditLayoutTable>(tables[i], this));
  }
  return FNestedTables.get();
}

const TdxRichEditBorders& TdxRichEditLayoutTableCell::Borders() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (!FBordersRead) {
    TdxDocumentModel* model = LayoutElementModel(ContainerPieceTable());
    FBorders = {LayoutBorder(FTableCell->LeftBorder(), model),
                LayoutBorder(FTableCell->RightBorder(), model),
                LayoutBorder(FTableCell->TopBorder(), model),
                LayoutBorder(FTableCell->GetActualBottomCellBorder(), model)};
    FBordersRead = true;
  }
  return FBorders;
}

TdxRichEditOptionalRange TdxRichEditLayoutTableCell::CreateRange() {
  // Taken from the paragraphs of the model cell and not from the rows shown here, so the range is
  // the whole cell's even if this part holds fewer rows.
  TdxSimplePieceTable* pieceTable = ContainerPieceTable();
  TdxTableCell* cell = FTableCell->Cell();
  if (!pieceTable || !cell)
    return std::nullopt;
  TdxParagraphBaseCollection* paragraphs = pieceTable->Paragraphs();
  TdxParagraphBase* first = paragraphs->GetItemBase(cell->StartParagraphIndex());
  TdxParagraphBase* last = paragraphs->GetItemBase(cell->EndParagraphIndex());
  const int32_t start = pieceTable->GetRunLogPosition(first->FirstRunIndex());
  // The position is the start of the last run, taken as one character long. A first run at 30 and
  // a last one at 47 give length 18.
  const int32_t end = pieceTable->GetRunLogPosition(last->LastRunIndex());
  return TdxRichEditFixedRange(start, end - start + 1);
}

// ---- Floating objects ---------------------------------------------------------------

TdxRichEditLayoutFloatingObject::TdxRichEditLayoutFloatingObject(
    TdxFloatingObjectBox* AFloatingObject, TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditLayoutElementBase(AParent), FFloatingObject(AFloatingObject) {}

TdxRichEditLayoutFloatingObject::~TdxRichEditLayoutFloatingObject() = default;

TRect TdxRichEditLayoutFloatingObject::CalculateBounds() {
  return FFloatingObject->ActualSizeBounds();
}

TdxFloatingObjectAnchorRun* TdxRichEditLayoutFloatingObject::AnchorRun() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  // Looked up at the first request; the run is also what ties the object to its anchor box.
  if (!FAnchorRun)
    FAnchorRun = FFloatingObject->GetFloatingObjectRun();
  return FAnchorRun;
}

// The way back from the object to its anchor in the text. The anchor's position is searched on the
// page, which goes through the page's elements and builds those it needs; a hit is kept, a miss is
// searched for again.
TdxRichEditFloatingObjectAnchorBox* TdxRichEditLayoutFloatingObject::AnchorBox() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (FAnchorBox)
    return FAnchorBox;
  TdxRichEditLayoutPage* page = GetParentByType<TdxRichEditLayoutPage>();
  TdxFloatingObjectAnchorRun* run = AnchorRun();
  TdxSimplePieceTable* pieceTable = FFloatingObject->PieceTable();
  // Only objects of the main text have an anchor the search can name.
  if (!page || !run || !pieceTable || !pieceTable->IsMain())
    return nullptr;
  const int32_t position = pieceTable->GetRunLogPosition(run);
  FAnchorBox = TdxRichEditDocumentLayout::GetElementFromPage<TdxRichEditFloatingObjectAnchorBox>(
      position, pieceTable, page);
  return FAnchorBox;
}

TRect TdxRichEditLayoutFloatingObject::ContentBounds() const {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  return FFloatingObject->ContentBounds();
}

float TdxRichEditLayoutFloatingObject::RotationAngle() {
  TdxFloatingObjectAnchorRun* run = AnchorRun();
  // An object without a run counts as not rotated. The shape holds the angle in units of its own,
  // hence the division to get degrees.
  return run ? float(run->Shape()->Rotation()) / UnitsPerDegree : 0.0f;
}

std::vector<TdxPointF> TdxRichEditLayoutFloatingObject::GetCoordinates() {
  return GetCoordinatesCore(Bounds());
}

std::vector<TdxPointF> TdxRichEditLayoutFloatingObject::GetContentCoordinates() {
  return GetCoordinatesCore(ContentBounds());
}

// Gives the corners in the order top left, top right, bottom right, bottom left. At angle 0 the
// cosine is 1 and the sine 0, so the rectangle 10, 20, 110, 70 comes back as (10, 20), (110, 20),
// (110, 70), (10, 70).
std::vector<TdxPointF> TdxRichEditLayoutFloatingObject::GetCoordinatesCore(const TRect& ABounds) {
  const double radians = RotationAngle() * std::numbers::pi / 180.0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  std::vector<TdxPointF> result;
  for (const TPoint& p :
       {TPoint{ABounds.Left, ABounds.Top}, TPoint{ABounds.Right, ABounds.Top},
        TPoint{ABounds.Right, ABounds.Bottom}, TPoint{ABounds.Left, ABounds.Bottom}})
    result.push_back(TdxPointF{float(p.X * c - p.Y * s), float(p.X * s + p.Y * c)});
  return result;
}

void TdxRichEditLayoutFloatingObject::GetDocumentShape() {
  RaiseNotImplemented();
}

void TdxRichEditLayoutTextBox::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitTextBox(this);
}

namespace {

// The first column of the first area of the first page of an inner layout.
TdxColumn* FirstColumnOf(TdxDocumentLayout* ALayout) {
  // Each level is tested before First is called on it, so an inner layout that has not got as far
  // as a column gives null. Rows, Tables and ParagraphFrames take that as empty.
  if (!ALayout || ALayout->Pages()->Empty())
    return nullptr;
  TdxPage* page = ALayout->Pages()->First();
  if (page->Areas()->Empty() || page->Areas()->First()->Columns()->Empty())
    return nullptr;
  return page->Areas()->First()->Columns()->First();
}

} // namespace

TdxColumn* TdxRichEditLayoutTextBox::ContentColumn() const {
  return FirstColumnOf(ModelFloatingObject()->DocumentLayout());
}

TdxRichEditFixedRange* TdxRichEditLayoutTextBox::Range() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  // The text box is not derived from the ranged base and so keeps its range in the same way by
  // itself.
  if (!FRangeMade) {
    // The content's rows and tables get the text box as parent, and so read their text from its
    // piece table.
    FRange = FContent.CreateRange(ContentColumn(), this);
    FRangeMade = true;
  }
  return FRange ? &*FRange : nullptr;
}

TdxSimplePieceTable* TdxRichEditLayoutTextBox::GetPieceTable() {
  // The way to the text goes by the anchor run and its content. A picture's content fails the cast
  // and gives null, as does an object without a run.
  TdxFloatingObjectAnchorRun* run = AnchorRun();
  auto* content = run ? dynamic_cast<TdxTextBoxFloatingObjectContent*>(run->Content()) : nullptr;
  return content && content->TextBox()
             ? static_cast<TdxSimplePieceTable*>(content->TextBox()->PieceTable())
             : nullptr;
}

IInterface* TdxRichEditLayoutTextBox::Document() {
  RaiseNotImplemented();
}

void TdxRichEditLayoutFloatingPicture::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitFloatingPicture(this);
}

TdxOfficeImageReference* TdxRichEditLayoutFloatingPicture::Image() {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  if (!FImageRead) {
    TdxFloatingObjectAnchorRun* run = AnchorRun();
    auto* content = run ? dynamic_cast<TdxPictureFloatingObjectContent*>(run->Content()) : nullptr;
    FImage = content ? content->Image() : nullptr;
    FImageRead = true;
  }
  return FImage;
}

// ---- Frames and paragraph frames -----------------------------------------------------------

TdxRichEditLayoutFrame::TdxRichEditLayoutFrame(TdxParagraphFrameBox* AModelBox,
                                               TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditRangedLayoutElementBase(AParent), FModelBox(AModelBox) {}

TdxRichEditLayoutFrame::~TdxRichEditLayoutFrame() = default;

TRect TdxRichEditLayoutFrame::CalculateBounds() {
  return FModelBox->Bounds();
}

void TdxRichEditLayoutFrame::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitFrame(this);
}

TdxSimplePieceTable* TdxRichEditLayoutFrame::GetPieceTable() {
  return FModelBox->PieceTable();
}

TdxColumn* TdxRichEditLayoutFrame::ContentColumn() const {
  // A frame has an inner layout like a text box, and its content is the first column there.
  return FirstColumnOf(FModelBox->DocumentLayout());
}

TdxRichEditParagraphFrameBox::TdxRichEditParagraphFrameBox(
    TdxParagraphFrameBox* AModelBox, TdxRichEditLayoutElementBase* ADrawingParent,
    TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditLayoutElementBase(AParent), FModelBox(AModelBox), FDrawingParent(ADrawingParent) {
  // Colour and borders are taken at construction, so later reads of them need neither the
  // paragraph nor the layout. Without a paragraph they keep their defaults.
  if (TdxSimpleParagraph* paragraph = AModelBox->GetParagraph()) {
    TdxDocumentModel* model = LayoutElementModel(AModelBox->PieceTable());
    FBackColor = paragraph->BackColor();
    FBorders = {LayoutBorder(paragraph->LeftBorder(), model),
                LayoutBorder(paragraph->RightBorder(), model),
                LayoutBorder(paragraph->TopBorder(), model),
                LayoutBorder(paragraph->BottomBorder(), model)};
  }
}

TRect TdxRichEditParagraphFrameBox::CalculateBounds() {
  return FModelBox->Bounds();
}

void TdxRichEditParagraphFrameBox::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitParagraphFrameBox(this);
}

// ---- Comments -------------------------------------------------------------------------

TdxRichEditLayoutComment::TdxRichEditLayoutComment(TdxRichEditLayoutElementBase* AParent)
    : TdxRichEditLayoutPageAreaBase(AParent) {}

TRect TdxRichEditLayoutComment::CalculateBounds() {
  // A comment has no model object behind it, so what would need one raises the not-implemented
  // error.
  RaiseNotImplemented();
}

void TdxRichEditLayoutComment::Accept(TdxRichEditLayoutVisitor* AVisitor) {
  const TdxWorkThreadSuspension held(TdxRichEditDocumentLayout::WorkerToHold(this));
  AVisitor->VisitComment(this);
}

TRect TdxRichEditLayoutComment::ContentBounds() const {
  RaiseNotImplemented();
}

TdxSimplePieceTable* TdxRichEditLayoutComment::GetPieceTable() {
  RaiseNotImplemented();
}

TdxPageArea* TdxRichEditLayoutComment::ModelArea() const {
  // Columns reaches this when it first builds its list, so asking a new comment for its columns or
  // its range raises the same error.
  RaiseNotImplemented();
}

} // namespace zendrel
