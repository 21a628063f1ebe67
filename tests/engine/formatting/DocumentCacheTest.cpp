#include "engine/formatting/DocumentCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/formatting/Borders.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/FormattingDefaults.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/TabProperties.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/TextRun.h"
#include "platform/core/Construct.h"
#include "tests/engine/formatting/CharacterTestSupport.h"
#include "tests/engine/formatting/HolderTestSupport.h"
#include "tests/engine/formatting/PackedFieldsTestSupport.h"

namespace zendrel::test {
namespace {

// A model with the full document cache (THolderTestModel) and its caches.
struct DocumentCacheTest : ::testing::Test {
  std::unique_ptr<THolderTestModel> Model = Construct<THolderTestModel>();
  TdxDocumentCache* Cache() const { return &DocumentCacheOf(Model.get()); }
};

struct TCountCase {
  const char* Name;
  std::function<const TdxUniqueItemsCacheBase*(const TdxSimpleDocumentCache&)> Get;
  int32_t DefaultItems;
};

// Every cache of the level that exists, with the number of default items it
// starts with.
std::vector<TCountCase> CountCases(bool AFull) {
  using C = const TdxSimpleDocumentCache&;
  auto full = [](C c) -> const TdxDocumentCache& {
    return dynamic_cast<const TdxDocumentCache&>(c);
  };
  std::vector<TCountCase> result = {
      {"BorderInfo", [](C c) { return c.BorderInfoCache(); }, 1},
      {"CharacterFormatting", [](C c) { return c.CharacterFormattingCache(); }, 2},
      {"CharacterFormattingInfo", [](C c) { return c.CharacterFormattingInfoCache(); }, 1},
      {"DocumentInfo", [](C c) { return c.DocumentInfoCache(); }, 1},
      {"HeightUnitInfo", [](C c) { return c.HeightUnitInfoCache(); }, 1},
      {"ParagraphFrameFormatting", [](C c) { return c.ParagraphFrameFormattingCache(); }, 3},
      {"MergedCharacterFormattingInfo", [](C c) { return c.MergedCharacterFormattingInfoCache(); },
       1},
      {"MergedParagraphFormattingInfo", [](C c) { return c.MergedParagraphFormattingInfoCache(); },
       1},
      {"ParagraphFormatting", [](C c) { return c.ParagraphFormattingCache(); }, 2},
      {"ParagraphFormattingInfo", [](C c) { return c.ParagraphFormattingInfoCache(); }, 1},
      {"TabFormattingInfo", [](C c) { return c.TabFormattingInfoCache(); }, 1},
      {"UnitInfo", [](C c) { return c.UnitInfoCache(); }, 1},
  };
  if (!AFull)
    return result;
  result.insert(
      result.end(),
      {
          {"ParagraphFrameFormattingInfo",
           [=](C c) { return full(c).ParagraphFrameFormattingInfoCache(); }, 2},
          {"MergedParagraphFrameFormattingInfo",
           [=](C c) { return full(c).MergedParagraphFrameFormattingInfoCache(); }, 2},
          {"RangePermissionInfo", [=](C c) { return full(c).RangePermissionInfoCache(); }, 1},
          {"DocumentProtectionInfo", [=](C c) { return full(c).DocumentProtectionInfoCache(); }, 1},
      });
  return result;
}

void ExpectOnlyDefaultItems(const TdxSimpleDocumentCache& ACache) {
  const std::vector<TCountCase> cases =
      CountCases(dynamic_cast<const TdxDocumentCache*>(&ACache) != nullptr);
  std::set<const TdxUniqueItemsCacheBase*> distinct;
  for (const TCountCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TdxUniqueItemsCacheBase* cache = c.Get(ACache);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->Count(), c.DefaultItems);
    distinct.insert(cache);
  }
  EXPECT_EQ(distinct.size(), cases.size()) << "every cache is an object of its own";
}

TEST_F(DocumentCacheTest, AClearedDocumentHoldsOnlyTheDefaultItems) {
  const TdxDocumentCache& cache = *Cache();
  ExpectOnlyDefaultItems(cache);

  // Character: two items on the main piece table sharing the one default
  // info; nothing used, then everything used.
  const TdxCharacterFormattingInfo* info = cache.CharacterFormattingInfoCache()->DefaultItem();
  const TdxCharacterFormattingCache* characters = cache.CharacterFormattingCache();
  EXPECT_EQ(characters->GetItem(0)->Options(), TdxCharacterFormattingOptions::EmptyOptions());
  EXPECT_EQ(characters->GetItem(1)->Options(), TdxCharacterFormattingOptions::AllOptions());
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(characters->GetItem(i)->Info()->Equals(info));
    EXPECT_EQ(characters->GetItem(i)->PieceTable(), Model->MainPart());
  }

