#include "engine/model/Selection.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/objects/ImageCache.h"
#include "engine/objects/OfficeImage.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/model/DocumentModelIteratorsTestSupport.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel {
namespace {

using Bounds = std::pair<int32_t, int32_t>;

// Paragraph 0: runs 0 [0,4), 1 [4,9), 2 mark [9]; paragraph 1: runs 3
// [10,12), 4 [12,17), 5 mark [17]; paragraph 2: runs 6 [18,21), 7 mark [21].
const std::vector<std::vector<int32_t>> SelectionStandard = {{4, 5, 1}, {2, 5, 1}, {3, 1}};
// Two paragraphs of 21 characters: log positions 0..41.
const std::vector<std::vector<int32_t>> Long = {{10, 10, 1}, {10, 10, 1}};

class SelectionTest : public ::testing::Test {
protected:
  void Build(const std::vector<std::vector<int32_t>>& ALayout) {
    for (const auto& paragraph : ALayout)
      Table->AddParagraph(paragraph);
    Selection = Construct<TdxSelection>(Table);
    Selection->Changed().Add([this](void*, TdxEventArgs&) { ++ChangedCount; });
  }

  std::unique_ptr<TdxSelectionItem> MakeItem(int32_t AStart, int32_t AEnd) {
    auto result = std::make_unique<TdxSelectionItem>(Table);
    result->SetStart(AStart);
    result->SetEnd(AEnd);
    return result;
  }
  // The first item takes the bounds; every further pair becomes a new active
  // item, without merging.
  void SetItems(const std::vector<Bounds>& AItems) {
    Selection->ActiveSelection()->SetStart(AItems[0].first);
    Selection->ActiveSelection()->SetEnd(AItems[0].second);
    for (size_t i = 1; i < AItems.size(); ++i)
      Selection->AddSelection(MakeItem(AItems[i].first, AItems[i].second));
  }
  std::vector<Bounds> ItemBounds() const {
    std::vector<Bounds> result;
    for (int32_t i = 0; i < Selection->Items()->Count(); ++i)
      result.push_back(
          {Selection->Items()->GetItem(i)->Start(), Selection->Items()->GetItem(i)->End()});
    return result;
  }

  std::unique_ptr<TestDocumentModel> Model = Construct<TestDocumentModel>();
  TestPieceTable* Table = Model->MainPieceTable();
  std::unique_ptr<TdxSelection> Selection;
  int ChangedCount = 0;
};

TEST_F(SelectionTest, NewSelectionHasOneCollapsedItemAndAnEmptyCellCollection) {
  Build(SelectionStandard);
  ASSERT_EQ(Selection->Items()->Count(), 1);
  TdxSelectionItem* item = Selection->ActiveSelection();
  EXPECT_EQ(item, Selection->First());
  EXPECT_EQ(ItemBounds(), (std::vector<Bounds>{{0, 0}}));
  EXPECT_EQ(item->Generation(), 0);
  EXPECT_FALSE(item->IsSelectionInTable());
  EXPECT_FALSE(Selection->IsMultiSelection());
  EXPECT_EQ(Selection->SelectionGeneration(), 0);
  auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(Selection->SelectedCells());
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->RowsCount(), 0);
  EXPECT_EQ(cells->ReferenceCount(), 1);
}

TEST_F(SelectionTest, SelectedCellsKeepsOneReference) {
  Build(SelectionStandard);
  auto* next = new TdxSelectedCellsCollection();
  TdxReferencedObject::AddReference(next);
  Selection->SetSelectedCells(next);
  EXPECT_EQ(next->ReferenceCount(), 2);
  Selection->SetSelectedCells(next);
  EXPECT_EQ(next->ReferenceCount(), 2) << "the same structure is not counted twice";
  Selection->SetSelectedCells(nullptr);
  EXPECT_EQ(next->ReferenceCount(), 1);
  TdxReferencedObject::Release(next);
}

