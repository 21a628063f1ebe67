/*
 * Exercises paragraph styles on a real document model: values resolved along the parent chain,
 * edits turned into history steps, links to character styles, headings and contents entries built
 * on request, and copying into another model. A typical test adds styles, changes their property
 * holders, then reads merged values or walks the undo history in both directions. Values set on a
 * style sit in its own holders, and a merge combines them with the parents' and, in the
 * WithDefault calls, with the model's defaults. Step counts are read just before the action under
 * test, so set-up belongs above that reading.
 */
#include "engine/formatting/ParagraphStyle.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/formatting/StyleHistoryItems.h"
#include "platform/core/CoreExceptions.h"
#include "tests/engine/formatting/StyleTestSupport.h"

namespace zendrel::test {
namespace {

using TParagraphOption = TdxRichEditUsedParagraphFormattingOption;

struct ParagraphStyleTest : StyleTestBase {
  // The default item is the built-in style at index 0; headings and contents styles are expected
  // to have it as their parent.
  TdxParagraphStyle* Normal() const { return ParagraphStyles()->DefaultItem(); }
};

// ---- Inheritance -----------------------------------------------------------------

TEST_F(ParagraphStyleTest, MergedValuesTakeTheNearestStyleThenTheDefaults) {
  // Root and Child overlap in two values only. Left indent goes from 100 to 200 and font size from
  // 30 to 40, while the right indent of 7 and the italic are set on Root alone and have to come
  // through the parent.
  TdxParagraphStyle* root = AddParagraphStyle(u"Root", nullptr);
  root->ParagraphProperties()->SetLeftIndent(100);
  root->ParagraphProperties()->SetRightIndent(7);
  root->CharacterProperties()->SetFontItalic(true);
  root->CharacterProperties()->SetDoubleFontSize(30);
  TdxParagraphStyle* child = AddParagraphStyle(u"Child", root);
  child->ParagraphProperties()->SetLeftIndent(200);
  child->CharacterProperties()->SetDoubleFontSize(40);
  // Set on the model's defaults and on neither style, so 111 may appear only in a merge that
  // includes the defaults.
  Model->DefaultParagraphProperties()->SetSpacingAfter(111);

  auto paragraph = child->GetMergedParagraphProperties();
  EXPECT_EQ(paragraph->Info()->LeftIndent(), 200);
  EXPECT_EQ(paragraph->Info()->RightIndent(), 7);
  // A merge along the styles alone leaves the Use flag off for a value that no style in the chain
  // sets. Callers need the flag to tell an unset value from one that was set; the number by itself
  // doesn't show it.
  EXPECT_FALSE(paragraph->Options().GetValue(TParagraphOption::UseSpacingAfter));
  EXPECT_EQ(child->GetMergedWithDefaultParagraphProperties()->Info()->SpacingAfter(), 111);

  auto character = child->GetMergedWithDefaultCharacterProperties();
  EXPECT_EQ(character->Info()->DoubleFontSize(), 40);
  EXPECT_TRUE(character->Info()->FontItalic());
  EXPECT_EQ(character->Info()->FontName(), u"Calibri") << "from the defaults";

  // This lookup returns the holder that supplies a value, not the value: Child's own for the left
  // indent, Root's for the right one.
  EXPECT_EQ(child->GetParagraphProperties(TParagraphOption::UseLeftIndent),
            child->ParagraphProperties());
  EXPECT_EQ(child->GetParagraphProperties(TParagraphOption::UseRightIndent),
            root->ParagraphProperties());
  // No style in the chain sets the alignment, so the answer is null and not the holder of the
  // model's defaults. Callers have to handle null.
  EXPECT_EQ(child->GetParagraphProperties(TParagraphOption::UseAlignment), nullptr);
}

TEST_F(ParagraphStyleTest, FramesMergeOnlyForStylesWithAFrameHolder) {
  TdxParagraphStyle* root = AddParagraphStyle(u"Root", nullptr);
  root->CreateFrameProperties();
  root->FrameProperties()->SetWidth(500);
  TdxParagraphStyle* child = AddParagraphStyle(u"Child", root);
  // Child has no frame holder of its own, so the result is null even though its parent has a width
  // of 500. A parent's frame alone doesn't give its children one.
  EXPECT_EQ(child->GetMergedFrameProperties(), nullptr);

  // Creating the holder is what switches merging on. From here the width of 500 comes from Root
  // and the height of 300 from Child.
  child->CreateFrameProperties();
  child->FrameProperties()->SetHeight(300);
  auto merged = child->GetMergedFrameProperties();
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->Width(), 500);
  EXPECT_EQ(merged->Height(), 300);
}

TEST_F(ParagraphStyleTest, TabsMergeOverTheParentTabs) {
  TdxParagraphStyle* root = AddParagraphStyle(u"Root", nullptr);
  TdxTabFormattingInfo rootTabs;
  rootTabs.Add(TdxTabInfo(100));
  rootTabs.Add(TdxTabInfo(200));
  root->Tabs()->SetTabs(rootTabs);
  TdxParagraphStyle* child = AddParagraphStyle(u"Child", root);
  TdxTabFormattingInfo childTabs;
  // An entry built with these flags cancels the inherited tab at the same position instead of
  // adding one.
  childTabs.Add(TdxTabInfo(200, TdxRichEditTabAlignmentType::Left, TdxRichEditTabLeaderType::None,
                           true, false));
  childTabs.Add(TdxTabInfo(300));
  child->Tabs()->SetTabs(childTabs);

  // Root's 100 and 200 merged with Child's cancelled 200 and new 300 leave 100 and 300. The
  // cancelling entry itself isn't listed, and Root still has both of its tabs afterwards, so the
  // merge works on a separate list.
  auto tabs = child->GetTabs();
  ASSERT_EQ(tabs->Count(), 2);
  EXPECT_EQ(tabs->GetItem(0).Position(), 100);
  EXPECT_EQ(tabs->GetItem(1).Position(), 300);
  EXPECT_EQ(root->GetTabs()->Count(), 2);
}

TEST_F(ParagraphStyleTest, NumberingListIndexAndLevelFollowTheParentUnlessSet) {
  TdxParagraphStyle* parent = AddParagraphStyle(u"List", nullptr);
  parent->SetNumberingListIndex(4);
  parent->SetNumberingListLevelIndex(2);
  TdxParagraphStyle* child = AddParagraphStyle(u"Item", parent);
  // The first two fields are what the child is given, the last two what it should report once its
  // parent, with list 4 and level 2, has been taken into account.
  struct TCase {
    int32_t OwnList;
    int32_t OwnLevel;
    int32_t List;
    int32_t Level;
  };
  const TCase cases[] = {
      {-1, 0, 4, 2},  // not set: the parent's list and level
      {-1, 3, 4, 3},  // own level above 0 under a parent with a list
      {-2, 3, -2, 0}, // no list, whatever the parent has
      {6, 1, 6, 1},   // own list
  };
  for (const TCase& c : cases) {
    // One child serves all the rows, so both values are written each time to replace those of the
    // row before.
    child->SetNumberingListIndex(c.OwnList);
    child->SetNumberingListLevelIndex(c.OwnLevel);
    EXPECT_EQ(child->GetNumberingListIndex(), c.List) << c.OwnList << "/" << c.OwnLevel;
    // A list index of -2 also overrides the level: the child's own level is 3 in that row, yet 0
    // is reported.
    EXPECT_EQ(child->GetListLevelIndex(), c.Level) << c.OwnList << "/" << c.OwnLevel;
  }
  // With neither a parent nor a list of its own, a style reports -1 for the list and 0 for the
  // level.
  EXPECT_EQ(Normal()->GetNumberingListIndex(), -1);
  EXPECT_EQ(Normal()->GetListLevelIndex(), 0);
}

TEST_F(ParagraphStyleTest, AutoUpdateAndNextStyleChangesAreUndoable) {
  TdxParagraphStyle* style = AddParagraphStyle(u"Body", nullptr);
  // Read after the style was added, so that the addition doesn't count as a step below.
  const int32_t steps = History()->Count();
  style->SetAutoUpdate(false);
  style->SetNextParagraphStyle(nullptr);
  EXPECT_EQ(History()->Count(), steps) << "equal values record nothing";

  style->SetAutoUpdate(true);
  style->SetNextParagraphStyle(Normal());
  // CurrentIndex points at the last step applied. The cast shows that the change of next style is
  // stored as an item of its own type, directly in the history and not inside a composite step.
  EXPECT_NE(dynamic_cast<TdxParagraphStyleChangeNextParagraphStylePropertyHistoryItem*>(
                History()->GetItem(History()->CurrentIndex())),
            nullptr);
  // Steps are undone newest first, so the next style goes back before the auto-update flag does.
  History()->Undo();
  EXPECT_EQ(style->NextParagraphStyle(), nullptr);
  History()->Undo();
  EXPECT_FALSE(style->AutoUpdate());
  History()->Redo();
  History()->Redo();
  EXPECT_TRUE(style->AutoUpdate());
  EXPECT_EQ(style->NextParagraphStyle(), Normal());
}

// Both of a style's holders, the character and the paragraph one, and a
// style based on another.
TEST_F(ParagraphStyleTest, PropertyChangesRelayOutTheWholeMainPieceTable) {
  // Each number makes one run, so the main text has runs 0 and 1. The last expectation in the loop
  // relies on that.
  AddTextParagraph({4, 1});
  TdxParagraphStyle* body = AddParagraphStyle(u"Body", nullptr);
  TdxParagraphStyle* quote = AddParagraphStyle(u"Quote", body);
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"bold", [&] { body->CharacterProperties()->SetFontBold(true); }},
      {"left indent", [&] { body->ParagraphProperties()->SetLeftIndent(120); }},
      {"child's italic", [&] { quote->CharacterProperties()->SetFontItalic(true); }},
      {"child's right indent", [&] { quote->ParagraphProperties()->SetRightIndent(60); }},
  };
  for (const auto& [name, change] : changes) {
    // Emptied before each change, so that front and back below both belong to the change just
    // made.
    Model->Changes.clear();
    change();
    ASSERT_FALSE(Model->Changes.empty()) << name;
    EXPECT_EQ(Model->Changes.front().StartRunIndex, 0) << name;
    // One edit reports at least two ranges. The first comes from the property holder and is
    // open-ended, from 0 to MaxInt; the last comes from the style and stops at the last run of the
    // main text, which is 1 here.
    EXPECT_EQ(Model->Changes.front().EndRunIndex, MaxInt) << name << ": the holder's own range";
    EXPECT_EQ(Model->Changes.back().EndRunIndex, 1) << name << ": the style's notification";
  }
}

