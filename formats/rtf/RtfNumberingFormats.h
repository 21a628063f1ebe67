#pragma once

#include <cstdint>

#include "engine/numbering/NumberingFormat.h"

namespace zendrel {

// RTF numbers numbering formats 0 to 65 (`\levelnfc`); the reader and the
// writer share this one table.
inline constexpr int32_t RtfNumberingFormatCount = 66;

// The format an RTF number names; `None` for numbers without a format.
TdxRichEditNumberingFormat RtfNumberingFormat(int32_t ANumber);
// The first RTF number of a format; 0 (decimal) for one RTF cannot name.
int32_t RtfNumberingFormatNumber(TdxRichEditNumberingFormat AFormat);

} // namespace zendrel
