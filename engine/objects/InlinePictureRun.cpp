#include "engine/objects/InlinePictureRun.h"

#include "engine/base/Exceptions.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/objects/OfficeImage.h"
#include "platform/Exceptions.h"

namespace zendrel {

namespace {

std::unique_ptr<TdxOfficeImageReference> CloneInto(TdxCustomDocumentModel* AModel,
                                                   const TdxOfficeImageReference* AImage) {
  if (!AImage)
    RaiseArgumentNil(u"image");
  auto* model = dynamic_cast<TdxSimpleDocumentModel*>(AModel);
  if (!model)
    RaiseInternalError();
  return AImage->Clone(model->ImageCache());
}

} // namespace

// ---- TdxInlinePictureRun ----

TdxInlinePictureRun::TdxInlinePictureRun(TdxParagraphBase* AParagraph,
                                         const TdxOfficeImageReference* AImage)
    : TdxTextRunBase(AParagraph, 0, 1) {
  FImage = CloneInto(DocumentModel(), AImage);
}

TdxInlinePictureRun::~TdxInlinePictureRun() = default;

TdxTextRunBase* TdxInlinePictureRun::Copy(TdxCustomDocumentModelCopyManager*) {
  RaiseNotImplemented(u"TdxInlinePictureRun.Copy");
}

void TdxInlinePictureRun::Measure(TdxBoxInfo*, TdxBoxMeasurer*) {
  RaiseNotImplemented(u"TdxInlinePictureRun.Measure");
}

// ---- TdxInlinePictureRunInsertedHistoryItem ----

TdxInlinePictureRunInsertedHistoryItem::~TdxInlinePictureRunInsertedHistoryItem() = default;

void TdxInlinePictureRunInsertedHistoryItem::SetImage(const TdxOfficeImageReference* AValue) {
  FImage = CloneInto(DocumentModel(), AValue);
}

std::unique_ptr<TdxTextRunBase>
TdxInlinePictureRunInsertedHistoryItem::CreatePictureRun(TdxSimpleParagraph* AParagraph,
                                                         const TdxOfficeImageReference* AImage) {
  return std::make_unique<TdxInlinePictureRun>(AParagraph, AImage);
}

std::unique_ptr<TdxTextRunBase>
TdxInlinePictureRunInsertedHistoryItem::CreateRun(TdxSimpleParagraph* AParagraph) {
  return CreatePictureRun(AParagraph, FImage.get());
}

void TdxInlinePictureRunInsertedHistoryItem::UpdateLastInsertedRunInfo(TdxSimpleDocumentModel*,
                                                                       TdxTextRunBase* ARun,
                                                                       int32_t ARunIndex) {
  TdxLastInsertedInlinePictureRunInfo* info = PieceTable()->LastInsertedInlinePictureRunInfo();
  info->SetRun(ARun);
  info->SetHistoryItem(this);
  info->SetRunIndex(ARunIndex);
}

// ---- TdxInlinePictureInserter ----

TdxInlinePictureInserter::TdxInlinePictureInserter(TdxSimplePieceTable* APieceTable,
                                                   const TdxOfficeImageReference* AImage)
    : TdxObjectInserter(APieceTable), FImage(CloneInto(APieceTable->DocumentModel(), AImage)) {
  SetTextLength(1);
}

TdxInlinePictureInserter::~TdxInlinePictureInserter() = default;

void TdxInlinePictureInserter::PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex,
                                             int32_t, bool AForceVisible) {
  auto item = std::make_unique<TdxInlinePictureRunInsertedHistoryItem>(PieceTable());
  item->SetImage(FImage.get());
  InsertSingleCharacterRun(std::move(item), AParagraph, ARunIndex, AForceVisible);
}

// ---- TdxSimplePieceTable ----

TdxTextRunBase* TdxSimplePieceTable::InsertInlineImageCore(int32_t AParagraphIndex,
                                                           int32_t ALogPosition,
                                                           const TdxOfficeImageReference* AImage,
                                                           bool AForceVisible) {
  // The inserter checks the picture before anything enters the buffer.
  TdxInlinePictureInserter inserter(this, AImage);
  CheckInsertPosition(AParagraphIndex, ALogPosition);
  TextBuffer()->Append(String(1, Char(0xFFFC)));
  const int32_t runIndex =
      InsertObjectCore(&inserter, AParagraphIndex, ALogPosition, AForceVisible);
  return Runs()->GetItem(runIndex);
}

} // namespace zendrel
