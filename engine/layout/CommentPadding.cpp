/*
 * Fills in the metrics of the comment column, either from given values or from built-in defaults
 * converted to the model's layout unit.
 */
#include "engine/layout/CommentPadding.h"

#include "engine/model/DocumentModelBase.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"

namespace zendrel {

// The values are stored as they come, without conversion or checks, so they must already be in
// layout units. The content margins are passed as left, top, right, bottom; since they are all
// plain integers, a swapped pair would compile unnoticed.
TdxCommentPadding TdxCommentPadding::Create(int32_t ACommentLeft, int32_t ACommentRight,
                                            int32_t AContentLeft, int32_t AContentTop,
                                            int32_t AContentRight, int32_t AContentBottom,
                                            int32_t ADistanceBetweenComments, TSize AMoreButtonSize,
                                            int32_t AMoreButtonOffsetX, int32_t AMoreButtonOffsetY,
                                            TdxMoreButtonHorizontalAlignment AMoreButtonAlignment) {
  TdxCommentPadding result;
  result.FCommentLeft = ACommentLeft;
  result.FCommentRight = ACommentRight;
  result.FContentLeft = AContentLeft;
  result.FContentTop = AContentTop;
  result.FContentRight = AContentRight;
  result.FContentBottom = AContentBottom;
  result.FDistanceBetweenComments = ADistanceBetweenComments;
  result.FMoreButtonSize = AMoreButtonSize;
  result.FMoreButtonOffsetX = AMoreButtonOffsetX;
  result.FMoreButtonOffsetY = AMoreButtonOffsetY;
  result.FMoreButtonHorizontalAlignment = AMoreButtonAlignment;
  return result;
}

TdxCommentPadding
TdxCommentPadding::GetDefaultCommentPadding(TdxCustomDocumentModel* ADocumentModel) {
  // The defaults depend on the model's unit, so a padding made for one unit does not fit a model
  // that uses another.
  const TdxDocumentLayoutUnitConverter* converter = ADocumentModel->LayoutUnitConverter();
  auto documents = [converter](int32_t AValue) {
    return converter->DocumentsToLayoutUnits(AValue);
  };
  // The button is drawn in screen pixels.
  const TSize button{converter->PixelsToLayoutUnits(23, 96),
                     converter->PixelsToLayoutUnits(14, 96)};
  // The four content margins are 20 at the sides and 10 above and below, before conversion. The
  // button's offsets are 0 in every unit and need none.
  return Create(documents(112), documents(37), documents(20), documents(10), documents(20),
                documents(10), documents(6), button, 0, 0, TdxMoreButtonHorizontalAlignment::Right);
}

} // namespace zendrel
