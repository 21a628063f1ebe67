// The editor's actions: each stands for one command class, shows its
// caption, description and state for the bound editor, and runs a fresh
// command on it when triggered. Value actions carry a value (a colour, a
// size, a name, a width) both ways; the printing actions print and preview
// through a printing service registered by the printing system.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/commands/Command.h"
#include "widgets/BasicAction.h"

namespace zendrel {

class TdxRichEditControlAction : public TdxBasicAction {
public:
  explicit TdxRichEditControlAction(QObject* AOwner = nullptr) : TdxBasicAction(AOwner) {}

  // The command class this action runs.
  virtual const TdxRichEditCommandClass& GetCommandClass() const = 0;
  // A new command on AControl with source Menu; the caller owns it.
  virtual std::unique_ptr<TdxRichEditCommand>
  CreateCommandInstance(TdxRichEditControlBase* AControl);
  void ExecuteTarget(QObject* ATarget) override;

protected:
  // Sets the image name and AutoCheck, then the default caption and hint;
  // called by the most derived constructor.
  void InitializeAction(bool AAutoCheck);
  String DefaultCaption() override;
  String GetDefaultHint() override;
  void DoResetState() override;
  void DoUpdateState() override;
  // The state an update asks the command for. The action shows only the
  // flags, so the state holds no value: a command that shows a dialog on a
  // value (the merged formatting of a whole selection) does not read it at
  // every idle update.
  virtual std::unique_ptr<IdxCommandUIState> CreateUpdateState(TdxRichEditCommand* ACommand);
  virtual void UpdateFromCommandUIState(IdxCommandUIState* AState);
  virtual void FillCommandUIState(IdxCommandUIState* AState);
  virtual void ExecuteCommand(TdxRichEditCommand* ACommand);
};

template <class T>
class TdxRichEditControlValueAction : public TdxRichEditControlAction, public IdxActionValue {
public:
  using TdxRichEditControlAction::TdxRichEditControlAction;

  T Value() const { return FValue; }
  // A different value is stored and, unless the action is disabled, runs
  // the command with it.
  void SetValue(T AValue);

  // ---- IdxActionValue ----
  TdxActionVariant ActionValue() override { return GetValueAsVariant(); }
  void SetActionValue(const TdxActionVariant& AValue) override { SetValueFromVariant(AValue); }

protected:
  virtual TdxActionVariant GetValueAsVariant() = 0;
  virtual void SetValueFromVariant(const TdxActionVariant& AValue) = 0;
  virtual bool IsValueEqual(T A, T B) = 0;
  // The command's own state, which carries the value the action shows.
  std::unique_ptr<IdxCommandUIState> CreateUpdateState(TdxRichEditCommand* ACommand) override;
  void FillCommandUIState(IdxCommandUIState* AState) override;
  void UpdateFromCommandUIState(IdxCommandUIState* AState) override;
  // Runs the command only when its state, computed now with the action's
  // value in it, is visible and enabled: the action's flags may be older
  // than a read-only switch or a protection.
  void ExecuteCommand(TdxRichEditCommand* ACommand) override;

