/*
 * Works out how much height a row takes under its paragraph's line spacing rule, and where its
 * base line and boxes lie. GetLineSpacingCalculator chooses a calculator for the rule and records
 * the rule in it, so that IsMadeFor can tell whether it still fits a paragraph. CalculateSpacing
 * gives the height in whole layout units and ExactSpacing the same height with its fraction.
 * FormatRow feeds each box of a row to a row parameters calculator, takes the base line from it
 * and then moves the boxes onto that line. Integer sums and products are formed in 64 bits and
 * clamped, so extreme sizes do not wrap around.
 */
#include "engine/layout/LineSpacingCalculator.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/layout/ParagraphFinalFormatter.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Box i of a row: its own boxes, then its numbering list box.
TdxBox* RowBox(TdxRow* ARow, int32_t AIndex) {
  // With three boxes and a number, indexes 0 to 2 are the boxes and 3 is the number. Any index
  // past the boxes gives the numbering box, which may be null, so callers stay below RowBoxCount.
  TdxBoxCollection* boxes = ARow->Boxes();
  if (AIndex < boxes->Count())
    return boxes->GetItem(AIndex);
  return ARow->NumberingListBox();
}

// Must agree with RowBox: the number adds one index after the row's own boxes, and nothing when
// there is none.
int32_t RowBoxCount(TdxRow* ARow) {
  return ARow->Boxes()->Count() + (ARow->NumberingListBox() ? 1 : 0);
}

// Sticks at the limits of int32_t instead of overflowing: 2147483647 plus 1 stays 2147483647.
int32_t SaturatedSum(int32_t A, int32_t B) {
  return ClampToInt32(static_cast<int64_t>(A) + B);
}

} // namespace

// ---- Row spacing parameters ----------------------------------------------------------

TdxRowSpacingParametersCalculatorBase::TdxRowSpacingParametersCalculatorBase(
    TdxParagraphFinalFormatter* AFormatter, int32_t AParameterCount)
    : FFormatter(AFormatter), FParameterValues(static_cast<size_t>(std::max(0, AParameterCount))) {}

TdxRowSpacingParametersCalculatorBase::~TdxRowSpacingParametersCalculatorBase() = default;

// Keeps three separate maxima, for line breaks, for visible content and for white space, because
// GetMaxParameterValue ranks these groups instead of mixing them. The line break test comes first,
// so a break counts in its own group whatever the second test would say.
void TdxRowSpacingParametersCalculatorBase::UpdateMaxParameterValue(TdxBox* ABox, int32_t AValue) {
  if (ABox->IsLineBreak())
    FMaxMarkParameterValue = std::max(FMaxMarkParameterValue, AValue);
  else if (ABox->IsNotWhiteSpaceBox())
    FMaxParameterValue = std::max(FMaxParameterValue, AValue);
  else
    FMaxSpaceParameterValue = std::max(FMaxSpaceParameterValue, AValue);
}

// Prepares the object for another row. Without the zeroing, a tall row would pass its maxima on to
// the rows formatted after it. The vector is refilled in place, so it can keep its storage, and a
// negative count gives an empty one.
void TdxRowSpacingParametersCalculatorBase::Reset(int32_t AParameterCount) {
  FMaxParameterValue = 0;
  FMaxMarkParameterValue = 0;
  FMaxSpaceParameterValue = 0;
  FParameterValues.assign(static_cast<size_t>(std::max(0, AParameterCount)), 0);
}

// A ranking, not an overall maximum: text of 12 beside a line break of 20 gives 12. The break
// counts when no visible box has a positive value, and spaces count when neither group has, so a
// large font on a space does not push down a line of small text.
int32_t TdxRowSpacingParametersCalculatorBase::GetMaxParameterValue() const {
  if (FMaxParameterValue > 0)
    return FMaxParameterValue;
  if (FMaxMarkParameterValue > 0)
    return FMaxMarkParameterValue;
  return FMaxSpaceParameterValue;
}

// Two measures are taken on purpose: the base box ascent feeds the row's maximum, and the box's
// own ascent is kept for placing that box. The index must be below the count given to the
// constructor or to Reset, as the vector access is not checked.
void TdxRowSpacingParametersCalculator::ProcessBox(TdxBox* ABox, int32_t ABoxIndex) {
  UpdateMaxParameterValue(ABox, Formatter()->CalcBaseBoxAscentAndFree(ABox));
  ParameterValues()[ABoxIndex] = Formatter()->CalcBoxAscentAndFree(ABox);
}

