// A model with styles over the simple document cache, and a piece table
// builder of simple paragraphs made of runs of the core kinds. A test paragraph can
// stand in a table cell and can give its runs parent character formatting, as a style would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/fields/FieldRuns.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/CustomTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "platform/core/Construct.h"
#include "tests/engine/formatting/StyleTestSupport.h"

namespace zendrel::test {

// A model with paragraph and character styles, the default properties and
// the full capabilities.
class TestSimpleDocumentModel : public TStyleTestModel {
public:
  using TStyleTestModel::TStyleTestModel;
};

// A table cell of the tests; its table may be floating.
class TestTableCell : public TdxCustomTableCell {
public:
  class TTable : public TdxCustomTable {
  public:
    TdxCustomTableCell* GetParentCellCore() const override { return nullptr; }
    bool UseFloatingPosition() const override { return Floating; }
    bool Floating = false;
  };

  bool IsContinueVerticalMerging() const override { return ContinueMerging; }
  int32_t GetEndParagraphIndexCore() const override { return EndParagraphIndex; }
  TdxCustomTable* GetTableCore() const override { return &Table; }

  bool ContinueMerging = false;
  int32_t EndParagraphIndex = -1;
  mutable TTable Table;
};

// A simple paragraph that may lie in a test cell and may give its runs
// parent character formatting in front of the defaults.
class TestSimpleParagraph : public TdxSimpleParagraph {
public:
  using TdxSimpleParagraph::TdxSimpleParagraph;

  TdxCustomTableCell* GetCellCore() const override { return Cell; }
  std::unique_ptr<TdxMergedCharacterProperties> GetMergedCharacterProperties() const override {
    std::unique_ptr<TdxMergedCharacterProperties> result =
        TdxSimpleParagraph::GetMergedCharacterProperties();
    if (!ParentCharacterFormatting)
      return result;
    auto merged = std::make_unique<TdxMergedCharacterProperties>(
        ParentCharacterFormatting->Info(), ParentCharacterFormatting->Options());
    merged->Merge(*result);
    return merged;
  }

