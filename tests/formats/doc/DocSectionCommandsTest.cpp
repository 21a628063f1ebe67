// The section modifiers: lists as byte tables walked into section records,
// and the modifiers written back.
#include <gtest/gtest.h>

#include "engine/model/DocumentModel.h"
#include "engine/sections/PaperSize.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocCommandHelper.h"
#include "formats/doc/DocDocumentProperties.h"
#include "formats/doc/DocSectionCommands.h"
#include "platform/core/Construct.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// Each case builds a property list from bytes, walks it through FFactory and compares the
// SectionInfo of the container that comes back; the writing cases go the other way and compare
// bytes. gtest makes a new fixture for each test, so document properties given to the factory in
// one test do not reach the next.
class DocSectionCommandsTest : public ::testing::Test {
protected:
  // An opcode stands low byte first and its operand follows, so 0x0B, 0x50, 2, 0 is opcode 0x500B
  // with the 16-bit operand 2.
  std::unique_ptr<TdxDocPropertyContainer> Walk(const Bytes& AGrpprl) {
    return CreatePropertyContainerFromGrpprl(AGrpprl, FFactory, nullptr);
  }
  // Expected lengths go through the model's own converter, so the cases hold whichever unit the
  // model keeps.
  int32_t Twips(int32_t AValue) { return FModel->UnitConverter()->TwipsToModelUnits(AValue); }
  template <class TCommand>
  static Bytes WrittenCommand(const TCommand& ACommand) {
    return Written([&](BinaryWriter& AWriter) { ACommand.Write(AWriter); });
  }

  // The factory is given this model's raw pointer. Members are built in declaration order and
  // destroyed in reverse, so the model has to stand first to outlive the factory.
  std::unique_ptr<TdxDocumentModel> FModel = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxDocCommandFactory FFactory{FModel.get()};
};

TEST_F(DocSectionCommandsTest, ColumnsAreCountedAndIndexedWithinTheirInfos) {
  // Three columns; index 2 takes its width and space, index 3 is ignored.
  auto container = Walk({0x0B, 0x50, 2, 0,          // count - 1
                         0x03, 0xF2, 2, 0xE8, 0x03, // width 1000 of column 2
                         0x03, 0xF2, 3, 0xE8, 0x03, // column 3 does not exist
                         0x04, 0xF2, 2, 0x64, 0x00, // space 100 after column 2
                         0x05, 0x30, 1});           // evenly spaced
  // The stored 2 becomes three columns, numbered 0 to 2. Index 3 is the first without a column
  // info; the walk passes over its modifier and still applies the ones after it.
  const TdxColumnsInfo& columns = *container->SectionInfo->SectionColumns;
  EXPECT_EQ(columns.ColumnCount(), 3);
  // Ends the test if the infos are missing, as the next checks index element 2.
  ASSERT_EQ(columns.Columns()->Count(), 3);
  EXPECT_EQ((*columns.Columns())[2]->Width(), 1000);
  EXPECT_EQ((*columns.Columns())[2]->Space(), 100);
  EXPECT_TRUE(columns.EqualWidthColumns());

  // 0xFFFF is -1 as a signed operand, and adding one gives 0 columns. 0x7FFF below would give
  // 32768 and is cut to MaxSectionColumnCount, which also bounds the number of column infos.
  auto none = Walk({0x0B, 0x50, 0xFF, 0xFF});
  EXPECT_EQ(none->SectionInfo->SectionColumns->ColumnCount(), 0);
  EXPECT_EQ(none->SectionInfo->SectionColumns->Columns()->Count(), 0);
  auto huge = Walk({0x0B, 0x50, 0xFF, 0x7F});
  EXPECT_EQ(huge->SectionInfo->SectionColumns->ColumnCount(), MaxSectionColumnCount);
  EXPECT_EQ(huge->SectionInfo->SectionColumns->Columns()->Count(), MaxSectionColumnCount);
  // The expected value comes from a walk without the evenly-spaced modifier, so the check does not
  // rest on what the default is.
  auto one = Walk({0x0B, 0x50, 0, 0, 0x05, 0x30, 0});
  EXPECT_EQ(one->SectionInfo->SectionColumns->EqualWidthColumns(),
            Walk({0x0B, 0x50, 0, 0})->SectionInfo->SectionColumns->EqualWidthColumns())
      << "one column keeps its setting";
}

