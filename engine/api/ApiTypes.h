// The enumerations and sets of the document API that no model type
// already gives (the text fragment options are the copy manager's). An API enumeration with a model
// enumeration's name and values is the model's type; the family headers include those where they
// use them.
#pragma once

#include <cstdint>

#include "engine/base/DocumentFormat.h"
#include "engine/base/TableBorderLineStyle.h"
#include "engine/model/CopySelectionManager.h"
#include "engine/model/SearchContext.h"
#include "engine/model/SearchParameters.h"
#include "engine/options/BehaviorOptions.h"
#include "platform/core/EnumSet.h"

namespace zendrel {

// Bit n of a set stands for the value of ordinal n.
using TdxRichEditDocumentFormats = EnumSet<TdxRichEditDocumentFormat, 8>;
using TdxRichEditSearchOptions = TdxSearchOptions;

enum class TdxRichEditUsedTableFormattingOption : uint8_t {
  UseLeftPadding,
  UseRightPadding,
  UseTopPadding,
  UseBottomPadding,
  UseCellSpacing,
  UseTableIndent,
  UseTableLayout,
  UseTableLook,
  UsePreferredWidth,
  UseTableStyleColBandSize,
  UseTableStyleRowBandSize,
  UseLeftBorder,
  UseRightBorder,
  UseTopBorder,
  UseBottomBorder,
  UseInsideHorizontalBorder,
  UseInsideVerticalBorder,
  UseBackgroundColor,
  UseTableAlignment,
  UseBorders
};
using TdxRichEditTablePropertiesMask = EnumSet<TdxRichEditUsedTableFormattingOption, 20>;

enum class TdxRichEditUsedTableCellFormattingOption : uint8_t {
  UsePreferredWidth,
  UseNoWrap,
  UseLeftPadding,
  UseRightPadding,
  UseTopPadding,
  UseBottomPadding,
  UseVerticalAlignment,
  UseLeftBorder,
  UseRightBorder,
  UseTopBorder,
  UseBottomBorder,
  UseInsideHorizontalBorder,
  UseInsideVerticalBorder,
  UseTopLeftDiagonalBorder,
  UseTopRightDiagonalBorder,
  UseBackgroundColor
};
using TdxRichEditTableCellPropertiesMask = EnumSet<TdxRichEditUsedTableCellFormattingOption, 16>;

enum class TdxRichEditTableCellVerticalAlignment : uint8_t { Top, Center, Bottom };
enum class TdxRichEditTextWrappingType : uint8_t {
  Square,
  Tight,
  Through,
  TopAndBottom,
  BehindText,
  InFrontOfText
};
enum class TdxRichEditTextBoxSizeRule : uint8_t { Auto, Exact };
enum class TdxRichEditWidthType : uint8_t { None, Auto, FiftiethsOfPercent, Fixed };
enum class TdxRichEditHeightType : uint8_t { AtLeast, Auto, Exact };
enum class TdxRichEditAutoFitBehaviorType : uint8_t {
  FixedColumnWidth,
  AutoFitToContents,
  AutoFitToWindow
};
enum class TdxRichEditSubDocumentType : uint8_t { Main, Header, Footer, TextBox };

} // namespace zendrel