  TdxCustomTableCell* Cell = nullptr;
  // Formatting the runs inherit before the defaults.
  std::unique_ptr<TdxMergedCharacterProperties> ParentCharacterFormatting;
};

enum class TRunKind {
  Text,
  Special,
  Separator,
  Paragraph,
  Section,
  LineNumber,
  CodeStart,
  CodeEnd,
  ResultEnd,
  Symbol,
  Anchor
};

inline std::unique_ptr<TdxTextRunBase> MakeTextRun(TRunKind AKind, TdxParagraphBase* AParagraph,
                                                   int32_t AStart, int32_t ALength) {
  std::unique_ptr<TdxTextRunBase> run;
  switch (AKind) {
  case TRunKind::Text:
    return std::make_unique<TdxTextRun>(AParagraph, AStart, ALength);
  case TRunKind::Special:
    return std::make_unique<TdxSpecialTextRun>(AParagraph, AStart, ALength);
  case TRunKind::Separator:
    run = std::make_unique<TdxSeparatorTextRun>(AParagraph);
    break;
  case TRunKind::Paragraph:
    return std::make_unique<TdxParagraphRun>(AParagraph, AStart, ALength);
  case TRunKind::Section:
    return std::make_unique<TdxSectionRun>(AParagraph, AStart, ALength);
  case TRunKind::LineNumber:
    return std::make_unique<TdxLineNumberCommonRun>(AParagraph, AStart, ALength);
  case TRunKind::CodeStart:
    return std::make_unique<TdxFieldCodeStartRun>(AParagraph, AStart, ALength);
  case TRunKind::CodeEnd:
    return std::make_unique<TdxFieldCodeEndRun>(AParagraph, AStart, ALength);
  case TRunKind::ResultEnd:
    return std::make_unique<TdxFieldResultEndRun>(AParagraph, AStart, ALength);
  case TRunKind::Symbol:
    return std::make_unique<TdxFieldSymbolRun>(AParagraph, AStart, ALength);
  case TRunKind::Anchor:
    run = std::make_unique<TdxFloatingObjectAnchorRun>(AParagraph, AStart, ALength);
    break;
  }
  // Separators and anchors start at 0; their inserting code sets the start.
  run->SetStartIndex(AStart);
  return run;
}

struct TRunLayout {
  TRunKind Kind;
  int32_t Start;
  int32_t Length;
};

// Appends a paragraph of type TParagraph made of the runs to APieceTable;
// log positions follow the lengths.
template <class TParagraph>
TParagraph* AppendParagraph(TestPieceTable* APieceTable, const std::vector<TRunLayout>& ARuns) {
  const int32_t logPosition =
      APieceTable->Paragraphs()->Count() == 0 ? 0 : APieceTable->DocumentEndLogPosition() + 1;
  std::unique_ptr<TParagraph> owned;
  if constexpr (std::is_base_of_v<TdxSimpleParagraph, TParagraph>)
    owned = Construct<TParagraph>(APieceTable);
  else
    owned = std::make_unique<TParagraph>(APieceTable);
  TParagraph* paragraph = owned.get();
  APieceTable->ParagraphTree()->Add(std::move(owned));
  const int32_t firstRun = APieceTable->Runs()->Count();
  int32_t length = 0;
  for (const TRunLayout& layout : ARuns) {
    APieceTable->Runs()->Add(MakeTextRun(layout.Kind, paragraph, layout.Start, layout.Length));
    length += layout.Length;
  }
  paragraph->SetRelativeLogPosition(logPosition);
  paragraph->SetRelativeFirstRunIndex(firstRun);
  paragraph->SetRelativeLastRunIndex(APieceTable->Runs()->Count() - 1);
  paragraph->SetLength(length);
  return paragraph;
}

// A model with simple paragraphs on its main piece table.
struct SimpleParagraphTestBase : ::testing::Test {
  std::unique_ptr<TestSimpleDocumentModel> Model = Construct<TestSimpleDocumentModel>();
  TestPieceTable* Table = Model->MainPieceTable();

  // Runs over consecutive buffer indexes from the paragraph's log position;
  // the last run is the paragraph mark.
  TestSimpleParagraph* AddParagraph(const std::vector<TRunLayout>& ARuns) {
    return AppendParagraph<TestSimpleParagraph>(Table, ARuns);
  }
  // Text runs of the lengths and a paragraph mark.
  TestSimpleParagraph* AddTextParagraph(const std::vector<int32_t>& ATextLengths) {
    int32_t start = Table->Paragraphs()->Count() == 0 ? 0 : Table->DocumentEndLogPosition() + 1;
    std::vector<TRunLayout> runs;
    for (int32_t length : ATextLengths) {
      runs.push_back({TRunKind::Text, start, length});
      start += length;
    }
    runs.push_back({TRunKind::Paragraph, start, 1});
    return AddParagraph(runs);
  }
  TestSimpleParagraph* Paragraph(int32_t AIndex) const {
    return static_cast<TestSimpleParagraph*>(Table->ParagraphTree()->GetItem(AIndex));
  }
  TdxTextRunBase* Run(int32_t AIndex) const {
    return static_cast<TdxTextRunBase*>(Table->Runs()->GetItem(AIndex));
  }
  int32_t HistoryCount() const { return Model->History()->Count(); }
  TdxParagraphStyle* AddParagraphStyle(const String& AName) {
    return Model->ParagraphStyles()->GetItem(Model->ParagraphStyles()->Add(
        std::make_unique<TdxParagraphStyle>(Model.get(), nullptr, AName)));
  }
  TdxCharacterStyle* AddCharacterStyle(const String& AName) {
    return Model->CharacterStyles()->GetItem(Model->CharacterStyles()->Add(
        std::make_unique<TdxCharacterStyle>(Model.get(), nullptr, AName)));
  }
};

} // namespace zendrel::test