TEST_F(DocSectionCommandsTest, CodesReadIntoTheSectionsSettings) {
  using S = TdxRichEditSectionStartType;
  // Code 5 has no type of its own and reads as OddPage, like 4.
  const std::pair<uint8_t, S> starts[] = {{0, S::Continuous}, {1, S::Column},  {2, S::NextPage},
                                          {3, S::EvenPage},   {4, S::OddPage}, {5, S::OddPage}};
  for (const auto& [code, type] : starts)
    EXPECT_EQ(Walk({0x09, 0x30, code})->SectionInfo->SectionGeneralSettings->StartType(), type)
        << int{code};
  const std::pair<uint8_t, Char> separators[] = {
      {0, u'\u001F'}, {1, u'.'}, {2, u':'}, {3, u'\u2014'}, {4, u'\u2013'}};
  for (const auto& [code, separator] : separators)
    EXPECT_EQ(Walk({0x00, 0x30, code})->SectionInfo->SectionPageNumbering->ChapterSeparator(),
              separator)
        << int{code};
  // Code 7 lies well past 2 and still reads as Bottom instead of failing.
  const std::pair<uint8_t, TdxVerticalAlignment> alignments[] = {{0, TdxVerticalAlignment::Top},
                                                                 {1, TdxVerticalAlignment::Center},
                                                                 {2, TdxVerticalAlignment::Both},
                                                                 {7, TdxVerticalAlignment::Bottom}};
  for (const auto& [code, alignment] : alignments)
    EXPECT_EQ(
        Walk({0x1A, 0x30, code})->SectionInfo->SectionGeneralSettings->VerticalTextAlignment(),
        alignment)
        << int{code};
  // Orientation is not a plain flag: 2 is landscape and 1 is portrait, so a test for nonzero would
  // turn portrait pages.
  EXPECT_TRUE(Walk({0x1D, 0x30, 2})->SectionInfo->SectionPage->Landscape());
  EXPECT_FALSE(Walk({0x1D, 0x30, 1})->SectionInfo->SectionPage->Landscape());
  EXPECT_EQ(Walk({0x2A, 0x32, 1})->SectionInfo->SectionMargins->GutterAlignment(),
            TdxSectionGutterAlignment::Right);
  EXPECT_EQ(Walk({0x28, 0x32, 3})->SectionInfo->SectionGeneralSettings->TextDirection(),
            TdxTextDirection::TopToBottomRightToLeft);
  EXPECT_EQ(Walk({0x13, 0x30, 1})->SectionInfo->SectionLineNumbering->NumberingRestartType(),
            TdxRichEditLineNumberingRestart::NewSection);
  // The first line number is stored less one, so 0 starts at 1. The restart flag in the next check
  // is inverted: 1 means that numbering does not continue.
  EXPECT_EQ(Walk({0x1B, 0x50, 0, 0})->SectionInfo->SectionLineNumbering->StartingLineNumber(), 1);
  EXPECT_FALSE(Walk({0x11, 0x30, 1})->SectionInfo->SectionPageNumbering->ContinueNumbering());
  // A four-byte operand, low byte first: 0x00002710 is 10000.
  EXPECT_EQ(
      Walk({0x44, 0x70, 0x10, 0x27, 0, 0})->SectionInfo->SectionPageNumbering->FirstPageNumber(),
      10000);
}

TEST_F(DocSectionCommandsTest, LengthsAreConvertedAndMarginsMakeThePaperCustom) {
  auto page = Walk({0x1F, 0xB0, 0xE0, 0x2E, 0x20, 0xB0, 0x80, 0x3E}); // 12000 by 16000
  // Kept from a list with nothing but a page size, so that the last check can show that the size
  // alone does not make the paper custom.
  const TdxRichEditPaperKind kind = page->SectionInfo->SectionPage->PaperKind();
  EXPECT_EQ(page->SectionInfo->SectionPage->Width(), Twips(12000));
  EXPECT_EQ(page->SectionInfo->SectionPage->Height(), Twips(16000));
  // Left margin 0x05A0 = 1440, header offset 0x02D0 = 720, line number distance 0x0168 = 360. The
  // list sets no page size, so the Custom kind below does not come from one.
  auto margins = Walk({0x21, 0xB0, 0xA0, 0x05, 0x17, 0xB0, 0xD0, 0x02, 0x16, 0x90, 0x68, 0x01});
  EXPECT_EQ(margins->SectionInfo->SectionMargins->Left(), Twips(1440));
  EXPECT_EQ(margins->SectionInfo->SectionMargins->HeaderOffset(), Twips(720));
  EXPECT_EQ(margins->SectionInfo->SectionLineNumbering->Distance(), 360) << "as read";
  EXPECT_EQ(margins->SectionInfo->SectionPage->PaperKind(), TdxRichEditPaperKind::Custom);
  EXPECT_NE(kind, TdxRichEditPaperKind::Custom) << "the page size leaves the paper";
}

