// The caret and where it stands: a view's caret position links the end of
// the model's selection to the place on a laid-out page where the caret is
// drawn, the rectangle of the caret there and the formatting typed text
// gets. The caret and the drag caret are drawn by inverting pixels, so
// drawing one twice restores the picture.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/model/DocumentModelPosition.h"
#include "platform/core/Event.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxDocumentModel;
class TdxGraphics;
class TdxInputPosition;
class TdxPageViewInfo;
class TdxRichEditView;

// The caret's layout position: the active piece table, with the view
// waiting for the formatting it needs.
class TdxCaretDocumentLayoutPosition : public TdxDocumentLayoutPosition {
public:
  explicit TdxCaretDocumentLayoutPosition(TdxRichEditView* AView);

protected:
  TdxCustomPieceTable* GetPieceTable() const override;
  void EnsureFormattingComplete() override;
  void EnsurePageFormattingComplete(TdxPage* APage) override;
  std::unique_ptr<TdxDocumentLayoutPosition> CreateEmptyClone() const override;

private:
  TdxRichEditView* FView;
};

class TdxDragCaretPosition;

class TdxCaretPosition {
public:
  TdxCaretPosition(TdxRichEditView* AView, int32_t APreferredPageIndex);
  TdxCaretPosition(const TdxCaretPosition&) = delete;
  TdxCaretPosition& operator=(const TdxCaretPosition&) = delete;
  virtual ~TdxCaretPosition();

  TdxRichEditView* View() const { return FView; }
  TdxDocumentModel* DocumentModel() const;
  TdxDocumentLayoutPosition* LayoutPosition() const { return FPosition.get(); }
  // The position whose character gives the caret's height.
  TdxDocumentLayoutPosition* CaretBoundsPosition() const { return FCaretBoundsPosition; }
  TdxPageViewInfo* PageViewInfo() const { return FPageViewInfo; }
  void SetPageViewInfo(TdxPageViewInfo* AValue);
  int32_t PreferredPageIndex() const { return FPreferredPageIndex; }
  // Passed on to the layout positions of a header, footer or text box:
  // they find their page by it.
  void SetPreferredPageIndex(int32_t AValue);
  // Where the caret was last placed by pointing, and the table cell's top
  // anchor then (-1 outside tables); the caret commands keep them.
  int32_t X() const { return FX; }
  void SetX(int32_t AValue) { FX = AValue; }
  // Where the caret stood when X was last set: X is the caret's column
  // only while it still stands there or a line move brought it there.
  int32_t XLogPosition() const { return FXLogPosition; }
  void SetXLogPosition(int32_t AValue) { FXLogPosition = AValue; }
  int32_t TableCellTopAnchorIndex() const { return FTableCellTopAnchorIndex; }
  void SetTableCellTopAnchorIndex(int32_t AValue) { FTableCellTopAnchorIndex = AValue; }

  virtual int32_t GetCaretVirtualLogPosition() const;
  virtual int32_t GetCaretLogPosition() const;
  virtual bool UsesPreviousBoxBounds() const;
  virtual std::unique_ptr<TdxDragCaretPosition> CreateDragCaretPosition() const;
  // A forward selection ending at a row start shows the caret after the
  // previous row's last box.
  virtual bool TryUsePreviousBoxBounds(TdxDocumentLayoutDetailsLevel ADetailsLevel);
  // Finds the caret down to ADetailsLevel and its page view info.
  virtual bool Update(TdxDocumentLayoutDetailsLevel ADetailsLevel);
  virtual TdxInputPosition* GetInputPosition();
  virtual TdxInputPosition* TryGetInputPosition() const { return FInputPosition.get(); }
  // In page layout units, one screen pixel wide.
  virtual TRect CalculateCaretBounds() const;
  virtual std::unique_ptr<TdxCaretPosition> CreateExplicitCaretPosition(int32_t ALogPosition) const;
  virtual std::unique_ptr<TdxInputPosition> CreateInputPosition() const;
  virtual std::unique_ptr<TdxInputPosition> CreateInputPosition(int32_t ALogPosition) const;
  virtual TRect GetRowBoundsRelativeToPage() const;

  void Invalidate();
  void ResetInputPosition();
  void ResetPageViewInfo() { SetPageViewInfo(nullptr); }

protected:
  virtual std::unique_ptr<TdxDocumentLayoutPosition> CreateCaretDocumentLayoutPosition() const;
  // Builds the layout position; the base constructor calls it, a kind with
  // its own layout position calls it again from its constructor.
  void Initialize();
  TdxPageCollection* Pages() const;
  // The run whose formatting the caret takes at ALogPosition: the one
  // holding the character before it, or the caret's own when that is not
  // text.
  int32_t GetRunIndexForCaret(int32_t ALogPosition) const;

private:
  void SetCaretBoundsPosition(TdxDocumentLayoutPosition* AValue);
  void RefreshModelPosition(int32_t ALogPosition);
  TdxDocumentLayoutPosition* GetCaretBoundsPosition();

  TdxRichEditView* FView;
  TdxDocumentLayoutPosition* FCaretBoundsPosition = nullptr;
  std::unique_ptr<TdxDocumentLayoutPosition> FExtraCaretBoundsPosition;
  int32_t FX = 0;
  int32_t FXLogPosition = -1;
  TdxPageViewInfo* FPageViewInfo = nullptr;
  int32_t FTableCellTopAnchorIndex = -1;
  std::unique_ptr<TdxDocumentLayoutPosition> FPosition;
  std::unique_ptr<TdxInputPosition> FInputPosition;
  TdxDocumentModelPosition FModelPosition;
  int32_t FPreferredPageIndex;
};

