// The helpers that keep the font dialog's name, style and size controls
// consistent: the style list offers the faces the chosen font has and maps
// the chosen style to bold and italic (each possibly undetermined), and the
// size helper reads sizes typed in points as half points.
#pragma once

#include <functional>
#include <optional>

#include "dialogs/framework/ListBoxHelper.h"
#include "engine/formatting/CharacterFormatting.h"
#include "platform/core/EnumSet.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxRichEditControl;
class TdxCharacterFormattingDetailedOptions;
class TdxCustomRichEditControl;
class TdxFontFormController;
class TdxTriStateCheckBox;

// The ordinals are the style list's item values.
enum class TdxFontDialogFontStyle : uint8_t { Regular, Italic, Bold, BoldItalic };
using TdxFontDialogFontStyles = EnumSet<TdxFontDialogFontStyle, 4>;

// The faces an installed font family really has; none for a family that is
// not installed. Tests install their own source; an empty one restores the
// font database's.
using TdxFontFacesSource = std::function<std::optional<TdxFontDialogFontStyles>(const String&)>;
void SetFontFacesSource(TdxFontFacesSource ASource);
std::optional<TdxFontDialogFontStyles> InstalledFontFaces(const String& AFamily);

// The text of a style in the list, from the dialogs' message table.
String FontDialogFontStyleText(TdxFontDialogFontStyle AStyle);

// Pairs the style edit with its list. Each item carries its style value.
class TdxFontStyleEditHelper : public TdxCustomListBoxHelper {
public:
  TdxFontStyleEditHelper(QLineEdit* AEditControl, QListWidget* AListControl);
  ~TdxFontStyleEditHelper() override;

  // Rebuilds the list for the family's faces (the four styles for an empty
  // or unknown name) and selects the style of the bold and italic values.
  const String& FontFamilyName() const { return FFontFamilyName; }
  void SetFontFamilyName(const String& AValue);
  std::optional<bool> FontBold() const { return FFontBold; }
  void SetFontBold(std::optional<bool> AValue);
  std::optional<bool> FontItalic() const { return FFontItalic; }
  void SetFontItalic(std::optional<bool> AValue);
  // The selected item's style; undetermined with no selection or a disabled
  // list. Setting selects the last item of that style and copies its text
  // into the edit.
  std::optional<TdxFontDialogFontStyle> FontStyles() const;
  void SetFontStyles(std::optional<TdxFontDialogFontStyle> AValue);

  // The list's items in order, as their style values.
  std::vector<TdxFontDialogFontStyle> ItemStyles() const;

  void SubscribeControlsEvents() override;
  void UnsubscribeControlsEvents() override;
  void OnBeginUpdate() override;
  void OnLastEndUpdate() override;
  // A click chooses bold and italic from the clicked style.
  void StyleListClick();

protected:
  void UpdateControlCore() override;

private:
  void UpdateStyles(const String& AFamily);
  void AddStyle(TdxFontDialogFontStyle AValue, TdxFontDialogFontStyle ATextOf);
  int LastIndexOf(TdxFontDialogFontStyle AStyle) const;

  class TClickHook;

  // The faces of the last list built from a font; none after the four
  // styles of an unknown name.
  std::optional<TdxFontDialogFontStyles> FOldFontDialogFontStyle;
  std::optional<TdxFontDialogFontStyle> FFontStyles;
  String FFontFamilyName;
  std::optional<bool> FFontItalic;
  std::optional<bool> FFontBold;
  std::unique_ptr<TClickHook> FClickHook;
};

// The seven effect boxes: each shows its value, the partial state for an
// undetermined one; the two strikeout boxes and the two script boxes each
// share one value. The character capabilities disable what they forbid.
class TdxRichEditFontEffectsHelper : public TdxCustomControlHelper {
public:
  TdxRichEditFontEffectsHelper(TdxTriStateCheckBox* AAllCaps,
                               TdxTriStateCheckBox* ADoubleStrikethrough,
                               TdxTriStateCheckBox* AHidden, TdxTriStateCheckBox* AStrikethrough,
                               TdxTriStateCheckBox* ASubscript, TdxTriStateCheckBox* ASuperscript,
                               TdxTriStateCheckBox* AUnderlineWordsOnly);
  ~TdxRichEditFontEffectsHelper() override;

#define ZENDREL_FONT_EFFECT(TYPE, NAME)                                                            \
  std::optional<TYPE> NAME() const {                                                               \
    return F##NAME;                                                                                \
  }                                                                                                \
  void Set##NAME(std::optional<TYPE> AValue) {                                                     \
    F##NAME = AValue;                                                                              \
    UpdateControl();                                                                               \
  }
  ZENDREL_FONT_EFFECT(bool, AllCaps)
  ZENDREL_FONT_EFFECT(bool, Hidden)
  ZENDREL_FONT_EFFECT(bool, UnderlineWordsOnly)
  ZENDREL_FONT_EFFECT(TdxRichEditStrikeoutType, Strikeout)
  ZENDREL_FONT_EFFECT(TdxCharacterFormattingScript, Script)
