/*
 * Builds the working copy that a style dialog edits, for either a paragraph or a character style.
 * Each constructor goes through the setter of its kind, and both setters first clear the source
 * and the copy of both kinds, so at most one kind is set at a time. A null style leaves the object
 * with neither.
 */
#include "engine/control/dialogs/FormControllerParameters.h"

#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"

namespace zendrel {

TdxEditStyleFormControllerParameters::TdxEditStyleFormControllerParameters(
    IdxRichEditControl* AControl, TdxParagraphStyle* AParagraphSourceStyle, int32_t AIndex)
    : TdxFormControllerParameters(AControl), FParagraphIndex(AIndex) {
  SetParagraphSourceStyle(AParagraphSourceStyle);
}

TdxEditStyleFormControllerParameters::TdxEditStyleFormControllerParameters(
    IdxRichEditControl* AControl, TdxCharacterStyle* ACharacterSourceStyle, int32_t AIndex)
    : TdxFormControllerParameters(AControl), FParagraphIndex(AIndex) {
  SetCharacterSourceStyle(ACharacterSourceStyle);
}

// Starting again from the style already set also discards its edited copy, since nothing here
// compares AValue with the current source.
void TdxEditStyleFormControllerParameters::SetParagraphSourceStyle(TdxParagraphStyle* AValue) {
  FCharacterSourceStyle = nullptr;
  FTargetCharacterStyle.reset();
  FTargetParagraphStyle.reset();
  FParagraphSourceStyle = AValue;
  if (!AValue)
    return;
  FTargetParagraphStyle = std::make_unique<TdxParagraphStyle>(
      AValue->DocumentModel(), AValue->Parent(), AValue->StyleName());
  FTargetParagraphStyle->CopyProperties(AValue);
  FTargetParagraphStyle->Tabs()->SetTabs(*AValue->Tabs()->GetTabs());
  FTargetParagraphStyle->SetNextParagraphStyleCore(AValue->NextParagraphStyle());
}

void TdxEditStyleFormControllerParameters::SetCharacterSourceStyle(TdxCharacterStyle* AValue) {
  FParagraphSourceStyle = nullptr;
  FTargetParagraphStyle.reset();
  FTargetCharacterStyle.reset();
  FCharacterSourceStyle = AValue;
  if (!AValue)
    return;
  FTargetCharacterStyle = std::make_unique<TdxCharacterStyle>(
      AValue->DocumentModel(), AValue->Parent(), AValue->StyleName());
  FTargetCharacterStyle->CopyProperties(AValue);
}

// Defined here, where the style headers are included, because destroying the unique_ptr members
// needs the complete style types.
TdxEditStyleFormControllerParameters::~TdxEditStyleFormControllerParameters() = default;

} // namespace zendrel
