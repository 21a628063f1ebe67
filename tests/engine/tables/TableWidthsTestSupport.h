// A full model whose paragraphs hold boxes of given widths, a measurer that
// records each character pass it runs, and tables built on those
// paragraphs, for the tests of the grid and widths calculators.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraphBoxCollection.h"
#include "engine/tables/CellContentMeasurement.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/Construct.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {

// A box known by its width alone: it sits at the origin with a fixed height of 10. A line break
// counts as neither word nor white space, so IsNotWhiteSpaceBox is false for it as well.
class TTestBox : public NonCountedObject, public IdxBox {
public:
  TTestBox(int32_t AWidth, bool AWhiteSpace, bool ALineBreak)
      : FWidth(AWidth), FWhiteSpace(AWhiteSpace), FLineBreak(ALineBreak) {}
  bool IsLineBreak() const override { return FLineBreak; }
  bool IsNotWhiteSpaceBox() const override { return !FWhiteSpace && !FLineBreak; }
  TRect Bounds() const override { return TRect{0, 0, FWidth, 10}; }

private:
  int32_t FWidth;
  bool FWhiteSpace;
  bool FLineBreak;
};

// Positive widths are words, negative ones spaces of that width, 0 a line
// break; the paragraph mark, a line break too, ends every paragraph.
class TTestBoxes : public TdxSimpleParagraphBoxCollection,
                   public NonCountedObject,
                   public IdxParagraphBoxCollection {
public:
  // Replaces whatever was there. Widths {30, -5, 40} give a word of 30, a space of 5, a word of 40
  // and the mark, so Count is 4; an empty list still leaves the mark.
  void Fill(const std::vector<int32_t>& AWidths, int32_t AStartRunIndex) {
    FBoxes.clear();
    for (int32_t width : AWidths)
      FBoxes.push_back(
          std::make_unique<TTestBox>(width < 0 ? -width : width, width < 0, width == 0));
    FBoxes.push_back(std::make_unique<TTestBox>(5, false, true));
    SetParagraphStartRunIndex(AStartRunIndex);
  }
  int32_t Count() const override { return static_cast<int32_t>(FBoxes.size()); }
  // The base collection keeps state of its own, so both have to be cleared.
  void Clear() override {
    FBoxes.clear();
    TdxSimpleParagraphBoxCollection::Clear();
  }
  // The index is not checked, and the box belongs to this collection: the pointer dies with the
  // next Fill or Clear.
  IdxBox* GetItem(int32_t AIndex) const override {
    return FBoxes[static_cast<size_t>(AIndex)].get();
  }

private:
  std::vector<std::unique_ptr<TTestBox>> FBoxes;
};

class TMeasuredParagraph : public TdxParagraph {
public:
  using TdxParagraph::TdxParagraph;
  // The cast holds because CreateBoxCollection below makes no other kind of collection.
  TTestBoxes* Boxes() const { return static_cast<TTestBoxes*>(BoxCollection()); }

protected:
  std::unique_ptr<TdxSimpleParagraphBoxCollection> CreateBoxCollection() override {
    return std::make_unique<TTestBoxes>();
  }
};

// The model makes this piece table, which makes measured paragraphs, which make test boxes. The
// casts in this header rely on that chain, so a paragraph created any other way must not reach
// them.
class TMeasuredPieceTable : public TdxPieceTable {
public:
  using TdxPieceTable::TdxPieceTable;
  std::unique_ptr<TdxSimpleParagraph> CreateParagraph() override {
    return Construct<TMeasuredParagraph>(this);
  }
};

class TMeasuredModel : public TdxDocumentModel {
public:
  using TdxDocumentModel::TdxDocumentModel;
  std::unique_ptr<TdxCustomPieceTable> CreatePieceTable(TdxContentTypeBase* AContentType) override {
    return Construct<TMeasuredPieceTable>(this, AContentType);
  }
};

// Fills a paragraph with the boxes it was given for it; records each pass.
class TRecordingMeasurer : public NonCountedObject, public IdxBoxMeasurer {
public:
  // Walks no characters; it only carries the paragraph from the measurer to the formatter.
  class TIterator : public NonCountedObject, public IdxParagraphCharacterIterator {
  public:
    TIterator(TMeasuredParagraph* AParagraph) : Paragraph(AParagraph) {}
    int32_t RunIndex() const override { return Paragraph->FirstRunIndex(); }
    TMeasuredParagraph* Paragraph;
  };
  class TFormatter : public NonCountedObject, public IdxParagraphCharacterFormatter {
  public:
    explicit TFormatter(TRecordingMeasurer* AOwner) : FOwner(AOwner) {}
    // Takes over the iterator, which must come from the same measurer's
    // CreateParagraphCharacterIterator for the cast to hold. A paragraph without an entry in
    // Widths gets an empty one from the map and so ends up with its mark only.
    void Format(std::unique_ptr<IdxParagraphCharacterIterator> AIterator) override {
      auto* paragraph = static_cast<TIterator*>(AIterator.get())->Paragraph;
      ++FOwner->Passes;
      paragraph->Boxes()->Fill(FOwner->Widths[paragraph], paragraph->FirstRunIndex());
    }

  private:
    TRecordingMeasurer* FOwner;
  };

