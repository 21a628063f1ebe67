// A test model that owns paragraph and character styles the way the simple
// document model does: the two collections, the style link manager and the
// default character and paragraph properties, over the simple document
// cache. Paragraphs of this build carry no style, so the model keeps
// "paragraph users" of paragraph styles as a list of style indexes that the
// collection's piece-table hook moves, undoably, like the simple paragraphs
// will.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/TextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "platform/core/Construct.h"
#include "platform/core/CoreExceptions.h"
#include "tests/engine/model/TestPieceTable.h"

namespace zendrel::test {

// The message of the EInvalidOperation AAction raises, or "<nothing raised>".
inline String InvalidOperationOf(const std::function<void()>& AAction) {
  try {
    AAction();
  } catch (const EInvalidOperation& e) {
    return e.Message();
  }
  return u"<nothing raised>";
}

class TStyleTestModel;

// The undo item of a paragraph user's style index.
class TSetParagraphUserStyleItem : public TdxHistoryItem {
public:
  TSetParagraphUserStyleItem(TdxCustomPieceTable* APieceTable, std::vector<int32_t>& AUsers,
                             size_t AUser, int32_t ANewIndex)
      : TdxHistoryItem(APieceTable), FUsers(AUsers), FUser(AUser), FOldIndex(AUsers[AUser]),
        FNewIndex(ANewIndex) {}

protected:
  void UndoCore() override { FUsers[FUser] = FOldIndex; }
  void RedoCore() override { FUsers[FUser] = FNewIndex; }

private:
  std::vector<int32_t>& FUsers;
  size_t FUser;
  int32_t FOldIndex;
  int32_t FNewIndex;
};

// Moves the model's paragraph users of a deleted style to style 0.
class TTestParagraphStyleCollection : public TdxParagraphStyleCollection {
public:
  TTestParagraphStyleCollection(ConstructKey AKey, TdxCustomDocumentModel* ADocumentModel,
                                std::vector<int32_t>& AUsers)
      : TdxParagraphStyleCollection(AKey, ADocumentModel), FUsers(AUsers) {}

  std::vector<TdxCustomPieceTable*> VisitedPieceTables;

protected:
  void RemoveStyleFromPieceTable(TdxCustomPieceTable* APieceTable, TdxStyleBase* AStyle) override {
    VisitedPieceTables.push_back(APieceTable);
    const int32_t index = IndexOf(AStyle);
    for (size_t i = 0; i < FUsers.size(); ++i)
      if (FUsers[i] == index)
        DocumentModel()
            ->AddHistoryItem(
                std::make_unique<TSetParagraphUserStyleItem>(APieceTable, FUsers, i, 0))
            ->Execute();
  }

private:
  std::vector<int32_t>& FUsers;
};

// The owner of the model's default holders: changes are undone on the main
// piece table and reported nowhere.
class TDefaultPropertiesOwner : public NonCountedObject,
                                public IdxCharacterPropertiesContainer,
                                public IdxParagraphPropertiesContainer {
public:
  explicit TDefaultPropertiesOwner(TdxCustomDocumentModel* AModel) : FModel(AModel) {}

  TdxCustomPieceTable* PieceTable() const override { return FModel->MainPart(); }
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCharacterPropertiesChangedHistoryItem() override {
    return std::make_unique<TdxIndexChangedHistoryItem>(PieceTable(), Character.get());
  }
  void OnCharacterPropertiesChanged() override {}
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateParagraphPropertiesChangedHistoryItem() override {
    return std::make_unique<TdxIndexChangedHistoryItem>(PieceTable(), Paragraph.get());
  }
  void OnParagraphPropertiesChanged() override {}

  std::unique_ptr<TdxCharacterProperties> Character;
  std::unique_ptr<TdxParagraphProperties> Paragraph;

private:
  TdxCustomDocumentModel* FModel;
};

class TStyleTestModel : public TestDocumentModel, public IdxStylesContainer {
public:
  using TestDocumentModel::TestDocumentModel;

  ~TStyleTestModel() override {
    // The styles before the caches their holders read.
    FCharacterStyles.reset();
    FParagraphStyles.reset();
    BeforeDestruction();
  }

  TdxCharacterStyleCollection* CharacterStyles() const override { return FCharacterStyles.get(); }
  TdxParagraphStyleCollection* ParagraphStyles() const override { return FParagraphStyles.get(); }
  TTestParagraphStyleCollection* TestParagraphStyles() const { return FParagraphStyles.get(); }
  TdxCharacterProperties* DefaultCharacterProperties() const override {
    return FDefaults->Character.get();
  }
  TdxParagraphProperties* DefaultParagraphProperties() const override {
    return FDefaults->Paragraph.get();
  }
  TdxStyleLinkManager* StyleLinkManager() const override { return FStyleLinkManager.get(); }
  TdxDocumentCapabilitiesOptions* Capabilities() const {
    return static_cast<TdxDocumentCapabilitiesOptions*>(DocumentCapabilities());
  }

