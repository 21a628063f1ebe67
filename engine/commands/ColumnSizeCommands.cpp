/*
 * Changes one column width, gap or margin of the section at the selection's end by a signed
 * offset. The base command copies the section's properties, lets GetNewSection of a subclass edit
 * that copy, then writes the whole copy back to the model in one update and one history
 * transaction. Each subclass tests the new sizes before it assigns them, so a step that would go
 * past a limit leaves the copy as it was. The sign of the offset follows the dragged edge: by
 * subclass, a positive value widens or narrows the column.
 */
#include "engine/commands/ColumnSizeCommands.h"

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

// The properties are deep-copied, so GetNewSection never touches the caller's object. The default
// tab width serves as the lower limit for columns; without a model the limit is 0.
TdxChangeColumnSizeCommand::TdxChangeColumnSizeCommand(
    IdxRichEditControl* AControl, const TdxSectionProperties* ASectionProperties,
    int32_t AColumnIndex, int32_t AOffset)
    : TdxRichEditMenuItemSimpleCommand(AControl),
      FSectionProperties(std::make_unique<TdxSectionProperties>(*ASectionProperties)),
      FColumnIndex(AColumnIndex), FOffset(AOffset),
      FMinColumnWidth(DocumentModel() ? DocumentModel()->DocumentSettings()->DefaultTabWidth()
                                      : 0) {}

TdxChangeColumnSizeCommand::~TdxChangeColumnSizeCommand() = default;

void TdxChangeColumnSizeCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Sections());
  ApplyDocumentProtectionToSelectedSections(AState);
}

void TdxChangeColumnSizeCommand::ExecuteCore() {
  // Index 0 passes even when ColumnCount is 0; a higher index must name an existing column.
  if (FColumnIndex >= FSectionProperties->ColumnCount && FColumnIndex > 0)
    return;
  TdxDocumentModel* model = DocumentModel();
  TdxPieceTable* pieceTable = ActivePieceTable();
  if (!pieceTable->IsMain())
    return;
  const int32_t paragraphIndex = pieceTable->FindParagraphIndex(model->Selection()->End());
  const int32_t sectionIndex = model->LookupSectionIndexByParagraphIndex(paragraphIndex);
  if (sectionIndex < 0)
    return;
  // The copy is edited in place, so the returned pointer is not needed. This runs before
  // BeginUpdate, as it does not touch the model.
  GetNewSection(FSectionProperties.get());
  model->BeginUpdate();
  ScopeClose end([&] { model->EndUpdate(); });
  // Declared after the scope guard, so it is destroyed first: the transaction closes while the
  // model update is still open.
  TdxHistoryTransaction transaction(model->History());
  FSectionProperties->CopyToSection(model->Sections()->GetItem(sectionIndex));
}

int32_t TdxChangeColumnSizeCommand::EqualColumnWidth(const TdxSectionProperties* ASection,
                                                     int32_t ALeftMargin, int32_t ARightMargin,
                                                     int32_t ASpace) {
  // At least one column is assumed, which keeps the division below from dividing by zero.
  const int32_t count = std::max(1, ASection->ColumnCount);
  return (ASection->PageWidth - ALeftMargin - ARightMargin - count * ASpace) / count;
}

namespace {

// Null for an index outside the collection, so callers can ask for a neighbour at index - 1 or + 1
// without a check of their own.
TdxColumnInfo* ColumnAt(TdxSectionProperties* ASection, int32_t AIndex) {
  TdxColumnInfoCollection* columns = ASection->ColumnInfoCollection.get();
  return AIndex >= 0 && AIndex < columns->Count() ? (*columns)[AIndex] : nullptr;
}

} // namespace

// Moves the column's left edge while its right edge stays. What the column gains comes from the
// left margin for column 0, else from the previous column's gap: width 3000, margin 1000 and
// offset 200 give 3200 and 800. Both values change or neither does, since the margin or gap must
// stay above 0.
TdxSectionProperties*
TdxChangeColumnSizeByLeftCommand::GetNewSection(TdxSectionProperties* ASectionProperties) {
  TdxColumnInfo* column = ColumnAt(ASectionProperties, ColumnIndex());
  if (!column)
    return ASectionProperties;
  const int32_t width = column->Width() + Offset();
  if (width <= MinColumnWidth())
    return ASectionProperties;
  if (ColumnIndex() == 0) {
    if (ASectionProperties->LeftMargin - Offset() > 0) {
      ASectionProperties->LeftMargin -= Offset();
      column->SetWidth(width);
    }
  } else if (TdxColumnInfo* previous = ColumnAt(ASectionProperties, ColumnIndex() - 1);
             previous->Space() - Offset() > 0) {
    previous->SetSpace(previous->Space() - Offset());
    column->SetWidth(width);
  }
  return ASectionProperties;
}

