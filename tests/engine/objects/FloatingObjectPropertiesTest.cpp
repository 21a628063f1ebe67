#include "engine/objects/FloatingObjectProperties.h"

#include <gtest/gtest.h>

#include "engine/formatting/DocumentCache.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "tests/engine/objects/ObjectFormattingTestSupport.h"

namespace zendrel::test {
namespace {

using FloatingObjectPropertiesTest = FloatingObjectTestBase;
using O = TdxUseFloatingObjectOption;
using K = TdxFloatingObjectChangeType;

TEST_F(FloatingObjectPropertiesTest, AFreshHolderReadsTheDefaultsWithAnEmptyMask) {
  TdxFloatingObjectProperties& p = Object.Properties;
  EXPECT_EQ(p.Index(), 0);
  EXPECT_EQ(p.Info()->Options(), TdxFloatingObjectOptions());
  EXPECT_EQ(p.ActualSize(), TSize{});
  EXPECT_EQ(p.Offset(), TPoint{});
  EXPECT_EQ(p.RelativeHorizontalSize(), TdxDrawingObjectRelativeHorizontalSize::CreateEmpty());
  EXPECT_EQ(p.TextWrapType(), TdxDrawingObjectTextWrapType::None);
  EXPECT_EQ(p.HorizontalPositionType(), TdxRichEditShapeRelativeHorizontalPosition::Page);
  EXPECT_FALSE(p.IsBehindDoc());
  EXPECT_EQ(p.ZOrder(), 0);
}

// Both caches the model's document cache makes start at a fresh info; the
// formatting cache's item 0 is that info with nothing used.
TEST_F(FloatingObjectPropertiesTest, TheModelsCachesStartAtAFreshInfo) {
  const TdxFloatingObjectInfo fresh;
  TdxDocumentCache& cache = DocumentCacheOf(Model.get());
  ASSERT_GT(cache.FloatingObjectInfoCache()->Count(), 0);
  EXPECT_TRUE(cache.FloatingObjectInfoCache()->DefaultItem()->Equals(&fresh));
  const TdxFloatingObjectFormattingCache* formattings = cache.FloatingObjectFormattingCache();
  EXPECT_TRUE(formattings->DefaultFloatingObjectInfo()->Equals(&fresh));
  EXPECT_TRUE(formattings->DefaultItem()->Info()->Equals(&fresh));
  EXPECT_EQ(formattings->DefaultItem()->Options(), TdxFloatingObjectOptions());
  EXPECT_EQ(formattings->DefaultItem()->PieceTable(), Model->MainPart());
}

// ZOrder and IsBehindDoc are renumbered in bulk: an unchanged value is
// never written. Other values record their use bit.
TEST_F(FloatingObjectPropertiesTest, UnchangedValuesAndTheirUseBits) {
  TdxFloatingObjectProperties& p = Object.Properties;
  p.SetZOrder(0);
  p.SetIsBehindDoc(false);
  EXPECT_EQ(HistoryCount(), 0);
  EXPECT_FALSE(p.Info()->Options().GetValue(O::UseZOrder));

  p.SetHidden(false);
  EXPECT_TRUE(p.UseHidden());
  EXPECT_EQ(HistoryCount(), 1);
  EXPECT_EQ(Object.PropertiesChanges, 1);
  p.SetHidden(false);
  EXPECT_EQ(HistoryCount(), 1);
}

TEST_F(FloatingObjectPropertiesTest, ActualSizeReplacesTheRelativeSizes) {
  TdxFloatingObjectProperties& p = Object.Properties;
  p.SetRelativeHorizontalSize(TdxDrawingObjectRelativeHorizontalSize::Create(
      TdxDrawingObjectRelativeFromHorizontal::Page, 50000));
  p.SetRelativeVerticalSize(TdxDrawingObjectRelativeVerticalSize::Create(
      TdxDrawingObjectRelativeFromVertical::Page, 25000));
  EXPECT_TRUE(p.UseRelativeHorizontalSize());
  p.SetActualSize({1440, 720});
  EXPECT_TRUE(p.UseActualSize());
  EXPECT_FALSE(p.UseRelativeHorizontalSize());
  EXPECT_FALSE(p.UseRelativeVerticalSize());
  p.SetRelativeHorizontalSize(TdxDrawingObjectRelativeHorizontalSize::CreateEmpty());
  EXPECT_TRUE(p.UseActualSize());
  EXPECT_TRUE(p.UseRelativeHorizontalSize());
}

TEST_F(FloatingObjectPropertiesTest, ChangeActionsByValue) {
  using TChange = TdxDocumentModelChangeAction;
  TdxFloatingObjectProperties& p = Object.Properties;
  p.SetLocked(true);
  EXPECT_EQ(LastActions(), TdxDocumentModelChangeActions{TChange::RaiseContentChanged});
  p.SetLockAspectRatio(true);
  EXPECT_EQ(LastActions(), TdxDocumentModelChangeActions{TChange::RaiseContentChanged});
  p.SetLeftDistance(90);
  EXPECT_EQ(LastActions(), GetFloatingObjectChangeActions(K::LeftDistance));
  EXPECT_TRUE(LastActions().Contains(TChange::ResetPrimaryLayout));
  EXPECT_EQ(GetFloatingObjectChangeActions(K::None), TdxDocumentModelChangeActions());
}

TEST_F(FloatingObjectPropertiesTest, ComponentSettersKeepTheOtherComponent) {
  TdxFloatingObjectProperties& p = Object.Properties;
  p.SetActualSize({100, 200});
  p.SetActualWidth(300);
  p.SetVerticalOffset(-40);
  p.SetPercentHorizontalOffset(50000);
  EXPECT_EQ(p.ActualSize(), (TSize{300, 200}));
  EXPECT_EQ(p.Offset(), (TPoint{0, -40}));
  EXPECT_EQ(p.PercentOffset(), (TPoint{50000, 0}));
  const int32_t count = HistoryCount();
  p.SetActualHeight(200);
  EXPECT_EQ(HistoryCount(), count);
}

TEST_F(FloatingObjectPropertiesTest, EqualValuesShareOneIndexAndUndoGoesBack) {
  for (TTestFloatingObject* object : {&Object, &Other}) {
    object->Properties.SetTextWrapType(TdxDrawingObjectTextWrapType::Square);
    object->Properties.SetOffset({10, 20});
  }
  EXPECT_EQ(Object.Properties.Index(), Other.Properties.Index());
  Model->History()->Undo();
  EXPECT_FALSE(Other.Properties.UseOffset());
  EXPECT_TRUE(Object.Properties.UseOffset());
}

TEST_F(FloatingObjectPropertiesTest, DisabledFloatingObjectsOnlySetTheUseBit) {
  Model->Capabilities()->SetFloatingObjects(TdxDocumentCapability::Disabled);
  Object.Properties.SetTopDistance(300);
  EXPECT_TRUE(Object.Properties.UseTopDistance());
  EXPECT_EQ(Object.Properties.TopDistance(), 0);
}

TEST_F(FloatingObjectPropertiesTest, DisableHistoryStoresTheIndexOnly) {
  TdxFloatingObjectProperties& p = Object.Properties;
  p.SetDisableHistory(true);
  p.SetActualSize({500, 500});
  p.SetDisableHistory(false);
  EXPECT_EQ(p.ActualSize(), (TSize{500, 500}));
  EXPECT_EQ(HistoryCount(), 0);
  EXPECT_EQ(Object.PropertiesChanges, 0);
  EXPECT_TRUE(Model->ChangeActions.empty());
}

TEST_F(FloatingObjectPropertiesTest, ABatchIsOneStepAndResetGoesBackToItemZero) {
  TdxFloatingObjectProperties& p = Object.Properties;
  p.BeginUpdate();
  p.SetZOrder(7);
  p.SetIsBehindDoc(true);
  p.SetPseudoInline(true);
  EXPECT_EQ(p.ZOrder(), 7);
  p.EndUpdate();
  EXPECT_EQ(HistoryCount(), 1);
  EXPECT_TRUE(p.IsBehindDoc());
  p.Reset();
  EXPECT_EQ(p.Index(), 0);
  EXPECT_EQ(HistoryCount(), 2);
}

TEST_F(FloatingObjectPropertiesTest, WrapQueries) {
  using T = TdxDrawingObjectTextWrapType;
  using S = TdxDrawingObjectTextWrapSide;
  struct TCase {
    T Type;
    S Side;
    bool Left, Right, Largest;
  } cases[] = {
      {T::TopAndBottom, S::Both, false, false, false},
      {T::TopAndBottom, S::Largest, false, false, false},
      {T::Square, S::Both, true, true, false},
      {T::Square, S::Left, true, false, false},
      {T::Square, S::Largest, true, true, true},
      {T::Tight, S::Right, false, true, false},
      {T::Through, S::Both, true, true, false},
      {T::None, S::Both, false, false, false},
  };
  TdxFloatingObjectProperties& p = Object.Properties;
  for (const TCase& c : cases) {
    p.SetTextWrapType(c.Type);
    p.SetTextWrapSide(c.Side);
    EXPECT_EQ(p.CanPutTextAtLeft(), c.Left) << int(c.Type) << int(c.Side);
    EXPECT_EQ(p.CanPutTextAtRight(), c.Right) << int(c.Type) << int(c.Side);
    EXPECT_EQ(p.PutTextAtLargestSide(), c.Largest) << int(c.Type) << int(c.Side);
  }
}

} // namespace
} // namespace zendrel::test
