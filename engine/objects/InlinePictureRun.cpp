/*
 * Implements the inline picture: a run of one character whose displayed size is its original size
 * times two percentage scales. An insertion starts in InsertInlineImageCore, which appends the
 * character and lets the inserter fill a history item; the item creates the run, and the inserter
 * then sets whatever properties still differ. Images are tied to the image cache of a model, so a
 * reference from another cache is cloned on the way in. While an image is still loading, a size
 * set by the user of the run is also left with the image, and a later change of a scale withdraws
 * it.
 */
#include "engine/objects/InlinePictureRun.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/ObjectMeasurer.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/options/CapabilitiesOptions.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

// Checks the image before the model, so a nil image raises the argument error whatever the model
// is. A model that is not a TdxSimpleDocumentModel has no image cache to offer and raises an
// internal error.
TdxImageCache* ImageCacheFor(TdxCustomDocumentModel* AModel,
                             const TdxOfficeImageReference* AImage) {
  if (!AImage)
    RaiseArgumentNil(u"image");
  auto* model = dynamic_cast<TdxSimpleDocumentModel*>(AModel);
  if (!model)
    RaiseInternalError();
  return model->ImageCache();
}

// Lets the run's constructor check the image inside its initialiser list, before the image content
// is built from it.
const TdxOfficeImageReference* NotNil(const TdxOfficeImageReference* AImage) {
  if (!AImage)
    RaiseArgumentNil(u"image");
  return AImage;
}

// Clones even when the image already belongs to the model's cache, unlike CloneFromOtherCache, so
// the caller gets a reference of its own in either case.
std::unique_ptr<TdxOfficeImageReference> CloneInto(TdxCustomDocumentModel* AModel,
                                                   const TdxOfficeImageReference* AImage) {
  return AImage->Clone(ImageCacheFor(AModel, AImage));
}

// A reference of another cache, cloned into the model's; nil for one of
// the model's own cache, which serves as it is.
std::unique_ptr<TdxOfficeImageReference>
CloneFromOtherCache(TdxCustomDocumentModel* AModel, const TdxOfficeImageReference* AImage) {
  TdxImageCache* cache = ImageCacheFor(AModel, AImage);
  if (AImage->Owner() == cache)
    return nullptr;
  return AImage->Clone(cache);
}

// Runs ABody inside one update of the model; the update is closed also when
// an exception passes.
template <class F>
void PictureInModelUpdate(TdxCustomDocumentModel* AModel, F&& ABody) {
  // Stands outside the try block: if opening the update fails, there is none to close.
  AModel->BeginUpdate();
  try {
    ABody();
  } catch (...) {
    AModel->EndUpdate();
    throw;
  }
  AModel->EndUpdate();
}

// Rounded and held in 32 bits: scales come from documents.
int32_t RoundScaled(int32_t ASize, float AScale) {
  // Computed in double, so the product cannot overflow: 2000000000 at 200 % is 4000000000 and is
  // then held at MaxInt. Ties go to the even number in the default rounding mode: 333 at 50 % is
  // 166.5 and gives 166.
  const double value = std::nearbyint(double(ASize) * AScale / 100.0);
  // Written as a negation so that NaN, which fails every comparison, ends here too and never
  // reaches the cast.
  if (!(value > double(MinInt)))
    return MinInt;
  return value < double(MaxInt) ? static_cast<int32_t>(value) : MaxInt;
}

} // namespace

// The percentage that turns AOriginal into AWanted, never below 1: 300 of 200 gives 150, while 1
// of 1000 would be 0.1 and gives 1. A wanted size of 0 or less means no wish and takes the
// default. An original below 1 counts as 1, which avoids a division by zero.
float CalculateInlinePictureScaleAxis(int32_t AWanted, int32_t AOriginal, float ADefaultScale) {
  float result = ADefaultScale;
  if (AWanted > 0)
    result = static_cast<float>(
        std::max(1.0, double(AWanted) * 100.0 / std::max(1.0, double(AOriginal))));
  return std::max(1.0f, result);
}

