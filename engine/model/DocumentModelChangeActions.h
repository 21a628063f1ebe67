// The change actions the model and its formatting ask of the views and the
// control once a batch ends.
#pragma once

#include <cstdint>

#include "platform/core/EnumSet.h"

namespace zendrel {

// What the views and the control must do after a change; the ordinal is the
// bit of the action in a set (masks of change actions use that layout).
enum class TdxDocumentModelChangeAction : uint8_t {
  Redraw,
  ResetPrimaryLayout,
  ResetAllPrimaryLayout,
  ResetSecondaryLayout,
  ResetSelectionLayout,
  ResetCaretInputPositionFormatting,
  RaiseSelectionChanged,
  RaiseContentChanged,
  ScrollToBeginOfDocument,
  RaiseEmptyDocumentCreated,
  RaiseDocumentLoaded,
  RaiseModifiedChanged,
  ResetUncheckedIntervals,
  ResetIgnoredList,
  ForceResize,
  ValidateSelectionInterval,
  PerformActionsOnIdle,
  SplitRunByCharset,
  ResetRuler,
  SuppressBindingsNotifications,
  ActivePieceTableChanged,
  RaiseDocumentProtectionChanged,
  ForceResetHorizontalRuler,
  ForceResetVerticalRuler,
  ForceSyntaxHighlight,
  ApplyAutoCorrect,
  SuppressRaiseContentChangedCalculationByCurrentTransactionChanges,
  Fields,
  // The final formatting of the pages over the change is redone, their
  // lines kept as they are: what changes there is only drawn (marks,
  // brackets, highlights), never measured. ResetSecondaryLayout lays the
  // text out again from the change on.
  ResetFinalFormatting
};
using TdxDocumentModelChangeActions = EnumSet<TdxDocumentModelChangeAction, 29>;

} // namespace zendrel
