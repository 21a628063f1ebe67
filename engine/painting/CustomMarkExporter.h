// Where a host's custom marks are on screen: while a page is painted, the
// walk of the marks that are never printed hands each custom mark on a
// visible row to the exporter with its rectangle, and the view painter
// turns the collected rectangles into the control's device pixels. The host
// reads them after the paint to draw or place what it keeps at its marks.
#pragma once

#include "platform/core/ObjectList.h"
#include "platform/core/Rect.h"

namespace zendrel {

class TdxCustomMark;

class TdxCustomMarkVisualInfo {
public:
  TdxCustomMarkVisualInfo(TdxCustomMark* ACustomMark, const TRect& ABounds)
      : FCustomMark(ACustomMark), FBounds(ABounds) {}

  TdxCustomMark* CustomMark() const { return FCustomMark; }
  // The host's data of the mark.
  void* UserData() const;
  const TRect& Bounds() const { return FBounds; }
  void SetBounds(const TRect& AValue) { FBounds = AValue; }

private:
  TdxCustomMark* FCustomMark;
  TRect FBounds;
};

class TdxCustomMarkVisualInfoCollection : public ObjectList<TdxCustomMarkVisualInfo> {};

class IdxCustomMarkExporter {
public:
  virtual ~IdxCustomMarkExporter() = default;
  virtual TdxCustomMarkVisualInfoCollection* CustomMarkVisualInfoCollection() = 0;
  virtual void ExportCustomMarkBox(TdxCustomMark* ACustomMark, const TRect& ABounds) = 0;
};

// Collects one visual info per exported mark; the control makes one for a
// paint and frees it afterwards.
class TdxCustomMarkExporter : public IdxCustomMarkExporter {
public:
  TdxCustomMarkVisualInfoCollection* CustomMarkVisualInfoCollection() override {
    return &FVisualInfoCollection;
  }
  void ExportCustomMarkBox(TdxCustomMark* ACustomMark, const TRect& ABounds) override;

private:
  TdxCustomMarkVisualInfoCollection FVisualInfoCollection;
};

} // namespace zendrel
