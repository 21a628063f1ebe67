/*
 * Stores the switches and arguments handed to it and answers typed lookups on them. Switches sit
 * in two maps under one key, one holding the argument tokens and the other the intervals, both
 * filled by AddSwitch in the same order. Single-value getters read the last occurrence, so a
 * repeated switch overrides the earlier ones.
 */
#include "engine/fields/FieldInstructions.h"

#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Turns a getter's name into the stored key: "f" becomes "\f". AddSwitch stores its name
// unchanged, so passing a getter a name that already has the backslash finds nothing.
String Key(const String& ASwitch) {
  return u"\\" + ASwitch;
}

} // namespace

// Both lists grow on every call, even with a null AArgument, so the same index in each describes
// the same occurrence.
void TdxInstructionCollection::AddSwitch(const String& ASwitch, TdxDocumentLogInterval AInterval,
                                         IdxToken* AArgument) {
  FSwitches[ASwitch].emplace_back(AArgument);
  FSwitchIntervals[ASwitch].push_back(AInterval);
}

bool TdxInstructionCollection::GetBool(const String& ASwitch) const {
  return FSwitches.count(Key(ASwitch)) != 0;
}

// An earlier argument is not a fallback: after \f "a" \f the result is null, though GetStringArray
// still returns "a". The collection keeps its reference to the token, and callers get a plain
// pointer.
IdxToken* TdxInstructionCollection::LastArgument(const String& ASwitch) const {
  auto it = FSwitches.find(Key(ASwitch));
  if (it == FSwitches.end() || it->second.empty())
    return nullptr;
  return it->second.back().Get();
}

std::optional<String> TdxInstructionCollection::GetString(const String& ASwitch) const {
  if (IdxToken* argument = LastArgument(ASwitch))
    return argument->Value();
  return std::nullopt;
}

int32_t TdxInstructionCollection::GetInt(const String& ASwitch) const {
  return GetNullableInt(ASwitch).value_or(0);
}

std::optional<int32_t> TdxInstructionCollection::GetNullableInt(const String& ASwitch) const {
  if (IdxToken* argument = LastArgument(ASwitch))
    return StrToInt(argument->Value());
  return std::nullopt;
}

std::vector<String> TdxInstructionCollection::GetStringArray(const String& ASwitch) const {
  std::vector<String> result;
  auto it = FSwitches.find(Key(ASwitch));
  if (it != FSwitches.end())
    for (const IntfPtr<IdxToken>& argument : it->second)
      if (argument)
        result.push_back(argument->Value());
  return result;
}

// Unlike the two getters below, a bad index throws std::out_of_range; a negative one becomes a
// huge size_t and fails the same check.
IdxToken* TdxInstructionCollection::GetArgument(int32_t AIndex) const {
  return FArguments.at(static_cast<size_t>(AIndex)).Get();
}

String TdxInstructionCollection::GetArgumentAsString(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= static_cast<int32_t>(FArguments.size()))
    return String();
  return FArguments[static_cast<size_t>(AIndex)]->Value();
}

TdxDocumentLogInterval
TdxInstructionCollection::GetArgumentAsDocumentInterval(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= static_cast<int32_t>(FArguments.size()))
    return TdxDocumentLogInterval::Null();
  const IdxToken* token = FArguments[static_cast<size_t>(AIndex)].Get();
  return TdxDocumentLogInterval::Create(token->Position(), token->Length());
}

TdxDocumentLogInterval
TdxInstructionCollection::GetSwitchDocumentInterval(const String& ASwitch) const {
  auto it = FSwitchIntervals.find(Key(ASwitch));
  if (it == FSwitchIntervals.end() || it->second.empty())
    return TdxDocumentLogInterval::Create(0, 0);
  return it->second.back();
}

TdxDocumentLogInterval
TdxInstructionCollection::GetSwitchArgumentDocumentInterval(const String& ASwitch,
                                                            bool AIncludeFullInterval) const {
  IdxToken* argument = LastArgument(ASwitch);
  if (!argument)
    return TdxDocumentLogInterval::Create(0, 0);
  // The token's own range leaves out its delimiters. With position 10 and length 5, quoted text
  // widens to (9, 7), one position on each side, and a nested field to (9, 8), one before and two
  // after. Other kinds keep (10, 5).
  if (AIncludeFullInterval) {
    if (argument->Kind() == TdxTokenKind::QuotedText)
      return TdxDocumentLogInterval::Create(argument->Position() - 1, argument->Length() + 2);
    if (argument->Kind() == TdxTokenKind::NestedField)
      return TdxDocumentLogInterval::Create(argument->Position() - 1, argument->Length() + 3);
  }
  return TdxDocumentLogInterval::Create(argument->Position(), argument->Length());
}

} // namespace zendrel
