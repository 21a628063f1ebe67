/*
 * Prepares the data of a style-editing form: the constructor keeps the source style it is given
 * and builds a target style of the same kind from it, so edits can be made on the target while the
 * source stays as it was. The paragraph constructor also carries over the tabs and the next style.
 * One object serves one kind of style, and the target pointer of the other kind stays null.
 */
#include "engine/control/FormControllerParameters.h"

#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"

namespace zendrel {

TdxEditStyleFormControllerParameters::TdxEditStyleFormControllerParameters(
    IdxRichEditControl* AControl, TdxParagraphStyle* AParagraphSourceStyle, int32_t AIndex)
    : TdxFormControllerParameters(AControl), FParagraphSourceStyle(AParagraphSourceStyle),
      FParagraphIndex(AIndex) {
  // Without a source the target stays null as well, so a reader of the target has to allow for
  // that.
  if (!AParagraphSourceStyle)
    return;
  FTargetParagraphStyle = std::make_unique<TdxParagraphStyle>(
      AParagraphSourceStyle->DocumentModel(), AParagraphSourceStyle->Parent(),
      AParagraphSourceStyle->StyleName());
  FTargetParagraphStyle->CopyProperties(AParagraphSourceStyle);
  // Tabs and the next style have calls of their own, made after CopyProperties.
  FTargetParagraphStyle->Tabs()->SetTabs(*AParagraphSourceStyle->Tabs()->GetTabs());
  FTargetParagraphStyle->SetNextParagraphStyleCore(AParagraphSourceStyle->NextParagraphStyle());
}

TdxEditStyleFormControllerParameters::TdxEditStyleFormControllerParameters(
    IdxRichEditControl* AControl, TdxCharacterStyle* ACharacterSourceStyle, int32_t AIndex)
    : TdxFormControllerParameters(AControl), FCharacterSourceStyle(ACharacterSourceStyle),
      FParagraphIndex(AIndex) {
  if (!ACharacterSourceStyle)
    return;
  FTargetCharacterStyle = std::make_unique<TdxCharacterStyle>(
      ACharacterSourceStyle->DocumentModel(), ACharacterSourceStyle->Parent(),
      ACharacterSourceStyle->StyleName());
  FTargetCharacterStyle->CopyProperties(ACharacterSourceStyle);
}

TdxEditStyleFormControllerParameters::~TdxEditStyleFormControllerParameters() = default;

} // namespace zendrel
