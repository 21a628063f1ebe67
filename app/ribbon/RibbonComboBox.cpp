/*
 * An editable combo box kept in step with an action's value in both directions. The action reports
 * its value to ActionValueChanged, which rewrites the text with the box's signals blocked. A list
 * choice or Enter goes through Apply, which hands the action a number or a string, and then
 * through ReturnFocus. The box is a value client of the action from construction until either of
 * them is destroyed, so code that runs later must allow for a null FAction.
 */
#include "app/ribbon/RibbonComboBox.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>

#include "widgets/RichEditControlBase.h"

namespace zendrel {

TdxRibbonComboBox::TdxRibbonComboBox(TdxBasicAction* AAction, TdxRibbonComboValueKind AKind,
                                     QWidget* AParent)
    : QComboBox(AParent), FAction(AAction), FKind(AKind) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setFocusPolicy(Qt::ClickFocus);
  FAction->AddValueClient(this);
  // The destructor and ReturnFocus test this pointer; left dangling, it would lead them into a
  // freed action.
  connect(FAction, &QObject::destroyed, this, [this] { FAction = nullptr; });
  connect(FAction, &QAction::changed, this, [this] { setEnabled(FAction->isEnabled()); });
  setEnabled(FAction->isEnabled());
  connect(this, &QComboBox::textActivated, this, [this](const QString& AText) {
    Apply(AText);
    ReturnFocus();
  });
  if (auto* value = dynamic_cast<IdxActionValue*>(FAction))
    ActionValueChanged(value->ActionValue());
}

TdxRibbonComboBox::~TdxRibbonComboBox() {
  if (FAction)
    FAction->RemoveValueClient(this);
}

void TdxRibbonComboBox::SetItems(const QStringList& AItems) {
  // Clearing an editable box drops its text and adding entries selects the first one, so the shown
  // text is saved and put back.
  const QString text = currentText();
  const QSignalBlocker blocker(this);
  clear();
  addItems(AItems);
  setEditText(text);
}

void TdxRibbonComboBox::SetFixedList(bool AValue) {
  setInsertPolicy(QComboBox::NoInsert);
  if (lineEdit())
    lineEdit()->setReadOnly(AValue);
}

void TdxRibbonComboBox::SetWidthForText(const QString& ASample) {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // The line edit's own margins come on top of the text.
  const QSize text(fontMetrics().horizontalAdvance(ASample) + 8, fontMetrics().height());
  setFixedWidth(style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this).width());
}

void TdxRibbonComboBox::ActionValueChanged(const TdxActionVariant& AValue) {
  // A variant holding none of these three types leaves the text empty. QString::number gives a
  // double six significant digits and no trailing zeros, so 10.5 shows as 10.5 and 12.0 as 12.
  QString text;
  if (const auto* number = std::get_if<double>(&AValue))
    text = QString::number(*number);
  else if (const auto* whole = std::get_if<int64_t>(&AValue))
    text = QString::number(*whole);
  else if (const auto* name = std::get_if<String>(&AValue))
    text = QString::fromUtf16(name->data(), static_cast<qsizetype>(name->size()));
  // Equal text is left alone, which keeps the cursor and selection where they are.
  if (currentText() == text)
    return;
  const QSignalBlocker blocker(this);
  setEditText(text);
  // A long value shows from its start, not scrolled to its end.
  if (lineEdit())
    lineEdit()->setCursorPosition(0);
}

void TdxRibbonComboBox::keyPressEvent(QKeyEvent* AEvent) {
  switch (AEvent->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // The box's own Enter takes only an entry of its list; a typed size
    // such as 13 counts too.
    AEvent->accept();
    Apply(currentText());
    ReturnFocus();
    return;
  case Qt::Key_Escape:
    AEvent->accept();
    if (auto* value = dynamic_cast<IdxActionValue*>(FAction)) {
      // The box shows the value again, not what was typed.
      {
        const QSignalBlocker blocker(this);
        setEditText(QString());
      }
      ActionValueChanged(value->ActionValue());
    }
    ReturnFocus();
    return;
  default:
    QComboBox::keyPressEvent(AEvent);
  }
}

void TdxRibbonComboBox::ReturnFocus() {
  if (FAction && FAction->Control())
    FAction->Control()->setFocus(Qt::OtherFocusReason);
}

void TdxRibbonComboBox::Apply(const QString& AText) {
  auto* value = dynamic_cast<IdxActionValue*>(FAction);
  const QString text = AText.trimmed();
  // Blank text is not sent: Enter in an empty box leaves the action's value as it was.
  if (!FAction || !value || text.isEmpty() || !FAction->isEnabled())
    return;
  if (FKind == TdxRibbonComboValueKind::Number) {
    bool ok = false;
    const double number = text.toDouble(&ok);
    // Not a number: the box shows the value it had.
    if (!ok) {
      ActionValueChanged(value->ActionValue());
      return;
    }
    value->SetActionValue(number);
  } else {
    value->SetActionValue(
        String(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
  }
}

} // namespace zendrel
