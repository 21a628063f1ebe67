// Typed text, Enter, line breaks, special characters, tabs and symbols: each
// insertion is a transacted pair of commands, the deletion of the selection
// (keeping a selected paragraph mark and the typing formatting of the first
// selected character) and the insertion at the caret with the caret's
// typing formatting, as one undo step. Overtype writes over as many
// characters as it inserts, never past the paragraph or a field mark.
#pragma once

#include <memory>

#include "engine/commands/CommandStrings.h"
#include "engine/commands/MultiCommand.h"
#include "engine/commands/RichEditSelectionCommand.h"
#include "engine/model/CommandParameters.h"

namespace zendrel {

class TdxInputPosition;

// ---- Core commands ---------------------------------------------------------

class TdxInsertObjectCommandBase : public TdxRichEditSelectionCommand {
public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition& APosition) override;
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  virtual void ChangeModel() = 0;
  void PerformModifyModel() override;
  // The input position text goes in with: the caret's own for typing (made
  // afresh when the caret's has fallen behind), the caret's existing one
  // otherwise; nil when there is none. AOwn keeps one made here.
  TdxInputPosition* InputPositionAt(int32_t ALogPosition, std::unique_ptr<TdxInputPosition>& AOwn);
  // Asks autocorrect to look at the text before the caret once the model
  // update ends (the request names no runs).
  void RequestAutoCorrect();
};

class TdxInsertTextCoreBaseCommand : public TdxInsertObjectCommandBase {
public:
  using TdxInsertObjectCommandBase::TdxInsertObjectCommandBase;

protected:
  virtual bool AppliesAutoCorrect() const;
  virtual String InsertedText() = 0;
  virtual void InsertTextAtCaret();
  // Whether typing after this insertion starts a new undo item.
  virtual bool ResetsRunMerging() const { return false; }
  virtual void AfterTextInserted(int32_t, int32_t) {}
  // Whether the text goes on with a word typed just before, in its undo
  // step.
  virtual bool ContinuesWord() const { return false; }
  void ChangeModel() override;

private:
  // Typing continues at APosition, the end of the run the last typing
  // made: the run grows and its insertion step covers the text.
  bool ContinuesTypingAt(int32_t APosition);
};

class TdxInsertTextCoreCommand : public TdxInsertTextCoreBaseCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertTextCoreCommand, None, InsertText, u"")

public:
  explicit TdxInsertTextCoreCommand(IdxRichEditControl* AControl, const String& AText = String())
      : TdxInsertTextCoreBaseCommand(AControl), FText(AText) {}
  const String& Text() const { return FText; }
  void SetText(const String& AValue) { FText = AValue; }
  // The keys of one word may reach the document in two insertions (the
  // first key at once, the rest when the typing buffer is flushed): the
  // keyboard sets this for the text after a word's first part.
  void SetContinuesWord(bool AValue) { FContinuesWord = AValue; }

protected:
  String InsertedText() override { return FText; }
  bool ContinuesWord() const override { return FContinuesWord; }
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  String FText;
  bool FContinuesWord = false;
};

class TdxOvertypeTextCoreCommand : public TdxInsertTextCoreCommand {
  ZENDREL_COMMAND_CLASS(TdxOvertypeTextCoreCommand, None, OvertypeText, u"")
  using TdxInsertTextCoreCommand::TdxInsertTextCoreCommand;
  bool CanMoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  // How many characters from ALogPosition a text of ALength writes over:
  // text and inline objects only, up to the next mark of any kind.
  int32_t OverwritableLength(int32_t ALogPosition, int32_t ALength);
  void AfterTextInserted(int32_t ALogPosition, int32_t ALength) override;
};

class TdxInsertSpecialCharacterCommandBase : public TdxInsertTextCoreBaseCommand {
public:
  using TdxInsertTextCoreBaseCommand::TdxInsertTextCoreBaseCommand;

protected:
  virtual Char SpecialCharacter() = 0;
  String InsertedText() override { return String(1, SpecialCharacter()); }
};

#define ZENDREL_SPECIAL_CHARACTER_CORE(AClass, APart, ACode)                                       \
  class AClass : public TdxInsertSpecialCharacterCommandBase {                                     \
    ZENDREL_COMMAND_CLASS(AClass, None, APart, u"")                                                \
    using TdxInsertSpecialCharacterCommandBase::TdxInsertSpecialCharacterCommandBase;              \
                                                                                                   \
  protected:                                                                                       \
    Char SpecialCharacter() override { return ACode; }                                             \
  };
