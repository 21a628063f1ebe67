#include "engine/model/ParagraphTree.h"

#include <gtest/gtest.h>

#include "tests/engine/TestErrors.h"
#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/base/Exceptions.h"

namespace zendrel {
namespace {

// The smallest concrete paragraph: the tree does not care about formatting.
class TestParagraph : public TdxCustomParagraph {
public:
  explicit TestParagraph(int32_t ALength) : TdxCustomParagraph(nullptr) { SetLength(ALength); }

  // Without a piece table there is no formatting holder to ask for these.
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateParagraphPropertiesChangedHistoryItem() override {
    RaiseNotImplemented();
  }
  void OnParagraphPropertiesChanged() override {}
};

const String InternalError = u"An internal error occurred";

// Walks the whole tree and checks the structural rules: fan-out, leaves on
// one level, parent links, relative indexes, and the normal form of offsets
// (the first entry of every node at 0, no entry negative, log positions
// rising). Returns the number of paragraphs under ANode.
int32_t CheckNode(const TdxIndexedTreeNodeBase* ANode, const TdxIndexedTreeNodeMiddleLevel* AParent,
                  int32_t ADepth, int32_t& ALeafDepth) {
  EXPECT_EQ(ANode->Parent(), AParent);
  EXPECT_LE(ANode->EntryCount(), ANode->MaxChildrenCount());
  if (AParent != nullptr) {
    EXPECT_GE(ANode->EntryCount(), 1);
  }
  if (auto leaf = dynamic_cast<const TdxIndexedTreeNodeLeafLevel*>(ANode)) {
    if (ALeafDepth < 0)
      ALeafDepth = ADepth;
    EXPECT_EQ(ADepth, ALeafDepth) << "leaves on different levels";
    int32_t previous = 0;
    for (int32_t i = 0; i < leaf->Items().Count(); ++i) {
      const TdxCustomParagraph* item = leaf->Items()[i];
      EXPECT_EQ(item->Parent(), leaf);
      EXPECT_EQ(item->RelativeIndex(), i);
      if (i == 0) {
        EXPECT_EQ(item->RelativeLogPosition(), 0);
        EXPECT_EQ(item->RelativeFirstRunIndex(), 0);
      }
      EXPECT_GE(item->RelativeFirstRunIndex(), 0);
      EXPECT_GE(item->RelativeLogPosition(), previous);
      previous = item->RelativeLogPosition();
    }
    return leaf->Items().Count();
  }
  auto middle = dynamic_cast<const TdxIndexedTreeNodeMiddleLevel*>(ANode);
  EXPECT_NE(middle, nullptr);
  int32_t count = 0;
  int32_t previous = 0;
  for (int32_t i = 0; i < middle->Children().Count(); ++i) {
    const TdxIndexedTreeNodeBase* child = middle->Children()[i];
    EXPECT_EQ(child->FirstRelativeIndex(), count);
    if (i == 0) {
      EXPECT_EQ(child->RelativeLogPosition(), 0);
      EXPECT_EQ(child->RelativeFirstRunIndex(), 0);
    }
    EXPECT_GE(child->RelativeFirstRunIndex(), 0);
    EXPECT_GE(child->RelativeLogPosition(), previous);
    previous = child->RelativeLogPosition();
    count += CheckNode(child, middle, ADepth + 1, ALeafDepth);
  }
  return count;
}

void CheckStructure(const TdxIndexedTree& ATree) {
  int32_t leafDepth = -1;
  EXPECT_EQ(CheckNode(ATree.Root(), nullptr, 0, leafDepth), ATree.Count());
}

// A piece table's paragraph bookkeeping, done on the tree the way the editing
// operations do it, next to a plain vector of (paragraph, length, run count)
// from which every absolute value follows.
class ParagraphModel {
public:
  explicit ParagraphModel(int32_t AMaxChildrenCount) : Tree(AMaxChildrenCount) {}

  struct Entry {
    TdxCustomParagraph* Paragraph;
    int32_t Length;
    int32_t Runs;
  };

  TdxCustomParagraphCollection Tree;
  std::vector<Entry> Entries;
  int32_t Base = 0;    // log position of the first paragraph
  int32_t RunBase = 0; // first run index of the first paragraph

  int32_t Count() const { return static_cast<int32_t>(Entries.size()); }
  int32_t LogPosition(int32_t AIndex) const {
    int32_t result = Base;
    for (int32_t i = 0; i < AIndex; ++i)
      result += Entries[i].Length;
    return result;
  }
  int32_t FirstRun(int32_t AIndex) const {
    int32_t result = RunBase;
    for (int32_t i = 0; i < AIndex; ++i)
      result += Entries[i].Runs;
    return result;
  }

