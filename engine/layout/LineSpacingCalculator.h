// How tall a row is and where its base line lies, one calculator per line
// spacing rule of a paragraph. The rows controller asks the calculator for a
// row's height while it fills the row; the final formatter asks it for the
// base line and sets every box on it.
//
// Spacing values come from files and may be anything: every product and sum
// here is taken in 64 bits and saturated to the 32-bit range, and a
// multiplier that is not a positive number is single spacing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zendrel {

class TdxBox;
class TdxParagraphFinalFormatter;
class TdxRow;
class TdxSimpleParagraph;
enum class TdxRichEditParagraphLineSpacing : uint8_t;

// The base line of a row from the boxes it holds: every box gives a value
// (how far its top lies above the base line) and the calculator keeps the
// largest of each kind of box.
class TdxRowSpacingParametersCalculatorBase {
public:
  TdxRowSpacingParametersCalculatorBase(TdxParagraphFinalFormatter* AFormatter,
                                        int32_t AParameterCount);
  virtual ~TdxRowSpacingParametersCalculatorBase();

  int32_t MaxParameterValue() const { return FMaxParameterValue; }
  int32_t MaxMarkParameterValue() const { return FMaxMarkParameterValue; }
  int32_t MaxSpaceParameterValue() const { return FMaxSpaceParameterValue; }
  TdxParagraphFinalFormatter* Formatter() const { return FFormatter; }
  std::vector<int32_t>& ParameterValues() { return FParameterValues; }

  // Line breaks and paragraph marks, other visible boxes and white space
  // each keep their own maximum.
  virtual void UpdateMaxParameterValue(TdxBox* ABox, int32_t AValue);
  // The text's maximum; without text that of the marks, then of the spaces.
  virtual int32_t GetMaxParameterValue() const;
  virtual void ProcessBox(TdxBox* ABox, int32_t ABoxIndex) = 0;
  virtual int32_t CalculateRowBaseLineOffset(TdxRow* ARow) = 0;
  // Ready for the next row of AParameterCount boxes, as if made anew.
  virtual void Reset(int32_t AParameterCount);

private:
  int32_t FMaxParameterValue = 0;
  TdxParagraphFinalFormatter* FFormatter;
  int32_t FMaxMarkParameterValue = 0;
  int32_t FMaxSpaceParameterValue = 0;
  std::vector<int32_t> FParameterValues;
};

// The base line below the tallest ascent.
class TdxRowSpacingParametersCalculator : public TdxRowSpacingParametersCalculatorBase {
public:
  using TdxRowSpacingParametersCalculatorBase::TdxRowSpacingParametersCalculatorBase;
  void ProcessBox(TdxBox* ABox, int32_t ABoxIndex) override;
  int32_t CalculateRowBaseLineOffset(TdxRow* ARow) override;
};

// The largest descent, for the multiple spacing below 1.
class TdxDescentParametersCalculator : public TdxRowSpacingParametersCalculatorBase {
public:
  using TdxRowSpacingParametersCalculatorBase::TdxRowSpacingParametersCalculatorBase;
  void ProcessBox(TdxBox* ABox, int32_t ABoxIndex) override;
  // Never a row's main calculator: the invalid-operation error.
  int32_t CalculateRowBaseLineOffset(TdxRow* ARow) override;
};

// A row shorter than its text moves the base line up so that the descents
// still end at the row's bottom.
class TdxMultipleSpacingParametersCalculator : public TdxRowSpacingParametersCalculator {
public:
  TdxMultipleSpacingParametersCalculator(TdxParagraphFinalFormatter* AFormatter,
                                         int32_t AParameterCount, float AMultiplier);
  ~TdxMultipleSpacingParametersCalculator() override;
  void ProcessBox(TdxBox* ABox, int32_t ABoxIndex) override;
  int32_t CalculateRowBaseLineOffset(TdxRow* ARow) override;
  void Reset(int32_t AParameterCount) override;

private:
  std::unique_ptr<TdxDescentParametersCalculator> FDescentParametersCalculator;
  float FMultiplier;
};

// The base line at a fixed depth of the row.
class TdxExactlyRowSpacingParametersCalculator : public TdxRowSpacingParametersCalculatorBase {
public:
  TdxExactlyRowSpacingParametersCalculator(TdxParagraphFinalFormatter* AFormatter,
                                           int32_t AParameterCount, int32_t ABaseLineOffset)
      : TdxRowSpacingParametersCalculatorBase(AFormatter, AParameterCount),
        FBaseLineOffset(ABaseLineOffset) {}
  void ProcessBox(TdxBox* ABox, int32_t ABoxIndex) override;
  int32_t CalculateRowBaseLineOffset(TdxRow*) override { return FBaseLineOffset; }

private:
  int32_t FBaseLineOffset;
};