ZENDREL_SPECIAL_CHARACTER_CORE(TdxInsertLineBreakCoreCommand, InsertLineBreak, 11)
ZENDREL_SPECIAL_CHARACTER_CORE(TdxInsertNonBreakingSpaceCoreCommand, InsertNonBreakingSpace, 160)
ZENDREL_SPECIAL_CHARACTER_CORE(TdxInsertEnDashCoreCommand, InsertEnDash, 8211)
ZENDREL_SPECIAL_CHARACTER_CORE(TdxInsertEmDashCoreCommand, InsertEmDash, 8212)
ZENDREL_SPECIAL_CHARACTER_CORE(TdxInsertCopyrightSymbolCoreCommand, InsertCopyrightSymbol, 169)
ZENDREL_SPECIAL_CHARACTER_CORE(TdxInsertRegisteredTrademarkSymbolCoreCommand,
                               InsertRegisteredTrademarkSymbol, 174)
ZENDREL_SPECIAL_CHARACTER_CORE(TdxInsertTrademarkSymbolCoreCommand, InsertTrademarkSymbol, 8482)
ZENDREL_SPECIAL_CHARACTER_CORE(TdxInsertEllipsisCoreCommand, InsertEllipsis, 8230)
#undef ZENDREL_SPECIAL_CHARACTER_CORE

// The tab marker of the behaviour options, where the document allows tabs.
class TdxInsertTabCoreCommand : public TdxInsertTextCoreBaseCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertTabCoreCommand, None, InsertTab, u"")
  using TdxInsertTextCoreBaseCommand::TdxInsertTextCoreBaseCommand;

protected:
  String InsertedText() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

class TdxInsertParagraphCoreCommand : public TdxInsertObjectCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertParagraphCoreCommand, None, InsertParagraph, u"")
  explicit TdxInsertParagraphCoreCommand(IdxRichEditControl* AControl);
  ~TdxInsertParagraphCoreCommand() override;

protected:
  virtual bool AppliesAutoCorrect() const;
  void BeforeUpdate() override;
  void ChangeModel() override;
  void AfterUpdate() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  std::unique_ptr<TdxInputPosition> FOldInputPosition;
};

class IdxInsertSymbolCommandUIState : public virtual IInterface {
public:
  virtual TdxSymbolProperties Value() const = 0;
  virtual void SetValue(const TdxSymbolProperties& AValue) = 0;
};

class TdxInsertSymbolCommandUIState : public TdxDefaultCommandUIState,
                                      public IdxInsertSymbolCommandUIState {
public:
  TdxSymbolProperties Value() const override { return FValue; }
  void SetValue(const TdxSymbolProperties& AValue) override { FValue = AValue; }

private:
  TdxSymbolProperties FValue;
};

class TdxInsertSymbolCoreCommand : public TdxInsertTextCoreBaseCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertSymbolCoreCommand, None, InsertSymbol, u"")
  using TdxInsertTextCoreBaseCommand::TdxInsertTextCoreBaseCommand;
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  bool AppliesAutoCorrect() const override { return false; }
  String InsertedText() override { return String(1, FSymbolInfo.UnicodeChar); }
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ChangeModel() override;

private:
  TdxSymbolProperties FSymbolInfo;
};

// ---- The transacted insertion commands -------------------------------------

class TdxTransactedInsertObjectCommand : public TdxTransactedMultiCommand {
public:
  using TdxTransactedMultiCommand::TdxTransactedMultiCommand;
  void UpdateUIState(IdxCommandUIState* AState) override;
  // The core command, the last of the list; nil while the list has fewer
  // than two commands.
  TdxRichEditCommand* CoreCommand();

protected:
  void CreateCommands() override;
  virtual std::unique_ptr<TdxRichEditCommand> MakeDeleteSelectionCommand();
  virtual std::unique_ptr<TdxRichEditCommand> MakeCoreCommand() = 0;
  virtual void AddCoreCommands();
  virtual bool KeepsLastParagraphMark() const { return true; }
  TdxMultiCommandExecutionMode ExecutionMode() const override {
    return TdxMultiCommandExecutionMode::ExecuteAllAvailable;
  }
  TdxMultiCommandUpdateUIStateMode UpdateUIStateMode() const override {
    return TdxMultiCommandUpdateUIStateMode::EnableIfAnyAvailable;
  }
};

