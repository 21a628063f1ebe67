// A model with the simple document cache (border, width and height caches),
// and a properties container that records what its holders tell it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/formatting/Borders.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/WidthUnit.h"
#include "platform/core/Construct.h"
#include "platform/core/CoreExceptions.h"
#include "tests/engine/model/TestPieceTable.h"

namespace zendrel::test {

class TTableUnitsModel : public TestDocumentModel {
public:
  using TestDocumentModel::TestDocumentModel;

  TdxSimpleDocumentCache* Caches() const { return &SimpleDocumentCacheOf(this); }
  int32_t HistoryCount() const { return History()->Count(); }

protected:
  // Gives the model the cache type that Caches() hands out.
  std::unique_ptr<TdxCustomDocumentCache> CreateDocumentCache() override {
    return std::make_unique<TdxSimpleDocumentCache>();
  }
};

inline std::string Start(TdxProperties AProperty) {
  // The property is logged as its ordinal. Expected logs should be built with the same helper, so
  // that they don't depend on the enum's numbering.
  return "start " + std::to_string(static_cast<int>(AProperty));
}
inline std::string Clear(TdxProperties AProperty) {
  return "clear " + std::to_string(static_cast<int>(AProperty));
}

// Logs the calls of its holders; StartPropertyChange marks the property as
// used, as a real container does.
class TTestPropertiesOwner : public NonCountedObject, public IdxCellMarginsContainer {
public:
  std::vector<std::string> Log;
  std::vector<TdxDocumentModelChangeActions> Applied;
  // A set, so repeated starts of one property leave one entry and a single clear removes it.
  std::set<TdxProperties> Used;
  bool RaiseOnStart = false;

  void StartPropertyChange(TdxProperties AProperty) override {
    // Logged before the possible throw: a refused change leaves its start entry in the log, but
    // the property is not marked as used.
    Log.push_back(Start(AProperty));
    if (RaiseOnStart)
      throw EAbort(u"refused");
    Used.insert(AProperty);
  }
  void FinishPropertyChange() override { Log.push_back("finish"); }
  void StartPropertiesBatch() override { Log.push_back("batch("); }
  void FinishPropertiesBatch() override { Log.push_back(")batch"); }
  void RaiseObtainAffectedRange(TdxObtainAffectedRangeEventArgs& AArgs) override {
    AArgs.SetStart(3);
    AArgs.SetEnd(5);
  }
  void ClearPropertyUse(TdxProperties AProperty) override {
    Log.push_back(Clear(AProperty));
    Used.erase(AProperty);
  }
  void ApplyChanges(TdxDocumentModelChangeActions AChangeActions) override {
    Applied.push_back(AChangeActions);
  }
  // The four use flags follow the calls: a margin counts as used from its first accepted
  // StartPropertyChange until ClearPropertyUse.
  bool GetUseLeftMargin() override { return Used.contains(TdxProperties::LeftMargin); }
  bool GetUseRightMargin() override { return Used.contains(TdxProperties::RightMargin); }
  bool GetUseTopMargin() override { return Used.contains(TdxProperties::TopMargin); }
  bool GetUseBottomMargin() override { return Used.contains(TdxProperties::BottomMargin); }

  // Forgets the recorded calls only. Used and RaiseOnStart keep their state, so margins set before
  // a reset still count as used after it.
  void Reset() {
    Log.clear();
    Applied.clear();
  }
};

struct TableUnitsTest : ::testing::Test {
  // Must stay the first member: Part is initialised from it, and as members die in reverse order
  // the model outlives Owner.
  std::unique_ptr<TTableUnitsModel> Model = Construct<TTableUnitsModel>();
  TestPieceTable* Part = Model->MainPieceTable();
  TTestPropertiesOwner Owner;
};

} // namespace zendrel::test