int32_t TdxRowSpacingParametersCalculator::CalculateRowBaseLineOffset(TdxRow*) {
  return GetMaxParameterValue();
}

// The same descent serves as the maximum's candidate and as the box's value, unlike the ascent
// calculators, which take two measures.
void TdxDescentParametersCalculator::ProcessBox(TdxBox* ABox, int32_t ABoxIndex) {
  const int32_t descent = Formatter()->CalcBoxDescent(ABox);
  UpdateMaxParameterValue(ABox, descent);
  ParameterValues()[ABoxIndex] = descent;
}

// This calculator is a helper of the multiple spacing one, which reads its maximum and never asks
// it for a base line.
int32_t TdxDescentParametersCalculator::CalculateRowBaseLineOffset(TdxRow*) {
  throw EInvalidOperation(u"The descent calculator gives no base line");
}

TdxMultipleSpacingParametersCalculator::TdxMultipleSpacingParametersCalculator(
    TdxParagraphFinalFormatter* AFormatter, int32_t AParameterCount, float AMultiplier)
    : TdxRowSpacingParametersCalculator(AFormatter, AParameterCount), FMultiplier(AMultiplier) {
  // Below a factor of 1 the row can be lower than its text, and the base line then depends on the
  // descent as well. From 1 upwards the descent is not needed, so the second pass over each box is
  // saved.
  if (FMultiplier < 1.0f)
    FDescentParametersCalculator =
        std::make_unique<TdxDescentParametersCalculator>(AFormatter, AParameterCount);
}

TdxMultipleSpacingParametersCalculator::~TdxMultipleSpacingParametersCalculator() = default;

// Both calculators must see the same boxes under the same indexes, as the base line combines their
// maxima.
void TdxMultipleSpacingParametersCalculator::ProcessBox(TdxBox* ABox, int32_t ABoxIndex) {
  TdxRowSpacingParametersCalculator::ProcessBox(ABox, ABoxIndex);
  if (FDescentParametersCalculator)
    FDescentParametersCalculator->ProcessBox(ABox, ABoxIndex);
}

void TdxMultipleSpacingParametersCalculator::Reset(int32_t AParameterCount) {
  TdxRowSpacingParametersCalculator::Reset(AParameterCount);
  if (FDescentParametersCalculator)
    FDescentParametersCalculator->Reset(AParameterCount);
}

// Lifts the base line by whatever part of the text does not fit the row, so that the descent stays
// inside and the top is cut. With ascent 16, descent 4 and row height 15 the overflow is 5 and the
// base line lies at 11. In a row of 20 or more the overflow is 0 and the ascent is used as it is.
int32_t TdxMultipleSpacingParametersCalculator::CalculateRowBaseLineOffset(TdxRow* ARow) {
  const int32_t ascent = GetMaxParameterValue();
  if (!FDescentParametersCalculator)
    return ascent;
  const int64_t descent = FDescentParametersCalculator->GetMaxParameterValue();
  const int64_t overflow = std::max<int64_t>(0, ascent + descent - ARow->Height());
  return ClampToInt32(ascent - overflow);
}

// Gathers no maximum: the base line of an exact row comes from the spacing value handed to the
// constructor, whatever the boxes measure. The ascents are still needed to place the boxes on it.
void TdxExactlyRowSpacingParametersCalculator::ProcessBox(TdxBox* ABox, int32_t ABoxIndex) {
  ParameterValues()[ABoxIndex] = Formatter()->CalcBoxAscentAndFree(ABox);
}

// The maxima here hold descents while the stored values hold ascents, because this rule finds its
// base line from the row's bottom upwards. Picture heights are tracked apart from both.
void TdxAtLeastRowSpacingParametersCalculator::ProcessBox(TdxBox* ABox, int32_t ABoxIndex) {
  if (ABox->IsInlinePicture())
    FMaxPictureHeight = std::max(FMaxPictureHeight, ABox->Bounds().Height());
  UpdateMaxParameterValue(ABox, Formatter()->CalcBaseBoxDescent(ABox));
  ParameterValues()[ABoxIndex] = Formatter()->CalcBoxAscentAndFree(ABox);
}

