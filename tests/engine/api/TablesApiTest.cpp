// Tables, rows, cells and their borders through the document API: the
// collection follows the model, every object checks that what it stands for
// is still there, and borders read the side in effect.
#include <gtest/gtest.h>

#include "engine/api/ContentApi.h"
#include "engine/api/Positions.h"
#include "engine/api/StyleApi.h"
#include "engine/api/Tables.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TextDirection.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/FormattingDefaults.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableStyle.h"
#include "engine/units/UnitConverter.h"
#include "tests/engine/api/ApiTestSupport.h"

namespace zendrel::test {
namespace {

// "before", a 2 x 2 table A1 B1 / A2 B2, "after".
constexpr const char* TwoByTwoTable =
    R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard before\par)"
    R"(\trowd\cellx2000\cellx4000\intbl A1\cell B1\cell\row)"
    R"(\trowd\cellx2000\cellx4000\intbl A2\cell B2\cell\row\pard after\par})";

// Three rows of one cell.
constexpr const char* ThreeRows = R"({\rtf1\ansi\pard x\par)"
                                  R"(\trowd\cellx2000\intbl r0\cell\row)"
                                  R"(\trowd\cellx2000\intbl r1\cell\row)"
                                  R"(\trowd\cellx2000\intbl r2\cell\row\pard y\par})";

constexpr TdxAlphaColor TableRed = 0xFFFF0000;

String TableText(TApiDocument& ADoc, const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  return ADoc.Document()->GetText(ARange);
}

IntfPtr<IdxRichEditTable> FirstTable(TApiDocument& ADoc) {
  return ADoc.Document()->Tables()->GetItem(0);
}

TEST(TablesApiTest, AddOnAnEmptyDocumentGivesRowsOfCellsInTheSimpleStyle) {
  TApiDocument doc;
  IdxRichEditDocument* document = doc.Document();
  IntfPtr<IdxRichEditTable> table = document->Tables()->Add(
      document->Range()->End(), 2, 3, TdxRichEditAutoFitBehaviorType::AutoFitToContents, MinInt);
  ASSERT_TRUE(table);
  EXPECT_EQ(document->Tables()->Count(), 1);
  EXPECT_EQ(document->Tables()->GetItem(0), table);
  ASSERT_EQ(table->Rows()->Count(), 2);
  EXPECT_EQ(table->Rows()->GetItem(0)->Cells()->Count(), 3);
  EXPECT_EQ(table->Rows()->GetItem(1)->Cells()->Count(), 3);
  EXPECT_EQ(table->Style()->Name(), u"Table Simple 1");
  // The sub-document's own insert is the same operation.
  IntfPtr<IdxRichEditTable> second = document->InsertTable(
      document->CreatePosition(0), 1, 1, TdxRichEditAutoFitBehaviorType::FixedColumnWidth, 1);
  EXPECT_EQ(document->Tables()->Count(), 2);
  EXPECT_EQ(document->Tables()->IndexOf(second),
            NativeObjectOf<TdxNativeTable>(second)->ModelTable()->Index());
}

TEST(TablesApiTest, TheCollectionKeepsDocumentOrderThroughInsertsUndoAndRedo) {
  TApiDocument doc(TwoByTwoTable);
  IdxRichEditDocument* document = doc.Document();
  IntfPtr<IdxRichEditTableCollection> tables = document->Tables();
  IntfPtr<IdxRichEditTable> middle = FirstTable(doc);
  // The first cell's text of each table, in the collection's order, which
  // the API and the model share.
  auto order = [&] {
    std::vector<String> result;
    for (int32_t i = 0; i < tables->Count(); ++i) {
      IntfPtr<IdxRichEditTable> table = tables->GetItem(i);
      EXPECT_EQ(NativeObjectOf<TdxNativeTable>(table)->ModelTable()->Index(), i);
      EXPECT_EQ(doc.Main()->Tables()->GetTable(i),
                NativeObjectOf<TdxNativeTable>(table)->ModelTable());
      result.push_back(
          TableText(doc, table->Rows()->GetItem(0)->Cells()->GetItem(0)->ContentRange()));
    }
    return result;
  };
  auto insert = [&](int32_t APosition, const String& AText) {
    IntfPtr<IdxRichEditTable> table =
        tables->Add(document->CreatePosition(APosition), 1, 1,
                    TdxRichEditAutoFitBehaviorType::AutoFitToContents, MinInt);
    document->InsertText(table->Rows()->GetItem(0)->Cells()->GetItem(0)->Range()->Start(), AText);
    return table;
  };
  using TOrder = std::vector<String>;
  ASSERT_EQ(order(), (TOrder{u"A1"}));
  IntfPtr<IdxRichEditTable> first = insert(0, u"first");
  EXPECT_EQ(order(), (TOrder{u"first", u"A1"}));
  EXPECT_EQ(tables->GetItem(1), middle);
  // Inside a cell of the table in the middle: after it, before the last.
  insert(document->Range()->End()->LogPosition(), u"last");
  insert(middle->Rows()->GetItem(1)->Cells()->GetItem(0)->Range()->Start()->LogPosition(),
         u"nested");
  EXPECT_EQ(order(), (TOrder{u"first", u"A1", u"nested", u"last"}));

  TdxDocumentHistory* history = doc.Model()->History();
  for (TOrder expected : {TOrder{u"first", u"A1", u"nested", u"last"},
                          TOrder{u"first", u"A1", u"last"}, TOrder{u"first", u"A1"}}) {
    EXPECT_EQ(order(), expected);
    // The text typed into the table, then the table itself.
    history->Undo();
    history->Undo();
  }
  EXPECT_EQ(order(), (TOrder{u"A1"}));
  for (TOrder expected : {TOrder{u"first", u"A1"}, TOrder{u"first", u"A1", u"last"},
                          TOrder{u"first", u"A1", u"nested", u"last"}}) {
    history->Redo();
    history->Redo();
    EXPECT_EQ(order(), expected);
  }
}

TEST(TablesApiTest, AddRightAfterATableJoinsItUnlessSwitchedOff) {
  for (bool join : {true, false}) {
    TApiDocument doc(TwoByTwoTable);
    IdxRichEditDocument* document = doc.Document();
    IntfPtr<IdxRichEditTable> first = FirstTable(doc);
    const int32_t afterTable = first->Range()->End()->LogPosition();
    TdxRichEditControlCompatibility::SetJoinTablesOnInsert(join);
    IntfPtr<IdxRichEditTable> added =
        document->Tables()->Add(document->CreatePosition(afterTable), 1, 2,
                                TdxRichEditAutoFitBehaviorType::AutoFitToContents, MinInt);
    TdxRichEditControlCompatibility::SetJoinTablesOnInsert(true);
    if (join) {
      EXPECT_EQ(added, first);
      EXPECT_EQ(document->Tables()->Count(), 1);
      EXPECT_EQ(first->Rows()->Count(), 3);
    } else {
      EXPECT_NE(added, first);
      EXPECT_EQ(document->Tables()->Count(), 2);
      EXPECT_EQ(first->Rows()->Count(), 2);
    }
  }
}

TEST(TablesApiTest, DeletedTablesRowsAndCellsRaiseWhileLiveOnesWork) {
  TApiDocument doc(ThreeRows);
  IntfPtr<IdxRichEditTable> table = FirstTable(doc);
  IntfPtr<IdxRichEditTableRow> row0 = table->Rows()->GetItem(0);
  IntfPtr<IdxRichEditTableRow> row2 = table->Rows()->GetItem(2);
  IntfPtr<IdxRichEditTableCell> cell2 = row2->Cells()->GetItem(0);
  table->Rows()->Delete(2);
  EXPECT_EQ(table->Rows()->Count(), 2);
  ExpectApiError([&] { row2->Height(); }, "Error: using deleted table row");
  ExpectApiError([&] { cell2->Range(); }, "Error: using deleted table row");
  EXPECT_EQ(TableText(doc, row0->Cells()->GetItem(0)->ContentRange()), u"r0");
  // The collection hands out the objects it already has.
  EXPECT_EQ(table->Rows()->GetItem(0), row0);
  // The row's own Delete deletes it.
  table->Rows()->GetItem(1)->Delete();
  EXPECT_EQ(table->Rows()->Count(), 1);
  // The only row takes the table with it.
  IntfPtr<IdxRichEditTableBorder> top = table->Borders()->Top();
  table->Rows()->Delete(0);
  EXPECT_EQ(doc.Document()->Tables()->Count(), 0);
  ExpectApiError([&] { table->Rows(); }, "Error: using deleted table");
  ExpectApiError([&] { table->TableAlignment(); }, "Error: using deleted table");
  ExpectApiError([&] { top->LineThickness(); }, "Error: using deleted table");
  ExpectApiError([&] { row0->Cells(); }, "Error: using deleted table");
  // Undo brings the table back as a new object of the collection.
  doc.Model()->History()->Undo();
  ASSERT_EQ(doc.Document()->Tables()->Count(), 1);
  EXPECT_NE(FirstTable(doc), table);
  EXPECT_EQ(FirstTable(doc)->Rows()->Count(), 1);
}

TEST(TablesApiTest, IndexOperationsOutsideTheRowsAnswerNilOrRaise) {
  TApiDocument doc(TwoByTwoTable);
  IntfPtr<IdxRichEditTable> table = FirstTable(doc);
  const String before = doc.Document()->Text();
  EXPECT_FALSE(table->Rows()->InsertAfter(5));
  EXPECT_FALSE(table->Rows()->InsertBefore(-1));
  table->Rows()->Delete(5);
  EXPECT_FALSE(table->Rows()->GetItem(0)->Cells()->InsertAfter(2));
  EXPECT_EQ(doc.Document()->Text(), before);
  EXPECT_EQ(table->Rows()->Count(), 2);
  ExpectApiError([&] { table->Rows()->GetItem(5); }, "Argument out of range");
  ExpectApiError([&] { table->Rows()->GetItem(-1); }, "Argument out of range");
  ExpectApiError([&] { table->Cell(0, 2); }, "Argument out of range");
  ExpectApiError([&] { doc.Document()->Tables()->GetItem(1); }, "Argument out of range");
  // Inserting where the index holds works.
  IntfPtr<IdxRichEditTableRow> inserted = table->Rows()->InsertAfter(0);
  ASSERT_TRUE(inserted);
  EXPECT_EQ(inserted->Index(), 1);
  EXPECT_EQ(table->Rows()->Count(), 3);
  IntfPtr<IdxRichEditTableCell> appended = table->Rows()->GetItem(0)->Cells()->Append();
  ASSERT_TRUE(appended);
  EXPECT_EQ(appended->Index(), 2);
}

TEST(TablesApiTest, DeletingARowsOnlyCellDeletesTheRow) {
  TApiDocument doc(ThreeRows);
  IntfPtr<IdxRichEditTable> table = FirstTable(doc);
  table->Rows()->GetItem(0)->Cells()->Delete(0);
  ASSERT_EQ(table->Rows()->Count(), 2);
  for (int32_t row = 0; row < 2; ++row)
    EXPECT_EQ(table->Rows()->GetItem(row)->Cells()->Count(), 1);
  EXPECT_EQ(TableText(doc, table->Cell(0, 0)->ContentRange()), u"r1");
  doc.Document()->Delete(doc.Document()->Range());
  EXPECT_EQ(doc.Document()->Tables()->Count(), 0);
}

TEST(TablesApiTest, AnEmptyTableCollectionAnswersNil) {
  TApiDocument doc;
  IntfPtr<IdxRichEditTableCollection> tables = doc.Document()->Tables();
  EXPECT_FALSE(tables->First());
  EXPECT_FALSE(tables->Last());
  ExpectApiError([&] { tables->GetItem(0); }, "Argument out of range");
  tables->Delete(0);
  EXPECT_THROW(tables->Remove(nullptr), EdxRichEditException);
}

TEST(TablesApiTest, CellPropertiesReadResolvedValuesAndWriteTheCellsOwn) {
  TApiDocument doc(TwoByTwoTable);
  IntfPtr<IdxRichEditTable> table = FirstTable(doc);
  IntfPtr<IdxRichEditTableCell> a1 = table->Cell(0, 0);
  a1->SetVerticalAlignment(TdxRichEditTableCellVerticalAlignment::Center);
  EXPECT_EQ(a1->VerticalAlignment(), TdxRichEditTableCellVerticalAlignment::Center);
  IntfPtr<IdxRichEditTableCell> b1 = table->Cell(0, 1);
  NativeObjectOf<TdxNativeTableCell>(b1)->ModelCell()->Properties()->SetVerticalAlignment(
      TdxVerticalAlignment::Both);
  EXPECT_EQ(b1->VerticalAlignment(), TdxRichEditTableCellVerticalAlignment::Top);
  EXPECT_EQ(a1->Range()->Length(), a1->ContentRange()->Length() + 1);
  EXPECT_EQ(TableText(doc, a1->ContentRange()), u"A1");
  EXPECT_EQ(a1->Next(), b1);
  EXPECT_FALSE(b1->Next());
  EXPECT_EQ(b1->Row()->Next()->Index(), 1);
  EXPECT_EQ(TableText(doc, table->Rows()->GetItem(1)->Range()), u"A2\r\nB2\r\n");
  // The cell style stays as the model has it: nil, and none can be set.
  EXPECT_FALSE(a1->Style());
  EXPECT_THROW(a1->SetStyle(nullptr), EdxRichEditException);
  a1->SetWordWrap(false);
  EXPECT_FALSE(a1->WordWrap());
  EXPECT_EQ(doc.Document()->Tables()->GetTableCell(a1->Range()->Start()), a1);
  EXPECT_FALSE(doc.Document()->Tables()->GetTableCell(doc.Document()->CreatePosition(0)));
}

TEST(TablesApiTest, TableBackgroundColoursEveryCellInOneUndoStep) {
  TApiDocument doc(TwoByTwoTable);
  IntfPtr<IdxRichEditTable> table = FirstTable(doc);
  doc.Model()->History()->Clear();
  table->SetTableBackgroundColor(TableRed);
  EXPECT_EQ(doc.Model()->History()->Count(), 1);
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t column = 0; column < 2; ++column)
      EXPECT_EQ(table->Cell(row, column)->BackgroundColor(), TableRed);
  EXPECT_EQ(table->TableBackgroundColor(), TableRed);
  doc.Model()->History()->Undo();
  EXPECT_NE(table->Cell(1, 1)->BackgroundColor(), TableRed);
  EXPECT_NE(table->TableBackgroundColor(), TableRed);
  EXPECT_TRUE(table->Rows()->GetItem(0)->IsFirst());
  EXPECT_FALSE(table->Rows()->GetItem(1)->IsFirst());
  table->SetPreferredWidthType(TdxRichEditWidthType::FiftiethsOfPercent);
  EXPECT_EQ(table->PreferredWidthType(), TdxRichEditWidthType::FiftiethsOfPercent);
  table->SetPreferredWidthType(TdxRichEditWidthType::Auto);
  EXPECT_EQ(table->PreferredWidthType(), TdxRichEditWidthType::Auto);
}

