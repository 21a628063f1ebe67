// How the document is shown and how fields and mail merge behave:
// formatting-mark visibility, rulers, per-view layout, table grid lines,
// bookmarks, range permissions, field highlighting and updating, and mail
// merge with its custom separators.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/options/NotificationOptions.h"
#include "platform/core/Types.h"

namespace zendrel {

class Component;
class FreeNotificator;

enum class TdxRichEditRangePermissionVisibility : uint8_t { Auto, Visible, Hidden };
enum class TdxRichEditFormattingMarkVisibility : uint8_t { Auto, Visible, Hidden };
enum class TdxRichEditRulerVisibility : uint8_t { Auto, Visible, Hidden };
enum class TdxRichEditTableGridLinesVisibility : uint8_t { Auto, Visible, Hidden };
enum class TdxRichEditBookmarkVisibility : uint8_t { Auto, Visible, Hidden };
enum class TdxRichEditScrollbarVisibility : uint8_t { Auto, Visible, Hidden };
enum class TdxFieldsHighlightMode : uint8_t { Auto, Never, Always };

// Formatting marks. Assign keeps the base behaviour: nil resets, any other
// source copies nothing.

class TdxSimpleFormattingMarkVisibilityOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  TdxRichEditFormattingMarkVisibility ParagraphMark() const { return FParagraphMark; }
  void SetParagraphMark(TdxRichEditFormattingMarkVisibility AValue) {
    SetOption(FParagraphMark, AValue, TdxRichEditOptionsAction::ParagraphMark);
  }
  TdxRichEditFormattingMarkVisibility Space() const { return FSpace; }
  void SetSpace(TdxRichEditFormattingMarkVisibility AValue) {
    SetOption(FSpace, AValue, TdxRichEditOptionsAction::Space);
  }
  TdxRichEditFormattingMarkVisibility HiddenText() const { return FHiddenText; }
  void SetHiddenText(TdxRichEditFormattingMarkVisibility AValue) {
    SetOption(FHiddenText, AValue, TdxRichEditOptionsAction::HiddenText);
  }
  bool ShowHiddenText() const { return FShowHiddenText; }
  void SetShowHiddenText(bool AValue) {
    SetOption(FShowHiddenText, AValue, TdxRichEditOptionsAction::ShowHiddenText);
  }

protected:
  void DoReset() override;

private:
  TdxRichEditFormattingMarkVisibility FParagraphMark = TdxRichEditFormattingMarkVisibility::Auto;
  TdxRichEditFormattingMarkVisibility FSpace = TdxRichEditFormattingMarkVisibility::Auto;
  TdxRichEditFormattingMarkVisibility FHiddenText = TdxRichEditFormattingMarkVisibility::Auto;
  bool FShowHiddenText = false;
};

class TdxFormattingMarkVisibilityOptions : public TdxSimpleFormattingMarkVisibilityOptions {
public:
  using TdxSimpleFormattingMarkVisibilityOptions::TdxSimpleFormattingMarkVisibilityOptions;

  TdxRichEditFormattingMarkVisibility TabCharacter() const { return FTabCharacter; }
  void SetTabCharacter(TdxRichEditFormattingMarkVisibility AValue) {
    SetOption(FTabCharacter, AValue, TdxRichEditOptionsAction::TabCharacter);
  }
  TdxRichEditFormattingMarkVisibility Separator() const { return FSeparator; }
  void SetSeparator(TdxRichEditFormattingMarkVisibility AValue) {
    SetOption(FSeparator, AValue, TdxRichEditOptionsAction::Separator);
  }

protected:
  void DoReset() override;

private:
  TdxRichEditFormattingMarkVisibility FTabCharacter = TdxRichEditFormattingMarkVisibility::Auto;
  TdxRichEditFormattingMarkVisibility FSeparator = TdxRichEditFormattingMarkVisibility::Auto;
};

// Rulers. Assign copies without a batch, so each copied change reports alone.

class TdxRulerOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  TdxRichEditRulerVisibility Visibility() const { return FVisibility; }
  void SetVisibility(TdxRichEditRulerVisibility AValue) {
    SetOption(FVisibility, AValue, TdxRichEditOptionsAction::Visibility);
  }

protected:
  void DoReset() override;

private:
  TdxRichEditRulerVisibility FVisibility = TdxRichEditRulerVisibility::Auto;
};

