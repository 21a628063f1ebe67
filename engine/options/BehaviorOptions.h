// What the user may do in the editor and how some operations behave:
// behaviour (clipboard, drag and drop, printing, saving, zooming, fonts, ...),
// editing, copy-and-paste, clipboard formats, hyperlinks, autocorrect, spell
// checking, the identity used for range permissions, search, printing, and the
// file names and formats a document is saved under.
#pragma once

#include <cstdint>

#include "engine/base/DocumentFormat.h"
#include "engine/options/LineBreakSubstitute.h"
#include "engine/options/NotificationOptions.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

// A keyboard shortcut as the platform encodes it: the key code in the low
// byte, Shift, Ctrl and Alt in bits 13, 14 and 15.
using TShortCut = uint16_t;

// How inserted content is formatted.
enum class TdxRichEditInsertOptions : uint8_t { KeepSourceFormatting, MatchDestinationFormatting };
// Auto is the value both the font source and the fore color source start with and return to on a
// reset.
enum class TdxRichEditBaseValueSource : uint8_t { Auto, Document, Control };
// NewLine is the value at creation and after a reset.
enum class TdxPageBreakInsertMode : uint8_t { NewLine, CurrentLine };

// The largest option group: what the user may do, held as capabilities, together with zoom limits
// and settings for fonts, pasting and typing. Each setter hands its field, the new value and an
// action of its own to SetOption, so a listener can tell which option changed. A new option needs
// a field with a default, a getter, a setter with its own action, and a line in both Assign and
// DoReset if it is to be copied and reset; the default then stands in two places, at the field and
// in DoReset, which must agree.
class TdxRichEditBehaviorOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  // Serves both as the starting value and as the floor: SetMinZoomFactor stores nothing lower, and
  // as the maximum may not go below the minimum, it bounds that one too.
  static constexpr float DefaultMinZoomFactor = 0.1f;
  // The starting value and at the same time the ceiling, so the maximum can be lowered from its
  // default and brought back, but not raised above it.
  static constexpr float DefaultMaxZoomFactor = 5.0f;

  // A source of this class is copied field by field, null resets, and options of another group
  // change none of the fields here. The copy reads the source through its getters and writes
  // through the setters, so the target's zoom clamping applies to it too.
  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  // Returns the capability as it was set, Default included. To decide whether to carry out a copy,
  // ask CopyAllowed; the same split holds for the other capabilities below.
  TdxDocumentCapability Copy() const { return FAllowCopy; }
  void SetCopy(TdxDocumentCapability AValue) {
    SetOption(FAllowCopy, AValue, TdxRichEditOptionsAction::AllowCopy);
  }
  TdxDocumentCapability Paste() const { return FAllowPaste; }
  void SetPaste(TdxDocumentCapability AValue) {
    SetOption(FAllowPaste, AValue, TdxRichEditOptionsAction::AllowPaste);
  }
  TdxDocumentCapability Drag() const { return FAllowDrag; }
  void SetDrag(TdxDocumentCapability AValue) {
    SetOption(FAllowDrag, AValue, TdxRichEditOptionsAction::AllowDrag);
  }
  TdxDocumentCapability Drop() const { return FAllowDrop; }
  void SetDrop(TdxDocumentCapability AValue) {
    SetOption(FAllowDrop, AValue, TdxRichEditOptionsAction::AllowDrop);
  }
  TdxDocumentCapability Cut() const { return FAllowCut; }
  void SetCut(TdxDocumentCapability AValue) {
    SetOption(FAllowCut, AValue, TdxRichEditOptionsAction::AllowCut);
  }
  TdxDocumentCapability Printing() const { return FAllowPrinting; }
  void SetPrinting(TdxDocumentCapability AValue) {
    SetOption(FAllowPrinting, AValue, TdxRichEditOptionsAction::AllowPrinting);
  }
  TdxDocumentCapability Zooming() const { return FAllowZooming; }
  void SetZooming(TdxDocumentCapability AValue) {
    SetOption(FAllowZooming, AValue, TdxRichEditOptionsAction::AllowZooming);
  }
  TdxDocumentCapability SaveAs() const { return FAllowSaveAs; }
  void SetSaveAs(TdxDocumentCapability AValue) {
    SetOption(FAllowSaveAs, AValue, TdxRichEditOptionsAction::AllowSaveAs);
  }
  TdxDocumentCapability Save() const { return FAllowSave; }
  void SetSave(TdxDocumentCapability AValue) {
    SetOption(FAllowSave, AValue, TdxRichEditOptionsAction::AllowSave);
  }
  TdxDocumentCapability CreateNew() const { return FAllowCreateNew; }
  void SetCreateNew(TdxDocumentCapability AValue) {
    SetOption(FAllowCreateNew, AValue, TdxRichEditOptionsAction::AllowCreateNew);
  }
  TdxDocumentCapability Open() const { return FAllowOpen; }
  void SetOpen(TdxDocumentCapability AValue) {
    SetOption(FAllowOpen, AValue, TdxRichEditOptionsAction::AllowOpen);
  }
  TdxDocumentCapability ShowPopupMenu() const { return FAllowShowPopupMenu; }
  void SetShowPopupMenu(TdxDocumentCapability AValue) {
    SetOption(FAllowShowPopupMenu, AValue, TdxRichEditOptionsAction::AllowShowPopupMenu);
  }
  // Starts at Default and then changes only through its setter: Assign does not copy it. Touch and
  // PasteLineBreakSubstitution behave the same way.
  TdxDocumentCapability OfficeScrolling() const { return FAllowOfficeScrolling; }
  void SetOfficeScrolling(TdxDocumentCapability AValue) {
    SetOption(FAllowOfficeScrolling, AValue, TdxRichEditOptionsAction::AllowOfficeScrolling);
  }
  TdxDocumentCapability Touch() const { return FAllowTouch; }
  void SetTouch(TdxDocumentCapability AValue) {
    SetOption(FAllowTouch, AValue, TdxRichEditOptionsAction::AllowTouch);
  }

  // This and the following queries reduce a capability to yes or no through the one function
  // IsCapabilityAllowed, so what Default means is settled there for all of them. They read the
  // field at each call and store nothing, so they follow a change at once.
  bool CopyAllowed() const { return IsCapabilityAllowed(FAllowCopy); }
  bool PasteAllowed() const { return IsCapabilityAllowed(FAllowPaste); }
  bool DragAllowed() const { return IsCapabilityAllowed(FAllowDrag); }
  bool DropAllowed() const { return IsCapabilityAllowed(FAllowDrop); }
  bool CutAllowed() const { return IsCapabilityAllowed(FAllowCut); }
  bool PrintingAllowed() const { return IsCapabilityAllowed(FAllowPrinting); }
  bool ZoomingAllowed() const { return IsCapabilityAllowed(FAllowZooming); }
  bool SaveAsAllowed() const { return IsCapabilityAllowed(FAllowSaveAs); }
  bool SaveAllowed() const { return IsCapabilityAllowed(FAllowSave); }
  bool CreateNewAllowed() const { return IsCapabilityAllowed(FAllowCreateNew); }
  bool OpenAllowed() const { return IsCapabilityAllowed(FAllowOpen); }
  bool ShowPopupMenuAllowed() const { return IsCapabilityAllowed(FAllowShowPopupMenu); }
  bool OfficeScrollingAllowed() const { return IsCapabilityAllowed(FAllowOfficeScrolling); }
  bool TouchAllowed() const { return IsCapabilityAllowed(FAllowTouch); }

  bool PasteSingleCellAsText() const { return FPasteSingleCellAsText; }
  void SetPasteSingleCellAsText(bool AValue) {
    SetOption(FPasteSingleCellAsText, AValue, TdxRichEditOptionsAction::PasteSingleCellAsText);
  }
  // Stands apart from PasteSingleCellAsText above, which is both copied and reset: code that wants
  // this value carried over to another object has to set it there itself.
  TdxLineBreakSubstitute PasteLineBreakSubstitution() const { return FPasteLineBreakSubstitution; }
  void SetPasteLineBreakSubstitution(TdxLineBreakSubstitute AValue) {
    SetOption(FPasteLineBreakSubstitution, AValue,
              TdxRichEditOptionsAction::PasteLineBreakSubstitution);
  }

  // The zoom limits keep 0.1 <= MinZoomFactor <= MaxZoomFactor <= 5.0: a new
  // value is clamped into that range before it is compared and stored.
  float MinZoomFactor() const { return FMinZoomFactor; }
  // Cannot push the maximum up: a value above it is cut to it. To move both limits up, say from
  // 0.1 and 1.0 to 2.0 and 4.0, set the maximum first. NaN leaves the limit as it is.
  void SetMinZoomFactor(float AValue);
  float MaxZoomFactor() const { return FMaxZoomFactor; }
  // Cannot push the minimum down: a value below it is raised to it. To move both limits down, say
  // from 2.0 and 4.0 to 0.5 and 1.0, set the minimum first. NaN leaves the limit as it is.
  void SetMaxZoomFactor(float AValue);

  TdxRichEditBaseValueSource FontSource() const { return FFontSource; }
  void SetFontSource(TdxRichEditBaseValueSource AValue) {
    SetOption(FFontSource, AValue, TdxRichEditOptionsAction::FontSource);
  }
  TdxRichEditBaseValueSource ForeColorSource() const { return FForeColorSource; }
  void SetForeColorSource(TdxRichEditBaseValueSource AValue) {
    SetOption(FForeColorSource, AValue, TdxRichEditOptionsAction::ForeColorSource);
  }
  // Refers to the stored string, not to a copy: it shows a marker set later and must not be used
  // after the options object is gone. Take a copy to keep the old marker across a change.
  const String& TabMarker() const { return FTabMarker; }
  void SetTabMarker(const String& AValue) {
    SetOption(FTabMarker, AValue, TdxRichEditOptionsAction::TabMarker);
  }
  bool UseFontSubstitution() const { return FUseFontSubstitution; }
  void SetUseFontSubstitution(bool AValue) {
    SetOption(FUseFontSubstitution, AValue, TdxRichEditOptionsAction::UseFontSubstitution);
  }
  bool OvertypeAllowed() const { return FOvertypeAllowed; }
  void SetOvertypeAllowed(bool AValue) {
    SetOption(FOvertypeAllowed, AValue, TdxRichEditOptionsAction::OvertypeAllowed);
  }
  TdxPageBreakInsertMode PageBreakInsertMode() const { return FPageBreakInsertMode; }
  void SetPageBreakInsertMode(TdxPageBreakInsertMode AValue) {
    SetOption(FPageBreakInsertMode, AValue, TdxRichEditOptionsAction::PageBreakInsertMode);
  }

