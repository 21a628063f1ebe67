// Tests of a run range against a field, for the operations that copy or
// delete a range: whether the range takes the whole field, only text of its
// code or its result, or exactly its result, and the widening of a range to
// a whole field.
#pragma once

namespace zendrel {

class TdxField;
class TdxRunInfo;

class TdxFieldsOperation {
public:
  TdxFieldsOperation() = default;
  TdxFieldsOperation(const TdxFieldsOperation&) = delete;
  TdxFieldsOperation& operator=(const TdxFieldsOperation&) = delete;
  virtual ~TdxFieldsOperation();

  // Whether the range must grow to the whole field before it is taken.
  virtual bool ShouldIncludeWholeField(const TdxRunInfo& ARunInfo, const TdxField* AField) = 0;

  // By the run indexes of the normalized start and end of the range.
  static bool IsEntireFieldAffected(const TdxRunInfo& ARunInfo, const TdxField* AField);
  static bool IsFieldCodeTextAffectedOnly(const TdxRunInfo& ARunInfo, const TdxField* AField);
  static bool IsFieldResultTextAffectedOnly(const TdxRunInfo& ARunInfo, const TdxField* AField);
  // Exactly the result without its end mark; never for a field showing its
  // code or with an empty result.
  static bool IsEntireFieldResultAffected(const TdxRunInfo& ARunInfo, const TdxField* AField);
  // The start moves back to the field's code start mark and the end on to
  // its result end mark where the range does not reach them.
  static void EnsureIntervalContainsField(TdxRunInfo& AInterval, const TdxField* AField);
};

} // namespace zendrel
