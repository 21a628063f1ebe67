// A model for the tests of the formatting holders: the full capabilities, the
// full document cache, and a small owner of
// paragraph holders that records what it is told.
#pragma once

#include "tests/engine/TestErrors.h"
#include <gtest/gtest.h>

#include <memory>

#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphPropertiesContainer.h"
#include "engine/formatting/TabProperties.h"
#include "engine/options/CapabilitiesOptions.h"
#include "platform/core/Construct.h"
#include "platform/core/CoreExceptions.h"
#include "tests/engine/model/TestPieceTable.h"

namespace zendrel::test {

class THolderTestModel : public TestDocumentModel {
public:
  using TestDocumentModel::TestDocumentModel;

  TdxDocumentCache* HolderCache() const { return &DocumentCacheOf(this); }
  TdxDocumentCapabilitiesOptions* Capabilities() const {
    return static_cast<TdxDocumentCapabilitiesOptions*>(DocumentCapabilities());
  }

protected:
  std::unique_ptr<TdxCustomDocumentCapabilitiesOptions> CreateDocumentCapabilities() override {
    return Construct<TdxDocumentCapabilitiesOptions>();
  }
  std::unique_ptr<TdxCustomDocumentCache> CreateDocumentCache() override {
    return std::make_unique<TdxDocumentCache>();
  }
};

// An owner of paragraph holders (a paragraph or a style) on a piece table;
// it answers the affected range of its holders' changes with run 0..0.
class TTestParagraphOwner : public NonCountedObject,
                            public IdxParagraphPropertiesContainer,
                            public IdxObtainAffectedRangeListener {
public:
  explicit TTestParagraphOwner(TdxCustomPieceTable* APieceTable) : FPieceTable(APieceTable) {}

  TdxCustomPieceTable* PieceTable() const override { return FPieceTable; }
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateParagraphPropertiesChangedHistoryItem() override {
    ADD_FAILURE() << "the holders of tabs and frames make their own undo items";
    return nullptr;
  }
  void OnParagraphPropertiesChanged() override { ++ChangedCount; }
  void NotifyObtainAffectedRange(TdxObtainAffectedRangeEventArgs& AArgs) override {
    AArgs.SetStart(0);
    AArgs.SetEnd(0);
  }

  int ChangedCount = 0;

private:
  TdxCustomPieceTable* FPieceTable;
};

// A model with such an owner on its main piece table.
struct HolderTestBase : ::testing::Test {
  std::unique_ptr<THolderTestModel> Model = Construct<THolderTestModel>();
  TTestParagraphOwner Owner{Model->MainPieceTable()};

  int32_t HistoryCount() const { return Model->History()->Count(); }
  // The actions of the last change applied to a piece table.
  TdxDocumentModelChangeActions LastActions() const {
    return Model->ChangeActions.empty() ? TdxDocumentModelChangeActions()
                                        : Model->ChangeActions.back();
  }
};

} // namespace zendrel::test
