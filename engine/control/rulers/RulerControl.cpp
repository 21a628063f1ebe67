/*
 * Runs the horizontal and vertical rulers of a document view: it decides whether a ruler shows,
 * collects what it displays from the caret's page, column, paragraph, section and table cell, and
 * converts between pixels and layout units. Each derived constructor calls Initialize, which
 * builds the painter, view info and mouse controller through that class's own factories. Later,
 * IsUpdateRequired and DocumentChanged tell whether the display is out of date, and UpdateViewInfo
 * rebuilds it and repaints. The caret's layout position may be read only after an update, which
 * IsActive performs. Replaced view infos stay alive until a mouse press or release.
 */
#include "engine/control/rulers/RulerControl.h"

#include <cmath>
#include <utility>

#include "engine/control/InnerControl.h"
#include "engine/control/rulers/RulerHotZones.h"
#include "engine/control/rulers/RulerMouseHandler.h"
#include "engine/control/rulers/RulerPainters.h"
#include "engine/control/rulers/RulerViewInfo.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/Page.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/options/DisplayOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/FontCache.h"
#include "platform/drawing/Graphics.h"

namespace zendrel {

// An explicit Visible or Hidden setting decides at once, and Auto asks the active view for its
// default. A null control, an inner control of another type, missing options or, under Auto, a
// missing view give false.
bool CalculateRulerVisibility(IdxRichEditControl* AControl, bool AHorizontal) {
  auto* inner =
      AControl ? dynamic_cast<TdxInnerRichEditControl*>(AControl->InnerControl()) : nullptr;
  if (!inner || !inner->Options())
    return false;
  auto* options = inner->Options();
  const TdxRichEditRulerVisibility visibility = AHorizontal
                                                    ? options->HorizontalRuler()->Visibility()
                                                    : options->VerticalRuler()->Visibility();
  switch (visibility) {
  case TdxRichEditRulerVisibility::Visible:
    return true;
  case TdxRichEditRulerVisibility::Hidden:
    return false;
  case TdxRichEditRulerVisibility::Auto:
    break;
  }
  TdxRichEditView* view = inner->ActiveView();
  return view &&
         (AHorizontal ? view->ShowHorizontalRulerByDefault() : view->ShowVerticalRulerByDefault());
}

// ---- TdxRulerControlBase ----------------------------------------------------------------

TdxRulerControlBase::TdxRulerControlBase(IdxRichEditControl* ARichEditControl,
                                         IdxRulerWindow* AWindow)
    : FRichEditControl(ARichEditControl), FWindow(AWindow) {}

// The controller goes first, while the painter and the view infos still exist, and the current
// view info goes last.
TdxRulerControlBase::~TdxRulerControlBase() {
  FMouseController.reset();
  FPainter.reset();
  FDirtyViewInfos.clear();
  FViewInfo.reset();
}

// Has to be called from a derived constructor: the factories are overridden there, and while the
// base part is being constructed those overrides cannot be reached.
void TdxRulerControlBase::Initialize() {
  CreateTickMarkFont();
  FOrientation = CreateOrientation();
  FPainter = CreatePainter();
  // Stored without being initialised, because the painter's Initialize runs before that of the
  // view info and with the view info already in place.
  SetViewInfoCore(CreateViewInfo());
  FPainter->Initialize();
  FViewInfo->Initialize();
  // Comes last, so the controller starts with a painter and a view info that are both initialised.
  FMouseController = CreateMouseController();
}

// Gets the same face and size twice, once from the document's own font cache and once from a pixel
// cache for the ruler's DPI. The size includes the scale, so at 1.5 it is 21, and a change of
// scale needs a new call. The document model is used without a null check and must exist.
void TdxRulerControlBase::CreateTickMarkFont() {
  TdxDocumentModel* model = DocumentModel();
  const int32_t doubleSize = static_cast<int32_t>(std::lround(14 * ScaleFactor()));
  TdxFontCache* layoutFonts = model->FontCache();
  FTickMarkFont = layoutFonts->GetItem(
      layoutFonts->CalcFontIndex(u"Arial", doubleSize, {}, FontScript::Normal));
  TdxFontCache* pixelFonts =
      TdxFontCacheManager::GetFontCache(TdxDocumentLayoutUnit::Pixel, DpiY());
  FTickMarkPixelFont =
      pixelFonts->GetItem(pixelFonts->CalcFontIndex(u"Arial", doubleSize, {}, FontScript::Normal));
}

// Null when the inner control is of another type; the rich edit control itself must not be null.
TdxInnerRichEditControl* TdxRulerControlBase::InnerControl() const {
  return dynamic_cast<TdxInnerRichEditControl*>(FRichEditControl->InnerControl());
}

TdxDocumentModel* TdxRulerControlBase::DocumentModel() const {
  TdxInnerRichEditControl* inner = InnerControl();
  return inner ? inner->DocumentModel() : nullptr;
}

TdxRichEditView* TdxRulerControlBase::ActiveView() const {
  TdxInnerRichEditControl* inner = InnerControl();
  return inner ? inner->ActiveView() : nullptr;
}

// Combines the view's zoom with the screen scale: a zoom of 1.5 at scale 1.25 gives 1.875. Without
// a view only the scale counts.
float TdxRulerControlBase::ZoomFactor() const {
  TdxRichEditView* view = ActiveView();
  return (view ? view->ZoomFactor() : 1.0f) * ScaleFactor();
}

float TdxRulerControlBase::ScaleFactor() const {
  return FRichEditControl->ScaleFactor();
}
float TdxRulerControlBase::DpiX() const {
  return FRichEditControl->DpiX();
}
float TdxRulerControlBase::DpiY() const {
  return FRichEditControl->DpiX();
}

// Needs an inner control, unlike DocumentModel and ActiveView, which answer null without one.
TdxRichEditDocumentUnit TdxRulerControlBase::UIUnit() const {
  return InnerControl()->UIUnit();
}

// More than a question: it also brings the caret's layout position up to date down to the column,
// so page and column may be read once it returns true. False means there is no view, no caret, or
// a caret that could not be placed.
bool TdxRulerControlBase::IsActive() const {
  TdxRichEditView* view = ActiveView();
  return view && view->CaretPosition() &&
         view->CaretPosition()->Update(TdxDocumentLayoutDetailsLevel::Column);
}

// False while the selection is in a piece table of its own, such as that of a header or a text
// box.
bool TdxRulerControlBase::IsMainPieceTable() const {
  TdxDocumentModel* model = DocumentModel();
  return model->Selection()->PieceTable() == model->MainPieceTable();
}

TdxPageViewInfo* TdxRulerControlBase::CaretPageViewInfo() const {
  return IsActive() ? ActiveView()->CaretPosition()->PageViewInfo() : nullptr;
}

std::shared_ptr<const TdxSkinInfo> TdxRulerControlBase::SkinInfo() const {
  return FRichEditControl ? FRichEditControl->SkinInfo() : nullptr;
}

// CreatePainter looks at the skin anew, so this is also how a ruler changes between the skinned
// and the plain painter.
void TdxRulerControlBase::RecreatePainter() {
  FPainter = CreatePainter();
  FPainter->Initialize();
}

// The painter is replaced even when the caret cannot be placed; UpdateViewInfo then returns early,
// without a new view info or a repaint.
void TdxRulerControlBase::OnLookAndFeelChanged() {
  RecreatePainter();
  UpdateViewInfo();
}

// The font comes first because its size depends on the scale, and the view info and painter are
// built after it.
void TdxRulerControlBase::OnScaleFactorChanged() {
  CreateTickMarkFont();
  UpdateViewInfo();
  RecreatePainter();
}

// The replaced view info is set aside instead of destroyed, so pointers into it stay valid until
// ClearDirtyViewInfos runs. The null test covers the first call, from Initialize, when there is
// nothing to set aside.
void TdxRulerControlBase::SetViewInfoCore(std::unique_ptr<TdxRulerViewInfoBase> AViewInfo) {
  if (FViewInfo && FViewInfo != AViewInfo)
    FDirtyViewInfos.push_back(std::move(FViewInfo));
  FViewInfo = std::move(AViewInfo);
}

// Needs a view info that is not null, as it is initialised right after being stored.
void TdxRulerControlBase::SetViewInfo(std::unique_ptr<TdxRulerViewInfoBase> AViewInfo) {
  SetViewInfoCore(std::move(AViewInfo));
  FViewInfo->Initialize();
}

void TdxRulerControlBase::ClearDirtyViewInfos() {
  FDirtyViewInfos.clear();
}

// Condenses the state of the document and view into numbers that can be compared in one go.
// Without a model or a view they are all zero, so two such stamps are equal and report no change.
std::array<int64_t, 13> TdxRulerControlBase::DocumentStamp() const {
  TdxDocumentModel* model = DocumentModel();
  TdxRichEditView* view = ActiveView();
  if (!model || !view)
    return {};
  TdxPieceTable* main = model->MainPieceTable();
  // The page and margins of the caret's section: a new document's page
  // size is set without an undo step.
  const TdxSection* section = GetSection();
  // The zoom is stored in ten-thousandths, so 1.25 becomes 12500 and tiny floating-point
  // differences do not count as a change.
  return {
      model->History()->CurrentIndex(),   model->History()->Count(),
      main->Paragraphs()->Count(),        main->DocumentEndLogPosition(),
      static_cast<int64_t>(view->Type()), static_cast<int64_t>(std::lround(ZoomFactor() * 10000)),
      static_cast<int64_t>(UIUnit()),     section->Page()->Width(),
      section->Page()->Height(),          section->Margins()->Left(),
      section->Margins()->Right(),        section->Margins()->Top(),
      section->Margins()->Bottom()};
}

// Only compares and stores nothing; UpdateViewInfo is what renews the remembered stamp.
bool TdxRulerControlBase::DocumentChanged() const {
  return DocumentStamp() != FDocumentStamp;
}

void TdxRulerControlBase::UpdateViewInfo() {
  // The calls below read the caret's layout position, which this check brings up to date. Without
  // a placed caret the old view info and stamp stay.
  if (!IsActive())
    return;
  // Stored even when the ruler is hidden, so the next DocumentChanged compares with this moment.
  FDocumentStamp = DocumentStamp();
  // The caret the view info is built for.
  PageChanged();
  // The results are ignored; what matters is that each call stores the current index, with which
  // the next IsUpdateRequired compares.
  ColumnChanged();
  ParagraphChanged();
  // A hidden ruler keeps its old view info, so it needs another update once it is shown.
  if (IsVisible()) {
    SetViewInfoCore(CreateViewInfo());
    FViewInfo->Initialize();
  }
  Repaint();
}

void TdxRulerControlBase::Repaint() {
  if (FWindow)
    FWindow->Repaint();
}

// The background goes first so that the content lies on top of it. The tab type toggle belongs to
// the horizontal painter alone, and the cast finds out whether this is one.
void TdxRulerControlBase::DrawRuler(TdxGraphics* AGraphics) {
  if (!FPainter || !IsVisible())
    return;
  FPainter->DrawBackground(AGraphics);
  FPainter->Draw(AGraphics);
  if (auto* horizontal = dynamic_cast<TdxHorizontalRulerPainter*>(FPainter.get()))
    horizontal->DrawTabTypeToggle(AGraphics);
}

// The middle button does not reach the controller. The view infos set aside are dropped only after
// the controller has handled the press.
void TdxRulerControlBase::MouseDown(const TdxMouseEventArgs& AArgs) {
  if (IsActive() && !AArgs.Buttons.Contains(TdxMouseButton::Middle))
    FMouseController->MouseDown(AArgs);
  ClearDirtyViewInfos();
}

// Does not drop the view infos set aside, as a drag can span many moves between press and release.
void TdxRulerControlBase::MouseMove(const TdxMouseEventArgs& AArgs) {
  if (IsActive())
    FMouseController->MouseMove(AArgs);
}

// If the caret can no longer be placed at release, the drag is cancelled, so it does not stay open
// in the controller.
void TdxRulerControlBase::MouseUp(const TdxMouseEventArgs& AArgs) {
  if (IsActive())
    FMouseController->MouseUp(AArgs);
  else
    FMouseController->CancelDragAndDrop();
  ClearDirtyViewInfos();
}

// Accepts a missing controller, unlike the mouse handlers above.
void TdxRulerControlBase::CancelMode() {
  if (FMouseController)
    FMouseController->DoCancelMode();
}

int32_t TdxRulerControlBase::LayoutUnitsToPixelsH(int32_t AValue) const {
  return static_cast<int32_t>(
      std::lround(DocumentModel()->LayoutUnitConverter()->LayoutUnitsToPixelsF(AValue, DpiX())));
}
int32_t TdxRulerControlBase::LayoutUnitsToPixelsV(int32_t AValue) const {
  return static_cast<int32_t>(
      std::lround(DocumentModel()->LayoutUnitConverter()->LayoutUnitsToPixelsF(AValue, DpiY())));
}
int32_t TdxRulerControlBase::PixelsToLayoutUnitsH(int32_t AValue) const {
  return DocumentModel()->LayoutUnitConverter()->PixelsToLayoutUnits(AValue, DpiX());
}
int32_t TdxRulerControlBase::PixelsToLayoutUnitsV(int32_t AValue) const {
  return DocumentModel()->LayoutUnitConverter()->PixelsToLayoutUnits(AValue, DpiY());
}

TRect TdxRulerControlBase::LayoutUnitsToPixels(const TRect& ARect) const {
  return {LayoutUnitsToPixelsH(ARect.Left), LayoutUnitsToPixelsV(ARect.Top),
          LayoutUnitsToPixelsH(ARect.Right), LayoutUnitsToPixelsV(ARect.Bottom)};
}

// Keeps fractions of a pixel, where the integer overload rounds each edge on its own.
TdxRectF TdxRulerControlBase::LayoutUnitsToPixels(const TdxRectF& ARect) const {
  const TdxDocumentLayoutUnitConverter* c = DocumentModel()->LayoutUnitConverter();
  return {c->LayoutUnitsToPixelsF(ARect.Left, DpiX()), c->LayoutUnitsToPixelsF(ARect.Top, DpiY()),
          c->LayoutUnitsToPixelsF(ARect.Right, DpiX()),
          c->LayoutUnitsToPixelsF(ARect.Bottom, DpiY())};
}

TRect TdxRulerControlBase::PixelsToLayoutUnits(const TRect& ARect) const {
  return {PixelsToLayoutUnitsH(ARect.Left), PixelsToLayoutUnitsV(ARect.Top),
          PixelsToLayoutUnitsH(ARect.Right), PixelsToLayoutUnitsV(ARect.Bottom)};
}

TSize TdxRulerControlBase::PixelsToLayoutUnits(TSize ASize) const {
  return {PixelsToLayoutUnitsH(ASize.cx), PixelsToLayoutUnitsV(ASize.cy)};
}

// Applies the screen scale but not the zoom: 16 at scale 1.25 gives 20.
int32_t TdxRulerControlBase::Scaled(int32_t APixels) const {
  return static_cast<int32_t>(std::lround(APixels * ScaleFactor()));
}

// Takes the paragraph at the selection's end, but a selection that ends exactly where a paragraph
// starts counts for the paragraph before. If paragraph 1 starts at 10, a selection from 0 to 10
// gives 0, while a bare caret at 10 gives 1.
int32_t TdxRulerControlBase::GetParagraphIndex() const {
  TdxDocumentModel* model = DocumentModel();
  TdxSelection* selection = model->Selection();
  auto* pieceTable = static_cast<TdxPieceTable*>(selection->PieceTable());
  const int32_t end = selection->VirtualEnd();
  int32_t index = pieceTable->FindParagraphIndex(end);
  if (selection->Start() < end && index > 0 &&
      pieceTable->Paragraphs()->GetItemBase(index)->LogPosition() == end)
    --index;
  // A negative search result becomes 0, as callers use the index to fetch a paragraph or section.
  return std::max(0, index);
}

// Finds the section whose page settings apply to the text being edited, by a different route for
// main text, text boxes, and headers or footers. If the route finds nothing, the first section is
// used.
TdxSection* TdxRulerControlBase::GetSection() const {
  TdxDocumentModel* model = DocumentModel();
  auto* pieceTable = static_cast<TdxPieceTable*>(model->Selection()->PieceTable());
  // Gives null for a paragraph without a section, which leads to the fallback at the end.
  auto sectionAt = [model](int32_t AParagraphIndex) -> TdxSection* {
    const int32_t index = model->LookupSectionIndexByParagraphIndex(AParagraphIndex);
    return index >= 0 ? model->Sections()->GetItem(index) : nullptr;
  };
  TdxSection* section = nullptr;
  if (pieceTable->IsMain()) {
    section = sectionAt(GetParagraphIndex());
  } else if (pieceTable->IsTextBox()) {
    // A text box in the main text measures by its anchor's section; one in
    // a header by the section of the page it is edited on.
    auto* contentType = static_cast<TdxTextBoxContentType*>(pieceTable->ContentType());
    // A text box without an anchor run takes the same route as one anchored outside the main text.
    TdxFloatingObjectAnchorRun* anchor = contentType->AnchorRun();
    if (anchor && static_cast<TdxPieceTable*>(anchor->PieceTable())->IsMain())
      section = sectionAt(anchor->Paragraph()->Index());
    else if (TdxRichEditView* view = ActiveView())
      if (TdxCaretPosition* caret = view->CaretPosition())
        if (caret->Update(TdxDocumentLayoutDetailsLevel::PageArea) &&
            caret->LayoutPosition()->PageArea())
          section = caret->LayoutPosition()->PageArea()->Section();
  } else {
    // A header or footer is edited for the section it was entered from; its
    // own positions say nothing about the main text's sections.
    section = static_cast<TdxSection*>(model->GetActiveSection());
  }
  return section ? section : model->Sections()->First();
}

// With a single empty selection the caret's own position answers. Otherwise a separate position is
// made for the selection's start, so the caret's position is not moved. Null means that there is
// no view or caret, that the place could not be laid out, or that it is not in a table.
TdxTableCellViewInfo* TdxRulerControlBase::GetTableCellViewInfo() const {
  TdxRichEditView* view = ActiveView();
  TdxCaretPosition* caret = view ? view->CaretPosition() : nullptr;
  if (!caret)
    return nullptr;
  TdxSelection* selection = DocumentModel()->Selection();
  if (selection->Items()->Count() == 1 && selection->Length() == 0)
    return caret->Update(TdxDocumentLayoutDetailsLevel::TableCell)
               ? caret->LayoutPosition()->TableCell()
               : nullptr;
  // A selection shows the table it starts in, not the one the caret at its
  // other end stands in.
  TdxRichEditView::TSuspendFormattingGuard guard(view);
  TdxDocumentLayoutPosition* own = caret->LayoutPosition();
  std::unique_ptr<TdxDocumentLayoutPosition> position;
  if (static_cast<TdxPieceTable*>(selection->PieceTable())->IsMain())
    position = std::make_unique<TdxDocumentLayoutPosition>(own->DocumentLayout(), own->PieceTable(),
                                                           selection->Start());
  else {
    // The caret's own kind finds a header's or text box's pages.
    position.reset(static_cast<TdxDocumentLayoutPosition*>(own->CreateInstance().release()));
    // The new instance is moved to the selection's start and then invalidated, so that the Update
    // below works out its place afresh.
    position->SetLogPosition(selection->Start());
    position->Invalidate();
  }
  // Uses the pages of the caret's own document layout, so both positions refer to the same layout.
  if (!position->Update(own->DocumentLayout()->Pages(), TdxDocumentLayoutDetailsLevel::TableCell))
    return nullptr;
  return position->TableCell();
}

// Compares and remembers in one step, so a second call straight after it returns false. The view,
// caret and page are not checked for null, so IsActive must have returned true first.
bool TdxRulerControlBase::PageChanged() {
  const int32_t page = ActiveView()->CaretPosition()->LayoutPosition()->Page()->PageIndex();
  const bool changed = page != FPageIndex;
  FPageIndex = page;
  return changed;
}

// Finds the column by pointer within its page area, so the third column gives 2. The value -1
// stands for no column, and moving into or out of a column therefore counts as a change.
bool TdxRulerControlBase::ColumnChanged() {
  TdxDocumentLayoutPosition* position = ActiveView()->CaretPosition()->LayoutPosition();
  int32_t column = -1;
  if (position->PageArea() && position->Column()) {
    const TdxColumnCollection* columns = position->PageArea()->Columns();
    for (int32_t i = 0; i < columns->Count(); ++i)
      if ((*columns)[i] == position->Column())
        column = i;
  }
  const bool changed = column != FColumnIndex;
  FColumnIndex = column;
  return changed;
}

// Compares and stores like the two methods above. UpdateViewInfo calls it for both rulers, but
// only the horizontal one acts on the answer.
bool TdxRulerControlBase::ParagraphChanged() {
  const int32_t paragraph = GetCurrentParagraphIndex();
  const bool changed = paragraph != FParagraphIndex;
  FParagraphIndex = paragraph;
  return changed;
}

// ---- TdxHorizontalRulerControl ------------------------------------------------------------

TdxHorizontalRulerControl::TdxHorizontalRulerControl(IdxRichEditControl* ARichEditControl,
                                                     IdxRulerWindow* AWindow)
    : TdxRulerControlBase(ARichEditControl, AWindow) {
  Initialize();
}

TdxHorizontalRulerControl::~TdxHorizontalRulerControl() = default;

bool TdxHorizontalRulerControl::IsVisible() const {
  return CalculateRulerVisibility(GetRichEditControl(), true);
}

// Without a placed caret the answer is false and the remembered indices stay as they were, so a
// change is still noticed later.
bool TdxHorizontalRulerControl::IsUpdateRequired() {
  if (!IsActive())
    return false;
  // All three are remembered, so the next check compares with now.
  const bool page = PageChanged();
  const bool column = ColumnChanged();
  const bool paragraph = ParagraphChanged();
  return page || column || paragraph;
}

// The view info's height is already in pixels, while the paddings are in layout units. They are
// added before converting, so they are rounded only once. Before there is a view info the height
// is 0.
int32_t TdxHorizontalRulerControl::GetRulerHeight() const {
  const TdxRulerViewInfoBase* viewInfo = TdxRulerControlBase::ViewInfo();
  if (!viewInfo)
    return 0;
  return viewInfo->DisplayClientBounds().Height() +
         LayoutUnitsToPixelsV(Painter()->GetPaddingTop() + Painter()->GetPaddingBottom());
}

// Takes off the window's origin along the ruler only, then converts to layout units. With an
// origin X of 20, a point at 120 is 100 pixels along the ruler.
TPoint TdxHorizontalRulerControl::GetPhysicalPoint(TPoint APoint) const {
  const TPoint origin = Window()->ViewOrigin();
  return {PixelsToLayoutUnitsH(APoint.X - origin.X), PixelsToLayoutUnitsV(APoint.Y)};
}

// The cast is unchecked: CreateViewInfo makes this type, and a caller of SetViewInfo has to pass
// it too.
TdxHorizontalRulerViewInfo* TdxHorizontalRulerControl::ViewInfo() const {
  return static_cast<TdxHorizontalRulerViewInfo*>(TdxRulerControlBase::ViewInfo());
}

TdxHorizontalRulerPainter* TdxHorizontalRulerControl::Painter() const {
  return static_cast<TdxHorizontalRulerPainter*>(TdxRulerControlBase::Painter());
}

// Without an element painter a square of 16 scaled pixels is used, which at scale 1.25 is 20 by 20
// pixels before the conversion.
TSize TdxHorizontalRulerControl::CalculateHotZoneSize(const TdxRulerHotZone* AHotZone) const {
  TdxRulerElementPainter* elements = Painter() ? Painter()->ElementPainter() : nullptr;
  if (!elements)
    return PixelsToLayoutUnits(TSize{Scaled(16), Scaled(16)});
  return elements->CalculateHotZoneSize(AHotZone);
}

TSize TdxHorizontalRulerControl::GetTabTypeToggleActiveAreaSize() const {
  return Painter()->GetTabTypeToggleActiveAreaSize();
}

// The skin is looked up only when a painter is made, so a new skin takes effect through
// RecreatePainter.
std::unique_ptr<TdxRulerPainterBase> TdxHorizontalRulerControl::CreatePainter() {
  if (std::shared_ptr<const TdxSkinInfo> skin = SkinInfo())
    return std::make_unique<TdxHorizontalRulerSkinPainter>(this, std::move(skin));
  return std::make_unique<TdxHorizontalRulerPainter>(this);
}

std::unique_ptr<TdxOrientation> TdxHorizontalRulerControl::CreateOrientation() {
  return std::make_unique<TdxHorizontalOrientation>();
}

// The flag tells the shared controller class which ruler it serves; the vertical ruler passes
// false.
std::unique_ptr<TdxRulerMouseController> TdxHorizontalRulerControl::CreateMouseController() {
  return std::make_unique<TdxRulerMouseController>(this, true);
}

// Takes over the section properties from the caller, while paragraph, column and table cell are
// read from the current selection and caret. The paragraph comes from the selection's piece table,
// as its index has no meaning in another one.
std::unique_ptr<TdxHorizontalRulerViewInfo> TdxHorizontalRulerControl::CreateViewInfoCore(
    std::unique_ptr<TdxSectionProperties> ASectionProperties, bool AIsMainPieceTable) {
  TdxDocumentModel* model = DocumentModel();
  auto* pieceTable = static_cast<TdxPieceTable*>(model->Selection()->PieceTable());
  auto* paragraph =
      static_cast<TdxParagraph*>(pieceTable->Paragraphs()->GetItemBase(GetParagraphIndex()));
  int32_t column = 0;
  // The column is looked up only in the main text with a placed caret. Elsewhere it stays 0, and
  // so it does when the caret's column is not found in the page area.
  if (AIsMainPieceTable && IsActive()) {
    TdxDocumentLayoutPosition* position = ActiveView()->CaretPosition()->LayoutPosition();
    const TdxColumnCollection* columns = position->PageArea()->Columns();
    for (int32_t i = 0; i < columns->Count(); ++i)
      if ((*columns)[i] == position->Column())
        column = i;
  }
  return std::make_unique<TdxHorizontalRulerViewInfo>(this, std::move(ASectionProperties),
                                                      paragraph, column, AIsMainPieceTable,
                                                      GetTableCellViewInfo());
}

std::unique_ptr<TdxRulerViewInfoBase> TdxHorizontalRulerControl::CreateViewInfo() {
  return CreateViewInfoCore(std::make_unique<TdxSectionProperties>(GetSection()),
                            IsMainPieceTable());
}

// ---- TdxVerticalRulerControl --------------------------------------------------------------

TdxVerticalRulerControl::TdxVerticalRulerControl(IdxRichEditControl* ARichEditControl,
                                                 IdxRulerWindow* AWindow)
    : TdxRulerControlBase(ARichEditControl, AWindow) {
  Initialize();
}

TdxVerticalRulerControl::~TdxVerticalRulerControl() = default;

bool TdxVerticalRulerControl::IsVisible() const {
  return CalculateRulerVisibility(GetRichEditControl(), false);
}

// A new column or paragraph alone needs no update here. IsActive has to come first, because
// PageChanged reads the layout position that it brings up to date.
bool TdxVerticalRulerControl::IsUpdateRequired() {
  return IsActive() && PageChanged();
}

// The size is worked out in layout units from the height of the ruler's text and converted once at
// the end; it is 0 before there is a view info.
int32_t TdxVerticalRulerControl::GetRulerWidth() const {
  const TdxRulerViewInfoBase* viewInfo = TdxRulerControlBase::ViewInfo();
  if (!viewInfo)
    return 0;
  return LayoutUnitsToPixelsH(Painter()->CalculateTotalRulerSize(viewInfo->TextSize().cy));
}

// Mirrors the horizontal ruler: here the window's origin shifts Y only.
TPoint TdxVerticalRulerControl::GetPhysicalPoint(TPoint APoint) const {
  const TPoint origin = Window()->ViewOrigin();
  return {PixelsToLayoutUnitsH(APoint.X), PixelsToLayoutUnitsV(APoint.Y - origin.Y)};
}

TdxVerticalRulerViewInfo* TdxVerticalRulerControl::ViewInfo() const {
  return static_cast<TdxVerticalRulerViewInfo*>(TdxRulerControlBase::ViewInfo());
}

// Unchecked cast that holds because both painters made by CreatePainter are vertical ones.
TdxVerticalRulerPainter* TdxVerticalRulerControl::Painter() const {
  return static_cast<TdxVerticalRulerPainter*>(TdxRulerControlBase::Painter());
}

std::unique_ptr<TdxRulerPainterBase> TdxVerticalRulerControl::CreatePainter() {
  if (std::shared_ptr<const TdxSkinInfo> skin = SkinInfo())
    return std::make_unique<TdxVerticalRulerSkinPainter>(this, std::move(skin));
  return std::make_unique<TdxVerticalRulerPainter>(this);
}

std::unique_ptr<TdxOrientation> TdxVerticalRulerControl::CreateOrientation() {
  return std::make_unique<TdxVerticalOrientation>();
}

std::unique_ptr<TdxRulerMouseController> TdxVerticalRulerControl::CreateMouseController() {
  return std::make_unique<TdxRulerMouseController>(this, false);
}

std::unique_ptr<TdxVerticalRulerViewInfo> TdxVerticalRulerControl::CreateViewInfoCore(
    std::unique_ptr<TdxSectionProperties> ASectionProperties, bool AIsMainPieceTable) {
  // Every row boundary of the caret's table but its top.
  TdxTableCellViewInfo* cell = GetTableCellViewInfo();
  // Stays empty when the caret or the selection's start is outside a table.
  std::vector<int32_t> positions;
  if (cell && cell->TableViewInfo()) {
    // The anchors are the row boundaries from top to bottom, so three rows have four anchors and
    // give three positions.
    const TdxTableCellVerticalAnchorCollection& anchors = cell->TableViewInfo()->Anchors();
    for (int32_t i = 1; i < anchors.Count(); ++i)
      positions.push_back(anchors.GetItem(i)->VerticalPosition());
  }
  return std::make_unique<TdxVerticalRulerViewInfo>(this, std::move(ASectionProperties),
                                                    AIsMainPieceTable, std::move(positions), cell);
}

// Runs in Initialize and on each update of a visible ruler, so the section and the table are
// looked up again every time.
std::unique_ptr<TdxRulerViewInfoBase> TdxVerticalRulerControl::CreateViewInfo() {
  return CreateViewInfoCore(std::make_unique<TdxSectionProperties>(GetSection()),
                            IsMainPieceTable());
}

} // namespace zendrel
