// A field of a piece table: where its code and its result lie, as run
// indexes, the field it is nested in, and how it shows. The field owns no
// text; the piece table keeps its intervals current as runs come and go
// (through its field collection, which may record a shift for many fields
// at once and let each field fold it in when its intervals are next read).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "platform/core/EnumSet.h"

namespace zendrel {

class TdxCalculatedFieldValue;
class TdxCustomCalculatedField;
class TdxCustomDocumentModel;
class TdxCustomPieceTable;
class TdxField;
class TdxFieldUpdateOnLoadOptions;

// The kind of operation during which fields are updated.
enum class TdxUpdateFieldOperationType : uint8_t {
  Load,
  Copy,
  Normal,
  PasteFromIE,
  CreateModelForExport
};
using TdxUpdateFieldOperationTypes = EnumSet<TdxUpdateFieldOperationType, 5>;

enum class TdxMailMergeDataMode : uint8_t { None, ViewMergedData, FinalMerging };

enum class TdxFieldResultOption : uint8_t {
  MergeFormat,
  CharFormat,
  MailMergeField,
  KeepOldResult,
  HyperlinkField,
  DoNotApplyFieldCodeFormatting,
  SuppressUpdateInnerCodeFields,
  SuppressMergeUseFirstParagraphStyle
};
using TdxFieldResultOptions = EnumSet<TdxFieldResultOption, 8>;

// The fields a pass collects; the list does not own them (the collection's
// inner list is the one owning list of fields).
using TdxFieldList = std::vector<TdxField*>;

// A range of run indexes, both ends inclusive; (-1, -1) until set.
class TdxFieldRunInterval {
public:
  TdxFieldRunInterval() = default;
  TdxFieldRunInterval(int32_t AStart, int32_t AEnd) : FStart(AStart), FEnd(AEnd) {}
  TdxFieldRunInterval(const TdxFieldRunInterval&) = delete;
  TdxFieldRunInterval& operator=(const TdxFieldRunInterval&) = delete;

  int32_t Start() const { return FStart; }
  int32_t End() const { return FEnd; }
  // A negative start, a negative end or an end before the start raises the
  // invalid-argument error ("start" or "end"); the interval stays as it was.
  void SetInterval(int32_t AStart, int32_t AEnd);
  // Both ends move; a start that would become negative raises ("offset").
  void ShiftRunIndex(int32_t AOffset);
  // Only the end moves; an end before the start raises ("offset").
  void ShiftEndRunIndex(int32_t AOffset);
  bool Contains(int32_t ARunIndex) const { return FStart <= ARunIndex && ARunIndex <= FEnd; }
  // The whole field, from its code start to its result end, lies inside.
  bool Contains(const TdxField& AField) const;
  // The plain texts of the runs, concatenated.
  String GetText(const TdxCustomPieceTable* APieceTable) const;
  void CopyFrom(const TdxFieldRunInterval& ASource);
  std::unique_ptr<TdxFieldRunInterval> Clone() const;

private:
  int32_t FStart = -1;
  int32_t FEnd = -1;
};

// What a field collection shares with the fields it holds: shifts of run
// indexes recorded for a range of its fields and not yet written into each.
// Writing them into every later field at every run edit would make a run of
// edits quadratic in the number of fields.
class TdxFieldShiftSource {
public:
  bool HasPendingShifts() const { return FHasPendingShifts; }
  // Writes the shifts recorded for AField's place into its intervals.
  virtual void ApplyPendingShifts(TdxField& AField) = 0;

protected:
  ~TdxFieldShiftSource() = default;
  bool FHasPendingShifts = false;
};

// The runs { code } result, in order: the code start mark opens Code, the
// code end mark closes it, the result end mark closes Result.
class TdxField : public IdxStringConvertible {
public:
  explicit TdxField(TdxCustomPieceTable* APieceTable = nullptr, int32_t AIndex = -1);
  TdxField(const TdxField&) = delete;
  TdxField& operator=(const TdxField&) = delete;
  ~TdxField() override;

  // The intervals with every shift recorded by the collection applied; a
  // reference stays current only until the next run edit.
  TdxFieldRunInterval& Code() {
    ApplyPendingShifts();
    return FCode;
  }
  const TdxFieldRunInterval& Code() const {
    ApplyPendingShifts();
    return FCode;
  }
  TdxFieldRunInterval& Result() {
    ApplyPendingShifts();
    return FResult;
  }
  const TdxFieldRunInterval& Result() const {
    ApplyPendingShifts();
    return FResult;
  }
  TdxCustomPieceTable* PieceTable() const { return FPieceTable; }
  TdxCustomDocumentModel* DocumentModel() const;
  // The code start mark run.
  int32_t FirstRunIndex() const { return Code().Start(); }
  // The result end mark run.
  int32_t LastRunIndex() const { return Result().End(); }
  // The innermost field whose code or result holds this one; nil for a
  // top-level field. Not owned.
  TdxField* Parent() const { return FParent; }
  void SetParent(TdxField* AValue) { FParent = AValue; }
  TdxField* GetParent() const { return FParent; }
  TdxField* GetTopLevelParent() const;
  // The place in the piece table's field collection; -1 outside one.
  int32_t Index() const { return FIndex; }
  void SetIndex(int32_t AValue) { FIndex = AValue; }
  // The field shows its code instead of its result. Writing records no
  // history; user toggles go through the piece table.
  bool IsCodeView() const { return (FBitProperties & CodeViewBit) != 0; }
  void SetIsCodeView(bool AValue) { SetBit(CodeViewBit, AValue); }
  // The field keeps its result when fields are updated.
  bool Locked() const { return (FBitProperties & LockedBit) != 0; }
  void SetLocked(bool AValue) { SetBit(LockedBit, AValue); }
  // The updater skips the field. Changing it for a field in a collection is
  // an undoable step.
  bool DisableUpdate() const { return FDisableUpdate; }
  void SetDisableUpdate(bool AValue);
  // Flips the flag without history.
  void ToggleDisableUpdate() { FDisableUpdate = !FDisableUpdate; }
  // Made ahead of a calculation by the prepare pass; owned while set.
  TdxCustomCalculatedField* PreparedCalculatedField() const {
    return FPreparedCalculatedField.get();
  }
  void SetPreparedCalculatedField(std::unique_ptr<TdxCustomCalculatedField> AValue);
  std::unique_ptr<TdxCustomCalculatedField> ExtractPreparedCalculatedField();
  bool HideByParent() const { return FHideByParent; }
  void SetHideByParent(bool AValue) { FHideByParent = AValue; }

