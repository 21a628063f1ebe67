// Breaks and pictures on a real inner control: page and column breaks that
// start a paragraph of their own, section breaks that split a table first,
// where breaks are refused, and pictures chosen in the open dialog, scaled
// to the caret's column or refused with the invalid-image message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/base/FileDialogs.h"
#include "engine/commands/Commands.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tables/Table.h"
#include "engine/views/RichEditView.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

using test::CommandTableRow;
using test::HeadlessControl;

// Runs break and picture commands on a headless control and then reads back the text, sections,
// tables and undo history. Plain cases go through a shared row runner with a factory from
// BreakTestMake; the others build a BreakFixture, which fills the document, applies an optional
// set-up and empties the history, so a later count of 1 is the command's own undo step. The
// picture tests keep such a fixture beside a dialog service that answers with the file name stored
// in it, and that service has to be registered before the command runs.
template <class T>
std::function<std::unique_ptr<TdxRichEditCommand>(IdxRichEditControl*)> BreakTestMake() {
  return [](IdxRichEditControl* AControl) { return std::make_unique<T>(AControl); };
}

TEST(BreakCommandsTest, PageAndColumnBreaksStartAParagraphOfTheirOwn) {
  // In the expected text "|" is a paragraph mark and takes one position, as the break character
  // does. In "ab|\fcd" a, b, the mark and the break fill positions 0 to 3, so the caret ends at 4,
  // before c. In the third row b and c go first, so "a|\fd" leaves it at 3. The column break's
  // literal is split in two because a hex escape would take in the c that follows.
  const CommandTableRow rows[] = {
      {"Ctrl+Enter mid-paragraph splits it first", u"abcd", 2, 2,
       BreakTestMake<TdxInsertPageBreakCommand>(), nullptr, "VEc", u"ab|\fcd", 4, 4, 1},
      {"in an empty paragraph only the break", u"", 0, 0,
       BreakTestMake<TdxInsertPageBreakCommand>(), nullptr, "VEc", u"\f", 1, 1, 1},
      {"the selection goes first", u"abcd", 1, 3, BreakTestMake<TdxInsertPageBreakCommand>(),
       nullptr, "VEc", u"a|\fd", 3, 3, 1},
      {"a column break", u"abcd", 2, 2, BreakTestMake<TdxInsertColumnBreakCommand>(), nullptr,
       "VEc",
       u"ab|\x0E"
       u"cd",
       4, 4, 1},
  };
  for (const CommandTableRow& row : rows)
    test::RunCommandTableRow(row);
}

struct BreakFixture {
  // ASetUp gets the fixture while its constructor is still running. That works because Control is
  // a member and is complete before the constructor's body starts, so Model() and Main() can be
  // used.
  explicit BreakFixture(const std::u16string& AText,
                        const std::function<void(BreakFixture&)>& ASetUp = {}) {
    Model()->BeginUpdate();
    test::FillCommandTableFixture(Model(), AText);
    if (ASetUp)
      ASetUp(*this);
    Model()->EndUpdate();
    // Cleared after the batch has closed, so that neither the fill nor the set-up counts as an
    // undo step. The tests that expect a count of 0 or 1, and those that undo once, depend on
    // this.
    Model()->History()->Clear();
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  IdxRichEditControl* Rich() { return &Control.Owner; }
  // AIndex has to be a valid section index, so a test that reads section 1 first makes sure that
  // the break has produced a second section.
  TdxSection* Section(int32_t AIndex) const {
    return static_cast<TdxSection*>((*Model()->Sections())[AIndex]);
  }
  // Equal arguments leave a caret with nothing selected.
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->Selection()->SetStart(AStart);
    Model()->Selection()->SetEnd(AEnd);
  }
  // Asks the command for its state without running it. A command that hides itself counts as
  // unavailable too, since both flags have to be set.
  bool Enabled(TdxRichEditCommand& ACommand) {
    std::unique_ptr<IdxCommandUIState> state = ACommand.CreateDefaultCommandUIState();
    ACommand.UpdateUIState(state.get());
    return state->Enabled() && state->Visible();
  }
  // The header of the first section, made the active piece table.
  TdxPieceTable* EnterHeader() {
    TdxSection* section = Section(0);
    // The header has to exist before the next line, which uses the result of InnerOddPageHeader()
    // without a null check.
    section->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
    auto* header = static_cast<TdxPieceTable*>(section->InnerOddPageHeader()->PieceTable());
    // From here on commands work in the header while Main() still returns the main text, so a test
    // has to look in the returned table for what was inserted. Callers also set the selection anew
    // for the header.
    Model()->SetActivePieceTable(header, section);
    return header;
  }
  std::u16string Text() const { return test::CommandTableText(Model()); }

