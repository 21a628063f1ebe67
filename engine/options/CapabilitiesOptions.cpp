#include "engine/options/CapabilitiesOptions.h"

#include "platform/core/Construct.h"

namespace zendrel {

// TdxSimpleDocumentCapabilitiesOptions

void TdxSimpleDocumentCapabilitiesOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  TdxOptionsUpdateScope scope(*this);
  if (auto source = dynamic_cast<const TdxSimpleDocumentCapabilitiesOptions*>(ASource)) {
    SetCharacterFormatting(source->CharacterFormatting());
    SetHyperlinks(source->Hyperlinks());
    SetInlinePictures(source->InlinePictures());
    SetParagraphFormatting(source->ParagraphFormatting());
  }
  TdxCustomDocumentCapabilitiesOptions::Assign(ASource);
}

void TdxSimpleDocumentCapabilitiesOptions::DoReset() {
  TdxCustomDocumentCapabilitiesOptions::DoReset();
  SetCharacterFormatting(TdxDocumentCapability::Default);
  SetHyperlinks(TdxDocumentCapability::Default);
  SetInlinePictures(TdxDocumentCapability::Default);
  SetParagraphFormatting(TdxDocumentCapability::Default);
}

// TdxNumberingOptions

void TdxNumberingOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  TdxOptionsUpdateScope scope(*this);
  if (auto source = dynamic_cast<const TdxNumberingOptions*>(ASource)) {
    SetBulleted(source->Bulleted());
    SetSimple(source->Simple());
    SetMultiLevel(source->MultiLevel());
  }
  TdxRichEditNotificationOptions::Assign(ASource);
}

void TdxNumberingOptions::DoReset() {
  FBulleted = TdxDocumentCapability::Default;
  FSimple = TdxDocumentCapability::Default;
  FMultiLevel = TdxDocumentCapability::Default;
}

// TdxCharacterFormattingDetailedOptions

void TdxCharacterFormattingDetailedOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  TdxOptionsUpdateScope scope(*this);
  if (auto source = dynamic_cast<const TdxCharacterFormattingDetailedOptions*>(ASource)) {
    SetAllCaps(source->AllCaps());
    SetBackColor(source->BackColor());
    SetFontBold(source->FontBold());
    SetFontItalic(source->FontItalic());
    SetFontName(source->FontName());
    SetFontSize(source->FontSize());
    SetFontStrikeout(source->FontStrikeout());
    SetFontUnderline(source->FontUnderline());
    SetForeColor(source->ForeColor());
    SetHidden(source->Hidden());
    SetScript(source->Script());
    SetStrikeoutColor(source->StrikeoutColor());
    SetStrikeoutWordsOnly(source->StrikeoutWordsOnly());
    SetUnderlineColor(source->UnderlineColor());
    SetUnderlineWordsOnly(source->UnderlineWordsOnly());
  }
  TdxRichEditNotificationOptions::Assign(ASource);
}

void TdxCharacterFormattingDetailedOptions::DoReset() {
  SetAllCaps(TdxDocumentCapability::Default);
  SetBackColor(TdxDocumentCapability::Default);
  SetFontBold(TdxDocumentCapability::Default);
  SetFontItalic(TdxDocumentCapability::Default);
  SetFontName(TdxDocumentCapability::Default);
  SetFontSize(TdxDocumentCapability::Default);
  SetFontStrikeout(TdxDocumentCapability::Default);
  SetFontUnderline(TdxDocumentCapability::Default);
  SetForeColor(TdxDocumentCapability::Default);
  SetHidden(TdxDocumentCapability::Default);
  SetScript(TdxDocumentCapability::Default);
  SetStrikeoutColor(TdxDocumentCapability::Default);
  SetStrikeoutWordsOnly(TdxDocumentCapability::Default);
  SetUnderlineColor(TdxDocumentCapability::Default);
  SetUnderlineWordsOnly(TdxDocumentCapability::Default);
  TdxRichEditNotificationOptions::DoReset();
}

// TdxDocumentCapabilitiesOptions

void TdxDocumentCapabilitiesOptions::CreateInnerOptions() {
  TdxSimpleDocumentCapabilitiesOptions::CreateInnerOptions();
  FNumbering = Construct<TdxNumberingOptions>();
  FCharacterFormattingDetailed = Construct<TdxCharacterFormattingDetailedOptions>();
}

void TdxDocumentCapabilitiesOptions::SubscribeInnerOptions() {
  TdxSimpleDocumentCapabilitiesOptions::SubscribeInnerOptions();
  SubscribeInner(FNumbering.get());
  SubscribeInner(FCharacterFormattingDetailed.get());
}

void TdxDocumentCapabilitiesOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  TdxOptionsUpdateScope scope(*this);
  if (auto source = dynamic_cast<const TdxDocumentCapabilitiesOptions*>(ASource)) {
    SetBookmarks(source->Bookmarks());
    SetCharacterStyle(source->CharacterStyle());
    SetEndNotes(source->EndNotes());
    SetFields(source->Fields());
    SetFloatingObjects(source->FloatingObjects());
    SetFootNotes(source->FootNotes());
    SetHeadersFooters(source->HeadersFooters());
    SetParagraphFrames(source->ParagraphFrames());
    SetParagraphStyle(source->ParagraphStyle());
    SetParagraphTabs(source->ParagraphTabs());
    SetSections(source->Sections());
    SetTableCellStyle(source->TableCellStyle());
    SetTables(source->Tables());
    SetTableStyle(source->TableStyle());
    SetTabSymbol(source->TabSymbol());
    FNumbering->Assign(source->Numbering());
    FCharacterFormattingDetailed->Assign(source->CharacterFormattingDetailed());
  }
  TdxSimpleDocumentCapabilitiesOptions::Assign(ASource);
}

void TdxDocumentCapabilitiesOptions::DoReset() {
  TdxSimpleDocumentCapabilitiesOptions::DoReset();
  SetBookmarks(TdxDocumentCapability::Default);
  SetCharacterStyle(TdxDocumentCapability::Default);
  SetEndNotes(TdxDocumentCapability::Default);
  SetFields(TdxDocumentCapability::Default);
  SetFloatingObjects(TdxDocumentCapability::Default);
  SetFootNotes(TdxDocumentCapability::Default);
  SetHeadersFooters(TdxDocumentCapability::Default);
  SetParagraphFrames(TdxDocumentCapability::Default);
  SetParagraphStyle(TdxDocumentCapability::Default);
  SetParagraphTabs(TdxDocumentCapability::Default);
  SetSections(TdxDocumentCapability::Default);
  SetTableCellStyle(TdxDocumentCapability::Default);
  SetTables(TdxDocumentCapability::Default);
  SetTableStyle(TdxDocumentCapability::Default);
  SetTabSymbol(TdxDocumentCapability::Default);
  DoResetInner(*FNumbering);
  DoResetInner(*FCharacterFormattingDetailed);
}

} // namespace zendrel
