// Argument objects of the events the model, its layout and the editor control
// raise. Handlers answer through the writable properties.
#pragma once

#include <cstdint>
#include <exception>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"
#include "platform/desktop/ShiftState.h"

namespace zendrel {

class IdxRichEditHyperlink;

// The command identifiers are defined with the command table; argument
// records only carry them.
enum class TdxRichEditCommandId;

// One entry of the mail-merge field list offered to the host.
class IdxRichEditMergeFieldName : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{226EAFAC-78CB-4028-8F51-2D7ED7D786B4}");

  virtual String Name() = 0;
  virtual void SetName(const String& AValue) = 0;
  virtual String DisplayName() = 0;
  virtual void SetDisplayName(const String& AValue) = 0;
};

class TdxCancelEventArgs : public TdxEventArgs {
public:
  explicit TdxCancelEventArgs(bool ACancel = false) : FCancel(ACancel) {}
  bool Cancel() const { return FCancel; }
  void SetCancel(bool AValue) { FCancel = AValue; }

private:
  bool FCancel;
};

class TdxBeginNextSectionFormattingEventArgs : public TdxEventArgs {
public:
  explicit TdxBeginNextSectionFormattingEventArgs(int32_t ASectionIndex)
      : FSectionIndex(ASectionIndex) {}
  int32_t SectionIndex() const { return FSectionIndex; }

private:
  int32_t FSectionIndex;
};

// A handler names the section; MaxInt means none yet.
class TdxRequestSectionIndexEventArgs : public TdxEventArgs {
public:
  int32_t SectionIndex() const { return FSectionIndex; }
  void SetSectionIndex(int32_t AValue) { FSectionIndex = AValue; }

private:
  int32_t FSectionIndex = MaxInt;
};

class TdxPageFormattedEventArgs : public TdxEventArgs {
public:
  explicit TdxPageFormattedEventArgs(int32_t APageIndex) : FPageIndex(APageIndex) {}
  int32_t PageIndex() const { return FPageIndex; }

private:
  int32_t FPageIndex;
};
using TdxPageFormattedEvent = Event<void*, TdxPageFormattedEventArgs&>;

// A keyboard shortcut about to run a command: a handler may refuse it
// (Allow) or take it over (Handled).
class TdxRichEditShortCutEventArgs : public TdxEventArgs {
public:
  TdxRichEditShortCutEventArgs(TdxRichEditCommandId ACommand, uint16_t AKeyData, bool AAltGr,
                               TShiftState AShift)
      : FAltGr(AAltGr), FCommand(ACommand), FKeyData(AKeyData), FShift(AShift) {}

  bool Allow() const { return FAllow; }
  void SetAllow(bool AValue) { FAllow = AValue; }
  bool AltGr() const { return FAltGr; }
  TdxRichEditCommandId Command() const { return FCommand; }
  uint16_t KeyData() const { return FKeyData; }
  bool Handled() const { return FHandled; }
  void SetHandled(bool AValue) { FHandled = AValue; }
  TShiftState Shift() const { return FShift; }
  void SetShift(TShiftState AValue) { FShift = AValue; }

private:
  bool FAllow = true;
  bool FAltGr;
  TdxRichEditCommandId FCommand;
  uint16_t FKeyData;
  bool FHandled = false;
  TShiftState FShift;
};
using TdxRichEditShortCutEvent = Event<void*, TdxRichEditShortCutEventArgs&>;

// A click on a hyperlink. The raiser holds the hyperlink for the length of
// the raise; a handler that keeps it takes a reference of its own.
class TdxRichEditHyperlinkClickEventArgs : public TdxEventArgs {
public:
  // Modifier bits of a shortcut value.
  static constexpr uint16_t ShiftKey = 0x2000;
  static constexpr uint16_t ControlKey = 0x4000;
  static constexpr uint16_t AltKey = 0x8000;

  TdxRichEditHyperlinkClickEventArgs(IdxRichEditHyperlink* AHyperlink, uint16_t AModifierKeys)
      : FHyperlink(AHyperlink), FModifierKeys(AModifierKeys) {}

  bool Handled() const { return FHandled; }
  void SetHandled(bool AValue) { FHandled = AValue; }
  IdxRichEditHyperlink* Hyperlink() const { return FHyperlink; }
  uint16_t ModifierKeys() const { return FModifierKeys; }
  bool Shift() const { return (FModifierKeys & ShiftKey) != 0; }
  bool Control() const { return (FModifierKeys & ControlKey) != 0; }
  bool Alt() const { return (FModifierKeys & AltKey) != 0; }

private:
  bool FHandled = false;
  IdxRichEditHyperlink* FHyperlink;
  uint16_t FModifierKeys;
};
using TdxRichEditHyperlinkClickEvent = Event<void*, TdxRichEditHyperlinkClickEventArgs&>;

// The mail-merge field list offered to the host; a handler may replace it.
class TdxCustomizeMergeFieldsEventArgs : public TdxEventArgs {
public:
  using TMergeFieldNames = std::vector<IntfPtr<IdxRichEditMergeFieldName>>;

  explicit TdxCustomizeMergeFieldsEventArgs(TMergeFieldNames AMergeFieldsNames);
  ~TdxCustomizeMergeFieldsEventArgs() override;

  const TMergeFieldNames& MergeFieldsNames() const { return FMergeFieldsNames; }
  void SetMergeFieldsNames(TMergeFieldNames AValue);

private:
  TMergeFieldNames FMergeFieldsNames;
};
using TdxCustomizeMergeFieldsEvent = Event<void*, TdxCustomizeMergeFieldsEventArgs&>;

// Hands the host an exception raised for a document a reader cannot parse.
// The arguments do not own the exception.
class TdxRichEditInvalidFormatExceptionEventArgs : public TdxEventArgs {
public:
  explicit TdxRichEditInvalidFormatExceptionEventArgs(const std::exception* AException)
      : FException(AException) {}
  const std::exception* Exception() const { return FException; }

private:
  const std::exception* FException;
};
using TdxRichEditInvalidFormatExceptionEvent =
    Event<void*, TdxRichEditInvalidFormatExceptionEventArgs&>;

// Offers the host an exception the engine caught; a subscriber that sets
// Handled tells the raiser it is dealt with.
class TdxRichEditUnhandledExceptionEventArgs : public TdxEventArgs {
public:
  explicit TdxRichEditUnhandledExceptionEventArgs(const std::exception* AException)
      : FException(AException) {}
  const std::exception* Exception() const { return FException; }
  bool Handled() const { return FHandled; }
  void SetHandled(bool AValue) { FHandled = AValue; }

private:
  const std::exception* FException;
  bool FHandled = false;
};
using TdxRichEditUnhandledExceptionEvent = Event<void*, TdxRichEditUnhandledExceptionEventArgs&>;

} // namespace zendrel
