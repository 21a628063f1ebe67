// Models saved as .doc and read back give an equal dump, one case per kind
// of content the format carries; and files the reader's tests make, read,
// saved and read again, give the first reading back.
//
// Not carried, so not compared: the caret (a file opens with it at the
// start), and the value a model keeps behind a named line spacing (single,
// one and a half, double), which the file stores as the rule alone; and a
// permission's group other than everyone (the file holds users, and
// everyone for a permission without one).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <tuple>

#include "engine/formatting/Borders.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDump.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SafeDocumentModelEditor.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/numbering/NumberingList.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "formats/ReaderWarnings.h"
#include "formats/doc/DocDataWriter.h"
#include "formats/doc/DocExporter.h"
#include "formats/doc/DocImporter.h"
#include "formats/doc/DocStyleSheet.h"
#include "formats/doc/FileInformationBlock.h"
#include "platform/core/Construct.h"
#include "tests/engine/objects/TestPictures.h"
#include "tests/formats/doc/DocFileBuilder.h"
#include "tests/formats/doc/DocModelObjects.h"
#include "tests/support/ReadDocument.h"

namespace zendrel::test {
namespace {

std::vector<uint8_t> SaveDoc(TdxDocumentModel& AModel) {
  MemoryStream output;
  TdxDocExporter(&AModel, nullptr).Export(output);
  return output.Data();
}

TReadDocument ReadBack(const std::vector<uint8_t>& ABytes) {
  MemoryStream stream(ABytes);
  return ReadDocumentWith<TdxDocImporter, TdxDocDocumentImporterOptions>(
      stream, [&](TdxDocumentModel&, TdxDocDocumentImporterOptions&) {});
}

// The dump without the caret, with the floating objects' places, the
// inline pictures' scales, the paragraphs' frames, the cells' vertical alignment, shading and top
// border colour, the variables and the protection.
std::string Dump(TdxDocumentModel& AModel) {
  std::string dump = DumpDocumentModel(AModel, true);
  dump.erase(dump.rfind("selection:"));
  static const std::regex namedSpacing(" ls([012]):[0-9.]+");
  dump = std::regex_replace(dump, namedSpacing, " ls$1");
  String variables;
  for (const auto& [name, item] : AModel.Variables()->Items()) {
    String value;
    item.TryAsString(value);
    variables += name + u"=" + value + u" ";
  }
  // Where each floating object of the main text stands, its size and wrap.
  TdxPieceTable& main = *AModel.MainPieceTable();
  for (int32_t i = 0; i < main.Runs()->Count(); ++i)
    if (auto* anchor = dynamic_cast<TdxFloatingObjectAnchorRun*>(main.Runs()->GetItem(i))) {
      const TdxFloatingObjectProperties& p = *anchor->FloatingObjectProperties();
      dump += "floating " + std::to_string(i) + ": at " + std::to_string(p.Offset().X) + "," +
              std::to_string(p.Offset().Y) + " size " + std::to_string(p.ActualSize().cx) + "x" +
              std::to_string(p.ActualSize().cy) + " wrap " +
              std::to_string(static_cast<int>(p.TextWrapType())) + " from " +
              std::to_string(static_cast<int>(p.HorizontalPositionType())) + "," +
              std::to_string(static_cast<int>(p.VerticalPositionType())) + "\n";
    }
  // The size each inline picture is shown at.
  for (int32_t i = 0; i < main.Runs()->Count(); ++i)
    if (auto* picture = dynamic_cast<TdxInlinePictureRun*>(main.Runs()->GetItem(i)))
      dump += "picture " + std::to_string(i) + ": scale " +
              std::to_string(std::lround(picture->ScaleX())) + "," +
              std::to_string(std::lround(picture->ScaleY())) + "\n";
  // The paragraphs' frames, with the alignments they use.
  for (int32_t i = 0; i < main.Paragraphs()->Count(); ++i)
    if (const TdxFrameProperties* frame = main.Paragraphs()->GetItem(i)->FrameProperties()) {
      dump += "frame " + std::to_string(i) + ": at " + std::to_string(frame->X()) + "," +
              std::to_string(frame->Y()) + " width " + std::to_string(frame->Width()) + " wrap " +
              std::to_string(static_cast<int>(frame->TextWrapType()));
      if (frame->UseHorizontalPositionAlignment())
        dump +=
            " x-align " + std::to_string(static_cast<int>(frame->HorizontalPositionAlignment()));
      if (frame->UseVerticalPositionAlignment())
        dump += " y-align " + std::to_string(static_cast<int>(frame->VerticalPositionAlignment()));
      dump += "\n";
    }
  // The cells' vertical alignment, shading and top border colour.
  main.Tables()->ForEach([&](TdxTable* ATable) {
    dump += "aligned:";
    ATable->ForEachCell([&](TdxTableCell* ACell) {
      const TdxTableCellProperties& cell = *ACell->Properties();
      dump += " " + std::to_string(static_cast<int>(cell.VerticalAlignment()));
      if (cell.UseBackgroundColor())
        dump += " shaded " + std::to_string(cell.BackgroundColor());
      if (cell.Borders()->UseTopBorder())
        dump += " top " + std::to_string(cell.Borders()->TopBorder()->Color());
    });
    dump += "\n";
    // The rows that repeat as headers or keep to one page.
    for (int32_t r = 0; r < ATable->Rows().Count(); ++r) {
      const TdxTableRow& row = *ATable->Rows()[r];
      if (row.Header() || row.CantSplit())
        dump += "row " + std::to_string(r) + ": header " + std::to_string(row.Header()) +
                " unsplit " + std::to_string(row.CantSplit()) + "\n";
    }
  });
  const TdxDocumentProtectionProperties& protection = *AModel.ProtectionProperties();
  return dump + "variables: " + ToUtf8(variables) +
         "\nprotection: " + std::to_string(protection.EnforceProtection()) + " " +
         std::to_string(static_cast<int>(protection.ProtectionType())) + "\n";
}

TdxPieceTable* NewNoteStory(TdxDocumentModel& AModel, TdxFootNoteBase& ANote, StringView AText) {
  auto* story = static_cast<TdxPieceTable*>(ANote.PieceTable());
  AModel.UnsafeEditor()->InsertFirstParagraph(story);
  story->InsertText(0, String(AText), false);
  return story;
}

// A floating object away from its defaults.
void Place(TdxFloatingObjectAnchorRun& AAnchor) {
  TdxFloatingObjectProperties& properties = *AAnchor.FloatingObjectProperties();
  properties.SetOffset({720, 360});
  properties.SetActualSize({1440, 960});
  properties.SetTextWrapType(TdxDrawingObjectTextWrapType::Square);
}

// A crossed and an empty check box, each with its box as its result.
void BuildCheckBoxes(TdxDocumentModel& AModel) {
  // The boxes keep the text's font whatever fonts the machine has.
  AModel.BehaviorOptions()->SetUseFontSubstitution(false);
  TdxPieceTable* main = AModel.MainPieceTable();
  main->InsertText(0, u"a FORMCHECKBOX b FORMCHECKBOX c", false);
  // The second first: the first's marks move the second's text.
  main->CreateField(16, 14, false);
  main->InsertText(32, u"\u2610", false);
  main->CreateField(1, 14, false);
  main->InsertText(17, u"\u2612", false);
}

// A table whose rows are given as their grid before, grid after and cells
// (column span and preferred width in twips), one paragraph to a cell.
struct TGridRow {
  int32_t Before;
  int32_t After;
  std::vector<std::pair<int32_t, int32_t>> Cells;
};

TdxTable* BuildGridTable(TdxDocumentModel& AModel, const std::vector<TGridRow>& ARows) {
  TdxPieceTable* main = AModel.MainPieceTable();
  std::u16string text;
  for (const TGridRow& row : ARows)
    for (size_t c = 0; c < row.Cells.size(); ++c)
      text += u"x\r";
  main->InsertPlainText(0, text + u"after", false);
  // Each row made a table of its own, joined to the rows before it.
  TdxTable* table = nullptr;
  int32_t paragraph = 0;
  for (const TGridRow& shape : ARows) {
    table = main->JoinTableWithPrevious(main->TableCellsManager()->CreateTableCore(
        paragraph, 1, static_cast<int32_t>(shape.Cells.size())));
    paragraph += static_cast<int32_t>(shape.Cells.size());
  }
  for (size_t r = 0; r < ARows.size(); ++r) {
    TdxTableRow& row = *table->Rows()[static_cast<int32_t>(r)];
    const TGridRow& shape = ARows[r];
    row.SetGridBefore(shape.Before);
    row.SetGridAfter(shape.After);
    for (size_t c = 0; c < shape.Cells.size(); ++c) {
      TdxTableCell& cell = *row.Cells()[static_cast<int32_t>(c)];
      cell.SetColumnSpan(shape.Cells[c].first);
      cell.Properties()->PreferredWidth()->SetType(TdxWidthUnitType::ModelUnits);
      cell.Properties()->PreferredWidth()->SetValue(shape.Cells[c].second);
    }
  }
  return table;
}

struct TCase {
  const char* Name;
  void (*Build)(TdxDocumentModel&);
};

const TCase Cases[] = {
    {"text",
     [](TdxDocumentModel& M) { M.MainPieceTable()->InsertPlainText(0, u"Hello\rworld", false); }},
    {"non-breaking hyphen",
     [](TdxDocumentModel& M) { M.MainPieceTable()->InsertText(0, u"13C\u2011NMR", false); }},
    {"character formatting",
     [](TdxDocumentModel& M) {
       TdxPieceTable* main = M.MainPieceTable();
       main->InsertText(0, u"plain", false);
       main->InsertText(0, u"italic", false);
       main->InsertText(0, u"bold", false);
       main->Runs()->GetItem(0)->CharacterProperties()->SetFontBold(true);
       main->Runs()->GetItem(0)->CharacterProperties()->SetFontName(u"Arial");
       main->Runs()->GetItem(1)->CharacterProperties()->SetFontItalic(true);
       main->Runs()->GetItem(1)->CharacterProperties()->SetDoubleFontSize(36);
     }},
    {"text kept from the spelling check",
     [](TdxDocumentModel& M) {
       TdxPieceTable* main = M.MainPieceTable();
       main->InsertText(0, u"unchecked", false);
       main->InsertText(0, u"checked ", false);
       main->Runs()->GetItem(1)->CharacterProperties()->SetNoProof(true);
     }},
    {"paragraph formatting",
     [](TdxDocumentModel& M) {
       TdxPieceTable* main = M.MainPieceTable();
       main->InsertPlainText(0, u"centred\rindented", false);
       TdxParagraphProperties* first = main->Paragraphs()->GetItem(0)->ParagraphProperties();
       first->SetAlignment(TdxRichEditParagraphAlignment::Center);
       first->SetSpacingBefore(120);
       TdxParagraphProperties* second = main->Paragraphs()->GetItem(1)->ParagraphProperties();
       second->SetLeftIndent(720);
       second->SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Hanging);
       second->SetFirstLineIndent(360);
       second->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Double);
     }},
    {"sections",
     [](TdxDocumentModel& M) {
       M.MainPieceTable()->InsertText(0, u"ab", false);
       M.InsertSection(1, false);
     }},
    {"table",
     [](TdxDocumentModel& M) {
       M.MainPieceTable()->InsertPlainText(0, u"a\rb\rc", false);
       M.MainPieceTable()->TableCellsManager()->CreateTableCore(0, 1, 2);
     }},
    {"table with merges",
     [](TdxDocumentModel& M) {
       TdxPieceTable* main = M.MainPieceTable();
       main->InsertPlainText(0, u"a\rb\rc\rd\re\rf\rafter", false);
       TdxTable* table = main->TableCellsManager()->CreateTableCore(0, 3, 2);
       main->MergeCellsHorizontallyCore(table->Rows()[0]->Cells()[0], 2);
       table->Rows()[1]->Cells()[1]->Properties()->SetVerticalMerging(TdxMergingState::Restart);
       table->Rows()[2]->Cells()[1]->Properties()->SetVerticalMerging(TdxMergingState::Continue);
       table->Rows()[1]->Cells()[0]->Properties()->SetVerticalAlignment(
           TdxVerticalAlignment::Center);
     }},
    {"table with a header row and a row kept on its page",
     [](TdxDocumentModel& M) {
       TdxPieceTable* main = M.MainPieceTable();
       main->InsertPlainText(0, u"a\rb\rc\rafter", false);
       TdxTable* table = main->TableCellsManager()->CreateTableCore(0, 3, 1);
       table->Rows()[0]->Properties()->SetHeader(true);
       table->Rows()[1]->Properties()->SetCantSplit(true);
     }},
    {"table with shading and coloured borders",
     [](TdxDocumentModel& M) {
       TdxPieceTable* main = M.MainPieceTable();
       main->InsertPlainText(0, u"a\rb\rc\rd\rafter", false);
       TdxTable* table = main->TableCellsManager()->CreateTableCore(0, 2, 2);
       TdxTableCellProperties& cell = *table->Rows()[0]->Cells()[1]->Properties();
       cell.SetBackgroundColor(0xFF3366CC);
       TdxBorderBase& top = *cell.Borders()->TopBorder();
       top.SetStyle(TdxBorderLineStyle::Single);
       top.SetWidth(20);
       top.SetColor(0xFFCC3300);
     }},
    {"floating table with a row of its own alignment",
     [](TdxDocumentModel& M) {
       TdxPieceTable* main = M.MainPieceTable();
       main->InsertPlainText(0, u"a\rb\rafter", false);
       TdxTable* table = main->TableCellsManager()->CreateTableCore(0, 2, 1);
       TdxTableFloatingPosition& position = *table->TableProperties()->FloatingPosition();
       position.SetTextWrapping(TdxTextWrapping::Around);
       position.SetTableHorizontalPosition(1440);
       table->Rows()[1]->TablePropertiesException()->SetTableAlignment(
           TdxRichEditTableRowAlignment::Center);
     }},
    // Rows whose widths the grid cannot all give: a column squeezed to
    // nothing still separates the spans around it.
    {"table with a grid before in its first row and a squeezed column",
     [](TdxDocumentModel& M) {
       TdxTable* table =
           BuildGridTable(M, {{1, 0, {{2, 4000}, {2, 1500}, {4, 2700}}},
                              {0, 1, {{2, 4000}, {2, 1500}, {2, 800}, {1, 1000}, {1, 900}}},
                              {0, 1, {{2, 4000}, {2, 1500}, {2, 800}, {1, 1000}, {1, 900}}}});
       table->TableProperties()->PreferredWidth()->SetType(TdxWidthUnitType::ModelUnits);
       table->TableProperties()->PreferredWidth()->SetValue(8800);
     }},
    {"nested table",
     [](TdxDocumentModel& M) {
       TdxPieceTable* main = M.MainPieceTable();
       main->InsertPlainText(0, u"a\rb\rc", false);
       main->TableCellsManager()->CreateTableCore(0, 1, 2);
       main->InsertParagraph(0, false);
       main->TableCellsManager()->CreateTableCore(0, 1, 1);
     }},
    {"field",
     [](TdxDocumentModel& M) {
       M.MainPieceTable()->InsertText(0, u"xREF mark y", false);
       M.MainPieceTable()->CreateField(1, 8, false);
     }},
    {"check boxes", BuildCheckBoxes},
    {"special characters in the font of their runs",
     [](TdxDocumentModel& M) {
       M.BehaviorOptions()->SetUseFontSubstitution(false);
       TdxPieceTable* main = M.MainPieceTable();
       main->InsertText(0, u"xREF mark y", false);
       main->CreateField(1, 8, false);
       M.FootNotes()->Add(TdxContentTypeBase::Create<TdxFootNote>(&M));
       NewNoteStory(M, *M.FootNotes()->GetItem(0), u"note");
       main->InsertFootNoteRun(0, 1, 0);
       Place(*FloatingTextBox(M, 1));
       std::unique_ptr<TdxOfficeImageReference> png = ModelPicture(M, ImageEncoding::Png, 2, 2);
       main->InsertInlinePicture(1, png.get(), 100, 100, false);
       for (int32_t i = 0; i < main->Runs()->Count(); ++i) {
         TdxCharacterProperties* properties = main->Runs()->GetItem(i)->CharacterProperties();
         properties->SetFontName(u"Arial Narrow");
         properties->SetDoubleFontSize(28);
       }
     }},
    {"footnote",
     [](TdxDocumentModel& M) {
       M.MainPieceTable()->InsertText(0, u"abc", false);
       M.FootNotes()->Add(TdxContentTypeBase::Create<TdxFootNote>(&M));
       NewNoteStory(M, *M.FootNotes()->GetItem(0), u"note");
       M.MainPieceTable()->InsertFootNoteRun(0, 1, 0);
     }},
    {"endnote",
     [](TdxDocumentModel& M) {
       M.MainPieceTable()->InsertText(0, u"abc", false);
       M.EndNotes()->Add(TdxContentTypeBase::Create<TdxEndNote>(&M));
       NewNoteStory(M, *M.EndNotes()->GetItem(0), u"end");
       M.MainPieceTable()->InsertEndNoteRun(0, 1, 0);
     }},
    {"header and footer",
     [](TdxDocumentModel& M) {
       M.MainPieceTable()->InsertText(0, u"abc", false);
       TdxSection* s = M.Sections()->GetItem(0);
       s->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
       s->Footers()->Add(TdxRichEditHeaderFooterType::Odd);
       static_cast<TdxPieceTable*>(s->InnerOddPageHeader()->PieceTable())
           ->InsertText(0, u"head", false);
       static_cast<TdxPieceTable*>(s->InnerOddPageFooter()->PieceTable())
           ->InsertText(0, u"foot", false);
     }},
    {"a later section showing the first section's header",
     [](TdxDocumentModel& M) {
       M.MainPieceTable()->InsertText(0, u"ab", false);
       TdxSection* first = M.Sections()->GetItem(0);
       first->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
       static_cast<TdxPieceTable*>(first->InnerOddPageHeader()->PieceTable())
           ->InsertText(0, u"head", false);
       M.InsertSection(1, false);
       ASSERT_TRUE(M.Sections()->GetItem(1)->Headers()->IsLinkedToPrevious(
           TdxRichEditHeaderFooterType::Odd));
     }},
    {"bookmark",
     [](TdxDocumentModel& M) {
       M.MainPieceTable()->InsertText(0, u"abcdef", false);
       M.MainPieceTable()->CreateBookmark(1, 3, u"mark");
     }},
    // Regression: bookmarks starting at one place came back in name order.
    {"bookmarks at one place",
     [](TdxDocumentModel& M) {
       M.MainPieceTable()->InsertText(0, u"abcdef", false);
       M.MainPieceTable()->CreateBookmark(2, 0, u"zeta");
       M.MainPieceTable()->CreateBookmark(2, 0, u"alpha");
       M.MainPieceTable()->CreateBookmark(2, 2, u"beta");
     }},
    {"permissions",
     [](TdxDocumentModel& M) {
       M.MainPieceTable()->InsertText(0, u"abcdefgh", false);
       const auto permit = [&](int32_t AStart, int32_t AEnd, const String& AUser,
                               const String& AGroup) {
         TdxRangePermissionInfo info;
         info.SetUserName(AUser);
         info.SetGroup(AGroup);
         M.MainPieceTable()->ApplyDocumentPermission(AStart, AEnd, &info);
       };
       permit(0, 2, u"ann", u"");
       permit(3, 5, u"", u"everyone");
       permit(6, 7, u"ann", u"");
     }},
    {"list",
     [](TdxDocumentModel& M) {
       M.AddAbstractNumberingListUsingHistory(std::make_unique<TdxAbstractNumberingList>(&M));
       M.AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(&M, 0));
       TdxPieceTable* main = M.MainPieceTable();
       main->InsertPlainText(0, u"one\rtwo\rafter", false);
       for (int32_t i = 0; i < 2; ++i)
         main->AddNumberingListToParagraph(main->Paragraphs()->GetItem(i), 0, 0);
     }},
    // Regression: Normal was saved with a zero indent of its own, which beat
    // the indent of the list its heading is numbered by.
    {"list through a style",
     [](TdxDocumentModel& M) {
       M.AddAbstractNumberingListUsingHistory(std::make_unique<TdxAbstractNumberingList>(&M));
       M.AbstractNumberingLists()
           ->Last()
           ->Levels()
           ->GetItem(0)
           ->ParagraphProperties()
           ->SetLeftIndent(720);
       M.AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(&M, 0));
       auto style =
           std::make_unique<TdxParagraphStyle>(&M, M.ParagraphStyles()->DefaultItem(), u"Numbered");
       style->SetNumberingListIndex(0);
       TdxParagraphStyle* numbered = style.get();
       M.ParagraphStyles()->Add(std::move(style));
       M.MainPieceTable()->InsertPlainText(0, u"one\rafter", false);
       M.MainPieceTable()->Paragraphs()->GetItem(0)->SetParagraphStyleIndex(
           M.ParagraphStyles()->IndexOf(numbered));
     }},
    {"style",
     [](TdxDocumentModel& M) {
       auto style = std::make_unique<TdxParagraphStyle>(&M, nullptr, u"Quote");
       style->ParagraphProperties()->SetLeftIndent(720);
       TdxParagraphStyle* quote = style.get();
       M.ParagraphStyles()->Add(std::move(style));
       M.MainPieceTable()->InsertText(0, u"abc", false);
       M.MainPieceTable()->Paragraphs()->GetItem(0)->SetParagraphStyleIndex(
           M.ParagraphStyles()->IndexOf(quote));
     }},
    {"inline picture in a paragraph of a larger style",
     [](TdxDocumentModel& M) {
       auto style = std::make_unique<TdxParagraphStyle>(&M, nullptr, u"Large");
       style->CharacterProperties()->SetDoubleFontSize(28);
       TdxParagraphStyle* large = style.get();
       M.ParagraphStyles()->Add(std::move(style));
       M.MainPieceTable()->InsertText(0, u"abc", false);
       M.MainPieceTable()->Paragraphs()->GetItem(0)->SetParagraphStyleIndex(
           M.ParagraphStyles()->IndexOf(large));
       std::unique_ptr<TdxOfficeImageReference> png = ModelPicture(M, ImageEncoding::Png, 2, 2);
       M.MainPieceTable()->InsertInlinePicture(1, png.get(), 100, 100, false);
     }},
    {"text box",
     [](TdxDocumentModel& M) {
       M.MainPieceTable()->InsertText(0, u"abc", false);
       TdxFloatingObjectAnchorRun* anchor = FloatingTextBox(M, 1);
       Place(*anchor);
       auto* box = static_cast<TdxTextBoxFloatingObjectContent*>(anchor->Content());
       static_cast<TdxPieceTable*>(box->TextBox()->PieceTable())->InsertText(0, u"inbox", false);
     }},
    {"inline picture",
     [](TdxDocumentModel& M) {
       M.MainPieceTable()->InsertText(0, u"abc", false);
       std::unique_ptr<TdxOfficeImageReference> png = ModelPicture(M, ImageEncoding::Png, 2, 2);
       M.MainPieceTable()->InsertInlinePicture(1, png.get(), 100, 100, false);
     }},
    {"floating picture",
     [](TdxDocumentModel& M) {
       M.MainPieceTable()->InsertText(0, u"abc", false);
       std::unique_ptr<TdxOfficeImageReference> png = ModelPicture(M, ImageEncoding::Png, 2, 2);
       Place(*FloatingPicture(M, png.get(), 1));
     }},
    {"variables",
     [](TdxDocumentModel& M) {
       M.MainPieceTable()->InsertText(0, u"abc", false);
       M.Variables()->Add(u"x", TValue(String(u"1")));
       M.Variables()->Add(u"greeting", TValue(String(u"hello")));
     }},
    {"paragraph frame",
     [](TdxDocumentModel& M) {
       TdxPieceTable* main = M.MainPieceTable();
       main->InsertPlainText(0, u"framed\rplain", false);
       TdxSimpleParagraph* paragraph = main->Paragraphs()->GetItem(0);
       paragraph->CreateFrameProperties();
       TdxFrameProperties& frame = *paragraph->FrameProperties();
       frame.SetX(720);
       frame.SetY(1440);
       frame.SetWidth(2880);
       frame.SetTextWrapType(TdxParagraphFrameTextWrapType::Around);
     }},
    {"aligned paragraph frames",
     [](TdxDocumentModel& M) {
       using HA = TdxParagraphFrameHorizontalPositionAlignment;
       using VA = TdxParagraphFrameVerticalPositionAlignment;
       TdxPieceTable* main = M.MainPieceTable();
       main->InsertPlainText(0, u"centred\rright\routside\rplaced\rplain", false);
       // An alignment on one side only keeps the position on the other.
       const std::tuple<HA, VA, int32_t> frames[] = {{HA::Center, VA::Top, 0},
                                                     {HA::Right, VA::Bottom, 0},
                                                     {HA::Outside, VA::Outside, 0},
                                                     {HA::Inside, VA::None, 1440}};
       for (int32_t i = 0; i < 4; ++i) {
         const auto& [horizontal, vertical, y] = frames[i];
         TdxSimpleParagraph* paragraph = main->Paragraphs()->GetItem(i);
         paragraph->CreateFrameProperties();
         TdxFrameProperties& frame = *paragraph->FrameProperties();
         frame.SetX(0);
         frame.SetY(y);
         frame.SetWidth(2880);
         frame.SetHorizontalPositionAlignment(horizontal);
         if (vertical != VA::None)
           frame.SetVerticalPositionAlignment(vertical);
       }
     }},
    {"protection",
     [](TdxDocumentModel& M) {
       M.MainPieceTable()->InsertText(0, u"abc", false);
       M.ProtectionProperties()->SetEnforceProtection(true);
       M.ProtectionProperties()->SetProtectionType(TdxDocumentProtectionType::ReadOnly);
     }},
};

