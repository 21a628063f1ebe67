/*
 * Turns format names and bytes into Qt's MIME data and back, and holds writes until the outermost
 * Close. SetData and SetText gather in FPending, created on first use, while Clear drops it and
 * sets FCleared. Reads go straight to Qt's clipboard: they need no Open, and they do not see what
 * the current bracket has written so far.
 */
#include "platform/desktop/QtClipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include "platform/core/CoreExceptions.h"
#include "platform/desktop/ClipboardMime.h"

namespace zendrel {

namespace {

QString ClipboardQString(const String& AValue) {
  return QString::fromUtf16(AValue.data(), static_cast<qsizetype>(AValue.size()));
}

// The result belongs to Qt's clipboard and may go when its content changes, so it is used at once
// and not kept.
const QMimeData* Offered() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? clipboard->mimeData() : nullptr;
}

} // namespace

void SetMimeFormatData(QMimeData& AMimeData, const String& AFormat, const ClipboardBytes& AData) {
  const String mime = ClipboardMimeTypeOf(AFormat);
  if (mime.empty())
    return;
  const QByteArray bytes(reinterpret_cast<const char*>(AData.data()),
                         static_cast<qsizetype>(AData.size()));
  AMimeData.setData(ClipboardQString(mime), bytes);
  // Programs that ask for plain "text/plain" find it too.
  if (IsClipboardTextFormat(AFormat))
    AMimeData.setText(QString::fromUtf8(bytes));
}

bool MimeContainsFormat(const QMimeData& AMimeData, const String& AFormat) {
  for (const String& mime : ClipboardReadMimeTypesOf(AFormat))
    if (AMimeData.hasFormat(ClipboardQString(mime)))
      return true;
  return false;
}

ClipboardBytes MimeFormatData(const QMimeData& AMimeData, const String& AFormat) {
  // The first type present wins, even if its bytes are empty: for "Rich Text Format"
  // application/rtf is read only when text/rtf is absent.
  for (const String& mime : ClipboardReadMimeTypesOf(AFormat)) {
    if (!AMimeData.hasFormat(ClipboardQString(mime)))
      continue;
    const QByteArray bytes = AMimeData.data(ClipboardQString(mime));
    return ClipboardBytes(bytes.begin(), bytes.end());
  }
  return ClipboardBytes();
}

// Both are defined here, where QMimeData is a complete type; the header only declares it, and
// destroying FPending needs the full type.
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
  // After two Opens the first Close takes the count from 2 to 1 and returns; the second reaches 0
  // and publishes.
  if (--FOpenCount > 0)
    return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  // One set of MIME data for everything written in the bracket.
  if (FPending && clipboard)
    clipboard->setMimeData(FPending.release());
  else if (FCleared && clipboard)
    clipboard->clear();
  // After release() this does nothing; it matters when there was no clipboard to take the set.
  // Both members must be back at their start values, or the next bracket would publish leftovers.
  FPending.reset();
  FCleared = false;
}

void QtClipboard::Clear() {
  CheckOpen();
  // Order counts within a bracket: SetText then Clear leaves the clipboard empty at Close, Clear
  // then SetText leaves just that text.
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
  SetMimeFormatData(*Pending(), AFormat, AData);
}

void QtClipboard::SetText(const String& AFormat, const String& AText) {
  CheckOpen();
  // Encoded here so that text and bytes share one path into the MIME data.
  const QByteArray text = ClipboardQString(AText).toUtf8();
  SetMimeFormatData(*Pending(), AFormat, ClipboardBytes(text.begin(), text.end()));
}

bool QtClipboard::ContainsData(const String& AFormat) const {
  const QMimeData* data = Offered();
  return data && MimeContainsFormat(*data, AFormat);
}

ClipboardBytes QtClipboard::GetData(const String& AFormat) const {
  const QMimeData* data = Offered();
  return data ? MimeFormatData(*data, AFormat) : ClipboardBytes();
}

String QtClipboard::GetText(const String& AFormat) const {
  if (!IsClipboardTextFormat(AFormat))
    return String();
  const ClipboardBytes bytes = GetData(AFormat);
  // Decoded as UTF-8 whichever of the format's types supplied the bytes, plain text/plain
  // included.
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()),
                                         static_cast<qsizetype>(bytes.size()));
  return String(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

} // namespace zendrel
