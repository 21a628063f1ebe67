// A test-only full model: TdxDocumentModel over full piece tables that log
// their paragraph resets and run splits into the model's log, with header
// piece tables on demand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/model/CustomTable.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "platform/core/Construct.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {

// A table and a cell whose answers the test sets.
class ChangesTestTable : public TdxCustomTable {
public:
  // Null means the table is not nested in a cell.
  TdxCustomTableCell* ParentCell = nullptr;
  TdxCustomTableCell* GetParentCellCore() const override { return ParentCell; }
};

class ChangesTestTableCell : public TdxCustomTableCell {
public:
  TdxCustomTable* Table = nullptr;
  // The test must set this; -1 is no paragraph's index.
  int32_t EndParagraphIndex = -1;
  int32_t GetEndParagraphIndexCore() const override { return EndParagraphIndex; }
  TdxCustomTable* GetTableCore() const override { return Table; }
};

// A paragraph placed in a cell by the test.
class ChangesTestParagraph : public TdxSimpleParagraph {
public:
  using TdxSimpleParagraph::TdxSimpleParagraph;

  TdxCustomTableCell* Cell = nullptr;
  TdxCustomTableCell* GetCellCore() const override { return Cell; }
  // Derived from Cell, so the two answers cannot disagree.
  bool IsInCell() const override { return Cell != nullptr; }
};

class ChangesTestPieceTable : public TdxPieceTable {
public:
  using TdxPieceTable::TdxPieceTable;

  // Set by the model after construction, so a call made before that finds null; hence the checks
  // ahead of each entry.
  TLog* Log = nullptr;

  // Each text becomes a run and a paragraph mark follows, so three texts add four runs.
  TdxSimpleParagraph* AddParagraph(std::initializer_list<const char16_t*> ATexts) {
    return AppendTestParagraph(*this, ATexts);
  }

  // Every paragraph the piece table makes is of the test type; the unchecked cast in Paragraph()
  // relies on it.
  std::unique_ptr<TdxSimpleParagraph> CreateParagraph() override {
    return Construct<ChangesTestParagraph>(this);
  }
  ChangesTestParagraph* Paragraph(int32_t AIndex) const {
    return static_cast<ChangesTestParagraph*>(Paragraphs()->GetItem(AIndex));
  }

  std::string Name = "main";

  using TdxCustomPieceTable::ResetParagraphs;
  // Logs in place of resetting anything. An override hides the inherited overloads of the same
  // name, which the using line above keeps callable.
  void ResetParagraphs(int32_t AFrom, int32_t ATo) override {
    if (Log)
      Log->push_back(Name + ":Reset " + std::to_string(AFrom) + ".." + std::to_string(ATo));
  }
  // Only records the request, as in "main:Split 5"; the runs stay whole, so run numbers remain
  // valid afterwards.
  void PerformTextRunSplit(TdxSortedRunIndexCollection* ARunIndices) override {
    std::string entry = Name + ":Split";
    for (int32_t i = 0; i < ARunIndices->Count(); ++i)
      entry += " " + std::to_string((*ARunIndices)[i]);
    if (Log)
      Log->push_back(entry);
  }
};

// Makes a piece table count as a header although no section refers to it.
class HeaderTestContentType : public TdxContentTypeBase {
public:
  explicit HeaderTestContentType(TdxCustomDocumentModel* ADocumentModel)
      : TdxContentTypeBase(ADocumentModel) {}

  bool IsMain() const override { return false; }
  bool IsHeaderFooter() const override { return true; }
  bool IsHeader() const override { return true; }
  void FixLastParagraphOfLastSection(int32_t) override {}
};

class ChangesTestModel : public TdxDocumentModel {
public:
  explicit ChangesTestModel(ConstructKey AKey) : TdxDocumentModel(AKey, 96, 96) {}
  // Called here while Log, FHeaders and this class's overrides still exist; by the time the base
  // destructor runs they are gone.
  ~ChangesTestModel() override { BeforeDestruction(); }

  // The piece tables keep its address, so tests empty it with clear() between steps.
  TLog Log;

  ChangesTestPieceTable* MainTable() const {
    // Holds because CreatePieceTable makes every piece table of this model.
    return static_cast<ChangesTestPieceTable*>(MainPieceTable());
  }
  // A header piece table holding one empty paragraph.
  ChangesTestPieceTable* AddHeader() {
    auto contentType = TdxContentTypeBase::Create<HeaderTestContentType>(this);
    auto result = static_cast<ChangesTestPieceTable*>(contentType->PieceTable());
    // The size is read before the header is added, so the first one is "header0".
    result->Name = "header" + std::to_string(FHeaders.size());
    UnsafeEditor()->InsertFirstParagraph(result);
    FHeaders.push_back(result);
    return result;
  }

  // Being the single place where piece tables are made, it ties the main text and each header to
  // the same log.
  std::unique_ptr<TdxCustomPieceTable> CreatePieceTable(TdxContentTypeBase* AContentType) override {
    auto result = Construct<ChangesTestPieceTable>(this, AContentType);
    result->Log = &Log;
    return result;
  }
  std::vector<TdxCustomPieceTable*> GetPieceTables(bool AIncludeUnreferenced) override {
    std::vector<TdxCustomPieceTable*> result =
        TdxDocumentModel::GetPieceTables(AIncludeUnreferenced);
    // No section refers to these headers, so they are appended here, whatever the flag says, for
    // the model's resets to reach them.
    result.insert(result.end(), FHeaders.begin(), FHeaders.end());
    return result;
  }

protected:
  // Takes the place of the inherited step, so a batch shows this entry at the point where the
  // notice would be given.
  void NotifyContentChanged() override { Log.push_back("NotifyContentChanged"); }

private:
  // Not owned; the order is that of creation and matches the numbers in the names.
  std::vector<TdxCustomPieceTable*> FHeaders;
};

} // namespace zendrel::test
