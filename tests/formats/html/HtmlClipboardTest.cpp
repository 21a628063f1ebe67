// HTML from the clipboard: the "HTML Format" header and bare HTML read into
// the fragment to paste, and the pastes into a document.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/formatting/ParagraphFormatting.h"
#include "engine/model/CopySelectionManager.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/options/ImportOptions.h"
#include "formats/html/HtmlClipboard.h"
#include "formats/html/HtmlFormat.h"
#include "platform/core/Construct.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"

namespace zendrel::test {
namespace {

std::vector<uint8_t> Bytes(const std::string& AText) {
  return {AText.begin(), AText.end()};
}

// A header with the offsets of the HTML and its fragment marks counted in
// bytes, as a clipboard holds it.
std::string WithHeader(const std::string& ABefore, const std::string& AFragment,
                       const std::string& AAfter, const std::string& ASource = "") {
  const std::string start = "<!--StartFragment-->";
  const std::string end = "<!--EndFragment-->";
  const auto header = [&](size_t AHtml, size_t AFrom, size_t ATo) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\nStartFragment:%010zu\r\n"
                  "EndFragment:%010zu\r\n%s",
                  AHtml,
                  AHtml + ABefore.size() + start.size() + AFragment.size() + end.size() +
                      AAfter.size(),
                  AFrom, ATo, ASource.empty() ? "" : ("SourceURL:" + ASource + "\r\n").c_str());
    return std::string(text);
  };
  const size_t length = header(0, 0, 0).size();
  const size_t html = length;
  const size_t from = html + ABefore.size() + start.size();
  return header(html, from, from + AFragment.size()) + ABefore + start + AFragment + end + AAfter;
}

TEST(HtmlClipboardDataTest, HeaderOffsetsGiveTheFragmentInCharacters) {
  const TdxHtmlClipboardData data(
      Bytes(WithHeader("<html><body><p>\xC3\xA9t\xC3\xA9</p>", "<b>frag</b>", "</body></html>",
                       "http://x.test/a:b")));
  const String& html = data.HtmlContent();
  EXPECT_EQ(ToUtf8(html.substr(static_cast<size_t>(data.StartFragment()),
                               static_cast<size_t>(data.EndFragment() - data.StartFragment()))),
            "<b>frag</b>");
  EXPECT_EQ(data.SourceUri(), u"http://x.test/a:b");
}

TEST(HtmlClipboardDataTest, HostileHeadersStayWithinTheData) {
  // Reversed, negative and too large offsets, a header of many lines.
  for (const std::string& header :
       {std::string("StartHTML:50\r\nStartFragment:40\r\nEndFragment:10\r\n<p>x</p>"),
        std::string("StartHTML:-5\r\nStartFragment:-1\r\nEndFragment:99999999999\r\n<p>x</p>"),
        std::string("StartHTML:x\r\nEndFragment:3\r\n<p>x</p>")}) {
    const TdxHtmlClipboardData data(Bytes(header));
    EXPECT_LE(data.StartFragment(), data.EndFragment());
    EXPECT_LE(data.EndFragment(), static_cast<int32_t>(data.HtmlContent().size()));
  }
  std::string many;
  for (int i = 0; i < 100000; ++i)
    many += "Key" + std::to_string(i) + ":v\r\n";
  const TdxHtmlClipboardData data(Bytes(many + "StartHTML:0\r\n"));
  EXPECT_LE(data.EndFragment(), static_cast<int32_t>(data.HtmlContent().size()));
}

TEST(HtmlClipboardDataTest, BareHtmlIsTheWholeBody) {
  const TdxHtmlClipboardData utf8(Bytes("<html><body class=x><p>a</p></body></html>"));
  EXPECT_EQ(ToUtf8(utf8.HtmlContent()),
            "<html><body class=x><!--StartFragment--><p>a</p><!--EndFragment--></body></html>");
  const TdxHtmlClipboardData noBody(Bytes("<b>x</b>"));
  EXPECT_EQ(ToUtf8(noBody.HtmlContent()), "<!--StartFragment--><b>x</b><!--EndFragment-->");
  // UTF-16 with a mark, and with NULs but no mark; an odd last byte goes.
  const TdxHtmlClipboardData marked({0xFF, 0xFE, '<', 0, 'b', 0, '>', 0, 'y', 0, 'z'});
  EXPECT_EQ(ToUtf8(marked.HtmlContent()), "<!--StartFragment--><b>y<!--EndFragment-->");
  const TdxHtmlClipboardData unmarked({'<', 0, 'i', 0, '>', 0});
  EXPECT_EQ(ToUtf8(unmarked.HtmlContent()), "<!--StartFragment--><i><!--EndFragment-->");
}