TEST(DocRoundTripTest, AModelSavedAndReadBackDumpsTheSame) {
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    c.Build(*model);
    const TReadDocument read = ReadBack(SaveDoc(*model));
    ASSERT_EQ(read.Error, u"");
    EXPECT_EQ(Dump(*read.Model), Dump(*model));
  }
}

// The text of the saved main stream up to its first paragraph mark.
std::u16string SavedFirstParagraph(std::map<String, Bytes>& AStreams) {
  const Bytes& main = AStreams[u"WordDocument"];
  std::u16string text;
  for (size_t i = TdxDocDataWriter::TextStartPosition; i + 1 < main.size(); i += 2) {
    text.push_back(U16(main, i));
    if (text.back() == u'\r')
      break;
  }
  return text;
}

// A file may give a side margin a negative value (the peer writes the
// ones an RTF file gave); the section holds none, so it reads as 0 and the
// document saves as a .docx the readers take back. Top and bottom keep
// their sign.
TEST(DocRoundTripTest, NegativeSideMarginsReadAsNone) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->MainPieceTable()->InsertText(0, u"abc", false);
  TdxMarginsInfo margins;
  margins.CopyFrom(model->Sections()->First()->Margins()->Info());
  margins.SetLeft(-300);
  margins.SetRight(-200);
  margins.SetHeaderOffset(-5);
  margins.SetFooterOffset(-5);
  margins.SetTop(-100);
  model->Sections()->First()->Margins()->CopyFrom(&margins);
  const TReadDocument read = ReadBack(SaveDoc(*model));
  ASSERT_EQ(read.Error, u"");
  const TdxSectionMargins& back = *read.Model->Sections()->First()->Margins();
  EXPECT_EQ(back.Left(), 0);
  EXPECT_EQ(back.Right(), 0);
  EXPECT_EQ(back.HeaderOffset(), 0);
  EXPECT_EQ(back.FooterOffset(), 0);
  EXPECT_EQ(back.Top(), -100);
}

