/*
 * Copies, resets and constrains the editor's option groups. The groups that copy do so through
 * AssignInFrame, except the hyperlink options: it opens an update frame, copies field by field
 * when the source has the target's type, then passes the source on to the base class, which turns
 * null into a reset. Each DoReset gives the fields it covers the values they are created with,
 * through the setters except in the editing options. The setters defined here adjust a value
 * before it is stored: the zoom limits are clamped against each other and blank file names become
 * empty.
 */
#include "engine/options/BehaviorOptions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/EventArgs.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// The usual copy: inside one update frame, so at most one report; a null
// source resets through the base class.
template <class T, class F>
void AssignInFrame(T& ATarget, const TdxRichEditNotificationOptions* ASource, F ACopy) {
  // Opened before the copy and still open while the base class runs below, so the reset caused by
  // a null source falls into the same frame as a copy would. As a local object it ends the frame
  // on any way out, an exception included.
  TdxOptionsUpdateScope scope(ATarget);
  // The cast gives null for a null source and also for options of another group, say spell checker
  // options passed to the autocorrect options: in both cases no field is copied here.
  if (auto source = dynamic_cast<const T*>(ASource))
    ACopy(*source);
  // Qualified so that the base version runs: a plain Assign would dispatch to the override in T,
  // which calls this function again without end.
  ATarget.TdxRichEditNotificationOptions::Assign(ASource);
}

// The trimmed text serves only for the test: three spaces give an empty name, while " a.rtf" keeps
// its leading space.
String NormalizeFileName(const String& AValue) {
  return Trim(AValue).empty() ? String() : AValue;
}

} // namespace

// ---- TdxRichEditBehaviorOptions --------------------------------------------

void TdxRichEditBehaviorOptions::SetMaxZoomFactor(float AValue) {
  // NaN compares false with everything, so the clamp below would let it through as FMinZoomFactor
  // and shrink the zoom range to a single value. The old limit stays instead.
  if (std::isnan(AValue))
    return;
  // The inner max holds the value at or above the current minimum, the outer min at or below 5.0.
  // With a minimum of 0.5, a request for 0.2 stores 0.5 and one for 9.0 stores 5.0.
  SetOption(FMaxZoomFactor, std::min(DefaultMaxZoomFactor, std::max(FMinZoomFactor, AValue)),
            TdxRichEditOptionsAction::MaxZoomFactor);
}

void TdxRichEditBehaviorOptions::SetMinZoomFactor(float AValue) {
  // Here the clamp would turn NaN into FMaxZoomFactor, raising the minimum to the maximum.
  if (std::isnan(AValue))
    return;
  // The mirror image of the maximum's clamp: with a maximum of 2.0, a request for 3.0 stores 2.0
  // and one for 0.01 stores 0.1.
  SetOption(FMinZoomFactor, std::max(DefaultMinZoomFactor, std::min(FMaxZoomFactor, AValue)),
            TdxRichEditOptionsAction::MinZoomFactor);
}

// Office scrolling, touch and the paste line break substitution are not among the copied values,
// so the target keeps its own.
void TdxRichEditBehaviorOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  AssignInFrame(*this, ASource, [this](const TdxRichEditBehaviorOptions& ASrc) {
    SetDrag(ASrc.Drag());
    SetDrop(ASrc.Drop());
    SetCopy(ASrc.Copy());
    SetPaste(ASrc.Paste());
    SetCut(ASrc.Cut());
    SetPrinting(ASrc.Printing());
    SetZooming(ASrc.Zooming());
    SetSaveAs(ASrc.SaveAs());
    SetSave(ASrc.Save());
    SetCreateNew(ASrc.CreateNew());
    SetOpen(ASrc.Open());
    SetShowPopupMenu(ASrc.ShowPopupMenu());
    // Each limit is clamped by the other one as it stands, so the limit that
    // moves towards the other side goes second: a source range entirely
    // above the target's maximum sets the maximum first.
    if (ASrc.MinZoomFactor() > FMaxZoomFactor) {
      // Target 0.1 to 1.0, source 2.0 to 4.0: the maximum rises to 4.0 and 2.0 then fits below it.
      // With the minimum first, 2.0 would be cut to 1.0 and the target would end at 1.0 to 4.0.
      SetMaxZoomFactor(ASrc.MaxZoomFactor());
      SetMinZoomFactor(ASrc.MinZoomFactor());
    } else {
      // Target 0.5 to 5.0, source 0.1 to 0.3: the minimum drops to 0.1 and 0.3 then fits above it.
      // With the maximum first, 0.3 would be held at 0.5.
      SetMinZoomFactor(ASrc.MinZoomFactor());
      SetMaxZoomFactor(ASrc.MaxZoomFactor());
    }
    SetFontSource(ASrc.FontSource());
    SetForeColorSource(ASrc.ForeColorSource());
    SetPasteSingleCellAsText(ASrc.PasteSingleCellAsText());
    SetTabMarker(ASrc.TabMarker());
    SetUseFontSubstitution(ASrc.UseFontSubstitution());
    SetOvertypeAllowed(ASrc.OvertypeAllowed());
    SetPageBreakInsertMode(ASrc.PageBreakInsertMode());
  });
}

