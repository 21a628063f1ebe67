// What the font dialog edits: each character property of the selection as
// a value that may be undetermined (the selected runs differ), with the
// coupling of the underline style and "underline words only", which forces
// a single underline while it is on. OK writes back only what the user set,
// so an undetermined property the user leaves alone stays as every run has
// it.
#pragma once

#include <optional>

#include "engine/control/dialogs/DialogForm.h"
#include "engine/formatting/CharacterFormatting.h"

namespace zendrel {

class TdxMergedCharacterProperties;

class TdxFontFormController : public TdxFormController {
public:
  // Loads the values the selection shares from the parameters' properties,
  // which ApplyChanges later edits in place.
  explicit TdxFontFormController(TdxFontFormControllerParameters* AParameters);

  TdxMergedCharacterProperties* SourceCharacterProperties() const {
    return FSourceCharacterProperties;
  }

  // Sets in the source's use mask exactly the properties that change, and
  // their values; the properties the dialog does not edit keep their bits.
  void ApplyChanges() override;

#define ZENDREL_FONT_FORM_VALUE(TYPE, NAME)                                                        \
  std::optional<TYPE> NAME() const {                                                               \
    return F##NAME;                                                                                \
  }                                                                                                \
  void Set##NAME(std::optional<TYPE> AValue) {                                                     \
    F##NAME = AValue;                                                                              \
  }
  ZENDREL_FONT_FORM_VALUE(bool, AllCaps)
  ZENDREL_FONT_FORM_VALUE(TdxCharacterFormattingScript, Script)
  ZENDREL_FONT_FORM_VALUE(TdxRichEditStrikeoutType, FontStrikeoutType)
  ZENDREL_FONT_FORM_VALUE(bool, FontBold)
  ZENDREL_FONT_FORM_VALUE(bool, FontItalic)
  // Half points.
  ZENDREL_FONT_FORM_VALUE(int32_t, DoubleFontSize)
  ZENDREL_FONT_FORM_VALUE(TdxAlphaColor, ForeColor)
  ZENDREL_FONT_FORM_VALUE(TdxAlphaColor, UnderlineColor)
  ZENDREL_FONT_FORM_VALUE(bool, Hidden)
#undef ZENDREL_FONT_FORM_VALUE

  // Empty while undetermined.
  const String& FontName() const {
    return FFontName;
  }
  void SetFontName(const String& AValue) {
    FFontName = AValue;
  }

  std::optional<TdxRichEditUnderlineType> FontUnderlineType() const {
    return FFontUnderlineType;
  }
  // A style other than Single turns "words only" off.
  void SetFontUnderlineType(std::optional<TdxRichEditUnderlineType> AValue);
  std::optional<bool> UnderlineWordsOnly() const {
    return FUnderlineWordsOnly;
  }
  // On: the style becomes Single, remembering the one it replaces (None
  // while the flag is as the dialog opened); off: the remembered style
  // comes back.
  void SetUnderlineWordsOnly(std::optional<bool> AValue);
  // What the form shows after a change: a new style wins over the flag.
  void SetFontUnderline(std::optional<TdxRichEditUnderlineType> AUnderlineType,
                        std::optional<bool> AUnderlineWordsOnly);

private:
  void InitializeController();

  TdxMergedCharacterProperties* FSourceCharacterProperties;
  std::optional<bool> FAllCaps;
  std::optional<TdxCharacterFormattingScript> FScript;
  std::optional<TdxRichEditStrikeoutType> FFontStrikeoutType;
  String FFontName;
  std::optional<bool> FFontBold;
  std::optional<bool> FFontItalic;
  std::optional<int32_t> FDoubleFontSize;
  std::optional<TdxAlphaColor> FForeColor;
  std::optional<TdxAlphaColor> FUnderlineColor;
  std::optional<TdxRichEditUnderlineType> FFontUnderlineType;
  std::optional<TdxRichEditUnderlineType> FPrevFontUnderlineType;
  std::optional<bool> FUnderlineWordsOnly;
  bool FInitUnderlineWordsOnly = true;
  std::optional<bool> FHidden;
};

} // namespace zendrel