protected:
  // Returns to their defaults all options of this class but the three marked at the fields below.
  // It works through the setters, inside a frame of its own.
  void DoReset() override;

private:
  TdxDocumentCapability FAllowCopy = TdxDocumentCapability::Default;
  TdxDocumentCapability FAllowPaste = TdxDocumentCapability::Default;
  TdxDocumentCapability FAllowDrag = TdxDocumentCapability::Default;
  TdxDocumentCapability FAllowDrop = TdxDocumentCapability::Default;
  TdxDocumentCapability FAllowCut = TdxDocumentCapability::Default;
  TdxDocumentCapability FAllowPrinting = TdxDocumentCapability::Default;
  TdxDocumentCapability FAllowZooming = TdxDocumentCapability::Default;
  TdxDocumentCapability FAllowSaveAs = TdxDocumentCapability::Default;
  TdxDocumentCapability FAllowSave = TdxDocumentCapability::Default;
  TdxDocumentCapability FAllowCreateNew = TdxDocumentCapability::Default;
  TdxDocumentCapability FAllowOpen = TdxDocumentCapability::Default;
  TdxDocumentCapability FAllowShowPopupMenu = TdxDocumentCapability::Default;
  // These three get their defaults only at creation; a reset keeps them.
  TdxDocumentCapability FAllowOfficeScrolling = TdxDocumentCapability::Default;
  TdxDocumentCapability FAllowTouch = TdxDocumentCapability::Default;
  bool FPasteSingleCellAsText = false;
  TdxLineBreakSubstitute FPasteLineBreakSubstitution = TdxLineBreakSubstitute::None;
  // The two limits have to start in order, minimum not above maximum: each setter clamps against
  // the other field and relies on it being in range already.
  float FMinZoomFactor = DefaultMinZoomFactor;
  float FMaxZoomFactor = DefaultMaxZoomFactor;
  TdxRichEditBaseValueSource FFontSource = TdxRichEditBaseValueSource::Auto;
  TdxRichEditBaseValueSource FForeColorSource = TdxRichEditBaseValueSource::Auto;
  String FTabMarker = u"\t";
  bool FUseFontSubstitution = true;
  bool FOvertypeAllowed = true;
  TdxPageBreakInsertMode FPageBreakInsertMode = TdxPageBreakInsertMode::NewLine;
};