void TdxRichEditBehaviorOptions::DoReset() {
  // A frame of its own, so that the many setters below lead to at most one report even when the
  // reset does not come through AssignInFrame.
  TdxOptionsUpdateScope scope(*this);
  SetDrag(TdxDocumentCapability::Default);
  SetDrop(TdxDocumentCapability::Default);
  SetCopy(TdxDocumentCapability::Default);
  SetPaste(TdxDocumentCapability::Default);
  SetCut(TdxDocumentCapability::Default);
  SetShowPopupMenu(TdxDocumentCapability::Default);
  SetPageBreakInsertMode(TdxPageBreakInsertMode::NewLine);
  // The maximum first, so that both limits reach their defaults from any state.
  SetMaxZoomFactor(DefaultMaxZoomFactor);
  SetMinZoomFactor(DefaultMinZoomFactor);
  SetFontSource(TdxRichEditBaseValueSource::Auto);
  SetForeColorSource(TdxRichEditBaseValueSource::Auto);
  SetTabMarker(u"\t");
  SetPasteSingleCellAsText(false);
  SetUseFontSubstitution(true);
  SetOvertypeAllowed(true);
  SetPrinting(TdxDocumentCapability::Default);
  SetZooming(TdxDocumentCapability::Default);
  SetSaveAs(TdxDocumentCapability::Default);
  SetSave(TdxDocumentCapability::Default);
  SetCreateNew(TdxDocumentCapability::Default);
  SetOpen(TdxDocumentCapability::Default);
}

// ---- TdxRichEditEditingOptions ---------------------------------------------

void TdxRichEditEditingOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  AssignInFrame(*this, ASource, [this](const TdxRichEditEditingOptions& ASrc) {
    SetMergeParagraphsContent(ASrc.MergeParagraphsContent());
    SetMergeUseFirstParagraphStyle(ASrc.MergeUseFirstParagraphStyle());
  });
}

void TdxRichEditEditingOptions::DoReset() {
  // Plain stores: the merge operations read these when they run, so nobody
  // needs to hear of a reset.
  FMergeParagraphsContent = true;
  FMergeUseFirstParagraphStyle = true;
}

// ---- TdxCopyPasteOptions ---------------------------------------------------

void TdxCopyPasteOptions::DoReset() {
  SetInsertOptions(TdxRichEditInsertOptions::MatchDestinationFormatting);
  SetMaintainDocumentSectionSettings(false);
}

// ---- TdxDataFormatOptions --------------------------------------------------

void TdxDataFormatOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  AssignInFrame(*this, ASource, [this](const TdxDataFormatOptions& ASrc) {
    SetAllowHtml(ASrc.AllowHtml());
    SetAllowPlainText(ASrc.AllowPlainText());
    SetAllowRtf(ASrc.AllowRtf());
  });
}

// Opens no frame itself: a null source passed to Assign brings it inside the one from
// AssignInFrame, and on any other path joining the reports is up to the caller.
void TdxDataFormatOptions::DoReset() {
  SetAllowHtml(false);
  SetAllowPlainText(true);
  SetAllowRtf(true);
}

// ---- TdxHyperlinkOptions ---------------------------------------------------

void TdxHyperlinkOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  if (auto source = dynamic_cast<const TdxHyperlinkOptions*>(ASource)) {
    SetShowToolTip(source->ShowToolTip());
    SetModifierKeys(source->ModifierKeys());
  }
  TdxRichEditNotificationOptions::Assign(ASource);
}

