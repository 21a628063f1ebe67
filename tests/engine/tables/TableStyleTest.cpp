/*
 * Checks how table styles and table cell styles resolve, copy, replace and delete their
 * formatting, with documents built through TTableStyleDocument inside each test. Values are read
 * in two ways: a merge returns a combined result, while a lookup by option mask returns the very
 * properties object that decides, so those checks compare pointers. Both search the conditional
 * areas, the style's own values and the parent chain, in an order the tests pin down. Tests that
 * copy use a source and a target document and make the two differ first, so that a copy doing
 * nothing would fail. Where an operation must leave no trace, the count of undo items is compared
 * before and after.
 */
#include "engine/tables/TableStyle.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/formatting/Borders.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/tables/MergedTableProperties.h"
#include "engine/tables/TableFloatingPosition.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableStyleIndexHistoryItems.h"
#include "engine/tables/TableStyleSupport.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/tables/TableStyleTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;
using TChar = TdxRichEditUsedCharacterFormattingOption;

// The low four bits of a table's UseValue. They are expected on both built-in table styles,
// whatever their borders.
constexpr int32_t AllMargins = 0xF;

// One expected row, shared by the table styles and the cell styles below. Rows are matched to
// styles by index, so their order must follow the order in which the document creates its built-in
// styles.
struct TBuiltInStyle {
  const char16_t* Name;
  // Null for a style at the root of its chain.
  const char16_t* Parent;
  bool TopAndBottomSet; // "Normal Table" sets them to 0 model units
  // True when all six borders are single lines of 10 twips, false when they are Nil with width 0.
  // For cell styles it also decides whether the margins are looked at.
  bool Borders;
};

