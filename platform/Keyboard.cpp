#include "platform/Keyboard.h"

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

} // namespace zendrel
