#include "platform/QtClipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include "platform/ClipboardMime.h"
#include "platform/Exceptions.h"

namespace zendrel {

namespace {

QString ClipboardQString(const String& AValue) {
  return QString::fromUtf16(AValue.data(), static_cast<qsizetype>(AValue.size()));
}

const QMimeData* Offered() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? clipboard->mimeData() : nullptr;
}

} // namespace

QtClipboard::QtClipboard() = default;
QtClipboard::~QtClipboard() = default;

void QtClipboard::CheckOpen() const {
  if (FOpenCount == 0)
    throw EInvalidOperation(u"The clipboard is not open");
}

void QtClipboard::Open() {
  ++FOpenCount;
}

void QtClipboard::Close() {
  CheckOpen();
  if (--FOpenCount > 0)
    return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  // One set of MIME data for everything written in the bracket.
  if (FPending && clipboard)
    clipboard->setMimeData(FPending.release());
  else if (FCleared && clipboard)
    clipboard->clear();
  FPending.reset();
  FCleared = false;
}

void QtClipboard::Clear() {
  CheckOpen();
  FPending.reset();
  FCleared = true;
}

QMimeData* QtClipboard::Pending() {
  if (!FPending)
    FPending = std::make_unique<QMimeData>();
  return FPending.get();
}

void QtClipboard::SetData(const String& AFormat, const ClipboardBytes& AData) {
  CheckOpen();
  const String mime = ClipboardMimeTypeOf(AFormat);
  if (mime.empty())
    return;
  Pending()->setData(ClipboardQString(mime), QByteArray(reinterpret_cast<const char*>(AData.data()),
                                                        static_cast<qsizetype>(AData.size())));
}

void QtClipboard::SetText(const String& AFormat, const String& AText) {
  CheckOpen();
  const String mime = ClipboardMimeTypeOf(AFormat);
  if (mime.empty())
    return;
  const QString text = ClipboardQString(AText);
  Pending()->setData(ClipboardQString(mime), text.toUtf8());
  // Programs that ask for plain "text/plain" find it too.
  if (IsClipboardTextFormat(AFormat))
    Pending()->setText(text);
}

bool QtClipboard::ContainsData(const String& AFormat) const {
  const QMimeData* data = Offered();
  if (!data)
    return false;
  for (const String& mime : ClipboardReadMimeTypesOf(AFormat))
    if (data->hasFormat(ClipboardQString(mime)))
      return true;
  return false;
}

ClipboardBytes QtClipboard::GetData(const String& AFormat) const {
  const QMimeData* data = Offered();
  if (!data)
    return ClipboardBytes();
  for (const String& mime : ClipboardReadMimeTypesOf(AFormat)) {
    if (!data->hasFormat(ClipboardQString(mime)))
      continue;
    const QByteArray bytes = data->data(ClipboardQString(mime));
    return ClipboardBytes(bytes.begin(), bytes.end());
  }
  return ClipboardBytes();
}

String QtClipboard::GetText(const String& AFormat) const {
  if (!IsClipboardTextFormat(AFormat))
    return String();
  const ClipboardBytes bytes = GetData(AFormat);
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()),
                                         static_cast<qsizetype>(bytes.size()));
  return String(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

} // namespace zendrel
