// Fuzz target for the HTML reader: byte 0 picks what reads the rest (as raw
// bytes, the way a file without a byte-order mark is read): the tokenizer
// with the table-structure corrector, a CSS style sheet or a CSS
// declaration list of a style attribute; or the whole import of the rest
// into a new document (no URI service), which never fails on markup and
// leaves a model whose dump can be taken; or the rest as the clipboard's
// "HTML Format" (a header of offsets or bare HTML) pasted into a new
// document. The tokens' raw texts must give the input back (bar the
// collapsed text the end of the input cut off), the corrected table
// structure must be balanced and hold each element once. The htmlroundtrip
// target writes an imported document back as a page and reads that again.
// Never a crash, a hang or a leak.
#include <cstdint>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "engine/model/DocumentModel.h"
#include "formats/html/HtmlClipboard.h"
#include "formats/html/HtmlCorrector.h"
#include "formats/html/HtmlCssParser.h"
#include "formats/html/HtmlParser.h"
#include "fuzz/FuzzDocument.h"
#include "fuzz/html/HtmlRead.h"
#include "platform/core/ReaderLimits.h"
#include "platform/io/TextReader.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"

namespace zendrel::fuzz {
namespace {

bool IsStructure(TdxHtmlTagNameID AId) {
  using T = TdxHtmlTagNameID;
  return AId == T::Table || AId == T::TR || AId == T::TD || AId == T::TH || AId == T::Caption ||
         AId == T::Thead || AId == T::Tbody || AId == T::Tfoot;
}

void TokenizeAndCorrect(const String& AText) {
  StringTextReader reader(AText);
  TdxHtmlParser parser;
  TdxHtmlElementList elements;
  String joined;
  while (TdxHtmlElement* element = parser.ParseNext(reader)) {
    elements.emplace_back(element);
    const auto* tag = dynamic_cast<const TdxTag*>(element);
    if (tag && tag->ElementType() == TdxHtmlElementType::OpenTag &&
        tag->NameID() == TdxHtmlTagNameID::Script) {
      joined += element->RawText();
      TdxHtmlElementRef script, close;
      parser.ParseNextScript(reader, script, close);
      if (script) {
        elements.push_back(script);
        joined += script->RawText();
      }
      if (close) {
        elements.push_back(close);
        joined += close->RawText();
      }
      continue;
    }
    if (reader.Peek() >= 0)
      joined += element->RawText();
  }
  // Everything but the last element's text (collapsed at the end) is raw.
  if (AText.compare(0, joined.size(), joined) != 0)
    std::abort();
  TdxHtmlCorrector corrector;
  bool html = false;
  const TdxHtmlElementList output = corrector.GetCorrectedHtmlElements(elements, html);
  std::unordered_set<const TdxHtmlElement*> seen;
  std::vector<TdxHtmlTagNameID> open;
  for (const TdxHtmlElementRef& element : output) {
    if (!seen.insert(element.Get()).second)
      std::abort();
    const auto* tag = dynamic_cast<const TdxTag*>(element.Get());
    if (!tag || !IsStructure(tag->NameID()))
      continue;
    if (tag->ElementType() == TdxHtmlElementType::OpenTag) {
      open.push_back(tag->NameID());
    } else if (tag->ElementType() == TdxHtmlElementType::CloseTag) {
      if (open.empty() || open.back() != tag->NameID())
        std::abort();
      open.pop_back();
    } else {
      std::abort();
    }
  }
  if (!open.empty())
    std::abort();
}

void ParseCss(const String& AText, bool AAttribute) {
  // The parsed values go into the model's caches: a model kept from input
  // to input would grow with each one, and libFuzzer would scan the whole
  // heap for a leak after every such input.
  const TReusedDocument model;
  TdxCssParser parser(model.get());
  if (AAttribute) {
    parser.ParseAttribute(AText);
    return;
  }
  StringTextReader reader(AText);
  const TdxCssElementList elements = parser.Parse(reader);
  if (elements.size() > static_cast<size_t>(ReaderLimits::CssElements))
    std::abort();
}

void Import(const uint8_t* AData, size_t ASize) {
  const TReusedDocument model(TFirstUse::Load);
  ReadHtml(*model, AData, ASize);
  (void)test::DumpModel(*model, true);
}

class TPasteSource : public InterfacedObject, public IdxPasteSource {
public:
  explicit TPasteSource(std::vector<uint8_t> AData) : FData(std::move(AData)) {}
  bool ContainsData(const String& AFormat) override { return AFormat == ClipboardFormat::Html; }
  std::vector<uint8_t> GetData(const String& AFormat) override {
    return ContainsData(AFormat) ? FData : std::vector<uint8_t>();
  }
  String GetDataAsText(const String&) override { return String(); }

private:
  std::vector<uint8_t> FData;
};

void Paste(const uint8_t* AData, size_t ASize) {
  const TReusedDocument model;
  IntfPtr<TPasteSource> source(new TPasteSource(std::vector<uint8_t>(AData, AData + ASize)));
  TdxPieceTablePasteHtmlClipboardDataCommand command(model->MainPieceTable());
  command.SetPasteSource(source.Get());
  command.Execute();
  (void)test::DumpModel(*model, true);
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  using namespace zendrel;
  if (ASize == 0)
    return 0;
  const String text = TextEncoding::ByteIdentity().GetString(AData + 1, ASize - 1);
  switch (AData[0] % 5) {
  case 0:
    fuzz::TokenizeAndCorrect(text);
    break;
  case 1:
    fuzz::ParseCss(text, false);
    break;
  case 2:
    fuzz::ParseCss(text, true);
    break;
  case 3:
    fuzz::Import(AData + 1, ASize - 1);
    break;
  default:
    fuzz::Paste(AData + 1, ASize - 1);
    break;
  }
  return 0;
}
