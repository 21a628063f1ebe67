// The metrics of the comment column beside a page, in layout units.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"

namespace zendrel {

class TdxCustomDocumentModel;

enum class TdxMoreButtonHorizontalAlignment : uint8_t { Left, Right, Center };

// A plain value that owns nothing and can be copied freely. Made without Create, it has zero
// margins and a button of no offset.
struct TdxCommentPadding {
  int32_t FCommentLeft = 0;
  int32_t FCommentRight = 0;
  int32_t FContentLeft = 0;
  // Right stands before top here, while Create takes top before right, so a brace list in Create's
  // order would swap the two.
  int32_t FContentRight = 0;
  int32_t FContentTop = 0;
  int32_t FContentBottom = 0;
  int32_t FDistanceBetweenComments = 0;
  int32_t FMoreButtonOffsetX = 0;
  int32_t FMoreButtonOffsetY = 0;
  // Left is only the initial value; the default padding sets Right.
  TdxMoreButtonHorizontalAlignment FMoreButtonHorizontalAlignment =
      TdxMoreButtonHorizontalAlignment::Left;
  TSize FMoreButtonSize;

  static TdxCommentPadding Create(int32_t ACommentLeft, int32_t ACommentRight, int32_t AContentLeft,
                                  int32_t AContentTop, int32_t AContentRight,
                                  int32_t AContentBottom, int32_t ADistanceBetweenComments,
                                  TSize AMoreButtonSize, int32_t AMoreButtonOffsetX,
                                  int32_t AMoreButtonOffsetY,
                                  TdxMoreButtonHorizontalAlignment AMoreButtonAlignment);
  // The comment column of the model's layout unit.
  static TdxCommentPadding GetDefaultCommentPadding(TdxCustomDocumentModel* ADocumentModel);
};

} // namespace zendrel
