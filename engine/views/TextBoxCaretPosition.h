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

protected:
  void EnsureFormattingComplete() override;
  void EnsurePageFormattingComplete(TdxPage* APage) override;
  std::unique_ptr<TdxDocumentLayoutPosition> CreateEmptyClone() const override;

private:
  TdxRichEditView* FView;
};

class TdxTextBoxCaretPosition : public TdxCaretPosition {
public:
  TdxTextBoxCaretPosition(TdxRichEditView* AView, int32_t APreferredPageIndex);
  std::unique_ptr<TdxDragCaretPosition> CreateDragCaretPosition() const override;
  std::unique_ptr<TdxCaretPosition>
  CreateExplicitCaretPosition(int32_t ALogPosition) const override;

protected:
  std::unique_ptr<TdxDocumentLayoutPosition> CreateCaretDocumentLayoutPosition() const override;
};

class TdxExplicitTextBoxCaretPosition : public TdxTextBoxCaretPosition {
public:
  // ALogPosition is clamped to the active piece table.
  TdxExplicitTextBoxCaretPosition(TdxRichEditView* AView, int32_t ALogPosition,
                                  int32_t APreferredPageIndex);
  int32_t GetCaretVirtualLogPosition() const override { return FLogPosition; }
  int32_t GetCaretLogPosition() const override { return FLogPosition; }
  bool UsesPreviousBoxBounds() const override { return false; }
  bool TryUsePreviousBoxBounds(TdxDocumentLayoutDetailsLevel) override { return false; }

private:
  int32_t FLogPosition;
};

class TdxTextBoxDragCaretPosition : public TdxDragCaretPosition {
public:
  TdxTextBoxDragCaretPosition(TdxRichEditView* AView, int32_t APreferredPageIndex);
  std::unique_ptr<TdxCaretPosition>
  CreateExplicitCaretPosition(int32_t ALogPosition) const override;

protected:
  std::unique_ptr<TdxDocumentLayoutPosition> CreateCaretDocumentLayoutPosition() const override;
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
