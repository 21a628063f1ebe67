// The opener a nested dialog keeps: the form that opened it, seen through
// the interface the commands declare.
#pragma once

#include "engine/commands/TabsFormCommandUIState.h"

namespace zendrel {

class TdxRichEditDialogFormBase;

// What a dialog hands a dialog it opens over itself (Paragraph to its
// Tabs): its unit converter and its window.
class TdxDialogFormOwner : public IdxFormOwner {
public:
  explicit TdxDialogFormOwner(TdxRichEditDialogFormBase* AForm) : FForm(AForm) {}
  TdxDocumentModelUnitConverter* GetUnitConverter() override;
  void Hide() override;
  void Show() override;
  void Close() override;

private:
  TdxRichEditDialogFormBase* FForm;
};

} // namespace zendrel
