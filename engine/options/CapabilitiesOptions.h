// Document capabilities: which features of a document the user and the
// program may use. One class per level of the document model; the full one
// also owns the numbering and the detailed character-formatting groups.
// Every capability defaults to Default, so every feature is allowed.
#pragma once

#include <memory>

#include "engine/options/NotificationOptions.h"

namespace zendrel {

class TdxSimpleDocumentCapabilitiesOptions : public TdxCustomDocumentCapabilitiesOptions {
public:
  using TdxCustomDocumentCapabilitiesOptions::TdxCustomDocumentCapabilitiesOptions;

  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  TdxDocumentCapability CharacterFormatting() const { return FCharacterFormatting; }
  void SetCharacterFormatting(TdxDocumentCapability AValue) {
    SetOption(FCharacterFormatting, AValue, TdxRichEditOptionsAction::CharacterFormatting);
  }
  TdxDocumentCapability Hyperlinks() const { return FHyperlinks; }
  void SetHyperlinks(TdxDocumentCapability AValue) {
    SetOption(FHyperlinks, AValue, TdxRichEditOptionsAction::Hyperlinks);
  }
  TdxDocumentCapability InlinePictures() const { return FInlinePictures; }
  void SetInlinePictures(TdxDocumentCapability AValue) {
    SetOption(FInlinePictures, AValue, TdxRichEditOptionsAction::InlinePictures);
  }
  TdxDocumentCapability ParagraphFormatting() const { return FParagraphFormatting; }
  void SetParagraphFormatting(TdxDocumentCapability AValue) {
    SetOption(FParagraphFormatting, AValue, TdxRichEditOptionsAction::ParagraphFormatting);
  }

  bool CharacterFormattingAllowed() const override {
    return IsCapabilityAllowed(FCharacterFormatting);
  }
  bool HyperlinksAllowed() const override { return IsCapabilityAllowed(FHyperlinks); }
  bool InlinePicturesAllowed() const override { return IsCapabilityAllowed(FInlinePictures); }
  bool ParagraphFormattingAllowed() const override {
    return IsCapabilityAllowed(FParagraphFormatting);
  }

protected:
  void DoReset() override;

private:
  TdxDocumentCapability FCharacterFormatting = TdxDocumentCapability::Default;
  TdxDocumentCapability FInlinePictures = TdxDocumentCapability::Default;
  TdxDocumentCapability FHyperlinks = TdxDocumentCapability::Default;
  TdxDocumentCapability FParagraphFormatting = TdxDocumentCapability::Default;
};

class TdxNumberingOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  TdxDocumentCapability Bulleted() const { return FBulleted; }
  void SetBulleted(TdxDocumentCapability AValue) {
    SetOption(FBulleted, AValue, TdxRichEditOptionsAction::Bulleted);
  }
  TdxDocumentCapability Simple() const { return FSimple; }
  void SetSimple(TdxDocumentCapability AValue) {
    SetOption(FSimple, AValue, TdxRichEditOptionsAction::Simple);
  }
  TdxDocumentCapability MultiLevel() const { return FMultiLevel; }
  void SetMultiLevel(TdxDocumentCapability AValue) {
    SetOption(FMultiLevel, AValue, TdxRichEditOptionsAction::MultiLevel);
  }

  bool BulletedAllowed() const { return IsCapabilityAllowed(FBulleted); }
  bool SimpleAllowed() const { return IsCapabilityAllowed(FSimple); }
  bool MultiLevelAllowed() const { return IsCapabilityAllowed(FMultiLevel); }

protected:
  // Writes the defaults without reporting them.
  void DoReset() override;

private:
  TdxDocumentCapability FBulleted = TdxDocumentCapability::Default;
  TdxDocumentCapability FSimple = TdxDocumentCapability::Default;
  TdxDocumentCapability FMultiLevel = TdxDocumentCapability::Default;
};

class TdxCharacterFormattingDetailedOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  TdxDocumentCapability AllCaps() const { return FAllCaps; }
  void SetAllCaps(TdxDocumentCapability AValue) {
    SetOption(FAllCaps, AValue, TdxRichEditOptionsAction::AllCaps);
  }
  TdxDocumentCapability BackColor() const { return FBackColor; }
  void SetBackColor(TdxDocumentCapability AValue) {
    SetOption(FBackColor, AValue, TdxRichEditOptionsAction::BackColor);
  }
  TdxDocumentCapability FontBold() const { return FFontBold; }
  void SetFontBold(TdxDocumentCapability AValue) {
    SetOption(FFontBold, AValue, TdxRichEditOptionsAction::FontBold);
  }
  TdxDocumentCapability FontItalic() const { return FFontItalic; }
  void SetFontItalic(TdxDocumentCapability AValue) {
    SetOption(FFontItalic, AValue, TdxRichEditOptionsAction::FontItalic);
  }
  TdxDocumentCapability FontName() const { return FFontName; }
  void SetFontName(TdxDocumentCapability AValue) {
    SetOption(FFontName, AValue, TdxRichEditOptionsAction::FontName);
  }
  TdxDocumentCapability FontSize() const { return FFontSize; }
  void SetFontSize(TdxDocumentCapability AValue) {
    SetOption(FFontSize, AValue, TdxRichEditOptionsAction::FontSize);
  }
  TdxDocumentCapability FontStrikeout() const { return FFontStrikeout; }
  void SetFontStrikeout(TdxDocumentCapability AValue) {
    SetOption(FFontStrikeout, AValue, TdxRichEditOptionsAction::FontStrikeout);
  }
  TdxDocumentCapability FontUnderline() const { return FFontUnderline; }
  void SetFontUnderline(TdxDocumentCapability AValue) {
    SetOption(FFontUnderline, AValue, TdxRichEditOptionsAction::FontUnderline);
  }
  TdxDocumentCapability ForeColor() const { return FForeColor; }
  void SetForeColor(TdxDocumentCapability AValue) {
    SetOption(FForeColor, AValue, TdxRichEditOptionsAction::ForeColor);
  }
  TdxDocumentCapability Hidden() const { return FHidden; }
  void SetHidden(TdxDocumentCapability AValue) {
    SetOption(FHidden, AValue, TdxRichEditOptionsAction::Hidden);
  }
  TdxDocumentCapability Script() const { return FScript; }
  void SetScript(TdxDocumentCapability AValue) {
    SetOption(FScript, AValue, TdxRichEditOptionsAction::Script);
  }
  TdxDocumentCapability StrikeoutColor() const { return FStrikeoutColor; }
  void SetStrikeoutColor(TdxDocumentCapability AValue) {
    SetOption(FStrikeoutColor, AValue, TdxRichEditOptionsAction::StrikeoutColor);
  }
  TdxDocumentCapability StrikeoutWordsOnly() const { return FStrikeoutWordsOnly; }
  void SetStrikeoutWordsOnly(TdxDocumentCapability AValue) {
    SetOption(FStrikeoutWordsOnly, AValue, TdxRichEditOptionsAction::StrikeoutWordsOnly);
  }
  TdxDocumentCapability UnderlineColor() const { return FUnderlineColor; }
  void SetUnderlineColor(TdxDocumentCapability AValue) {
    SetOption(FUnderlineColor, AValue, TdxRichEditOptionsAction::UnderlineColor);
  }
  TdxDocumentCapability UnderlineWordsOnly() const { return FUnderlineWordsOnly; }
  void SetUnderlineWordsOnly(TdxDocumentCapability AValue) {
    SetOption(FUnderlineWordsOnly, AValue, TdxRichEditOptionsAction::UnderlineWordsOnly);
  }

  bool AllCapsAllowed() const { return IsCapabilityAllowed(FAllCaps); }
  bool BackColorAllowed() const { return IsCapabilityAllowed(FBackColor); }
  bool FontBoldAllowed() const { return IsCapabilityAllowed(FFontBold); }
  bool FontItalicAllowed() const { return IsCapabilityAllowed(FFontItalic); }
  bool FontNameAllowed() const { return IsCapabilityAllowed(FFontName); }
  bool FontSizeAllowed() const { return IsCapabilityAllowed(FFontSize); }
  bool FontStrikeoutAllowed() const { return IsCapabilityAllowed(FFontStrikeout); }
  bool FontUnderlineAllowed() const { return IsCapabilityAllowed(FFontUnderline); }
  bool ForeColorAllowed() const { return IsCapabilityAllowed(FForeColor); }
  bool HiddenAllowed() const { return IsCapabilityAllowed(FHidden); }
  bool ScriptAllowed() const { return IsCapabilityAllowed(FScript); }
  bool StrikeoutColorAllowed() const { return IsCapabilityAllowed(FStrikeoutColor); }
  bool StrikeoutWordsOnlyAllowed() const { return IsCapabilityAllowed(FStrikeoutWordsOnly); }
  bool UnderlineColorAllowed() const { return IsCapabilityAllowed(FUnderlineColor); }
  bool UnderlineWordsOnlyAllowed() const { return IsCapabilityAllowed(FUnderlineWordsOnly); }