// Moves the right edge, with the opposite sign: a positive offset narrows the column and adds the
// difference to its gap, or to the right margin for the last column. Width 3000, gap 700 and
// offset -300 give 3300 and 400, so the columns after it keep their place.
TdxSectionProperties*
TdxChangeColumnWidthCommand::GetNewSection(TdxSectionProperties* ASectionProperties) {
  TdxColumnInfo* column = ColumnAt(ASectionProperties, ColumnIndex());
  if (!column)
    return ASectionProperties;
  const int32_t width = column->Width() - Offset();
  if (width <= MinColumnWidth())
    return ASectionProperties;
  if (ColumnIndex() == ASectionProperties->ColumnInfoCollection->Count() - 1) {
    if (ASectionProperties->RightMargin + Offset() > 0) {
      ASectionProperties->RightMargin += Offset();
      column->SetWidth(width);
    }
  } else if (column->Space() + Offset() > 0) {
    column->SetSpace(column->Space() + Offset());
    column->SetWidth(width);
  }
  return ASectionProperties;
}

// Shifts the gap between two columns without resizing it: one column gains what the next one
// loses, so their total stays the same. The last column has no next one and is left alone.
TdxSectionProperties*
TdxMoveColumnCommand::GetNewSection(TdxSectionProperties* ASectionProperties) {
  TdxColumnInfo* column = ColumnAt(ASectionProperties, ColumnIndex());
  TdxColumnInfo* next = ColumnAt(ASectionProperties, ColumnIndex() + 1);
  if (!column || !next)
    return ASectionProperties;
  const int32_t width = column->Width() + Offset();
  const int32_t nextWidth = next->Width() - Offset();
  if (width > MinColumnWidth() && nextWidth > MinColumnWidth()) {
    column->SetWidth(width);
    next->SetWidth(nextWidth);
  }
  return ASectionProperties;
}

TdxSectionProperties* TdxChangeWidthEqualWidthColumnsByLeftCommand::GetNewSection(
    TdxSectionProperties* ASectionProperties) {
  TdxSectionProperties* s = ASectionProperties;
  // Equal columns share one gap value, so dragging any column but the first changes every gap, and
  // the resulting common width is checked before the value is stored.
  if (ColumnIndex() == 0) {
    const int32_t margin = s->LeftMargin - Offset();
    if (margin > 0 && EqualColumnWidth(s, margin, s->RightMargin, s->Space) > MinColumnWidth())
      s->LeftMargin = margin;
  } else {
    const int32_t space = s->Space - Offset();
    if (space > 0 && EqualColumnWidth(s, s->LeftMargin, s->RightMargin, space) > MinColumnWidth())
      s->Space = space;
  }
  return s;
}

TdxSectionProperties* TdxChangeWidthEqualWidthColumnsByRightCommand::GetNewSection(
    TdxSectionProperties* ASectionProperties) {
  TdxSectionProperties* s = ASectionProperties;
  // The last column is found through ColumnCount here, not through the column collection. A
  // positive offset enlarges the right margin or the shared gap, which narrows all the columns.
  if (ColumnIndex() == s->ColumnCount - 1) {
    const int32_t margin = s->RightMargin + Offset();
    if (margin > 0 && EqualColumnWidth(s, s->LeftMargin, margin, s->Space) > MinColumnWidth())
      s->RightMargin = margin;
  } else {
    const int32_t space = s->Space + Offset();
    if (space > 0 && EqualColumnWidth(s, s->LeftMargin, s->RightMargin, space) > MinColumnWidth())
      s->Space = space;
  }
  return s;
}

TdxSectionProperties*
TdxChangeSectionHeightByTopCommand::GetNewSection(TdxSectionProperties* ASectionProperties) {
  const int32_t top = ASectionProperties->TopMargin - Offset();
  // Both margins together must stay below the page height, and 0 is refused too: a top margin of
  // 1000 with offset 1000 stays 1000.
  if (top > 0 && top + ASectionProperties->BottomMargin < ASectionProperties->PageHeight)
    ASectionProperties->TopMargin = top;
  return ASectionProperties;
}

TdxSectionProperties*
TdxChangeSectionHeightByBottomCommand::GetNewSection(TdxSectionProperties* ASectionProperties) {
  const int32_t bottom = ASectionProperties->BottomMargin + Offset();
  if (bottom > 0 && ASectionProperties->TopMargin + bottom < ASectionProperties->PageHeight)
    ASectionProperties->BottomMargin = bottom;
  return ASectionProperties;
}

} // namespace zendrel
