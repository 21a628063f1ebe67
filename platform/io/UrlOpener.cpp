/*
 * Sends open, confirm and message calls through one process-wide set of handlers, which starts out
 * holding just the Qt desktop opener.
 */
#include "platform/io/UrlOpener.h"

#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace zendrel {

namespace {

QString UrlText(const String& AText) {
  return QString::fromUtf16(AText.data(), static_cast<qsizetype>(AText.size()));
}

bool OpenWithDesktop(const String& AUrl) {
  const QUrl url(UrlText(AUrl), QUrl::TolerantMode);
  return url.isValid() && QDesktopServices::openUrl(url);
}

TUrlOpenerHandlers& Handlers() {
  static TUrlOpenerHandlers handlers{&OpenWithDesktop, nullptr, nullptr};
  return handlers;
}

} // namespace

void SetUrlOpenerHandlers(TUrlOpenerHandlers AHandlers) {
  // OpenUrl calls Open without testing it, and an empty std::function throws when called, so this
  // slot must be filled before the set is stored.
  if (!AHandlers.Open)
    AHandlers.Open = &OpenWithDesktop;
  Handlers() = std::move(AHandlers);
}

bool OpenUrl(const String& AUrl) {
  return Handlers().Open(AUrl);
}

String LocalFileUrl(const String& APath) {
  const QString text = QUrl::fromLocalFile(UrlText(APath)).toString(QUrl::FullyEncoded);
  // QString holds UTF-16 as well, so the units are copied over unchanged.
  return String(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

bool ConfirmOpenUrl(const String& AQuestion) {
  return Handlers().Confirm && Handlers().Confirm(AQuestion);
}

void ShowUrlOpenerMessage(const String& AMessage) {
  if (Handlers().ShowMessage)
    Handlers().ShowMessage(AMessage);
}

} // namespace zendrel
