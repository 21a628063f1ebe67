/*
 * Checks how document settings turn a changed property into an undo step, a set of model change
 * actions and a page background notification. The table test fixes which kinds of change reset the
 * layout; the fixture then supplies the whole document as the affected range and counts
 * notifications, so that the tests can follow a setter down to the model. The text form of the
 * update-before-print setting and the grouping of changes in a batch are covered as well.
 */
#include "engine/formatting/DocumentSettingsProperties.h"

#include <gtest/gtest.h>

#include "engine/units/UnitConverter.h"
#include "tests/engine/formatting/HolderTestSupport.h"

namespace zendrel::test {
namespace {

using TSettingsKind = TdxDocumentSettingsChangeType;
using TUpdate = TdxUpdateDocVariablesBeforePrint;
using A = TdxDocumentModelChangeAction;

const TdxDocumentModelChangeActions SettingsLayoutActions{A::Redraw, A::ResetAllPrimaryLayout,
                                                          A::ResetSecondaryLayout};

TEST(DocumentSettingsChangeActionsTest, Table) {
  // The loop needs the kinds numbered from 0 without gaps and BatchUpdate as the highest; a kind
  // numbered above it would not be visited.
  for (int kind = 0; kind <= static_cast<int>(TSettingsKind::BatchUpdate); ++kind) {
    const bool none = kind == static_cast<int>(TSettingsKind::None) ||
                      kind == static_cast<int>(TSettingsKind::UpdateDocVariablesBeforePrint);
    EXPECT_EQ(GetDocumentSettingsChangeActions(static_cast<TSettingsKind>(kind)),
              none ? TdxDocumentModelChangeActions() : SettingsLayoutActions)
        << kind;
  }
}

// The model's part: the whole document is affected, and page background
// notifications are counted.
struct DocumentSettingsTest : HolderTestBase {
  TdxDocumentSettings Settings{Model.get()};
  int BackgroundChanges = 0;

