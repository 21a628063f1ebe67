// Bullets, numbering and multilevel lists: the insert commands put the
// selected paragraphs into a list, choosing each one's level from where its
// text starts on the laid-out page; the delete and level commands take them
// out or move them one level; the three ribbon toggles run the insert or the
// delete command as the selection is listed or not.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/commands/InsertTextCommand.h"
#include "engine/commands/ParagraphCommands.h"

namespace zendrel {

class TdxAbstractNumberingList;
class TdxNumberingList;
class TdxNumberingListIndexCalculator;
class TdxParagraph;
enum class TdxRichEditNumberingType : uint8_t;
enum class TdxRichEditParagraphFirstLineIndent : uint8_t;

// Paragraph indexes, both ends included.
struct TdxParagraphInterval {
  int32_t FStart = 0;
  int32_t FEnd = 0;
};
using TdxParagraphIntervalList = std::vector<TdxParagraphInterval>;

class TdxNumberingListCommandBase : public TdxInsertObjectCommandBase {
public:
  using TdxInsertObjectCommandBase::TdxInsertObjectCommandBase;
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;

protected:
  // One interval a selection item, sorted by start.
  TdxParagraphIntervalList SelectedIntervals();
  TdxParagraph* ParagraphAt(int32_t AIndex) const;
  void ChangeModel() override;
  // The selection stays as it is, all its ranges included.
  void ChangeSelection(TdxSelection*) override {}
  virtual void ModifyParagraphIntervals(const TdxParagraphIntervalList& AIntervals);
  virtual void ModifyParagraphRange(int32_t, int32_t) {}
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

  int32_t FListIndex = -1;
  std::map<int32_t, int32_t> FParagraphsLevelIndex;
  bool FContinueList = false;
};

class TdxDeleteNumerationFromParagraphCommand : public TdxNumberingListCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDeleteNumerationFromParagraphCommand, None,
                        DeleteNumerationFromParagraph, u"")
  using TdxNumberingListCommandBase::TdxNumberingListCommandBase;

protected:
  void ModifyParagraphRange(int32_t AFirst, int32_t ALast) override;
};

// Every listed paragraph one level deeper (ADelta 1) or higher (-1), within
// the nine levels.
class TdxChangeNumerationLevelCommandBase : public TdxNumberingListCommandBase {
public:
  using TdxNumberingListCommandBase::TdxNumberingListCommandBase;

protected:
  virtual int32_t LevelDelta() const = 0;
  void ModifyParagraphRange(int32_t AFirst, int32_t ALast) override;
};

class TdxIncrementNumerationFromParagraphCommand : public TdxChangeNumerationLevelCommandBase {
  ZENDREL_COMMAND_CLASS(TdxIncrementNumerationFromParagraphCommand,
                        IncrementNumerationFromParagraph, IncrementNumerationFromParagraph, u"")
  using TdxChangeNumerationLevelCommandBase::TdxChangeNumerationLevelCommandBase;

protected:
  int32_t LevelDelta() const override { return 1; }
};

class TdxDecrementNumerationFromParagraphCommand : public TdxChangeNumerationLevelCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDecrementNumerationFromParagraphCommand,
                        DecrementNumerationFromParagraph, DecrementNumerationFromParagraph, u"")
  using TdxChangeNumerationLevelCommandBase::TdxChangeNumerationLevelCommandBase;

protected:
  int32_t LevelDelta() const override { return -1; }
};

// Puts the selected paragraphs into a list made from a template list (-1:
// the first template list of the command's type) or into the list of a
// neighbouring paragraph of that type. The template is found before
// anything changes, and the selection's old numbering goes in the same undo
// step as the new.
class TdxInsertMultiLevelListCommand : public TdxNumberingListCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertMultiLevelListCommand, None, ToggleMultiLevelList, u"")
  explicit TdxInsertMultiLevelListCommand(IdxRichEditControl* AControl,
                                          int32_t ATemplateListIndex = -1)
      : TdxNumberingListCommandBase(AControl), FTemplateListIndex(ATemplateListIndex) {}

  void ForceExecute(IdxCommandUIState* AState) override;
  // Every paragraph of the selection is listed at a level of this type.
  virtual bool IsChecked();

