// The text caret's visibility over time: drawn by inverting its rectangle on
// the window (drawing it again erases it), blinking at the system's rate or,
// when the system asks for a steady caret, shown again one millisecond after
// anything hid it and checked once a second after that. Nothing is drawn
// while the control's batch is open: the paint after it shows the caret.
#pragma once

#include <cstdint>
#include <memory>

namespace zendrel {

class Timer;

// What the caret asks of the window.
class IdxCaretHost {
public:
  virtual ~IdxCaretHost() = default;
  // Enabled, focused, and editable or showing its caret when read-only.
  virtual bool CaretAllowed() = 0;
  virtual bool HasFocus() = 0;
  // The inner control's batch is open.
  virtual bool IsControlUpdateLocked() = 0;
  // Inverts the caret's rectangle on the window now.
  virtual void DrawCaret() = 0;
  // The invisible system caret that tells assistive tools where the caret is.
  virtual void CreateSystemCaret() {}
  virtual void ShowSystemCaret() {}
  virtual void HideSystemCaret() {}
};

class TdxCaretBlinker {
public:
  // Steady carets wait this long after a hide, then check this often.
  static constexpr uint32_t SteadyReshowInterval = 1;
  static constexpr uint32_t SteadyCheckInterval = 1000;

  explicit TdxCaretBlinker(IdxCaretHost* AHost);
  TdxCaretBlinker(const TdxCaretBlinker&) = delete;
  TdxCaretBlinker& operator=(const TdxCaretBlinker&) = delete;
  ~TdxCaretBlinker();

  // Whether the inverted rectangle is off the window.
  bool IsHidden() const { return FIsHidden; }
  bool IsBlinking() const { return FIsBlinking; }
  Timer* CaretTimer() const { return FTimer.get(); }

  // ABlinkTime: milliseconds between blinks, 0 for a steady caret.
  void StartCaretBlinking(uint32_t ABlinkTime);
  void StopCaret();
  void UpdateCaretVisibility(uint32_t ABlinkTime);
  void ShowCaret();
  void HideCaret();
  // Around the control's batches.
  void RestoreCaret();
  void SuspendCaret();

private:
  void OnTimer();

  IdxCaretHost* FHost;
  std::unique_ptr<Timer> FTimer;
  bool FIsHidden = true;
  bool FIsBlinking = true;
};

} // namespace zendrel