// Tables added out of document order, one of them joined, a section mark in
// a cell, then a deletion from before that table to the end: the two tables
// it covers go, the others keep a paragraph in every cell, and later edits
// and undo find every cell again.
TEST(TablesApiTest, ADeletionOverTablesAndASectionMarkLeavesSoundTables) {
  TApiDocument doc(R"({\rtf1 one {\b two}\par three\par})");
  IdxRichEditDocument* document = doc.Document();
  IntfPtr<IdxRichEditTableCollection> tables = document->Tables();
  auto add = [&](int32_t APosition, int32_t ARows, int32_t AColumns) {
    tables->Add(document->CreatePosition(APosition), ARows, AColumns,
                TdxRichEditAutoFitBehaviorType::AutoFitToContents, MinInt);
  };
  add(14, 1, 1);
  add(13, 4, 1);
  add(1, 3, 1);
  document->InsertSection(document->CreatePosition(18));
  add(9, 2, 2);
  ASSERT_EQ(tables->Count(), 4);
  document->Delete(document->CreateRange(17, 14));
  TdxPieceTable* main = doc.Main();
  auto expectSound = [&] {
    for (int32_t t = 0; t < main->Tables()->Count(); ++t) {
      int32_t next = main->Tables()->GetTable(t)->StartParagraphIndex();
      main->Tables()->GetTable(t)->ForEachCell([&](TdxTableCell* ACell) {
        EXPECT_EQ(ACell->StartParagraphIndex(), next);
        EXPECT_GE(ACell->EndParagraphIndex(), ACell->StartParagraphIndex());
        next = ACell->EndParagraphIndex() + 1;
      });
      EXPECT_LT(next, main->Paragraphs()->Count());
    }
  };
  expectSound();
  EXPECT_EQ(document->Sections()->Count(), 1);
  ASSERT_EQ(tables->Count(), 2);
  EXPECT_EQ(tables->GetItem(0)->Rows()->Count(), 3);
  EXPECT_EQ(tables->GetItem(1)->Rows()->Count(), 2);
  EXPECT_EQ(document->GetText(document->Range()),
            u"o\r\n\r\n\r\n\r\nne t\r\n\r\n\r\n\r\n\r\nwo\r\n");
  // A cell property recorded after the deletion, undone and redone.
  tables->GetItem(1)->SetTableBackgroundColor(TableRed);
  document->InsertText(document->CreatePosition(3), u"x");
  TdxDocumentHistory* history = doc.Model()->History();
  for (int32_t i = 0; i < 3; ++i)
    history->Undo();
  EXPECT_EQ(tables->Count(), 4);
  EXPECT_EQ(document->Sections()->Count(), 2);
  expectSound();
  while (history->CanRedo())
    history->Redo();
  EXPECT_EQ(tables->GetItem(1)->Cell(1, 1)->BackgroundColor(), TableRed);
  expectSound();
}