protected:
  virtual TdxRichEditNumberingType GetListType() const;
  // The list new numbering is made from: the template list of the
  // document server.
  virtual TdxAbstractNumberingList* TemplateList();
  void BeforeUpdate() override;
  void ModifyParagraphIntervals(const TdxParagraphIntervalList& AIntervals) override;
  virtual void ObtainListIndex(const TdxParagraphIntervalList& AIntervals);
  // The model's calculator for this command's list type.
  std::unique_ptr<TdxNumberingListIndexCalculator> CreateListIndexCalculator();
  virtual void CalculateLevelIndexes(const TdxParagraphIntervalList& AIntervals);
  // Whether the paragraph at AIndex of AInterval gets a level: one of
  // nothing but white space only alone or as a non-empty first paragraph.
  bool IsListed(const TdxParagraphInterval& AInterval, int32_t AIndex);
  virtual int32_t CalculateLevelIndex(TdxParagraph* AParagraph, int32_t AIndent);
  // The first level whose text starts at or beyond AIndent (model units);
  // the last level when none does.
  int32_t FindLevelIndexByIndent(int32_t AIndent, int32_t AListIndex);
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

  // Where a paragraph's text starts on its first row: the distance from
  // the column's left edge to its first box that is not white space, in
  // layout units; false when the paragraph is not laid out or holds only
  // white space.
  struct TTextStart {
    int32_t Indent = 0;
    bool OnlyWhiteSpace = true;
    int32_t LeadingWhiteSpace = 0; // characters
    bool Found = false;
  };
  TTextStart FindTextStart(TdxParagraph* AParagraph);
  std::map<int32_t, TTextStart> FTextStarts;
  // The levels the selected paragraphs had before their numbering went.
  std::map<int32_t, int32_t> FFormerLevels;
  int32_t FNestingLevel = 0;

private:
  int32_t FTemplateListIndex;
};

class TdxInsertSimpleListCommand : public TdxInsertMultiLevelListCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertSimpleListCommand, None, ToggleSimpleNumberingList, u"")
  using TdxInsertMultiLevelListCommand::TdxInsertMultiLevelListCommand;

protected:
  TdxRichEditNumberingType GetListType() const override;
  void CalculateLevelIndexes(const TdxParagraphIntervalList& AIntervals) override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

class TdxInsertBulletListCommand : public TdxInsertSimpleListCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertBulletListCommand, None, ToggleBulletedList, u"")
  using TdxInsertSimpleListCommand::TdxInsertSimpleListCommand;

protected:
  TdxRichEditNumberingType GetListType() const override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

enum class TdxInsertListMode : uint8_t {
  KeepLevelIndex,
  CalculateLevelIndexByIndent,
  ChangeLevelIndex
};

// The numbering dialog's list: always a new list made from AList (not
// owned), each paragraph at its former level, at ALevelIndex, or at the
// level its indent gives.
class TdxInsertListFormCommand : public TdxInsertMultiLevelListCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertListFormCommand, None, ToggleMultiLevelList, u"")
  TdxInsertListFormCommand(IdxRichEditControl* AControl, TdxAbstractNumberingList* AList,
                           int32_t ALevelIndex, TdxInsertListMode AMode)
      : TdxInsertMultiLevelListCommand(AControl), FList(AList), FLevelIndex(ALevelIndex),
        FMode(AMode) {}

protected:
  TdxAbstractNumberingList* TemplateList() override;
  void ObtainListIndex(const TdxParagraphIntervalList& AIntervals) override;
  int32_t CalculateLevelIndex(TdxParagraph* AParagraph, int32_t AIndent) override;

private:
  TdxAbstractNumberingList* FList;
  int32_t FLevelIndex;
  TdxInsertListMode FMode;
};