TSizeF CalculateInlinePictureScale(TSize AWanted, TSize AOriginal, float ADefaultScale) {
  return {CalculateInlinePictureScaleAxis(AWanted.cx, AOriginal.cx, ADefaultScale),
          CalculateInlinePictureScaleAxis(AWanted.cy, AOriginal.cy, ADefaultScale)};
}

// ---- TdxInlineObjectRun --------------------------------------------------------

TdxInlineObjectRun::TdxInlineObjectRun(TdxParagraphBase* AParagraph)
    : TdxTextRunBase(AParagraph, 0, 1) {}

// Keeps the fraction that ActualSize rounds away: a width of 333 at 50 % is 166.5 here.
TSizeF TdxInlineObjectRun::ActualSizeF() {
  TSize original = OriginalSize();
  return {float(double(original.cx) * ScaleX() / 100.0),
          float(double(original.cy) * ScaleY() / 100.0)};
}

TSize TdxInlineObjectRun::ActualSize() {
  TSize original = OriginalSize();
  return {RoundScaled(original.cx, ScaleX()), RoundScaled(original.cy, ScaleY())};
}

void TdxInlineObjectRun::SetActualSize(const TSize& AValue) {
  // Both scales change inside one update of the model, so a new size is not handled as two
  // separate changes.
  PictureInModelUpdate(DocumentModel(), [&] { SetActualSizeCore(AValue); });
}

void TdxInlineObjectRun::SetActualSizeCore(TSize AValue) {
  // Converts the size into scales; the original size itself stays. For an original of 200 x 200, a
  // wanted 100 x 50 gives 50 and 25 %.
  TSize original = OriginalSize();
  float scaleX = CalculateInlinePictureScaleAxis(AValue.cx, original.cx, 100);
  float scaleY = CalculateInlinePictureScaleAxis(AValue.cy, original.cy, 100);
  // An unchanged scale is not set again, so it causes no change of the properties. For a picture,
  // the setter would also withdraw the size waiting for the image to load.
  if (scaleX != ScaleX())
    SetScaleX(scaleX);
  if (scaleY != ScaleY())
    SetScaleY(scaleY);
}

// ---- TdxInlinePictureRun -------------------------------------------------------

TdxInlinePictureRun::TdxInlinePictureRun(TdxParagraphBase* AParagraph,
                                         const TdxOfficeImageReference* AImage)
    : TdxInlineObjectRun(AParagraph), FProperties(this), FImageContent(this, NotNil(AImage)) {}

TdxInlinePictureRun::~TdxInlinePictureRun() = default;

TdxOfficeImageReference* TdxInlinePictureRun::Image() const {
  return FImageContent.Image();
}

TSize TdxInlinePictureRun::OriginalSize() {
  return FImageContent.OriginalSize();
}

void TdxInlinePictureRun::SetOriginalSize(TSize AValue) {
  FImageContent.SetOriginalSize(AValue);
}

void TdxInlinePictureRun::SetScaleX(float AValue) {
  FProperties.SetScaleX(AValue);
  // While the image is loading, a size left by SetActualSize may still be waiting to be applied.
  // The scale set now is the newer wish, so the waiting size is dropped.
  if (!Image()->IsLoaded())
    Image()->SetShouldSetDesiredSizeAfterLoad(false);
}

void TdxInlinePictureRun::SetScaleY(float AValue) {
  FProperties.SetScaleY(AValue);
  if (!Image()->IsLoaded())
    Image()->SetShouldSetDesiredSizeAfterLoad(false);
}

void TdxInlinePictureRun::SetActualSize(const TSize& AValue) {
  TdxInlineObjectRun::SetActualSize(AValue);
  // Has to follow the base call: the scale setters run in there clear the flag that is set here.
  // The scales just computed rest on the original size known before loading, so the wanted size is
  // left with the image as well.
  if (!Image()->IsLoaded()) {
    Image()->SetDesiredSizeAfterLoad(AValue);
    Image()->SetShouldSetDesiredSizeAfterLoad(true);
  }
}

