// Commands that set the selection as a whole: select all (with the final
// paragraph mark), deselect all, collapse to the selection's start, select
// the field next to or before the caret, and set a caret position.
#pragma once

#include "engine/commands/CommandStrings.h"
#include "engine/commands/RichEditSelectionCommand.h"
#include "engine/model/DocumentModelPosition.h"

namespace zendrel {

class TdxSelectAllCommand : public TdxRichEditSelectionCommand {
  ZENDREL_COMMAND_CLASS(TdxSelectAllCommand, SelectAll, SelectAll, u"Actions\\SelectAll2.png")

public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  void ScrollToCaret() override {}
  void ChangeSelection(TdxSelection* ASelection) override;
};

class TdxDeselectAllCommand : public TdxSelectAllCommand {
  ZENDREL_COMMAND_CLASS(TdxDeselectAllCommand, DeselectAll, DeselectAll, u"")

public:
  using TdxSelectAllCommand::TdxSelectAllCommand;

protected:
  void ChangeSelection(TdxSelection* ASelection) override;
};

// Collapses the selection to its lower end. Other commands run it; no user
// picks it, so it has no texts to translate.
class TdxShrinkSelectionToStartCommand : public TdxRichEditSelectionCommand {
public:
  static TdxRichEditCommandId Id() { return TdxRichEditCommandId::None; }
  static const char16_t* ClassName() { return u"TdxShrinkSelectionToStartCommand"; }
  static String GetMenuCaption() { return String(); }
  static String GetDescription() { return String(); }
  static String GetImageName() { return String(); }
  String GetObjectMenuCaption() override { return String(); }
  String GetObjectDescription() override { return String(); }
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return true; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
};

// Selects the whole field whose mark is next to the caret: the first step
// of Delete and Backspace beside a field. Enabled only with an empty
// selection next to a field's code mark or result end mark.
class TdxSelectFieldNextPrevToCaretCommand : public TdxRichEditSelectionCommand {
public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return true; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  // The position whose run decides.
  virtual TdxDocumentModelPosition FieldProbePosition(TdxSelection* ASelection) = 0;
  void ChangeSelection(TdxSelection* ASelection) override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

class TdxSelectFieldNextToCaretCommand : public TdxSelectFieldNextPrevToCaretCommand {
  ZENDREL_COMMAND_CLASS(TdxSelectFieldNextToCaretCommand, None, SelectFieldNextToCaret, u"")

public:
  using TdxSelectFieldNextPrevToCaretCommand::TdxSelectFieldNextPrevToCaretCommand;

protected:
  TdxDocumentModelPosition FieldProbePosition(TdxSelection* ASelection) override;
};

class TdxSelectFieldPrevToCaretCommand : public TdxSelectFieldNextPrevToCaretCommand {
  ZENDREL_COMMAND_CLASS(TdxSelectFieldPrevToCaretCommand, None, SelectFieldPrevToCaret, u"")

public:
  using TdxSelectFieldNextPrevToCaretCommand::TdxSelectFieldNextPrevToCaretCommand;

protected:
  TdxDocumentModelPosition FieldProbePosition(TdxSelection* ASelection) override;
};

// Puts the caret at a position of the active piece table in one model
// update, without scrolling or the caret's remembered column.
class TdxSimpleSetSelectionCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxSimpleSetSelectionCommand, None, InternalError, u"")

public:
  TdxSimpleSetSelectionCommand(IdxRichEditControl* AControl, const TdxDocumentModelPosition& APos)
      : TdxRichEditMenuItemSimpleCommand(AControl), FPos(APos) {}

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  TdxDocumentModelPosition FPos;
};

} // namespace zendrel