class TdxHorizontalRulerOptions : public TdxRulerOptions {
public:
  using TdxRulerOptions::TdxRulerOptions;

  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  bool ShowTabs() const { return FShowTabs; }
  void SetShowTabs(bool AValue) {
    SetOption(FShowTabs, AValue, TdxRichEditOptionsAction::ShowTabs);
  }
  bool ShowLeftIndent() const { return FShowLeftIndent; }
  void SetShowLeftIndent(bool AValue) {
    SetOption(FShowLeftIndent, AValue, TdxRichEditOptionsAction::ShowLeftIndent);
  }
  bool ShowRightIndent() const { return FShowRightIndent; }
  void SetShowRightIndent(bool AValue) {
    SetOption(FShowRightIndent, AValue, TdxRichEditOptionsAction::ShowRightIndent);
  }

protected:
  void DoReset() override;

private:
  bool FShowTabs = true;
  bool FShowLeftIndent = true;
  bool FShowRightIndent = true;
};

class TdxVerticalRulerOptions : public TdxRulerOptions {
public:
  using TdxRulerOptions::TdxRulerOptions;
};

// Table layout of one view. Each view has its own defaults; Assign copies
// without a batch.

class TdxViewLayoutOptionsBase : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  bool AllowTablesToExtendIntoMargins() const { return FAllowTablesToExtendIntoMargins; }
  virtual void SetAllowTablesToExtendIntoMargins(bool AValue);
  bool MatchHorizontalTableIndentsToTextEdge() const {
    return FMatchHorizontalTableIndentsToTextEdge;
  }
  virtual void SetMatchHorizontalTableIndentsToTextEdge(bool AValue);

protected:
  virtual bool GetDefaultAllowTablesToExtendIntoMargins() const = 0;
  virtual bool GetDefaultMatchHorizontalTableIndentsToTextEdge() const = 0;
  void DoReset() override;

private:
  bool FAllowTablesToExtendIntoMargins = false;
  bool FMatchHorizontalTableIndentsToTextEdge = false;
};

class TdxDraftViewLayoutOptions : public TdxViewLayoutOptionsBase {
public:
  using TdxViewLayoutOptionsBase::TdxViewLayoutOptionsBase;

protected:
  bool GetDefaultAllowTablesToExtendIntoMargins() const override { return true; }
  bool GetDefaultMatchHorizontalTableIndentsToTextEdge() const override { return false; }
};

class TdxPrintLayoutViewLayoutOptions : public TdxViewLayoutOptionsBase {
public:
  using TdxViewLayoutOptionsBase::TdxViewLayoutOptionsBase;

protected:
  bool GetDefaultAllowTablesToExtendIntoMargins() const override { return false; }
  bool GetDefaultMatchHorizontalTableIndentsToTextEdge() const override { return false; }
};

class TdxSimpleViewLayoutOptions : public TdxViewLayoutOptionsBase {
public:
  using TdxViewLayoutOptionsBase::TdxViewLayoutOptionsBase;

protected:
  bool GetDefaultAllowTablesToExtendIntoMargins() const override { return true; }
  bool GetDefaultMatchHorizontalTableIndentsToTextEdge() const override { return false; }
};

// The layout options of the three views; a change in one view is reported
// again here. Assign keeps the base behaviour (nil resets).
class TdxRichEditLayoutOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  // The owned objects; the setters copy the given ones into them.
  TdxDraftViewLayoutOptions* DraftView() const { return FDraftView.get(); }
  void SetDraftView(const TdxDraftViewLayoutOptions* AValue);
  TdxPrintLayoutViewLayoutOptions* PrintLayoutView() const { return FPrintLayoutView.get(); }
  void SetPrintLayoutView(const TdxPrintLayoutViewLayoutOptions* AValue);
  TdxSimpleViewLayoutOptions* SimpleView() const { return FSimpleView.get(); }
  void SetSimpleView(const TdxSimpleViewLayoutOptions* AValue);

protected:
  virtual std::unique_ptr<TdxDraftViewLayoutOptions> CreateDraftViewLayoutOptions();
  virtual std::unique_ptr<TdxPrintLayoutViewLayoutOptions> CreatePrintLayoutViewLayoutOptions();
  virtual std::unique_ptr<TdxSimpleViewLayoutOptions> CreateSimpleViewLayoutOptions();
  void CreateInnerOptions() override;
  void SubscribeInnerOptions() override;
  void DoReset() override;

