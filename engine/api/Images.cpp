/*
 * Exposes the pictures of a sub-document without caching any of them: the collection walks the
 * runs on each call, and an image object finds its run again through its range on each use.
 * PictureRun is the gate for the size, scale and content members, raising the deleted-picture
 * error when the range no longer covers a picture. Count and GetItem share one walk,
 * ForEachImageRun, so they agree on order and on which runs qualify. Insert adds a picture to the
 * model first and then builds the image object from the run found at that position.
 */
#include "engine/api/Images.h"

#include <algorithm>
#include <memory>

#include "engine/api/ApiObject.h"
#include "engine/api/Positions.h"
#include "engine/api/SubDocument.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// Null for a run that is neither an inline picture nor a floating object with picture content.
TdxOfficeImageReference* ImageOf(TdxRunBase* ARun) {
  if (auto* inlinePicture = dynamic_cast<TdxInlinePictureRun*>(ARun))
    return inlinePicture->Image();
  auto* anchor = dynamic_cast<TdxFloatingObjectAnchorRun*>(ARun);
  auto* content =
      anchor ? dynamic_cast<TdxPictureFloatingObjectContent*>(anchor->Content()) : nullptr;
  return content ? content->Image() : nullptr;
}

} // namespace

bool TdxNativeDocumentImage::CanCreateImage(TdxRunBase* ARun) {
  if (dynamic_cast<TdxInlinePictureRun*>(ARun))
    return true;
  auto* anchor = dynamic_cast<TdxFloatingObjectAnchorRun*>(ARun);
  return anchor && dynamic_cast<TdxPictureFloatingObjectContent*>(anchor->Content());
}

// The run index is used just once, to place a one-character range; later edits can renumber runs,
// so the index itself is not kept.
TdxNativeDocumentImage::TdxNativeDocumentImage(TdxNativeSubDocument* ADocument, int32_t ARunIndex)
    : FDocument(ADocument),
      FRange(ADocument->CreateRangeCore(ADocument->PieceTable()->GetRunLogPosition(ARunIndex), 1)) {
}

TdxRunBase* TdxNativeDocumentImage::PictureRun() const {
  FDocument->CheckValid();
  auto* range = NativeObjectOf<TdxNativeDocumentRange>(FRange);
  const int32_t start = range->NormalizedStart()->LogPosition();
  TdxPieceTable* pieceTable = FDocument->PieceTable();
  // Three conditions must hold before the run is looked up: the position belongs to the
  // sub-document's current generation, the range is still exactly one character long, and it
  // starts within the document. The run found there must then still be a picture, as other content
  // may now occupy the place.
  if (range->NormalizedStart()->Generation() == FDocument->Generation() &&
      range->NormalizedEnd()->LogPosition() - start == 1 &&
      start <= pieceTable->DocumentEndLogPosition()) {
    TdxRunInfo info(pieceTable);
    pieceTable->CalculateRunInfoStart(start, info);
    TdxRunBase* run = pieceTable->Runs()->GetItem(info.Start().RunIndex());
    if (CanCreateImage(run))
      return run;
  }
  RaiseInvalidOperation(GetResString(sdxRichEditExceptionUseDeletedPictureError));
}

IdxPictureContainerRun* TdxNativeDocumentImage::PictureContainer() const {
  return dynamic_cast<IdxPictureContainerRun*>(PictureRun());
}

bool TdxNativeDocumentImage::LockAspectRatio() {
  return PictureContainer()->GetLockAspectRatio();
}

void TdxNativeDocumentImage::SetLockAspectRatio(bool AValue) {
  PictureContainer()->SetLockAspectRatio(AValue);
}

TSizeF TdxNativeDocumentImage::OriginalSize() {
  const TSize size = dynamic_cast<IdxRectangularScalableObject*>(PictureRun())->OriginalSize();
  return {FDocument->ModelUnitsToUnits(size.cx), FDocument->ModelUnitsToUnits(size.cy)};
}

TSizeF TdxNativeDocumentImage::Size() {
  const TSizeF size = PictureContainer()->ActualSizeF();
  return {FDocument->ModelUnitsToUnitsF(size.cx), FDocument->ModelUnitsToUnitsF(size.cy)};
}

void TdxNativeDocumentImage::SetSize(const TSizeF& AValue) {
  IdxPictureContainerRun* run = PictureContainer();
  // Each side is at least one model unit, so a width of 0 becomes 1 rather than an empty picture.
  run->SetActualSize({std::max(1, FDocument->UnitsToModelUnits(AValue.cx, u"Width")),
                      std::max(1, FDocument->UnitsToModelUnits(AValue.cy, u"Height"))});
}

float TdxNativeDocumentImage::ScaleX() {
  // The run keeps scales in percent while the API uses factors: 150 reads as 1.5, and setting 0.5
  // stores 50.
  return PictureContainer()->ScaleX() / 100.0f;
}

float TdxNativeDocumentImage::ScaleY() {
  return PictureContainer()->ScaleY() / 100.0f;
}

void TdxNativeDocumentImage::SetScaleX(float AValue) {
  dynamic_cast<IdxRectangularScalableObject*>(PictureRun())->SetScaleX(AValue * 100.0f);
}

