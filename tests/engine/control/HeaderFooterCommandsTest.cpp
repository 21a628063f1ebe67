// The header and footer commands on a real inner control in the print
// layout: which are available where, opening and creating the header or
// footer of the caret's page, jumping between header and footer, linking
// to the previous section and the two page-kind switches, each one undo
// step.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/commands/Commands.h"
#include "engine/commands/HeaderFooterNavigationCommands.h"
#include "engine/control/mouse/MouseController.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/views/RichEditView.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

using T = TdxRichEditHeaderFooterType;
using TMake = std::function<std::unique_ptr<TdxRichEditCommand>(IdxRichEditControl*)>;

// The case tables below are built before the control they run on exists, so they store this
// factory and not a command. A call with the control then builds a fresh command, which the caller
// owns.
template <class C>
TMake Make() {
  return [](IdxRichEditControl* AControl) { return std::make_unique<C>(AControl); };
}

// Three sections "aa", "bb", "cc", each starting a new page, in the print
// layout with the caret in the first.
struct HeaderFooterFixture {
  // The order matters: the text and both section breaks go in as one batch, the view is switched,
  // the history is cleared so that the setup doesn't count as an undo step, and the layout is
  // finished last, because the commands work with pages.
  HeaderFooterFixture() {
    Edit([&] {
      test::FillCommandTableFixture(Model(), u"aa|bb|cc");
      Model()->InsertSection(2, false);
      Model()->InsertSection(5, false);
    });
    Control.Control->SetActiveViewType(TdxRichEditViewType::PrintLayout);
    Model()->History()->Clear();
    Layout();
  }
  // Groups the changes of the callable into one update batch. It doesn't wait for the layout, so a
  // test that needs current pages calls Layout afterwards.
  template <class F>
  void Edit(F&& AChange) {
    Model()->BeginUpdate();
    AChange();
    Model()->EndUpdate();
  }
  // Blocks until the formatter has finished the primary layout. Without it a test could look for a
  // page that isn't there yet.
  void Layout() { Control.Control->Formatter()->WaitForPrimaryLayoutComplete(); }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  IdxRichEditControl* Rich() { return &Control.Owner; }
  // The index isn't checked; with the fixture's three sections it runs from 0 to 2.
  TdxSection* Section(int32_t AIndex) const {
    return static_cast<TdxSection*>((*Model()->Sections())[AIndex]);
  }
  TdxPieceTable* Active() const { return Model()->ActivePieceTable(); }
  // Sets an empty selection, start equal to end, then waits for the layout so that the caret's
  // page can be found. Position 4 lies in the middle section, which is on page index 1.
  void Caret(int32_t APosition) {
    Edit([&] { Model()->Selection()->SetInterval(APosition, APosition); });
    Layout();
  }
  // The header (footer) of a section's slot, made there when missing.
  TdxSectionHeaderFooterBase* AddHeader(int32_t ASection, T AType = T::Odd, bool AFooter = false) {
    // The cast gives both branches of the conditional a common base type, since the header and
    // footer containers are different classes.
    TdxSectionHeadersFootersBase* container =
        AFooter ? static_cast<TdxSectionHeadersFootersBase*>(Section(ASection)->Footers())
                : Section(ASection)->Headers();
    // A slot that already yields an object is left alone, so a second call returns the same header
    // instead of adding another.
    if (!container->GetObjectCore(AType))
      Edit([&] { container->Add(AType); });
    // Clearing the history keeps the added header out of UndoSteps and out of reach of Undo, so a
    // test counts just what its command did. It also drops earlier steps, even when nothing was
    // added here.
    Model()->History()->Clear();
    Layout();
    return container->GetObjectCore(AType);
  }
  // Enters a header or footer as a double click does, on the section's
  // page (APage, when the section's page is not its index).
  void Enter(TdxSectionHeaderFooterBase* AHeaderFooter, int32_t ASection, int32_t APage = -1) {
    // Page indexes count from 0. While each section fills one page, section 1 is on page index 1,
    // so the default fits; once a section grows longer, the caller has to pass APage.
    TdxChangeActivePieceTableCommand(Rich(),
                                     static_cast<TdxPieceTable*>(AHeaderFooter->PieceTable()),
                                     Section(ASection), APage < 0 ? ASection : APage)
        .Execute();
    Layout();
  }
  // Asks the command for its state without executing it. In the resulting text the second letter
  // is the enabled flag and the third the check mark, a capital meaning on: "VEc" is enabled and
  // unchecked, "Vec" is disabled.
  std::string State(TdxCommand& ACommand) {
    std::unique_ptr<IdxCommandUIState> state = ACommand.CreateDefaultCommandUIState();
    ACommand.UpdateUIState(state.get());
    return test::CommandTableState(state.get());
  }
  // Returns the state from before the execution, so a toggle that gets switched off here still
  // reports "VEC". Execute is called even when the state says disabled, which lets tests check
  // that nothing happens then.
  std::string Run(const TMake& AMake) {
    std::unique_ptr<TdxRichEditCommand> command = AMake(Rich());
    const std::string state = State(*command);
    command->Execute();
    Layout();
    return state;
  }
  // The history's index is that of the last step done, so it is -1 right after Clear and the count
  // is 0; after one command it is 0 and the count is 1.
  int32_t UndoSteps() const { return Model()->History()->CurrentIndex() + 1; }
  // Goes through the control as a user's undo does, then waits for the layout, because headers may
  // have gone from the pages.
  void Undo() {
    Control.Control->Undo();
    Layout();
  }

