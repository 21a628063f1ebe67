// Find, find next, replace and replace all. What to look for is the
// model's search parameters; what survives between clicks (how far the
// search has come, the selection it began with, the counters) is the
// model's search context; the matches come from the text search provider.
// Each search command is a list of small steps run in order, every step
// judged just before its turn: so a find that ends the search restores the
// selection it began with in the same click. At the end of a pass the
// inner control raises its search-complete event, whose handler (the find
// dialog's) may ask for another pass.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/commands/CommandStrings.h"
#include "engine/commands/MultiCommand.h"
#include "engine/commands/RichEditSelectionCommand.h"

namespace zendrel {

class TdxRunInfo;
class TdxSearchParameters;
class TdxSearchContext;
class TdxTextSearchProvider;
enum class TdxSearchAction : uint8_t;
enum class TdxRichEditSearchDirection : uint8_t;

// ---- The steps --------------------------------------------------------------

// The settings the three selection steps share: the range they set stays
// selected as it is, with the caret at its end.
class TdxSearchSelectionCoreCommandBase : public TdxRichEditSelectionCommand {
public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return true; }
  bool ExtendsSelection() const override { return true; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

  // Never shown to the user.
  static String GetMenuCaption() { return u"InternalError"; }
  static String GetDescription() { return u"InternalError"; }
  String GetObjectMenuCaption() override { return GetMenuCaption(); }
  String GetObjectDescription() override { return GetDescription(); }

protected:
  // A match that ends at a paragraph's end is not widened over its mark.
  int32_t AdjustStartToParagraphMark(TdxSelection* ASelection, int32_t ALogPosition) override;
  int32_t AdjustEndToParagraphMark(TdxSelection* ASelection, int32_t ALogPosition) override;
  TdxSearchParameters* SearchParameters() const;
  TdxSearchContext* SearchContext() const;
};

// Selects the next match; when the provider has none, raises the
// search-complete event and searches again while its handler asks to.
class TdxFindAndSelectCoreCommandBase : public TdxSearchSelectionCoreCommandBase {
public:
  using TdxSearchSelectionCoreCommandBase::TdxSearchSelectionCoreCommandBase;

protected:
  // The next match, or null.
  virtual std::unique_ptr<TdxRunInfo> FindNextMatch();
  virtual std::unique_ptr<TdxTextSearchProvider> CreateSearchProvider() = 0;
  void ChangeSelection(TdxSelection* ASelection) override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

class TdxFindAndSelectForwardCoreCommand : public TdxFindAndSelectCoreCommandBase {
public:
  using TdxFindAndSelectCoreCommandBase::TdxFindAndSelectCoreCommandBase;

protected:
  std::unique_ptr<TdxTextSearchProvider> CreateSearchProvider() override;
};

class TdxFindAndSelectBackwardCoreCommand : public TdxFindAndSelectCoreCommandBase {
public:
  using TdxFindAndSelectCoreCommandBase::TdxFindAndSelectCoreCommandBase;

protected:
  std::unique_ptr<TdxTextSearchProvider> CreateSearchProvider() override;
};

// Once the search is finished: back to the selection it began with.
class TdxEndSearchCoreCommand : public TdxSearchSelectionCoreCommandBase {
public:
  using TdxSearchSelectionCoreCommandBase::TdxSearchSelectionCoreCommandBase;

protected:
  void ChangeSelection(TdxSelection* ASelection) override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// Replace all starts at the selection's end.
class TdxBeginReplaceAllCoreCommand : public TdxSearchSelectionCoreCommandBase {
public:
  using TdxSearchSelectionCoreCommandBase::TdxSearchSelectionCoreCommandBase;
  bool KeepsCaretColumn() const override { return true; }

protected:
  void ChangeSelection(TdxSelection* ASelection) override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// Replaces the selected match (or, before any search, a selection that is
// the search string in any letter case) with the replace string.
class TdxReplaceCoreCommand : public TdxRichEditMenuItemSimpleCommand {
public:
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  static String GetMenuCaption() { return u"InternalError"; }
  static String GetDescription() { return u"InternalError"; }
  String GetObjectMenuCaption() override { return GetMenuCaption(); }
  String GetObjectDescription() override { return GetDescription(); }