// The built-in table styles carry their formatting in their table
// properties, the built-in cell styles in their cell properties.
TEST(TableStyleTest, BuiltInStylesCarryTheirMarginsAndBorders) {
  TTableStyleDocument doc;
  // Expected sizes go through the document's own conversion, so the checks hold whatever model
  // unit the document works in.
  const int32_t margin = doc.TwipsToModel(108);
  const int32_t border = doc.TwipsToModel(10);
  // Left and right are the same for the styles checked here. Only the type tells a top margin that
  // is set to 0 from one that is not set; the bottom value is 0 in both cases, so it is compared
  // without a condition.
  auto checkMargins = [&](const TdxCellMargins* AMargins, bool ATopAndBottom) {
    EXPECT_EQ(AMargins->Left()->Value(), margin);
    EXPECT_EQ(AMargins->Right()->Value(), margin);
    EXPECT_EQ(AMargins->Left()->Type(), TdxWidthUnitType::ModelUnits);
    EXPECT_EQ(AMargins->Top()->Type(),
              ATopAndBottom ? TdxWidthUnitType::ModelUnits : TdxWidthUnitType::Nil);
    EXPECT_EQ(AMargins->Bottom()->Value(), 0);
  };
  // Covers the four outer sides and the two inside borders. The diagonal borders that cells also
  // have are not part of this base type's check.
  auto checkBorders = [&](const TdxBordersBase* ABorders, bool AExpected) {
    for (TdxBorderBase* side :
         {ABorders->LeftBorder(), ABorders->RightBorder(), ABorders->TopBorder(),
          ABorders->BottomBorder(), ABorders->InsideHorizontalBorder(),
          ABorders->InsideVerticalBorder()}) {
      EXPECT_EQ(side->Style(), AExpected ? TdxBorderLineStyle::Single : TdxBorderLineStyle::Nil);
      EXPECT_EQ(side->Width(), AExpected ? border : 0);
    }
  };

  const TBuiltInStyle tableStyles[] = {{u"Normal Table", nullptr, true, false},
                                       {u"Table Simple 1", u"Normal Table", false, true}};
  // An assertion that stops the test, because the loop below indexes styles 0 and 1 and would
  // otherwise reach past the end of a shorter list.
  ASSERT_EQ(doc.TableStyles()->Count(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    const TBuiltInStyle& c = tableStyles[i];
    TdxTableStyle* style = doc.TableStyle(i);
    SCOPED_TRACE(testing::Message() << i);
    EXPECT_EQ(style->StyleName(), c.Name);
    // A root style has no parent, so the pointer is tested before its name is read.
    EXPECT_EQ(style->Parent() ? style->Parent()->StyleName() : String(), c.Parent ? c.Parent : u"");
    TdxTableProperties* properties = style->TableProperties();
    checkMargins(properties->CellMargins(), c.TopAndBottomSet);
    checkBorders(properties->Borders(), c.Borders);
    // The whole flag word is compared, so a flag too many fails as well as one too few. All four
    // margin flags are expected on both styles, even on "Table Simple 1", whose top margin has the
    // type Nil: a flag says that the style decides the value, not that the value is a size.
    EXPECT_EQ(properties->UseValue(), AllMargins | (c.Borders ? 0x7E000 : 0));
  }

  const TBuiltInStyle cellStyles[] = {{u"Normal Table Cell", nullptr, false, false},
                                      {u"Table Cell Simple 1", u"Normal Table Cell", false, true}};
  ASSERT_EQ(doc.CellStyles()->Count(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    const TBuiltInStyle& c = cellStyles[i];
    TdxTableCellStyle* style = doc.CellStyles()->GetItem(i);
    SCOPED_TRACE(testing::Message() << i);
    EXPECT_EQ(style->StyleName(), c.Name);
    EXPECT_EQ(style->Parent() ? style->Parent()->StyleName() : String(), c.Parent ? c.Parent : u"");
    TdxTableCellProperties* properties = style->TableCellProperties();
    // "Normal Table Cell" has no use flag at all, as the check of UseValue below shows, so its
    // margins carry no formatting worth comparing.
    if (c.Borders)
      checkMargins(properties->CellMargins(), false);
    checkBorders(properties->Borders(), c.Borders);
    EXPECT_EQ(properties->UseValue(), c.Borders ? 0xF0 | 0x3F000 : 0);
  }
  // Building the defaults records nothing.
  EXPECT_EQ(doc.History()->Count(), 0);

  // The lookup returns an index into the style list, and -1 once the style has been deleted.
  // Callers therefore have to test the result before they use it as an index.
  EXPECT_EQ(doc.TableStyles()->GetTableSimpleStyle(), 1);
  doc.TableStyles()->Delete(doc.TableStyle(1));
  EXPECT_EQ(doc.TableStyles()->GetTableSimpleStyle(), -1);
}

// The built-in styles' borders and margins are set up as each holder's own
// init (a batch over the style and the width, or the unit and the value)
// would set it: the same cache items and indexes, also for a holder that
// starts on another value or in a batch of its own. Two documents made
// alike: the set-up in one, each holder's init in the other.
TEST(TableStyleTest, BuiltInBordersAndMarginsAreWhatEachHoldersOwnInitWrites) {
  using TBefore = std::function<void(TdxTableProperties&)>;
  // Before puts the new style's properties into a starting state, and it runs ahead of both ways
  // of setting them up. InBatch is a position in the list that the holders lambda returns: 5 is
  // the inside vertical border and 0 the left border.
  const struct {
    const char* Name;
    TBefore Before;
    int32_t InBatch; // the holder (of the ten below) in a batch meanwhile, or -1
  } cases[] = {
      {"new holders", [](TdxTableProperties&) {}, -1},
      {"a border on another value",
       [](TdxTableProperties& AProperties) {
         // The set-up writes style and width but not colour, so this colour has to survive it. A
         // shortcut that gave all borders one ready-made item would lose the colour and end on
         // another index.
         AProperties.Borders()->TopBorder()->SetColor(0xFF112233);
       },
       -1},
      {"the first border on another value",
       [](TdxTableProperties& AProperties) { AProperties.Borders()->LeftBorder()->SetWidth(3); },
       -1},
      {"a margin on another value",
       [](TdxTableProperties& AProperties) {
         // Both starting values are replaced later, the right one by the 108 twips margin and the
         // bottom one by 0. The set-up thus has to cope with margins that do not start on the same
         // item as their neighbours.
         AProperties.CellMargins()->Right()->SetValue(5);
         AProperties.CellMargins()->Bottom()->SetValue(6);
       },
       -1},
      {"a border in a batch", [](TdxTableProperties&) {}, 5},
      {"the first border in a batch", [](TdxTableProperties&) {}, 0},
  };
  // The order matters to the code below: positions 0 to 5 are borders and 6 to 9 are margins, with
  // left and right ahead of top and bottom. The casts, the choice of margin value and InBatch all
  // count on it.
  const auto holders = [](TdxTableProperties& AProperties) {
    TdxTableBorders* b = AProperties.Borders();
    TdxCellMargins* m = AProperties.CellMargins();
    return std::vector<TdxUndoableIndexBasedObjectBase*>{b->LeftBorder(),
                                                         b->RightBorder(),
                                                         b->TopBorder(),
                                                         b->BottomBorder(),
                                                         b->InsideHorizontalBorder(),
                                                         b->InsideVerticalBorder(),
                                                         m->Left(),
                                                         m->Right(),
                                                         m->Top(),
                                                         m->Bottom()};
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Builds a fresh document, applies one of the two ways and returns everything that could tell
    // them apart. Both calls take the same steps up to the set-up, so cache indexes from two
    // separate documents can be compared directly.
    const auto run = [&](bool ASetUp) {
      TTableStyleDocument doc;
      TdxTableStyle* style = doc.TableStyle(doc.AddTableStyle(u"Own"));
      TdxTableProperties& properties = *style->TableProperties();
      c.Before(properties);
      // The vector is a temporary, but the holder it points to belongs to the style's properties
      // and outlives it. The batch is opened after Before has run, so the starting state is
      // already in place and only the set-up falls inside the batch.
      TdxUndoableIndexBasedObjectBase* bracketed =
          c.InBatch >= 0 ? holders(properties)[size_t(c.InBatch)] : nullptr;
      if (bracketed)
        bracketed->BeginUpdate();
      const int32_t border = doc.TwipsToModel(10);
      const int32_t margin = doc.TwipsToModel(108);
      // The true branch is the set-up under test; the false branch spells out the same result
      // holder by holder and serves as the reference.
      if (ASetUp) {
        InitDefaultStyleBorders(*properties.Borders());
        InitDefaultStyleMargins(*properties.CellMargins(), true);
      } else {
        std::vector<TdxUndoableIndexBasedObjectBase*> all = holders(properties);
        for (size_t i = 0; i < 6; ++i) {
          // The cast has no run-time check. It is valid because the first six holders are borders;
          // the loop over 6 to 9 relies on the rest being margins in the same way.
          auto* side = static_cast<TdxBorderBase*>(all[i]);
          // Style and width are written inside one init bracket, so that the border takes a single
          // new value. Without it the style alone could become a cache item of its own, and the
          // cache counts compared below would differ.
          side->BeginInit();
          side->SetStyle(TdxBorderLineStyle::Single);
          side->SetWidth(border);
          side->EndInit();
        }
        for (size_t i = 6; i < 10; ++i) {
          auto* unit = static_cast<TdxMarginUnitBase*>(all[i]);
          unit->BeginInit();
          unit->SetType(TdxWidthUnitType::ModelUnits);
          // Positions 6 and 7, left and right, get the 108 twips margin; 8 and 9, top and bottom,
          // get 0. The type is still set to model units for those two, which matches the argument
          // true passed to InitDefaultStyleMargins.
          unit->SetValue(i < 8 ? margin : 0);
          unit->EndInit();
        }
      }
      // The outer batch has to be closed before the state is read, since the comparison is about
      // what the batch leaves behind.
      if (bracketed)
        bracketed->EndUpdate();
      // Ten holder indexes, then one count for each cache, then the number of undo items. The
      // counts catch an intermediate item left in a cache even where the final values agree, and
      // the last entry catches a difference in what can be undone.
      std::vector<int32_t> state;
      for (TdxUndoableIndexBasedObjectBase* holder : holders(properties))
        state.push_back(holder->Index());
      for (const TdxUniqueItemsCacheBase* cache : DocumentCacheOf(doc.Model.get()).Caches())
        state.push_back(cache->Count());
      state.push_back(doc.History()->Count());
      return state;
    };
    EXPECT_EQ(run(true), run(false));
  }
}

// Bold from the first row and the size from the first column combine in
// the corner cell; the colour falls through both areas to the style's own
// values, and what the style leaves open to its parent.
TEST(TableStyleTest, AreasOfTheCornerCellCombineInAreaOrder) {
  TTableStyleDocument doc;
  TdxTableStyle* parent = doc.TableStyle(doc.AddTableStyle(u"Parent"));
  TdxTableStyle* style = doc.TableStyle(doc.AddTableStyle(u"Child", parent));
  doc.Area(style, TArea::FirstRow)->CharacterProperties()->SetFontBold(true);
  doc.Area(style, TArea::FirstColumn)->CharacterProperties()->SetDoubleFontSize(40);
  // Sets a value that competes with the first row's bold. Without it the bold check below would
  // pass whichever of the two areas came first.
  doc.Area(style, TArea::FirstColumn)->CharacterProperties()->SetFontBold(false);
  style->CharacterProperties()->SetForeColor(0xFF112233);
  style->CharacterProperties()->SetDoubleFontSize(20);
  parent->CharacterProperties()->SetFontItalic(true);
  // Loses to the child's own colour 0xFF112233. Italic is set on the parent alone and so has to
  // come through.
  parent->CharacterProperties()->SetForeColor(0xFF445566);

  // Traced through: bold is true from the first row although the first column says false, the size
  // is 40 from the first column rather than the style's 20, the colour is the style's own, and
  // italic comes from the parent.
  auto merged = style->GetMergedCharacterProperties(TRow::FirstRow, TColumn::FirstColumn);
  EXPECT_TRUE(merged->Info()->FontBold());
  EXPECT_EQ(merged->Info()->DoubleFontSize(), 40);
  EXPECT_EQ(merged->Info()->ForeColor(), 0xFF112233u);
  EXPECT_TRUE(merged->Info()->FontItalic());
  // A normal cell sees none of the areas.
  auto normal = style->GetMergedCharacterProperties();
  EXPECT_FALSE(normal->Info()->FontBold());
  EXPECT_EQ(normal->Info()->DoubleFontSize(), 20);

  // The lookup by mask names the object that decides.
  EXPECT_EQ(style->GetCharacterProperties(CharacterOption(TChar::UseFontBold), TRow::FirstRow,
                                          TColumn::FirstColumn),
            doc.Area(style, TArea::FirstRow)->CharacterProperties());
  EXPECT_EQ(style->GetCharacterProperties(CharacterOption(TChar::UseFontItalic), TRow::FirstRow,
                                          TColumn::FirstColumn),
            parent->CharacterProperties());
  // Only areas that exist are reported. The cell is also the top left corner, but neither style
  // has a TopLeftCell area here, so that one is absent from the set.
  EXPECT_EQ(style->GetConditionalPropertiesMask(TRow::FirstRow, TColumn::FirstColumn),
            (TdxRichEditConditionalTableStyleFormattingTypes{TArea::FirstRow, TArea::FirstColumn}));
}

// The corner area beats the row area; a corner the style lacks is found in
// its parent before the style's own row area.
TEST(TableStyleTest, TheCornerBeatsTheFirstRowUpTheChain) {
  TTableStyleDocument doc;
  TdxTableStyle* parent = doc.TableStyle(doc.AddTableStyle(u"Parent"));
  TdxTableStyle* style = doc.TableStyle(doc.AddTableStyle(u"Child", parent));
  // The child has the row area and the parent the corner area, so the kind of area and the
  // distance up the chain pull in opposite directions. The expected red in the corner shows that
  // the kind of area is decided first.
  doc.Area(style, TArea::FirstRow)->TableCellProperties()->SetBackgroundColor(0xFF0000FF);
  doc.Area(parent, TArea::TopLeftCell)->TableCellProperties()->SetBackgroundColor(0xFFFF0000);
  constexpr int32_t background = TdxTableCellPropertiesOptions::MaskUseBackgroundColor;

  struct TCase {
    TColumn Column;
    TdxAlphaColor Expected;
  };
  // In the last column the cell is a corner too, but neither style defines an area for it, so the
  // search falls back to the child's first row, as it does for a column in the middle.
  for (const TCase& c : {TCase{TColumn::FirstColumn, 0xFFFF0000}, // the parent's corner
                         TCase{TColumn::Normal, 0xFF0000FF},      // the row area
                         TCase{TColumn::LastColumn, 0xFF0000FF}}) {
    const TdxTableCellProperties* source =
        style->GetTableCellProperties(background, TRow::FirstRow, c.Column);
    // Stops the test before the pointer is used, as a lookup that finds nothing returns null.
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->BackgroundColor(), c.Expected);
  }
  // Neither style sets a background of its own, only in areas that a normal cell does not belong
  // to. Callers of this lookup have to be ready for null.
  EXPECT_EQ(style->GetTableCellProperties(background, TRow::Normal, TColumn::Normal), nullptr);
}

// Cell merges start with the style's own values, paragraph merges with the
// areas.
TEST(TableStyleTest, CellMergesPutTheStyleFirstParagraphMergesTheAreas) {
  TTableStyleDocument doc;
  TdxTableStyle* style = doc.TableStyle(doc.AddTableStyle(u"Style"));
  // The style's own value and the area's value compete, once for the cell background and once for
  // the left indent. The background keeps the style's 0xFF000001, while the indent takes the
  // area's 200 over the style's 100.
  style->TableCellProperties()->SetBackgroundColor(0xFF000001);
  doc.Area(style, TArea::FirstRow)->TableCellProperties()->SetBackgroundColor(0xFF000002);
  style->ParagraphProperties()->SetLeftIndent(100);
  doc.Area(style, TArea::FirstRow)->ParagraphProperties()->SetLeftIndent(200);

  EXPECT_EQ(style->GetMergedTableCellProperties(TRow::FirstRow, TColumn::Normal)
                ->Info()
                ->GeneralSettings()
                .BackgroundColor(),
            0xFF000001u);
  EXPECT_EQ(
      style->GetMergedParagraphProperties(TRow::FirstRow, TColumn::Normal)->Info()->LeftIndent(),
      200);
  // One area alone: its own values over the parent's merge for that area.
  EXPECT_EQ(style->GetMergedParagraphProperties(TArea::FirstRow)->Info()->LeftIndent(), 200);
  // The style has no last row area. The merge for a single area leaves the indent unset rather
  // than falling back to the style's own 100, so the use flag has to be tested before the value
  // means anything.
  EXPECT_FALSE(style->GetMergedParagraphProperties(TArea::LastRow)
                   ->Options()
                   .GetValue(TdxRichEditUsedParagraphFormattingOption::UseLeftIndent));
}

// A banding area makes an unset band size 1 and leaves a set one alone.
TEST(TableStyleTest, BandingAreasSetOnlyUnsetBandSizes) {
  TTableStyleDocument doc;
  TdxTableStyle* unset = doc.TableStyle(doc.AddTableStyle(u"Unset"));
  TdxTableStyle* two = doc.TableStyle(doc.AddTableStyle(u"Two"));
  // Set before the banding area is created, because creating the area is the moment when an unset
  // band size is filled in.
  two->TableProperties()->SetTableStyleRowBandSize(2);
  // The result is not used: asking for the area creates it, and the creation is what this test is
  // about.
  doc.Area(unset, TArea::OddRowBanding);
  doc.Area(two, TArea::EvenRowBanding);
  doc.Area(unset, TArea::OddColumnBanding);
  EXPECT_TRUE(unset->TableProperties()->UseTableStyleRowBandSize());
  EXPECT_EQ(unset->TableProperties()->TableStyleRowBandSize(), 1);
  EXPECT_TRUE(unset->TableProperties()->UseTableStyleColBandSize());
  EXPECT_EQ(two->TableProperties()->TableStyleRowBandSize(), 2);
  // The style has a row banding area only, so its column band size stays unset. Rows and columns
  // are handled separately.
  EXPECT_FALSE(two->TableProperties()->UseTableStyleColBandSize());
  EXPECT_TRUE(unset->HasRowBandingStyleProperties());
  EXPECT_FALSE(two->HasColumnBandingStyleProperties());
}

// A copy resolves to the source's values even where the target's defaults
// differ; a style of the same name in the target is taken as it is.
TEST(TableStyleTest, CopyResolvesToTheSourceValuesOrTakesTheTargetsNamesake) {
  TTableStyleDocument source;
  TTableStyleDocument target;
  TdxTableStyle* parent = source.TableStyle(source.AddTableStyle(u"Base"));
  parent->CharacterProperties()->SetDoubleFontSize(30);
  TdxTableStyle* style = source.TableStyle(source.AddTableStyle(u"Fancy", parent));
  style->CharacterProperties()->SetFontBold(true);
  style->TableProperties()->SetTableStyleRowBandSize(3);
  source.Area(style, TArea::LastRow)->TableCellProperties()->SetBackgroundColor(0xFF00FF00);
  // Gives the target defaults that the source lacks. A copy that carried over only what the source
  // style sets would pick up this italic in the target, and the check of FontItalic below would
  // fail.
  target.Model->DefaultCharacterProperties()->SetDoubleFontSize(50);
  target.Model->DefaultCharacterProperties()->SetFontItalic(true);

  // Copies the parent chain as well and returns the index in the target's list, not in the
  // source's.
  const int32_t index = style->Copy(target.Model.get());
  TdxTableStyle* copy = target.TableStyle(index);
  EXPECT_EQ(copy->StyleName(), u"Fancy");
  ASSERT_NE(copy->Parent(), nullptr);
  EXPECT_EQ(copy->Parent()->StyleName(), u"Base");
  auto expected = style->GetMergedWithDefaultCharacterProperties(TRow::Normal, TColumn::Normal);
  auto actual = copy->GetMergedWithDefaultCharacterProperties(TRow::Normal, TColumn::Normal);
  // The same expectations are applied to source and copy. Bold comes from the style itself; italic
  // is off in the source's defaults and has to be off in the copy, in spite of the target's
  // default.
  for (auto* merged : {expected.get(), actual.get()}) {
    EXPECT_TRUE(merged->Info()->FontBold());
    EXPECT_FALSE(merged->Info()->FontItalic());
  }
  EXPECT_EQ(copy->TableProperties()->TableStyleRowBandSize(), 3);
  // Guards the chained call below, since the area may be missing from the copy.
  ASSERT_NE(copy->ConditionalStyleProperties()->GetItem(TArea::LastRow), nullptr);
  EXPECT_EQ(copy->ConditionalStyleProperties()
                ->GetItem(TArea::LastRow)
                ->TableCellProperties()
                ->BackgroundColor(),
            0xFF00FF00u);

  // Taken after the first copy, so that the second one is measured alone.
  const int32_t count = target.TableStyles()->Count();
  const int32_t history = target.History()->Count();
  // Makes the source differ from its earlier copy. The second copy finds "Fancy" by name, returns
  // the same index, adds neither a style nor an undo item, and leaves the band size at 3 instead
  // of 5.
  style->TableProperties()->SetTableStyleRowBandSize(5);
  EXPECT_EQ(style->Copy(target.Model.get()), index);
  EXPECT_EQ(target.TableStyles()->Count(), count);
  EXPECT_EQ(target.History()->Count(), history);
  EXPECT_EQ(copy->TableProperties()->TableStyleRowBandSize(), 3);
}

TEST(TableStyleTest, CellStyleLookupsAndCopies) {
  TTableStyleDocument source;
  TTableStyleDocument target;
  TdxTableCellStyle* simple = source.CellStyles()->GetItem(1);
  constexpr int32_t leftBorder = TdxTableCellPropertiesOptions::MaskUseLeftBorder;
  constexpr int32_t noWrap = TdxTableCellPropertiesOptions::MaskUseNoWrap;
  auto child = std::make_unique<TdxTableCellStyle>(source.Model.get(), simple, u"Child");
  // The raw pointer is taken before the style is moved into the list. After the move child is
  // empty, and the list owns the object that this pointer still refers to.
  TdxTableCellStyle* style = child.get();
  source.CellStyles()->Add(std::move(child));
  style->TableCellProperties()->SetNoWrap(true);
  // The child sets no left border, so the lookup goes on to its parent and returns that object.
  // For the wrap setting the child answers itself, and asked of the parent the same lookup finds
  // nothing up the chain and returns null.
  EXPECT_EQ(style->GetTableCellProperties(leftBorder), simple->TableCellProperties());
  EXPECT_EQ(style->GetTableCellProperties(noWrap), style->TableCellProperties());
  EXPECT_EQ(simple->GetTableCellProperties(noWrap), nullptr);

  TdxTableCellStyle* copy = target.CellStyles()->GetItem(style->Copy(target.Model.get()));
  EXPECT_EQ(copy->StyleName(), u"Child");
  // The parent "Table Cell Simple 1" already exists in the target, so the copy is attached to the
  // target's own style at index 1. It must never point back into the source document.
  EXPECT_EQ(copy->Parent(), target.CellStyles()->GetItem(1));
  EXPECT_TRUE(copy->GetMergedTableCellProperties()->Info()->GeneralSettings().NoWrap());
}

// Deleting a style moves its tables and cells to style 0 in one undoable
// step; the deleted style then refuses every lookup.
TEST(TableStyleTest, DeletingAStyleMovesItsUsersToStyleZeroUndoably) {
  TTableStyleDocument doc(4);
  TdxTable* table = doc.Cells()->CreateTableCore(1, 1, 2);
  const int32_t styleIndex = doc.AddTableStyle(u"Gone");
  TdxTableStyle* style = doc.TableStyle(styleIndex);
  table->SetStyleIndex(styleIndex);
  TdxTableCell* cell = doc.Cell(table, 0, 1);
  // The cell gets a style of its own, apart from the table's, so that table styles and cell styles
  // can be deleted and restored independently.
  cell->SetStyleIndex(1);
  ASSERT_EQ(table->TableStyle(), style);

  // Two deletions make two undo steps. The style object stays alive after its deletion, so the
  // pointer can still be used below, but only to show that its lookups now fail with an error.
  doc.TableStyles()->Delete(style);
  doc.CellStyles()->Delete(doc.CellStyles()->GetItem(1));
  EXPECT_EQ(table->StyleIndex(), 0);
  EXPECT_EQ(cell->StyleIndex(), 0);
  EXPECT_EQ(MessageOf([&] { style->GetTableCellProperties(1, TRow::Normal, TColumn::Normal); }),
            u"An internal error occurred");
  EXPECT_EQ(MessageOf([&] { style->GetMergedTableProperties(); }), u"An internal error occurred");

  // The first undo brings back the cell style and the second the table style, in the reverse order
  // of the deletions. The earlier calls of SetStyleIndex are separate items and stay applied, so
  // the indexes return to styleIndex and 1, not to 0.
  doc.History()->Undo();
  doc.History()->Undo();
  EXPECT_EQ(table->StyleIndex(), styleIndex);
  EXPECT_EQ(cell->StyleIndex(), 1);
  EXPECT_FALSE(style->Deleted());
  // Redo repeats the oldest undone step, the deletion of the table style, so the table is on style
  // 0 again.
  doc.History()->Redo();
  EXPECT_EQ(table->StyleIndex(), 0);
}

TEST(TableStyleTest, StyleIndexRefusesNegativeValuesAndIgnoresTheSameValue) {
  TTableStyleDocument doc(2);
  TdxTable* table = doc.Cells()->CreateTableCore(0, 1, 1);
  TdxTableCell* cell = doc.Cell(table, 0, 0);
  // Table and cell raise the same text: the cell's setter also names 'TableStyleIndex'.
  const String message = u"'-1' is not a valid value for 'TableStyleIndex'";
  EXPECT_EQ(MessageOf([&] { table->SetStyleIndex(-1); }), message);
  EXPECT_EQ(MessageOf([&] { cell->SetStyleIndex(-1); }), message);
  // Counted after the table is created, so that any items from building it do not matter. Setting
  // 0 again leaves the count alone, and the change to 1 adds exactly one item.
  const int32_t history = doc.History()->Count();
  table->SetStyleIndex(0);
  cell->SetStyleIndex(0);
  EXPECT_EQ(doc.History()->Count(), history);
  table->SetStyleIndex(1);
  EXPECT_EQ(doc.History()->Count(), history + 1);
  EXPECT_EQ(table->TableStyle()->StyleName(), u"Table Simple 1");

  // Items whose table, row or cell is gone refuse to guess.
  TdxChangeTableStyleIndexHistoryItem staleTable(doc.Main(), 1, 0, 1);
  TdxChangeTableCellStyleIndexHistoryItem staleCell(doc.Main(), 0, 0, 1, 0, 1);
  EXPECT_EQ(MessageOf([&] { staleTable.Execute(); }), u"An internal error occurred");
  EXPECT_EQ(MessageOf([&] { staleCell.Execute(); }), u"An internal error occurred");
}

// Copying a table's formatting into another model brings its style along by
// name and fixes the layout the source resolves to, wherever it was set.
TEST(TableStyleTest, CopyPropertiesBringsTheStylesAlong) {
  TTableStyleDocument source(2);
  TTableStyleDocument target(2);
  TdxTable* from = source.Cells()->CreateTableCore(0, 1, 1);
  TdxTable* to = target.Cells()->CreateTableCore(0, 1, 1);
  TdxTableStyle* style = source.TableStyle(source.AddTableStyle(u"Fixed"));
  // The layout is set on the style alone; the table itself leaves it open. The band size further
  // down is set on the table directly, so both origins are covered.
  style->TableProperties()->SetTableLayout(TdxRichEditTableLayoutType::Fixed);
  from->SetStyleIndex(source.TableStyles()->IndexOf(style));
  from->TableProperties()->SetTableStyleColBandSize(4);
  source.Cell(from, 0, 0)->SetStyleIndex(1);
  source.Cell(from, 0, 0)->Properties()->SetNoWrap(true);

  // The table and its cell are copied by separate calls, each bringing the style of its own kind.
  to->CopyProperties(*from);
  target.Cell(to, 0, 0)->CopyProperties(*source.Cell(from, 0, 0));
  EXPECT_EQ(to->TableStyle()->StyleName(), u"Fixed");
  EXPECT_EQ(to->TableProperties()->TableStyleColBandSize(), 4);
  // The source table never set this flag itself. The copy writes the resolved layout into the
  // table's own properties, so it no longer depends on the style that came along.
  EXPECT_TRUE(to->TableProperties()->UseTableLayout());
  EXPECT_EQ(to->TableProperties()->TableLayout(), TdxRichEditTableLayoutType::Fixed);
  // The style exists in both documents, so the target's own object at index 1 is used.
  EXPECT_EQ(target.Cell(to, 0, 0)->TableCellStyle(), target.CellStyles()->GetItem(1));
  EXPECT_TRUE(target.Cell(to, 0, 0)->NoWrap());
}

// Replacing a model's default styles by another model's (a mail merge does
// it for every record) takes each formatting value the source's styles
// hold, also one that differs in a single sub-property the target uses too;
// styles equal to the source's are kept as they are, changing nothing and
// leaving no undo item.
TEST(TableStyleTest, ReplacingDefaultStylesTakesEveryValueAndKeepsEqualOnes) {
  using TModel = TdxDocumentModel;
  // The style is looked up afresh on every call instead of being kept as a pointer, so reading
  // after a replacement does not rely on an object obtained before it. The case functions capture
  // both helpers by reference and must not outlive this test.
  auto table = [](TModel& AModel) { return AModel.TableStyles()->GetItem(0); };
  auto cell = [](TModel& AModel) { return AModel.TableCellStyles()->GetItem(0); };
  // Change writes a value that depends on its number: 1 is used for the target and 2 for the
  // source. For the first case this gives widths of 8 and 9, and the target has to end on 9. Where
  // a setting is a flag, the target gets true and the source an explicit false, which has to win.
  // Read returns int64_t so that numbers, enumerations and flags can be compared alike.
  struct TCase {
    const char* Name;
    std::function<void(TModel&, int32_t)> Change;
    std::function<int64_t(TModel&)> Read;
  };
  const TCase cases[] = {
      {"table border",
       [&](TModel& M, int32_t V) {
         table(M)->TableProperties()->Borders()->TopBorder()->SetWidth(7 + V);
       },
       [&](TModel& M) { return table(M)->TableProperties()->Borders()->TopBorder()->Width(); }},
      {"table inside border",
       [&](TModel& M, int32_t V) {
         table(M)->TableProperties()->Borders()->InsideVerticalBorder()->SetWidth(9 + V);
       },
       [&](TModel& M) {
         return table(M)->TableProperties()->Borders()->InsideVerticalBorder()->Width();
       }},
      {"table setting",
       [&](TModel& M, int32_t V) { table(M)->TableProperties()->SetTableStyleColBandSize(3 + V); },
       [&](TModel& M) { return table(M)->TableProperties()->TableStyleColBandSize(); }},
      {"table margin",
       [&](TModel& M, int32_t V) {
         table(M)->TableProperties()->CellMargins()->Bottom()->SetValue(11 + V);
       },
       [&](TModel& M) { return table(M)->TableProperties()->CellMargins()->Bottom()->Value(); }},
      {"table cell spacing",
       [&](TModel& M, int32_t V) { table(M)->TableProperties()->CellSpacing()->SetValue(12 + V); },
       [&](TModel& M) { return table(M)->TableProperties()->CellSpacing()->Value(); }},
      {"table indent",
       [&](TModel& M, int32_t V) { table(M)->TableProperties()->TableIndent()->SetValue(13 + V); },
       [&](TModel& M) { return table(M)->TableProperties()->TableIndent()->Value(); }},
      {"table width",
       [&](TModel& M, int32_t V) {
         table(M)->TableProperties()->PreferredWidth()->SetValue(14 + V);
       },
       [&](TModel& M) { return table(M)->TableProperties()->PreferredWidth()->Value(); }},
      {"table position",
       [&](TModel& M, int32_t V) {
         table(M)->TableProperties()->FloatingPosition()->SetTopFromText(15 + V);
       },
       [&](TModel& M) { return table(M)->TableProperties()->FloatingPosition()->TopFromText(); }},
      {"table use flag only",
       [&](TModel& M, int32_t V) {
         // The target switches a use flag on while the source resets its flags, and the flag word
         // is read instead of a single property. A replacement has to take over cleared flags too,
         // or the target would go on deciding a value that the source leaves open.
         if (V == 1)
           table(M)->TableProperties()->SetTableStyleColBandSize(3);
         else
           table(M)->TableProperties()->ResetAllUse();
       },
       [&](TModel& M) { return table(M)->TableProperties()->Info()->Value(); }},
      {"row height",
       [&](TModel& M, int32_t V) { table(M)->TableRowProperties()->Height()->SetValue(16 + V); },
       [&](TModel& M) { return table(M)->TableRowProperties()->Height()->Value(); }},
      {"row width before",
       [&](TModel& M, int32_t V) {
         table(M)->TableRowProperties()->WidthBefore()->SetValue(17 + V);
       },
       [&](TModel& M) { return table(M)->TableRowProperties()->WidthBefore()->Value(); }},
      {"row width after",
       [&](TModel& M, int32_t V) {
         table(M)->TableRowProperties()->WidthAfter()->SetValue(18 + V);
       },
       [&](TModel& M) { return table(M)->TableRowProperties()->WidthAfter()->Value(); }},
      {"row cell spacing",
       [&](TModel& M, int32_t V) {
         table(M)->TableRowProperties()->CellSpacing()->SetValue(19 + V);
       },
       [&](TModel& M) { return table(M)->TableRowProperties()->CellSpacing()->Value(); }},
      {"row setting",
       [&](TModel& M, int32_t V) { table(M)->TableRowProperties()->SetCantSplit(V == 1); },
       [&](TModel& M) { return int64_t(table(M)->TableRowProperties()->CantSplit()); }},
      {"table style's cell setting",
       [&](TModel& M, int32_t V) { table(M)->TableCellProperties()->SetNoWrap(V == 1); },
       [&](TModel& M) { return int64_t(table(M)->TableCellProperties()->NoWrap()); }},
      {"table style's cell diagonal",
       [&](TModel& M, int32_t V) {
         table(M)->TableCellProperties()->Borders()->TopLeftDiagonalBorder()->SetWidth(20 + V);
       },
       [&](TModel& M) {
         return table(M)->TableCellProperties()->Borders()->TopLeftDiagonalBorder()->Width();
       }},
      {"table style's cell width",
       [&](TModel& M, int32_t V) {
         table(M)->TableCellProperties()->PreferredWidth()->SetValue(21 + V);
       },
       [&](TModel& M) { return table(M)->TableCellProperties()->PreferredWidth()->Value(); }},
      {"table style's paragraph",
       [&](TModel& M, int32_t V) {
         table(M)->ParagraphProperties()->SetAlignment(
             V == 1 ? TdxRichEditParagraphAlignment::Right : TdxRichEditParagraphAlignment::Left);
       },
       [&](TModel& M) { return int64_t(table(M)->ParagraphProperties()->Alignment()); }},
      {"table style's characters",
       [&](TModel& M, int32_t V) { table(M)->CharacterProperties()->SetFontBold(V == 1); },
       [&](TModel& M) { return int64_t(table(M)->CharacterProperties()->FontBold()); }},
      {"cell style's diagonal",
       [&](TModel& M, int32_t V) {
         cell(M)->TableCellProperties()->Borders()->TopRightDiagonalBorder()->SetWidth(22 + V);
       },
       [&](TModel& M) {
         return cell(M)->TableCellProperties()->Borders()->TopRightDiagonalBorder()->Width();
       }},
      {"cell style's margin",
       [&](TModel& M, int32_t V) {
         cell(M)->TableCellProperties()->CellMargins()->Left()->SetValue(23 + V);
       },
       [&](TModel& M) { return cell(M)->TableCellProperties()->CellMargins()->Left()->Value(); }},
      {"cell style's setting",
       [&](TModel& M, int32_t V) { cell(M)->TableCellProperties()->SetNoWrap(V == 1); },
       [&](TModel& M) { return int64_t(cell(M)->TableCellProperties()->NoWrap()); }},
      {"cell style's paragraph",
       [&](TModel& M, int32_t V) {
         cell(M)->ParagraphProperties()->SetAlignment(V == 1 ? TdxRichEditParagraphAlignment::Center
                                                             : TdxRichEditParagraphAlignment::Left);
       },
       [&](TModel& M) { return int64_t(cell(M)->ParagraphProperties()->Alignment()); }},
      {"cell style's characters",
       [&](TModel& M, int32_t V) { cell(M)->CharacterProperties()->SetFontBold(V == 1); },
       [&](TModel& M) { return int64_t(cell(M)->CharacterProperties()->FontBold()); }},
      {"paragraph style's paragraph",
       [](TModel& M, int32_t V) {
         M.ParagraphStyles()->GetItem(0)->ParagraphProperties()->SetAlignment(
             V == 1 ? TdxRichEditParagraphAlignment::Justify : TdxRichEditParagraphAlignment::Left);
       },
       [](TModel& M) {
         return int64_t(M.ParagraphStyles()->GetItem(0)->ParagraphProperties()->Alignment());
       }},
      {"paragraph style's characters",
       [](TModel& M, int32_t V) {
         M.ParagraphStyles()->GetItem(0)->CharacterProperties()->SetFontBold(V == 1);
       },
       [](TModel& M) {
         return int64_t(M.ParagraphStyles()->GetItem(0)->CharacterProperties()->FontBold());
       }},
      {"paragraph style's tabs",
       [](TModel& M, int32_t V) {
         // The tab stands at 240 in the target and at 480 in the source. Each list holds one tab,
         // so reading item 0 is enough.
         M.ParagraphStyles()->GetItem(0)->Tabs()->SetTabs(
             TdxTabFormattingInfo({TdxTabInfo(240 * V)}));
       },
       [](TModel& M) {
         return int64_t(M.ParagraphStyles()->GetItem(0)->Tabs()->GetItem(0).Position());
       }},
      {"character style",
       [](TModel& M, int32_t V) {
         M.CharacterStyles()->GetItem(0)->CharacterProperties()->SetFontBold(V == 1);
       },
       [](TModel& M) {
         return int64_t(M.CharacterStyles()->GetItem(0)->CharacterProperties()->FontBold());
       }},
  };
  // New documents for every case, so a difference left by one property cannot hide or cause a
  // failure in the next.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Both use the property; the source's value differs.
    TTableStyleDocument source;
    TTableStyleDocument target;
    c.Change(*target.Model, 1);
    c.Change(*source.Model, 2);
    // Without this check a Change that had no effect would go unnoticed: both documents start
    // alike, and the comparison after the replacement would hold even if nothing had been copied.
    ASSERT_NE(c.Read(*source.Model), c.Read(*target.Model));
    // The target comes first and the source second.
    TdxDocumentModelCopyCommand::ReplaceDefaultStyles(target.Model.get(), source.Model.get());
    EXPECT_EQ(c.Read(*target.Model), c.Read(*source.Model));
    // Once equal, the styles stay as they are.
    const int32_t items = target.History()->Count();
    // The count was taken after the first replacement, which may record items of its own. This
    // second run finds equal styles and must add none.
    TdxDocumentModelCopyCommand::ReplaceDefaultStyles(target.Model.get(), source.Model.get());
    EXPECT_EQ(target.History()->Count(), items);
    EXPECT_EQ(c.Read(*target.Model), c.Read(*source.Model));
  }
  // Two untouched documents, so the very first replacement already finds equal styles. Only here
  // can the modified flag be checked, because in the loop above the target was changed by the case
  // itself.
  TTableStyleDocument source;
  TTableStyleDocument target;
  TdxDocumentModelCopyCommand::ReplaceDefaultStyles(target.Model.get(), source.Model.get());
  EXPECT_EQ(target.History()->Count(), 0);
  EXPECT_FALSE(target.Model->Modified());
}