TEST(TablesApiTest, EndUpdateOfADeletedTableClosesTheModelUpdateAndRaises) {
  TApiDocument doc(TwoByTwoTable);
  IntfPtr<IdxRichEditTable> table = FirstTable(doc);
  table->BeginUpdate();
  EXPECT_TRUE(doc.Model()->IsUpdateLocked());
  doc.Document()->Tables()->Delete(0);
  ExpectApiError([&] { table->EndUpdate(); }, "Error: using deleted table");
  EXPECT_FALSE(doc.Model()->IsUpdateLocked());
  // A deleted table opens nothing.
  ExpectApiError([&] { table->BeginUpdate(); }, "Error: using deleted table");
  EXPECT_FALSE(table->IsUpdateLocked());
  EXPECT_FALSE(doc.Model()->IsUpdateLocked());
}

TEST(TablesApiTest, MergeCellsRefusesCellsOfAnotherTableOrNone) {
  TApiDocument doc(TwoByTwoTable);
  IdxRichEditDocument* document = doc.Document();
  IntfPtr<IdxRichEditTable> table = FirstTable(doc);
  IntfPtr<IdxRichEditTable> other = document->Tables()->Add(
      document->CreatePosition(0), 1, 2, TdxRichEditAutoFitBehaviorType::AutoFitToContents, MinInt);
  ASSERT_NE(other, table);
  const String before = document->Text();
  EXPECT_THROW(table->MergeCells(table->Cell(0, 0), other->Cell(0, 1)), EdxRichEditException);
  EXPECT_THROW(table->MergeCells(nullptr, table->Cell(0, 1)), EdxRichEditException);
  EXPECT_EQ(document->Text(), before);
  table->MergeCells(table->Cell(0, 0), table->Cell(0, 1));
  EXPECT_EQ(table->Rows()->GetItem(0)->Cells()->Count(), 1);
}

