/*
 * Ties the editor window to its two rulers, its drag feedback lines, its options and views, its
 * export and password events, and its dialogs. Ruler visibility decides ruler size, ArrangeRulers
 * takes that size off the client area, and the update methods reset a ruler and ask for a new
 * layout when its size or visibility no longer fits. Feedback lines are kept as pixel positions,
 * switched on and off by a ruler drag and inverted over the painted client area. Options and views
 * come from the inner control, so their accessors give null when there is none. The dialog methods
 * pass their arguments on to the dialog host made in the constructor.
 */
#include "widgets/CustomRichEditControl.h"

#include "engine/control/spelling/SpellCheckerAdapter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/options/ExporterOptions.h"
#include "engine/server/ServerOptions.h"
#include "engine/units/UIUnit.h"
#include "engine/views/DraftView.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/PrintLayoutView.h"
#include "engine/views/RichEditView.h"
#include "engine/views/SimpleView.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Graphics.h"
#include "widgets/RulerControls.h"

namespace zendrel {

namespace {

// What a view publishes, copied from another view of its kind.
void CopyRichEditViewSettings(TdxRichEditView* ATarget, const TdxRichEditView* ASource) {
  // The view accessors give null when there is no inner control or another kind of view sits at
  // their position, so both ends are tested. Copying a view onto itself is skipped too.
  if (!ATarget || !ASource || ATarget == ASource)
    return;
  ATarget->SetZoomFactor(ASource->ZoomFactor());
  ATarget->SetBackColor(ASource->BackColor());
  ATarget->SetAllowDisplayLineNumbers(ASource->AllowDisplayLineNumbers());
  // The padding is an object of the target view, so its value is set in place and the pointer
  // others may hold to it stays good.
  ATarget->Padding()->SetValue(ASource->Padding()->Value());
}

// A spell checker's dialog finds the published control's adapter by its
// class.
const bool GRichEditSpellCheckerAdapterRegistered = [] {
  // The edit arrives as a bare void*, and the cast back adjusts nothing. The control has more than
  // one base class, so the address handed in must be that of a TdxCustomRichEditControl and not of
  // one of its interfaces.
  TdxSpellCheckerAdapters::Register(typeid(TdxCustomRichEditControl), [](void* AEdit) {
    auto* control = static_cast<TdxCustomRichEditControl*>(AEdit);
    return TdxSpellCheckerRichEditControlAdapter::CreateAdapter(AEdit,
                                                                control->InnerControlObject());
  });
  // The value only gives the constant something to be initialised with; the registering is done
  // while this file's statics are set up, before a control is made by code that runs in main.
  return true;
}();

} // namespace

TdxCustomRichEditControl::TdxCustomRichEditControl(QWidget* AParent)
    : TdxCustomRichEditControl(AParent, CreateEditorInnerControl) {}

// The dialog host is given the control twice, once as the editor interface and once as the widget.
// The casts pick the right base address for each, and both bases are complete by the time members
// are initialised.
TdxCustomRichEditControl::TdxCustomRichEditControl(QWidget* AParent,
                                                   const TInnerControlFactory& AInnerControlFactory)
    : TdxRichEditControlBase(AParent, AInnerControlFactory),
      FDialogHost(std::make_unique<TdxRichEditDialogHost>(static_cast<IdxRichEditControl*>(this),
                                                          static_cast<QWidget*>(this))) {
  // The vertical ruler first, so the horizontal one lies over their
  // common corner.
  FVerticalRuler = new TdxVerticalRichEditRuler(this);
  FHorizontalRuler = new TdxHorizontalRichEditRuler(this);
  // Without an inner control the ruler widgets exist but get no inner ruler here, which is why the
  // methods below test Ruler() as well as the widget pointer.
  if (InnerControlObject()) {
    FVerticalRuler->CreateRuler();
    FHorizontalRuler->CreateRuler();
  }
  // Both start hidden, and ArrangeRulers shows those with a size above 0. Virtual calls made
  // during this constructor reach this class's versions, so a derived class's visibility rule does
  // not count until a later layout.
  FVerticalRuler->setVisible(false);
  FHorizontalRuler->setVisible(false);
  PerformLayout();
}

TdxCustomRichEditControl::~TdxCustomRichEditControl() {
  // The rulers go before the inner control they read.
  FHorizontalRuler->DestroyRuler();
  FVerticalRuler->DestroyRuler();
}

// ---- Rulers ------------------------------------------------------------------------------

bool TdxCustomRichEditControl::CalculateHorizontalRulerVisibility() {
  // The second argument picks the ruler: true for the horizontal one, false for the vertical.
  // Being virtual, this is the place to change the rule, since size, arrangement and updates all
  // ask it.
  return CalculateRulerVisibility(this, true);
}

bool TdxCustomRichEditControl::CalculateVerticalRulerVisibility() {
  return CalculateRulerVisibility(this, false);
}

// Gives 0 for a missing or hidden ruler, so callers can use the result as the room to reserve
// without testing visibility. A ruler that measures 25 but should not be shown reports 0, and the
// view starts at the top edge.
int32_t TdxCustomRichEditControl::GetHorizontalRulerHeight() {
  TdxRulerControlBase* ruler = FHorizontalRuler ? FHorizontalRuler->Ruler() : nullptr;
  return ruler && CalculateHorizontalRulerVisibility() ? ruler->GetRulerHeight() : 0;
}

int32_t TdxCustomRichEditControl::GetVerticalRulerWidth() {
  TdxRulerControlBase* ruler = FVerticalRuler ? FVerticalRuler->Ruler() : nullptr;
  return ruler && CalculateVerticalRulerVisibility() ? ruler->GetRulerWidth() : 0;
}

// Places both rulers along the edges and hands back what is left for the view. With bounds from 0,
// 0 and 800 by 600, h = 25 and w = 20, the horizontal ruler gets 800 by 25, the vertical one 20 by
// 600, and the bounds return with Top 25 and Left 20. The right and bottom edges stay where they
// were.
void TdxCustomRichEditControl::ArrangeRulers(TRect& AClientBounds) {
  if (!FHorizontalRuler || !FVerticalRuler)
    return;
  const int32_t h = GetHorizontalRulerHeight();
  const int32_t w = GetVerticalRulerWidth();
  // Each ruler measures its marks against the view's place: when one comes,
  // goes or changes its size, the view moves and both measure again.
  const bool moved = FHorizontalRuler->isVisible() != (h > 0) ||
                     FVerticalRuler->isVisible() != (w > 0) || FHorizontalRuler->height() != h ||
                     FVerticalRuler->width() != w;
  // The comparison with the old sizes has to come before these calls; after them the widgets
  // already have the new height and width, and a change of size would go unnoticed.
  FHorizontalRuler->setGeometry(AClientBounds.Left, AClientBounds.Top, AClientBounds.Width(), h);
  FVerticalRuler->setGeometry(AClientBounds.Left, AClientBounds.Top, w, AClientBounds.Height());
  FHorizontalRuler->setVisible(h > 0);
  FVerticalRuler->setVisible(w > 0);
  // Qt reports a widget as not visible while an ancestor is hidden, so in a window not yet shown
  // this loop resets nothing.
  if (moved)
    for (TdxCustomRichEditRulerControl* ruler :
         std::initializer_list<TdxCustomRichEditRulerControl*>{FHorizontalRuler, FVerticalRuler})
      if (ruler->isVisible() && ruler->Ruler())
        ruler->Ruler()->Reset();
  // The bounds shrink last because both rulers are placed against the full area and share the
  // corner.
  AClientBounds.Top += h;
  AClientBounds.Left += w;
}

// Resets the ruler without asking whether it is out of date; that test is left to the callers.
// PerformLayout is called only when the outcome affects the view's place, so a plain change of
// marks costs no layout.
void TdxCustomRichEditControl::UpdateHorizontalRulerCore() {
  TdxRulerControlBase* ruler = FHorizontalRuler ? FHorizontalRuler->Ruler() : nullptr;
  if (!ruler)
    return;
  const bool visible = CalculateHorizontalRulerVisibility();
  // Read before Reset, which may change what the ruler measures. If it gives 25 here and 30
  // afterwards, the test below asks for a layout. The widget's own height is compared as well, for
  // a measure that had already changed before this call.
  const int32_t height = GetHorizontalRulerHeight();
  if (visible)
    ruler->Reset();
  // A ruler that appears, goes or changes its height moves the view.
  if (visible != FHorizontalRuler->isVisible() || GetHorizontalRulerHeight() != height ||
      (visible && FHorizontalRuler->height() != height))
    PerformLayout();
}

// The same steps as for the horizontal ruler, with width in place of height. A change to one of
// the two methods normally belongs in the other.
void TdxCustomRichEditControl::UpdateVerticalRulerCore() {
  TdxRulerControlBase* ruler = FVerticalRuler ? FVerticalRuler->Ruler() : nullptr;
  if (!ruler)
    return;
  const bool visible = CalculateVerticalRulerVisibility();
  const int32_t width = GetVerticalRulerWidth();
  if (visible)
    ruler->Reset();
  // While the ruler is hidden its width reads 0 both times and the third test is skipped, so a
  // hidden ruler that stays hidden causes no layout.
  if (visible != FVerticalRuler->isVisible() || GetVerticalRulerWidth() != width ||
      (visible && FVerticalRuler->width() != width))
    PerformLayout();
}

// Goes on for one of three reasons: the ruler asks for an update, it finds its document changed,
// or its visibility should differ from the widget's. UpdateRulers tests only the first and
// UpdateStaleRulers only the second, while UpdateBothRulers tests none.
void TdxCustomRichEditControl::UpdateHorizontalRuler() {
  TdxRulerControlBase* ruler = FHorizontalRuler ? FHorizontalRuler->Ruler() : nullptr;
  if (ruler && (ruler->IsUpdateRequired() || ruler->DocumentChanged() ||
                CalculateHorizontalRulerVisibility() != FHorizontalRuler->isVisible()))
    UpdateHorizontalRulerCore();
}

void TdxCustomRichEditControl::UpdateVerticalRuler() {
  TdxRulerControlBase* ruler = FVerticalRuler ? FVerticalRuler->Ruler() : nullptr;
  if (ruler && (ruler->IsUpdateRequired() || ruler->DocumentChanged() ||
                CalculateVerticalRulerVisibility() != FVerticalRuler->isVisible()))
    UpdateVerticalRulerCore();
}

void TdxCustomRichEditControl::UpdateBothRulers() {
  UpdateHorizontalRulerCore();
  UpdateVerticalRulerCore();
}

void TdxCustomRichEditControl::UpdateRulers() {
  if (FHorizontalRuler && FHorizontalRuler->Ruler() &&
      FHorizontalRuler->Ruler()->IsUpdateRequired())
    UpdateHorizontalRulerCore();
  // Asked only after the horizontal ruler is done, since a layout made there may have reset this
  // ruler already.
  if (FVerticalRuler && FVerticalRuler->Ruler() && FVerticalRuler->Ruler()->IsUpdateRequired())
    UpdateVerticalRulerCore();
}

// Looks only at whether the rulers' document has changed, so a resize that leaves it alone does
// not rebuild them here.
void TdxCustomRichEditControl::UpdateStaleRulers() {
  if (FHorizontalRuler && FHorizontalRuler->Ruler() && FHorizontalRuler->Ruler()->DocumentChanged())
    UpdateHorizontalRulerCore();
  if (FVerticalRuler && FVerticalRuler->Ruler() && FVerticalRuler->Ruler()->DocumentChanged())
    UpdateVerticalRulerCore();
}

void TdxCustomRichEditControl::Resize() {
  // The base resizes first, so that rulers rebuilt afterwards measure against the view's new
  // state.
  TdxRichEditControlBase::Resize();
  UpdateStaleRulers();
}

void TdxCustomRichEditControl::ResizeCore() {
  TdxRichEditControlBase::ResizeCore();
  UpdateStaleRulers();
}

// The base prepares the view before the rulers take new painters. The casts in the list are needed
// because the two pointers have different types, and a braced list in a range loop must have one.
void TdxCustomRichEditControl::PrepareActiveView(TdxRichEditView* AView) {
  TdxRichEditControlBase::PrepareActiveView(AView);
  for (TdxCustomRichEditRulerControl* ruler :
       {static_cast<TdxCustomRichEditRulerControl*>(FHorizontalRuler),
        static_cast<TdxCustomRichEditRulerControl*>(FVerticalRuler)})
    if (ruler && ruler->Ruler()) {
      ruler->Ruler()->RecreatePainter();
      // A new skin's painter shows at once.
      ruler->Ruler()->Repaint();
    }
}

void TdxCustomRichEditControl::AfterLookAndFeelChanged() {
  // A new look may change the rulers' paddings, and so their view infos
  // and heights: they are rebuilt before the client area is arranged.
  for (TdxCustomRichEditRulerControl* ruler :
       {static_cast<TdxCustomRichEditRulerControl*>(FHorizontalRuler),
        static_cast<TdxCustomRichEditRulerControl*>(FVerticalRuler)})
    if (ruler && ruler->Ruler())
      ruler->Ruler()->OnLookAndFeelChanged();
  // The view's turn comes after the rulers'. Its painters are made anew and its visible area is
  // formatted before PerformLayout, and the redraw comes last so that it shows the final
  // arrangement.
  if (TdxRichEditView* view = InnerControlObject() ? InnerControlObject()->ActiveView() : nullptr) {
    RecreateViewPainters(view);
    view->EnforceFormattingCompleteForVisibleArea();
  }
  PerformLayout(true, true);
  RedrawAll();
}

// Adds to the base's redraw only for the Transforms action, and not while updates are locked. The
// calls to update() queue a paint event instead of painting at once, so several in a row can be
// merged by Qt.
void TdxCustomRichEditControl::RedrawWithAction(TdxRefreshAction AAction) {
  TdxRichEditControlBase::RedrawWithAction(AAction);
  if (AAction != TdxRefreshAction::Transforms || IsUpdateLocked())
    return;
  for (TdxCustomRichEditRulerControl* ruler :
       {static_cast<TdxCustomRichEditRulerControl*>(FHorizontalRuler),
        static_cast<TdxCustomRichEditRulerControl*>(FVerticalRuler)})
    if (ruler && ruler->Ruler() && ruler->Ruler()->IsVisible())
      ruler->update();
  update();
}

// Keeps at most one entry for a position, because a second call with the same value removes the
// first. From {120}, toggling 120 gives an empty list and then toggling 130 gives {130}; a drag
// therefore moves a line by drawing it at the old place and then at the new.
void TdxCustomRichEditControl::ToggleLine(std::vector<int32_t>& ALines, int32_t AValue) {
  // A line drawn again at its place goes away.
  if (auto it = std::find(ALines.begin(), ALines.end(), AValue); it != ALines.end())
    ALines.erase(it);
  else
    ALines.push_back(AValue);
  update();
}

// Takes a position within a page, turns it into the view's physical layout units, then into
// pixels, and adds the view's left edge. If the conversion gives 96.7 and the view starts at 20,
// the line is kept at 116. The fraction is cut off, and the call that removes the line must arrive
// at the same pixel.
void TdxCustomRichEditControl::DrawReversibleVerticalLine(int32_t AX,
                                                          const TdxPageViewInfo* APageViewInfo) {
  TdxRichEditView* view = InnerControlObject() ? InnerControlObject()->ActiveView() : nullptr;
  if (!view || !APageViewInfo)
    return;
  const TPoint physical = view->CreatePhysicalPoint(APageViewInfo, TPoint{AX, 0});
  const TdxDocumentLayoutUnitConverter* converter = DocumentModel()->LayoutUnitConverter();
  ToggleLine(FRulerVerticalLines,
             ViewPixelArea().Left +
                 static_cast<int32_t>(converter->LayoutUnitsToPixelsF(physical.X, DpiX())));
}

// The counterpart for lines across the view: only Y is used, and the view's top edge is added.
// Without an active view or a page nothing is toggled.
void TdxCustomRichEditControl::DrawReversibleHorizontalLine(int32_t AY,
                                                            const TdxPageViewInfo* APageViewInfo) {
  TdxRichEditView* view = InnerControlObject() ? InnerControlObject()->ActiveView() : nullptr;
  if (!view || !APageViewInfo)
    return;
  const TPoint physical = view->CreatePhysicalPoint(APageViewInfo, TPoint{0, AY});
  const TdxDocumentLayoutUnitConverter* converter = DocumentModel()->LayoutUnitConverter();
  ToggleLine(FRulerHorizontalLines,
             ViewPixelArea().Top +
                 static_cast<int32_t>(converter->LayoutUnitsToPixelsF(physical.Y, DpiX())));
}

void TdxCustomRichEditControl::PaintClientArea(TdxGraphics* AGraphics) {
  // The base paints first because the lines are made by inverting what is already there; painted
  // earlier, they would be covered.
  TdxRichEditControlBase::PaintClientArea(AGraphics);
  const TRect& view = ViewPixelArea();
  // A kept x of 116 becomes a strip from 116 to 117 over the full height of the view, so a line is
  // one pixel wide and stays out of the rulers.
  for (int32_t x : FRulerVerticalLines)
    AGraphics->InvertRectangle(
        TdxRectF{float(x), float(view.Top), float(x + 1), float(view.Bottom)});
  for (int32_t y : FRulerHorizontalLines)
    AGraphics->InvertRectangle(
        TdxRectF{float(view.Left), float(y), float(view.Right), float(y + 1)});
}

// The cast is not checked at run time. A factory passed to the constructor must therefore make an
// inner control whose options are TdxRichEditControlOptions.
TdxRichEditControlOptions* TdxCustomRichEditControl::Options() const {
  return InnerControlObject()
             ? static_cast<TdxRichEditControlOptions*>(InnerControlObject()->Options())
             : nullptr;
}

// Values are copied into the existing options, so pointers from Options() remain valid and the
// caller keeps its own object. Null, or a control without options, changes nothing.
void TdxCustomRichEditControl::SetOptions(const TdxRichEditControlOptions* AValue) {
  if (Options() && AValue)
    Options()->Assign(AValue);
}

TdxRichEditCustomViewRepository* TdxCustomRichEditControl::Views() const {
  return InnerControlObject() ? InnerControlObject()->Views() : nullptr;
}

// The position in the repository picks the view and the dynamic cast confirms its kind, so a
// different view at position 0 gives null here and not a wrongly typed pointer. The simple and
// draft views work alike at positions 1 and 2.
TdxPrintLayoutView* TdxCustomRichEditControl::PrintLayoutView() const {
  return Views() ? dynamic_cast<TdxPrintLayoutView*>(Views()->GetView(0)) : nullptr;
}

// A null source is ignored, and only the settings listed in CopyRichEditViewSettings are taken
// over; a new published setting has to be added there to be copied.
void TdxCustomRichEditControl::SetPrintLayoutView(const TdxPrintLayoutView* AValue) {
  CopyRichEditViewSettings(PrintLayoutView(), AValue);
}

TdxSimpleView* TdxCustomRichEditControl::SimpleView() const {
  return Views() ? dynamic_cast<TdxSimpleView*>(Views()->GetView(1)) : nullptr;
}

void TdxCustomRichEditControl::SetSimpleView(const TdxSimpleView* AValue) {
  CopyRichEditViewSettings(SimpleView(), AValue);
}

TdxDraftView* TdxCustomRichEditControl::DraftView() const {
  return Views() ? dynamic_cast<TdxDraftView*>(Views()->GetView(2)) : nullptr;
}

void TdxCustomRichEditControl::SetDraftView(const TdxDraftView* AValue) {
  CopyRichEditViewSettings(DraftView(), AValue);
}

TdxRichEditViewType TdxCustomRichEditControl::ActiveViewType() const {
  return InnerControlObject()->ActiveViewType();
}

void TdxCustomRichEditControl::SetActiveViewType(TdxRichEditViewType AValue) {
  InnerControlObject()->SetActiveViewType(AValue);
}

void TdxCustomRichEditControl::SetMeasurementUnit(TdxRichEditDocumentUnit AValue) {
  if (InnerControlObject())
    InnerControlObject()->SetMeasurementUnit(AValue);
}

void TdxCustomRichEditControl::SetReadOnly(bool AValue) {
  if (InnerControlObject())
    InnerControlObject()->SetReadOnly(AValue);
}

// Lets handlers change the target address before an export. They work on a local string, which is
// written back once they have all run.
void TdxCustomRichEditControl::RaiseBeforeExport(TdxBeforeExportEventArgs& AArgs) {
  if (FOnBeforeExport.Empty() || !AArgs.Options())
    return;
  String uri = AArgs.Options()->TargetUri();
  // The sender reaches handlers as void* made from an IdxRichEditControl pointer. They must cast
  // it back to that interface first, since the control's own address may differ.
  FOnBeforeExport.Invoke(static_cast<IdxRichEditControl*>(this), AArgs.Format(), uri);
  AArgs.Options()->SetTargetUri(uri);
}

// The result tells whether a handler dealt with the request. It is false without handlers and
// stays false unless one sets the flag, even if the password text was changed.
bool TdxCustomRichEditControl::RaiseDocumentEncryptionQueryPassword(String& APassword) {
  if (FOnDocumentEncryptionQueryPassword.Empty())
    return false;
  bool handled = false;
  FOnDocumentEncryptionQueryPassword.Invoke(static_cast<IdxRichEditControl*>(this), APassword,
                                            handled);
  return handled;
}

bool TdxCustomRichEditControl::ShowQueryPasswordForm(String& APassword) {
  // The qualified name is needed: inside the class the member of the same name hides the free
  // function that shows the form.
  return zendrel::ShowQueryPasswordForm(0, APassword, String(), nullptr);
}

// The dialog host is made in the constructor and never replaced here, so this method and those
// after it use it without a null test.
void TdxCustomRichEditControl::ShowBookmarkForm() {
  FDialogHost->ShowBookmarkForm();
}

void TdxCustomRichEditControl::ShowFindForm() {
  FDialogHost->ShowFindForm();
}

void TdxCustomRichEditControl::ShowReplaceForm() {
  FDialogHost->ShowReplaceForm();
}

// The callback and its data are handed through unchanged and not kept by the control. The same
// holds for the other dialogs that take a callback.
void TdxCustomRichEditControl::ShowNumberingListForm(
    const std::vector<TdxParagraph*>& AParagraphs,
    const TdxShowNumberingListFormCallback& ACallback, void* ACallbackData) {
  FDialogHost->ShowNumberingListForm(AParagraphs, ACallback, ACallbackData);
}

void TdxCustomRichEditControl::ShowEditStyleForm(TdxParagraphStyle* AParagraphStyle, int32_t AIndex,
                                                 const TdxShowEditStyleFormCallback& ACallback) {
  FDialogHost->ShowEditStyleForm(AParagraphStyle, AIndex, ACallback);
}

// The style's type selects between this overload and the one for paragraph styles, so a bare
// nullptr as the style would be ambiguous.
void TdxCustomRichEditControl::ShowEditStyleForm(TdxCharacterStyle* ACharacterStyle, int32_t AIndex,
                                                 const TdxShowEditStyleFormCallback& ACallback) {
  FDialogHost->ShowEditStyleForm(ACharacterStyle, AIndex, ACallback);
}

void TdxCustomRichEditControl::ShowTableStyleForm(TdxTableStyle* AStyle) {
  FDialogHost->ShowTableStyleForm(AStyle);
}

void TdxCustomRichEditControl::ShowParagraphForm(TdxMergedParagraphProperties* AProperties,
                                                 const TdxShowParagraphFormCallback& ACallback,
                                                 void* ACallbackData) {
  FDialogHost->ShowParagraphForm(AProperties, ACallback, ACallbackData);
}

void TdxCustomRichEditControl::ShowFontForm(TdxMergedCharacterProperties* AProperties,
                                            const TdxShowFontFormCallback& ACallback,
                                            void* ACallbackData) {
  FDialogHost->ShowFontForm(AProperties, ACallback, ACallbackData);
}

// Unlike most of its neighbours, this one passes on a command state as its last argument and not a
// void* of callback data.
void TdxCustomRichEditControl::ShowTabsForm(TdxTabFormattingInfo* ATabInfo,
                                            int32_t ADefaultTabWidth,
                                            const TdxShowTabsFormCallback& ACallback,
                                            IdxCommandUIState* AState) {
  FDialogHost->ShowTabsForm(ATabInfo, ADefaultTabWidth, ACallback, AState);
}

void TdxCustomRichEditControl::ShowHyperlinkForm(TdxHyperlinkInfo* AHyperlinkInfo,
                                                 TdxRunInfo* ARunInfo, const String& ATitle,
                                                 const TdxShowHyperlinkFormCallback& ACallback) {
  FDialogHost->ShowHyperlinkForm(AHyperlinkInfo, ARunInfo, ATitle, ACallback);
}

void TdxCustomRichEditControl::ShowSymbolForm(const TdxSymbolProperties& ASymbolProperties,
                                              const TdxShowSymbolFormCallback& ACallback,
                                              void* ACallbackData) {
  FDialogHost->ShowSymbolForm(ASymbolProperties, ACallback, ACallbackData);
}

void TdxCustomRichEditControl::ShowInsertMergeFieldForm() {
  FDialogHost->ShowInsertMergeFieldForm();
}

void TdxCustomRichEditControl::ShowInsertTableForm(const TdxCreateTableParameters& AParameters,
                                                   const TdxShowInsertTableFormCallback& ACallback,
                                                   void* ACallbackData) {
  FDialogHost->ShowInsertTableForm(AParameters, ACallback, ACallbackData);
}

void TdxCustomRichEditControl::ShowInsertTableCellsForm(
    const TdxTableCellsParameters& AParameters, const TdxShowTableCellsFormCallback& ACallback,
    void* ACallbackData) {
  FDialogHost->ShowInsertTableCellsForm(AParameters, ACallback, ACallbackData);
}

// Takes the same parameter and callback types as the form for inserting cells, so the compiler
// will not notice if the two are mixed up.
void TdxCustomRichEditControl::ShowDeleteTableCellsForm(
    const TdxTableCellsParameters& AParameters, const TdxShowTableCellsFormCallback& ACallback,
    void* ACallbackData) {
  FDialogHost->ShowDeleteTableCellsForm(AParameters, ACallback, ACallbackData);
}

void TdxCustomRichEditControl::ShowSplitTableCellsForm(
    const TdxSplitTableCellsParameters& AParameters,
    const TdxShowSplitTableCellsFormCallback& ACallback, void* ACallbackData) {
  FDialogHost->ShowSplitTableCellsForm(AParameters, ACallback, ACallbackData);
}

void TdxCustomRichEditControl::ShowRangeEditingPermissionsForm() {
  FDialogHost->ShowRangeEditingPermissionsForm();
}

// This form and the two protection forms below share one signature. Only the host method named in
// the body decides which is shown, so check that name when editing them.
void TdxCustomRichEditControl::ShowDocumentEncryptQueryNewPasswordForm(
    const String& APassword, const TdxPasswordFormCallback& ACallback) {
  FDialogHost->ShowDocumentEncryptQueryNewPasswordForm(APassword, ACallback);
}

void TdxCustomRichEditControl::ShowDocumentProtectionQueryNewPasswordForm(
    const String& APassword, const TdxPasswordFormCallback& ACallback) {
  FDialogHost->ShowDocumentProtectionQueryNewPasswordForm(APassword, ACallback);
}

void TdxCustomRichEditControl::ShowDocumentProtectionQueryPasswordForm(
    const String& APassword, const TdxPasswordFormCallback& ACallback) {
  FDialogHost->ShowDocumentProtectionQueryPasswordForm(APassword, ACallback);
}

void TdxCustomRichEditControl::ShowLineNumberingForm(
    TdxLineNumberingInfo* AInfo, const TdxShowLineNumberingFormCallback& ACallback,
    void* ACallbackData) {
  FDialogHost->ShowLineNumberingForm(AInfo, ACallback, ACallbackData);
}

// The initial tab page goes through as well, so the caller decides where the form opens.
void TdxCustomRichEditControl::ShowPageSetupForm(TdxPageSetupInfo* AInfo,
                                                 const TdxShowPageSetupFormCallback& ACallback,
                                                 void* ACallbackData,
                                                 TdxPageSetupFormInitialTabPage AInitialTabPage) {
  FDialogHost->ShowPageSetupForm(AInfo, ACallback, ACallbackData, AInitialTabPage);
}

void TdxCustomRichEditControl::ShowColumnsSetupForm(
    TdxColumnsInfoUI* AColumnsInfo, const TdxShowColumnsSetupFormCallback& ACallback,
    void* ACallbackData) {
  FDialogHost->ShowColumnsSetupForm(AColumnsInfo, ACallback, ACallbackData);
}

void TdxCustomRichEditControl::ShowTablePropertiesForm(TdxSelectedCellsCollection* ASelectedCells) {
  FDialogHost->ShowTablePropertiesForm(ASelectedCells);
}

void TdxCustomRichEditControl::ShowFloatingInlineObjectLayoutOptionsForm(
    const TdxFloatingInlineObjectParameters& AParameters,
    const TdxShowFloatingInlineObjectLayoutOptionsFormCallback& ACallback, void* ACallbackData) {
  FDialogHost->ShowFloatingInlineObjectLayoutOptionsForm(AParameters, ACallback, ACallbackData);
}

// The owner is an untyped pointer passed on as it is; nothing here looks at it.
void TdxCustomRichEditControl::ShowTableOptionsForm(TdxTable* ATable, void* AOwner) {
  FDialogHost->ShowTableOptionsForm(ATable, AOwner);
}

void TdxCustomRichEditControl::ShowMergeDatabaseRecordsForm(
    const TdxMergeRecordsParameters& AParameters,
    const TdxShowMergeDatabaseRecordsFormCallback& ACallback) {
  FDialogHost->ShowMergeDatabaseRecordsForm(AParameters, ACallback);
}

void TdxCustomRichEditControl::ShowTOCForm(TdxTocField* AField) {
  FDialogHost->ShowTOCForm(AField);
}

} // namespace zendrel
