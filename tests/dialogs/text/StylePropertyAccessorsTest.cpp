/*
 * Checks how the dialog's property accessors decide between storing a value in a style and leaving
 * it to the parent, then the style helper's limits on font sizes and names and its handling of
 * table looks. A test gives the parent and child styles their starting values, copies what the
 * child would inherit, hands that copy to an accessor and calls a Change method. The Use flags of
 * the child's own properties then tell whether the value was stored or dropped. Since the
 * inherited values are copies, the parent has to be set up before the accessor is built.
 */
#include "dialogs/text/StylePropertyAccessors.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/MergedTableProperties.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableStyle.h"
#include "platform/core/Construct.h"

namespace zendrel::test {
namespace {

// The member order matters: initializers run top to bottom, so Model has to exist before AddStyle
// uses it, and Parent before Child takes it as its parent. Parent and Child are plain pointers to
// styles handed over to the model's collection, so they are usable only while Model lives.
struct StylePropertyAccessorsTest : ::testing::Test {
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxParagraphStyle* Parent = AddStyle(u"Parent", nullptr);
  TdxParagraphStyle* Child = AddStyle(u"Child", Parent);

  TdxParagraphStyle* AddStyle(const String& AName, TdxParagraphStyle* AParent) {
    auto style = std::make_unique<TdxParagraphStyle>(Model.get(), AParent, AName);
    // The unique_ptr is given away here, so the style is fetched back by the returned index
    // instead of through the moved-from pointer.
    const int32_t index = Model->ParagraphStyles()->AddNewStyle(std::move(style));
    return static_cast<TdxParagraphStyle*>(Model->ParagraphStyles()->GetItem(index));
  }
  // What the child would inherit from its parent.
  std::unique_ptr<TdxCharacterFormattingInfo> InheritedCharacter() const {
    // A fresh copy is made on every call because the accessor takes ownership of it. It holds the
    // parent's values as they are at that moment, and later changes to the parent do not reach it.
    auto info = std::make_unique<TdxCharacterFormattingInfo>();
    info->CopyFrom(Parent->GetMergedWithDefaultCharacterProperties()->Info());
    return info;
  }
  std::unique_ptr<TdxParagraphFormattingInfo> InheritedParagraph() const {
    auto info = std::make_unique<TdxParagraphFormattingInfo>();
    info->CopyFrom(Parent->GetMergedWithDefaultParagraphProperties()->Info());
    return info;
  }
  // Taken from the merge without the document defaults, so a Use flag is on only where a style
  // sets the value. InheritedParagraph merges the defaults in, and its values alone cannot tell a
  // parent's choice from a default.
  TdxParagraphFormattingOptions ParentOptions() const {
    return Parent->GetMergedParagraphProperties()->Options();
  }
};

TEST_F(StylePropertyAccessorsTest, BoldEqualToTheParentsIsLeftToTheParent) {
  Parent->CharacterProperties()->SetFontBold(true);
  // The child starts with a value of its own, so the cleared flag checked below proves that the
  // change removed something and not merely that nothing was added.
  Child->CharacterProperties()->SetFontBold(false);
  TdxCharacterPropertyAccessor(Child->CharacterProperties(), InheritedCharacter())
      .ChangeFontBold(true);
  EXPECT_FALSE(Child->CharacterProperties()->UseFontBold())
      << "bold on a bold parent stores nothing";
  // The child's own flag is off, yet the merged value is bold, which now comes from the parent.
  EXPECT_TRUE(Child->GetMergedWithDefaultCharacterProperties()->Info()->FontBold());

  // False differs from the inherited true, so it has to be stored. Dropping it would leave the
  // child bold.
  TdxCharacterPropertyAccessor(Child->CharacterProperties(), InheritedCharacter())
      .ChangeFontBold(false);
  EXPECT_TRUE(Child->CharacterProperties()->UseFontBold());
  EXPECT_FALSE(Child->CharacterProperties()->FontBold());
}

TEST_F(StylePropertyAccessorsTest, WithoutParentValuesEveryValueIsStored) {
  // With no inherited values there is nothing to compare against, so even a plain false for hidden
  // has to end up as a stored value with its flag on.
  TdxCharacterPropertyAccessor accessor(Child->CharacterProperties(), nullptr);
  accessor.ChangeFontName(u"Liberation Serif");
  accessor.ChangeHidden(false);
  EXPECT_TRUE(Child->CharacterProperties()->UseFontName());
  EXPECT_EQ(Child->CharacterProperties()->FontName(), u"Liberation Serif");
  EXPECT_TRUE(Child->CharacterProperties()->UseHidden());
}

TEST_F(StylePropertyAccessorsTest, TheDefaultFontNameAgainstTheDocumentDefaultsStoresNothing) {
  const String defaultName = Model->DefaultCharacterProperties()->FontName();
  Child->CharacterProperties()->SetFontName(u"Other");
  auto defaults = std::make_unique<TdxCharacterFormattingInfo>();
  // The comparison values come from the document defaults here, not from the parent style as in
  // InheritedCharacter. Choosing the default name must therefore clear the "Other" set above.
  defaults->CopyFrom(Model->DefaultCharacterProperties()->CharacterInfo());
  TdxCharacterPropertyAccessor(Child->CharacterProperties(), std::move(defaults))
      .ChangeFontName(defaultName);
  EXPECT_FALSE(Child->CharacterProperties()->UseFontName());
}

TEST_F(StylePropertyAccessorsTest, AnUnsetEffectFallsBackToTheDocumentDefault) {
  // The properties that first take the default leave no stale value behind
  // a cleared flag.
  Parent->CharacterProperties()->SetAllCaps(true);
  Child->CharacterProperties()->SetAllCaps(false);
  TdxCharacterPropertyAccessor(Child->CharacterProperties(), InheritedCharacter())
      .ChangeAllCaps(true);
  EXPECT_FALSE(Child->CharacterProperties()->UseAllCaps());
  // This reads the child's own properties, not the merged ones, so the parent's true is not what
  // appears here even though the child inherits it.
  EXPECT_EQ(Child->CharacterProperties()->AllCaps(),
            Model->DefaultCharacterProperties()->AllCaps());
}

TEST_F(StylePropertyAccessorsTest, ParagraphValuesAreLeftToAParentThatSetsThem) {
  // WithOptions chooses between passing the parent's flags and passing an empty optional;
  // ParentSets says whether the parent gets the alignment; Stored is the expected flag on the
  // child.
  struct TCase {
    const char* Name;
    bool WithOptions;
    bool ParentSets;
    bool Stored;
  };
  // A value is left to the parent only when the options are passed and their flag is on. The
  // second row has a parent with the same alignment but no options, and the third has options
  // without the flag; both store the value.
  const TCase cases[] = {
      {"parent sets the same alignment", true, true, false},
      {"created without parent options", false, true, true},
      {"parent options lack UseAlignment", true, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // All rows share the fixture's two styles, so both are reset or the flags of one row would
    // decide the next.
    Parent->ParagraphProperties()->Reset();
    Child->ParagraphProperties()->Reset();
    if (c.ParentSets)
      Parent->ParagraphProperties()->SetAlignment(TdxRichEditParagraphAlignment::Left);
    std::optional<TdxParagraphFormattingOptions> options;
    if (c.WithOptions)
      options = ParentOptions();
    TdxParagraphPropertyAccessor(Child->ParagraphProperties(), InheritedParagraph(), options)
        .ChangeAlignment(TdxRichEditParagraphAlignment::Left);
    EXPECT_EQ(Child->ParagraphProperties()->UseAlignment(), c.Stored);
  }
}

TEST_F(StylePropertyAccessorsTest, ADifferentLineSpacingIsStored) {
  Parent->ParagraphProperties()->SetLineSpacing(2.0f);
  // One accessor serves both changes, so the two are judged against the same copied 2.0. It is
  // built after the parent's spacing is set, because a copy taken earlier would miss it.
  TdxParagraphPropertyAccessor accessor(Child->ParagraphProperties(), InheritedParagraph(),
                                        ParentOptions());
  accessor.ChangeLineSpacing(2.0f);
  EXPECT_FALSE(Child->ParagraphProperties()->UseLineSpacing());
  // 1.5 differs from the inherited 2.0 and is stored, although the same accessor has just left 2.0
  // to the parent.
  accessor.ChangeLineSpacing(1.5f);
  EXPECT_TRUE(Child->ParagraphProperties()->UseLineSpacing());
  EXPECT_FLOAT_EQ(Child->ParagraphProperties()->LineSpacing(), 1.5f);
}

TEST_F(StylePropertyAccessorsTest,
       FontSizesRunFromOneToThreeThousandTwoHundredSeventySixHalfPoints) {
  // Both ends are tested from either side: 0 and 3277 are the nearest values outside the range, 1
  // and 3276 the outermost inside it. Read as half points, 3276 is 1638 points.
  EXPECT_FALSE(TdxEditStyleHelper::IsValidFontSize(0));
  EXPECT_TRUE(TdxEditStyleHelper::IsValidFontSize(1));
  EXPECT_TRUE(TdxEditStyleHelper::IsValidFontSize(3276));
  EXPECT_FALSE(TdxEditStyleHelper::IsValidFontSize(3277));
}

TEST_F(StylePropertyAccessorsTest, AStyleNameMayBeKeptButNotTakenFromAnotherStyle) {
  TdxParagraphStyle* gone = AddStyle(u"Gone", nullptr);
  // The deleted style stays in the collection, which is why its name is still refused below and
  // why the pointer can be passed as a source style afterwards.
  Model->ParagraphStyles()->Delete(gone);
  const TdxStyleCollectionBase* styles = Model->ParagraphStyles();
  // The style being edited is left out of the comparison, so keeping its own name is accepted.
  EXPECT_TRUE(TdxEditStyleHelper::IsValidStyleName(u"Child", Child, styles));
  EXPECT_FALSE(TdxEditStyleHelper::IsValidStyleName(u"Parent", Child, styles));
  EXPECT_FALSE(TdxEditStyleHelper::IsValidStyleName(u"Gone", Child, styles))
      << "deleted styles count";
  EXPECT_TRUE(TdxEditStyleHelper::IsValidStyleName(u"child", Parent, styles))
      << "names compare case-sensitively";
  // The same name is refused for Child above; what differs here is that the source style itself is
  // deleted.
  EXPECT_TRUE(TdxEditStyleHelper::IsValidStyleName(u"Parent", gone, styles))
      << "a deleted source style takes any name";
}

TEST_F(StylePropertyAccessorsTest, AConditionalAreaAddsTheLookThatShowsItAndRemovesNothing) {
  using TArea = TdxRichEditConditionalTableStyleFormattingType;
  using TLook = TdxRichEditTableLookType;
  TdxTable* table = Model->MainPieceTable()->InsertTable(0, 2, 2);
  table->SetTableLook({TLook::ApplyLastRow});
  // An empty set of areas must leave the look as it was, so ApplyLastRow is still the only flag.
  TdxEditStyleHelper::ChangeConditionalType(table, {});
  EXPECT_EQ(table->TableLook(), TdxRichEditTableLookTypes{TLook::ApplyLastRow});
  // The top left cell lies in the first row and in the first column, so both of those flags are
  // expected. ApplyLastRow belongs to none of the chosen areas and must survive.
  TdxEditStyleHelper::ChangeConditionalType(
      table, {TArea::TopLeftCell, TArea::OddRowBanding, TArea::WholeTable});
  EXPECT_EQ(table->TableLook(),
            (TdxRichEditTableLookTypes{TLook::ApplyLastRow, TLook::ApplyFirstRow,
                                       TLook::ApplyFirstColumn, TLook::DoNotApplyRowBanding}));
}

} // namespace
} // namespace zendrel::test

namespace zendrel::test {
namespace {

// The cell accessor over two table styles, the child inheriting from its
// parent.
struct TableCellPropertyAccessorTest : ::testing::Test {
  // As in the paragraph fixture, Model comes first because the two style initializers below add
  // their styles to it.
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxTableStyle* Parent = AddStyle(u"Cell Parent", nullptr);
  TdxTableStyle* Child = AddStyle(u"Cell Child", Parent);

