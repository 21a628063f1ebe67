// The canonical model dump for tests (engine/model/DocumentModelDump.h).
//
//   EXPECT_EQ(DumpModel(*edited), DumpModel(*fresh));
#pragma once

#include <string>

#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDump.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/Table.h"

namespace zendrel::test {

inline std::string DumpModel(TdxDocumentModel& AModel, bool AWithFormatting = false) {
  return DumpDocumentModel(AModel, AWithFormatting);
}

} // namespace zendrel::test
