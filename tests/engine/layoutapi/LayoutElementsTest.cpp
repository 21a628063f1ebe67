/*
 * Writes the element tree of a laid-out page as indented text and compares it with stored trees,
 * next to direct checks of ranges, bounds and parent lookup. The walk goes from a page to its
 * areas, columns, rows and tables, and a cell leads back to rows and tables, so nesting is
 * followed by recursion. Every element visited appends one line to a shared string, and the depth
 * handed down decides its indent. The order of the walk is part of the expected text: changing it
 * breaks the trees even when the layout is the same.
 */
#include "engine/layoutapi/LayoutElements.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/model/PieceTable.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/layoutapi/LayoutApiTestSupport.h"

namespace zendrel::test {
namespace {

// ---- The element tree as text: type, bounds, range, text ------------------------------

class TElementDumper {
public:
  // Grows with each Element call and is not cleared in between, so one dumper serves one page.
  std::string Result;

  // Appends a single line: two spaces per level, the type name, the bounds, then a range and a
  // text where there are any. The text comes from the caller, because it is read through the
  // concrete box classes and not through the base class taken here.
  void Element(TdxRichEditLayoutElementBase* AElement, int32_t ADepth, const String& AText = {}) {
    const TRect& b = AElement->Bounds();
    Result += std::string(size_t(ADepth) * 2, ' ') + ToUtf8(LayoutTypeName(AElement->Type())) +
              " [" + std::to_string(b.Left) + "," + std::to_string(b.Top) + "," +
              std::to_string(b.Right) + "," + std::to_string(b.Bottom) + "]";
    // The range is optional twice over: an element may lack the interface, or have it and return
    // null. Both leave the parentheses out, as for the Page and LineNumberBox lines of the golden
    // trees.
    if (auto* ranged = dynamic_cast<IdxRichEditRangedLayoutElement*>(AElement))
      if (TdxRichEditFixedRange* range = ranged->GetRange())
        Result += " (" + ToUtf8(range->ToString()) + ")";
    // An empty text prints no quotes, so a box with an empty text looks the same as an element
    // that has no text.
    if (!AText.empty()) {
      std::string text = ToUtf8(AText);
      // A carriage return becomes a backslash and an r, which is how the raw string literals of
      // the goldens spell it. The search resumes at the replaced spot and still ends, since the
      // replacement holds no carriage return. A tab is not escaped and stands in the golden as
      // itself.
      for (size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at))
        text.replace(at, 1, "\\r");
      Result += " \"" + text + "\"";
    }
    Result += "\n";
  }
  // Header and footer come first, then the page areas, the floating objects and the frames,
  // whatever their positions on the page. A missing header or footer is null and gives no line.
  void Page(TdxRichEditLayoutPage* APage) {
    Element(APage, 0);
    if (TdxRichEditLayoutHeader* header = APage->Header())
      Area(header, 1);
    if (TdxRichEditLayoutFooter* footer = APage->Footer())
      Area(footer, 1);
    for (int32_t i = 0; i < APage->PageAreas()->Count(); ++i)
      Area(APage->PageAreas()->GetItem(i), 1);
    // The three collections share one type, which lets a single loop walk them from the back of
    // the page to its front.
    for (auto* objects : {APage->BackgroundFloatingObjects(), APage->FloatingObjects(),
                          APage->ForegroundFloatingObjects()})
      for (int32_t i = 0; i < objects->Count(); ++i)
        FloatingObject(objects->GetItem(i), 1);
    // A frame carries its rows and tables directly, without a column between, so they sit one
    // level below it.
    for (int32_t i = 0; i < APage->Frames()->Count(); ++i) {
      TdxRichEditLayoutFrame* frame = APage->Frames()->GetItem(i);
      Element(frame, 1);
      Rows(frame->Rows(), 2);
      Tables(frame->Tables(), 2);
    }
  }
  // Takes the base class so that headers, footers and main page areas share the same walk. Within
  // a column the rows precede the tables even if a table lies higher: in ATableOfTwoCells the row
  // "After" at top 286 is printed before the table at top 236.
  void Area(TdxRichEditLayoutPageAreaBase* AArea, int32_t ADepth) {
    Element(AArea, ADepth);
    for (int32_t i = 0; i < AArea->Columns()->Count(); ++i) {
      TdxRichEditLayoutColumn* column = AArea->Columns()->GetItem(i);
      Element(column, ADepth + 1);
      Rows(column->Rows(), ADepth + 2);
      Tables(column->Tables(), ADepth + 2);
      for (int32_t j = 0; j < column->LineNumbers()->Count(); ++j)
        Element(column->LineNumbers()->GetItem(j), ADepth + 2,
                column->LineNumbers()->GetItem(j)->Text());
      for (int32_t j = 0; j < column->ParagraphFrames()->Count(); ++j)
        Element(column->ParagraphFrames()->GetItem(j), ADepth + 2);
    }
  }
  // A text box is the one kind of floating object whose content is walked; another kind gives its
  // own line and nothing below it.
  void FloatingObject(TdxRichEditLayoutFloatingObject* AObject, int32_t ADepth) {
    Element(AObject, ADepth);
    if (auto* textBox = dynamic_cast<TdxRichEditLayoutTextBox*>(AObject)) {
      Rows(textBox->Rows(), ADepth + 1);
      Tables(textBox->Tables(), ADepth + 1);
    }
  }
  // Prints a row's numbering mark, then its boxes, then its decorations. The row collections of
  // columns, frames, text boxes and cells all pass through here.
  void Rows(TdxRichEditLayoutRowCollection* ARows, int32_t ADepth) {
    for (int32_t i = 0; i < ARows->Count(); ++i) {
      TdxRichEditLayoutRow* row = ARows->GetItem(i);
      Element(row, ADepth);
      if (TdxRichEditNumberingListMarkBox* mark = row->NumberingListBox())
        Element(mark, ADepth + 1, mark->Text());
      // The separator is printed one level below its mark, not beside it. The cast also covers a
      // row without a mark, since a dynamic_cast of null gives null.
      if (auto* separated =
              dynamic_cast<TdxRichEditNumberingListWithSeparatorBox*>(row->NumberingListBox()))
        if (TdxRichEditPlainTextBox* separator = separated->Separator())
          Element(separator, ADepth + 2, separator->Text());
      for (int32_t j = 0; j < row->Boxes()->Count(); ++j) {
        TdxRichEditBox* box = row->Boxes()->GetItem(j);
        // A box that is not a text box, such as an anchor, gets an empty string and therefore no
        // quotes.
        auto* text = dynamic_cast<TdxRichEditPlainTextBox*>(box);
        Element(box, ADepth + 1, text ? text->Text() : String());
      }
      // Decorations follow all boxes of the row, grouped by kind rather than by position. Comment
      // boxes and error boxes are not printed, so a golden tree cannot show a change in them.
      TdxRichEditRowExtendedBoxes* decorations = row->ExtendedBoxes();
      for (int32_t j = 0; j < decorations->Underlines()->Count(); ++j)
        Element(decorations->Underlines()->GetItem(j), ADepth + 1);
      for (int32_t j = 0; j < decorations->Strikeouts()->Count(); ++j)
        Element(decorations->Strikeouts()->GetItem(j), ADepth + 1);
      for (int32_t j = 0; j < decorations->BookmarkBoxes()->Count(); ++j)
        Element(decorations->BookmarkBoxes()->GetItem(j), ADepth + 1);
      for (int32_t j = 0; j < decorations->HighlightAreas()->Count(); ++j)
        Element(decorations->HighlightAreas()->GetItem(j), ADepth + 1);
    }
  }
  // Calls itself for the tables nested in a cell, one level of calls per level of nesting, which
  // suits the small documents used here. A cell's own rows are printed before its nested tables.
  void Tables(TdxRichEditLayoutTableCollection* ATables, int32_t ADepth) {
    for (int32_t i = 0; i < ATables->Count(); ++i) {
      TdxRichEditLayoutTable* table = ATables->GetItem(i);
      Element(table, ADepth);
      for (int32_t r = 0; r < table->TableRows()->Count(); ++r) {
        TdxRichEditLayoutTableRow* row = table->TableRows()->GetItem(r);
        Element(row, ADepth + 1);
        for (int32_t c = 0; c < row->TableCells()->Count(); ++c) {
          TdxRichEditLayoutTableCell* cell = row->TableCells()->GetItem(c);
          Element(cell, ADepth + 2);
          Rows(cell->Rows(), ADepth + 3);
          Tables(cell->NestedTables(), ADepth + 3);
        }
      }
    }
  }
};

// Starts from a new dumper, so the result holds this page alone.
std::string DumpPage(TdxRichEditLayoutPage* APage) {
  TElementDumper dumper;
  dumper.Page(APage);
  return dumper.Result;
}

// ---- Ranges, borders, bases -----------------------------------------------------------

TEST(LayoutFixedRangeTest, EndIsInclusiveAndRangesTouchingAtEndPlusOneDoNotIntersect) {
  // Start 5 and length 3 cover positions 5, 6 and 7, so the end is 5 + 3 - 1 = 7.
  TdxRichEditFixedRange range(5, 3);
  EXPECT_EQ(range.End(), 7);
  EXPECT_TRUE(range.Contains(5));
  EXPECT_TRUE(range.Contains(7));
  EXPECT_FALSE(range.Contains(8));
  EXPECT_EQ(ToUtf8(range.ToString()), "5, 3");
  // With length 0 the end is 5 + 0 - 1 = 4, one before the start. No position can lie between
  // them, yet the range still has to contain itself when asked as a range.
  TdxRichEditFixedRange empty(5, 0);
  EXPECT_EQ(empty.End(), 4);
  EXPECT_FALSE(empty.Contains(5));
  EXPECT_FALSE(empty.Contains(4));
  EXPECT_TRUE(empty.Contains(empty));
  struct TCase {
    int32_t Start, Length;
    bool Intersects;
  };
  // Against 5 to 7: 6 lies inside, 3 to 5 shares position 5 and 7 to 10 shares position 7. The
  // ranges 8 to 9 and 1 to 4 are direct neighbours and share nothing, which catches a comparison
  // that is off by one at either side.
  for (const TCase& c : {TCase{6, 1, true}, TCase{3, 3, true}, TCase{7, 4, true},
                         TCase{8, 2, false}, TCase{1, 4, false}})
    EXPECT_EQ(range.Intersect(TdxRichEditFixedRange(c.Start, c.Length)), c.Intersects)
        << c.Start << ", " << c.Length;
  const int notARange = 5;
  // Equals receives an untyped pointer, so the type passed with it has to be checked before the
  // pointer is read as a range.
  EXPECT_FALSE(range.Equals(&notARange, typeid(int)));
  // The start is the same and the length differs, so a comparison of starts alone would fail here.
  const TdxRichEditFixedRange longer(5, 4);
  EXPECT_FALSE(range.Equals(&longer, typeid(TdxRichEditFixedRange)));
  const TdxRichEditFixedRange same(5, 3);
  EXPECT_TRUE(range.Equals(&same, typeid(TdxRichEditFixedRange)));
}

// A paragraph of plain text, a second one after it.
const char* const GTwoParagraphs = "\\pard Hello world\\par\\pard Second\\par";

// Reads the calculated bounds before overriding them, then checks that the override reaches
// Bounds() and leaves CalculateBounds() alone. A calculation that returned the cached value would
// give 1, 2, 3, 4 in the last check.
TEST(LayoutElementTest, SetBoundsOverridesTheCacheButNotTheCalculation) {
  LaidOutDocument d(Rtf(GTwoParagraphs));
  TdxRichEditLayoutRow* row =
      d.Page(0)->PageAreas()->GetItem(0)->Columns()->GetItem(0)->Rows()->GetItem(0);
  const TRect calculated = row->CalculateBounds();
  EXPECT_EQ(row->Bounds(), calculated);
  row->SetBounds(TRect{1, 2, 3, 4});
  // The parentheses around the rectangle are needed: the preprocessor would take the commas inside
  // the braces as separators of macro arguments.
  EXPECT_EQ(row->Bounds(), (TRect{1, 2, 3, 4}));
  EXPECT_EQ(static_cast<IdxRichEditLayoutElement*>(row)->CalculateBounds(), calculated);
}

// Climbs from a row to its page area and its page by class and by interface, and pins down what
// does not match on the way.
TEST(LayoutElementTest, ParentByTypeMatchesTheExactClassOnlyAndNeverTheElementItself) {
  LaidOutDocument d(Rtf(GTwoParagraphs));
  TdxRichEditLayoutPage* page = d.Page(0);
  TdxRichEditLayoutColumn* column = page->PageAreas()->GetItem(0)->Columns()->GetItem(0);
  TdxRichEditLayoutRow* row = column->Rows()->GetItem(0);
  EXPECT_EQ(row->GetParentByType<TdxRichEditLayoutPageArea>(), page->PageAreas()->GetItem(0));
  // The page area found just before derives from this base class, so a match by inheritance would
  // return it instead of null.
  EXPECT_EQ(row->GetParentByType<TdxRichEditLayoutPageAreaBase>(), nullptr);
  EXPECT_EQ(row->GetParentByType<TdxRichEditLayoutRow>(), nullptr);
  EXPECT_EQ(row->GetParentByType<TdxRichEditLayoutPage>(), page);
  // A lookup by interface does match whatever implements it. The cast turns the page area into the
  // same interface pointer, which may differ in address from the object itself.
  EXPECT_EQ(row->GetParentByIntf<IdxPieceTableContainer>(),
            static_cast<IdxPieceTableContainer*>(page->PageAreas()->GetItem(0)));
  // The page is the root of the tree; its null parent is what ends a climb.
  EXPECT_EQ(page->GetParent(), nullptr);
}

// Small documents at 96 dpi over the fake fonts: one golden tree each, of
// the first page. (A paragraph mark's text is its control character, shown
// as nothing by the dump.)
struct TTreeGolden {
  // Printed with a failed comparison, to tell which document it was.
  const char* Name;
  // The RTF between the prologue and the closing brace that Rtf() adds.
  const char* Body;
  // Has to equal the dump character for character, including the line break after the last
  // element.
  const char* Tree;
};

// Ranges count paragraph and cell marks as positions. In TwoParagraphs the rows take 5 + 1 + 5 + 1
// = 12 and 6 + 1 = 7, so the column is (0, 19). In ACellMergedOverThreeRows the first cell reaches
// down to 386 over three rows, and the continuing cells are not listed; their marks still take
// positions 4 and 7, so the second table row starts at 5 and the third at 8. Header and footer
// ranges start at 0 again.
const TTreeGolden GTreeGoldens[] = {
    {"TwoParagraphs", GTwoParagraphs,
     R"(Page [0,0,2550,3300]
  PageArea [354,236,2373,3064] (0, 19)
    Column [354,236,2373,3064] (0, 19)
      Row [354,236,2373,286] (0, 12)
        PlainTextBox [354,236,484,286] (0, 5) "Hello"
        SpaceBox [484,236,496,286] (5, 1) " "
        PlainTextBox [496,236,621,286] (6, 5) "world"
        ParagraphMarkBox [621,236,637,286] (11, 1) "\r"
      Row [354,286,2373,336] (12, 7)
        PlainTextBox [354,286,509,336] (12, 6) "Second"
        ParagraphMarkBox [509,286,525,336] (18, 1) "\r"
)"},
    {"ATableOfTwoCells",
     "\\trowd\\cellx2000\\cellx4000\\pard\\intbl A\\cell B\\cell\\row\\pard After\\par",
     R"(Page [0,0,2550,3300]
  PageArea [354,236,2373,3064] (0, 10)
    Column [354,236,2373,3064] (0, 10)
      Row [354,286,2373,336] (4, 6)
        PlainTextBox [354,286,484,336] (4, 5) "After"
        ParagraphMarkBox [484,286,500,336] (9, 1) "\r"
      Table [354,236,1186,286] (0, 4)
        TableRow [354,236,1186,286] (0, 4)
          TableCell [354,236,770,286] (0, 2)
            Row [354,236,770,286] (0, 2)
              PlainTextBox [354,236,384,286] (0, 1) "A"
              ParagraphMarkBox [384,236,400,286] (1, 1) "\r"
          TableCell [770,236,1186,286] (2, 2)
            Row [770,236,1186,286] (2, 2)
              PlainTextBox [770,236,800,286] (2, 1) "B"
              ParagraphMarkBox [800,236,816,286] (3, 1) "\r"
)"},
    {"AHeaderAndAFooter", "{\\header \\pard Head\\par}{\\footer \\pard Foot\\par}\\pard Body\\par",
     R"(Page [0,0,2550,3300]
  Header [354,147,2373,197] (0, 5)
    Column [354,147,2373,197] (0, 5)
      Row [354,147,2373,197] (0, 5)
        PlainTextBox [354,147,459,197] (0, 4) "Head"
        ParagraphMarkBox [459,147,475,197] (4, 1) "\r"
  Footer [354,3103,2373,3153] (0, 5)
    Column [354,3103,2373,3153] (0, 5)
      Row [354,3103,2373,3153] (0, 5)
        PlainTextBox [354,3103,459,3153] (0, 4) "Foot"
        ParagraphMarkBox [459,3103,475,3153] (4, 1) "\r"
  PageArea [354,236,2373,3064] (0, 5)
    Column [354,236,2373,3064] (0, 5)
      Row [354,236,2373,286] (0, 5)
        PlainTextBox [354,236,459,286] (0, 4) "Body"
        ParagraphMarkBox [459,236,475,286] (4, 1) "\r"
)"},
    {"LineNumbers", "\\linemod1\\linex360\\pard One\\par\\pard Two\\par",
     R"(Page [0,0,2550,3300]
  PageArea [354,236,2373,3064] (0, 8)
    Column [354,236,2373,3064] (0, 8)
      Row [354,236,2373,286] (0, 4)
        PlainTextBox [354,236,434,286] (0, 3) "One"
        ParagraphMarkBox [434,236,450,286] (3, 1) "\r"
      Row [354,286,2373,336] (4, 4)
        PlainTextBox [354,286,434,336] (4, 3) "Two"
        ParagraphMarkBox [434,286,450,336] (7, 1) "\r"
      LineNumberBox [254,236,279,286] "1"
      LineNumberBox [254,286,279,336] "2"
)"},
    {"AnUnderlineAndAStrikeout", "\\pard {\\ul Under} {\\strike Strike}\\par",
     R"(Page [0,0,2550,3300]
  PageArea [354,236,2373,3064] (0, 13)
    Column [354,236,2373,3064] (0, 13)
      Row [354,236,2373,286] (0, 13)
        PlainTextBox [354,236,484,286] (0, 5) "Under"
        SpaceBox [484,236,496,286] (5, 1) " "
        PlainTextBox [496,236,651,286] (6, 6) "Strike"
        ParagraphMarkBox [651,236,667,286] (12, 1) "\r"
        UnderlineBox [354,278,484,283] (0, 5)
        StrikeoutBox [496,263,651,263] (6, 6)
)"},
    {"ABookmark", "\\pard Before{\\*\\bkmkstart m}Mark{\\*\\bkmkend m}\\par",
     R"(Page [0,0,2550,3300]
  PageArea [354,236,2373,3064] (0, 11)
    Column [354,236,2373,3064] (0, 11)
      Row [354,236,2373,286] (0, 11)
        PlainTextBox [354,236,614,286] (0, 10) "BeforeMark"
        ParagraphMarkBox [614,236,630,286] (10, 1) "\r"
)"},
    {"ANumberedParagraph",
     "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat1\\levelfollow0{"
     "\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid1}}{\\*"
     "\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\\pard\\ls1\\ilvl0 "
     "Item\\par",
     R"(Page [0,0,2550,3300]
  PageArea [354,236,2373,3064] (0, 5)
    Column [354,236,2373,3064] (0, 5)
      Row [354,236,2373,286] (0, 5)
        NumberingListWithSeparatorBox [354,236,504,286] "1."
          TabSpaceBox [0,236,109,286] (0, 1) "	"
        PlainTextBox [504,236,609,286] (0, 4) "Item"
        ParagraphMarkBox [609,236,625,286] (4, 1) "\r"
)"},
    {"ANestedTable",
     "\\trowd\\cellx4000\\pard\\intbl Outer\\par\\pard\\intbl\\itap2 "
     "Inner\\nestcell{\\*\\nesttableprops\\trowd\\cellx2000\\nestrow}"
     "\\pard\\intbl\\itap1\\cell\\row\\pard After\\par",
     R"(Page [0,0,2550,3300]
  PageArea [354,236,2373,3064] (0, 19)
    Column [354,236,2373,3064] (0, 19)
      Row [354,336,2373,386] (13, 6)
        PlainTextBox [354,336,484,386] (13, 5) "After"
        ParagraphMarkBox [484,336,500,386] (18, 1) "\r"
      Table [354,236,1187,336] (0, 13)
        TableRow [354,236,1187,336] (0, 13)
          TableCell [354,236,1187,336] (0, 13)
            Row [354,236,1187,286] (0, 6)
              PlainTextBox [354,236,484,286] (0, 5) "Outer"
              ParagraphMarkBox [484,236,500,286] (5, 1) "\r"
            Row [354,336,1187,336] (12, 1)
              ParagraphMarkBox [354,336,370,386] (12, 1) "\r"
            Table [354,286,770,336] (6, 6)
              TableRow [354,286,770,336] (6, 6)
                TableCell [354,286,770,336] (6, 6)
                  Row [354,286,770,336] (6, 6)
                    PlainTextBox [354,286,484,336] (6, 5) "Inner"
                    ParagraphMarkBox [484,286,500,336] (11, 1) "\r"
)"},
    {"ACellMergedOverThreeRows",
     "\\trowd\\clvmgf\\cellx2000\\cellx4000\\pard\\intbl A\\cell "
     "B\\cell\\row\\trowd\\clvmrg\\cellx2000\\cellx4000\\pard\\intbl\\cell "
     "C\\cell\\row\\trowd\\clvmrg\\cellx2000\\cellx4000\\pard\\intbl\\cell D\\cell\\row\\pard "
     "After\\par",
     R"(Page [0,0,2550,3300]
  PageArea [354,236,2373,3064] (0, 16)
    Column [354,236,2373,3064] (0, 16)
      Row [354,386,2373,436] (10, 6)
        PlainTextBox [354,386,484,436] (10, 5) "After"
        ParagraphMarkBox [484,386,500,436] (15, 1) "\r"
      Table [354,236,1186,386] (0, 10)
        TableRow [354,236,1186,286] (0, 4)
          TableCell [354,236,770,386] (0, 2)
            Row [354,236,770,286] (0, 2)
              PlainTextBox [354,236,384,286] (0, 1) "A"
              ParagraphMarkBox [384,236,400,286] (1, 1) "\r"
          TableCell [770,236,1186,286] (2, 2)
            Row [770,236,1186,286] (2, 2)
              PlainTextBox [770,236,800,286] (2, 1) "B"
              ParagraphMarkBox [800,236,816,286] (3, 1) "\r"
        TableRow [354,286,1186,336] (5, 2)
          TableCell [770,286,1186,336] (5, 2)
            Row [770,286,1186,336] (5, 2)
              PlainTextBox [770,286,800,336] (5, 1) "C"
              ParagraphMarkBox [800,286,816,336] (6, 1) "\r"
        TableRow [354,336,1186,386] (8, 2)
          TableCell [770,336,1186,386] (8, 2)
            Row [770,336,1186,386] (8, 2)
              PlainTextBox [770,336,800,386] (8, 1) "D"
              ParagraphMarkBox [800,336,816,386] (9, 1) "\r"
)"},
};

// Lays out each document afresh and compares its first page. A mismatch does not stop the loop, so
// one run reports every tree that differs.
TEST(LayoutElementTreeTest, SmallDocumentsGiveTheirGoldenTrees) {
  for (const TTreeGolden& c : GTreeGoldens) {
    LaidOutDocument d(Rtf(c.Body));
    EXPECT_EQ(DumpPage(d.Page(0)), c.Tree) << c.Name;
  }
}

} // namespace
} // namespace zendrel::test