// A field's start and end marks stand in one cell, or both outside tables:
// a field from a cell into another one (a hyperlink over a cell's end mark
// puts its end in the next cell) lost one mark when either cell was deleted.
TEST(TablesApiTest, FieldsFromOneCellIntoAnotherAreRefused) {
  using TCreate = void (*)(IdxRichEditDocument*);
  const struct {
    const char* Name;
    TCreate Create;
    const char* Message;
  } refused[] = {
      {"a hyperlink over A1 and its cell mark",
       [](IdxRichEditDocument* D) { D->Hyperlinks()->CreateHyperlink(D->CreateRange(7, 3)); },
       "'3' is not a valid value for 'length'"},
      {"a hyperlink from A1 into B1",
       [](IdxRichEditDocument* D) { D->Hyperlinks()->CreateHyperlink(D->CreateRange(7, 5)); },
       "'5' is not a valid value for 'length'"},
      {"a hyperlink from B2 to after the table",
       [](IdxRichEditDocument* D) { D->Hyperlinks()->CreateHyperlink(D->CreateRange(16, 5)); },
       "'5' is not a valid value for 'length'"},
      {"a field code from B1 into A2",
       [](IdxRichEditDocument* D) { D->Fields()->CreateField(D->CreateRange(10, 4)); },
       "'4' is not a valid value for 'length'"},
      {"a field code from before the table into A1",
       [](IdxRichEditDocument* D) { D->Fields()->CreateField(D->CreateRange(3, 5)); },
       "'5' is not a valid value for 'length'"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.Name);
    TApiDocument doc(TwoByTwoTable);
    IdxRichEditDocument* document = doc.Document();
    const String text = document->Text();
    const int32_t items = doc.Model()->History()->Count();
    ExpectApiError([&] { c.Create(document); }, c.Message);
    EXPECT_EQ(document->Text(), text);
    EXPECT_EQ(document->Fields()->Count(), 0);
    EXPECT_EQ(doc.Model()->History()->Count(), items);
  }
  const struct {
    const char* Name;
    TCreate Create;
  } allowed[] = {
      {"a hyperlink over A1's text",
       [](IdxRichEditDocument* D) { D->Hyperlinks()->CreateHyperlink(D->CreateRange(7, 2)); }},
      {"a field code around the table",
       [](IdxRichEditDocument* D) { D->Fields()->CreateField(D->CreateRange(3, 18)); }},
      {"a field code over B1's text",
       [](IdxRichEditDocument* D) { D->Fields()->CreateField(D->CreateRange(10, 2)); }},
  };
  for (const auto& c : allowed) {
    SCOPED_TRACE(c.Name);
    TApiDocument doc(TwoByTwoTable);
    c.Create(doc.Document());
    EXPECT_EQ(doc.Document()->Fields()->Count(), 1);
    // Deleting either cell of the first row keeps the document sound.
    FirstTable(doc)->Rows()->GetItem(0)->Cells()->Delete(0);
    EXPECT_EQ(FirstTable(doc)->Rows()->GetItem(0)->Cells()->Count(), 1);
    doc.Document()->InsertParagraph(doc.Document()->CreatePosition(0),
                                    TdxRichEditInsertOptions::KeepSourceFormatting);
  }
}

