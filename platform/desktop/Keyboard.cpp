#include "platform/desktop/Keyboard.h"

#include <QGuiApplication>

#include <mutex>

namespace zendrel {

namespace {

std::mutex Lock;
std::function<TShiftState()>& Source() {
  static std::function<TShiftState()> Function;
  return Function;
}

TShiftState SystemModifiers() {
  TShiftState result;
  if (!QGuiApplication::instance())
    return result;
  const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
  if (modifiers & Qt::ShiftModifier)
    result.Include(TShiftStateItem::Shift);
  if (modifiers & Qt::ControlModifier)
    result.Include(TShiftStateItem::Ctrl);
  if (modifiers & Qt::AltModifier)
    result.Include(TShiftStateItem::Alt);
  return result;
}

std::function<bool(uint16_t)>& KeyDownSource() {
  static std::function<bool(uint16_t)> Function;
  return Function;
}

} // namespace

TShiftState KeyboardModifiers() {
  std::function<TShiftState()> source;
  {
    std::lock_guard<std::mutex> guard(Lock);
    source = Source();
  }
  return source ? source() : SystemModifiers();
}

void SetKeyboardModifiersFunction(std::function<TShiftState()> AFunction) {
  std::lock_guard<std::mutex> guard(Lock);
  Source() = std::move(AFunction);
}

bool IsVirtualKeyDown(uint16_t AKey) {
  std::function<bool(uint16_t)> source;
  {
    std::lock_guard<std::mutex> guard(Lock);
    source = KeyDownSource();
  }
  if (source)
    return source(AKey);
  switch (AKey) {
  case 16:
    return KeyboardModifiers().Contains(TShiftStateItem::Shift);
  case 17:
    return KeyboardModifiers().Contains(TShiftStateItem::Ctrl);
  case 18:
    return KeyboardModifiers().Contains(TShiftStateItem::Alt);
  default:
    return false;
  }
}

void SetVirtualKeyDownFunction(std::function<bool(uint16_t)> AFunction) {
  std::lock_guard<std::mutex> guard(Lock);
  KeyDownSource() = std::move(AFunction);
}

} // namespace zendrel