TEST_F(SelectionTest, ActiveItemSwallowsOlderItems) {
  Build(Long);
  // Start: the active item grows over an older item and removes it; an item
  // it does not cover stays.
  SetItems({{2, 4}, {20, 22}, {10, 10}});
  Selection->SetStart(1);
  EXPECT_EQ(ItemBounds(), (std::vector<Bounds>{{20, 22}, {1, 10}}));

  // End: an older item that holds the new end goes.
  Selection->SetEnd(21);
  EXPECT_EQ(ItemBounds(), (std::vector<Bounds>{{1, 21}}));

  // SetInterval does both.
  SetItems({{2, 4}, {6, 9}, {30, 30}});
  Selection->SetInterval(3, 7);
  EXPECT_EQ(ItemBounds(), (std::vector<Bounds>{{2, 4}, {3, 7}}));
  Selection->SetInterval(2, 3);
  EXPECT_EQ(ItemBounds(), (std::vector<Bounds>{{2, 3}}));
}

// Guards against an end past the document that was silently placed at the
// final mark while a start before 0 raised: both raise now, and the
// selection stays as it was.
TEST_F(SelectionTest, BoundsOutsideTheDocumentAreRefused) {
  Build(SelectionStandard);
  Selection->SetInterval(0, 22); // everything, the final mark at 21 included
  const std::vector<std::pair<std::function<void()>, String>> cases = {
      {[&] { Selection->SetStart(-1); }, u"'-1' is not a valid value for 'logPosition'"},
      {[&] { Selection->SetEnd(23); }, u"'23' is not a valid value for 'logPosition'"},
      {[&] { Selection->SetStart(23); }, u"'23' is not a valid value for 'logPosition'"},
      {[&] { Selection->SetInterval(2, MaxInt); },
       u"'2147483647' is not a valid value for 'logPosition'"},
  };
  for (const auto& [action, message] : cases) {
    SCOPED_TRACE(ToUtf8(message));
    EXPECT_EQ(MessageOf(action), message);
  }
  EXPECT_EQ(ItemBounds(), (std::vector<Bounds>{{0, 22}}));
}

TEST_F(SelectionTest, UnselectCutsTheRangeOutOfEveryItem) {
  Build(Long);
  SetItems({{0, 20}, {12, 30}, {6, 8}, {8, 15}});
  auto range = MakeItem(5, 10);
  Selection->Unselect(range.get());
  // Walked from the last item: 8..15 loses its head, 6..8 goes, 12..30 stays,
  // 0..20 keeps 0..5 and its tail 10..20 becomes the active item.
  EXPECT_EQ(ItemBounds(), (std::vector<Bounds>{{0, 5}, {12, 30}, {10, 15}, {10, 20}}));
  EXPECT_GT(ChangedCount, 0);

  // A backward item is cut by its normalized bounds.
  SetItems({{20, 0}});
  Selection->ClearMultiSelection(0);
  auto inside = MakeItem(15, 25);
  Selection->Unselect(inside.get());
  EXPECT_EQ(ItemBounds(), (std::vector<Bounds>{{0, 15}}));
}

// Removing items must leave one: every selection property reads the active
// (last) item.
TEST_F(SelectionTest, RemovingTheLastItemLeavesOneCollapsedItem) {
  Build(Long);
  SetItems({{9, 3}});
  ChangedCount = 0;
  Selection->Delete(0);
  EXPECT_EQ(ItemBounds(), (std::vector<Bounds>{{3, 3}}));
  EXPECT_EQ(ChangedCount, 1);

  SetItems({{4, 6}, {8, 12}});
  auto everything = MakeItem(0, 40);
  Selection->Unselect(everything.get());
  EXPECT_EQ(ItemBounds(), (std::vector<Bounds>{{4, 4}}));
  EXPECT_EQ(Selection->Length(), 0);
  EXPECT_TRUE(Selection->IsSelectionChanged());
}

