/*
 * Inserts pictures into a small document and checks the runs, the undo history, the sizes and the
 * change notifications that result. The first fixture brings its picture from a foreign cache, so
 * insertion has to bring it into the model's own cache. The second fixture uses pictures of known
 * size and a reference that can swap its picture on demand, which lets the tests follow formatting
 * and late arrival through the same run. History counts are compared as differences from a value
 * taken after insertion.
 */
#include "engine/objects/InlinePictureRun.h"

#include <gtest/gtest.h>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/objects/ImageCache.h"
#include "engine/objects/OfficeImage.h"
#include "platform/core/CoreExceptions.h"
#include "platform/io/Stream.h"
#include "tests/engine/model/SimpleModelTestSupport.h"
#include "tests/engine/objects/TestPictures.h"

namespace zendrel::test {
namespace {

const String PictureCR(1, Char(0x000D));
// U+FFFC, the object replacement character, is what a picture run shows as its text: one character
// per picture.
const String Picture(1, Char(0xFFFC));

struct InlinePictureRunTest : ::testing::Test {
  std::unique_ptr<SimpleTestModel> Model = Construct<SimpleTestModel>();
  SimpleTestPieceTable* Table = Model->MainTable();
  // A picture of another cache, as a reader or the clipboard hands it over.
  TdxImageCache ForeignCache;
  // Declared after the cache it points into, so it is destroyed first.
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
  // Position 2 lies between "a" and "b", so run 1 is split and the picture becomes run 2, with "b"
  // as run 3.
  TdxTextRunBase* run = Table->InsertInlineImageCore(1, 2, Image.get(), false);
  const std::vector<String> after{PictureCR, u"a", Picture, u"b", u"cd", PictureCR};
  EXPECT_EQ(RunTexts(), after);
  auto* picture = dynamic_cast<TdxInlinePictureRun*>(run);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(Table->Runs()->GetItem(2), run);
  // The run holds its own reference into the model's cache.
  EXPECT_EQ(picture->Image()->Owner(), Model->ImageCache());
  EXPECT_EQ(picture->Image()->ImageBytes(), Image->ImageBytes());
  EXPECT_EQ(Table->LastInsertedInlinePictureRunInfo()->Run(), run);
  EXPECT_EQ(Table->LastInsertedInlinePictureRunInfo()->RunIndex(), 2);
  // Four letters, the paragraph mark and one character for the picture.
  EXPECT_EQ(Table->Paragraphs()->GetItem(1)->Length(), 6);
  EXPECT_FALSE(run->CanJoinWith(Table->Runs()->GetItem(3)));

  // The loops run until nothing is left, so the test does not depend on how many items the split
  // and the insertion record.
  while (Model->History()->CanUndo())
    Model->History()->Undo();
  EXPECT_EQ(RunTexts(), before);
  EXPECT_EQ(Table->Paragraphs()->GetItem(1)->Length(), 5);
  while (Model->History()->CanRedo())
    Model->History()->Redo();
  EXPECT_EQ(RunTexts(), after);
  // The run is fetched from the table again, since the pointer from before the undo need not be
  // the run that redo puts there.
  auto* redone = dynamic_cast<TdxInlinePictureRun*>(Table->Runs()->GetItem(2));
  ASSERT_NE(redone, nullptr);
  EXPECT_EQ(redone->Image()->Owner(), Model->ImageCache());
}

// The picture's character follows the typed text in the buffer: typing on
// where the text ended must not grow the typed run over the picture.
TEST_F(InlinePictureRunTest, APictureEndsTheTypingMerge) {
  // "x" lands at 3, right after "ab", and the picture at 4, right after "x". Typing "y" at 4 then
  // goes between them and must open a run of its own; lengthening the "x" run by one would take in
  // the picture's character instead.
  Table->InsertTextCore(1, 3, u"x", false);
  Table->InsertInlineImageCore(1, 4, Image.get(), false);
  Table->InsertTextCore(1, 4, u"y", false);
  EXPECT_EQ(RunTexts(),
            (std::vector<String>{PictureCR, u"ab", u"x", u"y", Picture, u"cd", PictureCR}));
}

TEST_F(InlinePictureRunTest, NoPictureIsAClearErrorAndChangesNothing) {
  // The argument has to be rejected before the picture's character enters the buffer or anything
  // is recorded, or a failed call would leave traces.
  const int32_t bufferLength = Table->TextBuffer()->Length();
  EXPECT_THROW(Table->InsertInlineImageCore(1, 2, nullptr, false), EArgumentNilException);
  EXPECT_EQ(Table->TextBuffer()->Length(), bufferLength);
  EXPECT_FALSE(Model->History()->CanUndo());
}

} // namespace
} // namespace zendrel::test

