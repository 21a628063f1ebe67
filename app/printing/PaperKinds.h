// The paper-kind codes of the page set-up (1-118) as the platform's paper
// sizes; a section's own size when its code names none.
#pragma once

#include <cstdint>

class QPageSize;

namespace zendrel {

// The page size of a paper-kind code and a sheet of AWidth x AHeight
// (upright, in 1/300 inch): the standard size when the code names one and
// it has those measures, a custom one of those measures otherwise.
QPageSize PageSizeOfPaperKind(int32_t APaperKind, int32_t AWidth, int32_t AHeight);

} // namespace zendrel
