// Helpers of the table and cell styles: the model's table interfaces and
// the set-up of the built-in styles.
#pragma once

#include <cstdint>

#include "engine/tables/TableStylesContainer.h"

namespace zendrel {

class TdxCellMargins;
class TdxCustomDocumentModel;
class TdxTableBorders;
class TdxTableCellBorders;
class TdxTableCellProperties;
class TdxTableProperties;

// The model's interfaces; a model without them raises the internal error.
IdxDefaultTablePropertiesContainer& DefaultTablePropertiesOf(TdxCustomDocumentModel* AModel);
IdxTableStylesContainer& TableStylesOf(TdxCustomDocumentModel* AModel);

// Margins of 108 twips left and right (and 0 top and bottom with
// ATopAndBottom), written without history and without use bits.
void InitDefaultStyleMargins(TdxCellMargins& AMargins, bool ATopAndBottom);
// Six single borders of 10 twips, without history and without use bits.
void InitDefaultStyleBorders(TdxTableBorders& ABorders);
void InitDefaultStyleBorders(TdxTableCellBorders& ABorders);
// The use mask replaced as one value, without history.
void SetDefaultStyleUseMask(TdxTableProperties& AProperties, int32_t AMask);
void SetDefaultStyleUseMask(TdxTableCellProperties& AProperties, int32_t AMask);

} // namespace zendrel
