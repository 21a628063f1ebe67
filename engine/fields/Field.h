// A field of a piece table as the document model core sees it: the run
// intervals of its code and its result, the field it is nested in, and
// whether it shows its code or its result. Field calculation and the field
// collection build on it.
#pragma once

#include <cstdint>

namespace zendrel {

class TdxField;

// A range of run indexes, both ends inclusive.
class TdxFieldRunInterval {
public:
  TdxFieldRunInterval() = default;
  TdxFieldRunInterval(int32_t AStart, int32_t AEnd) : FStart(AStart), FEnd(AEnd) {}

  int32_t Start() const { return FStart; }
  void SetStart(int32_t AValue) { FStart = AValue; }
  int32_t End() const { return FEnd; }
  void SetEnd(int32_t AValue) { FEnd = AValue; }
  void SetInterval(int32_t AStart, int32_t AEnd) {
    FStart = AStart;
    FEnd = AEnd;
  }
  bool Contains(int32_t ARunIndex) const { return FStart <= ARunIndex && ARunIndex <= FEnd; }
  // The whole field, from its code start to its result end, lies inside.
  bool Contains(const TdxField& AField) const;

private:
  int32_t FStart = 0;
  int32_t FEnd = 0;
};

// The runs { code } result, in order: the code start mark opens Code, the
// code end mark closes it, the result end mark closes Result.
class TdxField {
public:
  TdxField() = default;
  TdxField(const TdxField&) = delete;
  TdxField& operator=(const TdxField&) = delete;

  TdxFieldRunInterval& Code() { return FCode; }
  const TdxFieldRunInterval& Code() const { return FCode; }
  TdxFieldRunInterval& Result() { return FResult; }
  const TdxFieldRunInterval& Result() const { return FResult; }
  // The code start mark run.
  int32_t FirstRunIndex() const { return FCode.Start(); }
  // The result end mark run.
  int32_t LastRunIndex() const { return FResult.End(); }
  // The enclosing field; nil for a top-level field. Not owned.
  TdxField* Parent() const { return FParent; }
  void SetParent(TdxField* AValue) { FParent = AValue; }
  // The place in the piece table's field collection.
  int32_t Index() const { return FIndex; }
  void SetIndex(int32_t AValue) { FIndex = AValue; }
  // The field shows its code instead of its result.
  bool IsCodeView() const { return FIsCodeView; }
  void SetIsCodeView(bool AValue) { FIsCodeView = AValue; }
  bool Locked() const { return FLocked; }
  void SetLocked(bool AValue) { FLocked = AValue; }

private:
  TdxFieldRunInterval FCode;
  TdxFieldRunInterval FResult;
  TdxField* FParent = nullptr;
  int32_t FIndex = -1;
  bool FIsCodeView = false;
  bool FLocked = false;
};

inline bool TdxFieldRunInterval::Contains(const TdxField& AField) const {
  return AField.FirstRunIndex() >= FStart && AField.LastRunIndex() <= FEnd;
}

} // namespace zendrel