TShortCut TdxHyperlinkOptions::ModifierFlags() const {
  // Covers bits 0 to 12, all that lies below the Shift bit. Bits 8 to 12 thus count as part of the
  // key, and a value with one of them set, such as 0x0111, does not match 17 below.
  constexpr TShortCut KeyMask = 0x1FFF;
  // Starts from the modifier bits already present, so both ways of naming a modifier add up:
  // 0x2011 keeps its Shift bit and gains the Ctrl flag from key part 17.
  TShortCut result = FModifierKeys & ~KeyMask;
  switch (FModifierKeys & KeyMask) {
  case 16:
    result |= TdxRichEditHyperlinkClickEventArgs::ShiftKey;
    break;
  case 17:
    result |= TdxRichEditHyperlinkClickEventArgs::ControlKey;
    break;
  case 18:
    result |= TdxRichEditHyperlinkClickEventArgs::AltKey;
    break;
  // Key part 0, meaning modifier bits alone, ends here as well as an ordinary key: 0x4041 gives
  // 0x4000.
  default:
    break;
  }
  return result;
}

void TdxHyperlinkOptions::DoReset() {
  SetModifierKeys(DefaultModifierKeys);
  SetShowToolTip(true);
}

// ---- TdxAutoCorrectOptions -------------------------------------------------

void TdxAutoCorrectOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  AssignInFrame(*this, ASource,
                [this](const TdxAutoCorrectOptions& ASrc) { SetDetectUrls(ASrc.DetectUrls()); });
}

void TdxAutoCorrectOptions::DoReset() {
  SetDetectUrls(true);
}

// ---- TdxSpellCheckerOptions ------------------------------------------------

void TdxSpellCheckerOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  AssignInFrame(*this, ASource, [this](const TdxSpellCheckerOptions& ASrc) {
    SetAutoDetectDocumentCulture(ASrc.AutoDetectDocumentCulture());
    SetIgnoreNoProof(ASrc.IgnoreNoProof());
  });
}

void TdxSpellCheckerOptions::DoReset() {
  SetAutoDetectDocumentCulture(true);
  SetIgnoreNoProof(false);
}

// ---- TdxAuthenticationOptions ----------------------------------------------

void TdxAuthenticationOptions::Assign(const TdxRichEditNotificationOptions* ASource) {
  AssignInFrame(*this, ASource, [this](const TdxAuthenticationOptions& ASrc) {
    SetUserName(ASrc.UserName());
    SetGroup(ASrc.Group());
    SetEMail(ASrc.EMail());
    SetPassword(ASrc.Password());
  });
}

void TdxAuthenticationOptions::DoReset() {
  SetUserName(String());
  SetGroup(String());
  SetEMail(String());
  SetPassword(String());
}

// ---- TdxDocumentSearchOptions ----------------------------------------------

void TdxDocumentSearchOptions::DoReset() {
  SetRegExResultMaxGuaranteedLength(DefaultRegExResultMaxGuaranteedLength);
}

// ---- TdxPrintingOptions ----------------------------------------------------

void TdxPrintingOptions::DoReset() {
  SetEnablePageBackgroundOnPrint(false);
  SetUpdateDocVariablesBeforePrint(true);
}

// ---- TdxDocumentSaveOptions ------------------------------------------------

void TdxDocumentSaveOptions::SetDefaultFileName(const String& AValue) {
  // Normalized before the comparison with the stored name, so a blank name set over an empty one
  // is no change.
  SetOption(FDefaultFileName, NormalizeFileName(AValue), TdxRichEditOptionsAction::DefaultFileName);
}

void TdxDocumentSaveOptions::SetCurrentFileName(const String& AValue) {
  SetOption(FCurrentFileName, NormalizeFileName(AValue), TdxRichEditOptionsAction::CurrentFileName);
}

void TdxDocumentSaveOptions::DoReset() {
  SetDefaultFileName(String());
  SetCurrentFileName(String());
  SetDefaultFormat(TdxRichEditDocumentFormat::Rtf);
  // Undefined rather than Rtf: after a reset only the default format names a real format.
  SetCurrentFormat(TdxRichEditDocumentFormat::Undefined);
}

} // namespace zendrel