namespace zendrel::test {
namespace {

// A reference whose picture arrives when the test says so, as a picture
// named by a URI does.
class TArrivingImage : public TdxOfficeImageReference {
public:
  using TdxOfficeImageReference::TdxOfficeImageReference;

  // The order matters: the first notification goes out while the old picture is still in place,
  // the second once the new one can be measured.
  void Arrive(TdxOfficeImage* AImage, TSize ADesiredSizeInTwips) {
    RaiseNativeImageChanging();
    SetImage(AImage);
    RaiseNativeImageChanged(ADesiredSizeInTwips);
  }

protected:
  // The run holds its own reference, made from the one it is given. Without this override that
  // reference would be a plain one, and the casts to TArrivingImage in the tests would yield null.
  std::unique_ptr<TdxOfficeImageReference> CreateReference(TdxImageCache* AOwner,
                                                           TdxOfficeImage* AImage) const override {
    return std::make_unique<TArrivingImage>(AOwner, AImage);
  }
};

struct InlinePictureFormattingTest : ::testing::Test {
  std::unique_ptr<SimpleTestModel> Model = Construct<SimpleTestModel>();
  SimpleTestPieceTable* Table = Model->MainTable();
  // Declared after the model, whose cache it points into, so it goes first at teardown.
  std::unique_ptr<TdxOfficeImageReference> Image;

  // 254 dots per inch: 254 × 127 pixels are 1440 × 720 twips.
  TdxOfficeImage* AddPicture(int32_t AWidth, int32_t AHeight) {
    MemoryStream stream(EncodedPicture(ImageEncoding::Png, AWidth, AHeight, 254, 254));
    std::unique_ptr<TdxOfficeImage> image = TdxOfficeImage::CreateImage(stream);
    int32_t crc = image->CalculateCrc32();
    // Adding equal content under a key already in use throws, so an existing picture is reused.
    // This happens when a test asks for 254 × 127 again after SetUp.
    if (TdxOfficeImage* cached = Model->ImageCache()->FindImage(crc, *image))
      return cached;
    return Model->ImageCache()->AddImage(std::move(image), crc);
  }

  void SetUp() override {
    Table->AddParagraph({u"ab"});
    Image = std::make_unique<TArrivingImage>(Model->ImageCache(), AddPicture(254, 127));
  }

