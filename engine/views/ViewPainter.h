// Painting a view: page frames, then each visible page's content through
// the view's layout exporter, its selection and the marks that are never
// printed; decorations, the caret and inverted feedback lines on separate
// calls. A background painter fills the area around the pages.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Matrix.h"
#include "platform/core/Rect.h"
#include "platform/core/Types.h"

namespace zendrel {

class Bitmap;
class IdxCustomMarkExporter;
class IdxDecoratorPainter;
class IdxRichEditControl;
class TdxCaret;
class TdxCustomMarkVisualInfoCollection;
class TdxDocumentLayoutExporter;
class TdxGraphics;
class TdxHdcOriginModifier;
class TdxHdcZoomModifier;
class TdxHdcDpiModifier;
class TdxPage;
class TdxPageViewInfo;
class TdxPainter;
class TdxRichEditSelectionPainters;
class TdxRichEditView;
class TdxSkinInfo;

// Drawn in pixels after the pages (the print layout's header and footer
// marks).
class IdxDecoratorPainter {
public:
  virtual ~IdxDecoratorPainter() = default;
  virtual void DrawDecorators(TdxPainter* APainter, TdxRichEditView* AView) = 0;
};

class TdxRichEditViewPainter {
public:
  explicit TdxRichEditViewPainter(TdxRichEditView* AView);
  TdxRichEditViewPainter(const TdxRichEditViewPainter&) = delete;
  TdxRichEditViewPainter& operator=(const TdxRichEditViewPainter&) = delete;
  virtual ~TdxRichEditViewPainter();

  TdxRichEditView* View() const { return FView; }
  IdxRichEditControl* Control() const { return FControl; }
  TdxGraphics* Graphics() const { return FGraphics; }
  int32_t MinReadableTextHeight() const { return FMinReadableTextHeight; }
  int32_t PhysicalLeftInvisibleWidth() const { return FPhysicalLeftInvisibleWidth; }