  TdxPieceTable* PieceTable() const override { return FPieceTable; }
  void SetPieceTable(TdxPieceTable* AValue) override { FPieceTable = AValue; }
  std::unique_ptr<IdxParagraphCharacterIterator>
  CreateParagraphCharacterIterator(TdxParagraph* AParagraph, TdxPieceTable*,
                                   TdxVisibleTextFilterBase*) override {
    return std::make_unique<TIterator>(static_cast<TMeasuredParagraph*>(AParagraph));
  }
  std::unique_ptr<IdxParagraphCharacterFormatter>
  CreateParagraphCharacterFormatter(TdxPieceTable*) override {
    return std::make_unique<TFormatter>(this);
  }
  std::unique_ptr<IdxFloatingObjectSizeController>
  CreateFloatingObjectSizeController(TdxPieceTable*) override {
    return nullptr;
  }

  // Entries are found by paragraph address, so they can be set only once the paragraphs exist, and
  // before the pass that is to use them.
  std::map<TdxParagraph*, std::vector<int32_t>> Widths;
  int Passes = 0;

private:
  TdxPieceTable* FPieceTable = nullptr;
};

// The editor side the structure commands measure tables through: every
// strategy hands out the one recording measurer.
class TTestStrategy : public NonCountedObject, public IdxMeasurementAndDrawingStrategy {
public:
  explicit TTestStrategy(TRecordingMeasurer* AMeasurer) : FMeasurer(AMeasurer) {}
  void Initialize() override { Initialized = true; }
  // Null until Initialize has run, so a caller that forgets that step gets no measurer.
  IdxBoxMeasurer* Measurer() override { return Initialized ? FMeasurer : nullptr; }
  bool Initialized = false;

private:
  TRecordingMeasurer* FMeasurer;
};

// Owns the measurer and lends it to each strategy, so the server must outlive the strategies it
// hands out. Their number is counted, which lets a test see how often one was requested.
class TTestServer : public InterfacedObject, public IdxInnerRichEditDocumentServerOwner {
public:
  std::unique_ptr<IdxMeasurementAndDrawingStrategy>
  CreateMeasurementAndDrawingStrategy(TdxDocumentModel*) override {
    ++Strategies;
    return std::make_unique<TTestStrategy>(&Measurer);
  }
  IntfPtr<IdxRichEditDocumentContainer> CreateDocumentContainer(TdxCustomDocumentModel*) override {
    return nullptr;
  }
  TRecordingMeasurer Measurer;
  int Strategies = 0;
};

// A table at paragraph 0 of ARows rows of ACells cells, one paragraph each.
class TMeasuredDocument {
public:
  // For 2 rows of 3 cells and one extra paragraph, 7 paragraphs are added: 0 to 5 go into the
  // cells and 6 stays behind the table. Their text does not matter for widths, which come from the
  // measurer or from Measured.
  TMeasuredDocument(int32_t ARows, int32_t ACells, int32_t AExtraParagraphs = 1) {
    Main()->Clear();
    for (int32_t i = 0; i < ARows * ACells + AExtraParagraphs; ++i)
      AppendTestParagraph(*Main(), {u"a", u"b"});
    Table = Main()->TableCellsManager()->CreateTableCore(0, ARows, ACells);
    // No cell margins unless a test sets them.
    SetWidth(Table->TableProperties()->CellMargins()->Left(), TdxWidthUnitType::ModelUnits, 0);
    SetWidth(Table->TableProperties()->CellMargins()->Right(), TdxWidthUnitType::ModelUnits, 0);
  }

  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  TdxTableCell* At(int32_t ARow, int32_t ACell) const {
    // Counts cells within the row, not grid columns; the two differ once a cell spans columns.
    return Table->Rows()[ARow]->Cells()[ACell];
  }
  TMeasuredParagraph* Paragraph(int32_t AIndex) const {
    return static_cast<TMeasuredParagraph*>(Main()->Paragraphs()->GetItem(AIndex));
  }
  // Boxes already measured into a paragraph.
  void Measured(int32_t AParagraph, const std::vector<int32_t>& AWidths) const {
    // Fills the boxes as a pass would, with the same run index, but leaves the measurer's Passes
    // alone. A test can thus tell reused boxes from newly measured ones.
    Paragraph(AParagraph)->Boxes()->Fill(AWidths, Paragraph(AParagraph)->FirstRunIndex());
  }
  static void SetWidth(TdxWidthUnit* AUnit, TdxWidthUnitType AType, int32_t AValue) {
    AUnit->SetType(AType);
    AUnit->SetValue(AValue);
  }
  void SetCellWidth(int32_t ARow, int32_t ACell, TdxWidthUnitType AType, int32_t AValue) const {
    SetWidth(At(ARow, ACell)->Properties()->PreferredWidth(), AType, AValue);
  }
  void SetTableWidth(TdxWidthUnitType AType, int32_t AValue) const {
    SetWidth(Table->TableProperties()->PreferredWidth(), AType, AValue);
  }

  // Initialised before the constructor body runs, which already needs it through Main().
  std::unique_ptr<TMeasuredModel> Model = Construct<TMeasuredModel>(96.0f, 96.0f);
  // Points into the model, which owns the table.
  TdxTable* Table = nullptr;
  // Model units are layout units in these tests.
  TdxDocumentModelTwipsToLayoutTwipsConverter Converter;
};

} // namespace zendrel::test
