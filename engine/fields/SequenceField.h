// SEQ fields number the items of a named sequence (figures, tables) in
// document order. The piece table's field collection owns the counter
// manager, which remembers each counted field until the collection changes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/fields/CalculatedFieldBase.h"
#include "engine/fields/FieldCollection.h"

namespace zendrel {

class TdxSequenceField : public TdxCalculatedFieldBase {
public:
  // No reset.
  static constexpr int32_t NoNewCounterValue = MinInt;

  String GetFieldTypeName() const override { return u"SEQ"; }
  const TdxSwitchSet& GetSwitchesWithArgument() const override;
  void Initialize(TdxPieceTable* APieceTable,
                  std::unique_ptr<TdxInstructionCollection> AInstructions) override;
  const String& Id() const { return FId; }
  bool IncrementCounter() const { return FIncrementCounter; }
  bool HideResult() const { return FHideResult; }
  int32_t NewCounterValue() const { return FNewCounterValue; }

protected:
  TdxCalculatedFieldValuePtr GetCalculatedValueCore(TdxCustomPieceTable* ASourcePieceTable,
                                                    TdxMailMergeDataMode AMailMergeDataMode,
                                                    TdxField* ADocumentField) override;

private:
  String FId;
  bool FIncrementCounter = true;
  bool FHideResult = false;
  int32_t FNewCounterValue = NoNewCounterValue;
};

struct TdxSequentialCounterItem {
  TdxField* FField;
  int32_t FValue;
};

// The counted fields of one identifier, in document order.
class TdxSequentialFieldCounter {
public:
  explicit TdxSequentialFieldCounter(const String& AId) : FId(AId) {}
  TdxSequentialFieldCounter(const TdxSequentialFieldCounter&) = delete;
  TdxSequentialFieldCounter& operator=(const TdxSequentialFieldCounter&) = delete;
  virtual ~TdxSequentialFieldCounter() = default;

  const String& Id() const { return FId; }
  virtual int32_t CalculateValue(TdxField* ADocumentField, TdxPieceTable* APieceTable);
  // Forgets the counted fields starting at or after ARunIndex.
  void RemoveValuesFrom(int32_t ARunIndex);

protected:
  virtual int32_t CalculateValueFromLastItem(TdxField* ADocumentField, TdxPieceTable* APieceTable);
  // The value after AField, counting on from AValue.
  virtual int32_t ProcessField(TdxField* AField, int32_t AValue, TdxPieceTable* APieceTable);

private:
  String FId;
  std::vector<TdxSequentialCounterItem> FValues;
};

class TdxSequentialFieldManager : public TdxSequentialFieldCustomManager {
public:
  explicit TdxSequentialFieldManager(TdxPieceTable* APieceTable) : FPieceTable(APieceTable) {}
  ~TdxSequentialFieldManager() override;

  int32_t CalculateCounterValue(TdxCustomCalculatedField* AField,
                                TdxField* ADocumentField) override;
  void ClearCounters() override { FCounterTable.clear(); }
  void ClearCountersFrom(int32_t ARunIndex) override;

private:
  TdxPieceTable* FPieceTable;
  std::map<String, std::unique_ptr<TdxSequentialFieldCounter>> FCounterTable;
};

} // namespace zendrel