// The picture height belongs to one row like the maxima, and left over it would push down the base
// line of the next row.
void TdxAtLeastRowSpacingParametersCalculator::Reset(int32_t AParameterCount) {
  TdxRowSpacingParametersCalculatorBase::Reset(AParameterCount);
  FMaxPictureHeight = 0;
}

// Puts spare height above the text. With height 30, descent 5 and spacing before 4 this gives 21,
// and FormatRow adds the 4 back, so the base line ends up 5 above the bottom. A picture taller
// than that offset sets the base line itself. The last row of a paragraph is measured by its
// original height instead of Height().
int32_t TdxAtLeastRowSpacingParametersCalculator::CalculateRowBaseLineOffset(TdxRow* ARow) {
  const int64_t height =
      ARow->IsLastParagraphRow() ? ARow->LastParagraphRowOriginalHeight() : ARow->Height();
  const int64_t offset = height - GetMaxParameterValue() - ARow->SpacingBefore();
  return ClampToInt32(std::max<int64_t>(FMaxPictureHeight, offset));
}

// ---- Line spacing --------------------------------------------------------------------

TdxLineSpacingCalculatorBase::TdxLineSpacingCalculatorBase() = default;
TdxLineSpacingCalculatorBase::~TdxLineSpacingCalculatorBase() = default;

// Records the rule after creating the calculator, including its value in layout units, so
// IsMadeFor can compare a paragraph with it later without rebuilding anything.
std::unique_ptr<TdxLineSpacingCalculatorBase>
TdxLineSpacingCalculatorBase::GetLineSpacingCalculator(TdxSimpleParagraph* AParagraph) {
  std::unique_ptr<TdxLineSpacingCalculatorBase> result = CreateForRule(AParagraph);
  result->FHasRule = true;
  result->FRuleType = AParagraph->LineSpacingType();
  result->FRuleValue = AParagraph->LineSpacing();
  result->FRuleLayoutSpacing = LayoutSpacing(AParagraph);
  return result;
}

// The values are compared exactly, so any change of the spacing counts. A spacing that is not a
// number equals nothing, itself included, and gives false.
bool TdxLineSpacingCalculatorBase::IsMadeFor(TdxSimpleParagraph* AParagraph) const {
  // The spacing in layout units as well: the layout's unit may have
  // changed since.
  return FHasRule && AParagraph->LineSpacingType() == FRuleType &&
         AParagraph->LineSpacing() == FRuleValue && LayoutSpacing(AParagraph) == FRuleLayoutSpacing;
}

// Gives 0 for the rules whose value is a factor or is not used, so for them this part of the
// IsMadeFor comparison is the same on both sides. Exact and minimum spacings are lengths and give
// at least 1, so a stored 0 cannot produce rows without height.
int32_t TdxLineSpacingCalculatorBase::LayoutSpacing(TdxSimpleParagraph* AParagraph) {
  const TdxRichEditParagraphLineSpacing type = AParagraph->LineSpacingType();
  if (type != TdxRichEditParagraphLineSpacing::Exactly &&
      type != TdxRichEditParagraphLineSpacing::AtLeast)
    return 0;
  const int32_t modelUnits = TruncToInt32(AParagraph->LineSpacing());
  const int32_t layoutUnits =
      AParagraph->PieceTable()->DocumentModel()->ToDocumentLayoutUnitConverter()->ToLayoutUnits(
          modelUnits);
  return std::max(1, layoutUnits);
}

// Starts from the same truncated model units as LayoutSpacing, so the two differ just in the
// conversion: this one keeps the fraction of a layout unit.
double TdxLineSpacingCalculatorBase::ExactLayoutSpacing(TdxSimpleParagraph* AParagraph) {
  const int32_t modelUnits = TruncToInt32(AParagraph->LineSpacing());
  const double layoutUnits = AParagraph->PieceTable()
                                 ->DocumentModel()
                                 ->ToDocumentLayoutUnitConverter()
                                 ->ToLayoutUnitsAsPrinted(modelUnits);
  // As LayoutSpacing, never below one unit.
  return std::max(1.0, layoutUnits);
}

