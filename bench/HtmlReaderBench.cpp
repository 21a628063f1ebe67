// The HTML reader's first stages on generated input. The tokenizer over
// text-, tag- and attribute-heavy markup of 8 MB should reach 100 MB/s; the
// table-structure corrector over 10,000 and 100,000 rows and style sheets of
// 1,000 and 10,000 rules should cost at most 11 times the time for ten times
// the input. Hostile inputs (a 10 or 50 MB attribute value or text, 10,000
// or 100,000 attributes on one tag, an unterminated comment, script or CSS
// comment of 10 or 50 MB) are read in one pass: linear in their size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/model/DocumentModel.h"
#include "formats/html/HtmlCorrector.h"
#include "formats/html/HtmlCssParser.h"
#include "formats/html/HtmlParser.h"
#include "platform/core/Construct.h"
#include "platform/core/StringUtils.h"
#include "platform/io/TextReader.h"

namespace zendrel::bench {
namespace {

String Repeat(StringView APiece, int64_t AUnits) {
  String text;
  text.reserve(static_cast<size_t>(AUnits) + APiece.size());
  while (static_cast<int64_t>(text.size()) < AUnits)
    text += APiece;
  return text;
}

String Markup(int64_t AKind, int64_t AUnits) {
  switch (AKind) {
  case 0:
    return Repeat(u"<p>Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod "
                  u"tempor incididunt ut labore et dolore magna aliqua.</p>\r\n",
                  AUnits);
  case 1:
    return Repeat(u"<b><i>a</i></b><span><br/></span><u>b</u><div><p>c</p></div>", AUnits);
  default:
    return Repeat(u"<td class=\"cell\" style=\"border: 1px solid red\" width=120 nowrap "
                  u"title='a title'>x</td>",
                  AUnits);
  }
}

int64_t Tokenize(const String& AText, bool AScripts = false) {
  StringTextReader reader(AText);
  TdxHtmlParser parser;
  int64_t count = 0;
  while (TdxHtmlElement* element = parser.ParseNext(reader)) {
    ++count;
    // Only inputs with scripts pay for the look at the element's class.
    const auto* tag = AScripts ? dynamic_cast<const TdxTag*>(element) : nullptr;
    if (tag && tag->NameID() == TdxHtmlTagNameID::Script) {
      TdxHtmlElementRef script, close;
      parser.ParseNextScript(reader, script, close);
    }
  }
  return count;
}

void BM_HtmlTokenize(benchmark::State& AState) {
  const String text = Markup(AState.range(0), 8 << 20);
  for (auto _ : AState)
    benchmark::DoNotOptimize(Tokenize(text));
  AState.SetBytesProcessed(AState.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_HtmlTokenize)
    ->ArgName("text0_tags1_attributes2")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);

void BM_HtmlCorrect(benchmark::State& AState) {
  String text = u"<table>";
  for (int64_t i = 0; i < AState.range(0); ++i)
    text += u"<tr><td>a</td>b<td>c<table><tr><td>n</td></tr></table></td></tr>";
  text += u"</table>";
  StringTextReader reader(text);
  TdxHtmlParser parser;
  TdxHtmlElementList elements;
  while (TdxHtmlElement* element = parser.ParseNext(reader))
    elements.emplace_back(element);
  for (auto _ : AState) {
    TdxHtmlCorrector corrector;
    bool html = false;
    benchmark::DoNotOptimize(corrector.GetCorrectedHtmlElements(elements, html).size());
  }
  AState.SetBytesProcessed(AState.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_HtmlCorrect)->ArgName("rows")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CssSheet(benchmark::State& AState) {
  String text;
  for (int64_t i = 0; i < AState.range(0); ++i)
    text += u"div.c" + FromAscii(std::to_string(i)) +
            u" > p, h1 + span { color: #336699; font: bold 12px/1.5 Arial; margin: 1px 2px; "
            u"border: 1px solid red }\n";
  const auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  for (auto _ : AState) {
    TdxCssParser parser(model.get());
    StringTextReader reader(text);
    benchmark::DoNotOptimize(parser.Parse(reader).size());
  }
  AState.SetBytesProcessed(AState.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CssSheet)->ArgName("rules")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// 0 a long attribute value, 1 a long text, 2 many attributes, 3 an
// unterminated comment, 4 an unterminated script, 5 an unterminated CSS
// comment; the size in MB (attributes: 2,000 per MB).
void BM_HtmlHostile(benchmark::State& AState) {
  const int64_t kind = AState.range(0);
  const int64_t units = AState.range(1) << 20;
  String text;
  switch (kind) {
  case 0:
    text = u"<p title=\"" + Repeat(u"x", units) + u"\">";
    break;
  case 1:
    text = Repeat(u"word ", units);
    break;
  case 2:
    text = u"<p" + Repeat(u" a=1", AState.range(1) * 2000 * 4) + u">";
    break;
  case 3:
    text = u"<!--" + Repeat(u"a > b -- ", units);
    break;
  case 4:
    text = u"<script>" + Repeat(u"if (a</b) x(); ", units);
    break;
  default:
    text = u"p { color: red } /*" + Repeat(u"a * b / ", units);
    break;
  }
  const auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  for (auto _ : AState) {
    if (kind == 5) {
      TdxCssParser parser(model.get());
      StringTextReader reader(text);
      benchmark::DoNotOptimize(parser.Parse(reader).size());
    } else {
      benchmark::DoNotOptimize(Tokenize(text, true));
    }
  }
  AState.SetBytesProcessed(AState.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_HtmlHostile)
    ->ArgNames({"kind", "MB"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {10, 50}})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