  void AddDecoratorPainter(std::unique_ptr<IdxDecoratorPainter> ADecorator);
  // One full pass in the view's physical coordinates.
  void Draw(TdxGraphics* AGraphics, IdxCustomMarkExporter* ACustomMarkExporter);
  void DrawDecorators(TdxGraphics* AGraphics);
  // Runs AAction in the coordinate space of one page.
  void DrawAtPageCore(TdxGraphics* AGraphics, const TdxPageViewInfo* APageViewInfo,
                      const std::function<void(TdxGraphics*)>& AAction);
  void DrawCaretAtPage(TdxGraphics* AGraphics, TdxCaret* ACaret,
                       const TdxPageViewInfo* APageViewInfo);
  void DrawReversibleHorizontalLineAtPage(TdxGraphics* AGraphics, int32_t AY,
                                          const TdxPageViewInfo* APageViewInfo);
  void DrawReversibleVerticalLineAtPage(TdxGraphics* AGraphics, int32_t AX,
                                        const TdxPageViewInfo* APageViewInfo);
  // The frame's four sides, inverted like the lines.
  void DrawReversibleFrameAtPage(TdxGraphics* AGraphics, const TRect& ABounds,
                                 const TdxPageViewInfo* APageViewInfo);

protected:
  virtual void PrepareDraw(TdxGraphics* AGraphics);
  virtual void RegisterSelectionPainters(TdxGraphics* AGraphics);
  virtual void FinishDraw();
  virtual TdxGPMatrix BeginDrawPagesContent();
  virtual void EndDrawPagesContent();
  virtual void BeginDrawPageContent(const TdxPageViewInfo* APageViewInfo,
                                    const TdxGPMatrix& ATransform);
  virtual void ApplyPageContentClip(const TdxPageViewInfo* APageViewInfo, TdxPainter* APainter);
  virtual void EndDrawPageContent();
  virtual void BeginDrawInPixels(TdxGraphics* AGraphics);
  virtual void EndDrawInPixels();
  virtual void DrawPageContent(TdxPageViewInfo* APageViewInfo, TdxPainter* APainter);
  virtual TRect GetPageExportBounds(const TdxPageViewInfo* APageViewInfo) const;
  virtual void DrawPagesContent(const TdxGPMatrix& ATransform);
  virtual void RestorePageContentClip(TdxPainter* APainter);
  virtual TdxRectF IntersectClipBounds(const TdxRectF& ALeft, const TdxRectF& ARight) const;
  virtual void DrawNotPrintableContent(IdxCustomMarkExporter* ACustomMarkExporter);
  // The marks' rectangles from the pixel space of the pass into the
  // surface's device pixels.
  virtual void TransformCustomMarkVisualInfos(TdxGraphics* AGraphics,
                                              TdxCustomMarkVisualInfoCollection* AVisualInfos);
  virtual void DrawCaretCore(TdxGraphics* AGraphics, TdxCaret* ACaret);
  virtual void DrawPageSelection(TdxGraphics* AGraphics, TdxPageViewInfo* APageViewInfo);
  virtual void DrawEmptyPages(TdxGraphics* AGraphics);
  virtual void DrawEmptyPage(TdxGraphics* AGraphics, TdxPageViewInfo* APageViewInfo) = 0;
  // Inverted drawing over the surface's overlay: drawing a shape twice
  // restores the pixels.
  void DrawReversibleLine(TdxGraphics* AGraphics, const TPoint& AFrom, const TPoint& ATo);

private:
  TdxRichEditView* FView;
  IdxRichEditControl* FControl;
  std::vector<std::unique_ptr<IdxDecoratorPainter>> FDecoratorPainters;
  TdxGraphics* FGraphics = nullptr;
  TdxGPMatrix FOriginalTransform;
  int32_t FPhysicalLeftInvisibleWidth = 0;
  int32_t FMinReadableTextHeight = 0;
  TdxGPMatrix FOriginalDrawPagesTransform;
  std::unique_ptr<TdxHdcZoomModifier> FZoomModifier;
  std::unique_ptr<TdxHdcOriginModifier> FOriginModifier;
  std::unique_ptr<TdxHdcDpiModifier> FPixelHdcDpiModifier;
  TdxRectF FOldClipBounds;
  std::unique_ptr<TdxRichEditSelectionPainters> FSelectionPainters;
};

class TdxRichEditViewBackgroundPainter {
public:
  explicit TdxRichEditViewBackgroundPainter(TdxRichEditView* AView) : FView(AView) {}
  virtual ~TdxRichEditViewBackgroundPainter() = default;
  TdxRichEditView* View() const { return FView; }
  // The page background of the document when it shows one, else the view's
  // colour.
  virtual TdxAlphaColor GetPageFillColor() const;
  // Fills ABounds with the system's dark control colour.
  virtual void Draw(TdxGraphics* AGraphics, const TRect& ABounds);

private:
  TdxRichEditView* FView;
};

// The area around the pages as the skin draws it: an element with a
// picture goes through a bitmap kept while the area keeps its size.
class TdxRichEditViewSkinBackgroundPainter : public TdxRichEditViewBackgroundPainter {
public:
  TdxRichEditViewSkinBackgroundPainter(TdxRichEditView* AView,
                                       std::shared_ptr<const TdxSkinInfo> ASkinInfo);
  ~TdxRichEditViewSkinBackgroundPainter() override;
  void Draw(TdxGraphics* AGraphics, const TRect& ABounds) override;
  // At least 8 by 8 pixels, with the background element drawn at (0, 0);
  // nil when no bitmap of that size can be made.
  virtual const Bitmap* GetBackgroundBitmap(const TRect& ABounds);

private:
  std::unique_ptr<Bitmap> FBackground;
  std::shared_ptr<const TdxSkinInfo> FSkinInfo;
};

} // namespace zendrel
