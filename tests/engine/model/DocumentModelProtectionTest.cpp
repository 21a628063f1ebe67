/*
 * Checks document protection from two sides: which passwords lift it, and which ranges stay
 * editable while it is on. The password tests store hashes, either through
 * EnforceDocumentProtection or by setting the properties directly, then try passwords under
 * several current save formats. The editing tests grant permissions, enforce protection and vary
 * the user name and e-mail in the authentication options. All of this state belongs to the model,
 * so tests needing a clean start within a loop call Reset.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/PasswordHashCodeCalculator.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/RangeEditableChecker.h"
#include "engine/model/RangePermission.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/sections/Section.h"
#include "platform/core/Construct.h"
#include "platform/core/ReaderLimits.h"
#include "tests/engine/model/DocumentModelTestSupport.h"

namespace zendrel::test {
namespace {

using TBytes = std::vector<uint8_t>;
using Calc = TdxPasswordHashCodeCalculator;
using F = TdxRichEditDocumentFormat;

class DocumentModelProtectionTest : public ::testing::Test {
protected:
  // One paragraph of AText and its mark.
  void Reset(const char16_t* AText = u"0123456789012345678901234567890123456789") {
    // Replaces the whole model, so pointers taken from the former one must not be used after a
    // Reset. The default text has 40 characters at 0..39, with its mark at 40.
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Main()->Clear();
    AppendTestParagraph(*Main(), {AText});
  }
  void SetUp() override { Reset(); }

  // Looked up on each call rather than stored, because Reset swaps the model.
  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  TdxDocumentProtectionProperties* Protection() const { return Model->ProtectionProperties(); }
  void SetFormat(F AFormat) { Model->DocumentSaveOptions()->SetCurrentFormat(AFormat); }
  // Grants AStart..AEnd to a user name, a group or both. A group-only grant passes an empty user
  // name.
  void Permit(int32_t AStart, int32_t AEnd, const String& AUserName, const String& AGroup = {}) {
    TdxRangePermissionInfo info;
    info.SetUserName(AUserName);
    info.SetGroup(AGroup);
    Main()->ApplyDocumentPermission(AStart, AEnd, &info);
  }

  std::unique_ptr<TdxDocumentModel> Model;
};

// Enforcing stores all three forms with a fresh salt of non-zero bytes; each
// current format then checks its own form: the right password unprotects,
// a wrong one returns False and protection stays. The RTF check no longer
// stops at the legacy key.
TEST_F(DocumentModelProtectionTest, EnforceAndRemoveWithAPassword) {
  Model->EnforceDocumentProtection(u"secret");
  EXPECT_TRUE(Model->IsDocumentProtectionEnabled());
  const TBytes salt = Protection()->PasswordPrefix();
  const TBytes hash = Protection()->PasswordHash();
  ASSERT_EQ(salt.size(), 16u);
  EXPECT_EQ(std::set<uint8_t>(salt.begin(), salt.end()).count(0), 0u);
  EXPECT_EQ(Protection()->HashAlgorithmType(), TdxHashAlgorithmType::SHA1);
  EXPECT_EQ(Protection()->HashIterationCount(), 100000);
  // The salt differs from one enforcement to the next, so the expected hash is recomputed from the
  // stored salt instead of being a literal.
  EXPECT_EQ(hash, Calc::CalculateRichEditPasswordHash(u"secret", salt, 100000,
                                                      TdxHashAlgorithmType::SHA1));
  // These two forms take no salt and depend on the password alone.
  EXPECT_EQ(Protection()->Word2003PasswordHash(), Calc::CalculateLegacyPasswordHash(u"secret"));
  EXPECT_EQ(Protection()->OpenOfficePasswordHash(),
            Calc::CalculateOpenOfficePasswordHash(u"secret"));

  // The same password again must draw a new salt, and with it a new salted hash.
  Model->EnforceDocumentProtection(u"secret");
  EXPECT_NE(Protection()->PasswordPrefix(), salt);
  EXPECT_NE(Protection()->PasswordHash(), hash);

  for (F format : {F::OpenXml, F::Rtf, F::PlainText, F::Doc}) {
    SetFormat(format);
    // Empty, different in case, and with a trailing space: the comparison neither folds case nor
    // trims.
    for (const char16_t* wrong : {u"", u"Secret", u"secret "}) {
      EXPECT_FALSE(Model->RemoveDocumentProtection(wrong)) << static_cast<int>(format);
      EXPECT_TRUE(Model->IsDocumentProtectionEnabled());
    }
    EXPECT_TRUE(Model->RemoveDocumentProtection(u"secret")) << static_cast<int>(format);
    EXPECT_FALSE(Model->IsDocumentProtectionEnabled());
    // The successful removal switched protection off. Setting the flag directly brings it back
    // with the stored salt and hashes untouched, so the next format checks the same data;
    // enforcing again would replace them.
    Protection()->SetEnforceProtection(true);
  }
}

TEST_F(DocumentModelProtectionTest, EnforceWithoutAPasswordStoresNoHash) {
  // A real password comes first so that the second call has something to clear. Otherwise the
  // empty checks below would pass even if old hashes were kept.
  Model->EnforceDocumentProtection(u"old");
  Model->EnforceDocumentProtection(u"");
  EXPECT_TRUE(Model->IsDocumentProtectionEnabled());
  EXPECT_EQ(Protection()->HashAlgorithmType(), TdxHashAlgorithmType::None);
  EXPECT_EQ(Protection()->HashIterationCount(), 0);
  EXPECT_TRUE(Protection()->PasswordPrefix().empty());
  EXPECT_TRUE(Protection()->PasswordHash().empty());
  EXPECT_TRUE(Protection()->Word2003PasswordHash().empty());
  EXPECT_TRUE(Protection()->OpenOfficePasswordHash().empty());
  for (F format : {F::OpenXml, F::Rtf, F::Undefined}) {
    SetFormat(format);
    // With no hash stored there is nothing to match, so an arbitrary password lifts the
    // protection.
    EXPECT_TRUE(Model->RemoveDocumentProtection(u"anything")) << static_cast<int>(format);
    Protection()->SetEnforceProtection(true);
  }
}

// A file may hold a single form. Each is checked against its own hash in
// every current format: before, the unsalted form was compared with the
// empty salted hash and let any password through, and the legacy form
// raised "Not implemented".
TEST_F(DocumentModelProtectionTest, ASingleStoredFormIsCheckedAgainstItsOwnHash) {
  enum class Form { Salted, Legacy, OpenOffice };
  for (Form form : {Form::Salted, Form::Legacy, Form::OpenOffice}) {
    for (F format : {F::OpenXml, F::Rtf, F::Html}) {
      // A new model for each combination keeps a form stored in an earlier round from answering
      // for this one.
      Reset();
      Protection()->SetEnforceProtection(true);
      Protection()->SetProtectionType(TdxDocumentProtectionType::ReadOnly);
      if (form == Form::Salted) {
        const TBytes salt = {5, 6, 7, 8};
        // Algorithm, count and salt length all differ from what enforcement writes (SHA1, 100000
        // and 16 bytes), so the check passes only if it uses the stored settings.
        Protection()->SetHashAlgorithmType(TdxHashAlgorithmType::SHA512);
        Protection()->SetHashIterationCount(50);
        Protection()->SetPasswordPrefix(salt);
        Protection()->SetPasswordHash(
            Calc::CalculateRichEditPasswordHash(u"pw", salt, 50, TdxHashAlgorithmType::SHA512));
      } else if (form == Form::Legacy) {
        Protection()->SetWord2003PasswordHash(Calc::CalculateLegacyPasswordHash(u"pw"));
      } else {
        Protection()->SetOpenOfficePasswordHash(Calc::CalculateOpenOfficePasswordHash(u"pw"));
      }
      SetFormat(format);
      // Label for failure messages: the form's number times ten plus the format's, so Legacy shows
      // as 10 plus the format.
      const int where = static_cast<int>(form) * 10 + static_cast<int>(format);
      EXPECT_FALSE(Model->CheckDocumentProtectionPassword(u"other")) << where;
      // The other two forms are empty here, and an empty password must not match through them.
      EXPECT_FALSE(Model->CheckDocumentProtectionPassword(u"")) << where;
      EXPECT_TRUE(Model->CheckDocumentProtectionPassword(u"pw")) << where;
    }
  }
}

// An iteration count from a file beyond the cap fails the check at once
// instead of hashing for minutes; the count stays as read.
TEST_F(DocumentModelProtectionTest, AnIterationCountOutOfRangeMatchesNothing) {
  SetFormat(F::OpenXml);
  Model->EnforceDocumentProtection(u"pw");
  // One above the cap. The password is the right one, so only the count can make the check fail.
  Protection()->SetHashIterationCount(ReaderLimits::PasswordHashIterations + 1);
  EXPECT_FALSE(Model->RemoveDocumentProtection(u"pw"));
  Protection()->SetHashIterationCount(-1);
  EXPECT_FALSE(Model->RemoveDocumentProtection(u"pw"));
  EXPECT_EQ(Protection()->HashIterationCount(), -1);
  EXPECT_TRUE(Model->IsDocumentProtectionEnabled());
}

// Lengths must agree as well as bytes, so a matching prefix is not enough. Two empty hashes do not
// match: a missing hash never counts as a correct password here. Removal without a stored hash
// succeeds all the same, so that case is not settled by this comparison.
TEST_F(DocumentModelProtectionTest, CheckPasswordHashComparesNonEmptyBytes) {
  EXPECT_TRUE(Model->CheckPasswordHash({1, 2}, {1, 2}));
  EXPECT_FALSE(Model->CheckPasswordHash({1, 2}, {1, 3}));
  EXPECT_FALSE(Model->CheckPasswordHash({1, 2}, {1, 2, 3}));
  EXPECT_FALSE(Model->CheckPasswordHash({}, {}));
  EXPECT_FALSE(Model->CheckPasswordHash({1}, {}));
}

TEST_F(DocumentModelProtectionTest, NothingIsEditableUnderProtectionWithoutPermissions) {
  // Two empty ranges, the whole text and an inner part. The first element spells out std::pair
  // because the list's element type is deduced from it; bare braces have no type.
  for (auto [start, end] : {std::pair{0, 0}, {3, 3}, {0, 40}, {12, 18}})
    EXPECT_TRUE(Main()->CanEditRange(start, end)) << start << ".." << end;
  Model->EnforceDocumentProtection(u"");
  for (auto [start, end] : {std::pair{0, 0}, {3, 3}, {0, 40}, {12, 18}})
    EXPECT_FALSE(Main()->CanEditRange(start, end)) << start << ".." << end;
  // Sections follow the same rule as ranges: locked while protection is on, editable once it is
  // lifted.
  EXPECT_FALSE(Model->CanEditSection(Model->Sections()->First()));
  Model->ForceRemoveDocumentProtection();
  EXPECT_TRUE(Model->CanEditSection(Model->Sections()->First()));
}

// A granted permission must cover the whole range, clipped at the document
// end; two adjacent permissions together do not.
TEST_F(DocumentModelProtectionTest, APermissionGrantedToTheUserCoversTheRange) {
  struct Case {
    int32_t Start, End;
    bool LongDocument, ShortDocument;
  };
  // The permission is 10..20. For 12..25 the long document, ending at 40, leaves 20..25 uncovered;
  // the short one ends at 20, so the range is clipped to 12..20 and passes. The empty range 20..20
  // at the permission's end counts as covered, while 5..12 fails for starting too early.
  const Case cases[] = {
      {12, 18, true, true},  {10, 20, true, true}, {5, 12, false, false},
      {12, 25, false, true}, {20, 20, true, true}, {0, 5, false, false},
  };
  for (bool shortDocument : {false, true}) {
    Reset(shortDocument ? u"01234567890123456789" : u"0123456789012345678901234567890123456789");
    // Granted through the group, so this part sets no user name or e-mail.
    Permit(10, 20, u"", u"everyone");
    Model->EnforceDocumentProtection(u"");
    for (const Case& c : cases)
      EXPECT_EQ(Main()->CanEditRange(c.Start, c.End),
                shortDocument ? c.ShortDocument : c.LongDocument)
          << c.Start << ".." << c.End << (shortDocument ? " short" : " long");
  }

  Reset();
  Permit(10, 20, u"ann");
  Permit(20, 30, u"ann@example.com");
  Model->EnforceDocumentProtection(u"");
  // User names match regardless of case.
  Model->AuthenticationOptions()->SetUserName(u"ANN");
  EXPECT_TRUE(Main()->CanEditRange(12, 18));
  EXPECT_FALSE(Main()->CanEditRange(22, 28));
  // A permission's user name may also be matched by the e-mail, which opens the second range while
  // the first stays open.
  Model->AuthenticationOptions()->SetEMail(u"ann@example.com");
  EXPECT_TRUE(Main()->CanEditRange(22, 28));
  // 12..28 lies in both ranges together, but neither one covers it alone.
  EXPECT_FALSE(Main()->CanEditRange(12, 28));
  // The options are read at the time of the check, so the new name takes effect without enforcing
  // again.
  Model->AuthenticationOptions()->SetUserName(u"bob");
  EXPECT_FALSE(Main()->CanEditRange(12, 18));
}

TEST_F(DocumentModelProtectionTest, IntersectionCheck) {
  Permit(10, 20, u"ann");
  Model->AuthenticationOptions()->SetUserName(u"ann");
  const TdxRangePermission* permission = Main()->RangePermissions()->Item(0);
  TdxRangeEditableChecker checker(Main());
  // Both ends count as touching: 20..25 shares position 20 with the permission 10..20, and 5..10
  // shares position 10. 21..25 misses by one.
  EXPECT_TRUE(checker.CheckIntersectsWithPermission(permission, 20, 25));
  EXPECT_TRUE(checker.CheckIntersectsWithPermission(permission, 5, 10));
  EXPECT_FALSE(checker.CheckIntersectsWithPermission(permission, 21, 25));
  Model->AuthenticationOptions()->SetUserName(u"bob");
  // 12..18 lies inside the permission, yet it fails because the current user no longer matches.
  // The checker was built before the name changed and still sees the new one.
  EXPECT_FALSE(checker.CheckIntersectsWithPermission(permission, 12, 18));
}

} // namespace
} // namespace zendrel::test
