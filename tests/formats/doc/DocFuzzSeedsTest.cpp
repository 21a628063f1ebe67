// The "written-" seeds of fuzz/doc are made here by the records' own
// writers, so a change to a writer shows as a changed seed
// (ZENDREL_UPDATE_GOLDENS=1 writes them anew). Each seed is the fuzz target's selector byte
// followed by the record in the layout that case reads; the readers take each one.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableGridCalculator.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableStyle.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocAllocationBudget.h"
#include "formats/doc/DocCharacterPropertiesActions.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocCommandHelper.h"
#include "formats/doc/DocFontFamilyName.h"
#include "formats/doc/DocListRecords.h"
#include "formats/doc/DocParagraphPropertiesActions.h"
#include "formats/doc/DocParagraphStyleInfo.h"
#include "formats/doc/DocPictureDescriptor.h"
#include "formats/doc/DocSectionCommands.h"
#include "formats/doc/DocSectionTable.h"
#include "formats/doc/DocShapeAddresses.h"
#include "formats/doc/DocStyleSheet.h"
#include "formats/doc/DocTablePropertiesActions.h"
#include "formats/doc/DocValueCodes.h"
#include "formats/doc/OfficeArtContent.h"
#include "platform/core/Construct.h"
#include "platform/core/ReaderLimits.h"
#include "platform/io/Stream.h"
#include "tests/formats/doc/DocFileBuilder.h"
#include "tests/formats/doc/DocImageCreator.h"
#include "tests/formats/doc/DocModelObjects.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// Makes binary records with the production writers, compares each with its committed file and then
// feeds the same kinds of records to the readers. The fixture's methods build records from model
// objects or from record classes, and the free functions below it build whole documents through
// DocFileBuilder. Seed puts the selector byte in front, and TwoStreams also packs a table stream
// and its companion into one record. The folder is found from the path of this source file, so the
// tests do not depend on the working directory.
const std::filesystem::path SeedFolder =
    std::filesystem::path(__FILE__).parent_path() / "../../../fuzz/doc/seeds";

// The fuzz target's record selectors.
enum TSelector : uint8_t {
  // These numbers are the first byte of the committed seeds, so changing one changes every seed
  // that uses it and has to go together with the fuzz target. The values 2 and 3 have no seed
  // here.
  PropertyList = 1,
  FontTable = 4,
  SectionTable = 5,
  StyleSheet = 6,
  ListTables = 7,
  Drawings = 8,
  PictureDescriptor = 9,
  ShapeAddresses = 10,
  WholeFile = 11,
  FileStreams = 12
};

// The record follows the selector directly, without a length: it reaches to the end of the seed.
// Readers in the second test therefore skip one byte.
Bytes Seed(uint8_t ASelector, const Bytes& ARecord) {
  Bytes result{ASelector};
  result.insert(result.end(), ARecord.begin(), ARecord.end());
  return result;
}

// Two streams in one seed: a 16-bit length of the first, then both.
Bytes TwoStreams(uint8_t ASelector, const Bytes& AFirst, const Bytes& ASecond) {
  // Two bytes are reserved first, then overwritten with the length. The first stream may have at
  // most 65535 bytes, since the cast keeps 16 bits. The second needs no length because it takes
  // whatever is left.
  Bytes record(2);
  Put16(record, 0, static_cast<uint16_t>(AFirst.size()));
  record.insert(record.end(), AFirst.begin(), AFirst.end());
  record.insert(record.end(), ASecond.begin(), ASecond.end());
  return Seed(ASelector, record);
}

// Hands the stream itself to the callback, for the action classes that write to a stream; the
// helper Written passes a BinaryWriter instead.
Bytes WrittenBytes(const std::function<void(MemoryStream&)>& AWrite) {
  MemoryStream output;
  AWrite(output);
  return output.Data();
}

class DocFuzzSeedsTest : public ::testing::Test {
protected:
  int32_t Twips(int32_t AValue) const { return Model->UnitConverter()->TwipsToModelUnits(AValue); }

