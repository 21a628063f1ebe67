// What the holders of a paragraph's formatting (its paragraph properties, tab
// stops and frame values) need of their owner: a paragraph, a style, a list
// level or the document defaults.
#pragma once

#include <memory>

#include "platform/core/Interface.h"

namespace zendrel {

class TdxCustomPieceTable;
class TdxIndexChangedHistoryItemCore;

class IdxParagraphPropertiesContainer : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{B65775E3-D102-4DD4-968C-33EBC09EE673}");

  // The piece table in which the owner's changes are applied.
  virtual TdxCustomPieceTable* PieceTable() const = 0;
  // An index-change undo item that finds this owner's paragraph properties
  // again when it is undone or redone.
  virtual std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateParagraphPropertiesChangedHistoryItem() = 0;
  // After a holder's index changed: owners drop their cached merged values.
  virtual void OnParagraphPropertiesChanged() = 0;
};

} // namespace zendrel