TEST(DocRoundTripTest, ANonBreakingHyphenIsSavedAsTheFilesOwnCharacter) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->MainPieceTable()->InsertText(0, u"13C\u2011NMR", false);
  std::map<String, Bytes> streams = CompoundFileStreams(SaveDoc(*model));
  EXPECT_EQ(SavedFirstParagraph(streams), u"13C\x1ENMR\r");
}

TEST(DocRoundTripTest, ACheckBoxIsSavedAsItsDataWithAnEmptyResult) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  BuildCheckBoxes(*model);
  std::map<String, Bytes> streams = CompoundFileStreams(SaveDoc(*model));
  EXPECT_EQ(SavedFirstParagraph(streams), u"a\x13 FORMCHECKBOX \x01\x14\x15"
                                          u"b\x13 FORMCHECKBOX \x01\x14\x15"
                                          u"c\r");
  // Two blocks of data, the first checked: the kind and result bits.
  const Bytes& data = streams[u"Data"];
  ASSERT_EQ(data.size(), 2 * 104u);
  EXPECT_EQ(U16(data, 72), 0x0005);
  EXPECT_EQ(U16(data, 104 + 72), 0x0001);
}

TEST(DocRoundTripTest, APhoneticGuideIsSavedAsItsCodeAndReadBackWithItsBase) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->BehaviorOptions()->SetUseFontSubstitution(false);
  TdxPieceTable* main = model->MainPieceTable();
  main->InsertText(0, u"a EQ \\o\\ad(x,\u6771) b", false);
  main->CreateField(1, 15, false);
  main->InsertText(18, u"\u6771", false);
  const std::vector<uint8_t> saved = SaveDoc(*model);
  std::map<String, Bytes> streams = CompoundFileStreams(saved);
  EXPECT_EQ(SavedFirstParagraph(streams), u"a\x13 EQ \\o\\ad(x,\u6771) \x14\x15"
                                          u"b\r");
  const TReadDocument read = ReadBack(saved);
  ASSERT_EQ(read.Error, u"");
  EXPECT_EQ(Dump(*read.Model), Dump(*model));
}

