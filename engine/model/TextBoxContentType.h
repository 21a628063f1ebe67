// The text of a text box: a content part of its own, anchored in another
// piece table, which lists (without owning) the text boxes anchored in it.
#pragma once

#include <vector>

#include "engine/model/ContentType.h"

namespace zendrel {

class TdxTextBoxContentType : public TdxContentTypeBase {
public:
  // The piece table whose floating object anchors the text box.
  TdxTextBoxContentType(TdxCustomDocumentModel* ADocumentModel,
                        TdxCustomPieceTable* AAnchorPieceTable)
      : TdxContentTypeBase(ADocumentModel), FAnchorPieceTable(AAnchorPieceTable) {}

  TdxCustomPieceTable* AnchorPieceTable() const { return FAnchorPieceTable; }
  bool IsMain() const override { return false; }
  bool IsTextBox() const override { return true; }
  void FixLastParagraphOfLastSection(int32_t) override {}

private:
  TdxCustomPieceTable* FAnchorPieceTable;
};

using TdxTextBoxContentTypeList = std::vector<TdxTextBoxContentType*>;

} // namespace zendrel