// ---- Links -----------------------------------------------------------------------

TEST_F(ParagraphStyleTest, LinkedStylesShareCharacterValuesAndOneUndoRevertsBoth) {
  TdxParagraphStyle* paragraph = AddParagraphStyle(u"Title", nullptr);
  // Set before the link exists, so the character style can only get its italic from CreateLink.
  paragraph->CharacterProperties()->SetFontItalic(true);
  TdxCharacterStyle* character = AddCharacterStyle(u"Title Char", nullptr);
  TdxStyleLinkManager* links = Model->StyleLinkManager();
  links->CreateLink(paragraph, character);
  ASSERT_EQ(paragraph->LinkedStyle(), character);
  ASSERT_EQ(character->LinkedStyle(), paragraph);
  EXPECT_TRUE(character->CharacterProperties()->FontItalic()) << "the link copies the values";

  // Read after linking. The link is therefore the step at index steps - 1, which the undo loop
  // further down depends on.
  const int32_t steps = History()->Count();
  // The edit is mirrored to the linked style inside the same history step. Were the mirrored write
  // a step of its own, a single undo would leave the two styles with different values.
  paragraph->CharacterProperties()->SetFontBold(true);
  EXPECT_TRUE(character->CharacterProperties()->FontBold());
  EXPECT_EQ(History()->Count(), steps + 1);
  History()->Undo();
  // The Use flag is checked because undo has to bring back "not set", which a bold value of false
  // wouldn't prove.
  EXPECT_FALSE(paragraph->CharacterProperties()->UseFontBold());
  EXPECT_FALSE(character->CharacterProperties()->UseFontBold());
  History()->Redo();
  EXPECT_TRUE(character->CharacterProperties()->FontBold());

  // Mirroring works in both directions: an edit to the character style reaches the paragraph style
  // too.
  character->CharacterProperties()->SetDoubleFontSize(50);
  EXPECT_EQ(paragraph->CharacterProperties()->DoubleFontSize(), 50);

  // Undoing the link removes it.
  while (History()->CurrentIndex() >= steps)
    History()->Undo();
  // The loop above stops when the link is the last applied step. With steps at 4, for example, it
  // ends at index 3, and this call then undoes the link itself.
  History()->Undo();
  EXPECT_FALSE(paragraph->HasLinkedStyle());
  EXPECT_FALSE(character->HasLinkedStyle());
}

