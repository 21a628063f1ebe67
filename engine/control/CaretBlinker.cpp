/*
 * Keeps FIsHidden in step with a DrawCaret that inverts: a draw goes with a change of the flag, so
 * showing or hiding twice draws nothing more. One timer serves both modes, toggling the caret when
 * it blinks and, when it is steady, only bringing back a hidden one. While the control is locked,
 * shows, hides and ticks leave the caret alone.
 */
#include "engine/control/CaretBlinker.h"

#include "platform/threads/Timer.h"

namespace zendrel {

TdxCaretBlinker::TdxCaretBlinker(IdxCaretHost* AHost)
    : FHost(AHost), FTimer(Clock::Instance().CreateTimer()) {
  FTimer->OnTimer() = [this] { OnTimer(); };
}

TdxCaretBlinker::~TdxCaretBlinker() {
  FTimer->SetEnabled(false);
}

void TdxCaretBlinker::StartCaretBlinking(uint32_t ABlinkTime) {
  FTimer->SetEnabled(false);
  FIsBlinking = ABlinkTime != 0;
  FTimer->SetInterval(FIsBlinking ? ABlinkTime : SteadyReshowInterval);
  // Needed although ShowCaret restarts the timer: under a lock ShowCaret returns early, and the
  // ticks must still run.
  FTimer->SetEnabled(true);
  ShowCaret();
}

void TdxCaretBlinker::StopCaret() {
  FTimer->SetEnabled(false);
  HideCaret();
}

void TdxCaretBlinker::UpdateCaretVisibility(uint32_t ABlinkTime) {
  if (FHost->CaretAllowed())
    StartCaretBlinking(ABlinkTime);
  else
    StopCaret();
}

void TdxCaretBlinker::ShowCaret() {
  if (FHost->IsControlUpdateLocked())
    return;
  FTimer->SetEnabled(false);
  FHost->CreateSystemCaret();
  if (FIsHidden) {
    FHost->ShowSystemCaret();
    FHost->DrawCaret();
    FIsHidden = false;
  }
  FTimer->SetEnabled(true);
}

void TdxCaretBlinker::HideCaret() {
  if (FHost->IsControlUpdateLocked())
    return;
  FHost->CreateSystemCaret();
  if (!FIsHidden) {
    FHost->HideSystemCaret();
    FHost->DrawCaret();
    FIsHidden = true;
  }
  // With the timer running, OnTimer redraws a steady caret 1 ms after this, then slows to 1000 ms.
  if (FHost->CaretAllowed() && !FIsBlinking)
    FTimer->SetInterval(SteadyReshowInterval);
}

void TdxCaretBlinker::RestoreCaret() {
  if (FHost->CaretAllowed())
    ShowCaret();
}

void TdxCaretBlinker::SuspendCaret() {
  if (FHost->HasFocus())
    HideCaret();
}

void TdxCaretBlinker::OnTimer() {
  if (FHost->IsControlUpdateLocked())
    return;
  if (FIsBlinking) {
    FIsHidden = !FIsHidden;
    FHost->DrawCaret();
    return;
  }
  FTimer->SetInterval(SteadyCheckInterval);
  if (FIsHidden) {
    FIsHidden = false;
    FHost->DrawCaret();
  }
}

} // namespace zendrel
