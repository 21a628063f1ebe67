/*
 * Turns drags, clicks and double clicks on the ruler marks into changes of tabs, indents, section
 * columns, page margins, table borders and row heights. A zone is activated by a mouse button,
 * follows the pointer in OnMove and changes the document in Commit through commands or model
 * properties. Most marks only move their own bounds meanwhile; the section resizers also rebuild
 * the control's view info at every move as a preview. Positions are zoomed layout units of the
 * ruler, so code that needs page or model distances divides by the zoom first. Disabled clones,
 * put into the view info's zone list, stay behind as ghosts.
 */
#include "engine/control/rulers/RulerHotZones.h"

#include <algorithm>
#include <cmath>

#include "engine/commands/ColumnSizeCommands.h"
#include "engine/commands/EnhancedSelectionManager.h"
#include "engine/commands/MultiCommand.h"
#include "engine/commands/ParagraphCommands.h"
#include "engine/commands/ShowFormCommands.h"
#include "engine/commands/TabKeyCommand.h"
#include "engine/commands/TableColumnBoundaryCommand.h"
#include "engine/commands/TableSelectionCommands.h"
#include "engine/commands/VirtualTableColumn.h"
#include "engine/control/InnerControl.h"
#include "engine/control/rulers/RulerControl.h"
#include "engine/control/rulers/RulerGeometry.h"
#include "engine/control/rulers/RulerMouseHandler.h"
#include "engine/control/rulers/RulerPainters.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/layout/Page.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/RichEditControl.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/sections/Section.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableProperties.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/PageViewInfo.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

using namespace ruler;

namespace {

TRect MovedTo(const TRect& ARect, int32_t ALeft) {
  return RectOf(ALeft, ARect.Top, ARect.Width(), ARect.Height());
}

// Runs a command that lives only for this call; what follows the control goes to the command's
// constructor in the order given.
template <class TCommand, class... TArgs>
void ExecuteCommand(IdxRichEditControl* AControl, TArgs&&... AArgs) {
  TCommand command(AControl, std::forward<TArgs>(AArgs)...);
  command.Execute();
}

} // namespace

// ---- TdxRulerHotZone ---------------------------------------------------------------------------

TdxRichEditCursors TdxRulerHotZone::Cursor() const {
  return TdxRichEditCursors::Default;
}

IdxRichEditControl* TdxRulerHotZone::RichEditControl() const {
  return FControl->GetRichEditControl();
}
TdxDocumentModel* TdxRulerHotZone::GetDocumentModel() const {
  return FControl->DocumentModel();
}
// Asks the control for its present view info. During a section drag that is the rebuilt one, not
// the one whose list this zone came from, and the resizers rely on it to measure from the latest
// column edges.
TdxRulerViewInfoBase* TdxRulerHotZone::GetViewInfo() const {
  return FControl->ViewInfo();
}
const TRect& TdxRulerHotZone::GetClientBounds() const {
  return GetViewInfo()->ClientBounds();
}
float TdxRulerHotZone::GetZoomFactor() const {
  return FControl->ZoomFactor();
}

// Keeps the pixel bounds in step with the layout bounds. Equal bounds return early, so the pixel
// bounds are not computed again in that case.
void TdxRulerHotZone::SetBounds(const TRect& AValue) {
  if (AValue == FBounds)
    return;
  FBounds = AValue;
  FDisplayBounds = FControl->LayoutUnitsToPixels(AValue);
}

// The set of buttons must be exactly the left one: left and right held together do not activate
// the zone.
bool TdxRulerHotZone::CanActivate(const TdxMouseEventArgs& AArgs) const {
  return AArgs.Buttons == TdxMouseButtons{TdxMouseButton::Left};
}

// The constructors called by CreateEmptyClone may shift the bounds they get or place the mark by
// its stored value. Setting the bounds again afterwards puts the copy exactly where this zone is
// now.
std::shared_ptr<TdxRulerHotZone> TdxRulerHotZone::Clone() const {
  std::shared_ptr<TdxRulerHotZone> clone = CreateEmptyClone();
  clone->SetBounds(FBounds);
  return clone;
}

// Leaves a disabled copy at the present place. Earlier disabled zones of the same kind are erased
// first, so repeated drags do not pile up ghosts, while enabled zones of that kind stay. The ghost
// goes to the front of the list, ahead of the live zones.
void TdxRulerHotZone::AddFakeHotZone() {
  std::shared_ptr<TdxRulerHotZone> ghost = Clone();
  ghost->SetEnabled(false);
  TdxRulerHotZoneList& zones = GetViewInfo()->HotZones();
  std::erase_if(zones, [&](const std::shared_ptr<TdxRulerHotZone>& AZone) {
    return AZone->Kind() == Kind() && !AZone->Enabled();
  });
  zones.insert(zones.begin(), ghost);
}

// The drag state is handed to a state that begins the drag, and the controller switches to that
// one first. shared_from_this needs the zone to be owned by a shared_ptr, so a zone on the stack
// must not be activated.
void TdxRulerHotZone::Activate(TdxRulerMouseController* AHandler, TPoint AMousePosition) {
  auto drag = std::make_shared<TdxDragAndDropMouseHandlerState>(AHandler, shared_from_this(),
                                                                AMousePosition);
  AHandler->SwitchState(std::make_shared<TdxBeginDragHotZoneMouseDragHelperState>(
      AHandler, drag, AMousePosition, shared_from_this()));
}

// ---- TdxHorizontalRulerHotZone ---------------------------------------------------------------

TdxHorizontalRulerControl* TdxHorizontalRulerHotZone::HorizontalRulerControl() const {
  return static_cast<TdxHorizontalRulerControl*>(RulerControl());
}

TdxHorizontalRulerViewInfo* TdxHorizontalRulerHotZone::GetHorizontalViewInfo() const {
  return HorizontalRulerControl()->ViewInfo();
}

TSize TdxHorizontalRulerHotZone::GetHotZoneSize() const {
  return HorizontalRulerControl()->CalculateHotZoneSize(this);
}

// Converts a ruler position to an unzoomed distance from the left edge of the current active area.
// With that edge at 100 and a zoom of 1.5, position 250 gives 100; positions left of the edge give
// negative distances, truncated toward zero.
int32_t TdxHorizontalRulerHotZone::GetLayoutOffset(int32_t AX) const {
  return static_cast<int32_t>(
      std::trunc((AX - GetViewInfo()->CurrentActiveArea().Left) / GetZoomFactor()));
}

// The same distance taken from the right edge, positive to its left: with that edge at 400 and a
// zoom of 2, position 300 gives 50.
int32_t TdxHorizontalRulerHotZone::GetLayoutOffsetFromEnd(int32_t AX) const {
  return static_cast<int32_t>(
      std::trunc((GetViewInfo()->CurrentActiveArea().Right - AX) / GetZoomFactor()));
}

int32_t
TdxHorizontalRulerHotZone::GetVisualFeedbackValue(TPoint AMousePosition,
                                                  const TdxPageViewInfo* APageViewInfo) const {
  // The ruler starts at the page's left edge: a ruler position divided by
  // the zoom is a page coordinate.
  if (!APageViewInfo)
    return 0;
  return static_cast<int32_t>(std::trunc(AMousePosition.X / GetZoomFactor()));
}

