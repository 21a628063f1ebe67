// Paragraph properties and tab stops through the document API: what whole
// paragraphs read, the line-spacing scale, resets of shared flags, tab
// lists read and written back, and the lengths no integer holds.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/api/ParagraphApi.h"
#include "engine/api/StyleApi.h"
#include "engine/base/Exceptions.h"
#include "engine/model/DocumentHistory.h"
#include "tests/engine/api/ApiTestSupport.h"

namespace zendrel::test {
namespace {

// "One" and "Two" indent themselves by half an inch, "Three" through its
// style; the first two set tab stops of their own.
const char* const ParagraphApiFixture = "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1\\li720 Indented;}}"
                                        "\\pard\\li720\\tx1440 One\\par"
                                        "\\pard\\li720\\tqc\\tldot\\tx2160 Two\\par"
                                        "\\pard\\s1\\li720 Three\\par}";

// The length counts characters from AStart, not an end position: (0, 5) runs over "One", its
// paragraph mark and the "T" of "Two", so it touches two paragraphs. The local pointer keeps the
// properties alive while AEdit works on them by reference.
void EditParagraphs(TApiDocument& ADoc, int32_t AStart, int32_t ALength,
                    const std::function<void(IdxRichEditParagraphProperties&)>& AEdit) {
  IntfPtr<IdxRichEditParagraphProperties> properties =
      ADoc.Document()->BeginUpdateParagraphs(AStart, ALength);
  AEdit(*properties);
  // This closes the update opened above. A fatal assertion inside AEdit only returns from the
  // lambda, so this line is still reached; an exception that leaves AEdit skips it, which is why
  // the tests catch expected exceptions inside the lambda.
  ADoc.Document()->EndUpdateParagraphs(properties.Get());
}

TEST(ParagraphApiTest, ARangeReadsOnlyWhatEveryParagraphSetsDirectly) {
  TApiDocument doc(ParagraphApiFixture);
  // The getters answer in the document's unit, so 720 twips read as 720 / 1440 = 0.5.
  doc.Document()->SetUnit(TdxRichEditDocumentUnit::Inch);
  // One and Two both set half an inch themselves.
  EditParagraphs(doc, 0, 5, [](IdxRichEditParagraphProperties& A) {
    EXPECT_EQ(A.LeftIndent(), std::optional<float>(0.5f));
  });
  // Three has it from its style only.
  EditParagraphs(doc, 4, 6, [](IdxRichEditParagraphProperties& A) {
    // One paragraph without a direct value is enough to empty the answer for the whole range,
    // although all its paragraphs are shown with the same indent. Positions 4 to 9 cover "Two" and
    // the start of "Three".
    EXPECT_EQ(A.LeftIndent(), std::nullopt);
  });
}

TEST(ParagraphApiTest, MultipleSpacingIsTwelvePointsALine) {
  TApiDocument doc(ParagraphApiFixture);
  doc.Document()->SetUnit(TdxRichEditDocumentUnit::Point);
  EditParagraphs(doc, 0, 1, [](IdxRichEditParagraphProperties& A) {
    // The rule comes first because the multiplier and the spacing are two views of one value under
    // Multiple: 1.5 lines read as 1.5 × 12 = 18 points, and 24 points read back as 24 / 12 = 2
    // lines.
    A.SetLineSpacingRule(TdxRichEditParagraphLineSpacing::Multiple);
    A.SetLineSpacingMultiplier(1.5f);
    EXPECT_EQ(A.LineSpacingMultiplier(), std::optional<float>(1.5f));
    EXPECT_EQ(A.LineSpacing(), std::optional<float>(18.0f));
    A.SetLineSpacing(24.0f);
    EXPECT_EQ(A.LineSpacingMultiplier(), std::optional<float>(2.0f));
  });
  // A multiplier under another rule makes the rule Multiple first.
  EditParagraphs(doc, 4, 1, [](IdxRichEditParagraphProperties& A) {
    A.SetLineSpacingRule(TdxRichEditParagraphLineSpacing::Exactly);
    A.SetLineSpacingMultiplier(2.0f);
    EXPECT_EQ(A.LineSpacingRule(), std::optional(TdxRichEditParagraphLineSpacing::Multiple));
  });
  EditParagraphs(doc, 0, 1, [](IdxRichEditParagraphProperties& A) {
    // Read through a new properties object, so the multiplier has to be stored in the paragraph
    // and not just in the object that set it.
    EXPECT_EQ(A.LineSpacingMultiplier(), std::optional<float>(2.0f));
  });
}

TEST(ParagraphApiTest, AnEmptyIndentTypeRemovesTheIndentWithItInOneUndoStep) {
  TApiDocument doc(ParagraphApiFixture);
  // Type and size are set in an update of their own, so that both have a direct value to lose in
  // the next one.
  EditParagraphs(doc, 0, 5, [](IdxRichEditParagraphProperties& A) {
    A.SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Indented);
    A.SetFirstLineIndent(0.25f);
  });
  // Taken after the preparing edit, so that only the removal is measured.
  const int32_t before = doc.Model()->History()->Count();
  EditParagraphs(doc, 0, 5, [](IdxRichEditParagraphProperties& A) {
    EXPECT_EQ(A.FirstLineIndentType(),
              std::optional(TdxRichEditParagraphFirstLineIndent::Indented));
    A.SetFirstLineIndentType(std::nullopt);
    // The size goes at once, within the same open update, without a call of its own.
    EXPECT_EQ(A.FirstLineIndent(), std::nullopt);
  });
  // Clearing the type drops two values in two paragraphs, yet adds a single history item: one undo
  // has to bring all of it back.
  EXPECT_EQ(doc.Model()->History()->Count(), before + 1);
  EditParagraphs(doc, 0, 1, [](IdxRichEditParagraphProperties& A) {
    EXPECT_EQ(A.FirstLineIndent(), std::nullopt);
    EXPECT_EQ(A.FirstLineIndentType(), std::nullopt);
    // The other direct values stay.
    EXPECT_TRUE(A.LeftIndent().has_value());
  });
}

TEST(ParagraphApiTest, TabsOfDifferentParagraphsReadAsAnEmptyCollection) {
  TApiDocument doc(ParagraphApiFixture);
  EditParagraphs(doc, 0, 5, [](IdxRichEditParagraphProperties& A) {
    // The true asks for the paragraphs' own stops. "One" has a plain stop at 1440 twips and "Two"
    // a centred, dotted one at 2160, so there is no common list to give.
    IntfPtr<IdxRichEditTabInfoCollection> tabs = A.BeginUpdateTabs(true);
    // Differing lists answer with an object that holds nothing, not with null, so callers can go
    // on to use the collection without a check.
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->Count(), 0);
  });
}