  // All options are switched on, so properties left at their defaults count as set as well and
  // take part in the list. The font size is given doubled: 28 stands for 14 points.
  Bytes CharacterList() const {
    TdxCharacterFormattingInfo info;
    info.SetFontBold(true);
    info.SetFontItalic(true);
    info.SetDoubleFontSize(28);
    info.SetForeColor(0xFF336699);
    info.SetBackColor(0xFFFFFF00);
    info.SetFontUnderlineType(TdxRichEditUnderlineType::Double);
    info.SetFontStrikeoutType(TdxRichEditStrikeoutType::Single);
    info.SetScript(TdxCharacterFormattingScript::Superscript);
    info.SetHidden(true);
    info.SetAllCaps(true);
    const TdxCharacterFormattingOptions options = TdxCharacterFormattingOptions::AllOptions();
    return WrittenBytes([&](MemoryStream& AOutput) {
      TdxDocCharacterPropertiesActions(AOutput, &info, options, Model.get(), 2)
          .CreateCharacterPropertiesModifiers(12);
    });
  }

  // Values are set in twips converted to model units, and the writer gets the model's converter to
  // turn them back. With all options on, unset properties count as set too.
  Bytes ParagraphList() const {
    TdxParagraphFormattingInfo info;
    info.SetAlignment(TdxRichEditParagraphAlignment::Justify);
    info.SetLeftIndent(Twips(720));
    info.SetRightIndent(Twips(360));
    info.SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Hanging);
    info.SetFirstLineIndent(Twips(360));
    info.SetSpacingBefore(Twips(120));
    info.SetSpacingAfter(Twips(240));
    info.SetLineSpacingType(TdxRichEditParagraphLineSpacing::Multiple);
    info.SetLineSpacing(1.15f);
    info.SetKeepWithNext(true);
    info.SetPageBreakBefore(true);
    info.SetOutlineLevel(2);
    info.SetBackColor(0xFFCCDDEE);
    const TdxParagraphFormattingOptions options = TdxParagraphFormattingOptions::AllOptions();
    TdxTabFormattingInfo tabs;
    // One plain tab and one right-aligned tab with a dot leader, so both the default and the
    // explicit form reach the writer.
    tabs.Add(TdxTabInfo(Twips(720)));
    tabs.Add(TdxTabInfo(Twips(2880), TdxRichEditTabAlignmentType::Right,
                        TdxRichEditTabLeaderType::Dots, false, false));
    return WrittenBytes([&](MemoryStream& AOutput) {
      TdxDocParagraphPropertiesActions actions(AOutput, &info, options, &tabs,
                                               *Model->UnitConverter());
      // The list index and level are plain fields that the next call reads, so they must be set
      // before it.
      actions.NumberingListIndex = 0;
      actions.ListLevelIndex = 1;
      actions.CreateTableParagraphPropertyModifiers(1);
    });
  }

  // A row end mark of a table of three cells, one of them shaded.
  Bytes TableList() const {
    TdxPieceTable* main = Model->MainPieceTable();
    // Inserting at position 0 each time pushes the earlier text back. Three passes leave three
    // paragraphs holding one letter each, in front of the paragraph the model began with.
    for (int32_t i = 0; i < 3; ++i) {
      main->InsertText(0, u"a", false);
      main->InsertParagraph(1, false);
    }
    // One row of three cells starting at paragraph 0, so each of the three paragraphs made above
    // becomes one cell.
    TdxTable* table = main->TableCellsManager()->CreateTableCore(0, 1, 3);
    TdxTableRow* row = table->Rows()[0];
    for (int32_t c = 0; c < 3; ++c) {
      TdxWidthUnit* width = row->Cells()[c]->Properties()->PreferredWidth();
      width->SetType(TdxWidthUnitType::ModelUnits);
      // The cells get different widths, 1440, 2880 and 4320 twips, so that a mix-up of cells would
      // show in the written bytes. Together they make 8640, more than the 7200 given to the grid
      // calculation below.
      width->SetValue(Twips(1440 * (c + 1)));
    }
    row->Cells()[1]->Properties()->SetBackgroundColor(0xFF00FF00);
    table->TableProperties()->SetTableAlignment(TdxRichEditTableRowAlignment::Center);
    TdxDocumentModelTwipsToLayoutTwipsConverter converter;
    // Each of these three objects holds a pointer to the one before it, so all of them have to
    // live until the grid has been calculated.
    TdxDocTableWidthsCalculator widths(&converter);
    TdxTableGridCalculator calculator(&widths, INT_MAX, false, false);
    Bytes result = WrittenBytes([&](MemoryStream& AOutput) {
      TdxDocTableRowActions(AOutput, row,
                            *calculator.CalculateTableGrid(table, converter.ToLayoutUnits(7200)))
          .CreateTableRowPropertyModifiers(1, 3);
    });
    // The table's own modifiers are written separately and appended after those of the row.
    // Swapping the two parts would keep the length but change the seed.
    const Bytes own = WrittenBytes([&](MemoryStream& AOutput) {
      TdxDocTableActions(AOutput, row).CreateTablePropertyModifiers();
    });
    result.insert(result.end(), own.begin(), own.end());
    return result;
  }

  // The three commands write themselves one after another, without a count or a separator between
  // them. No model is needed, so the method is static.
  static Bytes SectionList() {
    return WrittenBytes([](MemoryStream& AOutput) {
      BinaryWriter writer(AOutput);
      TdxDocCommandColumnCount columns;
      columns.Value = 3;
      columns.Write(writer);
      TdxDocCommandStartType start;
      start.SetStartType(TdxRichEditSectionStartType::OddPage);
      start.Write(writer);
      TdxDocCommandPageOrientation orientation;
      orientation.SetLandscape(true);
      orientation.Write(writer);
    });
  }

  static Bytes Fonts() {
    return WrittenBytes([](MemoryStream& AOutput) {
      BinaryWriter writer(AOutput);
      for (const char16_t* name : {u"Times New Roman", u"Arial", u"Symbol"}) {
        TdxDocFontFamilyName font;
        font.SetFontName(name);
        // Of the three names only Symbol begins with S, so it alone gets character set 2; the
        // other two keep the initial one.
        if (name[0] == u'S')
          font.SetCharset(2);
        font.Write(writer);
      }
    });
  }

  // The section table in the table stream, the section lists in the main
  // stream after four bytes of text.
  static Bytes Sections() {
    const Bytes list = SectionList();
    // Four bytes of text come first, so the list does not start at offset 0.
    Bytes main = {0x61, 0x62, 0x63, 0x0D};
    // Taken before the length is appended, so the offset, 4, points at the 16-bit length in front
    // of the list and not at the list itself. The length is written low byte first.
    const auto offset = static_cast<int32_t>(main.size());
    main.push_back(static_cast<uint8_t>(list.size()));
    main.push_back(static_cast<uint8_t>(list.size() >> 8));
    main.insert(main.end(), list.begin(), list.end());
    TdxSectionPropertiesHelper helper;
    // Two sections over four characters: 0 to 2 with the list at offset 4, and 2 to 4 with the
    // marker for no list. The last position closes the second one and has to come after both
    // entries.
    helper.AddEntry(0, offset);
    helper.AddEntry(2, TdxSectionPropertiesHelper::NoPropertyList);
    helper.AddLastPosition(4);
    const Bytes table = Written([&](BinaryWriter& AWriter) { helper.Write(AWriter); });
    return TwoStreams(SectionTable, table, main);
  }

  // A stylesheet made from model styles.
  Bytes Styles() const {
    TdxParagraphStyle normal(Model.get(), nullptr, u"Normal");
    normal.ParagraphProperties()->SetSpacingAfter(Twips(200));
    normal.CharacterProperties()->SetDoubleFontSize(22);
    TdxParagraphStyle heading(Model.get(), nullptr, u"heading 1");
    heading.ParagraphProperties()->SetOutlineLevel(1);
    heading.CharacterProperties()->SetFontBold(true);
    TdxCharacterStyle strong(Model.get(), nullptr, u"Strong");
    strong.CharacterProperties()->SetFontBold(true);
    TdxTableStyle grid(Model.get(), nullptr, u"Table Grid");
    grid.CharacterProperties()->SetFontItalic(true);
    auto sheet = TdxDocStyleSheet::CreateDefault();
    // Takes over an entry and gives it name, identifier and base. StyleIndex is the count before
    // the entry is added, so it equals the slot the entry is about to fill; reading the count
    // after Add would be one too high.
    auto add = [&](std::unique_ptr<TdxStyleDescriptionBase> AEntry, const char16_t* AName,
                   int32_t AIdentifier, int32_t ABase) {
      AEntry->StyleName = AName;
      AEntry->StyleIdentifier = AIdentifier;
      AEntry->BaseStyleIndex = ABase;
      AEntry->StyleIndex = sheet->Styles.Count();
      sheet->Styles.Add(std::move(AEntry));
    };
    add(std::make_unique<TdxParagraphStyleDescription>(TdxDocParagraphStyleInfo(normal, 0)),
        u"Normal", 0, TdxStyleDescriptionBase::NoStyle);
    // Base 0 refers to Normal, which was added first and so stands at index 0.
    add(std::make_unique<TdxParagraphStyleDescription>(TdxDocParagraphStyleInfo(heading, 1)),
        u"heading 1", 1, 0);
    // A deliberate empty slot at index 2. It makes the next style land at index 3, the number
    // passed to its description, and gives the reader a missing entry to cope with.
    sheet->Styles.Add(nullptr);
    add(std::make_unique<TdxCharacterStyleDescription>(strong, 3, 0), u"Strong", 87,
        TdxStyleDescriptionBase::NoStyle);
    add(std::make_unique<TdxTableStyleDescription>(grid, 0), u"Table Grid", 154,
        TdxStyleDescriptionBase::NoStyle);
    add(std::make_unique<TdxListStyleDescription>(0), u"Outline", 0xFFE,
        TdxStyleDescriptionBase::NoStyle);
    // The header stores the number of slots, the empty one included, so it is set after the last
    // addition: 6 here.
    sheet->StyleSheetInformation->StylesCount = sheet->Styles.Count();
    return Seed(StyleSheet, Written([&](BinaryWriter& AWriter) { sheet->Write(AWriter); }));
  }

  // A list of two levels with its override, which restarts level 0.
  static Bytes Lists() {
    TdxDocListFormatInformation lists;
    auto data = std::make_unique<TdxDocListData>();
    data->ListFormatting->ListIdentifier = 0x1234;
    // All nine levels are filled, since the reader is later expected to return nine. The first
    // shows its own number alone; the other eight share one format with two placeholders.
    for (int32_t i = 0; i < 9; ++i) {
      auto level = std::make_unique<TdxDocListLevel>();
      level->SetDisplayFormatString(i == 0 ? u"%0:s." : u"%0:s.%1:s.");
      level->ListLevelProperties->Start = 1;
      level->ParagraphUPX = {0x0F, 0x84, 0xD0, 0x02};
      level->CharacterUPX = {0x35, 0x08, 1};
      data->LevelsFormatting.Add(std::move(level));
    }
    lists.ListData.Add(std::move(data));
    TdxDocListOverrideFormatInformation overrides;
    auto format = std::make_unique<TdxDocListOverrideFormat>();
    // The same identifier as in the list data above; it is what ties the override to its list.
    format->ListIdentifier = 0x1234;
    // Must agree with the level formats put into overrideData below, which is one.
    format->LevelsCount = 1;
    overrides.FormatOverride.Add(std::move(format));
    auto overrideData = std::make_unique<TdxDocListOverrideLevelInformation>();
    auto level = std::make_unique<TdxDocListOverrideLevelFormat>();
    level->OverrideStart = true;
    level->StartAt = 5;
    overrideData->LevelFormatOverrideData.Add(std::move(level));
    // Goes with the override at the same index of FormatOverride, so the two collections must be
    // filled in the same order and to the same count.
    overrides.FormatOverrideData.Add(std::move(overrideData));
    const Bytes listTable = Written([&](BinaryWriter& AWriter) { lists.Write(AWriter); });
    const Bytes overrideTable =
        Written([&](BinaryWriter& AWriter) { overrides.Write(AWriter, true); });
    // The list table is the first stream and gets the length; the override table takes the rest.
    // The reading test depends on this order.
    return TwoStreams(ListTables, listTable, overrideTable);
  }

  // The drawing content of a page colour, a PNG and a large (compressed)
  // metafile floating in the main text, and a text box in the headers;
  // the pictures in their own stream.
  Bytes DrawingContent() const {
    // Gives the anchors at positions 1, 2 and 3 text to stand in. The model is changed although
    // the method is const, because constness stops at the pointer that holds it.
    Model->MainPieceTable()->InsertText(0, u"abcdef", false);
    auto png = ModelPicture(*Model, ImageEncoding::Png, 3, 2);
    Bytes emfBytes = HandmadeEmf({2000, 1000}, {76, 38});
    // Zeros stretch the metafile to 100 bytes over the limit for plain storage, which makes the
    // writer compress it. At or below the limit the seed would miss the reader's inflating path.
    emfBytes.resize(TdxBlipMetaFile::MaxUncompressedSize + 100, 0);
    std::unique_ptr<TdxOfficeImage> native = std::make_unique<TdxOfficeEmfImage>(emfBytes);
    auto emf = Model->CreateImage(native);
    TdxFloatingObjectAnchorRun* picture = FloatingPicture(*Model, png.get(), 1);
    TdxFloatingObjectAnchorRun* metafile = FloatingPicture(*Model, emf.get(), 2);
    TdxFloatingObjectAnchorRun* box = FloatingTextBox(*Model, 3);
    TdxOfficeArtContent content;
    content.SetPageBackColor(0xFFEEDDCC);
    TdxDocumentModelUnitConverter& converter = *Model->UnitConverter();
    // The identifiers are given by hand here: 1026 and 1027 in the main text and 2049 in the
    // headers, the same ranges the exporter uses.
    content.InsertPictureFloatingObject(*png, TdxDocContentState::MainDocument, 1026, *picture,
                                        converter);
    content.InsertPictureFloatingObject(*emf, TdxDocContentState::MainDocument, 1027, *metafile,
                                        converter);
    content.InsertTextBoxFloatingObject(TdxDocContentState::HeadersFootersStory, 2049, 1, *box,
                                        converter);
    // The content does not go through the exporter here, so the counts are set by hand and must
    // match the insertions above: two pictures in the main text, one text box in the headers.
    content.DrawingContainer()->FileDrawingBlock()->MainDocumentFloatingObjectsCount = 2;
    content.DrawingContainer()->FileDrawingBlock()->HeaderFloatingObjectsCount = 1;
    content.MainDocumentDrawing()->DrawingObjectsContainer()->SetBackgroundShapeProperties();
    MemoryStream pictures;
    BinaryWriter pictureWriter(pictures);
    // One call fills both streams: the drawing goes to the table bytes returned here and the
    // picture data to pictures. The picture stream can be read only after it.
    const Bytes table =
        Written([&](BinaryWriter& AWriter) { content.Write(AWriter, pictureWriter); });
    return TwoStreams(Drawings, table, pictures.Data());
  }

  Bytes Descriptor() const {
    auto png = ModelPicture(*Model, ImageEncoding::Png, 4, 4);
    // The insertion returns a more general run type, hence the cast to the picture run that the
    // descriptor needs. The values 150 and 50 differ, so swapping them would change the seed.
    auto* run = static_cast<TdxInlinePictureRun*>(
        Model->MainPieceTable()->InsertInlinePicture(0, png.get(), 150, 50, false));
    TdxPictureDescriptor descriptor(*run, 1025, 1);
    return Seed(PictureDescriptor,
                Written([&](BinaryWriter& AWriter) { descriptor.Write(AWriter); }));
  }

  static Bytes Addresses() {
    TdxFileShapeAddressTable table;
    for (int32_t i = 0; i < 2; ++i) {
      auto address = std::make_unique<TdxFileShapeAddress>();
      address->ShapeIdentifier = 1026 + i;
      // The two addresses differ in most fields. The first spans 0 to 2880, has no wrapping and
      // lies behind the text; the second spans 1440 to 4320, wraps with type 2 and has its anchor
      // locked.
      address->Left = 1440 * i;
      address->Right = 1440 * i + 2880;
      address->Bottom = 1440;
      address->TextWrapType = i == 0 ? NoWrapMarker : 2;
      address->IsBehindDoc = i == 0;
      address->AnchorLock = i == 1;
      // The positions are 3 and 8, in rising order, and Finish below closes the table at 20.
      // Finish has to follow the last entry and come before the write.
      table.AddEntry(3 + 5 * i, std::move(address));
    }
    table.Finish(20);
    return Seed(ShapeAddresses, Written([&](BinaryWriter& AWriter) { table.Write(AWriter); }));
  }

  // Shared by all record methods of one test. TableList, DrawingContent and Descriptor insert into
  // it, so a later one starts from a document the earlier ones have already changed.
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
};

