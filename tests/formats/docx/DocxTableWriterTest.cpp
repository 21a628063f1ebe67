// Tables as the DOCX writer writes them: the table, row and cell properties
// and the rules that keep values the format cannot hold out of the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/formatting/Borders.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableFloatingPosition.h"
#include "engine/tables/TableProperties.h"
#include "tests/formats/docx/DocxWriterTestSupport.h"

namespace zendrel::test {
namespace {

// The first table of the body with what follows it cut off.
std::string WholeTableOf(const std::string& ADocument) {
  const std::string body = BodyOf(ADocument);
  const size_t end = body.find("</w:tbl>");
  return end == std::string::npos ? body : body.substr(0, end + 8);
}

// The first table's grid columns, the outermost table's first.
std::string GridOf(const std::string& ADocument) {
  const std::string table = WholeTableOf(ADocument);
  const size_t start = table.find("<w:tblGrid>");
  const size_t end = table.find("</w:tblGrid>");
  return start == std::string::npos || end == std::string::npos
             ? std::string()
             : table.substr(start + 11, end - start - 11);
}

// The first table with its grid's columns left out: GridColumns checks them.
std::string TableOf(const std::string& ADocument) {
  std::string table = WholeTableOf(ADocument);
  const size_t start = table.find("<w:tblGrid>");
  const size_t end = table.find("</w:tblGrid>");
  if (start != std::string::npos && end != std::string::npos)
    table.replace(start, end + 12 - start, "<w:tblGrid />");
  return table;
}

const char* const TwoCells =
    "<w:tblGrid /><w:tr><w:tc><w:tcPr><w:tcW w:w=\"0\" w:type=\"auto\" /></w:tcPr><w:p "
    "/></w:tc><w:tc><w:tcPr><w:tcW w:w=\"0\" w:type=\"auto\" /></w:tcPr><w:p /></w:tc></w:tr>"
    "</w:tbl>";

TEST(DocxTableWriterTest, TableProperties) {
  struct TCase {
    const char* Name;
    void (*Change)(TdxTable&);
    std::string TableProperties;
  };
  const TCase cases[] = {
      {"a new table", [](TdxTable&) {}, "<w:tblPr><w:tblLook w:val=\"04A0\" /></w:tblPr>"},
      {"no properties, no style", [](TdxTable& ATable) { ATable.TableProperties()->Reset(); },
       "<w:tblPr />"},
      {"both is centred",
       [](TdxTable& ATable) {
         ATable.TableProperties()->Reset();
         ATable.TableProperties()->SetTableAlignment(TdxRichEditTableRowAlignment::Both);
       },
       "<w:tblPr><w:jc w:val=\"center\" /></w:tblPr>"},
      {"an unset margin",
       [](TdxTable& ATable) {
         ATable.TableProperties()->Reset();
         ATable.TableProperties()->CellMargins()->Left()->SetType(TdxWidthUnitType::Nil);
       },
       "<w:tblPr><w:tblCellMar><w:left w:w=\"0\" w:type=\"dxa\" /></w:tblCellMar></w:tblPr>"},
      {"floating at 0",
       [](TdxTable& ATable) {
         ATable.TableProperties()->Reset();
         ATable.TableProperties()->FloatingPosition()->SetTextWrapping(TdxTextWrapping::Around);
       },
       "<w:tblPr><w:tblpPr w:tblpX=\"1\" w:tblpY=\"1\" w:horzAnchor=\"page\" "
       "w:vertAnchor=\"page\" /></w:tblPr>"},
      {"a width in fiftieths of a percent",
       [](TdxTable& ATable) {
         ATable.TableProperties()->Reset();
         ATable.TableProperties()->PreferredWidth()->SetType(TdxWidthUnitType::FiftiethsOfPercent);
         ATable.TableProperties()->PreferredWidth()->SetValue(5000);
       },
       "<w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\" /></w:tblPr>"},
  };
  for (const TCase& c : cases) {
    std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    TdxTable* table = model->MainPieceTable()->InsertTable(0, 1, 2);
    model->BeginUpdate();
    c.Change(*table);
    model->EndUpdate();
    const std::string xml = WriteDocumentXml(*model);
    EXPECT_EQ(TableOf(xml), "<w:tbl>" + c.TableProperties + TwoCells) << c.Name;
    ExpectWellFormed(xml);
  }
}

TEST(DocxTableWriterTest, CellProperties) {
  using C = TdxRichEditConditionalTableStyleFormattingType;
  struct TCase {
    const char* Name;
    void (*Change)(TdxTableCellProperties&);
    std::string CellProperties;
  };
  const TCase cases[] = {
      {"a None border",
       [](TdxTableCellProperties& AProperties) {
         AProperties.Borders()->TopBorder()->SetStyle(TdxBorderLineStyle::None);
       },
       "<w:tcBorders><w:top w:val=\"nil\" /></w:tcBorders>"},
      {"conditional bit 0",
       [](TdxTableCellProperties& AProperties) {
         AProperties.SetCellConditionalFormatting({C::BottomLeftCell});
       },
       "<w:cnfStyle w:val=\"000000000001\" />"},
      {"span and merge",
       [](TdxTableCellProperties& AProperties) {
         AProperties.SetColumnSpan(3);
         AProperties.SetVerticalMerging(TdxMergingState::Continue);
       },
       "<w:gridSpan w:val=\"3\" /><w:vMerge w:val=\"continue\" />"},
      {"background only",
       [](TdxTableCellProperties& AProperties) { AProperties.SetBackgroundColor(0xFF00FF00); },
       "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"00FF00\" />"},
      {"foreground only",
       [](TdxTableCellProperties& AProperties) { AProperties.SetForegroundColor(0xFF0000FF); },
       "<w:shd w:val=\"clear\" w:color=\"0000FF\" w:fill=\"FFFFFF\" />"},
  };
  for (const TCase& c : cases) {
    std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    TdxTable* table = model->MainPieceTable()->InsertTable(0, 1, 1);
    model->BeginUpdate();
    table->TableProperties()->Reset();
    TdxTableCellProperties& properties = *table->Rows()[0]->Cells()[0]->Properties();
    properties.Reset();
    c.Change(properties);
    model->EndUpdate();
    const std::string xml = WriteDocumentXml(*model);
    EXPECT_EQ(TableOf(xml), "<w:tbl><w:tblPr /><w:tblGrid /><w:tr><w:tc><w:tcPr>" +
                                c.CellProperties + "</w:tcPr><w:p /></w:tc></w:tr></w:tbl>")
        << c.Name;
    ExpectWellFormed(xml);
  }
}

// An empty grid makes other readers collapse the table's columns: the grid
// has a column for each edge of the cells, as wide as the cells' widths in
// twips (which hold their margins) or their percent of the section's text
// width; automatic widths, which the writer does not measure, share out the
// text width.
TEST(DocxTableWriterTest, GridColumns) {
  struct TCell {
    int32_t Width;
    int32_t Span;
  };
  struct TCase {
    const char* Name;
    std::vector<std::vector<TCell>> Rows;
    TdxWidthUnitType Type;
    std::string Grid;
  };
  const auto col = [](int AWidth) {
    return "<w:gridCol w:w=\"" + std::to_string(AWidth) + "\" />";
  };
  const TCase cases[] = {
      {"fixed widths",
       {{{1000, 1}, {2000, 1}}},
       TdxWidthUnitType::ModelUnits,
       col(1000) + col(2000)},
      {"a span alone",
       {{{1000, 1}, {3000, 2}}},
       TdxWidthUnitType::ModelUnits,
       col(1000) + col(3000)},
      {"rows of different edges",
       {{{1000, 1}, {2000, 2}}, {{2000, 2}, {1000, 1}}},
       TdxWidthUnitType::ModelUnits,
       col(1000) + col(1000) + col(1000)},
      {"automatic widths", {{{0, 1}, {0, 1}}}, TdxWidthUnitType::Auto, col(4845) + col(4845)},
      {"percent widths",
       {{{2500, 1}, {2500, 1}}},
       TdxWidthUnitType::FiftiethsOfPercent,
       col(4845) + col(4845)},
  };
  for (const TCase& c : cases) {
    std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    const auto rowCount = static_cast<int32_t>(c.Rows.size());
    TdxTable* table =
        model->MainPieceTable()->InsertTable(0, rowCount, static_cast<int32_t>(c.Rows[0].size()));
    model->BeginUpdate();
    for (int32_t r = 0; r < rowCount; ++r) {
      TdxTableRow& row = *table->Rows()[r];
      const std::vector<TCell>& cells = c.Rows[static_cast<size_t>(r)];
      for (size_t i = 0; i < cells.size(); ++i) {
        TdxTableCellProperties& properties = *row.Cells()[static_cast<int32_t>(i)]->Properties();
        properties.PreferredWidth()->SetType(c.Type);
        properties.PreferredWidth()->SetValue(cells[i].Width);
        properties.SetColumnSpan(cells[i].Span);
      }
    }
    model->EndUpdate();
    const std::string xml = WriteDocumentXml(*model);
    EXPECT_EQ(GridOf(xml), c.Grid) << c.Name;
  }
}

// Regression: past about 85 levels the reader's elements nested deeper than
// the XML reader allowed, the part broke off inside the outermost table and
// the reload kept no table and lost the text in them, without an error.
// The reader keeps 64 levels and reads the deeper ones as paragraphs.
TEST(DocxTableWriterTest, DeepNestingsReloadAsDeepAsTheReaderKeeps) {
  for (const int32_t depth : {40, 65, 100}) {
    std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    TdxPieceTable& main = *model->MainPieceTable();
    main.InsertText(0, u"After", true);
    // Each table goes into the only cell of the one inserted before it;
    // position 0 is then in the innermost cell.
    for (int32_t i = 0; i < depth; ++i)
      main.InsertTable(0, 1, 1);
    main.InsertText(0, u"Deep", true);
    const TDocxDocument back = ReadBack(WriteDocumentXml(*model));
    ASSERT_EQ(back.Error, u"") << depth;
    const int32_t kept = std::min(depth, 64);
    ASSERT_EQ(back.Main().Tables()->Count(), kept) << depth;
    int32_t deepest = 0;
    back.Main().Tables()->ForEach(
        [&deepest](TdxTable* ATable) { deepest = std::max(deepest, ATable->NestedLevel()); });
    EXPECT_EQ(deepest, kept - 1) << depth;
    const String text = back.Text();
    ASSERT_GE(text.size(), 9u) << depth;
    EXPECT_EQ(text.substr(0, 4), u"Deep") << depth;
    EXPECT_EQ(text.substr(text.size() - 5), u"After") << depth;
  }
}

} // namespace
} // namespace zendrel::test
