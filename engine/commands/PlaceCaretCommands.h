// Placing the caret at a point of the window: the hit character's position
// becomes the selection's end (a point past a row's last character goes to
// the row's end), and without extending the selection collapses there.
#pragma once

#include <cstdint>

#include "engine/commands/Command.h"
#include "engine/commands/CommandStrings.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxRichEditHitTestResultCore;
class TdxRow;
class TdxSelection;

class TdxPlaceCaretToPhysicalPointCommand : public TdxRichEditCaretBasedCommand {
  ZENDREL_COMMAND_CLASS(TdxPlaceCaretToPhysicalPointCommand, None, PlaceCaretToPhysicalPoint, u"")

public:
  using TdxRichEditCaretBasedCommand::TdxRichEditCaretBasedCommand;

  // In the control's client coordinates.
  const TPoint& PhysicalPoint() const { return FPhysicalPoint; }
  void SetPhysicalPoint(const TPoint& AValue) { FPhysicalPoint = AValue; }
  bool SuppressClearOutdatedSelectionItems() const { return FSuppressClearOutdatedSelectionItems; }
  void SetSuppressClearOutdatedSelectionItems(bool AValue) {
    FSuppressClearOutdatedSelectionItems = AValue;
  }
  // Whether the caret's remembered X, preferred page and cell anchor
  // follow the click.
  bool UpdateCaretX() const { return FUpdateCaretX; }
  void SetUpdateCaretX(bool AValue) { FUpdateCaretX = AValue; }

protected:
  virtual void ChangeSelection(TdxSelection* ASelection, int32_t ALogPosition,
                               TdxRichEditHitTestResultCore* AHitTestResult);
  // True when the caret is to be drawn after the previous box.
  virtual bool ChangeSelectionEnd(TdxSelection* ASelection, int32_t ALogPosition,
                                  TdxRichEditHitTestResultCore* AHitTestResult);
  virtual void ChangeSelectionStart(TdxSelection* ASelection, int32_t ALogPosition,
                                    TdxRichEditHitTestResultCore* AHitTestResult,
                                    int32_t ASelectionItemCountBeforeChange);
  virtual bool ExtendSelection() const { return false; }
  virtual bool GetStrictHitIntoPageBounds() const { return true; }
  virtual void ValidateSelection();
  // The end goes after the row's last character (before a line break or
  // paragraph mark); True when it was moved past a character.
  bool SelectToTheEndOfRow(TdxSelection* ASelection, TdxRow* ARow, bool AExtend);

  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  int32_t CalculatePreferredPageIndex(TdxRichEditHitTestResultCore* AHitTestResult);

  TPoint FPhysicalPoint;
  bool FSuppressClearOutdatedSelectionItems = false;
  bool FUpdateCaretX = true;
};

// A click in the selection margin left of a row selects the whole row.
class TdxPlaceCaretToPhysicalPointCommand2 : public TdxPlaceCaretToPhysicalPointCommand {
  ZENDREL_COMMAND_CLASS(TdxPlaceCaretToPhysicalPointCommand2, None, PlaceCaretToPhysicalPoint, u"")

public:
  using TdxPlaceCaretToPhysicalPointCommand::TdxPlaceCaretToPhysicalPointCommand;

protected:
  bool ChangeSelectionEnd(TdxSelection* ASelection, int32_t ALogPosition,
                          TdxRichEditHitTestResultCore* AHitTestResult) override;
};

} // namespace zendrel