// Two switches read by the paragraph merge at the time it runs, so a change affects the next merge
// and needs no work on the document itself.
class TdxRichEditEditingOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  bool MergeParagraphsContent() const { return FMergeParagraphsContent; }
  void SetMergeParagraphsContent(bool AValue) {
    SetOption(FMergeParagraphsContent, AValue, TdxRichEditOptionsAction::MergeParagraphsContent);
  }
  bool MergeUseFirstParagraphStyle() const { return FMergeUseFirstParagraphStyle; }
  void SetMergeUseFirstParagraphStyle(bool AValue) {
    SetOption(FMergeUseFirstParagraphStyle, AValue,
              TdxRichEditOptionsAction::MergeUseFirstParagraphStyle);
  }

protected:
  // Writes the fields directly, unlike the setters above and the resets of the other groups: a
  // value changed by a reset is not reported under its action. Code that caches one of these
  // switches would miss that.
  void DoReset() override;

private:
  bool FMergeParagraphsContent = true;
  bool FMergeUseFirstParagraphStyle = true;
};

// Copies nothing from another object: Assign only resets (null source).
class TdxCopyPasteOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  TdxRichEditInsertOptions InsertOptions() const { return FInsertOptions; }
  // Reports under InsertOptions. As this class has no Assign of its own, the setters are the way
  // to carry its values over from another object, one by one.
  void SetInsertOptions(TdxRichEditInsertOptions AValue) {
    SetOption(FInsertOptions, AValue, TdxRichEditOptionsAction::InsertOptions);
  }
  bool MaintainDocumentSectionSettings() const { return FMaintainDocumentSectionSettings; }
  void SetMaintainDocumentSectionSettings(bool AValue) {
    SetOption(FMaintainDocumentSectionSettings, AValue,
              TdxRichEditOptionsAction::MaintainDocumentSectionSettings);
  }

