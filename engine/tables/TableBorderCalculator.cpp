/*
 * Holds the line metrics of each border style and uses them to measure, compare and rank borders.
 * A table built once maps a style to its line edges, line count and width ratio; a style is
 * normalized first, and a null result means that nothing is drawn. The public methods go through
 * GetBorderInfo and turn that null into 0, an empty array or false. GetVerticalBorderSource ranks
 * two borders by a chain of keys, starting with a weight taken from the same metrics.
 */
#include "engine/tables/TableBorderCalculator.h"

#include <array>
#include <memory>

#include "engine/formatting/Borders.h"
#include "engine/tables/TableGridInputs.h"

namespace zendrel {

// The members are initialized in the order of their declaration, so back() reads the argument
// before it is moved, and LineCount reads the member after the move. The array must not be empty,
// because back() needs a last element. That last edge is the total width in the array's units.
TdxTableBorderInfo::TdxTableBorderInfo(std::vector<int32_t> ACompoundArray, int32_t AWidthDivider)
    : FWidthDivider(AWidthDivider), FWidthMultiplier(ACompoundArray.back()),
      CompoundArray(std::move(ACompoundArray)),
      LineCount(static_cast<int32_t>(CompoundArray.size() / 2)) {
  // Dividing by the last edge scales the array to the range 0 to 1: {0, 1, 2, 3} becomes 0, 1/3,
  // 2/3, 1. The casts prevent an integer division, which would leave only zeros and ones.
  for (int32_t edge : CompoundArray)
    DrawingCompoundArray.push_back(static_cast<float>(edge) / static_cast<float>(FWidthMultiplier));
}

int32_t TdxTableBorderInfo::GetActualWidth(int32_t AWidth) const {
  // Multiplying first keeps the precision: width 3 with multiplier 10 and divider 8 gives 30 / 8 =
  // 3, while dividing first would give 0. The remainder is dropped.
  return ClampToInt32(static_cast<int64_t>(AWidth) * FWidthMultiplier / FWidthDivider);
}

namespace {

using Style = TdxBorderLineStyle;

// These bounds define both the size of the metrics array and its index base, so the style values
// in use must lie between them.
constexpr int32_t FirstStyleWithLines = static_cast<int32_t>(Style::Single);
constexpr int32_t LastStyleWithLines = static_cast<int32_t>(Style::Inset);

class TdxTableBorderInfos {
public:
  TdxTableBorderInfos() {
    Set({Style::Single, Style::Thick, Style::Dotted, Style::Dashed, Style::DotDash,
         Style::DotDotDash, Style::Wave, Style::DashSmallGap, Style::DashDotStroked, Style::Outset,
         Style::Inset},
        {0, 1}, 1);
    Set({Style::Double}, {0, 1, 2, 3}, 1);
    Set({Style::Triple}, {0, 1, 2, 3, 4, 5}, 1);
    Set({Style::ThinThickSmallGap}, {0, 1, 2, 10}, 8);
    Set({Style::ThickThinSmallGap}, {0, 8, 9, 10}, 8);
    Set({Style::ThinThickThinSmallGap}, {0, 1, 2, 10, 11, 12}, 8);
    Set({Style::ThinThickMediumGap}, {0, 1, 2, 4}, 2);
    Set({Style::ThickThinMediumGap}, {0, 2, 3, 4}, 2);
    Set({Style::ThinThickThinMediumGap}, {0, 1, 2, 4, 5, 6}, 2);
    Set({Style::ThinThickLargeGap}, {0, 1, 9, 11}, 8);
    Set({Style::ThickThinLargeGap}, {0, 2, 10, 11}, 8);
    Set({Style::ThinThickThinLargeGap}, {0, 1, 9, 11, 19, 20}, 8);
    // The repeated edge makes a gap of zero width, so the border still counts as two lines
    // although they touch.
    Set({Style::DoubleWave}, {0, 1, 1, 2}, 1);
    Set({Style::ThreeDEmboss, Style::ThreeDEngrave}, {0, 1, 1, 5, 6}, 4);
  }

  const TdxTableBorderInfo* Get(int32_t AStyle) const {
    if (AStyle < FirstStyleWithLines || AStyle > LastStyleWithLines)
      return nullptr;
    return FInfos[static_cast<size_t>(AStyle - FirstStyleWithLines)].get();
  }

private:
  // Each listed style gets its own metrics object built from a copy of the array. The index is not
  // checked, so only styles from Single to Inset may be passed.
  void Set(std::initializer_list<Style> AStyles, std::vector<int32_t> AArray, int32_t ADivider) {
    for (Style style : AStyles)
      FInfos[static_cast<size_t>(static_cast<int32_t>(style) - FirstStyleWithLines)] =
          std::make_unique<TdxTableBorderInfo>(AArray, ADivider);
  }

