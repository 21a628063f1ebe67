// The caret and selection while a text box's text is edited: its rows lie
// in the inner layout of the box's floating object, on the page of the
// box's anchor.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/layout/HeaderFooterDocumentLayoutPosition.h"
#include "engine/views/Caret.h"
#include "engine/views/SelectionLayout.h"

namespace zendrel {

class TdxTextBoxContentType;

// The text box's position, with the view waiting until the anchor's
// paragraph is laid out.
class TdxTextBoxCaretDocumentLayoutPosition : public TdxTextBoxDocumentLayoutPosition {
public:
  // ATextBox nil: the active piece table's text box.
  TdxTextBoxCaretDocumentLayoutPosition(TdxRichEditView* AView, TdxTextBoxContentType* ATextBox,
                                        int32_t APreferredPageIndex);
  TdxTextBoxCaretDocumentLayoutPosition(TdxRichEditView* AView, int32_t APreferredPageIndex)
      : TdxTextBoxCaretDocumentLayoutPosition(AView, nullptr, APreferredPageIndex) {}

protected:
  void EnsureFormattingComplete() override;
  void EnsurePageFormattingComplete(TdxPage* APage) override;
  std::unique_ptr<TdxDocumentLayoutPosition> CreateEmptyClone() const override;

private:
  TdxRichEditView* FView;
};

class TdxExplicitTextBoxCaretPosition;

template <class TBase>
using TdxTextBoxCaretPositionBase =
    TdxPieceTableCaretPositionBase<TBase, TdxTextBoxCaretDocumentLayoutPosition,
                                   TdxExplicitTextBoxCaretPosition>;

class TdxTextBoxCaretPosition : public TdxTextBoxCaretPositionBase<TdxCaretPosition> {
public:
  using TdxPieceTableCaretPositionBase::TdxPieceTableCaretPositionBase;
  std::unique_ptr<TdxDragCaretPosition> CreateDragCaretPosition() const override;
};

// ALogPosition is clamped to the active piece table.
class TdxExplicitTextBoxCaretPosition
    : public TdxExplicitPieceTableCaretPosition<TdxTextBoxCaretPosition> {
public:
  using TdxExplicitPieceTableCaretPosition::TdxExplicitPieceTableCaretPosition;
};

class TdxTextBoxDragCaretPosition : public TdxTextBoxCaretPositionBase<TdxDragCaretPosition> {
public:
  using TdxPieceTableCaretPositionBase::TdxPieceTableCaretPositionBase;
};

// While the text of a box is edited, the box itself shows as selected: its
// frame with the resize and rotation handles, beside the selected text.
class TdxTextBoxDocumentSelectionLayout : public TdxDocumentSelectionLayout {
public:
  using TdxDocumentSelectionLayout::TdxDocumentSelectionLayout;
  bool UpdateItems() override;
  // The caret alone still shows the frame.
  void ForceUpdateForEmptySelection() override;

private:
  // False while the box is not laid out on the pages of the selection
  // yet: the next query looks again.
  bool AddTextBoxFrame();
};

class TdxTextBoxSelectionLayout : public TdxSelectionLayout {
public:
  using TdxSelectionLayout::TdxSelectionLayout;
  std::unique_ptr<TdxDocumentSelectionLayout>
  CreateDocumentSelectionLayout(std::unique_ptr<TdxDocumentLayoutPosition> AStart,
                                std::unique_ptr<TdxDocumentLayoutPosition> AEnd) override;
  std::unique_ptr<TdxDocumentLayoutPosition>
  CreateDocumentLayoutPosition(int32_t ALogPosition) override;
};

} // namespace zendrel
