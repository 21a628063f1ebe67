/*
 * Tests what happens when a document's content is replaced or copied for export, and what must
 * survive or be forgotten then. Replacement runs inside a bracket of BeginSetContent and
 * EndSetContent, and the tests look at the state left after it: text, default font, selection,
 * history, fields and events. Bulk loading is compared with line-by-line insertion, which serves
 * as the model answer. Further tests follow position anchors through edits, replacements and
 * destroyed models, and check the links between a model and its export copies. A fixture gives
 * most tests a model whose copying can be made to fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/CalculateDocumentVariableEventArgs.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentInterval.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/FormattingCacheResetScope.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextManipulatorHelper.h"
#include "engine/model/TextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "platform/core/Construct.h"

namespace zendrel {
namespace {

using A = TdxDocumentModelChangeAction;

// Reads from position 0 to the document's end position. Paragraph marks come out as CR LF and the
// last paragraph's mark is left out, so one empty paragraph reads as an empty string and two
// paragraphs as a\r\nb.
String ReplacedMainText(TdxDocumentModel& AModel) {
  TdxPieceTable* main = AModel.MainPieceTable();
  using P = TdxDocumentModelPosition;
  return main->GetPlainText(
      P::DocumentModelPositionFromLogPosition(main, 0),
      P::DocumentModelPositionFromLogPosition(main, main->DocumentEndLogPosition()));
}

// A model that can fail at the moment an export needs its copy command; with FailCopy off it
// copies like its base class.
class CopyingModel : public TdxDocumentModel {
public:
  explicit CopyingModel(ConstructKey AKey) : TdxDocumentModel(AKey, 96, 96) {}
  // Runs while the object is still a CopyingModel, so virtual calls made from here reach the
  // overrides below; from the base destructor they no longer would.
  ~CopyingModel() override { BeforeDestruction(); }

  // The new model has the same type, but its own FailCopy starts false whatever this one's is.
  std::unique_ptr<TdxDocumentModel> CreateNew() override { return Construct<CopyingModel>(); }
  std::unique_ptr<TdxDocumentModelCopyCommand>
  CreateDocumentModelCopyCommand(TdxPieceTable* ASource, TdxDocumentModel* ATarget,
                                 TdxDocumentModelCopyOptions* AOptions) override {
    // Raised before the base class makes a command, so the caller gets nothing to release and has
    // to undo only its own work.
    if (FailCopy)
      throw EInvalidOperation(u"copy failed");
    return TdxDocumentModel::CreateDocumentModelCopyCommand(ASource, ATarget, AOptions);
  }
  bool FailCopy = false;
};

// Each test gets a new model. Main and Api look it up at every call, so neither may be used once a
// test has reset Model.
struct ContentReplacementTest : ::testing::Test {
  std::unique_ptr<CopyingModel> Model = Construct<CopyingModel>();
  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  TdxInternalAPI* Api() const { return static_cast<TdxInternalAPI*>(Model->InternalAPI()); }
};

// Plain text replaces what a piece table held: setting it over a text
// raised, and the default font could not be given with it.
TEST_F(ContentReplacementTest, PlainTextReplacesAnyContentWithTheDefaultFontItIsGiven) {
  // What a new document's defaults are.
  auto fresh = Construct<TdxDocumentModel>(96.0f, 96.0f);
  const String freshFont = fresh->DefaultCharacterProperties()->FontName();
  const int32_t freshSize = fresh->DefaultCharacterProperties()->DoubleFontSize();
  // Makes sure that the 30 set next differs from a new document's size; otherwise the test
  // couldn't tell a restored size from one left alone.
  ASSERT_NE(freshSize, 30);
  Model->DefaultCharacterProperties()->SetDoubleFontSize(30);
  Main()->InsertText(0, u"old text", false);
  Main()->InsertParagraph(3, false);
  // Size 0 means a new document's size, so the 30 set above must go. U+001D ends a paragraph like
  // CR LF does, which makes three paragraphs of this text.
  TdxTextManipulatorHelper::SetText(Main(), u"a\r\nb\u001Dc", u"Chosen", 0);
  EXPECT_EQ(Main()->Paragraphs()->Count(), 3);
  EXPECT_EQ(ReplacedMainText(*Model), u"a\r\nb\r\nc");
  EXPECT_EQ(Model->DefaultCharacterProperties()->FontName(), u"Chosen");
  EXPECT_EQ(Model->DefaultCharacterProperties()->DoubleFontSize(), freshSize);
  EXPECT_FALSE(Model->History()->CanUndo());
  // Now the other way round: a size is given but no font name, so the font returns to a new
  // document's instead of staying Chosen. The empty line becomes an empty paragraph.
  TdxTextManipulatorHelper::SetTextLines(Main(), {u"x", u"", u"y"}, String(), 30);
  EXPECT_EQ(ReplacedMainText(*Model), u"x\r\n\r\ny");
  EXPECT_EQ(Model->DefaultCharacterProperties()->FontName(), freshFont);
  EXPECT_EQ(Model->DefaultCharacterProperties()->DoubleFontSize(), 30);
  // A footer's text goes and the document's stays.
  auto* section = static_cast<TdxSection*>((*Model->Sections())[0]);
  Model->BeginUpdate();
  section->Footers()->Add(TdxRichEditHeaderFooterType::Odd);
  Model->EndUpdate();
  auto* footer = static_cast<TdxPieceTable*>(
      section->Footers()->GetObjectCore(TdxRichEditHeaderFooterType::Odd)->PieceTable());
  footer->InsertText(0, u"old foot", false);
  TdxTextManipulatorHelper::SetText(footer, u"new\rfoot");
  EXPECT_EQ(footer->Paragraphs()->Count(), 2);
  // A paragraph mark takes one position, however it was written: 3 + 1 + 4 = 8.
  EXPECT_EQ(footer->DocumentEndLogPosition(), 8);
  EXPECT_EQ(ReplacedMainText(*Model), u"x\r\n\r\ny");
}

TEST_F(ContentReplacementTest, TheTextColourGoesToPlainTextRunsAndCannotBeUndone) {
  TdxTextManipulatorHelper::SetText(Main(), u"ab\rcd");
  // Leaves a step that could be undone, since SetText alone leaves none and the check after the
  // colouring would then prove nothing.
  Main()->InsertText(1, u"x", false);
  ASSERT_TRUE(Model->History()->CanUndo());
  TdxTextManipulatorHelper::SetTextForeColor(Main(), 0xFF112233);
  TdxTextRunCollection* runs = Main()->Runs();
  for (int32_t i = 0; i < runs->Count(); ++i) {
    TdxTextRunBase* run = runs->GetItem(i);
    const bool text = dynamic_cast<TdxParagraphRun*>(run) == nullptr;
    // Compares two truths, so it fails for a text run without the colour as well as for a
    // paragraph mark that got it.
    EXPECT_EQ(run->ForeColor() == 0xFF112233, text) << i;
  }
  EXPECT_FALSE(Model->History()->CanUndo());
  EXPECT_EQ(Model->History()->Count(), 0);
}

TEST_F(ContentReplacementTest, ReplacedContentIsAFreshDocument) {
  Main()->InsertText(0, u"old text", false);
  // A selection away from the start shows below that the replacement sets it back to 0.
  Model->Selection()->SetStart(3);
  Model->Selection()->SetEnd(5);
  ASSERT_TRUE(Model->Modified());
  int32_t cleared = 0, ended = 0, replaced = 0;
  bool loaded = false;
  Model->DocumentCleared().Add([&](void*, TdxEventArgs&) { ++cleared; });
  // Counts the ends of update batches: one replacement must end exactly one, with the loaded
  // action among its deferred changes.
  Model->EndDocumentUpdate().Add([&](void*, TdxDocumentUpdateCompleteEventArgs& AArgs) {
    ++ended;
    loaded = AArgs.DeferredChanges()->ChangeActions().Contains(A::RaiseDocumentLoaded);
  });
  Api()->DocumentReplaced().Add([&](void*, TdxEventArgs&) { ++replaced; });
  Api()->SetDocumentPlainTextContent(u"a\r\nb");
  EXPECT_EQ(ReplacedMainText(*Model), u"a\r\nb");
  EXPECT_FALSE(Model->Modified());
  EXPECT_FALSE(Model->History()->CanUndo());
  EXPECT_EQ(Model->Selection()->Start(), 0);
  EXPECT_EQ(Model->Selection()->End(), 0);
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(loaded);
  // Before and after the end of the batch.
  EXPECT_EQ(replaced, 2);
  EXPECT_FALSE(Model->IsUpdateLocked());
}

TEST_F(ContentReplacementTest, SetContentBracketsDoNotNest) {
  Model->BeginSetContent();
  // The refused call must leave the first bracket as it was: the single EndSetContent below still
  // closes it and unlocks the model.
  EXPECT_THROW(Model->BeginSetContent(), TdxInternalException);
  Model->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
  EXPECT_FALSE(Model->IsUpdateLocked());
  // A bracket after the first one ended is fine.
  Model->BeginSetContent();
  Model->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
}

TEST_F(ContentReplacementTest, TextBecomesParagraphs) {
  // A pair of CR and LF in either order is one break, and a break at the very end adds no empty
  // paragraph: a\r\nb\r\n gives two, not three. With paragraphs disabled a break turns into one
  // space, also when it is a pair.
  const struct {
    const char* Name;
    String Text;
    bool ParagraphsAllowed;
    int32_t Paragraphs;
    String Result;
  } cases[] = {
      {"CR LF", u"a\r\nb", true, 2, u"a\r\nb"},
      {"trailing break", u"a\r\nb\r\n", true, 2, u"a\r\nb"},
      {"LF CR and CR", u"a\n\rb\rc", true, 3, u"a\r\nb\r\nc"},
      {"empty", u"", true, 1, u""},
      {"no-break space", u"a\u00A0b", true, 1, u"a b"},
      {"U+001D", u"a\u001Db", true, 2, u"a\r\nb"},
      {"paragraphs disabled", u"a\nb", false, 1, u"a b"},
      {"paragraphs disabled, CR LF", u"a\r\nb", false, 1, u"a b"},
  };
  for (const auto& c : cases) {
    // The model is shared by the cases, so the capability is set both ways each time, before the
    // text is loaded.
    Model->DocumentCapabilities()->SetParagraphs(
        c.ParagraphsAllowed ? TdxDocumentCapability::Default : TdxDocumentCapability::Disabled);
    Api()->SetDocumentPlainTextContent(c.Text);
    EXPECT_EQ(Main()->Paragraphs()->Count(), c.Paragraphs) << c.Name;
    EXPECT_EQ(ReplacedMainText(*Model), c.Result) << c.Name;
  }
}

// Text for a document without paragraphs: each line break one space, and
// U+001D the one paragraph mark left.
TEST_F(ContentReplacementTest, LineBreaksOfTextWithoutParagraphsBecomeSpaces) {
  // Four breaks, CR LF, LF CR, CR and LF, give four spaces; a pair counted as two would leave a
  // double space.
  EXPECT_EQ(TdxInternalAPI::RemoveLineBreaks(u"a\r\nb\n\rc\rd\ne\u001Df"), u"a b c d e\rf");
  EXPECT_EQ(TdxInternalAPI::RemoveLineBreaks(u""), u"");
}

// Guards against the bulk loader leaving the model in another state than
// line-by-line insertion: paragraphs, runs, positions, formatting and the
// section's paragraphs must be the same whatever the pieces the text comes in.
TEST_F(ContentReplacementTest, TextAppendedInPiecesEqualsTextInsertedLineByLine) {
  std::mt19937 random(7);
  // The breaks, the no-break space and U+001D are the units a loader has to treat specially; the
  // last letter lies outside Latin-1.
  const Char alphabet[] = {u'a', u'b', u' ', u'\r', u'\n', u'\u001D', u'\u00A0', u'\u0436'};
  for (int32_t round = 0; round < 80; ++round) {
    // Odd rounds come in long pieces of mostly plain text, so that a break
    // or a no-break space falls at every place of the blocks of units the
    // loader passes over at once.
    const bool sparse = round % 2 == 1;
    String text;
    // The length may be 0, and then the appender below gets no piece at all, only the call to
    // Finish.
    const auto length = static_cast<int32_t>(random() % (sparse ? 120 : 60));
    // In sparse rounds five draws in six take a, b or a space; the sixth takes from the whole
    // alphabet.
    for (int32_t i = 0; i < length; ++i)
      text += sparse && random() % 6 != 0
                  ? alphabet[random() % 3]
                  : alphabet[random() % (sizeof(alphabet) / sizeof(alphabet[0]))];
    // The expected document is new in each round while Model is loaded again and again, so
    // anything a former round left behind would show up as a difference.
    auto expected = Construct<TdxDocumentModel>(96.0f, 96.0f);
    expected->BeginSetContent();
    String lines = text;
    // The line splitter gets a CR in place of U+001D, so that the expected text breaks there too.
    for (Char& c : lines)
      if (c == u'\u001D')
        c = u'\r';
    TdxTextManipulatorHelper::SetTextLines(expected->MainPieceTable(),
                                           TdxTextManipulatorHelper::GetPlainTextLines(lines));
    expected->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);

    Model->BeginSetContent();
    {
      TdxPlainTextAppender appender(Main(), true);
      for (size_t at = 0; at < text.size();) {
        // Pieces are 1 to 5 units long, or 1 to 40 in sparse rounds, so a CR LF pair may be cut
        // between two calls and must still make one break.
        const size_t piece = std::min<size_t>(1 + random() % (sparse ? 40 : 5), text.size() - at);
        appender.Append(StringView(text).substr(at, piece));
        at += piece;
      }
      // Finish comes while the content bracket is open, and the scope destroys the appender before
      // EndSetContent runs.
      appender.Finish();
    }
    Model->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);

    TdxPieceTable* want = expected->MainPieceTable();
    // The text is shown as numbers when a round fails, because breaks and no-break spaces can't be
    // told apart in a message.
    std::string units;
    for (Char c : text)
      units += std::to_string(int(c)) + " ";
    ASSERT_EQ(ReplacedMainText(*Model), ReplacedMainText(*expected)) << round << ": " << units;
    // The counts are asserted rather than expected: the loops below index both documents by the
    // same i and would run past the end of a shorter one.
    ASSERT_EQ(Main()->Paragraphs()->Count(), want->Paragraphs()->Count()) << round;
    ASSERT_EQ(Main()->Runs()->Count(), want->Runs()->Count()) << round;
    for (int32_t i = 0; i < want->Paragraphs()->Count(); ++i) {
      TdxSimpleParagraph* got = Main()->Paragraphs()->GetItem(i);
      TdxSimpleParagraph* wanted = want->Paragraphs()->GetItem(i);
      EXPECT_EQ(got->LogPosition(), wanted->LogPosition()) << round << " " << i;
      EXPECT_EQ(got->Length(), wanted->Length()) << round << " " << i;
      EXPECT_EQ(got->FirstRunIndex(), wanted->FirstRunIndex()) << round << " " << i;
      EXPECT_EQ(got->LastRunIndex(), wanted->LastRunIndex()) << round << " " << i;
      EXPECT_EQ(got->ParagraphStyleIndex(), wanted->ParagraphStyleIndex()) << round << " " << i;
      EXPECT_EQ(got->ParagraphProperties()->Index(), wanted->ParagraphProperties()->Index());
    }
    for (int32_t i = 0; i < want->Runs()->Count(); ++i) {
      TdxTextRunBase* got = Main()->Runs()->GetItem(i);
      TdxTextRunBase* wanted = want->Runs()->GetItem(i);
      // Compares the runs' actual classes, so a paragraph run in place of a text run of the same
      // length is noticed.
      EXPECT_EQ(typeid(*got), typeid(*wanted)) << round << " " << i;
      EXPECT_EQ(got->Length(), wanted->Length()) << round << " " << i;
      EXPECT_EQ(got->Paragraph()->Index(), wanted->Paragraph()->Index()) << round << " " << i;
      EXPECT_EQ(got->CharacterProperties()->Index(), wanted->CharacterProperties()->Index());
      EXPECT_EQ(got->CharacterStyleIndex(), wanted->CharacterStyleIndex());
    }
    // The section keeps its own last paragraph index, which a loader adding paragraphs in bulk has
    // to move along.
    EXPECT_EQ((*Model->Sections())[0]->LastParagraphIndex(),
              (*expected->Sections())[0]->LastParagraphIndex())
        << round;
  }
}

// Guards against losing a formatting reset asked for while resets wait: the
// runs would keep formatting computed before the change.
TEST_F(ContentReplacementTest, ResetsAskedForWhileSuspendedAreDoneAtTheEnd) {
  Main()->InsertText(0, u"text", false);
  TdxTextRunBase* run = Main()->Runs()->GetItem(0);
  // Reading the size first makes the run work out its formatting, so there is an old value that a
  // lost reset would leave in place.
  const int32_t size = run->DoubleFontSize();
  {
    // The scopes nest: inner ends first, and the reset asked for between them must still happen
    // once outer ends too.
    TdxFormattingCacheResetScope outer(Model.get());
    TdxFormattingCacheResetScope inner(Model.get());
    Model->DefaultCharacterProperties()->SetDoubleFontSize(size + 10);
  }
  EXPECT_EQ(run->DoubleFontSize(), size + 10);
}

TEST_F(ContentReplacementTest, DisabledFieldsBecomeTheirResults) {
  for (const bool disabled : {false, true}) {
    Model->DocumentCapabilities()->SetFields(disabled ? TdxDocumentCapability::Disabled
                                                      : TdxDocumentCapability::Default);
    // The first pass's content is gone once the bracket is done, or the second pass would read
    // more than ars b.
    Model->BeginSetContent();
    // a{CODE}r{e}>s> b: a field with an empty result nested in the result
    // of another.
    Main()->InsertText(0, u"aCODEres b", false);
    Main()->CreateFieldWithResult(1, 5, 3, false);
    // The first field's two code marks stand before its result, so the e, at 6 in the plain text,
    // is now at 8. It becomes the code of a field without a result.
    Main()->CreateField(8, 1, false);
    Model->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
    EXPECT_EQ(Main()->Fields()->Count(), disabled ? 0 : 2);
    if (disabled) {
      // Only results stay: CODE goes with the outer field's code and the e with the inner one's,
      // which leaves r and s between a and the rest.
      EXPECT_EQ(ReplacedMainText(*Model), u"ars b");
    }
  }
}

TEST_F(ContentReplacementTest, AModelForExportCopiesTheContentAndIsNotModified) {
  Main()->InsertText(0, u"abc", false);
  // A variable, an export option and a layout option aren't part of the text, so the checks below
  // need each of them to be carried over by itself.
  Model->Variables()->Add(u"copied", TValue(u"yes"));
  Model->DocumentExportOptions()->PlainText()->SetWriteEncodingPreamble(true);
  Model->LayoutOptions()->PrintLayoutView()->SetAllowTablesToExtendIntoMargins(true);
  bool initialized = false;
  // The callback gets the new model while it is being made; here it only has to be called.
  std::unique_ptr<TdxDocumentModel> copy =
      Model->CreateDocumentModelForExport([&](TdxDocumentModel*) { initialized = true; });
  EXPECT_TRUE(initialized);
  EXPECT_EQ(ReplacedMainText(*copy), u"abc");
  ASSERT_NE(copy->Variables()->GetValue(u"copied"), nullptr);
  EXPECT_TRUE(copy->DocumentExportOptions()->PlainText()->WriteEncodingPreamble());
  EXPECT_TRUE(copy->LayoutOptions()->PrintLayoutView()->AllowTablesToExtendIntoMargins());
  EXPECT_TRUE(copy->ModelForExport());
  // The copy must be ready to use: filling it counts neither as a change nor leaves the update
  // lock or the disabled history behind.
  EXPECT_FALSE(copy->Modified());
  EXPECT_FALSE(copy->IsUpdateLocked());
  EXPECT_FALSE(copy->History()->IsHistoryDisabled());
}

TEST_F(ContentReplacementTest, AFailedCopyStillEndsTheExportModelsBracket) {
  Model->FailCopy = true;
  // The callback may be null.
  EXPECT_THROW(Model->CreateDocumentModelForExport(nullptr), EInvalidOperation);
  // The export model is gone and took its link with it: the source still
  // answers its own events and is destroyed cleanly.
  EXPECT_FALSE(Model->IsUpdateLocked());
}

// Guards against handlers of a model for export that outlive either model:
// the source answered the copy's events through a dangling pointer.
TEST_F(ContentReplacementTest, AModelForExportForwardsEventsUntilEitherIsDestroyed) {
  int32_t asked = 0;
  // Marking the event handled is what makes the raising call return true, which tells below
  // whether the source was reached.
  Model->CalculateDocumentVariable().Add([&](void*, TdxCalculateDocumentVariableEventArgs& AArgs) {
    ++asked;
    AArgs.SetHandled(true);
  });
  int32_t exports = 0;
  Model->AfterExport().Add([&](void*, TdxEventArgs&) { ++exports; });
  // Two copies of one source, so that one can go before it and the other after it.
  std::unique_ptr<TdxDocumentModel> first = Model->CreateDocumentModelForExport(nullptr);
  std::unique_ptr<TdxDocumentModel> second = Model->CreateDocumentModelForExport(nullptr);
  TdxCalculateDocumentVariableEventArgs args(u"v");
  EXPECT_TRUE(first->RaiseCalculateDocumentVariable(args));
  first->RaiseAfterExport();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(exports, 1);
  // The copy goes first: the source forgets it.
  first.reset();
  second->RaiseAfterExport();
  EXPECT_EQ(exports, 2);
  // The source goes first: the copy no longer calls it.
  Model.reset();
  // New arguments, since the first ones are already marked handled and could hide that nobody
  // answered.
  TdxCalculateDocumentVariableEventArgs late(u"v");
  EXPECT_FALSE(second->RaiseCalculateDocumentVariable(late));
  // Nothing is left to forward to, so this has to pass quietly.
  second->RaiseAfterExport();
}

TEST_F(ContentReplacementTest, AnchorsFollowTheTextUntilTheDocumentIsReplaced) {
  TdxPieceTable* main = Model->MainPieceTable();
  main->InsertPlainText(0, u"abc\rdef", false);
  auto api = static_cast<TdxInternalAPI*>(Model->InternalAPI());
  // Position 5 is the e: the letters abc take 0 to 2, the mark 3 and d 4.
  TdxDocumentModelPosition position =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(main, 5);
  // The anchor holds the address of the position and moves it in place, so the position has to
  // live as long as the anchor.
  TdxDocumentModelPositionAnchor anchor(&position);
  api->RegisterAnchor(&anchor);
  main->InsertText(1, u"xy", false);
  main->InsertParagraph(0, false);
  // Two units and one paragraph mark went in before it: 5 + 2 + 1 = 8. The new mark also moves it
  // from paragraph 1 to paragraph 2.
  EXPECT_EQ(position.LogPosition(), 8);
  EXPECT_EQ(position.ParagraphIndex(), 2);
  api->SetText(u"new");
  EXPECT_EQ(api->AnchorCount(), 0);
  // The replaced document has already forgotten the anchor; releasing it again must neither fail
  // nor push the count below 0.
  api->UnregisterAnchor(&anchor);
  EXPECT_EQ(api->AnchorCount(), 0);
}

// Anchors registered, some more than once and some with a second model's
// list too, and released in a seeded order that closes the holes many
// times: each anchor hears every edit once per registration it still has,
// and a replaced document forgets them all.
TEST_F(ContentReplacementTest, AnAnchorHearsEditsOncePerRegistrationItStillHas) {
  std::unique_ptr<CopyingModel> other = Construct<CopyingModel>();
  auto* otherApi = static_cast<TdxInternalAPI*>(other->InternalAPI());
  Main()->InsertPlainText(0, u"0123456789", false);
  other->MainPieceTable()->InsertPlainText(0, u"0123456789", false);
  constexpr int32_t count = 12;
  constexpr int32_t at = 5;
  // The vector gets its full size at once and never grows, because the anchors keep the addresses
  // of its elements.
  std::vector<TdxDocumentModelPosition> positions(count, TdxDocumentModelPosition(Main()));
  std::vector<std::unique_ptr<TdxDocumentModelPositionAnchor>> anchors;
  for (auto& position : positions) {
    position = TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(Main(), at);
    anchors.push_back(std::make_unique<TdxDocumentModelPositionAnchor>(&position));
  }
  // What each list holds of each anchor; an anchor of the other list never
  // moves with this model's text (it names this model's piece table).
  std::vector<int32_t> here(count, 0);
  std::vector<int32_t> there(count, 0);
  // Puts the positions back to 5, inserts one unit in front and expects each to have moved once
  // per registration: with two, 5 + 2 = 7. The unit is deleted afterwards, so the text is the same
  // for the next call. A failed ASSERT in here leaves only this lambda, not the test.
  const auto expectMoves = [&](const char* AWhen) {
    int32_t total = 0;
    for (int32_t i = 0; i < count; ++i) {
      positions[i] = TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(Main(), at);
      total += here[i];
    }
    // The count is of registrations, so an anchor registered twice counts as two.
    ASSERT_EQ(Api()->AnchorCount(), total) << AWhen;
    ASSERT_EQ(otherApi->AnchorCount(), std::accumulate(there.begin(), there.end(), 0)) << AWhen;
    Main()->InsertText(0, u"x", false);
    for (int32_t i = 0; i < count; ++i)
      EXPECT_EQ(positions[i].LogPosition(), at + here[i]) << AWhen << ", anchor " << i;
    Main()->DeleteContent(0, 1, false);
  };
  // Twice, first and last registration in either list, then a seeded walk.
  const struct {
    // The steps include releases with nothing to release: the second of the two in a row for
    // anchor 0, and the one for anchor 2, which was never registered.
    bool Register;
    bool Other;
    int32_t Anchor;
  } steps[] = {{true, false, 0},  {true, false, 0},  {true, true, 0},   {false, false, 0},
               {true, true, 1},   {true, false, 1},  {false, true, 1},  {true, false, 1},
               {false, false, 1}, {false, false, 0}, {true, false, 0},  {false, true, 0},
               {false, false, 0}, {false, false, 0}, {false, false, 1}, {false, true, 2}};
  for (const auto& step : steps) {
    TdxInternalAPI* api = step.Other ? otherApi : Api();
    std::vector<int32_t>& held = step.Other ? there : here;
    if (step.Register) {
      api->RegisterAnchor(anchors[step.Anchor].get());
      ++held[step.Anchor];
    } else {
      api->UnregisterAnchor(anchors[step.Anchor].get());
      // Releasing an anchor that the list doesn't hold changes nothing, so the tally stops at 0
      // too.
      held[step.Anchor] = std::max(held[step.Anchor] - 1, 0);
    }
    expectMoves("a listed step");
  }
  std::mt19937 random(104);
  // The first step always registers, as any remainder is at least 0, while the last does so only
  // for the remainder 599, one time in 600. The lists thus fill up and then drain.
  for (int32_t step = 0; step < 600; ++step) {
    const auto anchor = static_cast<int32_t>(random() % count);
    const bool inOther = random() % 4 == 0;
    // Registrations outweigh releases early, releases later.
    const bool add = random() % 600 >= static_cast<uint32_t>(step);
    TdxInternalAPI* api = inOther ? otherApi : Api();
    std::vector<int32_t>& held = inOther ? there : here;
    if (add) {
      api->RegisterAnchor(anchors[anchor].get());
      ++held[anchor];
    } else {
      api->UnregisterAnchor(anchors[anchor].get());
      held[anchor] = std::max(held[anchor] - 1, 0);
    }
    // The full check edits the text and visits all anchors, so it runs only at every 25th step.
    if (step % 25 == 0)
      expectMoves("the seeded walk");
  }
  expectMoves("the end of the walk");
  // A replaced document forgets its anchors: releasing one then does
  // nothing, and it can be registered again.
  Api()->SetText(u"0123456789");
  // Only this model's tally is cleared: the other document wasn't replaced and still holds its
  // anchors.
  std::fill(here.begin(), here.end(), 0);
  for (int32_t i = 0; i < count; ++i)
    Api()->UnregisterAnchor(anchors[i].get());
  expectMoves("after the replacement");
  Api()->RegisterAnchor(anchors[3].get());
  ++here[3];
  expectMoves("registered again");
  // Releases what the other list still holds, one registration at a time, so that both counts can
  // be checked for 0.
  for (int32_t i = 0; i < count; ++i)
    for (; there[i] > 0; --there[i])
      otherApi->UnregisterAnchor(anchors[i].get());
  Api()->UnregisterAnchor(anchors[3].get());
  EXPECT_EQ(Api()->AnchorCount(), 0);
  EXPECT_EQ(otherApi->AnchorCount(), 0);
}

// An anchor keeps what a list knew of it when the list goes away unasked
// (a model destroyed with positions still registered, a replaced document)
// or forgets it: the next lists, a new model's at the same address among
// them, hold it as if it were new, and it hears their edits once per
// registration.
TEST_F(ContentReplacementTest, AnAnchorOutlivesTheListsThatHeldIt) {
  // The position and its anchor are declared outside the loop and outlive the models made in it.
  TdxDocumentModelPosition position(Main());
  TdxDocumentModelPositionAnchor anchor(&position);
  // Moves the position into the given model's text before each check, as it may still name another
  // model's piece table. One unit inserted in front then has to move it from 3 to 3 plus the
  // number of registrations.
  const auto expectHeard = [&](TdxDocumentModel* AModel, int32_t ARegistrations,
                               const char* AWhen) {
    auto* api = static_cast<TdxInternalAPI*>(AModel->InternalAPI());
    ASSERT_EQ(api->AnchorCount(), ARegistrations) << AWhen;
    position =
        TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(AModel->MainPieceTable(), 3);
    AModel->MainPieceTable()->InsertText(0, u"x", false);
    EXPECT_EQ(position.LogPosition(), 3 + ARegistrations) << AWhen;
    AModel->MainPieceTable()->DeleteContent(0, 1, false);
  };
  for (int32_t round = 0; round < 3; ++round) {
    std::unique_ptr<CopyingModel> model = Construct<CopyingModel>();
    model->MainPieceTable()->InsertPlainText(0, u"0123456789", false);
    auto* api = static_cast<TdxInternalAPI*>(model->InternalAPI());
    // The fixture's list takes the anchor between two registrations in the new model's list, so
    // the anchor is held by two lists at once and has to keep their counts apart.
    api->RegisterAnchor(&anchor);
    Api()->RegisterAnchor(&anchor);
    api->RegisterAnchor(&anchor);
    expectHeard(model.get(), 2, "registered twice");
    api->UnregisterAnchor(&anchor);
    expectHeard(model.get(), 1, "once released");
    // Replaced: the list forgets the anchor, which may join it again.
    api->SetText(u"0123456789");
    expectHeard(model.get(), 0, "replaced");
    // The list no longer holds the anchor, so this release must not use up one of the two
    // registrations that follow.
    api->UnregisterAnchor(&anchor);
    api->RegisterAnchor(&anchor);
    api->RegisterAnchor(&anchor);
    expectHeard(model.get(), 2, "registered after the replacement");
    api->UnregisterAnchor(&anchor);
    expectHeard(model.get(), 1, "released after the replacement");
    // The model goes with the anchor still registered once.
  }
  Main()->InsertPlainText(0, u"0123456789", false);
  // The destroyed models took their registrations with them; only the one that each of the three
  // rounds left in this list may count.
  expectHeard(Model.get(), 3, "this model's list, one registration a round");
  for (int32_t round = 3; round > 0; --round)
    Api()->UnregisterAnchor(&anchor);
  // One release more than there were registrations, which must do nothing. The count has to end at
  // 0 here, because the fixture's model outlives the local anchor.
  Api()->UnregisterAnchor(&anchor);
  expectHeard(Model.get(), 0, "every registration released");
}

TEST_F(ContentReplacementTest, StructureChangesAreAnnounced) {
  TdxPieceTable* main = Model->MainPieceTable();
  main->InsertPlainText(0, u"abcdef", false);
  auto api = static_cast<TdxInternalAPI*>(Model->InternalAPI());
  std::vector<std::string> log;
  // Builds a handler that notes its name with the section and paragraph index, so 0/1 means
  // section 0, paragraph 1. The name is kept as a pointer, which suits the string literals passed
  // in.
  const auto paragraph = [&log](const char* AName) {
    return [&log, AName](void*, TdxParagraphEventArgs& AArgs) {
      log.push_back(std::string(AName) + " " + std::to_string(AArgs.SectionIndex()) + "/" +
                    std::to_string(AArgs.ParagraphIndex()));
    };
  };
  api->ParagraphInserted().Add(paragraph("paragraph+"));
  // No removal is expected in the list below, so an unwanted one would make the comparison fail.
  api->ParagraphRemoved().Add(paragraph("paragraph-"));
  api->ParagraphMerged().Add(paragraph("merged"));
  api->FieldInserted().Add([&log](void*, TdxFieldEventArgs& AArgs) {
    log.push_back("field+ " + std::to_string(AArgs.FieldIndex()));
  });
  api->SectionInserted().Add([&log](void*, TdxSectionEventArgs& AArgs) {
    log.push_back("section+ " + std::to_string(AArgs.SectionIndex()));
  });
  main->InsertParagraph(2, false);
  main->CreateField(4, 1, false);
  // Gives two entries: the paragraph that the section's end adds comes first, then the section
  // itself.
  Model->InsertSection(6, false);
  // Deletes the paragraph mark inserted at 2 above. Taking out a mark joins two paragraphs and is
  // announced as a merge.
  main->DeleteContent(2, 1, false);
  EXPECT_EQ(log, (std::vector<std::string>{"paragraph+ 0/0", "field+ 0", "paragraph+ 0/1",
                                           "section+ 1", "merged 0/1"}));
}

TEST(DocumentModelCopyOptionsTest, RangesAndOwnership) {
  // A start and a length make a collection of one range that the options own; SetFrom below must
  // change that range itself.
  TdxDocumentModelCopyOptions owned(5, 10);
  EXPECT_EQ(owned.From(), 5);
  EXPECT_EQ(owned.Length(), 10);
  EXPECT_EQ(owned.SelectionRanges()->Count(), 1);
  owned.SetFrom(7);
  EXPECT_EQ((*owned.SelectionRanges())[0]->From(), 7);
  EXPECT_EQ(owned.DefaultPropertiesCopyOptions(), TdxDefaultPropertiesCopyOptions::Never);
  EXPECT_EQ(owned.FormattingCopyOptions(), TdxFormattingCopyOptions::UseDestinationStyles);
  // A collection passed in stays the caller's: it has to be intact after the options that pointed
  // to it are gone.
  TdxSelectionRangeCollection ranges(1, 2);
  {
    TdxDocumentModelCopyOptions borrowed(&ranges);
    EXPECT_EQ(borrowed.Length(), 2);
  }
  EXPECT_EQ(ranges.Count(), 1);
}

TEST(QueryEncryptionPasswordTest, WithoutAHandlerTheStoredPasswordIsAccepted) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->GetEncryptionProperties()->SetPassword(u"secret");
  String password;
  // With nobody to ask, the model hands out the stored password itself and reports success.
  EXPECT_TRUE(model->QueryEncryptionPassword(password));
  EXPECT_EQ(password, u"secret");
  // Once a handler is set, both its answer and the text it wrote reach the caller, even when it
  // answers false.
  model->SetOnEncryptionPasswordQuery([](void*, String& APassword) {
    APassword = u"other";
    return false;
  });
  EXPECT_FALSE(model->QueryEncryptionPassword(password));
  EXPECT_EQ(password, u"other");
}

} // namespace
} // namespace zendrel