  // Owns the control and the Owner object that the commands receive through Rich(), so commands
  // mustn't be used after the fixture is gone.
  test::HeadlessControl Control;
};

TEST(HeaderFooterCommandsTest, TheCommandsAreAvailableOnlyInThePrintLayoutAndTheRightText) {
  struct TCase {
    const char* Name;
    TMake Create;
    // The rows below fill these in declaration order: the draft view comes first, although the
    // test checks the print layout before it.
    std::string InMainDraft, InMain, InHeaderOfFirst, InHeaderOfSecond, InFooterOfSecond;
  };
  // Going to the header is enabled just from a footer and going to the footer just from a header.
  // Linking needs a section before the current one, hence "Vec" in the first section's header and
  // "VEc" in the second's.
  const TCase cases[] = {
      {"edit header", Make<TdxEditPageHeaderCommand>(), "Vec", "VEc", "Vec", "Vec", "Vec"},
      {"edit footer", Make<TdxEditPageFooterCommand>(), "Vec", "VEc", "Vec", "Vec", "Vec"},
      {"close", Make<TdxClosePageHeaderFooterCommand>(), "Vec", "Vec", "VEc", "VEc", "VEc"},
      {"go to header", Make<TdxGoToPageHeaderCommand>(), "Vec", "Vec", "Vec", "Vec", "VEc"},
      {"go to footer", Make<TdxGoToPageFooterCommand>(), "Vec", "Vec", "VEc", "VEc", "Vec"},
      {"link to previous", Make<TdxToggleHeaderFooterLinkToPreviousCommand>(), "Vec", "Vec", "Vec",
       "VEc", "VEc"},
      {"different first page", Make<TdxToggleDifferentFirstPageCommand>(), "Vec", "Vec", "VEc",
       "VEc", "VEc"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new fixture for each row keeps the view type, active text and disabled capability of one
    // row from reaching the next.
    HeaderFooterFixture f;
    TdxSectionHeaderFooterBase* first = f.AddHeader(0);
    TdxSectionHeaderFooterBase* second = f.AddHeader(1);
    TdxSectionHeaderFooterBase* footer = f.AddHeader(1, T::Odd, true);
    // This one command is asked in both views, so its state has to follow the current view and not
    // the one it was created in.
    std::unique_ptr<TdxRichEditCommand> command = c.Create(f.Rich());
    EXPECT_EQ(f.State(*command), c.InMain);
    f.Control.Control->SetActiveViewType(TdxRichEditViewType::Draft);
    EXPECT_EQ(f.State(*command), c.InMainDraft);
    f.Control.Control->SetActiveViewType(TdxRichEditViewType::PrintLayout);
    f.Layout();
    // From here on a new command is created after each Enter, so that it starts out with the
    // header or footer that is active now.
    f.Enter(first, 0);
    ASSERT_EQ(f.Active(), first->PieceTable());
    EXPECT_EQ(f.State(*c.Create(f.Rich())), c.InHeaderOfFirst);
    f.Enter(second, 1);
    EXPECT_EQ(f.State(*c.Create(f.Rich())), c.InHeaderOfSecond);
    f.Enter(footer, 1);
    EXPECT_EQ(f.State(*c.Create(f.Rich())), c.InFooterOfSecond);
    // The footer of the second section is still active here, where most of the commands were
    // enabled a moment ago, so the capability alone has to account for the change.
    f.Control.Control->Options()->DocumentCapabilities()->SetHeadersFooters(
        TdxDocumentCapability::Disabled);
    // Compares just the enabled letter; what the other two letters show with the capability off is
    // not fixed by this test.
    EXPECT_EQ(f.State(*c.Create(f.Rich())).substr(1, 1), "e") << "the capability is off";
  }
}

TEST(HeaderFooterCommandsTest, EditOpensThePagesHeaderOrCreatesItInOneUndoStep) {
  struct TCase {
    const char* Name;
    // True puts a header into section 1 beforehand. Opening it changes no document content, so the
    // expected undo count is 0 instead of 1.
    bool Existing;
    bool DifferentFirstPage;
    bool Footer;
    T Expected;
  };
  const TCase cases[] = {
      {"an existing header is opened", true, false, false, T::Odd},
      {"a missing header is created", false, false, false, T::Odd},
      {"a missing footer is created", false, false, true, T::Odd},
      {"the first page gets a first-page header", false, true, false, T::First},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    HeaderFooterFixture f;
    TdxSectionHeaderFooterBase* existing = c.Existing ? f.AddHeader(1) : nullptr;
    if (c.DifferentFirstPage) {
      // The setting is changed before the command and then dropped from the history, so the one
      // step counted later is the creation of the header. Section 1 starts on the caret's page,
      // which is why that page asks for the First slot.
      f.Edit([&] { f.Section(1)->GeneralSettings()->SetDifferentFirstPage(true); });
      f.Model()->History()->Clear();
    }
    f.Caret(4);
    TdxSectionHeadersFootersBase* container =
        c.Footer ? static_cast<TdxSectionHeadersFootersBase*>(f.Section(1)->Footers())
                 : f.Section(1)->Headers();
    EXPECT_EQ(c.Footer ? f.Run(Make<TdxEditPageFooterCommand>())
                       : f.Run(Make<TdxEditPageHeaderCommand>()),
              "VEc");
    // Looks in the slot the page should show. A header created in any other slot would leave this
    // one empty and stop the test here.
    TdxSectionHeaderFooterBase* opened = container->GetObjectCore(c.Expected);
    ASSERT_TRUE(opened);
    if (existing)
      EXPECT_EQ(opened, existing);
    EXPECT_EQ(f.Active(), opened->PieceTable());
    // The same header can be shown by several sections, so the active text alone doesn't tell
    // where it is edited; the model keeps the section as well.
    EXPECT_EQ(f.Model()->GetActiveSection(), f.Section(1));
    EXPECT_EQ(c.Footer ? opened->IsFooter() : opened->IsHeader(), true);
    EXPECT_EQ(f.UndoSteps(), c.Existing ? 0 : 1);
    if (c.Existing)
      continue;
    // Sections without one of the slot's kind count as linked: they all
    // show the new one.
    for (int32_t i : {0, 2}) {
      TdxSection* other = f.Section(i);
      TdxSectionHeadersFootersBase* neighbour =
          c.Footer ? static_cast<TdxSectionHeadersFootersBase*>(other->Footers())
                   : other->Headers();
      EXPECT_EQ(neighbour->GetObjectCore(c.Expected), opened) << i;
    }
    f.Undo();
    EXPECT_EQ(container->GetObjectCore(c.Expected), nullptr) << "one undo removes it";
    EXPECT_EQ(f.Section(0)->Headers()->GetObjectCore(c.Expected), nullptr);
  }
}

TEST(HeaderFooterCommandsTest, ANewHeaderReplacesTheOneSharedWithBothNeighbours) {
  HeaderFooterFixture f;
  TdxSectionHeaderFooterBase* shared = f.AddHeader(0);
  // The links are made front to back: section 1 takes the header of section 0 first, then section
  // 2 takes what section 1 shows by then. In the other order section 2 would link to whatever
  // section 1 had before.
  f.Edit([&] {
    f.Section(1)->Headers()->LinkToPrevious(T::Odd);
    f.Section(2)->Headers()->LinkToPrevious(T::Odd);
  });
  // If this holds, the one header has come through both links, so the replacement below really
  // starts from a header shared by all three sections.
  ASSERT_EQ(f.Section(2)->Headers()->GetObjectCore(T::Odd), shared);
  TdxInsertPageHeaderCoreCommand insert(f.Rich(), T::Odd);
  TdxSectionHeaderFooterBase* inserted = nullptr;
  // InsertHeaderFooter is called directly and not through Execute, so the test supplies the update
  // batch around it.
  f.Edit([&] { inserted = insert.InsertHeaderFooter(f.Section(1)); });
  ASSERT_TRUE(inserted);
  EXPECT_NE(inserted, shared);
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_EQ(f.Section(i)->Headers()->GetObjectCore(T::Odd), inserted) << i;
  // The command remembers the section it worked on and offers the new header's text through its
  // provider, so that a caller can go on to open it.
  EXPECT_EQ(insert.Section(), f.Section(1));
  EXPECT_EQ(insert.GetPieceTableProvider()->PieceTable(), inserted->PieceTable());
  // A null section is accepted and yields null, so this call needs no update batch.
  EXPECT_EQ(insert.InsertHeaderFooter(nullptr), nullptr);
}

TEST(HeaderFooterCommandsTest, LinkToPreviousSharesThenCopiesThePreviousHeader) {
  HeaderFooterFixture f;
  TdxSectionHeaderFooterBase* previous = f.AddHeader(0);
  // The text serves as a mark: finding "top" in the later copy shows that the content was copied.
  // The AddHeader call that follows clears this edit from the history and finishes the layout.
  f.Edit([&] {
    auto* text = static_cast<TdxPieceTable*>(previous->PieceTable());
    text->InsertText(0, u"top", false);
  });
  TdxSectionHeaderFooterBase* own = f.AddHeader(1);
  f.Enter(own, 1);
  const TMake link = Make<TdxToggleHeaderFooterLinkToPreviousCommand>();
  {
    std::unique_ptr<TdxRichEditCommand> command = link(f.Rich());
    EXPECT_EQ(f.State(*command), "VEc");
  }
  // First toggle: section 1 gives up its own header for that of section 0. The active text must
  // move along, or the user would go on typing in a header no longer shown there.
  f.Run(link);
  EXPECT_EQ(f.Section(1)->Headers()->GetObjectCore(T::Odd), previous);
  EXPECT_EQ(f.Active(), previous->PieceTable()) << "the shared header is edited now";
  // Second toggle: the returned state dates from before the execution, when the link was still on.
  // The execution itself then unlinks, giving section 1 a copy of the shared header.
  EXPECT_EQ(f.Run(link), "VEC") << "checked while linked";
  TdxSectionHeaderFooterBase* copy = f.Section(1)->Headers()->GetObjectCore(T::Odd);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, previous);
  EXPECT_NE(copy, own) << "the former header is not restored";
  // Reads the whole text of the copy, from the start of its first paragraph to its end.
  EXPECT_EQ(static_cast<TdxPieceTable*>(copy->PieceTable())
                ->GetPlainText(TdxDocumentModelPosition::FromParagraphStart(
                                   static_cast<TdxPieceTable*>(copy->PieceTable()), 0),
                               TdxDocumentModelPosition::FromDocumentEnd(
                                   static_cast<TdxPieceTable*>(copy->PieceTable()))),
            u"top");
  EXPECT_EQ(f.Active(), copy->PieceTable());
  // Takes back the unlinking alone. The first toggle is a separate step and stays done, so section
  // 1 shows the shared header again.
  f.Undo();
  EXPECT_EQ(f.Section(1)->Headers()->GetObjectCore(T::Odd), previous) << "one step back";

  // A second control, because this check needs the first section's header to be active with no
  // earlier toggles.
  HeaderFooterFixture firstSection;
  firstSection.Enter(firstSection.AddHeader(0), 0);
  EXPECT_EQ(firstSection.Run(link), "Vec") << "nothing before the first section";
}