// ALeft is the exact position on the ruler, not the picture's edge. It is stored as the left edge
// first because CalculateBounds takes its anchor from there: a centred picture 10 wide placed at
// 200 ends with its left edge at 195. Feeding already shifted bounds to CalculateBounds would
// shift them again.
void TdxHorizontalRulerHotZone::PlaceAt(int32_t ALeft) {
  SetBounds(MovedTo(Bounds(), ALeft));
  SetBounds(CalculateBounds(Bounds()));
}

// ---- Empty -----------------------------------------------------------------------------------

TdxEmptyHorizontalRulerHotZone::TdxEmptyHorizontalRulerHotZone(TdxRulerControlBase* AControl,
                                                               const TRect& ABounds)
    : TdxHorizontalRulerHotZone(AControl) {
  SetBounds(CalculateBounds(ABounds));
}

// Keeps the given left edge and stands on the bottom of the client area. As nothing is shifted
// sideways, the clone can pass its bounds through here again without moving.
TRect TdxEmptyHorizontalRulerHotZone::CalculateBounds(const TRect& ABounds) const {
  const TSize size = GetHotZoneSize();
  return RectOf(ABounds.Left, GetClientBounds().Bottom - size.cy, size.cx, size.cy);
}

std::shared_ptr<TdxRulerHotZone> TdxEmptyHorizontalRulerHotZone::CreateEmptyClone() const {
  return std::make_shared<TdxEmptyHorizontalRulerHotZone>(RulerControl(), Bounds());
}

// ---- Tab stops -------------------------------------------------------------------------------

TdxTabHotZone::TdxTabHotZone(TdxRulerControlBase* AControl, const TRect& ABounds,
                             const TdxTabInfo& ATabInfo)
    : TdxHorizontalRulerHotZone(AControl), FOldTabInfo(ATabInfo), FTabInfo(ATabInfo) {
  SetBounds(ABounds);
}

// Use this for a tab at a ruler position: the constructor stores bounds as they come. Clones call
// the constructor directly because their bounds are already shifted; a second CalculateBounds
// would move a right tab by another full width.
std::shared_ptr<TdxTabHotZone> TdxTabHotZone::Create(TdxRulerControlBase* AControl,
                                                     const TRect& ABounds,
                                                     const TdxTabInfo& ATabInfo) {
  auto zone = std::make_shared<TdxTabHotZone>(AControl, ABounds, ATabInfo);
  zone->SetBounds(zone->CalculateBounds(ABounds));
  return zone;
}

// Follows the tab's alignment, so a ghost only replaces a ghost of the same alignment. The default
// branch makes a left tab of whatever the three cases do not name.
TdxRulerHotZoneKind TdxTabHotZone::Kind() const {
  switch (FTabInfo.Alignment()) {
  case TdxRichEditTabAlignmentType::Right:
    return TdxRulerHotZoneKind::RightTab;
  case TdxRichEditTabAlignmentType::Center:
    return TdxRulerHotZoneKind::CenterTab;
  case TdxRichEditTabAlignmentType::Decimal:
    return TdxRulerHotZoneKind::DecimalTab;
  default:
    return TdxRulerHotZoneKind::LeftTab;
  }
}

// Lines up the picture with the tab position by alignment. For position 300 and a picture 12 wide,
// the left edge is 300 for a left tab, 288 for a right tab and 294 for a centre or decimal tab.
TRect TdxTabHotZone::CalculateBounds(const TRect& ABounds) const {
  const TSize size = GetHotZoneSize();
  int32_t left = ABounds.Left;
  if (Kind() == TdxRulerHotZoneKind::RightTab)
    left -= size.cx;
  else if (Kind() != TdxRulerHotZoneKind::LeftTab)
    left -= size.cx / 2;
  return RectOf(left, GetClientBounds().Bottom - size.cy, size.cx, size.cy);
}

// TdxTabInfo is built afresh with the new position, while alignment, leader and deleted flag come
// from the old tab. The mark is placed with the table cell's indent added to the ruler position.
void TdxTabHotZone::SetNewValue(int32_t APosition) {
  FTabInfo = TdxTabInfo(APosition, FOldTabInfo.Alignment(), FOldTabInfo.Leader(),
                        FOldTabInfo.Deleted(), false);
  TdxHorizontalRulerViewInfo* viewInfo = GetHorizontalViewInfo();
  PlaceAt(viewInfo->GetRulerLayoutPosition(APosition) + viewInfo->GetAdditionalCellIndent(true));
}

// The value follows the pointer even outside the ruler; only the picture is hidden there. Coming
// back shows the tab again at the pointer, and releasing it outside removes the tab, as Commit
// makes the same bounds test.
void TdxTabHotZone::OnMove(TPoint AMousePosition) {
  SetNewValue(GetHorizontalViewInfo()->GetCellModelPosition(AMousePosition.X));
  SetVisible(IsInRulerBounds(AMousePosition));
}

// Mixes two rectangles: the width is that of the client area, the height that of the whole ruler,
// so the strips above and below the client area still count as inside. Right and bottom edges are
// outside.
bool TdxTabHotZone::IsInRulerBounds(TPoint AMousePosition) const {
  const TdxRulerViewInfoBase* viewInfo = GetViewInfo();
  return AMousePosition.X >= viewInfo->ClientBounds().Left &&
         AMousePosition.X < viewInfo->ClientBounds().Right &&
         AMousePosition.Y >= viewInfo->Bounds().Top && AMousePosition.Y < viewInfo->Bounds().Bottom;
}

// Unlike the other marks, a tab also reacts to the right button alone. Both buttons together still
// do not match.
bool TdxTabHotZone::CanActivate(const TdxMouseEventArgs& AArgs) const {
  return AArgs.Buttons == TdxMouseButtons{TdxMouseButton::Left} ||
         AArgs.Buttons == TdxMouseButtons{TdxMouseButton::Right};
}

void TdxTabHotZone::Commit(TPoint AMousePosition) {
  // The multi-command takes the commands over.
  IdxRichEditControl* control = RichEditControl();
  TdxCommandCollection commands(false);
  // The deletion comes before the insertion: for a tab dropped back at its old position, the
  // reverse order would insert it and then delete it. Outside the ruler only the deletion is
  // added, which is how a tab is dragged off.
  commands.Add(new TdxDeleteTabAtParagraphCommand(control, FOldTabInfo));
  if (IsInRulerBounds(AMousePosition))
    commands.Add(new TdxInsertTabToParagraphCommand(control, FTabInfo));
  TdxCustomTransactedMultiCommand command(control, commands,
                                          TdxMultiCommandExecutionMode::ExecuteAllAvailable,
                                          TdxMultiCommandUpdateUIStateMode::EnableIfAllAvailable);
  command.Execute();
  // Rebuilds the view info so that the marks show the paragraph's tabs as they are now, rather
  // than this dragged zone.
  RulerControl()->Reset();
}

void TdxTabHotZone::OnMouseDoubleClick() {
  ExecuteCommand<TdxShowTabsFormCommand>(RichEditControl());
}

std::shared_ptr<TdxRulerHotZone> TdxTabHotZone::CreateEmptyClone() const {
  auto clone = std::make_shared<TdxTabHotZone>(RulerControl(), Bounds(), FTabInfo);
  return clone;
}

// ---- Tab-type toggle -------------------------------------------------------------------------