// The descents end at the row's bottom, but the base line never rises
// above the tallest inline picture.
class TdxAtLeastRowSpacingParametersCalculator : public TdxRowSpacingParametersCalculatorBase {
public:
  using TdxRowSpacingParametersCalculatorBase::TdxRowSpacingParametersCalculatorBase;
  void ProcessBox(TdxBox* ABox, int32_t ABoxIndex) override;
  int32_t CalculateRowBaseLineOffset(TdxRow* ARow) override;
  void Reset(int32_t AParameterCount) override;

private:
  int32_t FMaxPictureHeight = 0;
};

class TdxLineSpacingCalculatorBase {
public:
  TdxLineSpacingCalculatorBase();
  TdxLineSpacingCalculatorBase(const TdxLineSpacingCalculatorBase&) = delete;
  TdxLineSpacingCalculatorBase& operator=(const TdxLineSpacingCalculatorBase&) = delete;
  virtual ~TdxLineSpacingCalculatorBase();

  // The calculator of the paragraph's rule; the caller owns it.
  static std::unique_ptr<TdxLineSpacingCalculatorBase>
  GetLineSpacingCalculator(TdxSimpleParagraph* AParagraph);
  // Whether GetLineSpacingCalculator made this one for a rule the
  // paragraph has too: paragraph after paragraph mostly keeps one rule,
  // and the calculator serves them all.
  bool IsMadeFor(TdxSimpleParagraph* AParagraph) const;

  // Moves box i so that its top lies AParameterValues[i] above the base
  // line, or below and above it for subscript and superscript text.
  virtual void AlignBoxesToBaseLine(TdxParagraphFinalFormatter* AFormatter, TdxRow* ARow,
                                    int32_t ACount, const std::vector<int32_t>& AParameterValues);
  // The height when an inline picture is taller than the text.
  virtual int32_t CalculateSpacingInlineObjectCase(int32_t ARowHeight, int32_t AMaxDescent,
                                                   int32_t ARowTextHeight, int32_t ARowTextSpacing,
                                                   int32_t AMaxPictureHeight) = 0;
  virtual std::unique_ptr<TdxRowSpacingParametersCalculatorBase>
  CreateRowSpacingParametersCalculator(TdxParagraphFinalFormatter* AFormatter,
                                       int32_t AParameterCount);
  // The height of a row before anything is in it.
  virtual int32_t GetDefaultRowHeight() const { return 0; }
  int32_t DefaultRowHeight() const { return GetDefaultRowHeight(); }
  // The height of a finished row; a row without text keeps ARowHeight.
  virtual int32_t CalculateSpacing(int32_t ARowHeight, int32_t AMaxAscentAndFree,
                                   int32_t AMaxDescent, int32_t AMaxPictureHeight);
  virtual int32_t CalculateSpacingCore(int32_t ARowHeight) = 0;
  // CalculateSpacing's height unrounded, from the text's ascent and
  // descent as print rounds them (AExactAscentAndFree, AExactDescent):
  // ASpacing is what CalculateSpacing gave for the same row. A row of a
  // picture taller than its text takes the picture's height unrounded
  // (AExactPictureHeight) where it is known.
  virtual double ExactSpacing(int32_t ASpacing, int32_t AMaxAscentAndFree, int32_t AMaxDescent,
                              int32_t AMaxPictureHeight, double AExactAscentAndFree,
                              double AExactDescent, double AExactPictureHeight);
  virtual double ExactSpacingCore(double ATextHeight) { return ATextHeight; }
  // The height of a row as boxes come in.
  virtual int32_t CalcRowHeight(int32_t AOldRowHeight, int32_t ANewBoxHeight);
  virtual int32_t CalcRowHeightFromInlineObject(int32_t AOldRowHeight, int32_t AMaxPictureHeight,
                                                int32_t AMaxDescent);
  // The row's base line and the boxes on it. A row without boxes is left
  // alone.
  virtual void FormatRow(TdxParagraphFinalFormatter* AFormatter, TdxRow* ARow);

private:
  // The rows of a paragraph are formatted one after another: one
  // parameters calculator serves them all.
  static std::unique_ptr<TdxLineSpacingCalculatorBase>
  CreateForRule(TdxSimpleParagraph* AParagraph);
  // The exact or least spacing in layout units, at least 1; 0 for the
  // other rules.
  static int32_t LayoutSpacing(TdxSimpleParagraph* AParagraph);
  // The same spacing as print lays it out, in layout units, not rounded.
  static double ExactLayoutSpacing(TdxSimpleParagraph* AParagraph);

  std::unique_ptr<TdxRowSpacingParametersCalculatorBase> FRowParameters;
  // The paragraph's rule, when made for one.
  bool FHasRule = false;
  TdxRichEditParagraphLineSpacing FRuleType{};
  float FRuleValue = 0.0f;
  int32_t FRuleLayoutSpacing = 0;
};

class TdxSingleSpacingCalculator : public TdxLineSpacingCalculatorBase {
public:
  int32_t CalculateSpacingInlineObjectCase(int32_t ARowHeight, int32_t AMaxDescent,
                                           int32_t ARowTextHeight, int32_t ARowTextSpacing,
                                           int32_t AMaxPictureHeight) override;
  int32_t CalculateSpacingCore(int32_t ARowHeight) override { return ARowHeight; }
};