void TdxInlinePictureRun::SetActualSizeWithoutHistory(TSize AValue) {
  // An initialisation stores the new index without undo item or actions.
  FProperties.BeginInit();
  // An exception must not leave the holder in its initialisation, so it is cancelled before the
  // exception goes on. Unlike SetActualSize, this leaves no desired size with an image that is
  // still loading.
  try {
    SetActualSizeCore(AValue);
  } catch (...) {
    FProperties.CancelInit();
    throw;
  }
  FProperties.EndInit();
}

void TdxInlinePictureRun::SetLockAspectRatio(bool AValue) {
  // Setting the present value stops here and never reaches the holder; the shadow mode and the
  // sizing are treated alike.
  if (AValue != LockAspectRatio())
    FProperties.SetLockAspectRatio(AValue);
}

void TdxInlinePictureRun::SetResizingShadowDisplayMode(TdxResizingShadowDisplayMode AValue) {
  if (AValue != ResizingShadowDisplayMode())
    FProperties.SetResizingShadowDisplayMode(AValue);
}

void TdxInlinePictureRun::SetSizing(TdxImageSizeMode AValue) {
  if (AValue != Sizing())
    FProperties.SetSizing(AValue);
}

// Inserts a copy at the copy manager's target position and returns the run that now stands there.
// Without permission for inline pictures the result is a text run, so callers must not take it for
// a picture run.
TdxTextRunBase* TdxInlinePictureRun::Copy(TdxCustomDocumentModelCopyManager* ACopyManager) {
  if (!ACopyManager)
    RaiseArgumentNil(u"ACopyManager");
  auto target = dynamic_cast<TdxSimplePieceTable*>(ACopyManager->TargetPieceTable());
  if (!target)
    RaiseInternalError();
  const TdxDocumentModelPosition& position = ACopyManager->TargetPosition();
  TdxCustomDocumentCapabilitiesOptions* capabilities =
      ACopyManager->TargetModel()->DocumentCapabilities();
  if (!capabilities->InlinePicturesAllowed()) {
    // The copied text keeps its length.
    const int32_t runIndex = position.RunIndex();
    // The run index is taken before the insertion, because position is a reference to the
    // manager's own position and not a copy of it.
    target->InsertTextCore(position.ParagraphIndex(), position.LogPosition(), u" ", false);
    return target->Runs()->GetItem(runIndex);
  }
  // The scales of 100 are placeholders; the next statement replaces them with the source's, along
  // with the fill, sizing and other picture values. An image from another model's cache is cloned
  // by the inserter.
  auto result = static_cast<TdxInlinePictureRun*>(target->InsertInlineImageCore(
      position.ParagraphIndex(), position.LogPosition(), Image(), false, 100, 100));
  result->Properties()->CopyFrom(FProperties.Info());
  if (capabilities->CharacterFormattingAllowed())
    result->CharacterProperties()->CopyFrom(CharacterProperties()->Info());
  // A style index is valid in its own model only, so the copy manager supplies the one for the
  // target.
  if (capabilities->CharacterStyleAllowed())
    if (TdxCharacterStyle* style = CharacterStyle())
      result->SetCharacterStyleIndex(ACopyManager->CopiedStyleIndex(style));
  // The original size belongs to the image content, so copying the properties has not brought it
  // along.
  result->SetOriginalSize(OriginalSize());
  return result;
}

void TdxInlinePictureRun::Measure(TdxBoxInfo* ABoxInfo, IdxObjectMeasurer* AMeasurer) {
  // A picture is measured as a plain rectangle; no text or font takes part.
  AMeasurer->SetBoxInfoSize(ABoxInfo, AMeasurer->MeasureRectangularObject(GetRectangularObject()));
}

void TdxInlinePictureRun::Export(IdxSimpleDocumentModelExporter* AExporter) {
  // Blocks without a time limit until the image is loaded, so that the exporter does not meet a
  // half-loaded picture.
  Image()->EnsureLoadComplete(InfiniteTimeout);
  TdxInlineObjectRun::Export(AExporter);
}

