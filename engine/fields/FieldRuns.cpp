#include "engine/fields/FieldRuns.h"

#include "engine/core/Exceptions.h"
#include "engine/editing/DocumentModelCopyManager.h"

namespace zendrel {

namespace {

const TdxFieldMarkTexts CodeStartTexts{u"\u0013", u"{", u"{"};
const TdxFieldMarkTexts CodeEndTexts{u"\u0015", u"}", u"}"};
const TdxFieldMarkTexts ResultEndTexts{u"", u" ", u" "};

} // namespace

// ---- TdxFieldResultEndRun --------------------------------------------------------

const TdxFieldMarkTexts& TdxFieldResultEndRun::MarkTexts() const {
  return ResultEndTexts;
}

void TdxFieldResultEndRun::Measure(TdxBoxInfo*, TdxBoxMeasurer*) {
  RaiseInternalError();
}

void TdxFieldResultEndRun::CopyContent(TdxCustomDocumentModelCopyManager*) {
  // Inserting field marks comes with the piece table's field editing.
  RaiseNotImplemented(u"TdxFieldResultEndRun.CopyContent");
}

// ---- TdxFieldSymbolRun -----------------------------------------------------------

void TdxFieldSymbolRun::CopyContent(TdxCustomDocumentModelCopyManager*) {
  RaiseNotImplemented(u"TdxFieldSymbolRun.CopyContent");
}

// ---- Field code marks ------------------------------------------------------------

void TdxFieldCodeRunBase::CopyContent(TdxCustomDocumentModelCopyManager* ACopyManager) {
  const TdxDocumentModelPosition& position = ACopyManager->TargetPosition();
  InsertIntoPieceTable(ACopyManager->TargetPieceTable(), position.ParagraphIndex(),
                       position.LogPosition());
}

const TdxFieldMarkTexts& TdxFieldCodeStartRun::MarkTexts() const {
  return CodeStartTexts;
}

void TdxFieldCodeStartRun::InsertIntoPieceTable(TdxCustomPieceTable*, int32_t, int32_t) {
  RaiseNotImplemented(u"TdxFieldCodeStartRun.InsertIntoPieceTable");
}

const TdxFieldMarkTexts& TdxFieldCodeEndRun::MarkTexts() const {
  return CodeEndTexts;
}

void TdxFieldCodeEndRun::InsertIntoPieceTable(TdxCustomPieceTable*, int32_t, int32_t) {
  RaiseNotImplemented(u"TdxFieldCodeEndRun.InsertIntoPieceTable");
}

} // namespace zendrel