// The calls a fuzzed input made, reduced: the hyperlink over the first
// cell's mark went in and the cell's deletion then met the internal error.
TEST(TablesApiTest, DeletingACellAfterARefusedHyperlinkOverItsMarkDeletesIt) {
  TApiDocument doc;
  IdxRichEditDocument* document = doc.Document();
  IntfPtr<IdxRichEditTable> table = document->Tables()->Add(
      document->CreatePosition(0), 2, 2, TdxRichEditAutoFitBehaviorType::AutoFitToContents, MinInt);
  EXPECT_THROW(document->Hyperlinks()->CreateHyperlink(document->CreateRange(0, 1)),
               EdxRichEditException);
  table->Rows()->GetItem(0)->Cells()->Delete(0);
  EXPECT_EQ(table->Rows()->GetItem(0)->Cells()->Count(), 1);
  document->InsertParagraph(document->CreatePosition(0),
                            TdxRichEditInsertOptions::KeepSourceFormatting);
  EXPECT_EQ(document->Paragraphs()->Count(), 5);
}

TEST(TablesApiTest, TablesOfARangeAreTheCollectionsOwnObjects) {
  TApiDocument doc(TwoByTwoTable);
  IntfPtr<IdxRichEditTable> table = FirstTable(doc);
  IntfPtr<IdxRichEditReadOnlyTableCollection> inRange =
      doc.Document()->Tables()->Get(doc.Document()->Range());
  ASSERT_EQ(inRange->Count(), 1);
  EXPECT_EQ(inRange->GetItem(0), table);
  doc.Document()->Tables()->Remove(table);
  EXPECT_THROW(inRange->GetItem(0)->Rows(), EInvalidOperation);
  EXPECT_EQ(doc.Document()->Tables()->Get(doc.Document()->Range())->Count(), 0);
}