TEST_F(ParagraphStyleTest, LinkingRulesAndErrors) {
  TdxParagraphStyle* paragraph = AddParagraphStyle(u"A", nullptr);
  TdxParagraphStyle* other = AddParagraphStyle(u"B", nullptr);
  TdxCharacterStyle* character = AddCharacterStyle(u"A Char", nullptr);
  TdxStyleLinkManager* links = Model->StyleLinkManager();

  // Removing a link that doesn't exist raises an error. The message gives the style's name and the
  // parameter of the overload that was called, hence the two different texts.
  EXPECT_EQ(RaisedMessage([&] { links->DeleteLink(character); }),
            u"'A Char' is not a valid value for 'CharacterStyle'");
  EXPECT_EQ(RaisedMessage([&] { links->DeleteLink(paragraph); }),
            u"'A' is not a valid value for 'ParagraphStyle'");

  links->CreateLink(paragraph, character);
  // A request to link a style that already has a partner is dropped without an error. Callers
  // can't tell from the call that nothing happened and have to look at LinkedStyle.
  links->CreateLink(other, character);
  EXPECT_EQ(character->LinkedStyle(), paragraph) << "a linked style keeps its partner";
  EXPECT_FALSE(other->HasLinkedStyle());

  // Called for one side, it clears the reference on both.
  links->DeleteLink(character);
  EXPECT_FALSE(paragraph->HasLinkedStyle());
  EXPECT_FALSE(character->HasLinkedStyle());

  // The character style is free again by now, so the error below can only be due to the deleted
  // paragraph style and not to an existing link.
  ParagraphStyles()->Delete(other);
  EXPECT_EQ(InvalidOperationOf([&] { links->CreateLink(other, character); }),
            u"Error: cannot link deleted style");
}