TEST_F(SelectionTest, DeletingTheActiveItemAnnouncesTheNewOne) {
  Build(Long);
  SetItems({{2, 4}, {6, 8}});
  ChangedCount = 0;
  Selection->Delete(1);
  EXPECT_EQ(ItemBounds(), (std::vector<Bounds>{{2, 4}}));
  EXPECT_EQ(ChangedCount, 1) << "the new active item did not move but is announced";
  EXPECT_THROW(Selection->Delete(3), EListError);
}

// Deleting and unselecting announce the change when their batch closes; a
// handler that raises there reaches the caller instead of ending the
// program, and the selection is unlocked afterwards.
TEST_F(SelectionTest, RaisingChangedHandlerReachesTheCallerOfDeleteAndUnselect) {
  Build(Long);
  SetItems({{2, 4}, {6, 8}});
  Selection->Changed().Add([](void*, TdxEventArgs&) { RaiseInternalError(); });
  EXPECT_THROW(Selection->Delete(1), EdxRichEditException);
  EXPECT_EQ(ItemBounds(), (std::vector<Bounds>{{2, 4}}));
  EXPECT_FALSE(Selection->IsUpdateLocked());
  EXPECT_FALSE(Selection->ActiveSelection()->IsUpdateLocked());

  auto range = MakeItem(3, 10);
  EXPECT_THROW(Selection->Unselect(range.get()), EdxRichEditException);
  EXPECT_EQ(ItemBounds(), (std::vector<Bounds>{{2, 3}}));
  EXPECT_FALSE(Selection->IsUpdateLocked());
  EXPECT_FALSE(Selection->ActiveSelection()->IsUpdateLocked());
}

// A batch opened on one item must close on that item, though Unselect made
// another item active meanwhile; otherwise the first item stays locked and
// never reports a move again.
TEST_F(SelectionTest, BatchClosesOnTheItemItOpened) {
  Build(Long);
  SetItems({{0, 20}});
  TdxSelectionItem* first = Selection->ActiveSelection();
  auto range = MakeItem(5, 10);
  Selection->Unselect(range.get());
  ASSERT_NE(Selection->ActiveSelection(), first);
  EXPECT_FALSE(first->IsUpdateLocked());
  EXPECT_FALSE(Selection->ActiveSelection()->IsUpdateLocked());

  ChangedCount = 0;
  first->SetEnd(3);
  EXPECT_EQ(ChangedCount, 1);
}

TEST_F(SelectionTest, BatchRaisesChangedOnceAtItsEnd) {
  Build(Long);
  Selection->BeginUpdate();
  Selection->SetStart(3);
  Selection->SetEnd(9);
  Selection->SetStart(4);
  EXPECT_EQ(ChangedCount, 0);
  EXPECT_TRUE(Selection->IsSelectionChanged());
  Selection->EndUpdate();
  EXPECT_EQ(ChangedCount, 1);

  Selection->BeginUpdate();
  Selection->SetEnd(12);
  Selection->CancelUpdate();
  EXPECT_EQ(ChangedCount, 2) << "a cancelled batch still reports the move";
  EXPECT_FALSE(Selection->IsUpdateLocked());
}

TEST_F(SelectionTest, GenerationsAndClearing) {
  Build(Long);
  Selection->ActiveSelection()->SetIsCovered(true);
  Selection->BeginMultiSelection(Table);
  Selection->BeginMultiSelection(MakeItem(5, 7));
  EXPECT_EQ(Selection->SelectionGeneration(), 2);
  EXPECT_EQ(Selection->ActiveSelection()->Generation(), 2);
  EXPECT_EQ(Selection->Items()->GetItem(1)->Generation(), 1);
  EXPECT_TRUE(Selection->IsMultiSelection());

  TdxSelectionItem* active = Selection->ActiveSelection();
  active->SetIsCovered(true);
  Selection->ClearMultiSelection(0);
  ASSERT_EQ(Selection->Items()->Count(), 1);
  EXPECT_EQ(Selection->ActiveSelection(), active);
  EXPECT_EQ(active->Generation(), 0);
  EXPECT_FALSE(active->IsCovered());
  EXPECT_EQ(Selection->SelectionGeneration(), 0);

  // ClearMultiSelection from an index keeps the items before it.
  SetItems({{5, 7}, {1, 2}, {3, 4}, {8, 9}});
  Selection->ClearMultiSelection(2);
  EXPECT_EQ(ItemBounds(), (std::vector<Bounds>{{5, 7}, {1, 2}, {8, 9}}));
}