// Reads ABytes, saves what it read and reads that: the two readings must
// dump alike.
void ExpectSecondReadingEqual(const std::vector<uint8_t>& ABytes) {
  const TReadDocument first = ReadBack(ABytes);
  ASSERT_EQ(first.Error, u"");
  const TReadDocument second = ReadBack(SaveDoc(*first.Model));
  ASSERT_EQ(second.Error, u"");
  EXPECT_EQ(Dump(*second.Model), Dump(*first.Model));
}

TEST(DocRoundTripTest, ReadFilesSavedReadBackTheSame) {
  {
    SCOPED_TRACE("field-and-note.doc");
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() /
                         "../../tools/zendrel-dump/fixtures/field-and-note.doc",
                     std::ios::binary);
    ASSERT_TRUE(in);
    ExpectSecondReadingEqual(
        std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  // Pieces of the builder the writer never makes: 8-bit text, a line
  // break, a column break and a section mark.
  const std::pair<const char*, const char16_t*> texts[] = {{"two paragraphs", u"first\rsecond\r"},
                                                           {"breaks", u"a\vb\x0E"
                                                                      u"c\r"},
                                                           {"section mark", u"one\x0C"
                                                                            u"two\r"}};
  for (const auto& [name, text] : texts) {
    SCOPED_TRACE(name);
    DocFileBuilder builder(text);
    ExpectSecondReadingEqual(builder.Build());
    builder.Compressed = true;
    ExpectSecondReadingEqual(builder.Build());
  }
  SCOPED_TRACE("a bold run");
  DocFileBuilder bold(u"bold plain\r");
  bold.Run(0, 4, {0x35, 0x08, 0x01});
  ExpectSecondReadingEqual(bold.Build());
}

// A style sheet of other writers: slot 0 named "Default" with a 12-point
// font, Heading 1 based on a "Heading" of its own, and "Body" that sets no
// size.
Bytes ForeignStyleSheet() {
  auto sheet = TdxDocStyleSheet::CreateDefault();
  auto style = [&](const char16_t* AName, int32_t AIdentifier, int32_t ABase, Bytes ACharacter) {
    auto description = std::make_unique<TdxParagraphStyleDescription>();
    description->StyleName = AName;
    description->StyleIdentifier = AIdentifier;
    description->BaseStyleIndex = ABase;
    description->StyleIndex = sheet->Styles.Count();
    description->CharacterUPX = std::move(ACharacter);
    sheet->Styles.Add(std::move(description));
  };
  style(u"Default", 0, TdxStyleDescriptionBase::NoStyle, {0x43, 0x4A, 24, 0});
  style(u"Heading 1", 1, 15, {0x35, 0x08, 0x01});
  while (sheet->Styles.Count() < 15)
    sheet->Styles.Add(std::unique_ptr<TdxStyleDescriptionBase>());
  style(u"Heading", 4094, 0, {0x43, 0x4A, 32, 0});
  style(u"Body", 4094, 0, {});
  sheet->StyleSheetInformation->StylesCount = sheet->Styles.Count();
  return Written([&](BinaryWriter& AWriter) { sheet->Write(AWriter); });
}

TEST(DocRoundTripTest, OtherWritersStylesInvertedRunsAndFieldMarksReadBackTheSame) {
  // Regressions: a style without a size of its own was saved with the
  // default size, hiding its base's; a heading was saved based on Normal;
  // runs that invert their style's bold were read apart and joined on the
  // second reading; field marks took the formatting of the text before
  // them instead of their own.
  DocFileBuilder builder(u"Title\r"
                         u"ab\x13 PAGE \x14"
                         u"1\x15\r");
  using F = TdxFileInformationBlock;
  builder.Fib.FMainDocumentLength = 19;
  builder.Paragraph(5, {}, 1).Paragraph(18, {}, 16);
  const Bytes inverted{0x35, 0x08, 0x81};
  builder.Run(6, 7, {0x35, 0x08, 0x01}).Run(7, 8, inverted);
  builder.Run(8, 9, {0x35, 0x08, 0x81, 0x55, 0x08, 0x01});
  builder.Run(15, 16, {0x55, 0x08, 0x01}).Run(17, 18, {0x55, 0x08, 0x01});
  builder.Table(&F::FMainDocumentFieldTableOffset, &F::FMainDocumentFieldTableSize,
                Plc({8, 15, 17, 19}, {0x13, 0x21, 0x14, 0xFF, 0x15, 0x80}));
  builder.Table(&F::FStyleSheetOffset, &F::FStyleSheetSize, ForeignStyleSheet());
  const Bytes file = builder.Build();
  ExpectSecondReadingEqual(file);
  const TReadDocument read = ReadBack(file);
  ASSERT_EQ(read.Error, u"");
  const std::string dump = DumpDocumentModel(*read.Model, true);
  EXPECT_NE(dump.find("T0\"Title\"{Times New Roman 32 b}"), std::string::npos) << dump;
  EXPECT_NE(dump.find("T0\"ab\"{Times New Roman 24 b} O0\"{\"{Times New Roman 24 b}"),
            std::string::npos)
      << dump;
}

TEST(DocRoundTripTest, RunsAfterTheLastParagraphMarkTakeTheirInvertedFormatting) {
  // Text after the story's last paragraph mark that inverts its style's
  // bold: its formatting waited for a paragraph mark that never came, and
  // the story's end joined the runs it waited on.
  DocFileBuilder builder(u"Title\rab");
  builder.Fib.FMainDocumentLength = 8;
  builder.Paragraph(5, {}, 0);
  const Bytes inverted{0x35, 0x08, 0x81};
  builder.Run(6, 7, inverted).Run(7, 8, inverted);
  const TReadDocument read = ReadBack(builder.Build());
  ASSERT_EQ(read.Error, u"");
  const std::string dump = DumpDocumentModel(*read.Model, true);
  EXPECT_NE(dump.find("T0\"ab\"{Times New Roman 20 b}"), std::string::npos) << dump;
}

// Replaces the one place of APattern in AData.
void ReplaceOnce(Bytes& AData, const Bytes& APattern, const Bytes& AReplacement) {
  auto found = std::search(AData.begin(), AData.end(), APattern.begin(), APattern.end());
  ASSERT_NE(found, AData.end());
  ASSERT_EQ(std::search(found + 1, AData.end(), APattern.begin(), APattern.end()), AData.end());
  std::copy(AReplacement.begin(), AReplacement.end(), found);
}

TEST(DocRoundTripTest, ATextBoxWhoseStoryHoldsItsOwnAnchorIsEnteredOnce) {
  // A text box anchored at the start of the header whose story starts with
  // a bold "Q"; the saved file's "Q" becomes a drawing anchor (a special
  // character 8) at the same story position, so it names the text box
  // itself.
  // The anchor's header position counts from the start of all header
  // stories: the text box story puts its "Q" there.
  auto save = [](size_t AFill) {
    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    model->MainPieceTable()->InsertText(0, u"abc", false);
    TdxSection* section = model->Sections()->GetItem(0);
    section->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
    auto* header = static_cast<TdxPieceTable*>(section->InnerOddPageHeader()->PieceTable());
    header->InsertText(0, u"head", false);
    TdxTextBoxContentType* box = TdxTextBoxContentType::Create(model.get());
    model->BeginUpdate();
    TdxFloatingObjectAnchorRun* anchor = header->InsertFloatingObjectAnchor(0);
    anchor->SetContent(std::make_unique<TdxTextBoxFloatingObjectContent>(anchor, box));
    model->EndUpdate();
    auto* story = static_cast<TdxPieceTable*>(box->PieceTable());
    story->InsertText(0, u"Z", false);
    story->InsertText(0, u"Q", false);
    if (AFill > 0)
      story->InsertText(0, String(AFill, u'f'), false);
    story->Runs()->GetItem(AFill > 0 ? 1 : 0)->CharacterProperties()->SetFontBold(true);
    return CompoundFileStreams(SaveDoc(*model));
  };
  std::map<String, Bytes> streams = save(0);
  TdxFileInformationBlock fib;
  {
    MemoryStream stream(streams[u"WordDocument"]);
    BinaryReader reader(stream);
    fib.Read(reader);
  }
  ASSERT_GT(fib.FHeadersFootersFileShapeTableSize, 0);
  streams =
      save(U32(streams[u"1Table"], static_cast<size_t>(fib.FHeadersFootersFileShapeTableOffset)));
  Bytes& main = streams[u"WordDocument"];
  ReplaceOnce(main, {'Q', 0, 'Z', 0}, {8, 0});
  ReplaceOnce(main, {0x35, 0x08, 0x01}, {0x55});
  std::vector<std::pair<String, Bytes>> named(streams.begin(), streams.end());

  const TReadDocument read = ReadBack(CompoundFile(named));
  ASSERT_EQ(read.Error, u"");
  using P = TdxDocumentModelPosition;
  auto* readHeader = static_cast<TdxPieceTable*>(
      read.Model->Sections()->GetItem(0)->InnerOddPageHeader()->PieceTable());
  int32_t anchors = 0;
  for (int32_t i = 0; i < readHeader->Runs()->Count(); ++i)
    if (auto* run = dynamic_cast<TdxFloatingObjectAnchorRun*>(readHeader->Runs()->GetItem(i))) {
      ++anchors;
      auto* content = dynamic_cast<TdxTextBoxFloatingObjectContent*>(run->Content());
      ASSERT_NE(content, nullptr);
      // The box's story keeps its text, without a box inside.
      auto* inner = static_cast<TdxPieceTable*>(content->TextBox()->PieceTable());
      EXPECT_NE(inner
                    ->GetPlainText(P::DocumentModelPositionFromLogPosition(inner, 0),
                                   P::DocumentModelPositionFromLogPosition(
                                       inner, inner->DocumentEndLogPosition()))
                    .find(u"Z"),
                String::npos);
      for (int32_t r = 0; r < inner->Runs()->Count(); ++r)
        EXPECT_EQ(dynamic_cast<TdxFloatingObjectAnchorRun*>(inner->Runs()->GetItem(r)), nullptr);
    }
  EXPECT_EQ(anchors, 1);
}

TEST(DocRoundTripTest, AQuickSavedFileOfTheNinetySevenLayoutOpens) {
  // Regression: a file of the 97 layout (version 193, 93 table pairs)
  // quick-saved fifteen times, its text in three pieces after a property
  // list, with a picture in its "Data" stream, was refused because the
  // first and last text positions of its block, which the format leaves
  // undefined, lay past the main stream.
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->MainPieceTable()->InsertText(
      0, u"Une phrase en fran\u00E7ais.\rDeux \u00E9l\u00E8ves ici.\rTrois", false);
  std::unique_ptr<TdxOfficeImageReference> png = ModelPicture(*model, ImageEncoding::Png, 2, 2);
  model->MainPieceTable()->InsertInlinePicture(3, png.get(), 100, 100, false);
  std::map<String, Bytes> streams = CompoundFileStreams(SaveDoc(*model));
  Bytes& main = streams[u"WordDocument"];
  Bytes& table = streams[u"1Table"];
  ASSERT_EQ(U16(main, 10), 0x12F8) << "pictures, quick saves 15, table stream 1";
  ASSERT_EQ(U16(main, 2), 193);
  Put16(main, 10, 0x12F8 | 0x0004);
  Put16(main, 152, 93);
  Put32(main, 24, 0x00FFFF00);
  Put32(main, 28, 0x00FFFFFF);
  // The one written piece cut in three, the middle one naming the bold
  // property list before the piece table.
  const Bytes clx(table.begin() + U32(main, 418), table.begin() + U32(main, 418) + U32(main, 422));
  const uint32_t last = U32(clx, 9);
  const uint32_t fc = U32(clx, 5 + 8 + 2);
  const uint32_t starts[] = {0, 6, 17, last};
  Bytes pieces = Plc({0, 6, 17, static_cast<int32_t>(last)});
  for (int k = 0; k < 3; ++k) {
    Bytes descriptor(8, 0);
    Put32(descriptor, 2, fc + 2 * starts[k]);
    descriptor[6] = k == 1 ? 1 : 0;
    pieces.insert(pieces.end(), descriptor.begin(), descriptor.end());
  }
  Bytes complex{1, 3, 0, 0x35, 0x08, 0x01, 2, 0, 0, 0, 0};
  Put32(complex, 7, static_cast<uint32_t>(pieces.size()));
  complex.insert(complex.end(), pieces.begin(), pieces.end());
  Put32(main, 418, static_cast<uint32_t>(table.size()));
  Put32(main, 422, static_cast<uint32_t>(complex.size()));
  table.insert(table.end(), complex.begin(), complex.end());
  const auto build = [&] {
    return CompoundFile(std::vector<std::pair<String, Bytes>>(streams.begin(), streams.end()));
  };
  const TReadDocument doc = ReadBack(build());
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Text(), u"Une phrase en fran\u00E7ais.\r\nDeux \u00E9l\u00E8ves ici.\r\nTrois");
  int32_t pictures = 0;
  for (int32_t i = 0; i < doc.Main().Runs()->Count(); ++i)
    pictures += dynamic_cast<TdxInlinePictureRun*>(doc.Run(i)) != nullptr;
  EXPECT_EQ(pictures, 1);
  EXPECT_TRUE(doc.Character(u"ase en").FontBold()) << "the middle piece's list";
  // Without its pieces the same block's first text position is where the
  // text would be: past the stream, the file is damaged.
  Put32(main, 422, 0);
  EXPECT_EQ(ReadBack(build()).Error, u"Invalid Doc file");
}

