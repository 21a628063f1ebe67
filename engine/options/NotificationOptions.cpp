/*
 * Gathers the changes of an option object and reports them to subscribers as one set. Setters
 * reach DoChanged, which adds to the pending set; a lock holds the report back until the last
 * EndUpdate, and nested objects feed their changes in through OnInnerOptionsChanged.
 * TdxOptionsUpdateScope pairs the lock calls.
 */
#include "engine/options/NotificationOptions.h"

#include <cmath>
#include <exception>

namespace zendrel {

void TdxRichEditNotificationOptions::AfterConstruction() {
  Initialize();
  DoReset();
}

// The inner objects must exist before they can be subscribed to, and AfterConstruction resets only
// once both steps are done.
void TdxRichEditNotificationOptions::Initialize() {
  CreateInnerOptions();
  SubscribeInnerOptions();
}

void TdxRichEditNotificationOptions::EndUpdate() {
  --FLockCount;
  // The empty set adds no change: the call only sends what is pending, and with nested updates
  // just the outermost one finds the lock at zero.
  DoChanged(TdxRichEditOptionsActions{});
}

TdxOptionsUpdateScope::TdxOptionsUpdateScope(TdxRichEditNotificationOptions& AOptions)
    : FOptions(AOptions), FUncaughtExceptions(std::uncaught_exceptions()) {
  FOptions.BeginUpdate();
}

TdxOptionsUpdateScope::~TdxOptionsUpdateScope() noexcept(false) {
  if (std::uncaught_exceptions() == FUncaughtExceptions) {
    FOptions.EndUpdate();
    return;
  }
  // Unwinding already: a second exception would end the program. The lock is
  // released before the report, and a failed report keeps its changes.
  try {
    FOptions.EndUpdate();
  } catch (...) {
  }
}

void TdxRichEditNotificationOptions::Reset() {
  TdxOptionsUpdateScope scope(*this);
  DoReset();
}

void TdxRichEditNotificationOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  if (!ASource)
    Reset();
}

void TdxRichEditNotificationOptions::OnInnerOptionsChanged(
    void*, const TdxRichEditNotificationOptionsChangedArgs& AArgs) {
  DoChanged(AArgs.Actions());
}

void TdxRichEditNotificationOptions::SubscribeInner(TdxRichEditNotificationOptions* AInner) {
  AInner->Changed().Add(this, &TdxRichEditNotificationOptions::OnInnerOptionsChanged);
}

void TdxRichEditNotificationOptions::DoChanged(const TdxRichEditOptionsActions& AActions) {
  FChanges += AActions;
  if (IsUpdateLocked())
    return;
  if (!FChanges.Empty() && !FOnChanged.Empty()) {
    TdxRichEditNotificationOptionsChangedArgs args(FChanges);
    // A subscriber that raises leaves the pending changes for the next report.
    FOnChanged.Invoke(this, args);
  }
  FChanges.Clear();
}

void TdxRichEditNotificationOptions::DoChanged(TdxRichEditOptionsAction AAction) {
  DoChanged(TdxRichEditOptionsActions{AAction});
}

bool SameSingleValue(float A, float B) {
  // The tolerance never falls below 0.0001: 0 and 0.00005 are equal, and so are 100 and 100.005,
  // where it is 0.01.
  double epsilon = std::fmax(std::fmin(std::fabs(double(A)), std::fabs(double(B))) * 1e-4, 1e-4);
  return std::fabs(double(A) - double(B)) <= epsilon;
}

void TdxRichEditNotificationOptions::SetOption(float& AField, float AValue,
                                               TdxRichEditOptionsAction AAction) {
  if (SameSingleValue(AField, AValue))
    return;
  AField = AValue;
  DoChanged(AAction);
}

void TdxCustomDocumentCapabilitiesOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  // Held over the base call too, so a null source, whose Reset nests a second lock, still gives at
  // most one report.
  TdxOptionsUpdateScope scope(*this);
  if (auto source = dynamic_cast<const TdxCustomDocumentCapabilitiesOptions*>(ASource)) {
    SetParagraphs(source->Paragraphs());
    SetUndo(source->Undo());
  }
  TdxRichEditNotificationOptions::Assign(ASource);
}

void TdxCustomDocumentCapabilitiesOptions::DoReset() {
  TdxRichEditNotificationOptions::DoReset();
  SetParagraphs(TdxDocumentCapability::Default);
  SetUndo(TdxDocumentCapability::Default);
}

} // namespace zendrel
