// A simple model whose main piece table is built from texts: runs of plain
// text (optionally hidden) and field marks, each paragraph closed by its
// mark. The piece table filters hidden text.
//
//   Table.AddRuns({{u"ab"}, {u"cd", true}});  // "ab", hidden "cd", mark
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/fields/FieldRuns.h"
#include "engine/model/DocumentModelPosition.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {

enum class TPieceKind { Text, CodeStart, CodeEnd, ResultEnd };

struct TPiece {
  const char16_t* Text;
  bool Hidden = false;
  TPieceKind Kind = TPieceKind::Text;
};

struct IteratorModelTest : ::testing::Test {
  std::unique_ptr<SimpleTestModel> Model = Construct<SimpleTestModel>();
  SimpleTestPieceTable* Table = Model->MainTable();

  IteratorModelTest() {
    Table->Clear();
    Table->SetShowHiddenText(false);
  }

  // Appends a paragraph of the pieces and its mark.
  TdxSimpleParagraph* AddRuns(const std::vector<TPiece>& APieces) {
    const int32_t logPosition =
        Table->Paragraphs()->Count() == 0 ? 0 : Table->DocumentEndLogPosition() + 1;
    std::unique_ptr<TdxSimpleParagraph> owned = Table->CreateParagraph();
    TdxSimpleParagraph* paragraph = owned.get();
    Table->Paragraphs()->Add(std::move(owned));
    const int32_t firstRunIndex = Table->Runs()->Count();
    int32_t length = 0;
    for (const TPiece& piece : APieces) {
      const String text(piece.Text);
      const int32_t start = Table->TextBuffer()->Length();
      Table->TextBuffer()->Append(text);
      const auto size = static_cast<int32_t>(text.size());
      std::unique_ptr<TdxTextRunBase> run;
      switch (piece.Kind) {
      case TPieceKind::Text:
        run = std::make_unique<TdxTextRun>(paragraph, start, size);
        break;
      case TPieceKind::CodeStart:
        run = std::make_unique<TdxFieldCodeStartRun>(paragraph, start, size);
        break;
      case TPieceKind::CodeEnd:
        run = std::make_unique<TdxFieldCodeEndRun>(paragraph, start, size);
        break;
      case TPieceKind::ResultEnd:
        run = std::make_unique<TdxFieldResultEndRun>(paragraph, start, size);
        break;
      }
      TdxTextRunBase* added = run.get();
      Table->Runs()->Add(std::move(run));
      if (piece.Hidden)
        added->SetHidden(true);
      length += size;
    }
    Table->TextBuffer()->Append(Char(0x000D));
    Table->Runs()->Add(
        std::make_unique<TdxParagraphRun>(paragraph, Table->TextBuffer()->Length() - 1, 1));
    paragraph->SetRelativeLogPosition(logPosition);
    paragraph->SetRelativeFirstRunIndex(firstRunIndex);
    paragraph->SetRelativeLastRunIndex(Table->Runs()->Count() - 1);
    paragraph->SetLength(length + 1);
    return paragraph;
  }
  // One paragraph per text, each of one visible run.
  void AddText(std::initializer_list<const char16_t*> AParagraphs) {
    for (const char16_t* text : AParagraphs)
      AddRuns({{text}});
  }

  TdxDocumentModelPosition At(int32_t ALogPosition) const {
    return TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(Table, ALogPosition);
  }
};

} // namespace zendrel::test
