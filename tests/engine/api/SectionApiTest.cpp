// Sections through the document API: the collection following the model,
// the page as it lies, columns, page numbering's start, header editing in
// one update, links, and removed sections.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/api/Sections.h"
#include "engine/base/Exceptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/sections/PaperSize.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "tests/engine/api/ApiTestSupport.h"

namespace zendrel::test {
namespace {

// The paper is 12240 by 15840 twips, which is 8.5 by 11 inches. "One" covers 0 to 2 with its mark
// at 3, so "Two" starts at 4.
const char* const TwoParagraphs = "{\\rtf1\\paperw12240\\paperh15840 One\\par Two\\par}";

IntfPtr<IdxRichEditSection> FirstSection(TApiDocument& ADoc) {
  return ADoc.Document()->Sections()->GetItem(0);
}

TEST(SectionApiTest, AppendAndInsertAnswerTheirSectionAndTheCollectionFollows) {
  TApiDocument doc(TwoParagraphs);
  IdxRichEditDocument* api = doc.Document();
  IntfPtr<IdxRichEditSectionCollection> sections = api->Sections();
  ASSERT_EQ(sections->Count(), 1);
  IntfPtr<IdxRichEditSection> first = sections->GetItem(0);

  IntfPtr<IdxRichEditSection> appended = api->AppendSection();
  ASSERT_EQ(sections->Count(), 2);
  // The same object is compared, not equal contents: the collection keeps one object for each
  // section, and those already handed out stay valid when another section is added.
  EXPECT_EQ(appended.Get(), sections->GetItem(1).Get());
  EXPECT_EQ(first.Get(), sections->GetItem(0).Get());

  // A break at the start of "Two": the section that ends there is the first.
  IntfPtr<IdxRichEditSection> inserted = api->InsertSection(api->CreatePosition(4));
  ASSERT_EQ(sections->Count(), 3);
  // The new break ends the text before it, so the section returned is the one in front of the
  // break, at index 0, and the others move up.
  EXPECT_EQ(inserted.Get(), sections->GetItem(0).Get());
  EXPECT_EQ(api->GetSection(api->CreatePosition(0)).Get(), sections->GetItem(0).Get());
  EXPECT_EQ(api->GetText(sections->GetItem(0)->Paragraphs()->GetItem(0)->Range()), u"One");

  // Undoing the insertion removes one section: that object alone raises.
  std::vector<IntfPtr<IdxRichEditSection>> three;
  for (int32_t i = 0; i < 3; ++i)
    three.push_back(sections->GetItem(i));
  doc.Model()->History()->Undo();
  ASSERT_EQ(sections->Count(), 2);
  // Undo joins two sections again, and the test leaves open which of their objects survives. It
  // asks only that the two still listed answer and that the third raises.
  int32_t kept = 0;
  for (const IntfPtr<IdxRichEditSection>& section : three) {
    const bool listed =
        section.Get() == sections->GetItem(0).Get() || section.Get() == sections->GetItem(1).Get();
    kept += listed;
    if (listed)
      EXPECT_NO_THROW(section->Page());
    else
      EXPECT_THROW(section->Page(), EInvalidOperation);
  }
  EXPECT_EQ(kept, 2);
}

TEST(SectionApiTest, ALoadGivesNewSectionsAndTheOldOnesRaise) {
  TApiDocument doc(TwoParagraphs);
  IntfPtr<IdxRichEditSectionCollection> before = doc.Document()->Sections();
  IntfPtr<IdxRichEditSection> section = before->GetItem(0);
  // The parts read the model section, which the load frees: they raise too.
  IntfPtr<IdxRichEditSectionPage> page = section->Page();
  IntfPtr<IdxRichEditSectionMargins> margins = section->Margins();
  IntfPtr<IdxRichEditReadOnlyParagraphCollection> paragraphs = section->Paragraphs();
  // The \sect splits the new text into two sections, so the count below can only come from the new
  // content.
  doc.Document()->SetRtfText(u"{\\rtf1 x\\sect y\\par}");
  EXPECT_THROW(page->Width(), EInvalidOperation);
  EXPECT_THROW(margins->SetLeft(1), EInvalidOperation);
  EXPECT_THROW(paragraphs->Count(), EInvalidOperation);
  EXPECT_NE(doc.Document()->Sections().Get(), before.Get());
  EXPECT_EQ(doc.Document()->Sections()->Count(), 2);
  // The message is compared as well, which EXPECT_THROW cannot do.
  try {
    section->StartType();
    FAIL() << "a section of the old content answered";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(String(e.Message()), u"Error: using deleted section");
  }
}

TEST(SectionApiTest, ThePageReadsAsItLiesAndAChangedSideIsCustom) {
  TApiDocument doc(TwoParagraphs);
  doc.Document()->SetUnit(TdxRichEditDocumentUnit::Inch);
  IntfPtr<IdxRichEditSectionPage> page = FirstSection(doc)->Page();
  page->SetPaperKind(TdxRichEditPaperKind::Letter);
  page->SetLandscape(true);
  EXPECT_TRUE(page->Landscape());
  // Turning the page does not swap the sides that are read: with landscape on, the width is still
  // 8.5 inches and the height 11.
  EXPECT_FLOAT_EQ(page->Width(), 8.5f);
  EXPECT_FLOAT_EQ(page->Height(), 11.0f);
  EXPECT_EQ(page->PaperKind(), TdxRichEditPaperKind::Letter);

  // A4 keeps the orientation; one undo step takes the whole paper change back.
  const int32_t undoItems = doc.Model()->History()->Count();
  page->SetPaperKind(TdxRichEditPaperKind::A4);
  EXPECT_TRUE(page->Landscape());
  EXPECT_EQ(page->PaperKind(), TdxRichEditPaperKind::A4);
  // A4 is 210 mm wide, and 210 / 25.4 is about 8.268 inches, hence the tolerance.
  EXPECT_NEAR(page->Width(), 8.27f, 0.01f);
  EXPECT_EQ(doc.Model()->History()->Count(), undoItems + 1);

  // The same width changes nothing; another makes the paper Custom.
  page->SetWidth(page->Width());
  EXPECT_EQ(page->PaperKind(), TdxRichEditPaperKind::A4);
  EXPECT_EQ(doc.Model()->History()->Count(), undoItems + 1);
  // 8 inches is not the width of A4, so the paper can no longer be called by that name.
  page->SetWidth(8.0f);
  EXPECT_FLOAT_EQ(page->Width(), 8.0f);
  EXPECT_EQ(page->PaperKind(), TdxRichEditPaperKind::Custom);
}

// Letter paper, 8.5 inches wide; three columns of 2.5 inches with half an
// inch after each fill it exactly.
struct SectionColumnsTest : ::testing::Test {
  TApiDocument Doc{TwoParagraphs};
  IntfPtr<IdxRichEditSectionColumns> Columns;
  // Points into the model and is not owned here. It holds only while the document is not loaded
  // anew, which none of these tests does.
  TdxSectionColumns* Model = nullptr;

