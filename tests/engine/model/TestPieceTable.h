// Small concrete stand-ins for the abstract model, piece table, content type,
// section and run classes, and a hand-built piece table: AddParagraph appends
// a paragraph made of runs of given lengths, the last of them its mark.
//
//   auto model = Construct<TestDocumentModel>();
//   TestPieceTable* table = model->MainPieceTable();  // no paragraphs yet
//   table->AddParagraph({3, 2, 1});                    // log positions 0..5
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/ContentType.h"
#include "engine/model/CustomSection.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/DocumentModelChangeType.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/RunBase.h"
#include "engine/options/CapabilitiesOptions.h"
#include "platform/core/Construct.h"
#include "tests/engine/model/TestModelStubs.h"

namespace zendrel {

// The message of the engine error the action raises, or "<nothing raised>".
inline String RaisedMessage(const std::function<void()>& AAction) {
  try {
    AAction();
  } catch (const EdxRichEditException& e) {
    return e.Message();
  }
  return u"<nothing raised>";
}

inline const String InternalErrorMessage = u"An internal error occurred";

// A run whose font index is a fixed number; counts how often it is computed.
class TestRun : public TdxRunBase {
public:
  using TdxRunBase::TdxRunBase;

  int32_t FontIndexToAnswer = 7;
  int CalculateFontIndexCount = 0;

protected:
  int32_t CalculateFontIndex() override {
    ++CalculateFontIndexCount;
    return FontIndexToAnswer;
  }
};

// A paragraph whose formatting changes are undone by paragraph index; it
// counts the change notifications of its formatting holder.
class TestCustomParagraph : public TdxCustomParagraph {
public:
  using TdxCustomParagraph::TdxCustomParagraph;

  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateParagraphPropertiesChangedHistoryItem() override {
    return std::make_unique<TdxParagraphParagraphPropertiesChangedHistoryItem>(PieceTable(),
                                                                               Index());
  }
  void OnParagraphPropertiesChanged() override { ++PropertiesChangedCount; }

  int PropertiesChangedCount = 0;
};

// What every hand-built test piece table answers alike: the document spans
// its paragraphs, the table is its own only piece table, and every range
// may be edited.
template <class TBase>
class TestPieceTableBasics : public TBase {
public:
  using TBase::TBase;

  int32_t DocumentStartLogPosition() const override {
    return this->Paragraphs()->Count() == 0 ? 0 : this->Paragraphs()->GetFirstCore()->LogPosition();
  }
  int32_t DocumentEndLogPosition() const override {
    return this->Paragraphs()->Count() == 0 ? 0
                                            : this->Paragraphs()->GetLastCore()->EndLogPosition();
  }
  bool IsEmpty() const override {
    return DocumentEndLogPosition() - DocumentStartLogPosition() < 1;
  }
  void AddPieceTables(std::vector<TdxCustomPieceTable*>& AResult, bool) override {
    AResult.push_back(this);
  }
  bool CanEditRange(int32_t, int32_t) override { return true; }
};

class TestPieceTable : public TestPieceTableBasics<TdxCustomPieceTable> {
public:
  using TestPieceTableBasics::TestPieceTableBasics;

  TdxCustomParagraphCollection* ParagraphTree() const {
    return static_cast<TdxCustomParagraphCollection*>(Paragraphs());
  }
  TestCustomParagraph* Paragraph(int32_t AIndex) const {
    return static_cast<TestCustomParagraph*>(ParagraphTree()->GetItem(AIndex));
  }
  TestRun* Run(int32_t AIndex) const { return static_cast<TestRun*>(Runs()->GetItem(AIndex)); }