TEST(ParagraphApiTest, ATabReadAndWrittenBackKeepsWhatItIs) {
  TApiDocument doc(ParagraphApiFixture);
  doc.Document()->SetUnit(TdxRichEditDocumentUnit::Centimeter);
  // Declared outside the lambdas because the second update compares its own list with this one.
  IntfPtr<IdxRichEditTabInfoCollection> read;
  // Position 5 lies inside "Two", which covers 4 to 7 with its mark, so only that paragraph's list
  // is read and written.
  EditParagraphs(doc, 5, 1, [&](IdxRichEditParagraphProperties& A) {
    read = A.BeginUpdateTabs(true);
    ASSERT_EQ(read->Count(), 1);
    IntfPtr<IdxRichEditTabInfo> added = read->CreateNew();
    // "Two" already has a stop at 2160 twips, or 3.81 cm. The new one at 5 cm lies after it, so
    // both lists have the same order and can be compared index by index.
    added->SetPosition(5.0f);
    added->SetDeleted(true);
    read->Add(added.Get());
    A.EndUpdateTabs(read.Get());
    // A null list changes nothing: the next update still finds both stops.
    A.EndUpdateTabs(nullptr);
  });
  EditParagraphs(doc, 5, 1, [&](IdxRichEditParagraphProperties& A) {
    IntfPtr<IdxRichEditTabInfoCollection> again = A.BeginUpdateTabs(true);
    ASSERT_EQ(again->Count(), 2);
    for (int32_t i = 0; i < 2; ++i) {
      IntfPtr<IdxRichEditTabInfo> was = read->GetItem(i);
      IntfPtr<IdxRichEditTabInfo> now = again->GetItem(i);
      // 5 cm is about 2834.6 twips, not a whole number, so a position may come back a trace off
      // after the conversions there and back. Exact equality would be too strict here.
      EXPECT_NEAR(now->Position(), was->Position(), 0.002f) << i;
      EXPECT_EQ(now->Alignment(), was->Alignment()) << i;
      EXPECT_EQ(now->Leader(), was->Leader()) << i;
      EXPECT_EQ(now->Deleted(), was->Deleted()) << i;
    }
    // The loop only shows that both lists agree. These two lines tie them to the \tqc and \tldot
    // of the fixture, so that a loss in both readings would not go unnoticed.
    EXPECT_EQ(again->GetItem(0)->Alignment(), TdxRichEditTabAlignmentType::Center);
    EXPECT_EQ(again->GetItem(0)->Leader(), TdxRichEditTabLeaderType::Dots);
  });
}