// ALogPosition clamped to the text of the main piece table when
// AMainPieceTable, else of the active one.
int32_t ClampToPieceTable(TdxRichEditView* AView, int32_t ALogPosition, bool AMainPieceTable);

// The caret of a kind at a given log position rather than at the
// selection's end; TCaret is the kind's caret, and the position is clamped
// to the main piece table when AMainPieceTable, else to the active one.
template <class TCaret, bool AMainPieceTable = false>
class TdxExplicitPieceTableCaretPosition : public TCaret {
public:
  TdxExplicitPieceTableCaretPosition(TdxRichEditView* AView, int32_t ALogPosition,
                                     int32_t APreferredPageIndex)
      : TCaret(AView, APreferredPageIndex),
        FLogPosition(ClampToPieceTable(AView, ALogPosition, AMainPieceTable)) {}
  int32_t GetCaretVirtualLogPosition() const override { return FLogPosition; }
  int32_t GetCaretLogPosition() const override { return FLogPosition; }
  bool UsesPreviousBoxBounds() const override { return false; }
  bool TryUsePreviousBoxBounds(TdxDocumentLayoutDetailsLevel) override { return false; }

private:
  int32_t FLogPosition;
};

// The caret at a given log position rather than at the selection's end.
// ALogPosition is clamped to the main piece table.
class TdxExplicitCaretPosition : public TdxExplicitPieceTableCaretPosition<TdxCaretPosition, true> {
public:
  using TdxExplicitPieceTableCaretPosition::TdxExplicitPieceTableCaretPosition;
};

// Where a drag would drop.
class TdxDragCaretPosition : public TdxCaretPosition {
public:
  TdxDragCaretPosition(TdxRichEditView* AView, int32_t APreferredPageIndex);
  int32_t GetCaretVirtualLogPosition() const override { return FLogPosition; }
  int32_t GetCaretLogPosition() const override { return FLogPosition; }
  bool UsesPreviousBoxBounds() const override { return false; }
  // A different value invalidates the position.
  void SetLogPosition(int32_t AValue);

private:
  int32_t FLogPosition = 0;
};

// The carets of a piece table other than the main one (a header or
// footer, a text box) differ only in the layout position that finds them
// (TLayoutPosition, made from the view and the preferred page) and in the
// kind of explicit caret they make (TExplicit). TBase is the caret or the
// drag caret the kind's caret stands for. TExplicit derives from the kind's
// caret, so the kinds are instantiated in Caret.cpp, where both are whole.
template <class TBase, class TLayoutPosition, class TExplicit>
class TdxPieceTableCaretPositionBase : public TBase {
public:
  TdxPieceTableCaretPositionBase(TdxRichEditView* AView, int32_t APreferredPageIndex)
      : TBase(AView, APreferredPageIndex) {
    // The base built its own kind of position before this one existed.
    this->Initialize();
  }
  std::unique_ptr<TdxCaretPosition>
  CreateExplicitCaretPosition(int32_t ALogPosition) const override;

protected:
  std::unique_ptr<TdxDocumentLayoutPosition> CreateCaretDocumentLayoutPosition() const override {
    return std::make_unique<TLayoutPosition>(this->View(), this->PreferredPageIndex());
  }
};

// The view owns its caret position through this deleter.
void FreeCaretPosition(TdxCaretPosition* APosition);

class TdxCaret {
public:
  TdxCaret() = default;
  TdxCaret(const TdxCaret&) = delete;
  TdxCaret& operator=(const TdxCaret&) = delete;
  virtual ~TdxCaret() = default;

  bool Blinking() const { return FBlinking; }
  void SetBlinking(bool AValue) { FBlinking = AValue; }
  bool Hidden() const { return FHidden; }
  void SetHidden(bool AValue) { FHidden = AValue; }
  // In window pixels; a different value raises OnChanged.
  const TRect& Bounds() const { return FBounds; }
  void SetBounds(const TRect& AValue);
  TdxEvent& OnChanged() { return FOnChanged; }

  // None while text is selected.
  virtual bool ShouldDrawCaret(TdxDocumentModel* ADocumentModel) const;
  virtual TdxCaretPosition* GetCaretPosition(TdxRichEditView* AView) const;
  // Inverts the caret's pixels.
  void Draw(TdxGraphics* AGraphics) { DrawCore(AGraphics); }

protected:
  virtual void DrawCore(TdxGraphics* AGraphics);

private:
  bool FBlinking = true;
  bool FHidden = true;
  TRect FBounds;
  TdxEvent FOnChanged;
};

// A dashed bar twice as wide as the caret, drawn always.
class TdxDragCaret : public TdxCaret {
public:
  explicit TdxDragCaret(TdxRichEditView* AView);
  ~TdxDragCaret() override;

  bool ShouldDrawCaret(TdxDocumentModel*) const override { return true; }
  TdxCaretPosition* GetCaretPosition(TdxRichEditView*) const override { return FPosition.get(); }
  void SetLogPosition(int32_t AValue);

protected:
  void DrawCore(TdxGraphics* AGraphics) override;

private:
  std::unique_ptr<TdxDragCaretPosition> FPosition;
};

} // namespace zendrel
