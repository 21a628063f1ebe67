// The ruler's section edits: a column edge, the gap between two columns or
// a page margin dragged on a ruler. Each kind computes the new section on a
// snapshot (GetNewSection changes the snapshot it is given, so the ruler can
// show a drag before anything is written) and Execute writes the snapshot
// to the section of the selection in one batch update and one undo step.
// A step that would make a column no wider than a default tab, or a margin
// or spacing not positive, leaves the snapshot as it was.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/commands/Command.h"

namespace zendrel {

class TdxSectionProperties;

class TdxChangeColumnSizeCommand : public TdxRichEditMenuItemSimpleCommand {
public:
  // ASectionProperties is copied; AOffset is in model units.
  TdxChangeColumnSizeCommand(IdxRichEditControl* AControl,
                             const TdxSectionProperties* ASectionProperties, int32_t AColumnIndex,
                             int32_t AOffset);
  ~TdxChangeColumnSizeCommand() override;

  // Changes ASectionProperties in place and answers it.
  virtual TdxSectionProperties* GetNewSection(TdxSectionProperties* ASectionProperties) = 0;
  int32_t ColumnIndex() const { return FColumnIndex; }
  int32_t Offset() const { return FOffset; }
  // The narrowest column allowed: the document's default tab width.
  int32_t MinColumnWidth() const { return FMinColumnWidth; }

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
  // The equal width of the columns with the given margins and spacing.
  static int32_t EqualColumnWidth(const TdxSectionProperties* ASection, int32_t ALeftMargin,
                                  int32_t ARightMargin, int32_t ASpace);

private:
  std::unique_ptr<TdxSectionProperties> FSectionProperties;
  int32_t FColumnIndex;
  int32_t FOffset;
  int32_t FMinColumnWidth;
};

#define ZENDREL_COLUMN_SIZE_COMMAND(AClass)                                                        \
  class AClass : public TdxChangeColumnSizeCommand {                                               \
  public:                                                                                          \
    using TdxChangeColumnSizeCommand::TdxChangeColumnSizeCommand;                                  \
    static const char16_t* ClassName() { return u"" #AClass; }                                     \
    TdxSectionProperties* GetNewSection(TdxSectionProperties* ASectionProperties) override;        \
  };
// A column's left edge: the column widens leftwards, taking the room from
// the left margin (column 0) or the spacing before it.
ZENDREL_COLUMN_SIZE_COMMAND(TdxChangeColumnSizeByLeftCommand)
// A column's right edge: taking the room from the right margin (last
// column) or the spacing after it.
ZENDREL_COLUMN_SIZE_COMMAND(TdxChangeColumnWidthCommand)
// The middle of a gap: one column widens, the next narrows as much.
ZENDREL_COLUMN_SIZE_COMMAND(TdxMoveColumnCommand)
// Equal columns: the left margin (column 0) or the common spacing.
ZENDREL_COLUMN_SIZE_COMMAND(TdxChangeWidthEqualWidthColumnsByLeftCommand)
// Equal columns: the right margin (last column) or the common spacing.
ZENDREL_COLUMN_SIZE_COMMAND(TdxChangeWidthEqualWidthColumnsByRightCommand)
// The top and the bottom margin, kept above 0 and together below the page
// height.
ZENDREL_COLUMN_SIZE_COMMAND(TdxChangeSectionHeightByTopCommand)
ZENDREL_COLUMN_SIZE_COMMAND(TdxChangeSectionHeightByBottomCommand)
#undef ZENDREL_COLUMN_SIZE_COMMAND

} // namespace zendrel