TEST(TablesApiTest, PositionsOfAnotherSubDocumentAreRefused) {
  TApiDocument doc(TwoByTwoTable);
  TApiDocument other;
  IntfPtr<IdxRichEditDocumentPosition> foreign = other.Document()->CreatePosition(0);
  EXPECT_THROW(doc.Document()->Tables()->Add(
                   foreign, 1, 1, TdxRichEditAutoFitBehaviorType::AutoFitToContents, MinInt),
               EdxDocumentRangeException);
  EXPECT_THROW(doc.Document()->Tables()->GetTableCell(foreign), EdxDocumentRangeException);
  EXPECT_THROW(doc.Document()->Tables()->Get(other.Document()->Range()), EdxDocumentRangeException);
  EXPECT_EQ(doc.Document()->Tables()->Count(), 1);
}

TEST(TablesApiTest, ALoadMakesTheTablesAnew) {
  TApiDocument doc(TwoByTwoTable);
  IntfPtr<IdxRichEditTable> table = FirstTable(doc);
  doc.Document()->SetRtfText(FromUtf8(ThreeRows));
  EXPECT_THROW(table->Rows(), EInvalidOperation);
  ASSERT_EQ(doc.Document()->Tables()->Count(), 1);
  EXPECT_EQ(FirstTable(doc)->Rows()->Count(), 3);
}

