// Commands that set the selection as a whole: select all (with the final
// paragraph mark), deselect all and collapse to the selection's start.
#pragma once

#include "engine/commands/CommandStrings.h"
#include "engine/commands/RichEditSelectionCommand.h"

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

} // namespace zendrel
