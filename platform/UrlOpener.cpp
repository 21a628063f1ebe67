/*
 * Sends requests to open a link, ask the user or show a message through one process-wide set of
 * handlers. Opening falls back to the desktop; the other two have no default.
 */
#include "platform/UrlOpener.h"

#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace zendrel {

namespace {

bool OpenWithDesktop(const String& AUrl) {
  const QString text = QString::fromUtf16(AUrl.data(), static_cast<qsizetype>(AUrl.size()));
  return QDesktopServices::openUrl(QUrl(text, QUrl::StrictMode));
}

TUrlOpenerHandlers& Handlers() {
  static TUrlOpenerHandlers handlers{&OpenWithDesktop, nullptr, nullptr};
  return handlers;
}

} // namespace

void SetUrlOpenerHandlers(TUrlOpenerHandlers AHandlers) {
  // Open is never left empty, because OpenUrl calls it without a test.
  if (!AHandlers.Open)
    AHandlers.Open = &OpenWithDesktop;
  Handlers() = std::move(AHandlers);
}

const TUrlOpenerHandlers& UrlOpenerHandlers() {
  return Handlers();
}

bool OpenUrl(const String& AUrl) {
  return Handlers().Open(AUrl);
}

bool ConfirmOpenUrl(const String& AQuestion) {
  // Without a Confirm handler the answer is no.
  return Handlers().Confirm && Handlers().Confirm(AQuestion);
}

void ShowUrlOpenerMessage(const String& AMessage) {
  if (Handlers().ShowMessage)
    Handlers().ShowMessage(AMessage);
}

} // namespace zendrel