std::unique_ptr<TdxLineSpacingCalculatorBase>
TdxLineSpacingCalculatorBase::CreateForRule(TdxSimpleParagraph* AParagraph) {
  switch (AParagraph->LineSpacingType()) {
  case TdxRichEditParagraphLineSpacing::Sesquialteral:
    return std::make_unique<TdxSesquialteralSpacingCalculator>();
  case TdxRichEditParagraphLineSpacing::Double:
    return std::make_unique<TdxDoubleSpacingCalculator>();
  // A stored factor of 0 counts as 1. The check below has to come before the construction, because
  // the multiple calculator's constructor raises an error for the values it filters out.
  case TdxRichEditParagraphLineSpacing::Multiple: {
    float multiplier = AParagraph->LineSpacing();
    if (multiplier == 0.0f)
      multiplier = 1.0f;
    // A damaged file may store anything: what is not a positive number is
    // single spacing rather than an error on the layout thread.
    if (!std::isfinite(multiplier) || multiplier <= 0.0f)
      return std::make_unique<TdxSingleSpacingCalculator>();
    return std::make_unique<TdxMultipleSpacingCalculator>(multiplier);
  }
  case TdxRichEditParagraphLineSpacing::Exactly:
    // The whole value drives the integer layout and the fractional one is kept for exact spacing,
    // so both are derived from the same paragraph here.
    return std::make_unique<TdxExactlySpacingCalculator>(LayoutSpacing(AParagraph),
                                                         ExactLayoutSpacing(AParagraph));
  case TdxRichEditParagraphLineSpacing::AtLeast:
    return std::make_unique<TdxAtLeastSpacingCalculator>(LayoutSpacing(AParagraph),
                                                         ExactLayoutSpacing(AParagraph));
  // Single spacing, and also any value of the enumeration not named above.
  default:
    return std::make_unique<TdxSingleSpacingCalculator>();
  }
}

// The values are distances from a box's top to its base line. In a row with top 100 and base line
// offset 16, a box with value 12 gets top 104, shifted by its subscript or superscript offset. The
// move is the difference to the present top, so formatting a row twice does not make the boxes
// drift.
void TdxLineSpacingCalculatorBase::AlignBoxesToBaseLine(
    TdxParagraphFinalFormatter* AFormatter, TdxRow* ARow, int32_t ACount,
    const std::vector<int32_t>& AParameterValues) {
  const int64_t baseLine = static_cast<int64_t>(ARow->Bounds().Top) + ARow->BaseLineOffset();
  for (int32_t i = 0; i < ACount; ++i) {
    TdxBox* box = RowBox(ARow, i);
    const int64_t top = baseLine + AFormatter->CalculateSubscriptOrSuperScriptOffset(box) -
                        AParameterValues[static_cast<size_t>(i)];
    box->MoveVertically(ClampToInt32(top - box->Bounds().Top));
  }
}

std::unique_ptr<TdxRowSpacingParametersCalculatorBase>
TdxLineSpacingCalculatorBase::CreateRowSpacingParametersCalculator(
    TdxParagraphFinalFormatter* AFormatter, int32_t AParameterCount) {
  return std::make_unique<TdxRowSpacingParametersCalculator>(AFormatter, AParameterCount);
}

// Without any ascent or descent there is no text to apply the rule to, and the row keeps its
// height. Otherwise the rule is applied to the text height alone, and a picture higher than the
// ascent goes to a separate case, so that a factor need not stretch the picture too.
int32_t TdxLineSpacingCalculatorBase::CalculateSpacing(int32_t ARowHeight,
                                                       int32_t AMaxAscentAndFree,
                                                       int32_t AMaxDescent,
                                                       int32_t AMaxPictureHeight) {
  if (AMaxAscentAndFree == 0 && AMaxDescent == 0)
    return ARowHeight;
  const int32_t textHeight = SaturatedSum(AMaxAscentAndFree, AMaxDescent);
  const int32_t spacing = CalculateSpacingCore(textHeight);
  if (AMaxAscentAndFree < AMaxPictureHeight)
    return CalculateSpacingInlineObjectCase(ARowHeight, AMaxDescent, textHeight, spacing,
                                            AMaxPictureHeight);
  return spacing;
}

