// A model its owner has just cleared can be read into without the load's own
// clearing (TakeNextContentAsCleared): the reused models of the fuzz targets
// are read into this way, once per input. The document must come out as a
// new model reads it, whatever the model held before the clearing, and a
// model that was changed after the promise is emptied all the same.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/ContentTakenAsCleared.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/options/ExportOptions.h"
#include "formats/docx/OpenXmlFormat.h"
#include "formats/docx/OpenXmlImporter.h"
#include "formats/html/HtmlImporter.h"
#include "formats/rtf/RtfExporter.h"
#include "formats/rtf/RtfFormat.h"
#include "formats/rtf/RtfImporter.h"
#include "platform/Construct.h"
#include "platform/Stream.h"
#include "platform/StringUtils.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"

namespace zendrel::test {
namespace {

// Styles, fonts, colours, a list, a table, a field, a bookmark, a footnote,
// a header and a second section: most of what a clearing has to take away.
constexpr std::string_view RichRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}{\\f1 Liberation Sans;}}"
    "{\\colortbl;\\red200\\green10\\blue10;}"
    "{\\stylesheet{\\s0 Normal;}{\\s1\\b\\f1 Heading;}{\\*\\cs2\\i Quote;}}"
    "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1"
    "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid1}}"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}"
    "{\\header head {\\b one}}"
    "\\pard\\s1 Title\\par\\pard\\ls1\\ilvl0 one\\par"
    "\\pard note{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} a note}\\par"
    "\\trowd\\cellx2000\\cellx4000\\pard\\intbl c1\\cell {\\cf1 c2}\\cell\\row"
    "\\pard x{\\*\\bkmkstart mark}y{\\*\\bkmkend mark}{\\cs2 z} "
    "{\\field{\\*\\fldinst HYPERLINK \"http://example.com\"}{\\fldrslt link}}\\sect"
    "\\sectd last\\par}";

constexpr std::string_view RichHtml =
    "<html><head><style>p.a { color: red; margin-left: 1in } td { padding: 3pt }"
    "h1 { font-family: Arial }</style></head><body><h1>Title</h1>"
    "<p class=a>one <b>two</b></p><ol><li>first</li><li>second</li></ol>"
    "<table border=1><tr><td>c1</td><td style='background: yellow'>c2</td></tr></table>"
    "<p><a href='http://example.com'>link</a> <a name=mark>here</a></p></body></html>";

enum class TFormat { Rtf, Html, Docx };

void Read(TdxDocumentModel& AModel, TFormat AFormat, std::string_view ABytes) {
  MemoryStream stream(std::vector<uint8_t>(ABytes.begin(), ABytes.end()));
  if (AFormat == TFormat::Rtf)
    TdxRtfImporter(&AModel, nullptr).Import(&stream);
  else if (AFormat == TFormat::Html)
    TdxHtmlImporter(&AModel, nullptr).Import(&stream);
  else
    TdxOpenXmlImporter(&AModel, nullptr).Import(&stream);
}

// The dump and the document as RTF: the RTF holds what the dump leaves
// out (the style sheet, fonts, colours, lists, the document's defaults).
// The identifiers a list made by the HTML reader draws at random are left
// out.
std::string Describe(TdxDocumentModel& AModel) {
  const std::unique_ptr<TdxRtfDocumentExporterOptions> options =
      Construct<TdxRtfDocumentExporterOptions>();
  static const std::regex drawn("\\\\(leveltemplateid|listid)-?[0-9]+");
  return DumpModel(AModel, true) + "\n" +
         std::regex_replace(ToUtf8(TdxRtfExporter(&AModel, options.get()).Export()), drawn, "\\$1");
}

std::unique_ptr<TdxDocumentModel> NewModel() {
  static const bool registered = (RegisterRtfFormat(), RegisterDocxFormat(), true);
  (void)registered;
  return Construct<TdxDocumentModel>(96.0f, 96.0f);
}