  // Style indexes of paragraphs, moved by the paragraph collection's hook.
  std::vector<int32_t> ParagraphUsers;
  int ResetCachesCount = 0;

  void ResetDocumentFormattingCaches(TdxResetFormattingCacheType) override { ++ResetCachesCount; }
  void SetSetContentMode(bool AValue) { DeferredChanges()->SetIsSetContentMode(AValue); }
  std::vector<TdxCustomPieceTable*> GetPieceTables(bool AIncludeUnreferenced) override {
    std::vector<TdxCustomPieceTable*> result;
    MainPieceTable()->AddPieceTables(result, AIncludeUnreferenced);
    return result;
  }

protected:
  void Initialize() override {
    TestDocumentModel::Initialize();
    FDefaults = std::make_unique<TDefaultPropertiesOwner>(this);
    FDefaults->Character = std::make_unique<TdxCharacterProperties>(FDefaults.get());
    FDefaults->Paragraph = std::make_unique<TdxParagraphProperties>(FDefaults.get());
    FDefaults->Character->SetIndexInitial(1);
    FDefaults->Paragraph->SetIndexInitial(1);
    FStyleLinkManager = std::make_unique<TdxStyleLinkManager>(this);
    FCharacterStyles = Construct<TdxCharacterStyleCollection>(this);
    FParagraphStyles = Construct<TTestParagraphStyleCollection>(this, ParagraphUsers);
  }
  std::unique_ptr<TdxCustomDocumentCapabilitiesOptions> CreateDocumentCapabilities() override {
    return Construct<TdxDocumentCapabilitiesOptions>();
  }
  std::unique_ptr<TdxCustomDocumentCache> CreateDocumentCache() override {
    return std::make_unique<TdxSimpleDocumentCache>();
  }

private:
  std::unique_ptr<TDefaultPropertiesOwner> FDefaults;
  std::unique_ptr<TdxStyleLinkManager> FStyleLinkManager;
  std::unique_ptr<TdxCharacterStyleCollection> FCharacterStyles;
  std::unique_ptr<TTestParagraphStyleCollection> FParagraphStyles;
};

// A style model with one paragraph of real text runs (lengths given) on its
// main piece table, so that style changes have runs to re-lay-out and
// character styles have users.
struct StyleTestBase : ::testing::Test {
  std::unique_ptr<TStyleTestModel> Model = Construct<TStyleTestModel>();

  TdxParagraphStyleCollection* ParagraphStyles() const { return Model->ParagraphStyles(); }
  TdxCharacterStyleCollection* CharacterStyles() const { return Model->CharacterStyles(); }
  TdxDocumentHistory* History() const { return Model->History(); }

  void AddTextParagraph(std::initializer_list<int32_t> ARunLengths) {
    TestPieceTable* table = Model->MainPieceTable();
    auto owned = std::make_unique<TestCustomParagraph>(table);
    TdxCustomParagraph* paragraph = owned.get();
    table->ParagraphTree()->Add(std::move(owned));
    const int32_t firstRun = table->Runs()->Count();
    int32_t length = 0;
    for (int32_t runLength : ARunLengths) {
      table->Runs()->Add(std::make_unique<TdxTextRun>(paragraph, length, runLength));
      length += runLength;
    }
    paragraph->SetRelativeLogPosition(0);
    paragraph->SetRelativeFirstRunIndex(firstRun);
    paragraph->SetRelativeLastRunIndex(table->Runs()->Count() - 1);
    paragraph->SetLength(length);
  }
  TdxTextRunBase* Run(int32_t AIndex) const {
    return static_cast<TdxTextRunBase*>(Model->MainPieceTable()->Runs()->GetItem(AIndex));
  }

  // A new style added to its collection; answers it.
  TdxParagraphStyle* AddParagraphStyle(const String& AName, TdxParagraphStyle* AParent) {
    int32_t index =
        ParagraphStyles()->Add(std::make_unique<TdxParagraphStyle>(Model.get(), AParent, AName));
    return ParagraphStyles()->GetItem(index);
  }
  TdxCharacterStyle* AddCharacterStyle(const String& AName, TdxCharacterStyle* AParent) {
    int32_t index =
        CharacterStyles()->Add(std::make_unique<TdxCharacterStyle>(Model.get(), AParent, AName));
    return CharacterStyles()->GetItem(index);
  }
};

} // namespace zendrel::test
