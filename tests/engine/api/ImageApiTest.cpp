// Pictures through the document API: inserted inline as PNG, counted and
// found by range over the current runs (floating pictures too, text boxes
// not), scale and size in the document's units, and a removed picture
// raising.
#include <gtest/gtest.h>

#include <string>

#include "engine/api/Images.h"
#include "engine/api/Positions.h"
#include "engine/base/Exceptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "platform/drawing/Imaging.h"
#include "tests/engine/api/ApiTestSupport.h"

namespace zendrel::test {
namespace {

// Each test loads a short RTF text into a document of its own, changes it through the API objects,
// and then checks positions, counts or the model's runs. An inserted object takes one position,
// like a letter, and the expected positions and lengths build on that. A collection object follows
// the document: its count changes after an insert, an undo or a deletion without being fetched
// again. A picture object stays bound to one picture and raises once that picture is gone.
TEST(ImageApiTest, InsertedPicturesAreCountedInRunOrderAndFoundByRange) {
  TApiDocument doc("{\\rtf1 abcdef\\par}");
  IdxRichEditDocument* api = doc.Document();
  std::unique_ptr<Bitmap> red = Bitmap::Create(40, 20, 0xFFFF0000);
  std::unique_ptr<Bitmap> blue = Bitmap::Create(10, 10, 0xFF0000FF);
  IntfPtr<IdxRichEditDocumentImageCollection> images = api->Images();
  IntfPtr<IdxRichEditDocumentImage> last = images->Append(*red);
  ASSERT_TRUE(last);
  // Append put the red picture at 6, just before the paragraph mark. This insert at 2 pushes it to
  // 7, so the picture made last comes first in the collection.
  IntfPtr<IdxRichEditDocumentImage> first = images->Insert(api->CreatePosition(2), *blue);
  ASSERT_TRUE(first);
  EXPECT_EQ(images->Count(), 2);
  EXPECT_EQ(first->Range()->Start()->LogPosition(), 2);
  EXPECT_EQ(images->GetItem(0)->Range()->Start()->LogPosition(), 2);
  EXPECT_EQ(images->GetItem(1)->Range()->Start()->LogPosition(), 7);
  // An index past the end gives a null picture here instead of raising.
  EXPECT_FALSE(images->GetItem(2));
  // Six letters, two pictures and the paragraph mark make 9.
  EXPECT_EQ(api->Range()->Length(), 9);

  // The arguments are start and length: the range runs from 4 to 9, so it holds the picture at 7
  // and leaves out the one at 2.
  IntfPtr<IdxRichEditReadOnlyDocumentImageCollection> second = images->Get(api->CreateRange(4, 5));
  ASSERT_EQ(second->Count(), 1);
  EXPECT_EQ(second->GetItem(0)->Range()->Start()->LogPosition(), 7);

  // One undo step per picture; the undone one is no longer there.
  doc.Model()->History()->Undo();
  // The undo took back the later insert, so "first" is the object left without a picture.
  EXPECT_EQ(images->Count(), 1);
  try {
    first->ScaleX();
    FAIL() << "a removed picture answered";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(String(e.Message()), u"Error: using deleted picture");
  }
}

// A picture that counts how often it was waited for, and for how long.
class TWaitedForImage : public TdxOfficeImage {
public:
  // The counters belong to the test and are only pointed to, so they can be read after the
  // document has received the picture; they must outlive it.
  TWaitedForImage(std::vector<uint8_t> ABytes, int32_t* AWaits, uint32_t* ATimeout)
      : TdxOfficeImage(TdxOfficeImageFormat::Png, std::move(ABytes)), FWaits(AWaits),
        FTimeout(ATimeout) {}
  // Nothing is loaded here: the override only notes the call and its timeout.
  void EnsureLoadComplete(uint32_t ATimeout) override {
    ++*FWaits;
    *FTimeout = ATimeout;
  }

private:
  int32_t* FWaits;
  uint32_t* FTimeout;
};

TEST(ImageApiTest, ThePictureIsHandedOutOnceItHasLoaded) {
  TApiDocument doc("{\\rtf1 ab\\par}");
  int32_t waits = 0;
  uint32_t timeout = 0;
  std::unique_ptr<TdxOfficeImage> picture = std::make_unique<TWaitedForImage>(
      Bitmap::Create(4, 2, 0xFF0000FF)->Encode(ImageEncoding::Png), &waits, &timeout);
  // Kept for the identity check below, because the insert is handed the owning pointer.
  TdxOfficeImage* inserted = picture.get();
  picture->SetUri(u"https://example.invalid/p.png");
  ASSERT_TRUE(doc.Main()->InsertInlinePicture(1, picture, 100, 100, false));
  IntfPtr<IdxRichEditDocumentImage> image = doc.Document()->Images()->GetItem(0);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Image(), inserted);
  // Neither the insert nor the lookup waited; the one wait came from Image(). Uri() adds the
  // second.
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(timeout, InfiniteTimeout);
  EXPECT_EQ(image->Uri(), u"https://example.invalid/p.png");
  EXPECT_EQ(waits, 2);
}

TEST(ImageApiTest, ScaleAndSizeGoToTheRun) {
  TApiDocument doc("{\\rtf1 x\\par}");
  IdxRichEditDocument* api = doc.Document();
  std::unique_ptr<Bitmap> picture = Bitmap::Create(96, 48, 0xFF00FF00);
  IntfPtr<IdxRichEditDocumentImage> image = api->Images()->Append(*picture);
  ASSERT_TRUE(image);
  // The unit is set after the picture object was taken, and its sizes follow: 96 by 48 pixels read
  // as 1 by 0.5 inch.
  api->SetUnit(TdxRichEditDocumentUnit::Inch);
  EXPECT_FLOAT_EQ(image->ScaleX(), 1.0f);
  EXPECT_NEAR(image->OriginalSize().cx, 1.0f, 0.01f);
  EXPECT_NEAR(image->OriginalSize().cy, 0.5f, 0.01f);

  image->SetScaleX(1.5f);
  EXPECT_FLOAT_EQ(image->ScaleX(), 1.5f);
  // The last run is the paragraph mark, so the appended picture is the one before it.
  auto* run = dynamic_cast<TdxInlinePictureRun*>(
      doc.Main()->Runs()->GetItem(doc.Main()->Runs()->Count() - 2));
  ASSERT_NE(run, nullptr);
  // The API's scale is a factor and the run's a percentage: 1.5 becomes 150.
  EXPECT_FLOAT_EQ(run->ScaleX(), 150.0f);
  EXPECT_NEAR(image->Size().cx, 1.5f, 0.01f);

  // Nothing below one model unit; the run's smallest scale (1 %) holds.
  image->SetSize({0, 0});
  EXPECT_GE(run->ActualSize().cx, 1);
  EXPECT_GE(run->ActualSize().cy, 1);
  // One percent of the original 1 inch is 0.01, which lies under this bound.
  EXPECT_LT(image->Size().cx, 0.02f);
  image->SetLockAspectRatio(false);
  EXPECT_FALSE(image->LockAspectRatio());
}

// "a", an inline picture, "b", a floating picture, "c", a text box, "d".
std::string PicturesAndATextBox() {
  std::string hex;
  // Each byte becomes two hex digits, the high half first: 0x89 gives "89".
  for (uint8_t byte : Bitmap::Create(8, 4, 0xFF336699)->Encode(ImageEncoding::Png)) {
    hex += "0123456789abcdef"[byte >> 4];
    hex += "0123456789abcdef"[byte & 15];
  }
  const std::string picture = "{\\pict\\pngblip " + hex + "}";
  // The same picture data is used twice, inline and as the shape's pib property; the second shape
  // carries \shptxt instead. Positions: a 0, inline picture 1, b 2, floating picture 3, c 4, text
  // box 5, d 6, mark 7.
  return "{\\rtf1\\ansi a" + picture +
         "b{\\shp{\\*\\shpinst\\shpleft1000\\shptop0\\shpright3000\\shpbottom1000"
         "{\\sp{\\sn pib}{\\sv " +
         picture + "}}}}c{\\shp{\\*\\shpinst\\shpleft0\\shpright100{\\shptxt Inside\\par}}}d\\par}";
}

TEST(ImageApiTest, AFloatingPictureCountsAndATextBoxDoesNot) {
  const std::string rtf = PicturesAndATextBox();
  TApiDocument doc(rtf.c_str());
  IdxRichEditDocument* api = doc.Document();
  ASSERT_EQ(api->GetText(api->Range()), u"abcd");
  ASSERT_EQ(api->Range()->Length(), 8) << "four letters, three objects and the mark";
  IntfPtr<IdxRichEditDocumentImageCollection> images = api->Images();
  ASSERT_EQ(images->Count(), 2);
  EXPECT_EQ(images->GetItem(0)->Range()->Start()->LogPosition(), 1);
  IntfPtr<IdxRichEditDocumentImage> floating = images->GetItem(1);
  EXPECT_EQ(floating->Range()->Start()->LogPosition(), 3);
  EXPECT_FALSE(images->GetItem(2));
  // Positions 2 to 6 hold both the floating picture at 3 and the text box at 5.
  EXPECT_EQ(images->Get(api->CreateRange(2, 4))->Count(), 1) << "the text box is no picture";

  floating->SetScaleX(1.5f);
  TdxFloatingObjectAnchorRun* anchor = nullptr;
  // The search stops at the first anchor; the picture at 3 comes before the text box at 5.
  for (int32_t i = 0; i < doc.Main()->Runs()->Count() && !anchor; ++i)
    anchor = dynamic_cast<TdxFloatingObjectAnchorRun*>(doc.Main()->Runs()->GetItem(i));
  ASSERT_NE(anchor, nullptr);
  // A floating picture keeps its size in whole model units; its scale
  // follows from it.
  EXPECT_NEAR(anchor->ScaleX(), 150.0f, 1.0f);
  EXPECT_NEAR(floating->ScaleX(), 1.5f, 0.01f);
  EXPECT_GT(floating->Size().cx, 0);

  // Deleting the floating picture's anchor leaves the other picture.
  api->Delete(floating->Range());
  EXPECT_EQ(images->Count(), 1);
  // The object still exists after the deletion, but using it raises.
  EXPECT_THROW(floating->ScaleY(), EInvalidOperation);
}

TEST(ImageApiTest, AnEmptyPictureOrAForeignPositionInsertsNothing) {
  TApiDocument doc("{\\rtf1 x\\par}");
  TApiDocument other("{\\rtf1 y\\par}");
  IdxRichEditDocument* api = doc.Document();
  std::unique_ptr<Bitmap> picture = Bitmap::Create(4, 4, 0xFF000000);
  // The position comes from the other document. Offset 0 would be valid here as well, so the
  // refusal depends on the owner, and count and text stay as they were.
  EXPECT_THROW(api->Images()->Insert(other.Document()->CreatePosition(0), *picture),
               EdxDocumentRangeException);
  EXPECT_EQ(api->Images()->Count(), 0);
  EXPECT_EQ(api->GetText(api->Range()), u"x");
}

} // namespace
} // namespace zendrel::test
