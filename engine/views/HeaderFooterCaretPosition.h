// The caret and selection while a header or footer is edited: its text is
// on every page that shows it, so both are found on a preferred page (the
// one the user works on) and otherwise on the last page showing it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/layout/HeaderFooterDocumentLayoutPosition.h"
#include "engine/views/Caret.h"
#include "engine/views/SelectionLayout.h"

namespace zendrel {

// The active piece table's position, with the view waiting until the
// preferred page is laid out.
class TdxHeaderFooterCaretDocumentLayoutPosition : public TdxHeaderFooterDocumentLayoutPosition {
public:
  TdxHeaderFooterCaretDocumentLayoutPosition(TdxRichEditView* AView, int32_t APreferredPageIndex);

protected:
  TdxCustomPieceTable* GetPieceTable() const override;
  void EnsureFormattingComplete() override;
  void EnsurePageFormattingComplete(TdxPage* APage) override;
  std::unique_ptr<TdxDocumentLayoutPosition> CreateEmptyClone() const override;

private:
  TdxRichEditView* FView;
};

class TdxExplicitHeaderFooterCaretPosition;

template <class TBase>
using TdxHeaderFooterCaretPositionBase =
    TdxPieceTableCaretPositionBase<TBase, TdxHeaderFooterCaretDocumentLayoutPosition,
                                   TdxExplicitHeaderFooterCaretPosition>;

class TdxHeaderFooterCaretPosition : public TdxHeaderFooterCaretPositionBase<TdxCaretPosition> {
public:
  using TdxPieceTableCaretPositionBase::TdxPieceTableCaretPositionBase;
  std::unique_ptr<TdxDragCaretPosition> CreateDragCaretPosition() const override;
};

// ALogPosition is clamped to the active piece table.
class TdxExplicitHeaderFooterCaretPosition
    : public TdxExplicitPieceTableCaretPosition<TdxHeaderFooterCaretPosition> {
public:
  using TdxExplicitPieceTableCaretPosition::TdxExplicitPieceTableCaretPosition;
};

class TdxHeaderFooterDragCaretPosition
    : public TdxHeaderFooterCaretPositionBase<TdxDragCaretPosition> {
public:
  using TdxPieceTableCaretPositionBase::TdxPieceTableCaretPositionBase;
};

class TdxHeaderFooterSelectionLayout : public TdxSelectionLayout {
public:
  using TdxSelectionLayout::TdxSelectionLayout;
  std::unique_ptr<TdxDocumentLayoutPosition>
  CreateDocumentLayoutPosition(int32_t ALogPosition) override;
};

} // namespace zendrel
