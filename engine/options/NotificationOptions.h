// The base of every option object: reset to defaults, copy from another
// object of the same kind, and change notification that names the changed
// options and can be batched. Also the base of the document capability
// options.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/Construct.h"
#include "platform/core/EnumSet.h"
#include "platform/core/Event.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

// Every option that can change.
enum class TdxRichEditOptionsAction : uint8_t {
  AllCaps,
  AllowAlternateStyleNames,
  AllowCopy,
  AllowCreateNew,
  AllowCut,
  AllowDrag,
  AllowDrop,
  AllowHtml,
  AllowNameResolution,
  AllowNonLinkedListDefinitions,
  AllowOfficeScrolling,
  AllowOpen,
  AllowPaste,
  AllowPlainText,
  AllowPrinting,
  AllowRtf,
  AllowSave,
  AllowSaveAs,
  AllowShowPopupMenu,
  AllowTablesToExtendIntoMargins,
  AllowTouch,
  AllowZooming,
  AlternateImageFolder,
  AsyncImageLoading,
  AuthenticationEMail,
  AuthenticationGroup,
  AuthenticationPassword,
  AuthenticationUserName,
  AutoDetectDocumentCulture,
  AutoDetectEncoding,
  BackColor,
  BackColorExportMode,
  BookmarkColor,
  Bookmarks,
  BookmarkVisibility,
  Bulleted,
  CharacterFormatting,
  CharacterStyle,
  CssPropertiesExportType,
  CurrentFileName,
  CurrentFormat,
  DataSource,
  Date,
  DefaultCharacterPropertiesExportToCss,
  DefaultFileName,
  DefaultFormat,
  DefaultTableCellMargin,
  DefaultTableCellSpacing,
  DetectUrls,
  DuplicateObjectAsMetafile,
  EmbedImages,
  EnablePageBackgroundOnPrint,
  Encoding,
  EndNoteNamePrefix,
  EndNoteNumberStringFormat,
  EndNotes,
  EndNoteSeparator,
  ExportBulletsAndNumbering,
  ExportFinalParagraphMark,
  ExportHiddenText,
  ExportImageSize,
  ExportRootTag,
  ExportToClipboard,
  ExternalResourceTimeout,
  FallbackFormat,
  FieldCodeEndMarker,
  FieldCodeStartMarker,
  FieldResultEndMarker,
  Fields,
  FloatingObjects,
  FontBold,
  FontItalic,
  FontName,
  FontSize,
  FontSource,
  FontStrikeout,
  FontUnderline,
  FontUnit,
  FootNoteNamePrefix,
  FootNoteNumberStringFormat,
  FootNotes,
  FootNoteSeparator,
  ForeColor,
  ForeColorSource,
  GridLines,
  HeadersFooters,
  Hidden,
  HiddenText,
  HighlightColor,
  HighlightMode,
  HtmlNumberingListExportFormat,
  Hyperlinks,
  IgnoreDeletedText,
  IgnoreFloatProperty,
  IgnoreInsertedText,
  IgnoreMetaCharset,
  IgnoreNoProof,
  IgnoreParagraphOutlineLevel,
  IgnoreParseErrors,
  InlinePictures,
  InsertOptions,
  KeepBookmarksForRemovedRanges,
  KeepExternalImageSize,
  KeepLastParagraph,
  KeepPermissionsForRemovedRanges,
  LimitBookmarkNameTo40Chars,
  LimitFontNameTo31Chars,
  LimitStyleNameTo253Chars,
  ListExportFormat,
  MaintainDocumentSectionSettings,
  MatchHorizontalTableIndentsToTextEdge,
  MaxZoomFactor,
  MergeParagraphsContent,
  MergeUseFirstParagraphStyle,
  MinZoomFactor,
  ModifierKeys,
  MultiLevel,
  OverrideImageResolution,
  OvertypeAllowed,
  PageBreakInsertMode,
  ParagraphFormatting,
  ParagraphFrames,
  ParagraphMark,
  Paragraphs,
  ParagraphStyle,
  ParagraphTabs,
  PasteLineBreakSubstitution,
  PasteSingleCellAsText,
  RangePermissionsBracketsColor,
  RangePermissionsColor,
  RangePermissionsHighlightBracketsColor,
  RangePermissionsHighlightColor,
  RangePermissionsVisibility,
  RegExResultMaxGuaranteedLength,
  ReplaceSpaceWithNonBreakingSpaceInsidePre,
  Script,
  Sections,
  Separator,
  ShowHiddenText,
  ShowLeftIndent,
  ShowRightIndent,
  ShowTabs,
  ShowToolTip,
  Simple,
  Space,
  StrikeoutColor,
  StrikeoutWordsOnly,
  TabCharacter,
  TableCellStyle,
  Tables,
  TableStyle,
  TabMarker,
  TabSymbol,
  ThrowExceptionOnInvalidFormatSwitch,
  Time,
  UnderlineColor,
  UnderlineTocHyperlinks,
  UnderlineWordsOnly,
  Undo,
  UpdateDocVariablesBeforeCopy,
  UpdateDocVariablesBeforePrint,
  UpdateFieldsOnPaste,
  UriExportType,
  UseCurrentCultureForDateTimeFormatting,
  UseFontSubstitution,
  UseHtml5,
  ViewMergedData,
  Visibility,
  WrapContentInGroup
};
constexpr std::size_t TdxRichEditOptionsActionCount = 169;
static_assert(static_cast<std::size_t>(TdxRichEditOptionsAction::WrapContentInGroup) + 1 ==
              TdxRichEditOptionsActionCount);