  T FValue{};
};

// The four value types; the members are compiled once, with the actions.
extern template class TdxRichEditControlValueAction<TdxAlphaColor>;
extern template class TdxRichEditControlValueAction<float>;
extern template class TdxRichEditControlValueAction<String>;
extern template class TdxRichEditControlValueAction<int32_t>;

// Colours as the colour galleries exchange them: 0x00BBGGRR, with
// 0x20000000 for the default colour and 0x1FFFFFFF for none.
class TdxRichEditControlAlphaColorValueAction
    : public TdxRichEditControlValueAction<TdxAlphaColor> {
public:
  static constexpr int64_t DefaultColorNumber = 0x20000000;
  static constexpr int64_t NoColorNumber = 0x1FFFFFFF;
  using TdxRichEditControlValueAction::TdxRichEditControlValueAction;

protected:
  TdxActionVariant GetValueAsVariant() override;
  void SetValueFromVariant(const TdxActionVariant& AValue) override;
  bool IsValueEqual(TdxAlphaColor A, TdxAlphaColor B) override { return A == B; }
};

// -1 (shown as Null) stands for no single value.
class TdxRichEditControlSingleValueAction : public TdxRichEditControlValueAction<float> {
public:
  using TdxRichEditControlValueAction::TdxRichEditControlValueAction;

protected:
  TdxActionVariant GetValueAsVariant() override;
  void SetValueFromVariant(const TdxActionVariant& AValue) override;
  bool IsValueEqual(float A, float B) override;
};

class TdxRichEditControlStringValueAction : public TdxRichEditControlValueAction<String> {
public:
  using TdxRichEditControlValueAction::TdxRichEditControlValueAction;

protected:
  TdxActionVariant GetValueAsVariant() override { return FValue; }
  void SetValueFromVariant(const TdxActionVariant& AValue) override;
  bool IsValueEqual(String A, String B) override { return A == B; }
};

// -1 (shown as Null) stands for no single value.
class TdxRichEditControlIntegerValueAction : public TdxRichEditControlValueAction<int32_t> {
public:
  using TdxRichEditControlValueAction::TdxRichEditControlValueAction;

protected:
  TdxActionVariant GetValueAsVariant() override;
  void SetValueFromVariant(const TdxActionVariant& AValue) override;
  bool IsValueEqual(int32_t A, int32_t B) override { return A == B; }
};

// An action of one command class.
#define ZENDREL_RICH_EDIT_ACTION(AName, ABase, ACommandClass, AAutoCheck)                          \
  class AName : public ABase {                                                                     \
  public:                                                                                          \
    explicit AName(QObject* AOwner = nullptr) : ABase(AOwner) { InitializeAction(AAutoCheck); }    \
    const TdxRichEditCommandClass& GetCommandClass() const override { return ACommandClass; }      \
  };

// The editor's command actions; each finds its command class by name once.
#define ZENDREL_RICH_EDIT_COMMAND_ACTION(AName, ABase, ACommand, AAutoCheck)                       \
  class TdxRichEditControl##AName : public ABase {                                                 \
  public:                                                                                          \
    explicit TdxRichEditControl##AName(QObject* AOwner = nullptr);                                 \
    const TdxRichEditCommandClass& GetCommandClass() const override;                               \
  };
#define ZENDREL_RICH_EDIT_OWN_ACTION(AName, ABase, ACommand, AAutoCheck)
#include "widgets/RichEditActions.def"

// The outline width in model units, also read and written in points.
class TdxRichEditControlChangeFloatingObjectOutlineWidth
    : public TdxRichEditControlIntegerValueAction {
public:
  explicit TdxRichEditControlChangeFloatingObjectOutlineWidth(QObject* AOwner = nullptr);
  const TdxRichEditCommandClass& GetCommandClass() const override;
  // Through the bound editor's document; unbound, the value as it is.
  double ValueAsPoints();
  // Truncated toward zero in model units.
  void SetValueAsPoints(double AValue);
};

// What the printing actions ask of the printing system: building,
// printing and previewing a report of an editor's document.
class IdxRichEditPrintingService {
public:
  virtual ~IdxRichEditPrintingService() = default;
  virtual bool CanBuildReport(TdxRichEditControlBase* AControl) = 0;
  // With the print dialog.
  virtual void Print(TdxRichEditControlBase* AControl) = 0;
  virtual void Preview(TdxRichEditControlBase* AControl) = 0;
};

// Nil removes the service; without one nothing can be printed.
void SetRichEditPrintingService(IdxRichEditPrintingService* AService);
IdxRichEditPrintingService* RichEditPrintingService();

class TdxCustomRichEditControlPrintingAction : public TdxBasicAction {
public:
  explicit TdxCustomRichEditControlPrintingAction(QObject* AOwner = nullptr)
      : TdxBasicAction(AOwner) {}

protected:
  void DoResetState() override { setEnabled(false); }
  void DoUpdateState() override;
};

class TdxRichEditControlShowPrintForm : public TdxCustomRichEditControlPrintingAction {
public:
  explicit TdxRichEditControlShowPrintForm(QObject* AOwner = nullptr);
  void ExecuteTarget(QObject* ATarget) override;

protected:
  String DefaultCaption() override { return u"&Print"; }
  String GetDefaultHint() override {
    return u"Select a printer, number of copies, and other printing options before printing.";
  }
};

class TdxRichEditControlShowPrintPreviewForm : public TdxCustomRichEditControlPrintingAction {
public:
  explicit TdxRichEditControlShowPrintPreviewForm(QObject* AOwner = nullptr);
  void ExecuteTarget(QObject* ATarget) override;

protected:
  String DefaultCaption() override { return u"Print Pre&view"; }
  String GetDefaultHint() override { return u"Preview pages before printing."; }
};

// Every command action in the binding order, then the print and print
// preview actions: what an application binds to its ribbon or menus. Each
// is named after its class (QObject::objectName) for finding it there.
std::vector<std::unique_ptr<TdxBasicAction>> CreateRichEditActions();

} // namespace zendrel
