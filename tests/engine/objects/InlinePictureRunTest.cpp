#include "engine/objects/InlinePictureRun.h"

#include <gtest/gtest.h>

#include "engine/objects/ImageCache.h"
#include "engine/objects/OfficeImage.h"
#include "platform/Exceptions.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {
namespace {

const String CR(1, Char(0x000D));
const String Picture(1, Char(0xFFFC));

struct InlinePictureRunTest : ::testing::Test {
  std::unique_ptr<SimpleTestModel> Model = Construct<SimpleTestModel>();
  SimpleTestPieceTable* Table = Model->MainTable();
  // A picture of another cache, as a reader or the clipboard hands it over.
  TdxImageCache ForeignCache;
  std::unique_ptr<TdxOfficeImageReference> Image;

  void SetUp() override {
    Table->AddParagraph({u"ab", u"cd"}); // 1 "ab" 3 "cd" 5 mark
    TdxOfficeImage* image = ForeignCache.AddImage(
        std::make_unique<TdxOfficeImage>(
            TdxOfficeImageFormat::Png,
            std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 'x'}),
        7);
    Image = std::make_unique<TdxOfficeImageReference>(&ForeignCache, image);
  }

  std::vector<String> RunTexts() const {
    std::vector<String> result;
    for (int32_t i = 0; i < Table->Runs()->Count(); ++i)
      result.push_back(Table->GetRunNonEmptyText(i));
    return result;
  }
};

TEST_F(InlinePictureRunTest, APictureInsideARunSplitsItAndUndoRedoExactly) {
  const std::vector<String> before = RunTexts();
  TdxTextRunBase* run = Table->InsertInlineImageCore(1, 2, Image.get(), false);
  const std::vector<String> after{CR, u"a", Picture, u"b", u"cd", CR};
  EXPECT_EQ(RunTexts(), after);
  auto* picture = dynamic_cast<TdxInlinePictureRun*>(run);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(Table->Runs()->GetItem(2), run);
  // The run holds its own reference into the model's cache.
  EXPECT_EQ(picture->Image()->Owner(), Model->ImageCache());
  EXPECT_EQ(picture->Image()->ImageBytes(), Image->ImageBytes());
  EXPECT_EQ(Table->LastInsertedInlinePictureRunInfo()->Run(), run);
  EXPECT_EQ(Table->LastInsertedInlinePictureRunInfo()->RunIndex(), 2);
  EXPECT_EQ(Table->Paragraphs()->GetItem(1)->Length(), 6);
  EXPECT_FALSE(run->CanJoinWith(Table->Runs()->GetItem(3)));

  while (Model->History()->CanUndo())
    Model->History()->Undo();
  EXPECT_EQ(RunTexts(), before);
  EXPECT_EQ(Table->Paragraphs()->GetItem(1)->Length(), 5);
  while (Model->History()->CanRedo())
    Model->History()->Redo();
  EXPECT_EQ(RunTexts(), after);
  auto* redone = dynamic_cast<TdxInlinePictureRun*>(Table->Runs()->GetItem(2));
  ASSERT_NE(redone, nullptr);
  EXPECT_EQ(redone->Image()->Owner(), Model->ImageCache());
}

// The picture's character follows the typed text in the buffer: typing on
// where the text ended must not grow the typed run over the picture.
TEST_F(InlinePictureRunTest, APictureEndsTheTypingMerge) {
  Table->InsertTextCore(1, 3, u"x", false);
  Table->InsertInlineImageCore(1, 4, Image.get(), false);
  Table->InsertTextCore(1, 4, u"y", false);
  EXPECT_EQ(RunTexts(), (std::vector<String>{CR, u"ab", u"x", u"y", Picture, u"cd", CR}));
}

TEST_F(InlinePictureRunTest, NoPictureIsAClearErrorAndChangesNothing) {
  const int32_t bufferLength = Table->TextBuffer()->Length();
  EXPECT_THROW(Table->InsertInlineImageCore(1, 2, nullptr, false), EArgumentNilException);
  EXPECT_EQ(Table->TextBuffer()->Length(), bufferLength);
  EXPECT_FALSE(Model->History()->CanUndo());
}

} // namespace
} // namespace zendrel::test
