/*
 * Edits the code of one field, meaning its type, arguments and switches, by collecting changes
 * first and applying them together. The setters turn each request into an insertion at the end of
 * the code or an update of an interval, using positions read from the parsed instructions.
 * ApplyDeferredActions then writes the insertions, applies the updates from back to front and
 * recalculates the field unless that is suppressed. The positions are taken before anything is
 * written, so the code must not be edited by other means in between.
 */
#include "engine/fields/InstructionController.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/fields/CalculatedFieldBase.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCalculatorService.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldScanner.h"
#include "engine/fields/FieldUpdater.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

String SwitchKey(const String& AName) {
  return u"\\" + AName;
}

} // namespace

// AParsedInfo must not be null, but the switches it returns may be, and the methods below test
// FInstructions for that.
TdxInstructionController::TdxInstructionController(TdxPieceTable* APieceTable,
                                                   TdxCalculatedFieldBase* AParsedInfo,
                                                   TdxField* AField)
    : FPieceTable(APieceTable), FField(AField), FInstructions(AParsedInfo->Switches()) {
  // The field type is the first token of the code. Its interval is fixed here, and a field without
  // tokens gets the null interval.
  IntfPtr<TdxFieldCalculatorService> service(new TdxFieldCalculatorService);
  IntfPtr<IdxToken> first = service->GetFirstToken(APieceTable, AField);
  FFieldTypeInterval = first ? TdxDocumentLogInterval::Create(first->Position(), first->Length())
                             : TdxDocumentLogInterval::Null();
}

// Changes that were not applied by now are dropped.
TdxInstructionController::~TdxInstructionController() = default;

// The position just before the mark that ends the code. It is computed anew on each call because
// insertions move it.
int32_t TdxInstructionController::CodeEnd() const {
  return TdxDocumentModelPosition::FromRunStart(FPieceTable, FField->Code().End()).LogPosition();
}

// Quotes a value that holds a blank, a backslash or a quote, and puts a backslash before the
// latter two: C:\a b becomes "C:\\a b". Empty text stays empty instead of becoming a pair of
// quotes, and so does a blank text that is trimmed.
String TdxInstructionController::GetEscapedArgument(const String& AArgument, bool ATrim) {
  if (AArgument.empty())
    return String();
  const String value = ATrim ? Trim(AArgument) : AArgument;
  if (value.find_first_of(u" \\\"") == String::npos)
    return value;
  String result = u"\"";
  for (Char ch : value) {
    if (ch == u'\\' || ch == u'"')
      result += u'\\';
    result += ch;
  }
  return result + u"\"";
}

// Brackets get a backslash first, and the argument escaping then doubles it and adds quotes:
// Sum(a) becomes Sum\(a\) and then "Sum\\(a\\)".
String TdxInstructionController::GetEscapedFieldName(const String& AName) {
  String escaped;
  for (Char ch : AName) {
    if (ch == u'(' || ch == u')' || ch == u'[' || ch == u']')
      escaped += u'\\';
    escaped += ch;
  }
  return GetEscapedArgument(escaped);
}

// Looks at the parsed code and at the pending changes. A switch about to be removed still counts
// here; WillContainSwitch leaves it out.
bool TdxInstructionController::ContainsSwitch(const String& AName) const {
  const String key = SwitchKey(AName);
  if (FInstructions && FInstructions->Switches().count(key))
    return true;
  auto named = [&key](const auto& AEntry) { return AEntry.first == key; };
  return std::any_of(FInsertions.begin(), FInsertions.end(), named) ||
         std::any_of(FUpdates.begin(), FUpdates.end(), named);
}

// This set holds bare names, while the parsed switches and the pending lists are keyed with the
// leading backslash.
bool TdxInstructionController::IsSwitchRemoving(const String& AName) const {
  return FRemovingSwitches.count(AName) > 0;
}

bool TdxInstructionController::WillContainSwitch(const String& AName) const {
  return ContainsSwitch(AName) && !IsSwitchRemoving(AName);
}

// Forgets pending changes of one switch, so that the latest call wins. Changes of arguments and of
// the field type carry an empty key and are never matched, since a switch key starts with a
// backslash.
void TdxInstructionController::UndoSwitchModifications(const String& AName) {
  const String key = SwitchKey(AName);
  auto named = [&key](const auto& AEntry) { return AEntry.first == key; };
  FInsertions.erase(std::remove_if(FInsertions.begin(), FInsertions.end(), named),
                    FInsertions.end());
  FUpdates.erase(std::remove_if(FUpdates.begin(), FUpdates.end(), named), FUpdates.end());
}

