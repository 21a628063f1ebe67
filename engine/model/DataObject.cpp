#include "engine/model/DataObject.h"

#include "engine/model/PasteSource.h"
#include "platform/Clipboard.h"

namespace zendrel {

TdxDataObject::TdxDataObject() : FClipboard(SystemClipboard()) {}

void TdxDataObject::Open() {
  FClipboard.Open();
  FWritten = false;
}

void TdxDataObject::Close() {
  FClipboard.Close();
}

void TdxDataObject::BeforeWrite() {
  if (!FWritten)
    FClipboard.Clear();
  FWritten = true;
}

void TdxDataObject::SetData(const String& AFormat, const std::vector<uint8_t>& AData) {
  if (AFormat != ClipboardFormat::Rtf && AFormat != ClipboardFormat::RtfWithoutObjects)
    return;
  BeforeWrite();
  FClipboard.SetData(AFormat, AData);
}

void TdxDataObject::SetData(const String& AFormat, const String& AText) {
  if (AFormat != ClipboardFormat::UnicodeText)
    return;
  BeforeWrite();
  FClipboard.SetText(AFormat, AText);
}

} // namespace zendrel
