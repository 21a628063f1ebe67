/*
 * Checks how variant values are classified and converted to double. One table puts a value of each
 * kind through four predicates, and a second test covers the conversions, including those that
 * raise. Both use a bare reference-counted object as the value that is neither number nor text.
 */
#include "platform/core/Variant.h"

#include <gtest/gtest.h>

#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel {
namespace {

class TProbe : public InterfacedObject {};

TEST(VariantTest, ClassifiesValues) {
  IntfPtr<IInterface> probe(new TProbe);
  // The flags overlap: a date-time is a float as well, and everything but an interface counts as a
  // string value, the empty value included.
  struct TCase {
    const char* Name;
    TValue Value;
    bool Float, DateTime, String, Interface;
  };
  const TCase cases[] = {
      {"empty", TValue(), false, false, true, false},
      {"integer", TValue(int32_t(5)), false, false, true, false},
      {"int64", TValue(int64_t(1) << 40), false, false, true, false},
      {"double", TValue(2.5), true, false, true, false},
      {"date-time", TValue(45000.5, TValue::TFloatType::DateTime), true, true, true, false},
      {"date", TValue(45000.0, TValue::TFloatType::Date), true, true, true, false},
      {"time", TValue(0.25, TValue::TFloatType::Time), true, true, true, false},
      {"char", TValue(u'x'), false, false, true, false},
      {"text", TValue(u"abc"), false, false, true, false},
      {"interface", TValue(probe), false, false, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(IsFloatValue(c.Value), c.Float);
    EXPECT_EQ(IsDateTimeValue(c.Value), c.DateTime);
    EXPECT_EQ(IsStringValue(c.Value), c.String);
    EXPECT_EQ(IsInterfaceValue(c.Value), c.Interface);
  }
}

TEST(VariantTest, ValueToDoubleConvertsEveryNumericForm) {
  EXPECT_EQ(ValueToDouble(TValue(u"2.5")), 2.5);
  EXPECT_EQ(ValueToDouble(TValue(u'7')), 7.0);
  EXPECT_EQ(ValueToDouble(TValue(int32_t(-3))), -3.0);
  // 2 to the 40th does not fit 32 bits but is exact in a double, so plain equality holds.
  EXPECT_EQ(ValueToDouble(TValue(int64_t(1) << 40)), 1099511627776.0);
  EXPECT_EQ(ValueToDouble(TValue(45000.5, TValue::TFloatType::DateTime)), 45000.5);
  EXPECT_EQ(ValueToDouble(TValue()), 0.0);

  // Text goes through the program's number format.
  FormatSettings saved = DefaultFormatSettings();
  DefaultFormatSettings().DecimalSeparator = u',';
  EXPECT_EQ(ValueToDouble(TValue(u"2,5")), 2.5);
  DefaultFormatSettings() = saved;

  // Text that is no number raises, whereas the empty value above converts to 0.
  EXPECT_THROW(ValueToDouble(TValue(u"two")), EConvertError);
  EXPECT_THROW(ValueToDouble(TValue(IntfPtr<IInterface>(new TProbe))), EConvertError);
}

} // namespace
} // namespace zendrel