  // Appends a paragraph after the last one, with one run per length (the last
  // length stands for the paragraph mark). Text buffer indexes follow the log
  // positions.
  TestCustomParagraph* AddParagraph(std::initializer_list<int32_t> ARunLengths) {
    return AddParagraph(std::vector<int32_t>(ARunLengths));
  }
  TestCustomParagraph* AddParagraph(const std::vector<int32_t>& ARunLengths) {
    int32_t logPosition = Paragraphs()->Count() == 0 ? 0 : DocumentEndLogPosition() + 1;
    auto owned = std::make_unique<TestCustomParagraph>(this);
    TestCustomParagraph* paragraph = owned.get();
    ParagraphTree()->Add(std::move(owned));
    int32_t firstRunIndex = Runs()->Count();
    int32_t length = 0;
    for (int32_t runLength : ARunLengths) {
      Runs()->Add(std::make_unique<TestRun>(paragraph, logPosition + length, runLength));
      length += runLength;
    }
    paragraph->SetRelativeLogPosition(logPosition);
    paragraph->SetRelativeFirstRunIndex(firstRunIndex);
    paragraph->SetRelativeLastRunIndex(Runs()->Count() - 1);
    paragraph->SetLength(length);
    return paragraph;
  }

  using TdxCustomPieceTable::ResetParagraphs;
  void ResetParagraphs(int32_t AFrom, int32_t ATo) override {
    ResetRequests.push_back({AFrom, ATo});
  }

  // The text the runs refer to, when a test sets one.
  TdxChunkedStringBuilder* TextBuffer() const override { return Buffer.get(); }

  std::vector<std::pair<int32_t, int32_t>> ResetRequests;
  std::unique_ptr<TdxChunkedStringBuilder> Buffer;

protected:
  std::unique_ptr<TdxParagraphBaseCollection> CreateParagraphCollection() override {
    // A small fan-out, so that a few paragraphs already make a deeper tree.
    return std::make_unique<TdxCustomParagraphCollection>(4);
  }
  std::unique_ptr<TdxRunCollection> CreateRunCollection() override {
    return std::make_unique<TdxRunCollection>();
  }
};

class TestContentType : public TdxContentTypeBase {
public:
  explicit TestContentType(TdxCustomDocumentModel* ADocumentModel)
      : TdxContentTypeBase(ADocumentModel) {}
  explicit TestContentType(TdxCustomPieceTable* APieceTable) : TdxContentTypeBase(APieceTable) {}

  void FixLastParagraphOfLastSection(int32_t) override {}
};

class TestSection : public TdxCustomSection {
public:
  TestSection(TdxCustomDocumentModel* ADocumentModel, int32_t AFirstParagraphIndex,
              int32_t ALastParagraphIndex)
      : TdxCustomSection(ADocumentModel) {
    SetFirstParagraphIndex(AFirstParagraphIndex);
    SetLastParagraphIndex(ALastParagraphIndex);
  }
  void SubscribeInnerObjectsEvents() override {}
  void UnsubscribeInnerObjectsEvents() override {}
  void SubscribeHeadersFootersEvents() override {}
  void UnsubscribeHeadersFootersEvents() override {}
};

class TestDocumentCache : public TdxCustomDocumentCache {
public:
  void Initialize(TdxCustomDocumentModel* ADocumentModel) override {
    InitializedFor = ADocumentModel;
  }
  TdxCustomDocumentModel* InitializedFor = nullptr;
};

// A model with one main content type over a TestPieceTable, a normal history
// and a cache; it records what reaches its abstract operations.
class TestDocumentModel : public TFullModelStubs<TdxCustomDocumentModel> {
public:
  struct TChange {
    TdxCustomPieceTable* PieceTable;
    TdxDocumentModelChangeType ChangeType;
    int32_t StartRunIndex;
    int32_t EndRunIndex;
  };

  explicit TestDocumentModel(ConstructKey AKey, float ADpiX = 96, float ADpiY = 96)
      : TFullModelStubs(AKey, ADpiX, ADpiY) {}
  ~TestDocumentModel() override { BeforeDestruction(); }

  TestContentType* MainContentType() const { return FMainContentType; }
  TestPieceTable* MainPieceTable() const {
    return FMainContentType ? static_cast<TestPieceTable*>(FMainContentType->PieceTable())
                            : nullptr;
  }
  TdxCustomPieceTable* MainPart() override { return MainPieceTable(); }

