// The border line styles of the document and layout interfaces.
#pragma once

#include <cstdint>

namespace zendrel {

// The model's first border styles, by number; the model's art borders
// pass through with numbers beyond Inset.
enum class TdxRichEditTableBorderLineStyle : uint8_t {
  Nil,
  None,
  Single,
  Thick,
  Double,
  Dotted,
  Dashed,
  DotDash,
  DotDotDash,
  Triple,
  ThinThickSmallGap,
  ThickThinSmallGap,
  ThinThickThinSmallGap,
  ThinThickMediumGap,
  ThickThinMediumGap,
  ThinThickThinMediumGap,
  ThinThickLargeGap,
  ThickThinLargeGap,
  ThinThickThinLargeGap,
  Wave,
  DoubleWave,
  DashSmallGap,
  DashDotStroked,
  ThreeDEmboss,
  ThreeDEngrave,
  Outset,
  Inset
};

} // namespace zendrel
