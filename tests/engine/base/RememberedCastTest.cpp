#include "engine/base/RememberedCast.h"

#include <gtest/gtest.h>

#include <iterator>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/base/RememberedManyCast.h"

namespace zendrel::test {
namespace {

struct TBase {
  virtual ~TBase() = default;
};
struct TMiddle : TBase {};
struct TLeaf : TMiddle {};
struct TOther : TBase {};

// Whatever type it last answered for, the cast answers as dynamic_cast does:
// objects of the remembered and the refused type, of types derived from the target and of
// unrelated types, in every order, and no object.
TEST(RememberedCastTest, AnswersAsDynamicCastWhateverTypeCameBefore) {
  TMiddle middle;
  TLeaf leaf;
  TOther other;
  TBase base;
  TBase* const objects[] = {&middle, &other, &other,  &middle, &leaf, &base,
                            &base,   &leaf,  &middle, nullptr, &other};
  for (TBase* object : objects)
    EXPECT_EQ(RememberedCast<TMiddle>(object), dynamic_cast<TMiddle*>(object))
        << (object ? typeid(*object).name() : "none");
  for (TBase* object : objects)
    EXPECT_EQ(RememberedCast<const TLeaf>(static_cast<const TBase*>(object)),
              dynamic_cast<const TLeaf*>(object))
        << (object ? typeid(*object).name() : "none");
  for (TBase* object : objects)
    EXPECT_EQ(RememberedManyCast<TMiddle>(object), dynamic_cast<TMiddle*>(object))
        << (object ? typeid(*object).name() : "none");
}

// More types than either cast remembers, some that are the target and some
// that are not, met in turn again and again: a newcomer pushes out an old
// answer, and no answer goes to the wrong type.
template <int N>
struct TKind : std::conditional_t<N % 3 == 0, TMiddle, TBase> {};

template <class TCast, int... N>
void ExpectAnswersForKinds(TCast ACast, std::integer_sequence<int, N...>) {
  std::tuple<TKind<N>...> kinds;
  TBase* const objects[] = {&std::get<N>(kinds)...};
  constexpr size_t count = sizeof...(N);
  for (int round = 0; round < 3; ++round)
    for (size_t step = 0; step < count; ++step) {
      // Each round in another order: forwards, backwards, in strides.
      const size_t at = round == 0 ? step : round == 1 ? count - 1 - step : step * 5 % count;
      TBase* object = objects[at];
      EXPECT_EQ(ACast(object), dynamic_cast<TMiddle*>(object))
          << "round " << round << ", kind " << at;
    }
}

TEST(RememberedCastTest, AnswersAsDynamicCastForMoreTypesThanItRemembers) {
  ExpectAnswersForKinds([](TBase* AObject) { return RememberedCast<TMiddle>(AObject); },
                        std::make_integer_sequence<int, 13>());
  ExpectAnswersForKinds([](TBase* AObject) { return RememberedManyCast<TMiddle>(AObject); },
                        std::make_integer_sequence<int, 13>());
}

} // namespace
} // namespace zendrel::test
