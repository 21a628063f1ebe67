#include "engine/objects/UriOfficeImage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/ServiceManager.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/objects/ImageCache.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/tasks/BackgroundTaskController.h"
#include "engine/uri/UriStreamService.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/Stream.h"
#include "tests/engine/model/SimpleModelTestSupport.h"
#include "tests/engine/objects/TestPictures.h"

namespace zendrel::test {
namespace {

// URIs answered from memory, never from the network; it records what it
// was asked.
class TFakeUriService : public InterfacedObject, public IdxUriStreamService {
public:
  std::map<String, std::vector<uint8_t>> Files;
  std::vector<String> Asked;
  bool Cancel = false;

  std::unique_ptr<Stream> GetStream(const String& AUri, int32_t) override {
    Asked.push_back(AUri);
    auto found = Files.find(AUri);
    if (found == Files.end())
      return nullptr;
    return std::make_unique<MemoryStream>(found->second);
  }
  void RegisterProvider(IdxUriStreamProvider*) override {}
  void UnregisterProvider(IdxUriStreamProvider*) override {}
  bool IsAsyncLoadingSupported(const String&) override { return true; }
};

// A pool that keeps its tasks until the test runs them, on the test's
// thread.
class TDeferredPool : public InterfacedObject, public IdxThreadPoolService {
public:
  std::vector<IntfPtr<IdxTask>> Tasks;
  bool CancelTasks = false;

  void AddTask(IdxTask* ATask) override { Tasks.emplace_back(ATask); }
  void RunAll() {
    std::vector<IntfPtr<IdxTask>> tasks = std::move(Tasks);
    for (IntfPtr<IdxTask>& task : tasks) {
      TdxTaskCompletedStatus status = task->Run([this] { return CancelTasks; });
      task->OnComplete(status);
    }
  }
};

class TServices : public InterfacedObject, public IdxServiceProvider {
public:
  IntfPtr<TFakeUriService> Uris{new TFakeUriService};
  IntfPtr<TDeferredPool> Pool{new TDeferredPool};
  bool WithPool = true;
  bool WithUris = true;

  IntfPtr<IInterface> GetService(const Guid& AServiceType) override {
    if (AServiceType == IdxUriStreamService::IID && WithUris)
      return IntfPtr<IInterface>(Uris.Get());
    if (AServiceType == IdxThreadPoolService::IID && WithPool)
      return IntfPtr<IInterface>(Pool.Get());
    return nullptr;
  }
};

struct UriOfficeImageTest : ::testing::Test {
  TdxImageCache Cache;
  IntfPtr<TServices> Services{new TServices};

