/*
 * Holds drag data as bytes under format names, text being encoded as UTF-8, and a later store
 * under the same name replaces the earlier one.
 */
#include "engine/control/DragAndDropDataObject.h"

#include "platform/Encoding.h"

namespace zendrel {

std::vector<uint8_t> TdxDragAndDropDataObject::GetData(const String& AFormat) {
  auto found = FData.find(AFormat);
  // An unknown format gives an empty vector, just like one stored without bytes.
  return found == FData.end() ? std::vector<uint8_t>() : found->second;
}

void TdxDragAndDropDataObject::SetData(const String& AFormat, const std::vector<uint8_t>& AData) {
  FData[AFormat] = AData;
}

void TdxDragAndDropDataObject::SetText(const String& AFormat, const String& AText) {
  FData[AFormat] = TextEncoding::UTF8().GetBytes(AText);
}

std::vector<String> TdxDragAndDropDataObject::GetFormats() {
  std::vector<String> result;
  for (const auto& [format, data] : FData)
    result.push_back(format);
  return result;
}

} // namespace zendrel