TEST_F(SelectionTest, ClearOutdatedItemsKeepsOneEmptyItem) {
  Build(Long);
  SetItems({{3, 3}, {5, 5}, {7, 7}});
  Selection->ClearOutdatedItems();
  EXPECT_EQ(ItemBounds(), (std::vector<Bounds>{{3, 3}}));

  SetItems({{1, 4}, {6, 6}});
  Selection->ClearOutdatedItems();
  EXPECT_EQ(ItemBounds(), (std::vector<Bounds>{{1, 4}})) << "the empty active item goes";
}

struct VirtualEndCase {
  Bounds Item;
  bool UsePreviousBoxBounds;
  int32_t VirtualEnd;
  int32_t NormalizedVirtualEnd;
};

TEST_F(SelectionTest, VirtualEnds) {
  Build(Long);
  const VirtualEndCase cases[] = {
      {{5, 5}, false, 5, 5}, {{3, 7}, false, 7, 6}, {{7, 3}, false, 3, 6},
      {{0, 0}, true, 0, 0},  {{3, 7}, true, 6, 6},
  };
  for (const VirtualEndCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Item.first << ".." << c.Item.second);
    Selection->SetInterval(c.Item.first, c.Item.second);
    Selection->SetUsePreviousBoxBounds(c.UsePreviousBoxBounds);
    EXPECT_EQ(Selection->VirtualEnd(), c.VirtualEnd);
    EXPECT_EQ(Selection->NormalizedVirtualEnd(), c.NormalizedVirtualEnd);
  }
  Selection->SetUsePreviousBoxBounds(true);
  Selection->ActiveSelection()->SetLeftOffset(4);
  Selection->SetEnd(9);
  EXPECT_FALSE(Selection->UsePreviousBoxBounds()) << "a move clears it";
  EXPECT_EQ(Selection->ActiveSelection()->LeftOffset(), 0);
}

TEST_F(SelectionTest, ItemsFollowStructureChangesOfTheirPieceTable) {
  Build(SelectionStandard);
  SetItems({{13, 15}, {2, 3}});
  ChangedCount = 0;
  // Four characters inserted as run 3 (at log position 10): only the first
  // item lies after it.
  Selection->OnRunInserted(Table, 1, 3, 4, 0);
  EXPECT_EQ(ItemBounds(), (std::vector<Bounds>{{17, 19}, {2, 3}}));
  EXPECT_EQ(Selection->Items()->GetItem(0)->Interval()->Start().RunIndex(), 5);
  EXPECT_EQ(ChangedCount, 1);
  // Run 0 (four characters) removed: both move back.
  Selection->OnRunRemoved(Table, 0, 0, 4, 0);
  EXPECT_EQ(ItemBounds(), (std::vector<Bounds>{{13, 15}, {0, 0}}));

  auto other = Construct<TestPieceTable>(Model.get(), nullptr);
  Selection->OnRunInserted(other.get(), 0, 0, 4, 0);
  EXPECT_EQ(ItemBounds(), (std::vector<Bounds>{{13, 15}, {0, 0}})) << "another table is ignored";
}