// The rich RTF document as our writer saves it in a package.
const std::string& RichDocx() {
  static const std::string bytes = [] {
    const std::unique_ptr<TdxDocumentModel> model = NewModel();
    Read(*model, TFormat::Rtf, RichRtf);
    MemoryStream saved;
    model->SaveDocument(saved, TdxRichEditDocumentFormat::OpenXml, u"");
    const std::vector<uint8_t>& data = saved.Data();
    return std::string(data.begin(), data.end());
  }();
  return bytes;
}

struct TInput {
  const char* Name;
  TFormat Format;
  std::string_view Bytes;
};

std::vector<TInput> Inputs() {
  return {
      {"rich RTF", TFormat::Rtf, RichRtf},
      {"plain RTF", TFormat::Rtf, "{\\rtf1 one {\\b two}\\par three\\par}"},
      {"empty RTF", TFormat::Rtf, "{\\rtf1}"},
      {"rich HTML", TFormat::Html, RichHtml},
      {"plain HTML", TFormat::Html, "just text"},
      {"rich DOCX", TFormat::Docx, RichDocx()},
  };
}

std::string AsANewModelReadsIt(const TInput& AInput) {
  const std::unique_ptr<TdxDocumentModel> fresh = NewModel();
  Read(*fresh, AInput.Format, AInput.Bytes);
  return Describe(*fresh);
}

// What a model went through before its owner cleared it.
struct TBefore {
  const char* Name;
  std::function<void(TdxDocumentModel&)> Use;
};

const TBefore Befores[] = {
    {"new model", [](TdxDocumentModel&) {}},
    {"rich RTF read", [](TdxDocumentModel& AModel) { Read(AModel, TFormat::Rtf, RichRtf); }},
    {"rich HTML read", [](TdxDocumentModel& AModel) { Read(AModel, TFormat::Html, RichHtml); }},
    {"edited",
     [](TdxDocumentModel& AModel) {
       Read(AModel, TFormat::Rtf, RichRtf);
       AModel.InternalAPI()->SetText(u"typed over\nit all");
       AModel.ParagraphStyles()->GetItem(0)->ParagraphProperties()->SetFirstLineIndent(400);
     }},
};

TEST(ReadIntoClearedModelTest, AClearedModelReadsAsANewOne) {
  for (const TInput& input : Inputs()) {
    SCOPED_TRACE(input.Name);
    const std::string expected = AsANewModelReadsIt(input);
    for (const TBefore& before : Befores) {
      SCOPED_TRACE(before.Name);
      const std::unique_ptr<TdxDocumentModel> reused = NewModel();
      before.Use(*reused);
      reused->History()->Clear();
      reused->ClearDocument();
      TakeNextContentAsCleared(*reused);
      Read(*reused, input.Format, input.Bytes);
      EXPECT_EQ(Describe(*reused), expected);
      // The promise was used up: the next load empties the model again.
      Read(*reused, input.Format, input.Bytes);
      EXPECT_EQ(Describe(*reused), expected);
    }
  }
}

// The promise does not outlive a change the model can see, or a clearing.
TEST(ReadIntoClearedModelTest, AModelChangedAfterThePromiseIsEmptiedAllTheSame) {
  const struct {
    const char* Name;
    std::function<void(TdxDocumentModel&)> Change;
  } cases[] = {
      {"text typed",
       [](TdxDocumentModel& AModel) { AModel.MainPieceTable()->InsertText(0, u"typed", false); }},
      {"a document read, which used the promise",
       [](TdxDocumentModel& AModel) { Read(AModel, TFormat::Html, RichHtml); }},
      {"cleared, then a style changed",
       [](TdxDocumentModel& AModel) {
         AModel.ClearDocument();
         AModel.ParagraphStyles()->GetItem(0)->ParagraphProperties()->SetFirstLineIndent(400);
       }},
  };
  for (const TInput& input : Inputs()) {
    SCOPED_TRACE(input.Name);
    const std::string expected = AsANewModelReadsIt(input);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.Name);
      const std::unique_ptr<TdxDocumentModel> model = NewModel();
      TakeNextContentAsCleared(*model);
      c.Change(*model);
      Read(*model, input.Format, input.Bytes);
      EXPECT_EQ(Describe(*model), expected);
    }
  }
}

} // namespace
} // namespace zendrel::test
