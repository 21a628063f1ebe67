// The document's content as OpenXML and Word 97-2003 bytes through the
// registered readers and writers, page numbers of headers and footers as
// each writer stores them, and the page colour every sub-document shares.
#include <gtest/gtest.h>

#include <regex>

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelDump.h"
#include "formats/doc/DocFormat.h"
#include "formats/docx/OpenXmlFormat.h"
#include "formats/zip/ZipUtils.h"
#include "platform/io/Stream.h"
#include "tests/engine/api/ApiTestSupport.h"

namespace zendrel::test {
namespace {

bool RegisterDocx() {
  static const bool registered = [] {
    RegisterDocxFormat();
    return true;
  }();
  return registered;
}

TEST(DocumentBytesTest, OpenXmlBytesSetBackGiveAnEqualModel) {
  ASSERT_TRUE(RegisterDocx());
  TApiDocument source("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Dear {\\b reader},\\par "
                      "second {\\i line}\\sect third\\par}");
  const std::vector<uint8_t> bytes = source.Document()->OpenXmlBytes();
  ASSERT_FALSE(bytes.empty());
  TApiDocument target;
  target.Document()->SetOpenXmlBytes(bytes);
  EXPECT_EQ(DumpDocumentModel(*target.Model(), true), DumpDocumentModel(*source.Model(), true));
  EXPECT_EQ(target.Document()->Sections()->Count(), 2);
}

TEST(DocumentBytesTest, DocBytesSetBackGiveAnEqualModel) {
  // Registered for this test only: the other tests see no .doc format.
  RegisterDocFormat();
  TApiDocument source("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Dear {\\b reader},\\par "
                      "second {\\i line}\\sect third\\par}");
  const std::vector<uint8_t> bytes = source.Document()->DocBytes();
  TApiDocument target("{\\rtf1 x\\par}");
  // Bytes no reader takes leave the document as it was.
  target.Document()->SetDocBytes({1, 2, 3});
  EXPECT_EQ(target.Document()->Text(), u"x");
  target.Document()->SetDocBytes(bytes);
  UnregisterDocFormat();
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
            (std::vector<uint8_t>{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}));
  EXPECT_EQ(DumpDocumentModel(*target.Model(), true), DumpDocumentModel(*source.Model(), true));
  EXPECT_EQ(target.Document()->Sections()->Count(), 2);
}

// The results a save stores for the page fields: the stored text of every
// field result of ABytes in the format's own syntax.
std::vector<std::string> StoredResults(TdxRichEditDocumentFormat AFormat,
                                       const std::vector<uint8_t>& ABytes) {
  std::string text;
  std::regex result;
  if (AFormat == TdxRichEditDocumentFormat::Rtf) {
    text.assign(ABytes.begin(), ABytes.end());
    result = std::regex(R"(\\fldrslt\{[^}]* ([^ }]*)\})");
  } else if (AFormat == TdxRichEditDocumentFormat::OpenXml) {
    MemoryStream stream(ABytes);
    TdxZIPStreamReader reader(&stream, false);
    for (const TdxZIPFileEntry& entry : reader.Files())
      if (entry.Name.starts_with(u"word/header") || entry.Name.starts_with(u"word/footer")) {
        MemoryStream part;
        reader.Extract(entry, part);
        text.append(part.Data().begin(), part.Data().end());
      }
    result = std::regex(R"(separate" ?/>.*?<w:t>([^<]*)</w:t>)");
  } else {
    // The text of a .doc is stored as UTF-16: its low bytes are enough here.
    for (size_t i = 0; i + 1 < ABytes.size(); i += 2)
      text.push_back(ABytes[i + 1] == 0 ? static_cast<char>(ABytes[i]) : '?');
    result = std::regex("PAGES? ?\x14([^\x15]*)\x15");
  }
  std::vector<std::string> results;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), result);
       it != std::sregex_iterator(); ++it)
    results.push_back((*it)[1]);
  return results;
}

TEST(DocumentBytesTest, PageFieldsOfAHeaderAreSavedAsTheFirstPageShowsThem) {
  // The model holds "#" for a page number or count that only the layout
  // knows; a reader that does not lay the document out shows what the
  // file stores, so the writers store the text of the first page that
  // shows the story, also of a footer paragraph in a frame, which the
  // layout places apart.
  ASSERT_TRUE(RegisterDocx());
  RegisterDocFormat();
  const std::string page = "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}";
  const std::string pages = "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}";
  const struct {
    std::string Story;
    std::vector<std::string> Results;
  } cases[] = {
      {"{\\header Page " + page + " of " + pages + "\\par}", {"3", "2"}},
      {"{\\footer\\pard\\absw2000\\posx500\\posy500 Page " + page + "\\par}", {"3"}},
      // Shown from the second page on; shown on no page (a title page's
      // header without a title page): as the first page would show it.
      {"\\titlepg{\\header Page " + page + "\\par}", {"4"}},
      {"{\\headerf Page " + page + "\\par}", {"3"}},
  };
  for (const auto& test : cases) {
    TApiDocument doc(
        ("{\\rtf1\\sectd\\pgnstarts3\\pgnrestart" + test.Story + "one\\page two\\par}").c_str());
    for (const TdxRichEditDocumentFormat format :
         {TdxRichEditDocumentFormat::Rtf, TdxRichEditDocumentFormat::OpenXml,
          TdxRichEditDocumentFormat::Doc}) {
      MemoryStream out;
      doc.Document()->SaveDocument(out, format);
      EXPECT_EQ(StoredResults(format, out.Data()), test.Results)
          << static_cast<int>(format) << " " << test.Story;
    }
  }
  UnregisterDocFormat();
}

TEST(DocumentBytesTest, DocBytesRaiseWithoutTheFormat) {
  TApiDocument doc("{\\rtf1 x\\par}");
  EXPECT_THROW(doc.Document()->DocBytes(), Exception);
  EXPECT_THROW(doc.Document()->SetDocBytes({1, 2, 3}), Exception);
  EXPECT_EQ(doc.Document()->Text(), u"x");
}

TEST(DocumentBytesTest, ThePageColourIsTheDocumentsAndUndoable) {
  TApiDocument doc("{\\rtf1 x\\par}");
  IdxRichEditDocument* api = doc.Document();
  EXPECT_EQ(api->PageBackColor(), 0u);
  api->SetPageBackColor(0xFFFFEEDD);
  api->SetDisplayBackgroundShape(true);
  EXPECT_EQ(doc.Model()->DocumentSettings()->PageBackColor(), 0xFFFFEEDDu);
  EXPECT_TRUE(api->DisplayBackgroundShape());
  doc.Model()->History()->Undo();
  doc.Model()->History()->Undo();
  EXPECT_EQ(api->PageBackColor(), 0u);
  EXPECT_FALSE(api->DisplayBackgroundShape());
}

} // namespace
} // namespace zendrel::test
