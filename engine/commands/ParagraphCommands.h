// Paragraph formatting commands over every paragraph the selection touches:
// the alignment toggles, the line-spacing presets, the ruler's indents and
// the indent steps to the next or previous stop (the neighbours' indents,
// the paragraph's tab stops, the default tab width).
#pragma once

#include <memory>
#include <vector>

#include "engine/commands/CommandStrings.h"
#include "engine/commands/IndentCommands.h"
#include "engine/commands/SelectionBasedCommands.h"

namespace zendrel {

// Declared, not included: the header uses these types only as pointers and template arguments. A
// std::unique_ptr to the modifier may be returned while the class is incomplete, but code that
// destroys one needs the full definition.
class TdxParagraph;
template <class T>
class TdxParagraphPropertyModifier;
enum class TdxRichEditParagraphAlignment : uint8_t;
enum class TdxRichEditParagraphLineSpacing : uint8_t;

// Defined for int32_t (indents in model units), the alignment and the line
// spacing type.
template <class T>
class TdxChangeParagraphFormattingCommandBase : public TdxSelectionBasedPropertyChangeCommandBase {
public:
  using TdxSelectionBasedPropertyChangeCommandBase::TdxSelectionBasedPropertyChangeCommandBase;

protected:
  // Ownership goes to the caller, and T ties command and modifier together: an int32_t command can
  // return only an int32_t modifier. A further T needs its own instantiation of the member
  // definitions, or the link fails.
  virtual std::unique_ptr<TdxParagraphPropertyModifier<T>>
  CreateModifier(IdxCommandUIState* AState) = 0;
  // An empty range changes the caret's paragraph.
  TdxDocumentModelChangeActions ModifyDocumentRange(const TdxDocumentModelPosition& AStart,
                                                    const TdxDocumentModelPosition& AEnd,
                                                    IdxCommandUIState* AState) override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  TdxParagraph* ParagraphAt(int32_t AIndex) const;
};

// Adds a checked state for the whole selection. Two centred paragraphs and a right-aligned one
// share no value, so neither the centre nor the right command is checked. The base depends on T,
// so members inherited from it must be reached through this-> in the definitions, as in
// this->ParagraphAt(0).
template <class T>
class TdxToggleChangeParagraphFormattingCommandBase
    : public TdxChangeParagraphFormattingCommandBase<T> {
public:
  using TdxChangeParagraphFormattingCommandBase<T>::TdxChangeParagraphFormattingCommandBase;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  virtual bool IsCheckedValue(const T& AValue) = 0;
  // Every paragraph of every range shares one value that IsCheckedValue
  // accepts.
  bool IsChecked();
};

// Sets its own alignment, or the fallback when it is checked.
class TdxToggleParagraphAlignmentCommandBase
    : public TdxToggleChangeParagraphFormattingCommandBase<TdxRichEditParagraphAlignment> {
public:
  using TdxToggleChangeParagraphFormattingCommandBase::
      TdxToggleChangeParagraphFormattingCommandBase;

protected:
  virtual TdxRichEditParagraphAlignment Alignment() const = 0;
  // Where a checked command goes when it is run again. It has to differ from Alignment(): if both
  // were equal, the second run would set the value the paragraphs already have and the toggle
  // could not be switched off. Centre, right and justify take this default.
  virtual TdxRichEditParagraphAlignment CheckedAlignment() const;
  bool IsCheckedValue(const TdxRichEditParagraphAlignment& AValue) override;
  std::unique_ptr<TdxParagraphPropertyModifier<TdxRichEditParagraphAlignment>>
  CreateModifier(IdxCommandUIState* AState) override;
};

// Switching left alignment off justifies.
class TdxToggleParagraphAlignmentLeftCommand : public TdxToggleParagraphAlignmentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxToggleParagraphAlignmentLeftCommand, ToggleParagraphAlignmentLeft,
                        ToggleParagraphAlignmentLeft, u"Format\\AlignLeft.png")
  using TdxToggleParagraphAlignmentCommandBase::TdxToggleParagraphAlignmentCommandBase;

