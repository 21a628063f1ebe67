// What a new field's range may take in besides other fields.
#pragma once

#include <cstdint>

namespace zendrel {

class TdxSimplePieceTable;

// Whether a new field from AStart to AEnd (log positions before its marks go
// in) would start in one table cell and end in another one, or start or end
// in a table and not both: its start and end marks would then stand in
// different cells, and deleting or merging one of the cells would take one
// mark and leave the other. Each mark goes into the paragraph holding its
// position, so the end of a range that takes in a cell's mark lies in the
// next cell.
bool FieldSpansCells(const TdxSimplePieceTable& APieceTable, int32_t AStart, int32_t AEnd);

} // namespace zendrel
