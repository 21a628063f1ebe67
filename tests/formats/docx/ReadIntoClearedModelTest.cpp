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

#include "engine/formatting/Borders.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/ContentTakenAsCleared.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/NumberingList.h"
#include "engine/options/ExportOptions.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableCellStyle.h"
#include "engine/tables/TableFloatingPosition.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableStyle.h"
#include "formats/docx/OpenXmlFormat.h"
#include "formats/docx/OpenXmlImporter.h"
#include "formats/html/HtmlImporter.h"
#include "formats/rtf/RtfExporter.h"
#include "formats/rtf/RtfFormat.h"
#include "formats/rtf/RtfImporter.h"
#include "platform/core/Construct.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"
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

// A picture, a text box, a table style and a document default font besides
// the rich document's styles, list, table and fields.
constexpr std::string_view HeavyRtf =
    "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0 Liberation Serif;}{\\f1 Liberation Mono;}}"
    "{\\stylesheet{\\s0 Normal;}{\\*\\ts11\\tsrowd\\trbrdrt\\brdrs\\brdrw30 Grid;}}"
    "\\pard Picture {\\pict\\pngblip\\picw2\\pich2\\picwgoal720\\pichgoal720 "
    "89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a730000001049444154789c"
    "63f8cfc000440c100a001fee03fd8b5f14d40000000049454e44ae426082} and a box "
    "{\\shp{\\*\\shpinst\\shpleft0\\shpright2000\\shptop0\\shpbottom1000"
    "{\\shptxt Boxed text\\par}}}.\\par"
    "\\trowd\\ts11\\cellx2000\\cellx4000\\pard\\intbl A1\\cell B1\\cell\\row"
    "\\pard\\f0\\fs30 end\\par}";

// The caches' state: every cache's count, and the indexes the main text's
// holders were handed.
std::vector<int32_t> CacheState(TdxDocumentModel& AModel) {
  std::vector<int32_t> result;
  for (const TdxUniqueItemsCacheBase* cache : DocumentCacheOf(&AModel).Caches())
    result.push_back(cache->Count());
  TdxPieceTable* main = AModel.MainPieceTable();
  for (int32_t i = 0; i < main->Runs()->Count(); ++i)
    result.push_back(main->Runs()->GetItem(i)->CharacterProperties()->Index());
  for (int32_t i = 0; i < main->Paragraphs()->Count(); ++i)
    result.push_back(main->Paragraphs()->GetItem(i)->ParagraphProperties()->Index());
  return result;
}

void AddIndexes(std::vector<int32_t>& AResult, const TdxBordersBase& ABorders) {
  for (const TdxBorderBase* border :
       {ABorders.LeftBorder(), ABorders.RightBorder(), ABorders.TopBorder(),
        ABorders.BottomBorder(), ABorders.InsideHorizontalBorder(),
        ABorders.InsideVerticalBorder()})
    AResult.push_back(border->Index());
}

void AddIndexes(std::vector<int32_t>& AResult, const TdxCellMargins& AMargins) {
  for (const TdxMarginUnitBase* margin :
       {AMargins.Left(), AMargins.Right(), AMargins.Top(), AMargins.Bottom()})
    AResult.push_back(margin->Index());
}

void AddIndexes(std::vector<int32_t>& AResult, const TdxTableCellProperties& ACell) {
  AResult.insert(AResult.end(),
                 {ACell.Index(), ACell.GeneralSettings()->Index(), ACell.PreferredWidth()->Index(),
                  ACell.Borders()->TopLeftDiagonalBorder()->Index(),
                  ACell.Borders()->TopRightDiagonalBorder()->Index()});
  AddIndexes(AResult, *ACell.Borders());
  AddIndexes(AResult, *ACell.CellMargins());
}