protected:
  TdxRichEditParagraphAlignment Alignment() const override;
  // Left cannot fall back to left. On paragraphs that are all left-aligned the command is checked,
  // so a run justifies them; on the next run it is unchecked and sets left again.
  TdxRichEditParagraphAlignment CheckedAlignment() const override;
};

class TdxToggleParagraphAlignmentCenterCommand : public TdxToggleParagraphAlignmentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxToggleParagraphAlignmentCenterCommand, ToggleParagraphAlignmentCenter,
                        ToggleParagraphAlignmentCenter, u"Format\\AlignCenter.png")
  using TdxToggleParagraphAlignmentCommandBase::TdxToggleParagraphAlignmentCommandBase;

protected:
  TdxRichEditParagraphAlignment Alignment() const override;
};

class TdxToggleParagraphAlignmentRightCommand : public TdxToggleParagraphAlignmentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxToggleParagraphAlignmentRightCommand, ToggleParagraphAlignmentRight,
                        ToggleParagraphAlignmentRight, u"Format\\AlignRight.png")
  using TdxToggleParagraphAlignmentCommandBase::TdxToggleParagraphAlignmentCommandBase;

protected:
  TdxRichEditParagraphAlignment Alignment() const override;
};

class TdxToggleParagraphAlignmentJustifyCommand : public TdxToggleParagraphAlignmentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxToggleParagraphAlignmentJustifyCommand, ToggleParagraphAlignmentJustify,
                        ToggleParagraphAlignmentJustify, u"Format\\AlignJustify.png")
  using TdxToggleParagraphAlignmentCommandBase::TdxToggleParagraphAlignmentCommandBase;

protected:
  TdxRichEditParagraphAlignment Alignment() const override;
};

// Always sets its own spacing type; the numeric spacing stays.
class TdxSetParagraphSpacingCommandBase
    : public TdxToggleChangeParagraphFormattingCommandBase<TdxRichEditParagraphLineSpacing> {
public:
  using TdxToggleChangeParagraphFormattingCommandBase::
      TdxToggleChangeParagraphFormattingCommandBase;

protected:
  // There is no counterpart to CheckedAlignment here: running a checked preset sets the same type
  // once more, so a preset is not switched off by running it twice.
  virtual TdxRichEditParagraphLineSpacing LineSpacingType() const = 0;
  bool IsCheckedValue(const TdxRichEditParagraphLineSpacing& AValue) override;
  // Touches the type and not the number beside it: a paragraph whose numeric spacing is 18 still
  // holds 18 after the double preset and then the single one.
  std::unique_ptr<TdxParagraphPropertyModifier<TdxRichEditParagraphLineSpacing>>
  CreateModifier(IdxCommandUIState* AState) override;
};

class TdxSetSingleParagraphSpacingCommand : public TdxSetParagraphSpacingCommandBase {
  ZENDREL_COMMAND_CLASS(TdxSetSingleParagraphSpacingCommand, SetSingleParagraphSpacing,
                        SetSingleParagraphSpacing, u"")
  using TdxSetParagraphSpacingCommandBase::TdxSetParagraphSpacingCommandBase;

protected:
  TdxRichEditParagraphLineSpacing LineSpacingType() const override;
};

class TdxSetDoubleParagraphSpacingCommand : public TdxSetParagraphSpacingCommandBase {
  ZENDREL_COMMAND_CLASS(TdxSetDoubleParagraphSpacingCommand, SetDoubleParagraphSpacing,
                        SetDoubleParagraphSpacing, u"")
  using TdxSetParagraphSpacingCommandBase::TdxSetParagraphSpacingCommandBase;

protected:
  TdxRichEditParagraphLineSpacing LineSpacingType() const override;
};

class TdxSetSesquialteralParagraphSpacingCommand : public TdxSetParagraphSpacingCommandBase {
  ZENDREL_COMMAND_CLASS(TdxSetSesquialteralParagraphSpacingCommand,
                        SetSesquialteralParagraphSpacing, SetSesquialteralParagraphSpacing, u"")
  using TdxSetParagraphSpacingCommandBase::TdxSetParagraphSpacingCommandBase;

protected:
  TdxRichEditParagraphLineSpacing LineSpacingType() const override;
};

// ---- The ruler's indents (model units) ----------------------------------------------

