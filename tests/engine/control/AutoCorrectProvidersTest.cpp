#include "engine/control/AutoCorrectProviders.h"

#include <gtest/gtest.h>

#include "engine/commands/Commands.h"
#include "engine/commands/InsertTextCommand.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/CapabilitiesOptions.h"
#include "platform/threads/UIThread.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

struct AutoCorrectTest : ::testing::Test {
  test::HeadlessControl Control;

  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  // Typed one character at a time, as the keyboard does, then the queued
  // replacements run.
  void Type(const String& AText, TdxCommandSourceType ASource = TdxCommandSourceType::Keyboard) {
    for (Char ch : AText) {
      TdxInsertTextCommand command(&Control.Owner);
      command.SetText(String(1, ch));
      command.SetCommandSourceType(ASource);
      command.Execute();
    }
  }
  void RunQueue() { UIThreadQueue::Instance().ProcessQueue(); }
  // The addresses of the hyperlinks of the main text.
  std::vector<String> Links() const {
    std::vector<String> result;
    for (int32_t i = 0; i < Main()->Fields()->Count(); ++i)
      if (const TdxHyperlinkInfo* info = Main()->GetHyperlinkInfo(Main()->Fields()->GetItem(i)))
        result.push_back(info->NavigateUri());
    return result;
  }
  String Text() const {
    return Main()->GetPlainText(TdxDocumentModelPosition::FromParagraphStart(Main(), 0),
                                TdxDocumentModelPosition::FromDocumentEnd(Main()));
  }
};

using TLinks = std::vector<String>;

TEST_F(AutoCorrectTest, ATypedAddressBecomesAHyperlinkOnceTheQueuedStepRuns) {
  Type(u"www.example.com ");
  EXPECT_EQ(Links(), TLinks{}) << "nothing changes inside the typing batch";
  RunQueue();
  EXPECT_EQ(Links(), TLinks{u"www.example.com"});
  Type(u" ");
  RunQueue();
  EXPECT_EQ(Links().size(), 1u) << "a second space does nothing";
  Control.Control->Undo();
  Control.Control->Undo();
  EXPECT_EQ(Links(), TLinks{});
  EXPECT_EQ(Text(), u"www.example.com ");
}

TEST_F(AutoCorrectTest, AddressesAndWhatIsNotOne) {
  struct TCase {
    const char16_t* Typed;
    TLinks Links;
  } cases[] = {
      {u"me@example.com ", {u"mailto:me@example.com"}},
      {u"mailto:a@b.org ", {u"mailto:a@b.org"}},
      {u"see http://example.org/a ", {u"http://example.org/a"}},
      {u"(www.example.com ", {}},
      {u"example ", {}},
      {u"www.example.com,", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at " << (&c - cases));
    Main()->DeleteContent(0, Main()->DocumentEndLogPosition(), true);
    while (Main()->Fields()->Count() > 0)
      Main()->DeleteHyperlink(Main()->Fields()->GetItem(0));
    Type(c.Typed);
    RunQueue();
    EXPECT_EQ(Links(), c.Links);
  }
}

TEST_F(AutoCorrectTest, NothingChangesWhenTheOptionsOrTheSourceSayNo) {
  Model()->AutoCorrectOptions()->SetDetectUrls(false);
  Type(u"www.example.com ");
  RunQueue();
  EXPECT_EQ(Links(), TLinks{});
  Model()->AutoCorrectOptions()->SetDetectUrls(true);

  for (TdxDocumentCapability capability :
       {TdxDocumentCapability::Disabled, TdxDocumentCapability::Hidden}) {
    Model()->DocumentCapabilities()->SetHyperlinks(capability);
    Type(u"www.example.org ");
    RunQueue();
    EXPECT_EQ(Links(), TLinks{});
  }
  Model()->DocumentCapabilities()->SetHyperlinks(TdxDocumentCapability::Default);

  Type(u"www.example.net ", TdxCommandSourceType::Unknown);
  RunQueue();
  EXPECT_EQ(Links(), TLinks{}) << "text a program inserts is left alone";
}

// Regression: a replacement queued before an edit replaced the wrong text.
TEST_F(AutoCorrectTest, AnEditBeforeTheQueuedStepRunsCancelsIt) {
  Type(u"www.example.com ");
  Main()->InsertText(0, u"ab", false);
  RunQueue();
  EXPECT_EQ(Links(), TLinks{});
  EXPECT_EQ(Text(), u"abwww.example.com ");
}

// Regression: a replacement queued for the control kept the piece table it
// was typed in; when that piece table went first (a text box deleted, a
// document read over this one), the queued step ran on freed memory.
TEST_F(AutoCorrectTest, AReplacementGoesWithThePieceTableItWasTypedIn) {
  IdxRichEditControl* rich = &Control.Owner;
  TdxInsertTextBoxCommand(rich).Execute();
  RunQueue(); // the caret moves into the box
  TdxPieceTable* box = Model()->ActivePieceTable();
  ASSERT_NE(box, Main());
  Type(u"www.example.com ");
  // New content, as a document read over this one sets it, frees the box.
  Model()->BeginSetContent();
  Main()->InsertText(0, u"www.example.com ", false);
  Model()->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
  RunQueue();
  EXPECT_EQ(Links(), TLinks{});
}

// Regression: the scan walked back over the whole paragraph at each space.
TEST_F(AutoCorrectTest, AWordLongerThanTheScanLimitIsLeftAlone) {
  Main()->InsertText(0, u"www." + String(3000, u'a') + u".com", false);
  Control.Control->DocumentModel()->Selection()->SetInterval(Main()->DocumentEndLogPosition(),
                                                             Main()->DocumentEndLogPosition());
  Type(u" ");
  RunQueue();
  EXPECT_EQ(Links(), TLinks{});
  EXPECT_TRUE(TdxUrlAutoCorrectProvider::IsValidUrl(u"www.example.com"));
  EXPECT_FALSE(TdxUrlAutoCorrectProvider::IsValidUrl(u"www." + String(20000, u'(') + u"a"));
}

} // namespace
} // namespace zendrel
