// The command base: a command asks its user-interface state (enabled,
// visible, checked) and runs only when the state lets it. Commands reach
// the control only through IdxRichEditControl and IdxInnerControl, and are
// created from a class record, so a table keyed by identifier can hold the
// class of each command.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/base/RichEditCommandId.h"
#include "platform/core/Interface.h"
#include "platform/core/ResourceStrings.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxInnerControl;
class IdxInnerRichEditDocumentServerOwner;
class IdxRichEditControl;
class TdxCaretPosition;
class TdxDocumentModel;
class TdxPieceTable;
class TdxRichEditControlOptionsBase;
class TdxRichEditView;
class TdxSelectedCellsCollection;
class TdxSelectionItem;
class TdxSelectionItemList;
class TdxTable;
class TdxRichEditCommand;
class TdxCommand;
class IdxServiceProvider;
enum class TdxDocumentCapability : uint8_t;
enum class TdxDocumentLayoutDetailsLevel : int32_t;
enum class TdxRichEditViewType : uint8_t;

// What triggered a command: actions say Menu, the keyboard handler
// Keyboard; nothing sets Mouse yet.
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

// The value a value-based command shows and takes. It is queried beside
// IdxCommandUIState (a cross-cast), so a state of another value type simply
// does not answer.
template <class T>
class IdxValueBasedCommandUIState : public virtual IInterface {
public:
  virtual T Value() const = 0;
  virtual void SetValue(T AValue) = 0;
};

template <class T>
class TdxDefaultValueBasedCommandUIState : public TdxDefaultCommandUIState,
                                           public IdxValueBasedCommandUIState<T> {
public:
  TdxDefaultValueBasedCommandUIState() = default;
  explicit TdxDefaultValueBasedCommandUIState(T AValue) : FValue(std::move(AValue)) {}
  T Value() const override { return FValue; }
  void SetValue(T AValue) override { SetValueCore(std::move(AValue)); }

protected:
  virtual void SetValueCore(T AValue) { FValue = std::move(AValue); }

private:
  T FValue{};
};

// A value-based state that owns its value object: a new object replaces
// (and frees) the old one, the same object changes nothing.
template <class T>
class TdxDefaultObjectValueBasedCommandUIState : public TdxDefaultValueBasedCommandUIState<T*> {
public:
  ~TdxDefaultObjectValueBasedCommandUIState() override { delete this->Value(); }

protected:
  void SetValueCore(T* AValue) override {
    T* old = this->Value();
    if (old == AValue)
      return;
    TdxDefaultValueBasedCommandUIState<T*>::SetValueCore(AValue);
    delete old;
  }
};

// The value of a value-based state, or nil when the state has none of T.
template <class T>
IdxValueBasedCommandUIState<T>* ValueBasedState(IdxCommandUIState* AState) {
  return dynamic_cast<IdxValueBasedCommandUIState<T>*>(AState);
}

// Told before and after a command's work runs (also when the work raises).
class IdxCommandExecutionListener {
public:
  virtual ~IdxCommandExecutionListener() = default;
  virtual void BeginCommandExecution(TdxCommand* ACommand, IdxCommandUIState* AState) = 0;
  virtual void EndCommandExecution(TdxCommand* ACommand, IdxCommandUIState* AState) = 0;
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
  // The caption and description of this command; a class whose texts
  // depend on its state answers them here.
  virtual String GetObjectMenuCaption() { return String(); }
  virtual String GetObjectDescription() { return String(); }
  // The class's image as a relative path ("History\\Undo.png"); empty when
  // it has none.
  virtual String GetObjectImageName() const { return String(); }
  // Whether captions are to be asked of an instance rather than the class.
  static bool NeedUseObjectLocalization() { return false; }

  virtual TdxCommandSourceType CommandSourceType() const { return FCommandSourceType; }
  virtual void SetCommandSourceType(TdxCommandSourceType AValue) { FCommandSourceType = AValue; }
  // A disabled state is made invisible as well.
  bool HideDisabled() const { return FHideDisabled; }
  void SetHideDisabled(bool AValue) { FHideDisabled = AValue; }
  // True for the commands that open a modal dialog.
  virtual bool ShowsModalDialog() const { return false; }

protected:
  // The state the command answers now.
  std::unique_ptr<IdxCommandUIState> CurrentUIState();
  // Sets Enabled, Visible, Checked (and a value) for the current document.
  // Commands that fill the state in UpdateUIState itself leave it as it is.
  virtual void UpdateUIStateCore(IdxCommandUIState*) {}
  // The step a host's services could take in the state after the command
  // filled it; it changes nothing.
  virtual void UpdateUIStateViaService(IdxCommandUIState* AState);
  // The services of the command's control; none here.
  virtual IdxServiceProvider* GetServiceProvider() const { return nullptr; }
  // Told before and after the command's work runs (also when it raises).
  virtual void NotifyBeginCommandExecution(IdxCommandUIState*) {}
  virtual void NotifyEndCommandExecution(IdxCommandUIState*) {}

private:
  TdxCommandSourceType FCommandSourceType = TdxCommandSourceType::Unknown;
  bool FHideDisabled = false;
};