TEST(HeaderFooterCommandsTest, GoToFooterCreatesTheMissingFooterInOneUndoStep) {
  HeaderFooterFixture f;
  TdxSectionHeaderFooterBase* header = f.AddHeader(1);
  f.Enter(header, 1);
  // Enabled although section 1 has no footer yet: the command creates the missing one and enters
  // it.
  EXPECT_EQ(f.Run(Make<TdxGoToPageFooterCommand>()), "VEc");
  TdxSectionHeaderFooterBase* footer = f.Section(1)->Footers()->GetObjectCore(T::Odd);
  ASSERT_TRUE(footer);
  EXPECT_EQ(f.Active(), footer->PieceTable());
  EXPECT_EQ(f.UndoSteps(), 1);
  // Now the footer is active, the one place where going to the header is enabled. The header
  // exists, so the undo count stays at 1.
  EXPECT_EQ(f.Run(Make<TdxGoToPageHeaderCommand>()), "VEc");
  EXPECT_EQ(f.Active(), header->PieceTable()) << "back to the existing header";
  EXPECT_EQ(f.UndoSteps(), 1) << "going to an existing one changes no document";
  // The header is active at this point, yet the step undone is the creation of the footer, the
  // last change to the document.
  f.Undo();
  EXPECT_EQ(f.Section(1)->Footers()->GetObjectCore(T::Odd), nullptr);
}