TEST(ParagraphApiTest, AParagraphReadsAndChangesItsStyleInOneUndoStep) {
  TApiDocument doc(ParagraphApiFixture);
  // Loaded from the same text, so it holds a style of the same name, "Indented". Its refusal below
  // shows that the document a style belongs to decides, not its name.
  TApiDocument other(ParagraphApiFixture);
  IntfPtr<IdxRichEditParagraphCollection> paragraphs = doc.Document()->Paragraphs();
  IntfPtr<IdxRichEditParagraph> one = paragraphs->GetItem(0);
  IntfPtr<IdxRichEditParagraphStyle> indented = paragraphs->GetItem(2)->Style();
  ASSERT_TRUE(indented);
  EXPECT_EQ(indented->Name(), u"Indented");
  EXPECT_EQ(one->Style()->Name(), u"Normal");
  one->SetStyle(indented.Get());
  EXPECT_EQ(one->Style()->Name(), u"Indented");
  // A single undo has to restore the old style completely. The paragraph object stays usable
  // across it.
  doc.Model()->History()->Undo();
  EXPECT_EQ(one->Style()->Name(), u"Normal");
  // A style the document does not hold changes nothing.
  const int32_t undoItems = doc.Model()->History()->Count();
  EXPECT_THROW(one->SetStyle(nullptr), Exception);
  EXPECT_THROW(one->SetStyle(other.Document()->Paragraphs()->GetItem(2)->Style().Get()), Exception);
  EXPECT_EQ(one->Style()->Name(), u"Normal");
  // The history is compared too, because a refused call that left an empty undo item behind would
  // not show in the style.
  EXPECT_EQ(doc.Model()->History()->Count(), undoItems);
}

TEST(ParagraphApiTest, AParagraphsTabsAreItsOwnOrWhatItShowsAndAreWrittenAsItsOwn) {
  // "One" shows its style's stop at half an inch and its own at one inch.
  TApiDocument doc("{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1\\tx720 Tabbed;}}"
                   "\\pard\\s1\\tx720\\tx1440 One\\par\\pard Two\\par}");
  doc.Document()->SetUnit(TdxRichEditDocumentUnit::Inch);
  IntfPtr<IdxRichEditParagraphCollection> paragraphs = doc.Document()->Paragraphs();
  IntfPtr<IdxRichEditTabInfoCollection> own = paragraphs->GetItem(0)->BeginUpdateTabs(true);
  // The text sets both stops on "One", but the one at 720 twips equals its style's and does not
  // count as its own. Only the one at 1440 is left.
  ASSERT_EQ(own->Count(), 1);
  EXPECT_EQ(own->GetItem(0)->Position(), 1.0f);
  // With false the style's stops are merged with the paragraph's own, in order of position: 0.5
  // and 1 inch.
  IntfPtr<IdxRichEditTabInfoCollection> shown = paragraphs->GetItem(0)->BeginUpdateTabs(false);
  ASSERT_EQ(shown->Count(), 2);
  EXPECT_EQ(shown->GetItem(0)->Position(), 0.5f);
  IntfPtr<IdxRichEditParagraph> two = paragraphs->GetItem(1);
  // What "One" shows becomes the own list of "Two", including the stop that "One" merely had from
  // its style. The collection is a copy that any paragraph can take.
  two->EndUpdateTabs(shown.Get());
  EXPECT_EQ(two->BeginUpdateTabs(true)->Count(), 2);
  // Null means no change here, not an empty list, so the two stops stay.
  two->EndUpdateTabs(nullptr);
  EXPECT_EQ(two->BeginUpdateTabs(true)->Count(), 2);
}