  DocumentSettingsTest() {
    Settings.OnObtainAffectedRange().Add([](void*, TdxObtainAffectedRangeEventArgs& AArgs) {
      AArgs.SetStart(0);
      AArgs.SetEnd(MaxInt);
    });
    Settings.OnPageBackgroundChanged().Add([this](void* ASender, TdxEventArgs&) {
      EXPECT_EQ(ASender, &Settings);
      ++BackgroundChanges;
    });
  }
};

TEST_F(DocumentSettingsTest, ANewDocumentsSettings) {
  EXPECT_EQ(Settings.Index(), 0);
  EXPECT_EQ(Settings.DocumentModelPart(), Model->MainPart());
  // 720 twips are half an inch. The stored width is in model units, so the expectation goes
  // through the model's own converter, while SetDefaultTabWidth(360) further down takes model
  // units directly.
  EXPECT_EQ(Settings.DefaultTabWidth(), Model->UnitConverter()->TwipsToModelUnits(720));
  EXPECT_FALSE(Settings.HyphenateDocument());
  EXPECT_FALSE(Settings.DifferentOddAndEvenPages());
  EXPECT_EQ(Settings.PageBackColor(), 0u);
  EXPECT_FALSE(Settings.DisplayBackgroundShape());
  EXPECT_EQ(Settings.UpdateDocVariablesBeforePrint(), TUpdate::Auto);
}

TEST_F(DocumentSettingsTest, EachChangeIsAnUndoStepThatResetsTheWholeDocument) {
  Settings.SetHyphenateDocument(false);
  EXPECT_EQ(HistoryCount(), 0) << "the current value changes nothing";
  EXPECT_EQ(BackgroundChanges, 0);

  Settings.SetDefaultTabWidth(360);
  EXPECT_EQ(Settings.DefaultTabWidth(), 360);
  EXPECT_EQ(HistoryCount(), 1);
  ASSERT_FALSE(Model->Changes.empty());
  EXPECT_EQ(Model->Changes.back().StartRunIndex, 0);
  EXPECT_EQ(Model->Changes.back().EndRunIndex, MaxInt);
  EXPECT_EQ(LastActions(), SettingsLayoutActions);
  EXPECT_EQ(BackgroundChanges, 1) << "any setting raises the background notification";

  const size_t applied = Model->ChangeActions.size();
  Settings.SetUpdateDocVariablesBeforePrint(TUpdate::Never);
  EXPECT_EQ(HistoryCount(), 2);
  EXPECT_TRUE(LastActions().Empty()) << "no layout action";
  // An empty set is still handed to the model: the list grows by one although no layout is reset.
  EXPECT_EQ(Model->ChangeActions.size(), applied + 1);

  Settings.SetPageBackColor(0xFF00FF00u);
  Settings.SetDifferentOddAndEvenPages(true);
  Settings.SetDisplayBackgroundShape(true);
  Settings.SetHyphenateDocument(true);
  EXPECT_EQ(HistoryCount(), 6);
  // Six changes, six notifications: the tab width, the print setting and the four above. The print
  // setting counts too, although its action set is empty.
  EXPECT_EQ(BackgroundChanges, 6);

  // These take back hyphenation, the background shape and the odd and even pages, in that order,
  // so the colour is still set. The fourth undo reaches it, and the notifications go from 6 to 10.
  Model->Undo();
  Model->Undo();
  Model->Undo();
  EXPECT_EQ(Settings.PageBackColor(), 0xFF00FF00u);
  Model->Undo();
  EXPECT_EQ(Settings.PageBackColor(), 0u);
  EXPECT_EQ(BackgroundChanges, 10) << "undo raises it again";
}

TEST_F(DocumentSettingsTest, UpdateBeforePrintDocumentVariable) {
  const struct {
    const char16_t* Text;
    TUpdate Value;
  } reads[] = {{u"never", TUpdate::Never},
               {u"always", TUpdate::Always},
               {u"Never", TUpdate::Auto},
               {u"", TUpdate::Auto},
               {u"ALWAYS", TUpdate::Auto}};
  for (const auto& r : reads) {
    Settings.SetUpdateDocVariablesBeforePrint(TUpdate::Always);
    // Never is in place before the text is read, so a result of Auto shows that unknown text
    // replaces the old value. The comparison is case-sensitive: the texts Never and ALWAYS both
    // give Auto.
    Settings.SetUpdateDocVariablesBeforePrint(TUpdate::Never);
    Settings.SetUpdateFieldsBeforePrintFromDocVar(r.Text);
    EXPECT_EQ(Settings.UpdateDocVariablesBeforePrint(), r.Value);
  }
  const struct {
    TUpdate Value;
    const char16_t* Text;
  } writes[] = {{TUpdate::Auto, u""}, {TUpdate::Always, u"always"}, {TUpdate::Never, u"never"}};
  for (const auto& w : writes) {
    Settings.SetUpdateDocVariablesBeforePrint(w.Value);
    EXPECT_EQ(Settings.GetUpdateFieldsBeforePrintDocVarValue(), w.Text);
  }
}

TEST_F(DocumentSettingsTest, ABatchIsOneUndoStep) {
  // The two changes up to EndUpdate leave one history entry, and the batch reports the same
  // actions as a single layout change.
  Settings.BeginUpdate();
  Settings.SetDefaultTabWidth(100);
  Settings.SetPageBackColor(0xFFFFFFFFu);
  Settings.EndUpdate();
  EXPECT_EQ(HistoryCount(), 1);
  EXPECT_EQ(LastActions(), SettingsLayoutActions);
  EXPECT_EQ(Settings.DefaultTabWidth(), 100);
}

TEST(DocumentSettingsCreationTest, RequiresAModelAndAUnitConverter) {
  EXPECT_EQ(MessageOf<EArgumentNilException>([] { TdxDocumentSettings settings(nullptr); }),
            u"ADocumentModel");
  EXPECT_EQ(
      MessageOf<EArgumentNilException>([] { Construct<TdxDocumentInfoCache>(nullptr, nullptr); }),
      u"AUnitConverter");
}

} // namespace
} // namespace zendrel::test
