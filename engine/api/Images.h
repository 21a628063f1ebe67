// The document API's pictures: inline pictures and floating objects that
// show a picture, found by walking the sub-document's runs. An image holds
// a one-character range over its run.
#pragma once

#include "engine/api/ApiObject.h"
#include "engine/api/ContentApi.h"

namespace zendrel {

class IdxPictureContainerRun;
class TdxNativeSubDocument;
class TdxRunBase;

class TdxNativeDocumentImage : public InterfacedObject, public IdxRichEditDocumentImage {
public:
  TdxNativeDocumentImage(TdxNativeSubDocument* ADocument, int32_t ARunIndex);

  // An inline picture, or a floating object whose content is a picture.
  static bool CanCreateImage(TdxRunBase* ARun);

  TdxOfficeImage* Image() override;
  bool LockAspectRatio() override;
  TSizeF OriginalSize() override;
  IntfPtr<IdxRichEditDocumentRange> Range() override { return FRange; }
  float ScaleX() override;
  float ScaleY() override;
  TSizeF Size() override;
  String Uri() override;
  void SetLockAspectRatio(bool AValue) override;
  void SetScaleX(float AValue) override;
  void SetScaleY(float AValue) override;
  void SetSize(const TSizeF& AValue) override;
  void SetUri(const String& AValue) override;

private:
  // The picture's run now; "Error: using deleted picture" once it is gone.
  TdxRunBase* PictureRun() const;
  IdxPictureContainerRun* PictureContainer() const;

  TdxNativeSubDocument* FDocument;
  IntfPtr<IdxRichEditDocumentRange> FRange;
};

class TdxNativeDocumentImageCollection : public InterfacedObject,
                                         public IdxRichEditDocumentImageCollection {
public:
  // ARange nil: every picture of the sub-document. The sub-document's own
  // collection (AHoldsDocument false) refers back to it without holding it.
  TdxNativeDocumentImageCollection(TdxNativeSubDocument* ADocument,
                                   const IntfPtr<IdxRichEditDocumentRange>& ARange,
                                   bool AHoldsDocument = true)
      : FDocument(ADocument, AHoldsDocument), FRange(ARange) {}

  IntfPtr<IdxRichEditDocumentImage> GetItem(int32_t AIndex) override;
  int32_t Count() override;
  IntfPtr<IdxRichEditReadOnlyDocumentImageCollection>
  Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  IntfPtr<IdxRichEditDocumentImage> Append(const Bitmap& AImage) override;
  IntfPtr<IdxRichEditDocumentImage> Insert(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                           const Bitmap& AImage) override;
  // The sub-document let go of its own collection: from now on every use
  // raises "Error: this document is no longer valid".
  void Detach() { FDocument.Detach(); }

private:
  // The sub-document; the invalid-document error once detached.
  TdxNativeSubDocument* Document() const { return FDocument.Get(); }
  // Calls AVisit (run index) for each picture in range, in run order,
  // until it answers false.
  template <class TVisit>
  void ForEachImageRun(TVisit AVisit);

  TdxSubDocumentLink FDocument;
  IntfPtr<IdxRichEditDocumentRange> FRange;
};

} // namespace zendrel
