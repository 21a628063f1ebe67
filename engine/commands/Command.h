// The command base: a command asks its user-interface state (enabled,
// visible, checked) and runs only when the state lets it. Commands reach
// the control only through IdxRichEditControl and IdxInnerControl, and are
// created from a class record, so a table keyed by identifier can hold the
// class of each command.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/RichEditCommandId.h"
#include "platform/Interface.h"
#include "platform/Types.h"

namespace zendrel {

class IdxInnerControl;
class IdxRichEditControl;
class TdxDocumentModel;
class TdxRichEditCommand;

// What triggered a command.
enum class TdxCommandSourceType : uint8_t { Unknown, Menu, Keyboard, Mouse };

class IdxCommandUIState : public virtual IInterface {
public:
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool AValue) = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool AValue) = 0;
  virtual bool Checked() const = 0;
  virtual void SetChecked(bool AValue) = 0;
};

// Enabled, visible and unchecked until the command says otherwise.
class TdxDefaultCommandUIState : public NonCountedObject, public IdxCommandUIState {
public:
  bool Enabled() const override { return FEnabled; }
  void SetEnabled(bool AValue) override { FEnabled = AValue; }
  bool Visible() const override { return FVisible; }
  void SetVisible(bool AValue) override { FVisible = AValue; }
  bool Checked() const override { return FChecked; }
  void SetChecked(bool AValue) override { FChecked = AValue; }

private:
  bool FEnabled = true;
  bool FVisible = true;
  bool FChecked = false;
};

class TdxCommand {
public:
  TdxCommand() = default;
  TdxCommand(const TdxCommand&) = delete;
  TdxCommand& operator=(const TdxCommand&) = delete;
  virtual ~TdxCommand() = default;

  // The class's identifier; the bases answer None.
  static TdxRichEditCommandId Id() { return TdxRichEditCommandId::None; }
  // The identifier of this command's class.
  virtual TdxRichEditCommandId GetId() const { return Id(); }

  virtual std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState();
  // Brings the state in line with the document and the control.
  virtual void UpdateUIState(IdxCommandUIState* AState);
  // Runs the command only when its state is enabled and visible.
  virtual void Execute();
  // Whether Execute would run it now.
  virtual bool CanExecute();
  // Runs the command whatever its state.
  virtual void ForceExecute(IdxCommandUIState* AState) = 0;
  // The caption of the command's menu item.
  virtual String GetObjectMenuCaption() { return String(); }
  virtual TdxCommandSourceType CommandSourceType() const { return FCommandSourceType; }
  virtual void SetCommandSourceType(TdxCommandSourceType AValue) { FCommandSourceType = AValue; }

protected:
  // The state the command answers now.
  std::unique_ptr<IdxCommandUIState> CurrentUIState();

private:
  TdxCommandSourceType FCommandSourceType = TdxCommandSourceType::Unknown;
};

// A command on one editor control.
class TdxControlCommand : public TdxCommand {
public:
  explicit TdxControlCommand(IdxRichEditControl* AControl) : FControl(AControl) {}
  IdxRichEditControl* Control() const { return FControl; }

private:
  IdxRichEditControl* FControl;
};

class TdxRichEditCommand : public TdxControlCommand {
public:
  using TdxControlCommand::TdxControlCommand;
  // Nil while the control has none.
  IdxInnerControl* InnerControl() const;
  TdxDocumentModel* DocumentModel() const;
};

// A class reference of the command hierarchy: the class's identifier, its
// name and its constructor on a control. Records have static storage, so
// a table keeps their addresses.
struct TdxRichEditCommandClass {
  using TCreate = std::unique_ptr<TdxRichEditCommand> (*)(const TdxRichEditCommandClass& AClass,
                                                          IdxRichEditControl* AControl);
  TdxRichEditCommandId Id;
  const char16_t* ClassName;
  TCreate Create;
};

// The record of a command class T: T::Id(), T::ClassName() and a
// constructor T(IdxRichEditControl*).
template <class T>
const TdxRichEditCommandClass& CommandClassOf() {
  static const TdxRichEditCommandClass Class{
      T::Id(), T::ClassName(), [](const TdxRichEditCommandClass&, IdxRichEditControl* AControl) {
        return std::unique_ptr<TdxRichEditCommand>(new T(AControl));
      }};
  return Class;
}

// Stands in for a command class that is not built yet: it answers its
// class's identifier and is invisible and disabled, so it never runs.
class TdxPlaceholderCommand : public TdxRichEditCommand {
public:
  TdxPlaceholderCommand(const TdxRichEditCommandClass& AClass, IdxRichEditControl* AControl)
      : TdxRichEditCommand(AControl), FClass(&AClass) {}
  // The constructor of a class record whose class is not built yet.
  static std::unique_ptr<TdxRichEditCommand> Create(const TdxRichEditCommandClass& AClass,
                                                    IdxRichEditControl* AControl);

  TdxRichEditCommandId GetId() const override { return FClass->Id; }
  const TdxRichEditCommandClass& CommandClass() const { return *FClass; }
  void UpdateUIState(IdxCommandUIState* AState) override;
  void ForceExecute(IdxCommandUIState*) override {}

private:
  const TdxRichEditCommandClass* FClass;
};

} // namespace zendrel
