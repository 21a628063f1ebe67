/*
 * Keeps drag content as bytes in a map keyed by format name, and builds and checks the mark by
 * which a control recognizes its own drag. The mark is text, so it has to be stored as UTF-8, as
 * SetText does, for IsOwnDragData to read it back.
 */
#include "engine/control/mouse/DragAndDropDataObject.h"

#include "platform/core/Hash.h"
#include "platform/core/StringUtils.h"
#include "platform/text/Encoding.h"

namespace zendrel {

std::vector<uint8_t> TdxDragAndDropDataObject::GetData(const String& AFormat) {
  // Looked up with find, because operator[] would add an empty entry and make ContainsData true.
  // An unknown format and one stored empty both return no bytes.
  auto found = FData.find(AFormat);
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
  // Formats come out in the map's sorted order, not in the order they were set.
  for (const auto& [format, data] : FData)
    result.push_back(format);
  return result;
}

namespace {

// Random, so no other program can make a drag look like ours, and never
// derived from an address.
const String& ProcessDragToken() {
  // Built on first use and then kept, so marks made at different times in one process agree. Two
  // digits per byte give 32 characters.
  static const String token = [] {
    uint8_t bytes[16];
    RandomBytes(bytes, sizeof bytes);
    String result;
    for (uint8_t byte : bytes)
      result += IntToHex(byte, 2);
    return result;
  }();
  return token;
}

} // namespace

const String& DragSelectionFormat() {
  static const String format = u"dxRichEdit.DocumentModel.Selection";
  return format;
}

String DragSelectionMark(uint64_t AControlNumber) {
  // Control number 18 gives the token followed by ":12".
  return ProcessDragToken() + u":" + IntToHex(AControlNumber, 1);
}

bool IsOwnDragData(IdxDataObject* AData, uint64_t AControlNumber) {
  if (!AData || !AData->ContainsData(DragSelectionFormat()))
    return false;
  const std::vector<uint8_t> bytes = AData->GetData(DragSelectionFormat());
  const String mark = TextEncoding::UTF8().GetString(bytes.data(), bytes.size());
  // The whole mark must match: another control differs in the number, another process in the
  // token.
  return mark == DragSelectionMark(AControlNumber);
}

} // namespace zendrel