TEST(HtmlClipboardDataTest, MarksRepeatedOutsideTheOffsetsGo) {
  const String text = u"<!--StartFragment-->a<!--StartFragment-->b<!--EndFragment-->c";
  EXPECT_EQ(MarkHtmlFragment(text, 41, 42), u"a<!--StartFragment-->b<!--EndFragment-->c");
  EXPECT_EQ(MarkHtmlFragment(text, 3, 5), text);
}

class MapPasteSource : public InterfacedObject, public IdxPasteSource {
public:
  std::map<String, std::vector<uint8_t>> Data;
  bool ContainsData(const String& AFormat) override { return Data.contains(AFormat); }
  std::vector<uint8_t> GetData(const String& AFormat) override {
    const auto found = Data.find(AFormat);
    return found == Data.end() ? std::vector<uint8_t>() : found->second;
  }
  String GetDataAsText(const String& AFormat) override {
    const std::vector<uint8_t> bytes = GetData(AFormat);
    return FromUtf8(std::string(bytes.begin(), bytes.end()));
  }
};

// The paste reads through the document's importer factory, which makes the
// registered HTML reader.
struct THtmlRegistered {
  THtmlRegistered() { RegisterHtmlFormat(); }
  ~THtmlRegistered() { UnregisterHtmlFormat(); }
};

String DocumentText(TdxDocumentModel& AModel) {
  TdxPieceTable* main = AModel.MainPieceTable();
  return main->GetPlainText(TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(main, 0),
                            TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
                                main, main->DocumentEndLogPosition()));
}

TdxInternalAPI* Api(TdxDocumentModel& AModel) {
  return static_cast<TdxInternalAPI*>(AModel.InternalAPI());
}

std::string PasteText(const std::string& AData) {
  const THtmlRegistered registered;
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  IntfPtr<MapPasteSource> source(new MapPasteSource);
  source->Data[ClipboardFormat::Html] = Bytes(AData);
  TdxPieceTablePasteHtmlClipboardDataCommand command(model->MainPieceTable());
  command.SetPasteSource(source.Get());
  EXPECT_TRUE(command.IsDataAvailable());
  command.Execute();
  String text = DocumentText(*model);
  std::replace(text.begin(), text.end(), u'\r', u'/');
  text.erase(std::remove(text.begin(), text.end(), u'\n'), text.end());
  return ToUtf8(text);
}

TEST(HtmlClipboardPasteTest, OnlyTheFragmentPastes) {
  EXPECT_EQ(PasteText(WithHeader("<html><body><p>before</p>", "<p>frag <b>ment</b></p>",
                                 "<p>after</p></body></html>")),
            "frag ment/");
  // After a line with a two-byte character the offsets still land right.
  EXPECT_EQ(PasteText(WithHeader("<html><body><p>\xC3\xA9</p>\n", "x", "y</body></html>")), "x");
  // A browser's bare HTML pastes whole.
  EXPECT_EQ(PasteText("<html><body><p>one</p><p>two</p></body></html>"), "one/two/");
}

TEST(HtmlClipboardPasteTest, WithoutAStartMarkNothingPastes) {
  EXPECT_EQ(PasteText("StartHTML:0000000026\r\n<html><body>x</body></html>"), "");
}

TEST(HtmlClipboardPasteTest, AFragmentCuttingATableStillPastesItsCells) {
  EXPECT_EQ(PasteText(WithHeader("<html><body><table><tr><td>a</td>",
                                 "<td>b</td></tr><tr><td>c</td>", "</tr></table></body></html>")),
            "b/c/");
}

TEST(HtmlClipboardPasteTest, AnHtmlStringPastesWholeIgnoringItsMetaCharset) {
  const THtmlRegistered registered;
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTablePasteHtmlTextCommand command(model->MainPieceTable());
  EXPECT_FALSE(command.IsDataAvailable());
  TdxClipboardStringContent content(
      u"<meta charset=windows-1251><p>\u00e9<!--StartFragment-->x<!--EndFragment-->y</p>");
  command.PasteContentFromText(&content, 0, String());
  EXPECT_EQ(DocumentText(*model), u"\u00e9xy");
}