// The text's height times a factor; a picture keeps its height and gets
// the text's extra spacing on top.
class TdxFactorSpacingCalculatorBase : public TdxLineSpacingCalculatorBase {
public:
  int32_t CalculateSpacingInlineObjectCase(int32_t ARowHeight, int32_t AMaxDescent,
                                           int32_t ARowTextHeight, int32_t ARowTextSpacing,
                                           int32_t AMaxPictureHeight) override;
};

class TdxSesquialteralSpacingCalculator : public TdxFactorSpacingCalculatorBase {
public:
  int32_t CalculateSpacingCore(int32_t ARowHeight) override;
  double ExactSpacingCore(double ATextHeight) override { return ATextHeight * 1.5; }
};

class TdxDoubleSpacingCalculator : public TdxFactorSpacingCalculatorBase {
public:
  int32_t CalculateSpacingCore(int32_t ARowHeight) override;
  double ExactSpacingCore(double ATextHeight) override { return ATextHeight * 2; }
};

class TdxMultipleSpacingCalculator : public TdxFactorSpacingCalculatorBase {
public:
  // A multiplier that is not a positive number raises the invalid-argument
  // error; paragraphs never get here with one.
  explicit TdxMultipleSpacingCalculator(float AMultiplier);
  float Multiplier() const { return FMultiplier; }
  int32_t CalculateSpacingCore(int32_t ARowHeight) override;
  double ExactSpacingCore(double ATextHeight) override { return ATextHeight * FMultiplier; }
  std::unique_ptr<TdxRowSpacingParametersCalculatorBase>
  CreateRowSpacingParametersCalculator(TdxParagraphFinalFormatter* AFormatter,
                                       int32_t AParameterCount) override;

private:
  float FMultiplier;
};

// Every row is exactly FSpacing high, whatever it holds; FExactSpacing is
// that height before rounding.
class TdxExactlySpacingCalculator : public TdxLineSpacingCalculatorBase {
public:
  explicit TdxExactlySpacingCalculator(int32_t ASpacing)
      : TdxExactlySpacingCalculator(ASpacing, ASpacing) {}
  TdxExactlySpacingCalculator(int32_t ASpacing, double AExactSpacing);
  int32_t Spacing() const { return FSpacing; }
  int32_t BaseLineOffset() const { return FBaseLineOffset; }
  int32_t CalculateSpacingInlineObjectCase(int32_t, int32_t, int32_t, int32_t, int32_t) override {
    return 0;
  }
  int32_t CalculateSpacingCore(int32_t) override { return FSpacing; }
  int32_t CalculateSpacing(int32_t, int32_t, int32_t, int32_t) override { return FSpacing; }
  double ExactSpacing(int32_t, int32_t, int32_t, int32_t, double, double, double) override {
    return FExactSpacing;
  }
  int32_t CalcRowHeight(int32_t, int32_t) override { return FSpacing; }
  int32_t CalcRowHeightFromInlineObject(int32_t, int32_t, int32_t) override { return FSpacing; }
  std::unique_ptr<TdxRowSpacingParametersCalculatorBase>
  CreateRowSpacingParametersCalculator(TdxParagraphFinalFormatter* AFormatter,
                                       int32_t AParameterCount) override;

private:
  int32_t FSpacing;
  double FExactSpacing;
  int32_t FBaseLineOffset;
};

// Rows are at least FSpacing high; FExactSpacing is that height before
// rounding.
class TdxAtLeastSpacingCalculator : public TdxLineSpacingCalculatorBase {
public:
  explicit TdxAtLeastSpacingCalculator(int32_t ASpacing)
      : TdxAtLeastSpacingCalculator(ASpacing, ASpacing) {}
  TdxAtLeastSpacingCalculator(int32_t ASpacing, double AExactSpacing)
      : FSpacing(ASpacing), FExactSpacing(AExactSpacing) {}
  int32_t Spacing() const { return FSpacing; }
  int32_t CalculateSpacingInlineObjectCase(int32_t, int32_t, int32_t, int32_t, int32_t) override {
    return 0;
  }
  int32_t CalculateSpacingCore(int32_t ARowHeight) override;
  int32_t CalculateSpacing(int32_t ARowHeight, int32_t AMaxAscentAndFree, int32_t AMaxDescent,
                           int32_t AMaxPictureHeight) override;
  // The text's height where it is the taller.
  double ExactSpacing(int32_t ASpacing, int32_t AMaxAscentAndFree, int32_t AMaxDescent,
                      int32_t AMaxPictureHeight, double AExactAscentAndFree, double AExactDescent,
                      double AExactPictureHeight) override;
  int32_t GetDefaultRowHeight() const override { return FSpacing; }
  std::unique_ptr<TdxRowSpacingParametersCalculatorBase>
  CreateRowSpacingParametersCalculator(TdxParagraphFinalFormatter* AFormatter,
                                       int32_t AParameterCount) override;

private:
  int32_t FSpacing;
  double FExactSpacing;
};

} // namespace zendrel
