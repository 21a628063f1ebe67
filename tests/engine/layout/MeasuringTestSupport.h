// A full model that measures with the fake fonts, so measures are exact on
// any machine: 11 pt text in 1/300 inch has an em of 46, lower-case letters
// are 23 wide, capitals 27, spaces 11 and most other characters 15; the
// line spacing is 46. Paragraphs may be put in a table cell by hand.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/layout/Box.h"
#include "engine/layout/GdiBoxMeasurer.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/layout/ParagraphCharacterFormatter.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "platform/core/Construct.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/FakeFontBackend.h"
#include "platform/drawing/FontCache.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {

// Lets a test lay out paragraphs with fixed font measures and compare the boxes as text.
// MeasuringModel registers the layout's box collection, then builds a model whose font cache draws
// on the fake backend and whose piece tables take cell membership from a set as well. AddParagraph
// puts text in the main piece table, Format measures it into the paragraph's own box collection,
// and DumpBoxes turns that collection into lines, with BoxKind naming each box.
class CellPieceTable : public TdxPieceTable {
public:
  using TdxPieceTable::TdxPieceTable;
  // Compared by address only, so a paragraph counts as in a cell from the moment a test inserts
  // its pointer here.
  std::set<const TdxParagraphBase*> CellParagraphs;
  bool IsParagraphInCell(const TdxParagraphBase* AParagraph) const override {
    return CellParagraphs.count(AParagraph) > 0 || TdxPieceTable::IsParagraphInCell(AParagraph);
  }
};

class FakeFontsModel : public TdxDocumentModel {
public:
  using TdxDocumentModel::TdxDocumentModel;
  // Must stay declared before Fonts: MakeBackend sets it while Fonts is being initialised, and a
  // later declaration would reset it to null afterwards.
  FakeFontBackend* Backend = nullptr;
  TdxFontCache Fonts{TdxDocumentLayoutUnit::Document, 96, MakeBackend()};
  TdxFontCache* FontCache() override { return &Fonts; }
  std::unique_ptr<TdxCustomPieceTable> CreatePieceTable(TdxContentTypeBase* AContentType) override {
    // Every piece table of this model gets this class, which is what makes the static_cast in
    // MeasuringModel::PieceTable valid.
    return Construct<CellPieceTable>(this, AContentType);
  }

private:
  std::unique_ptr<FontBackend> MakeBackend() {
    auto result = std::make_unique<FakeFontBackend>();
    // A borrowed pointer for tests; ownership passes to the font cache with the returned result.
    Backend = result.get();
    return result;
  }
};

// Paragraphs made from now on cache the layout's boxes.
inline bool RegisterLayoutBoxes() {
  TdxParagraphBoxCollection::Register();
  // The value carries no news; it lets a member initialiser make the call.
  return true;
}

struct MeasuringModel {
  // Comes before Model so that registration precedes any paragraph the model makes; Boxes casts to
  // the registered class without a check.
  bool Registered = RegisterLayoutBoxes();
  std::unique_ptr<FakeFontsModel> Model = Construct<FakeFontsModel>(96.0f, 96.0f);
  // Declared after Model because it takes the model's pointer, and so is destroyed before it.
  TdxGdiBoxMeasurer Measurer{Model.get(), nullptr};

  CellPieceTable* PieceTable() const {
    return static_cast<CellPieceTable*>(Model->MainPieceTable());
  }
  TdxSimpleParagraph* AddParagraph(std::initializer_list<const char16_t*> ATexts) {
    PieceTable()->SetShowHiddenText(false);
    return AppendTestParagraph(*PieceTable(), ATexts);
  }
  TdxParagraphBoxCollection* Boxes(TdxSimpleParagraph* AParagraph) const {
    return static_cast<TdxParagraphBoxCollection*>(AParagraph->BoxCollection());
  }
  TdxParagraphBoxCollection* Format(TdxSimpleParagraph* AParagraph) {
    // The result lands in the paragraph's cached collection, so the pointer returned is the one
    // Boxes gives. AParagraph must belong to this model's main piece table.
    TdxParagraphCharacterFormatter::FormatParagraph(AParagraph, PieceTable(), &Measurer);
    return Boxes(AParagraph);
  }
};

