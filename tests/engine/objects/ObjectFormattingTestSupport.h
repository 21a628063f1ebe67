// Test-only owners of the floating-object holders (the floating object
// that owns them comes later): they record undo items in the main piece
// table, answer the affected range with run 0 and count notifications.
#pragma once

#include <memory>

#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/ShapeFormatting.h"
#include "tests/engine/formatting/HolderTestSupport.h"

namespace zendrel::test {

class TTestFloatingObject : public NonCountedObject,
                            public IdxShapeContainer,
                            public IdxFloatingObjectPropertiesContainer,
                            public IdxObtainAffectedRangeListener {
public:
  explicit TTestFloatingObject(TdxCustomPieceTable* APieceTable)
      : FPieceTable(APieceTable), Shape(this), Properties(this) {}

  TdxCustomPieceTable* GetPieceTable() override { return FPieceTable; }
  void OnShapeChanged() override { ++ShapeChanges; }
  std::unique_ptr<TdxIndexChangedHistoryItemCore> CreateShapeChangedHistoryItem() override {
    return std::make_unique<TdxIndexChangedHistoryItem>(FPieceTable, &Shape);
  }
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateFloatingObjectPropertiesChangedHistoryItem() override {
    return std::make_unique<TdxIndexChangedHistoryItem>(FPieceTable, &Properties);
  }
  void OnFloatingObjectPropertiesChanged() override { ++PropertiesChanges; }
  void NotifyObtainAffectedRange(TdxObtainAffectedRangeEventArgs& AArgs) override {
    AArgs.SetStart(0);
    AArgs.SetEnd(0);
  }

private:
  TdxCustomPieceTable* FPieceTable;

public:
  TdxShape Shape;
  TdxFloatingObjectProperties Properties;
  int ShapeChanges = 0;
  int PropertiesChanges = 0;
};

struct FloatingObjectTestBase : HolderTestBase {
  TTestFloatingObject Object{Model->MainPieceTable()};
  TTestFloatingObject Other{Model->MainPieceTable()};
};

} // namespace zendrel::test