TdxTabTypeToggleHotZone::TdxTabTypeToggleHotZone(TdxRulerControlBase* AControl,
                                                 const TRect& ABounds)
    : TdxHorizontalRulerHotZone(AControl) {
  SetBounds(CalculateBounds(ABounds));
  CreateHotZones();
  FHotZoneBounds = CalculateHotZoneBounds();
}

TRect TdxTabTypeToggleHotZone::CalculateBounds(const TRect& ABounds) const {
  return RulerControl()->PixelsToLayoutUnits(ABounds);
}

// Fills the list the toggle steps through; these zones serve as samples and have no place in the
// paragraph, hence the tab position -1. With everything allowed the indexes are 0 left, 1 right, 2
// centre, 3 decimal and 4 first-line indent. Without tabs the first-line indent becomes index 0,
// so an index has no fixed meaning.
void TdxTabTypeToggleHotZone::CreateHotZones() {
  TdxRulerControlBase* control = RulerControl();
  auto* options = control->InnerControl()->Options();
  TdxDocumentCapabilitiesOptions* capabilities = GetDocumentModel()->DocumentCapabilities();
  if (capabilities->ParagraphTabsAllowed() && options->HorizontalRuler()->ShowTabs()) {
    for (TdxRichEditTabAlignmentType alignment :
         {TdxRichEditTabAlignmentType::Left, TdxRichEditTabAlignmentType::Right,
          TdxRichEditTabAlignmentType::Center, TdxRichEditTabAlignmentType::Decimal})
      FHotZones.push_back(
          std::make_shared<TdxTabHotZone>(control, Bounds(), TdxTabInfo(-1, alignment)));
  }
  if (capabilities->ParagraphFormattingAllowed() && options->HorizontalRuler()->ShowLeftIndent())
    FHotZones.push_back(std::make_shared<TdxFirstLineIndentHotZone>(control, Bounds(), 0, 0));
  // The list must never be empty, because HotZone falls back on its first element.
  if (FHotZones.empty())
    FHotZones.push_back(std::make_shared<TdxEmptyHorizontalRulerHotZone>(control, Bounds()));
}

// The index lives in the control and outlasts this zone, while the list depends on the options. An
// index that no longer fits, such as 4 when only one sample is left, gives the first sample.
TdxHorizontalRulerHotZone* TdxTabTypeToggleHotZone::HotZone() const {
  const int32_t index = HorizontalRulerControl()->TabTypeIndex();
  return index >= 0 && index < Count() ? FHotZones[index].get() : FHotZones.front().get();
}

// Centres the sample's picture in the toggle and converts to pixels last: in a toggle 30 wide a
// picture 12 wide starts 9 from the left edge.
TRect TdxTabTypeToggleHotZone::CalculateHotZoneBounds() const {
  const TSize size = HotZone()->GetHotZoneSize();
  const TRect& b = Bounds();
  return RulerControl()->LayoutUnitsToPixels(RectOf(
      b.Left + (b.Width() - size.cx) / 2, b.Top + (b.Height() - size.cy) / 2, size.cx, size.cy));
}

// Steps to the next sample and wraps: with five samples 4 goes to 0, and so does an index beyond
// the list. The picture bounds are computed anew since the next sample may differ in size.
void TdxTabTypeToggleHotZone::Commit(TPoint) {
  TdxHorizontalRulerControl* control = HorizontalRulerControl();
  const int32_t next = control->TabTypeIndex() + 1;
  control->SetTabTypeIndex(next >= Count() ? 0 : next);
  FHotZoneBounds = CalculateHotZoneBounds();
}

// The constructor expects pixels, so the layout bounds are converted back before they are passed.
std::shared_ptr<TdxRulerHotZone> TdxTabTypeToggleHotZone::CreateEmptyClone() const {
  return std::make_shared<TdxTabTypeToggleHotZone>(RulerControl(),
                                                   RulerControl()->LayoutUnitsToPixels(Bounds()));
}

// The bounds are layout units and are stored unchanged, unlike those of the toggle itself.
TdxTabTypeToggleBackgroundHotZone::TdxTabTypeToggleBackgroundHotZone(TdxRulerControlBase* AControl,
                                                                     const TRect& ABounds)
    : TdxHorizontalRulerHotZone(AControl) {
  SetBounds(ABounds);
}

std::shared_ptr<TdxRulerHotZone> TdxTabTypeToggleBackgroundHotZone::CreateEmptyClone() const {
  return std::make_shared<TdxTabTypeToggleBackgroundHotZone>(RulerControl(), Bounds());
}

// ---- Indents ---------------------------------------------------------------------------------

TdxIndentHotZone::TdxIndentHotZone(TdxRulerControlBase* AControl, int32_t AIndent)
    : TdxHorizontalRulerHotZone(AControl), FIndent(AIndent),
      FRightBorder(AControl->ViewInfo() ? AControl->ViewInfo()->ClientBounds().Right : 0),
      FLeftBorder(AControl->ViewInfo() ? AControl->ViewInfo()->ClientBounds().Left : 0),
      FNewIndent(AIndent) {}

// Stores the value even if the control has no view info yet; in that case the mark keeps the
// bounds it was given, as there is nothing to compute a position from.
void TdxIndentHotZone::SetNewValue(int32_t AValue) {
  FNewIndent = AValue;
  TdxHorizontalRulerViewInfo* viewInfo = GetHorizontalViewInfo();
  if (viewInfo)
    PlaceAt(viewInfo->GetRulerLayoutPosition(AValue) + viewInfo->GetAdditionalCellIndent(true));
}

// Both borders are allowed positions. Beyond them the mark keeps its last value instead of jumping
// to the border.
void TdxIndentHotZone::OnMove(TPoint AMousePosition) {
  if (FLeftBorder <= AMousePosition.X && AMousePosition.X <= FRightBorder)
    SetNewValue(GetHorizontalViewInfo()->GetCellModelPosition(AMousePosition.X));
}

void TdxIndentHotZone::OnMouseDoubleClick() {
  ExecuteCommand<TdxShowParagraphFormCommand>(RichEditControl());
}

// AIndent is the first line's full indent, with the left indent included; ALeftIndent is kept so
// that Commit can subtract it. With a view info present, SetNewValue replaces the given bounds by
// those of the indent.
TdxFirstLineIndentHotZone::TdxFirstLineIndentHotZone(TdxRulerControlBase* AControl,
                                                     const TRect& ABounds, int32_t AIndent,
                                                     int32_t ALeftIndent)
    : TdxIndentHotZone(AControl, AIndent), FLeftIndent(ALeftIndent) {
  SetBounds(ABounds);
  SetNewValue(AIndent);
}

// The mark is centred on the indent and begins above the client area, in the painter's top
// padding.
TRect TdxFirstLineIndentHotZone::CalculateBounds(const TRect& ABounds) const {
  const TSize size = GetHotZoneSize();
  return RectOf(ABounds.Left - size.cx / 2,
                GetClientBounds().Top - RulerControl()->Painter()->GetPaddingTop(), size.cx,
                size.cy);
}

// The command takes the first line relative to the left indent: a mark at 150 with a left indent
// of 100 gives 50, and one at 60 gives -40, a hanging first line.
void TdxFirstLineIndentHotZone::Commit(TPoint) {
  ExecuteCommand<TdxChangeParagraphFirstLineIndentCommand>(RichEditControl(),
                                                           FNewIndent - FLeftIndent);
}

