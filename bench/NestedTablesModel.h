// A model for the writers' benchmarks: ADepth tables of one cell, each in
// the only cell of the one before it (built in code, as editing can make
// them: no reader caps the depth), with a word in the innermost.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "platform/core/Construct.h"

namespace zendrel::bench {

inline std::unique_ptr<TdxDocumentModel> NestedTablesModel(int32_t ADepth) {
  auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* main = document->MainPieceTable();
  document->BeginUpdate();
  for (int32_t i = 0; i < ADepth; ++i)
    main->InsertTable(0, 1, 1);
  main->InsertText(0, u"Deep", true);
  document->EndUpdate();
  return document;
}

} // namespace zendrel::bench