  HeadlessControl Control;
};

TEST(BreakCommandsTest, BreaksAreDisabledInTablesAndHeaders) {
  // One row of two cells in front of the x: position 0 is in the first cell and position 3 lies
  // behind the table.
  BreakFixture f(u"x", [](BreakFixture& AFixture) { AFixture.Main()->InsertTable(0, 1, 2); });
  // The commands are built once and asked again after each move, so their state has to follow the
  // current selection and active piece table, not those at construction.
  TdxInsertPageBreakCommand page(f.Rich());
  TdxInsertColumnBreakCommand column(f.Rich());
  TdxInsertSectionBreakNextPageCommand section(f.Rich());
  f.Select(3, 3);
  EXPECT_TRUE(f.Enabled(page));
  EXPECT_TRUE(f.Enabled(column));
  f.Select(0, 0);
  EXPECT_FALSE(f.Enabled(page));
  EXPECT_FALSE(f.Enabled(column));
  // A section break in a table splits it, so it stays available there.
  EXPECT_TRUE(f.Enabled(section));
  f.EnterHeader();
  f.Model()->Selection()->SetInterval(0, 0);
  EXPECT_FALSE(f.Enabled(page));
  EXPECT_FALSE(f.Enabled(column));
  EXPECT_FALSE(f.Enabled(section));
}

TEST(BreakCommandsTest, SectionBreaksSetTheNewSectionsStartType) {
  const struct {
    std::function<std::unique_ptr<TdxRichEditCommand>(IdxRichEditControl*)> Create;
    TdxRichEditSectionStartType Expected;
  } rows[] = {
      {BreakTestMake<TdxInsertSectionBreakNextPageCommand>(),
       TdxRichEditSectionStartType::NextPage},
      {BreakTestMake<TdxInsertSectionBreakOddPageCommand>(), TdxRichEditSectionStartType::OddPage},
      {BreakTestMake<TdxInsertSectionBreakEvenPageCommand>(),
       TdxRichEditSectionStartType::EvenPage},
      {BreakTestMake<TdxInsertSectionBreakContinuousCommand>(),
       TdxRichEditSectionStartType::Continuous},
  };
  for (const auto& row : rows) {
    // A new fixture for each row, so every command starts from one section and an empty history.
    BreakFixture f(u"abcd");
    f.Select(2, 2);
    row.Create(f.Rich())->Execute();
    // Asserted, not just expected, because the next line reads section 1. The start type belongs
    // to the section after the break, not to the one before it.
    ASSERT_EQ(f.Model()->Sections()->Count(), 2);
    EXPECT_EQ(f.Section(1)->GeneralSettings()->StartType(), row.Expected);
    EXPECT_EQ(f.Model()->History()->Count(), 1);
    f.Control.Control->Undo();
    EXPECT_EQ(f.Model()->Sections()->Count(), 1);
    EXPECT_EQ(f.Text(), u"abcd");
  }
}

TEST(BreakCommandsTest, ASectionBreakInATableRowSplitsTheTableFirst) {
  // Three rows of one cell, then "x".
  BreakFixture f(u"x", [](BreakFixture& AFixture) { AFixture.Main()->InsertTable(0, 3, 1); });
  ASSERT_EQ(f.Main()->Tables()->Count(), 1);
  // The second row's cell selected.
  TdxTableCell* cell = f.Main()->Tables()->First()->Rows().GetItem(1)->Cells().GetItem(0);
  // Selects through the table's own selection structure, with the same cell as start and end, so
  // the command meets a selected cell and not a plain range of text.
  f.Model()->Selection()->ManuallySetTableSelectionStructureAndChangeSelection(cell, cell);
  TdxInsertSectionBreakNextPageCommand(f.Rich()).Execute();
  EXPECT_EQ(f.Main()->Tables()->Count(), 2);
  EXPECT_EQ(f.Model()->Sections()->Count(), 2);
  EXPECT_EQ(f.Model()->History()->Count(), 1);
  // The section mark sits between the two parts of the table.
  const int32_t sectionEnd = f.Section(0)->LastParagraphIndex();
  // GetCell() is null for a paragraph outside any table. Were the mark left inside a cell, the
  // section would end in the middle of one of the tables.
  EXPECT_EQ(static_cast<TdxParagraph*>(f.Main()->Paragraphs()->GetItem(sectionEnd))->GetCell(),
            nullptr);
  // One undo has to take back both the section break and the split; a split recorded on its own
  // would leave two tables here.
  f.Control.Control->Undo();
  EXPECT_EQ(f.Main()->Tables()->Count(), 1);
  EXPECT_EQ(f.Model()->Sections()->Count(), 1);
}