#undef ZENDREL_FONT_EFFECT

  TdxCharacterFormattingDetailedOptions* CharacterFormattingDetailedOptions() const {
    return FCharacterFormattingDetailedOptions;
  }
  void SetCharacterFormattingDetailedOptions(TdxCharacterFormattingDetailedOptions* AValue);
  // Raised after a box was clicked.
  std::function<void()> OnEffectsChanged;

  void OnLastEndUpdate() override;

protected:
  void UpdateControlCore() override;
  void SubscribeControlsEvents() override;
  void UnsubscribeControlsEvents() override;

private:
  void BoxClicked(TdxTriStateCheckBox* ABox);

  std::optional<bool> FAllCaps = false;
  std::optional<bool> FHidden = false;
  std::optional<bool> FUnderlineWordsOnly = false;
  std::optional<TdxRichEditStrikeoutType> FStrikeout = TdxRichEditStrikeoutType::None;
  std::optional<TdxCharacterFormattingScript> FScript = TdxCharacterFormattingScript::Normal;
  TdxTriStateCheckBox* FAllCapsCheckBox;
  TdxTriStateCheckBox* FDoubleStrikethroughCheckBox;
  TdxTriStateCheckBox* FHiddenCheckBox;
  TdxTriStateCheckBox* FStrikethroughCheckBox;
  TdxTriStateCheckBox* FSubscriptCheckBox;
  TdxTriStateCheckBox* FSuperscriptCheckBox;
  TdxTriStateCheckBox* FUnderlineWordsOnlyCheckBox;
  TdxCharacterFormattingDetailedOptions* FCharacterFormattingDetailedOptions = nullptr;
};

// The check of an edit's text as the dialog closes with OK: the error
// text, or nothing when the text is valid.
using TdxEditValidateEvent = std::function<std::optional<String>(const String& AText)>;

// What the font helper asks of the font dialog's form.
class IdxRichEditFontDialogForm {
public:
  virtual ~IdxRichEditFontDialogForm() = default;
  virtual TdxFontFormController* Controller() const = 0;
  virtual TdxRichEditFontEffectsHelper* FontEffectsEdit() = 0;
  virtual TdxFontStyleEditHelper* FontStyleEdit() = 0;
  virtual String FontName() = 0;
  virtual bool FontNameAllowed() = 0;
  virtual std::optional<TdxAlphaColor> FontForeColor() = 0;
  // Points.
  virtual std::optional<float> FontSize() = 0;
  virtual std::optional<TdxRichEditUnderlineType> FontUnderlineType() = 0;
  virtual std::optional<TdxAlphaColor> FontUnderlineColor() = 0;
  virtual void SetFontName(const String& AValue) = 0;
  virtual void SetFontNameAllowed(bool AValue) = 0;
  virtual void SetFontForeColor(std::optional<TdxAlphaColor> AValue) = 0;
  virtual void SetFontSize(std::optional<float> AValue) = 0;
  virtual void SetFontUnderlineType(std::optional<TdxRichEditUnderlineType> AValue) = 0;
  virtual void SetFontUnderlineColor(std::optional<TdxAlphaColor> AValue) = 0;
  // One handler for every font control's change (the name, style and size
  // helpers, the underline combo, both colour edits, the effects); none
  // detaches it.
  virtual void SetControlsChangeEvent(std::function<void()> AHandler) = 0;
  // The checks of the size and style edits.
  virtual void SetFontSizeValidateEvent(TdxEditValidateEvent AHandler) = 0;
  virtual void SetFontStyleValidateEvent(TdxEditValidateEvent AHandler) = 0;
  // The form's enabling step.
  virtual void UpdateControlsEnabled() = 0;
};

// Sets the form's font controls in batches and turns every control change
// into one OnFontControlChanged notice: writes inside one update raise it
// once, at the end. It gives the form its size and style checks.
class TdxRichEditFontHelper : public TdxCustomControlHelper {
public:
  explicit TdxRichEditFontHelper(IdxRichEditFontDialogForm* AOwner);
  ~TdxRichEditFontHelper() override;

