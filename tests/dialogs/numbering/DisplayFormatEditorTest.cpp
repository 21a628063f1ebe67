// The format editor of the customize list dialogs on a real simple control:
// level placeholders shown as merge fields over the levels' numbers, and
// the control's text read back as a display format.
#include "dialogs/numbering/DisplayFormatEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/framework/SimpleRichEditControl.h"
#include "engine/commands/NumberingListCommands.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "platform/core/StringUtils.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel::test {
namespace {

// Checks both directions of the format editor: a display format put into a simple control as text
// and fields, and the control's content read back as a format. SetUp takes the levels from a
// multi-level list in one control and hands them to a helper that works on a second control. Shown
// flattens the editor's runs into a bracketed string, to set beside what GetDisplayFormatString
// returns. Field code parsing is tested without the fixture, as it needs no control.
class DisplayFormatEditorTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    Document = std::make_unique<TdxRichEditControl>();
    LoadRtf(*Document, "{\\rtf1\\ansi\\pard One\\par}");
    TdxInsertMultiLevelListCommand(Document.get()).Execute();
    Levels = Document->DocumentModel()->AbstractNumberingLists()->Last()->Levels();
    Editor = std::make_unique<TdxSimpleRichEditControl>();
    Helper = std::make_unique<TdxDisplayFormatHelper>(Editor.get(), Levels);
  }
  TdxPieceTable* Main() const { return Editor->DocumentModel()->MainPieceTable(); }
  // What the editor shows: field results in brackets, codes hidden.
  std::string Shown() const {
    std::string result;
    int32_t skipTo = -1;
    // The last run is the closing paragraph mark, which is not part of the format.
    for (int32_t i = 0; i < Main()->Runs()->Count() - 1; ++i) {
      if (i <= skipTo)
        continue;
      bool mark = false;
      // Looks for a field that begins or ends at this run. With "%0:s." the code start gives "["
      // and moves skipTo to the code's end, the result adds "1", its end mark gives "]" and the
      // text run adds ".", which makes "[1].".
      for (int32_t f = 0; f < Main()->Fields()->Count(); ++f) {
        const TdxField* field = Main()->Fields()->GetItem(f);
        if (field->Code().Start() == i) {
          skipTo = field->Code().End();
          result += "[";
          mark = true;
        } else if (field->Result().End() == i) {
          result += "]";
          mark = true;
        }
      }
      if (!mark)
        result += ToUtf8(Main()->GetRunText(i));
    }
    return result;
  }

  // Destroyed last, after the helper and the editor, because Levels points into its document.
  std::unique_ptr<TdxRichEditControl> Document;
  TdxListLevelCollection* Levels = nullptr;
  std::unique_ptr<TdxSimpleRichEditControl> Editor;
  std::unique_ptr<TdxDisplayFormatHelper> Helper;
};

TEST_F(DisplayFormatEditorTest, PlaceholdersShowTheLevelsNumbersAndReadBack) {
  struct TCase {
    const Char* Format;
    const char* Shown;
    const Char* ReadBack;
  };
  const TCase cases[] = {
      {u"%0:s.", "[1].", u"%0:s."},
      {u"%0:s.%1:s.", "[1].[1].", u"%0:s.%1:s."},
      // Without a placeholder the level-0 number comes first.
      {u"Item", "[1]Item", u"%0:sItem"},
      // A file's malformed specifiers and a lone "%" stay text.
      {u"%0:s %9:s%", "[1] %9:s%", u"%0:s %%9:s%%"},
  };
  // One helper serves all cases, so each format must fully replace the one before.
  for (const TCase& c : cases) {
    Helper->SetDisplayFormat(c.Format);
    EXPECT_EQ(Shown(), c.Shown) << ToUtf8(c.Format);
    EXPECT_EQ(Helper->GetDisplayFormatString(), c.ReadBack) << ToUtf8(c.Format);
  }
}

TEST_F(DisplayFormatEditorTest, TypedTextJoinsTheFormatWithPercentDoubled) {
  Helper->SetDisplayFormat(u"%0:s.");
  TdxDocumentModel* model = Editor->DocumentModel();
  // Both ends move within one update, leaving an empty selection at the end of the text, where the
  // next call inserts.
  model->BeginUpdate();
  model->Selection()->SetStart(Main()->DocumentEndLogPosition());
  model->Selection()->SetEnd(Main()->DocumentEndLogPosition());
  model->EndUpdate();
  Editor->SetText(u" 50%");
  EXPECT_EQ(Helper->GetDisplayFormatString(), u"%0:s. 50%%");
}

TEST_F(DisplayFormatEditorTest, ANewNumberFormatShowsAtTheNextUpdate) {
  Helper->SetDisplayFormat(u"%0:s)");
  auto* level = static_cast<TdxListLevel*>(Levels->GetItem(0));
  level->ListLevelProperties()->SetFormat(TdxRichEditNumberingFormat::UpperRoman);
  level->ListLevelProperties()->SetStart(4);
  // Changing the level does not go through the helper, so the shown number is brought up to date
  // by this call; the typed ")" stays.
  Helper->Update();
  EXPECT_EQ(Shown(), "[IV])");
}

TEST(DisplayFormatFieldCodeTest, OnlyAMergeFieldOfALevelNamesIt) {
  struct TCase {
    const Char* Code;
    int32_t Level;
  };
  // Levels run from 0 to 8, so F9 names none. The letter before the digit may be in either case,
  // but the keyword must be in capitals; spaces around the code are ignored.
  const TCase cases[] = {
      {u" MERGEFIELD F3 ", 3}, {u"MERGEFIELD f8", 8}, {u"mergefield F1", -1},
      {u"MERGEFIELD F9", -1},  {u"MERGEFIELD", -1},   {u"PAGE F1", -1},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TdxDisplayFormatHelper::LevelOfFieldCode(c.Code), c.Level) << ToUtf8(c.Code);
}

} // namespace
} // namespace zendrel::test