std::shared_ptr<TdxRulerHotZone> TdxFirstLineIndentHotZone::CreateEmptyClone() const {
  auto clone =
      std::make_shared<TdxFirstLineIndentHotZone>(RulerControl(), Bounds(), FIndent, FLeftIndent);
  clone->SetLeftBorder(FLeftBorder);
  clone->SetRightBorder(FRightBorder);
  return clone;
}

// The box that moves the left indent and the first line together. The caller's right border
// replaces the client edge which the base class took.
TdxLeftBottomHotZone::TdxLeftBottomHotZone(
    TdxRulerControlBase* AControl, const TRect& ABounds, int32_t AIndent, int32_t ARightBorder,
    std::shared_ptr<TdxFirstLineIndentHotZone> AFirstLineIndentHotZone)
    : TdxIndentHotZone(AControl, AIndent), FFirstLineHotZone(std::move(AFirstLineIndentHotZone)) {
  SetBounds(ABounds);
  SetNewValue(AIndent);
  FRightBorder = ARightBorder;
}

// Centred on the indent, with its lower edge at the end of the painter's bottom padding, below the
// client area.
TRect TdxLeftBottomHotZone::CalculateBounds(const TRect& ABounds) const {
  const TSize size = GetHotZoneSize();
  return RectOf(ABounds.Left - size.cx / 2,
                GetClientBounds().Bottom + RulerControl()->Painter()->GetPaddingBottom() - size.cy,
                size.cx, size.cy);
}

// Adds the mark that sits on top of the box. It must be called after construction and needs a
// first-line zone, whose distance from the left indent is passed on. The box holds the new mark
// through a shared pointer and the mark points back with a plain one, so neither keeps the other
// alive in a circle.
void TdxLeftBottomHotZone::CreateLeftIndentHotZone(const TRect& ABounds) {
  FLeftIndentHotZone = std::make_shared<TdxLeftIndentHotZone>(
      RulerControl(), ABounds, FIndent, this, FFirstLineHotZone->Indent() - FIndent);
  FLeftIndentHotZone->SetRightBorder(FRightBorder);
  GetViewInfo()->HotZones().push_back(FLeftIndentHotZone);
}

void TdxLeftBottomHotZone::OnMove(TPoint AMousePosition) {
  if (!FFirstLineHotZone)
    return TdxIndentHotZone::OnMove(AMousePosition);
  // Where the first-line mark would land if it kept its distance from the box. The box takes a new
  // value only if that point is within the borders, and the base class then tests the pointer
  // itself, so neither mark is dragged past a border.
  const int32_t x = AMousePosition.X + (FFirstLineHotZone->Bounds().Left - Bounds().Left);
  if (FLeftBorder <= x && x <= FRightBorder)
    TdxIndentHotZone::OnMove(AMousePosition);
  if (FLeftIndentHotZone)
    FLeftIndentHotZone->SetNewValue(FNewIndent);
  // Keeps the distance between the two indents: with a left indent of 100 and a first line at 150,
  // dragging the box to 130 puts the first line at 180. The linked marks are also set when the
  // value did not change, which leaves them in place.
  FFirstLineHotZone->SetNewValue(FNewIndent + FFirstLineHotZone->Indent() - FIndent);
}

// One command is enough: the first-line indent is stored relative to the left indent and therefore
// moves along with it.
void TdxLeftBottomHotZone::Commit(TPoint) {
  ExecuteCommand<TdxChangeParagraphLeftIndentCommand>(RichEditControl(), FNewIndent);
}

// The three marks are tied together, so each linked one leaves its own ghost before the box does.
void TdxLeftBottomHotZone::AddFakeHotZone() {
  if (FFirstLineHotZone)
    FFirstLineHotZone->AddFakeHotZone();
  if (FLeftIndentHotZone)
    FLeftIndentHotZone->AddFakeHotZone();
  TdxIndentHotZone::AddFakeHotZone();
}

// The copy shares the first-line zone but gets no left-indent zone, so it does not carry the whole
// group.
std::shared_ptr<TdxRulerHotZone> TdxLeftBottomHotZone::CreateEmptyClone() const {
  return std::make_shared<TdxLeftBottomHotZone>(RulerControl(), Bounds(), FIndent, FRightBorder,
                                                FFirstLineHotZone);
}

// ALeftBottomHotZone is a plain pointer, null in clones. AFirstLineIndent is relative to AIndent,
// as in the paragraph.
TdxLeftIndentHotZone::TdxLeftIndentHotZone(TdxRulerControlBase* AControl, const TRect& ABounds,
                                           int32_t AIndent,
                                           TdxLeftBottomHotZone* ALeftBottomHotZone,
                                           int32_t AFirstLineIndent)
    : TdxIndentHotZone(AControl, AIndent), FLeftBottomHotZone(ALeftBottomHotZone),
      FFirstLineIndent(AFirstLineIndent) {
  SetBounds(ABounds);
  SetNewValue(AIndent);
}

// Sits directly on top of the box, whose height is left free below. Without a box that height is
// 0, so a clone is first placed too low and Clone then gives it the right bounds.
TRect TdxLeftIndentHotZone::CalculateBounds(const TRect& ABounds) const {
  const TSize size = GetHotZoneSize();
  const int32_t boxHeight = FLeftBottomHotZone ? FLeftBottomHotZone->GetHotZoneSize().cy : 0;
  return RectOf(ABounds.Left - size.cx / 2,
                GetClientBounds().Bottom + RulerControl()->Painter()->GetPaddingBottom() -
                    boxHeight - size.cy,
                size.cx, size.cy);
}

// Takes the box along but leaves the first-line mark alone, which is the result Commit gives to
// the paragraph.
void TdxLeftIndentHotZone::OnMove(TPoint AMousePosition) {
  TdxIndentHotZone::OnMove(AMousePosition);
  if (FLeftBottomHotZone)
    FLeftBottomHotZone->SetNewValue(FNewIndent);
}

// The ghosts are made through the box, so the box, this mark and the first-line mark each leave
// one. A new zone has no earlier place to show and leaves none.
void TdxLeftIndentHotZone::Activate(TdxRulerMouseController* AHandler, TPoint AMousePosition) {
  TdxIndentHotZone::Activate(AHandler, AMousePosition);
  if (!IsNew() && FLeftBottomHotZone)
    FLeftBottomHotZone->AddFakeHotZone();
}

void TdxLeftIndentHotZone::Commit(TPoint) {
  // The first line stays where it is: one undo step for both indents.
  IdxRichEditControl* control = RichEditControl();
  TdxDocumentModel* model = GetDocumentModel();
  model->BeginUpdate();
  // Declared before the transaction, so on leaving the scope the transaction closes first and the
  // update ends after it, even if a command throws.
  ScopeClose end([&] { model->EndUpdate(); });
  TdxHistoryTransaction transaction(model->History());
  // Offsets the shift of the left indent. With a left indent of 100 and a relative first line of
  // 50, a drag to 130 gives 50 + 100 - 130 = 20, and 130 + 20 is the same 150 as before.
  ExecuteCommand<TdxChangeParagraphFirstLineIndentCommand>(control,
                                                           FFirstLineIndent + FIndent - FNewIndent);
  ExecuteCommand<TdxChangeParagraphLeftIndentCommand>(control, FNewIndent);
}

