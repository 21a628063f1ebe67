// The commands about one hyperlink field: open it (through the control,
// which lets its hyperlink-click handlers decide first) and remove it,
// keeping its result as plain text.
#pragma once

#include "engine/commands/FieldCommands.h"

namespace zendrel {

class TdxHyperlinkInfo;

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

// Follows a link: a web or mail address goes to the desktop; a local file
// opens only after the user agrees, never a program, with a relative path
// taken from the document's folder; an anchor alone selects its bookmark.
class TdxFollowHyperlinkCommand : public TdxHyperlinkFieldCommandBase {
  ZENDREL_COMMAND_CLASS(TdxFollowHyperlinkCommand, None, OpenHyperlink, u"")
  using TdxHyperlinkFieldCommandBase::TdxHyperlinkFieldCommandBase;

protected:
  void ExecuteCore() override;

private:
  void OpenAddress(const TdxHyperlinkInfo& AInfo);
  void GoToBookmark(const String& AName);
};

// The local file a link names, its "." and ".." steps resolved; relative
// paths start from the folder of ADocumentFileName. Empty when the address
// is no local path (another scheme) or relative without a document folder.
String ResolveHyperlinkFilePath(const String& AAddress, const String& ADocumentFileName);
// Whether a file of this name would run as a program when opened.
bool IsExecutableFileName(const String& APath);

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