// ---- Built-in heading and table-of-contents styles --------------------------------

TEST_F(ParagraphStyleTest, HeadingStylesAreCreatedLinkedAndFormattedOnce) {
  const int32_t steps = History()->Count();
  const int32_t index = ParagraphStyles()->GetHeadingParagraphStyle(1);
  EXPECT_EQ(ParagraphStyles()->GetHeadingParagraphStyle(1), index);
  EXPECT_EQ(History()->Count(), steps + 1) << "the second call changes nothing";
  // The default style and the new heading. The character collection grows from its three built-in
  // styles to four through the linked partner.
  EXPECT_EQ(ParagraphStyles()->Count(), 2);
  EXPECT_EQ(CharacterStyles()->Count(), 4);

  TdxParagraphStyle* heading = ParagraphStyles()->GetItem(index);
  EXPECT_EQ(heading->StyleName(), u"Heading 1");
  EXPECT_EQ(heading->Parent(), Normal());
  EXPECT_EQ(heading->NextParagraphStyle(), Normal());
  EXPECT_EQ(heading->ParagraphProperties()->OutlineLevel(), 1);
  EXPECT_EQ(heading->ParagraphProperties()->SpacingBefore(), 480);
  // Zero spacing is a value the heading sets itself, so that a spacing in the defaults doesn't
  // show through. Reading 0 alone wouldn't prove that, hence the flag.
  EXPECT_TRUE(heading->ParagraphProperties()->UseSpacingAfter());
  EXPECT_EQ(heading->ParagraphProperties()->SpacingAfter(), 0);
  TdxCharacterProperties* character = heading->CharacterProperties();
  EXPECT_EQ(character->DoubleFontSize(), 28);
  EXPECT_TRUE(character->FontBold());
  EXPECT_FALSE(character->UseFontItalic());
  EXPECT_EQ(character->ForeColor(), 0xFF365F91u);

  TdxCharacterStyle* linked = heading->LinkedStyle();
  ASSERT_NE(linked, nullptr);
  EXPECT_EQ(linked->StyleName(), u"Heading 1 Char");
  EXPECT_EQ(linked->Parent(), CharacterStyles()->DefaultItem());
  EXPECT_TRUE(linked->Hidden());
  // Comparing the indexes covers the whole set of character values at once, where the checks above
  // pick out single ones.
  EXPECT_EQ(linked->CharacterProperties()->Index(), character->Index());

  // Heading, partner and link were made in one step, so one undo takes both styles out again.
  History()->Undo();
  EXPECT_EQ(ParagraphStyles()->Count(), 1);
  EXPECT_EQ(CharacterStyles()->Count(), 3);
}

