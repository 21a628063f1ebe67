/*
 * Covers what paragraph and character styles have in common: names and ids, lookup by name,
 * parents, and adding and deleting within a collection. The tests act through the collection or
 * the style and then check three things together: the styles themselves, the number of history
 * steps, and the notifications the test model records. Deleting marks a style and leaves it at its
 * index, whereas undoing an addition takes it out, and many of the expected indexes and counts
 * rest on that difference. The long randomized test compares name lookup with a simple parallel
 * record of who bears which name.
 */
#include "engine/formatting/StyleBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/formatting/StyleTestSupport.h"

namespace zendrel::test {
namespace {

using TAction = TdxDocumentModelChangeAction;

const String CircularParentMessage =
    u"Error: invalid parent style assignment caused circular reference";
const String DeletedStyleMessage = u"Error: using deleted style";

struct StyleBaseTest : StyleTestBase {
  // Counts the change events of the paragraph collection only; the character collection has no
  // handler here.
  int CollectionChanges = 0;

  StyleBaseTest() {
    // The base class has built the model by now, so the built-in style isn't counted and the first
    // addition in a test gives 1.
    ParagraphStyles()->OnCollectionChanged().Add(
        [this](void*, TdxEventArgs&) { ++CollectionChanges; });
  }
};

// ---- Built-in styles -------------------------------------------------------------

TEST_F(StyleBaseTest, NewDocumentHasTheBuiltInStyles) {
  ASSERT_EQ(ParagraphStyles()->Count(), 1);
  EXPECT_EQ(ParagraphStyles()->DefaultItem()->StyleName(), u"Normal");
  EXPECT_EQ(ParagraphStyles()->DefaultItem()->Parent(), nullptr);

  ASSERT_EQ(CharacterStyles()->Count(), 3);
  TdxCharacterStyle* defaultFont = CharacterStyles()->GetItem(0);
  TdxCharacterStyle* lineNumber = CharacterStyles()->GetItem(1);
  TdxCharacterStyle* hyperlink = CharacterStyles()->GetItem(2);
  EXPECT_EQ(defaultFont->StyleName(), u"Default Paragraph Font");
  EXPECT_TRUE(defaultFont->Semihidden());
  EXPECT_EQ(lineNumber->StyleName(), u"Line Number");
  // Line Number is based on the default font style, while Hyperlink has no parent and stands on
  // its own values.
  EXPECT_EQ(lineNumber->Parent(), defaultFont);
  EXPECT_TRUE(lineNumber->Semihidden());
  EXPECT_EQ(hyperlink->StyleName(), u"Hyperlink");
  EXPECT_EQ(hyperlink->Parent(), nullptr);
  EXPECT_EQ(hyperlink->CharacterProperties()->ForeColor(), 0xFF0000FFu);
  EXPECT_EQ(hyperlink->CharacterProperties()->FontUnderlineType(),
            TdxRichEditUnderlineType::Single);
  EXPECT_TRUE(hyperlink->CharacterProperties()->UseForeColor());

  // Built without history, and the default style cannot be deleted.
  EXPECT_EQ(History()->Count(), 0);
  EXPECT_FALSE(ParagraphStyles()->StyleDeletable(ParagraphStyles()->DefaultItem()));
  EXPECT_TRUE(CharacterStyles()->StyleDeletable(hyperlink));
}

// ---- Name and identity -----------------------------------------------------------

TEST_F(StyleBaseTest, RenamingIsUndoableAndKeepsTheIdentity) {
  TdxParagraphStyle* style = AddParagraphStyle(u"Quote", nullptr);
  // Kept as a copy, so that the comparison after the rename is with the earlier value.
  const Guid id = style->Id();
  const int32_t steps = History()->Count();

  style->SetStyleName(u"Quote");
  EXPECT_EQ(History()->Count(), steps) << "the same name records nothing";

  style->SetStyleName(u"quote");
  EXPECT_EQ(style->StyleName(), u"quote") << "letter case counts";
  EXPECT_EQ(style->LocalizedStyleName(), u"quote");
  EXPECT_EQ(style->Id(), id);
  EXPECT_EQ(ParagraphStyles()->GetStyleById(id), style);

  History()->Undo();
  EXPECT_EQ(style->StyleName(), u"Quote");
  EXPECT_EQ(style->LocalizedStyleName(), u"Quote");
  History()->Redo();
  EXPECT_EQ(style->StyleName(), u"quote");
}

TEST_F(StyleBaseTest, NewStylesGetDistinctIds) {
  TdxParagraphStyle* a = AddParagraphStyle(u"A", nullptr);
  TdxParagraphStyle* b = AddParagraphStyle(u"B", nullptr);
  EXPECT_FALSE(a->Id() == b->Id());
  // The default style is at 0 and A at 1, so B is at 2.
  EXPECT_EQ(ParagraphStyles()->GetStyleIndexById(b->Id()), 2);
  EXPECT_EQ(ParagraphStyles()->GetStyleIndexById(Guid{}), -1);
}

TEST_F(StyleBaseTest, NameLookupIgnoresOnlyTheCaseOfAsciiLetters) {
  AddParagraphStyle(u"Heading \u00C9", nullptr);
  struct TCase {
    const char16_t* Name;
    bool IgnoreCase;
    int32_t Expected;
  };
  const TCase cases[] = {
      {u"Heading \u00C9", false, 1}, {u"heading \u00C9", false, -1}, {u"HEADING \u00C9", true, 1},
      {u"heading \u00E9", true, -1}, {u"Heading", true, -1},         {u"normal", true, 0},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ParagraphStyles()->GetStyleIndexByName(c.Name, c.IgnoreCase), c.Expected)
        << static_cast<int>(c.IgnoreCase);
  // Without the second argument the lookup is exact, so "normal" doesn't find "Normal".
  EXPECT_EQ(ParagraphStyles()->GetStyleByName(u"normal"), nullptr);
}

TEST_F(StyleBaseTest, LookupsFollowRenamingUndoAndRemoval) {
  TdxParagraphStyle* first = AddParagraphStyle(u"Twin", nullptr);
  TdxParagraphStyle* second = AddParagraphStyle(u"Twin", nullptr);
  TdxParagraphStyleCollection& styles = *ParagraphStyles();
  // Runs each lookup both exactly and ignoring case, since the two have to agree whenever the name
  // is spelled as stored.
  auto expectIndexes = [&](const char* AStep, std::vector<std::pair<String, int32_t>> ANames) {
    for (const auto& [name, index] : ANames) {
      EXPECT_EQ(styles.GetStyleIndexByName(name), index) << AStep;
      EXPECT_EQ(styles.GetStyleIndexByName(name, true), index) << AStep;
    }
  };
  expectIndexes("two styles of one name: the first", {{u"Twin", 1}});

  // The lower index gives up the name, so the search has to move on to the second bearer at 2.
  // Simply dropping the entry for "Twin" would lose that style.
  first->SetStyleName(u"Single");
  expectIndexes("renamed", {{u"Twin", 2}, {u"Single", 1}});
  EXPECT_EQ(styles.GetStyleIndexByName(u"SINGLE"), -1);
  EXPECT_EQ(styles.GetStyleIndexByName(u"SINGLE", true), 1);

  // The style at 1 gets its name back and has to take precedence again over the one at 2.
  History()->Undo();
  expectIndexes("rename undone", {{u"Twin", 1}, {u"Single", -1}});
  History()->Undo();
  expectIndexes("second addition undone", {{u"Twin", 1}});
  EXPECT_EQ(styles.IndexOf(second), -1);
  History()->Undo();
  expectIndexes("first addition undone", {{u"Twin", -1}, {u"Normal", 0}});
  EXPECT_EQ(styles.IndexOf(first), -1);

  // Two redos repeat the two additions; the rename was the third step and stays undone, so both
  // styles are called "Twin" again.
  History()->Redo();
  History()->Redo();
  expectIndexes("both redone", {{u"Twin", 1}});
  EXPECT_EQ(styles.IndexOf(first), 1);
  EXPECT_EQ(styles.IndexOf(second), 2);

  // Deleting doesn't remove the style, so the name still leads to index 1 and not on to the second
  // bearer at 2. Callers that need a usable style have to check Deleted.
  styles.Delete(first);
  expectIndexes("a deleted style is still found", {{u"Twin", 1}});
}

// Thousands of styles over a few hundred names (so most names are shared),
// renamed at random, then their additions undone newest first: after every
// few steps each name is found at the lowest index that bears it, as a
// plain list of the names says, exactly and ignoring case.
TEST_F(StyleBaseTest, LookupsAmongThousandsOfRenamedStylesFindTheFirstThatBearsTheName) {
  TdxParagraphStyleCollection& styles = *ParagraphStyles();
  std::vector<String> pool;
  // 7919 and 1000 have no common factor, so the 300 names are all different: 0, 919, 838 and so
  // on.
  for (int i = 0; i < 300; ++i)
    pool.push_back(u"Name " + IntToStr(i * 7919 % 1000));
  // The expected state, kept twice: here the indexes for each name, sorted so that the first is
  // the lowest, and in names the current name for each index.
  std::map<String, std::set<int32_t>> bearers;
  std::vector<String> names;
  for (int32_t i = 0; i < styles.Count(); ++i) {
    names.push_back(styles[i]->StyleName());
    bearers[names.back()].insert(i);
  }
  const auto check = [&](const char* AStep) {
    for (const String& name : pool) {
      const auto found = bearers.find(name);
      // A name may have an entry with an empty set once its last bearer was renamed or taken out;
      // that counts as not found, just like a missing entry.
      const int32_t expected =
          found == bearers.end() || found->second.empty() ? -1 : *found->second.begin();
      ASSERT_EQ(styles.GetStyleIndexByName(name), expected) << AStep;
    }
  };
  // The seed is fixed, and the standard defines the generator's output, so a failing run can be
  // repeated exactly.
  std::mt19937 random(104);
  const size_t builtIn = names.size();
  for (int i = 0; i < 2500; ++i) {
    const String& name = pool[random() % pool.size()];
    AddParagraphStyle(name, nullptr);
    names.push_back(name);
    bearers[name].insert(static_cast<int32_t>(names.size() - 1));
    // A check looks up all 300 names, so it runs on every 97th step only.
    if (i % 97 == 0)
      check("adding");
  }
  for (int i = 0; i < 3000; ++i) {
    // Picks from the added styles only; the built-in ones at the front keep their names.
    const auto index = static_cast<int32_t>(builtIn + random() % (names.size() - builtIn));
    const String& name = pool[random() % pool.size()];
    // Erasing comes before inserting because the new name may equal the old one. The other way
    // round, the index would be dropped from the set although the style still bears the name.
    bearers[names[static_cast<size_t>(index)]].erase(index);
    // Leaves no step in the history. The undo loop below relies on this, as each Undo there has to
    // take out one addition and not revert a rename.
    styles[index]->SetStyleNameCore(name);
    names[static_cast<size_t>(index)] = name;
    bearers[name].insert(index);
    if (i % 97 == 0)
      check("renaming");
  }
  // The first lookup in this test that ignores case, so its answer has to reflect all the
  // additions and renames made before it.
  EXPECT_EQ(styles.GetStyleIndexByName(pool[5], true), *bearers[pool[5]].begin());
  for (int i = 0; i < 1200; ++i) {
    History()->Undo();
    // Undo takes out the newest addition, which is the style with the highest index, so the record
    // is shortened at its end.
    bearers[names.back()].erase(static_cast<int32_t>(names.size() - 1));
    names.pop_back();
    if (i % 97 == 0)
      check("undoing the additions");
  }
  ASSERT_EQ(static_cast<size_t>(styles.Count()), names.size());
  check("at the end");
  for (const String& name : pool) {
    const auto& indexes = bearers[name];
    // The names in the pool differ in their numbers, so no two become equal in capitals and the
    // record of one name gives the expected index.
    String upper = name;
    for (Char& ch : upper)
      if (ch >= u'a' && ch <= u'z')
        ch = static_cast<Char>(ch - u'a' + u'A');
    EXPECT_EQ(styles.GetStyleIndexByName(upper, true), indexes.empty() ? -1 : *indexes.begin());
  }
}

// The first lookup that ignores case comes after names were added and
// changed (and names that differ only in case share its entry); the later
// changes keep it in step.
TEST_F(StyleBaseTest, ALookupIgnoringCaseSeesTheChangesMadeBeforeIt) {
  // Three spellings of one name at indexes 1, 2 and 3. They're separate names for an exact lookup
  // and one name when case is ignored.
  TdxParagraphStyle* first = AddParagraphStyle(u"Twin", nullptr);
  TdxParagraphStyle* second = AddParagraphStyle(u"twin", nullptr);
  AddParagraphStyle(u"TWIN", nullptr);
  first->SetStyleName(u"Single");
  TdxParagraphStyleCollection& styles = *ParagraphStyles();
  // No style is spelled exactly like this after the rename, yet the same name ignoring case is
  // found at 2 just below.
  EXPECT_EQ(styles.GetStyleIndexByName(u"Twin"), -1);
  struct TCase {
    const char16_t* Name;
    int32_t Expected;
  };
  const auto expectIgnoringCase = [&](const char* AStep, std::vector<TCase> ACases) {
    for (const TCase& c : ACases)
      EXPECT_EQ(styles.GetStyleIndexByName(c.Name, true), c.Expected)
          << AStep << ", expected " << c.Expected;
  };
  expectIgnoringCase("the first lookup", {{u"tWIN", 2}, {u"sINGLE", 1}, {u"Normal", 0}});
  // Takes the name away from index 2, leaving only "TWIN" at 3.
  second->SetStyleName(u"Other");
  expectIgnoringCase("renamed after it", {{u"twin", 3}, {u"OTHER", 2}, {u"Single", 1}});
  History()->Undo();
  expectIgnoringCase("that rename undone", {{u"Twin", 2}, {u"other", -1}});
  History()->Undo();
  expectIgnoringCase("the first rename undone", {{u"twin", 1}, {u"single", -1}});
  // Takes out the bearer with the highest index; the one at 1 still has to be found.
  History()->Undo();
  expectIgnoringCase("the last addition undone", {{u"TWIN", 1}});
}

// ---- Parent ----------------------------------------------------------------------

TEST_F(StyleBaseTest, CircularParentsAreRefusedExceptWhileContentIsSet) {
  TdxParagraphStyle* root = AddParagraphStyle(u"Root", nullptr);
  TdxParagraphStyle* child = AddParagraphStyle(u"Child", root);
  TdxParagraphStyle* grandchild = AddParagraphStyle(u"Grandchild", child);
  const int32_t steps = History()->Count();

  // The style itself, its child and its grandchild: a loop of one, two and three styles. The check
  // therefore has to follow the whole chain of parents and not just the first.
  for (TdxParagraphStyle* parent : {root, child, grandchild}) {
    EXPECT_EQ(InvalidOperationOf([&] { root->SetParent(parent); }), CircularParentMessage);
    EXPECT_EQ(root->Parent(), nullptr);
  }
  // The refusal comes before anything is recorded, so a failed assignment leaves no empty undo
  // step.
  EXPECT_EQ(History()->Count(), steps);

  Model->BeginUpdate();
  Model->SetSetContentMode(true);
  EXPECT_EQ(InvalidOperationOf([&] { root->SetParent(grandchild); }), u"<nothing raised>");
  Model->EndUpdate();
  EXPECT_EQ(root->Parent(), nullptr) << "ignored while loading: the old parent stays";

  // A style of the wrong kind is refused with an error that names it, and the parent stays as it
  // was.
  EXPECT_EQ(RaisedMessage([&] { root->SetParent(CharacterStyles()->DefaultItem()); }),
            u"'Default Paragraph Font' is not a valid value for 'Parent'");
  EXPECT_EQ(root->Parent(), nullptr);

  grandchild->SetParent(root);
  EXPECT_EQ(grandchild->Parent(), root);
  grandchild->SetParent(nullptr);
  EXPECT_EQ(grandchild->Parent(), nullptr);
  // Two undos, one for each assignment: from no parent back to Root, then back to Child.
  History()->Undo();
  History()->Undo();
  EXPECT_EQ(grandchild->Parent(), child);
}

TEST_F(StyleBaseTest, AParentChangeRelaysOutTheWholeMainPieceTable) {
  AddTextParagraph({3, 2, 1});
  TdxParagraphStyle* a = AddParagraphStyle(u"A", nullptr);
  TdxParagraphStyle* b = AddParagraphStyle(u"B", nullptr);
  // The set-up above sends notifications of its own, so the records are emptied to leave only
  // those of SetParent.
  Model->ChangeActions.clear();
  Model->Changes.clear();
  const int resets = Model->ResetCachesCount;

  b->SetParent(a);
  EXPECT_EQ(Model->ResetCachesCount, resets + 1);
  ASSERT_EQ(Model->ChangeActions.size(), 1u);
  EXPECT_EQ(Model->ChangeActions[0],
            TdxDocumentModelChangeActions({TAction::Redraw, TAction::ResetPrimaryLayout,
                                           TAction::ResetSecondaryLayout,
                                           TAction::ResetSelectionLayout, TAction::ResetRuler}));
  EXPECT_EQ(Model->Changes[0].StartRunIndex, 0);
  // Three runs were added, so the last run is 2. This range ends at the real last run and not at
  // MaxInt.
  EXPECT_EQ(Model->Changes[0].EndRunIndex, 2);
}

TEST_F(StyleBaseTest, AStyleBatchNotifiesOnceAtItsEnd) {
  AddTextParagraph({2, 1});
  TdxParagraphStyle* a = AddParagraphStyle(u"A", nullptr);
  TdxParagraphStyle* b = AddParagraphStyle(u"B", nullptr);
  const int resets = Model->ResetCachesCount;
  const int32_t steps = History()->Count();

  // While the batch is open, changes to the parent and to both property holders are gathered. The
  // matching EndUpdate sends the notification and closes the single history step, so each
  // BeginUpdate needs its EndUpdate.
  b->BeginUpdate();
  b->SetParent(a);
  b->ParagraphProperties()->SetLeftIndent(100);
  b->CharacterProperties()->SetFontBold(true);
  EXPECT_EQ(Model->ResetCachesCount, resets);
  b->EndUpdate();

  EXPECT_EQ(Model->ResetCachesCount, resets + 1);
  EXPECT_EQ(History()->Count(), steps + 1) << "one undo step";
  History()->Undo();
  EXPECT_EQ(b->Parent(), nullptr);
  EXPECT_FALSE(b->ParagraphProperties()->UseLeftIndent());
  EXPECT_FALSE(b->CharacterProperties()->UseFontBold());
}

TEST_F(StyleBaseTest, TheTopologicalComparerRelatesParentsAndChildren) {
  TdxParagraphStyle* root = AddParagraphStyle(u"Root", nullptr);
  TdxParagraphStyle* child = AddParagraphStyle(u"Child", root);
  TdxParagraphStyle* grandchild = AddParagraphStyle(u"Grandchild", child);
  using TComparer = TdxStyleTopologicalComparer<TdxParagraphStyle>;
  EXPECT_EQ(TComparer::Compare(child, root), 1);
  EXPECT_EQ(TComparer::Compare(root, child), -1);
  // A result of 0 doesn't mean equal rank. Root comes before Child and Child before Grandchild,
  // yet Root and Grandchild compare as 0, so this isn't an ordering that std::sort could use.
  EXPECT_EQ(TComparer::Compare(grandchild, root), 0) << "only direct parents";
  EXPECT_EQ(TComparer::Compare(root, root), 0);
  EXPECT_EQ(TComparer::Compare(root, nullptr), 0);
}

// ---- Adding ----------------------------------------------------------------------

TEST_F(StyleBaseTest, UndoingAnAdditionTakesTheStyleOutAndRedoPutsTheSameObjectBack) {
  TdxParagraphStyle* style = AddParagraphStyle(u"Note", nullptr);
  EXPECT_EQ(ParagraphStyles()->Count(), 2);
  EXPECT_EQ(CollectionChanges, 1);

  History()->Undo();
  EXPECT_EQ(ParagraphStyles()->Count(), 1);
  // Taking the style out raises the event as well, so listeners learn of an undone addition.
  EXPECT_EQ(CollectionChanges, 2);
  History()->Redo();
  ASSERT_EQ(ParagraphStyles()->Count(), 2);
  // Redo returns the same object, so pointers to the style remain usable across undo and redo.
  EXPECT_EQ(ParagraphStyles()->GetItem(1), style);

  // Undone and discarded by a new step: the history frees the style (the
  // sanitizer run reports a leak or a double free otherwise).
  History()->Undo();
  AddParagraphStyle(u"Other", nullptr);
  EXPECT_EQ(ParagraphStyles()->GetItem(1)->StyleName(), u"Other");
}

TEST_F(StyleBaseTest, AddingAStyleWithADeletedParentReAddsTheParentFirst) {
  TdxParagraphStyle* parent = AddParagraphStyle(u"Parent", nullptr);
  ParagraphStyles()->Delete(parent);
  ASSERT_TRUE(parent->Deleted());
  const int32_t steps = History()->Count();

  const int32_t index =
      ParagraphStyles()->Add(std::make_unique<TdxParagraphStyle>(Model.get(), parent, u"Child"));
  // The deleted parent still holds index 1, so the child goes to 2.
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(parent->Deleted());
  EXPECT_EQ(History()->Count(), steps + 1) << "one undo step";

  History()->Undo();
  // The default style and the parent. Undo takes the child out, but the parent only becomes
  // deleted again.
  EXPECT_EQ(ParagraphStyles()->Count(), 2);
  EXPECT_TRUE(parent->Deleted());
}

TEST_F(StyleBaseTest, AddingRefusesAParentThatBelongsToNoCollection) {
  // Has the right model but was never added, so a child based on it would have a parent outside
  // the collection.
  TdxParagraphStyle orphan(Model.get(), nullptr, u"Orphan");
  EXPECT_EQ(RaisedMessage([&] {
              ParagraphStyles()->Add(
                  std::make_unique<TdxParagraphStyle>(Model.get(), &orphan, u"Child"));
            }),
            u"'Orphan' is not a valid value for 'Parent'");
  EXPECT_EQ(ParagraphStyles()->Count(), 1);
  // The overload that takes a plain pointer is for bringing back a style the collection already
  // holds; it refuses an outsider.
  EXPECT_EQ(RaisedMessage([&] { ParagraphStyles()->Add(&orphan); }),
            u"'Orphan' is not a valid value for 'AItem'");
}

// ---- Deleting --------------------------------------------------------------------

TEST_F(StyleBaseTest, DeletingMergesChildrenMovesUsersAndOneUndoRestoresAll) {
  AddTextParagraph({2, 1});
  TdxParagraphStyle* root = AddParagraphStyle(u"Root", nullptr);
  root->ParagraphProperties()->SetSpacingBefore(50);
  TdxParagraphStyle* middle = AddParagraphStyle(u"Middle", root);
  middle->ParagraphProperties()->SetLeftIndent(200);
  middle->ParagraphProperties()->SetSpacingBefore(60);
  middle->CharacterProperties()->SetFontBold(true);
  TdxParagraphStyle* child = AddParagraphStyle(u"Child", middle);
  child->ParagraphProperties()->SetLeftIndent(10);
  TdxParagraphStyle* follower = AddParagraphStyle(u"Follower", nullptr);
  follower->SetNextParagraphStyle(middle);
  const int32_t middleIndex = ParagraphStyles()->IndexOf(middle);
  const int32_t childIndex = ParagraphStyles()->IndexOf(child);
  // The style index each of four paragraphs uses: Middle, the default, Middle and Child. Only the
  // first and third should change.
  Model->ParagraphUsers = {middleIndex, 0, middleIndex, childIndex};
  // Remembered to show after the undo that Child has exactly its earlier paragraph values, with
  // nothing left from the merge.
  const int32_t childParagraphIndex = child->ParagraphProperties()->Index();
  const int32_t steps = History()->Count();
  CollectionChanges = 0;

  ParagraphStyles()->Delete(middle);

  EXPECT_TRUE(middle->Deleted());
  // Keeping its place means that the indexes of the styles behind it don't shift.
  EXPECT_EQ(ParagraphStyles()->IndexOf(middle), middleIndex) << "stays in its collection";
  EXPECT_EQ(CollectionChanges, 1);
  EXPECT_EQ(child->Parent(), root);
  // The child's own values win; the deleted parent's fill the rest.
  EXPECT_EQ(child->ParagraphProperties()->LeftIndent(), 10);
  EXPECT_EQ(child->ParagraphProperties()->SpacingBefore(), 60);
  EXPECT_FALSE(child->CharacterProperties()->UseFontBold()) << "character values are not merged";
  // Users of the deleted style move to the default style at 0, not to its parent Root.
  EXPECT_EQ(Model->ParagraphUsers, (std::vector<int32_t>{0, 0, 0, childIndex}));
  EXPECT_EQ(follower->NextParagraphStyle(), nullptr);
  // The main text is visited once and no other piece table is.
  EXPECT_EQ(Model->TestParagraphStyles()->VisitedPieceTables,
            std::vector<TdxCustomPieceTable*>{Model->MainPieceTable()});
  // Reading merged or inherited values of a deleted style raises an error, so references to it
  // have to be replaced first.
  EXPECT_EQ(InvalidOperationOf([&] {
              middle->GetParagraphProperties(
                  TdxRichEditUsedParagraphFormattingOption::UseLeftIndent);
            }),
            DeletedStyleMessage);
  EXPECT_EQ(InvalidOperationOf([&] { middle->GetMergedFrameProperties(); }), DeletedStyleMessage);
  ASSERT_EQ(History()->Count(), steps + 1) << "one undo step";

  History()->Undo();
  EXPECT_FALSE(middle->Deleted());
  EXPECT_EQ(child->Parent(), middle);
  EXPECT_EQ(child->ParagraphProperties()->Index(), childParagraphIndex);
  EXPECT_EQ(Model->ParagraphUsers, (std::vector<int32_t>{middleIndex, 0, middleIndex, childIndex}));
  EXPECT_EQ(follower->NextParagraphStyle(), middle);
  EXPECT_EQ(CollectionChanges, 1) << "clearing Deleted on undo raises nothing";

  // Redo has to repeat the new parent, the merged values and the moved paragraphs, not just the
  // deleted mark.
  History()->Redo();
  EXPECT_TRUE(middle->Deleted());
  EXPECT_EQ(child->Parent(), root);
  EXPECT_EQ(child->ParagraphProperties()->SpacingBefore(), 60);
  EXPECT_EQ(Model->ParagraphUsers, (std::vector<int32_t>{0, 0, 0, childIndex}));
}

TEST_F(StyleBaseTest, DeletingACharacterStyleMovesItsRunsToTheDefaultStyle) {
  AddTextParagraph({2, 3, 1});
  TdxCharacterStyle* parent = AddCharacterStyle(u"Strong", nullptr);
  parent->CharacterProperties()->SetFontItalic(true);
  TdxCharacterStyle* style = AddCharacterStyle(u"Emphasis", parent);
  style->CharacterProperties()->SetFontBold(true);
  TdxCharacterStyle* child = AddCharacterStyle(u"Child", style);
  const int32_t index = CharacterStyles()->IndexOf(style);
  Run(0)->SetCharacterStyleIndex(index);
  Run(2)->SetCharacterStyleIndex(index);
  // Index 2 is the built-in Hyperlink style. This run shows that users of other styles are left
  // alone.
  Run(1)->SetCharacterStyleIndex(2);
  const int32_t steps = History()->Count();

  CharacterStyles()->Delete(style);
  EXPECT_EQ(Run(0)->CharacterStyleIndex(), 0);
  EXPECT_EQ(Run(1)->CharacterStyleIndex(), 2);
  EXPECT_EQ(Run(2)->CharacterStyleIndex(), 0);
  EXPECT_EQ(child->Parent(), parent);
  // Child had no values of its own, so bold now comes from the deleted style and is stored in
  // Child. Italic was set on Strong and still arrives through the new parent.
  EXPECT_TRUE(child->CharacterProperties()->UseFontBold()) << "character styles merge";
  EXPECT_TRUE(child->GetMergedCharacterProperties()->Info()->FontItalic());
  ASSERT_EQ(History()->Count(), steps + 1);

  History()->Undo();
  EXPECT_EQ(Run(0)->CharacterStyleIndex(), index);
  EXPECT_EQ(Run(2)->CharacterStyleIndex(), index);
  EXPECT_EQ(child->Parent(), style);
  EXPECT_FALSE(child->CharacterProperties()->UseFontBold());
}

TEST_F(StyleBaseTest, ReAddingADeletedStyleLeavesItsChildrenDetached) {
  TdxParagraphStyle* style = AddParagraphStyle(u"Style", nullptr);
  TdxParagraphStyle* child = AddParagraphStyle(u"Child", style);
  ParagraphStyles()->Delete(style);
  CollectionChanges = 0;

  // Nothing is appended: the style returns at its old index 1.
  EXPECT_EQ(ParagraphStyles()->Add(style), 1);
  EXPECT_FALSE(style->Deleted());
  // Deleting had moved the child to the deleted style's own parent, which is none here. Adding the
  // style again doesn't reverse that; only undoing the deletion would.
  EXPECT_EQ(child->Parent(), nullptr);
  EXPECT_EQ(CollectionChanges, 1);

  History()->Undo();
  EXPECT_TRUE(style->Deleted());
  History()->Redo();
  EXPECT_FALSE(style->Deleted());
}

TEST_F(StyleBaseTest, DeletingAStyleOfAnotherCollectionDoesNothing) {
  TdxParagraphStyle outsider(Model.get(), nullptr, u"Outsider");
  const int32_t steps = History()->Count();
  ParagraphStyles()->Delete(&outsider);
  // Null is accepted too, and neither call leaves a step in the history.
  ParagraphStyles()->Delete(nullptr);
  EXPECT_FALSE(outsider.Deleted());
  EXPECT_EQ(History()->Count(), steps);
}

} // namespace
} // namespace zendrel::test
