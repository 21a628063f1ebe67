// A picture that flows with the text: one run of one character (U+FFFC)
// holding its picture formatting and a picture content that owns its own
// reference to a picture of the model's image cache; the undo items that
// insert it and change its formatting, and the inserter that puts it into a
// piece table.
#pragma once

#include <memory>

#include "engine/model/RunInserter.h"
#include "engine/model/StructuralHistoryItems.h"
#include "engine/model/TextRun.h"
#include "engine/objects/InlineObjectProperties.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/objects/RectangularObject.h"

namespace zendrel {

// The scale of one axis that gives AWanted from AOriginal (same unit):
// at least 1; ADefaultScale when nothing is wanted.
float CalculateInlinePictureScaleAxis(int32_t AWanted, int32_t AOriginal, float ADefaultScale);
// Both axes.
TSizeF CalculateInlinePictureScale(TSize AWanted, TSize AOriginal, float ADefaultScale);

// What a picture content asks of the run that shows it (an inline picture
// run or a floating object's anchor run).
class IdxPictureContainerRun : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{5ED7BD56-E585-4226-927E-96A29978C435}");

  virtual TdxTextRunBase* GetRun() = 0;
  virtual TSize ActualSize() = 0;
  virtual TSizeF ActualSizeF() = 0;
  virtual bool GetLockAspectRatio() = 0;
  virtual float ScaleX() = 0;
  virtual float ScaleY() = 0;
  virtual TdxCustomDocumentModel* GetDocumentModel() = 0;
  virtual TdxPictureFloatingObjectContent* PictureContainerRunGetPictureContent() = 0;
  virtual void SetActualSize(const TSize& AValue) = 0;
  virtual void SetLockAspectRatio(bool AValue) = 0;
  virtual TdxDocumentModelChangeActions GetBatchUpdateChangeActions() = 0;
  // Sets the size without undo item or change actions (and without
  // remembering it for a picture yet to arrive): a picture that arrives
  // must not cost the user the undo history.
  virtual void SetActualSizeWithoutHistory(TSize AValue) = 0;
};

// A run of one character that shows an object of a size: its actual size is
// its original size scaled (percent).
class TdxInlineObjectRun : public TdxTextRunBase, public IdxRectangularScalableObject {
public:
  TdxInlineObjectRun(TdxParagraphBase* AParagraph);

  // Model units, each side at least 1.
  TSize OriginalSize() override = 0;
  virtual void SetOriginalSize(TSize AValue) = 0;
  // Original size × scale / 100, unrounded and rounded.
  virtual TSizeF ActualSizeF();
  TSize ActualSize() override;
  // Scales that give AValue, inside one model update.
  void SetActualSize(const TSize& AValue) override;

  int32_t Length() const override { return 1; }
  void SetLength(int32_t) override {}
  bool IsValidLength(int32_t AValue) const override { return AValue == 1; }
  // The object's character is no text.
  String GetPlainText(const TdxChunkedStringBuilder&) const override { return String(); }
  String GetPlainText(const TdxChunkedStringBuilder&, int32_t, int32_t) const override {
    return String();
  }
  bool CanJoinWith(TdxTextRunBase*) override { return false; }
  bool CanPlaceCaretBefore() override { return true; }
  bool TryAdjustEndPositionToFit(TdxBoxInfo*, int32_t, IdxObjectMeasurer*) override {
    return false;
  }
  IdxRectangularObject* GetRectangularObject() override { return this; }

protected:
  void SetActualSizeCore(TSize AValue);
};