// The name of a box's class without "Tdx" and a final "Box".
inline std::string BoxKind(const TdxBox* ABox) {
  struct TKind {
    bool (*Is)(const TdxBox*);
    const char* Name;
  };
#define ZENDREL_KIND(T)                                                                            \
  {                                                                                                \
    [](const TdxBox* b) { return dynamic_cast<const T*>(b) != nullptr; }, #T                       \
  }
  // Derived classes before their bases.
  static const TKind kinds[] = {
      ZENDREL_KIND(TdxSpecialTextBox),
      ZENDREL_KIND(TdxLayoutDependentTextBox),
      ZENDREL_KIND(TdxHyphenBox),
      ZENDREL_KIND(TdxTextBox),
      ZENDREL_KIND(TdxSingleSpaceBox),
      ZENDREL_KIND(TdxSpaceBoxa),
      ZENDREL_KIND(TdxTabSpaceBox),
      ZENDREL_KIND(TdxLineBreakBox),
      ZENDREL_KIND(TdxParagraphMarkBox),
      ZENDREL_KIND(TdxSectionMarkBox),
      ZENDREL_KIND(TdxPageBreakBox),
      ZENDREL_KIND(TdxColumnBreakBox),
      ZENDREL_KIND(TdxSeparatorBox),
      ZENDREL_KIND(TdxInlinePictureBox),
      ZENDREL_KIND(TdxFloatingObjectAnchorBox),
      ZENDREL_KIND(TdxNumberingListBoxWithSeparator),
      ZENDREL_KIND(TdxNumberingListBox),
      ZENDREL_KIND(TdxCharacterBox),
  };
#undef ZENDREL_KIND
  // The first match wins, hence the order of the table.
  for (const TKind& kind : kinds)
    if (kind.Is(ABox)) {
      std::string name = kind.Name + 3;
      // "TextBox" becomes "Text", while "SpaceBoxa" stays whole as it doesn't end in "Box". The
      // size check keeps a bare "Box" from becoming empty.
      if (name.size() > 3 && name.compare(name.size() - 3, 3, "Box") == 0)
        name.resize(name.size() - 3);
      return name;
    }
  // Reached by a box of a class outside the table.
  return "Box";
}

// One line a box: kind, run:first-last, then left,top width x height.
inline std::string DumpBox(const TdxBox* ABox) {
  const TRect& b = ABox->Bounds();
  // Five lower-case letters at the start of run 2, placed at 0,0, give "Text 2:0-4 0,0 115x46".
  // The end position's run index is not printed.
  return BoxKind(ABox) + " " + std::to_string(ABox->StartPos().RunIndex) + ":" +
         std::to_string(ABox->StartPos().Offset) + "-" + std::to_string(ABox->EndPos().Offset) +
         " " + std::to_string(b.Left) + "," + std::to_string(b.Top) + " " +
         std::to_string(b.Width()) + "x" + std::to_string(b.Height()) + "\n";
}

inline std::string DumpBoxes(TdxParagraphBoxCollection* ABoxes) {
  std::string result;
  // Null for a paragraph without a number; the dump then starts with the first box.
  if (TdxNumberingListBox* number = ABoxes->NumberingListBox()) {
    result += "number \"" + ToUtf8(number->NumberingListText()) + "\" " + DumpBox(number);
    if (auto withSeparator = dynamic_cast<TdxNumberingListBoxWithSeparator*>(number))
      result += "  separator " + DumpBox(withSeparator->SeparatorBox());
  }
  for (int32_t i = 0; i < ABoxes->Count(); ++i)
    result += DumpBox((*ABoxes)[i]);
  return result;
}

} // namespace zendrel::test
