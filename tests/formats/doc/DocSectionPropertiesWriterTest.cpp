// The section records of a .doc export: the modifiers of a section, in
// order, with the operands the cases change, and the records and table the
// writer keeps.
#include <gtest/gtest.h>

#include <utility>

#include "engine/model/DocumentModel.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "formats/doc/DocCommand.h"
#include "formats/doc/DocSectionPropertiesWriter.h"
#include "formats/doc/DocSectionTable.h"
#include "platform/core/Construct.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

using TSprm = std::pair<uint16_t, Bytes>;

// The list cut into (opcode, operand) pairs by the operand sizes of the
// format.
std::vector<TSprm> Sprms(const Bytes& AList) {
  std::vector<TSprm> result;
  size_t at = 0;
  // An opcode needs two bytes, so the loop ends when fewer are left.
  while (at + 2 <= AList.size()) {
    const uint16_t opcode = U16(AList, at);
    at += 2;
    // Operand sizes in bytes, indexed by the kind held in the opcode. 0x500B is kind 2 with two
    // bytes, 0x3019 is kind 1 with one, and 0xF203 is kind 7 with three: a column index and a
    // 16-bit value.
    static constexpr size_t Sizes[] = {1, 1, 2, 4, 2, 2, 0, 3};
    const size_t size = Sizes[SprmOperandKind(opcode)];
    result.emplace_back(opcode, Bytes(AList.begin() + static_cast<ptrdiff_t>(at),
                                      AList.begin() + static_cast<ptrdiff_t>(at + size)));
    // Nothing marks where a modifier begins, so one wrong size would make the opcodes after it
    // come out wrong too.
    at += size;
  }
  return result;
}

// Operands come in list order, one entry for each time the opcode occurs. An opcode that does not
// occur gives an empty result, which the cases use to state that a modifier is not written.
std::vector<Bytes> OperandsOf(const std::vector<TSprm>& ASprms, uint16_t AOpcode) {
  std::vector<Bytes> result;
  for (const TSprm& sprm : ASprms)
    if (sprm.first == AOpcode)
      result.push_back(sprm.second);
  return result;
}

// Cases change the model's first section and look at the modifiers it then yields. Modifiers()
// builds and cuts the list anew at each call, so it shows the section as it is at that moment.
class DocSectionPropertiesWriterTest : public ::testing::Test {
protected:
  // The reference points into FModel, so a case that replaces the model has to call this again.
  TdxSection& Section() const { return *FModel->Sections()->GetItem(0); }
  std::vector<TSprm> Modifiers() const {
    return Sprms(TdxDocSectionPropertiesActions(Section()).CreateSectionPropertiesModifiers());
  }

  std::unique_ptr<TdxDocumentModel> FModel = Construct<TdxDocumentModel>(96.0f, 96.0f);
};

TEST_F(DocSectionPropertiesWriterTest, ADefaultSectionWritesEveryGroupInOrder) {
  // Only the opcodes are collected, so this check fixes which modifiers are written and in what
  // order, without their values.
  std::vector<uint16_t> opcodes;
  for (const TSprm& sprm : Modifiers())
    opcodes.push_back(sprm.first);
  // Columns, margins (a left gutter writes its alignment), page (portrait
  // writes no orientation: other readers take any value as landscape),
  // general settings, page numbering (continued: no restart), line
  // numbering, footnotes, endnotes.
  EXPECT_EQ(opcodes, (std::vector<uint16_t>{
                         0x500B, 0x3019, 0x3005, 0x900C,                         // columns
                         0xB021, 0xB022, 0x9023, 0x9024, 0xB025, 0x322A, 0xB017, // margins
                         0xB018,                                                 //
                         0xB020, 0xB01F,                                         // page
                         0x300A, 0x5007, 0x3006, 0x5008, 0x3009, 0x3228, 0x301A, // general
                         0x3001, 0x3000, 0x300E,                                 // page numbers
                         0x9016, 0x3013, 0x501B, 0x5015,                         // line numbers
                         0x5040, 0x303C, 0x503F,                                 // footnotes
                         0x5042, 0x303E, 0x5041}));                              // endnotes
  const std::vector<TSprm> sprms = Modifiers();
  EXPECT_EQ(OperandsOf(sprms, 0x500B), (std::vector<Bytes>{{0, 0}})) << "one column";
  // The expected operand is read from the section itself, so the check holds whichever way the
  // default is set.
  EXPECT_EQ(OperandsOf(sprms, 0x3005),
            (std::vector<Bytes>{{static_cast<uint8_t>(Section().Columns()->EqualWidthColumns())}}));
}