// A picture whose bytes are no picture at all is left out, and the load
// says so rather than losing it silently; the text around it stays.
TEST(DocRoundTripTest, APictureThatCannotBeReadIsLeftOutWithAWarning) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->MainPieceTable()->InsertText(0, u"before after", false);
  std::unique_ptr<TdxOfficeImageReference> png = ModelPicture(*model, ImageEncoding::Png, 2, 2);
  model->MainPieceTable()->InsertInlinePicture(6, png.get(), 100, 100, false);
  std::map<String, Bytes> streams = CompoundFileStreams(SaveDoc(*model));
  Bytes& data = streams[u"Data"];
  static const uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto found =
      std::search(data.begin(), data.end(), std::begin(Signature), std::end(Signature));
  ASSERT_NE(found, data.end());
  std::fill(found, data.end(), uint8_t{0});
  const TReadDocument read =
      ReadBack(CompoundFile(std::vector<std::pair<String, Bytes>>(streams.begin(), streams.end())));
  ASSERT_EQ(read.Error, u"");
  EXPECT_EQ(read.Text(), u"before after");
  EXPECT_EQ(read.Model->InternalAPI()->LoadWarning(), PictureLeftOutWarning());
}

// A picture whose pixels the reader refuses is kept with its bytes and size,
// drawn as a placeholder, and the load says so; a save writes the same
// bytes back, where it used to write the placeholder's in their place.
TEST(DocRoundTripTest, APictureTooLargeToDecodeIsKeptAndSaved) {
  const std::vector<TPictureKeptUnread> cases = PicturesKeptUnread();
  const auto pictures = [](const TReadDocument& ADocument) {
    std::vector<TdxInlinePictureRun*> result;
    for (int32_t i = 0; i < ADocument.Main().Runs()->Count(); ++i)
      if (auto* run = dynamic_cast<TdxInlinePictureRun*>(ADocument.Run(i)))
        result.push_back(run);
    return result;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    model->MainPieceTable()->InsertText(0, u"before", false);
    MemoryStream bytes(c.Png);
    std::unique_ptr<TdxOfficeImage> refused = TdxOfficeImage::CreateRefusedImage(bytes);
    ASSERT_NE(refused, nullptr);
    std::unique_ptr<TdxOfficeImageReference> image = model->CreateImage(refused);
    model->MainPieceTable()->InsertInlinePicture(6, image.get(), 100, 100, false);
    const TReadDocument read = ReadBack(SaveDoc(*model));
    ASSERT_EQ(read.Error, u"");
    EXPECT_EQ(read.Model->InternalAPI()->LoadWarning(), PictureKeptUnreadWarning());
    CheckPictureKeptUnread(pictures(read), c.Png, c.Side);
    // (The file keeps a picture's size as a scale of its own: one this
    // large may come back a few hundredths of a point apart.)
    const TReadDocument back = ReadBack(SaveDoc(*read.Model));
    ASSERT_EQ(back.Error, u"");
    CheckPictureKeptUnread(pictures(back), c.Png, c.Side);
  }
}

} // namespace
} // namespace zendrel::test
