// Numbering lists through the document API: lists made undoably with nine
// levels, one object per list, level values written to the model, and
// paragraphs put into lists and taken out again.
#include <gtest/gtest.h>

#include "engine/api/NumberingLists.h"
#include "engine/base/Exceptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/Paragraph.h"
#include "engine/numbering/NumberingList.h"
#include "tests/engine/api/ApiTestSupport.h"

namespace zendrel::test {
namespace {

const char* const ThreeParagraphs = "{\\rtf1 One\\par Two\\par Three\\par}";

// A definition and a list over it, both made through the API.
IntfPtr<IdxRichEditNumberingList> NewList(IdxRichEditDocument* ADoc) {
  IntfPtr<IdxRichEditAbstractNumberingList> definition = ADoc->AbstractNumberingLists()->Add();
  return ADoc->NumberingLists()->Add(definition->Index());
}

TEST(NumberingListApiTest, AddMakesAListOfNineLevelsUndoablyAndHandsOutOneObject) {
  TApiDocument doc(ThreeParagraphs);
  IdxRichEditDocument* api = doc.Document();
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
  EXPECT_EQ(list->AbstractNumberingList().Get(), definition.Get());
  EXPECT_EQ(api->NumberingLists()->GetItem(list->Index()).Get(), list.Get());
  // Levels are new objects on each read.
  EXPECT_NE(list->Levels()->GetItem(0).Get(), list->Levels()->GetItem(0).Get());

  doc.Model()->History()->Undo();
  EXPECT_EQ(api->NumberingLists()->Count(), lists);
  EXPECT_THROW(api->NumberingLists()->Add(-1), Exception);
  EXPECT_THROW(api->NumberingLists()->GetItem(lists), Exception);
}

TEST(NumberingListApiTest, LevelValuesAndTheListTypeGoToTheModel) {
  TApiDocument doc(ThreeParagraphs);
  IntfPtr<IdxRichEditNumberingList> list = NewList(doc.Document());
  IntfPtr<IdxRichEditListLevel> level = list->Levels()->GetItem(0);
  level->SetStart(4);
  level->SetDisplayFormatString(u"%0:s)");
  EXPECT_EQ(list->Levels()->GetItem(0)->Start(), 4);
  EXPECT_EQ(list->Levels()->GetItem(0)->DisplayFormatString(), u"%0:s)");
  EXPECT_THROW(level->SetStart(-1), Exception);
  EXPECT_EQ(level->Start(), 4);

  list->SetNumberingType(TdxRichEditNumberingType::Bullet);
  EXPECT_EQ(list->NumberingType(), TdxRichEditNumberingType::Bullet);
  EXPECT_TRUE(list->Levels()->GetItem(0)->BulletLevel());
  const int32_t undoItems = doc.Model()->History()->Count();
  list->SetNumberingType(TdxRichEditNumberingType::Bullet);
  EXPECT_EQ(doc.Model()->History()->Count(), undoItems);
}

TEST(NumberingListApiTest, ParagraphsJoinAListAndLeaveIt) {
  TApiDocument doc(ThreeParagraphs);
  IdxRichEditDocument* api = doc.Document();
  IntfPtr<IdxRichEditNumberingList> list = NewList(api);
  IntfPtr<IdxRichEditParagraphCollection> paragraphs = api->Paragraphs();
  // "One" and "Two": the range ends inside "Two".
  api->AddParagraphsToList(api->CreateRange(1, 5), list, 1);
  EXPECT_TRUE(paragraphs->GetItem(0)->IsInList());
  EXPECT_TRUE(paragraphs->GetItem(1)->IsInList());
  EXPECT_FALSE(paragraphs->GetItem(2)->IsInList());
  EXPECT_EQ(paragraphs->GetItem(1)->ListIndex(), list->Index());
  EXPECT_EQ(
      static_cast<TdxParagraph*>(doc.Main()->Paragraphs()->GetItemBase(1))->GetListLevelIndex(), 1);

  api->AddParagraphToList(paragraphs->GetItem(2), list->Index(), 0);
  EXPECT_TRUE(paragraphs->GetItem(2)->IsInList());
  api->RemoveNumberingFromParagraph(paragraphs->GetItem(0));
  EXPECT_FALSE(paragraphs->GetItem(0)->IsInList());
  api->RemoveNumberingFromParagraphs(api->Range());
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_FALSE(paragraphs->GetItem(i)->IsInList()) << i;
}

TEST(NumberingListApiTest, AForeignNilOrNegativeListRaisesAndChangesNothing) {
  TApiDocument doc(ThreeParagraphs);
  TApiDocument other(ThreeParagraphs);
  IdxRichEditDocument* api = doc.Document();
  NewList(api);
  IntfPtr<IdxRichEditNumberingList> foreign = NewList(other.Document());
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
  EXPECT_FALSE(doc.Model()->IsUpdateLocked());
}

} // namespace
} // namespace zendrel::test
