// How readers that meet a field's begin, separator and end turn them into
// field marks and a field of the piece table they read.
#pragma once

#include "platform/core/Types.h"

namespace zendrel {

class TdxField;
class TdxHyperlinkInfo;
class TdxImportFieldInfo;
class TdxInputPosition;
class TdxPieceTable;

class TdxImportFieldHelper {
public:
  explicit TdxImportFieldHelper(TdxPieceTable* APieceTable) : FPieceTable(APieceTable) {}

  void ProcessFieldBegin(TdxImportFieldInfo& AFieldInfo, TdxInputPosition& APosition);
  void ProcessFieldSeparator(TdxImportFieldInfo& AFieldInfo, TdxInputPosition& APosition);
  // A field without separator gets its code end mark here, so its result is
  // empty; the field joins the piece table's fields.
  TdxField* ProcessFieldEnd(TdxImportFieldInfo& AFieldInfo, TdxInputPosition& APosition);
  // The HYPERLINK field code of AInfo, inserted as text at APosition.
  void InsertHyperlinkInstruction(const TdxHyperlinkInfo& AInfo, TdxInputPosition& APosition);

private:
  TdxPieceTable* FPieceTable;
};

// The text without its characters below U+0020 (tabs and line breaks too).
String RemoveControlCharacters(StringView AText);

} // namespace zendrel
