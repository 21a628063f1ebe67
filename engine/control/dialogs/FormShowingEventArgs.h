// The arguments of the form-showing events: a handler may answer a dialog
// itself (Handled, with DialogResult OK to have the parameters' values
// applied) or suppress it (Handled alone). The arguments never own the
// parameters.
#pragma once

#include <cstdint>

#include "engine/control/dialogs/FormControllerParameters.h"
#include "platform/core/Event.h"

namespace zendrel {

// How a dialog ended: mrNone while it has not, mrOk, mrCancel.
using TModalResult = int32_t;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;

class TdxShowFormEventArgs : public TdxEventArgs {
public:
  bool Handled() const { return FHandled; }
  void SetHandled(bool AValue) { FHandled = AValue; }
  TModalResult DialogResult() const { return FDialogResult; }
  void SetDialogResult(TModalResult AValue) { FDialogResult = AValue; }
  // The editor control, for parenting a handler's own window.
  IdxRichEditControl* Parent() const { return FParent; }

protected:
  explicit TdxShowFormEventArgs(IdxRichEditControl* AParent) : FParent(AParent) {}

private:
  bool FHandled = false;
  TModalResult FDialogResult = mrNone;
  IdxRichEditControl* FParent;
};

class TdxFormShowingEventArgs : public TdxShowFormEventArgs {
public:
  explicit TdxFormShowingEventArgs(TdxFormControllerParameters* AControllerParameters)
      : TdxShowFormEventArgs(AControllerParameters->Control()) {}
};

template <class TParameters>
class TdxBaseFormShowingEventArgs : public TdxFormShowingEventArgs {
public:
  explicit TdxBaseFormShowingEventArgs(TParameters* AControllerParameters)
      : TdxFormShowingEventArgs(AControllerParameters),
        FControllerParameters(AControllerParameters) {}
  TParameters* ControllerParameters() const { return FControllerParameters; }

private:
  TParameters* FControllerParameters;
};

#define ZENDREL_FORM_SHOWING_EVENT(EventName, Name, Parameters)                                    \
  class Name##EventArgs : public TdxBaseFormShowingEventArgs<Parameters> {                         \
  public:                                                                                          \
    using TdxBaseFormShowingEventArgs<Parameters>::TdxBaseFormShowingEventArgs;                    \
  };                                                                                               \
  using Name##Event = Event<void*, Name##EventArgs&>;
#include "engine/control/dialogs/FormShowingEvents.def"

} // namespace zendrel
