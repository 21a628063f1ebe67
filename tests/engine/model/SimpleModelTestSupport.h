// A test-only simple model and piece table. The model supplies what only
// the full model implements: a main piece table of SimpleTestPieceTable, a
// first section and paragraph mark after every clearing, encryption
// properties, and structure call-backs that only log. The piece table logs
// its interval and table hooks into the same log, so that tests can read
// the order in which a call-back travels.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/fields/FieldCollection.h"
#include "engine/formatting/DocumentSettings.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/ContentType.h"
#include "engine/model/RichEditDocumentHistory.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/SimpleSelection.h"
#include "engine/model/TextRun.h"
#include "platform/core/Construct.h"
#include "tests/engine/model/TestModelStubs.h"
#include "tests/engine/model/TestPieceTable.h"

namespace zendrel::test {

using TLog = std::vector<std::string>;

// Appends a paragraph of text runs to the piece table, one run per string
// of ATexts, and its mark, straight into the buffer and the lists (no
// history, no reports).
inline TdxSimpleParagraph* AppendTestParagraph(TdxSimplePieceTable& APieceTable,
                                               std::initializer_list<const char16_t*> ATexts) {
  int32_t logPosition = APieceTable.Paragraphs()->Count() == 0
                            ? 0
                            : APieceTable.Paragraphs()->GetLastCore()->EndLogPosition() + 1;
  std::unique_ptr<TdxSimpleParagraph> owned = APieceTable.CreateParagraph();
  TdxSimpleParagraph* paragraph = owned.get();
  APieceTable.Paragraphs()->Add(std::move(owned));
  TdxTextRunCollection* runs = APieceTable.Runs();
  TdxChunkedStringBuilder* buffer = APieceTable.TextBuffer();
  int32_t firstRunIndex = runs->Count();
  int32_t length = 0;
  for (const char16_t* text : ATexts) {
    String value(text);
    int32_t start = buffer->Length();
    buffer->Append(value);
    runs->Add(std::make_unique<TdxTextRun>(paragraph, start, int32_t(value.size())));
    length += int32_t(value.size());
  }
  buffer->Append(Char(0x000D));
  runs->Add(std::make_unique<TdxParagraphRun>(paragraph, buffer->Length() - 1, 1));
  paragraph->SetRelativeLogPosition(logPosition);
  paragraph->SetRelativeFirstRunIndex(firstRunIndex);
  paragraph->SetRelativeLastRunIndex(runs->Count() - 1);
  paragraph->SetLength(length + 1);
  return paragraph;
}

class SimpleTestPieceTable : public TestPieceTableBasics<TdxSimplePieceTable> {
public:
  using TestPieceTableBasics::TestPieceTableBasics;

  TLog* Log = nullptr;
  int ClearCountersCount = 0;

  TdxSimpleParagraph* AddParagraph(std::initializer_list<const char16_t*> ATexts) {
    return AppendTestParagraph(*this, ATexts);
  }

  using TdxCustomPieceTable::ResetParagraphs;
  void ResetParagraphs(int32_t, int32_t) override {}

  using TdxSimplePieceTable::ShiftFieldsRunIndexes;

protected:
  std::unique_ptr<TdxFieldCollectionBase> CreateFieldCollection() override;

  void Write(const char* AEntry) {
    if (Log)
      Log->push_back(AEntry);
  }
  void NotifyTablesOnFieldInserted(int32_t) override { Write("tables:FieldInserted"); }
  void NotifyTablesOnFieldRemoved(int32_t) override { Write("tables:FieldRemoved"); }
#define ZENDREL_TEXT_MOVING_REPORT(Name, Params, Args)                                             \
  void NotifyTablesOn##Name Params override {                                                      \
    IgnoreReportArguments Args;                                                                    \
    Write("tables:" #Name);                                                                        \
  }                                                                                                \
  void NotifyIntervalsOn##Name Params override {                                                   \
    IgnoreReportArguments Args;                                                                    \
    Write("intervals:" #Name);                                                                     \
  }
#include "engine/model/StructureReports.def"
};

// Counts how often the piece table drops the per-field counters.
class SimpleTestFieldCollection : public TdxFieldCollectionBase {
public:
  SimpleTestFieldCollection(SimpleTestPieceTable* APieceTable)
      : TdxFieldCollectionBase(APieceTable), FOwner(APieceTable) {}
  void ClearCounters() override { ++FOwner->ClearCountersCount; }

private:
  SimpleTestPieceTable* FOwner;
};

inline std::unique_ptr<TdxFieldCollectionBase> SimpleTestPieceTable::CreateFieldCollection() {
  return std::make_unique<SimpleTestFieldCollection>(this);
}

// A selection whose length the test sets.
class SimpleTestSelection : public TdxSimpleSelection {
public:
  using TdxSimpleSelection::TdxSimpleSelection;