private:
  std::unique_ptr<TdxDraftViewLayoutOptions> FDraftView;
  std::unique_ptr<TdxPrintLayoutViewLayoutOptions> FPrintLayoutView;
  std::unique_ptr<TdxSimpleViewLayoutOptions> FSimpleView;
};

class TdxTableOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  TdxRichEditTableGridLinesVisibility GridLines() const { return FGridLines; }
  void SetGridLines(TdxRichEditTableGridLinesVisibility AValue) {
    SetOption(FGridLines, AValue, TdxRichEditOptionsAction::GridLines);
  }

protected:
  void DoReset() override;

private:
  TdxRichEditTableGridLinesVisibility FGridLines = TdxRichEditTableGridLinesVisibility::Auto;
};

class TdxBookmarkOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  // Opaque grey (127, 127, 127).
  static constexpr TdxAlphaColor DefaultBookmarkColor = 0xFF7F7F7F;

  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  TdxRichEditBookmarkVisibility Visibility() const { return FVisibility; }
  void SetVisibility(TdxRichEditBookmarkVisibility AValue) {
    SetOption(FVisibility, AValue, TdxRichEditOptionsAction::BookmarkVisibility);
  }
  TdxAlphaColor Color() const { return FColor; }
  void SetColor(TdxAlphaColor AValue) {
    SetOption(FColor, AValue, TdxRichEditOptionsAction::BookmarkColor);
  }
  bool AllowNameResolution() const { return FAllowNameResolution; }
  void SetAllowNameResolution(bool AValue) {
    SetOption(FAllowNameResolution, AValue, TdxRichEditOptionsAction::AllowNameResolution);
  }

protected:
  void DoReset() override;

private:
  TdxRichEditBookmarkVisibility FVisibility = TdxRichEditBookmarkVisibility::Auto;
  TdxAlphaColor FColor = DefaultBookmarkColor;
  bool FAllowNameResolution = false;
};

class TdxRangePermissionOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  // The next colour of a fixed cycle of eight, shared by all callers, used to
  // tell the ranges of different editors apart.
  static TdxAlphaColor GetColor();

  static constexpr TdxAlphaColor DefaultColor = 0xFF7F7F7F;
  static constexpr TdxAlphaColor DefaultBracketsColor = 0xFF7F7F7F;
  static constexpr TdxAlphaColor DefaultHighlightColor = 0xFFFFFED5;
  static constexpr TdxAlphaColor DefaultHighlightBracketsColor = 0xFFA4A000;

  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  TdxRichEditRangePermissionVisibility Visibility() const { return FVisibility; }
  void SetVisibility(TdxRichEditRangePermissionVisibility AValue) {
    SetOption(FVisibility, AValue, TdxRichEditOptionsAction::RangePermissionsVisibility);
  }
  TdxAlphaColor Color() const { return FColor; }
  void SetColor(TdxAlphaColor AValue) {
    SetOption(FColor, AValue, TdxRichEditOptionsAction::RangePermissionsColor);
  }
  TdxAlphaColor BracketsColor() const { return FBracketsColor; }
  void SetBracketsColor(TdxAlphaColor AValue) {
    SetOption(FBracketsColor, AValue, TdxRichEditOptionsAction::RangePermissionsBracketsColor);
  }
  TdxAlphaColor HighlightColor() const { return FHighlightColor; }
  void SetHighlightColor(TdxAlphaColor AValue) {
    SetOption(FHighlightColor, AValue, TdxRichEditOptionsAction::RangePermissionsHighlightColor);
  }
  TdxAlphaColor HighlightBracketsColor() const { return FHighlightBracketsColor; }
  void SetHighlightBracketsColor(TdxAlphaColor AValue) {
    SetOption(FHighlightBracketsColor, AValue,
              TdxRichEditOptionsAction::RangePermissionsHighlightBracketsColor);
  }

protected:
  void DoReset() override;

private:
  TdxRichEditRangePermissionVisibility FVisibility = TdxRichEditRangePermissionVisibility::Auto;
  TdxAlphaColor FColor = DefaultColor;
  TdxAlphaColor FBracketsColor = DefaultBracketsColor;
  TdxAlphaColor FHighlightColor = DefaultHighlightColor;
  TdxAlphaColor FHighlightBracketsColor = DefaultHighlightBracketsColor;
};

class TdxFieldOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  // Light grey.
  static constexpr TdxAlphaColor DefaultHighlightColor = 0xFFC0C0C0;

  // Copies the highlighting and the date-time culture choice, without a
  // report, then applies the base (nil resets).
  void Assign(const TdxRichEditNotificationOptions* ASource) override;
  void CopyFrom(const TdxFieldOptions* ASource);

  TdxFieldsHighlightMode HighlightMode() const { return FHighlightMode; }
  void SetHighlightMode(TdxFieldsHighlightMode AValue) {
    SetOption(FHighlightMode, AValue, TdxRichEditOptionsAction::HighlightMode);
  }
  TdxAlphaColor HighlightColor() const { return FHighlightColor; }
  void SetHighlightColor(TdxAlphaColor AValue) {
    SetOption(FHighlightColor, AValue, TdxRichEditOptionsAction::HighlightColor);
  }
  bool UseCurrentCultureDateTimeFormat() const { return FUseCurrentCultureDateTimeFormat; }
  void SetUseCurrentCultureDateTimeFormat(bool AValue) {
    SetOption(FUseCurrentCultureDateTimeFormat, AValue,
              TdxRichEditOptionsAction::UseCurrentCultureForDateTimeFormatting);
  }
  bool UpdateDocVariablesBeforePrint() const { return FUpdateDocVariablesBeforePrint; }
  void SetUpdateDocVariablesBeforePrint(bool AValue) {
    SetOption(FUpdateDocVariablesBeforePrint, AValue,
              TdxRichEditOptionsAction::UpdateDocVariablesBeforePrint);
  }
  bool UpdateDocVariablesBeforeCopy() const { return FUpdateDocVariablesBeforeCopy; }
  void SetUpdateDocVariablesBeforeCopy(bool AValue) {
    SetOption(FUpdateDocVariablesBeforeCopy, AValue,
              TdxRichEditOptionsAction::UpdateDocVariablesBeforeCopy);
  }
  bool UpdateFieldsOnPaste() const { return FUpdateFieldsOnPaste; }
  void SetUpdateFieldsOnPaste(bool AValue) {
    SetOption(FUpdateFieldsOnPaste, AValue, TdxRichEditOptionsAction::UpdateFieldsOnPaste);
  }
  bool ThrowExceptionOnInvalidFormatSwitch() const { return FThrowExceptionOnInvalidFormatSwitch; }
  void SetThrowExceptionOnInvalidFormatSwitch(bool AValue) {
    SetOption(FThrowExceptionOnInvalidFormatSwitch, AValue,
              TdxRichEditOptionsAction::ThrowExceptionOnInvalidFormatSwitch);
  }

protected:
  void DoReset() override;

private:
  TdxFieldsHighlightMode FHighlightMode = TdxFieldsHighlightMode::Auto;
  TdxAlphaColor FHighlightColor = DefaultHighlightColor;
  bool FUseCurrentCultureDateTimeFormat = false;
  bool FUpdateDocVariablesBeforePrint = true;
  bool FUpdateDocVariablesBeforeCopy = true;
  bool FUpdateFieldsOnPaste = true;
  bool FThrowExceptionOnInvalidFormatSwitch = true;
};

// What a reader does with DATE and TIME fields of a loaded document.
class TdxFieldUpdateOnLoadOptions {
public:
  TdxFieldUpdateOnLoadOptions(bool AUpdateDateField, bool AUpdateTimeField)
      : FUpdateDateField(AUpdateDateField), FUpdateTimeField(AUpdateTimeField) {}
  bool UpdateDateField() const { return FUpdateDateField; }
  bool UpdateTimeField() const { return FUpdateTimeField; }

private:
  bool FUpdateDateField;
  bool FUpdateTimeField;
};

// Whether DATE and TIME fields are updated when a document is loaded. Assign
// keeps the base behaviour (nil resets); CopyFrom copies.
class TdxUpdateFieldOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  void CopyFrom(const TdxUpdateFieldOptions* ASource);
  std::unique_ptr<TdxFieldUpdateOnLoadOptions> GetNativeOptions() const;

  bool Date() const { return FDate; }
  void SetDate(bool AValue) { SetOption(FDate, AValue, TdxRichEditOptionsAction::Date); }
  bool Time() const { return FTime; }
  void SetTime(bool AValue) { SetOption(FTime, AValue, TdxRichEditOptionsAction::Time); }