TEST_F(DocSectionPropertiesWriterTest, SettingsChangeTheirModifiers) {
  // Each case names one opcode to look at after its change. Empty Operands mean that the opcode
  // must be absent; {{1}} means that it occurs once, with the single byte 1.
  struct TCase {
    const char* Name;
    // A plain function pointer: the lambdas can capture nothing and get the section as their
    // argument.
    void (*Change)(TdxSection&);
    uint16_t Opcode;
    std::vector<Bytes> Operands;
  };
  const TCase cases[] = {
      {"top gutter",
       [](TdxSection& S) { S.Margins()->SetGutterAlignment(TdxSectionGutterAlignment::Top); },
       0x322A,
       {}},
      {"right gutter",
       [](TdxSection& S) { S.Margins()->SetGutterAlignment(TdxSectionGutterAlignment::Right); },
       0x322A,
       {{1}}},
      {"continued numbering", [](TdxSection&) {}, 0x3011, {}},
      {"restart at 5",
       [](TdxSection& S) {
         // Clearing ContinueNumbering is what brings out the restart modifier; the case before
         // leaves the section as it is and expects no 0x3011.
         S.PageNumbering()->SetContinueNumbering(false);
         S.PageNumbering()->SetFirstPageNumber(5);
       },
       0x3011,
       {{1}}},
      {"restart at 5, its start",
       [](TdxSection& S) {
         // The same change as in the case before, now seen through the start number, which takes
         // two bytes with the low one first.
         S.PageNumbering()->SetContinueNumbering(false);
         S.PageNumbering()->SetFirstPageNumber(5);
       },
       0x501C,
       {{5, 0}}},
      {"vertical both",
       [](TdxSection& S) {
         // Writing uses the codes that reading knows: 2 for Both and, in the next case, 1 for
         // Center.
         S.GeneralSettings()->SetVerticalTextAlignment(TdxVerticalAlignment::Both);
       },
       0x301A,
       {{2}}},
      {"vertical center",
       [](TdxSection& S) {
         S.GeneralSettings()->SetVerticalTextAlignment(TdxVerticalAlignment::Center);
       },
       0x301A,
       {{1}}},
      {"landscape", [](TdxSection& S) { S.Page()->SetLandscape(true); }, 0x301D, {{2}}},
  };
  for (const TCase& c : cases) {
    // A new model for each case keeps earlier changes from adding up. Section() is called only
    // after the replacement, since the old section goes away with the old model.
    FModel = Construct<TdxDocumentModel>(96.0f, 96.0f);
    c.Change(Section());
    EXPECT_EQ(OperandsOf(Modifiers(), c.Opcode), c.Operands) << c.Name;
  }
}

TEST_F(DocSectionPropertiesWriterTest, UnequalColumnsWritePairsWidthFirst) {
  TdxColumnInfoCollection columns(false);
  // Widths 1000, 1500, 2000 and spaces 100, 101, 102 all differ, so a swapped pair or a wrong
  // index would show.
  for (int32_t i : {0, 1, 2}) {
    auto column = std::make_unique<TdxColumnInfo>();
    column->SetWidth(1000 + 500 * i);
    column->SetSpace(100 + i);
    // release() ends the unique_ptr's ownership, so the column is not deleted at the end of the
    // loop body.
    columns.Add(column.release());
  }
  Section().Columns()->SetColumnCount(3);
  Section().Columns()->SetEqualWidthColumns(false);
  Section().Columns()->SetColumns(columns);
  const std::vector<TSprm> sprms = Modifiers();
  ASSERT_GE(sprms.size(), 7u);
  EXPECT_EQ(sprms[0], (TSprm{0x500B, {2, 0}}));
  // The six modifiers after the count: a width and a space for each of three columns. Each operand
  // begins with the column index, as in 1, 0xDC, 0x05 for width 0x05DC = 1500 of column 1. The
  // widths lie above 720, so the minimum on writing does not touch them.
  const std::vector<TSprm> pairs(sprms.begin() + 1, sprms.begin() + 7);
  EXPECT_EQ(pairs, (std::vector<TSprm>{{0xF203, {0, 0xE8, 0x03}},
                                       {0xF204, {0, 100, 0}},
                                       {0xF203, {1, 0xDC, 0x05}},
                                       {0xF204, {1, 101, 0}},
                                       {0xF203, {2, 0xD0, 0x07}},
                                       {0xF204, {2, 102, 0}}}));
  // After the last pair the list goes on with the modifier that follows the count directly in a
  // default section.
  EXPECT_EQ(sprms[7].first, 0x3019);
}

TEST_F(DocSectionPropertiesWriterTest, RecordsCountOnlyTheirModifiersAndTheTableKeepsOffsets) {
  MemoryStream records;
  TdxSectionPropertiesWriter writer(records);
  // Both records hold the same section, so each takes modifiers.size() + 2 bytes. The positions 0
  // and 7 go to the table, not into the records, and Finish supplies the closing position 12.
  writer.WriteSection(0, Section());
  writer.WriteSection(7, Section());
  writer.Finish(12);
  const Bytes modifiers =
      TdxDocSectionPropertiesActions(Section()).CreateSectionPropertiesModifiers();
  const Bytes& data = records.Data();
  ASSERT_EQ(data.size(), 2 * (modifiers.size() + 2));
  EXPECT_EQ(U16(data, 0), modifiers.size()) << "the count leaves out its own two bytes";
  EXPECT_EQ(Bytes(data.begin() + 2, data.begin() + 2 + static_cast<ptrdiff_t>(modifiers.size())),
            modifiers);
  const TdxSectionPropertiesHelper& table = writer.SectionTable();
  EXPECT_EQ(table.SectionStartPositions(), (std::vector<int32_t>{0, 7, 12}));
  // Offsets count from the start of the records, so the second one equals the length of the first
  // record. They stay relative until UpdateOffsets adds a base.
  EXPECT_EQ(table.SectionPropertyDescriptorOffsets(),
            (std::vector<int32_t>{0, static_cast<int32_t>(modifiers.size() + 2)}));
}

} // namespace
} // namespace zendrel::test