protected:
  // Reached through the inherited Assign when the source is null. It uses the setters, so only
  // values that differ from their defaults count as changes.
  void DoReset() override;

private:
  TdxRichEditInsertOptions FInsertOptions = TdxRichEditInsertOptions::MatchDestinationFormatting;
  bool FMaintainDocumentSectionSettings = false;
};

// The clipboard formats the editor may use.
class TdxDataFormatOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  // HTML is the one format of the three that is off at creation and after a reset; plain text and
  // RTF are on. The switches are independent, and all three may be off at once.
  bool AllowHtml() const { return FAllowHtml; }
  void SetAllowHtml(bool AValue) {
    SetOption(FAllowHtml, AValue, TdxRichEditOptionsAction::AllowHtml);
  }
  bool AllowPlainText() const { return FAllowPlainText; }
  void SetAllowPlainText(bool AValue) {
    SetOption(FAllowPlainText, AValue, TdxRichEditOptionsAction::AllowPlainText);
  }
  bool AllowRtf() const { return FAllowRtf; }
  void SetAllowRtf(bool AValue) {
    SetOption(FAllowRtf, AValue, TdxRichEditOptionsAction::AllowRtf);
  }

protected:
  void DoReset() override;

private:
  bool FAllowHtml = false;
  bool FAllowPlainText = true;
  bool FAllowRtf = true;
};

// The keys to hold for following a hyperlink, and whether a tooltip is shown. The keys are stored
// in shortcut form, as a key code, modifier bits or both; code that compares them with the state
// of a click should use ModifierFlags, since the stored default of 17 has no modifier bit set.
class TdxHyperlinkOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  // The Ctrl key code with no modifier bits.
  static constexpr TShortCut DefaultModifierKeys = 17;

  // Copies outside a BeginUpdate/EndUpdate frame: each changed value is
  // reported on its own.
  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  // A hyperlink is followed on a click only while these keys are held.
  TShortCut ModifierKeys() const { return FModifierKeys; }
  // ModifierKeys as the Shift, Ctrl and Alt flags of a click: a key part
  // that names a modifier key itself (16 Shift, 17 Ctrl, 18 Alt) becomes its
  // flag, any other key part is dropped.
  TShortCut ModifierFlags() const;
  // Stores the shortcut as given, without bringing it to one form. Key code 17 and the Ctrl bit
  // 0x4000 both stand for Ctrl in ModifierFlags but are different values here, so going from one
  // to the other counts as a change.
  void SetModifierKeys(TShortCut AValue) {
    SetOption(FModifierKeys, AValue, TdxRichEditOptionsAction::ModifierKeys);
  }
  bool ShowToolTip() const { return FShowToolTip; }
  void SetShowToolTip(bool AValue) {
    SetOption(FShowToolTip, AValue, TdxRichEditOptionsAction::ShowToolTip);
  }

