/*
 * Shows three lock-key labels and keeps them up to date by watching the application's events.
 * UpdateState reads the locks afresh each time, so no state is kept here that could drift.
 */
#include "app/ribbon/KeyboardStatePanel.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

#include "platform/desktop/Keyboard.h"

namespace zendrel {

namespace {

QLabel* AddLockLabel(QWidget* AParent, QHBoxLayout* ALayout, const char* AName, const char* AText) {
  auto* label = new QLabel(QLatin1String(AText), AParent);
  label->setObjectName(QLatin1String(AName));
  // The text is centred within the extra ten pixels, five on either side.
  label->setAlignment(Qt::AlignCenter);
  // Lit or not, each keeps its place: the room of its text and a margin.
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(label->text()) + 10);
  ALayout->addWidget(label);
  return label;
}

} // namespace

TdxKeyboardStatePanel::TdxKeyboardStatePanel(QWidget* AParent) : QWidget(AParent) {
  setObjectName(QStringLiteral("rsbKeyboardState"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  FCapsLock = AddLockLabel(this, layout, "lblCapsLock", "CAPS");
  FNumLock = AddLockLabel(this, layout, "lblNumLock", "NUM");
  FScrollLock = AddLockLabel(this, layout, "lblScrollLock", "SCRL");
  // Needs all three labels, so it comes after they are made; it gives them their state before any
  // event arrives.
  UpdateState();
  // Installed on the application, the filter also sees keys meant for other widgets.
  if (QCoreApplication* application = QCoreApplication::instance())
    application->installEventFilter(this);
}

TdxKeyboardStatePanel::~TdxKeyboardStatePanel() = default;

void TdxKeyboardStatePanel::UpdateState() {
  const TKeyboardLocks locks = KeyboardLocks();
  // A key that is off shows greyed.
  FCapsLock->setEnabled(locks.CapsLock);
  FNumLock->setEnabled(locks.NumLock);
  FScrollLock->setEnabled(locks.ScrollLock);
}

bool TdxKeyboardStatePanel::eventFilter(QObject* AObject, QEvent* AEvent) {
  switch (AEvent->type()) {
  // The locks may have changed while another program had the keyboard.
  case QEvent::ApplicationStateChange:
    if (AObject == QCoreApplication::instance())
      UpdateState();
    break;
  case QEvent::KeyRelease:
    switch (static_cast<QKeyEvent*>(AEvent)->key()) {
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
      UpdateState();
      break;
    default:
      break;
    }
    break;
  default:
    break;
  }
  // The panel only observes, so events go on to their receivers.
  return false;
}

} // namespace zendrel