// A command on one editor control.
class TdxControlCommand : public TdxCommand {
public:
  explicit TdxControlCommand(IdxRichEditControl* AControl) : FControl(AControl) {}
  IdxRichEditControl* Control() const { return FControl; }

protected:
  // The control's services when it offers them.
  IdxServiceProvider* GetServiceProvider() const override;
  // Nil: no command of the system has a listener; a descendant may.
  virtual IdxCommandExecutionListener* GetCommandExecutionListener() { return nullptr; }
  void NotifyBeginCommandExecution(IdxCommandUIState* AState) override;
  void NotifyEndCommandExecution(IdxCommandUIState* AState) override;

private:
  IdxRichEditControl* FControl;
};

class TdxRichEditCommand : public TdxControlCommand {
public:
  using TdxControlCommand::TdxControlCommand;
  // Nil while the control has none. Each accessor asks the control afresh.
  IdxInnerControl* InnerControl() const;
  TdxDocumentModel* DocumentModel() const;
  TdxRichEditView* ActiveView() const;
  TdxRichEditViewType ActiveViewType() const;
  TdxPieceTable* ActivePieceTable() const;
  TdxRichEditControlOptionsBase* Options() const;
  // The control's document server as the table structure operations take
  // it; nil without one.
  IdxInnerRichEditDocumentServerOwner* DocumentServerOwner() const;

  // Marks work that assumes the UI thread; checks nothing.
  virtual void CheckExecutedAtUIThread() {}
  // Enabled when the control is editable and AOption allows it (and the
  // extra condition holds); visible unless AOption is Hidden.
  virtual void ApplyCommandRestrictionOnEditableControl(IdxCommandUIState* AState,
                                                        TdxDocumentCapability AOption);
  virtual void ApplyCommandRestrictionOnEditableControl(IdxCommandUIState* AState,
                                                        TdxDocumentCapability AOption,
                                                        bool AAdditionalEnabledCondition);
  // The same for commands that also work on a read-only control.
  void ApplyCommandsRestriction(IdxCommandUIState* AState, TdxDocumentCapability AOption,
                                bool AAdditionalEnabledCondition = true);
  virtual void ApplyCommandRestrictionOnReadOnlyControl(IdxCommandUIState* AState);
  // Document protection: each only ever disables an enabled state.
  virtual void ApplyDocumentProtectionToSelectedCharacters(IdxCommandUIState* AState);
  virtual void ApplyDocumentProtectionToSelectedSections(IdxCommandUIState* AState);
  void ApplyDocumentProtectionToSelectedParagraphs(IdxCommandUIState* AState);
  void ApplyDocumentProtectionToTable(IdxCommandUIState* AState, TdxTable* ATable);
  bool CanEditTable(TdxTable* ATable);
  virtual bool CanEditSelection();
  virtual bool IsContentEditable();

  // The selection's items widened to whole paragraphs; the caller owns
  // the list and its items.
  std::unique_ptr<TdxSelectionItemList> ExtendSelectionItemsToParagraphs();
  std::unique_ptr<TdxSelectionItem> ExtendSelectionItemToParagraphs(TdxSelectionItem* AItem);
  // From the first paragraph of the section of the selection's start to
  // the end of the section of its end. AOwned receives the item when it was
  // made here; otherwise the result is the selection's own first item.
  TdxSelectionItem* GetSelectedSectionsInterval(std::unique_ptr<TdxSelectionItem>& AOwned);
};

// What almost every command derives from: its work is ExecuteCore, run
// between the begin and end notifications.
class TdxRichEditMenuItemSimpleCommand : public TdxRichEditCommand {
public:
  using TdxRichEditCommand::TdxRichEditCommand;
  void ForceExecute(IdxCommandUIState* AState) override;
  // Inserted content is never hidden text while hidden text is not shown
  // and the user asked for the insertion.
  bool GetForceVisible() const;
  // The selected cells as a new collection the caller owns (no reference
  // taken): with one selection item, a copy of the selection's cells; with
  // several, one row interval per item. Nil when an item starts or ends
  // outside a table cell.
  std::unique_ptr<TdxSelectedCellsCollection> CreateSelectedCellsCollection() const;

protected:
  virtual void ExecuteCore() = 0;
};