void TdxInstructionController::AddUpdate(const String& ASwitch, TdxDocumentLogInterval AInterval,
                                         TContent AContent) {
  FUpdates.push_back({ASwitch, TUpdate{AInterval, std::move(AContent)}});
}

void TdxInstructionController::SetSwitch(const String& AName) {
  SetSwitch(AName, String());
}

void TdxInstructionController::SetSwitch(const String& AName, const String& AArgument,
                                         bool ATrimArgument) {
  SetSwitch(AName, AArgument, ATrimArgument, TContent());
}

void TdxInstructionController::SetSwitch(const String& AName, TdxDocumentModel* AArgument,
                                         bool AWrapToField) {
  SetSwitch(AName, String(), true, TContent{String(), AArgument, AWrapToField});
}

void TdxInstructionController::SetSwitch(const String& AName, const String& AArgument,
                                         bool ATrimArgument, TContent AModelArgument) {
  // Cancels an earlier RemoveSwitch of this name, even when the method returns below without
  // recording a change.
  FRemovingSwitches.erase(AName);
  const String key = SwitchKey(AName);
  UndoSwitchModifications(AName);
  // A switch already in the code keeps its place, and just its argument is replaced.
  if (FInstructions && FInstructions->Switches().count(key)) {
    // A switch that has no argument keeps having none.
    const TdxDocumentLogInterval argument =
        WithNestedFields(FInstructions->GetSwitchArgumentDocumentInterval(AName, true));
    if (argument.IsNull())
      return;
    // A model argument takes the place of the text, so AArgument is escaped only when there is no
    // model.
    if (!AModelArgument.Model)
      AModelArgument.Text = GetEscapedArgument(AArgument, ATrimArgument);
    AddUpdate(key, argument, std::move(AModelArgument));
    return;
  }
  if (AModelArgument.Model) {
    // The switch name and a blank go in as text, and Put places the model's content right behind
    // them.
    AModelArgument.Text = key + u" ";
    FInsertions.push_back({key, std::move(AModelArgument)});
    return;
  }
  // Without an argument no blank follows: the next insertion brings its
  // own in front.
  const String argument = GetEscapedArgument(AArgument, ATrimArgument);
  FInsertions.push_back({key, TContent{argument.empty() ? key : key + u" " + argument}});
}

void TdxInstructionController::RemoveSwitch(const String& AName) {
  UndoSwitchModifications(AName);
  const String key = SwitchKey(AName);
  // A switch that was merely pending has vanished with the undo above, so nothing in the document
  // needs deleting.
  if (!FInstructions || !FInstructions->Switches().count(key))
    return;
  FRemovingSwitches.insert(AName);
  TdxDocumentLogInterval interval = FInstructions->GetSwitchDocumentInterval(AName);
  const TdxDocumentLogInterval argument =
      WithNestedFields(FInstructions->GetSwitchArgumentDocumentInterval(AName, true));
  // Stretches the interval from the switch to the end of its argument, with what lies between. A
  // switch at 10 and an argument at 13 of length 5 give length 13 + 5 - 10 = 8.
  if (!argument.IsNull())
    interval.Length = argument.Start + argument.Length - interval.Start;
  AddUpdate(key, interval, TContent());
}

// Setting the same argument or the field type twice is a mistake in the calling code, so it raises
// an internal error instead of letting the last call win.
void TdxInstructionController::CheckNotChanged(bool AChanged) {
  if (AChanged)
    RaiseInternalError();
}

void TdxInstructionController::SetArgument(int32_t AIndex, const String& AArgument) {
  SetArgument(AIndex, TContent{GetEscapedArgument(AArgument)}, true);
}

void TdxInstructionController::SetArgument(int32_t AIndex, TdxDocumentModel* AArgument) {
  SetArgument(AIndex, TContent{String(), AArgument, true}, true);
}

// Unlike SetArgument, this does nothing to the code when the argument is absent.
void TdxInstructionController::UpdateArgument(int32_t AIndex, const String& AArgument) {
  SetArgument(AIndex, TContent{GetEscapedArgument(AArgument)}, false);
}

void TdxInstructionController::UpdateArgument(int32_t AIndex, TdxDocumentModel* AArgument) {
  SetArgument(AIndex, TContent{String(), AArgument, true}, false);
}

