// The canonical model dump for tests (engine/model/DocumentModelDump.h).
//
//   EXPECT_EQ(DumpModel(*edited), DumpModel(*fresh));
#pragma once

#include <string>

// The tests using the dump read the model through these.
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/CustomSection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDump.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/sections/Section.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "platform/core/StringUtils.h"

namespace zendrel::test {

// Both arguments go to DumpDocumentModel unchanged, and the result is a plain string, so EXPECT_EQ
// compares two whole models as text and shows the differing lines when they disagree.
// AWithFormatting defaults to false, so a test that turns it on must do so for both models. Being
// inline lets several test files include this header without duplicate definitions.
inline std::string DumpModel(TdxDocumentModel& AModel, bool AWithFormatting = false) {
  return DumpDocumentModel(AModel, AWithFormatting);
}

} // namespace zendrel::test
