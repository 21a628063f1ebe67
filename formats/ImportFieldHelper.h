// How readers that meet a field's begin, separator and end turn them into
// field marks and a field of the piece table they read.
#pragma once

#include <unordered_set>

#include "platform/core/Types.h"

namespace zendrel {

class TdxDocumentModel;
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

// The fields a reader closed at the end of their story or of the file with
// their result still open: that result is not the field's alone (where only
// the field's end was lost it holds the rest of the story), and the field's
// next update, the first one at the next load of a saved copy, would replace
// it whole. Drop takes each such field with its code and marks out, its
// result staying where it stood as ordinary text; the reader calls it once
// its piece tables have ended their content (the bookmarks and other
// intervals then stand in the text and move with it), before any field is
// updated.
class TdxCutFields {
public:
  void Add(const TdxField* AField) { FFields.insert(AField); }
  // Whether any field went.
  bool Drop(TdxDocumentModel& AModel);

private:
  std::unordered_set<const TdxField*> FFields;
};

// The text without its characters below U+0020 (tabs and line breaks too).
String RemoveControlCharacters(StringView AText);

} // namespace zendrel