// A file with a style sheet, a bold run, a field, a footnote and a second
// section.
DocFileBuilder SeedFile() {
  // The literal is split because a hex escape takes every hex digit that follows: joined up, \x14
  // and 1 or \x0C and b would become one character. The main text is positions 0 to 14, with the
  // field at 1, 8 and 10 and the footnote reference at 11; the footnote story is the four
  // characters after it.
  DocFileBuilder builder(u"a\x13 PAGE \x14"
                         u"1\x15\x02\x0C"
                         u"b\r"
                         u"\x02n\r\r");
  using F = TdxFileInformationBlock;
  const Bytes special{0x55, 0x08, 0x01};
  // The two lengths must add up to the literal's 19 characters: 15 of main text and 4 of
  // footnotes. Changing the text means changing these and the positions below.
  builder.Fib.FMainDocumentLength = 15;
  builder.Fib.FFootNotesLength = 4;
  // Position 0 is the bold letter. The other runs cover the control characters: field start at 1,
  // separator at 8, field end and footnote reference at 10 and 11, and the reference inside the
  // footnote at 15.
  builder.Run(0, 1, {0x35, 0x08, 0x01}).Run(1, 2, special).Run(8, 9, special);
  builder.Run(10, 12, special).Run(15, 16, special);
  // Three field characters at 1, 8 and 10, closed by the length of the main text, 15, with one
  // two-byte descriptor for each of the three.
  builder.Table(&F::FMainDocumentFieldTableOffset, &F::FMainDocumentFieldTableSize,
                Plc({1, 8, 10, 15}, {0x13, 0x21, 0x14, 0xFF, 0x95, 0x80}));
  builder.Table(&F::FFootNotesReferenceOffset, &F::FFootNotesReferenceSize, Plc({11, 15}, {1, 0}));
  // Counted from the start of the footnote story, not of the whole text: the note covers 0 to 3
  // and the story's last paragraph mark makes the end 4.
  builder.Table(&F::FFootNotesTextOffset, &F::FFootNotesTextSize, Plc({0, 3, 4}));
  // The lambda is called on the spot, so the style sheet is built and written here and its bytes
  // go straight into the table stream.
  builder.Table(&F::FStyleSheetOffset, &F::FStyleSheetSize, [] {
    auto sheet = TdxDocStyleSheet::CreateDefault();
    auto normal = std::make_unique<TdxParagraphStyleDescription>();
    normal->StyleName = u"Normal";
    normal->CharacterUPX = {0x43, 0x4A, 0x18, 0x00};
    sheet->Styles.Add(std::move(normal));
    return Written([&](BinaryWriter& AWriter) { sheet->Write(AWriter); });
  }());
  return builder;
}

