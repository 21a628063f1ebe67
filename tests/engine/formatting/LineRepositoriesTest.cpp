/*
 * Checks the repositories that turn an underline, strike-out or border style into a pattern line
 * object, and the bounds, pen offsets and drawing of those lines. Most tests build a fresh
 * repository, look a line up by enumeration value or by class, and then compare its geometry or
 * draw it with a painter that records the call it receives. Registration is tested through
 * ownership: a repository takes over an object only when it accepts it. The none object is the
 * exception, since several border repositories list the same instance and none of them may free
 * it. The last test covers the selectable border items and their change event.
 */
#include "engine/formatting/LineRepositories.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/units/UnitConverter.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {
namespace {

// Notes which overload the pattern chose.
class TRecordingPainter : public NonCountedObject, public IdxCharacterLinePainter {
public:
// The pattern list passes four arguments, but only Name matters here: it forms the parameter type
// TdxUnderline##Name and, turned into text, the record, so Single gives "underline Single".
// Because of override, a listed pattern without a matching virtual in the painter interface stops
// the build.
#define ZENDREL_RECORD_UNDERLINE(Name, Type, Size, HalfOffset)                                     \
  void DrawUnderline(TdxUnderline##Name*, const TdxRectF& ABounds, TdxAlphaColor) override {       \
    Calls.push_back("underline " #Name);                                                           \
    Bounds = ABounds;                                                                              \
  }
  ZENDREL_UNDERLINE_PATTERNS(ZENDREL_RECORD_UNDERLINE)
#undef ZENDREL_RECORD_UNDERLINE
  void DrawStrikeout(TdxStrikeoutSingle*, const TdxRectF&, TdxAlphaColor) override {
    Calls.push_back("strikeout single");
  }
  void DrawStrikeout(TdxStrikeoutDouble*, const TdxRectF&, TdxAlphaColor) override {
    Calls.push_back("strikeout double");
  }

  // Grows in call order and is never cleared, so a test that draws several lines with one painter
  // must index into it or look at the end.
  std::vector<std::string> Calls;
  // Only the underline overloads write this, so it holds the rectangle of the latest underline and
  // a strike-out leaves it alone.
  TdxRectF Bounds;
};

// Supports neither specific painter.
class TPlainPainter : public NonCountedObject, public IdxPatternLinePainter {};

TEST(LinePatternTest, LineBoundsAndPenOffsets) {
  TdxUnderlineRepository underlines;
  TdxStrikeoutRepository strikeouts;
  const TRect box{10, 100, 50, 110};
  // A row sets exactly one of Underline and Strikeout; the loop below uses Strikeout whenever
  // Underline is null, so a row with neither would dereference null.
  struct Case {
    TdxPatternLine<TdxRichEditUnderlineType>* Underline;
    TdxPatternLine<TdxRichEditStrikeoutType>* Strikeout;
    int32_t Thickness;
    TRect Expected;
  };
  // The box runs from 100 to 110. A double strike-out is three thicknesses high and moves up by
  // half of that, rounded down: thickness 3 gives height 9 and shift 4, so 96 to 105; thickness 1
  // gives height 3 and shift 1, so 99 to 102. ThickDashed is also 9 high but starts at the top,
  // Dotted keeps one thickness at the bottom (107 to 110), Wave takes the whole box and None is
  // empty.
  const Case cases[] = {
      {nullptr,
       strikeouts.GetPatternLineByType(TdxRichEditStrikeoutType::Double),
       3,
       {10, 96, 50, 105}},
      {nullptr,
       strikeouts.GetPatternLineByType(TdxRichEditStrikeoutType::Double),
       1,
       {10, 99, 50, 102}},
      {nullptr,
       strikeouts.GetPatternLineByType(TdxRichEditStrikeoutType::Single),
       3,
       {10, 100, 50, 103}},
      {underlines.GetPatternLineByType(TdxRichEditUnderlineType::ThickDashed),
       nullptr,
       3,
       {10, 100, 50, 109}},
      {underlines.GetPatternLineByType(TdxRichEditUnderlineType::Dotted),
       nullptr,
       3,
       {10, 107, 50, 110}},
      {underlines.GetPatternLineByType(TdxRichEditUnderlineType::Wave), nullptr, 3, box},
      {underlines.GetPatternLineByType(TdxRichEditUnderlineType::None), nullptr, 3, TRect()},
  };
  for (const Case& c : cases) {
    TRect bounds = c.Underline ? c.Underline->CalcLineBounds(box, c.Thickness)
                               : c.Strikeout->CalcLineBounds(box, c.Thickness);
    EXPECT_EQ(bounds, c.Expected) << bounds.Top << " " << bounds.Bottom;
  }

  // The band is 3 high. A single line puts its pen in the middle, 3 / 2 = 1.5, while the double
  // patterns report no offset.
  const TdxRectF band{0, 0, 20, 3};
  EXPECT_FLOAT_EQ(underlines.GetPatternLineByType(TdxRichEditUnderlineType::Single)
                      ->CalcLinePenVerticalOffset(band),
                  1.5f);
  EXPECT_FLOAT_EQ(underlines.GetPatternLineByType(TdxRichEditUnderlineType::Double)
                      ->CalcLinePenVerticalOffset(band),
                  0.0f);
  EXPECT_FLOAT_EQ(strikeouts.GetPatternLineByType(TdxRichEditStrikeoutType::Double)
                      ->CalcLinePenVerticalOffset(band),
                  0.0f);
}

TEST(LinePatternTest, RepositoriesFindEachTypeAndDrawWithItsOverload) {
  TdxUnderlineRepository underlines;
  ASSERT_EQ(underlines.Items().Count(), 18);
  TRecordingPainter painter;
  // The loop depends on the underline types being numbered 0 to 17 without gaps, which matches the
  // 18 registered items.
  for (int type = 0; type <= 17; ++type) {
    TdxUnderline* line =
        underlines.GetPatternLineByType(static_cast<TdxRichEditUnderlineType>(type));
    ASSERT_NE(line, nullptr);
    // A non-null result is not enough, because an unknown type also yields a line, the one for
    // None. Only the matching Id shows that this type was really found.
    EXPECT_EQ(static_cast<int>(line->Id()), type);
    // The line receives just the general painter interface, so it must find the character line
    // painter behind it before it can reach its own overload.
    line->Draw(static_cast<IdxPatternLinePainter*>(&painter), TdxRectF{1, 2, 3, 4}, 0);
  }
  // None draws nothing; every other type one overload of its own.
  ASSERT_EQ(painter.Calls.size(), 17u);
  // Type 0 is None and records nothing, so type n lands at index n - 1: Single, type 1, at 0 and
  // DashSmallGap, type 17, at 16.
  EXPECT_EQ(painter.Calls[0], "underline Single");
  EXPECT_EQ(painter.Calls[16], "underline DashSmallGap");
  EXPECT_EQ(painter.Bounds, (TdxRectF{1, 2, 3, 4}));

  TdxStrikeoutRepository strikeouts;
  strikeouts.GetPatternLineByType(TdxRichEditStrikeoutType::Double)
      ->Draw(static_cast<IdxPatternLinePainter*>(&painter), TdxRectF(), 0);
  // The painter still holds the 17 underline calls, so the strike-out is looked for at the end.
  EXPECT_EQ(painter.Calls.back(), "strikeout double");

  // A painter without the specific interface gets nothing and no error.
  TPlainPainter plain;
  // This painter has nowhere to record a call, so the test passes here simply by both draws
  // returning without an exception.
  underlines.GetPatternLineByType(TdxRichEditUnderlineType::Single)->Draw(&plain, TdxRectF(), 0);
  strikeouts.GetPatternLineByType(TdxRichEditStrikeoutType::Single)->Draw(&plain, TdxRectF(), 0);
}

TEST(LinePatternTest, UnknownAndNoneTypes) {
  TdxUnderlineRepository underlines;
  TdxStrikeoutRepository strikeouts;
  try {
    // None is a known strike-out value with no line, and the lookup raises for it. That differs
    // from underlines, where None has a line of its own, and from unknown strike-out values, which
    // get an empty line below.
    strikeouts.GetPatternLineByType(TdxRichEditStrikeoutType::None);
    FAIL() << "None has no strike-out pattern";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Error StrikeoutType");
  }
  // Values the packed bits hold beyond the enumerations paint nothing
  // instead of raising in the painter.
  TRecordingPainter painter;
  // 18 is the first number after the last underline type and 31 the largest that five bits can
  // hold, so both ends of the unnamed range are tried.
  for (int type : {18, 31}) {
    TdxUnderline* line =
        underlines.GetPatternLineByType(static_cast<TdxRichEditUnderlineType>(type));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Id(), TdxRichEditUnderlineType::None);
    line->Draw(static_cast<IdxPatternLinePainter*>(&painter), TdxRectF(), 0);
  }
  TdxStrikeout* strikeout =
      strikeouts.GetPatternLineByType(static_cast<TdxRichEditStrikeoutType>(3));
  ASSERT_NE(strikeout, nullptr);
  // The substitute line returns an empty rectangle although both the box and the thickness are
  // non-zero.
  EXPECT_EQ(strikeout->CalcLineBounds(TRect{0, 0, 5, 5}, 2), TRect());
  strikeout->Draw(static_cast<IdxPatternLinePainter*>(&painter), TdxRectF(), 0);
  // One painter served all the draws above, so this single check covers both underline values and
  // the strike-out.
  EXPECT_TRUE(painter.Calls.empty());
}

TEST(LinePatternTest, RegisterAndUnregisterByClass) {
  TdxStrikeoutRepository repository;
  // A second object of a class the repository already holds. Lines are told apart by class, not by
  // address, so it counts as a duplicate.
  std::unique_ptr<TdxPatternLineBase> second = std::make_unique<TdxStrikeoutSingle>();
  EXPECT_FALSE(repository.RegisterPatternLine(second));
  EXPECT_NE(second, nullptr); // the caller keeps the rejected object
  EXPECT_EQ(repository.Items().Count(), 2);

  // The two lookups differ on a missing class: the first returns null, the internal one falls back
  // to the first item.
  EXPECT_EQ(repository.GetPatternLineByType(typeid(TdxUnderlineSingle)), nullptr);
  EXPECT_EQ(repository.GetPatternLineByTypeInternal(typeid(TdxUnderlineSingle)),
            repository.Items()[0]);
  // The object passed in was never registered. Its class is what matches, so the repository's own
  // TdxStrikeoutSingle is removed, and the next call finds no such class left.
  EXPECT_TRUE(repository.UnregisterPatternLine(second.get()));
  EXPECT_FALSE(repository.UnregisterPatternLine(typeid(TdxStrikeoutSingle)));
  // With the class gone the same object is accepted, and ownership moves out of the caller's
  // pointer, leaving it null.
  EXPECT_TRUE(repository.RegisterPatternLine(second));
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(repository.Items().Count(), 2);
}

// A model keeps a repository across a clear only while it still holds what
// it was filled with: every change after the fill must show, and a call that
// changes nothing must not.
TEST(LinePatternTest, ChangedSinceFilledNotesEveryChangeAfterTheFill) {
  struct TCase {
    const char* Name;
    std::function<void(TdxStrikeoutRepository&)> Act;
    bool Changed;
  };
  const TCase cases[] = {
      {"nothing", [](TdxStrikeoutRepository&) {}, false},
      {"a registration of a class it holds",
       [](TdxStrikeoutRepository& ARepository) {
         // The registration is refused, so the lambda still owns the object and frees it on
         // return.
         std::unique_ptr<TdxPatternLineBase> line = std::make_unique<TdxStrikeoutDouble>();
         ARepository.RegisterPatternLine(line);
       },
       false},
      {"an unregistration of a class it lacks",
       [](TdxStrikeoutRepository& ARepository) {
         ARepository.UnregisterPatternLine(typeid(TdxUnderlineWave));
       },
       false},
      {"an unregistration",
       [](TdxStrikeoutRepository& ARepository) {
         ARepository.UnregisterPatternLine(typeid(TdxStrikeoutDouble));
       },
       true},
      {"an unregistration and the same class registered again",
       [](TdxStrikeoutRepository& ARepository) {
         // Afterwards the repository holds the same two classes as at the start, yet it must
         // report a change: comparing the count or the classes would miss that one object was
         // replaced.
         ARepository.UnregisterPatternLine(typeid(TdxStrikeoutDouble));
         std::unique_ptr<TdxPatternLineBase> line = std::make_unique<TdxStrikeoutDouble>();
         ARepository.RegisterPatternLine(line);
       },
       true},
      {"a new class",
       [](TdxStrikeoutRepository& ARepository) {
         // A strike-out repository accepts an underline class too, as long as it does not hold
         // that class yet.
         std::unique_ptr<TdxPatternLineBase> line = std::make_unique<TdxUnderlineWave>();
         ARepository.RegisterPatternLine(line);
       },
       true},
      {"a shared object",
       [](TdxStrikeoutRepository& ARepository) {
         ARepository.RegisterSharedPatternLine(TdxNoneUnderline::Instance());
       },
       true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new repository for each row keeps one row's change from showing up in the next.
    TdxStrikeoutRepository repository;
    c.Act(repository);
    EXPECT_EQ(repository.ChangedSinceFilled(), c.Changed);
  }
  // The lines a constructor puts in are the fill itself and do not count as a change.
  EXPECT_FALSE(TdxUnderlineRepository().ChangedSinceFilled());
  EXPECT_FALSE(TdxBorderLineRepository().ChangedSinceFilled());
}

TEST(LinePatternTest, BorderLinesShareTheNoneObject) {
  {
    TdxBorderLineRepository first;
    TdxBorderLineRepository second;
    EXPECT_EQ(first.Items()[0], TdxNoneUnderline::Instance());
    EXPECT_EQ(second.Items()[0], TdxNoneUnderline::Instance());
    EXPECT_EQ(first.Items().Count(), 18);
    // Unregistering the shared object must not free it.
    EXPECT_TRUE(first.UnregisterPatternLine(typeid(TdxNoneUnderline)));
  }
  // Both repositories are destroyed by now, one with the shared object still listed and one after
  // unregistering it, and the object must still answer.
  EXPECT_EQ(TdxNoneUnderline::Instance()->Id(), TdxRichEditUnderlineType::None);

  TdxBorderLineRepository repository;
  const struct {
    TdxBorderLineStyle Style;
    TdxRichEditUnderlineType Expected;
  } patterned[] = {
      {TdxBorderLineStyle::Double, TdxRichEditUnderlineType::Double},
      {TdxBorderLineStyle::Dotted, TdxRichEditUnderlineType::Dotted},
      {TdxBorderLineStyle::DotDash, TdxRichEditUnderlineType::DashDotted},
      {TdxBorderLineStyle::DotDotDash, TdxRichEditUnderlineType::DashDotDotted},
      {TdxBorderLineStyle::DoubleWave, TdxRichEditUnderlineType::DoubleWave},
      {TdxBorderLineStyle::DashSmallGap, TdxRichEditUnderlineType::DashSmallGap},
  };
  for (const auto& c : patterned) {
    TdxUnderline* line = repository.GetCharacterLineByType(c.Style);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Id(), c.Expected);
  }
  // These styles have no pattern line here, and the caller gets null instead of a substitute.
  // TdxBorderInfoRepository, tested below, falls back to the single underline instead.
  for (TdxBorderLineStyle style : {TdxBorderLineStyle::Single, TdxBorderLineStyle::Thick,
                                   TdxBorderLineStyle::Triple, TdxBorderLineStyle::Apples})
    EXPECT_EQ(repository.GetCharacterLineByType(style), nullptr);
}

TEST(LinePatternTest, BorderInfoRepository) {
  // The repository is given the converter's address, so the converter is declared first and
  // outlives it.
  TdxDocumentModelUnitTwipsConverter converter(96, 96);
  TdxBorderInfoRepository repository(&converter);
  ASSERT_EQ(repository.Items().Count(), 26);
  // A new repository already has a selection, the Single item at index 1, not the first item.
  EXPECT_EQ(repository.CurrentItemIndex(), 1);
  EXPECT_EQ(repository.CurrentItem()->Style(), TdxBorderLineStyle::Single);
  EXPECT_EQ(repository.CurrentItem()->Width(), 10);
  EXPECT_EQ(repository.CurrentItem()->Color(), 0xFF000000u);
  EXPECT_EQ(repository.Items()[25]->Style(), TdxBorderLineStyle::Disabled);
  EXPECT_EQ(repository.GetItemByLineStyle(TdxBorderLineStyle::Inset)->Width(), 15);
  EXPECT_EQ(repository.GetItemIndexByLineStyle(TdxBorderLineStyle::ThinThickSmallGap), 10);
  // Not every style has an item, so callers of this lookup must be ready for null.
  EXPECT_EQ(repository.GetItemByLineStyle(TdxBorderLineStyle::Thick), nullptr);

  int updates = 0;
  repository.OnUpdateUI().Add([&](void* ASender) {
    EXPECT_EQ(ASender, &repository);
    ++updates;
  });
  // Index 1 is already current, so this call must raise no event; only the move to 7 does, which
  // leaves the count at 1.
  repository.SetCurrentItemIndex(1);
  repository.SetCurrentItemIndex(7);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(repository.CurrentItem()->Style(), TdxBorderLineStyle::Double);

  using Repo = TdxBorderInfoRepository;
  EXPECT_EQ(Repo::GetUnderlineByBorderLineStyle(TdxBorderLineStyle::Triple)->Id(),
            TdxRichEditUnderlineType::Single);
  // Comparing pointers shows that the fallback is the very object used for Single, not another
  // line with the same Id.
  EXPECT_EQ(Repo::GetUnderlineByBorderLineStyle(TdxBorderLineStyle::Apples),
            Repo::GetUnderlineByBorderLineStyle(TdxBorderLineStyle::Single));
  EXPECT_NE(dynamic_cast<TdxNoneUnderline*>(
                Repo::GetUnderlineByBorderLineStyle(TdxBorderLineStyle::None)),
            nullptr);
  EXPECT_EQ(Repo::GetUnderlineByBorderLineStyle(TdxBorderLineStyle::Wave)->Id(),
            TdxRichEditUnderlineType::Wave);
}

} // namespace
} // namespace zendrel
