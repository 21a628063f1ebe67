// A served document started over: emptied as a new document, then given
// its starting RTF, as the document API's fuzz target does after every
// input. The RTF's load may take the emptied model as it is
// (TakeNextContentAsCleared) and must end as the load that empties it again,
// and as a new server given the same RTF, whatever was done before.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/api/CharacterApi.h"
#include "engine/api/ContentApi.h"
#include "engine/api/ParagraphApi.h"
#include "engine/api/Positions.h"
#include "engine/api/TableApi.h"
#include "engine/api/Tables.h"
#include "engine/model/ContentTakenAsCleared.h"
#include "engine/model/DocumentHistory.h"
#include "engine/numbering/NumberingList.h"
#include "tests/engine/api/ApiTestSupport.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"

namespace zendrel::test {
namespace {

constexpr const char* StartRtf = "{\\rtf1 one {\\b two}\\par three\\par}";

void StartOver(TApiDocument& ADocument, bool ATakeAsCleared) {
  TdxDocumentModel* model = ADocument.Model();
  model->History()->Clear();
  ADocument.Api()->CreateNewDocument();
  if (ATakeAsCleared)
    TakeNextContentAsCleared(*model);
  ADocument.Api()->SetRtfText(FromUtf8(StartRtf));
  model->History()->Clear();
}

std::string Describe(TApiDocument& ADocument) {
  return DumpModel(*ADocument.Model(), true) + "\n" + ToUtf8(ADocument.Api()->RtfText()) +
         (ADocument.Model()->Modified() ? "\nmodified" : "");
}

TEST(StartingOverTest, AStartedOverDocumentIsTheStartingOne) {
  const struct {
    const char* Name;
    std::function<void(IdxRichEditDocument*)> Edit;
  } cases[] = {
      {"nothing", [](IdxRichEditDocument*) {}},
      {"typed",
       [](IdxRichEditDocument* ADocument) {
         ADocument->InsertText(ADocument->CreatePosition(2), u"typed\nover");
       }},
      {"a table and a list",
       [](IdxRichEditDocument* ADocument) {
         ADocument->Tables()->Add(ADocument->CreatePosition(0), 2, 2,
                                  TdxRichEditAutoFitBehaviorType::AutoFitToContents, MinInt);
         IntfPtr<IdxRichEditNumberingListCollection> lists = ADocument->NumberingLists();
         lists->Add(ADocument->AbstractNumberingLists()->Add()->Index());
         ADocument->AddParagraphsToList(ADocument->CreateRange(0, 5), lists->GetItem(0), 0);
       }},
      {"a section and italics",
       [](IdxRichEditDocument* ADocument) {
         ADocument->InsertSection(ADocument->CreatePosition(3));
         auto characters = ADocument->BeginUpdateCharacters(ADocument->CreateRange(0, 6));
         characters->SetFontItalic(true);
         ADocument->EndUpdateCharacters(characters);
       }},
  };
  TApiDocument fresh(StartRtf);
  fresh.Model()->History()->Clear();
  const std::string expected = Describe(fresh);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TApiDocument twice(StartRtf);
    TApiDocument once(StartRtf);
    for (int round = 0; round < 2; ++round) {
      c.Edit(twice.Document());
      c.Edit(once.Document());
      StartOver(twice, false);
      StartOver(once, true);
      EXPECT_EQ(Describe(twice), expected);
      EXPECT_EQ(Describe(once), expected);
    }
  }
}

} // namespace
} // namespace zendrel::test
