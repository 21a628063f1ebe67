/*
 * Tests two plain objects without a document: the value that holds a document's settings and the
 * one that holds its encryption password. Settings are checked field by field for equality,
 * cloning and copying, and encryption follows from whether a password is set.
 */
#include "engine/formatting/DocumentSettings.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/formatting/BorderInfo.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {
namespace {

TEST(DocumentInfoTest, FreshAndDefaultValues) {
  TdxDocumentInfo fresh;
  EXPECT_EQ(fresh.DefaultTabWidth(), 0);
  EXPECT_FALSE(fresh.HyphenateDocument());
  EXPECT_FALSE(fresh.DifferentOddAndEvenPages());
  EXPECT_EQ(fresh.PageBackColor(), 0u);
  EXPECT_FALSE(fresh.DisplayBackgroundShape());
  EXPECT_EQ(fresh.UpdateDocVariablesBeforePrint(), TdxUpdateDocVariablesBeforePrint::Auto);

  // A new document has tab stops every half inch, in the model's units.
  TdxDocumentModelUnitTwipsConverter twips(96, 96);
  std::unique_ptr<TdxDocumentInfo> defaults = TdxDocumentInfo::CreateDefaultItem(twips);
  EXPECT_EQ(defaults->DefaultTabWidth(), 720);
  TdxDocumentInfo expected;
  // Starting from a fresh value and setting this one field shows that the default item differs
  // from it in the tab width alone. 720 twips are half an inch, and the twips converter leaves the
  // number as it is.
  expected.SetDefaultTabWidth(720);
  EXPECT_TRUE(defaults->Equals(&expected));
}

TEST(DocumentInfoTest, EqualityAndCloneCoverAllSixFields) {
  struct TCase {
    const char* Name;
    std::function<void(TdxDocumentInfo&)> Change;
  };
  const TCase cases[] = {
      {"default tab width", [](TdxDocumentInfo& I) { I.SetDefaultTabWidth(-1); }},
      {"hyphenate", [](TdxDocumentInfo& I) { I.SetHyphenateDocument(true); }},
      {"odd and even pages", [](TdxDocumentInfo& I) { I.SetDifferentOddAndEvenPages(true); }},
      {"page back colour", [](TdxDocumentInfo& I) { I.SetPageBackColor(0xFF123456); }},
      {"background shape", [](TdxDocumentInfo& I) { I.SetDisplayBackgroundShape(true); }},
      {"update doc variables",
       [](TdxDocumentInfo& I) {
         I.SetUpdateDocVariablesBeforePrint(TdxUpdateDocVariablesBeforePrint::Never);
       }},
  };
  TdxDocumentInfo base;
  TdxDocumentInfo all;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TdxDocumentInfo changed;
    c.Change(changed);
    EXPECT_FALSE(base.Equals(&changed));
    EXPECT_FALSE(changed.Equals(&base));
    EXPECT_TRUE(CloneOf(&changed)->Equals(&changed));
    // The changed value carries one field and is new in each round, while this one gathers the six
    // changes for the CopyFrom check below.
    c.Change(all);
  }
  TdxDocumentInfo copy;
  copy.CopyFrom(&all);
  EXPECT_TRUE(copy.Equals(&all));
  EXPECT_EQ(copy.UpdateDocVariablesBeforePrint(), TdxUpdateDocVariablesBeforePrint::Never);
  EXPECT_FALSE(base.Equals(nullptr));
  TdxBorderInfo border;
  EXPECT_FALSE(base.Equals(&border));
}

TEST(DocumentEncryptionPropertiesTest, EncryptedOnlyWithAPassword) {
  TdxDocumentEncryptionProperties properties(nullptr);
  EXPECT_EQ(properties.Password(), u"");
  EXPECT_EQ(properties.TryCount(), 1);
  EXPECT_FALSE(properties.IsEncrypted());
  // A single space already counts as a password, so the text is not trimmed first. The state
  // follows the current password rather than being kept once set.
  for (const char16_t* password : {u" ", u"secret", u"\u00e9"}) {
    properties.SetPassword(password);
    EXPECT_TRUE(properties.IsEncrypted());
  }
  properties.SetPassword(u"");
  EXPECT_FALSE(properties.IsEncrypted());
}

} // namespace
} // namespace zendrel
