/*
 * Assigns the numbers by which an RTF export refers to colours, fonts and permission users.
 * Colours and font names each live in a list, whose order gives the numbers, and in a map that
 * finds an existing number quickly; both must grow together. Numbers never change once given,
 * because entries are only appended here.
 */
#include "formats/rtf/RtfExportHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/model/RangePermission.h"

namespace zendrel {

namespace {

constexpr TdxAlphaColor EmptyColor = 0x00000000;
constexpr TdxAlphaColor TransparentColor = 0x00FFFFFF;

struct TPredefinedGroup {
  const char16_t* Name;
  int32_t Number;
};

constexpr TPredefinedGroup PredefinedGroups[] = {
    {u"Current User", 0xFFFA}, {u"Editors", 0xFFFB},        {u"Owners", 0xFFFC},
    {u"Contributors", 0xFFFD}, {u"Administrators", 0xFFFE}, {u"Everyone", 0xFFFF},
};

} // namespace

TdxRtfExportHelper::TdxRtfExportHelper() : FDefaultFontName(u"Calibri") {
  // Seeds list and map alike, so position 0 is taken and the first new colour or font gets number
  // 1.
  FColorCollection.push_back(EmptyColor);
  FColorIndexes.emplace(EmptyColor, 0);
  FFontNamesCollection.push_back(FDefaultFontName);
  FFontNameIndexes.emplace(FDefaultFontName, 0);
}

TdxAlphaColor TdxRtfExportHelper::BlendColor(TdxAlphaColor AColor) {
  const uint32_t alpha = AColor >> 24;
  if (alpha == 255)
    return AColor;
  // Each component is mixed with white by alpha: 0x80FF0000 has alpha 128, red stays 255, green
  // and blue become 127, giving 0xFFFF7F7F. Alpha 0 gives opaque white, which GetColorIndex no
  // longer maps to 0.
  const float k = static_cast<float>(alpha) / 255.0f;
  const auto blend = [k](uint32_t AComponent) {
    const float value = static_cast<float>(AComponent) * k + 255.0f * (1.0f - k);
    return static_cast<uint32_t>(std::nearbyint(value));
  };
  return 0xFF000000u | (blend((AColor >> 16) & 0xFF) << 16) | (blend((AColor >> 8) & 0xFF) << 8) |
         blend(AColor & 0xFF);
}

int32_t TdxRtfExportHelper::GetColorIndex(TdxAlphaColor AColor) {
  if (AColor == EmptyColor || AColor == TransparentColor)
    return 0;
  // The list size before the append is the new entry's position; for a known colour emplace
  // changes nothing and returns the stored number.
  auto [found, added] =
      FColorIndexes.emplace(AColor, static_cast<int32_t>(FColorCollection.size()));
  if (added)
    FColorCollection.push_back(AColor);
  return found->second;
}

int32_t TdxRtfExportHelper::GetFontNameIndex(const String& AName) {
  if (AName.empty())
    return FDefaultFontIndex;
  auto [found, added] =
      FFontNameIndexes.emplace(AName, static_cast<int32_t>(FFontNamesCollection.size()));
  if (added)
    FFontNamesCollection.push_back(AName);
  return found->second;
}

int32_t TdxRtfExportHelper::GetUserIndex(const TdxRangePermission& APermission) const {
  // A listed user wins over the group. Positions are shifted by one because 0 means no match, so
  // the second user gets 2.
  const auto user =
      std::find(FUserCollection.begin(), FUserCollection.end(), APermission.UserName());
  if (user != FUserCollection.end())
    return static_cast<int32_t>(user - FUserCollection.begin()) + 1;
  for (const TPredefinedGroup& group : PredefinedGroups)
    if (APermission.Group() == group.Name)
      return group.Number;
  return 0;
}

} // namespace zendrel