TEST_F(ParagraphStyleTest, HeadingValuesFollowTheLevel) {
  // UsesSize, Bold and Italic tell whether the style sets the value at all. A level that doesn't
  // set it takes it from its parent, and Size has no meaning when UsesSize is false.
  struct TCase {
    int32_t Level;
    int32_t SpacingBefore;
    bool UsesSize;
    int32_t Size;
    bool Bold;
    bool Italic;
    TdxAlphaColor Color;
  };
  const TCase cases[] = {
      {2, 200, true, 26, true, false, 0xFF4F81BD},
      {4, 200, false, 0, true, true, 0xFF4F81BD},
      {5, 200, false, 0, false, false, 0xFF243F60},
      {9, 200, true, 20, false, true, 0xFF404040},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Level);
    TdxParagraphStyle* style =
        ParagraphStyles()->GetItem(ParagraphStyles()->GetHeadingParagraphStyle(c.Level));
    EXPECT_EQ(style->ParagraphProperties()->OutlineLevel(), c.Level);
    // The sampled levels all have 200 here, against 480 for level 1.
    EXPECT_EQ(style->ParagraphProperties()->SpacingBefore(), c.SpacingBefore);
    TdxCharacterProperties* character = style->CharacterProperties();
    EXPECT_EQ(character->UseDoubleFontSize(), c.UsesSize);
    if (c.UsesSize) {
      EXPECT_EQ(character->DoubleFontSize(), c.Size);
    }
    EXPECT_EQ(character->UseFontBold(), c.Bold);
    EXPECT_EQ(character->UseFontItalic(), c.Italic);
    EXPECT_EQ(character->ForeColor(), c.Color);
  }
  // Beyond level 9 only the outline level and spacing.
  TdxParagraphStyle* deep =
      ParagraphStyles()->GetItem(ParagraphStyles()->GetHeadingParagraphStyle(12));
  // The level isn't capped: 12 is stored as the outline level as it stands, while the colour is
  // left unset.
  EXPECT_EQ(deep->ParagraphProperties()->OutlineLevel(), 12);
  EXPECT_FALSE(deep->CharacterProperties()->UseForeColor());
}

// A deleted heading style found by name would raise "Error: using deleted
// style" on the next read: it is re-added (undoably), not handed back as it is.
TEST_F(ParagraphStyleTest, ADeletedHeadingStyleIsReAddedBeforeItIsHandedBack) {
  const int32_t index = ParagraphStyles()->GetHeadingParagraphStyle(2);
  TdxParagraphStyle* heading = ParagraphStyles()->GetItem(index);
  TdxCharacterStyle* linked = heading->LinkedStyle();
  // Both halves of the linked pair are deleted, so the next request has to bring back two styles,
  // not just the heading.
  ParagraphStyles()->Delete(heading);
  CharacterStyles()->Delete(linked);

  // A deleted style stays in its collection, so it comes back at the index it had before.
  EXPECT_EQ(ParagraphStyles()->GetHeadingParagraphStyle(2), index);
  EXPECT_FALSE(heading->Deleted());
  EXPECT_FALSE(linked->Deleted());
  EXPECT_EQ(heading->GetParagraphProperties(TParagraphOption::UseOutlineLevel),
            heading->ParagraphProperties());
  EXPECT_EQ(ParagraphStyles()->Count(), 2) << "no second style of that name";

  // Bringing back the heading and its partner was a single step; undoing it marks both as deleted
  // again.
  History()->Undo();
  EXPECT_TRUE(heading->Deleted());
  EXPECT_TRUE(linked->Deleted());
}

