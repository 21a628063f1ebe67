// The status bar's keyboard-state panel: CAPS, NUM and SCRL, each lit while
// its lock key is on.
#pragma once

#include <QtWidgets/QWidget>

class QLabel;

namespace zendrel {

class TdxKeyboardStatePanel : public QWidget {
public:
  explicit TdxKeyboardStatePanel(QWidget* AParent = nullptr);
  ~TdxKeyboardStatePanel() override;
  QLabel* CapsLock() const { return FCapsLock; }
  QLabel* NumLock() const { return FNumLock; }
  QLabel* ScrollLock() const { return FScrollLock; }
  // Reads the lock keys again.
  void UpdateState();

protected:
  // The lights change with a lock key, pressed here or in another window
  // the user comes back from.
  bool eventFilter(QObject* AObject, QEvent* AEvent) override;

private:
  QLabel* FCapsLock;
  QLabel* FNumLock;
  QLabel* FScrollLock;
};

} // namespace zendrel