class TdxChangeParagraphRulerIndentCommandBase
    : public TdxChangeParagraphFormattingCommandBase<int32_t> {
public:
  // The base constructors are not inherited at this level, so a ruler command cannot be built
  // without an indent; the commands below inherit this two-argument form.
  TdxChangeParagraphRulerIndentCommandBase(IdxRichEditControl* AControl, int32_t ANewIndent)
      : TdxChangeParagraphFormattingCommandBase(AControl), FNewIndent(ANewIndent) {}
  int32_t NewIndent() const { return FNewIndent; }

protected:
  // In model units and signed, because the first-line command gives the sign a meaning: -300 hangs
  // the line by 300, 300 indents it.
  int32_t FNewIndent;
};

class TdxChangeParagraphLeftIndentCommand : public TdxChangeParagraphRulerIndentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxChangeParagraphLeftIndentCommand, None, ChangeParagraphLeftIndent, u"")
  using TdxChangeParagraphRulerIndentCommandBase::TdxChangeParagraphRulerIndentCommandBase;

protected:
  std::unique_ptr<TdxParagraphPropertyModifier<int32_t>>
  CreateModifier(IdxCommandUIState*) override;
};

class TdxChangeParagraphRightIndentCommand : public TdxChangeParagraphRulerIndentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxChangeParagraphRightIndentCommand, None, ChangeParagraphRightIndent, u"")
  using TdxChangeParagraphRulerIndentCommandBase::TdxChangeParagraphRulerIndentCommandBase;

protected:
  std::unique_ptr<TdxParagraphPropertyModifier<int32_t>>
  CreateModifier(IdxCommandUIState*) override;
};

// 0 or less hangs the first line by minus the value; a positive value
// indents it, no further than 536870911 with the left indent.
class TdxChangeParagraphFirstLineIndentCommand : public TdxChangeParagraphRulerIndentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxChangeParagraphFirstLineIndentCommand, None,
                        IncrementParagraphFirstLineIndent, u"")
  using TdxChangeParagraphRulerIndentCommandBase::TdxChangeParagraphRulerIndentCommandBase;

protected:
  // The upper limit applies to the sum: with a left indent of 536870000 a first-line value of 2000
  // is cut to 911, since 536870000 + 911 = 536870911. A value of 0 falls on the hanging side, with
  // a hang of 0.
  std::unique_ptr<TdxParagraphPropertyModifier<int32_t>>
  CreateModifier(IdxCommandUIState*) override;
};

// ---- Indent steps ---------------------------------------------------------------------

// Steps to the next or previous stop: the start paragraph's tab stops and
// the indents of its neighbours, or multiples of the default tab width.
// Enabled whenever the content is editable.
class TdxChangeParagraphIndentCommandBase
    : public TdxChangeParagraphFormattingCommandBase<int32_t> {
public:
  using TdxChangeParagraphFormattingCommandBase::TdxChangeParagraphFormattingCommandBase;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  // Has to run before a step reads FTabsList: the step functions below are const and cannot fill
  // it themselves.
  virtual void FillTabsList();
  virtual void AddParagraphIndents(TdxParagraph* AParagraph);
  // The stops are taken around this one paragraph even when the selection covers more, so its tab
  // stops also serve the others.
  TdxParagraph* StartParagraph() const;
  // Multiples count from 0, not from the current indent: at a width of 720, an indent of 900 steps
  // up to 1440 and down to 720, not to 1620 and 180.
  int32_t DefaultTabWidth() const;
  int32_t NextTabStep(int32_t AValue) const;
  int32_t PrevTabStep(int32_t AValue) const;
  int32_t NextStop(int32_t AValue) const;
  int32_t PrevStop(int32_t AValue) const;
  // The caret's column width in model units, or AFallback when the caret's
  // column is not laid out.
  int32_t ColumnMaximum(int32_t AFallback);

  // In model units, like the indents, so stops and indents compare directly. The sources can
  // repeat a stop, for instance a tab stop and a neighbour's indent both at 720.
  std::vector<int32_t> FTabsList;
};

// The four step commands differ just in the modifier they create: left or first-line indent, up or
// down. The stops and the enabled state come from the base.
class TdxIncrementParagraphLeftIndentCommand : public TdxChangeParagraphIndentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxIncrementParagraphLeftIndentCommand, None, IncrementParagraphLeftIndent,
                        u"")
  using TdxChangeParagraphIndentCommandBase::TdxChangeParagraphIndentCommandBase;