  int32_t LengthToAnswer = 0;
  int32_t Length() const override { return LengthToAnswer; }
  bool IsSelectionChanged() const override { return false; }
  void SetIsSelectionChanged(bool) override {}
  // Raises Changed as the full selection does when it moves.
  void RaiseChanged() {
    TdxEventArgs args;
    Changed().Invoke(this, args);
  }

protected:
  void OnLastEndUpdateCore() override {}
  void OnLastCancelUpdateCore() override {}
};

class SimpleTestModel : public TFullModelStubs<TdxSimpleDocumentModel>,
                        public IdxDocumentEncryptionPropertiesContainer {
public:
  struct TChange {
    TdxCustomPieceTable* PieceTable;
    TdxDocumentModelChangeActions Actions;
    int32_t StartRunIndex;
    int32_t EndRunIndex;
  };

  explicit SimpleTestModel(ConstructKey AKey) : TFullModelStubs(AKey, 96, 96) {}
  ~SimpleTestModel() override { BeforeDestruction(); }

  SimpleTestPieceTable* MainTable() const {
    return static_cast<SimpleTestPieceTable*>(MainPieceTable());
  }
  TdxDocumentEncryptionProperties* GetEncryptionProperties() override {
    return &EncryptionProperties;
  }

  TLog Log;
  std::vector<TChange> Changes;
  TdxDocumentEncryptionProperties EncryptionProperties{nullptr};

  // ---- What the full model supplies ----
  void ApplyChanges(TdxCustomPieceTable*, TdxDocumentModelChangeType, int32_t, int32_t) override {}
  void ApplyChangesCore(TdxCustomPieceTable* APieceTable,
                        const TdxDocumentModelChangeActions& AActions, int32_t AStartRunIndex,
                        int32_t AEndRunIndex) override {
    Changes.push_back({APieceTable, AActions, AStartRunIndex, AEndRunIndex});
  }
  void ApplySectionFormatting(int32_t, int32_t, TdxSectionPropertyModifierBase*) override {}
  std::unique_ptr<TdxCustomPieceTable> CreatePieceTable(TdxContentTypeBase* AContentType) override {
    auto result = Construct<SimpleTestPieceTable>(this, AContentType);
    result->Log = &Log;
    return result;
  }
  int32_t LookupSectionIndexByParagraphIndex(int32_t) override { return 0; }

  // ---- Structure call-backs: logged ----
#define ZENDREL_STRUCTURE_REPORT(Name, Params, Args)                                               \
  void On##Name ZENDREL_REPORT_PARAMS(Params) override {                                           \
    IgnoreReportArguments ZENDREL_REPORT_ARGS(Args);                                               \
    Log.push_back("model:" #Name);                                                                 \
  }
#include "engine/model/StructureReports.def"

  using TdxCustomDocumentModel::GetActivePieceTableCore;

protected:
  void Initialize() override {
    TdxSimpleDocumentModel::Initialize();
    ClearDocument();
    SubscribeDocumentObjectsEvents();
    SubscribeOptionsEvents();
    SwitchToNormalHistory(true);
  }
  // A new document has one section and one paragraph mark.
  void ClearDocumentCore() override {
    TdxSimpleDocumentModel::ClearDocumentCore();
    UnsafeEditor()->InsertFirstSection();
    UnsafeEditor()->InsertFirstParagraph(MainPieceTable());
  }
  // The history the full model gives a document that allows undo.
  std::unique_ptr<TdxDocumentHistory> CreateDocumentHistory() override {
    return std::make_unique<TdxRichEditDocumentHistory>(this);
  }
  void OnHistoryOperationCompleted(void*, TdxEventArgs&) override {}
  void OnHistoryModifiedChanged(void*, TdxEventArgs&) override {}
};

} // namespace zendrel::test