// Two table rows with merged and bordered cells, then a nested table.
DocFileBuilder SeedTableFile() {
  // Inner cells and rows end in paragraph marks, outer ones in cell marks.
  DocFileBuilder builder(u"a\x07"
                         u"b\x07\x07"
                         u"c\r\rx\x07\x07"
                         u"z\r");
  // The literal has 13 characters. Cell marks stand at 1, 3 and 9, the outer row ends at 4 and 10,
  // the inner cell's paragraph mark at 6 and the inner row end at 7. The calls at the bottom name
  // these positions, so a changed text shifts them.
  const Bytes inTable{0x16, 0x24, 0x01};
  // Builds the properties of an outer row end for two cells. The operand has 7 leading bytes and
  // two cell records of 20, 47 in all. The 16-bit size in front of it holds one more, 48, with its
  // high byte written as 0, so the operand must stay below 255 bytes.
  auto rowEnd = [](uint8_t AFirstMerge) {
    Bytes operand{2, 0, 0, 0xA0, 0x05, 0x40, 0x0B};
    for (int c = 0; c < 2; ++c) {
      Bytes cell(20, 0);
      // The first cell takes the caller's value, 0 in the first row and 1 in the second; the
      // second cell has 2 in both rows.
      cell[0] = c == 0 ? AFirstMerge : 2;
      cell[4] = 8;
      cell[5] = 1;
      operand.insert(operand.end(), cell.begin(), cell.end());
    }
    Bytes result{
        0x16, 0x24, 0x01, 0x17, 0x24, 0x01, 0x08, 0xD6, static_cast<uint8_t>(operand.size() + 1),
        0};
    result.insert(result.end(), operand.begin(), operand.end());
    return result;
  };
  const Bytes depth2{0x16, 0x24, 0x01, 0x49, 0x66, 0x02, 0x00, 0x00, 0x00, 0x4B, 0x24, 0x01};
  // The inner row end carries everything the inner cell has plus one further modifier, so it
  // starts as a copy.
  Bytes innerEnd = depth2;
  innerEnd.insert(innerEnd.end(), {0x4C, 0x24, 0x01});
  // The last paragraph, the letter z, gets no table properties and so stands after the table.
  builder.Paragraph(1, inTable).Paragraph(3, inTable).Paragraph(4, rowEnd(0));
  builder.Paragraph(6, depth2).Paragraph(7, innerEnd).Paragraph(9, inTable);
  builder.Paragraph(10, rowEnd(1));
  return builder;
}

