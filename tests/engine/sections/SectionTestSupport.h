// A full model for section and list tests: its piece tables keep a plain
// text the tests set, the copy operation copies that text (the real one
// comes with the editing layer), and change reports are recorded instead of
// being applied. Sections are built by hand over paragraphs of the main
// piece table. Changes without actions are not recorded.
#pragma once

#include <memory>
#include <vector>

#include "engine/model/CopyOperations.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SelectionBasedOperation.h"
#include "engine/sections/Section.h"
#include "platform/core/Construct.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {

// A paragraph whose list and level the test sets.
class ListTestParagraph : public TdxSimpleParagraph {
public:
  using TdxSimpleParagraph::TdxSimpleParagraph;

  int32_t ListIndex = -1;
  int32_t Level = 0;
  int32_t GetNumberingListIndex() const override { return ListIndex; }
  int32_t GetListLevelIndex() const override { return Level; }
};

class TextPieceTable : public TdxPieceTable {
public:
  using TdxPieceTable::TdxPieceTable;

  String Text;

  TdxSimpleParagraph* AddParagraph(std::initializer_list<const char16_t*> ATexts) {
    return AppendTestParagraph(*this, ATexts);
  }

  std::unique_ptr<TdxSimpleParagraph> CreateParagraph() override {
    return Construct<ListTestParagraph>(this);
  }
  ListTestParagraph* Paragraph(int32_t AIndex) const {
    return static_cast<ListTestParagraph*>(Paragraphs()->GetItem(AIndex));
  }
};

// Copies the text of the source piece table into the target.
class TextCopyOperation : public TdxCopySectionOperation {
public:
  using TdxCopySectionOperation::TdxCopySectionOperation;
  bool Execute(int32_t, int32_t, bool) override {
    static_cast<TextPieceTable*>(CopyManager()->TargetPieceTable())->Text =
        static_cast<TextPieceTable*>(CopyManager()->SourcePieceTable())->Text;
    return true;
  }
};

struct RecordedChange {
  TdxCustomPieceTable* PieceTable;
  TdxDocumentModelChangeActions Actions;
  int32_t Start;
  int32_t End;
};

class SectionTestModel : public TdxDocumentModel {
public:
  explicit SectionTestModel(ConstructKey AKey) : TdxDocumentModel(AKey, 96, 96) {}
  ~SectionTestModel() override { BeforeDestruction(); }

  std::vector<RecordedChange> Changes;

  // The recorded changes that lay something out again (the history's own
  // notices are not among them).
  std::vector<RecordedChange> LayoutChanges() const {
    std::vector<RecordedChange> result;
    for (const RecordedChange& change : Changes)
      if (change.Actions.Contains(TdxDocumentModelChangeAction::Redraw))
        result.push_back(change);
    return result;
  }

  TextPieceTable* MainTable() const { return static_cast<TextPieceTable*>(MainPieceTable()); }

  // AParagraphs paragraphs in the main text and one section per entry of
  // ASectionSizes, each over that many paragraphs in order.
  void BuildSections(const std::vector<int32_t>& ASectionSizes) {
    int32_t total = 0;
    for (int32_t size : ASectionSizes)
      total += size;
    while (MainTable()->Paragraphs()->Count() < total)
      MainTable()->AddParagraph({u"text"});
    Sections()->Clear();
    int32_t first = 0;
    for (int32_t size : ASectionSizes) {
      TdxCustomSection* section = Sections()->Add(CreateSection());
      section->SetFirstParagraphIndex(first);
      section->SetLastParagraphIndex(first + size - 1);
      first += size;
    }
  }
  TdxSection* Section(int32_t AIndex) const { return Sections()->GetItem(AIndex); }

  std::unique_ptr<TdxCustomPieceTable> CreatePieceTable(TdxContentTypeBase* AContentType) override {
    return Construct<TextPieceTable>(this, AContentType);
  }
  void ApplyChangesCore(TdxCustomPieceTable* APieceTable,
                        const TdxDocumentModelChangeActions& AActions, int32_t AStartRunIndex,
                        int32_t AEndRunIndex) override {
    if (!AActions.Empty())
      Changes.push_back({APieceTable, AActions, AStartRunIndex, AEndRunIndex});
  }
  std::unique_ptr<TdxCopySectionOperation>
  CreateCopySectionOperation(TdxDocumentModelCopyManager* ACopyManager) override {
    return std::make_unique<TextCopyOperation>(ACopyManager);
  }
};

} // namespace zendrel::test
