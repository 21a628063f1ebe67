/*
 * Carries drag data between the editor's data objects and Qt's mime data. An outgoing object is
 * copied into mime formats and also kept, so a drop that meets the same mime object gets the
 * original back. Other mime data is wrapped and read format by format when asked.
 */
#include "widgets/DragDropData.h"

#include "engine/model/PasteSource.h"
#include "platform/desktop/ClipboardMime.h"
#include "platform/desktop/QtClipboard.h"

namespace zendrel {

namespace {

// The formats a drop may read, in the order a paste asks for them.
const char16_t* const DropFormats[] = {ClipboardFormat::Rtf,
                                       ClipboardFormat::RtfWithoutObjects,
                                       ClipboardFormat::UnicodeText,
                                       ClipboardFormat::Text,
                                       ClipboardFormat::Html,
                                       ClipboardFormat::Bitmap,
                                       ClipboardFormat::DeviceIndependentBitmap,
                                       ClipboardFormat::FileDrop};

} // namespace

TdxDragMimeData::TdxDragMimeData(IdxDataObject* AData) : FDataObject(AData) {
  if (!AData)
    return;
  // Formats outside the clipboard table are left out of the mime data, though the kept object
  // still has them.
  for (const String& format : AData->GetFormats())
    if (IsClipboardTableFormat(format))
      SetMimeFormatData(*this, format, AData->GetData(format));
}

TdxDragMimeData::~TdxDragMimeData() = default;

bool TdxDragAndDropExternalDataObject::ContainsData(const String& AFormat) {
  return FData && IsClipboardTableFormat(AFormat) && MimeContainsFormat(*FData, AFormat);
}

std::vector<uint8_t> TdxDragAndDropExternalDataObject::GetData(const String& AFormat) {
  // An unavailable format gives an empty result, so ask ContainsData to tell it from empty data.
  return ContainsData(AFormat) ? MimeFormatData(*FData, AFormat) : std::vector<uint8_t>();
}

std::vector<String> TdxDragAndDropExternalDataObject::GetFormats() {
  std::vector<String> result;
  // The result follows the table's order, not the source's.
  for (const char16_t* format : DropFormats)
    if (ContainsData(format))
      result.emplace_back(format);
  return result;
}

IntfPtr<IdxDataObject> DragDataObjectOf(const QMimeData* AData) {
  if (!AData)
    return IntfPtr<IdxDataObject>();
  // The dynamic type tells the editor's own drag from a foreign one.
  if (auto* own = dynamic_cast<const TdxDragMimeData*>(AData))
    return IntfPtr<IdxDataObject>(own->DataObject());
  return IntfPtr<IdxDataObject>(new TdxDragAndDropExternalDataObject(AData));
}

} // namespace zendrel