TEST_F(DocSectionCommandsTest, NoteSettingsComeFromTheDocumentUnlessTheListSetsThem) {
  TdxDocDocumentProperties properties;
  properties.FFootnoteInitialNumber = 7;
  properties.FFootNotePosition = TdxFootNotePosition::BelowText;
  // This has to come before the walks, whose containers take their starting note settings from
  // these properties.
  FFactory.SetDocumentProperties(&properties);
  // The list sets only the orientation, so 7 and BelowText can come from nowhere but the
  // properties.
  auto kept = Walk({0x1D, 0x30, 2});
  EXPECT_EQ(kept->SectionInfo->FootNote->StartingNumber(), 7);
  EXPECT_EQ(kept->SectionInfo->FootNote->Position(), TdxFootNotePosition::BelowText);
  // The 3 replaces the document's 7. The endnote operand 0xFFFB is -5 as a signed number and is
  // raised to 0.
  auto set = Walk({0x3F, 0x50, 3, 0, 0x41, 0x50, 0xFB, 0xFF});
  EXPECT_EQ(set->SectionInfo->FootNote->StartingNumber(), 3);
  EXPECT_EQ(set->SectionInfo->EndNote->StartingNumber(), 0) << "negative reads as 0";
}

TEST_F(DocSectionCommandsTest, CommandsWriteTheirOperandBytes) {
  TdxDocCommandStartType start;
  start.SetStartType(TdxRichEditSectionStartType::EvenPage);
  EXPECT_EQ(WrittenCommand(start), (Bytes{0x09, 0x30, 3}));
  TdxDocCommandChapterSeparator separator;
  separator.SetChapterSeparator(u'\u2013');
  EXPECT_EQ(WrittenCommand(separator), (Bytes{0x00, 0x30, 4}));
  // A hyphen has no code and falls back to 0, which the reader turns into U+001F, so this
  // separator does not survive a write and a read.
  separator.SetChapterSeparator(u'-');
  EXPECT_EQ(WrittenCommand(separator), (Bytes{0x00, 0x30, 0}));
  TdxDocCommandPageOrientation orientation;
  orientation.SetLandscape(false);
  EXPECT_EQ(WrittenCommand(orientation), (Bytes{0x1D, 0x30, 1}));
  TdxDocCommandColumnCount count;
  count.Value = 3;
  EXPECT_EQ(WrittenCommand(count), (Bytes{0x0B, 0x50, 2, 0}));
  TdxDocCommandStartLineNumber line;
  line.Value = 1;
  EXPECT_EQ(WrittenCommand(line), (Bytes{0x1B, 0x50, 0, 0}));
  TdxDocCommandColumnWidth width;
  width.ColumnIndex = 1;
  // 500 goes out as 0x02D0 = 720: narrow widths are raised to a minimum on writing.
  width.ColumnWidth = 500;
  EXPECT_EQ(WrittenCommand(width), (Bytes{0x03, 0xF2, 1, 0xD0, 0x02}));
  TdxDocCommandNotEvenlyColumnsSpace space;
  // 32000 is cut to 0x7BC0 = 31680, and -5 below is raised to 0. The column index is not set here
  // and goes out as 0.
  space.ColumnSpace = 32000;
  EXPECT_EQ(WrittenCommand(space), (Bytes{0x04, 0xF2, 0, 0xC0, 0x7B}));
  space.ColumnSpace = -5;
  EXPECT_EQ(WrittenCommand(space), (Bytes{0x04, 0xF2, 0, 0, 0}));
  TdxDocCommandTextDirection direction;
  direction.SetTextDirection(TdxTextDirection::BottomToTopLeftToRight);
  EXPECT_EQ(WrittenCommand(direction), (Bytes{0x28, 0x32, 1}));
  TdxDocCommandRTLGutter gutter;
  gutter.SetGutterAlignment(TdxSectionGutterAlignment::Right);
  // Top has no code of its own, so the 1 set by Right has to stay; the order of these two calls is
  // what the case tests.
  gutter.SetGutterAlignment(TdxSectionGutterAlignment::Top);
  EXPECT_EQ(WrittenCommand(gutter), (Bytes{0x2A, 0x32, 1})) << "top leaves the byte";

  // Every modifier of a list reads back to the same bytes.
  const Bytes lists[] = {{0x0E, 0x30, 2},          {0x40, 0x50, 4, 0},
                         {0x3B, 0x30, 1},          {0x3C, 0x30, 2},
                         {0x23, 0x90, 0xA0, 0x05}, {0x03, 0xF2, 1, 0xD0, 0x07},
                         {0x44, 0x70, 1, 2, 3, 4}};
  // Each list holds a single modifier, so commands[0] stands for the whole of it. The column width
  // among them is 2000; one below 720 would be raised and not come back to the same bytes.
  for (const Bytes& list : lists) {
    TdxDocCommandList commands;
    ParseGrpprl(list, FFactory, commands);
    ASSERT_EQ(commands.Count(), 1u);
    EXPECT_EQ(WrittenCommand(commands[0]), list) << std::hex << U16(list, 0);
  }
}

} // namespace
} // namespace zendrel::test