// Every style of every collection: its name, parent, next and linked
// styles, flags, list and level, and the index of each of its holders. In
// two models whose caches hold the same items in the same order, equal
// indexes are equal values.
std::vector<std::string> StylesState(TdxDocumentModel& AModel) {
  std::vector<std::string> result;
  const auto nameOf = [](const TdxStyleBase* AStyle) {
    return AStyle ? ToUtf8(AStyle->StyleName()) : std::string("-");
  };
  for (TdxStyleCollectionBase* collection :
       {static_cast<TdxStyleCollectionBase*>(AModel.CharacterStyles()),
        static_cast<TdxStyleCollectionBase*>(AModel.ParagraphStyles()),
        static_cast<TdxStyleCollectionBase*>(AModel.TableStyles()),
        static_cast<TdxStyleCollectionBase*>(AModel.TableCellStyles()),
        static_cast<TdxStyleCollectionBase*>(AModel.NumberingListStyles())}) {
    result.push_back("collection of " + std::to_string(collection->Count()));
    for (int32_t i = 0; i < collection->Count(); ++i) {
      TdxStyleBase* style = collection->GetItem(i);
      std::vector<int32_t> indexes;
      std::string links;
      if (auto character = dynamic_cast<TdxCharacterStyle*>(style)) {
        indexes.push_back(character->CharacterProperties()->Index());
        links = nameOf(character->LinkedStyle());
      }
      if (auto based = dynamic_cast<TdxParagraphPropertiesBasedStyle*>(style))
        indexes.insert(indexes.end(),
                       {based->ParagraphProperties()->Index(), based->Tabs()->Index()});
      if (auto paragraph = dynamic_cast<TdxParagraphStyle*>(style)) {
        indexes.insert(indexes.end(),
                       {paragraph->CharacterProperties()->Index(),
                        paragraph->GetNumberingListIndex(), paragraph->GetOwnListLevelIndex(),
                        int32_t(paragraph->AutoUpdate())});
        links = nameOf(paragraph->NextParagraphStyle()) + " " + nameOf(paragraph->LinkedStyle());
      }
      if (auto table = dynamic_cast<TdxTableStyle*>(style)) {
        const TdxTableProperties& t = *table->TableProperties();
        indexes.insert(indexes.end(), {table->CharacterProperties()->Index(), t.Index(),
                                       t.GeneralSettings()->Index(), t.CellSpacing()->Index(),
                                       t.TableIndent()->Index(), t.PreferredWidth()->Index(),
                                       t.FloatingPosition()->Index()});
        AddIndexes(indexes, *t.Borders());
        AddIndexes(indexes, *t.CellMargins());
        const TdxTableRowProperties& r = *table->TableRowProperties();
        indexes.insert(indexes.end(), {r.Index(), r.Height()->Index(), r.WidthBefore()->Index(),
                                       r.WidthAfter()->Index(), r.CellSpacing()->Index(),
                                       r.GeneralSettings()->Index()});
        AddIndexes(indexes, *table->TableCellProperties());
        indexes.push_back(int32_t(table->HasConditionalStyleProperties()));
      }
      if (auto cell = dynamic_cast<TdxTableCellStyle*>(style)) {
        indexes.push_back(cell->CharacterProperties()->Index());
        AddIndexes(indexes, *cell->TableCellProperties());
      }
      std::string line = nameOf(style) + " parent " + nameOf(style->Parent()) + " links " + links +
                         " flags " + std::to_string(style->Deleted()) +
                         std::to_string(style->Hidden()) + std::to_string(style->Semihidden()) +
                         std::to_string(style->Primary()) + " holders";
      for (int32_t index : indexes)
        line += " " + std::to_string(index);
      result.push_back(line);
    }
  }
  return result;
}

// A clear after heavy use leaves what a new model holds: the same dump and
// styles, fonts, lists and defaults (Describe), every style's flags, links
// and holders (StylesState), caches of the same sizes, and
// the next document read is handed the same cache indexes as in a new model.
TEST(ReadIntoClearedModelTest, AModelClearedAfterHeavyUseIsANewOne) {
  const std::unique_ptr<TdxDocumentModel> fresh = NewModel();
  const std::string freshDescription = Describe(*fresh);
  const std::vector<int32_t> freshCaches = CacheState(*fresh);
  const std::vector<std::string> freshStyles = StylesState(*fresh);
  Read(*fresh, TFormat::Rtf, RichRtf);
  const std::vector<int32_t> freshAfterRead = CacheState(*fresh);
  ASSERT_NE(freshAfterRead, freshCaches);

  const TBefore uses[] = {
      {"rich RTF, HTML and DOCX read",
       [](TdxDocumentModel& AModel) {
         Read(AModel, TFormat::Rtf, RichRtf);
         Read(AModel, TFormat::Html, RichHtml);
         Read(AModel, TFormat::Docx, RichDocx());
       }},
      {"pictures, a text box, a table style, a default font",
       [](TdxDocumentModel& AModel) { Read(AModel, TFormat::Rtf, HeavyRtf); }},
      {"styles and defaults changed in the model",
       [](TdxDocumentModel& AModel) {
         Read(AModel, TFormat::Rtf, RichRtf);
         AModel.ParagraphStyles()->GetItem(0)->ParagraphProperties()->SetFirstLineIndent(400);
         AModel.CharacterStyles()->GetItem(0)->CharacterProperties()->SetFontItalic(true);
         auto* table = static_cast<TdxTableStyle*>(AModel.TableStyles()->GetItem(0));
         table->TableProperties()->Borders()->TopBorder()->SetWidth(77);
         AModel.CharacterStyles()->Add(
             std::make_unique<TdxCharacterStyle>(&AModel, nullptr, u"Added"));
         AModel.DefaultCharacterProperties()->SetFontBold(true);
         AModel.DefaultParagraphProperties()->SetRightIndent(90);
         AModel.InternalAPI()->SetText(u"typed over\nit all");
       }},
  };
  for (const TBefore& use : uses) {
    SCOPED_TRACE(use.Name);
    const std::unique_ptr<TdxDocumentModel> model = NewModel();
    use.Use(*model);
    model->History()->Clear();
    model->ClearDocument();
    EXPECT_EQ(Describe(*model), freshDescription);
    EXPECT_EQ(CacheState(*model), freshCaches);
    EXPECT_EQ(StylesState(*model), freshStyles);
    Read(*model, TFormat::Rtf, RichRtf);
    EXPECT_EQ(CacheState(*model), freshAfterRead);
  }
}

} // namespace
} // namespace zendrel::test
