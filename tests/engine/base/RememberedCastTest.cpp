#include "engine/base/RememberedCast.h"

#include <gtest/gtest.h>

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
}

} // namespace
} // namespace zendrel::test
