/*
 * Finds the address or anchor of the hyperlink over a run. The constructor copies run range, URL
 * and anchor out of the piece table's fields and hyperlink infos; GetUrl and GetAnchor both go
 * through Find and share its cursor, so asking both for one run does not scan again.
 */
#include "engine/fields/HyperlinkCalculator.h"

#include "engine/fields/FieldCollection.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/fields/HyperlinkUri.h"
#include "engine/model/SimplePieceTable.h"

namespace zendrel {

TdxHyperlinkCalculator::TdxHyperlinkCalculator(const TdxSimplePieceTable* APieceTable) {
  const TdxFieldCollectionBase* fields = APieceTable->Fields();
  for (int32_t i = 0; i < fields->Count(); ++i) {
    const TdxField* field = fields->GetItem(i);
    TdxHyperlinkInfo* info = nullptr;
    if (!APieceTable->HyperlinkInfos()->TryGetHyperlinkInfo(field->Index(), info) || !info)
      continue;
    if (info->NavigateUri().empty() && info->Anchor().empty())
      continue;
    FUrls.push_back(
        {field->FirstRunIndex(), field->LastRunIndex(), info->CreateUrl(), info->Anchor()});
  }
  FCount = int32_t(FUrls.size());
  FEmpty = FUrls.empty();
}

const TdxHyperlinkCalculator::TdxRecord* TdxHyperlinkCalculator::Find(int32_t ARunIndex) {
  if (FEmpty)
    return nullptr;
  if (FCurrent >= 0 && ARunIndex < FUrls[size_t(FCurrent)].Start)
    FCurrent = -1;
  // Stops at the first record that starts after the run. With records 2-5 and 9-12, run 7 leaves
  // the cursor on 2-5, whose End rejects it; run 10 moves on to 9-12; run 3 then restarts from the
  // front.
  while (FCurrent < FCount - 1 && FUrls[size_t(FCurrent + 1)].Start <= ARunIndex)
    ++FCurrent;
  if (FCurrent >= 0 && FUrls[size_t(FCurrent)].End >= ARunIndex)
    return &FUrls[size_t(FCurrent)];
  return nullptr;
}

String TdxHyperlinkCalculator::GetUrl(int32_t ARunIndex) {
  const TdxRecord* record = Find(ARunIndex);
  return record ? ConvertPathToFileUrl(record->Url) : String();
}

String TdxHyperlinkCalculator::GetAnchor(int32_t ARunIndex) {
  const TdxRecord* record = Find(ARunIndex);
  return record ? record->Anchor : String();
}

} // namespace zendrel