protected:
  void DoReset() override;

private:
  TdxDocumentCapability FAllCaps = TdxDocumentCapability::Default;
  TdxDocumentCapability FBackColor = TdxDocumentCapability::Default;
  TdxDocumentCapability FFontBold = TdxDocumentCapability::Default;
  TdxDocumentCapability FFontItalic = TdxDocumentCapability::Default;
  TdxDocumentCapability FFontName = TdxDocumentCapability::Default;
  TdxDocumentCapability FFontSize = TdxDocumentCapability::Default;
  TdxDocumentCapability FFontStrikeout = TdxDocumentCapability::Default;
  TdxDocumentCapability FFontUnderline = TdxDocumentCapability::Default;
  TdxDocumentCapability FForeColor = TdxDocumentCapability::Default;
  TdxDocumentCapability FHidden = TdxDocumentCapability::Default;
  TdxDocumentCapability FScript = TdxDocumentCapability::Default;
  TdxDocumentCapability FStrikeoutColor = TdxDocumentCapability::Default;
  TdxDocumentCapability FStrikeoutWordsOnly = TdxDocumentCapability::Default;
  TdxDocumentCapability FUnderlineColor = TdxDocumentCapability::Default;
  TdxDocumentCapability FUnderlineWordsOnly = TdxDocumentCapability::Default;
};

class TdxDocumentCapabilitiesOptions : public TdxSimpleDocumentCapabilitiesOptions {
public:
  using TdxSimpleDocumentCapabilitiesOptions::TdxSimpleDocumentCapabilitiesOptions;

  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  TdxDocumentCapability Bookmarks() const { return FBookmarks; }
  void SetBookmarks(TdxDocumentCapability AValue) {
    SetOption(FBookmarks, AValue, TdxRichEditOptionsAction::Bookmarks);
  }
  TdxDocumentCapability CharacterStyle() const { return FCharacterStyle; }
  void SetCharacterStyle(TdxDocumentCapability AValue) {
    SetOption(FCharacterStyle, AValue, TdxRichEditOptionsAction::CharacterStyle);
  }
  TdxDocumentCapability EndNotes() const { return FEndNotes; }
  void SetEndNotes(TdxDocumentCapability AValue) {
    SetOption(FEndNotes, AValue, TdxRichEditOptionsAction::EndNotes);
  }
  TdxDocumentCapability Fields() const { return FFields; }
  void SetFields(TdxDocumentCapability AValue) {
    SetOption(FFields, AValue, TdxRichEditOptionsAction::Fields);
  }
  TdxDocumentCapability FloatingObjects() const { return FFloatingObjects; }
  void SetFloatingObjects(TdxDocumentCapability AValue) {
    SetOption(FFloatingObjects, AValue, TdxRichEditOptionsAction::FloatingObjects);
  }
  TdxDocumentCapability FootNotes() const { return FFootNotes; }
  void SetFootNotes(TdxDocumentCapability AValue) {
    SetOption(FFootNotes, AValue, TdxRichEditOptionsAction::FootNotes);
  }
  TdxDocumentCapability HeadersFooters() const { return FHeadersFooters; }
  void SetHeadersFooters(TdxDocumentCapability AValue) {
    SetOption(FHeadersFooters, AValue, TdxRichEditOptionsAction::HeadersFooters);
  }
  TdxDocumentCapability ParagraphFrames() const { return FParagraphFrames; }
  void SetParagraphFrames(TdxDocumentCapability AValue) {
    SetOption(FParagraphFrames, AValue, TdxRichEditOptionsAction::ParagraphFrames);
  }
  TdxDocumentCapability ParagraphStyle() const { return FParagraphStyle; }
  void SetParagraphStyle(TdxDocumentCapability AValue) {
    SetOption(FParagraphStyle, AValue, TdxRichEditOptionsAction::ParagraphStyle);
  }
  TdxDocumentCapability ParagraphTabs() const { return FParagraphTabs; }
  void SetParagraphTabs(TdxDocumentCapability AValue) {
    SetOption(FParagraphTabs, AValue, TdxRichEditOptionsAction::ParagraphTabs);
  }
  TdxDocumentCapability Sections() const { return FSections; }
  void SetSections(TdxDocumentCapability AValue) {
    SetOption(FSections, AValue, TdxRichEditOptionsAction::Sections);
  }
  TdxDocumentCapability TableCellStyle() const { return FTableCellStyle; }
  void SetTableCellStyle(TdxDocumentCapability AValue) {
    SetOption(FTableCellStyle, AValue, TdxRichEditOptionsAction::TableCellStyle);
  }
  TdxDocumentCapability Tables() const { return FTables; }
  void SetTables(TdxDocumentCapability AValue) {
    SetOption(FTables, AValue, TdxRichEditOptionsAction::Tables);
  }
  TdxDocumentCapability TableStyle() const { return FTableStyle; }
  void SetTableStyle(TdxDocumentCapability AValue) {
    SetOption(FTableStyle, AValue, TdxRichEditOptionsAction::TableStyle);
  }
  TdxDocumentCapability TabSymbol() const { return FTabSymbol; }
  void SetTabSymbol(TdxDocumentCapability AValue) {
    SetOption(FTabSymbol, AValue, TdxRichEditOptionsAction::TabSymbol);
  }