std::shared_ptr<TdxRulerHotZone> TdxLeftIndentHotZone::CreateEmptyClone() const {
  return std::make_shared<TdxLeftIndentHotZone>(RulerControl(), Bounds(), FIndent, nullptr,
                                                FFirstLineIndent);
}

// ABounds must start at the exact ruler position, since it is shifted by half a picture here. A
// clone passes bounds that are shifted already and depends on Clone to set them right.
TdxRightIndentHotZone::TdxRightIndentHotZone(TdxRulerControlBase* AControl, const TRect& ABounds,
                                             int32_t AIndent)
    : TdxIndentHotZone(AControl, AIndent) {
  SetBounds(CalculateBounds(ABounds));
}

TRect TdxRightIndentHotZone::CalculateBounds(const TRect& ABounds) const {
  const TSize size = GetHotZoneSize();
  return RectOf(ABounds.Left - size.cx / 2, GetClientBounds().Bottom - size.cy, size.cx, size.cy);
}

// A right indent is measured from the other side, so it has its own pair of conversions and
// replaces the base class's placing, cell indent included.
void TdxRightIndentHotZone::SetNewValue(int32_t AValue) {
  FNewIndent = AValue;
  PlaceAt(GetHorizontalViewInfo()->GetRightIndentLayoutPosition(FNewIndent));
}

// Beyond the borders the value stays, and placing the mark again by that value leaves it where it
// was.
void TdxRightIndentHotZone::OnMove(TPoint AMousePosition) {
  if (FLeftBorder <= AMousePosition.X && AMousePosition.X <= FRightBorder)
    FNewIndent = GetHorizontalViewInfo()->GetRightIndentModelPosition(AMousePosition.X);
  PlaceAt(GetHorizontalViewInfo()->GetRightIndentLayoutPosition(FNewIndent));
}

void TdxRightIndentHotZone::Commit(TPoint) {
  ExecuteCommand<TdxChangeParagraphRightIndentCommand>(RichEditControl(), FNewIndent);
}

std::shared_ptr<TdxRulerHotZone> TdxRightIndentHotZone::CreateEmptyClone() const {
  auto clone = std::make_shared<TdxRightIndentHotZone>(RulerControl(), Bounds(), FIndent);
  clone->SetLeftBorder(FLeftBorder);
  clone->SetRightBorder(FRightBorder);
  return clone;
}

// ---- Section column edges -------------------------------------------------------------------

TdxColumnResizerHotZone::TdxColumnResizerHotZone(TdxRulerControlBase* AControl,
                                                 const TRect& ABounds, int32_t AColumnIndex)
    : TdxHorizontalRulerHotZone(AControl), FColumnIndex(AColumnIndex) {
  SetBounds(ABounds);
}

TdxRichEditCursors TdxColumnResizerHotZone::Cursor() const {
  return TdxRichEditCursors::SizeWE;
}

// These properties belong to the control's view info, not to the document, so a drag can change
// them freely before Commit.
TdxSectionProperties* TdxColumnResizerHotZone::SectionProperties() const {
  return GetViewInfo()->SectionProperties();
}

// Removes the zoom and truncates to whole layout units before converting to model units. The sign
// is kept, which gives the commands the direction of the drag.
int32_t TdxColumnResizerHotZone::ToModel(float ALayoutDistance) const {
  return GetViewInfo()->GetToDocumentLayoutUnitConverter()->ToModelUnits(
      static_cast<int32_t>(std::trunc(ALayoutDistance / GetZoomFactor())));
}

// Clamps the index, so asking for the column after the last one gives the last one. The collection
// must not be empty, or the clamp would have an upper bound below its lower one.
TdxRectF TdxColumnResizerHotZone::Area(int32_t AIndex) const {
  const auto& areas = GetViewInfo()->ActiveAreaCollection();
  return areas[std::clamp<int32_t>(AIndex, 0, int32_t(areas.size()) - 1)];
}

void TdxColumnResizerHotZone::ApplyToSectionProperties(TPoint AMousePosition) {
  CreateCommand(AMousePosition)->GetNewSection(SectionProperties());
}

// Each move changes the preview properties and rebuilds the view info from them. The next offset
// is then measured from the edge as it now stands, so the moves add up in small steps instead of
// counting from the start of the drag.
void TdxColumnResizerHotZone::OnMove(TPoint AMousePosition) {
  ApplyToSectionProperties(AMousePosition);
  TdxHorizontalRulerControl* control = HorizontalRulerControl();
  // The properties are copied because SetViewInfo replaces the view info that owns them.
  control->SetViewInfo(
      control->CreateViewInfoCore(std::make_unique<TdxSectionProperties>(*SectionProperties()),
                                  GetViewInfo()->IsMainPieceTable()));
}

// Earlier moves are already in the preview properties, so the command adds just the distance left
// between the last drawn edge and the pointer. The ruler is rebuilt only if the caret can be laid
// out to its column.
void TdxColumnResizerHotZone::Commit(TPoint AMousePosition) {
  CreateCommand(AMousePosition)->Execute();
  if (RulerControl()->IsActive())
    RulerControl()->Reset();
}

namespace {

// Column 0's left edge and the last column's right edge are margins.
template <class TEqual, class TUnequal>
std::unique_ptr<TdxChangeColumnSizeCommand> MakeColumnCommand(IdxRichEditControl* AControl,
                                                              TdxSectionProperties* ASection,
                                                              int32_t AIndex, int32_t AOffset) {
  // A column edge has two commands, one for equal and one for individual widths; the section's
  // flag decides at the moment of the drag.
  if (ASection->EqualWidthColumns)
    return std::make_unique<TEqual>(AControl, ASection, AIndex, AOffset);
  return std::make_unique<TUnequal>(AControl, ASection, AIndex, AOffset);
}

} // namespace

// The picture ends at the column's left edge and is centred vertically: in a client area 20 high
// with its top at 4, a picture 10 high starts at 9.
TRect TdxLeftColumnResizerHotZone::CalculateBounds(const TRect& ABounds) const {
  const TSize size = GetHotZoneSize();
  const TRect& b = GetClientBounds();
  return RectOf(ABounds.Left - size.cx, b.Height() / 2 + b.Top - size.cy / 2, size.cx, size.cy);
}

// Positive when the edge is dragged left, outward from the column. With the edge at 200, the
// pointer at 180 and a zoom of 2, 10 layout units are converted.
int32_t TdxLeftColumnResizerHotZone::GetOffset(TPoint AMousePosition) const {
  return ToModel(Area(FColumnIndex).Left - AMousePosition.X);
}

std::unique_ptr<TdxChangeColumnSizeCommand>
TdxLeftColumnResizerHotZone::CreateCommand(TPoint AMousePosition) const {
  return MakeColumnCommand<TdxChangeWidthEqualWidthColumnsByLeftCommand,
                           TdxChangeColumnSizeByLeftCommand>(
      RichEditControl(), SectionProperties(), FColumnIndex, GetOffset(AMousePosition));
}

