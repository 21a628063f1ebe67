/*
 * Holds clipboard entries in memory, one per format name, and hands out the process's current
 * clipboard. Clearing and writing need an open clipboard and raise EInvalidOperation otherwise,
 * while reading works at any time. Close takes one off a count, and writing stays possible until
 * that count is 0.
 */
#include "platform/desktop/Clipboard.h"

#include "platform/core/CoreExceptions.h"

namespace zendrel {

void MemoryClipboard::Close() {
  if (FOpenCount == 0)
    throw EInvalidOperation(u"The clipboard is not open");
  --FOpenCount;
}

void MemoryClipboard::CheckOpen() const {
  if (FOpenCount == 0)
    throw EInvalidOperation(u"The clipboard is not open");
}

void MemoryClipboard::Clear() {
  CheckOpen();
  FEntries.clear();
}

void MemoryClipboard::SetData(const String& AFormat, const ClipboardBytes& AData) {
  CheckOpen();
  // Replaces the whole entry: bytes set after a text under the same format leave no text behind.
  FEntries[AFormat] = TEntry{false, AData, String()};
}

void MemoryClipboard::SetText(const String& AFormat, const String& AText) {
  CheckOpen();
  FEntries[AFormat] = TEntry{true, ClipboardBytes(), AText};
}

bool MemoryClipboard::ContainsData(const String& AFormat) const {
  return FEntries.find(AFormat) != FEntries.end();
}

ClipboardBytes MemoryClipboard::GetData(const String& AFormat) const {
  auto found = FEntries.find(AFormat);
  // A format stored as text gives empty bytes here, although ContainsData reports it.
  return found == FEntries.end() || found->second.IsText ? ClipboardBytes() : found->second.Data;
}

String MemoryClipboard::GetText(const String& AFormat) const {
  auto found = FEntries.find(AFormat);
  return found == FEntries.end() || !found->second.IsText ? String() : found->second.Text;
}

namespace {

Clipboard*& RegisteredClipboard() {
  static Clipboard* clipboard = nullptr;
  return clipboard;
}

} // namespace

Clipboard& SystemClipboard() {
  static MemoryClipboard memory;
  Clipboard* registered = RegisteredClipboard();
  return registered ? *registered : memory;
}

// Null brings the in-memory clipboard back with the entries it had.
void SetSystemClipboard(Clipboard* AClipboard) {
  RegisteredClipboard() = AClipboard;
}

} // namespace zendrel