TEST_F(ParagraphStyleTest, TocStylesAreIndentedByLevel) {
  // GetTocStyle only searches and answers -1 when the style is absent; CreateTocStyle is the call
  // that adds it.
  EXPECT_EQ(ParagraphStyles()->GetTocStyle(3), -1);
  const int32_t index = ParagraphStyles()->CreateTocStyle(3);
  EXPECT_EQ(ParagraphStyles()->GetTocStyle(3), index);
  ParagraphStyles()->GetItem(index)->SetStyleName(u"toc 3");
  EXPECT_EQ(ParagraphStyles()->GetTocStyle(3), index) << "letter case ignored";

  TdxParagraphStyle* toc = ParagraphStyles()->GetItem(index);
  EXPECT_EQ(toc->Parent(), Normal());
  // Level 1 has 0 and level 3 has 442, which fits 221 for each level past the first: (3 - 1) * 221
  // = 442.
  EXPECT_EQ(toc->ParagraphProperties()->LeftIndent(), 442);
  EXPECT_EQ(toc->ParagraphProperties()->SpacingAfter(), 100);
  EXPECT_TRUE(toc->ParagraphProperties()->UseOutlineLevel());
  EXPECT_EQ(toc->ParagraphProperties()->OutlineLevel(), 0);
  EXPECT_EQ(ParagraphStyles()
                ->GetItem(ParagraphStyles()->CreateTocStyle(1))
                ->ParagraphProperties()
                ->LeftIndent(),
            0);
  // MinInt is the one value for which level - 1 overflows, so it has to be refused before any such
  // arithmetic.
  EXPECT_EQ(RaisedMessage([&] { ParagraphStyles()->CreateTocStyle(MinInt); }),
            u"'-2147483648' is not a valid value for 'ALevel'");
}

// ---- Copying between models --------------------------------------------------------

struct StyleCopyTest : ParagraphStyleTest {
  // The model copied into, with its own history and defaults; the fixture's Model is the source.
  // GoogleTest builds a new fixture object for each test, so no styles carry over.
  std::unique_ptr<TStyleTestModel> Target = Construct<TStyleTestModel>();

  TdxParagraphStyleCollection* TargetParagraphStyles() const { return Target->ParagraphStyles(); }
};

TEST_F(StyleCopyTest, CopyingAParagraphStyleCopiesItsAncestryAndNextStyle) {
  TdxParagraphStyle* root = AddParagraphStyle(u"Root", nullptr);
  root->ParagraphProperties()->SetRightIndent(40);
  TdxParagraphStyle* style = AddParagraphStyle(u"Body", root);
  style->ParagraphProperties()->SetLeftIndent(100);
  style->CharacterProperties()->SetFontBold(true);
  style->SetAutoUpdate(true);
  // The style is its own successor. Copy has to turn that into a reference to the new style,
  // without following it round endlessly and without pointing back into the source model.
  style->SetNextParagraphStyle(style);
  style->CreateFrameProperties();
  style->FrameProperties()->SetWidth(900);
  // Only the level is set, not the list. The copy has to keep the two apart: level 3, with the
  // list still at -1.
  style->SetNumberingListLevelIndex(3);
  const int32_t targetSteps = Target->History()->Count();

  const int32_t index = style->Copy(Target.get());
  // The target's default style, then Root and Body. The parent was copied although only Body was
  // asked for.
  ASSERT_EQ(TargetParagraphStyles()->Count(), 3);
  TdxParagraphStyle* copy = TargetParagraphStyles()->GetItem(index);
  EXPECT_EQ(copy->StyleName(), u"Body");
  EXPECT_EQ(copy->Parent()->StyleName(), u"Root");
  EXPECT_EQ(copy->Parent()->ParagraphProperties()->RightIndent(), 40);
  EXPECT_EQ(copy->NextParagraphStyle(), copy);
  EXPECT_TRUE(copy->AutoUpdate());
  EXPECT_EQ(copy->ParagraphProperties()->LeftIndent(), 100);
  EXPECT_TRUE(copy->CharacterProperties()->FontBold());
  ASSERT_NE(copy->FrameProperties(), nullptr);
  EXPECT_EQ(copy->FrameProperties()->Width(), 900);
  EXPECT_EQ(copy->GetOwnListLevelIndex(), 3);
  EXPECT_EQ(copy->GetOwnNumberingListIndex(), -1);
  EXPECT_EQ(Target->History()->Count(), targetSteps + 1) << "one undo step in the target";

  // A style of that name answers at once, with nothing copied.
  style->ParagraphProperties()->SetLeftIndent(5);
  // The source's indent is now 5. The copy still showing 100 proves that the second call only
  // looked up the name and didn't update the style it found.
  EXPECT_EQ(style->Copy(Target.get()), index);
  EXPECT_EQ(copy->ParagraphProperties()->LeftIndent(), 100);
  EXPECT_EQ(Target->History()->Count(), targetSteps + 1);

  Target->History()->Undo();
  EXPECT_EQ(TargetParagraphStyles()->Count(), 1);
}

