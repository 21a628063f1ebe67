// Golden dumps of the character pass over small documents, measured with
// the fake fonts; the boxes are put in one left-aligned row so the dump
// shows where each would stand.
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/layout/CharacterBoxLevelDocumentLayoutExporter.h"
#include "engine/layout/ParagraphAlignmentCalculator.h"
#include "engine/model/Paragraph.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/objects/ImageCache.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "tests/engine/layout/LayoutDumpTestSupport.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel::test {
namespace {

// Each test runs the same path: the paragraph is formatted into boxes, the boxes are put in a row
// and aligned, and the result is compared as text. A changed width shifts the x of the boxes after
// it, so the first differing line of a dump is the one to look at.
struct CharacterPassGoldenTest : ::testing::Test {
  MeasuringModel Fixture;

  // The paragraph's boxes in a row from x = 0, its number in front.
  RefPtr<TdxRow> LayOut(TdxSimpleParagraph* AParagraph) {
    TdxParagraphBoxCollection* boxes = Fixture.Format(AParagraph);
    RefPtr<TdxRow> row(new TdxRow());
    row->SetParagraph(AParagraph);
    // 2000 is far wider than the test paragraphs, so they fit in one row. The height is fixed at
    // 46 and does not follow taller boxes.
    row->SetBounds(TRect{0, 0, 2000, 46});
    for (int32_t i = 0; i < boxes->Count(); ++i)
      row->Boxes()->Add((*boxes)[i]);
    // The number box is null for a paragraph outside a list, and the text then starts at x 0.
    if (TdxNumberingListBox* number = boxes->NumberingListBox()) {
      row->SetNumberingListBox(number);
      row->SetTextOffset(number->Bounds().Width());
    }
    // Alignment gives the boxes their x, so it has to run after they are in the row and the text
    // offset is set; otherwise the text would start under the number.
    TdxParagraphAlignmentCalculatorBase::GetAlignmentCalculator(TdxRichEditParagraphAlignment::Left)
        ->AlignRow(row.Get());
    return row;
  }
  std::string Dump(TdxSimpleParagraph* AParagraph) {
    return DumpLayout(LayOut(AParagraph).Get(), Fixture.PieceTable());
  }
  // AIndex counts from the paragraph's first run, while the dumps show indices of the whole piece
  // table. With one mark in front, Run(paragraph, 1) is run 2 in a dump.
  TdxTextRunBase* Run(TdxSimpleParagraph* AParagraph, int32_t AIndex) {
    return static_cast<TdxTextRunBase*>(
        Fixture.PieceTable()->Runs()->GetItem(AParagraph->FirstRunIndex() + AIndex));
  }
};

TEST_F(CharacterPassGoldenTest, StyledText) {
  TdxSimpleParagraph* paragraph = Fixture.AddParagraph({u"Hi ", u"BIG", u" x", u"2", u"\tend"});
  Fixture.Model->BeginUpdate();
  // The size is in half points, so 44 is 22 pt.
  Run(paragraph, 1)->SetDoubleFontSize(44);
  Run(paragraph, 1)->SetFontBold(true);
  Run(paragraph, 3)->SetScript(TdxCharacterFormattingScript::Superscript);
  Fixture.Model->EndUpdate();
  // Boxes are split at spaces and tabs as well as at run ends, so " x" gives a space 3:0 and a
  // text 3:1. Each box starts where the one before it ends: "BIG" is three capitals of 55, which
  // takes it from 61 to 226.
  EXPECT_EQ(Dump(paragraph), "Row [0,0,2000,46] baseline 0\n"
                             "  Text [0,0,50,46] 1:0..1:1 \"Hi\"\n"
                             "  SingleSpace [50,0,61,46] 1:2..1:2\n"
                             // 22 pt: an em of 92, capitals of 55.
                             "  Text [61,0,226,92] 2:0..2:2 \"BIG\"\n"
                             "  SingleSpace [226,0,237,46] 3:0..3:0\n"
                             "  Text [237,0,260,46] 3:1..3:1 \"x\"\n"
                             // Superscript: two thirds of the em.
                             "  Text [260,0,275,31] 4:0..4:0 \"2\"\n"
                             // The tabs logic gives tabs their width.
                             "  TabSpace [275,0,275,46] 5:0..5:0\n"
                             "  Text [275,0,344,46] 5:1..5:3 \"end\"\n"
                             "  ParagraphMark [344,0,359,46] 6:0..6:0\n");
}

TEST_F(CharacterPassGoldenTest, AListParagraph) {
  TdxDocumentModel& model = *Fixture.Model;
  model.AddAbstractNumberingListUsingHistory(std::make_unique<TdxAbstractNumberingList>(&model));
  // The numbering list refers to its abstract list by index, so the abstract list has to be added
  // first; Count() - 1 is then its index.
  model.AddNumberingListUsingHistory(
      std::make_unique<TdxNumberingList>(&model, model.AbstractNumberingLists()->Count() - 1));
  const int32_t list = model.NumberingLists()->Count() - 1;
  auto* paragraph = static_cast<TdxParagraph*>(Fixture.AddParagraph({u"item"}));
  model.BeginUpdate();
  paragraph->SetNumberingListIndex(list);
  paragraph->SetListLevelIndex(0);
  model.EndUpdate();
  // The number is 38 wide and becomes the text offset: "item" runs from 38 over four letters of 23
  // to 130, and the mark adds 15.
  EXPECT_EQ(Dump(paragraph), "Row [0,0,2000,46] baseline 0\n"
                             "  NumberingList [0,0,38,46] \"1.\"\n"
                             "  Text [38,0,130,46] 1:0..1:3 \"item\"\n"
                             "  ParagraphMark [130,0,145,46] 2:0..2:0\n");
}

TEST_F(CharacterPassGoldenTest, APicture) {
  TdxSimpleParagraph* paragraph = Fixture.AddParagraph({u"ab"});
  TdxImageCache cache;
  TdxOfficeImage* image =
      cache.AddImage(std::make_unique<TdxOfficeImage>(
                         TdxOfficeImageFormat::Png,
                         std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 'x'}),
                     7);
  TdxOfficeImageReference reference(&cache, image);
  Fixture.Model->BeginUpdate();
  // Inserting at the second character splits "ab": "a" stays run 1, the picture becomes run 2, "b"
  // run 3 and the mark run 4. The picture can therefore be fetched as the paragraph's run 1 only
  // after this call.
  Fixture.PieceTable()->InsertInlineImageCore(paragraph->Index(), paragraph->LogPosition() + 1,
                                              &reference, false);
  // An inch by half an inch, in twips.
  auto* picture = dynamic_cast<TdxInlinePictureRun*>(Run(paragraph, 1));
  ASSERT_NE(picture, nullptr);
  // The size in the dump comes from here: 1440 twips are 300 layout units and 720 are 150, so the
  // picture spans 23 to 323. It is taller than the row, whose bounds stay at 46.
  picture->SetActualSizeWithoutHistory(TSize{1440, 720});
  Fixture.Model->EndUpdate();
  EXPECT_EQ(Dump(paragraph), "Row [0,0,2000,46] baseline 0\n"
                             "  Text [0,0,23,46] 1:0..1:0 \"a\"\n"
                             "  InlinePicture [23,0,323,150] 2:0..2:0\n"
                             "  Text [323,0,346,46] 3:0..3:0 \"b\"\n"
                             "  ParagraphMark [346,0,361,46] 4:0..4:0\n");
}

