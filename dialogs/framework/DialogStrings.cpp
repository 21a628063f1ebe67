/*
 * Expands one list of entries, DialogStrings.def, several times under different macros, giving the
 * string objects, the table of their addresses and the paper kinds with their texts. The first
 * initialisation hands the address table to the message repository and the last finalisation
 * withdraws it. Lookups of text then go through GetResString.
 */
#include "dialogs/framework/DialogStrings.h"

#include <array>
#include <mutex>
#include <vector>

#include "engine/base/Messages.h"
#include "engine/sections/PaperSize.h"

namespace zendrel {

// The entry's own name, turned into text by #AName, becomes its identifier, so renaming an entry
// changes its key.
#define ZENDREL_DIALOG_STRING(AName, AText) const ResourceString AName{#AName, AText};
#define ZENDREL_DIALOG_CONTROL_STRING(AName)
#include "dialogs/framework/DialogStrings.def"
#undef ZENDREL_DIALOG_CONTROL_STRING
#undef ZENDREL_DIALOG_STRING

namespace {

#define ZENDREL_DIALOG_STRING(AName, AText) &AName,
const ResourceString* const GDialogStringTable[] = {
#include "dialogs/framework/DialogStrings.def"
};
#undef ZENDREL_DIALOG_STRING

// Ordinary entries now expand to nothing, leaving only the paper kinds in the next two arrays.
#define ZENDREL_DIALOG_STRING(AName, AText)
#define ZENDREL_DIALOG_PAPER_STRING(AKind, AText) &sdxRichEditPaperKind##AKind,
const ResourceString* const GPaperKindStringTable[] = {
#include "dialogs/framework/DialogStrings.def"
};
#undef ZENDREL_DIALOG_PAPER_STRING

#define ZENDREL_DIALOG_PAPER_STRING(AKind, AText) TdxRichEditPaperKind::AKind,
// Comes from the same entries in the same order as GPaperKindStringTable, so one index serves both
// arrays.
const TdxRichEditPaperKind GPaperKindStringKinds[] = {
#include "dialogs/framework/DialogStrings.def"
};
#undef ZENDREL_DIALOG_PAPER_STRING
#undef ZENDREL_DIALOG_STRING

void RegisterDialogStrings(std::vector<const ResourceString*>& AEntries) {
  AEntries.insert(AEntries.end(), std::begin(GDialogStringTable), std::end(GDialogStringTable));
}

std::mutex GDialogStringsLock;
int GDialogStringsCount = 0;

} // namespace

std::span<const ResourceString* const> DialogStrings() {
  return GDialogStringTable;
}

std::span<const ResourceString* const> PaperKindStrings() {
  return GPaperKindStringTable;
}

const ResourceString* FindPaperKindString(TdxRichEditPaperKind AKind) {
  for (size_t i = 0; i < std::size(GPaperKindStringKinds); ++i)
    if (GPaperKindStringKinds[i] == AKind)
      return GPaperKindStringTable[i];
  return nullptr;
}

void InitializeDialogStrings() {
  std::lock_guard lock(GDialogStringsLock);
  if (GDialogStringsCount++ == 0)
    RegisterMessageTable(dxRichEditProductKey, RegisterDialogStrings);
}

void FinalizeDialogStrings() {
  std::lock_guard lock(GDialogStringsLock);
  // A surplus call is ignored, which keeps the count from going negative and spoiling the next
  // registration.
  if (GDialogStringsCount == 0)
    return;
  if (--GDialogStringsCount == 0)
    UnregisterMessageTable(dxRichEditProductKey, RegisterDialogStrings);
}

String FormatDialogString(const ResourceString& AId, std::initializer_list<FormatArg> AArgs) {
  return SafeFormat(GetResString(AId), AArgs);
}

String WithoutMnemonic(const String& AText) {
  String result;
  for (size_t i = 0; i < AText.size(); ++i) {
    if (AText[i] == u'&') {
      // The second ampersand is consumed along with the first: "R&&D" gives "R&D", and "&&&x"
      // gives "&x". A single one at the very end is dropped.
      if (i + 1 < AText.size() && AText[i + 1] == u'&')
        result += AText[++i];
      continue;
    }
    result += AText[i];
  }
  return result;
}

} // namespace zendrel
