// A plain-text document for the benchmarks: a model with one piece table,
// its text buffer, and paragraphs made of real text runs and a paragraph
// mark run, laid out the way a document loader leaves them (text buffer
// indexes follow the log positions). It borrows the small model and piece
// table of the engine tests and gives the paragraph tree the fan-out the
// engine's piece tables use.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/formatting/DocumentCache.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/TextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "tests/engine/model/TestPieceTable.h"

namespace zendrel::bench {

// Every piece table of the engine builds its paragraph tree with this
// fan-out; the test piece table uses a smaller one to get deep trees early.
constexpr int32_t ParagraphTreeFanOut = 16;

class BenchPieceTable : public TestPieceTable {
public:
  using TestPieceTable::TestPieceTable;

protected:
  std::unique_ptr<TdxParagraphBaseCollection> CreateParagraphCollection() override {
    return std::make_unique<TdxCustomParagraphCollection>(ParagraphTreeFanOut);
  }
};

// With the formatting caches and capabilities of a real document, so that
// runs can be formatted.
class BenchDocumentModel : public TestDocumentModel {
public:
  using TestDocumentModel::TestDocumentModel;

  std::unique_ptr<TdxCustomPieceTable> CreatePieceTable(TdxContentTypeBase* AContentType) override {
    return Construct<BenchPieceTable>(this, AContentType);
  }

protected:
  std::unique_ptr<TdxCustomDocumentCapabilitiesOptions> CreateDocumentCapabilities() override {
    return Construct<TdxSimpleDocumentCapabilitiesOptions>();
  }
  std::unique_ptr<TdxCustomDocumentCache> CreateDocumentCache() override {
    return std::make_unique<TdxSimpleDocumentCache>();
  }
};

class BenchDocument {
public:
  BenchDocument() : FModel(Construct<BenchDocumentModel>()) {}

  BenchDocumentModel* Model() const { return FModel.get(); }
  TestPieceTable* Table() const { return FModel->MainPieceTable(); }
  TdxCustomParagraphCollection* Paragraphs() const { return Table()->ParagraphTree(); }
  TdxRunCollection* Runs() const { return Table()->Runs(); }
  TdxChunkedStringBuilder& Buffer() { return FBuffer; }
  // Characters in the document, paragraph marks included.
  int32_t Length() const {
    return Paragraphs()->Count() == 0 ? 0 : Table()->DocumentEndLogPosition() + 1;
  }

  // Appends a paragraph of ARunCount text runs of ARunLength characters each,
  // then its paragraph mark.
  void AddParagraph(int32_t ARunCount, int32_t ARunLength) {
    int32_t logPosition = Length();
    auto owned = std::make_unique<TestCustomParagraph>(Table());
    TestCustomParagraph* paragraph = owned.get();
    Paragraphs()->Add(std::move(owned));
    int32_t firstRunIndex = Runs()->Count();
    for (int32_t i = 0; i < ARunCount; ++i) {
      Runs()->Add(std::make_unique<TdxTextRun>(paragraph, FBuffer.Length(), ARunLength));
      AppendWords(ARunLength);
    }
    Runs()->Add(std::make_unique<TdxParagraphRun>(paragraph, FBuffer.Length(), 1));
    FBuffer.Append(u'\r');
    paragraph->SetRelativeLogPosition(logPosition);
    paragraph->SetRelativeFirstRunIndex(firstRunIndex);
    paragraph->SetRelativeLastRunIndex(Runs()->Count() - 1);
    paragraph->SetLength(ARunCount * ARunLength + 1);
  }

  // Plain text: one text run per paragraph, AParagraphLength characters with
  // the mark, until the document holds at least ACharacterCount characters.
  void AddPlainText(int32_t ACharacterCount, int32_t AParagraphLength) {
    while (Length() < ACharacterCount)
      AddParagraph(1, AParagraphLength - 1);
  }

private:
  void AppendWords(int32_t ACount) {
    static constexpr StringView Words = u"the quick brown fox jumps over the lazy dog ";
    for (int32_t i = 0; i < ACount; ++i)
      FBuffer.Append(Words[static_cast<size_t>(FBuffer.Length()) % Words.size()]);
  }

  std::unique_ptr<BenchDocumentModel> FModel;
  TdxChunkedStringBuilder FBuffer;
};

// ACount pseudo-random values in 0 .. ALimit-1, the same in every run.
inline std::vector<int32_t> RandomValues(int32_t ALimit, size_t ACount = 4096) {
  std::mt19937 random(12345);
  std::vector<int32_t> result(ACount);
  for (int32_t& value : result)
    value = static_cast<int32_t>(random() % static_cast<uint32_t>(ALimit));
  return result;
}

} // namespace zendrel::bench