TEST_F(SelectionTest, MultipleRunSplitRecomputesCachedIndicesAtItsEnd) {
  // The table as it is after run 3 was split at offset 1: paragraph 1 has
  // runs 3 [10,11), 4 [11,12), 5 [12,17) and its mark.
  Build({{4, 5, 1}, {1, 1, 5, 1}, {3, 1}});
  TdxSelectionItem* item = Selection->ActiveSelection();
  // Cached as before the split: run 4 starting at 12.
  TdxDocumentModelPosition before(Table);
  before.SetLogPosition(13);
  before.SetParagraphIndex(1);
  before.SetRunIndex(4);
  before.SetRunStartLogPosition(12);
  item->SetStartCore(before);
  item->SetEndCore(before);

  Selection->OnBeginMultipleRunSplit(Table);
  Selection->OnRunSplit(Table, 1, 3, 1);
  Selection->OnRunSplit(Table, 1, 3, 1);
  EXPECT_EQ(item->Interval()->Start().RunIndex(), 4) << "splits inside the bracket wait";
  Selection->OnEndMultipleRunSplit(Table);
  EXPECT_EQ(item->Interval()->Start().RunIndex(), 5);
  EXPECT_EQ(item->Interval()->End().RunIndex(), 5);
  EXPECT_EQ(item->Interval()->Start().RunStartLogPosition(), 12);

  // Outside the bracket a split reaches the items at once.
  Selection->OnRunSplit(Table, 1, 3, 1);
  EXPECT_EQ(item->Interval()->Start().RunIndex(), 6);
}

TEST_F(SelectionTest, SortedRangesAndSelectedParagraphs) {
  Build(SelectionStandard);
  SetItems({{15, 12}, {2, 4}, {9, 11}});
  auto ranges = Selection->GetSortedSelectionCollection();
  ASSERT_EQ(ranges->Count(), 3);
  std::vector<Bounds> fromAndLength;
  for (int32_t i = 0; i < ranges->Count(); ++i)
    fromAndLength.push_back({(*ranges)[i]->From(), (*ranges)[i]->Length()});
  EXPECT_EQ(fromAndLength, (std::vector<Bounds>{{2, 2}, {9, 2}, {12, 3}}));
  EXPECT_EQ(ranges->Last()->End(), 15);
  EXPECT_EQ(TdxSelectionRangeCollection().First(), nullptr);

  auto paragraph = [this](int32_t AIndex) { return Table->Paragraphs()->GetItemBase(AIndex); };
  EXPECT_EQ(
      Selection->GetSelectedParagraphs(),
      (std::vector<TdxParagraphBase*>{paragraph(1), paragraph(0), paragraph(0), paragraph(1)}));
  // An item ending at a paragraph start does not reach into that paragraph.
  SetItems({{5, 10}});
  Selection->ClearMultiSelection(0);
  EXPECT_EQ(Selection->GetSelectedParagraphs(), (std::vector<TdxParagraphBase*>{paragraph(0)}));
}

TEST_F(SelectionTest, GetRangeDoesNotOwnTheItems) {
  Build(Long);
  SetItems({{1, 2}, {3, 4}, {5, 6}});
  {
    auto range = Selection->Items()->GetRange(1, 2);
    ASSERT_EQ(range->Count(), 2);
    EXPECT_EQ(range->First(), Selection->Items()->GetItem(1));
    EXPECT_EQ(range->Last(), Selection->ActiveSelection());
  }
  EXPECT_EQ(Selection->ActiveSelection()->Start(), 5);
  EXPECT_THROW(Selection->Items()->GetRange(2, 2), EListError);
}

TEST_F(SelectionTest, EmptySelectionNeverSelects) {
  Build(SelectionStandard);
  auto empty = Construct<TdxEmptySelection>(Table);
  int changed = 0;
  empty->Changed().Add([&](void*, TdxEventArgs&) { ++changed; });
  ASSERT_NE(dynamic_cast<TdxEmptySelectionItem*>(empty->ActiveSelection()), nullptr);
  empty->SetInterval(3, 9);
  empty->OnRunInserted(Table, 0, 0, 4, 0);
  EXPECT_EQ(empty->Start(), 0);
  EXPECT_EQ(empty->End(), 0);
  EXPECT_EQ(empty->Length(), 0);
  EXPECT_EQ(changed, 0);
}

