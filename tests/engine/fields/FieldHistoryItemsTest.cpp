/*
 * Drives field history items by hand through Execute, Undo and Redo, and checks the field tree
 * after the steps. Each test builds its items on the stack instead of going through the model's
 * history. A field that an item inserts or removes passes between the item and the table, so the
 * tests keep raw pointers to follow the same object across the steps.
 */
#include "engine/fields/FieldHistoryItems.h"

#include <gtest/gtest.h>

#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldRuns.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {
namespace {

struct FieldHistoryItemsTest : ::testing::Test {
  std::unique_ptr<SimpleTestModel> Model = Construct<SimpleTestModel>();
  SimpleTestPieceTable* Table = Model->MainTable();

  void SetUp() override { Table->AddParagraph({u"0123456789"}); }
  TdxField* Field(int32_t AIndex) const { return Table->Fields()->GetItem(AIndex); }
};

TEST_F(FieldHistoryItemsTest, InsertedFieldTakesAndGivesBackTheChildrenOfItsParent) {
  // Outer { ... { middle { inner } } ... }: three fields made in turn.
  TdxField* inner = Table->CreateField(4, 1, false);
  // The wider ranges include the marks of the fields already made. Inner fills 4 to 7, so middle
  // wraps 3 to 7, and outer then wraps 2 to 10.
  TdxField* middle = Table->CreateField(3, 5, false);
  TdxField* outer = Table->CreateField(2, 9, false);
  ASSERT_EQ(middle->Parent(), outer);
  // The middle field object leaves; its runs stay, and inner moves up.
  Table->RemoveField(middle);
  ASSERT_EQ(inner->Parent(), outer);

  TdxInsertFieldHistoryItem item(Table);
  std::unique_ptr<TdxField> copy = middle->Clone();
  // Taken before the move, which leaves copy empty.
  TdxField* inserted = copy.get();
  item.SetInsertedField(std::move(copy));
  // Nested fields come before their parent in the collection: inner is 0, the new field 1, and
  // outer moves from 1 to 2.
  item.SetInsertedFieldIndex(1);
  item.Redo();
  EXPECT_EQ(Field(1), inserted);
  EXPECT_EQ(inserted->Parent(), outer);
  EXPECT_EQ(inner->Parent(), inserted);
  EXPECT_EQ(outer->Index(), 2);
  item.Undo();
  EXPECT_EQ(Table->Fields()->Count(), 2);
  EXPECT_EQ(inner->Parent(), outer);
  // The field is still read while it is out of the table, so item has to outlive these checks.
  EXPECT_EQ(inserted->Parent(), nullptr);
  EXPECT_EQ(outer->Index(), 1);
  item.Redo();
  EXPECT_EQ(inner->Parent(), inserted);
}

TEST_F(FieldHistoryItemsTest, InsertedFieldKeepsItsUpdateFlagAcrossUndo) {
  TdxField* field = Table->CreateField(2, 2, false);
  Table->RemoveField(field);
  TdxInsertFieldHistoryItem item(Table);
  auto owned = std::make_unique<TdxField>(Table);
  owned->Code().SetInterval(1, 4);
  owned->Result().SetInterval(5, 5);
  TdxField* inserted = owned.get();
  item.SetInsertedField(std::move(owned));
  item.SetInsertedFieldIndex(0);
  item.Execute();
  inserted->ToggleDisableUpdate();
  item.Undo();
  // Flips the flag while the field is out of the table. Starting from false, the two toggles would
  // cancel out, so the final true shows that Redo restores the value held at Undo.
  inserted->ToggleDisableUpdate();
  item.Redo();
  EXPECT_TRUE(inserted->DisableUpdate());
}

TEST_F(FieldHistoryItemsTest, TogglesDoNotCountAsModifications) {
  TdxToggleFieldCodesHistoryItem codes(Table);
  TdxToggleFieldLockedHistoryItem locked(Table);
  // The contrast to the two above: a change of the update flag does mark the document as modified.
  TdxDisableUpdateChangedHistoryItem update(Table);
  EXPECT_FALSE(codes.ChangeModified());
  EXPECT_FALSE(locked.ChangeModified());
  EXPECT_TRUE(update.ChangeModified());
}

TEST_F(FieldHistoryItemsTest, RemovedFieldComesBackWithItsChildren) {
  TdxField* inner = Table->CreateField(4, 1, false);
  TdxField* outer = Table->CreateField(2, 6, false);
  TdxRemoveFieldHistoryItem item(Table);
  item.SetRemovedFieldIndex(1);
  item.Execute();
  EXPECT_EQ(item.DeletedField(), outer);
  // Outer had no parent to pass on, so inner becomes a top-level field.
  EXPECT_EQ(inner->Parent(), nullptr);
  item.Undo();
  EXPECT_EQ(Field(1), outer);
  EXPECT_EQ(inner->Parent(), outer);
  // Undo hands the object back to the table, and the item no longer reports it.
  EXPECT_EQ(item.DeletedField(), nullptr);
}

TEST_F(FieldHistoryItemsTest, SymbolResultsBecomeSymbolRuns) {
  Table->TextBuffer()->Append(String(u"\u00A7"));
  TdxFieldSymbolResultInsertedHistoryItem item(Table);
  item.SetParagraphIndex(1);
  item.SetRunIndex(1);
  // The item names its text by place in the buffer, so the character has to be appended first;
  // length minus one is then its index.
  item.SetStartIndex(Table->TextBuffer()->Length() - 1);
  item.SetNewLength(1);
  item.Execute();
  auto* run = dynamic_cast<TdxTextRun*>(Table->Runs()->GetItem(1));
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(run->IsFieldSymbolRun());
  EXPECT_EQ(Table->GetRunNonEmptyText(1), u"\u00A7");
  item.Undo();
  // The symbol run had pushed the digits from run 1 to run 2; Undo brings them back.
  EXPECT_EQ(Table->GetRunNonEmptyText(1), u"0123456789");
}

} // namespace
} // namespace zendrel::test
