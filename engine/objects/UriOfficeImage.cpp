/*
 * Shows a placeholder for a picture named by URI and replaces it once a fetched stream can be
 * decoded. The constructor subscribes the image to an updater and then starts loading, either
 * through a pool task or directly for addresses that are not on the web. The task fetches and
 * decodes in Run, signals the end of fetching, and in OnComplete passes the picture to the
 * updater, which calls SetLoadedImage on each subscriber. Copies share the updater, and its lock
 * guards both the subscriber links and the handover of the end event. Pictures and placeholders
 * alike are looked up in the image cache by checksum before a clone is added.
 */
#include "engine/objects/UriOfficeImage.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "engine/base/ServiceManager.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/objects/ImageCache.h"
#include "engine/tasks/BackgroundTaskController.h"
#include "engine/uri/UriStreamProviders.h"
#include "engine/uri/UriStreamService.h"
#include "platform/core/CoreExceptions.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/Stream.h"
#include "platform/text/Uri.h"
#include "platform/threads/ManualResetEvent.h"

namespace zendrel {

namespace {

constexpr int32_t GlyphSize = 28;

// A landscape: grey frame, white field, yellow sun, green hills.
std::unique_ptr<TdxOfficeImage> CreateGlyph() {
  std::unique_ptr<Bitmap> glyph = Bitmap::Create(GlyphSize, GlyphSize, 0xFFFFFFFF);
  glyph->DrawFrame(0xFF808080);
  // Two overlapping rectangles, 4 by 6 and 6 by 4, form a 6 by 6 sun without its corner pixels.
  glyph->FillRect(18, 5, 4, 6, 0xFFFFCC00);
  glyph->FillRect(17, 6, 6, 4, 0xFFFFCC00);
  glyph->FillRect(1, 20, 26, 7, 0xFF3C9A2E);
  glyph->FillRect(4, 16, 9, 4, 0xFF3C9A2E);
  glyph->FillRect(14, 14, 11, 6, 0xFF2E7D23);
  return std::make_unique<TdxOfficeImage>(std::move(glyph), TdxOfficeImageFormat::Png);
}

int32_t ServiceTimeout(uint32_t ATimeout) {
  // Limits the value before the cast: 4294967295 becomes 2147483647, where a plain cast would give
  // -1.
  return static_cast<int32_t>(std::min<uint32_t>(ATimeout, uint32_t(MaxInt)));
}

// Web addresses are fetched on worker threads only.
bool IsWebAddress(const String& AUri) {
  const String scheme = zendrel::Uri(AUri).Scheme();
  return scheme == u"http" || scheme == u"https" || scheme == u"ftp";
}

// A null stream gives a null picture, so callers can pass on a failed fetch untested. The stream
// stays with the caller.
std::unique_ptr<TdxOfficeImage> DecodeStream(std::unique_ptr<Stream>& AStream) {
  if (!AStream || !TdxOfficeImage::IsLoadableImageStream(*AStream))
    return nullptr;
  // The check above has already had the stream, so decoding is made to start from the beginning
  // again.
  AStream->SetPosition(0);
  return TdxOfficeImage::CreateImage(*AStream);
}

} // namespace

// ---- TdxUriOfficeImageUpdater -------------------------------------------------

void TdxUriOfficeImageUpdater::Subscribe(TdxUriOfficeImage* AImage) {
  // Appends at the tail. In an empty list FLast is null and the image becomes FFirst too;
  // otherwise the old tail is linked forward to it.
  std::lock_guard<std::mutex> lock(FLock);
  AImage->FPreviousSubscriber = FLast;
  AImage->FNextSubscriber = nullptr;
  (FLast ? FLast->FNextSubscriber : FFirst) = AImage;
  FLast = AImage;
}

void TdxUriOfficeImageUpdater::Unsubscribe(TdxUriOfficeImage* AImage) {
  // Taking B out of A, B, C links A to C in both directions. Taking out A makes B the first, with
  // no previous neighbour.
  std::lock_guard<std::mutex> lock(FLock);
  // Only a subscriber is unlinked: one that is not is neither first nor
  // linked to a neighbour.
  if (!AImage->FPreviousSubscriber && FFirst != AImage)
    return;
  (AImage->FPreviousSubscriber ? AImage->FPreviousSubscriber->FNextSubscriber : FFirst) =
      AImage->FNextSubscriber;
  (AImage->FNextSubscriber ? AImage->FNextSubscriber->FPreviousSubscriber : FLast) =
      AImage->FPreviousSubscriber;
  // With its links cleared, an image that is unsubscribed again is caught by the test above and
  // changes nothing.
  AImage->FPreviousSubscriber = nullptr;
  AImage->FNextSubscriber = nullptr;
}

void TdxUriOfficeImageUpdater::NotifyImageLoaded(TdxOfficeImage* AImage) {
  std::vector<TdxUriOfficeImage*> images;
  {
    // The lock covers only the copying of the list. SetLoadedImage raises change notifications,
    // and a handler that subscribed or unsubscribed an image while this non-recursive mutex was
    // held would deadlock.
    std::lock_guard<std::mutex> lock(FLock);
    for (TdxUriOfficeImage* image = FFirst; image; image = image->FNextSubscriber)
      images.push_back(image);
  }
  for (TdxUriOfficeImage* image : images)
    image->SetLoadedImage(AImage);
}

void TdxUriOfficeImageUpdater::NotifyLoadingFinished() {
  // Here the lock is held for the whole walk. An image being destroyed has to wait in Unsubscribe
  // until the walk ends, so its event is not freed while it is being set.
  std::lock_guard<std::mutex> lock(FLock);
  for (TdxUriOfficeImage* image = FFirst; image; image = image->FNextSubscriber)
    image->SignalLoadingFinished();
}

void TdxUriOfficeImageUpdater::HandOverEndEvent(const TdxUriOfficeImage& AFrom,
                                                TdxUriOfficeImage& ATo) {
  std::lock_guard<std::mutex> lock(FLock);
  // AFrom is const, but its event is mutable and can be moved out. AFrom is left without one and
  // from then on reports loading as finished.
  ATo.FEndLoadingTaskEvent = std::move(AFrom.FEndLoadingTaskEvent);
}

// ---- TdxUriOfficeImageLoadingTask ---------------------------------------------

TdxUriOfficeImageLoadingTask::TdxUriOfficeImageLoadingTask(IdxUriStreamService* AUriService,
                                                           IdxUriOfficeImageUpdater* AUpdater,
                                                           std::vector<String> AUri,
                                                           uint32_t ATimeout)
    : FTimeout(ATimeout), FUri(std::move(AUri)), FUriService(AUriService), FUpdater(AUpdater) {}

TdxUriOfficeImageLoadingTask::~TdxUriOfficeImageLoadingTask() = default;

TdxTaskCompletedStatus TdxUriOfficeImageLoadingTask::Run(const CancelStatus& ACancelStatus) {
  // Fail is the starting value, so finding no stream, or one that cannot be decoded, needs no
  // branch of its own.
  TdxTaskCompletedStatus status = TdxTaskCompletedStatus::Fail;
  // Catching everything also ensures that the notification after the block is reached.
  try {
    auto* service2 = Supports<IdxUriStreamService2>(FUriService.Get());
    std::unique_ptr<Stream> stream;
    bool cancelled = false;
    for (const String& uri : FUri) {
      // Only the newer service interface receives the cancel status; with the older one,
      // cancellation is noticed between two URIs.
      stream = service2 ? service2->AsyncGetStream(uri, ServiceTimeout(FTimeout), ACancelStatus)
                        : FUriService->GetStream(uri, ServiceTimeout(FTimeout));
      if (stream)
        break;
      // Checked after the stream, so a stream that arrived in spite of a cancellation is still
      // decoded and can count as success.
      if (IsCancelled(ACancelStatus)) {
        cancelled = true;
        break;
      }
    }
    if (cancelled)
      status = TdxTaskCompletedStatus::Cancelled;
    else if ((FImage = DecodeStream(stream)))
      status = TdxTaskCompletedStatus::Success;
  } catch (...) {
    // Errors of the providers count as a failed download.
    FImage.reset();
    status = TdxTaskCompletedStatus::Fail;
  }
  // Also on failure and cancellation: no one waits forever.
  FUpdater->NotifyLoadingFinished();
  return status;
}

void TdxUriOfficeImageLoadingTask::OnComplete(TdxTaskCompletedStatus AStatus) {
  if (AStatus == TdxTaskCompletedStatus::Success && FImage)
    FUpdater->NotifyImageLoaded(FImage.get());
  // The images point at cache entries, since SetLoadedImage finds an equal picture or adds a
  // clone. The task's own copy is no longer needed.
  FImage.reset();
}

// ---- TdxUriOfficeImage ----------------------------------------------------------

TdxUriOfficeImage::TdxUriOfficeImage(TdxImageCache* AOwner, IdxServiceProvider* AServiceProvider,
                                     std::vector<String> AUriList, int32_t APixelTargetWidth,
                                     int32_t APixelTargetHeight, bool AAsyncImageLoading,
                                     uint32_t ATimeout)
    : TdxOfficeImageReference(
          AOwner, GetCachedPlaceholderImage(AOwner, APixelTargetWidth, APixelTargetHeight)),
      FPixelTargetHeight(APixelTargetHeight), FPixelTargetWidth(APixelTargetWidth),
      FTimeout(ATimeout), FUpdater(new TdxUriOfficeImageUpdater(std::move(AUriList))) {
  // Thrown before subscribing: the destructor does not run for a constructor that throws, so the
  // updater would otherwise keep a pointer to a dead image.
  if (UriList().empty())
    throw EArgumentException(u"AUriList");
  // Must come before StartLoading, or a fast download could finish without this image among the
  // subscribers.
  FUpdater->Subscribe(this);
  StartLoading(AServiceProvider, AAsyncImageLoading);
}

TdxUriOfficeImage::TdxUriOfficeImage(TdxUriOfficeImage& AOther, int32_t APixelTargetWidth,
                                     int32_t APixelTargetHeight)
    : TdxOfficeImageReference(
          AOther.Owner(),
          AOther.IsLoaded()
              ? AOther.Image()
              : GetCachedPlaceholderImage(AOther.Owner(), APixelTargetWidth, APixelTargetHeight)),
      FPixelTargetHeight(APixelTargetHeight), FPixelTargetWidth(APixelTargetWidth),
      FSuppressStorePlaceholder(AOther.FSuppressStorePlaceholder), FTimeout(AOther.FTimeout),
      FUpdater(AOther.FUpdater) {
  // This copy gets no end event, so EnsureLoadComplete returns at once for it. The downloaded
  // picture still reaches it through the updater.
  FUpdater->Subscribe(this);
  // Announces the new target size for a picture already there.
  if (AOther.IsLoaded())
    SetLoadedImage(AOther.Image());
}

TdxUriOfficeImage::TdxUriOfficeImage(TdxImageCache* AOwner, TdxOfficeImage* AImage,
                                     const TdxUriOfficeImage& ASource)
    : TdxOfficeImageReference(AOwner, AImage), FPixelTargetHeight(ASource.FPixelTargetHeight),
      FPixelTargetWidth(ASource.FPixelTargetWidth),
      FSuppressStorePlaceholder(ASource.FSuppressStorePlaceholder), FTimeout(ASource.FTimeout),
      FUpdater(ASource.FUpdater) {
  // Subscribing comes before taking over the event. A signal in between still sets the event at
  // ASource, and a later one finds it here; in the reverse order it could miss both.
  FUpdater->Subscribe(this);
  static_cast<TdxUriOfficeImageUpdater*>(FUpdater.Get())->HandOverEndEvent(ASource, *this);
}

TdxUriOfficeImage::~TdxUriOfficeImage() {
  FUpdater->Unsubscribe(this);
  // Other copies or a running task may still hold the updater, so a download can end with no
  // subscriber left.
  FUpdater = nullptr;
  FEndLoadingTaskEvent.reset();
}

void TdxUriOfficeImage::StartLoading(IdxServiceProvider* AServiceProvider,
                                     bool AAsyncImageLoading) {
  // Without a provider or a stream service the placeholder simply stays.
  if (!AServiceProvider)
    return;
  IntfPtr<IdxThreadPoolService> pool = AServiceProvider->GetService<IdxThreadPoolService>();
  IntfPtr<IdxUriStreamService> service = AServiceProvider->GetService<IdxUriStreamService>();
  if (!service)
    return;
  // Only the first URI is asked about, and its answer decides for the whole list.
  if (pool && AAsyncImageLoading && service->IsAsyncLoadingSupported(Uri())) {
    // Created before the task is queued, because a worker may signal the end immediately, and an
    // event made afterwards would never be set.
    FEndLoadingTaskEvent = std::make_unique<ManualResetEvent>();
    IntfPtr<IdxTask> task(
        new TdxUriOfficeImageLoadingTask(service.Get(), FUpdater.Get(), UriList(), FTimeout));
    pool->AddTask(task.Get());
    return;
  }
  std::unique_ptr<Stream> stream;
  // Web addresses are passed over instead of blocking this thread. For an "http" address followed
  // by a "data:" URI only the second is fetched; with web addresses alone the stream stays null
  // and the placeholder remains.
  for (const String& uri : UriList()) {
    if (IsWebAddress(uri))
      continue;
    if ((stream = service->GetStream(uri, ServiceTimeout(FTimeout))))
      break;
  }
  if (std::unique_ptr<TdxOfficeImage> image = DecodeStream(stream))
    SetLoadedImage(image.get());
}

String TdxUriOfficeImage::Uri() const {
  // The constructor refuses an empty list and copies share it, so there is a first element.
  return UriList().front();
}

bool TdxUriOfficeImage::IsLoadingFinished() const {
  // Finished means fetched, not shown: Run sets the event before OnComplete delivers the picture,
  // so the placeholder can still be in place when this returns true.
  return !FEndLoadingTaskEvent || FEndLoadingTaskEvent->IsSet();
}

void TdxUriOfficeImage::SignalLoadingFinished() {
  // Runs under the updater's lock, since HandOverEndEvent could otherwise move the event away
  // between the test and the call.
  if (FEndLoadingTaskEvent)
    FEndLoadingTaskEvent->Set();
}

void TdxUriOfficeImage::EnsureLoadComplete(uint32_t ATimeout) {
  if (IsLoaded() || !FEndLoadingTaskEvent)
    return;
  // With a caller's 60000 and an own time-out of 5000 the wait lasts at most 5000. An own time-out
  // of 0 puts the web provider's default in its place.
  const uint32_t limit =
      FTimeout > 0 ? FTimeout : uint32_t(TdxWebUriStreamProvider::DefaultTimeout);
  FEndLoadingTaskEvent->WaitFor(std::min(ATimeout, limit));
}

TSize TdxUriOfficeImage::GetDesiredSizeInTwips() const {
  // An inch has 1440 twips, so at 96 dpi a target of 100 pixels gives 100 * 1440 / 96 = 1500. The
  // vertical resolution serves for both directions.
  const double dpi = TdxCustomDocumentModel::GetDpiY();
  if (dpi <= 0)
    return {};
  // A pixel target comes from a page: held in 32 bits.
  auto twips = [dpi](int32_t APixels) {
    // Clamped while still a double, because converting an out-of-range double to an integer is
    // undefined.
    return static_cast<int32_t>(std::clamp(APixels * 1440.0 / dpi, double(MinInt), double(MaxInt)));
  };
  return {twips(FPixelTargetWidth), twips(FPixelTargetHeight)};
}

void TdxUriOfficeImage::SetLoadedImage(TdxOfficeImage* AImage) {
  const int32_t crc = AImage->CalculateCrc32();
  // The lookup comes first so that copies sharing a cache can share one entry. AImage itself stays
  // with the caller; only a clone is stored.
  TdxOfficeImage* cached = Owner()->FindImage(crc, *AImage);
  if (!cached)
    cached = Owner()->AddImage(AImage->Clone(), crc);
  // Marked before SetImage, so handlers of the change already see a loaded picture with its URI.
  cached->SetIsLoaded(true);
  cached->SetUri(Uri());
  SetImage(cached);
}

void TdxUriOfficeImage::SetImage(TdxOfficeImage* AImage) {
  // The two notifications enclose the switch, and the second carries the size wanted by this
  // image's own pixel target.
  RaiseNativeImageChanging();
  TdxOfficeImageReference::SetImage(AImage);
  RaiseNativeImageChanged(GetDesiredSizeInTwips());
}

std::unique_ptr<TdxOfficeImageReference>
TdxUriOfficeImage::CreateReference(TdxImageCache* AOwner, TdxOfficeImage* AImage) const {
  // The constructor used here is private, so std::make_unique could not call it.
  return std::unique_ptr<TdxOfficeImageReference>(new TdxUriOfficeImage(AOwner, AImage, *this));
}

TdxOfficeImage* TdxUriOfficeImage::GetPlaceholderOfficeImage() {
  // Built at the first call; the language makes this initialisation thread-safe. Callers get a
  // borrowed pointer and must not delete it.
  static const std::unique_ptr<TdxOfficeImage> glyph = CreateGlyph();
  return glyph.get();
}

std::unique_ptr<TdxOfficeImage> TdxUriOfficeImage::CreatePlaceholderImage(int32_t APixelWidth,
                                                                          int32_t APixelHeight) {
  TdxOfficeImage* glyph = GetPlaceholderOfficeImage();
  // Each dimension falls back separately: a target of 0 by 50 gives a picture of 28 by 50.
  const int32_t width = APixelWidth > 0 ? APixelWidth : GlyphSize;
  const int32_t height = APixelHeight > 0 ? APixelHeight : GlyphSize;
  std::unique_ptr<Bitmap> picture;
  if (width != GlyphSize || height != GlyphSize)
    picture = Bitmap::Create(width, height, 0x00000000);
  // The glyph itself, also for a size too large to hold in memory.
  if (!picture)
    return glyph->Clone();
  picture->Draw(*glyph->NativeBitmap(), 0, 0);
  picture->DrawFrame(0xFF000000);
  return std::make_unique<TdxOfficeImage>(std::move(picture), TdxOfficeImageFormat::Png);
}

TdxOfficeImage* TdxUriOfficeImage::GetCachedPlaceholderImage(TdxImageCache* ACache,
                                                             int32_t APixelWidth,
                                                             int32_t APixelHeight) {
  if (!ACache)
    RaiseArgumentNil(u"AOwner");
  // Every picture of a page starts as the placeholder of its size: drawn
  // and encoded anew for each, only to be checksummed and found in the
  // cache, it took an eighth of a page's reading. Each size is encoded once
  // per process and kept as its bytes and checksum; a page of very many
  // sizes starts the table afresh rather than growing it without end.
  constexpr size_t KeptSizes = 64;
  static std::mutex lock;
  static std::map<std::pair<int32_t, int32_t>, std::unique_ptr<TdxOfficeImage>> encoded;
  // Sizes are normalised before the lookup, so (0, 0), (-1, 28) and (28, 28) share one entry.
  const std::pair<int32_t, int32_t> size{APixelWidth > 0 ? APixelWidth : GlyphSize,
                                         APixelHeight > 0 ? APixelHeight : GlyphSize};
  // Held to the end of the method, because the reference into the table used below would dangle if
  // another thread cleared it.
  std::lock_guard<std::mutex> guard(lock);
  auto found = encoded.find(size);
  if (found == encoded.end()) {
    // With 64 sizes held, a 65th empties the table and becomes its only entry.
    if (encoded.size() >= KeptSizes)
      encoded.clear();
    std::unique_ptr<TdxOfficeImage> placeholder = CreatePlaceholderImage(size.first, size.second);
    // Computed before cloning so that the kept clone already carries the checksum.
    placeholder->CalculateCrc32();
    // The clone keeps the bytes, the checksum and the size, not the pixels.
    found = encoded.emplace(size, placeholder->Clone()).first;
  }
  TdxOfficeImage& placeholder = *found->second;
  const int32_t crc = placeholder.CalculateCrc32();
  if (TdxOfficeImage* cached = ACache->FindImage(crc, placeholder))
    return cached;
  // The cache receives a clone of its own, so clearing the table later does not touch pictures in
  // use.
  return ACache->AddImage(placeholder.Clone(), crc);
}

} // namespace zendrel