// ---- Pictures ---------------------------------------------------------------------

const std::filesystem::path PictureSeeds =
    std::filesystem::path(__FILE__).parent_path() / "../../../fuzz/pictures/seeds";

// Answers the open dialog with one file and records the error messages.
class PictureDialogs : public InterfacedObject, public IdxFileDialogService {
public:
  String FileName;
  String Filter;
  std::vector<String> Errors;
  bool ExecuteOpenDialog(TdxFileDialog& ADialog, void*) override {
    // Stored before the cancel check, so a test can read the filter list even when the dialog is
    // cancelled.
    Filter = ADialog.Filter;
    // An empty name plays the user who cancels: ADialog.FileName stays untouched and the command
    // gets false.
    if (FileName.empty())
      return false;
    ADialog.FileName = FileName;
    return true;
  }
  bool ExecuteSaveDialog(TdxFileDialog&, void*) override { return false; }
  bool ConfirmWarning(const String&) override { return false; }
  int32_t ShowErrorMessage(const String& AText) override {
    Errors.push_back(AText);
    return 1;
  }
};

class PictureCommandsTest : public ::testing::Test {
protected:
  PictureCommandsTest() { SetFileDialogService(Dialogs.Get()); }
  // The destructor's body runs before the members are destroyed, so the service is taken out while
  // Dialogs still holds it.
  ~PictureCommandsTest() override { SetFileDialogService(nullptr); }

  // Chooses the seed (copied under its own name) and runs Insert Picture.
  void Insert(const char* ASeed) {
    const std::filesystem::path copy = std::filesystem::temp_directory_path() / ASeed;
    // Overwrites the copy, since an earlier run may have left a file of that name in the temporary
    // directory.
    std::filesystem::copy_file(PictureSeeds / ASeed, copy,
                               std::filesystem::copy_options::overwrite_existing);
    Dialogs->FileName = String(copy.u16string());
    // The scale depends on the caret's column, which comes from the layout. Waiting here keeps the
    // result from depending on how far the layout has got.
    F.Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
    TdxInsertPictureCommand(F.Rich()).Execute();
  }
  // Returns the first picture of the main text, or null if there is none. It does not look into
  // headers, and the result has to be fetched again after an undo.
  TdxInlinePictureRun* Picture() {
    for (int32_t i = 0; i < F.Main()->Runs()->Count(); ++i)
      if (auto* run = dynamic_cast<TdxInlinePictureRun*>(F.Main()->Runs()->GetItem(i)))
        return run;
    return nullptr;
  }
  // The scale that makes a picture of APictureSize (model units) fit the
  // page's text area, a third of it high outside the main text.
  int32_t ExpectedScale(TSize APictureSize, bool AHeader) {
    TdxSection* section = F.Section(0);
    const int32_t width =
        section->Page()->Width() - section->Margins()->Left() - section->Margins()->Right();
    int32_t height =
        section->Page()->Height() - section->Margins()->Top() - section->Margins()->Bottom();
    if (AHeader)
      height /= 3;
    // With an area 900 wide and 1200 high, a picture of 1800 by 600 gives 50 across and 200 down,
    // so the smaller, 50, holds for both directions. The product is taken in 64 bits because a
    // large width times 100 may not fit in 32. Both sides of the picture must be above zero.
    const int32_t sx = int32_t(int64_t(width) * 100 / APictureSize.cx);
    const int32_t sy = int32_t(int64_t(height) * 100 / APictureSize.cy);
    // The 100 keeps a small picture from growing. The lower bound of 1 catches a huge picture
    // whose scale the division cuts to 0, such as 900 * 100 / 100000.
    return std::max(1, std::min({sx, sy, 100}));
  }

  IntfPtr<PictureDialogs> Dialogs{new PictureDialogs};
  BreakFixture F{u"ab"};
};

