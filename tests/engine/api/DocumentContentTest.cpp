// A host program's way through the document API: open, read, edit, search
// and save a document, with positions and ranges that follow the edits and
// the one error every wrong position or range raises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/api/CharacterApi.h"
#include "engine/api/ContentApi.h"
#include "engine/api/Paragraphs.h"
#include "engine/api/Positions.h"
#include "engine/base/Messages.h"
#include "engine/model/CalculateDocumentVariableEventArgs.h"
#include "engine/model/CopySelectionManager.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/Paragraph.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/search/SearchResult.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tables/Table.h"
#include "platform/core/ResourceStrings.h"
#include "platform/io/Stream.h"
#include "platform/text/RegularExpression.h"
#include "tests/engine/api/ApiTestSupport.h"
#include "tests/support/ReleaseOrders.h"

namespace zendrel::test {
namespace {

using TPosition = IntfPtr<IdxRichEditDocumentPosition>;
using TRange = IntfPtr<IdxRichEditDocumentRange>;

// The document's plain text, paragraphs joined by "|".
std::string Plain(IdxRichEditDocument* ADocument) {
  // A paragraph range's text comes back without its mark, so the bars are added here. An empty
  // paragraph shows as nothing between two bars: two empty paragraphs before "x" give "||x".
  std::string result;
  IntfPtr<IdxRichEditParagraphCollection> paragraphs = ADocument->Paragraphs();
  for (int32_t i = 0; i < paragraphs->Count(); ++i) {
    if (i > 0)
      result += "|";
    result += ToUtf8(ADocument->GetText(paragraphs->GetItem(i)->Range()));
  }
  return result;
}

// The error rule's exception, with its message.
template <class TCall>
std::string RangeError(TCall ACall) {
  // Only the range error is caught. Another exception passes through and fails the test, and a
  // call that raises nothing answers "no error", which matches none of the expected messages.
  try {
    ACall();
  } catch (const EdxDocumentRangeException& e) {
    return ToUtf8(String(e.Message()));
  }
  return "no error";
}

// Loads, reads, edits and saves through the interfaces alone, then opens the saved file in a
// second server, so the outcome is judged by what the file holds and not by the model that wrote
// it.
TEST(DocumentContentTest, TheExampleOpensEditsSearchesAndSaves) {
  TTestFolder folder;
  const String letter = folder.Write(
      "letter.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 The colour of the sea.\\par "
                    "Second line.\\par The colour of the sky.\\par}");
  TApiDocument server;
  IntfPtr<IdxRichEditDocument> doc(server.Document());
  doc->LoadDocument(letter, TdxRichEditDocumentFormat::Undefined);
  std::vector<String> lines;
  for (int32_t i = 0; i < doc->Paragraphs()->Count(); ++i)
    lines.push_back(doc->GetText(doc->Paragraphs()->GetItem(i)->Range()));
  EXPECT_EQ(lines, (std::vector<String>{u"The colour of the sea.", u"Second line.",
                                        u"The colour of the sky."}));
  // The line feed becomes a paragraph mark, so the range answered covers 13 characters: 12 of
  // "Dear reader," and the mark.
  auto added = doc->InsertText(doc->CreatePosition(0), u"Dear reader,\n");
  auto chars = doc->BeginUpdateCharacters(added);
  chars->SetFontBold(true);
  doc->EndUpdateCharacters(chars);
  // The null range searches the whole document: one match in the first line of the letter and one
  // in the last make the 2 expected below.
  int32_t replaced = doc->ReplaceAll(u"colour", u"color", {}, nullptr);
  const String out = folder.Name("out.rtf");
  doc->SaveDocument(out, TdxRichEditDocumentFormat::Rtf);
  EXPECT_EQ(replaced, 2);

  TApiDocument reloaded;
  reloaded.Document()->LoadDocument(out, TdxRichEditDocumentFormat::Rtf);
  EXPECT_EQ(Plain(reloaded.Document()),
            "Dear reader,|The color of the sea.|Second line.|The color of the sky.");
  // The properties object goes back to EndUpdateCharacters even when it is only read, as here.
  auto first = reloaded.Document()->BeginUpdateCharacters(0, 12);
  EXPECT_EQ(first->FontBold(), std::optional<bool>(true));
  reloaded.Document()->EndUpdateCharacters(first);
  // Position 13 is the first character behind the greeting's mark, so this checks that the bold
  // stopped there. Comparing with "not true" accepts false as well as an empty optional.
  auto rest = reloaded.Document()->BeginUpdateCharacters(13, 5);
  EXPECT_NE(rest->FontBold(), std::optional<bool>(true));
  reloaded.Document()->EndUpdateCharacters(rest);
}

TEST(DocumentContentTest, ALoadGivesNewCollectionsAndFilesInsertWhole) {
  TTestFolder folder;
  // No format given: the name says RTF.
  const String report = folder.Write("report.rtf", "{\\rtf1 one\\par two\\par}");
  TApiDocument server("{\\rtf1 old\\par}");
  IdxRichEditDocument* doc = server.Document();
  // Holding the old collection across the load keeps its address in use, so the comparison below
  // cannot mistake a new object for it.
  IntfPtr<IdxRichEditParagraphCollection> before = doc->Paragraphs();
  doc->LoadDocument(report, TdxRichEditDocumentFormat::Undefined);
  EXPECT_NE(doc->Paragraphs(), before);
  EXPECT_EQ(Plain(doc), "one|two");
  // Both paragraphs of the file arrive with their marks. Without the second mark, the inserted
  // "two" would run into the "one" that stood at position 0.
  doc->InsertDocumentContent(doc->CreatePosition(0), report, TdxRichEditDocumentFormat::Undefined);
  EXPECT_EQ(Plain(doc), "one|two|one|two");
  // A missing file raises before anything is inserted.
  EXPECT_THROW(
      doc->AppendDocumentContent(folder.Name("missing.rtf"), TdxRichEditDocumentFormat::Rtf),
      EFileStreamError);
  EXPECT_EQ(Plain(doc), "one|two|one|two");
}

TEST(DocumentContentTest, RangesAndPositionsFollowEdits) {
  TApiDocument server("{\\rtf1 0123456789abcdef\\par}");
  IdxRichEditDocument* doc = server.Document();
  // An empty range holds nothing; a reversed one is normalized.
  TRange empty = doc->CreateRange(5, 0);
  EXPECT_EQ(empty->Length(), 0);
  EXPECT_FALSE(empty->Contains(doc->CreatePosition(5).Get()));
  // Stored as start 10 and end 4. The length is still 6, and the range holds positions 4 to 9,
  // with its upper end left out.
  TRange reversed(new TdxNativeDocumentRange(doc->CreatePosition(10), doc->CreatePosition(4)));
  EXPECT_EQ(reversed->Length(), 6);
  for (int32_t p = 0; p < 12; ++p)
    EXPECT_EQ(reversed->Contains(doc->CreatePosition(p).Get()), p >= 4 && p <= 9) << p;
  // Three characters inserted at 7 move a position at 7, not one at 6.
  TPosition at7 = doc->CreatePosition(7);
  // Taken next to the insertion point, this one shows that text inserted behind a position leaves
  // it alone.
  TPosition at6 = doc->CreatePosition(6);
  doc->InsertText(doc->CreatePosition(7), u"xyz");
  EXPECT_EQ(at7->LogPosition(), 10);
  EXPECT_EQ(at6->LogPosition(), 6);
  // Equality goes by place and not by object: the position that moved from 7 to 10 equals one
  // newly made at 10.
  EXPECT_TRUE(at7->Equals(doc->CreatePosition(10).Get()));
  EXPECT_EQ(at6->CompareTo(at7.Get()), -1);
  EXPECT_EQ(ToUtf8(at7->ToString()), "10");
  // 16 characters at the start, 3 inserted and the final paragraph mark give 20.
  EXPECT_EQ(doc->Length(), 20);
  EXPECT_EQ(doc->Range()->Length(), 20);
}

TEST(DocumentContentTest, PositionsReleasedInAnyOrderLeaveTheOthersFollowingEdits) {
  TApiDocument server("{\\rtf1 0123456789\\par}");
  IdxRichEditDocument* doc = server.Document();
  // The server may hold anchors of its own, so the checks compare with this starting count and not
  // with zero.
  const int32_t before = server.Api()->AnchorCount();
  std::vector<TPosition> positions;
  for (int32_t i = 0; i < 300; ++i)
    positions.push_back(doc->CreatePosition(i % 10));
  EXPECT_EQ(server.Api()->AnchorCount(), before + 300);
  // Oldest first for two thirds, then every other one of the rest.
  positions.erase(positions.begin(), positions.begin() + 200);
  // 100 positions are left after the erase. Releasing the even indexes leaves 50 live ones with a
  // hole in front of each.
  for (size_t i = 0; i < positions.size(); i += 2)
    positions[i].Reset();
  EXPECT_EQ(server.Api()->AnchorCount(), before + 50);
  doc->InsertText(doc->CreatePosition(0), u"ab");
  // Index i now holds the position made as number 200 + i, so it stood at (200 + i) % 10. Index 1
  // stood at 1 and is at 3 after the two characters are inserted in front.
  for (size_t i = 1; i < positions.size(); i += 2)
    EXPECT_EQ(positions[i]->LogPosition(), static_cast<int32_t>((200 + i) % 10) + 2) << i;
  positions.clear();
  EXPECT_EQ(server.Api()->AnchorCount(), before);
}

// Each order closes the holes another way (the end at once, the front by
// moving the first slot's number on, the middle by renumbering the anchors
// behind): positions made after each step and the ones left all follow an
// edit once, and the released ones are gone from the count.
TEST(DocumentContentTest, PositionsReleasedInEveryOrderKeepTheRestFollowingEdits) {
  for (const TReleaseOrder order : AllReleaseOrders) {
    SCOPED_TRACE(ReleaseOrderName(order));
    // Each order gets a fresh server, so holes left by one order cannot affect the next.
    TApiDocument server("{\\rtf1 0123456789\\par}");
    IdxRichEditDocument* doc = server.Document();
    const int32_t before = server.Api()->AnchorCount();
    std::vector<TPosition> positions;
    // Runs in step with the positions by index. A released position stays in its vector as a null
    // entry, so the indexes of both keep matching.
    std::vector<int32_t> expected;
    const auto add = [&](int32_t ACount) {
      for (int32_t i = 0; i < ACount; ++i) {
        // Places 0 to 9 of the text as it is at that moment. They stay valid because the text only
        // grows, and a position added late starts with its present place, without the shifts that
        // came before it.
        const auto at = static_cast<int32_t>(positions.size() % 10);
        positions.push_back(doc->CreatePosition(at));
        expected.push_back(at);
      }
    };
    add(400);
    // The order is drawn up for the first 400 positions only. Those added between the steps are
    // not in it and stay live until the final clear.
    const std::vector<size_t> releases = ReleaseOrder(order, positions.size());
    const auto check = [&](int AStep) {
      int32_t live = 0;
      for (const TPosition& position : positions)
        live += position ? 1 : 0;
      // A failed ASSERT inside a lambda returns from the lambda only, so the loop around it
      // carries on with the next release. The step number tells which check failed.
      ASSERT_EQ(server.Api()->AnchorCount(), before + live) << AStep;
      // Inserting at 0 moves every live position, those at 0 included. The temporary position made
      // for the call is gone at the end of the statement, so it does not disturb the next count.
      doc->InsertText(doc->CreatePosition(0), u"ab");
      for (size_t i = 0; i < positions.size(); ++i)
        if (positions[i]) {
          expected[i] += 2;
          ASSERT_EQ(positions[i]->LogPosition(), expected[i]) << AStep << " position " << i;
        }
    };
    for (size_t k = 0; k < releases.size(); ++k) {
      positions[releases[k]].Reset();
      // Checks come after 97, 194 and so on releases and after the last one. Each is followed by
      // 30 new positions, so the later releases run with old and new anchors mixed.
      if (k % 97 == 96 || k + 1 == releases.size()) {
        check(static_cast<int>(k));
        add(30);
      }
    }
    // The 30 positions added after the last release have not seen an edit yet, and this check
    // gives them one. The step -1 marks it in a failure message.
    check(-1);
    positions.clear();
    EXPECT_EQ(server.Api()->AnchorCount(), before);
  }
}

TEST(DocumentContentTest, AParagraphSpanStopsBeforeTheParagraphItEndsAt) {
  TApiDocument server("{\\rtf1 p0\\par p1\\par p2 middle\\par p3\\par p4\\par p5\\par}");
  IdxRichEditDocument* doc = server.Document();
  IntfPtr<IdxRichEditParagraphCollection> paragraphs = doc->Paragraphs();
  // Paragraph 2 starts at 6, as "p0" and "p1" take 3 places each with their marks, so this is 9,
  // inside the paragraph. The fifth starts at 22, which makes the range 13 long.
  const int32_t middle = paragraphs->GetItem(2)->Range()->Start()->LogPosition() + 3;
  const int32_t fifth = paragraphs->GetItem(5)->Range()->Start()->LogPosition();
  IntfPtr<IdxRichEditReadOnlyParagraphCollection> span =
      doc->GetParagraphs(doc->CreateRange(middle, fifth - middle));
  // The range ends exactly where paragraph 5 starts, so it holds paragraphs 2, 3 and 4. A
  // paragraph it only partly covers, like the first one here, counts as a whole.
  ASSERT_EQ(span->Count(), 3);
  EXPECT_EQ(span->GetItem(0)->Index(), 2);
  EXPECT_EQ(span->GetItem(2)->Index(), 4);
  // The span hands out the same objects as the document's collection, not copies of them.
  EXPECT_EQ(span->GetItem(0), paragraphs->GetItem(2));
  // An empty range still answers one paragraph, the one its position stands in.
  span = doc->GetParagraphs(doc->CreateRange(fifth, 0));
  ASSERT_EQ(span->Count(), 1);
  EXPECT_EQ(span->GetItem(0)->Index(), 5);
}

// One row per content edit: the start text, the edit, the text after it,
// the range it answered and its undo steps.
TEST(DocumentContentTest, ContentOperationsEditAsTheyAnswer) {
  struct TCase {
    const char* Name;
    const char* Rtf;
    std::function<TRange(IdxRichEditDocument*)> Edit;
    const char* Text;
    int32_t Start;
    int32_t Length;
    int32_t UndoSteps;
  };
  const TCase cases[] = {
      {"insert", "{\\rtf1 xyz\\par}",
       [](IdxRichEditDocument* D) { return D->InsertText(D->CreatePosition(2), u"abc"); }, "xyabcz",
       2, 3, 1},
      {"insert nothing", "{\\rtf1 xyz\\par}",
       [](IdxRichEditDocument* D) { return D->InsertText(D->CreatePosition(2), u""); }, "xyz", 2, 0,
       0},
      {"two lines", "{\\rtf1 \\par}",
       [](IdxRichEditDocument* D) { return D->InsertText(D->CreatePosition(0), u"a\nb"); }, "a|b",
       0, 3, 1},
      {"single line", "{\\rtf1 \\par}",
       [](IdxRichEditDocument* D) {
         // Where InsertText turns the line feed into a new paragraph, this keeps it as a line
         // break inside the one paragraph, so the expected text has "\n" where the case above has
         // a bar.
         return D->InsertSingleLineText(D->CreatePosition(0), u"a\nb");
       },
       "a\nb", 0, 3, 1},
      {"append", "{\\rtf1 abc\\par}", [](IdxRichEditDocument* D) { return D->AppendText(u"def"); },
       "abcdef", 3, 3, 1},
      {"append a single line", "{\\rtf1 abc\\par}",
       [](IdxRichEditDocument* D) { return D->AppendSingleLineText(u"d\ne"); }, "abcd\ne", 3, 3, 1},
      {"append rtf", "{\\rtf1 abc\\par}",
       [](IdxRichEditDocument* D) {
         // The RTF holds no \par, so a single character goes in before the final mark and no
         // paragraph is added: start 3, length 1.
         return D->AppendRtfText(u"{\\rtf1 {\\b d}}",
                                 TdxRichEditInsertOptions::KeepSourceFormatting);
       },
       "abcd", 3, 1, 1},
      {"rtf", "{\\rtf1 xz\\par}",
       [](IdxRichEditDocument* D) {
         // The same one-character RTF, placed between "x" and "z" and not at the end, which gives
         // start 1 and length 1.
         return D->InsertRtfText(D->CreatePosition(1), u"{\\rtf1 {\\b y}}",
                                 TdxRichEditInsertOptions::KeepSourceFormatting);
       },
       "xyz", 1, 1, 1},
  };
  for (const TCase& c : cases) {
    TApiDocument server(c.Rtf);
    // Cleared after the load, so the count below is that of the edit alone. The empty insertion
    // must leave it at 0.
    server.Model()->History()->Clear();
    TRange range = c.Edit(server.Document());
    EXPECT_EQ(Plain(server.Document()), c.Text) << c.Name;
    EXPECT_EQ(NativeRange(range.Get())->NormalizedStart()->LogPosition(), c.Start) << c.Name;
    EXPECT_EQ(range->Length(), c.Length) << c.Name;
    EXPECT_EQ(server.Model()->History()->Count(), c.UndoSteps) << c.Name;
  }
}

// GetText reads a range of plain paragraphs without copying it: for every
// range of a document mixing them with hidden and capitalised text, a
// list, a field, tables (cells of several paragraphs and a nested table
// among them) and a line break, the text is what the plain-text export of
// the range's copy gives, and the export events are raised once.
TEST(DocumentContentTest, GetTextGivesTheCopysTextForEveryRange) {
  TApiDocument doc(
      "{\\rtf1 ab\\par c{\\v hid}d\\par {\\caps up}x\\par "
      "{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}y\\par"
      "{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec}li\\par "
      "\\trowd\\cellx1000\\intbl t\\cell\\row\\pard mid\\par "
      "\\trowd\\cellx1000\\cellx2000\\intbl pq\\par rs\\cell uv\\cell\\row\\pard mid\\par "
      "\\trowd\\cellx4000\\pard\\intbl Out\\par\\pard\\intbl\\itap2 in\\par ner"
      "\\nestcell{\\*\\nesttableprops\\trowd\\cellx2000\\nestrow}"
      "\\pard\\intbl\\itap1 wx\\cell\\row\\pard e\\line f\\par gh\\par}");
  // Two plain tables, an outer one and the one nested in it. If the reader built fewer, the
  // comparisons below could still pass without covering nested tables.
  ASSERT_EQ(doc.Main()->Tables()->Count(), 4);
  IdxRichEditDocument* api = doc.Document();
  int32_t exports = 0;
  doc.Server->BeforeExport().Add([&](void*, TdxBeforeExportEventArgs&) { ++exports; });
  const int32_t length = api->Range()->Length();
  // Guards the loops below, which would pass on a document too short to hold the mixed content.
  ASSERT_GT(length, 20);
  // Every start, with each end up to six characters on and the last.
  for (int32_t from = 0; from < length; ++from)
    for (int32_t to = from + 1; to <= length;
         to = to < from + 6 ? to + 1 : std::max(to + 1, length)) {
      // With a length of 60 and a start of 0, the ends tried are 1 to 6 and then 60; the step
      // after that gives 61 and leaves the loop. This keeps the number of ranges near seven for
      // each start, not one for every pair.
      TdxCopySelectionManager manager(doc.Server);
      // These settings belong to the reference: they decide how the copy treats the last
      // paragraph, a field result cut by the range and the default properties, and so what text is
      // expected.
      manager.SetFixLastParagraph(true);
      manager.SetAllowCopyWholeFieldResult(true);
      manager.SetDefaultPropertiesCopyOptions(TdxDefaultPropertiesCopyOptions::Always);
      TdxSelectionRangeCollection ranges(from, std::min(to, length) - from);
      const TdxRichEditTextFragmentOptions options = TdxRichEditTextFragmentOptions::Create();
      const String copied = manager.GetPlainText(doc.Main(), &ranges, nullptr, &options);
      // Set back only now, after the reference text is made, so an export raised by that copy is
      // not counted as one of GetText's.
      exports = 0;
      EXPECT_EQ(ToUtf8(api->GetText(api->CreateRange(from, to - from))), ToUtf8(copied))
          << from << " … " << to;
      EXPECT_EQ(exports, 1) << from << " … " << to;
    }
}

TEST(DocumentContentTest, DeleteKeepsTheFinalMarkAndReplaceAnswersTheChange) {
  TApiDocument server("{\\rtf1 abc\\par def\\par}");
  IdxRichEditDocument* doc = server.Document();
  // The range takes in the last paragraph mark, which cannot go: the text is emptied, but one
  // paragraph stays.
  doc->Delete(doc->Range());
  EXPECT_EQ(Plain(doc), "");
  EXPECT_EQ(doc->Paragraphs()->Count(), 1);
  doc->SetText(u"abc");
  // The answer is the change in length: 3 characters become 1, which is -2. The range is 4 long,
  // but the final mark is kept and does not count.
  EXPECT_EQ(doc->Replace(doc->Range(), u"z"), -2);
  EXPECT_EQ(Plain(doc), "z");
  // A reversed range replaces the same text.
  doc->SetText(u"abcdef");
  TRange reversed(new TdxNativeDocumentRange(doc->CreatePosition(4), doc->CreatePosition(1)));
  // The range covers positions 1 to 4, "bcd", so 3 characters give way to 1. Taking the stored
  // start of 4 as the beginning would replace other text.
  EXPECT_EQ(doc->Replace(reversed, u"X"), -2);
  EXPECT_EQ(Plain(doc), "aXef");
}

TEST(DocumentContentTest, AppendedDocumentsEndWithTheirOwnFormatting) {
  TApiDocument server("{\\rtf1 abc\\par}");
  IdxRichEditDocument* doc = server.Document();
  MemoryStream stream;
  const std::string rtf = "{\\rtf1 x\\par\\qc y\\par}";
  stream.Write(rtf.data(), static_cast<int64_t>(rtf.size()));
  // Writing leaves the stream at its end, so it has to be rewound before the document is read from
  // it.
  stream.Seek(0, SeekOrigin::Begin);
  // Undefined: the content says RTF.
  doc->AppendDocumentContent(stream, TdxRichEditDocumentFormat::Undefined, String(),
                             TdxRichEditInsertOptions::KeepSourceFormatting);
  EXPECT_EQ(Plain(doc), "abc|x|y");
  IntfPtr<IdxRichEditParagraphCollection> paragraphs = doc->Paragraphs();
  // The centring comes from "y", the last paragraph of the source. The document's own last
  // paragraph, "abc", was not centred, so its formatting must not have been carried over.
  EXPECT_EQ(paragraphs->GetItem(paragraphs->Count() - 1)->Alignment(),
            TdxRichEditParagraphAlignment::Center);
  // A range of another document.
  TApiDocument other("{\\rtf1 12345\\par}");
  // Start 1 and length 3 take "234" out of "12345", and the text lands behind the "a".
  doc->InsertDocumentContent(doc->CreatePosition(1), other.Document()->CreateRange(1, 3),
                             TdxRichEditInsertOptions::MatchDestinationFormatting);
  EXPECT_EQ(Plain(doc), "a234bc|x|y");
}

TEST(DocumentContentTest, WrongPositionsAndRangesRaiseBeforeAnythingChanges) {
  TApiDocument server("{\\rtf1 abc\\par}");
  TApiDocument other("{\\rtf1 abc\\par}");
  IdxRichEditDocument* doc = server.Document();
  // The other document has the same text and the same offset would be valid in both, so only the
  // owner of the position can be what is refused.
  TPosition foreign = other.Document()->CreatePosition(1);
  // Taken now for the check after SetText at the end.
  TPosition stale = doc->CreatePosition(1);
  // Building a range with ends in two documents raises nothing; the error comes when the range is
  // used.
  TRange mixed(new TdxNativeDocumentRange(doc->CreatePosition(0), foreign));
  const std::string belongs =
      "Error: specified document position or range belongs to other document or subdocument";
  EXPECT_EQ(RangeError([&] { doc->InsertText(foreign, u"x"); }), belongs);
  // The end of a range is checked too.
  EXPECT_EQ(RangeError([&] { doc->Delete(mixed); }), belongs);
  EXPECT_EQ(RangeError([&] { doc->CreatePosition(-1); }),
            "Error: the document position lies outside the document");
  // The text is 4 long with its mark, and 4 itself is still allowed as the place behind it, so 5
  // is the first position outside.
  EXPECT_EQ(RangeError([&] { doc->CreatePosition(5); }),
            "Error: the document position lies outside the document");
  EXPECT_EQ(RangeError([&] { doc->CreateRange(1, -1); }),
            "Error: the length of a document range cannot be negative");
  // The start at 2 is valid, but 2 + 3 is 5, one past the end.
  EXPECT_EQ(RangeError([&] { doc->CreateRange(2, 3); }),
            "Error: the document range lies outside the document");
  // None of the refused calls above may have changed the text on its way to the error.
  EXPECT_EQ(Plain(doc), "abc");
  EXPECT_NO_THROW(doc->CreateRange(0, 4));
  // A position from before the document was replaced.
  doc->SetText(u"abcdef");
  // Offset 1 lies inside the new text as well, so the refusal rests on the replacement alone and
  // not on the offset.
  EXPECT_EQ(RangeError([&] { doc->InsertText(stale, u"x"); }),
            "Error: the document position was taken before the document was replaced");
  EXPECT_EQ(Plain(doc), "abcdef");
  // The error is the invalid operation callers catch.
  EXPECT_THROW(doc->Delete(mixed), EInvalidOperation);
}

TEST(DocumentContentTest, TheParagraphCollectionFollowsEveryEdit) {
  TApiDocument server("{\\rtf1 p0\\par p1\\par p2 text\\par p3\\par p4\\par}");
  IdxRichEditDocument* doc = server.Document();
  IntfPtr<IdxRichEditParagraphCollection> paragraphs = doc->Paragraphs();
  // Kept through the edits below to show that the object goes with its paragraph and not with its
  // index.
  IntfPtr<IdxRichEditParagraph> fourth = paragraphs->GetItem(3);
  // A break typed into paragraph 2 (the third) adds paragraph 3 before the
  // call returns; the old one moves one place on.
  const int32_t inside = paragraphs->GetItem(2)->Range()->Start()->LogPosition() + 2;
  // Goes through the model and not the API, so the collection has to learn of paragraphs made
  // elsewhere. The break falls between "p2" and " text".
  server.Main()->InsertParagraph(inside, false);
  ASSERT_EQ(paragraphs->Count(), 6);
  EXPECT_EQ(paragraphs->GetItem(4), fourth);
  EXPECT_EQ(fourth->Index(), 4);
  EXPECT_EQ(Plain(doc), "p0|p1|p2| text|p3|p4");
  // Merging removes an object, which then raises on use.
  IntfPtr<IdxRichEditParagraph> removed = paragraphs->GetItem(1);
  // Position 2 holds the mark behind "p0". Deleting it joins the first two paragraphs, and the
  // second object is the one dropped while the first goes on to stand for "p0p1".
  doc->Delete(doc->CreateRange(2, 1));
  EXPECT_EQ(paragraphs->Count(), 5);
  EXPECT_EQ(Plain(doc), "p0p1|p2| text|p3|p4");
  try {
    removed->Index();
    ADD_FAILURE();
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(String(e.Message()), u"Error: using deleted paragraph");
  }
  // A load makes new objects; the old ones are no longer valid.
  doc->SetText(u"one");
  // The old collection is still held here, so the new one cannot have taken its address.
  EXPECT_NE(doc->Paragraphs(), paragraphs);
  EXPECT_THROW(fourth->LeftIndent(), EInvalidOperation);
}

TEST(DocumentContentTest, ParagraphSettersWriteOnlyChanges) {
  TApiDocument server("{\\rtf1 a\\par}");
  IdxRichEditDocument* doc = server.Document();
  doc->SetUnit(TdxRichEditDocumentUnit::Point);
  IntfPtr<IdxRichEditParagraph> paragraph = doc->Paragraphs()->GetItem(0);
  server.Model()->History()->Clear();
  // Writes back the value just read, so the conversion to points and back must end at the stored
  // value, or a step would be recorded.
  paragraph->SetLeftIndent(paragraph->LeftIndent());
  EXPECT_EQ(server.Model()->History()->Count(), 0);
  paragraph->SetLeftIndent(36.0f);
  EXPECT_EQ(server.Model()->History()->Count(), 1);
  EXPECT_FLOAT_EQ(paragraph->LeftIndent(), 36.0f);
  paragraph->SetLineSpacingMultiplier(1.5f);
  EXPECT_EQ(paragraph->LineSpacingRule(), TdxRichEditParagraphLineSpacing::Multiple);
  // 1.5 lines are reported in points, as 1.5 × 12 = 18.
  EXPECT_FLOAT_EQ(paragraph->LineSpacing(), 18.0f);
  // Plain values: a change is one undo step, the same value none.
  paragraph->SetKeepLinesTogether(true);
  paragraph->SetOutlineLevel(2);
  paragraph->SetOutlineLevel(2);
  paragraph->SetPageBreakBefore(paragraph->PageBreakBefore());
  EXPECT_TRUE(paragraph->KeepLinesTogether());
  EXPECT_EQ(paragraph->OutlineLevel(), 2);
  server.Model()->History()->Clear();
  paragraph->SetSuppressLineNumbers(paragraph->SuppressLineNumbers());
  paragraph->SetFirstLineIndentType(paragraph->FirstLineIndentType());
  EXPECT_EQ(server.Model()->History()->Count(), 0);
  // Negated, so the call is a real change whatever the default is.
  paragraph->SetSuppressHyphenation(!paragraph->SuppressHyphenation());
  EXPECT_EQ(server.Model()->History()->Count(), 1);
  EXPECT_THROW(paragraph->SetListLevel(1), EdxRichEditException) << "in no list";
  EXPECT_THROW(paragraph->SetListIndex(-1), EdxRichEditException);
}

TEST(DocumentContentTest, SearchesFindOverlappingMatchesBothWays) {
  TApiDocument server("{\\rtf1 aaaa\\par}");
  IdxRichEditDocument* doc = server.Document();
  std::vector<int32_t> found;
  for (const TRange& r : doc->FindAll(u"aa", {}, nullptr))
    found.push_back(r->Start()->LogPosition());
  // The search goes on one character behind the start of a match and not behind its end, so "aa"
  // is found at 0, 1 and 2 and not just at 0 and 2.
  EXPECT_EQ(found, (std::vector<int32_t>{0, 1, 2}));
  IntfPtr<IdxRichEditSearchResult> backward =
      doc->StartSearch(u"aa", {}, TdxRichEditSearchDirection::Backward, nullptr);
  ASSERT_TRUE(backward->FindNext());
  // Backwards, the match nearest the end comes first: the one covering positions 2 and 3.
  EXPECT_EQ(NativeRange(backward->CurrentResult().Get())->NormalizedStart()->LogPosition(), 2);
  // Replace right after Reset does nothing.
  backward->Reset();
  // Reset drops the current match, so until the next FindNext there is nothing to replace.
  backward->Replace(u"x");
  EXPECT_EQ(Plain(doc), "aaaa");
}

TEST(DocumentContentTest, ReplaceAllResumesBehindEachReplacementInOneUndoStep) {
  TApiDocument server("{\\rtf1 abb abab\\par}");
  IdxRichEditDocument* doc = server.Document();
  server.Model()->History()->Clear();
  // The first replacement turns "abb" into "bab", where the new "a" and the old "b" form another
  // "ab". It is not taken, as the search goes on behind the replacement. With the two in "abab"
  // that makes 3.
  EXPECT_EQ(doc->ReplaceAll(u"ab", u"ba", {}, nullptr), 3);
  EXPECT_EQ(Plain(doc), "bab baba");
  EXPECT_EQ(server.Model()->History()->Count(), 1);
  // Within a range only.
  EXPECT_EQ(doc->ReplaceAll(u"ba", u"", {}, doc->CreateRange(0, 3)), 1);
  EXPECT_EQ(Plain(doc), "b baba");
}

std::shared_ptr<const RegularExpression> Regex(const char16_t* APattern) {
  return std::make_shared<const RegularExpression>(APattern);
}

TEST(DocumentContentTest, RegularExpressionMatchesAreTheirGroupZero) {
  TApiDocument server("{\\rtf1 mail ann@home and bob@work\\par}");
  IdxRichEditDocument* doc = server.Document();
  IntfPtr<IdxRichEditRegexSearchResult> search = doc->StartSearch(Regex(u"(\\w+)@(\\w+)"));
  // "mail " takes positions 0 to 4, so the first match starts at 5 and is 8 characters long.
  ASSERT_TRUE(search->FindNext());
  IntfPtr<IdxRichEditRegexSearchMatch> match = search->Match();
  EXPECT_EQ(match->Position()->LogPosition(), 5);
  EXPECT_EQ(match->Value(), u"ann@home");
  IntfPtr<IdxRichEditRegexSearchGroupCollection> groups = match->Groups();
  // The whole match and the two bracketed parts. Group 2 starts behind "ann@", at 5 + 4 = 9,
  // counted in the document and not within the match.
  ASSERT_EQ(groups->Count(), 3);
  EXPECT_EQ(groups->GetItem(0)->Position()->LogPosition(), 5);
  EXPECT_EQ(groups->GetItem(0)->Value(), match->Value());
  EXPECT_EQ(groups->GetItem(2)->Value(), u"home");
  EXPECT_EQ(groups->GetItem(2)->Position()->LogPosition(), 9);
  // Asking twice answers the same range object.
  EXPECT_EQ(match->GetRange(), match->GetRange());
  EXPECT_EQ(search->CurrentResult()->Length(), 8);
  EXPECT_EQ(doc->ReplaceAll(Regex(u"(\\w+)@(\\w+)"), u"$2:$1", nullptr), 2);
  EXPECT_EQ(Plain(doc), "mail home:ann and work:bob");
  // The expression is built inside the macro, so the error counts whether the constructor or the
  // search raises it.
  EXPECT_THROW(doc->StartSearch(Regex(u"(unclosed")), EIncorrectRegularExpressionException);
}

TEST(DocumentContentTest, AnEmptyMatchMovesOnSoEverySearchEnds) {
  TApiDocument server("{\\rtf1 ab\\par}");
  IdxRichEditDocument* doc = server.Document();
  std::vector<int32_t> found;
  for (const TRange& r : doc->FindAll(Regex(u"x*"), nullptr))
    found.push_back(r->Start()->LogPosition());
  // Before each character; the paragraph mark ends the text searched.
  EXPECT_EQ(found, (std::vector<int32_t>{0, 1}));
  // Each match is empty, so a replacement only inserts. The search then has to step over the new
  // "-" and one character of the text as well, or it would match at the same place without end.
  EXPECT_EQ(doc->ReplaceAll(Regex(u"x*"), u"-", nullptr), 2);
  EXPECT_EQ(Plain(doc), "-a-b");
}

TEST(DocumentContentTest, BookmarksAreNamedOnceAndRemovedExactly) {
  TApiDocument server("{\\rtf1 intro text and more\\par}");
  IdxRichEditDocument* doc = server.Document();
  // A reversed range covers its own text, not the stored start's length on.
  TRange reversed(new TdxNativeDocumentRange(doc->CreatePosition(5), doc->CreatePosition(0)));
  // The blanks around the name are cut off before it is stored, so the second bookmark below
  // clashes with "Intro".
  IntfPtr<IdxRichEditBookmark> intro = doc->CreateBookmark(reversed, u"  Intro ");
  EXPECT_EQ(intro->Name(), u"Intro");
  EXPECT_EQ(doc->GetText(intro->Range()), u"intro");
  try {
    doc->CreateBookmark(doc->CreateRange(6, 4), u"Intro");
    ADD_FAILURE();
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(String(e.Message()), u"Bookmark with that name already exists in the document");
  }
  IntfPtr<IdxRichEditBookmarkCollection> bookmarks = doc->Bookmarks();
  // The lookup ignores case: "intro" finds "Intro".
  EXPECT_EQ(bookmarks->FindByName(u"intro"), intro);
  IntfPtr<IdxRichEditBookmark> other = doc->CreateBookmark(6, 4, u"INTRO2");
  ASSERT_EQ(bookmarks->Count(), 2);
  // Only the start decides what a range holds.
  EXPECT_EQ(bookmarks->Get(doc->CreateRange(3, 4))->Count(), 1);
  // The range runs from 3 to 7. "Intro" overlaps it but starts at 0, so it is left out; the other
  // one starts at 6 and is held.
  EXPECT_EQ(bookmarks->Get(doc->CreateRange(3, 4))->GetItem(0), other);
  doc->SelectBookmark(other);
  EXPECT_EQ(server.Model()->Selection()->NormalizedStart(), 6);
  doc->RemoveBookmark(other);
  EXPECT_EQ(bookmarks->Count(), 1);
  EXPECT_EQ(bookmarks->GetItem(0), intro);
  try {
    other->Name();
    ADD_FAILURE();
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(String(e.Message()), u"Error: using deleted bookmark");
  }
  // Deleting its text through the model removes a bookmark too.
  doc->Delete(doc->Range());
  EXPECT_EQ(bookmarks->Count(), 0);
  EXPECT_THROW(intro->Range(), EInvalidOperation);
}

TEST(DocumentContentTest, FieldsShowTheirCodeAndResultAndTheirOwnParent) {
  // Locked: the load keeps the result it shows.
  TApiDocument server("{\\rtf1 Page {\\field\\fldlock{\\*\\fldinst  PAGE }{\\fldrslt 3}} of "
                      "{\\field{\\*\\fldinst IF {\\field{\\*\\fldinst PAGE }{\\fldrslt 1}} = 1 "
                      "a b}{\\fldrslt a}}\\par}");
  IdxRichEditDocument* doc = server.Document();
  IntfPtr<IdxRichEditFieldCollection> fields = doc->Fields();
  // The page field, the IF field and the page field nested in the IF field's code.
  ASSERT_EQ(fields->Count(), 3);
  IntfPtr<IdxRichEditField> page = fields->GetItem(0);
  EXPECT_EQ(doc->GetText(page->CodeRange()), u" PAGE ");
  EXPECT_EQ(doc->GetText(page->ResultRange()), u"3");
  // The marks too: start, separator and end.
  EXPECT_EQ(page->Range()->Length(), 10);
  EXPECT_TRUE(page->Locked());
  EXPECT_EQ(page->Parent(), nullptr);
  // The nested field's parent is the collection's own object.
  IntfPtr<IdxRichEditField> nested;
  // Looked up by its parent, so the test does not depend on the order in which nested fields are
  // listed.
  for (int32_t i = 0; i < fields->Count(); ++i)
    if (fields->GetItem(i)->Parent())
      nested = fields->GetItem(i);
  ASSERT_TRUE(nested);
  IntfPtr<IdxRichEditField> parent = nested->Parent();
  // Two calls give one object, so callers may compare parents by pointer.
  EXPECT_EQ(parent, nested->Parent());
  EXPECT_TRUE(parent->Range()->Contains(nested->Range()->Start().Get()));
  // Code display toggles only on a change.
  server.Model()->History()->Clear();
  page->SetShowCodes(page->ShowCodes());
  EXPECT_EQ(server.Model()->History()->Count(), 0);
  page->SetShowCodes(!page->ShowCodes());
  EXPECT_EQ(server.Model()->History()->Count(), 1);
  // A new field over inserted code; a removed one raises.
  IntfPtr<IdxRichEditField> created = fields->CreateField(doc->CreatePosition(0), u"DATE");
  EXPECT_EQ(fields->Count(), 4);
  // The collection follows the order in the text: a field made at position 0 moves the others one
  // index on.
  EXPECT_EQ(fields->GetItem(0), created);
  EXPECT_EQ(doc->GetText(created->CodeRange()), u"DATE");
  doc->Delete(doc->Range());
  EXPECT_EQ(fields->Count(), 0);
  try {
    page->Range();
    ADD_FAILURE();
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(String(e.Message()), u"Error: using field paragraph");
  }
  // The nested field went with the text around it, so its object raises as well.
  EXPECT_THROW(nested->Parent(), EInvalidOperation);
}

// Paragraphs inserted in front of a field move it by their runs; read and
// updated through the document API alone, the field is found where it now
// is (the edits leave the move recorded for the field's first reader).
TEST(DocumentContentTest, AFieldBehindParagraphsInsertedInFrontIsReadAndUpdatedWhereItIs) {
  TApiDocument server("{\\rtf1 ab{\\field{\\*\\fldinst DOCVARIABLE v}{\\fldrslt old}}cd\\par}");
  // The handler supplies the variable's value and marks the request as handled; it runs when the
  // field is updated below.
  server.Model()->CalculateDocumentVariable().Add(
      [](void*, TdxCalculateDocumentVariableEventArgs& A) {
        A.SetValue(TValue(u"new"));
        A.SetHandled(true);
      });
  IdxRichEditDocument* doc = server.Document();
  IntfPtr<IdxRichEditField> field = doc->Fields()->GetItem(0);
  // The field starts behind "ab". Each paragraph inserted at 0 pushes it one place on, which makes
  // 4 after two.
  ASSERT_EQ(field->Range()->Start()->LogPosition(), 2);
  doc->InsertParagraph(doc->CreatePosition(0));
  doc->InsertParagraph(doc->CreatePosition(0));
  EXPECT_EQ(field->Range()->Start()->LogPosition(), 4);
  EXPECT_EQ(doc->GetText(field->CodeRange()), u"DOCVARIABLE v");
  EXPECT_EQ(doc->GetText(field->ResultRange()), u"old");
  field->Update();
  EXPECT_EQ(doc->GetText(field->ResultRange()), u"new");
  // Two empty paragraphs, then the field's result without its code between the "ab" and the "cd".
  EXPECT_EQ(Plain(doc), "||abnewcd");
}

TEST(DocumentContentTest, AHyperlinkRewritesItsCodeAndLeavesItsTextWhenRemoved) {
  TApiDocument server("{\\rtf1 see the site now\\par}");
  IdxRichEditDocument* doc = server.Document();
  IntfPtr<IdxRichEditHyperlinkCollection> hyperlinks = doc->Hyperlinks();
  // Position 4 and length 8 cover "the site", which becomes the result of the new field.
  IntfPtr<IdxRichEditHyperlink> link = hyperlinks->CreateHyperlink(doc->CreateRange(4, 8));
  ASSERT_TRUE(link);
  EXPECT_EQ(hyperlinks->Count(), 1);
  link->SetNavigateUri(u"https://example.org/");
  link->SetToolTip(u"Open it");
  EXPECT_EQ(link->ToolTip(), u"Open it");
  EXPECT_EQ(link->NavigateUri(), u"https://example.org/");
  IntfPtr<IdxRichEditField> field = doc->Fields()->GetItem(0);
  // The tooltip is part of the field code, so setting it rewrites the code while the result
  // checked below stays as it was.
  const std::string code = ToUtf8(doc->GetText(field->CodeRange()));
  EXPECT_NE(code.find("Open it"), std::string::npos) << code;
  EXPECT_EQ(doc->GetText(field->ResultRange()), u"the site");
  hyperlinks->RemoveHyperlink(link);
  EXPECT_EQ(hyperlinks->Count(), 0);
  EXPECT_EQ(Plain(doc), "see the site now");
  try {
    link->NavigateUri();
    ADD_FAILURE();
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(String(e.Message()), u"Error: using deleted hyperlink");
  }
}

// Guards against "Not implemented" from removing a hyperlink whose code
// holds a paragraph mark.
TEST(DocumentContentTest, AHyperlinkWhoseCodeHoldsAParagraphMarkIsRemovedInOneStep) {
  TApiDocument server(
      "{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"https://example.org/\"\\par  \\\\o "
      "\"Open it\"}{\\fldrslt the site}} now\\par}");
  IdxRichEditDocument* doc = server.Document();
  IntfPtr<IdxRichEditHyperlinkCollection> hyperlinks = doc->Hyperlinks();
  ASSERT_EQ(hyperlinks->Count(), 1);
  // The mark inside the field code counts as a paragraph, so there are two although the result
  // lies in one.
  ASSERT_EQ(doc->Paragraphs()->Count(), 2);
  const std::string withLink = Plain(doc);
  // Cleared, so the single step counted below is the removal and one Undo takes all of it back.
  server.Model()->History()->Clear();
  hyperlinks->RemoveHyperlink(hyperlinks->GetItem(0));
  EXPECT_EQ(hyperlinks->Count(), 0);
  EXPECT_EQ(doc->Fields()->Count(), 0);
  EXPECT_EQ(Plain(doc), "see the site now");
  EXPECT_EQ(server.Model()->History()->Count(), 1);
  server.Model()->History()->Undo();
  EXPECT_EQ(Plain(doc), withLink);
  // Undo brings the hyperlink back into the collection the test already holds, with its address
  // read from the restored code.
  ASSERT_EQ(hyperlinks->Count(), 1);
  EXPECT_EQ(hyperlinks->GetItem(0)->NavigateUri(), u"https://example.org/");
}

TEST(DocumentContentTest, TheSelectionAndTheCaretStayInTheText) {
  TApiDocument server("{\\rtf1 abc\\par}");
  IdxRichEditDocument* doc = server.Document();
  doc->SelectAll();
  // Three characters and the final mark: unlike the caret, a selection may take in the last mark.
  EXPECT_EQ(doc->Selection()->Length(), 4);
  doc->SetCaretPosition(doc->CreatePosition(4));
  // Position 4 lies behind the final mark, where no text can be typed, so the caret is put in
  // front of it, at 3.
  EXPECT_EQ(doc->CaretPosition()->LogPosition(), 3);
  doc->SetSelection(doc->CreateRange(1, 2));
  EXPECT_EQ(server.Model()->Selection()->NormalizedStart(), 1);
  EXPECT_EQ(server.Model()->Selection()->NormalizedEnd(), 3);
}

// While a header is edited, a bookmark of the main text cannot be selected;
// the refusal is the message-table text, localised where a host replaced it.
TEST(DocumentContentTest, ABookmarkOfAnInactiveSubDocumentIsNotSelected) {
  TApiDocument server("{\\rtf1 main text\\par}");
  IdxRichEditDocument* doc = server.Document();
  TdxDocumentModel* model = server.Model();
  IntfPtr<IdxRichEditBookmark> mark = doc->CreateBookmark(5, 4, u"mark");
  auto* section = static_cast<TdxSection*>((*model->Sections())[0]);
  model->BeginUpdate();
  section->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
  model->EndUpdate();
  // From here on the header is the part being edited, and the bookmark made above belongs to the
  // inactive main text.
  model->SetActivePieceTable(
      static_cast<TdxPieceTable*>(
          section->Headers()->GetObjectCore(TdxRichEditHeaderFooterType::Odd)->PieceTable()),
      section);
  const auto messageOf = [&] {
    try {
      doc->SelectBookmark(mark);
    } catch (const EInvalidOperation& e) {
      return String(e.Message());
    }
    // Reached when nothing was raised, so a selection that goes through shows up as a wrong
    // message.
    return String(u"selected");
  };
  EXPECT_EQ(messageOf(), u"Cannot select a bookmark of inactive SubDocument.");
  SetResString(sdxRichEditExceptionSelectBookmarkError, u"Nicht ausw\u00e4hlbar");
  // The message is taken first and the table put back before the comparison, so later tests do not
  // get the replaced text.
  const String localised = messageOf();
  ResetResString(sdxRichEditExceptionSelectBookmarkError);
  EXPECT_EQ(localised, u"Nicht ausw\u00e4hlbar");
}

TEST(DocumentContentTest, AnActiveHeaderHasItsOwnSubDocumentUntilTheNextLoad) {
  TApiDocument server("{\\rtf1 main text\\par}");
  IdxRichEditDocument* doc = server.Document();
  TdxDocumentModel* model = server.Model();
  auto* section = static_cast<TdxSection*>((*model->Sections())[0]);
  model->BeginUpdate();
  section->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
  model->EndUpdate();
  auto* header = static_cast<TdxPieceTable*>(
      section->Headers()->GetObjectCore(TdxRichEditHeaderFooterType::Odd)->PieceTable());
  model->SetActivePieceTable(header, section);
  // Made while the header is active, so it belongs to the header's piece table and not to the main
  // text's.
  TRange selection = doc->Selection();
  EXPECT_EQ(NativeRange(selection.Get())->StoredStart()->Position().PieceTable(), header);
  // CreateRange on the document gives a range of the main text, which cannot be selected while the
  // header is active. The header's own range is accepted right after.
  EXPECT_EQ(RangeError([&] { doc->SetSelection(doc->CreateRange(0, 2)); }),
            "Error: specified document position or range belongs to other document or subdocument");
  doc->SetSelection(selection);
  // A load frees the header: its sub-document is no longer valid.
  doc->SetText(u"new");
  try {
    NativeRange(selection.Get())->StoredStart()->Document()->Length();
    ADD_FAILURE();
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(String(e.Message()), u"Error: this document is no longer valid");
  }
  // The load also left the header, so this reads the new document's selection, which is empty.
  EXPECT_EQ(doc->Selection()->Length(), 0);
}

TEST(DocumentContentTest, ReadsARangeAsRtfWithoutTheFinalMark) {
  TApiDocument server("{\\rtf1 abc\\par}");
  IdxRichEditDocument* doc = server.Document();
  EXPECT_EQ(doc->GetText(doc->CreateRange(1, 0)), u"");
  const std::string rtf = ToUtf8(doc->GetRtfText(doc->Range()));
  EXPECT_NE(rtf.find("abc"), std::string::npos) << rtf;
  // Three spellings of the mark, each with the character behind it, so that \pard, which the text
  // may well hold, is not taken for \par.
  for (const char* mark : {"\\par ", "\\par}", "\\par\\"})
    EXPECT_EQ(rtf.find(mark), std::string::npos) << rtf;
  // The .doc format is not registered in this test, and asking for its bytes raises instead of
  // answering an empty vector.
  EXPECT_THROW(doc->DocBytes(), EInvalidOperation);
}

} // namespace
} // namespace zendrel::test
