// The document's content as OpenXML bytes through the registered DOCX
// reader and writer, the Word 97-2003 bytes no format answers yet, and the
// page colour every sub-document shares.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelDump.h"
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

TEST(DocumentBytesTest, DocBytesRaiseUntilTheFormatIsRegistered) {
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
