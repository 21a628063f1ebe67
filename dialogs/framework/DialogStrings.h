// The dialogs' message table: every caption, label, list item and message
// the formatting dialogs show, under a stable identifier. A dialog reads its
// texts at each ApplyLocalization, so a translation registered with the
// message repository (SetResString) shows from the next dialog opened.
#pragma once

#include <initializer_list>
#include <span>

#include "platform/core/ResourceStrings.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

enum class TdxRichEditPaperKind : uint8_t;

#define ZENDREL_DIALOG_STRING(AName, AText) extern const ResourceString AName;
#include "dialogs/framework/DialogStrings.def"
#undef ZENDREL_DIALOG_STRING

// Every entry of the table, in registration order.
std::span<const ResourceString* const> DialogStrings();
// The text of each paper kind, in the kinds' order; the two reserved kinds
// have none.
std::span<const ResourceString* const> PaperKindStrings();
// The entry of a paper kind, or null for a reserved one.
const ResourceString* FindPaperKindString(TdxRichEditPaperKind AKind);

// Registers the table under the engine's product key on the first call;
// the last matching Finalize removes it.
void InitializeDialogStrings();
void FinalizeDialogStrings();

// The current text of an entry with its placeholders filled. A translated
// text whose placeholders do not fit the arguments shows them as written.
String FormatDialogString(const ResourceString& AId, std::initializer_list<FormatArg> AArgs);

// A caption with its mnemonic markers removed, for a place that shows it
// without giving it a key ("Number f&ormat" reads "Number format"; "&&" is
// one ampersand).
String WithoutMnemonic(const String& AText);

} // namespace zendrel
