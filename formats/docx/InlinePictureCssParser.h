// The style attribute of a VML shape (position:absolute;margin-left:10pt;
// width:100pt;...): size, offset, wrapping distances, alignment, relative
// sizes, rotation and text-box anchoring, read into plain fields.
#pragma once

#include <cstdint>

#include "formats/css/CssParser.h"
#include "platform/core/Types.h"

namespace zendrel {

enum class TdxRichEditShapeHorizontalAlignment : uint8_t;
enum class TdxRichEditShapeVerticalAlignment : uint8_t;
enum class TdxVerticalAlignment : uint8_t;
enum class TdxDrawingObjectRelativeFromHorizontal : uint8_t;
enum class TdxDrawingObjectRelativeFromVertical : uint8_t;

class TdxInlinePictureCssParser : public TdxCustomCssParser {
public:
  // AOriginalSize in model units: what percentages of width and height
  // refer to.
  TdxInlinePictureCssParser(TdxDocumentModel* ADocumentModel, TSize AOriginalSize);
  ~TdxInlinePictureCssParser() override;

  TSize FOriginalSize;
  TSize FSize;
  int32_t FTopDistance = 0;
  int32_t FLeftDistance;
  int32_t FRightDistance;
  int32_t FBottomDistance = 0;
  TdxRichEditShapeHorizontalAlignment FHorizontalPositionAlignment;
  TdxRichEditShapeVerticalAlignment FVerticalPositionAlignment;
  TdxVerticalAlignment FTextBoxVerticalAlignment;
  bool FWrapText = false;
  bool FUseWrapText = false;
  String FHorizontalPositionType;
  String FVerticalPositionType;
  TPoint FOffset{0, 0};
  int32_t FZOrder = 0;
  int32_t FRotation = 0;
  bool FUseRotation = false;
  int32_t FWidthPercent = 0;
  TdxDrawingObjectRelativeFromHorizontal FFromWidth;
  bool FUseRelativeWidth = false;
  int32_t FHeightPercent = 0;
  TdxDrawingObjectRelativeFromVertical FFromHeight;
  bool FUseRelativeHeight = false;

protected:
  const TdxCssKeywordTranslatorTable& GetCssKeywordTable() const override {
    return FCssKeywordTable;
  }

private:
  void CreateCssKeywordTable();

  TdxCssKeywordTranslatorTable FCssKeywordTable;
};

} // namespace zendrel