  virtual bool CanReplace();
  // Replaces ALength characters at ALogPosition: the replace string, its
  // group references expanded after a regular-expression match.
  virtual void ReplaceRange(int32_t ALogPosition, int32_t ALength);

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  // The selection holds exactly the search string, ignoring case.
  bool SelectionIsSearchString();
};

// Replaces every non-empty match the editable ranges hold, pass by pass
// while the search-complete handler asks, as one undo step.
class TdxReplaceAllCoreCommand : public TdxRichEditMenuItemSimpleCommand {
public:
  explicit TdxReplaceAllCoreCommand(IdxRichEditControl* AControl);
  ~TdxReplaceAllCoreCommand() override;
  static String GetMenuCaption() { return u"InternalError"; }
  static String GetDescription() { return u"InternalError"; }
  String GetObjectMenuCaption() override { return GetMenuCaption(); }
  String GetObjectDescription() override { return GetDescription(); }

protected:
  // Outside protection every range; under it the ranges the user may edit.
  virtual bool CanReplaceRange(int32_t ALogPosition, int32_t ALength);
  virtual std::unique_ptr<TdxReplaceCoreCommand> CreateInnerReplaceCommand();
  // Raises the search-complete event once; True when the handler asks for
  // another pass.
  virtual bool NotifySearchComplete();
  virtual void ReplaceAllPass();
  virtual std::unique_ptr<TdxTextSearchProvider> CreateSearchProvider() = 0;
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  std::unique_ptr<TdxReplaceCoreCommand> FInnerReplaceCommand;
};

class TdxReplaceAllForwardCoreCommand : public TdxReplaceAllCoreCommand {
public:
  using TdxReplaceAllCoreCommand::TdxReplaceAllCoreCommand;
  static TdxRichEditCommandId Id() { return TdxRichEditCommandId::ReplaceAllForward; }
  TdxRichEditCommandId GetId() const override { return Id(); }

protected:
  std::unique_ptr<TdxTextSearchProvider> CreateSearchProvider() override;
};

class TdxReplaceAllBackwardCoreCommand : public TdxReplaceAllCoreCommand {
public:
  using TdxReplaceAllCoreCommand::TdxReplaceAllCoreCommand;

protected:
  std::unique_ptr<TdxTextSearchProvider> CreateSearchProvider() override;
};

// ---- The search commands ------------------------------------------------------

// One search step bracketed by the search context: the steps the family
// adds run in order, each when it is available; a pattern that does not
// compile shows its message and ends the command normally.
class TdxSearchCommandBase : public TdxMultiCommand {
public:
  using TdxMultiCommand::TdxMultiCommand;
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  virtual TdxSearchAction GetSearchAction() const = 0;
  virtual TdxRichEditSearchDirection GetSearchDirection() const = 0;
  virtual std::unique_ptr<TdxRichEditCommand> CreateEndSearchCommand();
  virtual void AddSearchCommands() = 0;
  void CreateCommands() override { AddSearchCommands(); }
  TdxMultiCommandExecutionMode ExecutionMode() const override {
    return TdxMultiCommandExecutionMode::ExecuteAllAvailable;
  }
  TdxMultiCommandUpdateUIStateMode UpdateUIStateMode() const override {
    return TdxMultiCommandUpdateUIStateMode::EnableIfAnyAvailable;
  }
};

// The family bases: each adds its steps around the core of its direction.
class TdxFindNextAndSelectCommandBase : public TdxSearchCommandBase {
public:
  using TdxSearchCommandBase::TdxSearchCommandBase;

protected:
  virtual std::unique_ptr<TdxRichEditCommand> CreateSearchCoreCommand() = 0;
  void AddSearchCommands() override;
};

// The replace families need an editable control: their find step alone
// does not make them available.
#define ZENDREL_REPLACE_FAMILY(AClass)                                                             \
  class AClass : public TdxSearchCommandBase {                                                     \
  public:                                                                                          \
    using TdxSearchCommandBase::TdxSearchCommandBase;                                              \
    void UpdateUIState(IdxCommandUIState* AState) override;                                        \
                                                                                                   \
  protected:                                                                                       \
    virtual std::unique_ptr<TdxRichEditCommand> CreateSearchCoreCommand() = 0;                     \
    void AddSearchCommands() override;                                                             \
  };
ZENDREL_REPLACE_FAMILY(TdxReplaceCommandBase)
ZENDREL_REPLACE_FAMILY(TdxReplaceAllCommandBase)
#undef ZENDREL_REPLACE_FAMILY

// The six search commands: family, direction and the core of that
// direction.
#define ZENDREL_SEARCH_COMMAND(AClass, ABase, AId, APart, AAction, ADirection)                     \
  class AClass : public ABase {                                                                    \
    ZENDREL_COMMAND_CLASS(AClass, AId, APart, u"")                                                 \
    using ABase::ABase;                                                                            \
                                                                                                   \
  protected:                                                                                       \
    TdxSearchAction GetSearchAction() const override;                                              \
    TdxRichEditSearchDirection GetSearchDirection() const override;                                \
    std::unique_ptr<TdxRichEditCommand> CreateSearchCoreCommand() override;                        \
  };
ZENDREL_SEARCH_COMMAND(TdxFindAndSelectForwardCommand, TdxFindNextAndSelectCommandBase, FindForward,
                       FindAndSelectForward, Find, Forward)
ZENDREL_SEARCH_COMMAND(TdxFindAndSelectBackwardCommand, TdxFindNextAndSelectCommandBase,
                       FindBackward, FindAndSelectBackward, Find, Backward)
ZENDREL_SEARCH_COMMAND(TdxReplaceForwardCommand, TdxReplaceCommandBase, ReplaceForward,
                       ReplaceForward, Replace, Forward)
ZENDREL_SEARCH_COMMAND(TdxReplaceBackwardCommand, TdxReplaceCommandBase, None, ReplaceBackward,
                       Replace, Backward)
ZENDREL_SEARCH_COMMAND(TdxReplaceAllBackwardCommand, TdxReplaceAllCommandBase, None,
                       ReplaceAllBackward, ReplaceAll, Backward)
#undef ZENDREL_SEARCH_COMMAND

// Its caption is its description's text.
class TdxReplaceAllForwardCommand : public TdxReplaceAllCommandBase {
public:
  using TdxReplaceAllCommandBase::TdxReplaceAllCommandBase;
  static TdxRichEditCommandId Id() { return TdxRichEditCommandId::ReplaceAllForward; }
  static const char16_t* ClassName() { return u"TdxReplaceAllForwardCommand"; }
  static String GetMenuCaption() {
    return GetResString(sdxRichEditCommandReplaceAllForwardDescription);
  }
  static String GetDescription() { return GetMenuCaption(); }
  static String GetImageName() { return String(); }
  TdxRichEditCommandId GetId() const override { return Id(); }
  String GetObjectMenuCaption() override { return GetMenuCaption(); }
  String GetObjectDescription() override { return GetDescription(); }

protected:
  TdxSearchAction GetSearchAction() const override;
  TdxRichEditSearchDirection GetSearchDirection() const override;
  std::unique_ptr<TdxRichEditCommand> CreateSearchCoreCommand() override;
};

// ---- The dialog ------------------------------------------------------------------

class TdxFindAndReplaceStringCommand : public TdxRichEditMenuItemSimpleCommand {
public:
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  virtual void ShowForm() = 0;
  void ExecuteCore() override;
};

class TdxFindCommand : public TdxFindAndReplaceStringCommand {
  ZENDREL_COMMAND_CLASS(TdxFindCommand, Find, Find, u"Find\\Find.png")
  using TdxFindAndReplaceStringCommand::TdxFindAndReplaceStringCommand;

protected:
  void ShowForm() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

class TdxReplaceCommand : public TdxFindAndReplaceStringCommand {
  ZENDREL_COMMAND_CLASS(TdxReplaceCommand, Replace, Replace, u"Format\\Replace.png")
  using TdxFindAndReplaceStringCommand::TdxFindAndReplaceStringCommand;

protected:
  void ShowForm() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

} // namespace zendrel
