// A full model that records every change range it is told about, and a
// fixture with "abc" in the main text, a text box holding "xy" and its
// anchor at log position 1.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "platform/core/Construct.h"

namespace zendrel::test {

class RangeLoggingModel : public TdxDocumentModel {
public:
  explicit RangeLoggingModel(ConstructKey AKey) : TdxDocumentModel(AKey, 96, 96) {}
  ~RangeLoggingModel() override { BeforeDestruction(); }

  struct TChange {
    TdxCustomPieceTable* PieceTable;
    TdxDocumentModelChangeActions Actions;
    int32_t Start;
    int32_t End;
  };
  std::vector<TChange> Changes;

  void ApplyChangesCore(TdxCustomPieceTable* APieceTable,
                        const TdxDocumentModelChangeActions& AActions, int32_t AStartRunIndex,
                        int32_t AEndRunIndex) override {
    Changes.push_back({APieceTable, AActions, AStartRunIndex, AEndRunIndex});
    TdxDocumentModel::ApplyChangesCore(APieceTable, AActions, AStartRunIndex, AEndRunIndex);
  }
};

struct TextBoxFixture : ::testing::Test {
  std::unique_ptr<RangeLoggingModel> Model = Construct<RangeLoggingModel>();
  TdxTextBoxContentType* Box = nullptr;
  TdxFloatingObjectAnchorRun* Anchor = nullptr;
  TdxTextBoxFloatingObjectContent* Content = nullptr;

  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  TdxPieceTable* BoxTable() const { return static_cast<TdxPieceTable*>(Box->PieceTable()); }

  void SetUp() override {
    Main()->InsertText(0, u"abc", false);
    Box = TdxTextBoxContentType::Create(Model.get());
    BoxTable()->InsertText(0, u"xy", false);
    Model->BeginUpdate();
    Anchor = Main()->InsertFloatingObjectAnchor(1);
    auto content = std::make_unique<TdxTextBoxFloatingObjectContent>(Anchor, Box);
    Content = content.get();
    Anchor->SetContent(std::move(content));
    Model->EndUpdate();
    Model->Changes.clear();
  }
  int32_t AnchorIndex() const { return Main()->Runs()->IndexOf(Anchor); }
};

} // namespace zendrel::test
