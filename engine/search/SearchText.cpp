#include "engine/search/SearchText.h"

#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RunTypeChecks.h"
#include "engine/model/TextRun.h"
#include "platform/StringUtils.h"

namespace zendrel {

Char SearchFoldCase(Char ACh) {
  if (ACh < 0x80)
    return ACh >= u'A' && ACh <= u'Z' ? Char(ACh + 32) : ACh;
  if (ACh >= 0xD800 && ACh <= 0xDFFF)
    return ACh;
  const char32_t lower = ToLowerChar(ACh);
  return lower > 0xFFFF ? ACh : Char(lower);
}

bool IsSearchWordCharacter(Char ACh) {
  if (ACh < 0x80)
    return (ACh >= u'a' && ACh <= u'z') || (ACh >= u'A' && ACh <= u'Z') ||
           (ACh >= u'0' && ACh <= u'9');
  return IsLetter(ACh) || IsDigit(ACh);
}

void AppendSearchRunText(String& ATarget, const TdxPieceTable& APieceTable,
                         const TdxTextRunBase* ARun, int32_t AOffset, int32_t ACount) {
  if (ACount <= 0)
    return;
  // Nearly every run is plain text: a failing cast would walk the classes.
  if (!IsPlainTextRun(ARun) &&
      (IsParagraphRun(ARun) || dynamic_cast<const TdxParagraphRun*>(ARun))) {
    ATarget.append(static_cast<size_t>(ACount), SearchParagraphMark);
    return;
  }
  const TdxChunkedStringBuilder& buffer = *APieceTable.TextBuffer();
  const int32_t start = ARun->StartIndex() + AOffset;
  const StringView view = buffer.ViewInChunk(start, ACount);
  if (static_cast<int32_t>(view.size()) == ACount)
    ATarget.append(view);
  else
    ATarget.append(buffer.ToString(start, ACount));
}

TdxDocumentModelPosition SearchPositionOf(TdxPieceTable* APieceTable, int32_t ALogPosition,
                                          const TdxDocumentModelPosition* AKnown) {
  if (AKnown && AKnown->PieceTable() == APieceTable && AKnown->LogPosition() == ALogPosition) {
    const TdxTextRunCollection* runs = APieceTable->Runs();
    const int32_t runIndex = AKnown->RunIndex();
    if (runIndex >= 0 && runIndex < runs->Count() &&
        ALogPosition >= AKnown->RunStartLogPosition() &&
        ALogPosition - AKnown->RunStartLogPosition() < runs->GetItem(runIndex)->Length())
      return *AKnown;
  }
  return TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(APieceTable, ALogPosition);
}

} // namespace zendrel
