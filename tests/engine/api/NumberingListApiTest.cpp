// Numbering lists through the document API: lists made undoably with nine
// levels, one object per list, definitions copied from the templates, level
// values, formatting and styles written to the model, a list's own levels,
// paragraphs put into lists and taken out again, lists copied with their own
// levels, and objects of a replaced document.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

#include "engine/api/NumberingLists.h"
#include "engine/api/StyleApi.h"
#include "engine/api/Tables.h"
#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/NumberingList.h"
#include "engine/tables/Table.h"
#include "tests/engine/api/ApiTestSupport.h"

namespace zendrel::test {
namespace {

// The tests make lists through the API and then look at the paragraphs, the model's lists or the
// undo history to see what really changed. A list refers to its definition by index, so a
// definition has to exist before a list is made over it. Level values and formatting belong to the
// definition, while a list's override levels hold its own restarts and added levels. Calls that
// are refused are also checked for leaving no trace. In this text "One" starts at 0, "Two" at 4
// and "Three" at 8, with each paragraph mark taking one position.
const char* const ThreeParagraphs = "{\\rtf1 One\\par Two\\par Three\\par}";

// A definition and a list over it, both made through the API.
IntfPtr<IdxRichEditNumberingList> NewList(IdxRichEditDocument* ADoc) {
  // Only the definition's index goes into the list, so this object may be released when the
  // function returns.
  IntfPtr<IdxRichEditAbstractNumberingList> definition = ADoc->AbstractNumberingLists()->Add();
  return ADoc->NumberingLists()->Add(definition->Index());
}

TEST(NumberingListApiTest, AddMakesAListOfNineLevelsUndoablyAndHandsOutOneObject) {
  TApiDocument doc(ThreeParagraphs);
  IdxRichEditDocument* api = doc.Document();
  // Counts are compared with these starting values, so the test does not depend on how many lists
  // a new document has.
  const int32_t definitions = api->AbstractNumberingLists()->Count();
  const int32_t lists = api->NumberingLists()->Count();
  IntfPtr<IdxRichEditAbstractNumberingList> definition = api->AbstractNumberingLists()->Add();
  EXPECT_EQ(api->AbstractNumberingLists()->Count(), definitions + 1);
  EXPECT_GE(definition->Id(), 0);
  EXPECT_EQ(definition->Levels()->Count(), ListLevelCount);

  IntfPtr<IdxRichEditNumberingList> list = api->NumberingLists()->Add(definition->Index());
  ASSERT_EQ(api->NumberingLists()->Count(), lists + 1);
  EXPECT_EQ(list->Levels()->Count(), 9);
  EXPECT_EQ(list->AbstractNumberingListIndex(), definition->Index());
  // The pointers are compared, not the contents: asking for a list or definition again must give
  // the very same object.
  EXPECT_EQ(list->AbstractNumberingList().Get(), definition.Get());
  EXPECT_EQ(api->NumberingLists()->GetItem(list->Index()).Get(), list.Get());
  // Levels are new objects on each read.
  EXPECT_NE(list->Levels()->GetItem(0).Get(), list->Levels()->GetItem(0).Get());

  doc.Model()->History()->Undo();
  EXPECT_EQ(api->NumberingLists()->Count(), lists);
  EXPECT_THROW(api->NumberingLists()->Add(-1), Exception);
  // After the undo the valid indexes end at lists - 1, so this one is just past the end, and it
  // raises.
  EXPECT_THROW(api->NumberingLists()->GetItem(lists), Exception);
}

// A paragraph of a list moves to another of its list's levels in one undo
// step; one in no list, or a level the list lacks, raises and stays.
TEST(NumberingListApiTest, AParagraphsListLevelMovesWithinItsList) {
  TApiDocument doc(ThreeParagraphs);
  IdxRichEditDocument* api = doc.Document();
  IntfPtr<IdxRichEditNumberingList> list = NewList(api);
  IntfPtr<IdxRichEditParagraph> first = api->Paragraphs()->GetItem(0);
  IntfPtr<IdxRichEditParagraph> second = api->Paragraphs()->GetItem(1);
  // Joining a list by index alone puts the paragraph on level 0.
  first->SetListIndex(list->Index());
  ASSERT_EQ(first->ListLevel(), 0);
  // Emptying the history lets the counts below start from zero and leaves the level change as the
  // only step to undo.
  doc.Model()->History()->Clear();
  first->SetListLevel(2);
  EXPECT_EQ(first->ListLevel(), 2);
  EXPECT_EQ(first->ListIndex(), list->Index());
  EXPECT_EQ(doc.Model()->History()->Count(), 1);
  first->SetListLevel(2);
  EXPECT_EQ(doc.Model()->History()->Count(), 1) << "the same level changes nothing";
  // Levels run from 0 to 8, so ListLevelCount (9) is the first invalid one.
  EXPECT_THROW(first->SetListLevel(ListLevelCount), EdxRichEditException);
  EXPECT_THROW(first->SetListLevel(-1), EdxRichEditException);
  EXPECT_EQ(first->ListLevel(), 2);
  // "Two" is in no list, so there is no level to move from; the call must not put it into one
  // either.
  EXPECT_THROW(second->SetListLevel(1), EdxRichEditException);
  EXPECT_FALSE(doc.Model()->MainPieceTable()->Paragraphs()->GetItem(1)->IsInList());
  doc.Model()->History()->Undo();
  // The refused calls recorded nothing, so a single undo takes back the move from 0 to 2.
  EXPECT_EQ(first->ListLevel(), 0);
}

// Values are read back through freshly fetched level objects, which shows that they were stored in
// the model and not just in the object that set them.
TEST(NumberingListApiTest, LevelValuesAndTheListTypeGoToTheModel) {
  TApiDocument doc(ThreeParagraphs);
  IntfPtr<IdxRichEditNumberingList> list = NewList(doc.Document());
  IntfPtr<IdxRichEditListLevel> level = list->Levels()->GetItem(0);
  level->SetStart(4);
  level->SetDisplayFormatString(u"%0:s)");
  EXPECT_EQ(list->Levels()->GetItem(0)->Start(), 4);
  EXPECT_EQ(list->Levels()->GetItem(0)->DisplayFormatString(), u"%0:s)");
  EXPECT_THROW(level->SetStart(-1), Exception);
  // The refused -1 leaves the earlier 4 in place.
  EXPECT_EQ(level->Start(), 4);

  list->SetNumberingType(TdxRichEditNumberingType::Bullet);
  EXPECT_EQ(list->NumberingType(), TdxRichEditNumberingType::Bullet);
  // Changing the list's type also turns its levels into bullet levels.
  EXPECT_TRUE(list->Levels()->GetItem(0)->BulletLevel());
  const int32_t undoItems = doc.Model()->History()->Count();
  list->SetNumberingType(TdxRichEditNumberingType::Bullet);
  // Setting the type it already has records no undo step.
  EXPECT_EQ(doc.Model()->History()->Count(), undoItems);
}

TEST(NumberingListApiTest, ParagraphsJoinAListAndLeaveIt) {
  TApiDocument doc(ThreeParagraphs);
  IdxRichEditDocument* api = doc.Document();
  IntfPtr<IdxRichEditNumberingList> list = NewList(api);
  IntfPtr<IdxRichEditParagraphCollection> paragraphs = api->Paragraphs();
  // "One" and "Two": the range ends inside "Two".
  api->AddParagraphsToList(api->CreateRange(1, 5), list, 1);
  // The range runs from 1 to 6, so it covers neither paragraph fully, yet both join as a whole.
  // "Three" starts at 8 and stays out.
  EXPECT_TRUE(paragraphs->GetItem(0)->IsInList());
  EXPECT_TRUE(paragraphs->GetItem(1)->IsInList());
  EXPECT_FALSE(paragraphs->GetItem(2)->IsInList());
  EXPECT_EQ(paragraphs->GetItem(1)->ListIndex(), list->Index());
  // The model is asked directly, to show that the level passed in the call was stored along with
  // the list.
  EXPECT_EQ(
      static_cast<TdxParagraph*>(doc.Main()->Paragraphs()->GetItemBase(1))->GetListLevelIndex(), 1);

  // This form takes the list's index instead of the list object.
  api->AddParagraphToList(paragraphs->GetItem(2), list->Index(), 0);
  EXPECT_TRUE(paragraphs->GetItem(2)->IsInList());
  api->RemoveNumberingFromParagraph(paragraphs->GetItem(0));
  EXPECT_FALSE(paragraphs->GetItem(0)->IsInList());
  // The range also holds paragraph 0, which has already left the list; removing numbering where
  // there is none does no harm.
  api->RemoveNumberingFromParagraphs(api->Range());
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_FALSE(paragraphs->GetItem(i)->IsInList()) << i;
}

TEST(NumberingListApiTest, TheParagraphCollectionInsertsParagraphsAndPutsThemInLists) {
  TApiDocument doc(ThreeParagraphs);
  IdxRichEditDocument* api = doc.Document();
  IntfPtr<IdxRichEditNumberingList> list = NewList(api);
  IntfPtr<IdxRichEditParagraphCollection> paragraphs = api->Paragraphs();
  // The range ends at 5, inside "Two", so paragraphs 0 and 1 join and "Three" does not.
  paragraphs->AddParagraphsToList(api->CreateRange(0, 5), list, 0);
  EXPECT_TRUE(paragraphs->GetItem(1)->IsInList());
  EXPECT_FALSE(paragraphs->GetItem(2)->IsInList());
  // Behind "Tw": the second half keeps the list, or leaves it.
  IntfPtr<IdxRichEditParagraph> kept = paragraphs->Insert(api->CreatePosition(6));
  EXPECT_EQ(paragraphs->Count(), 4);
  // "Two" occupies 4 to 6, so position 6 splits it into "Tw" and "o". The returned object is the
  // half behind the split, at index 2.
  EXPECT_EQ(kept->Index(), 2);
  EXPECT_TRUE(kept->IsInList());
  // Position 5 lies between "T" and "w". With KeepSourceFormatting the new paragraph leaves the
  // list, while the default above kept it there.
  IntfPtr<IdxRichEditParagraph> left =
      paragraphs->Insert(api->CreatePosition(5), TdxRichEditInsertOptions::KeepSourceFormatting);
  // "w" takes index 2 and pushes "o" to 3.
  EXPECT_EQ(left->Index(), 2);
  EXPECT_FALSE(left->IsInList());
  IntfPtr<IdxRichEditParagraph> last = paragraphs->Append();
  // One, T, w, o and Three fill indexes 0 to 4, so the appended empty paragraph gets 5.
  EXPECT_EQ(last->Index(), 5);
  EXPECT_EQ(paragraphs->Count(), 6);
  paragraphs->AddParagraphToList(last, list->Index(), 1);
  EXPECT_EQ(last->ListLevel(), 1);
  paragraphs->RemoveNumberingFromParagraph(paragraphs->GetItem(0));
  EXPECT_FALSE(paragraphs->GetItem(0)->IsInList());
  paragraphs->RemoveNumberingFromParagraphs(api->Range());
  for (int32_t i = 0; i < paragraphs->Count(); ++i)
    EXPECT_FALSE(paragraphs->GetItem(i)->IsInList()) << i;
  // The final line break is the one after "Three"; the empty last paragraph adds no text of its
  // own.
  EXPECT_EQ(ToUtf8(api->Text()), "One\r\nT\r\nw\r\no\r\nThree\r\n");
}

// The checks at the end matter as much as the exceptions: a refused call must leave paragraphs,
// history and update lock as they were.
TEST(NumberingListApiTest, AForeignNilOrNegativeListRaisesAndChangesNothing) {
  TApiDocument doc(ThreeParagraphs);
  TApiDocument other(ThreeParagraphs);
  IdxRichEditDocument* api = doc.Document();
  // This document gets a list too, so index 0 is valid here, and the level 9 call below can fail
  // only because of its level.
  NewList(api);
  IntfPtr<IdxRichEditNumberingList> foreign = NewList(other.Document());
  // Taken after the list was made, so its own undo steps are not counted.
  const int32_t undoItems = doc.Model()->History()->Count();
  try {
    api->AddParagraphsToList(api->Range(), foreign, 0);
    FAIL() << "a list of another document was used";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(String(e.Message()), u"Cannot use a numbering List. The numbering list must be "
                                   u"added to Document.NumberingLists collection");
  }
  EXPECT_THROW(api->AddParagraphsToList(api->Range(), nullptr, 0), Exception);
  EXPECT_THROW(api->AddParagraphToList(api->Paragraphs()->GetItem(0), -1, 0), Exception);
  EXPECT_THROW(api->AddParagraphToList(api->Paragraphs()->GetItem(0), 0, 9), Exception);
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_FALSE(api->Paragraphs()->GetItem(i)->IsInList()) << i;
  EXPECT_EQ(doc.Model()->History()->Count(), undoItems);
  // An exception raised within an update must still end that update, or the model would stay
  // locked.
  EXPECT_FALSE(doc.Model()->IsUpdateLocked());
}

TEST(NumberingListApiTest, ATemplateCopiesItsDefinitionIntoTheDocumentUndoably) {
  TApiDocument doc(ThreeParagraphs);
  IdxRichEditDocument* api = doc.Document();
  IntfPtr<IdxRichEditAbstractNumberingListCollection> definitions = api->AbstractNumberingLists();
  // Each template is paired with the type it must have, so the loop can apply the same checks to
  // all three.
  const struct {
    IntfPtr<IdxRichEditTemplateAbstractNumberingList> Template;
    TdxRichEditNumberingType Type;
  } cases[] = {{definitions->BulletedListTemplate(), TdxRichEditNumberingType::Bullet},
               {definitions->NumberedListTemplate(), TdxRichEditNumberingType::Simple},
               {definitions->MultiLevelListTemplate(), TdxRichEditNumberingType::MultiLevel}};
  // Reading a template again gives the same object, as with lists.
  EXPECT_EQ(definitions->BulletedListTemplate().Get(), cases[0].Template.Get());
  for (const auto& c : cases) {
    EXPECT_EQ(c.Template->NumberingType(), c.Type);
    EXPECT_EQ(c.Template->Levels()->Count(), ListLevelCount);
    const int32_t count = definitions->Count();
    const int32_t undoItems = doc.Model()->History()->Count();
    IntfPtr<IdxRichEditAbstractNumberingList> copy = c.Template->CreateNew();
    ASSERT_EQ(definitions->Count(), count + 1);
    // Copies are appended: with two definitions present, the new one gets index 2.
    EXPECT_EQ(copy->Index(), count);
    EXPECT_EQ(definitions->GetItem(count).Get(), copy.Get());
    EXPECT_EQ(copy->NumberingType(), c.Type);
    // The copy gets an id of its own and does not share the template's.
    EXPECT_NE(copy->Id(), c.Template->Id());
    EXPECT_EQ(copy->Levels()->GetItem(0)->DisplayFormatString(),
              c.Template->Levels()->GetItem(0)->DisplayFormatString());
    // The whole definition, levels included, is one undo step.
    EXPECT_EQ(doc.Model()->History()->Count(), undoItems + 1);
  }
  // The template itself is no list of the document.
  doc.Model()->History()->Undo();
  // The undo removed the last copy, made from this very template, and the template still has its
  // levels.
  EXPECT_EQ(definitions->MultiLevelListTemplate()->Levels()->Count(), ListLevelCount);
}

// Two cases are kept apart: a list that already belongs to the document is accepted without
// effect, while a foreign or nil one raises.
TEST(NumberingListApiTest, AddOfAListObjectRegistersItAndRefusesForeignOnes) {
  TApiDocument doc(ThreeParagraphs);
  TApiDocument other(ThreeParagraphs);
  IdxRichEditDocument* api = doc.Document();
  IntfPtr<IdxRichEditNumberingList> list = NewList(api);
  const int32_t definitions = api->AbstractNumberingLists()->Count();
  const int32_t lists = api->NumberingLists()->Count();
  const int32_t undoItems = doc.Model()->History()->Count();
  api->NumberingLists()->Add(list);
  api->AbstractNumberingLists()->Add(list->AbstractNumberingList());
  EXPECT_EQ(api->NumberingLists()->Count(), lists);
  EXPECT_EQ(api->AbstractNumberingLists()->Count(), definitions);
  // Equal counts alone could hide a removal followed by a new insertion; an unchanged history
  // rules out a recorded change.
  EXPECT_EQ(doc.Model()->History()->Count(), undoItems);

  IntfPtr<IdxRichEditNumberingList> foreign = NewList(other.Document());
  EXPECT_THROW(api->NumberingLists()->Add(foreign), EdxRichEditException);
  EXPECT_THROW(api->NumberingLists()->Add(IntfPtr<IdxRichEditNumberingList>()),
               EdxRichEditException);
  EXPECT_THROW(api->AbstractNumberingLists()->Add(foreign->AbstractNumberingList()),
               EdxRichEditException);
  // The new list uses definition 0 and takes the index behind the last: had there been one list,
  // it would get 1. The refused calls above used up no index.
  EXPECT_EQ(api->NumberingLists()->CreateNew(0)->Index(), lists);
  EXPECT_EQ(api->AbstractNumberingLists()->CreateNew()->Index(), definitions);
}

TEST(NumberingListApiTest, ALevelsFormattingAndStyleGoToItsModelLevel) {
  TApiDocument doc(ThreeParagraphs);
  TApiDocument other(ThreeParagraphs);
  IdxRichEditDocument* api = doc.Document();
  IntfPtr<IdxRichEditNumberingList> list = NewList(api);
  IntfPtr<IdxRichEditListLevel> level = list->Levels()->GetItem(2);
  // The model level is fetched through the definition, because the list's Levels() write there and
  // not to the list's own levels.
  TdxListLevel* model = dynamic_cast<TdxListLevel*>(
      (*doc.Model()->AbstractNumberingLists())[list->AbstractNumberingListIndex()]
          ->Levels()
          ->GetItem(2));
  ASSERT_NE(model, nullptr);
  // The level object keeps one properties object and returns it on each read.
  EXPECT_EQ(level->CharacterProperties().Get(), level->CharacterProperties().Get());
  level->CharacterProperties()->SetFontBold(true);
  EXPECT_TRUE(model->CharacterProperties()->FontBold());
  level->ParagraphProperties()->SetPageBreakBefore(true);
  EXPECT_TRUE(model->ParagraphProperties()->PageBreakBefore());
  EXPECT_EQ(level->ParagraphProperties()->PageBreakBefore(), true);

  // Without a style the level answers null, so callers have to test before they read a name.
  EXPECT_FALSE(level->ParagraphStyle());
  IntfPtr<IdxRichEditParagraphStyle> normal = api->ParagraphStyles()->GetItem(0);
  level->SetParagraphStyle(normal);
  // The style is stored as an index, and "normal" was taken from index 0.
  EXPECT_EQ(model->ParagraphStyleIndex(), 0);
  ASSERT_TRUE(level->ParagraphStyle());
  EXPECT_EQ(level->ParagraphStyle()->Name(), normal->Name());
  // Seen through the list's own level too, which shows the definition's.
  EXPECT_EQ(list->OverrideLevels()->GetItem(2)->ParagraphStyle()->Name(), normal->Name());

  // The foreign style also stands at index 0, which exists here, so an index check alone would not
  // refuse it.
  for (const IntfPtr<IdxRichEditParagraphStyle>& bad :
       {IntfPtr<IdxRichEditParagraphStyle>(), other.Document()->ParagraphStyles()->GetItem(0)})
    EXPECT_THROW(level->SetParagraphStyle(bad), EdxRichEditException);
  EXPECT_EQ(model->ParagraphStyleIndex(), 0);
}

TEST(NumberingListApiTest, AListsOwnLevelsRestartAndTakeNewLevelsOnce) {
  TApiDocument doc(ThreeParagraphs);
  TApiDocument other(ThreeParagraphs);
  IdxRichEditDocument* api = doc.Document();
  IntfPtr<IdxRichEditNumberingList> list = NewList(api);
  // The list itself is fetched this time, not its definition, because restarts are stored in the
  // list's own levels.
  TdxNumberingList* model = doc.Model()->NumberingLists()->GetItem(list->Index());
  IntfPtr<IdxRichEditListLevelCollection<IdxRichEditOverrideListLevel>> levels =
      list->OverrideLevels();
  EXPECT_EQ(levels.Get(), list->OverrideLevels().Get());
  ASSERT_EQ(levels->Count(), ListLevelCount);
  IntfPtr<IdxRichEditOverrideListLevel> first = levels->GetItem(0);
  // The switch for restarting and the number to restart from are separate values, and both must
  // reach the model.
  first->SetOverrideStart(true);
  first->SetNewStart(5);
  EXPECT_TRUE(model->Levels()->GetItem(0)->OverrideStart());
  EXPECT_EQ(model->Levels()->GetItem(0)->NewStart(), 5);
  EXPECT_EQ(levels->GetItem(0)->NewStart(), 5);

  // A new level is in no list until added, and is added once.
  IntfPtr<IdxRichEditOverrideListLevel> created = levels->CreateNew();
  // A level takes values before it belongs to any list; the 3 set here is still there after Add.
  created->SetStart(3);
  EXPECT_EQ(levels->Count(), ListLevelCount);
  levels->Add(created);
  ASSERT_EQ(levels->Count(), ListLevelCount + 1);
  // The nine levels fill 0 to 8, so the added one is found at index 9.
  EXPECT_EQ(levels->GetItem(ListLevelCount)->Start(), 3);
  IntfPtr<IdxRichEditOverrideListLevel> foreign =
      NewList(other.Document())->OverrideLevels()->CreateNew();
  // Four refusals: a level just added, one of the original nine, one made by another document's
  // list, and nil. The count after the loop shows that none got in.
  for (const IntfPtr<IdxRichEditOverrideListLevel>& bad :
       {created, first, foreign, IntfPtr<IdxRichEditOverrideListLevel>()})
    EXPECT_THROW(levels->Add(bad), EdxRichEditException);
  EXPECT_EQ(levels->Count(), ListLevelCount + 1);
  EXPECT_EQ(levels->Add()->Start(), levels->GetItem(ListLevelCount + 1)->Start());

  // A level made and dropped unadded leaves an undo step that still works.
  levels->CreateNew()->SetStart(7);
  // The level's API object was released at the end of the statement above, so the undo step has to
  // work without it.
  doc.Model()->History()->Undo();
}

// A level added after the nine stays the list's in every copy: merging
// cells copies their paragraphs, and the lists they are in, through a model
// of its own and back. The copy made nine levels and set a tenth.
TEST(NumberingListApiTest, AListWithAnAddedLevelIsCopiedWithIt) {
  TApiDocument doc;
  IdxRichEditDocument* api = doc.Document();
  // Two rows and one column, so that the cells can later be merged downwards.
  IntfPtr<IdxRichEditTable> table = api->Tables()->Add(
      api->Range()->End(), 2, 1, TdxRichEditAutoFitBehaviorType::AutoFitToContents, MinInt);
  api->InsertText(table->Cell(1, 0)->ContentRange()->Start(), u"Two");
  api->InsertText(table->Cell(0, 0)->ContentRange()->Start(), u"One");
  IntfPtr<IdxRichEditNumberingList> list = NewList(api);
  // The whole range is used, so the paragraphs of both cells join the list.
  api->AddParagraphsToList(api->Range(), list, 0);
  // The tenth level is added after the paragraphs have joined; its 4 is the value looked for in
  // each copy below.
  list->OverrideLevels()->Add()->SetNewStart(4);
  TdxNumberingList* model = doc.Model()->NumberingLists()->GetItem(list->Index());
  ASSERT_EQ(model->Levels()->Count(), ListLevelCount + 1);

  // The direct copy is checked first, apart from the merge, so a failure here points to Clone
  // itself.
  std::unique_ptr<TdxNumberingList> clone = model->Clone();
  ASSERT_EQ(clone->Levels()->Count(), ListLevelCount + 1);
  EXPECT_EQ(clone->Levels()->GetItem(ListLevelCount)->NewStart(), 4);

  table->MergeCells(table->Cell(0, 0), table->Cell(1, 0));
  TdxPieceTable* main = doc.Main();
  TdxTableCell* merged = main->Tables()->GetTable(0)->Rows()[0]->Cells()[0];
  // The merged cell keeps both paragraphs, "One" and "Two", so its end index is one above its
  // start.
  ASSERT_EQ(merged->EndParagraphIndex(), merged->StartParagraphIndex() + 1);
  for (int32_t i = merged->StartParagraphIndex(); i <= merged->EndParagraphIndex(); ++i) {
    // The index is read again for each paragraph, because copying may have put it into another
    // list than the one made above. A negative index means that it is in no list.
    const int32_t index = main->Paragraphs()->GetItem(i)->GetNumberingListIndex();
    ASSERT_GE(index, 0) << "paragraph " << i;
    TdxListLevelCollection* levels = doc.Model()->NumberingLists()->GetItem(index)->Levels();
    ASSERT_EQ(levels->Count(), ListLevelCount + 1) << "paragraph " << i;
    EXPECT_EQ(levels->GetItem(ListLevelCount)->NewStart(), 4) << "paragraph " << i;
  }
}

// The API objects outlive the load but not the model objects behind them, so each use has to be
// refused before it reaches a freed list or level.
TEST(NumberingListApiTest, ListsAndLevelsOfAReplacedDocumentRaise) {
  TApiDocument doc(ThreeParagraphs);
  IdxRichEditDocument* api = doc.Document();
  IntfPtr<IdxRichEditNumberingList> list = NewList(api);
  IntfPtr<IdxRichEditAbstractNumberingList> definition = list->AbstractNumberingList();
  IntfPtr<IdxRichEditListLevel> level = list->Levels()->GetItem(0);
  // This level was never added to a list, and it must become invalid with the document all the
  // same.
  IntfPtr<IdxRichEditOverrideListLevel> detached = list->OverrideLevels()->CreateNew();
  // The formatting of a level, taken before the load, is the freed list's.
  IntfPtr<IdxRichEditCharacterPropertiesBase> characters = level->CharacterProperties();
  IntfPtr<IdxRichEditParagraphPropertiesBase> paragraphs = level->ParagraphProperties();
  // Everything above was taken before this load. The document object itself stays usable: the loop
  // still asks it for its current lists.
  api->SetRtfText(u"{\\rtf1 New\\par}");
  // Reads and writes are both tried, on lists, levels and their formatting, and so is passing an
  // old list to the current collection.
  for (const auto& use : std::initializer_list<std::function<void()>>{
           [&] { list->Id(); }, [&] { definition->Index(); }, [&] { level->Start(); },
           [&] { detached->SetStart(2); }, [&] { api->NumberingLists()->Add(list); },
           [&] { characters->FontBold(); }, [&] { characters->SetFontSize(20.0f); },
           [&] { paragraphs->LeftIndent(); }, [&] { paragraphs->Reset(); }}) {
    // FAIL leaves the test at the first object that still answers, and an exception of an
    // unrelated type is not caught here, so it fails the test too.
    try {
      use();
      FAIL() << "an object of the replaced document answered";
    } catch (const EInvalidOperation& e) {
      EXPECT_EQ(String(e.Message()), u"Error: this document is no longer valid");
    }
  }
}

} // namespace
} // namespace zendrel::test