class TdxInlinePictureRun : public TdxInlineObjectRun,
                            public IdxInlinePicturePropertiesContainer,
                            public IdxPictureContainerRun {
public:
  // The run refers to the same picture in its own model's image cache; the
  // given reference stays the caller's. A nil picture raises
  // EArgumentNilException.
  TdxInlinePictureRun(TdxParagraphBase* AParagraph, const TdxOfficeImageReference* AImage);
  ~TdxInlinePictureRun() override;

  TdxOfficeImageReference* Image() const;
  // Parts the run holds by value, handed out as they were when the run
  // owned them through pointers (a const run's parts stay changeable).
  TdxPictureFloatingObjectContent* ImageContent() const {
    return const_cast<TdxPictureFloatingObjectContent*>(&FImageContent);
  }
  TdxInlinePictureProperties* Properties() const {
    return const_cast<TdxInlinePictureProperties*>(&FProperties);
  }
  TdxInlinePictureProperties* PictureProperties() const { return Properties(); }

  TSize OriginalSize() override;
  void SetOriginalSize(TSize AValue) override;
  float ScaleX() override { return FProperties.ScaleX(); }
  float ScaleY() override { return FProperties.ScaleY(); }
  // After setting, an explicit scale wins over a size remembered for a
  // picture still loading.
  void SetScaleX(float AValue) override;
  void SetScaleY(float AValue) override;
  TSize ActualSize() override { return TdxInlineObjectRun::ActualSize(); }
  TSizeF ActualSizeF() override { return TdxInlineObjectRun::ActualSizeF(); }
  // A picture not loaded also remembers the size for its arrival.
  void SetActualSize(const TSize& AValue) override;
  bool LockAspectRatio() const { return FProperties.LockAspectRatio(); }
  void SetLockAspectRatio(bool AValue) override;
  TdxResizingShadowDisplayMode ResizingShadowDisplayMode() const {
    return FProperties.ResizingShadowDisplayMode();
  }
  void SetResizingShadowDisplayMode(TdxResizingShadowDisplayMode AValue);
  TdxImageSizeMode Sizing() const { return FProperties.Sizing(); }
  void SetSizing(TdxImageSizeMode AValue);

  TdxTextRunBase* Copy(TdxCustomDocumentModelCopyManager* ACopyManager) override;
  // The layout's measurer measures picture runs.
  void Measure(TdxBoxInfo* ABoxInfo, IdxObjectMeasurer* AMeasurer) override;
  // Waits for a picture still loading (at most its service's time-out).
  void Export(IdxSimpleDocumentModelExporter* AExporter) override;
  void AfterRunInserted() override;
  void BeforeRunRemoved() override;

  // Whether a writer writes the character formatting of a picture run.
  static bool
  ShouldExportInlinePictureRunCharacterProperties(const TdxCharacterFormattingInfo& AInfo,
                                                  const TdxCharacterFormattingOptions& AOptions);

  // ---- IdxInlinePicturePropertiesContainer ----
  TdxCustomPieceTable* GetPieceTable() override { return PieceTable(); }
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateInlinePicturePropertiesChangedHistoryItem() override;
  void OnInlinePicturePropertiesChanged() override {}

  // ---- IdxPictureContainerRun ----
  TdxTextRunBase* GetRun() override { return this; }
  bool GetLockAspectRatio() override { return LockAspectRatio(); }
  TdxCustomDocumentModel* GetDocumentModel() override { return DocumentModel(); }
  TdxPictureFloatingObjectContent* PictureContainerRunGetPictureContent() override {
    return &FImageContent;
  }
  TdxDocumentModelChangeActions GetBatchUpdateChangeActions() override {
    return FProperties.BatchUpdateChangeActions();
  }
  void SetActualSizeWithoutHistory(TSize AValue) override;

private:
  // Parts of the run, not objects of their own: a document may hold
  // thousands of pictures, and the run is carved from the model's pool
  // with them in it. The content goes first when the run goes.
  TdxInlinePictureProperties FProperties;
  TdxPictureFloatingObjectContent FImageContent;
};

// The undo item of a picture run's formatting change; it finds the run by
// its index.
class TdxRunInlinePicturePropertiesChangedHistoryItem
    : public TdxRunPropertiesChangedHistoryItemBase {
public:
  using TdxRunPropertiesChangedHistoryItemBase::TdxRunPropertiesChangedHistoryItemBase;

protected:
  TdxIndexBasedObject* GetRunProperties(TdxTextRunBase* ARun) const override;
};

// Inserts a picture run with its scales; the picture keeps no neighbour's
// formatting. The piece table's inline picture record points at the new
// run.
class TdxInlinePictureRunInsertedHistoryItem : public TdxMarkRunInsertedHistoryItemBase {
public:
  using TdxMarkRunInsertedHistoryItemBase::TdxMarkRunInsertedHistoryItemBase;
  ~TdxInlinePictureRunInsertedHistoryItem() override;

  TdxOfficeImageReference* Image() const { return FImage.get(); }
  // Keeps a reference bound to the model's image cache.
  void SetImage(const TdxOfficeImageReference* AValue);
  float ScaleX() const { return FScaleX; }
  float ScaleY() const { return FScaleY; }
  void SetScales(float AScaleX, float AScaleY) {
    FScaleX = AScaleX;
    FScaleY = AScaleY;
  }
  // Whether the run measures its picture at the screen resolution; the run
  // a redo makes again measures it as the first one did.
  void SetUseScreenDpi(bool AValue) { FUseScreenDpi = AValue; }

  virtual std::unique_ptr<TdxTextRunBase> CreatePictureRun(TdxSimpleParagraph* AParagraph,
                                                           const TdxOfficeImageReference* AImage);
  std::unique_ptr<TdxTextRunBase> CreateRun(TdxSimpleParagraph* AParagraph) override;
  void ApplyNeighbourFormatting(TdxTextRunCollection*, TdxTextRunBase*) override {}
  void UpdateLastInsertedRunInfo(TdxSimpleDocumentModel* ADocumentModel, TdxTextRunBase* ARun,
                                 int32_t ARunIndex) override;

private:
  std::unique_ptr<TdxOfficeImageReference> FImage;
  float FScaleX = 100;
  float FScaleY = 100;
  bool FUseScreenDpi = false;
};

class TdxInlinePictureInserter : public TdxObjectInserter {
public:
  // Keeps its own reference to the picture when AImage is bound to another
  // cache than the model's; one of the model's cache is used as it is (the
  // history item and the run take references of their own). The run gets
  // exactly these scales and fill colour (0, the empty colour, when not
  // given); its natural size is measured at the screen resolution with
  // AUseScreenDpi.
  TdxInlinePictureInserter(TdxSimplePieceTable* APieceTable, const TdxOfficeImageReference* AImage,
                           float AScaleX, float AScaleY, TdxAlphaColor AFillColor = 0,
                           bool AUseScreenDpi = false);
  ~TdxInlinePictureInserter() override;

  void PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex, int32_t ALogPosition,
                     bool AForceVisible) override;

private:
  std::unique_ptr<TdxOfficeImageReference> FOwnImage;
  const TdxOfficeImageReference* FImage;
  float FScaleX;
  float FScaleY;
  TdxAlphaColor FFillColor;
  bool FUseScreenDpi;
};

} // namespace zendrel
