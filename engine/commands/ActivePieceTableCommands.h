// Switching the text the caret works in: the main text, a header or footer
// (of one section) or a text box, and climbing from a text box or a
// selected picture to what holds it (Escape).
#pragma once

#include <cstdint>

#include "engine/commands/CommandStrings.h"
#include "engine/commands/RichEditSelectionCommand.h"

namespace zendrel {

class TdxPieceTable;
class TdxSection;

// Made by the editor's mouse and header/footer code when the user enters a
// header, footer or text box, or leaves one.
class TdxChangeActivePieceTableCommand : public TdxRichEditSelectionCommand {
  ZENDREL_COMMAND_CLASS(TdxChangeActivePieceTableCommand, None, InternalError, u"")

public:
  // ASection is the section whose header or footer ANewActivePieceTable is
  // (kept only for a piece table other than the main one); the caret
  // prefers APreferredPageIndex afterwards (nothing for a negative one).
  TdxChangeActivePieceTableCommand(IdxRichEditControl* AControl,
                                   TdxPieceTable* ANewActivePieceTable, TdxSection* ASection,
                                   int32_t APreferredPageIndex);

  TdxPieceTable* NewActivePieceTable() const { return FNewActivePieceTable; }
  TdxSection* Section() const { return FSection; }
  int32_t PreferredPageIndex() const { return FPreferredPageIndex; }

  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return true; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  // Selects [AStart, AStart + ALength) of the active piece table in one
  // model update.
  virtual void SelectRange(int32_t AStart, int32_t ALength);
  virtual void ActivatePieceTable(TdxPieceTable* APieceTable, TdxSection* ASection);
  bool ApplySelectionChange() override;
  void AfterUpdate() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  TdxPieceTable* FNewActivePieceTable;
  TdxSection* FSection;
  int32_t FPreferredPageIndex;
};

// Escape: from a text box to the box selected in its parent text; from a
// selected picture or floating object to the caret before it; from a
// header or footer with nothing selected back to the main text.
class TdxSelectUpperLevelObjectCommand : public TdxChangeActivePieceTableCommand {
  ZENDREL_COMMAND_CLASS(TdxSelectUpperLevelObjectCommand, SelectUpperLevelObject, InternalError,
                        u"")

public:
  explicit TdxSelectUpperLevelObjectCommand(IdxRichEditControl* AControl);

protected:
  // True (and the caret placed before it) when one object is selected.
  bool CollapseBeforeSelectedObject();
  // The selection is one character, a floating object's anchor or an
  // inline picture.
  bool IsSingleObjectSelected();
  bool ApplySelectionChange() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

} // namespace zendrel