  // Paragraph: masks 0 and 0x3FFFFF over the default paragraph info.
  const TdxParagraphFormattingCache* paragraphs = cache.ParagraphFormattingCache();
  EXPECT_EQ(paragraphs->GetItem(0)->Options().Value().Bits(), 0u);
  EXPECT_EQ(paragraphs->GetItem(1)->Options().Value().Bits(), 0x3FFFFFu);
  EXPECT_TRUE(
      paragraphs->DefaultInfo()->Equals(cache.ParagraphFormattingInfoCache()->DefaultItem()));

  const TdxBorderInfo* border = cache.BorderInfoCache()->DefaultItem();
  EXPECT_EQ(border->Style(), TdxBorderLineStyle::Nil);
  EXPECT_EQ(border->Color(), 0xFF000000u);
  const TdxHeightUnitInfo* height = cache.HeightUnitInfoCache()->DefaultItem();
  EXPECT_EQ(height->Type(), TdxHeightUnitType::Auto);
  EXPECT_EQ(height->Value(), 0);
  const TdxWidthUnitInfo* width = cache.UnitInfoCache()->DefaultItem();
  EXPECT_EQ(width->Type(), TdxWidthUnitType::Nil);
  EXPECT_EQ(width->Value(), 0);
}

// Every holder of a model reaches the cache of its group through the model's
// document cache: a new value lands there and nowhere else.
TEST_F(DocumentCacheTest, HoldersInternTheirValuesInTheModelsCaches) {
  TdxCustomPieceTable* part = Model->MainPart();
  TTestParagraphOwner paragraphOwner(part);
  TestCharacterOwner characterOwner(part);
  TdxTabProperties tabs(&paragraphOwner);
  TdxFrameProperties frame(&paragraphOwner);
  TdxDocumentSettings settings(Model.get());
  TdxDocumentProtectionProperties protection(Model.get());
  TdxRangePermissionProperties permission(part);
  TdxLeftBorder border(part, nullptr);
  TdxWidthUnit width(part, nullptr);
  TdxHeightUnit height(part, nullptr);
  TdxTabFormattingInfo oneTab;
  oneTab.Add(TdxTabInfo(720));

  struct TCase {
    const char* Name;
    const TdxUniqueItemsCacheBase* Cache;
    std::function<void()> Change;
  };
  const TdxDocumentCache& c = *Cache();
  const TCase cases[] = {
      {"character", c.CharacterFormattingCache(),
       [&] { characterOwner.Properties->SetFontBold(true); }},
      {"paragraph", c.ParagraphFormattingCache(),
       [&] {
         Model->MainPieceTable()->AddParagraph({1})->ParagraphProperties()->SetLeftIndent(100);
       }},
      {"tabs", c.TabFormattingInfoCache(), [&] { tabs.SetTabs(oneTab); }},
      {"frame", c.ParagraphFrameFormattingCache(), [&] { frame.SetWidth(500); }},
      {"settings", c.DocumentInfoCache(), [&] { settings.SetDefaultTabWidth(300); }},
      {"protection", c.DocumentProtectionInfoCache(),
       [&] { protection.SetEnforceProtection(true); }},
      {"permission", c.RangePermissionInfoCache(), [&] { permission.SetUserName(u"ann"); }},
      {"border", c.BorderInfoCache(), [&] { border.SetWidth(15); }},
      {"width", c.UnitInfoCache(), [&] { width.SetValue(40); }},
      {"height", c.HeightUnitInfoCache(), [&] { height.SetValue(40); }},
  };
  for (const TCase& changed : cases) {
    SCOPED_TRACE(changed.Name);
    std::vector<int32_t> before;
    for (const TCase& any : cases)
      before.push_back(any.Cache->Count());
    changed.Change();
    for (size_t i = 0; i < std::size(cases); ++i)
      EXPECT_EQ(cases[i].Cache->Count(), before[i] + (&cases[i] == &changed ? 1 : 0))
          << cases[i].Name;
  }
}

