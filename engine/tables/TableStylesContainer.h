// What table formatting needs of the document model that owns it: the
// default table, row and cell formatting every resolution ends on, and the
// table and cell style collections that tables and cells index into. Kept
// apart so that the model can offer both without the table headers.
#pragma once

#include "platform/core/Interface.h"

namespace zendrel {

class TdxTableCellProperties;
class TdxTableCellStyleCollection;
class TdxTableProperties;
class TdxTableRowProperties;
class TdxTableStyleCollection;

// The document model's default table, cell and row formatting, which Reset
// copies.
class IdxDefaultTablePropertiesContainer : public virtual IInterface {
public:
  virtual TdxTableProperties* GetDefaultTableProperties() = 0;
  virtual TdxTableCellProperties* GetDefaultTableCellProperties() = 0;
  virtual TdxTableRowProperties* GetDefaultTableRowProperties() = 0;
};

class IdxTableStylesContainer : public virtual IInterface {
public:
  virtual TdxTableStyleCollection* TableStyles() const = 0;
  virtual TdxTableCellStyleCollection* TableCellStyles() const = 0;
};

} // namespace zendrel
