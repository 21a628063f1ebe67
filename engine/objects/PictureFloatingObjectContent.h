// What a run that shows an object holds besides its formatting: for a
// picture, its own reference to the picture, the picture's natural size in
// model units, and the reaction to a picture named by a URI arriving.
#pragma once

#include <memory>

#include "engine/objects/OfficeImage.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxPictureContainerRun;
class TdxCustomDocumentModel;
class TdxCustomDocumentModelCopyManager;
class TdxCustomPieceTable;
class TdxParagraphBase;
class TdxTextRunBase;

class TdxCustomObjectContent : public NonCountedObject {
public:
  explicit TdxCustomObjectContent(TdxTextRunBase* ARun);
  virtual ~TdxCustomObjectContent();

  TdxTextRunBase* Run() const { return FRun; }
  TdxParagraphBase* Paragraph() const;
  TdxCustomDocumentModel* DocumentModel() const;
  TdxCustomPieceTable* RunPieceTable() const;

  virtual TSize GetOriginalSize() const = 0;
  // A side below 1 raises the invalid-argument error for "OriginalSize".
  virtual void SetOriginalSize(TSize AValue) = 0;
  TSize OriginalSize() const { return GetOriginalSize(); }
  // A content of the same kind for ARun, a run of the copy's target.
  virtual std::unique_ptr<TdxCustomObjectContent>
  Clone(TdxTextRunBase* ARun, TdxCustomDocumentModelCopyManager* ACopyManager) const;

protected:
  // A content that belongs to no run (the empty content of floating
  // objects).
  TdxCustomObjectContent() : FRun(nullptr) {}

private:
  TdxTextRunBase* FRun;
};

class TdxPictureFloatingObjectContent : public TdxCustomObjectContent,
                                        public IdxOfficeImageReferenceListener {
public:
  // The content's reference is a copy of AImage in the run's model cache.
  TdxPictureFloatingObjectContent(IdxPictureContainerRun* ARun,
                                  const TdxOfficeImageReference* AImage);
  ~TdxPictureFloatingObjectContent() override;

  TdxOfficeImageReference* Image() const { return FImage.get(); }
  TSize GetOriginalSize() const override { return FOriginalSize; }
  void SetOriginalSize(TSize AValue) override;
  // The same picture in ARun's model (entering its image cache once).
  std::unique_ptr<TdxCustomObjectContent>
  Clone(TdxTextRunBase* ARun, TdxCustomDocumentModelCopyManager* ACopyManager) const override;
  // Kept for the readers.
  bool InvalidActualSize() const { return FInvalidActualSize; }
  void SetInvalidActualSize(bool AValue) { FInvalidActualSize = AValue; }
  // Records whether the picture's natural size is measured at the model's
  // screen resolution instead of the picture's own.
  void EnsureActualSize(bool AUseScreenDpi) { FIsScreenDpiUsed = AUseScreenDpi; }
  bool IsScreenDpiUsed() const { return FIsScreenDpiUsed; }

  virtual void OnRunInserted();
  virtual void OnRunRemoved();

protected:
  // The size the run takes for a picture that arrived with ADesired twips.
  TSize CalculateActualSize(TSize ADesiredSizeInTwips);
  virtual void OnNativeImageChangedCore(TSize ADesiredSizeInTwips);
  // ---- IdxOfficeImageReferenceListener ----
  void NativeImageChanging(TdxOfficeImageReference& AReference) override;
  void NativeImageChanged(TdxOfficeImageReference& AReference,
                          TSize ADesiredImageSizeInTwips) override;
  virtual void SubscribeImageEvents();
  virtual void UnsubscribeImageEvents();

private:
  std::unique_ptr<TdxOfficeImageReference> FImage;
  bool FInvalidActualSize = false;
  TSize FOriginalSize{1, 1};
  IdxPictureContainerRun* FPictureContainerRun;
  bool FIsScreenDpiUsed = false;
  bool FSubscribed = false;
  // The picture shown when the run left the text; null while it is in it.
  const TdxOfficeImage* FImageWhenRemoved = nullptr;
};

} // namespace zendrel
