// Every calculated field reads its code through the scanner and formats its
// result through the switches. Scanning a code of 100, 1 000 and 10 000
// characters with a nested field every 25 characters reports the time per
// code; the time must grow linearly with the code length (the reported
// complexity). Formatting 100 000 values with typical \#, \@ and \* switches
// reports the time per value (s/value, inverted rate).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/fields/DateTimeFieldFormatter.h"
#include "engine/fields/FieldScanner.h"
#include "engine/fields/GeneralFieldFormatter.h"
#include "engine/fields/NumericFieldFormatter.h"
#include "platform/core/Variant.h"
#include "platform/text/Culture.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::bench {
namespace {

constexpr int32_t NestedFieldSpacing = 25;
constexpr int32_t ValueCount = 100000;

// "IF x = " then words; every NestedFieldSpacing characters a five-letter
// word becomes a nested field of its own.
struct TCodeDocument {
  std::unique_ptr<test::SimpleTestModel> Model = Construct<test::SimpleTestModel>();
  test::SimpleTestPieceTable* Table = Model->MainTable();
  TdxField* Outer = nullptr;

  explicit TCodeDocument(int32_t ALength) {
    String text = u"IF x = ";
    while (static_cast<int32_t>(text.size()) < ALength)
      text += u"PAGE value \"quoted\" \\* Upper ";
    text.resize(static_cast<size_t>(ALength));
    Table->AddParagraph({text.c_str()});
    // From the back, so the positions in front stay put; the text starts at 1.
    int32_t nested = 0;
    for (int32_t start = (ALength - 6) / NestedFieldSpacing * NestedFieldSpacing; start >= 7;
         start -= NestedFieldSpacing) {
      Table->CreateField(1 + start, 5, false);
      ++nested;
    }
    Outer = Table->CreateField(1, ALength + 3 * nested, false);
  }
};

void BM_ScanFieldCode(benchmark::State& AState) {
  SetCurrentCulture(TdxCultureInfo::Create("en_US"));
  const auto length = static_cast<int32_t>(AState.range(0));
  TCodeDocument document(length);
  int64_t tokens = 0;
  for (auto _ : AState) {
    TdxDocumentFieldIterator iterator(document.Table, document.Outer);
    TdxFieldScanner scanner(&iterator, document.Table);
    while (scanner.Scan()->Kind() != TdxTokenKind::Eof)
      ++tokens;
  }
  AState.SetComplexityN(length);
  AState.counters["tokens/code"] =
      benchmark::Counter(static_cast<double>(tokens) / static_cast<double>(AState.iterations()));
}
BENCHMARK(BM_ScanFieldCode)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

std::vector<double> Values() {
  std::vector<double> values;
  values.reserve(ValueCount);
  for (int32_t i = 0; i < ValueCount; ++i)
    values.push_back((i - ValueCount / 2) * 37.125);
  return values;
}

void ReportPerValue(benchmark::State& AState) {
  AState.counters["time/value"] =
      benchmark::Counter(static_cast<double>(AState.iterations()) * ValueCount,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FormatNumericPicture(benchmark::State& AState) {
  SetCurrentCulture(TdxCultureInfo::Create("en_US"));
  const std::vector<double> values = Values();
  const String picture = AState.range(0) == 0 ? u"#,##0.00" : u"$#,##0.00;($#,##0.00);'zero'";
  for (auto _ : AState)
    for (double value : values) {
      TdxNumericFieldFormatter formatter;
      benchmark::DoNotOptimize(formatter.Format(value, picture, true));
    }
  ReportPerValue(AState);
}
BENCHMARK(BM_FormatNumericPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FormatDateTimePicture(benchmark::State& AState) {
  SetCurrentCulture(TdxCultureInfo::Create("en_US"));
  const std::vector<double> values = Values();
  const String picture = u"dddd, MMMM d, yyyy h:mm am/pm";
  for (auto _ : AState)
    for (double value : values) {
      TdxDateTimeFieldFormatter formatter;
      benchmark::DoNotOptimize(formatter.Format(value / 10, picture, true));
    }
  ReportPerValue(AState);
}
BENCHMARK(BM_FormatDateTimePicture)->Unit(benchmark::kMillisecond);

void BM_FormatGeneralKeyword(benchmark::State& AState) {
  SetCurrentCulture(TdxCultureInfo::Create("en_US"));
  const std::vector<double> values = Values();
  const String keyword = AState.range(0) == 0 ? u"ROMAN" : u"cardtext";
  for (auto _ : AState)
    for (double value : values) {
      TdxGeneralFieldFormatter formatter;
      const double number = std::fabs(value) / 10;
      benchmark::DoNotOptimize(formatter.Format(TValue(number), String(), keyword));
    }
  ReportPerValue(AState);
}
BENCHMARK(BM_FormatGeneralKeyword)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