// Follows the branches of CalculateSpacing, so the picture test here must stay the reverse of the
// one there. ASpacing is the whole-unit result that the fractions are added to in the picture
// case.
double TdxLineSpacingCalculatorBase::ExactSpacing(int32_t ASpacing, int32_t AMaxAscentAndFree,
                                                  int32_t AMaxDescent, int32_t AMaxPictureHeight,
                                                  double AExactAscentAndFree, double AExactDescent,
                                                  double AExactPictureHeight) {
  if (AMaxAscentAndFree == 0 && AMaxDescent == 0)
    return ASpacing;
  if (AMaxAscentAndFree >= AMaxPictureHeight)
    return ExactSpacingCore(AExactAscentAndFree + AExactDescent);
  // The row stands on the picture and the text's descent below it.
  if (AExactPictureHeight <= 0 || ASpacing < static_cast<int64_t>(AMaxPictureHeight) + AMaxDescent)
    return ASpacing;
  // Swaps the whole picture height and descent inside the spacing for their exact values. Spacing
  // 60, picture 46 measured as 46.4 and descent 4 measured as 3.8 give 60.2. A spacing too small
  // to contain both is returned unchanged above.
  return ASpacing + (AExactPictureHeight - AMaxPictureHeight) + (AExactDescent - AMaxDescent);
}

int32_t TdxLineSpacingCalculatorBase::CalcRowHeight(int32_t AOldRowHeight, int32_t ANewBoxHeight) {
  return std::max(AOldRowHeight, ANewBoxHeight);
}

// The picture stands on the base line, so the row needs its height plus the descent of the text
// below. The row can grow here but not shrink.
int32_t TdxLineSpacingCalculatorBase::CalcRowHeightFromInlineObject(int32_t AOldRowHeight,
                                                                    int32_t AMaxPictureHeight,
                                                                    int32_t AMaxDescent) {
  return std::max(AOldRowHeight, SaturatedSum(AMaxPictureHeight, AMaxDescent));
}

// Expects the row's boxes, height and spacing before to be set, since the base line is derived
// from them. A row without boxes or number is left untouched, base line included.
void TdxLineSpacingCalculatorBase::FormatRow(TdxParagraphFinalFormatter* AFormatter, TdxRow* ARow) {
  const int32_t count = RowBoxCount(ARow);
  if (count == 0)
    return;
  // The parameters object is kept between rows to avoid creating one for each. It holds on to its
  // formatter, so a different formatter needs a new object, while the same one needs just a Reset
  // to the new box count.
  if (FRowParameters && FRowParameters->Formatter() == AFormatter)
    FRowParameters->Reset(count);
  else
    FRowParameters = CreateRowSpacingParametersCalculator(AFormatter, count);
  TdxRowSpacingParametersCalculatorBase* parameters = FRowParameters.get();
  // All boxes must be processed before the base line is asked for, as it depends on the maxima
  // over the whole row.
  for (int32_t i = 0; i < count; ++i)
    parameters->ProcessBox(RowBox(ARow, i), i);
  // The calculators leave out the spacing before the row, and adding it here makes the offset
  // count from the row's top. It has to be stored before the alignment, which reads it back from
  // the row.
  ARow->SetBaseLineOffset(
      SaturatedSum(parameters->CalculateRowBaseLineOffset(ARow), ARow->SpacingBefore()));
  AlignBoxesToBaseLine(AFormatter, ARow, count, parameters->ParameterValues());
}

// Single spacing adds nothing around a picture: its height and the text's descent make up the row.
int32_t TdxSingleSpacingCalculator::CalculateSpacingInlineObjectCase(int32_t, int32_t AMaxDescent,
                                                                     int32_t, int32_t,
                                                                     int32_t AMaxPictureHeight) {
  return SaturatedSum(AMaxDescent, AMaxPictureHeight);
}

// Adds just the extra that the factor gives the text. At one and a half spacing, a row of 50 with
// a picture and text of 20 has a text spacing of 30, so it becomes 60 and not 75.
int32_t TdxFactorSpacingCalculatorBase::CalculateSpacingInlineObjectCase(
    int32_t ARowHeight, int32_t, int32_t ARowTextHeight, int32_t ARowTextSpacing, int32_t) {
  return ClampToInt32(static_cast<int64_t>(ARowHeight) + ARowTextSpacing - ARowTextHeight);
}

// Multiplies before dividing, as 3 / 2 alone would be 1 in integers. Odd heights lose their half:
// 15 becomes 22.
int32_t TdxSesquialteralSpacingCalculator::CalculateSpacingCore(int32_t ARowHeight) {
  return ClampToInt32(static_cast<int64_t>(ARowHeight) * 3 / 2);
}

int32_t TdxDoubleSpacingCalculator::CalculateSpacingCore(int32_t ARowHeight) {
  return ClampToInt32(static_cast<int64_t>(ARowHeight) * 2);
}