  // A new paragraph at AIndex; the following ones move behind it.
  // A paragraph put before the final one the way a plain-text load does:
  // the final paragraph moves on first, and each gets its three positions
  // at once.
  void InsertBeforeFinalAsLoaded(int32_t ALength, int32_t ARuns) {
    const int32_t index = Count() - 1;
    const int32_t position = LogPosition(index);
    const int32_t firstRun = FirstRun(index);
    TdxCustomParagraph* last = Entries.back().Paragraph;
    last->SetRelativePositions(firstRun + ARuns, firstRun + ARuns + Entries.back().Runs - 1,
                               position + ALength);
    auto owned = std::make_unique<TestParagraph>(ALength);
    TdxCustomParagraph* paragraph = owned.get();
    Tree.Insert(index, std::move(owned));
    paragraph->SetRelativePositions(firstRun, firstRun + ARuns - 1, position);
    Entries.insert(Entries.begin() + index, {paragraph, ALength, ARuns});
  }

  void InsertParagraph(int32_t AIndex, int32_t ALength, int32_t ARuns) {
    int32_t position = LogPosition(AIndex);
    int32_t firstRun = FirstRun(AIndex);
    auto owned = std::make_unique<TestParagraph>(ALength);
    TdxCustomParagraph* paragraph = owned.get();
    Tree.Insert(AIndex, std::move(owned));
    paragraph->SetRelativeFirstRunIndex(firstRun);
    paragraph->SetRelativeLastRunIndex(firstRun + ARuns - 1);
    paragraph->SetRelativeLogPosition(position);
    Tree.RecalcParagraphsPositionsCore(AIndex + 1, Tree.Count() - 1, ALength, ARuns);
    Entries.insert(Entries.begin() + AIndex, {paragraph, ALength, ARuns});
  }

  // Splits paragraph AIndex: a new paragraph takes its first ARuns runs and
  // ALength characters (the order of steps of the split-paragraph item).
  void SplitParagraph(int32_t AIndex, int32_t ALength, int32_t ARuns) {
    TdxCustomParagraph* old = Tree[AIndex];
    int32_t first = old->FirstRunIndex();
    int32_t position = old->LogPosition();
    int32_t mark = first + ARuns - 1;
    auto owned = std::make_unique<TestParagraph>(ALength);
    TdxCustomParagraph* paragraph = owned.get();
    old->SetRelativeFirstRunIndex(mark + 1);
    old->SetLength(old->Length() - ALength);
    old->ShiftLogPosition(ALength);
    Tree.Insert(AIndex, std::move(owned));
    paragraph->SetRelativeFirstRunIndex(first);
    paragraph->SetRelativeLastRunIndex(mark);
    paragraph->SetRelativeLogPosition(position);
    Entries[AIndex].Length -= ALength;
    Entries[AIndex].Runs -= ARuns;
    Entries.insert(Entries.begin() + AIndex, {paragraph, ALength, ARuns});
  }

  // Joins paragraph AIndex into the next one (the undo of a split).
  void MergeWithNext(int32_t AIndex) {
    TdxCustomParagraph* removed = Tree[AIndex];
    TdxCustomParagraph* next = Tree[AIndex + 1];
    next->SetRelativeFirstRunIndex(removed->FirstRunIndex());
    next->SetLength(next->Length() + removed->Length());
    next->SetRelativeLogPosition(removed->LogPosition());
    EXPECT_EQ(Tree.RemoveAt(AIndex).get(), removed);
    Entries[AIndex + 1].Length += Entries[AIndex].Length;
    Entries[AIndex + 1].Runs += Entries[AIndex].Runs;
    Entries.erase(Entries.begin() + AIndex);
  }

  // Paragraph AIndex deleted with its text; the following ones move up.
  void RemoveParagraph(int32_t AIndex) {
    std::unique_ptr<TdxCustomParagraph> removed = Tree.RemoveAt(AIndex);
    ASSERT_EQ(removed.get(), Entries[AIndex].Paragraph);
    Tree.RecalcParagraphsPositionsCore(AIndex, Tree.Count() - 1, -Entries[AIndex].Length,
                                       -Entries[AIndex].Runs);
    Entries.erase(Entries.begin() + AIndex);
  }

