#include "engine/layout/GdiBoxMeasurer.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/layout/Box.h"
#include "engine/layout/BoxInfo.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/TextRun.h"
#include "platform/core/Matrix.h"

namespace zendrel {

TdxGdiBoxMeasurer::TdxGdiBoxMeasurer(TdxCustomDocumentModel* ADocumentModel, TdxGraphics* AGraphics)
    : TdxBoxMeasurer(ADocumentModel), FGraphics(AGraphics) {}

bool TdxGdiBoxMeasurer::TryAdjustEndPositionToFit(TdxBoxInfo* ABoxInfo, const String& AText,
                                                  TdxFontInfo* AFontInfo, int32_t AMaxWidth) {
  const int32_t count = FindLengthToFit(AText, AFontInfo, AMaxWidth);
  if (count <= 0)
    return false;
  const int64_t end = int64_t(ABoxInfo->StartPos().Offset) + count - 1;
  TdxFormatterPosition endPos = ABoxInfo->EndPos();
  if (end > endPos.Offset)
    return false;
  endPos.Offset = int32_t(end);
  ABoxInfo->SetEndPos(endPos);
  return true;
}

bool TdxGdiBoxMeasurer::TryAdjustEndPositionToFit(TdxBoxInfo* ABoxInfo, int32_t AMaxWidth) {
  if (!PieceTable())
    RaiseInternalError();
  auto run = dynamic_cast<TdxTextRunBase*>(ABoxInfo->GetRun(PieceTable()));
  if (!run)
    RaiseInternalError();
  return run->TryAdjustEndPositionToFit(ABoxInfo, AMaxWidth, this);
}

TdxGdiBoxMeasurerLockHdc::TdxGdiBoxMeasurerLockHdc(TdxCustomDocumentModel* ADocumentModel,
                                                   TdxGraphics* AGraphics,
                                                   TdxGraphics* AHdcGraphics)
    : TdxGdiBoxMeasurer(ADocumentModel, AGraphics), FHdcGraphics(AHdcGraphics) {}

TRect GetPointsBoundingRectangle(const std::vector<TPoint>& APoints, int32_t ALastIndex) {
  if (ALastIndex < 0 || APoints.empty())
    return TRect{};
  const int32_t last = std::min<int32_t>(ALastIndex, int32_t(APoints.size()) - 1);
  TRect result{APoints[0].X, APoints[0].Y, APoints[0].X, APoints[0].Y};
  for (int32_t i = 1; i <= last; ++i) {
    result.Left = std::min(result.Left, APoints[i].X);
    result.Top = std::min(result.Top, APoints[i].Y);
    result.Right = std::max(result.Right, APoints[i].X);
    result.Bottom = std::max(result.Bottom, APoints[i].Y);
  }
  return result;
}

TRect GetTransformedBoundingRectangle(const TRect& ARect, const TdxGPMatrix& AMatrix) {
  const std::vector<TPoint> corners = {
      AMatrix.TransformPoint(TPoint{ARect.Left, ARect.Top}),
      AMatrix.TransformPoint(TPoint{ARect.Right, ARect.Top}),
      AMatrix.TransformPoint(TPoint{ARect.Right, ARect.Bottom}),
      AMatrix.TransformPoint(TPoint{ARect.Left, ARect.Bottom}),
  };
  return GetPointsBoundingRectangle(corners, 3);
}

} // namespace zendrel
