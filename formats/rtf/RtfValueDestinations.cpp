#include "formats/rtf/RtfValueDestinations.h"

#include <algorithm>

#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfKeywordTable.h"
#include "platform/core/Digits.h"

namespace zendrel {

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxStringValueDestination::CreateClone() {
  // The derived class picks the concrete type, and this method adds the text collected so far.
  std::unique_ptr<TdxStringValueDestination> clone = CreateEmptyClone();
  clone->FValue = FValue;
  return clone;
}

String TdxStringValueDestination::GetValue() const {
  return String(ValueBeforeSeparator());
}

StringView TdxStringValueDestination::ValueBeforeSeparator() const {
  const StringView value = FValue;
  // Without a ";" find returns npos and substr yields the whole text. The view points into FValue
  // and is valid only until that changes.
  return value.substr(0, value.find(u';'));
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
  // A letter past 'f' counts on from 15, and any other character as 0.
  const int32_t value = std::max(DigitValue(ACh, 36), 0);
  // The half-read pair lives in the object, so it may be split by spaces or between calls: "4"
  // stores 64, "F" adds 15, and 79 is passed on. A single digit left at the end passes nothing on.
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