  TdxTableStyle* AddStyle(const String& AName, TdxTableStyle* AParent) {
    const int32_t index =
        Model->TableStyles()->Add(std::make_unique<TdxTableStyle>(Model.get(), AParent, AName));
    return Model->TableStyles()->GetItem(index);
  }
  // Changes the child's property against what the parent sets.
  void Change(const std::function<void(TdxTableCellPropertyAccessor&)>& AChange) {
    // The merge is redone on each call, so a change sees the parent as it is then. The merged
    // object has to stay alive until the accessor is built, since both the copied settings and the
    // options are read from it.
    std::unique_ptr<TdxMergedTableCellProperties> merged = Parent->GetMergedTableCellProperties();
    auto inherited = std::make_unique<TdxTableCellGeneralSettingsInfo>();
    inherited->CopyFrom(&merged->Info()->GeneralSettings());
    TdxTableCellPropertyAccessor accessor(Child->TableCellProperties(), std::move(inherited),
                                          merged->Options());
    AChange(accessor);
  }
};

TEST_F(TableCellPropertyAccessorTest, AValueTheParentSetsIsLeftToItAndAnotherIsStored) {
  Parent->TableCellProperties()->SetVerticalAlignment(TdxVerticalAlignment::Center);
  // The child begins with Bottom, so choosing the parent's Center has a stored value to clear;
  // choosing Bottom again must then store it anew.
  Child->TableCellProperties()->SetVerticalAlignment(TdxVerticalAlignment::Bottom);
  Change([](TdxTableCellPropertyAccessor& A) {
    A.ChangeVerticalAlignment(TdxVerticalAlignment::Center);
  });
  EXPECT_FALSE(Child->TableCellProperties()->UseVerticalAlignment());
  Change([](TdxTableCellPropertyAccessor& A) {
    A.ChangeVerticalAlignment(TdxVerticalAlignment::Bottom);
  });
  EXPECT_TRUE(Child->TableCellProperties()->UseVerticalAlignment());
  EXPECT_EQ(Child->TableCellProperties()->VerticalAlignment(), TdxVerticalAlignment::Bottom);
  // The parent does not set a background: the default value is stored.
  Change([](TdxTableCellPropertyAccessor& A) { A.ChangeBackgroundColor(0); });
  // The options carry no background flag, so the value is stored without regard to whether it
  // equals the inherited one.
  EXPECT_TRUE(Child->TableCellProperties()->UseBackgroundColor());
}

} // namespace
} // namespace zendrel::test
