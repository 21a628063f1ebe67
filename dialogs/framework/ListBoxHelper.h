// An edit paired with the list box below it (the font dialog's name, style
// and size boxes, the bookmark names): typing scrolls the list to the first
// entry that starts with the text and selects an exact match, the arrow
// and page keys in the edit move the list's selection, and a chosen entry
// is copied into the edit. The control helper beneath switches the hooks
// off during a batch of updates and remembers a refresh asked for then.
#pragma once

#include <functional>
#include <memory>

#include "engine/base/BatchUpdateHelper.h"

class QLineEdit;
class QListWidget;

namespace zendrel {

class TdxCustomControlHelper : public NonCountedObject, public IdxBatchUpdateHandler {
public:
  TdxCustomControlHelper();
  ~TdxCustomControlHelper() override;
  TdxCustomControlHelper(const TdxCustomControlHelper&) = delete;
  TdxCustomControlHelper& operator=(const TdxCustomControlHelper&) = delete;

  TdxBatchUpdateHelper* BatchUpdateHelper() const { return FBatchUpdateHelper.get(); }
  bool IsUpdateLocked() const { return FBatchUpdateHelper->IsUpdateLocked(); }
  bool DeferredUpdateControl() const { return FDeferredUpdateControl; }

  // Refreshes the controls with their hooks off; inside a batch only
  // remembered.
  virtual void UpdateControl();
  virtual void BeginUpdate() { FBatchUpdateHelper->BeginUpdate(); }
  virtual void EndUpdate() { FBatchUpdateHelper->EndUpdate(); }
  virtual void CancelUpdate() { FBatchUpdateHelper->CancelUpdate(); }

  // IdxBatchUpdateHandler. A derived helper resubscribes in OnLastEndUpdate
  // and decides whether a remembered refresh runs.
  void OnFirstBeginUpdate() override;
  void OnBeginUpdate() override {}
  void OnEndUpdate() override {}
  void OnLastEndUpdate() override {}
  void OnCancelUpdate() override {}
  void OnLastCancelUpdate() override;

protected:
  virtual void UpdateControlCore() {}
  virtual void SubscribeControlsEvents() {}
  virtual void UnsubscribeControlsEvents() {}
  void SetDeferredUpdateControl(bool AValue) { FDeferredUpdateControl = AValue; }

private:
  std::unique_ptr<TdxBatchUpdateHelper> FBatchUpdateHelper;
  bool FDeferredUpdateControl = false;
};

class TdxCustomListBoxHelper : public TdxCustomControlHelper {
public:
  // The hooks are on once the derived helper (or the dialog) calls
  // SubscribeControlsEvents, as UpdateControl does.
  TdxCustomListBoxHelper(QLineEdit* AEditControl, QListWidget* AListControl);
  ~TdxCustomListBoxHelper() override;

  QLineEdit* EditControl() const { return FEditControl; }
  QListWidget* ListControl() const { return FListControl; }
  int NearestIndex() const { return FNearestIndex; }
  // Raised after a chosen entry was copied into the edit and as the edit is
  // left.
  std::function<void()> OnChange;
  // The edit's own check; a refused text keeps the focus.
  virtual bool Validate();

  void SubscribeControlsEvents() override;
  void UnsubscribeControlsEvents() override;

  // The handlers, public for the dialogs that drive them.
  void EditTextChanged();
  // True when the key moved the list's selection; the entry reached is
  // then clicked.
  bool EditKeyDown(int AKey);
  virtual void ListClick();

protected:
  // False where the dialog handles the edit's text and the list's clicks
  // itself: then only the keys and the leaving of the edit are hooked.
  virtual bool HooksTextAndClicks() const { return true; }

private:
  class TEventFilter;

  QLineEdit* FEditControl;
  QListWidget* FListControl;
  int FNearestIndex = 0;
  // The hooks: the edit's key presses and leaving, its text and the list's
  // clicks; present while subscribed.
  std::unique_ptr<TEventFilter> FHooks;
};

} // namespace zendrel