protected:
  // Restores the keys first, then the tooltip switch, with no frame of its own. As Assign opens
  // none either, a null source can lead to two separate reports.
  void DoReset() override;

private:
  TShortCut FModifierKeys = DefaultModifierKeys;
  bool FShowToolTip = true;
};

// Holds a single switch, yet goes through the same framed copy and reset as the larger groups, so
// a further option only needs its lines added there.
class TdxAutoCorrectOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  bool DetectUrls() const { return FDetectUrls; }
  void SetDetectUrls(bool AValue) {
    SetOption(FDetectUrls, AValue, TdxRichEditOptionsAction::DetectUrls);
  }

protected:
  void DoReset() override;

private:
  bool FDetectUrls = true;
};

// Two independent switches with opposite defaults: culture detection starts on, ignoring the
// no-proof mark starts off. A copy takes both inside one frame, so a listener does not see one new
// value beside an old one.
class TdxSpellCheckerOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  bool AutoDetectDocumentCulture() const { return FAutoDetectDocumentCulture; }
  void SetAutoDetectDocumentCulture(bool AValue) {
    SetOption(FAutoDetectDocumentCulture, AValue,
              TdxRichEditOptionsAction::AutoDetectDocumentCulture);
  }
  bool IgnoreNoProof() const { return FIgnoreNoProof; }
  void SetIgnoreNoProof(bool AValue) {
    SetOption(FIgnoreNoProof, AValue, TdxRichEditOptionsAction::IgnoreNoProof);
  }

protected:
  void DoReset() override;

private:
  bool FAutoDetectDocumentCulture = true;
  bool FIgnoreNoProof = false;
};

// The identity under which range permissions are judged. The password is
// kept as entered and never shown or written by these options.
class TdxAuthenticationOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  // Copies all four values, the password among them, in one frame, so that listeners hear of the
  // new identity as a whole and not of a new user name still paired with the old group. A null
  // source clears all four.
  void Assign(const TdxRichEditNotificationOptions* ASource) override;

  const String& UserName() const { return FUserName; }
  // Stored as given: names and groups are neither trimmed nor changed in case here, so strings
  // that differ only in such details count as different values.
  void SetUserName(const String& AValue) {
    SetOption(FUserName, AValue, TdxRichEditOptionsAction::AuthenticationUserName);
  }
  const String& Group() const { return FGroup; }
  void SetGroup(const String& AValue) {
    SetOption(FGroup, AValue, TdxRichEditOptionsAction::AuthenticationGroup);
  }
  const String& EMail() const { return FEMail; }
  void SetEMail(const String& AValue) {
    SetOption(FEMail, AValue, TdxRichEditOptionsAction::AuthenticationEMail);
  }
  // Refers to the stored string, which a later SetPassword, Assign or reset changes in place.
  const String& Password() const { return FPassword; }
  void SetPassword(const String& AValue) {
    SetOption(FPassword, AValue, TdxRichEditOptionsAction::AuthenticationPassword);
  }

protected:
  // Sets all four strings to empty, the state of a new object, in which no identity has been
  // given.
  void DoReset() override;

private:
  String FUserName;
  String FGroup;
  String FEMail;
  String FPassword;
};

// Copies nothing from another object: Assign only resets (null source).
class TdxDocumentSearchOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  // Named so that creation and reset share one value: changing it here changes both.
  static constexpr int32_t DefaultRegExResultMaxGuaranteedLength = 128;

  // The longest regular-expression match the search is sure to find.
  int32_t RegExResultMaxGuaranteedLength() const { return FRegExResultMaxGuaranteedLength; }
  // Takes the value as passed; unlike the zoom limits, it is not clamped to a range here.
  void SetRegExResultMaxGuaranteedLength(int32_t AValue) {
    SetOption(FRegExResultMaxGuaranteedLength, AValue,
              TdxRichEditOptionsAction::RegExResultMaxGuaranteedLength);
  }

protected:
  void DoReset() override;

private:
  int32_t FRegExResultMaxGuaranteedLength = DefaultRegExResultMaxGuaranteedLength;
};

