// A test model with the simple document cache and capabilities that allow
// character formatting, and a small owner of character
// properties that records what reaches it.
#pragma once

#include <memory>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/options/CapabilitiesOptions.h"
#include "platform/core/Construct.h"
#include "tests/engine/model/TestPieceTable.h"

namespace zendrel::test {

class TestCharacterDocumentModel : public TestDocumentModel {
public:
  using TestDocumentModel::TestDocumentModel;

  TdxSimpleDocumentCapabilitiesOptions* Capabilities() const {
    return static_cast<TdxSimpleDocumentCapabilitiesOptions*>(DocumentCapabilities());
  }
  TdxCharacterFormattingCache* CharacterCache() const {
    return SimpleDocumentCacheOf(this).CharacterFormattingCache();
  }

protected:
  std::unique_ptr<TdxCustomDocumentCapabilitiesOptions> CreateDocumentCapabilities() override {
    return Construct<TdxSimpleDocumentCapabilitiesOptions>();
  }
  std::unique_ptr<TdxCustomDocumentCache> CreateDocumentCache() override {
    return std::make_unique<TdxSimpleDocumentCache>();
  }
};

// Owns one holder; reports run index RunIndex as the affected range and
// counts the change notices.
class TestCharacterOwner : public NonCountedObject,
                           public IdxCharacterPropertiesContainer,
                           public IdxObtainAffectedRangeListener {
public:
  explicit TestCharacterOwner(TdxCustomPieceTable* APieceTable)
      : FPieceTable(APieceTable), Properties(std::make_unique<TdxCharacterProperties>(this)) {}

  TdxCustomPieceTable* PieceTable() const override { return FPieceTable; }
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCharacterPropertiesChangedHistoryItem() override {
    return std::make_unique<TdxIndexChangedHistoryItem>(FPieceTable, Properties.get());
  }
  void OnCharacterPropertiesChanged() override { ++ChangedCount; }
  void NotifyObtainAffectedRange(TdxObtainAffectedRangeEventArgs& AArgs) override {
    AArgs.SetStart(RunIndex);
    AArgs.SetEnd(RunIndex);
  }

  int32_t RunIndex = 3;
  int ChangedCount = 0;

private:
  TdxCustomPieceTable* FPieceTable;

public:
  std::unique_ptr<TdxCharacterProperties> Properties;
};

} // namespace zendrel::test
