/*
 * Links the open scopes of a thread from the innermost outwards, so that Defer can find the one of
 * a given model. A closing scope hands its flags to an outer scope of the same model or, without
 * one, does the gathered reset itself. Scopes must therefore close in the reverse order of their
 * opening.
 */
#include "engine/model/FormattingCacheResetScope.h"

#include "engine/model/DocumentModelBase.h"
#include "engine/model/SimpleDocumentModel.h"

namespace zendrel {

namespace {

// The innermost open scope of this thread; the model's own edits run on one
// thread.
thread_local TdxFormattingCacheResetScope* GInnermostCacheResetScope = nullptr;

} // namespace

TdxFormattingCacheResetScope::TdxFormattingCacheResetScope(TdxSimpleDocumentModel* AModel)
    : FModel(AModel), FOuter(GInnermostCacheResetScope) {
  GInnermostCacheResetScope = this;
}

TdxFormattingCacheResetScope::~TdxFormattingCacheResetScope() {
  // Unlinked first, so a Defer call made during the reset below can't find the scope that is
  // ending.
  GInnermostCacheResetScope = FOuter;
  for (TdxFormattingCacheResetScope* outer = FOuter; outer; outer = outer->FOuter)
    if (outer->FModel == FModel) {
      outer->FCharacter = outer->FCharacter || FCharacter;
      outer->FParagraph = outer->FParagraph || FParagraph;
      return;
    }
  using T = TdxResetFormattingCacheType;
  if (FCharacter && FParagraph)
    FModel->ResetDocumentFormattingCaches(T::All);
  else if (FCharacter)
    FModel->ResetDocumentFormattingCaches(T::Character);
  else if (FParagraph)
    FModel->ResetDocumentFormattingCaches(T::Paragraph);
}

bool TdxFormattingCacheResetScope::Defer(const TdxSimpleDocumentModel* AModel,
                                         TdxResetFormattingCacheType AType) {
  for (TdxFormattingCacheResetScope* scope = GInnermostCacheResetScope; scope;
       scope = scope->FOuter)
    if (scope->FModel == AModel) {
      // The two tests are not exclusive: All passes both and sets both flags.
      if (AType != TdxResetFormattingCacheType::Paragraph)
        scope->FCharacter = true;
      if (AType != TdxResetFormattingCacheType::Character)
        scope->FParagraph = true;
      return true;
    }
  return false;
}

} // namespace zendrel