// Copies nothing from another object: Assign only resets (null source).
class TdxPrintingOptions : public TdxRichEditNotificationOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  // Off at creation and after a reset, while UpdateDocVariablesBeforePrint is on: the two defaults
  // are opposite, which matters when DoReset is edited.
  bool EnablePageBackgroundOnPrint() const { return FEnablePageBackgroundOnPrint; }
  void SetEnablePageBackgroundOnPrint(bool AValue) {
    SetOption(FEnablePageBackgroundOnPrint, AValue,
              TdxRichEditOptionsAction::EnablePageBackgroundOnPrint);
  }
  bool UpdateDocVariablesBeforePrint() const { return FUpdateDocVariablesBeforePrint; }
  void SetUpdateDocVariablesBeforePrint(bool AValue) {
    SetOption(FUpdateDocVariablesBeforePrint, AValue,
              TdxRichEditOptionsAction::UpdateDocVariablesBeforePrint);
  }

protected:
  void DoReset() override;

private:
  bool FEnablePageBackgroundOnPrint = false;
  bool FUpdateDocVariablesBeforePrint = true;
};

// The file names and formats a document is saved under.
class IdxDocumentSaveOptions : public virtual IInterface {
public:
  // Identifies the interface, so it has to stay the same for as long as code asks for the
  // interface by it. As a constexpr constant it is parsed during compilation and costs nothing at
  // run time.
  static constexpr Guid IID = Guid::Parse("{53F63F26-447E-4841-A8E5-545B47766477}");

  // The getters return references so that reading a name makes no copy; an implementation must
  // therefore keep the string as a member and not build it for the call.
  virtual const String& DefaultFileName() const = 0;
  virtual void SetDefaultFileName(const String& AValue) = 0;
  virtual const String& CurrentFileName() const = 0;
  virtual void SetCurrentFileName(const String& AValue) = 0;
  virtual TdxRichEditDocumentFormat DefaultFormat() const = 0;
  virtual void SetDefaultFormat(TdxRichEditDocumentFormat AValue) = 0;
  virtual TdxRichEditDocumentFormat CurrentFormat() const = 0;
  virtual void SetCurrentFormat(TdxRichEditDocumentFormat AValue) = 0;
};

// Copies nothing from another object: Assign only resets (null source).
class TdxDocumentSaveOptions : public TdxRichEditNotificationOptions,
                               public IdxDocumentSaveOptions {
public:
  using TdxRichEditNotificationOptions::TdxRichEditNotificationOptions;

  // A file name that is blank after trimming white space is stored empty;
  // any other name is stored as given, untrimmed.
  const String& DefaultFileName() const override { return FDefaultFileName; }
  // The override serves calls through IdxDocumentSaveOptions and on the class alike, so a blank
  // name is normalized on both ways. Setting the default name leaves the current one alone.
  void SetDefaultFileName(const String& AValue) override;
  const String& CurrentFileName() const override { return FCurrentFileName; }
  void SetCurrentFileName(const String& AValue) override;
  TdxRichEditDocumentFormat DefaultFormat() const override { return FDefaultFormat; }
  void SetDefaultFormat(TdxRichEditDocumentFormat AValue) override {
    SetOption(FDefaultFormat, AValue, TdxRichEditOptionsAction::DefaultFormat);
  }
  TdxRichEditDocumentFormat CurrentFormat() const override { return FCurrentFormat; }
  void SetCurrentFormat(TdxRichEditDocumentFormat AValue) override {
    SetOption(FCurrentFormat, AValue, TdxRichEditOptionsAction::CurrentFormat);
  }

  // True whatever the other members hold, even with an empty current name, so it does not tell
  // whether a name has been set; look at CurrentFileName for that.
  bool CanSaveToCurrentFileName() const { return true; }
  // Goes through the setter, so a name that was set is reported as changed under CurrentFileName.
  // The default name, the current format and the default format stay as they are.
  void ResetCurrentFileName() { SetCurrentFileName(String()); }
  // Returns the format to its state at creation without touching the file name; a caller that
  // wants to forget both calls this and ResetCurrentFileName.
  void ResetCurrentFormat() { SetCurrentFormat(TdxRichEditDocumentFormat::Undefined); }

protected:
  // Resets the default pair as well as the current pair, so it goes further than
  // ResetCurrentFileName and ResetCurrentFormat together.
  void DoReset() override;

private:
  String FCurrentFileName;
  // Undefined means that no current format has been chosen yet, whereas the default format below
  // starts with a usable one, Rtf.
  TdxRichEditDocumentFormat FCurrentFormat = TdxRichEditDocumentFormat::Undefined;
  String FDefaultFileName;
  TdxRichEditDocumentFormat FDefaultFormat = TdxRichEditDocumentFormat::Rtf;
};

} // namespace zendrel
