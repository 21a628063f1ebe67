/*
 * Counts SEQ fields by identifier and turns the count into the field's value. A field asks the
 * manager of its piece table, which keeps one counter per identifier, and the counter either finds
 * the field among those it has counted or goes on from the last one up to the requested field.
 * Counts build on earlier ones, so a change in the document has to drop the remembered values from
 * that point on.
 */
#include "engine/fields/SequenceField.h"

#include <algorithm>

#include "engine/fields/CalculatedFieldValue.h"
#include "engine/fields/FieldCalculatorService.h"
#include "engine/fields/FieldInstructions.h"
#include "engine/fields/FieldScanner.h"
#include "engine/model/PieceTable.h"
#include "platform/core/StringUtils.h"
#include "platform/core/Variant.h"

namespace zendrel {

// ---- TdxSequenceField -------------------------------------------------------

const TdxSwitchSet& TdxSequenceField::GetSwitchesWithArgument() const {
  // Built on the first call and shared by later ones. The keys carry the backslash, while
  // Initialize looks switches up by the bare letter.
  static const TdxSwitchSet switches = {{u"\\r", true}, {u"\\s", true}};
  return switches;
}

void TdxSequenceField::Initialize(TdxPieceTable* APieceTable,
                                  std::unique_ptr<TdxInstructionCollection> AInstructions) {
  // The base call takes over the instructions that Switches() reads below, so it has to come
  // first.
  TdxCalculatedFieldBase::Initialize(APieceTable, std::move(AInstructions));
  FId = Switches()->GetArgumentAsString(0);
  FIncrementCounter = !Switches()->GetBool(u"c");
  FHideResult = Switches()->GetBool(u"h");
  int32_t value = 0;
  const std::optional<String> reset = Switches()->GetString(u"r");
  // A missing \r and one whose argument is no integer both mean no reset.
  FNewCounterValue = reset && TryStrToInt(*reset, value) ? value : NoNewCounterValue;
}

TdxCalculatedFieldValuePtr
TdxSequenceField::GetCalculatedValueCore(TdxCustomPieceTable* APieceTable, TdxMailMergeDataMode,
                                         TdxField* ADocumentField) {
  auto* fields =
      static_cast<TdxFieldCollection*>(static_cast<TdxPieceTable*>(APieceTable)->Fields());
  const int32_t value =
      fields->SequentialFieldManager()->CalculateCounterValue(this, ADocumentField);
  // A field without identifier is not counted and shows nothing.
  if ((FHideResult && GeneralFormatting().empty()) || value == NoNewCounterValue)
    return TdxCalculatedFieldValuePtr(new TdxCalculatedFieldValue(TValue(String())));
  // A hidden field gets here only with a general format, which makes its number visible in spite
  // of \h.
  return TdxCalculatedFieldValuePtr(new TdxCalculatedFieldValue(TValue(value)));
}

// ---- TdxSequentialFieldCounter ----------------------------------------------

int32_t TdxSequentialFieldCounter::CalculateValue(TdxField* ADocumentField,
                                                  TdxPieceTable* APieceTable) {
  const int32_t start = ADocumentField->FirstRunIndex();
  // The binary search relies on FValues being ordered by first run. With counted fields at runs 5
  // and 20, a request for run 20 returns the stored value, and one for run 40 counts on from the
  // last item.
  auto found = std::lower_bound(FValues.begin(), FValues.end(), start,
                                [](const TdxSequentialCounterItem& AItem, int32_t AStart) {
                                  return AItem.FField->FirstRunIndex() < AStart;
                                });
  if (found != FValues.end() && found->FField->FirstRunIndex() == start)
    return found->FValue;
  return CalculateValueFromLastItem(ADocumentField, APieceTable);
}

// With items at runs 5, 20 and 40, an index of 20 keeps only the first. Searches read FField of
// the stored items, so an item must be removed before its field goes away.
void TdxSequentialFieldCounter::RemoveValuesFrom(int32_t ARunIndex) {
  auto from = std::lower_bound(FValues.begin(), FValues.end(), ARunIndex,
                               [](const TdxSequentialCounterItem& AItem, int32_t AStart) {
                                 return AItem.FField->FirstRunIndex() < AStart;
                               });
  FValues.erase(from, FValues.end());
}

int32_t TdxSequentialFieldCounter::CalculateValueFromLastItem(TdxField* ADocumentField,
                                                              TdxPieceTable* APieceTable) {
  // With nothing counted yet, the walk starts at field 0 and value 0, so a first plain field gets
  // 1. If the last item is field 3, a request for field 6 processes fields 4, 5 and 6.
  int32_t index = -1;
  int32_t value = 0;
  if (!FValues.empty()) {
    index = FValues.back().FField->Index();
    value = FValues.back().FValue;
  }
  TdxFieldCollectionBase* fields = APieceTable->Fields();
  for (int32_t i = index + 1; i <= ADocumentField->Index(); ++i)
    value = ProcessField(fields->GetItem(i), value, APieceTable);
  return value;
}

int32_t TdxSequentialFieldCounter::ProcessField(TdxField* AField, int32_t AValue,
                                                TdxPieceTable* APieceTable) {
  // A field that cannot be parsed leaves the count as it was and is not stored, so it does not
  // stop the fields after it from being counted.
  try {
    TdxDocumentFieldIterator iterator(APieceTable, AField);
    TdxFieldScanner scanner(&iterator, APieceTable);
    IdxToken* first = scanner.Scan();
    if (IsNotCalculatedFieldToken(first) || first->Value() != u"SEQ")
      return AValue;
    TdxSequenceField field;
    field.Initialize(APieceTable, TdxFieldCalculatorService::ParseInstructions(scanner, &field));
    if (field.Id() != FId)
      return AValue;
    int32_t result = AValue;
    // A reset wins over counting. From a count of 4, \r 10 gives 10, \c gives 4 again and a plain
    // field gives 5; all three are stored.
    if (field.NewCounterValue() != TdxSequenceField::NoNewCounterValue)
      result = field.NewCounterValue();
    else if (field.IncrementCounter())
      // The count stays at the largest integer instead of wrapping.
      result = AValue == MaxInt ? MaxInt : AValue + 1;
    FValues.push_back({AField, result});
    return result;
  } catch (const Exception&) {
    return AValue;
  }
}

// ---- TdxSequentialFieldManager ----------------------------------------------

TdxSequentialFieldManager::~TdxSequentialFieldManager() = default;

int32_t TdxSequentialFieldManager::CalculateCounterValue(TdxCustomCalculatedField* AField,
                                                         TdxField* ADocumentField) {
  const String& id = static_cast<TdxSequenceField*>(AField)->Id();
  // The return comes before the table lookup, so an empty identifier never gets a counter.
  if (id.empty())
    return TdxSequenceField::NoNewCounterValue;
  std::unique_ptr<TdxSequentialFieldCounter>& counter = FCounterTable[id];
  if (!counter)
    counter = std::make_unique<TdxSequentialFieldCounter>(id);
  return counter->CalculateValue(ADocumentField, FPieceTable);
}

// Fields of different identifiers are mixed in the text, so each counter has to drop its part
// behind ARunIndex.
void TdxSequentialFieldManager::ClearCountersFrom(int32_t ARunIndex) {
  for (auto& [id, counter] : FCounterTable)
    counter->RemoveValuesFrom(ARunIndex);
}

} // namespace zendrel
