#include "formats/rtf/RtfValueDestinations.h"

#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfKeywordTable.h"

namespace zendrel {

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxStringValueDestination::CreateClone() {
  std::unique_ptr<TdxStringValueDestination> clone = CreateEmptyClone();
  clone->FValue = FValue;
  return clone;
}

String TdxStringValueDestination::GetValue() const {
  const size_t end = FValue.find(u';');
  return end == String::npos ? FValue : FValue.substr(0, end);
}

const TdxControlCharTranslatorTable* TdxStringValueDestination::GetControlCharHT() const {
  return &StringValueControlCharHT();
}

const TdxKeywordTranslatorTable* TdxStringValueDestination::GetKeywordHT() const {
  return &StringValueKeywordHT();
}

const TdxKeywordTranslatorTable& TdxStringValueDestination::StringValueKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    result.Add("u", &TdxRtfImporter::UnicodeKeywordHandler);
    return result;
  }();
  return table;
}

const TdxControlCharTranslatorTable& TdxStringValueDestination::StringValueControlCharHT() {
  static const TdxControlCharTranslatorTable table = [] {
    TdxControlCharTranslatorTable result;
    result.Add(u'\'', &TdxRtfImporter::HexCharHandler);
    result.Add(u'\\', &TdxRtfImporter::EscapedCharHandler);
    return result;
  }();
  return table;
}

void TdxHexContentDestination::ProcessCharCore(Char ACh) {
  if (ACh == u' ')
    return;
  int32_t value = 0;
  if (ACh >= u'0' && ACh <= u'9')
    value = ACh - u'0';
  else if (ACh >= u'a' && ACh <= u'z')
    value = ACh - u'a' + 10;
  else if (ACh >= u'A' && ACh <= u'Z')
    value = ACh - u'A' + 10;
  if (FFirstPosition) {
    FVal = value * 16;
  } else {
    FVal += value;
    ProcessBinChar(static_cast<Char>(FVal & 0xFFFF));
    FVal = 0;
  }
  FFirstPosition = !FFirstPosition;
}

} // namespace zendrel
