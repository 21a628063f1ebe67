// The commands about one hyperlink field: open it (through the control,
// which lets its hyperlink-click handlers decide first) and remove it,
// keeping its result as plain text.
#pragma once

#include "engine/commands/FieldCommands.h"

namespace zendrel {

// A field command whose field is a hyperlink: the one given (anything else
// is refused), the one at the caret, or the only one of the selection.
class TdxHyperlinkFieldCommandBase : public TdxFieldBasedRichEditMenuItemSimpleCommand {
public:
  explicit TdxHyperlinkFieldCommandBase(IdxRichEditControl* AControl, TdxField* AField = nullptr);

protected:
  bool FindField() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  // The selection holds one hyperlink field a user can reach.
  bool HasSingleHyperlink();
};

class TdxOpenHyperlinkCommand : public TdxHyperlinkFieldCommandBase {
  ZENDREL_COMMAND_CLASS(TdxOpenHyperlinkCommand, OpenHyperlink, OpenHyperlink, u"")
  using TdxHyperlinkFieldCommandBase::TdxHyperlinkFieldCommandBase;

protected:
  void ExecuteCore() override;
};

class TdxModifyHyperlinkCommandBase : public TdxHyperlinkFieldCommandBase {
public:
  using TdxHyperlinkFieldCommandBase::TdxHyperlinkFieldCommandBase;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

class TdxRemoveHyperlinkFieldCommand : public TdxModifyHyperlinkCommandBase {
  ZENDREL_COMMAND_CLASS(TdxRemoveHyperlinkFieldCommand, RemoveHyperlink, RemoveHyperlink,
                        u"SpreadSheet\\DeleteHyperlink.png")
  using TdxModifyHyperlinkCommandBase::TdxModifyHyperlinkCommandBase;

protected:
  void ExecuteCore() override;
};

} // namespace zendrel
