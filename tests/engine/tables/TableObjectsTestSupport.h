// A full model whose main piece table holds plain paragraphs, for the tests
// of table objects and the cells manager.
#pragma once

#include <cstdint>

#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "platform/core/Construct.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {

class TTableObjectsDocument {
public:
  // AParagraphCount paragraphs of two runs and a mark each.
  explicit TTableObjectsDocument(int32_t AParagraphCount) {
    Main()->Clear();
    for (int32_t i = 0; i < AParagraphCount; ++i)
      AppendTestParagraph(*Main(), {u"a", u"b"});
  }

  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  TdxTableCellsManager* Cells() const { return Main()->TableCellsManager(); }
  TdxTableCollection* Tables() const { return Main()->Tables(); }
  TdxTableCell* Cell(TdxTable* ATable, int32_t ARow, int32_t ACell) const {
    return ATable->Rows()[ARow]->Cells()[ACell];
  }

  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
};

} // namespace zendrel::test
