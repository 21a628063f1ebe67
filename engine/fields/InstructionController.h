// Edits the code of one field in place: sets, replaces or removes
// switches, sets positional arguments and replaces the type keyword. The
// requests are collected against positions measured once in the unchanged
// code and applied together, in one model update, in an order that keeps
// those positions valid: insertions at the end of the code first, then
// replacements from the last to the first.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/fields/FieldInstructions.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxCalculatedFieldBase;
class TdxDocumentModel;
class TdxField;
class TdxPieceTable;

class TdxInstructionController {
public:
  // AParsedInfo: AField parsed (its instructions are read, not kept).
  TdxInstructionController(TdxPieceTable* APieceTable, TdxCalculatedFieldBase* AParsedInfo,
                           TdxField* AField);
  TdxInstructionController(const TdxInstructionController&) = delete;
  TdxInstructionController& operator=(const TdxInstructionController&) = delete;
  ~TdxInstructionController();

  // Names without the backslash ("o", "h").
  void SetSwitch(const String& AName);
  void SetSwitch(const String& AName, const String& AArgument, bool ATrimArgument = true);
  // The argument is the whole main text of AArgument, copied when the
  // changes are applied (the model must live until then); wrapped in a
  // nested field that is not recalculated, unless AWrapToField is false.
  void SetSwitch(const String& AName, TdxDocumentModel* AArgument, bool AWrapToField = true);
  void RemoveSwitch(const String& AName);
  bool ContainsSwitch(const String& AName) const;
  bool IsSwitchRemoving(const String& AName) const;
  bool WillContainSwitch(const String& AName) const;
  // An argument index may be set once before the changes are applied.
  void SetArgument(int32_t AIndex, const String& AArgument);
  // The model's main text as a nested field.
  void SetArgument(int32_t AIndex, TdxDocumentModel* AArgument);
  // Replaces an existing argument; an index past the last one is left.
  void UpdateArgument(int32_t AIndex, const String& AArgument);
  void UpdateArgument(int32_t AIndex, TdxDocumentModel* AArgument);
  String GetArgumentAsString(int32_t AIndex) const;
  // The argument with its quotes or its nested field's marks; null past
  // the last argument.
  TdxDocumentLogInterval GetArgumentAsLogInterval(int32_t AIndex) const;
  String GetFieldType() const;
  // The type keyword as given; once before the changes are applied.
  void UpdateFieldType(const String& AType);

  // Quoted when it holds a blank, a backslash or a quote (with those two
  // escaped); trimmed first when asked.
  static String GetEscapedArgument(const String& AArgument, bool ATrim = true);
  static String GetEscapedFieldName(const String& AName);

  void SetSuppressFieldsUpdateAfterUpdateInstruction(bool AValue) {
    FSuppressFieldsUpdateAfterUpdateInstruction = AValue;
  }
  // Applies what is pending in one model update, then recalculates the
  // field unless suppressed.
  void ApplyDeferredActions();

private:
  // What a change puts in: text, then a model's main text (as a nested
  // field when AsField).
  struct TContent {
    String Text;
    TdxDocumentModel* Model = nullptr;
    bool AsField = false;
    bool Empty() const { return Text.empty() && !Model; }
  };
  struct TUpdate {
    TdxDocumentLogInterval Interval;
    TContent Content;
  };
  // One pending change per switch: an insertion or an update.
  void UndoSwitchModifications(const String& AName);
  void AddUpdate(const String& ASwitch, TdxDocumentLogInterval AInterval, TContent AContent);
  void SetSwitch(const String& AName, const String& AArgument, bool ATrimArgument,
                 TContent AModelArgument);
  void SetArgument(int32_t AIndex, TContent AContent, bool AInsertWhenAbsent);
  // Puts the content at APosition.
  void Put(int32_t APosition, const TContent& AContent);
  int32_t CodeEnd() const;
  // The one character of the code at APosition; empty outside the code.
  String CharAt(int32_t APosition) const;
  // AInterval grown over every field nested in the edited one that it
  // touches.
  TdxDocumentLogInterval WithNestedFields(TdxDocumentLogInterval AInterval) const;
  void ApplyUpdate(const TUpdate& AUpdate);
  void TrimEndSpace();
  static void CheckNotChanged(bool AChanged);

  TdxPieceTable* FPieceTable;
  TdxField* FField;
  const TdxInstructionCollection* FInstructions;
  TdxDocumentLogInterval FFieldTypeInterval;
  // Insertions at the end of the code, in the order asked; keyed switches
  // are found again by name.
  std::vector<std::pair<String, TContent>> FInsertions;
  std::vector<std::pair<String, TUpdate>> FUpdates;
  std::set<int32_t> FArgumentPositions;
  bool FFieldTypeChanged = false;
  std::set<String> FRemovingSwitches;
  bool FSuppressFieldsUpdateAfterUpdateInstruction = false;
};

} // namespace zendrel
