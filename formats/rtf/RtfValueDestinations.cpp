#include "formats/rtf/RtfValueDestinations.h"

#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfKeywordTable.h"

namespace zendrel {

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
