// The References tab's commands on a real inner control: heading levels
// and outline steps on whole paragraphs, a table of contents inserted and
// filled (never in a header), updated from the caret, and figure captions
// numbered by their SEQ fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/commands/Commands.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/Selection.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/views/RichEditView.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"
#include "tests/engine/fields/FieldCalculationSupport.h"

namespace zendrel {
namespace {

// One headless control per test, its main text split into paragraphs at each "|" of AText, so
// "first|second|third" gives paragraphs 0 to 2. Construction ends with the caret at 0 and a
// cleared history, so a later step count holds just what the test itself did.
struct TocFixture {
  explicit TocFixture(const std::u16string& AText) {
    Edit([&] { test::FillCommandTableFixture(Model(), AText); });
    Model()->History()->Clear();
    Select(0, 0);
  }
  template <class F>
  void Edit(F&& AChange) {
    Model()->BeginUpdate();
    AChange();
    Model()->EndUpdate();
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  TdxSelection* Selection() const { return Model()->Selection(); }
  IdxRichEditControl* Rich() { return &Control.Owner; }
  // Both ends move inside one update, so the selection isn't seen with a new start and an old end.
  // Equal arguments give a caret.
  void Select(int32_t AStart, int32_t AEnd) {
    Edit([&] {
      Selection()->SetStart(AStart);
      Selection()->SetEnd(AEnd);
    });
  }
  TdxParagraph* Paragraph(int32_t AIndex) const {
    return static_cast<TdxParagraph*>(Main()->Paragraphs()->GetItem(AIndex));
  }
  String StyleOf(int32_t AIndex) const { return Paragraph(AIndex)->ParagraphStyle()->StyleName(); }
  // A style missing by name is taken as a heading and fetched by its last character: "Heading 2"
  // gives '2' - '0' = 2. A name the collection doesn't know must therefore end in its level digit.
  void SetStyle(int32_t AParagraph, const String& AStyle) {
    Edit([&] {
      TdxParagraphStyleCollection* styles = Model()->ParagraphStyles();
      int32_t index = styles->GetStyleIndexByName(AStyle);
      if (index < 0)
        index = styles->GetHeadingParagraphStyle(AStyle.back() - u'0');
      Paragraph(AParagraph)->SetParagraphStyleIndex(index);
    });
  }
  // Executes a fresh command without asking for its state first, so tests of disabled commands go
  // through State instead.
  template <class T>
  void Run() {
    T command(Rich());
    command.Execute();
  }
  // Reads the state as letters, where a capital means set: "VEc" is visible and enabled, "Vec"
  // visible but disabled, "vec" hidden and disabled.
  template <class T>
  std::string State() {
    T command(Rich());
    std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
    command.UpdateUIState(state.get());
    return test::CommandTableState(state.get());
  }
  std::string Shown() const { return test::Shown(Main()); }
  // The code of the AIndex-th top-level field, between its code marks.
  String CodeOf(int32_t AIndex) const {
    const TdxField* field = nullptr;
    // The parent test comes first in the condition, so nested fields don't raise the count: AIndex
    // 1 is the second field without a parent, whatever lies inside the first.
    for (int32_t i = 0, seen = 0; i < Main()->Fields()->Count() && !field; ++i)
      if (!Main()->Fields()->GetItem(i)->Parent() && seen++ == AIndex)
        field = Main()->Fields()->GetItem(i);
    if (!field)
      return u"no field";
    // The range runs from the end of the opening mark's run to the start of the closing mark's
    // run. Both marks stay out, while the blanks inside them are kept, as in " SEQ Figure \*
    // ARABIC ".
    return Main()->GetPlainText(
        TdxDocumentModelPosition::FromRunEnd(Main(), field->Code().Start()),
        TdxDocumentModelPosition::FromRunStart(Main(), field->Code().End()));
  }

  test::HeadlessControl Control;
};

TEST(TableOfContentsCommandsTest,
     LevelTwoGivesTouchedParagraphsTheHeadingStyleWithoutOwnFormatting) {
  TocFixture f(u"first|second|third");
  // Each touched paragraph gets a different property of its own, so the test sees that the command
  // drops own formatting in both and not just in the first.
  f.Edit([&] {
    f.Paragraph(0)->SetLeftIndent(720);
    f.Paragraph(1)->SetSpacingBefore(240);
  });
  f.Model()->History()->Clear();
  // From the middle of the first paragraph to the middle of the second.
  f.Select(2, 9);
  EXPECT_EQ(f.State<TdxSetParagraphHeading2LevelCommand>(), "VEc");
  f.Run<TdxSetParagraphHeading2LevelCommand>();
  EXPECT_EQ(f.StyleOf(0), u"Heading 2");
  EXPECT_EQ(f.StyleOf(1), u"Heading 2");
  EXPECT_EQ(f.StyleOf(2), u"Normal");
  EXPECT_FALSE(f.Paragraph(0)->ParagraphProperties()->UseLeftIndent());
  EXPECT_FALSE(f.Paragraph(1)->ParagraphProperties()->UseSpacingBefore());
  EXPECT_EQ(f.Paragraph(0)->OutlineLevel(), 2);
  // Two paragraphs change both style and own formatting, yet one Undo must bring back the style
  // and the indent of 720 together.
  EXPECT_EQ(f.Model()->History()->Count(), 1);
  f.Control.Control->Undo();
  EXPECT_EQ(f.StyleOf(0), u"Normal");
  EXPECT_EQ(f.Paragraph(0)->LeftIndent(), 720);
  // The caret alone takes its paragraph; body text is the default style.
  f.Select(13, 13);
  f.Run<TdxSetParagraphHeading9LevelCommand>();
  EXPECT_EQ(f.StyleOf(2), u"Heading 9");
  f.Run<TdxSetParagraphBodyTextLevelCommand>();
  EXPECT_EQ(f.StyleOf(2), u"Normal");
  EXPECT_EQ(TdxSetParagraphHeading3LevelCommand::GetMenuCaption(), u"Level 3");
}

TEST(TableOfContentsCommandsTest, OutlineStepsStayWithinHeadingOneToNine) {
  struct TCase {
    const char* Name;
    String Style;
    bool Increment;
    String Result;
  };
  // The steps stop at both ends: Heading 9 can't go up and Heading 1 doesn't fall back to body
  // text. Body text has no level to lower, so either step makes it Heading 1.
  const TCase cases[] = {
      {"+1 on body text", u"Normal", true, u"Heading 1"},
      {"+1 on heading 2", u"Heading 2", true, u"Heading 3"},
      {"+1 on heading 9", u"Heading 9", true, u"Heading 9"},
      {"-1 on heading 3", u"Heading 3", false, u"Heading 2"},
      {"-1 on heading 1", u"Heading 1", false, u"Heading 1"},
      {"-1 on body text", u"Normal", false, u"Heading 1"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TocFixture f(u"text");
    if (c.Style != u"Normal")
      f.SetStyle(0, c.Style);
    if (c.Increment)
      f.Run<TdxIncrementParagraphOutlineLevelCommand>();
    else
      f.Run<TdxDecrementParagraphOutlineLevelCommand>();
    EXPECT_EQ(f.StyleOf(0), c.Result);
  }
}

TEST(TableOfContentsCommandsTest, AnOwnOutlineLevelStepsAndTheStyleStays) {
  TocFixture f(u"text");
  // With a level set on the paragraph itself, the step changes that number, 3 to 4, and leaves the
  // style alone. Here the lower end is 0, not 1, unlike the steps through heading styles.
  f.Edit([&] { f.Paragraph(0)->SetOutlineLevel(3); });
  f.Run<TdxIncrementParagraphOutlineLevelCommand>();
  EXPECT_EQ(f.StyleOf(0), u"Normal");
  EXPECT_EQ(f.Paragraph(0)->ParagraphProperties()->OutlineLevel(), 4);
  f.Edit([&] { f.Paragraph(0)->SetOutlineLevel(1); });
  f.Run<TdxDecrementParagraphOutlineLevelCommand>();
  EXPECT_EQ(f.Paragraph(0)->ParagraphProperties()->OutlineLevel(), 0);
  EXPECT_EQ(f.StyleOf(0), u"Normal");
}

TEST(TableOfContentsCommandsTest, HeadingCommandsFollowProtectionAndTheCapability) {
  TocFixture f(u"one|two");
  TdxRangePermissionInfo info;
  info.SetGroup(u"everyone");
  // The permission covers positions 0 to 4, which is "one" with its mark. The caret at 1 is inside
  // it and the caret at 5, in "two", is outside, so the same command reads enabled and then
  // disabled.
  f.Main()->ApplyDocumentPermission(0, 4, &info);
  f.Model()->EnforceDocumentProtection(u"");
  f.Select(1, 1);
  EXPECT_EQ(f.State<TdxSetParagraphHeading1LevelCommand>(), "VEc");
  EXPECT_EQ(f.State<TdxAddParagraphsToTableOfContentsCommand>(), "VEc");
  f.Select(5, 5);
  EXPECT_EQ(f.State<TdxSetParagraphHeading1LevelCommand>(), "Vec");
  EXPECT_EQ(f.State<TdxIncrementParagraphOutlineLevelCommand>(), "Vec");
  EXPECT_EQ(f.State<TdxAddParagraphsToTableOfContentsCommand>(), "Vec");
  // Protection goes first, so that the last state comes from the capability alone. Hidden takes
  // away visibility too, where protection only disabled the command.
  f.Model()->ForceRemoveDocumentProtection();
  f.Control.Control->Options()->DocumentCapabilities()->SetParagraphStyle(
      TdxDocumentCapability::Hidden);
  EXPECT_EQ(f.State<TdxSetParagraphHeading1LevelCommand>(), "vec");
}

TEST(TableOfContentsCommandsTest, ATableOfContentsGoesIntoTheMainTextFilledAndNeverIntoAHeader) {
  // The leading "|" makes paragraph 0 empty. The caret stands there, so the table goes in ahead of
  // the headings and its lines can be cut off from the old text.
  TocFixture f(u"|Intro|Chapter one|Body");
  f.SetStyle(1, u"Heading 1");
  f.SetStyle(2, u"Heading 2");
  EXPECT_EQ(f.State<TdxInsertTableOfContentsCommand>(), "VEc");
  f.Model()->History()->Clear();
  f.Run<TdxInsertTableOfContentsCommand>();
  // Fields inside the table may add to the count, so it is only a lower bound. CodeOf(0) still
  // finds the table, as it skips nested fields.
  ASSERT_GE(f.Main()->Fields()->Count(), 1);
  EXPECT_EQ(f.CodeOf(0), u" TOC \\h ");
  const std::string shown = f.Shown();
  // Each heading gives a line of title, tab and page number. "Body" keeps its Normal style and so
  // gets no line.
  EXPECT_EQ(shown.substr(0, shown.find("|Intro|Chapter one|Body")), "Intro\t1|Chapter one\t1|");
  // Inserting the field and filling it must be one step, since the single Undo below has to remove
  // both.
  EXPECT_EQ(f.Model()->History()->Count(), 1);
  f.Control.Control->Undo();
  EXPECT_EQ(f.Main()->Fields()->Count(), 0);
  EXPECT_EQ(f.Shown(), "|Intro|Chapter one|Body|");

  TdxSection* section = static_cast<TdxSection*>((*f.Model()->Sections())[0]);
  // The header must be added before GetObject can hand out its piece table, which the command then
  // makes active.
  f.Edit([&] { section->Headers()->Add(TdxRichEditHeaderFooterType::Odd); });
  auto* header = static_cast<TdxPieceTable*>(
      section->Headers()->GetObject(TdxRichEditHeaderFooterType::Odd)->PieceTable());
  f.Control.Control->SetActiveViewType(TdxRichEditViewType::PrintLayout);
  TdxChangeActivePieceTableCommand(f.Rich(), header, section, 0).Execute();
  // An assert, because the states below say nothing about headers unless the header really is the
  // active part.
  ASSERT_EQ(f.Model()->ActivePieceTable(), header);
  EXPECT_EQ(f.State<TdxInsertTableOfContentsCommand>(), "Vec");
  EXPECT_EQ(f.State<TdxInsertTableOfFiguresCommand>(), "Vec");
  EXPECT_EQ(f.State<TdxInsertTableOfFiguresPlaceholderCommand>(), "Vec");
  EXPECT_EQ(f.State<TdxInsertCaptionPlaceholderCommand>(), "Vec");
  EXPECT_EQ(f.State<TdxInsertFigureCaptionCommand>(), "VEc") << "a caption may go anywhere";
}

TEST(TableOfContentsCommandsTest, TheTableCodesNameTheirLabels) {
  struct TCase {
    const char* Name;
    // A plain function pointer makes the command, because a row picked at run time can't choose
    // the type argument of Run.
    std::unique_ptr<TdxRichEditCommand> (*Make)(IdxRichEditControl*);
    String Code;
  };
  const TCase cases[] = {
      {"equations",
       [](IdxRichEditControl* A) -> std::unique_ptr<TdxRichEditCommand> {
         return std::make_unique<TdxInsertTableOfEquationsCommand>(A);
       },
       u" TOC \\h \\c \"Equation\" "},
      {"figures",
       [](IdxRichEditControl* A) -> std::unique_ptr<TdxRichEditCommand> {
         return std::make_unique<TdxInsertTableOfFiguresCommand>(A);
       },
       u" TOC \\h \\c \"Figure\" "},
      {"tables",
       [](IdxRichEditControl* A) -> std::unique_ptr<TdxRichEditCommand> {
         return std::make_unique<TdxInsertTableOfTablesCommand>(A);
       },
       u" TOC \\h \\c \"Table\" "},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // "Figure 1 text" is typed text without a SEQ field, so this test looks at the field code and
    // not at the table's lines.
    TocFixture f(u"|Figure 1 text");
    c.Make(f.Rich())->Execute();
    ASSERT_GE(f.Main()->Fields()->Count(), 1);
    EXPECT_EQ(f.CodeOf(0), c.Code);
  }
}

TEST(TableOfContentsCommandsTest, AFigureCaptionIsItsLabelAndTheNextNumber) {
  TocFixture f(u"a|b");
  f.Run<TdxInsertFigureCaptionCommand>();
  ASSERT_EQ(f.Main()->Fields()->Count(), 1);
  EXPECT_EQ(f.CodeOf(0), u" SEQ Figure \\* ARABIC ");
  EXPECT_EQ(f.Shown(), "Figure 1a|b|");
  EXPECT_EQ(f.Model()->History()->Count(), 1);
  // The position is read from the model after the first caption, because the inserted field has
  // moved the second paragraph.
  f.Select(f.Main()->Paragraphs()->GetItem(1)->LogPosition(),
           f.Main()->Paragraphs()->GetItem(1)->LogPosition());
  f.Run<TdxInsertFigureCaptionCommand>();
  EXPECT_EQ(f.Shown(), "Figure 1a|Figure 2b|");
  // The caret is left behind the caption just inserted, so the next one follows "Figure 2"
  // directly. Its number is 1 because tables count apart from figures.
  f.Run<TdxInsertTableCaptionCommand>();
  EXPECT_EQ(f.Shown(), "Figure 1a|Figure 2Table 1b|");
}

TEST(TableOfContentsCommandsTest, UpdateTableRebuildsEveryTableFromTheCaretInAField) {
  TocFixture f(u"|Intro|Body");
  f.SetStyle(1, u"Heading 1");
  f.Run<TdxInsertTableOfContentsCommand>();
  const std::string before = f.Shown();
  ASSERT_EQ(before.substr(0, 7), "Intro\t1");
  // A new heading after the table.
  const int32_t bodyStart =
      f.Main()->Paragraphs()->GetItem(f.Main()->Paragraphs()->Count() - 1)->LogPosition();
  f.Edit([&] { f.Main()->InsertText(bodyStart, u"New ", false); });
  f.SetStyle(f.Main()->Paragraphs()->Count() - 1, u"Heading 1");
  // Outside every field nothing happens.
  f.Select(bodyStart, bodyStart);
  f.Run<TdxUpdateTableOfContentsCommand>();
  // The last five characters, "Body|", are replaced by "New Body|" and the rest is compared as it
  // was. This proves that the table kept its old lines although a new heading exists.
  EXPECT_EQ(f.Shown(), before.substr(0, before.size() - 5) + "New Body|");
  // The table's field begins the text, so position 2 lies inside it, and from there the command is
  // enabled and rebuilds the table.
  f.Select(2, 2);
  EXPECT_EQ(f.State<TdxUpdateTableOfContentsCommand>(), "VEc");
  f.Run<TdxUpdateTableOfContentsCommand>();
  const std::string after = f.Shown();
  // The cut falls at the mark of the empty paragraph before the original "Intro". The mark ending
  // the table's last line comes before that one and is kept.
  EXPECT_EQ(after.substr(0, after.find("|Intro|")), "Intro\t1|New Body\t1|");
  f.Control.Control->SetReadOnly(true);
  EXPECT_EQ(f.State<TdxUpdateTableOfContentsCommand>(), "Vec");
}

} // namespace
} // namespace zendrel