// Paragraph pages whose entries end inside words, over an 8-bit and a
// UTF-16 piece in either order, and character pages across the pieces'
// border.
Bytes PagesAcrossPiecesSeed(bool AFirstCompressed) {
  // The piece border is at character 7 * 12 + 4 = 88. The flag sets the form of the first piece
  // and the second takes the opposite one, so the two calls give 8-bit then UTF-16, and the
  // reverse.
  DocFileBuilder builder = MarkedParagraphsFile(8, 2);
  builder.Compressed = AFirstCompressed;
  builder.Piece(7 * 12 + 4, !AFirstCompressed);
  return Seed(WholeFile, builder.Build());
}

// Thirteen paragraph pages and three character pages over three pieces,
// 8-bit, UTF-16 and 8-bit again: pages whose ranges cross two piece
// borders and end inside words.
Bytes ManyPagesOverThreePiecesSeed() {
  DocFileBuilder builder = MarkedParagraphsFile(40, 3);
  builder.Compressed = true;
  // The borders are at characters 144 and 494. The first piece is 8-bit through Compressed, the
  // second is UTF-16 and the third is 8-bit again.
  builder.Piece(7 * 20 + 4, false).Piece(7 * 70 + 4, true);
  return Seed(WholeFile, builder.Build());
}

