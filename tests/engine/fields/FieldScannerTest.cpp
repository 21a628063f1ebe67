/*
 * Checks how a field code is cut into tokens, using small documents built in memory. The fixture's
 * tests add a paragraph, lay a field over part of it, then read the code through a field iterator
 * that feeds a scanner until the Eof token. Field marks take up log positions of their own, so an
 * inner field is created before the outer one, and the outer length counts the inner marks. The
 * scanner also depends on the current culture, which outlives a single test.
 */
#include "engine/fields/FieldScanner.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/fields/Field.h"
#include "engine/fields/HyperlinkInfo.h"
#include "platform/core/StringUtils.h"
#include "platform/text/Culture.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {
namespace {

using K = TdxTokenKind;
using TTokens = std::vector<std::pair<K, String>>;

struct FieldScannerTest : ::testing::Test {
  // Has to stay declared before Table, whose initializer reads it. Table points into this model,
  // so code that replaces Model must fetch Table again.
  std::unique_ptr<SimpleTestModel> Model = Construct<SimpleTestModel>();
  SimpleTestPieceTable* Table = Model->MainTable();

  // The list separator test switches to de_DE. Without this reset, a later test would read "1.5"
  // and "," by German rules.
  void TearDown() override { SetCurrentCulture(TdxCultureInfo::Create("en_US")); }
  // A paragraph "[code]" whose brackets' inside becomes a field's code; the
  // text starts at log position 1.
  TdxField* FieldOf(const Char* ACode) {
    // The code begins at position 2, behind the bracket, and the length is that of the code alone,
    // so an empty code gives a field of length 0.
    Table->AddParagraph({u"[", ACode, u"]"});
    return Table->CreateField(2, static_cast<int32_t>(StringView(ACode).size()), false);
  }
  TTokens ScanAll(const TdxField* AField) {
    TdxDocumentFieldIterator iterator(Table, AField);
    TdxFieldScanner scanner(&iterator, Table);
    TTokens result;
    // The limit of 100 turns makes a scanner that never reaches Eof fail the comparison instead of
    // hanging the test.
    for (int guard = 0; guard < 100; ++guard) {
      IdxToken* token = scanner.Scan();
      // Kind and value are copied out at once, so the result does not depend on how long a token
      // lives.
      result.emplace_back(token->Kind(), token->Value());
      if (token->Kind() == K::Eof)
        break;
    }
    return result;
  }
};

TEST_F(FieldScannerTest, CutsCodesIntoTokens) {
  // The first token decides how the rest is read: "=" turns on operators, constants and function
  // names, EQ turns on parentheses and separators, and a field name is followed by texts and
  // switches. Field names come out in upper case, switches in lower case. A switch takes at most
  // two letters, so "\abc" gives "\ab" and the text "c", while "\$x" gives a bare backslash and
  // the text "$x". A quoted text without a closing quote runs to the end of the code.
  const struct {
    const Char* Code;
    TTokens Expected;
  } cases[] = {
      {u"", {{K::Eof, u""}}},
      {u" mergefield Name ",
       {{K::FieldTypeName, u"MERGEFIELD"}, {K::Text, u"Name"}, {K::Eof, u""}}},
      {u"= 2 + 3",
       {{K::OpEQ, u"="},
        {K::Constant, u"2"},
        {K::OpPlus, u"+"},
        {K::Constant, u"3"},
        {K::Eof, u""}}},
      {u"=sum(1.5)<=2<>3>=4%",
       {{K::OpEQ, u"="},
        {K::FunctionName, u"sum"},
        {K::OpenParenthesis, u"("},
        {K::Constant, u"1.5"},
        {K::CloseParenthesis, u")"},
        {K::OpLTE, u"<="},
        {K::Constant, u"2"},
        {K::OpNEQ, u"<>"},
        {K::Constant, u"3"},
        {K::OpGTE, u">="},
        {K::Constant, u"4"},
        {K::Percent, u"%"},
        {K::Eof, u""}}},
      {u"REF \\abc",
       {{K::FieldTypeName, u"REF"}, {K::FieldSwitch, u"\\ab"}, {K::Text, u"c"}, {K::Eof, u""}}},
      {u"REF \\MyS",
       {{K::FieldTypeName, u"REF"}, {K::FieldSwitch, u"\\my"}, {K::Text, u"S"}, {K::Eof, u""}}},
      {u"REF \\$x",
       {{K::FieldTypeName, u"REF"}, {K::FieldSwitch, u"\\"}, {K::Text, u"$x"}, {K::Eof, u""}}},
      {u"PAGE \\* MERGEFORMAT \\# 0 \\@ d \\!",
       {{K::FieldTypeName, u"PAGE"},
        {K::GeneralFormatSwitch, u"\\*"},
        {K::Text, u"MERGEFORMAT"},
        {K::NumericFormatSwitch, u"\\#"},
        {K::Text, u"0"},
        {K::DateTimeFormatSwitch, u"\\@"},
        {K::Text, u"d"},
        {K::FieldSwitch, u"\\!"},
        {K::Eof, u""}}},
      {u"\"x\" \"y z\" \"abc",
       {{K::QuotedText, u"x"}, {K::QuotedText, u"y z"}, {K::QuotedText, u"abc"}, {K::Eof, u""}}},
      // A backslash keeps a quote or a backslash in quoted text, no other
      // character.
      {u"\"a \\\"b\\\"\" \"c\\\\d\" \"C:\\x\"",
       {{K::QuotedText, u"a \"b\""},
        {K::QuotedText, u"c\\d"},
        {K::QuotedText, u"C:\\x"},
        {K::Eof, u""}}},
      {u"éq title", {{K::Invalid, u"éQ"}, {K::Text, u"title"}, {K::Eof, u""}}},
      {u"numpages", {{K::DocumentInformationName, u"NUMPAGES"}, {K::Eof, u""}}},
      {u"EQ \\f(a b,c)",
       {{K::EqKeyword, u"EQ"},
        {K::FieldSwitch, u"\\f"},
        {K::OpenParenthesis, u"("},
        {K::Text, u"a b"},
        {K::ListSeparator, u","},
        {K::Text, u"c"},
        {K::CloseParenthesis, u")"},
        {K::Eof, u""}}},
  };
  for (const auto& c : cases) {
    // Each case gets a document of its own, so its code again starts at position 2. The old table
    // goes with the old model, hence the new Table on the next line.
    Model = Construct<SimpleTestModel>();
    Table = Model->MainTable();
    EXPECT_EQ(ScanAll(FieldOf(c.Code)), c.Expected) << ToUtf8(c.Code);
  }
}

// Guards against a hyperlink's address or tip ending its quoted argument
// early: whatever the values hold, the code the builder writes scans back to
// the same values and no switch of their own.
TEST_F(FieldScannerTest, AHyperlinkCodeScansBackToItsValues) {
  TdxHyperlinkInfo info;
  // Written without escapes, the inner quotes would end the argument and the \t after them would
  // scan as a target switch.
  info.SetNavigateUri(u"http://a/\"b\" \\t \"_top");
  // A value that ends in a backslash is the hard case: left single, the backslash would turn the
  // closing quote into part of the text.
  info.SetAnchor(u"x\\");
  info.SetToolTip(u"say \"hi\" \\");
  info.SetTarget(u"f\"");
  const String code = TdxHyperlinkInstructionBuilder(&info).GetFieldInstruction();
  // The expected values are read back from info, the same source the builder used, and follow its
  // order: address, \l, \o, \t.
  const TTokens expected = {{K::FieldTypeName, u"HYPERLINK"},
                            {K::QuotedText, info.NavigateUri()},
                            {K::FieldSwitch, u"\\l"},
                            {K::QuotedText, info.Anchor()},
                            {K::FieldSwitch, u"\\o"},
                            {K::QuotedText, info.ToolTip()},
                            {K::FieldSwitch, u"\\t"},
                            {K::QuotedText, info.Target()},
                            {K::Eof, u""}};
  EXPECT_EQ(ScanAll(FieldOf(code.c_str())), expected) << ToUtf8(code);
}

TEST(FieldScannerNamesTest, AFirstTokenIsValidWhenItNamesAKnownField) {
  const struct {
    const char16_t* Value;
    bool Valid;
  } cases[] = {{u"PAGE", true},
               {u"MERGEFIELD", true},
               {u"TOC", true},
               {u"NOSUCHFIELD", false},
               {u"", false}};
  for (const auto& c : cases) {
    // The token is made by hand with kind Text, so the answer can come only from its value. The
    // second check below shows that asking does not change the kind.
    IntfPtr<IdxToken> token(new TdxToken(TdxTokenKind::Text, 0, c.Value, 0));
    EXPECT_EQ(TdxFieldScanner::IsValidFirstToken(token.Get()), c.Valid) << ToUtf8(c.Value);
    EXPECT_EQ(token->KindAsByte(), static_cast<uint8_t>(TdxTokenKind::Text));
  }
}

TEST_F(FieldScannerTest, ListSeparatorFollowsTheDecimalSeparator) {
  SetCurrentCulture(TdxCultureInfo::Create("de_DE"));
  // With a decimal comma, "1,5" is one constant and ";" separates. Under en_US the comma itself is
  // the separator, as in the EQ case above.
  const TTokens expected = {{K::OpEQ, u"="},
                            {K::Constant, u"1,5"},
                            {K::ListSeparator, u";"},
                            {K::Constant, u"2"},
                            {K::Eof, u""}};
  EXPECT_EQ(ScanAll(FieldOf(u"=1,5;2")), expected);
}

TEST_F(FieldScannerTest, PeekReadsAheadWithoutConsuming) {
  TdxField* field = FieldOf(u"= 1 + 2");
  TdxDocumentFieldIterator iterator(Table, field);
  TdxFieldScanner scanner(&iterator, Table);
  // Each Peek goes one token further than the last, so three calls give "=", "1" and "+". Scan
  // then starts again from the first token not yet consumed.
  EXPECT_EQ(scanner.Peek()->Kind(), K::OpEQ);
  EXPECT_EQ(scanner.Peek()->Value(), u"1");
  // The state switched when "=" was first read, so "+" is an operator.
  EXPECT_EQ(scanner.Peek()->Kind(), K::OpPlus);
  EXPECT_EQ(scanner.Scan()->Kind(), K::OpEQ);
  EXPECT_EQ(scanner.Scan()->Value(), u"1");
  IdxToken* plus = scanner.Scan();
  // The code start mark takes position 2, so "=" stands at 3, "1" at 5 and "+" at 7.
  EXPECT_EQ(plus->Position(), 7);
  EXPECT_EQ(scanner.Scan()->Value(), u"2");
  EXPECT_EQ(scanner.Scan()->Kind(), K::Eof);
  // Scanning past the end is allowed and keeps giving Eof.
  EXPECT_EQ(scanner.Scan()->Kind(), K::Eof);
}

// A nested field contributes its current result, never its code.
TEST_F(FieldScannerTest, NestedFieldsReadTheirResults) {
  // Log positions: 1 "IF ", 4 "PAGE" (inner code), 8 "7" (inner result),
  // 9 " = \"7\"".
  Table->AddParagraph({u"IF PAGE7 = \"7\""});
  Table->CreateFieldWithResult(4, 8, 1, false);
  // The text has 14 characters and the inner field adds three marks, which makes the outer length
  // 17.
  TdxField* outer = Table->CreateField(1, 17, false);
  // After IF the "=" is plain text, because only a leading "=" starts an expression.
  const TTokens expected = {{K::FieldTypeName, u"IF"},
                            {K::Text, u"7"},
                            {K::Text, u"="},
                            {K::QuotedText, u"7"},
                            {K::Eof, u""}};
  EXPECT_EQ(ScanAll(outer), expected);
}

TEST_F(FieldScannerTest, ACodeOfOnlyANestedFieldStartsWithItsResult) {
  Table->AddParagraph({u"PAGE12"});
  Table->CreateFieldWithResult(1, 5, 2, false);
  TdxField* outer = Table->CreateField(1, 9, false);
  // The inner result stands in the place of the first token, and "12" names no field, so its kind
  // is Invalid.
  const TTokens expected = {{K::Invalid, u"12"}, {K::Eof, u""}};
  EXPECT_EQ(ScanAll(outer), expected);
}

// A nested field used as a switch argument is taken whole: one token over
// its code, the scan going on after its result.
TEST_F(FieldScannerTest, ANestedFieldArgumentIsOneToken) {
  Table->AddParagraph({u"REF \\f PAGE7 x"});
  Table->CreateFieldWithResult(8, 12, 1, false);
  TdxField* outer = Table->CreateField(1, 17, false);
  TdxDocumentFieldIterator iterator(Table, outer);
  TdxFieldScanner scanner(&iterator, Table);
  EXPECT_EQ(scanner.Scan()->Value(), u"REF");
  EXPECT_EQ(scanner.Scan()->Value(), u"\\f");
  ASSERT_TRUE(scanner.IsFieldStart());
  // Call this only while the scanner stands at a nested field, which the assertion above makes
  // sure of. A plain Scan here would read the result "7" instead.
  IdxToken* nested = scanner.ScanEntireFieldToken();
  EXPECT_EQ(nested->Kind(), K::NestedField);
  // "PAGE" starts at 8 in the bare text; the outer and the inner code start marks move it to 10.
  // The length 4 leaves out marks and result.
  EXPECT_EQ(nested->Position(), 10);
  EXPECT_EQ(nested->Length(), 4);
  EXPECT_EQ(scanner.Scan()->Value(), u"x");
  EXPECT_EQ(scanner.Scan()->Kind(), K::Eof);
}

// Guards against counting unbalanced marks of a damaged document past the
// outer field's code end (and the end of the piece table).
TEST_F(FieldScannerTest, AStrayCodeStartEndsTheCodeAtTheOuterCodeEnd) {
  Table->AddParagraph({u"AB CD"});
  TdxField* outer = Table->CreateField(1, 5, false);
  // Two stray code start marks inside the code: even the outer code end
  // leaves them open, so only the bound ends the walk.
  Table->InsertFieldCodeStartRunCore(1, 5, false);
  Table->InsertFieldCodeStartRunCore(1, 5, false);
  int32_t codeEnd = 0;
  // The document text holds no brace, so the first run that reads "}" is the outer code end mark.
  while (Table->GetRunNonEmptyText(codeEnd) != u"}")
    ++codeEnd;
  outer->Code().SetInterval(outer->Code().Start(), codeEnd);
  // The result end mark is the run right after the code end, so the interval of an empty result is
  // that single run.
  outer->Result().SetInterval(codeEnd + 1, codeEnd + 1);
  // "CD" lies behind the stray marks and gives no token.
  const TTokens expected = {{K::Invalid, u"AB"}, {K::Eof, u""}};
  EXPECT_EQ(ScanAll(outer), expected);
}

} // namespace
} // namespace zendrel::test
