/*
 * Converts between paper kinds and page sizes with one table indexed by the kind's ordinal.
 * HasSize guards both directions: it keeps kinds without a size, and ordinals past the table, from
 * being used as an index or a match. Kind to size is a direct lookup, while size to kind is a
 * linear scan in which the lowest matching ordinal wins.
 */
#include "engine/sections/PaperSize.h"

#include <array>
#include <cstdlib>

namespace zendrel {

namespace {

// Width and height of every kind in ordinal order; the kinds without a size
// hold placeholders that no operation uses as a size.
constexpr std::array<TSize, 119> PaperSizeTable = {{
    {0, 0},         {12240, 15840}, {12240, 15840}, {15840, 24480}, {24480, 15840}, {12240, 20160},
    {7920, 12240},  {10440, 15120}, {16839, 23814}, {11907, 16839}, {11907, 16839}, {8391, 11907},
    {14572, 20639}, {10319, 14571}, {12240, 18720}, {12189, 15591}, {14400, 20160}, {15840, 24480},
    {12240, 15840}, {5580, 12780},  {5940, 13680},  {6480, 14940},  {6840, 15840},  {7200, 16560},
    {24480, 31680}, {31680, 48960}, {48960, 63360}, {6237, 12474},  {9185, 12984},  {18369, 25965},
    {12983, 18369}, {6463, 9184},   {6463, 12983},  {14173, 20013}, {9978, 14173},  {9978, 7087},
    {6236, 13039},  {5580, 10800},  {5220, 9360},   {21420, 15840}, {12240, 17280}, {12240, 18720},
    {14173, 20013}, {5669, 8391},   {12960, 15840}, {14400, 15840}, {21600, 15840}, {12472, 12472},
    {-1, -1},       {-1, -1},       {13680, 17280}, {13680, 21600}, {16834, 25920}, {13349, 18274},
    {12240, 15840}, {11907, 16839}, {13680, 17280}, {12869, 20183}, {17291, 27609}, {12240, 18274},
    {11907, 18709}, {8391, 11907},  {10319, 14571}, {18255, 25228}, {9865, 13323},  {11395, 15647},
    {23811, 33676}, {16839, 23814}, {18255, 25228}, {11339, 8391},  {5953, 8391},   {12240, 15840},
    {12240, 15840}, {12240, 15840}, {12240, 15840}, {15840, 12240}, {23814, 16839}, {16839, 11907},
    {11907, 8391},  {20636, 14570}, {14570, 10318}, {8391, 5669},   {8391, 11339},  {8391, 5953},
    {12240, 15840}, {12240, 15840}, {12240, 15840}, {12240, 15840}, {7257, 10318},  {10318, 7257},
    {17280, 15840}, {12240, 15840}, {15840, 12240}, {8277, 12189},  {5499, 8561},   {5499, 8561},
    {5783, 9354},   {5783, 9978},   {7087, 9978},   {6236, 11792},  {6236, 12472},  {6803, 13039},
    {9071, 13039},  {6803, 17518},  {12983, 18369}, {18369, 25965}, {12189, 8277},  {8561, 5499},
    {8561, 5499},   {9354, 5783},   {9978, 5783},   {9978, 7087},   {11792, 6236},  {12472, 6236},
    {13039, 6803},  {13039, 9071},  {17518, 6803},  {18369, 12983}, {25965, 18369},
}};

// The enumeration's underlying type can carry values up to 255 while the table ends at 118, hence
// the bound check next to the three named exclusions.
bool HasSize(TdxRichEditPaperKind AKind) {
  return AKind != TdxRichEditPaperKind::Custom && AKind != TdxRichEditPaperKind::Reserved_48 &&
         AKind != TdxRichEditPaperKind::Reserved_49 &&
         static_cast<size_t>(AKind) < PaperSizeTable.size();
}

} // namespace

TSize TdxPaperSizeCalculator::CalculatePaperSize(TdxRichEditPaperKind APaperKind) {
  // Must come before the lookup below, which has no bound check of its own.
  if (!HasSize(APaperKind))
    return PaperSizeTable[static_cast<size_t>(TdxRichEditPaperKind::Letter)];
  return PaperSizeTable[static_cast<size_t>(APaperKind)];
}

// Takes the first match, not the closest. With tolerance 0, 15840 x 24480 gives Tabloid although
// Standard11x17 has the same size. With tolerance 300, 5953 x 8391 gives JapanesePostcard (5669 x
// 8391, off by 284) before the scan reaches the exact A6.
TdxRichEditPaperKind
TdxPaperSizeCalculator::CalculatePaperKind(TSize ASize, TdxRichEditPaperKind ADefaultValue,
                                           int32_t ATolerance,
                                           TdxRichEditPaperKind ABadSizeDefaultValue) {
  if (ASize.cx == 0 || ASize.cy == 0)
    return ABadSizeDefaultValue;
  // Starts at 1 because entry 0 is Custom.
  for (size_t i = 1; i < PaperSizeTable.size(); ++i) {
    auto kind = static_cast<TdxRichEditPaperKind>(i);
    // Without this skip the reserved entries' sides of -1 could match: 1 x 1 is within a tolerance
    // of 2.
    if (!HasSize(kind))
      continue;
    const TSize& size = PaperSizeTable[i];
    // In 64 bits: a size read from a file may be anything.
    if (std::llabs(int64_t(ASize.cx) - size.cx) <= ATolerance &&
        std::llabs(int64_t(ASize.cy) - size.cy) <= ATolerance)
      return kind;
  }
  // Reached when no kind fits on both sides; one matching side is not enough.
  return ADefaultValue;
}

TdxRichEditPaperKind
TdxPaperSizeCalculator::CalculatePaperKind(TSize ASize, TdxRichEditPaperKind ADefaultValue) {
  // Tolerance 0 makes a difference of a single twip a miss: 11907 x 16839 is A4, 11906 x 16839
  // gives ADefaultValue.
  return CalculatePaperKind(ASize, ADefaultValue, 0, ADefaultValue);
}

} // namespace zendrel