using TdxRichEditOptionsActions = EnumSet<TdxRichEditOptionsAction, TdxRichEditOptionsActionCount>;

// The empty base of option-change event arguments.
class TdxOptionChangedEventArgs : public TdxEventArgs {};

class TdxRichEditNotificationOptionsChangedArgs : public TdxOptionChangedEventArgs {
public:
  explicit TdxRichEditNotificationOptionsChangedArgs(const TdxRichEditOptionsActions& AActions)
      : FActions(AActions) {}
  const TdxRichEditOptionsActions& Actions() const { return FActions; }

private:
  TdxRichEditOptionsActions FActions;
};

// (Sender: the option object, Args).
using TdxRichEditNotificationOptionsChangedEvent =
    Event<void*, const TdxRichEditNotificationOptionsChangedArgs&>;

// Single-precision option values count as equal when they differ by at most
// 0.0001 times the smaller magnitude, and at least within 0.0001.
bool SameSingleValue(float A, float B);

// Options are created through Construct<T>(...) (platform/core/Construct.h), which
// runs Initialize and DoReset once the object is complete.
class TdxRichEditNotificationOptions : public NonCountedObject {
public:
  explicit TdxRichEditNotificationOptions(ConstructKey) {}
  TdxRichEditNotificationOptions(const TdxRichEditNotificationOptions&) = delete;
  TdxRichEditNotificationOptions& operator=(const TdxRichEditNotificationOptions&) = delete;
  ~TdxRichEditNotificationOptions() override = default;

  // Two-phase construction: Initialize, then DoReset (no lock held, and
  // nothing is reported since nobody subscribed yet).
  virtual void AfterConstruction();

  void BeginUpdate() { ++FLockCount; }
  void EndUpdate();
  // Leaves the pending changes to go out with the next report.
  void CancelUpdate() { --FLockCount; }
  void Reset();
  // A null source resets; descendants copy from sources of their own class.
  virtual void Assign(const TdxRichEditNotificationOptions* ASource);

  TdxRichEditNotificationOptionsChangedEvent& Changed() { return FOnChanged; }

protected:
  virtual void CreateInnerOptions() {}
  virtual void OnInnerOptionsChanged(void* ASender,
                                     const TdxRichEditNotificationOptionsChangedArgs& AArgs);
  virtual void SubscribeInnerOptions() {}
  virtual void DoChanged(const TdxRichEditOptionsActions& AActions);
  virtual void DoChanged(TdxRichEditOptionsAction AAction);
  virtual void DoReset() {}
  virtual bool IsUpdateLocked() const { return FLockCount > 0; }
  virtual void Initialize();

