// A model for the tests of the formatting holders: the full capabilities, a
// document cache that offers the holders' caches, and a small owner of
// paragraph holders that records what it is told.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/CapabilitiesOptions.h"
#include "engine/formatting/DocumentCacheContainers.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphPropertiesContainer.h"
#include "engine/formatting/TabProperties.h"
#include "platform/Construct.h"
#include "platform/Exceptions.h"
#include "tests/engine/core/TestPieceTable.h"

namespace zendrel::test {

class THolderTestCache : public TdxCustomDocumentCache,
                         public IdxTabFormattingInfoCacheContainer,
                         public IdxParagraphFrameFormattingCacheContainer,
                         public IdxDocumentInfoCacheContainer,
                         public IdxDocumentProtectionInfoCacheContainer,
                         public IdxRangePermissionInfoCacheContainer {
public:
  void Initialize(TdxCustomDocumentModel* ADocumentModel) override {
    TdxDocumentModelUnitConverter* converter = ADocumentModel->UnitConverter();
    FDocumentInfoCache = Construct<TdxDocumentInfoCache>(converter, nullptr);
    FParagraphFrameFormattingCache = Construct<TdxParagraphFrameFormattingCache>(ADocumentModel);
    FTabFormattingInfoCache = Construct<TdxTabFormattingInfoCache>(converter, nullptr);
    FRangePermissionInfoCache = Construct<TdxRangePermissionInfoCache>(converter, nullptr);
    FDocumentProtectionInfoCache = Construct<TdxDocumentProtectionInfoCache>(converter, nullptr);
  }

  TdxTabFormattingInfoCache* TabFormattingInfoCache() const override {
    return FTabFormattingInfoCache.get();
  }
  TdxParagraphFrameFormattingCache* ParagraphFrameFormattingCache() const override {
    return FParagraphFrameFormattingCache.get();
  }
  TdxDocumentInfoCache* DocumentInfoCache() const override { return FDocumentInfoCache.get(); }
  TdxDocumentProtectionInfoCache* DocumentProtectionInfoCache() const override {
    return FDocumentProtectionInfoCache.get();
  }
  TdxRangePermissionInfoCache* RangePermissionInfoCache() const override {
    return FRangePermissionInfoCache.get();
  }

private:
  std::unique_ptr<TdxDocumentInfoCache> FDocumentInfoCache;
  std::unique_ptr<TdxParagraphFrameFormattingCache> FParagraphFrameFormattingCache;
  std::unique_ptr<TdxTabFormattingInfoCache> FTabFormattingInfoCache;
  std::unique_ptr<TdxRangePermissionInfoCache> FRangePermissionInfoCache;
  std::unique_ptr<TdxDocumentProtectionInfoCache> FDocumentProtectionInfoCache;
};

class THolderTestModel : public TestDocumentModel {
public:
  THolderTestCache* HolderCache() const { return static_cast<THolderTestCache*>(Cache()); }
  TdxDocumentCapabilitiesOptions* Capabilities() const {
    return static_cast<TdxDocumentCapabilitiesOptions*>(DocumentCapabilities());
  }

protected:
  std::unique_ptr<TdxCustomDocumentCapabilitiesOptions> CreateDocumentCapabilities() override {
    return Construct<TdxDocumentCapabilitiesOptions>();
  }
  std::unique_ptr<TdxCustomDocumentCache> CreateDocumentCache() override {
    return std::make_unique<THolderTestCache>();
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

// The message of the EArgumentNilException AAction raises, or
// "<nothing raised>".
template <class F>
String ArgumentNilMessageOf(F&& AAction) {
  try {
    AAction();
  } catch (const EArgumentNilException& e) {
    return e.Message();
  }
  return u"<nothing raised>";
}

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