// The pointer is ignored, because OnMove has already moved the edge and the line should show the
// edge itself. For column 0 it stands at the left margin, which needs no page view info and so is
// answered before the null test.
int32_t
TdxLeftColumnResizerHotZone::GetVisualFeedbackValue(TPoint,
                                                    const TdxPageViewInfo* APageViewInfo) const {
  if (FColumnIndex == 0)
    return GetViewInfo()->GetToDocumentLayoutUnitConverter()->ToLayoutUnits(
        SectionProperties()->LeftMargin);
  if (!APageViewInfo)
    return 0;
  return static_cast<int32_t>(std::trunc(Area(FColumnIndex).Left / GetZoomFactor()));
}

// Only the first column's left edge is a page margin, so the page setup form opens for that one
// alone.
void TdxLeftColumnResizerHotZone::OnMouseDoubleClick() {
  if (FColumnIndex == 0)
    ExecuteCommand<TdxShowPageSetupFormCommand>(RichEditControl());
}

std::shared_ptr<TdxRulerHotZone> TdxLeftColumnResizerHotZone::CreateEmptyClone() const {
  return std::make_shared<TdxLeftColumnResizerHotZone>(RulerControl(), Bounds(), FColumnIndex);
}

TRect TdxRightColumnResizerHotZone::CalculateBounds(const TRect& ABounds) const {
  const TSize size = GetHotZoneSize();
  const TRect& b = GetClientBounds();
  return RectOf(ABounds.Left, b.Height() / 2 + b.Top - size.cy / 2, size.cx, size.cy);
}

// Also positive when dragged left, but at this edge that means a narrower column.
int32_t TdxRightColumnResizerHotZone::GetOffset(TPoint AMousePosition) const {
  return ToModel(Area(FColumnIndex).Right - AMousePosition.X);
}

std::unique_ptr<TdxChangeColumnSizeCommand>
TdxRightColumnResizerHotZone::CreateCommand(TPoint AMousePosition) const {
  return MakeColumnCommand<TdxChangeWidthEqualWidthColumnsByRightCommand,
                           TdxChangeColumnWidthCommand>(RichEditControl(), SectionProperties(),
                                                        FColumnIndex, GetOffset(AMousePosition));
}

int32_t
TdxRightColumnResizerHotZone::GetVisualFeedbackValue(TPoint,
                                                     const TdxPageViewInfo* APageViewInfo) const {
  if (!APageViewInfo)
    return 0;
  return static_cast<int32_t>(std::trunc(Area(FColumnIndex).Right / GetZoomFactor()));
}

std::shared_ptr<TdxRulerHotZone> TdxRightColumnResizerHotZone::CreateEmptyClone() const {
  return std::make_shared<TdxRightColumnResizerHotZone>(RulerControl(), Bounds(), FColumnIndex);
}

// Centred on its position, since this mark belongs to the gap between two columns rather than to
// one edge.
TRect TdxMiddleColumnResizerHotZone::CalculateBounds(const TRect& ABounds) const {
  const TSize size = GetHotZoneSize();
  const TRect& b = GetClientBounds();
  return RectOf(ABounds.Left - size.cx / 2, b.Height() / 2 + b.Top - size.cy / 2, size.cx, size.cy);
}

// Measured from the middle of the gap and positive to the right, the reverse of the edge zones.
// With a column ending at 300 and the next starting at 320, the middle is 310; the pointer at 330
// and a zoom of 1 give 20.
int32_t TdxMiddleColumnResizerHotZone::GetOffset(TPoint AMousePosition) const {
  const TdxRectF s = Area(FColumnIndex);
  const TdxRectF next = Area(FColumnIndex + 1);
  return ToModel(AMousePosition.X - (s.Right + (next.Left - s.Right) / 2));
}

std::unique_ptr<TdxChangeColumnSizeCommand>
TdxMiddleColumnResizerHotZone::CreateCommand(TPoint AMousePosition) const {
  return std::make_unique<TdxMoveColumnCommand>(RichEditControl(), SectionProperties(),
                                                FColumnIndex, GetOffset(AMousePosition));
}

int32_t
TdxMiddleColumnResizerHotZone::GetVisualFeedbackValue(TPoint,
                                                      const TdxPageViewInfo* APageViewInfo) const {
  if (!APageViewInfo)
    return 0;
  const TdxRectF s = Area(FColumnIndex);
  const TdxRectF next = Area(FColumnIndex + 1);
  return static_cast<int32_t>(std::trunc((s.Right + next.Left) / 2 / GetZoomFactor()));
}

std::shared_ptr<TdxRulerHotZone> TdxMiddleColumnResizerHotZone::CreateEmptyClone() const {
  return std::make_shared<TdxMiddleColumnResizerHotZone>(RulerControl(), Bounds(), FColumnIndex);
}

// ---- Vertical ruler --------------------------------------------------------------------------

TdxVerticalRulerControl* TdxVerticalRulerHotZone::VerticalRulerControl() const {
  return static_cast<TdxVerticalRulerControl*>(RulerControl());
}

// Divides the ruler position by the zoom to get the vertical page coordinate; with no page there
// is no place for a line and the result is 0.
int32_t
TdxVerticalRulerHotZone::GetVisualFeedbackValue(TPoint AMousePosition,
                                                const TdxPageViewInfo* APageViewInfo) const {
  if (!APageViewInfo)
    return 0;
  return static_cast<int32_t>(std::trunc(AMousePosition.Y / GetZoomFactor()));
}

TdxSectionResizerHotZone::TdxSectionResizerHotZone(TdxRulerControlBase* AControl,
                                                   const TRect& ABounds, int32_t AColumnIndex)
    : TdxVerticalRulerHotZone(AControl), FColumnIndex(AColumnIndex) {
  SetBounds(ABounds);
}

TdxRichEditCursors TdxSectionResizerHotZone::Cursor() const {
  return TdxRichEditCursors::SizeNS;
}

TdxSectionProperties* TdxSectionResizerHotZone::SectionProperties() const {
  return GetViewInfo()->SectionProperties();
}

void TdxSectionResizerHotZone::ApplyToSectionProperties(TPoint AMousePosition) {
  CreateCommand(AMousePosition)->GetNewSection(SectionProperties());
}

// Works like the column resizers: the preview properties change, and the rebuilt view info is the
// base for the next offset.
void TdxSectionResizerHotZone::OnMove(TPoint AMousePosition) {
  ApplyToSectionProperties(AMousePosition);
  TdxVerticalRulerControl* control = VerticalRulerControl();
  control->SetViewInfo(
      control->CreateViewInfoCore(std::make_unique<TdxSectionProperties>(*SectionProperties()),
                                  GetViewInfo()->IsMainPieceTable()));
}

void TdxSectionResizerHotZone::Commit(TPoint AMousePosition) {
  CreateCommand(AMousePosition)->Execute();
}

void TdxSectionResizerHotZone::OnMouseDoubleClick() {
  ExecuteCommand<TdxShowPageSetupFormCommand>(RichEditControl());
}

// The page's text area is the first active area here, whatever the column index. The offset is
// positive when the top edge is dragged up, which makes the area taller.
int32_t TdxSectionTopResizerHotZone::GetOffset(TPoint AMousePosition) const {
  const TdxRectF area = GetViewInfo()->ActiveAreaCollection()[0];
  return GetViewInfo()->GetToDocumentLayoutUnitConverter()->ToModelUnits(
      static_cast<int32_t>(std::trunc((area.Top - AMousePosition.Y) / GetZoomFactor())));
}