// A command that works at the caret.
class TdxRichEditCaretBasedCommand : public TdxRichEditMenuItemSimpleCommand {
public:
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  TdxCaretPosition* CaretPosition() const;

protected:
  // The page the caret keeps to when it moves by lines; nothing for a
  // negative index.
  virtual void ChangePreferredPageIndex(int32_t APageIndex);
  virtual void UpdateCaretPosition(TdxDocumentLayoutDetailsLevel ADetailsLevel);
};

// Defines the class operations of a command class in its body: its
// identifier, name, caption, description and image, read from the command
// strings named "sdxRichEditCommand" + APart + "MenuCaption"/"Description".
#define ZENDREL_COMMAND_CLASS(AClass, AId, APart, AImage)                                          \
public:                                                                                            \
  static TdxRichEditCommandId Id() {                                                               \
    return TdxRichEditCommandId::AId;                                                              \
  }                                                                                                \
  static const char16_t* ClassName() {                                                             \
    return u"" #AClass;                                                                            \
  }                                                                                                \
  static String GetMenuCaption() {                                                                 \
    return GetResString(sdxRichEditCommand##APart##MenuCaption);                                   \
  }                                                                                                \
  static String GetDescription() {                                                                 \
    return GetResString(sdxRichEditCommand##APart##Description);                                   \
  }                                                                                                \
  static String GetImageName() {                                                                   \
    return AImage;                                                                                 \
  }                                                                                                \
  TdxRichEditCommandId GetId() const override {                                                    \
    return Id();                                                                                   \
  }                                                                                                \
  String GetObjectMenuCaption() override {                                                         \
    return GetMenuCaption();                                                                       \
  }                                                                                                \
  String GetObjectDescription() override {                                                         \
    return GetDescription();                                                                       \
  }                                                                                                \
  String GetObjectImageName() const override {                                                     \
    return GetImageName();                                                                         \
  }

// A class reference of the command hierarchy: the class's identifier, its
// name and its constructor on a control. Records have static storage, so
// a table keeps their addresses.
struct TdxRichEditCommandClass {
  using TCreate = std::unique_ptr<TdxRichEditCommand> (*)(const TdxRichEditCommandClass& AClass,
                                                          IdxRichEditControl* AControl);
  using TText = String (*)();
  TdxRichEditCommandId Id;
  const char16_t* ClassName;
  TCreate Create;
  // The class's texts; nil for a record without them (a test's stand-in).
  TText MenuCaption = nullptr;
  TText Description = nullptr;
  TText ImageName = nullptr;
  bool (*NeedUseObjectLocalization)() = nullptr;
};

namespace command_class_detail {
template <class T>
concept HasTexts = requires {
  T::GetMenuCaption();
  T::GetDescription();
  T::GetImageName();
};
} // namespace command_class_detail

// The record of a command class T: T::Id(), T::ClassName() and a
// constructor T(IdxRichEditControl*), with its texts when it defines them.
template <class T>
const TdxRichEditCommandClass& CommandClassOf() {
  static const TdxRichEditCommandClass Class = [] {
    TdxRichEditCommandClass result{
        T::Id(), T::ClassName(), [](const TdxRichEditCommandClass&, IdxRichEditControl* AControl) {
          return std::unique_ptr<TdxRichEditCommand>(new T(AControl));
        }};
    if constexpr (command_class_detail::HasTexts<T>) {
      result.MenuCaption = &T::GetMenuCaption;
      result.Description = &T::GetDescription;
      result.ImageName = &T::GetImageName;
      result.NeedUseObjectLocalization = &T::NeedUseObjectLocalization;
    }
    return result;
  }();
  return Class;
}

// Stands in for a command record that has no class behind it (the tests
// make such records): it answers the record's identifier and is invisible
// and disabled, so it never runs.
class TdxPlaceholderCommand : public TdxRichEditCommand {
public:
  TdxPlaceholderCommand(const TdxRichEditCommandClass& AClass, IdxRichEditControl* AControl)
      : TdxRichEditCommand(AControl), FClass(&AClass) {}
  // The constructor of a record that has no class behind it.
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