  // The size check: an empty text is valid (the size stays as it is); else
  // "This is not a valid number." or the range message naming 1 and 1638.
  static std::optional<String> ValidateFontSizeEdit(const String& AText);
  // The style check: an empty text or one of the style list's items; the
  // error text is empty (the edit keeps the focus).
  std::optional<String> ValidateFontStyleEdit(const String& AText) const;

  // The editor control the dialog edits; may be nil.
  TdxCustomRichEditControl* RichEditControl() const { return FRichEditControl; }
  void SetRichEditControl(TdxCustomRichEditControl* AValue) { FRichEditControl = AValue; }

  // The helper's own batch with the style and effects helpers'.
  void BeginUpdate() override;
  void EndUpdate() override;
  void CancelUpdate() override;

  std::function<void()> OnFontControlChanged;

  std::optional<bool> AllCaps() const;
  void SetAllCaps(std::optional<bool> AValue);
  std::optional<bool> Hidden() const;
  void SetHidden(std::optional<bool> AValue);
  std::optional<bool> UnderlineWordsOnly() const;
  void SetUnderlineWordsOnly(std::optional<bool> AValue);
  std::optional<TdxRichEditStrikeoutType> Strikeout() const;
  void SetStrikeout(std::optional<TdxRichEditStrikeoutType> AValue);
  std::optional<TdxCharacterFormattingScript> Script() const;
  void SetScript(std::optional<TdxCharacterFormattingScript> AValue);
  std::optional<bool> FontBold() const;
  void SetFontBold(std::optional<bool> AValue);
  std::optional<bool> FontItalic() const;
  void SetFontItalic(std::optional<bool> AValue);
  String FontName() const;
  // Also the style list's family.
  void SetFontName(const String& AValue);
  bool FontNameAllowed() const;
  // Raises no change notice.
  void SetFontNameAllowed(bool AValue);
  std::optional<TdxAlphaColor> FontForeColor() const;
  void SetFontForeColor(std::optional<TdxAlphaColor> AValue);
  std::optional<float> FontSize() const;
  void SetFontSize(std::optional<float> AValue);
  std::optional<TdxAlphaColor> FontUnderlineColor() const;
  void SetFontUnderlineColor(std::optional<TdxAlphaColor> AValue);
  std::optional<TdxRichEditUnderlineType> FontUnderlineType() const;
  void SetFontUnderlineType(std::optional<TdxRichEditUnderlineType> AValue);

  void OnFirstBeginUpdate() override;
  void OnLastEndUpdate() override;
  // Raises OnFontControlChanged.
  void DoFontControlChanged();

protected:
  // The form's enabling step.
  void UpdateControlCore() override;
  void SubscribeControlsEvents() override;
  void UnsubscribeControlsEvents() override;

private:
  void ChangeProperty(const std::function<void()>& AAssign);
  void NotifyFontControlChanged();
  void ControlChanged();

  IdxRichEditFontDialogForm* FOwner;
  TdxCustomRichEditControl* FRichEditControl = nullptr;
  bool FDeferredFontControlChanged = false;
  int32_t FSubscribeCount = 0;
};

// Pairs the font name edit with the list of installed families; a name
// typed that the list lacks is accepted.
class TdxRichEditFontNameHelper : public TdxCustomListBoxHelper {
public:
  using TdxCustomListBoxHelper::TdxCustomListBoxHelper;

  void PopulateItems();
  bool Validate() override { return true; }
};

// Pairs the size edit with the list of sizes.
class TdxRichEditFontSizeHelper : public TdxCustomListBoxHelper {
public:
  using TdxCustomListBoxHelper::TdxCustomListBoxHelper;

  IdxRichEditControl* RichEditControl() const { return FRichEditControl; }
  // An empty list gets the editor's predefined sizes, in whole points; a
  // list the dialog filled keeps its sizes.
  void SetRichEditControl(IdxRichEditControl* AValue);

  // A size typed in points (the program's decimal separator) as half
  // points: "10" gives 20, "10.5" gives 21, "-3" gives -6 (refused later by
  // the range check); "10.25" and text that is no number fail. A finite
  // size beyond the integers gives the nearest integer, which the range
  // check refuses.
  static bool TryGetHalfSizeValue(const String& AEditValue, int32_t& AValue);
  // Points from 1 to 1638.
  static bool IsValidFontSize(int32_t AFontSize);

private:
  IdxRichEditControl* FRichEditControl = nullptr;
};

} // namespace zendrel