// Each paragraph as "/"-separated text: "*" before one in a list, "^"
// before a centred one, "#" before one in a table cell.
std::string Paragraphs(TdxDocumentModel& AModel) {
  TdxPieceTable* main = AModel.MainPieceTable();
  std::string result;
  for (int32_t i = 0; i < main->Paragraphs()->Count(); ++i) {
    TdxSimpleParagraph* paragraph = main->Paragraphs()->GetItem(i);
    if (i > 0)
      result += '/';
    if (paragraph->IsInCell())
      result += '#';
    if (paragraph->IsInList())
      result += '*';
    if (paragraph->Alignment() == TdxRichEditParagraphAlignment::Center)
      result += '^';
    for (int32_t run = paragraph->FirstRunIndex(); run < paragraph->LastRunIndex(); ++run)
      result += ToUtf8(main->GetRunNonEmptyText(run));
  }
  return result;
}

TEST(HtmlClipboardPasteTest, AFragmentEndingInABlockKeepsItsLastParagraphMark) {
  const THtmlRegistered registered;
  struct TCase {
    const char* Name;
    const char* Fragment;
    int32_t At; // into "AB"; -1 into an empty document
    const char* Expected;
  };
  const TCase cases[] = {
      {"list at the start", "<ul><li>one</li><li>two</li></ul>", 0, "*one/*two/AB"},
      {"list in the middle", "<ul><li>one</li><li>two</li></ul>", 1, "*Aone/*two/B"},
      {"list at the end", "<ul><li>one</li><li>two</li></ul>", 2, "*ABone/*two/"},
      {"list with line ends between its tags", "<ul>\n<li>one</li>\n<li>two</li>\n</ul>\n", 1,
       "*Aone/*two/B"},
      {"list into an empty document", "<ul><li>one</li><li>two</li></ul>", -1, "*one/*two/"},
      {"headings", "<h1>one</h1><h2>two</h2>", 1, "Aone/two/B"},
      {"centred paragraph", "<p align=center>one</p>", 1, "^Aone/B"},
      {"division", "<div>one</div>", 1, "Aone/B"},
      {"quotation", "<blockquote>one</blockquote>", 1, "Aone/B"},
      {"preformatted", "<pre>one</pre>", 1, "Aone/B"},
      {"table", "<table><tr><td>one</td></tr></table>", 1, "A/#one/B"},
      {"two tables", "<table><tr><td>one</td></tr></table><table><tr><td>two</td></tr></table>", 1,
       "A/#one//#two/B"},
      {"table then list", "<table><tr><td>one</td></tr></table><ul><li>two</li></ul>", 1,
       "A/#one/*two/B"},
      {"list item ending in a line break", "<ul><li>one<br></li></ul>", 1, "*Aone/B"},
      {"list then an empty paragraph", "<ul><li>one</li></ul><p></p>", 1, "*Aone/B"},
      {"inline only", "<b>one</b>", 1, "AoneB"},
      {"paragraph then inline", "<p>one</p>two", 1, "Aone/twoB"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    if (c.At >= 0) {
      model->MainPieceTable()->InsertText(0, u"AB", false);
      model->History()->Clear();
    }
    const std::string before = Paragraphs(*model);
    model->Selection()->SetStart(std::max(c.At, 0));
    model->Selection()->SetEnd(std::max(c.At, 0));
    IntfPtr<MapPasteSource> source(new MapPasteSource);
    source->Data[ClipboardFormat::Html] =
        Bytes(WithHeader("<html><body>", c.Fragment, "</body></html>"));
    TdxPieceTablePasteHtmlClipboardDataCommand command(model->MainPieceTable());
    command.SetPasteSource(source.Get());
    command.Execute();
    EXPECT_EQ(Paragraphs(*model), c.Expected);
    model->History()->Undo();
    EXPECT_EQ(Paragraphs(*model), before);
  }
}

// A factory that counts its readers and hands out the registry's.
struct TCountingFactory : InterfacedObject, IdxDocumentImporterFactory {
  TdxInternalAPI* Default = nullptr;
  int Count = 0;
  std::unique_ptr<IdxDocumentContentImporter>
  CreateImporter(TdxDocumentModel* AModel, TdxRichEditDocumentFormat AFormat,
                 IdxImporterOptions* AOptions) override {
    ++Count;
    return Default->CreateImporter(AModel, AFormat, AOptions);
  }
};

TEST(HtmlImporterFactoryTest, TheDefaultMakesTheRegisteredReaderThatCollectsMarks) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxInternalAPI* api = Api(*model);
  EXPECT_EQ(api->ImporterFactory(), static_cast<IdxDocumentImporterFactory*>(api));
  const std::unique_ptr<TdxHtmlDocumentImporterOptions> options =
      Construct<TdxHtmlDocumentImporterOptions>();
  {
    const THtmlRegistered registered;
    std::unique_ptr<IdxDocumentContentImporter> importer = api->ImporterFactory()->CreateImporter(
        model.get(), TdxRichEditDocumentFormat::Html, options.get());
    ASSERT_TRUE(importer);
    importer->RegisterCommentMarksToCollectPositions({u"StartFragment", u"EndFragment"});
    MemoryStream stream(Bytes("<p>ab<!--StartFragment-->cd</p>"));
    importer->ImportFrom(stream);
    EXPECT_EQ(importer->GetMarkPosition(u"StartFragment"), 2);
    EXPECT_EQ(importer->GetMarkPosition(u"EndFragment"), -1);
  }
  EXPECT_EQ(DocumentText(*model), u"abcd");
  // Without a registered reader there is none, and a paste adds nothing.
  EXPECT_FALSE(api->CreateImporter(model.get(), TdxRichEditDocumentFormat::Html, options.get()));
  TdxPieceTablePasteHtmlTextCommand command(model->MainPieceTable());
  TdxClipboardStringContent content(u"<p>more</p>");
  command.PasteContentFromText(&content, 0, String());
  EXPECT_EQ(DocumentText(*model), u"abcd");
}