// CreateForRule has already replaced such factors, so this guards direct construction. The negated
// finite test also catches values that are not numbers, which the comparison alone would let
// through.
TdxMultipleSpacingCalculator::TdxMultipleSpacingCalculator(float AMultiplier)
    : FMultiplier(AMultiplier) {
  if (!std::isfinite(AMultiplier) || AMultiplier <= 0.0f)
    RaiseInvalidArgument(u"multiplier", FloatToStr(AMultiplier));
}

// Rounded, not truncated: cutting up to a unit off every row makes a long
// document of multiple-spaced lines (1.08 is the common default) shorter
// by a page in thirty.
int32_t TdxMultipleSpacingCalculator::CalculateSpacingCore(int32_t ARowHeight) {
  // A height of 20 at factor 1.08 is 21.6 and becomes 22, where truncation would give 21.
  return TruncToInt32(std::round(static_cast<double>(ARowHeight) * FMultiplier));
}

std::unique_ptr<TdxRowSpacingParametersCalculatorBase>
TdxMultipleSpacingCalculator::CreateRowSpacingParametersCalculator(
    TdxParagraphFinalFormatter* AFormatter, int32_t AParameterCount) {
  // The factor is passed on because it decides whether descents are measured as well.
  return std::make_unique<TdxMultipleSpacingParametersCalculator>(AFormatter, AParameterCount,
                                                                  FMultiplier);
}

// A spacing of 300 gives 300 * 1825 / 2268 = 241.4, cut to 241. The product is formed in 64 bits,
// since in 32 bits it would overflow for spacings above about 1.18 million.
TdxExactlySpacingCalculator::TdxExactlySpacingCalculator(int32_t ASpacing, double AExactSpacing)
    : FSpacing(ASpacing), FExactSpacing(AExactSpacing),
      // The base line of an exact row lies at 1825/2268 of its height.
      FBaseLineOffset(
          TruncToInt32(static_cast<double>(static_cast<int64_t>(ASpacing) * 1825) / 2268.0)) {}

std::unique_ptr<TdxRowSpacingParametersCalculatorBase>
TdxExactlySpacingCalculator::CreateRowSpacingParametersCalculator(
    TdxParagraphFinalFormatter* AFormatter, int32_t AParameterCount) {
  return std::make_unique<TdxExactlyRowSpacingParametersCalculator>(AFormatter, AParameterCount,
                                                                    FBaseLineOffset);
}

int32_t TdxAtLeastSpacingCalculator::CalculateSpacingCore(int32_t ARowHeight) {
  return std::max(FSpacing, ARowHeight);
}

// A row no higher than the minimum gets the exact minimum, not the whole value it was laid out
// with. For higher rows the fractional height is computed as usual, and the maximum keeps a
// fraction just under the minimum from making the row smaller than the rule allows.
double TdxAtLeastSpacingCalculator::ExactSpacing(int32_t ASpacing, int32_t AMaxAscentAndFree,
                                                 int32_t AMaxDescent, int32_t AMaxPictureHeight,
                                                 double AExactAscentAndFree, double AExactDescent,
                                                 double AExactPictureHeight) {
  if (ASpacing <= FSpacing)
    return FExactSpacing;
  return std::max(FExactSpacing, TdxLineSpacingCalculatorBase::ExactSpacing(
                                     ASpacing, AMaxAscentAndFree, AMaxDescent, AMaxPictureHeight,
                                     AExactAscentAndFree, AExactDescent, AExactPictureHeight));
}

// Ignores ascent, descent and picture height: the row height passed in is raised to the minimum
// and nothing else. The picture case of the base class is therefore not reached under this rule.
int32_t TdxAtLeastSpacingCalculator::CalculateSpacing(int32_t ARowHeight, int32_t, int32_t,
                                                      int32_t) {
  return std::max(FSpacing, ARowHeight);
}

std::unique_ptr<TdxRowSpacingParametersCalculatorBase>
TdxAtLeastSpacingCalculator::CreateRowSpacingParametersCalculator(
    TdxParagraphFinalFormatter* AFormatter, int32_t AParameterCount) {
  // This calculator measures the base line from the bottom, which a raised row needs: measured
  // from the top by the ascent, the spare height would end up below the text.
  return std::make_unique<TdxAtLeastRowSpacingParametersCalculator>(AFormatter, AParameterCount);
}

} // namespace zendrel
