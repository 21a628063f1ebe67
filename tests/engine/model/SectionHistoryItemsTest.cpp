/*
 * Checks that sections can be deleted, restored by undo and deleted again by redo. SetSections
 * writes paragraph ranges straight into the model's collection, and a test compares the ranges,
 * the section objects and the order of the logged notifications after each operation. The ranges
 * are plain numbers here; no paragraphs are added to match them.
 */
#include "engine/model/SectionHistoryItems.h"

#include <gtest/gtest.h>

#include "engine/model/CustomSection.h"
#include "engine/model/SimpleSection.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {
namespace {

// Records insertions and removals in one log, so that their order relative to each other can be
// compared.
class SectionLoggingModel : public SimpleTestModel {
public:
  using SimpleTestModel::SimpleTestModel;

  void OnSectionInserted(int32_t AIndex) override {
    Log.push_back("inserted " + std::to_string(AIndex));
  }
  void OnSectionRemoved(int32_t AIndex) override {
    Log.push_back("removed " + std::to_string(AIndex));
  }
};

struct SectionsDeletedTest : ::testing::Test {
  std::unique_ptr<SectionLoggingModel> Model = Construct<SectionLoggingModel>();

  // Sections as (first, last) paragraph ranges.
  void SetSections(const std::vector<std::pair<int32_t, int32_t>>& ARanges) {
    TdxSimpleSectionCollection* sections = Model->Sections();
    // The sections already in the model are dropped first, so that the indices in a test match its
    // list of ranges.
    sections->Clear();
    for (auto [first, last] : ARanges) {
      TdxCustomSection* section = sections->Add(Model->CreateSection());
      section->SetFirstParagraphIndex(first);
      section->SetLastParagraphIndex(last);
    }
    // Building the list may have logged entries of its own; a test should see only what its
    // deletion, undo and redo report.
    Model->Log.clear();
  }
  std::vector<std::pair<int32_t, int32_t>> Sections() const {
    std::vector<std::pair<int32_t, int32_t>> result;
    for (TdxCustomSection* section : *Model->Sections())
      result.emplace_back(section->FirstParagraphIndex(), section->LastParagraphIndex());
    return result;
  }
};

// The section after a deleted one takes over its paragraphs; undo brings
// back the same section objects with their ranges.
TEST_F(SectionsDeletedTest, TheFollowingSectionTakesOverAndUndoRestores) {
  SetSections({{0, 1}, {2, 3}, {4, 5}});
  TdxCustomSection* middle = (*Model->Sections())[1];
  // Deletes one section from index 1. Its paragraphs 2 and 3 pass to the section behind it, whose
  // range grows from 4-5 to 2-5.
  Model->UnsafeEditor()->DeleteSections(1, 1);
  EXPECT_EQ(Sections(), (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {2, 5}}));
  Model->History()->Undo();
  EXPECT_EQ(Sections(), (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {2, 3}, {4, 5}}));
  // The pointer must be the same, so the removed section has to stay alive while undo can bring it
  // back.
  EXPECT_EQ((*Model->Sections())[1], middle);
  Model->History()->Redo();
  EXPECT_EQ(Sections(), (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {2, 5}}));
  EXPECT_EQ(Model->Log, (std::vector<std::string>{"removed 1", "inserted 1", "removed 1"}));
}

// Several sections go only when they hold no paragraphs of their own.
TEST_F(SectionsDeletedTest, EmptySectionsGoLastFirstAndComeBackInOrder) {
  // A last index one below the first, as in 2 and 1, is an empty range.
  SetSections({{0, 1}, {2, 1}, {2, 1}, {2, 3}});
  TdxCustomSection* second = (*Model->Sections())[1];
  TdxCustomSection* third = (*Model->Sections())[2];
  Model->UnsafeEditor()->DeleteSections(1, 2);
  EXPECT_EQ(Sections(), (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {2, 3}}));
  Model->History()->Undo();
  EXPECT_EQ(Sections(), (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {2, 1}, {2, 1}, {2, 3}}));
  EXPECT_EQ((*Model->Sections())[1], second);
  EXPECT_EQ((*Model->Sections())[2], third);
  // Removal runs from the higher index down, so the lower index stays valid. Undo inserts twice at
  // 1: the third section goes in first and the second then pushes it to index 2.
  EXPECT_EQ(Model->Log,
            (std::vector<std::string>{"removed 2", "removed 1", "inserted 1", "inserted 1"}));
}

TEST_F(SectionsDeletedTest, ARangeOutsideTheSectionsRaisesTheInternalError) {
  SetSections({{0, 1}, {2, 3}});
  // Two sections from index 1 would need index 2, but the last one is 1.
  EXPECT_THROW(Model->UnsafeEditor()->DeleteSections(1, 2), EdxRichEditException);
  EXPECT_THROW(Model->UnsafeEditor()->DeleteSections(-1, 1), EdxRichEditException);
  EXPECT_EQ(Model->Sections()->Count(), 2);
  // The range is checked before anything is recorded, so a refused call leaves neither a change
  // nor an undo step.
  EXPECT_FALSE(Model->History()->CanUndo());
}

} // namespace
} // namespace zendrel::test