TEST_F(CharacterPassGoldenTest, ADetailRowHasOneBoxPerCharacter) {
  TdxSimpleParagraph* paragraph = Fixture.AddParagraph({u"ab   c", u"\td"});
  // The characters take their places from the boxes, so the row has to be aligned before it is
  // exported.
  RefPtr<TdxRow> row = LayOut(paragraph);
  TdxDetailRow detail;
  TdxCharacterBoxLevelDocumentLayoutExporter exporter(Fixture.Model.get(), detail.Characters(),
                                                      &Fixture.Measurer);
  row->ExportTo(&exporter);
  std::string dump;
  for (int32_t i = 0; i < detail.Characters()->Count(); ++i)
    dump += DumpBox((*detail.Characters())[i]);
  // Text by its characters' widths, spaces in equal shares, a tab as one.
  EXPECT_EQ(dump, "Character 1:0-0 0,0 23x46\n"
                  "Character 1:1-1 23,0 23x46\n"
                  "Character 1:2-2 46,0 11x46\n"
                  "Character 1:3-3 57,0 11x46\n"
                  "Character 1:4-4 68,0 11x46\n"
                  "Character 1:5-5 79,0 23x46\n"
                  "Character 2:0-0 102,0 0x46\n"
                  "Character 2:1-1 102,0 23x46\n"
                  "Character 3:0-0 125,0 15x46\n");
}

TEST(CharacterBoxLevelExporterTest, SpacesShareTheirBoxWithTheRemainderLast) {
  MeasuringModel fixture;
  TdxSimpleParagraph* paragraph = fixture.AddParagraph({u"a   "});
  RefPtr<TdxRow> row(new TdxRow());
  row->SetParagraph(paragraph);
  // The row spans 5 to 50 and the box below 10 to 40, so the results show which of the two heights
  // was used.
  row->SetBounds(TRect{0, 5, 100, 50});
  RefPtr<TdxSpaceBoxa> spaces(new TdxSpaceBoxa());
  // Offsets 1 to 3 inclusive are the three spaces; the "a" at offset 0 gets no box here.
  spaces->SetStartPos(TdxFormatterPosition::Create(paragraph->FirstRunIndex(), 1, 0));
  spaces->SetEndPos(TdxFormatterPosition::Create(paragraph->FirstRunIndex(), 3, 0));
  spaces->SetBounds(TRect{20, 10, 30, 40});
  row->Boxes()->Add(spaces.Get());
  TdxCharacterBoxCollection chars;
  TdxCharacterBoxLevelDocumentLayoutExporter exporter(fixture.Model.get(), &chars,
                                                      &fixture.Measurer);
  // The box is exported directly and not through the row, so the row is passed along to supply the
  // height.
  exporter.ExportRowBox(row.Get(), spaces.Get());
  ASSERT_EQ(chars.Count(), 3);
  // 10 across three spaces: 3, 3 and 4; the row's height, the box's as the
  // tight bounds.
  EXPECT_EQ(chars[0]->Bounds(), (TRect{20, 5, 23, 50}));
  EXPECT_EQ(chars[1]->Bounds(), (TRect{23, 5, 26, 50}));
  EXPECT_EQ(chars[2]->Bounds(), (TRect{26, 5, 30, 50}));
  EXPECT_EQ(chars[2]->TightBounds(), (TRect{26, 10, 30, 40}));
  // Each character box keeps its own offset in the run: the last of the three stands for offset 3.
  EXPECT_EQ(chars[2]->StartPos().Offset, 3);
  EXPECT_EQ(exporter.PieceTable(), fixture.PieceTable());
}

} // namespace
} // namespace zendrel::test
