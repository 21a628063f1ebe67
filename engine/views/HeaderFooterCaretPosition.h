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

class TdxHeaderFooterCaretPosition : public TdxCaretPosition {
public:
  TdxHeaderFooterCaretPosition(TdxRichEditView* AView, int32_t APreferredPageIndex);
  std::unique_ptr<TdxDragCaretPosition> CreateDragCaretPosition() const override;
  std::unique_ptr<TdxCaretPosition>
  CreateExplicitCaretPosition(int32_t ALogPosition) const override;

protected:
  std::unique_ptr<TdxDocumentLayoutPosition> CreateCaretDocumentLayoutPosition() const override;
};

class TdxExplicitHeaderFooterCaretPosition : public TdxHeaderFooterCaretPosition {
public:
  TdxExplicitHeaderFooterCaretPosition(TdxRichEditView* AView, int32_t ALogPosition,
                                       int32_t APreferredPageIndex);
  int32_t GetCaretVirtualLogPosition() const override { return FLogPosition; }
  int32_t GetCaretLogPosition() const override { return FLogPosition; }
  bool UsesPreviousBoxBounds() const override { return false; }
  bool TryUsePreviousBoxBounds(TdxDocumentLayoutDetailsLevel) override { return false; }

private:
  int32_t FLogPosition;
};

class TdxHeaderFooterDragCaretPosition : public TdxDragCaretPosition {
public:
  TdxHeaderFooterDragCaretPosition(TdxRichEditView* AView, int32_t APreferredPageIndex);
  std::unique_ptr<TdxCaretPosition>
  CreateExplicitCaretPosition(int32_t ALogPosition) const override;

protected:
  std::unique_ptr<TdxDocumentLayoutPosition> CreateCaretDocumentLayoutPosition() const override;
};

class TdxHeaderFooterSelectionLayout : public TdxSelectionLayout {
public:
  using TdxSelectionLayout::TdxSelectionLayout;
  std::unique_ptr<TdxDocumentLayoutPosition>
  CreateDocumentLayoutPosition(int32_t ALogPosition) override;
};

} // namespace zendrel