TEST(ParagraphApiTest, AResetParagraphShowsWhatItsStyleAndTheDefaultsGive) {
  TApiDocument doc(ParagraphApiFixture);
  doc.Document()->SetUnit(TdxRichEditDocumentUnit::Inch);
  IntfPtr<IdxRichEditParagraphCollection> paragraphs = doc.Document()->Paragraphs();
  paragraphs->GetItem(0)->Reset();
  paragraphs->GetItem(2)->Reset();
  // Without its direct 720 twips "One" falls back to Normal, which sets no indent, and so to the
  // default of 0. "Three" keeps 0.5 inch because its style gives it.
  EXPECT_EQ(paragraphs->GetItem(0)->LeftIndent(), 0.0f);
  EXPECT_EQ(paragraphs->GetItem(1)->LeftIndent(), 0.5f);
  EXPECT_EQ(paragraphs->GetItem(2)->LeftIndent(), 0.5f);
  doc.Model()->History()->Undo();
  doc.Model()->History()->Undo();
  // "Three" reads 0.5 with or without its reset, so only "One" can show that the undo took hold.
  EXPECT_EQ(paragraphs->GetItem(0)->LeftIndent(), 0.5f);
}

TEST(ParagraphApiTest, ALengthNoIntegerHoldsRaisesForItsProperty) {
  TApiDocument doc(ParagraphApiFixture);
  EditParagraphs(doc, 0, 1, [](IdxRichEditParagraphProperties& A) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // 1.0e9 is finite and, as handed in, below the int32 maximum of 2147483647. It is refused all
    // the same, so a test for NaN and infinity alone would not be enough.
    for (float bad : {nan, infinity, -infinity, 1.0e9f}) {
      EXPECT_THROW(A.SetLeftIndent(bad), EdxRichEditException) << bad;
      EXPECT_THROW(A.SetSpacingAfter(bad), EdxRichEditException) << bad;
    }
    // The spacing is kept as a float: only values that are no number.
    for (float bad : {nan, infinity}) {
      EXPECT_THROW(A.SetLineSpacing(bad), EdxRichEditException) << bad;
      EXPECT_THROW(A.SetLineSpacingMultiplier(bad), EdxRichEditException) << bad;
    }
    // None of the refused values left a trace. The indent could not show this as plainly, since
    // "One" starts with a direct one.
    EXPECT_EQ(A.SpacingAfter(), std::nullopt);
  });
  // This collection is made without a document, so nothing can convert its positions until it is
  // handed over.
  IntfPtr<IdxRichEditTabInfoCollection> tabs(new TdxNativeTabInfoCollection());
  IntfPtr<IdxRichEditTabInfo> tab = tabs->CreateNew();
  // The tab takes NaN without complaint. The value is first judged when the list is written to a
  // paragraph.
  tab->SetPosition(std::numeric_limits<float>::quiet_NaN());
  tabs->Add(tab.Get());
  EditParagraphs(doc, 0, 1, [&](IdxRichEditParagraphProperties& A) {
    try {
      A.EndUpdateTabs(tabs.Get());
      // Reached only if nothing was raised. The try block stands in for EXPECT_THROW because the
      // message, which names the property, is compared as well.
      ADD_FAILURE();
    } catch (const EdxRichEditException& e) {
      EXPECT_EQ(String(e.Message()), u"'NaN' is not a valid value for 'Position'");
    }
  });
}

TEST(ParagraphApiTest, TheDefaultsCannotBeReset) {
  TApiDocument doc(ParagraphApiFixture);
  IntfPtr<IdxRichEditParagraphPropertiesBase> defaults =
      doc.Document()->DefaultParagraphProperties();
  // Giving a default a new value is allowed; only taking one away is refused. Styles and
  // paragraphs fall back to the defaults, and an empty default would leave them without an answer.
  defaults->SetSpacingAfter(10.0f);
  EXPECT_TRUE(defaults->SpacingAfter().has_value());
  EXPECT_THROW(defaults->Reset(), EInvalidOperation);
  // An empty value would clear a single property, so it is refused just as the reset of all of
  // them is.
  EXPECT_THROW(defaults->SetAlignment(std::nullopt), EInvalidOperation);
}

} // namespace
} // namespace zendrel::test
