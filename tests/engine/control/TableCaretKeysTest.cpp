// The caret keys in and around a table, pressed through the keyboard
// controller of a real inner control over a laid out document: a paragraph,
// a 3 x 3 table with "ab cd" in every cell and a paragraph after it. Each
// case clicks a place, presses its keys and reads the selection a user sees:
// every selected range, from its start to its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/control/keyboard/KeyboardController.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/tables/Table.h"
#include "platform/desktop/Keyboard.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

struct TKey {
  uint16_t Code;
  TShiftState Shift;
};

const TShiftState Shift{TShiftStateItem::Shift};
const TShiftState Ctrl{TShiftStateItem::Ctrl};
const TKey Left{37, {}};
const TKey Right{39, {}};
const TKey Up{38, {}};
const TKey Down{40, {}};
const TKey Home{36, {}};
const TKey End{35, {}};
const TKey ShiftLeft{37, Shift};
const TKey ShiftRight{39, Shift};
const TKey ShiftUp{38, Shift};
const TKey ShiftDown{40, Shift};
const TKey CtrlLeft{37, Ctrl};
const TKey CtrlRight{39, Ctrl};

// A place: "before+6" in the paragraph before the table, "r1c2+3" in row 1,
// cell 2, "after+0" in the paragraph after it; the number is the offset
// from the paragraph's start.
struct TableCaretKeysFixture {
  TableCaretKeysFixture() {
    TdxPieceTable* main = Main();
    test::FillCommandTableFixture(Model(), u"before|after");
    Model()->BeginUpdate();
    Table = main->InsertTable(ParagraphStart(1), 3, 3, 1440);
    Table->ForEachCell([&](TdxTableCell* ACell) {
      main->InsertText(ParagraphStart(ACell->StartParagraphIndex()), u"ab cd", false);
    });
    Model()->EndUpdate();
    Model()->History()->Clear();
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  int32_t ParagraphStart(int32_t AIndex) const {
    return Main()->Paragraphs()->GetItem(AIndex)->LogPosition();
  }
  int32_t CellStart(int32_t ARow, int32_t ACell) const {
    return ParagraphStart(Table->Rows()[ARow]->Cells()[ACell]->StartParagraphIndex());
  }
  // The place of a log position, and the log position of a place.
  std::string Name(int32_t ALogPosition) const {
    const int32_t afterStart = ParagraphStart(Main()->Paragraphs()->Count() - 1);
    if (ALogPosition >= afterStart)
      return "after+" + std::to_string(ALogPosition - afterStart);
    for (int32_t row = 2; row >= 0; --row)
      for (int32_t cell = 2; cell >= 0; --cell)
        if (ALogPosition >= CellStart(row, cell))
          return "r" + std::to_string(row) + "c" + std::to_string(cell) + "+" +
                 std::to_string(ALogPosition - CellStart(row, cell));
    return "before+" + std::to_string(ALogPosition);
  }
  int32_t At(const std::string& APlace) const {
    const size_t plus = APlace.find('+');
    const int32_t offset = std::stoi(APlace.substr(plus + 1));
    if (APlace.starts_with("before"))
      return offset;
    if (APlace.starts_with("after"))
      return ParagraphStart(Main()->Paragraphs()->Count() - 1) + offset;
    return CellStart(APlace[1] - '0', APlace[3] - '0') + offset;
  }
  // A click at the place: the caret there, a table selection starting there.
  void Click(int32_t ALogPosition) {
    Model()->BeginUpdate();
    TdxSelection* selection = Model()->Selection();
    selection->ClearMultiSelection(0);
    selection->SetStart(ALogPosition);
    selection->SetEnd(ALogPosition);
    selection->SetStartCell(ALogPosition);
    Model()->EndUpdate();
  }
  void Press(const TKey& AKey) {
    TdxRichEditKeyboardController* keyboard = Control.Control->KeyboardController();
    uint16_t code = AKey.Code;
    keyboard->KeyDown(code, AKey.Shift);
    keyboard->KeyUp(code, AKey.Shift);
  }
  // The selected ranges as "start..end", one a selection item.
  std::string Selected() const {
    TdxSelectionItems* items = Model()->Selection()->Items();
    std::string result;
    for (int32_t i = 0; i < items->Count(); ++i)
      result +=
          (i ? " " : "") + Name(items->GetItem(i)->Start()) + ".." + Name(items->GetItem(i)->End());
    return result;
  }

  test::HeadlessControl Control;
  TdxTable* Table = nullptr;
};

TEST(TableCaretKeysTest, KeysMoveAndExtendAcrossCellBorders) {
  struct TCase {
    const char* Name;
    std::string Clicked;
    std::vector<TKey> Keys;
    std::string Selected;
  };
  const TCase cases[] = {
      {"Left at a cell's start", "r1c1+0", {Left}, "r1c0+5..r1c0+5"},
      {"Left at a row's first cell", "r1c0+0", {Left}, "r0c2+5..r0c2+5"},
      {"Left at the first cell", "r0c0+0", {Left}, "before+6..before+6"},
      {"Left at the end of a cell's text", "r0c1+5", {Left}, "r0c1+4..r0c1+4"},
      {"Left at the end of the paragraph before", "before+6", {Left}, "before+5..before+5"},
      {"Left after the table", "after+0", {Left}, "r2c2+5..r2c2+5"},
      {"Left three times over a cell border", "r0c1+1", {Left, Left, Left}, "r0c0+4..r0c0+4"},
      // The caret's column is taken where Left put it, at the end of the
      // cell before.
      {"Left at a cell's start, then Up", "r1c1+0", {Left, Up}, "r0c0+5..r0c0+5"},
      {"Right at the end of a cell", "r0c0+5", {Right}, "r0c1+0..r0c1+0"},
      {"Right at the end of a row", "r0c2+5", {Right}, "r1c0+0..r1c0+0"},
      {"Right at the end of the last cell", "r2c2+5", {Right}, "after+0..after+0"},
      {"Right at the end of the paragraph before", "before+6", {Right}, "r0c0+0..r0c0+0"},
      {"Up to the cell above", "r1c1+2", {Up}, "r0c1+2..r0c1+2"},
      {"Down to the cell below", "r1c1+2", {Down}, "r2c1+2..r2c1+2"},
      {"Up from the first row", "r0c0+2", {Up}, "before+2..before+2"},
      {"Down from the last row", "r2c0+2", {Down}, "after+2..after+2"},
      {"Home in a cell", "r1c1+3", {Home}, "r1c1+0..r1c1+0"},
      {"End in a cell", "r1c1+1", {End}, "r1c1+5..r1c1+5"},
      {"Ctrl+Right twice into the next cell", "r0c0+3", {CtrlRight, CtrlRight}, "r0c1+0..r0c1+0"},
      {"Ctrl+Left twice into the cell before", "r0c1+0", {CtrlLeft, CtrlLeft}, "r0c0+3..r0c0+3"},
      {"Shift+Left in a cell", "r1c1+2", {ShiftLeft}, "r1c1+2..r1c1+1"},
      {"Shift+Left at a cell's start takes both cells", "r0c1+0", {ShiftLeft}, "r0c2+0..r0c0+0"},
      {"Shift+Left at the end of a cell's text", "r0c1+5", {ShiftLeft}, "r0c1+5..r0c1+4"},
      {"Shift+Left at the first cell", "r0c0+0", {ShiftLeft}, "r0c0+0..before+6"},
      {"Shift+Left after the table", "after+0", {ShiftLeft}, "after+0..r2c0+0"},
      {"Shift+Right at a cell's end takes it", "r0c0+5", {ShiftRight}, "r0c0+0..r0c1+0"},
      {"Shift+Right on into the next cell", "r0c0+5", {ShiftRight, ShiftRight}, "r0c0+0..r0c2+0"},
      {"Shift+Down takes the cells below", "r0c1+1", {ShiftDown}, "r0c1+0..r0c2+0 r1c1+0..r1c2+0"},
      {"Shift+Up out of the table takes the row", "r0c0+0", {ShiftUp}, "r1c0+0..before+0"},
      // The end back in the cell before no longer covers it: the start
      // cell stays selected. Twice: the block keeps its columns and takes
      // the row above.
      {"Shift+Left and back", "r0c1+0", {ShiftLeft, ShiftRight}, "r0c2+0..r0c1+0"},
      {"Shift+Left twice", "r1c1+0", {ShiftLeft, ShiftLeft}, "r1c2+0..r1c0+0 r0c2+0..r0c0+0"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TableCaretKeysFixture f;
    f.Click(f.At(c.Clicked));
    for (const TKey& key : c.Keys)
      f.Press(key);
    EXPECT_EQ(f.Selected(), c.Selected);
  }
}

} // namespace
} // namespace zendrel
