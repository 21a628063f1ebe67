// Custom marks: position anchors a host keeps in a piece table, with data of
// its own; and the strategy the numbering commands ask for their list index
// calculator, so that another model can supply its own.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/DocumentInterval.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

class TdxDocumentModel;
class TdxNumberingListIndexCalculator;
enum class TdxRichEditNumberingType : uint8_t;

class TdxCustomMark : public TdxDocumentModelPositionAnchor {
public:
  // APos stays the caller's and is kept current by the anchor; AUserData is
  // not owned.
  TdxCustomMark(TdxDocumentModelPosition* APos, void* AUserData)
      : TdxDocumentModelPositionAnchor(APos), FUserData(AUserData) {}

  void* UserData() const { return FUserData; }

private:
  void* FUserData;
};

// The marks of one piece table; it owns them. The layout reads them when it
// lays rows out, on its worker: a host changes them inside an update of the
// model, which holds the worker, and they show once their rows are laid out
// again.
class TdxCustomMarkCollection : public ObjectList<TdxCustomMark> {};

// The model creates one while it initialises and frees it with itself. The
// numbering commands ask it for the calculator that decides which list a
// range joins, so that a model of another kind can decide otherwise.
class TdxRichEditCommandsCreationStrategy : public NonCountedObject {
public:
  TdxRichEditCommandsCreationStrategy() = default;
  TdxRichEditCommandsCreationStrategy(const TdxRichEditCommandsCreationStrategy&) = delete;
  TdxRichEditCommandsCreationStrategy&
  operator=(const TdxRichEditCommandsCreationStrategy&) = delete;

  // A new calculator for lists of the type in the model; the caller owns it.
  virtual std::unique_ptr<TdxNumberingListIndexCalculator>
  CreateNumberingListIndexCalculator(TdxDocumentModel* AModel,
                                     TdxRichEditNumberingType ANumberingListType);
};

} // namespace zendrel
