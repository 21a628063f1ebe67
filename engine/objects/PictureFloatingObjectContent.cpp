/*
 * Holds a run's picture, listens for that picture being replaced, and resizes the run when it is.
 * The constructor clones the image reference into the model's cache, measures it and subscribes. A
 * replacement reaches NativeImageChanging, which opens a model update, then NativeImageChanged,
 * which runs OnNativeImageChangedCore and closes the update. While the run is out of the text
 * listening stops, and a picture that differs on return is replayed through the same two handlers.
 */
#include "engine/objects/PictureFloatingObjectContent.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/TextRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/UriOfficeImage.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace {

// Rounded and held in 32 bits.
int32_t ToInt(double AValue) {
  // In the default rounding mode nearbyint sends halves to the even neighbour: 2.5 gives 2 and 3.5
  // gives 4. The test below is negated so that NaN, which compares false with everything, ends as
  // MinInt and does not reach the cast, where it would be undefined behaviour.
  const double value = std::nearbyint(AValue);
  if (!(value > double(MinInt)))
    return MinInt;
  return value < double(MaxInt) ? static_cast<int32_t>(value) : MaxInt;
}

} // namespace

// ---- TdxCustomObjectContent ----------------------------------------------------

TdxCustomObjectContent::TdxCustomObjectContent(TdxTextRunBase* ARun) : FRun(ARun) {
  if (!ARun)
    RaiseArgumentNil(u"ARun");
}

TdxCustomObjectContent::~TdxCustomObjectContent() = default;

// This and the next two accessors use FRun without a null test, so they must not be called on a
// content built with the protected default constructor.
TdxParagraphBase* TdxCustomObjectContent::Paragraph() const {
  return FRun->Paragraph();
}

TdxCustomDocumentModel* TdxCustomObjectContent::DocumentModel() const {
  return FRun->DocumentModel();
}

TdxCustomPieceTable* TdxCustomObjectContent::RunPieceTable() const {
  return FRun->PieceTable();
}

// ---- TdxPictureFloatingObjectContent -------------------------------------------

TdxPictureFloatingObjectContent::TdxPictureFloatingObjectContent(
    IdxPictureContainerRun* ARun, const TdxOfficeImageReference* AImage)
    : TdxCustomObjectContent(ARun ? ARun->GetRun() : nullptr), FPictureContainerRun(ARun) {
  if (!AImage)
    RaiseArgumentNil(u"AImage");
  auto* model = dynamic_cast<TdxSimpleDocumentModel*>(DocumentModel());
  if (!model)
    RaiseInternalError();
  FImage = AImage->Clone(model->ImageCache());
  SetOriginalSize(FImage->CalculateImageSizeInModelUnits(*model->UnitConverter()));
  // Subscribing comes last, once the image and its size are set. The call is virtual, but from a
  // constructor it reaches this class's version, not an override in a derived class.
  SubscribeImageEvents();
}

TdxPictureFloatingObjectContent::~TdxPictureFloatingObjectContent() {
  UnsubscribeImageEvents();
}

std::unique_ptr<TdxCustomObjectContent>
TdxCustomObjectContent::Clone(TdxTextRunBase*, TdxCustomDocumentModelCopyManager*) const {
  RaiseNotImplemented(u"TdxCustomObjectContent.Clone");
}

std::unique_ptr<TdxCustomObjectContent>
TdxPictureFloatingObjectContent::Clone(TdxTextRunBase* ARun,
                                       TdxCustomDocumentModelCopyManager*) const {
  auto container = dynamic_cast<IdxPictureContainerRun*>(ARun);
  if (!container)
    RaiseInternalError();
  auto result = std::make_unique<TdxPictureFloatingObjectContent>(container, FImage.get());
  // The constructor has just measured the picture for itself; the source's size replaces that
  // result.
  result->SetOriginalSize(FOriginalSize);
  result->FInvalidActualSize = FInvalidActualSize;
  result->FIsScreenDpiUsed = FIsScreenDpiUsed;
  return result;
}

void TdxPictureFloatingObjectContent::SetOriginalSize(TSize AValue) {
  if (AValue.cx < 1 || AValue.cy < 1)
    RaiseInvalidArgumentSize(u"OriginalSize", AValue.cx, AValue.cy);
  FOriginalSize = AValue;
}

void TdxPictureFloatingObjectContent::OnRunInserted() {
  UnsubscribeImageEvents();
  SubscribeImageEvents();
  // A picture that arrived while the run was out of the text (deleted, kept
  // by the undo history) was not heard of: the run takes it now, as it would
  // have then.
  const TdxOfficeImage* before = FImageWhenRemoved;
  // Cleared before the replay, so a second insertion without a removal in between replays nothing.
  FImageWhenRemoved = nullptr;
  if (before && FImage->Image() != before) {
    const auto* uri = dynamic_cast<const TdxUriOfficeImage*>(FImage.get());
    // The two handlers go as a pair, since the first opens the update that the second closes. The
    // empty size passed for a picture without a URI makes CalculateActualSize start from the
    // natural size.
    NativeImageChanging(*FImage);
    NativeImageChanged(*FImage, uri ? uri->GetDesiredSizeInTwips() : TSize{});
  }
}

