// Bytes written as hexadecimal digits (picture data), for destinations that
// collect them.
#pragma once

#include <cstdint>
#include <memory>

#include "formats/rtf/RtfDestination.h"
#include "formats/rtf/RtfStringValueDestination.h"
#include "platform/Types.h"

namespace zendrel {

// Pairs of hexadecimal digits become bytes for ProcessBinCharCore; raw
// bytes of \bin reach it directly. A space is passed over; any character
// that is no digit counts as 0, letters past "f" as 16 to 35.
class TdxHexContentDestination : public TdxRichEditRtfDestinationBase {
public:
  using TdxRichEditRtfDestinationBase::TdxRichEditRtfDestinationBase;

protected:
  void ProcessCharCore(Char ACh) override;

private:
  bool FFirstPosition = true;
  int32_t FVal = 0;
};

} // namespace zendrel