void TdxInstructionController::SetArgument(int32_t AIndex, TContent AContent,
                                           bool AInsertWhenAbsent) {
  // Applying the changes does not clear this set, so each index can be set just once per
  // controller.
  CheckNotChanged(FArgumentPositions.count(AIndex) > 0);
  FArgumentPositions.insert(AIndex);
  const TdxDocumentLogInterval interval = GetArgumentAsLogInterval(AIndex);
  if (!interval.IsNull()) {
    AddUpdate(String(), interval, std::move(AContent));
    return;
  }
  // AIndex does not place a missing argument: it goes to the end of the code in the order of the
  // calls, so several missing ones should be set in ascending order.
  if (AInsertWhenAbsent)
    FInsertions.push_back({String(), std::move(AContent)});
}

String TdxInstructionController::GetArgumentAsString(int32_t AIndex) const {
  return FInstructions ? FInstructions->GetArgumentAsString(AIndex) : String();
}

TdxDocumentLogInterval TdxInstructionController::GetArgumentAsLogInterval(int32_t AIndex) const {
  // An index out of range gives the null interval, which the setters read as an absent argument.
  if (!FInstructions || AIndex < 0 ||
      AIndex >= static_cast<int32_t>(FInstructions->Arguments().size()))
    return TdxDocumentLogInterval::Null();
  const IdxToken* argument = FInstructions->GetArgument(AIndex);
  // The whole argument goes: a quoted one with its quotes, a nested field
  // with its marks and its result.
  if (argument->Kind() == TdxTokenKind::QuotedText)
    return WithNestedFields(
        TdxDocumentLogInterval::Create(argument->Position() - 1, argument->Length() + 2));
  if (argument->Kind() == TdxTokenKind::NestedField)
    return WithNestedFields(
        TdxDocumentLogInterval::Create(argument->Position() - 1, argument->Length() + 3));
  return WithNestedFields(TdxDocumentLogInterval::Create(argument->Position(), argument->Length()));
}

// Reads the document itself, so a type passed to UpdateFieldType does not show before the changes
// are applied.
String TdxInstructionController::GetFieldType() const {
  if (FFieldTypeInterval.IsNull())
    return String();
  return FPieceTable->GetPlainText(
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(FPieceTable,
                                                                     FFieldTypeInterval.Start),
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
          FPieceTable, FFieldTypeInterval.Start + FFieldTypeInterval.Length));
}

void TdxInstructionController::UpdateFieldType(const String& AType) {
  CheckNotChanged(FFieldTypeChanged);
  FFieldTypeChanged = true;
  // The type goes in as given, without quoting or escaping. A field whose code has no first token
  // is left as it is.
  if (!FFieldTypeInterval.IsNull())
    AddUpdate(String(), FFieldTypeInterval, TContent{AType});
}

// Gives one character of the code, or an empty string at a position outside it. Callers can
// therefore compare the neighbours of any position with a blank without checking bounds, and the
// field's own marks never match.
String TdxInstructionController::CharAt(int32_t APosition) const {
  const int32_t codeStart =
      TdxDocumentModelPosition::FromRunEnd(FPieceTable, FField->Code().Start()).LogPosition();
  if (APosition < codeStart || APosition >= CodeEnd())
    return String();
  return FPieceTable->GetPlainText(
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(FPieceTable, APosition),
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(FPieceTable, APosition + 1));
}

// Widens an interval until it covers whole the nested fields it overlaps: 30 to 34 inside a field
// from 25 to 36 becomes start 25 with length 11.
TdxDocumentLogInterval
TdxInstructionController::WithNestedFields(TdxDocumentLogInterval AInterval) const {
  if (AInterval.IsNull())
    return AInterval;
  // An argument read from a nested field's result (the scanner reads a
  // nested field with a result as that text) stands for the whole field.
  int32_t start = AInterval.Start;
  int32_t end = AInterval.Start + AInterval.Length;
  TdxFieldCollectionBase* fields = FPieceTable->Fields();
  for (int32_t i = 0; i < fields->Count(); ++i) {
    TdxField* field = fields->GetItem(i);
    const TdxField* parent = field->Parent();
    // Climbs to find whether the field lies inside this one at any depth. Fields elsewhere end at
    // a null parent and are skipped, as is this field itself.
    while (parent && parent != FField)
      parent = parent->Parent();
    if (!parent)
      continue;
    const int32_t fieldStart =
        TdxDocumentModelPosition::FromRunStart(FPieceTable, field->FirstRunIndex()).LogPosition();
    const int32_t fieldEnd =
        TdxDocumentModelPosition::FromRunEnd(FPieceTable, field->LastRunIndex()).LogPosition();
    // Strict comparisons: a field that merely touches the interval is left out.
    if (fieldStart < end && fieldEnd > start) {
      start = std::min(start, fieldStart);
      end = std::max(end, fieldEnd);
    }
  }
  return TdxDocumentLogInterval::Create(start, end - start);
}

