// What the editing operations ask of the editor control and its active
// view: the page shown under a point, a hit test and the view's layout. The
// views and the control implement them.
#pragma once

#include <memory>

#include "platform/Interface.h"
#include "platform/Types.h"

namespace zendrel {

class TdxDocumentLayout;
class TdxPage;
class TdxRichEditHitTestResultCore;
struct TdxRichEditHitTestRequest;

// One page as a view shows it.
class TdxPageViewInfo {
public:
  explicit TdxPageViewInfo(TdxPage* APage) : FPage(APage) {}
  TdxPageViewInfo(const TdxPageViewInfo&) = delete;
  TdxPageViewInfo& operator=(const TdxPageViewInfo&) = delete;
  virtual ~TdxPageViewInfo() = default;

  // Not owned.
  TdxPage* Page() const { return FPage; }

private:
  TdxPage* FPage;
};

class TdxRichEditView {
public:
  TdxRichEditView() = default;
  TdxRichEditView(const TdxRichEditView&) = delete;
  TdxRichEditView& operator=(const TdxRichEditView&) = delete;
  virtual ~TdxRichEditView() = default;

  virtual TdxDocumentLayout* DocumentLayout() const = 0;
  // The page view under a point of the control (nil when none); the view
  // keeps it.
  virtual TdxPageViewInfo* GetPageViewInfoFromPoint(const TPoint& APhysicalPoint,
                                                    bool AStrictSearch) = 0;
  // A new result the caller owns, or nil.
  virtual std::unique_ptr<TdxRichEditHitTestResultCore>
  HitTestCore(const TdxRichEditHitTestRequest& ARequest, bool AStrictHitIntoPageBounds) = 0;
};

// The control's inner control, as the editing operations see it.
class IdxInnerControl : public virtual IInterface {
public:
  // Nil while there is no view.
  virtual TdxRichEditView* ActiveView() const = 0;
};

} // namespace zendrel
