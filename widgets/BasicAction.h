// The action that ribbon buttons, menu items, galleries and combo boxes are
// bound to, over QAction: a bound editor control, a caption and hint that
// follow defaults until set explicitly, a lock count, the shortcut flag,
// the value interfaces of value items and the dispatch of a triggered
// action to an editor. One idle updater refreshes every action once after
// the editors report a change, however many changes came.
#pragma once

#include <QtWidgets/qaction.h>

#include <cstdint>
#include <variant>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class TdxRichEditControlBase;

// What value items exchange with actions: nothing (Null, an empty field), a
// whole number, a real number or a text.
using TdxActionVariant = std::variant<std::monostate, int64_t, double, String>;

inline bool IsNull(const TdxActionVariant& AValue) {
  return std::holds_alternative<std::monostate>(AValue);
}

// Offered by a value action: an edit item reads and writes its value.
class IdxActionValue {
public:
  virtual ~IdxActionValue() = default;
  virtual TdxActionVariant ActionValue() = 0;
  virtual void SetActionValue(const TdxActionVariant& AValue) = 0;
};

// Offered by an item linked to an action: told the action's new value.
class IdxActionValueClient {
public:
  virtual ~IdxActionValueClient() = default;
  virtual void ActionValueChanged(const TdxActionVariant& AValue) = 0;
};

// True where a caption or hint was set explicitly and must survive updates.
struct TdxBasicActionAssignedValues {
  bool Caption = false;
  bool Hint = false;
};

class TdxBasicAction : public QAction {
public:
  explicit TdxBasicAction(QObject* AOwner = nullptr);
  ~TdxBasicAction() override;

  // The bound editor; nil while unbound. Binding updates the state, and the
  // editor's destruction unbinds the action.
  TdxRichEditControlBase* Control() const { return FControl; }
  void SetControl(TdxRichEditControlBase* AValue);

  const TdxBasicActionAssignedValues& AssignedValues() const { return FAssignedValues; }
  // "&" marks the mnemonic.
  String Caption() const;
  void SetCaption(const String& AValue);
  String Hint() const;
  void SetHint(const String& AValue);
  // An AutoCheck action behaves as a check item: triggering flips Checked
  // at once, and every update sets it from the command.
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool AValue);
  bool Checked() const { return FChecked; }
  void SetChecked(bool AValue);
  String DefaultImageNameInIconLibrary() const { return FDefaultImageNameInIconLibrary; }

  void BeginUpdate() { ++FLockCount; }
  void EndUpdate();
  void CancelUpdate() { --FLockCount; }
  bool IsLocked() const { return FLockCount > 0; }
  // True only while the action handles its shortcut key.
  bool NeedControlFocus() const { return FNeedControlFocus; }

  void AddValueClient(IdxActionValueClient* AClient);
  void RemoveValueClient(IdxActionValueClient* AClient);

  // Whether the action works on ATarget now.
  virtual bool HandlesTarget(QObject* ATarget);
  virtual void UpdateTarget(QObject* ATarget);
  virtual void ExecuteTarget(QObject* ATarget);
  // The dispatch of a triggered action: refreshes the state, flips an
  // AutoCheck action, and offers the action to the focused editor, the
  // bound one or an editor of the active window; true when one took it.
  bool Execute();
  // The idle refresh: with the editor that would take the action, or the
  // bound one.
  void Update();
  void UpdateState();

protected:
  // Run by the most derived constructor: defaults for caption and hint.
  void AfterConstruction();
  virtual String DefaultCaption() { return String(); }
  virtual String GetDefaultHint() { return String(); }
  // Binds ATarget when it is an editor.
  virtual void UpdateControl(QObject* ATarget);
  virtual void DoResetState() {}
  virtual void DoUpdateState() {}
  void NotifyValueClients(const TdxActionVariant& AValue);
  // The image also becomes the action's icon, drawn where it first shows.
  void SetDefaultImageNameInIconLibrary(const String& AValue);
  bool event(QEvent* AEvent) override;

private:
  void RefreshCaption();
  void RefreshHint();
  // The editor a dispatch offers the action to; nil when none takes it.
  TdxRichEditControlBase* FindTarget();

  TdxRichEditControlBase* FControl = nullptr;
  QMetaObject::Connection FDestroyedConnection;
  uint64_t FUpdateUIHandler = 0;
  TdxBasicActionAssignedValues FAssignedValues;
  int32_t FLockCount = 0;
  bool FNeedControlFocus = false;
  bool FAutoCheck = false;
  bool FChecked = false;
  bool FWritingDefaults = false;
  String FDefaultImageNameInIconLibrary;
  std::vector<IdxActionValueClient*> FValueClients;
};

// Refreshes every live action once, on the UI thread's next turn, after
// any number of requests.
class TdxActionIdleUpdater {
public:
  static TdxActionIdleUpdater& Instance();
  void Register(TdxBasicAction* AAction);
  void Unregister(TdxBasicAction* AAction);
  // Asks for one refresh of every action.
  void Schedule();
  bool Pending() const { return FPending; }
  // The refresh itself (also what a pending request runs).
  void UpdateAll();

private:
  std::vector<TdxBasicAction*> FActions;
  bool FPending = false;
};

} // namespace zendrel