  // Text typed or deleted in paragraph AIndex, runs added or removed.
  void ApplyParagraphDelta(int32_t AIndex, int32_t ADeltaLength, int32_t ADeltaRuns) {
    TdxCustomParagraph* paragraph = Tree[AIndex];
    paragraph->SetLength(paragraph->Length() + ADeltaLength);
    paragraph->SetRelativeLastRunIndexWithoutCheck(paragraph->LastRunIndex() + ADeltaRuns);
    Tree.RecalcParagraphsPositionsCore(AIndex + 1, Tree.Count() - 1, ADeltaLength, ADeltaRuns);
    Entries[AIndex].Length += ADeltaLength;
    Entries[AIndex].Runs += ADeltaRuns;
  }

  // Several paragraphs edited in one multiple run split: later paragraphs
  // receive the accumulated shift piecewise and the rest at the end.
  void MultipleRunSplit(const std::vector<int32_t>& AIndexes, std::mt19937& ARandom) {
    Tree.OnBeginMultipleRunSplit();
    int32_t lastShifted = -1, deltaLength = 0, deltaRuns = 0;
    for (int32_t index : AIndexes) {
      Tree.RecalcParagraphsPositionsCore(lastShifted + 1, index, deltaLength, deltaRuns);
      int32_t addLength = static_cast<int32_t>(ARandom() % 4);
      int32_t addRuns = static_cast<int32_t>(ARandom() % 3);
      TdxCustomParagraph* paragraph = Tree[index];
      paragraph->SetLength(paragraph->Length() + addLength);
      paragraph->SetRelativeLastRunIndexWithoutCheck(paragraph->LastRunIndex() + addRuns);
      Entries[index].Length += addLength;
      Entries[index].Runs += addRuns;
      lastShifted = index;
      deltaLength += addLength;
      deltaRuns += addRuns;
    }
    Tree.RecalcParagraphsPositionsCore(lastShifted + 1, Tree.Count() - 1, deltaLength, deltaRuns);
    Tree.OnEndMultipleRunSplit();
  }

  // Deletes ACount paragraphs from AIndex as the delete-paragraphs item does,
  // checks, and restores them as its undo does.
  void DeleteAndUndo(int32_t AIndex, int32_t ACount) {
    std::vector<std::unique_ptr<TdxCustomParagraph>> removed;
    int32_t length = 0, runs = 0;
    for (int32_t i = AIndex + ACount - 1; i >= AIndex; --i) {
      TdxCustomParagraph* paragraph = Tree[i];
      int32_t first = paragraph->FirstRunIndex();
      int32_t last = paragraph->LastRunIndex();
      int32_t position = paragraph->LogPosition();
      removed.push_back(Tree.RemoveAt(i));
      ASSERT_EQ(removed.back().get(), paragraph);
      EXPECT_EQ(paragraph->Parent(), nullptr);
      EXPECT_EQ(paragraph->LogPosition(), -1);
      paragraph->AfterRemove(first, last, position);
      length += paragraph->Length();
      runs += last - first + 1;
    }
    Tree.RecalcParagraphsPositionsCore(AIndex, Tree.Count() - 1, -length, -runs);
    std::vector<Entry> saved(Entries.begin() + AIndex, Entries.begin() + AIndex + ACount);
    Entries.erase(Entries.begin() + AIndex, Entries.begin() + AIndex + ACount);
    Check();

    Tree.RecalcParagraphsPositionsCore(AIndex, Tree.Count() - 1, length, runs);
    for (int32_t i = AIndex; i < AIndex + ACount; ++i) {
      TdxCustomParagraph* paragraph = removed.back().get();
      Tree.Insert(i, std::move(removed.back()));
      removed.pop_back();
      paragraph->AfterUndoRemove();
    }
    Entries.insert(Entries.begin() + AIndex, saved.begin(), saved.end());
  }

  void ShiftAll(int32_t ADeltaLength, int32_t ADeltaRuns) {
    Tree.RecalcParagraphsPositionsCore(0, Tree.Count() - 1, ADeltaLength, ADeltaRuns);
    if (Count() > 0) {
      Base += ADeltaLength;
      RunBase += ADeltaRuns;
    }
  }

  int32_t ExpectedSearch(int32_t APosition) const {
    if (APosition < 0)
      return -1;
    int32_t found = ~0;
    for (int32_t i = 0; i < Count() && LogPosition(i) <= APosition; ++i)
      found = i;
    if (found == Count() - 1 && found >= 0 &&
        LogPosition(found) + Entries[found].Length - 1 < APosition)
      return ~Count();
    return found;
  }