// Guards against a clearing keeping the values of the cleared document: each
// clearing leaves the caches with only their defaults (the same caches: their
// defaults are not made again), and index 0 still reads the default value.
TEST_F(DocumentCacheTest, ASecondClearingLeavesOnlyTheDefaults) {
  TestCharacterOwner owner(Model->MainPart());
  owner.Properties->SetFontBold(true);
  TdxCharacterFormattingCache* oldCharacters = Cache()->CharacterFormattingCache();
  ASSERT_EQ(oldCharacters->Count(), 3);

  Model->ClearDocument();
  EXPECT_EQ(Cache()->CharacterFormattingCache(), oldCharacters);
  ExpectOnlyDefaultItems(*Cache());
  TestCharacterOwner fresh(Model->MainPart());
  EXPECT_EQ(fresh.Properties->Index(), 0);
  EXPECT_FALSE(fresh.Properties->FontBold());
  EXPECT_FALSE(fresh.Properties->UseFontBold());
  TestCharacterOwner bold(Model->MainPart());
  bold.Properties->SetFontBold(true);
  EXPECT_EQ(bold.Properties->Index(), 2) << "interned where a new cache would put it";
}

// A clearing under other defaults (those of a plain-text load, another
// default font) makes the caches anew: kept ones would hold the old defaults.
// Once the defaults are back, the next clearing makes them anew again.
TEST_F(DocumentCacheTest, AClearingUnderOtherDefaultsMakesNewCaches) {
  const String font = TdxRichEditControlCompatibility::DefaultFontName();
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    std::function<void()> Restore;
    std::function<bool(const TdxDocumentCache&)> HasChangedDefaults;
  };
  const TCase cases[] = {
      {"plain-text paragraphs", [] { TdxParagraphFormattingInfo::SetPlainTextParagraphSettings(); },
       [] { TdxParagraphFormattingInfo::RestoreDefaultParagraphSettings(); },
       [](const TdxDocumentCache& ACache) {
         return ACache.ParagraphFormattingInfoCache()->DefaultItem()->Equals(
             TdxParagraphFormattingInfoCache::CreatePlainTextDefaultItem().get());
       }},
      {"default font", [] { TdxRichEditControlCompatibility::SetDefaultFontName(u"Other Font"); },
       [&] { TdxRichEditControlCompatibility::SetDefaultFontName(font); },
       [](const TdxDocumentCache& ACache) {
         return ACache.CharacterFormattingInfoCache()->DefaultItem()->FontName() == u"Other Font" &&
                ACache.MergedCharacterFormattingInfoCache()->DefaultItem()->FontName() ==
                    u"Other Font";
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TdxCharacterFormattingCache* before = Cache()->CharacterFormattingCache();
    c.Change();
    Model->ClearDocument();
    c.Restore();
    EXPECT_NE(Cache()->CharacterFormattingCache(), before);
    EXPECT_TRUE(c.HasChangedDefaults(*Cache()));
    ExpectOnlyDefaultItems(*Cache());

    TdxCharacterFormattingCache* changed = Cache()->CharacterFormattingCache();
    Model->ClearDocument();
    EXPECT_NE(Cache()->CharacterFormattingCache(), changed);
    EXPECT_FALSE(c.HasChangedDefaults(*Cache()));
    ExpectOnlyDefaultItems(*Cache());
  }
}

// A cache that says its default follows no setting must make the same
// default under the settings a default can follow: were it wrong, a clear
// would keep a default that a new model makes otherwise. The caches that do
// follow them are still asked (the character defaults take the new font).
TEST_F(DocumentCacheTest, ADefaultThatFollowsNoSettingIsMadeTheSameUnderOtherSettings) {
  const std::vector<TdxUniqueItemsCacheBase*>& caches = Cache()->Caches();
  ASSERT_FALSE(caches.empty());
  // A value that equals only itself never equals a new default: such a
  // cache cannot be checked this way.
  std::vector<bool> comparable;
  for (TdxUniqueItemsCacheBase* cache : caches)
    comparable.push_back(cache->DefaultItemEqualsANewOne());
  const String font = TdxRichEditControlCompatibility::DefaultFontName();
  TdxParagraphFormattingInfo::SetPlainTextParagraphSettings();
  TdxRichEditControlCompatibility::SetDefaultFontName(u"Other Font");
  int32_t following = 0;
  for (size_t i = 0; i < caches.size(); ++i) {
    SCOPED_TRACE(i);
    if (caches[i]->DefaultItemFollowsSettings()) {
      following += caches[i]->InitialItemsCurrent() ? 0 : 1;
      continue;
    }
    EXPECT_TRUE(caches[i]->InitialItemsCurrent());
    if (comparable[i])
      EXPECT_TRUE(caches[i]->DefaultItemEqualsANewOne());
  }
  TdxRichEditControlCompatibility::SetDefaultFontName(font);
  TdxParagraphFormattingInfo::RestoreDefaultParagraphSettings();
  EXPECT_GT(following, 0) << "the character and paragraph defaults follow the settings";
}

TEST_F(DocumentCacheTest, MisuseIsReported) {
  // A cache the model does not hold would read another cache's defaults.
  TdxDocumentCache stray;
  EXPECT_EQ(MessageOf([&] { stray.Initialize(Model.get()); }), InternalErrorMessage);
  EXPECT_THROW(stray.Initialize(nullptr), EArgumentNilException);

  EXPECT_EQ(MessageOf([] { SimpleDocumentCacheOf(nullptr); }), InternalErrorMessage);
  auto plain = Construct<TestDocumentModel>();
  EXPECT_EQ(MessageOf([&] { SimpleDocumentCacheOf(plain.get()); }), InternalErrorMessage)
      << "a cache of another kind";
  auto simple = Construct<TestCharacterDocumentModel>();
  EXPECT_NO_THROW(SimpleDocumentCacheOf(simple.get()));
  EXPECT_EQ(MessageOf([&] { DocumentCacheOf(simple.get()); }), InternalErrorMessage)
      << "the simple cache has no protection caches";
  EXPECT_THROW(MainPieceTableOf(nullptr), EArgumentNilException);
}

// The simple level holds the same groups, created in the same way.
TEST(SimpleDocumentCacheTest, HoldsTheSimpleGroupsWithTheirDefaults) {
  auto model = Construct<TestCharacterDocumentModel>();
  const TdxSimpleDocumentCache& cache = SimpleDocumentCacheOf(model.get());
  EXPECT_EQ(dynamic_cast<const TdxDocumentCache*>(&cache), nullptr);
  ExpectOnlyDefaultItems(cache);
}

// Merged values live in their own cache: resolving a run's formatting does
// not add to the plain caches, and equal resolved values share one item.
TEST(MergedFormattingCacheTest, ResolvedValuesLiveApartFromThePlainOnes) {
  auto model = Construct<TestCharacterDocumentModel>();
  TestPieceTable* table = model->MainPieceTable();
  auto owned = std::make_unique<TestCustomParagraph>(table);
  TestCustomParagraph* paragraph = owned.get();
  table->ParagraphTree()->Add(std::move(owned));
  for (int32_t start : {0, 2})
    table->Runs()->Add(std::make_unique<TdxTextRun>(paragraph, start, 2));
  paragraph->SetRelativeLastRunIndex(1);
  paragraph->SetLength(4);
  auto first = static_cast<TdxTextRun*>(table->Runs()->GetItem(0));
  auto second = static_cast<TdxTextRun*>(table->Runs()->GetItem(1));
  first->CharacterProperties()->SetFontBold(true);
  second->CharacterProperties()->SetFontBold(true);

  const TdxSimpleDocumentCache& cache = SimpleDocumentCacheOf(model.get());
  const int32_t plainInfos = cache.CharacterFormattingInfoCache()->Count();
  const int32_t plainItems = cache.CharacterFormattingCache()->Count();
  const TdxCharacterFormattingInfo* merged = first->MergedCharacterFormatting();
  EXPECT_TRUE(merged->FontBold());
  EXPECT_EQ(cache.MergedCharacterFormattingInfoCache()->Count(), 2);
  EXPECT_EQ(second->MergedCharacterFormatting(), merged) << "one item for one resolved value";
  EXPECT_EQ(cache.MergedCharacterFormattingInfoCache()->Count(), 2);
  EXPECT_EQ(cache.CharacterFormattingInfoCache()->Count(), plainInfos);
  EXPECT_EQ(cache.CharacterFormattingCache()->Count(), plainItems);
}

// Ending a batch init by CancelUpdate commits the working copy, like
// EndInit: the index moves, with no undo item, change actions or hooks.
TEST(HolderBatchInitTest, CancelUpdateInsideAnInitCommits) {
  auto model = Construct<TestCharacterDocumentModel>();
  TestCharacterOwner owner(model->MainPieceTable());
  TdxCharacterProperties& holder = *owner.Properties;
  const int32_t history = model->History()->Count();

  holder.BeginInit();
  holder.SetFontBold(true);
  holder.BeginUpdate();
  holder.SetFontItalic(true);
  holder.CancelUpdate();
  EXPECT_EQ(holder.Index(), 0) << "the inner level changes nothing yet";
  holder.CancelUpdate();

  EXPECT_EQ(holder.BatchUpdateHelper(), nullptr);
  ASSERT_NE(holder.Index(), 0);
  EXPECT_TRUE(holder.FontBold());
  EXPECT_TRUE(holder.FontItalic());
  EXPECT_EQ(model->History()->Count(), history);
  EXPECT_TRUE(model->ChangeActions.empty());
  EXPECT_EQ(owner.ChangedCount, 0);
}

} // namespace
} // namespace zendrel::test
