#include "engine/model/DataObject.h"

#include "engine/model/PasteSource.h"
#include "engine/options/ImportOptions.h"
#include "platform/desktop/Clipboard.h"
#include "platform/text/Encoding.h"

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

// ---- Paste sources ----

String TdxPasteSource::DecodeText(const String& AFormat, const std::vector<uint8_t>& AData) {
  const bool ansi = AFormat == ClipboardFormat::Rtf ||
                    AFormat == ClipboardFormat::RtfWithoutObjects ||
                    AFormat == ClipboardFormat::SuppressStoreImageSize;
  size_t length = AData.size();
  if (AFormat == ClipboardFormat::UnicodeText || AFormat == ClipboardFormat::Text ||
      AFormat == ClipboardFormat::OemText) {
    // Text ends at its first NUL: what follows is not text.
    for (size_t i = 0; i < AData.size(); ++i)
      if (AData[i] == 0) {
        length = i;
        break;
      }
  }
  const TextEncoding encoding =
      ansi ? TdxDocumentImporterOptions::DefaultAnsiEncoding() : TextEncoding::UTF8();
  return encoding.GetString(AData.data(), length);
}

String TdxPasteSource::GetDataAsText(const String& AFormat) {
  return DecodeText(AFormat, GetData(AFormat));
}

TdxDataObjectPasteSource::TdxDataObjectPasteSource(IdxDataObject* ADataObject)
    : FDataObject(ADataObject) {}

TdxDataObjectPasteSource::~TdxDataObjectPasteSource() = default;

bool TdxDataObjectPasteSource::ContainsData(const String& AFormat) {
  return FDataObject && FDataObject->ContainsData(AFormat);
}

std::vector<uint8_t> TdxDataObjectPasteSource::GetData(const String& AFormat) {
  return FDataObject ? FDataObject->GetData(AFormat) : std::vector<uint8_t>();
}

bool TdxClipboardPasteSource::ContainsData(const String& AFormat) {
  return SystemClipboard().ContainsData(AFormat);
}

std::vector<uint8_t> TdxClipboardPasteSource::GetData(const String& AFormat) {
  return SystemClipboard().GetData(AFormat);
}

String TdxClipboardPasteSource::GetDataAsText(const String& AFormat) {
  String text = SystemClipboard().GetText(AFormat);
  if (text.empty())
    return TdxPasteSource::GetDataAsText(AFormat);
  // Text ends at its first NUL: what follows is not text.
  const size_t nul = text.find(u'\0');
  if (nul != String::npos)
    text.resize(nul);
  return text;
}

} // namespace zendrel
