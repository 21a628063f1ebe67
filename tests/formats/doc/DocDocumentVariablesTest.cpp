/*
 * Checks how a model's document variables and its update-before-print setting share one .doc
 * record. The fixture writes its own model and reads into a new one, so what a test finds after
 * reading came from the bytes. The setting travels as one more entry under a reserved name, which
 * reading turns back into the setting instead of a variable. The tests cover round trips, a
 * hand-built record in both directions, a cut record and a value too long for its 16-bit length.
 */
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/MailMergeProperties.h"
#include "formats/doc/DocDocumentVariables.h"
#include "platform/core/Construct.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

using TPrint = TdxUpdateDocVariablesBeforePrint;

class DocDocumentVariablesTest : public ::testing::Test {
protected:
  Bytes WriteModel() {
    return Written([&](BinaryWriter& AWriter) {
      TdxDocumentVariables::FromVariablesCollection(*FModel->Variables(),
                                                    *FModel->DocumentSettings())
          ->Write(AWriter);
    });
  }
  // Reads AData into a fresh model.
  std::unique_ptr<TdxDocumentModel> ReadModel(const Bytes& AData) {
    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    MemoryStream stream(AData);
    BinaryReader reader(stream);
    // The record has no end mark that the caller could rely on here, so its size is passed along
    // with the offset; size 0 stands for no variables.
    TdxDocumentVariables::FromStream(reader, 0, static_cast<int64_t>(AData.size()))
        ->SetVariables(*model->Variables(), *model->DocumentSettings());
    return model;
  }
  static String Text(const TdxDocumentModel& AModel, const String& AName) {
    String text;
    AModel.Variables()->GetItem(AName).TryAsString(text);
    return text;
  }

  // GoogleTest builds a new fixture for each test, so variables and settings do not carry over
  // between tests, though they do add up within one.
  std::unique_ptr<TdxDocumentModel> FModel = Construct<TdxDocumentModel>(96.0f, 96.0f);
};

TEST_F(DocDocumentVariablesTest, VariablesAndThePrintSettingReadBack) {
  EXPECT_TRUE(WriteModel().empty()) << "no variables and Auto write nothing";

  // With no variables the record consists of the reserved entry alone, and Count() must still be 0
  // after reading.
  FModel->DocumentSettings()->SetUpdateDocVariablesBeforePrint(TPrint::Always);
  const Bytes always = WriteModel();
  auto read = ReadModel(always);
  EXPECT_EQ(read->Variables()->Count(), 0);
  EXPECT_EQ(read->DocumentSettings()->UpdateDocVariablesBeforePrint(), TPrint::Always);

  FModel->Variables()->Add(u"x", TValue(String(u"1")));
  FModel->Variables()->Add(u"greeting", TValue(String(u"hi\u0001")));
  FModel->DocumentSettings()->SetUpdateDocVariablesBeforePrint(TPrint::Never);
  read = ReadModel(WriteModel());
  EXPECT_EQ(read->Variables()->Count(), 2);
  EXPECT_EQ(Text(*read, u"x"), u"1");
  EXPECT_EQ(Text(*read, u"greeting"), u"hi\u0001") << "values are not cleaned";
  EXPECT_EQ(read->DocumentSettings()->UpdateDocVariablesBeforePrint(), TPrint::Never);
}

// The layout is 0xFFFF, the entry count 2, the extra-data size 4, then each name as a 16-bit
// length, its UTF-16 units and four extra bytes. The values follow in the same order, with lengths
// but no extra data.
TEST_F(DocDocumentVariablesTest, TheRecordIsNamesWithExtraDataThenValues) {
  // x = "1" and the reserved name = "never".
  Bytes record = {0xFF, 0xFF, 2, 0, 4, 0, 1, 0, 'x', 0, 0, 0, 0, 0};
  const String reserved(TdxDocumentSettings::UpdateFieldsBeforePrintDocVarName);
  // The length's high byte is written as 0, so this works for a reserved name of up to 255 units.
  record.push_back(static_cast<uint8_t>(reserved.size()));
  record.push_back(0);
  for (const Char c : reserved) {
    record.push_back(static_cast<uint8_t>(c));
    record.push_back(0);
  }
  record.insert(record.end(),
                {0, 0, 0, 0, 1, 0, '1', 0, 5, 0, 'n', 0, 'e', 0, 'v', 0, 'e', 0, 'r', 0});
  auto read = ReadModel(record);
  EXPECT_EQ(read->Variables()->Count(), 1);
  EXPECT_EQ(Text(*read, u"x"), u"1");
  EXPECT_EQ(read->DocumentSettings()->UpdateDocVariablesBeforePrint(), TPrint::Never);

  FModel->Variables()->Add(u"x", TValue(String(u"1")));
  FModel->DocumentSettings()->SetUpdateDocVariablesBeforePrint(TPrint::Never);
  // Byte for byte the same, which also fixes the order: variables first, the reserved entry last.
  EXPECT_EQ(WriteModel(), record);

  EXPECT_EQ(ReadModel({})->Variables()->Count(), 0) << "an empty record";
  Bytes cut = record;
  // Drops the final 'r' while the length still says 5, so the read must fail and not return
  // "neve".
  cut.resize(cut.size() - 2);
  EXPECT_THROW(ReadModel(cut), EdxRichEditArgumentException) << "a value past the stream";
}

TEST_F(DocDocumentVariablesTest, AValueLongerThanItsLengthHoldsIsCutThereNotMiscounted) {
  // Guards against a length taken modulo 65,536 turning the rest of a long
  // value into the record's next entries.
  const String longer = String(0xFFFE, u'v') + u"\U0001F600" + u"tail";
  // The length is 65,534 + 2 + 4 = 65,540 units, which modulo 65,536 would be stored as 4. A cut
  // at 65,535 would keep half of the surrogate pair, so the value ends at 65,534.
  FModel->Variables()->Add(u"a", TValue(longer));
  FModel->Variables()->Add(u"b", TValue(String(u"after")));
  const auto read = ReadModel(WriteModel());
  EXPECT_EQ(read->Variables()->Count(), 2);
  // The pair of surrogates that would straddle the limit goes whole.
  EXPECT_EQ(Text(*read, u"a"), String(0xFFFE, u'v'));
  EXPECT_EQ(Text(*read, u"b"), u"after");
}

} // namespace
} // namespace zendrel::test