int32_t
TdxSectionTopResizerHotZone::GetVisualFeedbackValue(TPoint AMousePosition,
                                                    const TdxPageViewInfo* APageViewInfo) const {
  // The line stands at the margin from the preview properties. A top margin may carry a sign,
  // which does not count for the distance: -50 and 50 give the same line.
  if (FColumnIndex == 0)
    return GetViewInfo()->GetToDocumentLayoutUnitConverter()->ToLayoutUnits(
        std::abs(SectionProperties()->TopMargin));
  return TdxVerticalRulerHotZone::GetVisualFeedbackValue(AMousePosition, APageViewInfo);
}

std::unique_ptr<TdxChangeColumnSizeCommand>
TdxSectionTopResizerHotZone::CreateCommand(TPoint AMousePosition) const {
  return std::make_unique<TdxChangeSectionHeightByTopCommand>(
      RichEditControl(), SectionProperties(), 0, GetOffset(AMousePosition));
}

std::shared_ptr<TdxRulerHotZone> TdxSectionTopResizerHotZone::CreateEmptyClone() const {
  return std::make_shared<TdxSectionTopResizerHotZone>(RulerControl(), Bounds(), FColumnIndex);
}

// Positive when the bottom edge is dragged up, which here makes the area shorter.
int32_t TdxSectionBottomResizerHotZone::GetOffset(TPoint AMousePosition) const {
  const TdxRectF area = GetViewInfo()->ActiveAreaCollection()[0];
  return GetViewInfo()->GetToDocumentLayoutUnitConverter()->ToModelUnits(
      static_cast<int32_t>(std::trunc((area.Bottom - AMousePosition.Y) / GetZoomFactor())));
}

std::unique_ptr<TdxChangeColumnSizeCommand>
TdxSectionBottomResizerHotZone::CreateCommand(TPoint AMousePosition) const {
  return std::make_unique<TdxChangeSectionHeightByBottomCommand>(
      RichEditControl(), SectionProperties(), 0, GetOffset(AMousePosition));
}

std::shared_ptr<TdxRulerHotZone> TdxSectionBottomResizerHotZone::CreateEmptyClone() const {
  return std::make_shared<TdxSectionBottomResizerHotZone>(RulerControl(), Bounds(), FColumnIndex);
}

} // namespace zendrel

