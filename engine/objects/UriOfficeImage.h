// Pictures a document names by URI. Such a picture first shows a
// placeholder and then the picture its URIs give, fetched at once (local
// files and "data:" URIs only) or by a task on a worker thread. All copies
// of one picture share an updater, through which the finished download
// reaches each of them.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/objects/OfficeImage.h"
#include "platform/core/Interface.h"
#include "platform/threads/TaskDispatcher.h"

namespace zendrel {

class IdxServiceProvider;
class IdxUriStreamService;
class ManualResetEvent;
class TdxUriOfficeImage;

class IdxUriOfficeImageUpdater : public virtual IInterface {
public:
  virtual void Subscribe(TdxUriOfficeImage* AImage) = 0;
  virtual void Unsubscribe(TdxUriOfficeImage* AImage) = 0;
  // Hands the picture to every subscribed image, in order (UI thread).
  virtual void NotifyImageLoaded(TdxOfficeImage* AImage) = 0;
  // Sets every subscribed image's end-of-loading event (any thread).
  virtual void NotifyLoadingFinished() = 0;
};

// The subscriber list is guarded: the worker signals the end of loading
// while the UI thread subscribes and unsubscribes copies.
class TdxUriOfficeImageUpdater : public InterfacedObject, public IdxUriOfficeImageUpdater {
public:
  explicit TdxUriOfficeImageUpdater(std::vector<String> AUriList) : FUriList(std::move(AUriList)) {}

  // The addresses of the picture, which every copy shares (never changed).
  const std::vector<String>& UriList() const { return FUriList; }
  void Subscribe(TdxUriOfficeImage* AImage) override;
  void Unsubscribe(TdxUriOfficeImage* AImage) override;
  void NotifyImageLoaded(TdxOfficeImage* AImage) override;
  void NotifyLoadingFinished() override;
  // A copy takes over the end-of-loading event under the list's lock, so a
  // worker signalling the end never sees it move.
  void HandOverEndEvent(const TdxUriOfficeImage& AFrom, TdxUriOfficeImage& ATo);

private:
  const std::vector<String> FUriList;
  std::mutex FLock;
  // A list threaded through the images themselves, in the order they
  // subscribed: a document of many uses of one address subscribes and leaves
  // each in constant time, without an allocation and touching only the
  // image and its neighbours.
  TdxUriOfficeImage* FFirst = nullptr;
  TdxUriOfficeImage* FLast = nullptr;
};

// Fetches the first URI that gives a picture, on a worker thread, and hands
// the decoded picture over on the UI thread.
class TdxUriOfficeImageLoadingTask : public InterfacedObject, public IdxTask {
public:
  TdxUriOfficeImageLoadingTask(IdxUriStreamService* AUriService, IdxUriOfficeImageUpdater* AUpdater,
                               std::vector<String> AUri, uint32_t ATimeout);
  ~TdxUriOfficeImageLoadingTask() override;

  TdxTaskCompletedStatus Run(const CancelStatus& ACancelStatus) override;
  void OnComplete(TdxTaskCompletedStatus AStatus) override;

private:
  std::unique_ptr<TdxOfficeImage> FImage;
  uint32_t FTimeout;
  std::vector<String> FUri;
  IntfPtr<IdxUriStreamService> FUriService;
  IntfPtr<IdxUriOfficeImageUpdater> FUpdater;
};

class TdxUriOfficeImage : public TdxOfficeImageReference {
public:
  // AUriList holds at least one URI (else EArgumentException). The picture
  // shows the cached placeholder of the pixel target until one of the URIs
  // gives a picture. ATimeout is in milliseconds, 0 for the service's own.
  TdxUriOfficeImage(TdxImageCache* AOwner, IdxServiceProvider* AServiceProvider,
                    std::vector<String> AUriList, int32_t APixelTargetWidth,
                    int32_t APixelTargetHeight, bool AAsyncImageLoading, uint32_t ATimeout);
  // A copy of AOther with its own pixel target, sharing the download.
  TdxUriOfficeImage(TdxUriOfficeImage& AOther, int32_t APixelTargetWidth,
                    int32_t APixelTargetHeight);
  ~TdxUriOfficeImage() override;

  int32_t PixelTargetWidth() const { return FPixelTargetWidth; }
  int32_t PixelTargetHeight() const { return FPixelTargetHeight; }
  const std::vector<String>& UriList() const { return OwnUpdater().UriList(); }
  // The first URI.
  String Uri() const override;
  bool SuppressStorePlaceholder() const { return FSuppressStorePlaceholder; }
  void SetSuppressStorePlaceholder(bool AValue) { FSuppressStorePlaceholder = AValue; }
  // Whether a download this object waits for has finished fetching; true
  // when it waits for none.
  bool IsLoadingFinished() const;

  // Waits for a download under way, at most ATimeout and never longer than
  // the time-out the download was given: a writer waiting without limit
  // writes the placeholder when the download hangs.
  void EnsureLoadComplete(uint32_t ATimeout) override;
  // The size in twips the pixel target asks for, (0, 0) without one.
  TSize GetDesiredSizeInTwips() const;
  // Interns the picture in this image's cache, marks it loaded and points
  // this image at it.
  void SetLoadedImage(TdxOfficeImage* AImage);

  // The 28 × 28 glyph (one per process); its clones are what readers put in
  // for pictures they cannot read.
  static TdxOfficeImage* GetPlaceholderOfficeImage();
  // The glyph at its own size, or a transparent picture of the size with the
  // glyph at its top-left corner and a black frame. Never loaded.
  static std::unique_ptr<TdxOfficeImage> CreatePlaceholderImage(int32_t APixelWidth,
                                                                int32_t APixelHeight);
  // The placeholder of the size as stored in ACache (equal sizes share one).
  static TdxOfficeImage* GetCachedPlaceholderImage(TdxImageCache* ACache, int32_t APixelWidth,
                                                   int32_t APixelHeight);

protected:
  // A copy sharing the updater; it takes over the end-of-loading event, so
  // this object no longer waits.
  std::unique_ptr<TdxOfficeImageReference> CreateReference(TdxImageCache* AOwner,
                                                           TdxOfficeImage* AImage) const override;
  void SetImage(TdxOfficeImage* AImage) override;

private:
  friend class TdxUriOfficeImageUpdater;
  TdxUriOfficeImage(TdxImageCache* AOwner, TdxOfficeImage* AImage,
                    const TdxUriOfficeImage& ASource);
  const TdxUriOfficeImageUpdater& OwnUpdater() const {
    return *static_cast<const TdxUriOfficeImageUpdater*>(FUpdater.Get());
  }
  void StartLoading(IdxServiceProvider* AServiceProvider, bool AAsyncImageLoading);
  void SignalLoadingFinished();

  // Only the image itself frees its event, on the UI thread and after it has
  // unsubscribed, so a wait that has begun never sees it vanish.
  mutable std::unique_ptr<ManualResetEvent> FEndLoadingTaskEvent;
  // This image's neighbours among its updater's subscribers (the updater's
  // lock guards them).
  TdxUriOfficeImage* FPreviousSubscriber = nullptr;
  TdxUriOfficeImage* FNextSubscriber = nullptr;
  int32_t FPixelTargetHeight;
  int32_t FPixelTargetWidth;
  bool FSuppressStorePlaceholder = false;
  uint32_t FTimeout;
  // Always a TdxUriOfficeImageUpdater, shared by every copy.
  IntfPtr<IdxUriOfficeImageUpdater> FUpdater;
};

} // namespace zendrel
