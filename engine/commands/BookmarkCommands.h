// The bookmark commands: create one over the selection (from the first
// range's start to the last range's end), select one, delete one, and the
// dialog that drives them.
#pragma once

#include "engine/commands/CommandStrings.h"
#include "engine/commands/RichEditSelectionCommand.h"

namespace zendrel {

class TdxBookmark;

class TdxCreateBookmarkCoreCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxCreateBookmarkCoreCommand, None, CreateBookmarkCore, u"")

public:
  TdxCreateBookmarkCoreCommand(IdxRichEditControl* AControl, int32_t APosition, int32_t ALength,
                               const String& AName)
      : TdxRichEditMenuItemSimpleCommand(AControl), FPosition(APosition), FLength(ALength),
        FBookmarkName(AName) {}

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  int32_t FPosition;
  int32_t FLength;
  String FBookmarkName;
};

class TdxCreateBookmarkCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxCreateBookmarkCommand, None, CreateBookmark, u"")

public:
  TdxCreateBookmarkCommand(IdxRichEditControl* AControl, const String& AName)
      : TdxRichEditMenuItemSimpleCommand(AControl), FBookmarkName(AName) {}

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  String FBookmarkName;
};

// Selects the bookmark in the active piece table (the caller activates its
// piece table first); the caret row lands at 30 % of the view's height.
class TdxSelectBookmarkCommand : public TdxRichEditSelectionCommand {
  ZENDREL_COMMAND_CLASS(TdxSelectBookmarkCommand, None, SelectBookmark, u"")

public:
  TdxSelectBookmarkCommand(IdxRichEditControl* AControl, TdxBookmark* ABookmark)
      : TdxRichEditSelectionCommand(AControl), FBookmark(ABookmark) {}
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return true; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  std::unique_ptr<TdxRichEditCommand> CreateEnsureVisibleCommand() override;
  void ChangeSelection(TdxSelection* ASelection) override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  TdxBookmark* FBookmark;
};

// Deleting a bookmark its piece table no longer holds raises the
// invalid-argument error for "Bookmark".
class TdxDeleteBookmarkCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxDeleteBookmarkCommand, None, DeleteBookmark, u"")

public:
  TdxDeleteBookmarkCommand(IdxRichEditControl* AControl, TdxBookmark* ABookmark)
      : TdxRichEditMenuItemSimpleCommand(AControl), FBookmark(ABookmark) {}

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  TdxBookmark* FBookmark;
};

class TdxShowBookmarkFormCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxShowBookmarkFormCommand, ShowBookmarkForm, Bookmark,
                        u"Actions\\Bookmark.png")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  bool ShowsModalDialog() const override { return true; }

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

class TdxCreateBookmarkContextMenuItemCommand : public TdxShowBookmarkFormCommand {
  ZENDREL_COMMAND_CLASS(TdxCreateBookmarkContextMenuItemCommand, CreateBookmark, Bookmark,
                        u"Actions\\Bookmark.png")
  using TdxShowBookmarkFormCommand::TdxShowBookmarkFormCommand;
};

} // namespace zendrel
