#include "engine/objects/InlineCustomObjectRun.h"

#include <gtest/gtest.h>

#include "engine/objects/InlineObjectProperties.h"
#include "platform/core/CoreExceptions.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {
namespace {

const String CR(1, Char(0x000D));
const String Object(1, Char(0xFFFC));

class TestCustomObject : public InterfacedObject, public IdxInlineCustomObject {
public:
  explicit TestCustomObject(bool* AFreed) : FFreed(AFreed) {}
  ~TestCustomObject() override { *FFreed = true; }

private:
  bool* FFreed;
};

struct InlineCustomObjectRunTest : ::testing::Test {
  // Declared before the model, so it outlives the runs that free an object
  // still in the document when the test ends (a flag local to the test
  // would be written after its scope).
  bool ObjectFreed = false;
  std::unique_ptr<SimpleTestModel> Model = Construct<SimpleTestModel>();
  SimpleTestPieceTable* Table = Model->MainTable();

  void SetUp() override { Table->AddParagraph({u"ab", u"cd"}); } // 1 "ab" 3 "cd" 5 mark

  std::vector<String> RunTexts() const {
    std::vector<String> result;
    for (int32_t i = 0; i < Table->Runs()->Count(); ++i)
      result.push_back(Table->GetRunNonEmptyText(i));
    return result;
  }
};

TEST_F(InlineCustomObjectRunTest, AnObjectInsideARunSplitsItAndUndoRedoExactly) {
  bool freed = false;
  IntfPtr<IdxInlineCustomObject> object(new TestCustomObject(&freed));
  Table->InsertTextCore(1, 5, u"x", false); // typing that the object must end
  const std::vector<String> before = RunTexts();
  Table->InsertInlineCustomObjectCore(1, 2, object.Get(), 120, 80, false);
  const std::vector<String> after{CR, u"a", Object, u"b", u"cd", u"x", CR};
  EXPECT_EQ(RunTexts(), after);
  auto* run = dynamic_cast<TdxInlineCustomObjectRun*>(Table->Runs()->GetItem(2));
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->CustomObject(), object.Get());
  EXPECT_EQ(run->ScaleX(), 120.0f);
  EXPECT_EQ(run->ScaleY(), 80.0f);
  EXPECT_EQ(run->GetPlainText(*Table->TextBuffer()), u"");
  EXPECT_FALSE(run->CanJoinWith(Table->Runs()->GetItem(3)));
  EXPECT_EQ(Table->Paragraphs()->GetItem(1)->Length(), 7);
  EXPECT_EQ(Table->LastInsertedRunInfo()->Run(), nullptr);

  Model->History()->Undo(); // the object
  Model->History()->Undo(); // the split
  EXPECT_EQ(RunTexts(), before);
  EXPECT_EQ(Table->Paragraphs()->GetItem(1)->Length(), 6);
  Model->History()->Redo();
  Model->History()->Redo();
  EXPECT_EQ(RunTexts(), after);
  run = dynamic_cast<TdxInlineCustomObjectRun*>(Table->Runs()->GetItem(2));
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->ScaleX(), 120.0f);

  // The run and the history keep the object alive, and let it go.
  object = nullptr;
  EXPECT_FALSE(freed);
  Model->History()->Clear();
  EXPECT_FALSE(freed);
  Model->ClearDocument();
  EXPECT_TRUE(freed);
}

// A custom object's formatting lives in its model's cache; changing it on a
// run in a document is not supported yet.
TEST_F(InlineCustomObjectRunTest, ScalesAreFormattingAndChangingThemIsNotImplemented) {
  IntfPtr<IdxInlineCustomObject> object(new TestCustomObject(&ObjectFreed));
  Table->InsertInlineCustomObjectCore(1, 2, object.Get(), 120, 80, false);
  auto* run = dynamic_cast<TdxInlineCustomObjectRun*>(Table->Runs()->GetItem(2));
  ASSERT_NE(run, nullptr);
  EXPECT_NE(run->Properties()->Index(), 0);
  EXPECT_THROW(run->SetScaleX(50), ENotImplemented);
}

TEST_F(InlineCustomObjectRunTest, ANilObjectInsertsNothing) {
  const std::vector<String> before = RunTexts();
  const int32_t bufferLength = Table->TextBuffer()->Length();
  EXPECT_THROW(Table->InsertInlineCustomObjectCore(1, 2, nullptr, 100, 100, false),
               EArgumentNilException);
  EXPECT_EQ(RunTexts(), before);
  EXPECT_EQ(Table->TextBuffer()->Length(), bufferLength);
  EXPECT_FALSE(Model->History()->CanUndo());
}

} // namespace
} // namespace zendrel::test