  std::unique_ptr<TdxUriOfficeImage> Create(std::vector<String> AUris, bool AAsync,
                                            TSize ATarget = {}, uint32_t ATimeout = 0) {
    return std::make_unique<TdxUriOfficeImage>(&Cache, Services.Get(), std::move(AUris), ATarget.cx,
                                               ATarget.cy, AAsync, ATimeout);
  }
};

TEST_F(UriOfficeImageTest, WithoutAStreamServiceThePlaceholderStays) {
  Services->WithUris = false;
  std::unique_ptr<TdxUriOfficeImage> image = Create({u"file:///a.png"}, true);
  EXPECT_FALSE(image->IsLoaded());
  EXPECT_EQ(image->SizeInPixels(), (TSize{28, 28}));
  EXPECT_EQ(image->Uri(), u"file:///a.png");
  EXPECT_TRUE(image->IsLoadingFinished());
  EXPECT_THROW(Create({}, false), EArgumentException);
}

TEST_F(UriOfficeImageTest, PlaceholdersOfATargetSize) {
  const TdxOfficeImage* glyph = TdxUriOfficeImage::GetPlaceholderOfficeImage();
  std::unique_ptr<TdxOfficeImage> own = TdxUriOfficeImage::CreatePlaceholderImage(0, 0);
  EXPECT_EQ(own->SizeInPixels(), (TSize{28, 28}));
  EXPECT_EQ(own->ImageBytes(), const_cast<TdxOfficeImage*>(glyph)->ImageBytes());
  EXPECT_FALSE(own->IsLoaded());

  std::unique_ptr<TdxOfficeImage> framed = TdxUriOfficeImage::CreatePlaceholderImage(100, 50);
  EXPECT_EQ(framed->RawFormat(), TdxOfficeImageFormat::Png);
  const Bitmap* pixels = framed->NativeBitmap();
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->Width(), 100);
  EXPECT_EQ(pixels->Height(), 50);
  EXPECT_EQ(pixels->Pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(pixels->Pixel(99, 49), 0xFF000000u);
  EXPECT_EQ(pixels->Pixel(60, 25), 0u); // transparent beyond the glyph
  EXPECT_EQ(pixels->Pixel(10, 10),
            const_cast<TdxOfficeImage*>(glyph)->NativeBitmap()->Pixel(10, 10));

  // Equal targets share one cached placeholder.
  Services->WithUris = false;
  std::unique_ptr<TdxUriOfficeImage> first = Create({u"a"}, false, {100, 50});
  std::unique_ptr<TdxUriOfficeImage> second = Create({u"b"}, false, {100, 50});
  EXPECT_EQ(first->Image(), second->Image());
  EXPECT_EQ(Cache.Count(), 1);
  // A target too large to hold gives the glyph.
  EXPECT_EQ(TdxUriOfficeImage::CreatePlaceholderImage(100000, 100000)->SizeInPixels(),
            (TSize{28, 28}));
}

// Each size's placeholder is built and encoded once per process: another
// document, and the same size again after more sizes than are kept, get a
// picture with the bytes, checksum and size a freshly built one has, which
// is what a save writes for a picture that never arrived.
TEST_F(UriOfficeImageTest, EveryDocumentsPlaceholderOfASizeIsTheOneBuiltForIt) {
  TdxImageCache other;
  std::vector<TSize> sizes{{0, 0}, {28, 28}, {100, 50}};
  for (int32_t i = 0; i < 100; ++i)
    sizes.push_back({30 + i, 20 + i % 7});
  for (int pass = 0; pass < 2; ++pass)
    for (const TSize& size : sizes) {
      SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
      std::unique_ptr<TdxOfficeImage> fresh =
          TdxUriOfficeImage::CreatePlaceholderImage(size.cx, size.cy);
      TdxOfficeImage* mine = TdxUriOfficeImage::GetCachedPlaceholderImage(&Cache, size.cx, size.cy);
      TdxOfficeImage* theirs =
          TdxUriOfficeImage::GetCachedPlaceholderImage(&other, size.cx, size.cy);
      EXPECT_NE(mine, theirs);
      for (TdxOfficeImage* image : {mine, theirs}) {
        EXPECT_EQ(image->ImageBytes(), fresh->ImageBytes());
        EXPECT_EQ(image->CalculateCrc32(), fresh->CalculateCrc32());
        EXPECT_EQ(image->SizeInPixels(), fresh->SizeInPixels());
        EXPECT_FALSE(image->IsLoaded());
      }
      // Two pictures of the size in one document share it.
      Services->WithUris = false;
      EXPECT_EQ(Create({u"a"}, false, size)->Image(), mine);
      EXPECT_EQ(Create({u"b"}, false, size)->Image(), mine);
    }
  // (0, 0) is the glyph's own size.
  EXPECT_EQ(Cache.Count(), static_cast<int32_t>(sizes.size()) - 1);
}

TEST_F(UriOfficeImageTest, LoadingAtOnceTriesTheUrisInOrderAndSkipsWebAddresses) {
  Services->Uris->Files[u"file:///second.png"] = EncodedPicture(ImageEncoding::Png, 6, 3);
  std::unique_ptr<TdxUriOfficeImage> image = Create(
      {u"file:///first.png", u"https://example.invalid/x.png", u"file:///second.png"}, false);
  EXPECT_TRUE(image->IsLoaded());
  EXPECT_EQ(image->SizeInPixels(), (TSize{6, 3}));
  EXPECT_EQ(image->Image()->Uri(), u"file:///first.png");
  EXPECT_EQ(Services->Uris->Asked,
            (std::vector<String>{u"file:///first.png", u"file:///second.png"}));
  // What is no picture leaves the placeholder.
  Services->Uris->Files[u"data:text"] = {'n', 'o'};
  EXPECT_FALSE(Create({u"data:text"}, false)->IsLoaded());
}

TEST_F(UriOfficeImageTest, ACopyMadeDuringTheDownloadGetsThePictureToo) {
  Services->Uris->Files[u"https://example.invalid/p.png"] =
      EncodedPicture(ImageEncoding::Png, 5, 4);
  std::unique_ptr<TdxUriOfficeImage> image = Create({u"https://example.invalid/p.png"}, true);
  EXPECT_FALSE(image->IsLoaded());
  EXPECT_FALSE(image->IsLoadingFinished());
  TdxImageCache otherDocument;
  std::unique_ptr<TdxOfficeImageReference> copy = image->Clone(&otherDocument);
  // The copy waits now; the original no longer does.
  EXPECT_TRUE(image->IsLoadingFinished());
  EXPECT_FALSE(dynamic_cast<TdxUriOfficeImage*>(copy.get())->IsLoadingFinished());

  Services->Pool->RunAll();
  EXPECT_TRUE(image->IsLoaded());
  EXPECT_TRUE(copy->IsLoaded());
  EXPECT_EQ(copy->SizeInPixels(), (TSize{5, 4}));
  EXPECT_EQ(copy->Owner(), &otherDocument);
  EXPECT_NE(copy->Image(), image->Image());
}

// Copies of one picture leave its download's list of subscribers in any
// order (the first, the last, one between, several, all), the original among
// them: those still there get the picture, those gone are not touched.
TEST_F(UriOfficeImageTest, CopiesLeavingInAnyOrderLeaveTheDownloadToTheRest) {
  const String address = u"https://example.invalid/p.png";
  Services->Uris->Files[address] = EncodedPicture(ImageEncoding::Png, 5, 4);
  // Index 0 is the original, 1 to 4 its copies.
  const std::vector<std::vector<int>> cases = {{},     {0},       {4},          {2},
                                               {0, 4}, {1, 2, 3}, {4, 3, 2, 1}, {2, 0, 4, 1, 3}};
  for (const std::vector<int>& leaving : cases) {
    SCOPED_TRACE(::testing::PrintToString(leaving));
    std::vector<std::unique_ptr<TdxOfficeImageReference>> images;
    images.push_back(Create({address}, true));
    for (int i = 1; i < 5; ++i)
      images.push_back(images.front()->Clone(&Cache));
    for (int i : leaving)
      images[size_t(i)].reset();
    Services->Pool->RunAll();
    for (const std::unique_ptr<TdxOfficeImageReference>& image : images) {
      if (!image)
        continue;
      EXPECT_TRUE(image->IsLoaded());
      EXPECT_EQ(image->SizeInPixels(), (TSize{5, 4}));
    }
    // A copy made now shows the picture at once; it leaves before the rest.
    for (const std::unique_ptr<TdxOfficeImageReference>& image : images)
      if (image) {
        EXPECT_TRUE(image->Clone(&Cache)->IsLoaded());
        break;
      }
  }
}

TEST_F(UriOfficeImageTest, TheEndOfLoadingIsSignalledOnFailureAndCancellation) {
  for (bool cancel : {false, true}) {
    Services->Pool->CancelTasks = cancel;
    std::unique_ptr<TdxUriOfficeImage> image = Create({u"a", u"b"}, true);
    Services->Pool->RunAll();
    EXPECT_TRUE(image->IsLoadingFinished());
    EXPECT_FALSE(image->IsLoaded());
    image->EnsureLoadComplete(InfiniteTimeout);
  }
  // Cancelled after the first URI: the second is not asked.
  EXPECT_EQ(Services->Uris->Asked.back(), u"a");
}

// Writers waited without limit for a download that never ends; the wait now
// stops at the download's time-out and the placeholder is written.
TEST_F(UriOfficeImageTest, AWaitWithoutLimitStopsAtTheTimeOut) {
  std::unique_ptr<TdxUriOfficeImage> image = Create({u"a"}, true, {}, 20);
  image->EnsureLoadComplete(InfiniteTimeout);
  EXPECT_FALSE(image->IsLoaded());
  EXPECT_FALSE(image->IsLoadingFinished());
}

// A picture that arrives in a document sizes its run to the pixel target
// and leaves the undo history as it was.
TEST_F(UriOfficeImageTest, AnArrivalInADocumentKeepsTheUndoHistory) {
  std::unique_ptr<SimpleTestModel> model = Construct<SimpleTestModel>();
  model->MainTable()->AddParagraph({u"ab"});
  Services->Uris->Files[u"pic.png"] = EncodedPicture(ImageEncoding::Png, 254, 127, 254, 254);
  TdxUriOfficeImage image(model->ImageCache(), Services.Get(), {u"pic.png"}, 48, 24, true, 0);
  model->MainTable()->InsertText(1, u"x", false);
  auto* run = static_cast<TdxInlinePictureRun*>(
      model->MainTable()->InsertInlineImageCore(1, 1, &image, false));
  const int32_t history = model->History()->Count();
  ASSERT_GT(history, 0);
  // The placeholder has the target's size.
  EXPECT_EQ(run->OriginalSize(), (TSize{720, 360}));

  Services->Pool->RunAll();
  EXPECT_TRUE(run->Image()->IsLoaded());
  const TSize desired = image.GetDesiredSizeInTwips();
  EXPECT_EQ(run->OriginalSize(), (TSize{1440, 720}));
  EXPECT_EQ(run->ActualSize(), desired);
  EXPECT_EQ(model->History()->Count(), history);
  EXPECT_TRUE(model->History()->CanUndo());
}

// A picture that arrives while its run is deleted (the run waits in the
// undo history) shows as it would have, once undo brings the run back.
TEST_F(UriOfficeImageTest, APictureArrivingWhileItsRunIsDeletedShowsWhenUndoBringsTheRunBack) {
  enum class TWhen { NotDeleted, BackBeforeTheArrival, BackAfterTheArrival };
  const auto arrive = [&](TWhen AWhen) {
    std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    TdxPieceTable* table = model->MainPieceTable();
    table->InsertPlainText(0, u"ab", false);
    Services->Uris->Files[u"pic.png"] = EncodedPicture(ImageEncoding::Png, 254, 127, 254, 254);
    TdxUriOfficeImage image(model->ImageCache(), Services.Get(), {u"pic.png"}, 48, 24, true, 0);
    table->InsertInlinePicture(1, &image, 100, 100, false);
    const auto pictureRun = [&]() -> TdxInlinePictureRun* {
      for (int32_t i = 0; i < table->Runs()->Count(); ++i)
        if (auto* run = dynamic_cast<TdxInlinePictureRun*>(table->Runs()->GetItem(i)))
          return run;
      return nullptr;
    };
    EXPECT_EQ(pictureRun()->OriginalSize(), (TSize{720, 360}));
    if (AWhen != TWhen::NotDeleted) {
      table->DeleteContent(1, 1, false);
      EXPECT_EQ(pictureRun(), nullptr);
    }
    if (AWhen == TWhen::BackBeforeTheArrival)
      model->History()->Undo();
    Services->Pool->RunAll();
    if (AWhen == TWhen::BackAfterTheArrival)
      model->History()->Undo();
    TdxInlinePictureRun* run = pictureRun();
    EXPECT_TRUE(run && run->Image()->IsLoaded());
    return run ? std::pair{run->OriginalSize(), run->ActualSize()} : std::pair<TSize, TSize>{};
  };
  const std::pair<TSize, TSize> shown = arrive(TWhen::NotDeleted);
  EXPECT_EQ(shown.first, (TSize{1440, 720}));
  EXPECT_EQ(arrive(TWhen::BackBeforeTheArrival), shown);
  EXPECT_EQ(arrive(TWhen::BackAfterTheArrival), shown);
}

} // namespace
} // namespace zendrel::test
