// The document's content as OpenXML and Word 97-2003 bytes through the
// registered readers and writers, and the page colour every sub-document
// shares.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelDump.h"
#include "formats/doc/DocFormat.h"
#include "formats/docx/OpenXmlFormat.h"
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