struct ExpandCase {
  Bounds Item;
  bool Expanding;
  Bounds Expected;
};

TEST(SelectionItemTest, CollapsedItemExpandsToTheWordAroundTheCaret) {
  auto model = Construct<test::SimpleTestModel>();
  // Positions: 0 mark | 1 "Hello " 7 "world" 12 mark.
  model->MainTable()->AddParagraph({u"Hello ", u"world"});
  const ExpandCase cases[] = {
      {{9, 3}, true, {3, 9}},     {{3, 3}, false, {3, 3}}, {{3, 3}, true, {1, 7}},
      {{9, 9}, true, {7, 12}},    {{7, 7}, true, {7, 7}},  {{6, 6}, true, {6, 6}},
      {{12, 12}, true, {12, 12}},
  };
  for (const ExpandCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Item.first << ".." << c.Item.second);
    TdxSelectionItem item(model->MainTable());
    item.SetStart(c.Item.first);
    item.SetEnd(c.Item.second);
    TdxDocumentModelPosition start = item.CalculateStartPosition(c.Expanding);
    TdxDocumentModelPosition end = item.CalculateEndPosition(c.Expanding);
    EXPECT_EQ(Bounds(start.LogPosition(), end.LogPosition()), c.Expected);
    // The positions carry their run, as the iterator found it.
    EXPECT_EQ(start.RunIndex(), TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
                                    model->MainTable(), start.LogPosition())
                                    .RunIndex());
    EXPECT_EQ(end.RunIndex(), TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
                                  model->MainTable(), end.LogPosition())
                                  .RunIndex());
  }
}

struct SelectedObjectTest : test::IteratorModelTest {
  TdxImageCache ForeignCache;
  std::unique_ptr<TdxOfficeImageReference> Image;
  std::unique_ptr<TdxSelection> Selection;

  // 0 "ab" 2 "{" 3 "}" 4 picture 5 "}" 6 mark: the picture is a field result.
  void SetUp() override {
    using test::TPieceKind;
    AddRuns({{u"ab"},
             {u"{", false, TPieceKind::CodeStart},
             {u"}", false, TPieceKind::CodeEnd},
             {u"}", false, TPieceKind::ResultEnd}});
    TdxOfficeImage* image = ForeignCache.AddImage(
        std::make_unique<TdxOfficeImage>(
            TdxOfficeImageFormat::Png,
            std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 'x'}),
        7);
    Image = std::make_unique<TdxOfficeImageReference>(&ForeignCache, image);
    Table->InsertInlineImageCore(0, 4, Image.get(), false);
    Selection = Construct<TdxSelection>(Table);
  }
};

TEST_F(SelectedObjectTest, OneSelectedCharacterIsTestedForItsRun) {
  Selection->SetInterval(5, 4);
  EXPECT_TRUE(Selection->IsInlinePictureSelected());
  EXPECT_TRUE(Selection->IsSelectFieldPictureResult());
  EXPECT_FALSE(Selection->IsFloatingObjectSelected());

  Selection->SetInterval(0, 1);
  EXPECT_FALSE(Selection->IsInlinePictureSelected());
  Selection->BeginMultiSelection(Table);
  Selection->SetInterval(4, 5);
  ASSERT_EQ(Selection->Items()->Count(), 2);
  EXPECT_TRUE(Selection->IsInlinePictureSelected());
  EXPECT_FALSE(Selection->IsSelectFieldPictureResult()) << "only with one item";

  Selection->ClearMultiSelection(0);
  Selection->SetInterval(3, 5);
  EXPECT_FALSE(Selection->IsInlinePictureSelected()) << "two characters";
}

} // namespace
} // namespace zendrel