TEST_F(StyleCopyTest, CopyToMakesTheStyleLookTheSameOnTopOfTheTargetDefaults) {
  TdxParagraphStyle* style = AddParagraphStyle(u"Body", nullptr);
  style->ParagraphProperties()->SetLeftIndent(100);
  // Both target defaults are made to differ from the source's, which are a size of 22 and a right
  // indent of 0. With equal defaults, CopyTo and Copy would give the same result here.
  Target->DefaultCharacterProperties()->SetDoubleFontSize(30);
  Target->DefaultParagraphProperties()->SetRightIndent(70);

  // Belongs to the target model but to none of its collections, so CopyTo is tested without adding
  // a style.
  TdxParagraphStyle copy(Target.get(), nullptr);
  style->CopyTo(&copy);
  // The source never set a size; 22 is what it showed through its own defaults. The copy has to
  // carry that value itself, or the target's 30 would show.
  EXPECT_EQ(copy.GetMergedWithDefaultCharacterProperties()->Info()->DoubleFontSize(), 22);
  EXPECT_EQ(copy.GetMergedWithDefaultParagraphProperties()->Info()->RightIndent(), 0);
  EXPECT_EQ(copy.GetMergedWithDefaultParagraphProperties()->Info()->LeftIndent(), 100);

  // Copy keeps the source's own values exactly instead.
  TdxParagraphStyle* added = TargetParagraphStyles()->GetItem(style->Copy(Target.get()));
  EXPECT_FALSE(added->CharacterProperties()->UseDoubleFontSize());
  EXPECT_EQ(added->GetMergedWithDefaultCharacterProperties()->Info()->DoubleFontSize(), 30);
}

// A deleted style of the same name in the target would raise "Error: using
// deleted style" on the next read: it is re-added first.
TEST_F(StyleCopyTest, CopyReAddsADeletedStyleOfTheSameName) {
  TdxParagraphStyle* style = AddParagraphStyle(u"Body", nullptr);
  // Same name as the source style but a separate object, added to the target and then deleted.
  TdxParagraphStyle* existing = TargetParagraphStyles()->GetItem(TargetParagraphStyles()->Add(
      std::make_unique<TdxParagraphStyle>(Target.get(), nullptr, u"Body")));
  TargetParagraphStyles()->Delete(existing);

  const int32_t index = style->Copy(Target.get());
  EXPECT_EQ(TargetParagraphStyles()->GetItem(index), existing);
  EXPECT_FALSE(existing->Deleted());
  // This read raises an error on a deleted style, so it passes only if the style was really
  // brought back.
  EXPECT_EQ(InvalidOperationOf([&] { existing->GetMergedFrameProperties(); }), u"<nothing raised>");
  Target->History()->Undo();
  EXPECT_TRUE(existing->Deleted());
}

TEST_F(StyleCopyTest, CopyingACharacterStyleKeepsItsLookAndReAddsDeletedNames) {
  TdxCharacterStyle* parent = AddCharacterStyle(u"Strong", nullptr);
  parent->CharacterProperties()->SetFontItalic(true);
  TdxCharacterStyle* style = AddCharacterStyle(u"Accent", parent);
  style->CharacterProperties()->SetFontBold(true);
  // The source shows 22 from its own defaults. The differing 30 makes it visible whether Copy
  // compensates for it.
  Target->DefaultCharacterProperties()->SetDoubleFontSize(30);
  TdxCharacterStyleCollection* targetStyles = Target->CharacterStyles();

  const int32_t index = style->Copy(Target.get());
  TdxCharacterStyle* copy = targetStyles->GetItem(index);
  EXPECT_EQ(copy->StyleName(), u"Accent");
  ASSERT_NE(copy->Parent(), nullptr);
  EXPECT_EQ(copy->Parent()->StyleName(), u"Strong");
  auto merged = copy->GetMergedWithDefaultCharacterProperties();
  EXPECT_TRUE(merged->Info()->FontBold());
  EXPECT_TRUE(merged->Info()->FontItalic());
  // Unlike a paragraph style, which keeps exactly its own values in Copy, a character style is
  // adjusted to the target's defaults: the merged size stays 22 and doesn't become 30.
  EXPECT_EQ(merged->Info()->DoubleFontSize(), 22) << "adjusted to the source's look";

  targetStyles->Delete(copy);
  EXPECT_EQ(style->Copy(Target.get()), index);
  EXPECT_FALSE(copy->Deleted());
  // The built-in names map onto the target's own built-in styles.
  EXPECT_EQ(CharacterStyles()->GetItem(2)->Copy(Target.get()), 2);
}

} // namespace
} // namespace zendrel::test
