#include "engine/fields/HyperlinkInfo.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

namespace zendrel {

namespace {

// Every occurrence of AWhat in AText replaced by AWith.
String ReplaceAll(StringView AText, StringView AWhat, StringView AWith) {
  String result;
  size_t from = 0;
  for (size_t found = AText.find(AWhat); found != StringView::npos;
       found = AText.find(AWhat, from)) {
    result.append(AText.substr(from, found - from));
    result.append(AWith);
    from = found + AWhat.size();
  }
  result.append(AText.substr(from));
  return result;
}

} // namespace

// ---- TdxHyperlinkInfo -------------------------------------------------------

TdxHyperlinkInfo::~TdxHyperlinkInfo() = default;

const TdxHyperlinkInfo& TdxHyperlinkInfo::Empty() {
  static const TdxHyperlinkInfo empty;
  return empty;
}

String TdxHyperlinkInfo::CreateUrl() const {
  if (FNavigateUri.empty())
    return String();
  if (!FAnchor.empty())
    return Format(u"%s#%s", {FNavigateUri, FAnchor});
  return FNavigateUri;
}

void TdxHyperlinkInfo::CopyFrom(const TdxHyperlinkInfo* ASource) {
  FNavigateUri = ASource->FNavigateUri;
  FAnchor = ASource->FAnchor;
  FTarget = ASource->FTarget;
  FToolTip = ASource->FToolTip;
  FVisited = ASource->FVisited;
}

std::unique_ptr<TdxHyperlinkInfo> TdxHyperlinkInfo::Clone() const {
  auto result = std::make_unique<TdxHyperlinkInfo>();
  result->CopyFrom(this);
  return result;
}

// ---- TdxHyperlinkInfoCollection ---------------------------------------------

TdxHyperlinkInfoCollection::TdxHyperlinkInfoCollection() = default;

TdxHyperlinkInfoCollection::~TdxHyperlinkInfoCollection() = default;

TdxHyperlinkInfo* TdxHyperlinkInfoCollection::Own(std::unique_ptr<TdxHyperlinkInfo> AInfo) {
  if (!AInfo)
    return nullptr;
  return FHyperlinkInfos.Add(std::move(AInfo));
}

TdxHyperlinkInfo* TdxHyperlinkInfoCollection::CheckOwned(TdxHyperlinkInfo* AInfo) const {
  if (AInfo && FHyperlinkInfos.IndexOf(AInfo) < 0)
    RaiseInternalError();
  return AInfo;
}

TdxHyperlinkInfo* TdxHyperlinkInfoCollection::Add(int32_t AFieldIndex,
                                                  std::unique_ptr<TdxHyperlinkInfo> AInfo) {
  if (IsHyperlink(AFieldIndex))
    throw EListError(u"Duplicates not allowed");
  return FHyperlinkIndexes[AFieldIndex] = Own(std::move(AInfo));
}

TdxHyperlinkInfo* TdxHyperlinkInfoCollection::Add(int32_t AFieldIndex, TdxHyperlinkInfo* AInfo) {
  if (IsHyperlink(AFieldIndex))
    throw EListError(u"Duplicates not allowed");
  return FHyperlinkIndexes[AFieldIndex] = CheckOwned(AInfo);
}

TdxHyperlinkInfo* TdxHyperlinkInfoCollection::SetItem(int32_t AFieldIndex,
                                                      std::unique_ptr<TdxHyperlinkInfo> AInfo) {
  return FHyperlinkIndexes[AFieldIndex] = Own(std::move(AInfo));
}

TdxHyperlinkInfo* TdxHyperlinkInfoCollection::SetItem(int32_t AFieldIndex,
                                                      TdxHyperlinkInfo* AInfo) {
  return FHyperlinkIndexes[AFieldIndex] = CheckOwned(AInfo);
}

bool TdxHyperlinkInfoCollection::Remove(int32_t AFieldIndex) {
  return FHyperlinkIndexes.erase(AFieldIndex) > 0;
}

TdxHyperlinkInfo* TdxHyperlinkInfoCollection::GetItem(int32_t AFieldIndex) const {
  auto found = FHyperlinkIndexes.find(AFieldIndex);
  if (found == FHyperlinkIndexes.end())
    throw EListError(u"Item not found");
  return found->second;
}

bool TdxHyperlinkInfoCollection::TryGetHyperlinkInfo(int32_t AFieldIndex,
                                                     TdxHyperlinkInfo*& AInfo) const {
  auto found = FHyperlinkIndexes.find(AFieldIndex);
  if (found == FHyperlinkIndexes.end())
    return false;
  AInfo = found->second;
  return true;
}

void TdxHyperlinkInfoCollection::RecalcKeys(int32_t AFrom, int32_t ADelta) {
  std::map<int32_t, TdxHyperlinkInfo*> rebuilt;
  for (const auto& [key, info] : FHyperlinkIndexes)
    if (key < AFrom)
      rebuilt[key] = info;
  for (const auto& [key, info] : FHyperlinkIndexes)
    if (key >= AFrom)
      rebuilt[key + ADelta] = info;
  FHyperlinkIndexes = std::move(rebuilt);
}

void TdxHyperlinkInfoCollection::Clear() {
  FHyperlinkIndexes.clear();
  FHyperlinkInfos.Clear();
}

std::vector<int32_t> TdxHyperlinkInfoCollection::FieldIndexes() const {
  std::vector<int32_t> result;
  for (const auto& entry : FHyperlinkIndexes)
    result.push_back(entry.first);
  return result;
}

// ---- TdxHyperlinkInstructionBuilder -----------------------------------------

TdxHyperlinkInstructionBuilder::TdxHyperlinkInstructionBuilder(
    const TdxHyperlinkInfo* AHyperlinkInfo)
    : FAttributes(CreateAttributes()), FHyperlinkInfo(AHyperlinkInfo) {
  if (!AHyperlinkInfo)
    RaiseArgumentNil(u"AHyperlinkInfo");
}

TdxHyperlinkInstructionBuilder::~TdxHyperlinkInstructionBuilder() = default;

TdxHyperlinkInstructionBuilder::TAttributes
TdxHyperlinkInstructionBuilder::CreateAttributes() const {
  return {{u"l", &TdxHyperlinkInstructionBuilder::GetAnchor},
          {u"o", &TdxHyperlinkInstructionBuilder::GetToolTip},
          {u"t", &TdxHyperlinkInstructionBuilder::GetTarget}};
}

String TdxHyperlinkInstructionBuilder::GetAnchor() const {
  return FHyperlinkInfo->Anchor();
}

String TdxHyperlinkInstructionBuilder::GetToolTip() const {
  return ReplaceAll(FHyperlinkInfo->ToolTip(), u"\"", u"\\\"");
}

String TdxHyperlinkInstructionBuilder::GetTarget() const {
  return FHyperlinkInfo->Target();
}

String TdxHyperlinkInstructionBuilder::GetFieldSwitches() const {
  String result;
  for (const auto& [name, getValue] : GetAttributes()) {
    const String value = (this->*getValue)();
    if (value.empty())
      continue;
    if (!result.empty())
      result += u' ';
    result += Format(u"\\%s \"%s\"", {name, value});
  }
  return result;
}

String TdxHyperlinkInstructionBuilder::GetFieldArgument() const {
  return ReplaceAll(FHyperlinkInfo->NavigateUri(), u"\\", u"\\\\");
}

String TdxHyperlinkInstructionBuilder::GetFieldInstruction() const {
  String result = GetFieldType();
  const String argument = GetFieldArgument();
  if (!argument.empty())
    result += Format(u" \"%s\"", {argument});
  const String switches = GetFieldSwitches();
  if (!switches.empty())
    result += u' ' + switches;
  return result;
}

// ---- Tooltip ----------------------------------------------------------------

String GetHyperlinkToolTipText(const TdxHyperlinkInfo& AInfo) {
  if (!AInfo.ToolTip().empty())
    return AInfo.ToolTip();
  if (AInfo.NavigateUri().empty() && !AInfo.Anchor().empty() && AInfo.Anchor()[0] == u'_')
    return GetResString(sdxCurrentDocumentHyperlinkTooltip);
  String result = Format(u"%s#%s", {AInfo.NavigateUri(), AInfo.Anchor()});
  const size_t first = result.find_first_not_of(u'#');
  if (first == String::npos)
    return String();
  const size_t last = result.find_last_not_of(u'#');
  return result.substr(first, last - first + 1);
}

} // namespace zendrel
