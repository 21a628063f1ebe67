/*
 * Answers which modifiers are held, whether a virtual key is down and which lock lights are on,
 * each from an installed function if there is one, else from a built-in answer. Readers copy the
 * function under the mutex and call the copy after releasing it. Without a key source,
 * IsVirtualKeyDown goes through KeyboardModifiers, so a function installed for the modifiers also
 * decides Shift, Ctrl and Alt there.
 */
#include "platform/desktop/Keyboard.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <dlfcn.h>

#include <mutex>

namespace zendrel {

namespace {

// Guards the three stored functions, not the calls to them. It is not recursive: a source that
// itself asks for KeyboardModifiers would deadlock if it were called with the lock held.
std::mutex Lock;
std::function<TShiftState()>& Source() {
  static std::function<TShiftState()> Function;
  return Function;
}

TShiftState SystemModifiers() {
  TShiftState result;
  if (!QGuiApplication::instance())
    return result;
  // Asks the window system for the state at this moment; keyboardModifiers() would give the state
  // known from the events handled so far, which may lag behind outside an input event.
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

std::function<TKeyboardLocks()>& LocksSource() {
  static std::function<TKeyboardLocks()> Function;
  return Function;
}

#if QT_CONFIG(xcb)
// The X library is the one the window system's plugin already loaded; it is
// looked up, not linked, so that a build without an X server needs nothing.
class TXkbIndicators {
public:
  explicit TXkbIndicators(Display* ADisplay) : FDisplay(ADisplay) {
    // The handle is not closed, because FGetNamedIndicator points into the library for as long as
    // the object is used.
    void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!library)
      return;
    auto internAtom = reinterpret_cast<TInternAtom>(dlsym(library, "XInternAtom"));
    FGetNamedIndicator =
        reinterpret_cast<TGetNamedIndicator>(dlsym(library, "XkbGetNamedIndicator"));
    // FGetNamedIndicator doubles as the mark that reading works, so it is cleared when only
    // XInternAtom is missing; Read then reports all locks off.
    if (!internAtom || !FGetNamedIndicator) {
      FGetNamedIndicator = nullptr;
      return;
    }
    // Atoms stay the same for the life of the X server, so one lookup serves all later reads. The
    // 0 lets the server create a name it does not know yet.
    FCapsLock = internAtom(FDisplay, "Caps Lock", 0);
    FNumLock = internAtom(FDisplay, "Num Lock", 0);
    FScrollLock = internAtom(FDisplay, "Scroll Lock", 0);
  }
  Display* GetDisplay() const { return FDisplay; }
  TKeyboardLocks Read() const {
    TKeyboardLocks result;
    if (!FGetNamedIndicator)
      return result;
    result.CapsLock = IsOn(FCapsLock);
    result.NumLock = IsOn(FNumLock);
    result.ScrollLock = IsOn(FScrollLock);
    return result;
  }

private:
  using TInternAtom = unsigned long (*)(Display*, const char*, int);
  using TGetNamedIndicator = int (*)(Display*, unsigned long, int*, int*, void*, int*);
  bool IsOn(unsigned long AName) const {
    int state = 0;
    // The call's result tells whether an indicator of that name exists, state whether it is lit;
    // both must be nonzero. The null arguments are answers not wanted here.
    return AName && FGetNamedIndicator(FDisplay, AName, nullptr, &state, nullptr, nullptr) && state;
  }

  Display* FDisplay;
  TGetNamedIndicator FGetNamedIndicator = nullptr;
  unsigned long FCapsLock = 0, FNumLock = 0, FScrollLock = 0;
};
#endif

TKeyboardLocks SystemLocks() {
#if QT_CONFIG(xcb)
  // The cast gives null without an application or with one that has no GUI, and the native
  // interface is null on platforms other than X11; both end in all locks off.
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 =
      application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display)
    return {};
  // Built on the first call that has a display and bound to it. A later call with a different
  // display reads all off, since the stored pointer belongs to the first one.
  static TXkbIndicators indicators(display);
  return indicators.GetDisplay() == display ? indicators.Read() : TKeyboardLocks{};
#else
  return {};
#endif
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
  // An installed source decides for every code, 16 to 18 included; the modifiers are then not
  // asked.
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

TKeyboardLocks KeyboardLocks() {
  std::function<TKeyboardLocks()> source;
  {
    std::lock_guard<std::mutex> guard(Lock);
    source = LocksSource();
  }
  return source ? source() : SystemLocks();
}

void SetKeyboardLocksFunction(std::function<TKeyboardLocks()> AFunction) {
  std::lock_guard<std::mutex> guard(Lock);
  LocksSource() = std::move(AFunction);
}

} // namespace zendrel