void TdxPictureFloatingObjectContent::OnRunRemoved() {
  FImageWhenRemoved = FImage->Image();
  UnsubscribeImageEvents();
}

void TdxPictureFloatingObjectContent::SubscribeImageEvents() {
  if (FSubscribed)
    return;
  FImage->SetListener(this);
  FSubscribed = true;
}

void TdxPictureFloatingObjectContent::UnsubscribeImageEvents() {
  if (!FSubscribed)
    return;
  FImage->SetListener(nullptr);
  FSubscribed = false;
}

void TdxPictureFloatingObjectContent::NativeImageChanging(TdxOfficeImageReference&) {
  if (!DocumentModel()->IsDestroying())
    DocumentModel()->BeginUpdate();
}

void TdxPictureFloatingObjectContent::NativeImageChanged(TdxOfficeImageReference&,
                                                         TSize ADesiredImageSizeInTwips) {
  TdxCustomDocumentModel* model = DocumentModel();
  // Mirrors the test in NativeImageChanging: no update was opened for a model being destroyed, so
  // none is closed.
  if (model->IsDestroying())
    return;
  // The arrival is applied without undo items, and the history stays: the
  // user can still undo what was done before the picture came.
  try {
    if (FImage->Image())
      OnNativeImageChangedCore(ADesiredImageSizeInTwips);
  } catch (...) {
    // SetOriginalSize, for one, raises on a side below 1; without this call the model would stay
    // inside the update.
    model->EndUpdate();
    throw;
  }
  model->EndUpdate();
}

TSize TdxPictureFloatingObjectContent::CalculateActualSize(TSize ADesiredSizeInTwips) {
  TdxDocumentModelUnitConverter& converter = *DocumentModel()->UnitConverter();
  // With no desired side given, the natural size is taken and scaled by the run's percentages. One
  // positive side is enough to take the other path, which ignores the scales.
  if (ADesiredSizeInTwips.cx <= 0 && ADesiredSizeInTwips.cy <= 0) {
    TSize size;
    if (FIsScreenDpiUsed) {
      TSize pixels = FImage->SizeInPixels();
      auto toTwips = [](int32_t APixels, float ADpi) {
        // There are 1440 twips to an inch and the fraction is dropped: 100 pixels at 110 dpi are
        // 1309.09, so 1309 twips.
        return ADpi > 0 ? ToInt(std::trunc(double(APixels) * 1440.0 / ADpi)) : APixels;
      };
      size = converter.TwipsToModelUnits(TSize{toTwips(pixels.cx, DocumentModel()->ScreenDpiX()),
                                               toTwips(pixels.cy, DocumentModel()->ScreenDpiY())});
    } else
      size = FImage->CalculateImageSizeInModelUnits(converter);
    auto scaled = [](int32_t ASize, float AScale) {
      if (AScale <= 0)
        return ASize;
      // Scales are percentages, and a side never shrinks to nothing: 25 percent of 1 rounds to 0
      // and is raised to 1.
      return std::max(1, ToInt(double(AScale) * ASize / 100.0));
    };
    return {scaled(size.cx, FPictureContainerRun->ScaleX()),
            scaled(size.cy, FPictureContainerRun->ScaleY())};
  }
  TSize result = converter.TwipsToModelUnits(ADesiredSizeInTwips);
  TSize original = FImage->SizeInOriginalUnits();
  // Width over height, used to fill in a missing side. For an original of 400 by 200 the ratio is
  // 2, so a height of 300 alone gives a width of 600, and a width of 600 alone gives a height of
  // 300.
  const float ratio =
      original.cy != 0 ? static_cast<float>(original.cx) / static_cast<float>(original.cy) : 1.0f;
  if (result.cx < 1)
    result.cx = ToInt(double(ratio) * result.cy);
  else if (result.cy < 1 && ratio != 0)
    result.cy = ToInt(result.cx / double(ratio));
  return result;
}

void TdxPictureFloatingObjectContent::OnNativeImageChangedCore(TSize ADesiredSizeInTwips) {
  TdxCustomPieceTable* pieceTable = RunPieceTable();
  // A negative index means the run is not found in its piece table, and then neither the sizes nor
  // the layout are touched.
  const int32_t runIndex = pieceTable ? pieceTable->CalculateRunIndex(Run(), -1) : -1;
  if (runIndex < 0)
    return;
  SetOriginalSize(FImage->CalculateImageSizeInModelUnits(*DocumentModel()->UnitConverter()));
  TSize actualSize = CalculateActualSize(ADesiredSizeInTwips);
  if (actualSize != FPictureContainerRun->ActualSize())
    FPictureContainerRun->SetActualSizeWithoutHistory(actualSize);
  // A size the image reference asks for after loading wins over the one just calculated.
  if (FImage->IsLoaded() && FImage->ShouldSetDesiredSizeAfterLoad())
    FPictureContainerRun->SetActualSizeWithoutHistory(FImage->DesiredSizeAfterLoad());
  // Applied even when the size stayed the same, because the picture itself has changed.
  pieceTable->ApplyChangesCore(FPictureContainerRun->GetBatchUpdateChangeActions(), runIndex,
                               runIndex);
}

} // namespace zendrel
