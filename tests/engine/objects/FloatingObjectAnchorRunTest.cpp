#include "engine/objects/FloatingObjectAnchorRun.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/model/DocumentModelChangeType.h"
#include "engine/model/ObjectMeasurer.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/objects/ZOrderManager.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "tests/engine/objects/AnchorTestSupport.h"

namespace zendrel::test {
namespace {

using FloatingObjectAnchorRunTest = TextBoxFixture;

// Records the size a run gives its box.
class SizeRecordingMeasurer : public IdxObjectMeasurer {
public:
  TSize Size{-1, -1};
  void MeasureText(TdxBoxInfo*, const String&, TdxFontInfo*) override {}
  TSize MeasureRectangularObject(IdxRectangularObject*) override { return {}; }
  void BeginTextMeasure() override {}
  void EndTextMeasure() override {}
  bool TryAdjustEndPositionToFit(TdxBoxInfo*, const String&, TdxFontInfo*, int32_t) override {
    return false;
  }
  TdxFormatterPosition BoxInfoStartPos(const TdxBoxInfo*) const override { return {}; }
  TdxFormatterPosition BoxInfoEndPos(const TdxBoxInfo*) const override { return {}; }
  TSize BoxInfoSize(const TdxBoxInfo*) const override { return Size; }
  void SetBoxInfoSize(TdxBoxInfo*, const TSize& ASize) override { Size = ASize; }
};
using A = TdxDocumentModelChangeAction;

TEST_F(FloatingObjectAnchorRunTest, AnAnchorIsOneCharacterThatNeverJoinsAndTakesNoRoom) {
  TdxFloatingObjectAnchorRun run(Main()->Paragraphs()->GetItem(0), 7, 3);
  EXPECT_EQ(run.StartIndex(), 0);
  EXPECT_EQ(run.Length(), 1);
  EXPECT_FALSE(run.CanJoinWith(Main()->Runs()->GetItem(0)));
  EXPECT_TRUE(run.CanPlaceCaretBefore());
  EXPECT_EQ(run.Content(), TdxEmptyFloatingObjectContent::Instance());
  EXPECT_EQ(run.OriginalSize(), (TSize{0, 0}));
  SizeRecordingMeasurer measurer;
  run.Measure(nullptr, &measurer);
  EXPECT_EQ(measurer.Size, (TSize{0, 0}));
  // The inserted anchor: U+0008 in the buffer, after "a".
  EXPECT_EQ(Main()->GetRunNonEmptyText(AnchorIndex()), String(1, Char(8)));
  EXPECT_EQ(Main()->GetRunLogPosition(Anchor), 1);
}

TEST_F(FloatingObjectAnchorRunTest, UndoUnanchorsTheTextBoxAndRedoAnchorsTheSameOne) {
  TdxCustomPieceTable* boxTable = Box->PieceTable();
  EXPECT_EQ(Box->AnchorRun(), Anchor);
  EXPECT_TRUE(Box->IsReferenced());
  Model->History()->Undo();
  EXPECT_EQ(Box->AnchorRun(), nullptr);
  EXPECT_FALSE(Box->IsReferenced());
  EXPECT_EQ(Main()->Runs()->IndexOf(Anchor), -1);
  std::vector<TdxCustomPieceTable*> referenced = Model->GetPieceTables(false);
  EXPECT_EQ(std::count(referenced.begin(), referenced.end(), boxTable), 0);
  Model->History()->Redo();
  EXPECT_EQ(Box->AnchorRun(), Anchor);
  EXPECT_EQ(Box->PieceTable(), boxTable);
  EXPECT_EQ(BoxTable()->GetRunText(0), u"xy");
  referenced = Model->GetPieceTables(false);
  EXPECT_EQ(std::count(referenced.begin(), referenced.end(), boxTable), 1);
  // A box its owner lists twice (detached boxes stay listed) is still one
  // piece table of the model.
  Main()->TextBoxes().push_back(Box);
  for (const bool unreferencedToo : {false, true}) {
    const std::vector<TdxCustomPieceTable*> all = Model->GetPieceTables(unreferencedToo);
    EXPECT_EQ(std::count(all.begin(), all.end(), boxTable), 1) << unreferencedToo;
  }
  Main()->TextBoxes().pop_back();
  // The model goes with the history holding the run, its object and the
  // box's values (the sanitizers watch).
  Model->History()->Undo();
}

TEST_F(FloatingObjectAnchorRunTest, DeletingTheAnchorWhileEditingTheBoxPutsTheCaretAtTheAnchor) {
  Model->SetActivePieceTable(BoxTable(), nullptr);
  Model->BeginUpdate();
  Model->UnsafeEditor()->DeleteRuns(Main(), AnchorIndex(), 1);
  Model->EndUpdate();
  EXPECT_EQ(Model->ActivePieceTable(), Main());
  EXPECT_EQ(Model->Selection()->Start(), 1);
  EXPECT_EQ(Model->Selection()->End(), 1);
  EXPECT_FALSE(Box->IsReferenced());
}

// In a header the header becomes active again, with a section showing it.
TEST_F(FloatingObjectAnchorRunTest, DeletingAHeadersAnchorWhileEditingItsBoxActivatesTheHeader) {
  auto section = static_cast<TdxSection*>((*Model->Sections())[0]);
  section->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
  auto header = static_cast<TdxPieceTable*>(section->InnerOddPageHeader()->PieceTable());
  TdxTextBoxContentType* box = TdxTextBoxContentType::Create(Model.get());
  Model->BeginUpdate();
  TdxFloatingObjectAnchorRun* anchor = header->InsertFloatingObjectAnchor(0);
  anchor->SetContent(std::make_unique<TdxTextBoxFloatingObjectContent>(anchor, box));
  Model->EndUpdate();
  Model->SetActivePieceTable(box->PieceTable());
  Model->BeginUpdate();
  Model->UnsafeEditor()->DeleteRuns(header, 0, 1);
  Model->EndUpdate();
  EXPECT_EQ(Model->ActivePieceTable(), header);
  EXPECT_EQ(Model->GetActiveSection(), section);
  EXPECT_EQ(Model->Selection()->Start(), 0);
}

TEST_F(FloatingObjectAnchorRunTest, TheScaleOfATextBoxIsAShareOfAThousandTwips) {
  EXPECT_EQ(Anchor->ScaleX(), 100);
  EXPECT_EQ(Anchor->ScaleY(), 100);
  Anchor->SetScaleX(50);
  EXPECT_EQ(Anchor->ActualSize().cx, 500);
  // Halves round to even.
  Anchor->SetScaleY(-0.25f);
  EXPECT_EQ(Anchor->ActualSize().cy, 2);
  Anchor->SetScaleY(0.75f);
  EXPECT_EQ(Anchor->ActualSize().cy, 8);
}

// A property, shape or text box value change marks the anchor run alone.
TEST_F(FloatingObjectAnchorRunTest, AChangeOfTheObjectMarksOnlyItsAnchorRun) {
  const std::function<void()> changes[] = {
      [&] { Anchor->FloatingObjectProperties()->SetLeftDistance(5); },
      [&] { Anchor->Shape()->SetRotation(90); },
      [&] { Content->TextBoxProperties()->SetTopMargin(10); },
  };
  for (const auto& change : changes) {
    Model->Changes.clear();
    Model->BeginUpdate();
    change();
    Model->EndUpdate();
    ASSERT_FALSE(Model->Changes.empty());
    const RangeLoggingModel::TChange& first = Model->Changes.front();
    EXPECT_EQ(first.PieceTable, Main());
    EXPECT_EQ(first.Start, AnchorIndex());
    EXPECT_EQ(first.End, AnchorIndex());
    EXPECT_TRUE(first.Actions.Contains(A::ResetPrimaryLayout));
  }
}

// Inside a referenced box the character-set split stays on the box's runs;
// the rest is a change of the anchor's paragraph.
TEST_F(FloatingObjectAnchorRunTest, AChangeInsideTheBoxIsReportedOnTheAnchorsParagraph) {
  Model->BeginUpdate();
  Box->ApplyChangesCore({A::SplitRunByCharset, A::Redraw}, 0, 0);
  Model->EndUpdate();
  ASSERT_GE(Model->Changes.size(), 2u);
  EXPECT_EQ(Model->Changes[0].PieceTable, BoxTable());
  EXPECT_EQ(Model->Changes[0].Actions, TdxDocumentModelChangeActions{A::SplitRunByCharset});
  EXPECT_EQ(Model->Changes[1].PieceTable, Main());
  EXPECT_EQ(Model->Changes[1].Actions, TdxDocumentModelChangeActions{A::Redraw});
  const TdxSimpleParagraph* paragraph = Main()->Paragraphs()->GetItem(0);
  EXPECT_EQ(Model->Changes[1].Start, paragraph->FirstRunIndex());
  EXPECT_EQ(Model->Changes[1].End, paragraph->LastRunIndex());
}

TEST_F(FloatingObjectAnchorRunTest, SelectingAnAnchorSelectsItsCharacter) {
  Anchor->Select();
  EXPECT_EQ(Model->Selection()->Start(), 1);
  EXPECT_EQ(Model->Selection()->End(), 2);
}

TEST_F(FloatingObjectAnchorRunTest, AnAnchorAtAFieldsResultEndGoesAfterTheField) {
  TdxField* field = Main()->CreateField(2, 2, false);
  const int32_t resultEnd = Main()->GetRunLogPosition(field->LastRunIndex());
  TdxFloatingObjectAnchorRun* anchor = Main()->InsertFloatingObjectAnchor(resultEnd);
  EXPECT_EQ(Main()->GetRunLogPosition(anchor), resultEnd + 1);
}

TEST_F(FloatingObjectAnchorRunTest, AnExplicitPlacementRoundsItsSizeHalvesToEven) {
  IntfPtr<TdxExplicitFloatingDrawingObjectPlacement> placement(
      new TdxExplicitFloatingDrawingObjectPlacement);
  const float sizes[] = {2.5f, 3.5f, 3.4f};
  const int32_t rounded[] = {2, 4, 3};
  for (int i = 0; i < 3; ++i) {
    placement->FActualWidthF = sizes[i];
    placement->FActualHeightF = sizes[i];
    EXPECT_EQ(placement->ActualWidth(), rounded[i]);
    EXPECT_EQ(placement->ActualHeight(), rounded[i]);
  }
}

TEST_F(FloatingObjectAnchorRunTest, AnUnanchoredBoxReportsChangesOnItsOwnRuns) {
  Model->History()->Undo();
  Model->Changes.clear();
  Model->BeginUpdate();
  Box->ApplyChanges(TdxDocumentModelChangeType::InsertText, 0, 0);
  Model->EndUpdate();
  ASSERT_FALSE(Model->Changes.empty());
  EXPECT_EQ(Model->Changes[0].PieceTable, BoxTable());
  EXPECT_EQ(Model->Changes[0].Start, 0);
  EXPECT_EQ(Box->LookupSectionIndexByParagraphIndex(0), -1);
}

TEST_F(FloatingObjectAnchorRunTest, AnchorsCannotGoIntoATextBox) {
  EXPECT_THROW(BoxTable()->InsertFloatingObjectAnchor(0), EdxRichEditException);
  EXPECT_EQ(BoxTable()->Runs()->Count(), 2);
}

// The objects of the main text and of a header are renumbered as one stack.
TEST_F(FloatingObjectAnchorRunTest, NormalizeZOrderRenumbersTheObjectsOfEveryReferencedPart) {
  auto section = static_cast<TdxSection*>((*Model->Sections())[0]);
  section->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
  auto header = static_cast<TdxPieceTable*>(section->InnerOddPageHeader()->PieceTable());
  Model->BeginUpdate();
  TdxFloatingObjectAnchorRun* second = Main()->InsertFloatingObjectAnchor(0);
  TdxFloatingObjectAnchorRun* inHeader = header->InsertFloatingObjectAnchor(0);
  Anchor->FloatingObjectProperties()->SetZOrder(40);
  second->FloatingObjectProperties()->SetZOrder(7);
  inHeader->FloatingObjectProperties()->SetZOrder(20);
  Model->EndUpdate();
  Model->NormalizeZOrder();
  EXPECT_EQ(second->FloatingObjectProperties()->ZOrder(), 1);
  EXPECT_EQ(inHeader->FloatingObjectProperties()->ZOrder(), 2);
  EXPECT_EQ(Anchor->FloatingObjectProperties()->ZOrder(), 3);
  std::vector<IdxZOrderedObject*> list = Main()->GetFloatingObjectList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], second->FloatingObjectProperties());
}

} // namespace
} // namespace zendrel::test
