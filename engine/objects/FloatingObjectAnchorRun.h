// The run that anchors a floating object (a picture, a text box or a shape)
// in the text: one character (U+0008) in the paragraph it is anchored to.
// The run owns the floating object; its size and scale are those of the
// object's properties over the content's original size.
#pragma once

#include <memory>

#include "engine/model/TextRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/RectangularObject.h"

namespace zendrel {

class TdxCustomObjectContent;
class TdxFloatingObject;
class TdxFloatingObjectProperties;
class TdxShape;

class TdxFloatingObjectAnchorRun : public TdxTextRunBase,
                                   public IdxRectangularScalableObject,
                                   public IdxPictureContainerRun {
public:
  // Start index 0 and length 1 whatever is passed; the inserting code sets
  // the start index afterwards. The run's floating object comes with it.
  TdxFloatingObjectAnchorRun(TdxParagraphBase* AParagraph, int32_t AStartIndex, int32_t ALength);
  ~TdxFloatingObjectAnchorRun() override;

  TdxFloatingObject* FloatingObject() const { return FFloatingObject.get(); }
  TdxFloatingObjectProperties* FloatingObjectProperties() const;
  TdxShape* Shape() const;
  TdxCustomObjectContent* Content() const;
  // The content, which the floating object takes over (nil: empty).
  void SetContent(std::unique_ptr<TdxCustomObjectContent> AContent);
  const String& Name() const { return FName; }
  void SetName(const String& AValue) { FName = AValue; }
  // While set the layout does not place the object.
  bool ExcludeFromLayout() const { return FExcludeFromLayout; }
  void SetExcludeFromLayout(bool AValue) { FExcludeFromLayout = AValue; }
  // Selects exactly the anchor character.
  void Select();

  int32_t Length() const override { return 1; }
  void SetLength(int32_t) override {}
  bool IsValidLength(int32_t AValue) const override { return AValue == 1; }
  // An anchor never merges with a neighbour.
  bool CanJoinWith(TdxTextRunBase*) override { return false; }
  bool CanPlaceCaretBefore() override { return true; }
  // Copying an anchor copies its floating object.
  TdxTextRunBase* Copy(TdxCustomDocumentModelCopyManager* ACopyManager) override;
  // The anchor takes no room in a line.
  void Measure(TdxBoxInfo* ABoxInfo, IdxObjectMeasurer* AMeasurer) override;
  bool TryAdjustEndPositionToFit(TdxBoxInfo*, int32_t, IdxObjectMeasurer*) override {
    return false;
  }
  IdxRectangularObject* GetRectangularObject() override { return this; }
  // The piece table calls these whenever the run enters or leaves its runs,
  // also on undo and redo: a text box is anchored and unanchored with it.
  void AfterRunInserted() override;
  void BeforeRunRemoved() override;

  // ---- Size and scale (IdxRectangularScalableObject) ----
  TSize ActualSize() override;
  void SetActualSize(const TSize& AValue) override;
  TSize OriginalSize() override;
  // Percent of the original size; 100 without a picture or with a picture
  // whose actual size is not valid.
  float ScaleX() override;
  float ScaleY() override;
  // The side becomes |AValue| percent of the original side (at least 1),
  // rounded halves to even, when that changes it.
  void SetScaleX(float AValue) override;
  void SetScaleY(float AValue) override;

  // ---- IdxPictureContainerRun ----
  TdxTextRunBase* GetRun() override { return this; }
  TSizeF ActualSizeF() override;
  bool GetLockAspectRatio() override;
  TdxCustomDocumentModel* GetDocumentModel() override { return DocumentModel(); }
  // The content when it is a picture; nil otherwise.
  TdxPictureFloatingObjectContent* PictureContainerRunGetPictureContent() override;
  TdxPictureFloatingObjectContent* PictureContent() {
    return PictureContainerRunGetPictureContent();
  }
  void SetLockAspectRatio(bool AValue) override;
  TdxDocumentModelChangeActions GetBatchUpdateChangeActions() override;
  void SetActualSizeWithoutHistory(TSize AValue) override;

private:
  std::unique_ptr<TdxFloatingObject> FFloatingObject;
  String FName;
  bool FExcludeFromLayout = false;
};

} // namespace zendrel
