/*
 * Evaluates formula strings under a named culture and compares the number or the exact error text.
 * Both tables go through one helper, which builds a new calculator for each call, so no case
 * depends on another.
 */
#include "engine/fields/InfixNotationParser.h"

#include <gtest/gtest.h>

#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/text/Culture.h"
#include "tests/engine/TestErrors.h"

namespace zendrel {
namespace {

double Calculate(const Char* AFormula, const char* ALocale = "en_US") {
  return TdxMathematicalCalculator().Calculate(AFormula, *TdxCultureInfo::Create(ALocale));
}

// The table fixes precedence: powers group from the right, so 2^3^2 is 2^9 = 512, and a leading
// minus binds tighter than a power, so -2^2 is 4. A percent sign divides its own operand by 100,
// hence 10+50% is 10.5. Blank input gives 0.
TEST(MathematicalCalculatorTest, EvaluatesFormulas) {
  const struct {
    const Char* Formula;
    double Expected;
  } cases[] = {
      {u"(2+3)*4", 20}, {u"2+3*4", 14}, {u"10-2-3", 5}, {u"2^3^2", 512}, {u"-2^2", 4},
      {u"2^-1", 0.5},   {u"2*-3", -6},  {u"--5", 5},    {u"50%", 0.5},   {u"10+50%", 10.5},
      {u"200*10%", 20}, {u" 7 ", 7},    {u"", 0},       {u" \t ", 0},    {u"5=", 5},
      {u"((1))", 1},    {u"1.5*2", 3},  {u"8/4/2", 1},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(Calculate(c.Formula), c.Expected) << ToUtf8(c.Formula);
  EXPECT_DOUBLE_EQ(Calculate(u"1,5*2", "de_DE"), 3);
}

// The culture decides which separator is legal, so 1.5 fails under de_DE. In the last two rows
// 10^400 overflows a double and (-8)^0.5 is not a real number.
TEST(MathematicalCalculatorTest, BadFormulasRaiseTheirErrors) {
  const struct {
    const Char* Formula;
    const Char* Message;
    const char* Locale;
  } cases[] = {
      {u"50%%", u"Syntax Error, %.", "en_US"},
      {u"5 5", u"!Missing operator.", "en_US"},
      {u"(2)3", u"!Missing operator.", "en_US"},
      {u"(5", u"!Unexpected end of formula.", "en_US"},
      {u"5+", u"!Unexpected end of formula.", "en_US"},
      {u"5)", u"!Unexpected end of formula.", "en_US"},
      {u"5/0", u"!Zero divide.", "en_US"},
      {u")", u"Syntax Error, ).", "en_US"},
      {u"5=3", u"Syntax Error, =.", "en_US"},
      {u"+5", u"Syntax Error, +.", "en_US"},
      {u"1,234", u"Syntax Error, ,.", "en_US"},
      {u"1.5", u"Syntax Error, ..", "de_DE"},
      // Results that are no finite number never reach an integer conversion.
      {u"10^400", u"Error: number cannot be represented in the specified format.", "en_US"},
      {u"-8^0.5", u"Error: number cannot be represented in the specified format.", "en_US"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MessageOf<EArgumentException>([&] { Calculate(c.Formula, c.Locale); }), c.Message)
        << ToUtf8(c.Formula);
  // A malformed number raises a different exception type from a malformed formula, so it can't sit
  // in the table above.
  EXPECT_THROW(Calculate(u"1..2"), EConvertError);
}

} // namespace
} // namespace zendrel