TEST(HeaderFooterCommandsTest, CloseReturnsToTheMainText) {
  HeaderFooterFixture f;
  f.Enter(f.AddHeader(1), 1);
  EXPECT_EQ(f.Run(Make<TdxClosePageHeaderFooterCommand>()), "VEc");
  EXPECT_EQ(f.Active(), f.Model()->MainPieceTable());
  // An active section is kept just while a header or footer is edited; in the main text it is
  // null.
  EXPECT_EQ(f.Model()->GetActiveSection(), nullptr);
}

TEST(HeaderFooterCommandsTest, ThePageKindSwitchesEndOnTheHeaderThePageNowShows) {
  struct TCase {
    const char* Name;
    TMake Create;
    int32_t Section;
    T Expected;
  };
  // Page 2 (section 1) is an even page; every section starts on a page of
  // its own, so it is the first page of its section.
  const TCase cases[] = {
      {"different first page", Make<TdxToggleDifferentFirstPageCommand>(), 1, T::First},
      {"different odd and even pages", Make<TdxToggleDifferentOddAndEvenPagesCommand>(), 1,
       T::Even},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    HeaderFooterFixture f;
    f.Enter(f.AddHeader(c.Section), c.Section);
    // AddHeader made an Odd header, which the page no longer shows once the setting is on. The
    // command therefore has to create the expected one and move the editing into it.
    EXPECT_EQ(f.Run(c.Create), "VEc");
    TdxSectionHeaderFooterBase* now = f.Section(c.Section)->Headers()->GetObjectCore(c.Expected);
    ASSERT_TRUE(now);
    EXPECT_EQ(f.Active(), now->PieceTable());
    // Changing the setting and creating the header count as one step together, so the single undo
    // below has to take back both.
    EXPECT_EQ(f.UndoSteps(), 1);
    std::unique_ptr<TdxRichEditCommand> again = c.Create(f.Rich());
    EXPECT_EQ(f.State(*again), "VEC") << "the check mark follows the setting";
    f.Undo();
    EXPECT_EQ(f.Section(c.Section)->Headers()->GetObjectCore(c.Expected), nullptr);
    // Both settings are checked in both rows: the toggled one has to be off again, and the other
    // must not have been touched.
    EXPECT_FALSE(f.Section(c.Section)->GeneralSettings()->DifferentFirstPage());
    EXPECT_FALSE(f.Model()->DocumentSettings()->DifferentOddAndEvenPages());
  }
}