void TdxInlinePictureRun::AfterRunInserted() {
  FImageContent.OnRunInserted();
}

void TdxInlinePictureRun::BeforeRunRemoved() {
  FImageContent.OnRunRemoved();
}

// True if at least one character property would show on a picture: hidden, an underline, a
// strikeout or a back colour. Each counts only when its option marks it as used and its value
// differs from the neutral one, so a used underline of type None does not count.
bool TdxInlinePictureRun::ShouldExportInlinePictureRunCharacterProperties(
    const TdxCharacterFormattingInfo& AInfo, const TdxCharacterFormattingOptions& AOptions) {
  using O = TdxRichEditUsedCharacterFormattingOption;
  return (AOptions.GetValue(O::UseHidden) && AInfo.Hidden()) ||
         (AOptions.GetValue(O::UseFontUnderlineType) &&
          AInfo.FontUnderlineType() != TdxRichEditUnderlineType::None) ||
         (AOptions.GetValue(O::UseFontStrikeoutType) &&
          AInfo.FontStrikeoutType() != TdxRichEditStrikeoutType::None) ||
         (AOptions.GetValue(O::UseBackColor) && AInfo.BackColor() != 0 &&
          AInfo.BackColor() != 0x00FFFFFF);
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxInlinePictureRun::CreateInlinePicturePropertiesChangedHistoryItem() {
  // Stores the run's index, not its address; GetRunProperties below gets from the run back to its
  // holder.
  return std::make_unique<TdxRunInlinePicturePropertiesChangedHistoryItem>(PieceTable(),
                                                                           GetRunIndex());
}

TdxIndexBasedObject*
TdxRunInlinePicturePropertiesChangedHistoryItem::GetRunProperties(TdxTextRunBase* ARun) const {
  // A run of another kind at this place means that the index and the history no longer match,
  // hence the internal error.
  auto* run = dynamic_cast<TdxInlinePictureRun*>(ARun);
  if (!run)
    RaiseInternalError();
  return run->Properties();
}

// ---- TdxInlinePictureRunInsertedHistoryItem ----

TdxInlinePictureRunInsertedHistoryItem::~TdxInlinePictureRunInsertedHistoryItem() = default;

void TdxInlinePictureRunInsertedHistoryItem::SetImage(const TdxOfficeImageReference* AValue) {
  // The item holds a reference of its own, so it does not depend on how long the inserter or its
  // caller keeps theirs.
  FImage = CloneInto(DocumentModel(), AValue);
}

std::unique_ptr<TdxTextRunBase>
TdxInlinePictureRunInsertedHistoryItem::CreatePictureRun(TdxSimpleParagraph* AParagraph,
                                                         const TdxOfficeImageReference* AImage) {
  auto run = std::make_unique<TdxInlinePictureRun>(AParagraph, AImage);
  // The scales are part of the new run, not a change of it.
  if (FScaleX != 100 || FScaleY != 100) {
    // A new holder already has 100 and 100 from the cache's default item, so only other scales
    // need this initialisation.
    TdxInlinePictureProperties* properties = run->Properties();
    properties->BeginInit();
    properties->SetScaleX(FScaleX);
    properties->SetScaleY(FScaleY);
    properties->EndInit();
  }
  run->ImageContent()->EnsureActualSize(FUseScreenDpi);
  return run;
}

std::unique_ptr<TdxTextRunBase>
TdxInlinePictureRunInsertedHistoryItem::CreateRun(TdxSimpleParagraph* AParagraph) {
  // SetImage has to come first: while FImage is nil, the run's constructor raises an argument
  // error.
  return CreatePictureRun(AParagraph, FImage.get());
}

void TdxInlinePictureRunInsertedHistoryItem::UpdateLastInsertedRunInfo(TdxSimpleDocumentModel*,
                                                                       TdxTextRunBase* ARun,
                                                                       int32_t ARunIndex) {
  // Run, item and index are replaced together, so the record describes a single insertion. It is
  // kept in the piece table of this item.
  TdxLastInsertedInlinePictureRunInfo* info = PieceTable()->LastInsertedInlinePictureRunInfo();
  info->SetRun(ARun);
  info->SetHistoryItem(this);
  info->SetRunIndex(ARunIndex);
}

// ---- TdxInlinePictureInserter ----

TdxInlinePictureInserter::TdxInlinePictureInserter(TdxSimplePieceTable* APieceTable,
                                                   const TdxOfficeImageReference* AImage,
                                                   float AScaleX, float AScaleY,
                                                   TdxAlphaColor AFillColor, bool AUseScreenDpi)
    : TdxObjectInserter(APieceTable),
      FOwnImage(CloneFromOtherCache(APieceTable->DocumentModel(), AImage)),
      FImage(FOwnImage ? FOwnImage.get() : AImage), FScaleX(AScaleX), FScaleY(AScaleY),
      FFillColor(AFillColor), FUseScreenDpi(AUseScreenDpi) {
  // Matches the single character that InsertInlineImageCore appends. If the image is already in
  // the model's cache, FImage points to the caller's reference, which must then outlive the
  // inserter; otherwise it points to the clone in FOwnImage, which therefore has to be initialised
  // first.
  SetTextLength(1);
}

TdxInlinePictureInserter::~TdxInlinePictureInserter() = default;

void TdxInlinePictureInserter::PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex,
                                             int32_t, bool AForceVisible) {
  // The item receives the image, the scales and the DPI choice but not the fill colour, which is
  // set on the finished run further down.
  auto item = std::make_unique<TdxInlinePictureRunInsertedHistoryItem>(PieceTable());
  item->SetImage(FImage);
  item->SetScales(FScaleX, FScaleY);
  item->SetUseScreenDpi(FUseScreenDpi);
  InsertSingleCharacterRun(std::move(item), AParagraph, ARunIndex, AForceVisible);
  // Insertion puts the new run at ARunIndex; the cast relies on the item having created a picture
  // run there.
  auto* run = static_cast<TdxInlinePictureRun*>(PieceTable()->Runs()->GetItem(ARunIndex));
  TdxInlinePictureProperties* properties = run->PictureProperties();
  // One change of the properties for the three values; none when the new
  // run has them already (its scales come with it from the history item, and
  // the fill colour is mostly the empty one it starts with).
  if (properties->ScaleX() != FScaleX || properties->ScaleY() != FScaleY ||
      properties->FillColor() != FFillColor) {
    properties->BeginUpdate();
    // Closes the batch also when one of the setters raises.
    ScopeClose endUpdate([properties] { properties->EndUpdate(); });
    properties->SetScaleX(FScaleX);
    properties->SetScaleY(FScaleY);
    properties->SetFillColor(FFillColor);
  }
}

// ---- TdxSimplePieceTable ----

TdxTextRunBase* TdxSimplePieceTable::InsertInlineImageCore(int32_t AParagraphIndex,
                                                           int32_t ALogPosition,
                                                           const TdxOfficeImageReference* AImage,
                                                           bool AForceVisible, float AScaleX,
                                                           float AScaleY, TdxAlphaColor AFillColor,
                                                           bool AUseScreenDpi) {
  // The inserter checks the picture before anything enters the buffer.
  TdxInlinePictureInserter inserter(this, AImage, AScaleX, AScaleY, AFillColor, AUseScreenDpi);
  // An invalid position raises here, while the text buffer is still unchanged.
  CheckInsertPosition(AParagraphIndex, ALogPosition);
  // One character for a run of length 1. It has to be in the buffer before InsertObjectCore
  // creates the run that stands for it.
  TextBuffer()->Append(String(1, Char(0xFFFC)));
  const int32_t runIndex =
      InsertObjectCore(&inserter, AParagraphIndex, ALogPosition, AForceVisible);
  return Runs()->GetItem(runIndex);
}

} // namespace zendrel