TEST(HtmlImporterFactoryTest, PastesAskTheTargetsFactory) {
  const THtmlRegistered registered;
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  IntfPtr<TCountingFactory> factory(new TCountingFactory);
  factory->Default = Api(*model);
  Api(*model)->SetImporterFactory(factory.Get());
  EXPECT_EQ(Api(*model)->ImporterFactory(), factory.Get());

  TdxPieceTablePasteHtmlTextCommand text(model->MainPieceTable());
  TdxClipboardStringContent content(u"<p>x</p>");
  text.PasteContentFromText(&content, 0, String());
  EXPECT_EQ(factory->Count, 1);
  IntfPtr<MapPasteSource> source(new MapPasteSource);
  source->Data[ClipboardFormat::Html] = Bytes(WithHeader("<html><body>", "y", "</body></html>"));
  TdxPieceTablePasteHtmlClipboardDataCommand clipboard(model->MainPieceTable());
  clipboard.SetPasteSource(source.Get());
  clipboard.Execute();
  EXPECT_EQ(factory->Count, 2);
  EXPECT_EQ(DocumentText(*model), u"xy");

  Api(*model)->SetImporterFactory(nullptr);
  EXPECT_EQ(Api(*model)->ImporterFactory(), static_cast<IdxDocumentImporterFactory*>(Api(*model)));
}

TEST(HtmlImporterFactoryTest, ACopiedSelectionTakesTheFactoriesSetFromOutside) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->MainPieceTable()->InsertText(0, u"copy me", false);
  TdxSelectionRangeCollection ranges(0, 4);
  TdxCopySelectionManager manager(nullptr);
  const auto copy = [&] {
    return manager.CreateDocumentModel(TdxParagraphNumerationCopyOptions::CopyAlways,
                                       TdxFormattingCopyOptions::UseDestinationStyles,
                                       model->MainPieceTable(), &ranges, true, nullptr);
  };
  // Unset, each copy makes its readers and writers itself.
  std::unique_ptr<TdxDocumentModel> plain = copy();
  EXPECT_EQ(Api(*plain)->ImporterFactory(), static_cast<IdxDocumentImporterFactory*>(Api(*plain)));
  EXPECT_EQ(Api(*plain)->ExporterFactory(), static_cast<IdxDocumentExporterFactory*>(Api(*plain)));

  struct TNoWriter : InterfacedObject, IdxDocumentExporterFactory {
    std::unique_ptr<IdxDocumentContentExporter>
    CreateExporter(TdxDocumentModel*, TdxRichEditDocumentFormat,
                   TdxDocumentExporterOptions*) override {
      return nullptr;
    }
  };
  IntfPtr<TCountingFactory> importers(new TCountingFactory);
  IntfPtr<IdxDocumentExporterFactory> exporters(new TNoWriter);
  Api(*model)->SetImporterFactory(importers.Get());
  Api(*model)->SetExporterFactory(exporters.Get());
  std::unique_ptr<TdxDocumentModel> passed = copy();
  EXPECT_EQ(DocumentText(*passed), u"copy");
  EXPECT_EQ(Api(*passed)->ImporterFactory(), importers.Get());
  EXPECT_EQ(Api(*passed)->ExporterFactory(), exporters.Get());
}

} // namespace
} // namespace zendrel::test