TEST(HeaderFooterCommandsTest, DifferentOddAndEvenPagesIsOneSettingForAllSections) {
  HeaderFooterFixture f;
  // The first and the last section are on pages 1 and 3, both odd, so the Odd headers made by
  // AddHeader suit these pages under the new setting too.
  f.Enter(f.AddHeader(0), 0);
  f.Run(Make<TdxToggleDifferentOddAndEvenPagesCommand>());
  // This flag is stored in the document settings, unlike the different first page, which is stored
  // in a section's own settings.
  ASSERT_TRUE(f.Model()->DocumentSettings()->DifferentOddAndEvenPages());
  f.Enter(f.AddHeader(2), 2);
  std::unique_ptr<TdxRichEditCommand> command =
      Make<TdxToggleDifferentOddAndEvenPagesCommand>()(f.Rich());
  EXPECT_EQ(f.State(*command), "VEC") << "checked in another section too";
}

TEST(HeaderFooterCommandsTest, ShowNextAndPreviousStepBetweenTheSectionsHeaders) {
  struct TCase {
    const char* Name;
    int32_t From;
    bool Next;
    int32_t ExpectedSection; // -1: nothing happens
    // Tells whether the step has to create a header, which makes one undo step; going to an
    // existing header would make none.
    bool Created;
  };
  // Only odd headers; sections 0 and 2 have their own, section 1 none.
  const TCase cases[] = {
      {"next creates the missing header of the next section", 0, true, 1, true},
      {"next in the last section does nothing", 2, true, -1, false},
      {"previous goes to the previous section", 2, false, 1, true},
      {"previous in the first section does nothing", 0, false, -1, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    HeaderFooterFixture f;
    TdxSectionHeaderFooterBase* first = f.AddHeader(0);
    f.AddHeader(2);
    // Empties the Odd slot of section 1, first cutting its link and then removing what is left, so
    // that the step into this section has a header to create. The assertion below confirms the
    // slot is empty before the command runs.
    f.Edit([&] { f.Section(1)->Headers()->UnlinkFromPrevious(T::Odd); });
    f.Edit([&] { f.Section(1)->Headers()->Remove(T::Odd); });
    f.Model()->History()->Clear();
    f.Layout();
    ASSERT_EQ(f.Section(1)->Headers()->GetObjectCore(T::Odd), nullptr);
    TdxSectionHeaderFooterBase* from = f.Section(c.From)->Headers()->GetObjectCore(T::Odd);
    f.Enter(from, c.From);
    if (c.Next)
      f.Run(Make<TdxGoToNextPageHeaderFooterCommand>());
    else
      f.Run(Make<TdxGoToPreviousPageHeaderFooterCommand>());
    // Past either end the command was executed all the same, so both are checked: the starting
    // header is still active and the history is still empty.
    if (c.ExpectedSection < 0) {
      EXPECT_EQ(f.Active(), from->PieceTable());
      EXPECT_EQ(f.UndoSteps(), 0);
      continue;
    }
    TdxSectionHeaderFooterBase* target =
        f.Section(c.ExpectedSection)->Headers()->GetObjectCore(T::Odd);
    ASSERT_TRUE(target);
    // The new header must belong to section 1 itself; linking to the header of section 0 would
    // also fill the slot, but with the same object.
    EXPECT_NE(target, first);
    EXPECT_EQ(f.Active(), target->PieceTable());
    EXPECT_EQ(f.Model()->GetActiveSection(), f.Section(c.ExpectedSection));
    EXPECT_EQ(f.UndoSteps(), c.Created ? 1 : 0);
  }
}

TEST(HeaderFooterCommandsTest, ShowNextGoesFromTheFirstPageHeaderToTheNextPagesType) {
  // With a different first page in a one-page section the in-section
  // search reaches the next section, whose first page shows its First
  // header.
  HeaderFooterFixture f;
  // Set for all three sections before the header is added; AddHeader then clears these settings
  // from the history and finishes the layout.
  f.Edit([&] {
    for (int32_t i = 0; i < 3; ++i)
      f.Section(i)->GeneralSettings()->SetDifferentFirstPage(true);
  });
  TdxSectionHeaderFooterBase* from = f.AddHeader(0, T::First);
  f.Enter(from, 0);
  // Section 0 has a single page, so the next page is the first of section 1. That page shows the
  // First type, and its missing header is created there.
  f.Run(Make<TdxGoToNextPageHeaderFooterCommand>());
  TdxSectionHeaderFooterBase* target = f.Section(1)->Headers()->GetObjectCore(T::First);
  ASSERT_TRUE(target);
  EXPECT_EQ(f.Active(), target->PieceTable());
  EXPECT_EQ(f.State(*Make<TdxGoToNextPageHeaderFooterCommand>()(f.Rich())), "VEc");
  // Back in the main text there is no current header to step from, so the command is disabled.
  f.Run(Make<TdxClosePageHeaderFooterCommand>());
  EXPECT_EQ(f.State(*Make<TdxGoToNextPageHeaderFooterCommand>()(f.Rich())), "Vec")
      << "not from the main text";
}

TEST(HeaderFooterCommandsTest, MakeNearestLooksBeforeTheCaretFirst) {
  HeaderFooterFixture f;
  TdxSectionHeaderFooterBase* shared = f.AddHeader(0);
  // Section 1 gets a header of its own, which keeps the shared one off page index 1, where the
  // caret will be.
  f.Edit([&] {
    f.Section(1)->Headers()->Add(T::Odd);
    f.Section(2)->Headers()->LinkToPrevious(T::Odd);
  });
  f.Edit([&] { f.Section(2)->Headers()->UnlinkFromPrevious(T::Odd); });
  // Pages 0 and 2 show the shared header (section 2 linked to section 0's
  // header again), page 1 its own.
  f.Edit([&] {
    f.Section(2)->Headers()->SetObjectIndex(T::Odd,
                                            f.Section(0)->Headers()->GetObjectIndex(T::Odd));
  });
  f.Layout();
  f.Caret(4);
  // The caret is on page index 1, and the shared header is shown on 0 and 2, equally far away. The
  // choice of section 0 shows that the pages before the caret are tried first.
  TdxMakeNearestHeaderActiveCommand(f.Rich(), static_cast<TdxSectionHeader*>(shared)).Execute();
  f.Layout();
  EXPECT_EQ(f.Active(), shared->PieceTable());
  EXPECT_EQ(f.Model()->GetActiveSection(), f.Section(0)) << "the page before the caret";

  // Here the header is on the caret's own page, which has to win over a search in either
  // direction.
  HeaderFooterFixture onPage;
  TdxSectionHeaderFooterBase* own = onPage.AddHeader(1);
  onPage.Caret(4);
  TdxMakeNearestHeaderActiveCommand(onPage.Rich(), static_cast<TdxSectionHeader*>(own)).Execute();
  EXPECT_EQ(onPage.Active(), own->PieceTable()) << "shown on the caret's own page";
  EXPECT_EQ(onPage.Model()->GetActiveSection(), onPage.Section(1));
}

TEST(HeaderFooterCommandsTest, ShowPreviousTakesALongSectionAsEndingOnItsLastType) {
  // Section 0 runs over three pages; with both settings its pages show
  // First, Even, Odd, so the header created for its last page is Odd.
  HeaderFooterFixture f;
  f.Edit([&] {
    // Splits "aa" into "a", an empty page and "a", so section 0 takes page indexes 0 to 2 and
    // section 1 moves to page index 3.
    f.Model()->MainPieceTable()->InsertText(1, u"\f\f", false);
    for (int32_t i = 0; i < 3; ++i)
      f.Section(i)->GeneralSettings()->SetDifferentFirstPage(true);
    f.Model()->DocumentSettings()->SetDifferentOddAndEvenPages(true);
  });
  TdxSectionHeaderFooterBase* from = f.AddHeader(1, T::First);
  f.Edit([&] { f.Section(1)->Headers()->UnlinkFromPrevious(T::First); });
  f.Model()->History()->Clear();
  f.Layout();
  ASSERT_EQ(f.Section(0)->Headers()->GetObjectCore(T::Odd), nullptr);
  // The header is read from its slot again, because unlinking may have put another object there.
  // The page has to be given as 3, since the default would be page index 1, which now lies inside
  // section 0.
  f.Enter(f.Section(1)->Headers()->GetObjectCore(T::First), 1, 3);
  ASSERT_TRUE(from);
  f.Run(Make<TdxGoToPreviousPageHeaderFooterCommand>());
  TdxSectionHeaderFooterBase* target = f.Section(0)->Headers()->GetObjectCore(T::Odd);
  ASSERT_TRUE(target);
  EXPECT_EQ(f.Active(), target->PieceTable());
  EXPECT_EQ(f.Model()->GetActiveSection(), f.Section(0));
  // Just the slot of the last page is filled: the middle page would show an Even header, but
  // stepping back doesn't create one for it.
  EXPECT_EQ(f.Section(0)->Headers()->GetObjectCore(T::Even), nullptr);
}

// A click that enters a header finds the section it is edited in: the hit's
// page area, else the page's own area of that header; a header no page of
// the hit shows leaves the main text active instead of failing.
TEST(HeaderFooterCommandsTest, TheMouseEntersAHeaderInTheSectionOfTheClickedPage) {
  HeaderFooterFixture f;
  TdxSectionHeaderFooterBase* header = f.AddHeader(1);
  auto* headerText = static_cast<TdxPieceTable*>(header->PieceTable());
  TdxRichEditMouseController* mouse = f.Control.Control->MouseController();
  TdxDocumentLayout* layout = f.Control.Control->ActiveView()->DocumentLayout();

  // This call comes first, while the main text is still active, so the check can tell that a click
  // without a hit result changes nothing.
  mouse->ChangeActivePieceTable(headerText, nullptr);
  EXPECT_EQ(f.Active(), f.Model()->MainPieceTable()) << "no page: the main text stays";

  TdxRichEditHitTestResultCore onPage(layout, headerText);
  {
    // Formatting is suspended while the page is taken from the layout, so that the pages don't
    // change meanwhile. The inner block ends the guard before the active text is switched.
    TdxRichEditView::TSuspendFormattingGuard guard(f.Control.Control->ActiveView());
    // The page is set but no page area, so the section has to be found through the page's own area
    // for this header.
    onPage.SetPage(layout->Pages()->GetItem(1));
  }
  mouse->ChangeActivePieceTable(headerText, &onPage);
  EXPECT_EQ(f.Active(), headerText);
  EXPECT_EQ(f.Model()->GetActiveSection(), f.Section(1));
}

} // namespace
} // namespace zendrel
