/*
 * Checks how the capability option classes store their values, answer whether a capability is
 * allowed and report changes. A table of member pointers drives one template check over the full
 * options and over two nested groups, numbering and detailed character formatting. The fixture
 * tests then look at the full options as a whole: how a nested change reaches the outer object,
 * and what Reset, Assign and SetNumbering copy and report. Reports pile up in an OptionsRecorder,
 * so its list has to be empty before the step being measured.
 */
#include "engine/options/CapabilitiesOptions.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Construct.h"
#include "tests/engine/options/OptionsRecorder.h"

namespace zendrel {
namespace {

using Action = TdxRichEditOptionsAction;
using Actions = TdxRichEditOptionsActions;
using Capability = TdxDocumentCapability;

// One capability property: its setter, getter, query and reported action.
template <class T>
struct CapabilityCase {
  const char* Name;
  void (T::*Set)(Capability);
  Capability (T::*Get)() const;
  bool (T::*Allowed)() const;
  Action Reports;
};

// Builds a row from the property name alone by token pasting, so CAPABILITY(T, Undo) yields
// "Undo", &T::SetUndo, &T::Undo, &T::UndoAllowed and Action::Undo. It fits only a property whose
// setter, getter, query and action follow that naming; another one needs its row written out by
// hand.
#define CAPABILITY(T, N)                                                                           \
  CapabilityCase<T> {                                                                              \
#N, &T::Set##N, &T::N, &T::N##Allowed, Action::N                                               \
  }

// Each property defaults to Default, reports its own action on each real
// change, follows the allowed rule and drives its own query and no other.
template <class T>
void CheckCapabilities(const std::vector<CapabilityCase<T>>& ACases) {
  for (const auto& c : ACases) {
    SCOPED_TRACE(c.Name);
    // A fresh object per row keeps the Default check true and stops one property's leftover Hidden
    // from failing the queries of the next.
    auto options = Construct<T>();
    OptionsRecorder recorder(*options);
    EXPECT_EQ(((*options).*c.Get)(), Capability::Default);

    // Hidden stands twice to prove that setting an equal value is silent. The five calls go from
    // Default to Hidden, to Hidden again, then to Enabled, Disabled and back to Default, which
    // makes four real changes and so four reports.
    const Capability values[] = {Capability::Hidden, Capability::Hidden, Capability::Enabled,
                                 Capability::Disabled, Capability::Default};
    for (Capability value : values) {
      ((*options).*c.Set)(value);
      EXPECT_EQ(((*options).*c.Get)(), value);
      EXPECT_EQ(((*options).*c.Allowed)(), IsCapabilityAllowed(value));
    }
    EXPECT_EQ(recorder.Reports, std::vector<Actions>(4, Actions{c.Reports}));

    ((*options).*c.Set)(Capability::Hidden);
    // With this one property hidden and the rest still at Default, its own query must be the
    // single one that refuses. Name is compared as a pointer, not as text, which is enough because
    // both sides are rows of the same table.
    for (const auto& other : ACases)
      EXPECT_EQ(((*options).*other.Allowed)(), other.Name != c.Name) << "query of " << other.Name;
  }
}

TEST(CapabilitiesOptionsTest, EveryCapabilityOfTheFullOptions) {
  using T = TdxDocumentCapabilitiesOptions;
  CheckCapabilities<T>({
      CAPABILITY(T, Paragraphs),
      CAPABILITY(T, Undo),
      CAPABILITY(T, CharacterFormatting),
      CAPABILITY(T, Hyperlinks),
      CAPABILITY(T, InlinePictures),
      CAPABILITY(T, ParagraphFormatting),
      CAPABILITY(T, Bookmarks),
      CAPABILITY(T, CharacterStyle),
      CAPABILITY(T, EndNotes),
      CAPABILITY(T, Fields),
      CAPABILITY(T, FloatingObjects),
      CAPABILITY(T, FootNotes),
      CAPABILITY(T, HeadersFooters),
      CAPABILITY(T, ParagraphFrames),
      CAPABILITY(T, ParagraphStyle),
      CAPABILITY(T, ParagraphTabs),
      CAPABILITY(T, Sections),
      CAPABILITY(T, TableCellStyle),
      CAPABILITY(T, Tables),
      CAPABILITY(T, TableStyle),
      CAPABILITY(T, TabSymbol),
  });
}

TEST(CapabilitiesOptionsTest, EveryCapabilityOfTheNestedGroups) {
  using N = TdxNumberingOptions;
  CheckCapabilities<N>({CAPABILITY(N, Bulleted), CAPABILITY(N, Simple), CAPABILITY(N, MultiLevel)});

  using D = TdxCharacterFormattingDetailedOptions;
  CheckCapabilities<D>({
      CAPABILITY(D, AllCaps),
      CAPABILITY(D, BackColor),
      CAPABILITY(D, FontBold),
      CAPABILITY(D, FontItalic),
      CAPABILITY(D, FontName),
      CAPABILITY(D, FontSize),
      CAPABILITY(D, FontStrikeout),
      CAPABILITY(D, FontUnderline),
      CAPABILITY(D, ForeColor),
      CAPABILITY(D, Hidden),
      CAPABILITY(D, Script),
      CAPABILITY(D, StrikeoutColor),
      CAPABILITY(D, StrikeoutWordsOnly),
      CAPABILITY(D, UnderlineColor),
      CAPABILITY(D, UnderlineWordsOnly),
  });
}

TEST(CapabilitiesOptionsTest, TheSimpleLevelAnswersItsFourFeaturesAndRefusesTheFullOnes) {
  auto options = Construct<TdxSimpleDocumentCapabilitiesOptions>();
  EXPECT_TRUE(options->CharacterFormattingAllowed());
  EXPECT_TRUE(options->HyperlinksAllowed());
  EXPECT_TRUE(options->InlinePicturesAllowed());
  EXPECT_TRUE(options->ParagraphFormattingAllowed());
  // Both are refused on a freshly built object, so the refusal belongs to the simple level itself
  // and not to a Hidden value set earlier.
  EXPECT_FALSE(options->TablesAllowed());
  EXPECT_FALSE(options->BookmarksAllowed());
  options->SetHyperlinks(Capability::Hidden);
  EXPECT_FALSE(options->HyperlinksAllowed());
}

class FullCapabilitiesTest : public ::testing::Test {
protected:
  std::unique_ptr<TdxDocumentCapabilitiesOptions> FOptions =
      Construct<TdxDocumentCapabilitiesOptions>();
  // Must stay below FOptions: members are initialised in declaration order, so the options exist
  // when the recorder binds to them, and they are destroyed in reverse, so the recorder goes
  // first.
  OptionsRecorder FRecorder{*FOptions};
};

TEST_F(FullCapabilitiesTest, NestedGroupsStartAllowedAndTheirChangesAreReportedAgain) {
  EXPECT_TRUE(FOptions->Numbering()->BulletedAllowed());
  EXPECT_TRUE(FOptions->CharacterFormattingDetailed()->UnderlineWordsOnlyAllowed());

  OptionsRecorder numbering(*FOptions->Numbering());
  FOptions->Numbering()->SetBulleted(Capability::Disabled);
  EXPECT_EQ(numbering.Single(), Actions{Action::Bulleted});
  EXPECT_EQ(FRecorder.Single(), Actions{Action::Bulleted});
  // The outer options name themselves as sender, not the group in which the change began.
  EXPECT_EQ(FRecorder.Senders[0], FOptions.get());

  FOptions->CharacterFormattingDetailed()->SetFontUnderline(Capability::Hidden);
  ASSERT_EQ(FRecorder.Reports.size(), 2u);
  EXPECT_EQ(FRecorder.Reports[1], Actions{Action::FontUnderline});
  EXPECT_EQ(FOptions->CharacterFormattingDetailed()->UnderlineColor(), Capability::Default);
}

TEST_F(FullCapabilitiesTest, ResetReportsOnceAndLeavesTheNumberingResetUnreported) {
  FOptions->Numbering()->SetSimple(Capability::Disabled);
  FOptions->CharacterFormattingDetailed()->SetFontBold(Capability::Hidden);
  FOptions->SetTables(Capability::Hidden);
  // Drops the reports of the three setters above, leaving Single to see what Reset alone produces.
  FRecorder.Reports.clear();

  FOptions->Reset();
  EXPECT_EQ(FRecorder.Single(), (Actions{Action::FontBold, Action::Tables}));
  EXPECT_EQ(FOptions->Numbering()->Simple(), Capability::Default);
  EXPECT_EQ(FOptions->CharacterFormattingDetailed()->FontBold(), Capability::Default);
  EXPECT_TRUE(FOptions->TablesAllowed());

  // Resetting the numbering group itself reports nothing either.
  OptionsRecorder numbering(*FOptions->Numbering());
  FOptions->Numbering()->SetMultiLevel(Capability::Hidden);
  FOptions->Numbering()->Reset();
  EXPECT_EQ(numbering.Reports.size(), 1u);
  EXPECT_TRUE(FOptions->Numbering()->MultiLevelAllowed());
}

TEST_F(FullCapabilitiesTest, AssignFromFullOptionsCopiesEverythingInOneReport) {
  auto source = Construct<TdxDocumentCapabilitiesOptions>();
  source->SetUndo(Capability::Disabled);
  source->SetHyperlinks(Capability::Hidden);
  source->SetTabSymbol(Capability::Enabled);
  source->Numbering()->SetMultiLevel(Capability::Hidden);
  source->CharacterFormattingDetailed()->SetScript(Capability::Disabled);
  TdxNumberingOptions* ownNumbering = FOptions->Numbering();

  FOptions->Assign(source.get());
  // Five properties differ from the target's defaults, three of its own and one in each nested
  // group, and they arrive merged in one set.
  EXPECT_EQ(FRecorder.Single(), (Actions{Action::Undo, Action::Hyperlinks, Action::TabSymbol,
                                         Action::MultiLevel, Action::Script}));
  EXPECT_EQ(FOptions->Undo(), Capability::Disabled);
  EXPECT_EQ(FOptions->Hyperlinks(), Capability::Hidden);
  EXPECT_EQ(FOptions->TabSymbol(), Capability::Enabled);
  // A pointer to the numbering group taken before Assign stays good, because the existing object
  // is filled and not replaced.
  EXPECT_EQ(FOptions->Numbering(), ownNumbering);
  EXPECT_EQ(FOptions->Numbering()->MultiLevel(), Capability::Hidden);
  EXPECT_EQ(FOptions->CharacterFormattingDetailed()->Script(), Capability::Disabled);

  FRecorder.Reports.clear();
  FOptions->Assign(nullptr);
  // Nil acts as a reset: four of the five changes are reported, while MultiLevel goes back
  // unreported, as the numbering does in Reset.
  EXPECT_EQ(FRecorder.Single(),
            (Actions{Action::Undo, Action::Hyperlinks, Action::TabSymbol, Action::Script}));
  EXPECT_TRUE(FOptions->UndoAllowed());
  EXPECT_TRUE(FOptions->CharacterFormattingDetailed()->ScriptAllowed());
  EXPECT_TRUE(FOptions->Numbering()->MultiLevelAllowed());
}

TEST_F(FullCapabilitiesTest, AssignFromSimpleOptionsCopiesOnlyTheSimpleLevels) {
  // These two differ from Default beforehand, so an Assign that copied or reset too much would
  // wipe them and fail the last two checks.
  FOptions->SetFields(Capability::Hidden);
  FOptions->Numbering()->SetBulleted(Capability::Hidden);
  auto source = Construct<TdxSimpleDocumentCapabilitiesOptions>();
  source->SetParagraphs(Capability::Disabled);
  source->SetInlinePictures(Capability::Hidden);
  FRecorder.Reports.clear();

  FOptions->Assign(source.get());
  EXPECT_EQ(FRecorder.Single(), (Actions{Action::Paragraphs, Action::InlinePictures}));
  EXPECT_EQ(FOptions->Paragraphs(), Capability::Disabled);
  EXPECT_EQ(FOptions->InlinePictures(), Capability::Hidden);
  EXPECT_EQ(FOptions->Fields(), Capability::Hidden);
  EXPECT_EQ(FOptions->Numbering()->Bulleted(), Capability::Hidden);
}

TEST_F(FullCapabilitiesTest, SetNumberingCopiesIntoTheOwnedGroup) {
  auto numbering = Construct<TdxNumberingOptions>();
  numbering->SetSimple(Capability::Hidden);
  numbering->SetBulleted(Capability::Disabled);
  FOptions->SetNumbering(numbering.get());
  EXPECT_NE(FOptions->Numbering(), numbering.get());
  EXPECT_EQ(FOptions->Numbering()->Simple(), Capability::Hidden);
  // MultiLevel is Default on both sides, so it is no change and has no place in the report.
  EXPECT_EQ(FRecorder.Single(), (Actions{Action::Bulleted, Action::Simple}));
}

} // namespace
} // namespace zendrel
