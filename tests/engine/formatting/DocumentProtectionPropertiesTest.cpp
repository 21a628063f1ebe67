/*
 * Changes document protection and range permissions through holders tied to a document model, then
 * looks at the history, the actions sent to the model and the stored values. A setter that really
 * changes the value adds an undo step and reports a set of actions; a setter given an equal value
 * adds nothing. The fixtures subscribe to the affected-range event in their constructors, so the
 * range is answered before a test body makes its first change. Permissions created on the same
 * main part share one history and one store of values, which the last test relies on.
 */
#include "engine/formatting/DocumentProtectionProperties.h"

#include <gtest/gtest.h>

#include "tests/engine/formatting/HolderTestSupport.h"

namespace zendrel::test {
namespace {

using A = TdxDocumentModelChangeAction;

// The owners answer with a range, so that the actions reach the piece table.
template <class THolder>
void AnswerWithRunZero(THolder& AHolder) {
  AHolder.OnObtainAffectedRange().Add([](void*, TdxObtainAffectedRangeEventArgs& AArgs) {
    AArgs.SetStart(0);
    AArgs.SetEnd(0);
  });
}

struct DocumentProtectionTest : HolderTestBase {
  // Model lives in the base class, which is constructed first, so it is ready for this
  // initializer. The handler has to wait for the constructor body, when Protection exists.
  TdxDocumentProtectionProperties Protection{Model.get()};
  DocumentProtectionTest() { AnswerWithRunZero(Protection); }
};

TEST_F(DocumentProtectionTest, ANewDocumentIsNotProtected) {
  EXPECT_EQ(Protection.DocumentModelPart(), Model->MainPart());
  EXPECT_FALSE(Protection.EnforceProtection());
  EXPECT_EQ(Protection.ProtectionType(), TdxDocumentProtectionType::None);
  EXPECT_EQ(Protection.HashAlgorithmType(), TdxHashAlgorithmType::None);
  EXPECT_EQ(Protection.HashIterationCount(), 0);
  EXPECT_TRUE(Protection.PasswordHash().empty());
  EXPECT_TRUE(Protection.OpenOfficePasswordHash().empty());
}

TEST_F(DocumentProtectionTest, EveryChangeIsAnUndoStepThatReportsTheProtection) {
  const TdxDocumentModelChangeActions expected{A::Redraw, A::ResetSecondaryLayout,
                                               A::RaiseContentChanged, A::RaiseModifiedChanged,
                                               A::RaiseDocumentProtectionChanged};
  Protection.SetHashIterationCount(100000);
  EXPECT_EQ(HistoryCount(), 1);
  EXPECT_EQ(LastActions(), expected);

  // Stored as given: a count no check would run is kept for writing back.
  Protection.SetHashIterationCount(MaxInt);
  EXPECT_EQ(Protection.HashIterationCount(), MaxInt);
  EXPECT_FALSE(TdxDocumentProtectionInfo::IsHashIterationCountInRange(MaxInt));

  Protection.SetEnforceProtection(true);
  Protection.SetProtectionType(TdxDocumentProtectionType::ReadOnly);
  Protection.SetHashAlgorithmType(TdxHashAlgorithmType::SHA512);
  Protection.SetPasswordHash({1, 2, 3});
  Protection.SetPasswordPrefix({4});
  Protection.SetWord2003PasswordHash({5, 6, 7, 8});
  Protection.SetOpenOfficePasswordHash({9});
  // Two iteration counts and the seven setters above make nine steps; setting the same property
  // twice in a row is not merged into one.
  EXPECT_EQ(HistoryCount(), 9);
  EXPECT_EQ(Protection.PasswordHash(), (std::vector<uint8_t>{1, 2, 3}));

  // A new array with the same bytes is no change.
  Protection.SetPasswordHash(std::vector<uint8_t>{1, 2, 3});
  Protection.SetEnforceProtection(true);
  EXPECT_EQ(HistoryCount(), 9);

  // The two calls above left no step, so one undo takes back the {9} hash. Undoing reports the
  // same five actions as the change.
  Model->Undo();
  EXPECT_TRUE(Protection.OpenOfficePasswordHash().empty());
  EXPECT_EQ(LastActions(), expected);
}

TEST(DocumentProtectionCreationTest, RequiresAModel) {
  EXPECT_EQ(
      MessageOf<EArgumentNilException>([] { TdxDocumentProtectionProperties protection(nullptr); }),
      u"ADocumentModel");
}

struct RangePermissionTest : HolderTestBase {
  TdxRangePermissionProperties Permission{Model->MainPart()};
  RangePermissionTest() { AnswerWithRunZero(Permission); }
};

TEST_F(RangePermissionTest, NamesCompareExactly) {
  Permission.SetUserName(u"alice");
  Permission.SetGroup(u"Editors");
  EXPECT_EQ(HistoryCount(), 2);
  Permission.SetUserName(u"alice");
  EXPECT_EQ(HistoryCount(), 2) << "the same name changes nothing";

  Permission.SetUserName(u"Alice");
  EXPECT_EQ(Permission.UserName(), u"Alice");
  EXPECT_EQ(HistoryCount(), 3) << "letter case counts";
  EXPECT_EQ(LastActions(),
            (TdxDocumentModelChangeActions{A::ResetSecondaryLayout, A::RaiseContentChanged,
                                           A::RaiseModifiedChanged}));

  // Permissions for the same user and group share one value.
  TdxRangePermissionProperties second(Model->MainPart());
  second.SetUserName(u"Alice");
  second.SetGroup(u"Editors");
  EXPECT_EQ(second.Index(), Permission.Index());
  // ("ab", "") and ("a", "b") are different values.
  TdxRangePermissionProperties third(Model->MainPart());
  third.SetUserName(u"AliceEditors");
  EXPECT_NE(third.Index(), Permission.Index());

  // Six steps exist by now: three on Permission, two on second and one on third, all in the
  // model's one history. Four undos take back third's step, both of second's and then Alice, which
  // leaves alice.
  for (int i = 0; i < 4; ++i)
    Model->Undo();
  EXPECT_EQ(Permission.UserName(), u"alice");
}

} // namespace
} // namespace zendrel::test