  void ApplyChanges(TdxCustomPieceTable* APieceTable, TdxDocumentModelChangeType AChangeType,
                    int32_t AStartRunIndex, int32_t AEndRunIndex) override {
    Changes.push_back({APieceTable, AChangeType, AStartRunIndex, AEndRunIndex});
  }
  void ApplyChangesCore(TdxCustomPieceTable* APieceTable,
                        const TdxDocumentModelChangeActions& AActions, int32_t AStartRunIndex,
                        int32_t AEndRunIndex) override {
    Changes.push_back(
        {APieceTable, TdxDocumentModelChangeType::None, AStartRunIndex, AEndRunIndex});
    ChangeActions.push_back(AActions);
  }
  void ApplySectionFormatting(int32_t ALogPositionStart, int32_t ALength,
                              TdxSectionPropertyModifierBase* AModifier) override {
    SectionFormatting.push_back({ALogPositionStart, ALength});
    LastModifier = AModifier;
  }
  std::unique_ptr<TdxCustomPieceTable> CreatePieceTable(TdxContentTypeBase* AContentType) override {
    return Construct<TestPieceTable>(this, AContentType);
  }
  void ResetDocumentFormattingCaches(TdxResetFormattingCacheType) override {}
  std::unique_ptr<TdxCustomSection> CreateSection() override {
    return std::make_unique<TestSection>(this, -1, -1);
  }
  int32_t LookupSectionIndexByParagraphIndex(int32_t AParagraphIndex) override {
    return 100 + AParagraphIndex;
  }

  // Exposed for the tests.
  using TdxCustomDocumentModel::DisposeHistory;
  using TdxCustomDocumentModel::GetActivePieceTableCore;

  std::vector<TChange> Changes;
  std::vector<TdxDocumentModelChangeActions> ChangeActions;
  std::vector<std::pair<int32_t, int32_t>> SectionFormatting;
  TdxSectionPropertyModifierBase* LastModifier = nullptr;
  int OperationCompletedCount = 0;
  int ModifiedChangedCount = 0;
  int NormalHistorySwitches = 0;
  // Run by every OperationCompleted of the history, when set.
  std::function<void()> OnOperationCompleted;

  void SwitchToNormalHistory(bool ADisposeHistory) override {
    ++NormalHistorySwitches;
    TdxCustomDocumentModel::SwitchToNormalHistory(ADisposeHistory);
  }

protected:
  void CreateDocumentObjects() override {
    TdxCustomDocumentModel::CreateDocumentObjects();
    FMainContentType = TdxContentTypeBase::Create<TestContentType>(this);
  }
  void DestroyDocumentObjects() override {
    FMainContentType = nullptr;
    TdxCustomDocumentModel::DestroyDocumentObjects();
  }
  void Initialize() override {
    TdxCustomDocumentModel::Initialize();
    ClearDocument();
    SubscribeDocumentObjectsEvents();
    SubscribeOptionsEvents();
    SwitchToNormalHistory(true);
  }
  std::unique_ptr<TdxCustomDocumentModelDeferredChanges> CreateDeferredChanges() override {
    return std::make_unique<TdxCustomDocumentModelDeferredChanges>(this);
  }
  std::unique_ptr<TdxCustomSectionCollection> CreateSectionCollection() override {
    return std::make_unique<TdxCustomSectionCollection>();
  }
  std::unique_ptr<TdxCustomDocumentCapabilitiesOptions> CreateDocumentCapabilities() override {
    return Construct<TdxCustomDocumentCapabilitiesOptions>();
  }
  std::unique_ptr<TdxCustomDocumentCache> CreateDocumentCache() override {
    return std::make_unique<TestDocumentCache>();
  }
  void OnHistoryOperationCompleted(void*, TdxEventArgs&) override {
    ++OperationCompletedCount;
    if (OnOperationCompleted)
      OnOperationCompleted();
  }
  void OnHistoryModifiedChanged(void*, TdxEventArgs&) override { ++ModifiedChangedCount; }

private:
  TestContentType* FMainContentType = nullptr;
};

} // namespace zendrel
