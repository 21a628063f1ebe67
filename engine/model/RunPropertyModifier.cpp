#include "engine/model/RunPropertyModifier.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/InputPosition.h"
#include "engine/model/SimplePieceTable.h"

namespace zendrel {

TdxDocumentHistory* RunHistory(const TdxTextRunBase* ARun) {
  TdxCustomDocumentModel* model = ARun->DocumentModel();
  if (!model || !model->History())
    RaiseInternalError();
  return model->History();
}

void FindModifierRunRange(TdxSimplePieceTable* APieceTable, int32_t ALogPositionStart,
                          int32_t ALength, int32_t& AFirstRunIndex, int32_t& ALastRunIndex) {
  if (!APieceTable)
    RaiseArgumentNil(u"APieceTable");
  std::unique_ptr<TdxRunInfo> info =
      APieceTable->FindRunInfo(ALogPositionStart, std::max(ALength, 1));
  AFirstRunIndex = info->Start().RunIndex();
  ALastRunIndex = std::max(info->End().RunIndex(), AFirstRunIndex);
}

TdxTextRunBase* ModifierRunAt(TdxSimplePieceTable* APieceTable, int32_t ARunIndex) {
  return APieceTable->Runs()->GetItem(ARunIndex);
}

// ---- Font ----

const TFont* TdxRunFontModifier::ValidateNewValue(const TFont* AValue) {
  if (!AValue)
    RaiseArgumentNil(u"AFont");
  FontToDoubleFontSize(*AValue);
  return AValue;
}

void TdxRunFontModifier::ModifyTextRun(TdxTextRunBase* ARun, int32_t) {
  TdxHistoryTransaction transaction(RunHistory(ARun));
  ApplyFontToCharacterProperties(ARun->CharacterProperties(), *FNewValue);
}

void TdxRunFontModifier::ModifyInputPositionCore(TdxInputPosition& APos) {
  ApplyFontToCharacterProperties(APos.CharacterFormatting(), *FNewValue);
}

// ---- Colours ----

void TdxRunForeColorModifier::ModifyTextRun(TdxTextRunBase* ARun, int32_t) {
  ARun->SetForeColor(FNewValue);
}

TdxAlphaColor TdxRunForeColorModifier::GetRunPropertyValue(TdxTextRunBase* ARun) {
  return ARun->ForeColor();
}

TdxAlphaColor TdxRunForeColorModifier::GetInputPositionPropertyValue(const TdxInputPosition& APos) {
  return APos.MergedCharacterFormatting()->ForeColor();
}

void TdxRunForeColorModifier::ModifyInputPositionCore(TdxInputPosition& APos) {
  APos.CharacterFormatting()->SetForeColor(FNewValue);
  APos.MergedCharacterFormatting()->SetForeColor(FNewValue);
}

void TdxRunBackColorModifier::ModifyTextRun(TdxTextRunBase* ARun, int32_t) {
  ARun->SetBackColor(FNewValue);
}

TdxAlphaColor TdxRunBackColorModifier::GetRunPropertyValue(TdxTextRunBase* ARun) {
  return ARun->BackColor();
}

TdxAlphaColor TdxRunBackColorModifier::GetInputPositionPropertyValue(const TdxInputPosition& APos) {
  return APos.MergedCharacterFormatting()->BackColor();
}

void TdxRunBackColorModifier::ModifyInputPositionCore(TdxInputPosition& APos) {
  APos.CharacterFormatting()->SetBackColor(FNewValue);
  APos.MergedCharacterFormatting()->SetBackColor(FNewValue);
}

// ---- Factories ----

std::unique_ptr<TdxRunFontModifier> CreateRunFontModifier(const TFont& AFont) {
  return Construct<TdxRunFontModifier>(&AFont);
}

std::unique_ptr<TdxRunForeColorModifier> CreateRunForeColorModifier(TdxAlphaColor AForeColor) {
  return Construct<TdxRunForeColorModifier>(AForeColor);
}

std::unique_ptr<TdxRunBackColorModifier> CreateRunBackColorModifier(TdxAlphaColor ABackColor) {
  return Construct<TdxRunBackColorModifier>(ABackColor);
}

} // namespace zendrel
