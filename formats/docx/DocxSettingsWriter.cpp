// The settings part's content: display and hyphenation switches, the
// default tab stop, document protection and the document variables.
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/DocumentSettings.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/MailMergeProperties.h"
#include "formats/docx/WordProcessingMLBaseExporter.h"
#include "formats/xml/XmlClasses.h"
#include "platform/core/Variant.h"

namespace zendrel {

// Writes the body of the settings part from the document model: the single switches and the tab
// stop directly, protection and variables through two helpers that write no element when there is
// nothing to say. The calls follow the element order that the schema of w:settings fixes, so a new
// setting has to be placed at its own point in that sequence. Model lengths are turned into twips
// on the way out.
void TdxWordProcessingMLBaseExporter::ExportSettingsContent() {
  TdxDocumentSettings* settings = DocumentModel()->DocumentSettings();
  WriteWpBoolValue(u"displayBackgroundShape", settings->DisplayBackgroundShape());
  ExportDocumentProtection();
  WriteWpIntValue(u"defaultTabStop", ModelUnitsToTwips(settings->DefaultTabWidth()));
  WriteWpBoolValue(u"autoHyphenation", settings->HyphenateDocument());
  WriteWpBoolValue(u"evenAndOddHeaders", settings->DifferentOddAndEvenPages());
  ExportDocumentVariables();
  WriteWpEmptyElement(u"clrSchemeMapping");
}

void TdxWordProcessingMLBaseExporter::ExportDocumentProtection() {
  TdxDocumentProtectionProperties* protection = DocumentModel()->ProtectionProperties();
  // Without enforcement the whole element is left out, so a protection type set in the model is
  // not written here.
  if (!protection->EnforceProtection())
    return;
  TElement element(*this, u"documentProtection");
  WriteWpBoolAttr(u"enforcement", true);
  if (protection->ProtectionType() == TdxDocumentProtectionType::ReadOnly)
    WriteWpStringAttr(u"edit", u"readOnly");
  ExportDocumentProtectionPassword();
}

void TdxWordProcessingMLBaseExporter::ExportDocumentVariables() {
  TdxDocumentVariableCollection* variables = DocumentModel()->Variables();
  // Returns before the element opens, so no w:docVars without children is written.
  if (variables->Count() == 0)
    return;
  TElement element(*this, u"docVars");
  for (const String& name : variables->GetVariableNames()) {
    String value;
    // A value with no string form is written as an empty w:val, which keeps the variable's name in
    // the file.
    if (!variables->GetItem(name).TryAsString(value))
      value.clear();
    TElement variable(*this, u"docVar");
    // The name goes through the writer as it is; characters XML cannot
    // hold are dropped rather than failing the save.
    WriteWpStringAttr(u"name", RemoveInvalidXmlChars(name));
    WriteWpStringAttr(u"val", RemoveInvalidXmlChars(TdxXmlConvert::EncodeName(value)));
  }
}

} // namespace zendrel