  // Subscribes OnInnerOptionsChanged to a nested object's Changed event.
  void SubscribeInner(TdxRichEditNotificationOptions* AInner);
  // Re-defaults a nested object without its own update frame: what changes
  // reaches this object through the subscription and is batched by its lock.
  static void DoResetInner(TdxRichEditNotificationOptions& AInner) { AInner.DoReset(); }

  // Setter helper: stores and reports only when the value differs.
  template <class T>
  void SetOption(T& AField, const T& AValue, TdxRichEditOptionsAction AAction) {
    if (AField == AValue)
      return;
    AField = AValue;
    DoChanged(AAction);
  }
  // Single-precision values compare within a tolerance.
  void SetOption(float& AField, float AValue, TdxRichEditOptionsAction AAction);

private:
  TdxRichEditOptionsActions FChanges;
  int32_t FLockCount = 0;
  TdxRichEditNotificationOptionsChangedEvent FOnChanged;
};

// BeginUpdate/EndUpdate of an option object as a scope (EndUpdate also runs
// when an exception passes). The report at the end may raise from a
// subscriber: that exception passes to the caller, unless another one is
// already passing, which then wins.
class TdxOptionsUpdateScope {
public:
  explicit TdxOptionsUpdateScope(TdxRichEditNotificationOptions& AOptions);
  ~TdxOptionsUpdateScope() noexcept(false);
  TdxOptionsUpdateScope(const TdxOptionsUpdateScope&) = delete;
  TdxOptionsUpdateScope& operator=(const TdxOptionsUpdateScope&) = delete;

private:
  TdxRichEditNotificationOptions& FOptions;
  int FUncaughtExceptions;
};

// What the user and the program may do with a feature.
enum class TdxDocumentCapability : uint8_t { Default = 0, Disabled = 1, Enabled = 2, Hidden = 3 };

// Default and Enabled allow the feature; Disabled and Hidden refuse it (a
// command bound to a Hidden capability is also hidden).
constexpr bool IsCapabilityAllowed(TdxDocumentCapability AValue) {
  return AValue == TdxDocumentCapability::Default || AValue == TdxDocumentCapability::Enabled;
}

class TdxCustomDocumentCapabilitiesOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  TdxDocumentCapability Paragraphs() const { return FParagraphs; }
  void SetParagraphs(TdxDocumentCapability AValue) {
    SetOption(FParagraphs, AValue, TdxRichEditOptionsAction::Paragraphs);
  }
  TdxDocumentCapability Undo() const { return FUndo; }
  void SetUndo(TdxDocumentCapability AValue) {
    SetOption(FUndo, AValue, TdxRichEditOptionsAction::Undo);
  }

  // A model that owns only these base capabilities has none of the features
  // the descendants add: their queries answer false here.
  virtual bool BookmarksAllowed() const { return false; }
  virtual bool CharacterFormattingAllowed() const { return false; }
  virtual bool CharacterStyleAllowed() const { return false; }
  virtual bool EndNotesAllowed() const { return false; }
  virtual bool FieldsAllowed() const { return false; }
  virtual bool FloatingObjectsAllowed() const { return false; }
  virtual bool FootNotesAllowed() const { return false; }
  virtual bool HeadersFootersAllowed() const { return false; }
  virtual bool HyperlinksAllowed() const { return false; }
  virtual bool InlinePicturesAllowed() const { return false; }
  virtual bool ParagraphFormattingAllowed() const { return false; }
  virtual bool ParagraphsAllowed() const { return IsCapabilityAllowed(FParagraphs); }
  virtual bool ParagraphFramesAllowed() const { return false; }
  virtual bool ParagraphStyleAllowed() const { return false; }
  virtual bool ParagraphTabsAllowed() const { return false; }
  virtual bool SectionsAllowed() const { return false; }
  virtual bool TableCellStyleAllowed() const { return false; }
  virtual bool TablesAllowed() const { return false; }
  virtual bool TableStyleAllowed() const { return false; }
  virtual bool TabSymbolAllowed() const { return false; }
  virtual bool UndoAllowed() const { return IsCapabilityAllowed(FUndo); }

protected:
  void DoReset() override;

private:
  TdxDocumentCapability FParagraphs = TdxDocumentCapability::Default;
  TdxDocumentCapability FUndo = TdxDocumentCapability::Default;
};

} // namespace zendrel
