#include "widgets/BasicAction.h"

#include <QtCore/QEvent>
#include <QtWidgets/QApplication>

#include <algorithm>

#include "engine/control/InnerControl.h"
#include "platform/core/ScopeClose.h"
#include "platform/threads/UIThread.h"
#include "widgets/CommandImages.h"
#include "widgets/RichEditControlBase.h"

namespace zendrel {

TdxBasicAction::TdxBasicAction(QObject* AOwner) : QAction(AOwner) {
  connect(this, &QAction::triggered, this, [this] { Execute(); });
  TdxActionIdleUpdater::Instance().Register(this);
}

TdxBasicAction::~TdxBasicAction() {
  TdxActionIdleUpdater::Instance().Unregister(this);
  SetControl(nullptr);
}

void TdxBasicAction::AfterConstruction() {
  RefreshCaption();
  RefreshHint();
  // Unbound: disabled and unchecked from the start.
  UpdateState();
}

// ---- Binding ------------------------------------------------------------------

void TdxBasicAction::SetControl(TdxRichEditControlBase* AValue) {
  if (AValue == FControl)
    return;
  if (FControl) {
    disconnect(FDestroyedConnection);
    if (FUpdateUIHandler)
      FControl->InnerControlObject()->UpdateUI().Remove(FUpdateUIHandler);
    FUpdateUIHandler = 0;
  }
  FControl = AValue;
  if (FControl) {
    FDestroyedConnection = connect(FControl, &QObject::destroyed, this, [this] {
      // The editor and its inner control are gone: nothing to unsubscribe.
      FControl = nullptr;
      FUpdateUIHandler = 0;
      UpdateState();
    });
    if (TdxInnerRichEditControl* inner = FControl->InnerControlObject())
      FUpdateUIHandler =
          inner->UpdateUI().Add([](void*) { TdxActionIdleUpdater::Instance().Schedule(); });
  }
  UpdateState();
}

void TdxBasicAction::UpdateControl(QObject* ATarget) {
  if (auto* control = dynamic_cast<TdxRichEditControlBase*>(ATarget))
    SetControl(control);
}

// ---- Caption, hint, check --------------------------------------------------------

void TdxBasicAction::SetDefaultImageNameInIconLibrary(const String& AValue) {
  FDefaultImageNameInIconLibrary = AValue;
  setIcon(CommandImage(AValue));
}

String TdxBasicAction::Caption() const {
  return text().toStdU16String();
}

void TdxBasicAction::SetCaption(const String& AValue) {
  if (!FWritingDefaults)
    FAssignedValues.Caption = true;
  setText(QString::fromStdU16String(AValue));
}

String TdxBasicAction::Hint() const {
  return toolTip().toStdU16String();
}

void TdxBasicAction::SetHint(const String& AValue) {
  if (!FWritingDefaults)
    FAssignedValues.Hint = true;
  // The hint is the item's tool tip only: a copy in the status bar would
  // stand cut off over the document status while the mouse rests on an
  // item.
  setToolTip(QString::fromStdU16String(AValue));
}

void TdxBasicAction::RefreshCaption() {
  if (FAssignedValues.Caption)
    return;
  FWritingDefaults = true;
  ScopeClose restore([this] { FWritingDefaults = false; });
  SetCaption(DefaultCaption());
}

void TdxBasicAction::RefreshHint() {
  if (FAssignedValues.Hint)
    return;
  FWritingDefaults = true;
  ScopeClose restore([this] { FWritingDefaults = false; });
  SetHint(GetDefaultHint());
}

void TdxBasicAction::SetAutoCheck(bool AValue) {
  FAutoCheck = AValue;
  setCheckable(AValue);
  setChecked(FChecked);
}

void TdxBasicAction::SetChecked(bool AValue) {
  FChecked = AValue;
  setChecked(AValue);
}

void TdxBasicAction::EndUpdate() {
  --FLockCount;
  if (FLockCount == 0)
    emit changed();
}

// ---- Values ------------------------------------------------------------------------

void TdxBasicAction::AddValueClient(IdxActionValueClient* AClient) {
  FValueClients.push_back(AClient);
}

void TdxBasicAction::RemoveValueClient(IdxActionValueClient* AClient) {
  std::erase(FValueClients, AClient);
}

void TdxBasicAction::NotifyValueClients(const TdxActionVariant& AValue) {
  for (IdxActionValueClient* client : FValueClients)
    client->ActionValueChanged(AValue);
}

// ---- Targets and dispatch ------------------------------------------------------------

bool TdxBasicAction::HandlesTarget(QObject* ATarget) {
  auto* control = dynamic_cast<TdxRichEditControlBase*>(ATarget);
  if (!control)
    return false;
  return !NeedControlFocus() || control->hasFocus();
}

void TdxBasicAction::UpdateTarget(QObject* ATarget) {
  UpdateControl(ATarget);
  RefreshCaption();
  RefreshHint();
  UpdateState();
}

void TdxBasicAction::ExecuteTarget(QObject* ATarget) {
  UpdateControl(ATarget);
}

void TdxBasicAction::UpdateState() {
  if (FControl)
    DoUpdateState();
  else
    DoResetState();
}

// The editors carry no meta-object of their own: dynamic_cast finds them.
TdxRichEditControlBase* TdxBasicAction::FindTarget() {
  if (auto* focused = dynamic_cast<TdxRichEditControlBase*>(QApplication::focusWidget()))
    if (HandlesTarget(focused))
      return focused;
  if (FControl && HandlesTarget(FControl))
    return FControl;
  if (QWidget* window = QApplication::activeWindow())
    for (QWidget* child : window->findChildren<QWidget*>())
      if (auto* control = dynamic_cast<TdxRichEditControlBase*>(child))
        if (HandlesTarget(control))
          return control;
  return nullptr;
}

void TdxBasicAction::Update() {
  if (TdxRichEditControlBase* target = FindTarget())
    UpdateTarget(target);
  else
    UpdateState();
}

bool TdxBasicAction::Execute() {
  BeginUpdate();
  ScopeClose end([this] { EndUpdate(); });
  // A ribbon click leaves the focus in the editor: the text typed just
  // before it goes in first, where it was typed, and the command's state
  // sees it.
  if (TdxRichEditControlBase* target = FindTarget())
    target->FlushPendingTextInput();
  Update();
  if (!isEnabled())
    return false;
  // Qt flipped a checkable action before it was triggered; the refresh set
  // it from the command again, and the flip belongs after the refresh.
  if (FAutoCheck)
    SetChecked(!FChecked);
  TdxRichEditControlBase* target = FindTarget();
  if (!target)
    return false;
  ExecuteTarget(target);
  TdxActionIdleUpdater::Instance().Schedule();
  return true;
}

bool TdxBasicAction::event(QEvent* AEvent) {
  if (AEvent->type() != QEvent::Shortcut)
    return QAction::event(AEvent);
  FNeedControlFocus = true;
  ScopeClose reset([this] { FNeedControlFocus = false; });
  return QAction::event(AEvent);
}

// ---- The idle updater -------------------------------------------------------------------

TdxActionIdleUpdater& TdxActionIdleUpdater::Instance() {
  static TdxActionIdleUpdater updater;
  return updater;
}

void TdxActionIdleUpdater::Register(TdxBasicAction* AAction) {
  FActions.push_back(AAction);
  Schedule();
}

void TdxActionIdleUpdater::Unregister(TdxBasicAction* AAction) {
  std::erase(FActions, AAction);
}

void TdxActionIdleUpdater::Schedule() {
  if (FPending)
    return;
  FPending = true;
  UIThreadQueue::Instance().EnqueueInvokeInUIThread(this, [this] {
    if (FPending)
      UpdateAll();
  });
}

void TdxActionIdleUpdater::UpdateAll() {
  FPending = false;
  // An update may free actions (a window closing): walk a copy and skip
  // those gone meanwhile.
  const std::vector<TdxBasicAction*> actions = FActions;
  for (TdxBasicAction* action : actions)
    if (std::find(FActions.begin(), FActions.end(), action) != FActions.end())
      action->Update();
}

} // namespace zendrel