  // Strict containment: a field does not contain itself nor a field that
  // shares its first or last run.
  virtual bool ContainsField(const TdxField* AField) const;
  bool Inside(const TdxField* AField) const { return AField->ContainsField(this); }
  // The result without its end mark; 0 for an empty result.
  virtual int32_t GetResultLength(const TdxCustomPieceTable* APieceTable) const;
  // Intervals and flags; not parent, index, piece table or prepared field.
  virtual void CopyFrom(const TdxField* ASource);
  // A copy with Index -1 in the same piece table (in APieceTable).
  virtual std::unique_ptr<TdxField> Clone() const;
  std::unique_ptr<TdxField> CloneToNewPieceTable(TdxCustomPieceTable* APieceTable) const;

  String ToString() const override;

  // ---- For the collection that holds the field ----
  // Set while the field is in a collection; nil outside one.
  TdxFieldShiftSource* ShiftSource() const { return FShiftSource; }
  void SetShiftSource(TdxFieldShiftSource* AValue) { FShiftSource = AValue; }
  // The part of the collection's recorded shifts already in the intervals.
  int32_t AppliedShift() const { return FAppliedShift; }
  void SetAppliedShift(int32_t AValue) { FAppliedShift = AValue; }
  // The collection's count of recorded shifts when the field last folded
  // them in: a field read again before the next shift has nothing to do.
  // Between edits the layout worker and the UI thread both read fields; the
  // collection folds under its lock and publishes the count last, so a
  // reader that sees the current count also sees the folded intervals.
  uint32_t ShiftGeneration() const { return FShiftGeneration.load(std::memory_order_acquire); }
  void SetShiftGeneration(uint32_t AValue) {
    FShiftGeneration.store(AValue, std::memory_order_release);
  }
  // Both ends of both intervals move by ADelta, as stored, without checks:
  // a shift of a whole field keeps its intervals valid.
  void ShiftStoredRunIndexes(int32_t ADelta);

private:
  static constexpr uint8_t CodeViewBit = 1;
  static constexpr uint8_t LockedBit = 2;
  void SetBit(uint8_t ABit, bool AValue) {
    FBitProperties = AValue ? uint8_t(FBitProperties | ABit) : uint8_t(FBitProperties & ~ABit);
  }
  void ApplyPendingShifts() const {
    if (FShiftSource && FShiftSource->HasPendingShifts())
      FShiftSource->ApplyPendingShifts(const_cast<TdxField&>(*this));
  }

  TdxFieldRunInterval FCode;
  TdxFieldRunInterval FResult;
  TdxFieldShiftSource* FShiftSource = nullptr;
  int32_t FAppliedShift = 0;
  std::atomic<uint32_t> FShiftGeneration{0};
  TdxCustomPieceTable* FPieceTable;
  uint8_t FBitProperties = 0;
  TdxField* FParent = nullptr;
  int32_t FIndex;
  bool FDisableUpdate = false;
  std::unique_ptr<TdxCustomCalculatedField> FPreparedCalculatedField;
  bool FHideByParent = false;
};

// Frees a calculated value unless it is one of the two shared ones.
struct TdxCalculatedFieldValueDeleter {
  void operator()(TdxCalculatedFieldValue* AValue) const;
};
using TdxCalculatedFieldValuePtr =
    std::unique_ptr<TdxCalculatedFieldValue, TdxCalculatedFieldValueDeleter>;

// The base of the field-type objects that calculate a field's result.
class TdxCustomCalculatedField {
public:
  TdxCustomCalculatedField() = default;
  TdxCustomCalculatedField(const TdxCustomCalculatedField&) = delete;
  TdxCustomCalculatedField& operator=(const TdxCustomCalculatedField&) = delete;
  virtual ~TdxCustomCalculatedField() = default;

  virtual TdxCalculatedFieldValuePtr Update(TdxCustomPieceTable* ASourcePieceTable,
                                            TdxMailMergeDataMode AMailMergeDataMode,
                                            TdxField* ADocumentField) = 0;
  virtual TdxUpdateFieldOperationTypes
  GetAllowedUpdateFieldTypes(TdxFieldUpdateOnLoadOptions* AOptions) const;
};

} // namespace zendrel
