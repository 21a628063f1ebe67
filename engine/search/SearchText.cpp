#include "engine/search/SearchText.h"

#include <algorithm>
#include <vector>

#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/ModelChangeSerial.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RunTypeChecks.h"
#include "engine/model/TextRun.h"
#include "engine/model/VisibleTextFilter.h"
#include "platform/core/StringUtils.h"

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

namespace {

// The filter's answers for one piece table, filter and model change serial.
// Each run's entry holds the generation it was asked in (shifted left by
// one) and the answer: a new key starts a new generation instead of
// clearing the entries, so that a replace-all pass, which changes the model
// at every step, pays nothing for the entries it leaves.
struct TRunVisibilityCache {
  const TdxPieceTable* PieceTable = nullptr;
  const TdxVisibleTextFilterBase* Filter = nullptr;
  uint64_t Serial = 0;
  uint32_t Generation = 0;
  std::vector<uint32_t> Entries;
};

constexpr uint32_t LastGeneration = (1u << 31) - 1;

thread_local TRunVisibilityCache RunVisibility;

} // namespace

bool IsSearchRunVisible(const TdxPieceTable& APieceTable, int32_t ARunIndex) {
  const TdxVisibleTextFilterBase* filter = APieceTable.VisibleTextFilter();
  TRunVisibilityCache& cache = RunVisibility;
  const uint64_t serial = ModelChangeSerial();
  if (cache.PieceTable != &APieceTable || cache.Filter != filter || cache.Serial != serial) {
    cache.PieceTable = &APieceTable;
    cache.Filter = filter;
    cache.Serial = serial;
    if (cache.Generation == LastGeneration) {
      cache.Generation = 0;
      std::fill(cache.Entries.begin(), cache.Entries.end(), 0u);
    }
    ++cache.Generation;
  }
  const auto index = static_cast<size_t>(ARunIndex);
  if (index >= cache.Entries.size())
    cache.Entries.resize(std::max(index + 1, static_cast<size_t>(APieceTable.Runs()->Count())), 0u);
  uint32_t& entry = cache.Entries[index];
  if ((entry >> 1) != cache.Generation)
    entry = (cache.Generation << 1) | (filter->IsRunVisible(ARunIndex) ? 1u : 0u);
  return (entry & 1u) != 0;
}

void ForgetSearchRunVisibility() {
  RunVisibility = TRunVisibilityCache();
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