  void SetUp() override {
    // The unit comes first: Inches and all lengths given to the columns are converted by it.
    Doc.Document()->SetUnit(TdxRichEditDocumentUnit::Inch);
    Columns = FirstSection(Doc)->Columns();
    Model = Doc.Model()->Sections()->First()->Columns();
  }
  int32_t UndoItems() const { return Doc.Model()->History()->Count(); }
  int32_t Inches(float AValue) const { return Doc.Native()->UnitsToModelUnits(AValue); }
};

TEST_F(SectionColumnsTest, ColumnsFillingThePageAreStoredAsEqualWidth) {
  const int32_t before = UndoItems();
  // The widths and the gaps between them are added up: 3 × 2.5 + 2 × 0.5 = 8.5, the full paper
  // width. The spacing after the last column does not count towards it.
  Columns->SetColumns(Columns->CreateUniformColumns(2.5f, 0.5f, 3));
  EXPECT_TRUE(Model->EqualWidthColumns());
  EXPECT_EQ(Model->ColumnCount(), 3);
  EXPECT_EQ(Model->Space(), Inches(0.5f));
  EXPECT_EQ(Columns->Count(), 3);
  // Flag, count and spacing change together as one undo item.
  EXPECT_EQ(UndoItems(), before + 1);

  // Read back they share the page's width, margins not taken off.
  Columns->SetColumns(Columns->CreateUniformColumns(2.0f, 0.25f, 2));
  EXPECT_FALSE(Model->EqualWidthColumns()) << "2 × 2 + 0.25 is not the page's width";
  // Storing a list left the earlier count of 3 and spacing of half an inch in the model. Setting
  // the flag alone brings them back into use, and each column then gets (8.5 - 2 × 0.5) / 3 = 2.5
  // inches.
  Model->SetEqualWidthColumns(true);
  IntfPtr<IdxRichEditSectionColumnCollection> read = Columns->GetColumns();
  ASSERT_EQ(read->Count(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(read->GetItem(i)->Width(), 2.5f);
    EXPECT_FLOAT_EQ(read->GetItem(i)->Spacing(), 0.5f);
  }
  // This overload works out the width from the page: (8.5 - 0.5) / 2 = 4 inches.
  IntfPtr<IdxRichEditSectionColumnCollection> halves =
      Columns->CreateUniformColumns(FirstSection(Doc)->Page(), 0.5f, 2);
  EXPECT_FLOAT_EQ(halves->GetItem(0)->Width(), 4.0f);
  // A count of zero gives an empty collection and does not raise.
  EXPECT_EQ(Columns->CreateUniformColumns(FirstSection(Doc)->Page(), 0.5f, 0)->Count(), 0);
}

TEST_F(SectionColumnsTest, DifferingColumnsAreStoredAsTheirListAndDetachedUntilSet) {
  IntfPtr<IdxRichEditSectionColumnCollection> columns =
      Columns->CreateUniformColumns(2.5f, 0.5f, 3);
  // The widths now differ, and 2.5 + 1.5 + 2.5 with two gaps makes 7.5 inches instead of 8.5, so
  // the columns have to be stored one by one.
  columns->GetItem(1)->SetWidth(1.5f);
  EXPECT_EQ(Columns->Count(), 1) << "a detached column changes nothing";
  const int32_t before = UndoItems();
  Columns->SetColumns(columns);
  EXPECT_FALSE(Model->EqualWidthColumns());
  EXPECT_EQ(Columns->Count(), 3);
  EXPECT_EQ(UndoItems(), before + 1);
  IntfPtr<IdxRichEditSectionColumnCollection> read = Columns->GetColumns();
  ASSERT_EQ(read->Count(), 3);
  EXPECT_FLOAT_EQ(read->GetItem(0)->Width(), 2.5f);
  EXPECT_FLOAT_EQ(read->GetItem(1)->Width(), 1.5f);
  // The last column's spacing is kept in the list as well, although it separates nothing.
  EXPECT_FLOAT_EQ(read->GetItem(2)->Spacing(), 0.5f);

  // Reading the list and changing the copy leaves the section's columns.
  read->GetItem(0)->SetWidth(3.0f);
  EXPECT_FLOAT_EQ(Columns->GetColumns()->GetItem(0)->Width(), 2.5f);
  // One undo goes back to the single column the document was loaded with.
  Doc.Model()->History()->Undo();
  EXPECT_EQ(Columns->Count(), 1);
}

TEST_F(SectionColumnsTest, ColumnsTheLayoutCannotHoldRaiseBeforeAnyChange) {
  // Two columns of 2 inches and one gap make 4.5 inches, so the section starts from a stored list.
  // A refused call that switched to equal widths would show in the flag.
  IntfPtr<IdxRichEditSectionColumnCollection> kept = Columns->CreateUniformColumns(2.0f, 0.5f, 2);
  Columns->SetColumns(kept);
  ASSERT_FALSE(Model->EqualWidthColumns());
  // Each of the collections from here on breaks a single rule, so that none is refused for
  // another's reason. Building them raises nothing; the check belongs to SetColumns.
  IntfPtr<IdxRichEditSectionColumnCollection> negative =
      Columns->CreateUniformColumns(1.0f, 0.5f, 2);
  negative->GetItem(1)->SetWidth(-1.0f);
  IntfPtr<IdxRichEditSectionColumnCollection> wide = Columns->CreateUniformColumns(1.0f, 0, 2);
  wide->GetItem(0)->SetSpacing(-0.5f);
  IntfPtr<IdxRichEditSectionColumnCollection> many =
      Columns->CreateUniformColumns(0.1f, 0, MaxSectionColumnCount + 1);
  // These fill the page and so would be stored as a mere count. The limit has to hold on that way
  // too, not only for lists.
  IntfPtr<IdxRichEditSectionColumnCollection> tooManyEqual =
      Columns->CreateUniformColumns(FirstSection(Doc)->Page(), 0, MaxSectionColumnCount + 1);
  IntfPtr<IdxRichEditSectionColumnCollection> notANumber =
      Columns->CreateUniformColumns(std::numeric_limits<float>::quiet_NaN(), 0, 2);
  // Equal columns filling the page, but with a negative spacing.
  IntfPtr<IdxRichEditSectionColumnCollection> overlapping =
      Columns->CreateUniformColumns(FirstSection(Doc)->Page(), -0.5f, 2);
  const int32_t before = UndoItems();
  for (const auto& columns : {negative, wide, many, tooManyEqual, notANumber, overlapping})
    EXPECT_THROW(Columns->SetColumns(columns), EdxRichEditException);
  // No columns at all, as an empty collection or as null, is not an error: the call does nothing
  // and adds no undo item.
  Columns->SetColumns(Columns->CreateUniformColumns(1.0f, 0, 0));
  Columns->SetColumns(nullptr);
  EXPECT_EQ(UndoItems(), before);
  EXPECT_FALSE(Model->EqualWidthColumns());
  EXPECT_EQ(Columns->Count(), 2);
  EXPECT_FALSE(Doc.Model()->IsUpdateLocked());

  // A removed section's columns raise with it.
  static_cast<TdxNativeSection*>(FirstSection(Doc).Get())->SetIsValid(false);
  EXPECT_THROW(Columns->Count(), EInvalidOperation);
}

TEST(SectionApiTest, MarginsAndLineNumberingGoInTheDocumentsUnits) {
  TApiDocument doc(TwoParagraphs);
  doc.Document()->SetUnit(TdxRichEditDocumentUnit::Inch);
  IntfPtr<IdxRichEditSection> section = FirstSection(doc);
  section->Margins()->SetLeft(1.5f);
  section->Margins()->SetTop(0.5f);
  EXPECT_FLOAT_EQ(section->Margins()->Left(), 1.5f);
  EXPECT_FLOAT_EQ(section->Margins()->Top(), 0.5f);
  // A count of lines has no unit, while the distance is converted like the margins.
  section->LineNumbering()->SetCountBy(5);
  section->LineNumbering()->SetDistance(0.25f);
  EXPECT_EQ(section->LineNumbering()->CountBy(), 5);
  EXPECT_FLOAT_EQ(section->LineNumbering()->Distance(), 0.25f);
  section->LineNumbering()->SetRestartType(TdxRichEditLineNumberingRestart::Continuous);
  EXPECT_EQ(section->LineNumbering()->RestartType(), TdxRichEditLineNumberingRestart::Continuous);
  // Set back from Continuous, so that both values are seen to be written and not just found there.
  section->LineNumbering()->SetRestartType(TdxRichEditLineNumberingRestart::NewSection);
  EXPECT_EQ(section->LineNumbering()->RestartType(), TdxRichEditLineNumberingRestart::NewSection);
  section->SetStartType(TdxRichEditSectionStartType::OddPage);
  EXPECT_EQ(section->StartType(), TdxRichEditSectionStartType::OddPage);
}

TEST(SectionApiTest, PageNumberingStartZeroContinues) {
  TApiDocument doc(TwoParagraphs);
  IntfPtr<IdxRichEditSectionPageNumbering> numbering = FirstSection(doc)->PageNumbering();
  // Start belongs to the native class, so the test has to get from the interface to the object
  // behind it.
  auto* native = NativeObjectOf<TdxNativeSectionPageNumbering>(numbering);
  ASSERT_NE(native, nullptr);
  native->SetStart(5);
  EXPECT_FALSE(numbering->ContinueNumbering());
  EXPECT_EQ(numbering->FirstPageNumber(), 5);
  EXPECT_EQ(native->Start(), 5);
  // Zero is not a page number here but the switch for continuing, and Start answers 0 for as long
  // as numbering continues.
  native->SetStart(0);
  EXPECT_TRUE(numbering->ContinueNumbering());
  EXPECT_EQ(native->Start(), 0);
}

TEST(SectionApiTest, AHeaderIsEditedInOneUpdateAndMadeOnlyWhenAsked) {
  TApiDocument doc(TwoParagraphs);
  IntfPtr<IdxRichEditSection> section = FirstSection(doc);
  // Asking makes nothing.
  EXPECT_FALSE(section->HasHeader(TdxRichEditHeaderFooterType::Odd));
  // Asked a second time because the first question could have made the header it was asking about.
  EXPECT_FALSE(section->HasHeader(TdxRichEditHeaderFooterType::Odd));

  // Called without a type, this edits the Odd header and makes it if there is none, as HasHeader
  // shows afterwards.
  IntfPtr<IdxRichEditSubDocument> header = section->BeginUpdateHeader();
  header->AppendText(u"Page top");
  section->EndUpdateHeader(header);
  EXPECT_TRUE(section->HasHeader(TdxRichEditHeaderFooterType::Odd));
  EXPECT_EQ(header->GetSubDocumentType(), TdxRichEditSubDocumentType::Header);
  // The header object can still be read after its update has ended.
  EXPECT_EQ(header->GetText(header->Range()), u"Page top");
  EXPECT_FALSE(doc.Model()->IsUpdateLocked());

  IntfPtr<IdxRichEditSubDocument> footer = section->BeginUpdateFooter();
  footer->AppendText(u"Page foot");
  section->EndUpdateFooter(footer);
  EXPECT_TRUE(section->HasFooter(TdxRichEditHeaderFooterType::Odd));
}

TEST(SectionApiTest, EndUpdateHeaderOfARemovedSectionClosesTheUpdateThenRaises) {
  TApiDocument doc(TwoParagraphs);
  doc.Document()->AppendSection();
  IntfPtr<IdxRichEditSection> last = doc.Document()->Sections()->GetItem(1);
  IntfPtr<IdxRichEditSubDocument> header = last->BeginUpdateHeader();
  // The section is lost between Begin and End, while the model's update is still open.
  static_cast<TdxNativeSection*>(last.Get())->SetIsValid(false);
  EXPECT_THROW(last->EndUpdateHeader(header), EInvalidOperation);
  // The update has to be closed before the exception is raised. In the other order the model would
  // stay locked with nobody left to unlock it.
  EXPECT_FALSE(doc.Model()->IsUpdateLocked());
}

TEST(SectionApiTest, LinkingMakesTheHeaderFirstAndUnlinkingGivesACopy) {
  TApiDocument doc(TwoParagraphs);
  doc.Document()->AppendSection();
  IntfPtr<IdxRichEditSection> first = FirstSection(doc);
  IntfPtr<IdxRichEditSection> second = doc.Document()->Sections()->GetItem(1);
  IntfPtr<IdxRichEditSubDocument> header = first->BeginUpdateHeader();
  header->AppendText(u"Shared");
  first->EndUpdateHeader(header);

  // The second section has had no header of its own so far; from here on it shares that of the
  // first.
  second->LinkHeaderToPrevious(TdxRichEditHeaderFooterType::Odd);
  EXPECT_TRUE(second->IsHeaderLinkedToPrevious(TdxRichEditHeaderFooterType::Odd));
  second->UnlinkHeaderFromPrevious(TdxRichEditHeaderFooterType::Odd);
  EXPECT_FALSE(second->IsHeaderLinkedToPrevious(TdxRichEditHeaderFooterType::Odd));
  IntfPtr<IdxRichEditSubDocument> copy = second->BeginUpdateHeader();
  // Unlinking leaves the section with the text it showed before, not with an empty header.
  EXPECT_EQ(copy->GetText(copy->Range()), u"Shared");
  second->EndUpdateHeader(copy);

  // Without a footer of the type there is no link; linking makes it first.
  EXPECT_FALSE(first->IsFooterLinkedToPrevious(TdxRichEditHeaderFooterType::First));
  // The first section has no section before it to link to, and the call still makes the footer.
  first->LinkFooterToPrevious(TdxRichEditHeaderFooterType::First);
  EXPECT_TRUE(first->HasFooter(TdxRichEditHeaderFooterType::First));
}

} // namespace
} // namespace zendrel::test
