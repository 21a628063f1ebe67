// The one flow every property command runs through: one control update,
// one model update (so one history transaction) over all selection ranges
// in order, then the change actions the ranges asked for, applied once.
#pragma once

#include "engine/commands/Command.h"
#include "engine/model/DocumentModelChangeActions.h"

namespace zendrel {

class TdxDocumentModelPosition;

class TdxSelectionBasedCommandBase : public TdxRichEditCommand {
public:
  using TdxRichEditCommand::TdxRichEditCommand;

protected:
  // A non-empty item gives its normalised bounds; an empty one inside a
  // word (not at its start) gives the word when expanding is allowed.
  virtual TdxDocumentModelPosition CalculateStartPosition(TdxSelectionItem* AItem,
                                                          bool AAllowSelectionExpanding);
  virtual TdxDocumentModelPosition CalculateEndPosition(TdxSelectionItem* AItem,
                                                        bool AAllowSelectionExpanding);
};

class TdxSelectionBasedPropertyChangeCommandBase : public TdxSelectionBasedCommandBase {
public:
  using TdxSelectionBasedCommandBase::TdxSelectionBasedCommandBase;
  // Begin notification, control update, the model change, the caret kept
  // visible, end of the update and end notification (both also when the
  // change raises).
  void ForceExecute(IdxCommandUIState* AState) override;
  // Every selection range, widened as the change widens it, is editable.
  bool CanEditSelection() override;

protected:
  virtual TdxDocumentModelChangeActions ModifyDocumentRange(const TdxDocumentModelPosition& AStart,
                                                            const TdxDocumentModelPosition& AEnd,
                                                            IdxCommandUIState* AState) = 0;
  virtual TdxSelectionItemList* GetSelectionItems();
  virtual void ModifyDocument(IdxCommandUIState* AState);
  virtual void ModifyDocumentCore(IdxCommandUIState* AState);
  virtual bool ShouldProcessSelectionItem(TdxSelectionItem*) { return true; }
  virtual bool ValidateUIState(IdxCommandUIState*) { return true; }
};

} // namespace zendrel