// Replaces or removes one interval. The old content is deleted first, so the new content can go in
// at the same start.
void TdxInstructionController::ApplyUpdate(const TUpdate& AUpdate) {
  const int32_t start = AUpdate.Interval.Start;
  // Only text inside the code goes, never a mark of this field; the
  // deletion must not be refused because the field's result spans
  // paragraphs. A nested field inside the interval goes whole.
  if (AUpdate.Interval.Length > 0)
    FPieceTable->DeleteContent(start, AUpdate.Interval.Length, false, true, true);
  if (!AUpdate.Content.Empty()) {
    Put(start, AUpdate.Content);
    return;
  }
  // The blank that followed a removed switch goes with it when a blank
  // stands before it too; anything else after the switch stays.
  if (CharAt(start - 1) == u" " && CharAt(start) == u" ")
    FPieceTable->DeleteContent(start, 1, false, true);
}

void TdxInstructionController::Put(int32_t APosition, const TContent& AContent) {
  if (!AContent.Text.empty())
    FPieceTable->InsertText(APosition, AContent.Text, false);
  if (!AContent.Model)
    return;
  // The model's content follows the text just inserted. For a new switch this is the position
  // after its name and blank.
  const int32_t at = APosition + static_cast<int32_t>(AContent.Text.size());
  // The field itself is recalculated at the end; the copy is not, and a
  // nested field made for it keeps the content as given.
  if (!AContent.AsField) {
    FPieceTable->InsertDocumentModelContent(AContent.Model, at, true, true);
    return;
  }
  TdxField* nested = FPieceTable->CreateField(at, 0, false);
  nested->SetDisableUpdate(true);
  // One position further, past the mark that opens the new field; at the position itself the
  // content would land in front of the field.
  FPieceTable->InsertDocumentModelContent(AContent.Model, at + 1, true, true);
}

void TdxInstructionController::TrimEndSpace() {
  const int32_t end = CodeEnd();
  // Removing the last switch leaves the blank before it, because ApplyUpdate drops a blank only
  // when another one stands before it. That blank, now at the end of the code, goes here.
  if (CharAt(end - 1) == u" ")
    FPieceTable->DeleteContent(end - 1, 1, false, true);
}

void TdxInstructionController::ApplyDeferredActions() {
  TdxDocumentModel* model = FPieceTable->DocumentModel();
  model->BeginUpdate();
  // Closes the update on every way out, including the early return below and an exception.
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  // Must be noted before the lists are cleared.
  const bool changed = !FInsertions.empty() || !FUpdates.empty();
  // Insertions go first. They land at the end of the code, behind the intervals of the updates,
  // and so leave those positions valid.
  for (const auto& [key, content] : FInsertions) {
    const int32_t end = CodeEnd();
    Put(end, content);
    // One blank in front, unless the code already ends with one.
    if (CharAt(end - 1) != u" ")
      FPieceTable->InsertText(end, u" ", false);
  }
  FInsertions.clear();
  // Working from the highest start down keeps the remaining intervals right: with updates at 10
  // and 30, a change of length at 30 does not move 10, while the other order would shift 30.
  // Updates with equal starts keep the order of the calls.
  std::stable_sort(FUpdates.begin(), FUpdates.end(), [](const auto& A, const auto& B) {
    return A.second.Interval.Start > B.second.Interval.Start;
  });
  for (const auto& [key, update] : FUpdates)
    ApplyUpdate(update);
  // FInstructions is not read again, so its intervals still describe the code as it was before
  // these edits.
  FUpdates.clear();
  FRemovingSwitches.clear();
  if (!changed)
    return;
  TrimEndSpace();
  // Runs before the update is closed, so the edits and the new result belong to one update of the
  // model.
  if (!FSuppressFieldsUpdateAfterUpdateInstruction)
    FPieceTable->FieldUpdater()->UpdateFieldAndNestedFields(FField);
}

} // namespace zendrel