  void Check() {
    ASSERT_EQ(Tree.Count(), Count());
    CheckStructure(Tree);
    std::vector<TdxCustomParagraph*> inOrder;
    Tree.ForEach([&](TdxCustomParagraph* AParagraph) { inOrder.push_back(AParagraph); });
    ASSERT_EQ(static_cast<int32_t>(inOrder.size()), Count());
    int32_t position = Base, run = RunBase;
    for (int32_t i = 0; i < Count(); ++i) {
      const Entry& e = Entries[i];
      TdxCustomParagraph* p = Tree[i];
      ASSERT_EQ(p, e.Paragraph) << "index " << i;
      ASSERT_EQ(inOrder[i], p);
      ASSERT_EQ(p->Index(), i);
      ASSERT_EQ(Tree.IndexOf(p), i);
      ASSERT_EQ(p->Length(), e.Length);
      ASSERT_EQ(p->LogPosition(), position) << "index " << i;
      ASSERT_EQ(p->EndLogPosition(), position + e.Length - 1);
      ASSERT_EQ(p->FirstRunIndex(), run) << "index " << i;
      ASSERT_EQ(p->LastRunIndex(), run + e.Runs - 1) << "index " << i;
      ASSERT_EQ(Tree.SearchByLogPosition(position), i);
      ASSERT_EQ(Tree.SearchByLogPosition(position + e.Length - 1), i);
      position += e.Length;
      run += e.Runs;
    }
    for (int32_t p : {-1, Base - 1, position - 1, position, position + 7})
      ASSERT_EQ(Tree.SearchByLogPosition(p), ExpectedSearch(p)) << "position " << p;
    EXPECT_EQ(Tree.First(), Count() ? Entries.front().Paragraph : nullptr);
    EXPECT_EQ(Tree.Last(), Count() ? Entries.back().Paragraph : nullptr);
  }
};

// ---- Structure ------------------------------------------------------------

TEST(ParagraphTreeTest, AFullLeafSplitsInHalfInsideAndAtItsLastEntryAtTheEnd) {
  // Where the seventeenth paragraph goes, and the leaves it leaves behind:
  // halves for an insertion inside, a full leaf for one at the end (after
  // the last paragraph, or before it as a document being filled does).
  struct TCase {
    int32_t InsertAt;
    int32_t Left;
  };
  for (const TCase& c :
       {TCase{0, 9}, TCase{8, 9}, TCase{9, 8}, TCase{14, 8}, TCase{15, 16}, TCase{16, 15}}) {
    SCOPED_TRACE(c.InsertAt);
    ParagraphModel model(16);
    for (int32_t i = 0; i < 16; ++i)
      model.InsertParagraph(i, 3 + i, 1);
    EXPECT_NE(dynamic_cast<TdxIndexedTreeNodeLeafLevel*>(model.Tree.Root()), nullptr);
    model.InsertParagraph(c.InsertAt, 5, 2);

    auto root = dynamic_cast<TdxIndexedTreeNodeMiddleLevel*>(model.Tree.Root());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->Children().Count(), 2);
    EXPECT_EQ(root->Children()[0]->EntryCount(), c.Left);
    EXPECT_EQ(root->Children()[1]->EntryCount(), 17 - c.Left);
    EXPECT_EQ(root->Children()[1]->FirstRelativeIndex(), c.Left);
    model.Check();
  }
}

// The entry counts of the tree's leaves, left to right.
std::vector<int32_t> LeafSizes(const TdxIndexedTreeNodeBase* ANode) {
  auto middle = dynamic_cast<const TdxIndexedTreeNodeMiddleLevel*>(ANode);
  if (!middle)
    return {ANode->EntryCount()};
  std::vector<int32_t> result;
  for (const TdxIndexedTreeNodeBase* child : middle->Children())
    for (int32_t size : LeafSizes(child))
      result.push_back(size);
  return result;
}

TEST(ParagraphTreeTest, FillingAtTheEndKeepsOrderAndLeavesFull) {
  // A document filled the way a loaded file is, every new paragraph before
  // the final one, and one filled by appending, through four levels of
  // nodes: every index, run index and position must hold across leaf and
  // node boundaries, and the leaves behind the filling point stay full (all
  // four entries before the final paragraph, three when appending).
  // Before the final paragraph also as a load does it, with the three
  // positions set at once.
  enum class TFilling { BeforeFinal, BeforeFinalAsLoaded, Appending };
  for (const TFilling filling :
       {TFilling::BeforeFinal, TFilling::BeforeFinalAsLoaded, TFilling::Appending}) {
    SCOPED_TRACE(static_cast<int>(filling));
    const bool beforeFinal = filling != TFilling::Appending;
    ParagraphModel model(4);
    model.InsertParagraph(0, 1, 1);
    for (int32_t i = 0; i < 200; ++i)
      if (filling == TFilling::BeforeFinalAsLoaded)
        model.InsertBeforeFinalAsLoaded(2 + i % 7, 1 + i % 3);
      else
        model.InsertParagraph(beforeFinal ? model.Count() - 1 : model.Count(), 2 + i % 7,
                              1 + i % 3);
    model.Check();
    const std::vector<int32_t> leaves = LeafSizes(model.Tree.Root());
    ASSERT_GE(leaves.size(), 3u);
    for (size_t i = 0; i + 2 < leaves.size(); ++i)
      EXPECT_EQ(leaves[i], beforeFinal ? 4 : 3) << "leaf " << i;
    if (!beforeFinal)
      continue;
    // Inside the tree a full leaf halves, even for an insertion before its
    // last paragraph.
    model.InsertParagraph(leaves[0] - 1, 3, 1);
    model.Check();
    const std::vector<int32_t> after = LeafSizes(model.Tree.Root());
    EXPECT_EQ(after[0], 2);
    EXPECT_EQ(after[1], 3);
  }
}

TEST(ParagraphTreeTest, NodesNeverExceedSixteenEntries) {
  ParagraphModel model(16);
  std::mt19937 random(7);
  for (int32_t i = 0; i < 1200; ++i)
    model.InsertParagraph(static_cast<int32_t>(random() % (i + 1)), 1 + i % 5, 1);
  model.Check(); // every node checked, leaves at one level
  int32_t depth = 0;
  for (const TdxIndexedTreeNodeBase* node = model.Tree.Root();
       auto middle = dynamic_cast<const TdxIndexedTreeNodeMiddleLevel*>(node);
       node = middle->Children().First())
    ++depth;
  EXPECT_GE(depth, 2); // 1200 paragraphs need three levels at fan-out 16
  EXPECT_LE(depth, 4);
}

TEST(ParagraphTreeTest, RemovingTheOnlyParagraphLeavesAnEmptyTree) {
  ParagraphModel model(16);
  model.InsertParagraph(0, 4, 1);
  TdxCustomParagraph* paragraph = model.Tree[0];
  std::unique_ptr<TdxCustomParagraph> removed = model.Tree.RemoveAt(0);
  EXPECT_EQ(removed.get(), paragraph);
  EXPECT_EQ(model.Tree.Count(), 0);
  EXPECT_EQ(model.Tree.First(), nullptr);
  EXPECT_EQ(model.Tree.Last(), nullptr);
  EXPECT_EQ(model.Tree.SearchByLogPosition(0), ~0);
  EXPECT_EQ(paragraph->LogPosition(), -1);
  EXPECT_EQ(MessageOf([&] { paragraph->FirstRunIndex(); }), InternalError);
  EXPECT_EQ(MessageOf([&] { paragraph->LastRunIndex(); }), InternalError);
  EXPECT_EQ(model.Tree.IndexOf(paragraph), -1);
}

// ---- Search by log position -----------------------------------------------

TEST(ParagraphTreeTest, SearchAnswersTheParagraphOrTheComplementAfterTheEnd) {
  ParagraphModel model(4);
  for (int32_t i = 0; i < 30; ++i)
    model.InsertParagraph(i, 1 + i % 4, 1);
  int32_t lastMark = model.Tree.Last()->EndLogPosition();
  EXPECT_EQ(model.Tree.SearchByLogPosition(lastMark), 29);
  EXPECT_EQ(model.Tree.SearchByLogPosition(lastMark + 1), ~30);
  EXPECT_EQ(model.Tree.SearchByLogPosition(-1), -1);
  EXPECT_EQ(model.Tree.SearchByLogPosition(0), 0);
}

// Shifting every paragraph moves only the root's offsets; the search used to
// ignore the root's own offset and answered the following paragraph for the
// last positions of each paragraph.
TEST(ParagraphTreeTest, ShiftingEverythingChangesOnlyTheRootAndSearchFollows) {
  for (int32_t fanOut : {16, 4}) {
    ParagraphModel model(fanOut);
    for (int32_t i = 0; i < 40; ++i)
      model.InsertParagraph(i, 2 + i % 3, 1 + i % 2);
    std::vector<int32_t> before;
    model.Tree.ForEach([&](TdxCustomParagraph* p) {
      before.push_back(p->RelativeLogPosition());
      before.push_back(p->Parent()->RelativeLogPosition());
    });
    int32_t rootOffset = model.Tree.Root()->RelativeLogPosition();

    model.ShiftAll(5, 3);
    EXPECT_EQ(model.Tree.Root()->RelativeLogPosition(), rootOffset + 5);
    std::vector<int32_t> after;
    model.Tree.ForEach([&](TdxCustomParagraph* p) {
      after.push_back(p->RelativeLogPosition());
      after.push_back(p->Parent()->RelativeLogPosition());
    });
    EXPECT_EQ(after, before);
    model.Check();
    EXPECT_EQ(model.Tree.SearchByLogPosition(4), ~0);
  }
}

// Shifting the paragraphs after an edit must not visit each of them: every
// paragraph in a leaf wholly after the edited one keeps its stored offset.
TEST(ParagraphTreeTest, ShiftingFollowingParagraphsLeavesCoveredLeavesAlone) {
  ParagraphModel model(4);
  for (int32_t i = 0; i < 200; ++i)
    model.InsertParagraph(i, 2, 1);
  const int32_t edited = 37;
  auto stored = [&] {
    std::vector<int32_t> result;
    model.Tree.ForEach([&](TdxCustomParagraph* p) {
      result.push_back(p->RelativeLogPosition());
      result.push_back(p->RelativeFirstRunIndex());
    });
    return result;
  };
  std::vector<int32_t> before = stored();
  model.ApplyParagraphDelta(edited, 6, 2);
  std::vector<int32_t> after = stored();
  const TdxIndexedTreeNodeLeafLevel* editedLeaf = model.Tree[edited]->Parent();
  int32_t firstUntouched =
      model.Tree[edited]->Index() - model.Tree[edited]->RelativeIndex() + editedLeaf->EntryCount();
  ASSERT_LT(firstUntouched, 150);
  EXPECT_TRUE(std::equal(before.begin() + 2 * firstUntouched, before.end(),
                         after.begin() + 2 * firstUntouched));
  model.Check();
}

// ---- Paragraph positions --------------------------------------------------

TEST(ParagraphTreeTest, RemovedParagraphGetsItsPositionsBackOnUndo) {
  ParagraphModel model(4);
  for (int32_t i = 0; i < 25; ++i)
    model.InsertParagraph(i, 3, 2);
  for (int32_t index : {0, 7, 8, 24})
    model.DeleteAndUndo(index, 1);
  model.DeleteAndUndo(3, 12);
  model.DeleteAndUndo(0, 25);
  model.Check();
}

TEST(ParagraphTreeTest, BadIndexesAndValuesRaise) {
  ParagraphModel model(16);
  for (int32_t i = 0; i < 3; ++i)
    model.InsertParagraph(i, 2, 1);
  TdxCustomParagraphCollection& tree = model.Tree;
  TdxCustomParagraph* p = tree[1];
  EXPECT_EQ(MessageOf([&] { tree.GetItem(-1); }), u"'-1' is not a valid value for 'Index'");
  EXPECT_EQ(MessageOf([&] { tree.FindItemByIndex(3); }), u"'3' is not a valid value for 'Index'");
  EXPECT_EQ(MessageOf([&] { tree.RemoveAt(3); }), u"'3' is not a valid value for 'Index'");
  EXPECT_EQ(MessageOf([&] { TdxParagraphTreeCursor(tree, -1); }),
            u"'-1' is not a valid value for 'Index'");
  EXPECT_EQ(MessageOf([&] { tree.Insert(4, std::make_unique<TestParagraph>(1)); }),
            u"'4' is not a valid value for 'Index'");
  EXPECT_EQ(MessageOf([&] { p->SetRelativeLogPosition(-2); }),
            u"'-2' is not a valid value for 'logPosition'");
  EXPECT_EQ(MessageOf([&] { p->SetRelativeLastRunIndex(-1); }),
            u"'-1' is not a valid value for 'runIndex'");
  EXPECT_EQ(MessageOf([&] { p->SetRelativeFirstRunIndex(-1); }), InternalError);
  // All three at once: each checked before any is set.
  EXPECT_EQ(MessageOf([&] { p->SetRelativePositions(5, 5, -2); }),
            u"'-2' is not a valid value for 'logPosition'");
  EXPECT_EQ(MessageOf([&] { p->SetRelativePositions(5, -1, 9); }),
            u"'-1' is not a valid value for 'runIndex'");
  EXPECT_EQ(MessageOf([&] { p->SetRelativePositions(-1, 5, 9); }), InternalError);
  EXPECT_EQ(MessageOf([] { TdxCustomParagraphCollection tooNarrow(1); }),
            u"'1' is not a valid value for 'maxChildrenCount'");

  TestParagraph detached(3);
  for (const std::function<void()>& action : std::vector<std::function<void()>>{
           [&] { detached.SetRelativeFirstRunIndex(1); },
           [&] { detached.SetRelativeLastRunIndex(1); },
           [&] { detached.SetRelativeLogPosition(1); },
           [&] { detached.SetRelativePositions(1, 1, 1); },
           [&] { detached.Index(); },
       })
    EXPECT_EQ(MessageOf(action), InternalError);
  model.Check(); // nothing above changed the tree
}

TEST(ParagraphTreeTest, RangesAndBaseDefaults) {
  ParagraphModel model(4);
  // Three levels: every range, across leaves and middle nodes.
  for (int32_t i = 0; i < 40; ++i)
    model.InsertParagraph(i, 1, 1);
  for (int32_t from = 0; from < 40; ++from)
    for (int32_t count = 1; from + count <= 40; ++count) {
      std::vector<TdxCustomParagraph*> range = model.Tree.GetRange(from, count);
      ASSERT_EQ(range.size(), size_t(count)) << from;
      for (int32_t i = 0; i < count; ++i)
        ASSERT_EQ(range[size_t(i)], model.Entries[size_t(from + i)].Paragraph) << from << " " << i;
    }
  EXPECT_TRUE(model.Tree.GetRange(3, 0).empty());
  EXPECT_EQ(MessageOf([&] { model.Tree.GetRange(38, 3); }),
            u"'40' is not a valid value for 'Index'");
  EXPECT_EQ(MessageOf([&] { model.Tree.GetRange(-1, 3); }),
            u"'-1' is not a valid value for 'Index'");

  TdxParagraphBaseCollection& base = model.Tree;
  EXPECT_EQ(base.GetItemBase(2), model.Entries[2].Paragraph);
  EXPECT_EQ(base.GetFirstCore(), model.Entries[0].Paragraph);
  EXPECT_EQ(base.GetLastCore(), model.Entries[39].Paragraph);

  TestParagraph fresh(-1);
  EXPECT_EQ(fresh.GetListLevelIndex(), -1);
  EXPECT_FALSE(fresh.IsInList());
  EXPECT_TRUE(fresh.IsEmpty());
  fresh.SetLength(2);
  EXPECT_FALSE(fresh.IsEmpty());

  base.Clear();
  EXPECT_EQ(model.Tree.Count(), 0);
  EXPECT_EQ(model.Tree.First(), nullptr);
}

// ---- Model-based ----------------------------------------------------------

// Long seeded random sequences of the editing operations, compared with the
// plain vector after every step. Small fan-outs give deep trees quickly so
// that middle-level splits, removals and shifts are all exercised.
TEST(ParagraphTreeTest, MatchesPlainVectorUnderRandomEdits) {
  struct Case {
    int32_t FanOut;
    int32_t MaxCount;
    int32_t Steps;
  };
  for (const Case& c :
       {Case{2, 90, 1200}, Case{3, 120, 1200}, Case{4, 160, 1200}, Case{16, 700, 500}}) {
    for (uint32_t seed : {1u, 2u}) {
      SCOPED_TRACE(testing::Message() << "fan-out " << c.FanOut << ", seed " << seed);
      std::mt19937 random(seed * 7919 + static_cast<uint32_t>(c.FanOut));
      ParagraphModel model(c.FanOut);
      auto below = [&](int32_t ALimit) { return static_cast<int32_t>(random() % ALimit); };
      for (int32_t step = 0; step < c.Steps; ++step) {
        int32_t n = model.Count();
        bool grow = n < c.MaxCount / 3 || (n < c.MaxCount && below(3) > 0);
        int32_t op = below(8);
        if (n == 0 || (grow && op < 3)) {
          model.InsertParagraph(below(n + 1), 1 + below(6), 1 + below(3));
        } else if (op == 0 && n > 1) {
          model.MergeWithNext(below(n - 1));
        } else if (op == 1 || op == 2) {
          int32_t i = below(n);
          const ParagraphModel::Entry& e = model.Entries[i];
          if (e.Length >= 2 && e.Runs >= 2)
            model.SplitParagraph(i, 1 + below(e.Length - 1), 1 + below(e.Runs - 1));
          else if (n > 1 && !grow)
            model.MergeWithNext(below(n - 1));
        } else if (op == 3) {
          int32_t i = below(n);
          const ParagraphModel::Entry& e = model.Entries[i];
          model.ApplyParagraphDelta(i, below(8) - std::min(e.Length - 1, 4),
                                    below(3) - std::min(e.Runs - 1, 1));
        } else if (op == 4) {
          int32_t i = below(n);
          model.DeleteAndUndo(i, 1 + below(std::min(n - i, 20)));
        } else if (op == 5) {
          std::vector<int32_t> indexes;
          for (int32_t k = below(5); k >= 0; --k)
            indexes.push_back(below(n));
          std::sort(indexes.begin(), indexes.end());
          model.MultipleRunSplit(indexes, random);
        } else if (op == 6) {
          model.ShiftAll(below(5) - std::min(model.Base, 2), below(3) - std::min(model.RunBase, 1));
        } else {
          // A paragraph taken out and a new one put in elsewhere.
          model.RemoveParagraph(below(n));
          model.InsertParagraph(below(model.Count() + 1), 1 + below(6), 1 + below(3));
        }
        model.Check();
        if (testing::Test::HasFatalFailure() || testing::Test::HasNonfatalFailure()) {
          ADD_FAILURE() << "diverged at step " << step;
          return;
        }
      }
    }
  }
}

// ---- Cursor -----------------------------------------------------------------

// A cursor from AStart on meets the paragraphs the index lookups give, with
// the same numbers, and is done after the last.
void CheckCursorFrom(const TdxIndexedTree& ATree, int32_t AStart) {
  SCOPED_TRACE(testing::Message() << "from " << AStart);
  TdxParagraphTreeCursor cursor(ATree, AStart);
  for (int32_t i = AStart; i < ATree.Count(); ++i, cursor.MoveNext()) {
    const TdxCustomParagraph* expected = ATree[i];
    ASSERT_FALSE(cursor.IsDone()) << "index " << i;
    ASSERT_EQ(cursor.Current(), expected) << "index " << i;
    ASSERT_EQ(cursor.Index(), i);
    ASSERT_EQ(cursor.FirstRunIndex(), expected->FirstRunIndex()) << "index " << i;
    ASSERT_EQ(cursor.LastRunIndex(), expected->LastRunIndex()) << "index " << i;
    ASSERT_EQ(cursor.LogPosition(), expected->LogPosition()) << "index " << i;
  }
  EXPECT_TRUE(cursor.IsDone());
  EXPECT_EQ(cursor.Current(), nullptr);
  cursor.MoveNext();
  EXPECT_TRUE(cursor.IsDone());
}

void CheckCursor(const TdxIndexedTree& ATree) {
  const int32_t count = ATree.Count();
  for (int32_t start : {0, 1, count / 3, count / 2, count - 1, count, count + 5})
    if (start >= 0)
      CheckCursorFrom(ATree, start);
}

TEST(ParagraphTreeTest, CursorWalksAsIndexLookupsDoInEveryShape) {
  struct Case {
    const char* Shape;
    int32_t FanOut;
    int32_t Paragraphs;
    // Random edits made after the paragraphs went in.
    int32_t Edits;
  };
  for (const Case& c : {Case{"empty tree", 16, 0, 0}, Case{"one paragraph", 16, 1, 0},
                        Case{"one full leaf", 16, 16, 0}, Case{"two levels", 16, 40, 0},
                        Case{"several levels", 2, 70, 0}, Case{"three-way levels", 3, 100, 0},
                        Case{"after inserts and removes", 2, 60, 400},
                        Case{"wide after inserts and removes", 16, 400, 300}}) {
    SCOPED_TRACE(c.Shape);
    std::mt19937 random(static_cast<uint32_t>(c.FanOut * 1000 + c.Paragraphs));
    auto below = [&](int32_t ALimit) { return static_cast<int32_t>(random() % ALimit); };
    ParagraphModel model(c.FanOut);
    for (int32_t i = 0; i < c.Paragraphs; ++i)
      model.InsertParagraph(model.Count(), 1 + below(6), 1 + below(3));
    // Offsets that are not 0 at the root, as after typing before the text.
    model.ShiftAll(3, 1);
    CheckCursor(model.Tree);
    for (int32_t step = 0; step < c.Edits && !testing::Test::HasFailure(); ++step) {
      const int32_t n = model.Count();
      const int32_t op = below(4);
      if (n < 2 || op == 0)
        model.InsertParagraph(below(n + 1), 1 + below(6), 1 + below(3));
      else if (op == 1)
        model.RemoveParagraph(below(n));
      else if (op == 2)
        model.ApplyParagraphDelta(below(n), below(5), below(2));
      else
        model.MergeWithNext(below(n - 1));
      if (step % 7 == 0)
        CheckCursor(model.Tree);
    }
    CheckCursor(model.Tree);
  }
}

} // namespace
} // namespace zendrel