TEST_F(PictureCommandsTest, TheOpenDialogListsTheSevenPictureFilters) {
  // Dialogs->FileName is still empty here, so the dialog is cancelled after it has noted the
  // filter.
  TdxInsertPictureCommand(F.Rich()).Execute();
  for (const char16_t* description :
       {u"Windows Bitmap", u"JPEG File Interchange Format", u"Portable Network Graphics",
        u"Graphics Interchange Format", u"Tag Image File Format", u"Microsoft Enhanced Metafile",
        u"Windows Metafile"})
    EXPECT_NE(Dialogs->Filter.find(description), String::npos) << ToUtf8(description);
  // Cancelled: nothing happens and nothing is recorded.
  EXPECT_EQ(F.Model()->History()->Count(), 0);
  EXPECT_EQ(Picture(), nullptr);
}

TEST_F(PictureCommandsTest, PicturesAreScaledDownToFitNeverUp) {
  F.Select(1, 1);
  Insert("picture.png");
  ASSERT_NE(Picture(), nullptr);
  EXPECT_EQ(Picture()->ScaleX(), 100);
  EXPECT_EQ(Picture()->ScaleY(), 100);
  EXPECT_EQ(F.Model()->History()->Count(), 1);
  // The picture takes one position, so the caret moves from 1 to 2, just behind it.
  EXPECT_EQ(F.Model()->Selection()->Start(), 2);
  F.Control.Control->Undo();
  EXPECT_EQ(Picture(), nullptr);

  Insert("wide.png");
  ASSERT_NE(Picture(), nullptr);
  const TSize size =
      Picture()->Image()->CalculateImageSizeInModelUnits(*F.Model()->UnitConverter());
  const int32_t expected = ExpectedScale(size, false);
  // Makes sure the file really is too large for the text area; otherwise the checks below would
  // pass without any scaling.
  ASSERT_LT(expected, 100);
  // One percent either way is allowed for rounding on the way from the layout's column to the
  // scale.
  EXPECT_NEAR(Picture()->ScaleX(), expected, 1);
  EXPECT_EQ(Picture()->ScaleY(), Picture()->ScaleX());
  EXPECT_EQ(Picture()->Image()->Uri(), Dialogs->FileName);
}

TEST_F(PictureCommandsTest, TheSimpleViewInsertsAtFullSize) {
  F.Control.Control->SetActiveViewType(TdxRichEditViewType::Simple);
  // The same file is scaled below 100 in the test before this one, so a full 100 here comes from
  // the change of view.
  Insert("wide.png");
  ASSERT_NE(Picture(), nullptr);
  EXPECT_EQ(Picture()->ScaleX(), 100);
}

TEST_F(PictureCommandsTest, InAHeaderATallPictureMayTakeAThirdOfThePage) {
  TdxPieceTable* header = F.EnterHeader();
  F.Model()->Selection()->SetInterval(0, 0);
  Insert("tall.png");
  TdxInlinePictureRun* picture = nullptr;
  // Picture() searches the main text, so the header's runs are searched here.
  for (int32_t i = 0; i < header->Runs()->Count() && !picture; ++i)
    picture = dynamic_cast<TdxInlinePictureRun*>(header->Runs()->GetItem(i));
  ASSERT_NE(picture, nullptr);
  const TSize size = picture->Image()->CalculateImageSizeInModelUnits(*F.Model()->UnitConverter());
  // Passing true divides the text area's height by three, so 1200 counts as 400, while the width
  // stays whole.
  EXPECT_NEAR(picture->ScaleY(), ExpectedScale(size, true), 1);
}

TEST_F(PictureCommandsTest, ABadPictureShowsTheMessageAndChangesNothing) {
  for (const char* seed : {"cut.png", "oversized.png", "not-a-picture.png", "cut.jpg"}) {
    // The dialog object lives through all four files, so without this the second one would already
    // find two messages.
    Dialogs->Errors.clear();
    F.Select(0, 2); // a selection that a good picture would replace
    Insert(seed);
    EXPECT_EQ(F.Text(), u"ab") << seed;
    EXPECT_EQ(Picture(), nullptr) << seed;
    EXPECT_EQ(F.Model()->History()->Count(), 0) << seed;
    // Has to stop the test when it fails, because the next line reads the first message.
    ASSERT_EQ(Dialogs->Errors.size(), 1u) << seed;
    EXPECT_EQ(Dialogs->Errors[0], u"The specified image is not valid.") << seed;
  }
}

} // namespace
} // namespace zendrel