// A transacted command over the core class ACore.
#define ZENDREL_TRANSACTED_INSERT_COMMAND(AClass, AId, APart, ACore)                               \
  class AClass : public TdxTransactedInsertObjectCommand {                                         \
    ZENDREL_COMMAND_CLASS(AClass, AId, APart, u"")                                                 \
    using TdxTransactedInsertObjectCommand::TdxTransactedInsertObjectCommand;                      \
                                                                                                   \
  protected:                                                                                       \
    std::unique_ptr<TdxRichEditCommand> MakeCoreCommand() override {                               \
      return std::make_unique<ACore>(Control());                                                   \
    }                                                                                              \
  };

class TdxInsertTextCommand : public TdxTransactedInsertObjectCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertTextCommand, InsertText, InsertText, u"")
  using TdxTransactedInsertObjectCommand::TdxTransactedInsertObjectCommand;

  const String& Text();
  void SetText(const String& AValue);
  void SetContinuesWord(bool AValue);

protected:
  std::unique_ptr<TdxRichEditCommand> MakeCoreCommand() override;
};

class TdxOvertypeTextCommand : public TdxInsertTextCommand {
  ZENDREL_COMMAND_CLASS(TdxOvertypeTextCommand, OvertypeText, OvertypeText, u"")
  using TdxInsertTextCommand::TdxInsertTextCommand;

protected:
  std::unique_ptr<TdxRichEditCommand> MakeCoreCommand() override;
};

ZENDREL_TRANSACTED_INSERT_COMMAND(TdxInsertParagraphCommand, InsertParagraph, InsertParagraph,
                                  TdxInsertParagraphCoreCommand)
ZENDREL_TRANSACTED_INSERT_COMMAND(TdxInsertLineBreakCommand, InsertLineBreak, InsertLineBreak,
                                  TdxInsertLineBreakCoreCommand)
ZENDREL_TRANSACTED_INSERT_COMMAND(TdxInsertNonBreakingSpaceCommand, InsertNonBreakingSpace,
                                  InsertNonBreakingSpace, TdxInsertNonBreakingSpaceCoreCommand)
ZENDREL_TRANSACTED_INSERT_COMMAND(TdxInsertEnDashCommand, InsertEnDash, InsertEnDash,
                                  TdxInsertEnDashCoreCommand)
ZENDREL_TRANSACTED_INSERT_COMMAND(TdxInsertEmDashCommand, InsertEmDash, InsertEmDash,
                                  TdxInsertEmDashCoreCommand)
ZENDREL_TRANSACTED_INSERT_COMMAND(TdxInsertCopyrightSymbolCommand, InsertCopyrightSymbol,
                                  InsertCopyrightSymbol, TdxInsertCopyrightSymbolCoreCommand)
ZENDREL_TRANSACTED_INSERT_COMMAND(TdxInsertRegisteredTrademarkSymbolCommand,
                                  InsertRegisteredTrademarkSymbol, InsertRegisteredTrademarkSymbol,
                                  TdxInsertRegisteredTrademarkSymbolCoreCommand)
ZENDREL_TRANSACTED_INSERT_COMMAND(TdxInsertTrademarkSymbolCommand, InsertTrademarkSymbol,
                                  InsertTrademarkSymbol, TdxInsertTrademarkSymbolCoreCommand)
ZENDREL_TRANSACTED_INSERT_COMMAND(TdxInsertEllipsisCommand, InsertEllipsis, InsertEllipsis,
                                  TdxInsertEllipsisCoreCommand)
ZENDREL_TRANSACTED_INSERT_COMMAND(TdxInsertTabCommand, InsertTab, InsertTab,
                                  TdxInsertTabCoreCommand)
#undef ZENDREL_TRANSACTED_INSERT_COMMAND

// The symbol dialog's command: its default state carries the symbol.
class TdxInsertSymbolCommand : public TdxTransactedInsertObjectCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertSymbolCommand, None, InsertSymbol, u"")
  using TdxTransactedInsertObjectCommand::TdxTransactedInsertObjectCommand;
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;

protected:
  std::unique_ptr<TdxRichEditCommand> MakeCoreCommand() override;
};

} // namespace zendrel
