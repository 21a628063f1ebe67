/*
 * Exercises the plain values behind document protection and range permissions, with no document
 * model involved. Values are compared by content: the hash and salt arrays byte by byte, the names
 * character by character, and in both directions so that equality stays symmetric. Cloning and
 * copying must give equal values that own their bytes, because a change to one would otherwise
 * show up in another. The iteration count is stored unchecked, and a separate static check tells
 * whether it is within the range for hashing.
 */
#include "engine/formatting/DocumentProtection.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/formatting/BorderInfo.h"

namespace zendrel {
namespace {

using TProtectionBytes = std::vector<uint8_t>;

TEST(DocumentProtectionInfoTest, FreshValueProtectsNothing) {
  TdxDocumentProtectionInfo info;
  EXPECT_FALSE(info.EnforceProtection());
  EXPECT_EQ(info.ProtectionType(), TdxDocumentProtectionType::None);
  EXPECT_EQ(info.HashAlgorithmType(), TdxHashAlgorithmType::None);
  EXPECT_EQ(info.HashIterationCount(), 0);
  EXPECT_TRUE(info.PasswordHash().empty());
  EXPECT_TRUE(info.PasswordPrefix().empty());
  EXPECT_TRUE(info.Word2003PasswordHash().empty());
  EXPECT_TRUE(info.OpenOfficePasswordHash().empty());
  // The two ordinals are pinned, so inserting or reordering enumerators in a way that shifts them
  // fails here.
  EXPECT_EQ(static_cast<int>(TdxHashAlgorithmType::SHA1), 4);
  EXPECT_EQ(static_cast<int>(TdxHashAlgorithmType::SHA512), 14);
}

TEST(DocumentProtectionInfoTest, EqualityComparesScalarsAndHashBytes) {
  TdxDocumentProtectionInfo base;
  // The base holds a non-empty hash, so the table can vary its bytes, vary its length and empty
  // it, while the other seven properties keep their fresh values.
  base.SetPasswordHash({1, 2, 3});
  struct TCase {
    const char* Name;
    std::function<void(TdxDocumentProtectionInfo&)> Change;
    bool Equal;
  };
  const TCase cases[] = {
      {"same bytes in a new array",
       [](auto& I) {
         I.SetPasswordHash(TProtectionBytes{1, 2, 3});
       },
       true},
      {"empty salt set again", [](auto& I) { I.SetPasswordPrefix(TProtectionBytes{}); }, true},
      {"enforce", [](auto& I) { I.SetEnforceProtection(true); }, false},
      {"type", [](auto& I) { I.SetProtectionType(TdxDocumentProtectionType::ReadOnly); }, false},
      {"algorithm", [](auto& I) { I.SetHashAlgorithmType(TdxHashAlgorithmType::SHA1); }, false},
      {"iterations", [](auto& I) { I.SetHashIterationCount(100000); }, false},
      {"hash byte",
       [](auto& I) {
         I.SetPasswordHash(TProtectionBytes{1, 2, 4});
       },
       false},
      {"hash length",
       [](auto& I) {
         I.SetPasswordHash(TProtectionBytes{1, 2, 3, 0});
       },
       false},
      {"hash emptied", [](auto& I) { I.SetPasswordHash(TProtectionBytes{}); }, false},
      {"salt", [](auto& I) { I.SetPasswordPrefix(TProtectionBytes{0}); }, false},
      {"legacy hash", [](auto& I) { I.SetWord2003PasswordHash(TProtectionBytes{9}); }, false},
      {"unsalted hash", [](auto& I) { I.SetOpenOfficePasswordHash(TProtectionBytes{9}); }, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new clone for each row keeps the changes from adding up, so a row tests one property
    // alone. For example {1, 2, 3, 0} differs from the base in length only: a trailing zero byte
    // still counts.
    auto other = CloneOf(&base);
    c.Change(*other);
    EXPECT_EQ(base.Equals(other.get()), c.Equal);
    EXPECT_EQ(other->Equals(&base), c.Equal);
  }
  EXPECT_FALSE(base.Equals(nullptr));
  TdxBorderInfo border;
  EXPECT_FALSE(base.Equals(&border));
}

TEST(DocumentProtectionInfoTest, CopiesKeepTheirOwnBytes) {
  TdxDocumentProtectionInfo source;
  source.SetEnforceProtection(true);
  source.SetProtectionType(TdxDocumentProtectionType::ReadOnly);
  source.SetHashAlgorithmType(TdxHashAlgorithmType::SHA512);
  source.SetHashIterationCount(100000);
  TProtectionBytes salt(16, 0x7F);
  source.SetPasswordPrefix(salt);
  source.SetPasswordHash({0xAA, 0xBB});
  source.SetWord2003PasswordHash({1, 2, 3, 4});
  source.SetOpenOfficePasswordHash(TProtectionBytes(20, 5));

  // Changing the caller's array afterwards leaves the value alone.
  salt[0] = 0;
  EXPECT_EQ(source.PasswordPrefix()[0], 0x7F);

  TdxDocumentProtectionInfo copy;
  copy.CopyFrom(&source);
  EXPECT_TRUE(copy.Equals(&source));
  EXPECT_EQ(copy.HashAlgorithmType(), TdxHashAlgorithmType::SHA512);
  // Equal contents at different addresses show that CopyFrom duplicated the array. Changing the
  // copy's last byte from 0xBB to 0xBC must therefore leave the source at 0xBB.
  EXPECT_NE(copy.PasswordHash().data(), source.PasswordHash().data());
  copy.SetPasswordHash({0xAA, 0xBC});
  EXPECT_EQ(source.PasswordHash(), (TProtectionBytes{0xAA, 0xBB}));
  EXPECT_TRUE(CloneOf(&source)->Equals(&source));
}

// A spin count read from a file is unbounded; a password check with a huge
// count used to hash for minutes. The check refuses counts outside the cap,
// while the value keeps the count exactly as read.
TEST(DocumentProtectionInfoTest, IterationCountsBeyondTheCapCannotBeChecked) {
  // The cap is inclusive: 10000000 passes and 10000001 does not. Zero passes as well, while
  // negative counts are refused just like the too large ones.
  struct TCase {
    int32_t Count;
    bool InRange;
  };
  for (TCase c :
       {TCase{0, true}, TCase{1, true}, TCase{100000, true}, TCase{10000000, true},
        TCase{10000001, false}, TCase{MaxInt, false}, TCase{-1, false}, TCase{MinInt, false}}) {
    SCOPED_TRACE(c.Count);
    EXPECT_EQ(TdxDocumentProtectionInfo::IsHashIterationCountInRange(c.Count), c.InRange);
    TdxDocumentProtectionInfo info;
    // The setter neither clamps nor rejects, so even -1 and MinInt come back unchanged, also from
    // a clone. Code about to hash has to ask the check itself.
    info.SetHashIterationCount(c.Count);
    EXPECT_EQ(info.HashIterationCount(), c.Count);
    EXPECT_EQ(CloneOf(&info)->HashIterationCount(), c.Count);
  }
}

TEST(RangePermissionInfoTest, NamesCompareExactly) {
  TdxRangePermissionInfo base;
  EXPECT_EQ(base.UserName(), u"");
  EXPECT_EQ(base.Group(), u"");
  base.SetUserName(u"anna");
  base.SetGroup(u"Everyone");

  struct TCase {
    const char16_t* UserName;
    const char16_t* Group;
    bool Equal;
  };
  for (TCase c : {TCase{u"anna", u"Everyone", true}, TCase{u"Anna", u"Everyone", false},
                  TCase{u"anna", u"everyone", false}, TCase{u"anna", u"", false},
                  TCase{u"anna ", u"Everyone", false}}) {
    // gtest cannot stream char16_t text into a trace message, so PrintToString renders it first.
    SCOPED_TRACE(testing::PrintToString(String(c.UserName)));
    TdxRangePermissionInfo other;
    other.SetUserName(c.UserName);
    other.SetGroup(c.Group);
    EXPECT_EQ(base.Equals(&other), c.Equal);
    EXPECT_EQ(other.Equals(&base), c.Equal);
  }
  EXPECT_TRUE(CloneOf(&base)->Equals(&base));
  TdxDocumentProtectionInfo protection;
  EXPECT_FALSE(base.Equals(&protection));

  TdxRangePermissionInfoList list;
  list.Add(CloneOf(&base));
  EXPECT_EQ(list[0]->Group(), u"Everyone");
}

} // namespace
} // namespace zendrel