// ---- Borders ----

// A new table style "Lined" of the document, added.
IntfPtr<IdxRichEditTableStyle> AddedLinedStyle(TApiDocument& ADoc) {
  IntfPtr<IdxRichEditTableStyleCollection> styles = ADoc.Document()->TableStyles();
  IntfPtr<IdxRichEditTableStyle> style = styles->CreateNew();
  style->SetName(u"Lined");
  styles->Add(style.Get());
  return styles->GetStyleByName(u"Lined");
}

TEST(TablesApiTest, BordersReadTheStylesSideAndWriteAnOwnOne) {
  TApiDocument doc(TwoByTwoTable);
  doc.Document()->SetUnit(TdxRichEditDocumentUnit::Inch);
  IntfPtr<IdxRichEditTableStyle> style = AddedLinedStyle(doc);
  IntfPtr<IdxRichEditTableBorder> styleTop = style->TableProperties()->TableBorders()->Top();
  styleTop->SetLineStyle(TdxRichEditTableBorderLineStyle::Single);
  styleTop->SetLineThickness(0.5f);
  IntfPtr<IdxRichEditTable> table = FirstTable(doc);
  TdxTable* model = NativeObjectOf<TdxNativeTable>(table)->ModelTable();
  model->TableProperties()->ResetAllUse();
  table->SetStyle(style);

  IntfPtr<IdxRichEditTableBorder> top = table->Borders()->Top();
  EXPECT_FALSE(model->TableProperties()->Borders()->UseTopBorder());
  EXPECT_FLOAT_EQ(top->LineThickness(), 0.5f);
  EXPECT_EQ(top->LineStyle(), TdxRichEditTableBorderLineStyle::Single);
  top->SetLineColor(TableRed);
  EXPECT_TRUE(model->TableProperties()->Borders()->UseTopBorder());
  EXPECT_EQ(top->LineStyle(), TdxRichEditTableBorderLineStyle::Single);
  EXPECT_FLOAT_EQ(top->LineThickness(), 0.5f);
  EXPECT_EQ(top->LineColor(), TableRed);
  // Stored in whole model units, read back as those in points.
  top->SetLineThickness(1.5f);
  const int32_t width = model->TableProperties()->Borders()->TopBorder()->Width();
  EXPECT_FLOAT_EQ(top->LineThickness(),
                  doc.Model()->UnitConverter()->ModelUnitsToPointsF(static_cast<float>(width)));

  // A cell with no border of its own reads the table's.
  IntfPtr<IdxRichEditTableCellBorder> cellTop = table->Cell(0, 0)->Borders()->Top();
  EXPECT_EQ(cellTop->LineColor(), TableRed);
  EXPECT_EQ(cellTop->LineStyle(), TdxRichEditTableBorderLineStyle::Single);
}

