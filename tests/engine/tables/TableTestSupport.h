// A model for the tests of table, row and cell formatting: the full document
// cache, the document's default table formatting, and holders whose owner
// answers the affected range, so that the change actions reach the model.
#pragma once

#include "tests/engine/TestErrors.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/formatting/DocumentCache.h"
#include "engine/tables/MergedTableProperties.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "platform/core/Construct.h"
#include "tests/engine/model/TestPieceTable.h"

namespace zendrel::test {

// Knows its default table formatting once the fixture made it.
class TTableTestModel : public TestDocumentModel, public IdxDefaultTablePropertiesContainer {
public:
  using TestDocumentModel::TestDocumentModel;

  TdxDocumentCache& Caches() const { return DocumentCacheOf(this); }
  int32_t HistoryCount() const { return History()->Count(); }

  // The full model raises when actions reach it outside an update.
  void ApplyChangesCore(TdxCustomPieceTable* APieceTable,
                        const TdxDocumentModelChangeActions& AActions, int32_t AStartRunIndex,
                        int32_t AEndRunIndex) override {
    if (!IsUpdateLocked())
      ++AppliedOutsideUpdate;
    TestDocumentModel::ApplyChangesCore(APieceTable, AActions, AStartRunIndex, AEndRunIndex);
  }
  int AppliedOutsideUpdate = 0;

  TdxTableProperties* GetDefaultTableProperties() override { return DefaultTable.get(); }
  TdxTableCellProperties* GetDefaultTableCellProperties() override { return DefaultCell.get(); }
  TdxTableRowProperties* GetDefaultTableRowProperties() override { return DefaultRow.get(); }

  std::unique_ptr<TdxTableProperties> DefaultTable;
  std::unique_ptr<TdxTableRowProperties> DefaultRow;
  std::unique_ptr<TdxTableCellProperties> DefaultCell;

protected:
  std::unique_ptr<TdxCustomDocumentCache> CreateDocumentCache() override {
    return std::make_unique<TdxDocumentCache>();
  }
};

// Records the mask changes of the cell holders it owns as plain index items
// and counts them.
class TTestCellOwner : public NonCountedObject, public IdxCellPropertiesOwner {
public:
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCellPropertiesChangedHistoryItem(TdxTableCellProperties* AProperties) override {
    ++ItemsCreated;
    return std::make_unique<TdxIndexChangedHistoryItem>(AProperties->PieceTable(), AProperties);
  }

  int ItemsCreated = 0;
};

// Each holder answers the affected range with runs 2..4, as a table does.
template <class T>
void AnswerRange(T& AHolder) {
  AHolder.OnObtainAffectedRange().Add([](void*, TdxObtainAffectedRangeEventArgs& AArgs) {
    AArgs.SetStart(2);
    AArgs.SetEnd(4);
  });
}

// One table, row and cell holder on a model with defaults.
class TTableDocument {
public:
  TTableDocument()
      : Model(Construct<TTableTestModel>()), Part(Model->MainPieceTable()),
        Table(std::make_unique<TdxTableProperties>(Part)),
        Row(std::make_unique<TdxTableRowProperties>(Part)),
        Cell(std::make_unique<TdxTableCellProperties>(Part, &CellOwner)) {
    Model->DefaultTable = std::make_unique<TdxTableProperties>(Part);
    Model->DefaultRow = std::make_unique<TdxTableRowProperties>(Part);
    Model->DefaultCell = std::make_unique<TdxTableCellProperties>(Part, &CellOwner);
    AnswerRange(*Table);
    AnswerRange(*Row);
    AnswerRange(*Cell);
  }

  // The non-empty actions applied since the last call, one entry per
  // application (a change of a mask alone applies none).
  std::vector<TdxDocumentModelChangeActions> TakeActions() {
    std::vector<TdxDocumentModelChangeActions> result;
    for (const TdxDocumentModelChangeActions& actions : Model->ChangeActions)
      if (!actions.Empty())
        result.push_back(actions);
    Model->ChangeActions.clear();
    return result;
  }

  TTestCellOwner CellOwner;
  std::unique_ptr<TTableTestModel> Model;
  TestPieceTable* Part;
  std::unique_ptr<TdxTableProperties> Table;
  std::unique_ptr<TdxTableRowProperties> Row;
  std::unique_ptr<TdxTableCellProperties> Cell;
};

inline TdxDocumentModelChangeActions Actions(uint64_t ABits) {
  return TdxDocumentModelChangeActions::FromBits(ABits);
}

} // namespace zendrel::test
