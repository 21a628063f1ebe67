/*
 * Defines how field marks and symbol results read as text and how they are copied to another piece
 * table. Copying takes two steps: CopyContent inserts a run of the same kind at the copy manager's
 * target position, then CopyFormattingTo gives the inserted run its character formatting. The
 * insertion must therefore succeed before the formatting runs. Targets that are not a
 * TdxSimplePieceTable raise the internal error.
 */
#include "engine/fields/FieldRuns.h"

#include "engine/base/Exceptions.h"
#include "engine/base/RememberedCast.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/options/NotificationOptions.h"

namespace zendrel {

namespace {

// The order in each entry is plain text, text with marks, field-code text. MarkTexts hands out
// references to these constants, so they must live as long as the program.
const TdxFieldMarkTexts CodeStartTexts{u"\u0013", u"{", u"{"};
const TdxFieldMarkTexts CodeEndTexts{u"\u0015", u"}", u"}"};
const TdxFieldMarkTexts ResultEndTexts{u"", u" ", u" "};

// Marks go only into piece tables that keep fields.
TdxSimplePieceTable* TargetOf(TdxCustomPieceTable* APieceTable) {
  auto* result = RememberedCast<TdxSimplePieceTable>(APieceTable);
  if (!result)
    RaiseInternalError();
  return result;
}

} // namespace

// ---- TdxFieldResultEndRun --------------------------------------------------------

const TdxFieldMarkTexts& TdxFieldResultEndRun::MarkTexts() const {
  return ResultEndTexts;
}

void TdxFieldResultEndRun::Measure(TdxBoxInfo*, IdxObjectMeasurer*) {
  RaiseInternalError();
}

void TdxFieldResultEndRun::CopyContent(TdxCustomDocumentModelCopyManager* ACopyManager) {
  const TdxDocumentModelPosition& position = ACopyManager->TargetPosition();
  TargetOf(ACopyManager->TargetPieceTable())
      ->InsertFieldResultEndRunCore(position.ParagraphIndex(), position.LogPosition(), false);
}

void TdxFieldResultEndRun::CopyFormattingTo(TdxTextRunBase* ATarget,
                                            TdxCustomDocumentModelCopyManager* ACopyManager) {
  // Properties and style are gated separately, so a target may accept one without the other. A
  // target model without capabilities options gets neither.
  TdxCustomDocumentCapabilitiesOptions* capabilities =
      ACopyManager->TargetModel()->DocumentCapabilities();
  if (!capabilities)
    return;
  if (capabilities->CharacterFormattingAllowed())
    ATarget->CharacterProperties()->CopyFrom(CharacterProperties()->Info());
  if (capabilities->CharacterStyleAllowed()) {
    TdxCharacterStyle* style = CharacterStyle();
    if (!style)
      RaiseInternalError();
    // The index comes from the copy manager, which is given the style itself; this run's own index
    // is not passed on to the target.
    ATarget->SetCharacterStyleIndex(ACopyManager->CopiedStyleIndex(style));
  }
}

// ---- TdxFieldSymbolRun -----------------------------------------------------------

void TdxFieldSymbolRun::CopyContent(TdxCustomDocumentModelCopyManager* ACopyManager) {
  // The text is read through the source piece table's buffer, since the run is given that buffer
  // to look up its character. Anything but exactly one character raises, because only text[0] is
  // passed on.
  const String text = GetNonEmptyText(*ACopyManager->SourcePieceTable()->TextBuffer());
  if (text.size() != 1)
    RaiseInternalError();
  TdxSimplePieceTable* target = TargetOf(ACopyManager->TargetPieceTable());
  // Must be read before the insertion: an unchanged count afterwards is the only sign here that
  // nothing was inserted.
  const int32_t runCount = target->Runs()->Count();
  target->InsertFieldSymbolResult(ACopyManager->TargetPosition().LogPosition(), text[0]);
  // A piece table that cannot insert symbol results: the formatting step
  // would otherwise land on whatever run stands at the target.
  if (target->Runs()->Count() == runCount)
    RaiseNotImplemented(u"InsertFieldSymbolResult");
}

void TdxFieldSymbolRun::CopyFormattingTo(TdxTextRunBase* ATarget,
                                         TdxCustomDocumentModelCopyManager* ACopyManager) {
  ATarget->CopyCharacterPropertiesFrom(ACopyManager, this);
}

// ---- Field code marks ------------------------------------------------------------

void TdxFieldCodeRunBase::CopyContent(TdxCustomDocumentModelCopyManager* ACopyManager) {
  const TdxDocumentModelPosition& position = ACopyManager->TargetPosition();
  InsertIntoPieceTable(ACopyManager->TargetPieceTable(), position.ParagraphIndex(),
                       position.LogPosition());
}

void TdxFieldCodeRunBase::CopyFormattingTo(TdxTextRunBase* ATarget,
                                           TdxCustomDocumentModelCopyManager* ACopyManager) {
  ATarget->CopyCharacterPropertiesFrom(ACopyManager, this);
}

const TdxFieldMarkTexts& TdxFieldCodeStartRun::MarkTexts() const {
  return CodeStartTexts;
}

// Callable directly as well as through CopyContent; either way TargetOf checks the piece table
// before anything is inserted.
void TdxFieldCodeStartRun::InsertIntoPieceTable(TdxCustomPieceTable* APieceTable,
                                                int32_t AParagraphIndex, int32_t ALogPosition) {
  TargetOf(APieceTable)->InsertFieldCodeStartRunCore(AParagraphIndex, ALogPosition, false);
}

const TdxFieldMarkTexts& TdxFieldCodeEndRun::MarkTexts() const {
  return CodeEndTexts;
}

// Inserts just the closing mark. The start mark and the result end mark are separate runs with
// insertions of their own, so copying a whole field means copying each of them.
void TdxFieldCodeEndRun::InsertIntoPieceTable(TdxCustomPieceTable* APieceTable,
                                              int32_t AParagraphIndex, int32_t ALogPosition) {
  TargetOf(APieceTable)->InsertFieldCodeEndRunCore(AParagraphIndex, ALogPosition, false);
}

} // namespace zendrel
