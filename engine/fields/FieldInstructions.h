// The parsed instructions of one field code: its positional arguments and
// its switches with their arguments and where each stands in the code.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/fields/FieldScanner.h"

namespace zendrel {

// A stretch of log positions of a piece table.
struct TdxDocumentLogInterval {
  int32_t Start = -1;
  int32_t Length = 0;

  static TdxDocumentLogInterval Create(int32_t AStart, int32_t ALength) {
    return {AStart, ALength};
  }
  static TdxDocumentLogInterval Null() { return {-1, 0}; }
  bool IsNull() const { return Length == 0; }
  bool IsValid() const { return Start >= 0 && Length >= 0; }
  bool operator==(const TdxDocumentLogInterval&) const = default;
};
using TdxDocumentLogIntervalList = std::vector<TdxDocumentLogInterval>;

class TdxInstructionCollection {
public:
  TdxInstructionCollection() = default;
  TdxInstructionCollection(const TdxInstructionCollection&) = delete;
  TdxInstructionCollection& operator=(const TdxInstructionCollection&) = delete;

  const TdxTokenList& Arguments() const { return FArguments; }
  // Keyed with the backslash ("\f"); one entry per occurrence, nil for an
  // occurrence without argument.
  const std::map<String, TdxTokenList>& Switches() const { return FSwitches; }
  const std::map<String, TdxDocumentLogIntervalList>& SwitchIntervals() const {
    return FSwitchIntervals;
  }

  void AddArgument(IdxToken* AToken) { FArguments.emplace_back(AToken); }
  // ASwitch as the scanner produced it, with its backslash.
  void AddSwitch(const String& ASwitch, TdxDocumentLogInterval AInterval,
                 IdxToken* AArgument = nullptr);

  // The getters take the switch without its backslash ("f", "*").
  bool GetBool(const String& ASwitch) const;
  // Null when the switch is absent or its last occurrence has no argument.
  std::optional<String> GetString(const String& ASwitch) const;
  // 0 when absent or without argument; raises EConvertError on a text that
  // is no integer. No field type reads a number this way yet: SEQ takes
  // its reset value as text, as a bad one must not raise.
  int32_t GetInt(const String& ASwitch) const;
  std::optional<int32_t> GetNullableInt(const String& ASwitch) const;
  // Every occurrence's argument in order, skipping those without one.
  std::vector<String> GetStringArray(const String& ASwitch) const;

  IdxToken* GetArgument(int32_t AIndex) const;
  // Empty past the last argument.
  String GetArgumentAsString(int32_t AIndex) const;
  // Null past the last argument.
  TdxDocumentLogInterval GetArgumentAsDocumentInterval(int32_t AIndex) const;
  // The last occurrence's interval; (0, 0) when absent.
  TdxDocumentLogInterval GetSwitchDocumentInterval(const String& ASwitch) const;
  // The last occurrence's argument; (0, 0) when absent or without argument.
  // With AIncludeFullInterval a quoted argument covers its quotes and a
  // nested field its marks.
  TdxDocumentLogInterval GetSwitchArgumentDocumentInterval(const String& ASwitch,
                                                           bool AIncludeFullInterval = false) const;

private:
  // The last occurrence's argument; nil when absent or without one.
  IdxToken* LastArgument(const String& ASwitch) const;

  std::map<String, TdxTokenList> FSwitches;
  std::map<String, TdxDocumentLogIntervalList> FSwitchIntervals;
  TdxTokenList FArguments;
};

} // namespace zendrel