  std::array<std::unique_ptr<TdxTableBorderInfo>, LastStyleWithLines - FirstStyleWithLines + 1>
      FInfos;
};

const TdxTableBorderInfos& Infos() {
  // Built on the first call and constant afterwards, so the pointers handed out by Get stay valid
  // until static objects are destroyed.
  static const TdxTableBorderInfos infos;
  return infos;
}

// Art borders are drawn as single lines.
int32_t NormalizedStyle(Style AStyle) {
  // These styles keep their own value so that Get finds no metrics for them. Without this return,
  // one with a value above Inset would become Single.
  if (AStyle == Style::Nil || AStyle == Style::None || AStyle == Style::Disabled)
    return static_cast<int32_t>(AStyle);
  int32_t style = static_cast<int32_t>(AStyle);
  return style <= LastStyleWithLines ? style : static_cast<int32_t>(Style::Single);
}

int64_t Weight(const TdxBorderInfo* ABorder) {
  // Disabled has no metrics and would weigh 0 below; this value lets it outrank visible lines
  // instead.
  if (ABorder->Style() == Style::Disabled)
    return MaxInt;
  const TdxTableBorderInfo* info = TdxTableBorderCalculator::GetBorderInfo(ABorder->Style());
  // The style value here is the original one, not the normalized one: an art border has the line
  // count of Single, 1, but weighs its own style number. Nil and None weigh 0.
  return info ? static_cast<int64_t>(info->LineCount) * static_cast<int32_t>(ABorder->Style()) : 0;
}

// The colour is packed with blue in the low byte, then green, then red; the mask drops the alpha
// byte above. 0xFF102030 gives red 0x10, green 0x20 and blue 0x30.
int32_t Red(TdxAlphaColor AColor) {
  return static_cast<int32_t>((AColor >> 16) & 0xFF);
}
int32_t Green(TdxAlphaColor AColor) {
  return static_cast<int32_t>((AColor >> 8) & 0xFF);
}
int32_t Blue(TdxAlphaColor AColor) {
  return static_cast<int32_t>(AColor & 0xFF);
}

} // namespace

const TdxTableBorderInfo* TdxTableBorderCalculator::GetBorderInfo(TdxBorderLineStyle AStyle) {
  return Infos().Get(NormalizedStyle(AStyle));
}

int32_t TdxTableBorderCalculator::GetActualWidth(TdxBorderLineStyle AStyle, int32_t AWidth) {
  const TdxTableBorderInfo* info = GetBorderInfo(AStyle);
  return info ? info->GetActualWidth(AWidth) : 0;
}

int32_t TdxTableBorderCalculator::GetActualWidth(const TdxBorderInfo* ABorder) {
  return GetActualWidth(ABorder->Style(), ABorder->Width());
}

int32_t TdxTableBorderCalculator::GetActualWidth(const TdxBorderBase* ABorder) {
  return GetActualWidth(ABorder->Style(), ABorder->Width());
}

std::vector<float>
TdxTableBorderCalculator::GetDrawingCompoundArray(TdxBorderLineStyle ABorderLineStyle) {
  const TdxTableBorderInfo* info = GetBorderInfo(ABorderLineStyle);
  return info ? info->DrawingCompoundArray : std::vector<float>{};
}

std::vector<float> TdxTableBorderCalculator::GetDrawingCompoundArray(const TdxBorderInfo* ABorder) {
  return ABorder ? GetDrawingCompoundArray(ABorder->Style()) : std::vector<float>{};
}

bool TdxTableBorderCalculator::IsVisuallyAdjacentBorder(const TdxBorderInfo* ABorder1,
                                                        const TdxBorderInfo* ABorder2,
                                                        bool ASameDirection) {
  if (!ABorder1 || !ABorder2)
    return false;
  // Comes before the style check, so a border matches itself even when its style draws no lines.
  if (ABorder1 == ABorder2)
    return true;
  // Two different borders without lines would both have width 0 and count 0 and pass the
  // comparison below, so they are rejected here.
  if (!GetBorderInfo(ABorder1->Style()) || !GetBorderInfo(ABorder2->Style()))
    return false;
  // Compares drawn widths, not nominal ones: Single at 30 and Double at 10 are both 30 wide, yet
  // they differ in having one line and two.
  if (GetActualWidth(ABorder1) != GetActualWidth(ABorder2) ||
      GetLineCount(ABorder1) != GetLineCount(ABorder2))
    return false;
  return !ASameDirection || ABorder1->Style() == ABorder2->Style();
}

int32_t TdxTableBorderCalculator::GetLineCount(const TdxBorderInfo* ABorder) {
  const TdxTableBorderInfo* info = GetBorderInfo(ABorder->Style());
  return info ? info->LineCount : 0;
}

const TdxBorderInfo*
TdxTableBorderCalculator::GetVerticalBorderSource(const TdxTable*, const TdxBorderInfo* AFirst,
                                                  const TdxBorderInfo* ASecond) {
  if (!AFirst)
    return ASecond;
  if (!ASecond)
    return AFirst;
  // 1 when the first border wins a step, 2 when the second, 0 on a tie.
  auto decide = [&](int64_t AFirstKey, int64_t ASecondKey, bool ALargerWins) -> int {
    if (AFirstKey == ASecondKey)
      return 0;
    return (AFirstKey > ASecondKey) == ALargerWins ? 1 : 2;
  };
  TdxAlphaColor c1 = AFirst->Color();
  TdxAlphaColor c2 = ASecond->Color();
  // The keys run from most to least important: the larger weight wins, then the larger style
  // value, then the smaller, darker colour sums. Pure red and pure blue tie at 255 in the first
  // sum; the second gives 0 against 255, so red wins.
  const int results[] = {
      decide(Weight(AFirst), Weight(ASecond), true),
      decide(static_cast<int32_t>(AFirst->Style()), static_cast<int32_t>(ASecond->Style()), true),
      decide(Red(c1) + Blue(c1) + 2 * Green(c1), Red(c2) + Blue(c2) + 2 * Green(c2), false),
      decide(Blue(c1) + 2 * Green(c1), Blue(c2) + 2 * Green(c2), false),
      decide(Green(c1), Green(c2), false),
  };
  for (int result : results)
    if (result != 0)
      return result == 1 ? AFirst : ASecond;
  // With every key equal the first border is kept. Width is not among the keys, so the borders may
  // still differ in it.
  return AFirst;
}

} // namespace zendrel