// A ribbon button: checked while the selection is listed in the type, and
// then it removes the numbering; otherwise it inserts.
class TdxToggleListCommandBase : public TdxRichEditMenuItemSimpleCommand {
public:
  explicit TdxToggleListCommandBase(IdxRichEditControl* AControl);
  ~TdxToggleListCommandBase() override;
  void UpdateUIState(IdxCommandUIState* AState) override;
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  virtual TdxInsertMultiLevelListCommand* GetInsertNumerationCommand() = 0;
  void ExecuteCore() override {}
  void UpdateUIStateCore(IdxCommandUIState*) override {}

private:
  std::unique_ptr<TdxDeleteNumerationFromParagraphCommand> FDeleteNumerationCommand;
};

#define ZENDREL_TOGGLE_LIST_COMMAND(AClass, AId, APart, AImage, AInsert)                           \
  class AClass : public TdxToggleListCommandBase {                                                 \
    ZENDREL_COMMAND_CLASS(AClass, AId, APart, AImage)                                              \
    explicit AClass(IdxRichEditControl* AControl)                                                  \
        : TdxToggleListCommandBase(AControl),                                                      \
          FInsertNumerationCommand(std::make_unique<AInsert>(AControl)) {}                         \
                                                                                                   \
  protected:                                                                                       \
    TdxInsertMultiLevelListCommand* GetInsertNumerationCommand() override {                        \
      return FInsertNumerationCommand.get();                                                       \
    }                                                                                              \
                                                                                                   \
  private:                                                                                         \
    std::unique_ptr<AInsert> FInsertNumerationCommand;                                             \
  };
ZENDREL_TOGGLE_LIST_COMMAND(TdxToggleBulletedListCommand, ToggleBulletedListItem,
                            ToggleBulletedList, u"Format\\ListBullets.png",
                            TdxInsertBulletListCommand)
ZENDREL_TOGGLE_LIST_COMMAND(TdxToggleSimpleNumberingListCommand, ToggleNumberingListItem,
                            ToggleSimpleNumberingList, u"Format\\ListNumbers.png",
                            TdxInsertSimpleListCommand)
ZENDREL_TOGGLE_LIST_COMMAND(TdxToggleMultiLevelListCommand, ToggleMultilevelListItem,
                            ToggleMultiLevelList, u"Format\\ListMultilevel.png",
                            TdxInsertMultiLevelListCommand)
#undef ZENDREL_TOGGLE_LIST_COMMAND

// Tab or Increase Indent on a list's first item: the whole list moves to the
// next (previous) tab step or stop, not the paragraph.
class TdxNumerationParagraphIndentCommandBase : public TdxChangeParagraphIndentCommandBase {
public:
  using TdxChangeParagraphIndentCommandBase::TdxChangeParagraphIndentCommandBase;

protected:
  virtual bool Increments() const = 0;
  void ModifyDocumentCore(IdxCommandUIState* AState) override;
  // Never through the property-change loop: the internal error.
  std::unique_ptr<TdxParagraphPropertyModifier<int32_t>>
  CreateModifier(IdxCommandUIState* AState) override;
  // Where a level's first line starts.
  static int32_t GetFirstLinePosition(int32_t ALeft, int32_t AFirstLine,
                                      TdxRichEditParagraphFirstLineIndent AType);
  // Every level moves by ANewPosition - AOldPosition, none below 0.
  void ShiftListLevels(TdxNumberingList* AList, int32_t AOldPosition, int32_t ANewPosition);
};

class TdxIncrementNumerationParagraphIndentCommand
    : public TdxNumerationParagraphIndentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxIncrementNumerationParagraphIndentCommand, None,
                        IncrementParagraphLeftIndent, u"")
  using TdxNumerationParagraphIndentCommandBase::TdxNumerationParagraphIndentCommandBase;

protected:
  bool Increments() const override { return true; }
};

class TdxDecrementNumerationParagraphIndentCommand
    : public TdxNumerationParagraphIndentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDecrementNumerationParagraphIndentCommand, None,
                        DecrementParagraphLeftIndent, u"")
  using TdxNumerationParagraphIndentCommandBase::TdxNumerationParagraphIndentCommandBase;

protected:
  bool Increments() const override { return false; }
};

} // namespace zendrel