protected:
  void DoReset() override;

private:
  bool FDate = true;
  bool FTime = true;
};

// Separators a mail merge uses in numbers instead of its ordinary ones; an
// empty separator means the ordinary one.
class TdxMailMergeCustomSeparators {
public:
  TdxMailMergeCustomSeparators() = default;
  TdxMailMergeCustomSeparators(const String& AMaskGroupSeparator,
                               const String& AMaskDecimalSeparator,
                               const String& AFieldResultGroupSeparator,
                               const String& AFieldResultDecimalSeparator);
  TdxMailMergeCustomSeparators(const TdxMailMergeCustomSeparators&) = delete;
  TdxMailMergeCustomSeparators& operator=(const TdxMailMergeCustomSeparators&) = delete;
  virtual ~TdxMailMergeCustomSeparators() = default;

  // Copies the four separators; nil copies nothing.
  virtual void Assign(const TdxMailMergeCustomSeparators* ASource);
  void Clear();
  bool IsEmpty() const;

  const String& FieldResultDecimalSeparator() const { return FFieldResultDecimalSeparator; }
  void SetFieldResultDecimalSeparator(const String& AValue) {
    FFieldResultDecimalSeparator = AValue;
  }
  const String& FieldResultGroupSeparator() const { return FFieldResultGroupSeparator; }
  void SetFieldResultGroupSeparator(const String& AValue) { FFieldResultGroupSeparator = AValue; }
  const String& MaskDecimalSeparator() const { return FMaskDecimalSeparator; }
  void SetMaskDecimalSeparator(const String& AValue) { FMaskDecimalSeparator = AValue; }
  const String& MaskGroupSeparator() const { return FMaskGroupSeparator; }
  void SetMaskGroupSeparator(const String& AValue) { FMaskGroupSeparator = AValue; }

  void ResetFieldResultDecimalSeparator() { FFieldResultDecimalSeparator.clear(); }
  void ResetFieldResultGroupSeparator() { FFieldResultGroupSeparator.clear(); }
  void ResetMaskDecimalSeparator() { FMaskDecimalSeparator.clear(); }
  void ResetMaskGroupSeparator() { FMaskGroupSeparator.clear(); }
  bool ShouldSerializeFieldResultDecimalSeparator() const {
    return !FFieldResultDecimalSeparator.empty();
  }
  bool ShouldSerializeFieldResultGroupSeparator() const {
    return !FFieldResultGroupSeparator.empty();
  }
  bool ShouldSerializeMaskDecimalSeparator() const { return !FMaskDecimalSeparator.empty(); }
  bool ShouldSerializeMaskGroupSeparator() const { return !FMaskGroupSeparator.empty(); }

private:
  String FFieldResultDecimalSeparator;
  String FFieldResultGroupSeparator;
  String FMaskDecimalSeparator;
  String FMaskGroupSeparator;
};

class TdxRichEditMailMergeOptions : public TdxRichEditNotificationOptions {
public:
  explicit TdxRichEditMailMergeOptions(ConstructKey AKey);
  ~TdxRichEditMailMergeOptions() override;

  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  // The owned separators; the setter copies the given ones into them.
  TdxMailMergeCustomSeparators* CustomSeparators() const { return FCustomSeparators.get(); }
  void SetCustomSeparators(const TdxMailMergeCustomSeparators* AValue);
  // Not owned; becomes nil when the component is destroyed.
  Component* DataSource() const { return FDataSource; }
  void SetDataSource(Component* AValue);
  bool KeepLastParagraph() const { return FKeepLastParagraph; }
  void SetKeepLastParagraph(bool AValue) { FKeepLastParagraph = AValue; }
  bool ViewMergedData() const { return FViewMergedData; }
  void SetViewMergedData(bool AValue) {
    SetOption(FViewMergedData, AValue, TdxRichEditOptionsAction::ViewMergedData);
  }

protected:
  void CreateInnerOptions() override;
  void Initialize() override;
  void DoReset() override;

private:
  void FreeNotification(Component* AComponent);

  // Destroyed in reverse order: the notificator before the separators.
  std::unique_ptr<TdxMailMergeCustomSeparators> FCustomSeparators;
  Component* FDataSource = nullptr;
  std::unique_ptr<FreeNotificator> FFreeNotificator;
  bool FKeepLastParagraph = false;
  bool FViewMergedData = false;
};

} // namespace zendrel