// Each border style of the API stands for the model's style of the same
// name, both ways and on a table's and a table style's borders; the model's
// art borders and Disabled pass through by number.
TEST(TablesApiTest, BorderStylesAreTheModelsOfTheSameName) {
  using Api = TdxRichEditTableBorderLineStyle;
  using Model = TdxBorderLineStyle;
  const struct {
    Api ApiStyle;
    Model ModelStyle;
  } cases[] = {
      {Api::Nil, Model::Nil},
      {Api::None, Model::None},
      {Api::Single, Model::Single},
      {Api::Thick, Model::Thick},
      {Api::Double, Model::Double},
      {Api::Dotted, Model::Dotted},
      {Api::Dashed, Model::Dashed},
      {Api::DotDash, Model::DotDash},
      {Api::DotDotDash, Model::DotDotDash},
      {Api::Triple, Model::Triple},
      {Api::ThinThickSmallGap, Model::ThinThickSmallGap},
      {Api::ThickThinSmallGap, Model::ThickThinSmallGap},
      {Api::ThinThickThinSmallGap, Model::ThinThickThinSmallGap},
      {Api::ThinThickMediumGap, Model::ThinThickMediumGap},
      {Api::ThickThinMediumGap, Model::ThickThinMediumGap},
      {Api::ThinThickThinMediumGap, Model::ThinThickThinMediumGap},
      {Api::ThinThickLargeGap, Model::ThinThickLargeGap},
      {Api::ThickThinLargeGap, Model::ThickThinLargeGap},
      {Api::ThinThickThinLargeGap, Model::ThinThickThinLargeGap},
      {Api::Wave, Model::Wave},
      {Api::DoubleWave, Model::DoubleWave},
      {Api::DashSmallGap, Model::DashSmallGap},
      {Api::DashDotStroked, Model::DashDotStroked},
      {Api::ThreeDEmboss, Model::ThreeDEmboss},
      {Api::ThreeDEngrave, Model::ThreeDEngrave},
      {Api::Outset, Model::Outset},
      {Api::Inset, Model::Inset},
      {static_cast<Api>(27), Model::Apples},
      {static_cast<Api>(static_cast<int>(Model::ZigZagStitch)), Model::ZigZagStitch},
      {static_cast<Api>(static_cast<int>(Model::Disabled)), Model::Disabled},
  };
  TApiDocument doc(TwoByTwoTable);
  IntfPtr<IdxRichEditTableStyle> style = AddedLinedStyle(doc);
  IntfPtr<IdxRichEditTableBorder> styleTop = style->TableProperties()->TableBorders()->Top();
  const TdxTableBorders* styleBorders =
      NativeObjectOf<TdxNativeTableStyle>(style)->InnerStyle()->TableProperties()->Borders();
  IntfPtr<IdxRichEditTable> table = FirstTable(doc);
  IntfPtr<IdxRichEditTableBorder> top = table->Borders()->Top();
  const TdxTableBorders* tableBorders =
      NativeObjectOf<TdxNativeTable>(table)->ModelTable()->TableProperties()->Borders();
  for (const auto& c : cases) {
    const int number = static_cast<int>(c.ModelStyle);
    top->SetLineStyle(c.ApiStyle);
    EXPECT_EQ(tableBorders->TopBorder()->Style(), c.ModelStyle) << number;
    EXPECT_EQ(top->LineStyle(), c.ApiStyle) << number;
    styleTop->SetLineStyle(c.ApiStyle);
    EXPECT_EQ(styleBorders->TopBorder()->Style(), c.ModelStyle) << number;
    EXPECT_EQ(styleTop->LineStyle(), c.ApiStyle) << number;
  }
}

} // namespace
} // namespace zendrel::test