Bytes FileStreamsSeed() {
  const DocFileBuilder::TStreams streams = SeedFile().BuildStreams();
  // Laid out as the table stream's 16-bit length, the table stream, two zero bytes and then the
  // main stream. Those two bytes between the streams are why TwoStreams is not used here.
  Bytes record(2);
  Put16(record, 0, static_cast<uint16_t>(streams.Table.size()));
  record.insert(record.end(), streams.Table.begin(), streams.Table.end());
  record.insert(record.end(), {0, 0});
  record.insert(record.end(), streams.Main.begin(), streams.Main.end());
  return Seed(FileStreams, record);
}

// A file that cannot be opened gives empty bytes. As a seed has at least its selector byte, a
// missing file shows as a failed comparison.
Bytes ReadSeed(const std::filesystem::path& APath) {
  std::ifstream file(APath, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST_F(DocFuzzSeedsTest, TheWritersMakeTheCommittedSeeds) {
  // A braced list is evaluated from top to bottom, and several entries insert into the shared
  // model, so moving an entry changes the document that later ones are made from.
  const std::pair<const char*, Bytes> seeds[] = {
      {"written-grpprl-character", Seed(PropertyList, CharacterList())},
      {"written-grpprl-paragraph", Seed(PropertyList, ParagraphList())},
      {"written-grpprl-table", Seed(PropertyList, TableList())},
      {"written-grpprl-section", Seed(PropertyList, SectionList())},
      {"written-fonts", Seed(FontTable, Fonts())},
      {"written-section-table", Sections()},
      {"written-stylesheet", Styles()},
      {"written-lists", Lists()},
      {"written-drawings", DrawingContent()},
      {"written-picture-descriptor", Descriptor()},
      {"written-shape-addresses", Addresses()},
      {"written-file", Seed(WholeFile, SeedFile().Build())},
      {"written-file-streams", FileStreamsSeed()},
      {"written-file-table", Seed(WholeFile, SeedTableFile().Build())},
      {"written-file-pages-8-16", PagesAcrossPiecesSeed(true)},
      {"written-file-pages-16-8", PagesAcrossPiecesSeed(false)},
      {"written-file-pages-three-pieces", ManyPagesOverThreePiecesSeed()}};
  // The result is null when the variable is not set, so it is tested before its first character. A
  // value that begins with anything but 1 leaves the files alone.
  const char* update = std::getenv("ZENDREL_UPDATE_GOLDENS");
  for (const auto& [name, bytes] : seeds) {
    const std::filesystem::path path = SeedFolder / name;
    if (update && *update == '1') {
      // The stream is a temporary that closes at the end of the statement, so the file is complete
      // before it is read below. The comparison runs after an update too and shows a write that
      // failed.
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    }
    EXPECT_EQ(ReadSeed(path), bytes) << name;
  }
}

// The seeds reach the readers' depths: every list executes, the tables
// read whole.
TEST_F(DocFuzzSeedsTest, TheReadersTakeTheSeeds) {
  TdxDocCommandFactory factory(Model.get());
  for (const Bytes& list : {CharacterList(), ParagraphList(), TableList(), SectionList()}) {
    TdxDocCommandList commands;
    // The list is parsed into commands and these are written again. A modifier the factory does
    // not know would be missing from the second list and make it shorter; the check compares
    // lengths, not bytes.
    ParseGrpprl(list, factory, commands);
    Bytes again;
    for (size_t i = 0; i < commands.Count(); ++i) {
      const Bytes written = Written([&](BinaryWriter& AWriter) { commands[i].Write(AWriter); });
      again.insert(again.end(), written.begin(), written.end());
    }
    EXPECT_EQ(again.size(), list.size()) << "every modifier is known";
  }
  const Bytes fonts = Fonts();
  MemoryStream fontStream(fonts);
  BinaryReader fontReader(fontStream);
  std::vector<String> names;
  // The entries have no count in front, so reading goes on to the end of the stream. It finishes
  // only because each read moves the position forward.
  while (fontStream.Position() < fontStream.Size())
    names.push_back(TdxDocFontFamilyName::FromStream(fontReader)->FontName());
  EXPECT_EQ(names, (std::vector<String>{u"Times New Roman", u"Arial", u"Symbol"}));

  const Bytes styles = Styles();
  // Leaves out the selector byte, so offset 0 is the start of the record as the reader expects it.
  MemoryStream styleStream(Bytes(styles.begin() + 1, styles.end()));
  BinaryReader styleReader(styleStream);
  auto sheet = TdxDocStyleSheet::FromStream(styleReader, 0, styleStream.Size());
  // Five styles and the empty slot. The slot must come back as null, so that Strong keeps index 3.
  ASSERT_EQ(sheet->Styles.Count(), 6);
  EXPECT_EQ(sheet->Styles[2], nullptr);
  EXPECT_EQ(sheet->Styles[3]->StyleName, u"Strong");

  const Bytes lists = Lists();
  // The length stands right after the selector, hence offset 1 in the seed. In the stream below
  // the selector is gone, so the list table starts at 2 and the override table at 2 + listSize.
  const int64_t listSize = U16(lists, 1);
  MemoryStream listStream(Bytes(lists.begin() + 1, lists.end()));
  BinaryReader listReader(listStream);
  EXPECT_EQ(TdxDocListFormatInformation::FromStream(listReader, 2, listSize)
                ->ListData[0]
                ->LevelsFormatting.Count(),
            9);
  // The size is what remains after the length field and the list table, so the reader is given
  // exactly the override bytes.
  EXPECT_EQ(TdxDocListOverrideFormatInformation::FromStream(listReader, 2 + listSize,
                                                            listStream.Size() - 2 - listSize)
                ->FormatOverrideData[0]
                ->LevelFormatOverrideData[0]
                ->StartAt,
            5);

  // The drawings with their pictures, the compressed metafile inflated.
  TestDocImageCreator creator(*Model);
  // One budget for inflated picture data, passed to the drawing reader and again to the descriptor
  // reader, so both draw on the same limit.
  TdxDocAllocationBudget budget(ReaderLimits::DocInflatedBytes);
  const Bytes drawings = DrawingContent();
  const size_t tableSize = U16(drawings, 1);
  // Three bytes come before the table: the selector and the 16-bit length. The pictures start
  // where the table ends and run to the end of the seed.
  MemoryStream table(Bytes(drawings.begin() + 3, drawings.begin() + 3 + tableSize));
  MemoryStream pictures(Bytes(drawings.begin() + 3 + tableSize, drawings.end()));
  BinaryReader tableReader(table);
  BinaryReader pictureReader(pictures);
  auto content = TdxOfficeArtContent::FromStream(tableReader, 0, table.Size(),
                                                 {&pictureReader, &creator, &budget});
  ASSERT_EQ(content->MainDocumentBlips().Blips.size(), 2u);
  ASSERT_NE(content->MainDocumentBlips().Blips.at(1027)->Image(), nullptr);
  // Getting back the full size, 100 bytes over the limit, shows that the metafile was compressed
  // on writing and inflated completely on reading.
  EXPECT_EQ(content->MainDocumentBlips().Blips.at(1027)->Image()->ImageBytes().size(),
            TdxBlipMetaFile::MaxUncompressedSize + 100);
  // The header's shape is a text box without a picture, so it is looked up among the shape
  // properties and not among the blips.
  EXPECT_EQ(content->HeadersBlips().ShapeArtProperties.count(2049), 1u);

  const Bytes descriptor = Descriptor();
  MemoryStream descriptorStream(Bytes(descriptor.begin() + 1, descriptor.end()));
  BinaryReader descriptorReader(descriptorStream);
  // The same reader serves for the descriptor and for its picture data, because this record holds
  // both in one stream.
  EXPECT_EQ(
      TdxPictureDescriptor::FromStream(descriptorReader, 0, {&descriptorReader, &creator, &budget})
          ->Images.Count(),
      1);
  const Bytes addresses = Addresses();
  MemoryStream addressStream(Bytes(addresses.begin() + 1, addresses.end()));
  BinaryReader addressReader(addressStream);
  EXPECT_EQ(TdxFileShapeAddressTable::FromStream(addressReader, 0, addressStream.Size())
                ->AddressesCount(),
            2);
}

} // namespace
} // namespace zendrel::test