// Every formatting holder of a table style, a cell style and an area style
// reports the whole document as the range its changes affect, so that a
// change re-lays-out every table that uses the style; a holder that
// reported nothing would leave the tables as they were laid out. Each
// change is seen by a handler of the holder's own, which runs after the
// holder's answer.
TEST(TableStyleTest, EveryHolderOfAStyleAffectsTheWholeDocument) {
  TTableStyleDocument doc;
  TdxTableStyle* table = doc.TableStyle(doc.AddTableStyle(u"Grid"));
  TdxTableConditionalStyle* area = doc.Area(table, TArea::FirstRow);
  TdxTableCellStyle* cell = doc.CellStyles()->GetItem(1);
  // Differs from the 108 twips that cell style 1 already has as its left margin, so setting it
  // there is a real change.
  const int32_t margin = doc.TwipsToModel(50);
  // Event is a reference to the holder's own event, so the handler added in the loop joins the
  // very object that the change goes through. The styles must outlive the array.
  struct TCase {
    const char* Name;
    TdxObtainAffectedRangeEvent& Event;
    std::function<void()> Change;
  };
  // The names read as owner and then holder. The table style and the area each have five holders,
  // the cell style two, and each case changes a property that belongs to the holder whose event it
  // names.
  const TCase cases[] = {
      {"table: table", table->TableProperties()->OnObtainAffectedRange(),
       [&] { table->TableProperties()->CellMargins()->Left()->SetValue(margin); }},
      {"table: row", table->TableRowProperties()->OnObtainAffectedRange(),
       [&] { table->TableRowProperties()->Height()->SetValue(margin); }},
      {"table: cell", table->TableCellProperties()->OnObtainAffectedRange(),
       [&] { table->TableCellProperties()->CellMargins()->Top()->SetValue(margin); }},
      {"table: character", table->CharacterProperties()->OnObtainAffectedRange(),
       [&] { table->CharacterProperties()->SetFontBold(true); }},
      {"table: paragraph", table->ParagraphProperties()->OnObtainAffectedRange(),
       [&] { table->ParagraphProperties()->SetLeftIndent(margin); }},
      {"area: table", area->TableProperties()->OnObtainAffectedRange(),
       [&] { area->TableProperties()->CellMargins()->Right()->SetValue(margin); }},
      {"area: row", area->TableRowProperties()->OnObtainAffectedRange(),
       [&] { area->TableRowProperties()->Height()->SetValue(margin); }},
      {"area: cell", area->TableCellProperties()->OnObtainAffectedRange(),
       [&] { area->TableCellProperties()->CellMargins()->Bottom()->SetValue(margin); }},
      {"area: character", area->CharacterProperties()->OnObtainAffectedRange(),
       [&] { area->CharacterProperties()->SetFontItalic(true); }},
      {"area: paragraph", area->ParagraphProperties()->OnObtainAffectedRange(),
       [&] { area->ParagraphProperties()->SetRightIndent(margin); }},
      {"cell: cell", cell->TableCellProperties()->OnObtainAffectedRange(),
       [&] { cell->TableCellProperties()->CellMargins()->Left()->SetValue(margin); }},
      {"cell: character", cell->CharacterProperties()->OnObtainAffectedRange(),
       [&] { cell->CharacterProperties()->SetFontBold(true); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A value that is neither 0 nor MaxInt, so the test also fails when the event is never raised.
    int32_t start = -2;
    int32_t end = -2;
    // The handler only reads the arguments and leaves the range as the earlier handler set it. If
    // one change raises the event more than once, the last range is the one compared.
    const auto id = c.Event.Add([&](void*, TdxObtainAffectedRangeEventArgs& AArgs) {
      start = AArgs.Start();
      end = AArgs.End();
    });
    c.Change();
    // Has to happen before the iteration ends: the handler refers to start and end, which are gone
    // afterwards, while the event lives on with the style.
    c.Event.Remove(id);
    EXPECT_EQ(start, 0);
    // From 0 to MaxInt stands for the whole document, whatever its length.
    EXPECT_EQ(end, MaxInt);
  }
}

} // namespace
} // namespace zendrel