  // The owned group; the setter copies the given one into it.
  TdxNumberingOptions* Numbering() const { return FNumbering.get(); }
  void SetNumbering(const TdxNumberingOptions* AValue) { FNumbering->Assign(AValue); }
  TdxCharacterFormattingDetailedOptions* CharacterFormattingDetailed() const {
    return FCharacterFormattingDetailed.get();
  }

  bool BookmarksAllowed() const override { return IsCapabilityAllowed(FBookmarks); }
  bool CharacterStyleAllowed() const override { return IsCapabilityAllowed(FCharacterStyle); }
  bool EndNotesAllowed() const override { return IsCapabilityAllowed(FEndNotes); }
  bool FieldsAllowed() const override { return IsCapabilityAllowed(FFields); }
  bool FloatingObjectsAllowed() const override { return IsCapabilityAllowed(FFloatingObjects); }
  bool FootNotesAllowed() const override { return IsCapabilityAllowed(FFootNotes); }
  bool HeadersFootersAllowed() const override { return IsCapabilityAllowed(FHeadersFooters); }
  bool ParagraphFramesAllowed() const override { return IsCapabilityAllowed(FParagraphFrames); }
  bool ParagraphStyleAllowed() const override { return IsCapabilityAllowed(FParagraphStyle); }
  bool ParagraphTabsAllowed() const override { return IsCapabilityAllowed(FParagraphTabs); }
  bool SectionsAllowed() const override { return IsCapabilityAllowed(FSections); }
  bool TableCellStyleAllowed() const override { return IsCapabilityAllowed(FTableCellStyle); }
  bool TablesAllowed() const override { return IsCapabilityAllowed(FTables); }
  bool TableStyleAllowed() const override { return IsCapabilityAllowed(FTableStyle); }
  bool TabSymbolAllowed() const override { return IsCapabilityAllowed(FTabSymbol); }

protected:
  void CreateInnerOptions() override;
  void SubscribeInnerOptions() override;
  void DoReset() override;

private:
  TdxDocumentCapability FBookmarks = TdxDocumentCapability::Default;
  TdxDocumentCapability FCharacterStyle = TdxDocumentCapability::Default;
  TdxDocumentCapability FEndNotes = TdxDocumentCapability::Default;
  TdxDocumentCapability FFields = TdxDocumentCapability::Default;
  TdxDocumentCapability FFloatingObjects = TdxDocumentCapability::Default;
  TdxDocumentCapability FFootNotes = TdxDocumentCapability::Default;
  TdxDocumentCapability FHeadersFooters = TdxDocumentCapability::Default;
  TdxDocumentCapability FParagraphFrames = TdxDocumentCapability::Default;
  TdxDocumentCapability FParagraphStyle = TdxDocumentCapability::Default;
  TdxDocumentCapability FParagraphTabs = TdxDocumentCapability::Default;
  TdxDocumentCapability FSections = TdxDocumentCapability::Default;
  TdxDocumentCapability FTableCellStyle = TdxDocumentCapability::Default;
  TdxDocumentCapability FTables = TdxDocumentCapability::Default;
  TdxDocumentCapability FTableStyle = TdxDocumentCapability::Default;
  TdxDocumentCapability FTabSymbol = TdxDocumentCapability::Default;
  std::unique_ptr<TdxNumberingOptions> FNumbering;
  std::unique_ptr<TdxCharacterFormattingDetailedOptions> FCharacterFormattingDetailed;
};

} // namespace zendrel
