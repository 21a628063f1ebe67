/*
 * Keeps an edit and a list in step. Typing finds the matching row, the arrow and page keys typed
 * in the edit move the list's row, and a click or key move copies the row's text back and calls
 * OnChange. The signal connections and the key filter live in one hook object, made on subscribing
 * and destroyed on unsubscribing, so programmatic updates run without them. While a batch update
 * is open, UpdateControl only records that it was asked for.
 */
#include "dialogs/framework/ListBoxHelper.h"

#include <algorithm>

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

namespace zendrel {

// ---- TdxCustomControlHelper ------------------------------------------------

TdxCustomControlHelper::TdxCustomControlHelper()
    : FBatchUpdateHelper(std::make_unique<TdxBatchUpdateHelper>(this)) {}

TdxCustomControlHelper::~TdxCustomControlHelper() = default;

void TdxCustomControlHelper::UpdateControl() {
  if (IsUpdateLocked()) {
    FDeferredUpdateControl = true;
    return;
  }
  UnsubscribeControlsEvents();
  UpdateControlCore();
  SubscribeControlsEvents();
}

void TdxCustomControlHelper::OnFirstBeginUpdate() {
  UnsubscribeControlsEvents();
  // Forgets requests from an earlier batch, so only those made during this one count.
  FDeferredUpdateControl = false;
}

void TdxCustomControlHelper::OnLastCancelUpdate() {
  // A cancelled batch only reconnects the handlers; it does not run UpdateControlCore.
  SubscribeControlsEvents();
}

// ---- TdxCustomListBoxHelper ------------------------------------------------

// The edit's key presses and its leaving, seen before the edit handles
// them, and the connections of the edit's text and the list's clicks: all
// of them go with this object.
class TdxCustomListBoxHelper::TEventFilter : public QObject {
public:
  explicit TEventFilter(TdxCustomListBoxHelper* AHelper) : FHelper(AHelper) {
    if (AHelper->HooksTextAndClicks()) {
      connect(AHelper->FEditControl, &QLineEdit::textChanged, this,
              [AHelper] { AHelper->EditTextChanged(); });
      connect(AHelper->FListControl, &QListWidget::itemClicked, this,
              [AHelper] { AHelper->ListClick(); });
    }
    AHelper->FEditControl->installEventFilter(this);
  }
  // Touches the edit, so the helper must unsubscribe or be destroyed while the edit still exists.
  ~TEventFilter() override { FHelper->FEditControl->removeEventFilter(this); }

  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    if (AWatched == FHelper->FEditControl) {
      // Returning true keeps a handled key from the edit, which would otherwise act on it too.
      if (AEvent->type() == QEvent::KeyPress &&
          FHelper->EditKeyDown(static_cast<QKeyEvent*>(AEvent)->key()))
        return true;
      if (AEvent->type() == QEvent::FocusOut && FHelper->OnChange)
        FHelper->OnChange();
    }
    return false;
  }

private:
  TdxCustomListBoxHelper* FHelper;
};

TdxCustomListBoxHelper::TdxCustomListBoxHelper(QLineEdit* AEditControl, QListWidget* AListControl)
    : FEditControl(AEditControl), FListControl(AListControl) {}

TdxCustomListBoxHelper::~TdxCustomListBoxHelper() {
  UnsubscribeControlsEvents();
}

bool TdxCustomListBoxHelper::Validate() {
  const QValidator* validator = FEditControl->validator();
  if (!validator)
    return true;
  QString text = FEditControl->text();
  int position = 0;
  // Intermediate input is refused as well. The validator works on a copy, so any correction it
  // makes does not reach the edit.
  if (validator->validate(text, position) == QValidator::Acceptable)
    return true;
  FEditControl->setFocus();
  return false;
}

void TdxCustomListBoxHelper::SubscribeControlsEvents() {
  TdxCustomControlHelper::SubscribeControlsEvents();
  if (!FHooks)
    FHooks = std::make_unique<TEventFilter>(this);
}

void TdxCustomListBoxHelper::UnsubscribeControlsEvents() {
  TdxCustomControlHelper::UnsubscribeControlsEvents();
  FHooks.reset();
}

void TdxCustomListBoxHelper::EditTextChanged() {
  if (FListControl->hasFocus())
    return; // the list's choice being copied in
  // With no match, a later arrow key starts at the first row.
  FNearestIndex = 0;
  const QString text = FEditControl->text().toLower();
  if (text.isEmpty())
    return;
  const QList<QListWidgetItem*> exact = FListControl->findItems(text, Qt::MatchFixedString);
  if (!exact.isEmpty()) {
    FListControl->setCurrentItem(exact.first());
    FNearestIndex = FListControl->row(exact.first());
    return;
  }
  // A prefix only scrolls and is remembered. With Arial, Calibri and Cambria, typing "ca" stores 1
  // and clears the selection, and the next Down selects Calibri.
  for (int i = 0; i < FListControl->count(); ++i) {
    QListWidgetItem* item = FListControl->item(i);
    if (item->text().toLower().startsWith(text)) {
      FListControl->scrollToItem(item, QAbstractItemView::PositionAtTop);
      FNearestIndex = i;
      break;
    }
  }
  FListControl->setCurrentRow(-1);
  FListControl->clearSelection();
}

bool TdxCustomListBoxHelper::EditKeyDown(int AKey) {
  if (AKey != Qt::Key_PageUp && AKey != Qt::Key_PageDown && AKey != Qt::Key_Up &&
      AKey != Qt::Key_Down)
    return false;
  const int count = FListControl->count();
  if (count == 0)
    return true;
  const int rowHeight = FListControl->sizeHintForRow(0);
  // One row less than fits, so a row stays in view: 100 pixels with rows of 20 move by 4. Without
  // a usable row height the step is 1.
  const int page = rowHeight > 0 ? FListControl->viewport()->height() / rowHeight - 1 : 1;
  const int current = FListControl->selectedItems().isEmpty() ? -1 : FListControl->currentRow();
  // Used when nothing is selected, whichever of the four keys was pressed. The limit covers a list
  // that has shrunk since the last typing.
  int index = std::min(FNearestIndex, count - 1);
  if (current >= 0) {
    switch (AKey) {
    case Qt::Key_PageUp:
      index = std::max(current - page, 0);
      break;
    case Qt::Key_PageDown:
      index = std::min(current + page, count - 1);
      break;
    case Qt::Key_Up:
      index = std::max(current - 1, 0);
      break;
    default:
      index = std::min(current + 1, count - 1);
      break;
    }
  }
  FListControl->setCurrentRow(index);
  ListClick();
  return true;
}

void TdxCustomListBoxHelper::ListClick() {
  QListWidgetItem* item = FListControl->currentItem();
  // A current row can be unselected, and then it is not the user's choice.
  if (!item || !item->isSelected())
    return;
  // The text is set before OnChange runs, so its handler reads the new choice from the edit.
  FEditControl->setText(item->text());
  if (OnChange)
    OnChange();
}

} // namespace zendrel
