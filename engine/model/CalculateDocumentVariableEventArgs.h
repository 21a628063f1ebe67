// The arguments of the event in which a document-variable field asks the host
// for the value of a variable.
#pragma once

#include <vector>

#include "engine/base/EventArgs.h"
#include "engine/fields/FieldArgument.h"
#include "platform/core/Variant.h"

namespace zendrel {

// A document-variable field asks the host for the value of a variable; a
// handler that answers sets Value and Handled.
class TdxCalculateDocumentVariableEventArgs : public TdxEventArgs {
public:
  explicit TdxCalculateDocumentVariableEventArgs(
      const String& AVariableName, const std::vector<IntfPtr<IdxArgument>>* AArguments = nullptr)
      : FVariableName(AVariableName), FArguments(AArguments) {}
  const String& VariableName() const { return FVariableName; }
  // The field's arguments after the variable name; not owned.
  const std::vector<IntfPtr<IdxArgument>>& Arguments() const {
    static const std::vector<IntfPtr<IdxArgument>> none;
    return FArguments ? *FArguments : none;
  }
  const TValue& Value() const { return FResult; }
  void SetValue(const TValue& AValue) { FResult = AValue; }
  bool Handled() const { return FHandled; }
  void SetHandled(bool AValue) { FHandled = AValue; }
  bool KeepLastParagraph() const { return FKeepLastParagraph; }
  void SetKeepLastParagraph(bool AValue) { FKeepLastParagraph = AValue; }

private:
  String FVariableName;
  const std::vector<IntfPtr<IdxArgument>>* FArguments;
  TValue FResult;
  bool FHandled = false;
  bool FKeepLastParagraph = false;
};

} // namespace zendrel