namespace zendrel {

using namespace ruler;

// ---- Table borders ----------------------------------------------------------------------------

TdxTableLeftBorderHotZone::TdxTableLeftBorderHotZone(TdxRulerControlBase* AControl,
                                                     const TRect& ABounds, int32_t ABorderIndex,
                                                     TdxTableViewInfo* ATableViewInfo,
                                                     TdxTableCell* ATableCell)
    : TdxHorizontalRulerHotZone(AControl), FTableViewInfo(ATableViewInfo), FNewValue(ABounds.Left),
      FStartValue(ABounds.Left), FTableCell(ATableCell), FBorderIndex(ABorderIndex) {
  TdxReferencedObject::AddReference(FTableViewInfo);
}

TdxTableLeftBorderHotZone::~TdxTableLeftBorderHotZone() {
  // The column was computed from the table view info, so it goes before the reference that keeps
  // that info alive.
  FColumn.reset();
  TdxReferencedObject::Release(FTableViewInfo);
}

// Call once the zone is fully constructed. The limits are read from the column, so the column has
// to come first. Clones are not initialized and have no column, which makes CanEdit false for
// them.
void TdxTableLeftBorderHotZone::Initialize(const TRect& ABounds) {
  SetBounds(CalculateBounds(ABounds));
  FColumn = CreateVirtualColumn();
  CalculateBorderLimits();
}

TdxRichEditCursors TdxTableLeftBorderHotZone::Cursor() const {
  return TdxRichEditCursors::ResizeColumn;
}

TRect TdxTableLeftBorderHotZone::CalculateBounds(const TRect& ABounds) const {
  const TSize size = GetHotZoneSize();
  return RectOf(ABounds.Left - size.cx / 2, ABounds.Top, size.cx, size.cy);
}

// The table's left edge is treated as the edge of what precedes the row's first cell.
std::unique_ptr<TdxTableElementAccessorBase>
TdxTableLeftBorderHotZone::CreateElementAccessor() const {
  return std::make_unique<TdxTableRowBeforeAccessor>(FTableCell->Row());
}

std::unique_ptr<TdxTableElementAccessorBase> TdxTableHotZone::CreateElementAccessor() const {
  return std::make_unique<TdxTableCellAccessor>(FTableCell);
}

// Without a cell there is no column; the limits then stay unset and the border cannot be edited.
// The same border index is passed twice, so the range is this one border.
std::unique_ptr<TdxVirtualTableColumn> TdxTableLeftBorderHotZone::CreateVirtualColumn() const {
  if (!FTableCell)
    return nullptr;
  TdxEnhancedSelectionManager manager(GetDocumentModel()->ActivePieceTable());
  return manager.CalculateTableCellsToResizeHorizontallyCore(
      FTableViewInfo, FTableCell->Row(), CreateElementAccessor(), FBorderIndex, FBorderIndex);
}

// Converts the column's limits to ruler positions and moves both inward by the smallest cell
// width. With a minimum of 10, limits 100 and 300, no parent cell indent, the layout column at 40,
// a zoom of 2 and the active area at 50, the border may move between (110 - 40) * 2 + 50 = 190 and
// (290 - 40) * 2 + 50 = 550.
void TdxTableLeftBorderHotZone::CalculateBorderLimits() {
  if (!FColumn || !FTableCell)
    return;
  TdxHorizontalRulerViewInfo* viewInfo = GetHorizontalViewInfo();
  const float zoom = GetZoomFactor();
  const float origin = viewInfo->CurrentActiveArea().Left;
  const int32_t m =
      viewInfo->GetToDocumentLayoutUnitConverter()->ToLayoutUnits(FTableCell->GetMinCellWidth());
  const int32_t p = viewInfo->GetAdditionalParentCellIndent(false);
  const int32_t c = FTableViewInfo->Column() ? FTableViewInfo->Column()->Bounds().Left : 0;
  // A column free to go left has the smallest integer as its limit: the
  // sum and its zoom are taken in doubles and kept within the integers,
  // still no limit.
  const double left = std::trunc((double(m) + FColumn->MaxLeftBorder() + p - c) * zoom + origin);
  FLeftBorder = static_cast<int32_t>(std::clamp<double>(left, INT32_MIN, INT32_MAX));
  FRightBorder = (float(FColumn->MaxRightBorder()) + p - m - c) * zoom + origin;
}

// The limits themselves are excluded, unlike those of the indents. CalculateBounds uses only the
// left and top of what it gets, so the zero size passed here does no harm.
void TdxTableLeftBorderHotZone::OnMove(TPoint AMousePosition) {
  if (!(FLeftBorder < AMousePosition.X && AMousePosition.X < FRightBorder))
    return;
  FNewValue = AMousePosition.X;
  SetBounds(CalculateBounds(RectOf(AMousePosition.X, Bounds().Top, 0, 0)));
}

bool TdxTableLeftBorderHotZone::CanEdit() const {
  if (!FColumn)
    return false;
  // The command serves as a question and is not executed, so the value given to it changes nothing
  // in the table.
  TdxChangeTableVirtualColumnRightCommand command(RichEditControl(), FColumn.get(), 100);
  return TdxHorizontalRulerHotZone::CanEdit() && command.CanExecute();
}

void TdxTableLeftBorderHotZone::Commit(TPoint) {
  // The edge moves with the indent: the new indent is the old one plus
  // the drag. The type and the value undo as one step.
  TdxHorizontalRulerViewInfo* viewInfo = GetHorizontalViewInfo();
  TdxTable* table = FTableCell->Table();
  TdxTableIndent* current = table->TableProperties()->TableIndent();
  // An indent of another width type has no value in model units to add to, so the drag then counts
  // from 0.
  const int32_t old = current->Type() == TdxWidthUnitType::ModelUnits ? current->Value() : 0;
  // The origin of the active area cancels out in the difference. With that origin at 100 and a
  // zoom of 2, a drag from 300 to 340 gives 120 - 100 = 20 layout units, which are converted and
  // added to the old indent.
  const int32_t value = old + viewInfo->GetToDocumentLayoutUnitConverter()->ToModelUnits(
                                  GetLayoutOffset(FNewValue) - GetLayoutOffset(FStartValue));
  TdxDocumentModel* model = GetDocumentModel();
  model->BeginUpdate();
  // Ends the update after the transaction declared below has closed, as locals are destroyed in
  // reverse order.
  ScopeClose end([&] { model->EndUpdate(); });
  TdxHistoryTransaction transaction(model->History());
  TdxTableIndent* indent = table->TableProperties()->TableIndent();
  indent->SetType(TdxWidthUnitType::ModelUnits);
  indent->SetValue(value);
}

std::shared_ptr<TdxRulerHotZone> TdxTableLeftBorderHotZone::CreateEmptyClone() const {
  auto clone = std::make_shared<TdxTableLeftBorderHotZone>(RulerControl(), Bounds(), FBorderIndex,
                                                           FTableViewInfo, FTableCell);
  clone->SetBounds(Bounds());
  return clone;
}

// Undoes the conversion made for the limits: zoom and origin come off, the layout column's left
// edge is added and the parent cell's indent subtracted. With a zoom of 2, an origin of 50, the
// column at 40 and no indent, position 190 becomes 70 + 40 = 110.
void TdxTableHotZone::Commit(TPoint) {
  if (!FColumn)
    return;
  const int32_t c = FTableViewInfo->Column() ? FTableViewInfo->Column()->Bounds().Left : 0;
  TdxChangeTableVirtualColumnRightCommand command(
      RichEditControl(), FColumn.get(),
      GetLayoutOffset(FNewValue) + c -
          GetHorizontalViewInfo()->GetAdditionalParentCellIndent(false));
  command.Execute();
}

std::shared_ptr<TdxRulerHotZone> TdxTableHotZone::CreateEmptyClone() const {
  auto clone = std::make_shared<TdxTableHotZone>(RulerControl(), Bounds(), FBorderIndex,
                                                 FTableViewInfo, FTableCell);
  clone->SetBounds(Bounds());
  return clone;
}

// ---- Table rows --------------------------------------------------------------------------------

TdxVerticalTableHotZone::TdxVerticalTableHotZone(TdxRulerControlBase* AControl,
                                                 const TRect& ABounds,
                                                 TdxTableViewInfo* ATableViewInfo,
                                                 int32_t AAnchorIndex)
    : TdxVerticalRulerHotZone(AControl), FTableViewInfo(ATableViewInfo),
      FAnchorIndex(AAnchorIndex) {
  TdxReferencedObject::AddReference(FTableViewInfo);
  SetBounds(CalculateBounds(ABounds));
}

TdxVerticalTableHotZone::~TdxVerticalTableHotZone() {
  TdxReferencedObject::Release(FTableViewInfo);
}

TdxRichEditCursors TdxVerticalTableHotZone::Cursor() const {
  return TdxRichEditCursors::ResizeRow;
}

// Anchors count from the top of this table view info, which may begin in the middle of the table.
// With a top row of 5, anchor 2 stands for table row 7.
int32_t TdxVerticalTableHotZone::RowIndex() const {
  return FAnchorIndex + FTableViewInfo->TopRowIndex();
}

// An anchor can lie past the last row, so the index is tested before the row is fetched. The
// command with height 0 is only asked whether it could run.
bool TdxVerticalTableHotZone::CanEdit() const {
  const int32_t row = RowIndex();
  if (row < 0 || row >= FTableViewInfo->Table()->Rows().Count())
    return false;
  TdxChangeTableRowHeightCommand command(RichEditControl(),
                                         FTableViewInfo->Table()->Rows().GetItem(row), 0);
  return TdxVerticalRulerHotZone::CanEdit() && command.CanExecute();
}

// Follows the pointer without limits, even above the row's top; Commit takes care of the smallest
// height.
void TdxVerticalTableHotZone::OnMove(TPoint AMousePosition) {
  SetBounds(CalculateBounds(
      RectOf(Bounds().Left, AMousePosition.Y, Bounds().Width(), Bounds().Height())));
}

void TdxVerticalTableHotZone::Commit(TPoint AMousePosition) {
  const int32_t row = RowIndex();
  if (row < 0 || row >= FTableViewInfo->Table()->Rows().Count())
    return;
  TdxDocumentModelUnitToLayoutUnitConverter* converter =
      GetViewInfo()->GetToDocumentLayoutUnitConverter();
  const int32_t top = FTableViewInfo->Anchors().GetItem(FAnchorIndex)->VerticalPosition();
  // At least one point, kept in model units: a layout unit may be coarser.
  constexpr int32_t OnePointInTwips = 20;
  // The new height is the distance from the row's top anchor to the pointer. With a zoom of 2, the
  // pointer at 300 and the top at 100, it is 150 - 100 = 50 layout units. A pointer above the top
  // gives a negative distance, which the maximum replaces with one point.
  const int32_t height =
      std::max(converter->ToModelUnits(
                   static_cast<int32_t>(std::trunc(AMousePosition.Y / GetZoomFactor())) - top),
               GetDocumentModel()->UnitConverter()->TwipsToModelUnits(OnePointInTwips));
  // The height's type (Minimum) and value undo as one step, in one update.
  TdxDocumentModel* model = GetDocumentModel();
  model->BeginUpdate();
  ScopeClose end([&] { model->EndUpdate(); });
  TdxChangeTableRowHeightCommand command(RichEditControl(),
                                         FTableViewInfo->Table()->Rows().GetItem(row), height);
  command.Execute();
}

// The unzoomed distance from the top of the first active area, negative above it.
int32_t TdxVerticalTableHotZone::GetOffset(TPoint AMousePosition) const {
  return static_cast<int32_t>(std::trunc(
      (AMousePosition.Y - GetViewInfo()->ActiveAreaCollection()[0].Top) / GetZoomFactor()));
}

int32_t
TdxVerticalTableHotZone::GetVisualFeedbackValue(TPoint AMousePosition,
                                                const TdxPageViewInfo* APageViewInfo) const {
  if (!APageViewInfo)
    return 0;
  return static_cast<int32_t>(std::trunc(AMousePosition.Y / GetZoomFactor()));
}

std::shared_ptr<TdxRulerHotZone> TdxVerticalTableHotZone::CreateEmptyClone() const {
  return std::make_shared<TdxVerticalTableHotZone>(RulerControl(), Bounds(), FTableViewInfo,
                                                   FAnchorIndex);
}

} // namespace zendrel
