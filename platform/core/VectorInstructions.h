// Whether the picture code may take its paths over the processor's 256-bit
// integer instructions. Each such path writes exactly what the portable
// path beside it writes, only more pixels a step; tests turn the wide paths
// off to check the portable ones on a processor that has them.
#pragma once

namespace zendrel {

// True where the processor has the instructions and they are allowed.
bool UseWideVectors();

// For tests: false keeps every picture path portable. Set it only while no
// other thread draws or encodes.
void AllowWideVectors(bool AAllowed);

} // namespace zendrel
