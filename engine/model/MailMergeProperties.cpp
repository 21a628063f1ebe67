/*
 * Implements the change notifications of the mail-merge settings, the lookups in the field map,
 * the ordering of merge field names and the document variables. Setters store the new value first
 * and then raise their event through one shared helper, with the changed object as sender.
 * Variable fields get their value from the host's event handler when it answers, and from the
 * stored collection otherwise.
 */
#include "engine/model/MailMergeProperties.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/fields/DocumentServerValue.h"
#include "engine/model/CalculateDocumentVariableEventArgs.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/options/DisplayOptions.h"
#include "platform/core/ResourceStrings.h"

namespace zendrel {

namespace {

// With no handler attached it returns before building any event arguments.
void RaiseFrom(void* ASender, TdxEvent& AEvent) {
  if (AEvent.Empty())
    return;
  TdxEventArgs args;
  AEvent.Invoke(ASender, args);
}

} // namespace

void TdxFieldMapData::RaiseChanged() {
  RaiseFrom(this, FOnChanged);
}

TdxFieldMapData* TdxDataSourceObjectProperties::FindMapDataByMapName(const String& AName) const {
  auto found = FMapFieldMappedName.find(AName);
  return found == FMapFieldMappedName.end() ? nullptr : found->second;
}

TdxFieldMapData* TdxDataSourceObjectProperties::FindMapDataByColumnName(const String& AName) const {
  auto found = FMapColumnName.find(AName);
  return found == FMapColumnName.end() ? nullptr : found->second;
}

TdxMailMergeProperties::TdxMailMergeProperties()
    : FDataSourceObjectProperties(std::make_unique<TdxDataSourceObjectProperties>()) {}

TdxMailMergeProperties::~TdxMailMergeProperties() = default;

// Defines one setter for each property listed in the .def file. Assigning an equal value raises
// nothing, and a handler that reads the property already sees the new value.
#define ZENDREL_MAIL_MERGE_PROPERTY(Type, Name, Initial)                                           \
  void TdxMailMergeProperties::Set##Name(const Type& AValue) {                                     \
    if (F##Name == AValue)                                                                         \
      return;                                                                                      \
    F##Name = AValue;                                                                              \
    RaiseFrom(this, FOn##Name##Changed);                                                           \
  }
#include "engine/model/MailMergeProperties.def"

void TdxOfficeDataControllerAdapterBase::RaiseCurrentRowChanged() {
  RaiseFrom(this, FOnCurrentRowChanged);
}

void TdxOfficeDataControllerAdapterBase::RaiseDataSourceChanged() {
  RaiseFrom(this, FOnDataSourceChanged);
}

int32_t TdxMergeFieldName::CompareTo(const TdxMergeFieldName& AOther) const {
  // Folding is to upper case, which matters for characters between the two cases: "_" (95) sorts
  // after every letter, so "a_b" comes after "aZ". Letters outside a to z compare by their code.
  auto fold = [](Char c) { return c >= u'a' && c <= u'z' ? static_cast<Char>(c - 32) : c; };
  const String& a = FDisplayName;
  const String& b = AOther.FDisplayName;
  const size_t length = std::min(a.size(), b.size());
  for (size_t i = 0; i < length; ++i) {
    const Char x = fold(a[i]);
    const Char y = fold(b[i]);
    if (x != y)
      return x < y ? -1 : 1;
  }
  // When one name is a prefix of the other, the shorter comes first: "Zip" against "zip code"
  // gives -1, while "ZIP" against "zip" gives 0.
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// The names come out in the map's key order, not in the order they were added.
std::vector<String> TdxDocumentVariableCollection::GetVariableNames() const {
  std::vector<String> result;
  result.reserve(FItems.size());
  for (const auto& item : FItems)
    result.push_back(item.first);
  return result;
}

// The pointer leads into the collection itself and dangles once the variable is removed or the
// collection is cleared.
const TValue* TdxDocumentVariableCollection::GetValue(const String& AName) const {
  auto found = FItems.find(AName);
  return found == FItems.end() ? nullptr : &found->second;
}

TValue TdxDocumentVariableCollection::GetItem(const String& AName) const {
  const TValue* value = GetValue(AName);
  return value ? *value : TValue();
}

void TdxDocumentVariableCollection::SetItem(const String& AName, const TValue& AValue) {
  auto found = FItems.find(AName);
  if (found == FItems.end())
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionDocumentVariableMissing));
  found->second = AValue;
}

TValue TdxDocumentVariableCollection::GetVariableValue(
    const String& AName, const std::vector<IntfPtr<IdxArgument>>& AArguments) const {
  // The handler is asked even when the variable is stored, and its answer is returned without
  // being written back. A collection without a model goes straight to the stored value.
  if (FDocumentModel) {
    TdxCalculateDocumentVariableEventArgs args(AName, &AArguments);
    if (FDocumentModel->RaiseCalculateDocumentVariable(args)) {
      // A server's document keeps its last paragraph when the handler asks.
      if (TdxDocumentModel* served = DocumentServerValueModel(args.Value()))
        if (!served->MailMergeOptions()->KeepLastParagraph())
          served->MailMergeOptions()->SetKeepLastParagraph(args.KeepLastParagraph());
      return args.Value();
    }
  }
  return GetItem(AName);
}

} // namespace zendrel