protected:
  std::unique_ptr<TdxParagraphPropertyModifier<int32_t>>
  CreateModifier(IdxCommandUIState*) override;
};

class TdxDecrementParagraphLeftIndentCommand : public TdxChangeParagraphIndentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDecrementParagraphLeftIndentCommand, None, DecrementParagraphLeftIndent,
                        u"")
  using TdxChangeParagraphIndentCommandBase::TdxChangeParagraphIndentCommandBase;

protected:
  std::unique_ptr<TdxParagraphPropertyModifier<int32_t>>
  CreateModifier(IdxCommandUIState*) override;
};

class TdxIncrementParagraphFirstLineIndentCommand : public TdxChangeParagraphIndentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxIncrementParagraphFirstLineIndentCommand, None,
                        IncrementParagraphLeftIndent, u"")
  using TdxChangeParagraphIndentCommandBase::TdxChangeParagraphIndentCommandBase;

protected:
  std::unique_ptr<TdxParagraphPropertyModifier<int32_t>>
  CreateModifier(IdxCommandUIState*) override;
};

class TdxDecrementParagraphFirstLineIndentCommand : public TdxChangeParagraphIndentCommandBase {
  ZENDREL_COMMAND_CLASS(TdxDecrementParagraphFirstLineIndentCommand, None,
                        IncrementParagraphLeftIndent, u"")
  using TdxChangeParagraphIndentCommandBase::TdxChangeParagraphIndentCommandBase;

protected:
  std::unique_ptr<TdxParagraphPropertyModifier<int32_t>>
  CreateModifier(IdxCommandUIState*) override;
};

// Chooses a first-line step at a paragraph's very start, a left step
// otherwise; the chosen step runs without consulting its own state.
class TdxIncrementParagraphIndentCommand : public TdxChangeIndentCommand {
  ZENDREL_COMMAND_CLASS(TdxIncrementParagraphIndentCommand, None, IncrementIndent, u"")
  using TdxChangeIndentCommand::TdxChangeIndentCommand;

protected:
  // Has to carry every condition for running, because the chosen step's own UpdateUIStateCore is
  // not asked: a restriction added just there would not stop this command.
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  // The choice hangs on the exact position: in a paragraph that starts at 40, a caret at 40 takes
  // the first-line step and one at 41 the left step.
  void ExecuteCore() override;
};

class TdxDecrementParagraphIndentCommand : public TdxChangeIndentCommand {
  ZENDREL_COMMAND_CLASS(TdxDecrementParagraphIndentCommand, None, DecrementIndent, u"")
  using TdxChangeIndentCommand::TdxChangeIndentCommand;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
};

// Tab and Shift+Tab: outside lists, the paragraph steps above.
class TdxIncrementIndentByTheTabCommand : public TdxIncrementIndentCommand {
public:
  using TdxIncrementIndentCommand::TdxIncrementIndentCommand;
  // Written by hand, since the class does not use ZENDREL_COMMAND_CLASS, and has to follow a
  // renaming of the class. What else the macro would define is inherited from
  // TdxIncrementIndentCommand.
  static const char16_t* ClassName() { return u"TdxIncrementIndentByTheTabCommand"; }

protected:
  void ChangeParagraphLeftIndent() override;
  // A subclass can put another paragraph step in here without touching the choice between list and
  // paragraph. The return type is the general command class, so the replacement need not derive
  // from TdxIncrementParagraphIndentCommand; the caller owns it.
  virtual std::unique_ptr<TdxRichEditCommand> CreateIncrementParagraphIndentCommand();
};

class TdxDecrementIndentByTheTabCommand : public TdxDecrementIndentCommand {
public:
  using TdxDecrementIndentCommand::TdxDecrementIndentCommand;
  static const char16_t* ClassName() { return u"TdxDecrementIndentByTheTabCommand"; }

protected:
  void ChangeParagraphLeftIndent() override;
  virtual std::unique_ptr<TdxRichEditCommand> CreateDecrementParagraphIndentCommand();
};

} // namespace zendrel