  TdxInlinePictureRun* Insert(int32_t ALogPosition) {
    return static_cast<TdxInlinePictureRun*>(
        Table->InsertInlineImageCore(1, ALogPosition, Image.get(), false));
  }
  int32_t HistoryCount() const { return Model->History()->Count(); }
};

TEST_F(InlinePictureFormattingTest, ANewRunPointsAtTheDefaultInfo) {
  TdxInlinePictureRun* run = Insert(1);
  TdxInlinePictureProperties* p = run->Properties();
  EXPECT_EQ(p->Index(), 0);
  EXPECT_EQ(p->ScaleX(), 100.0f);
  EXPECT_EQ(p->ScaleY(), 100.0f);
  EXPECT_EQ(p->Sizing(), TdxImageSizeMode::StretchImage);
  EXPECT_EQ(p->ResizingShadowDisplayMode(), TdxResizingShadowDisplayMode::Content);
  EXPECT_TRUE(p->LockAspectRatio());
  EXPECT_FALSE(p->PseudoInline());
  EXPECT_EQ(p->FillColor(), 0u);
  EXPECT_EQ(run->OriginalSize(), (TSize{1440, 720}));
  EXPECT_EQ(run->ActualSize(), (TSize{1440, 720}));
}

TEST_F(InlinePictureFormattingTest, ChangesAreUndoableAndUnchangedValuesRecordNothing) {
  TdxInlinePictureRun* run = Insert(1);
  // Taken after the insertion, so that only formatting changes are counted below.
  const int32_t inserted = HistoryCount();
  run->SetLockAspectRatio(true);
  EXPECT_EQ(HistoryCount(), inserted);
  run->SetLockAspectRatio(false);
  EXPECT_EQ(HistoryCount(), inserted + 1);
  // A lock change redraws nothing; a fill change relays the run out.
  EXPECT_TRUE(Model->Changes.empty() || Model->Changes.back().Actions.Empty());
  run->Properties()->SetFillColor(0xFF102030);
  ASSERT_FALSE(Model->Changes.empty());
  EXPECT_EQ(Model->Changes.back().Actions, InlineObjectLayoutChangeActions());
  // Position 1 is the start of "ab", so nothing is split and the picture is run 1, behind the
  // leading mark.
  EXPECT_EQ(Model->Changes.back().StartRunIndex, 1);
  // Each setter outside a batch recorded its own item: the first undo takes back the fill, the
  // second the lock.
  Model->History()->Undo();
  Model->History()->Undo();
  EXPECT_TRUE(run->LockAspectRatio());
  EXPECT_EQ(run->Properties()->FillColor(), 0u);
}

TEST_F(InlinePictureFormattingTest, ABatchIsOneUndoItemAndEqualValuesShareAnIndex) {
  TdxInlinePictureRun* first = Insert(1);
  TdxInlinePictureRun* second = Insert(2);
  const int32_t inserted = HistoryCount();
  TdxInlinePictureProperties* p = first->Properties();
  p->BeginUpdate();
  p->SetScaleX(50);
  p->SetScaleY(200);
  p->SetFillColor(0xFFAA0000);
  p->EndUpdate();
  EXPECT_EQ(HistoryCount(), inserted + 1);
  // 50% of 1440 is 720 and 200% of 720 is 1440.
  EXPECT_EQ(first->ActualSize(), (TSize{720, 1440}));
  EXPECT_EQ(first->ActualSizeF(), (TSizeF{720, 1440}));

  // The same values are set in another order and without a batch; only the final combination
  // decides the index.
  second->Properties()->SetFillColor(0xFFAA0000);
  second->SetScaleX(50);
  second->SetScaleY(200);
  EXPECT_EQ(first->Properties()->Index(), second->Properties()->Index());
}

TEST_F(InlinePictureFormattingTest, ScalesFromAWantedSize) {
  struct TCase {
    int32_t Wanted, Original;
    // 50 of 200 gives 25%. A wanted size of 0 or below falls back to the third argument, 100. 1 of
    // 1000 would be 0.1% and is raised to 1, while 300% passes without an upper cap.
    float Expected;
  } cases[] = {{0, 200, 100}, {50, 200, 25}, {1, 1000, 1}, {300, 100, 300}, {-5, 10, 100}};
  for (const TCase& c : cases)
    EXPECT_EQ(CalculateInlinePictureScaleAxis(c.Wanted, c.Original, 100), c.Expected) << c.Wanted;
  // The lower limit of 1 holds for the fallback value too.
  EXPECT_EQ(CalculateInlinePictureScaleAxis(0, 10, 0), 1.0f);

  TdxInlinePictureRun* run = Insert(1);
  // The wanted size is turned into scales against the original 1440 × 720: 720 / 1440 is 50% and
  // 1440 / 720 is 200%.
  run->SetActualSize({720, 1440});
  EXPECT_EQ(run->ScaleX(), 50.0f);
  EXPECT_EQ(run->ScaleY(), 200.0f);
  // An embedded picture is not loaded: the size is remembered for an arrival.
  EXPECT_TRUE(run->Image()->ShouldSetDesiredSizeAfterLoad());
  // An explicit scale replaces the wanted size, so the remembered one is dropped.
  run->SetScaleX(60);
  EXPECT_FALSE(run->Image()->ShouldSetDesiredSizeAfterLoad());
}

// A picture's arrival used to throw the whole undo history away; it now
// changes the run's size without an undo item and the history stays.
TEST_F(InlinePictureFormattingTest, AnArrivingPictureSizesTheRunAndKeepsTheHistory) {
  TdxInlinePictureRun* run = Insert(1);
  run->Properties()->SetFillColor(0xFF00AA00);
  const int32_t before = HistoryCount();
  ASSERT_GT(before, 0);
  auto* image = dynamic_cast<TArrivingImage*>(run->Image());
  ASSERT_NE(image, nullptr);

  // 100 twips wide, no height: the height follows the picture's 2:1 ratio.
  image->Arrive(AddPicture(508, 254), {100, 0});
  // At 254 dots per inch, 508 × 254 pixels are 2 × 1 inches. The missing height becomes 100 × 1440
  // / 2880 = 50.
  EXPECT_EQ(run->OriginalSize(), (TSize{2880, 1440}));
  EXPECT_EQ(run->ActualSize(), (TSize{100, 50}));
  EXPECT_EQ(HistoryCount(), before);
  EXPECT_TRUE(Model->History()->CanUndo());
  EXPECT_EQ(Model->Changes.back().Actions, InlineObjectLayoutChangeActions());

  // No desired size: the picture's own size at the run's scales.
  image->Arrive(AddPicture(254, 127), {0, 0});
  EXPECT_EQ(run->OriginalSize(), (TSize{1440, 720}));
  // Both arrivals came after the fill change but recorded nothing, so one undo still reaches the
  // fill.
  Model->History()->Undo();
  EXPECT_EQ(run->Properties()->FillColor(), 0u);
}

TEST_F(InlinePictureFormattingTest, APictureArrivingForARunInNoPieceTableChangesNothing) {
  TdxInlinePictureRun* placed = Insert(1);
  // A run made for the paragraph but never inserted.
  TdxInlinePictureRun loose(placed->Paragraph(), Image.get());
  // Taken after the insertion of the placed run, which may itself have reported changes.
  const size_t changes = Model->Changes.size();
  dynamic_cast<TArrivingImage*>(loose.Image())->Arrive(AddPicture(508, 254), {100, 0});
  // The reference now holds the larger picture, yet the run keeps the size and scale it was
  // created with.
  EXPECT_EQ(loose.OriginalSize(), (TSize{1440, 720}));
  EXPECT_EQ(loose.ScaleX(), 100.0f);
  EXPECT_EQ(Model->Changes.size(), changes);
}

TEST_F(InlinePictureFormattingTest, WhichCharacterFormattingAPictureRunExports) {
  using TCharOption = TdxRichEditUsedCharacterFormattingOption;
  TdxCharacterFormattingInfo info;
  TdxCharacterFormattingOptions none;
  EXPECT_FALSE(TdxInlinePictureRun::ShouldExportInlinePictureRunCharacterProperties(info, none));
  TdxCharacterFormattingOptions back;
  // Export needs both the option and a visible colour: with the option set, 0x00FFFFFF still does
  // not count because its alpha is 0, while the opaque 0xFFFF0000 does.
  back.SetValue(TCharOption::UseBackColor, true);
  info.SetBackColor(0x00FFFFFF);
  EXPECT_FALSE(TdxInlinePictureRun::ShouldExportInlinePictureRunCharacterProperties(info, back));
  info.SetBackColor(0xFFFF0000);
  EXPECT_TRUE(TdxInlinePictureRun::ShouldExportInlinePictureRunCharacterProperties(info, back));
}

} // namespace
} // namespace zendrel::test