void TdxNativeDocumentImage::SetScaleY(float AValue) {
  dynamic_cast<IdxRectangularScalableObject*>(PictureRun())->SetScaleY(AValue * 100.0f);
}

TdxOfficeImage* TdxNativeDocumentImage::Image() {
  TdxOfficeImageReference* reference = ImageOf(PictureRun());
  if (!reference)
    return nullptr;
  TdxOfficeImage* image = reference->Image();
  // Blocks until the image has finished loading, with no time limit, so Uri and SetUri wait as
  // well.
  image->EnsureLoadComplete(InfiniteTimeout);
  return image;
}

String TdxNativeDocumentImage::Uri() {
  TdxOfficeImage* image = Image();
  return image ? image->Uri() : String();
}

void TdxNativeDocumentImage::SetUri(const String& AValue) {
  if (TdxOfficeImage* image = Image())
    image->SetUri(AValue);
}

// ---- The collection -------------------------------------------------------------------

template <class TVisit>
void TdxNativeDocumentImageCollection::ForEachImageRun(TVisit AVisit) {
  Document()->CheckValid();
  TdxPieceTable* pieceTable = Document()->PieceTable();
  int32_t from = 0;
  // The upper bound is exclusive, hence the added 1: with the document end at 10, to is 11 and a
  // run at position 10 is still visited.
  int32_t to = pieceTable->DocumentEndLogPosition() + 1;
  if (FRange) {
    // The stored range is checked again on every walk, since it may have become invalid after the
    // collection was made.
    TdxNativeDocumentRange* range = Document()->CheckDocumentRange(FRange.Get());
    from = range->NormalizedStart()->LogPosition();
    to = range->NormalizedEnd()->LogPosition();
  }
  TdxRunCollection* runs = pieceTable->Runs();
  for (int32_t i = 0; i < runs->Count(); ++i) {
    if (!TdxNativeDocumentImage::CanCreateImage(runs->GetItem(i)))
      continue;
    const int32_t position = pieceTable->GetRunLogPosition(i);
    // AVisit runs only for pictures inside the bounds, so visitors can count calls. With a range
    // from 3 to 5, pictures at 3 and 4 are visited and one at 5 is not.
    if (position >= from && position < to && !AVisit(i))
      return;
  }
}

int32_t TdxNativeDocumentImageCollection::Count() {
  int32_t count = 0;
  ForEachImageRun([&](int32_t) {
    ++count;
    return true;
  });
  return count;
}

IntfPtr<IdxRichEditDocumentImage> TdxNativeDocumentImageCollection::GetItem(int32_t AIndex) {
  int32_t runIndex = -1;
  int32_t seen = 0;
  ForEachImageRun([&](int32_t ARunIndex) {
    // Counts pictures, not runs: for AIndex 2 the first two visits continue and the third stores
    // its run index and stops. A negative or too large index matches nothing and gives nil.
    if (seen++ != AIndex)
      return true;
    runIndex = ARunIndex;
    return false;
  });
  if (runIndex < 0)
    return nullptr;
  return IntfPtr<IdxRichEditDocumentImage>(new TdxNativeDocumentImage(Document(), runIndex));
}

IntfPtr<IdxRichEditReadOnlyDocumentImageCollection>
TdxNativeDocumentImageCollection::Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  // Checked here so that a bad range fails at this call and not at the first use of the result.
  Document()->CheckDocumentRange(ARange.Get());
  return IntfPtr<IdxRichEditReadOnlyDocumentImageCollection>(
      new TdxNativeDocumentImageCollection(Document(), ARange));
}

IntfPtr<IdxRichEditDocumentImage>
TdxNativeDocumentImageCollection::Insert(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                         const Bitmap& AImage) {
  // The position is checked before the bitmap, so an invalid position raises even when the bitmap
  // is empty and nothing would be inserted.
  TdxNativeDocumentPosition* position = Document()->CheckDocumentPosition(APos.Get());
  if (AImage.Width() <= 0)
    return nullptr;
  // The bitmap reaches the model as an encoded PNG stream, the form from which CreateImage builds
  // an office image.
  MemoryStream stream(AImage.Encode(ImageEncoding::Png));
  std::unique_ptr<TdxOfficeImage> image = TdxOfficeImage::CreateImage(stream);
  if (!image)
    return nullptr;
  const int32_t logPosition = Document()->NormalizeLogPosition(position->LogPosition());
  TdxPieceTable* pieceTable = Document()->PieceTable();
  {
    // The inner block ends the model update before the run lookup below, and also on the early
    // return when nothing was inserted.
    TdxModelUpdateScope update(Document()->DocumentModel());
    if (!pieceTable->InsertInlinePicture(logPosition, image, 100, 100, false))
      return nullptr;
  }
  // The run is looked up after the insertion, because inserting changes the run list and an index
  // taken earlier could name another run.
  TdxRunInfo info(pieceTable);
  pieceTable->CalculateRunInfoStart(logPosition, info);
  return IntfPtr<IdxRichEditDocumentImage>(
      new TdxNativeDocumentImage(Document(), info.Start().RunIndex()));
}

IntfPtr<IdxRichEditDocumentImage> TdxNativeDocumentImageCollection::Append(const Bitmap& AImage) {
  Document()->CheckValid();
  return Insert(Document()->Range()->End(), AImage);
}

} // namespace zendrel
