/*
 * Turns nullable character properties into a formatting value plus a mask of use flags, and back.
 * Getters and setters are written once in the base, which reaches its data through
 * GetFormattingInfo, GetUsedOptions, the Set...Core methods and the masked Reset of the final
 * class. Objects bound to a model holder pass each call straight to it after a validity check. A
 * range object works on a copy merged from its runs when it is made, and its edits reach the text
 * when Apply sends them through the modifier below. The style of a range is outside that copy: it
 * is read from and written to the piece table directly.
 */
#include "engine/api/CharacterApi.h"

#include "engine/api/ApiObject.h"
#include "engine/api/ApiValues.h"
#include "engine/api/NativeProperties.h"
#include "engine/api/StyleApi.h"
#include "engine/api/SubDocument.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RunCharacterStyleModifier.h"
#include "engine/model/RunPropertyModifier.h"
#include "platform/core/Construct.h"

namespace zendrel {

namespace {

using TCharacterOption = TdxRichEditUsedCharacterFormattingOption;

// The merged reading and the writing of a range: a property counts only
// where every run sets it directly to the same value, and a property the
// caller reset is dropped from every run before the values are written.
class TdxNativeApiFontPropertiesModifier : public TdxFontPropertiesModifier {
public:
  TdxNativeApiFontPropertiesModifier(ConstructKey AKey, const TdxMergedCharacterProperties* AValue,
                                     TdxCharacterFormattingOptions AResetOptions)
      : TdxFontPropertiesModifier(AKey, AValue), FResetOptions(AResetOptions) {}

  // Pairs the formatting the run ends up with and the run's own use flags. A value that comes only
  // from a style is therefore present, but its flag is clear and it does not count as set.
  TValue GetRunPropertyValue(TdxTextRunBase* ARun) override {
    return std::make_unique<TdxMergedCharacterProperties>(
        ARun->MergedCharacterFormatting(), ARun->CharacterProperties()->Info()->Options());
  }

  // Flags start as the left side's and can only be cleared, so the order of the runs does not
  // change which survive. With bold set on two runs and merely inherited as bold by a third, the
  // values are equal but UseFontBold is cleared and FontBold reads empty. The left values serve
  // for the result because a flag that survives the checks means both sides agree.
  TValue Merge(const TValue& ALeftValue, const TValue& ARightValue) override {
    const TdxCharacterFormattingInfo& l = *ALeftValue->Info();
    const TdxCharacterFormattingInfo& r = *ARightValue->Info();
    const TdxCharacterFormattingOptions& rightOptions = ARightValue->Options();
    TdxCharacterFormattingOptions options = ALeftValue->Options();
    auto keep = [&](TCharacterOption AOption, bool AEqual) {
      if (!AEqual || !rightOptions.GetValue(AOption))
        options.SetValue(AOption, false);
    };
    // Font names compare exactly here: a case change is a difference.
    keep(TCharacterOption::UseAllCaps, l.AllCaps() == r.AllCaps());
    keep(TCharacterOption::UseBackColor, l.BackColor() == r.BackColor());
    keep(TCharacterOption::UseFontBold, l.FontBold() == r.FontBold());
    keep(TCharacterOption::UseFontItalic, l.FontItalic() == r.FontItalic());
    keep(TCharacterOption::UseFontName, l.FontName() == r.FontName());
    keep(TCharacterOption::UseDoubleFontSize, l.DoubleFontSize() == r.DoubleFontSize());
    keep(TCharacterOption::UseFontStrikeoutType, l.FontStrikeoutType() == r.FontStrikeoutType());
    keep(TCharacterOption::UseFontUnderlineType, l.FontUnderlineType() == r.FontUnderlineType());
    keep(TCharacterOption::UseForeColor, l.ForeColor() == r.ForeColor());
    // One flag covers both subscript and superscript, so a range mixing the two reads empty for
    // each.
    keep(TCharacterOption::UseScript, l.Script() == r.Script());
    keep(TCharacterOption::UseStrikeoutColor, l.StrikeoutColor() == r.StrikeoutColor());
    // No API property shows this value, but its flag still has to be compared: the range object
    // keeps the merged mask and hands it back in Apply.
    keep(TCharacterOption::UseStrikeoutWordsOnly, l.StrikeoutWordsOnly() == r.StrikeoutWordsOnly());
    keep(TCharacterOption::UseUnderlineColor, l.UnderlineColor() == r.UnderlineColor());
    keep(TCharacterOption::UseUnderlineWordsOnly, l.UnderlineWordsOnly() == r.UnderlineWordsOnly());
    keep(TCharacterOption::UseHidden, l.Hidden() == r.Hidden());
    return std::make_unique<TdxMergedCharacterProperties>(&l, options);
  }

  // Drops first, then writes. In the other order the reset would clear the use flags of values
  // just written, and a property that was reset and then set again would be lost.
  void ModifyTextRun(TdxTextRunBase* ARun, int32_t ARunIndex) override {
    TdxCharacterProperties* properties = ARun->CharacterProperties();
    // FResetOptions holds what to keep, so its complement is what to drop. After a reset of
    // UseFontBold alone, all options less the kept ones leaves just UseFontBold.
    TdxUsedCharacterFormattingOptions dropped =
        TdxCharacterFormattingOptions::AllOptions().Value() - FResetOptions.Value();
    if (!dropped.Empty())
      properties->ResetUse(dropped);
    TdxFontPropertiesModifier::ModifyTextRun(ARun, ARunIndex);
    // The font modifier leaves the two colours out; what the caller set is
    // written all the same.
    if (NewValue()->Options().GetValue(TCharacterOption::UseBackColor))
      properties->SetBackColor(NewValue()->Info()->BackColor());
    if (NewValue()->Options().GetValue(TCharacterOption::UseStrikeoutColor))
      properties->SetStrikeoutColor(NewValue()->Info()->StrikeoutColor());
  }

private:
  // A set flag means the property is kept, a clear one that it is dropped from each modified run.
  TdxCharacterFormattingOptions FResetOptions;
};

} // namespace

// ---- TdxNativeCharacterPropertiesBase ----------------------------------------------

template <class T, class TRead>
std::optional<T> TdxNativeCharacterPropertiesBase::Read(TCharacterOption AOption, TRead ARead) {
  // A clear flag answers empty even though the formatting value holds something for the property,
  // such as what a style supplies.
  if (!GetUsedOptions().GetValue(AOption))
    return std::nullopt;
  return ARead(GetFormattingInfo());
}

// Goes through the virtual masked Reset, so an empty value given to a setter follows the final
// class: a holder is changed at once, a range changes its copy, and the document defaults raise.
void TdxNativeCharacterPropertiesBase::ResetOption(TCharacterOption AOption) {
  Reset(TdxRichEditCharacterPropertiesMask{AOption});
}

// The properties that read and write their model value as it is.
#define ZENDREL_API_PLAIN_CHARACTER_PROPERTIES(X)                                                  \
  X(bool, AllCaps, UseAllCaps)                                                                     \
  X(TdxAlphaColor, BackColor, UseBackColor)                                                        \
  X(bool, FontBold, UseFontBold)                                                                   \
  X(TdxAlphaColor, ForeColor, UseForeColor)                                                        \
  X(bool, FontItalic, UseFontItalic)                                                               \
  X(String, FontName, UseFontName)                                                                 \
  X(TdxRichEditUnderlineType, FontUnderlineType, UseFontUnderlineType)                             \
  X(TdxRichEditStrikeoutType, FontStrikeoutType, UseFontStrikeoutType)                             \
  X(bool, Hidden, UseHidden)                                                                       \
  X(TdxAlphaColor, StrikeoutColor, UseStrikeoutColor)                                              \
  X(TdxAlphaColor, UnderlineColor, UseUnderlineColor)

// False is a value, not an absence: SetFontBold(false) writes a direct "not bold" that overrides a
// bold style, while an empty value removes the direct setting and lets the style show.
#define ZENDREL_API_PLAIN(TYPE, NAME, OPTION)                                                      \
  std::optional<TYPE> TdxNativeCharacterPropertiesBase::NAME() {                                   \
    return Read<TYPE>(TCharacterOption::OPTION,                                                    \
                      [](const TdxCharacterFormattingInfo& AInfo) { return AInfo.NAME(); });       \
  }                                                                                                \
  void TdxNativeCharacterPropertiesBase::Set##NAME(std::optional<TYPE> AValue) {                   \
    if (!AValue)                                                                                   \
      ResetOption(TCharacterOption::OPTION);                                                       \
    else                                                                                           \
      Set##NAME##Core(*AValue);                                                                    \
  }
// Gives eleven getter and setter pairs; FontSize, Subscript and Superscript follow by hand because
// their model value has another form. A property added to the header's list needs a definition in
// one of these two ways.
ZENDREL_API_PLAIN_CHARACTER_PROPERTIES(ZENDREL_API_PLAIN)
#undef ZENDREL_API_PLAIN
#undef ZENDREL_API_PLAIN_CHARACTER_PROPERTIES

std::optional<float> TdxNativeCharacterPropertiesBase::FontSize() {
  // The model stores twice the size as an integer, so a stored 21 reads as 10.5.
  return Read<float>(TCharacterOption::UseDoubleFontSize, [](const TdxCharacterFormattingInfo& A) {
    return static_cast<float>(A.DoubleFontSize()) / 2;
  });
}

// The reverse of the getter: 10.5 is stored as 21, and nothing finer than half a unit can be held.
// The doubling is done in double, since a very large float could overflow to infinity before the
// conversion sees it.
void TdxNativeCharacterPropertiesBase::SetFontSize(std::optional<float> AValue) {
  if (!AValue)
    ResetOption(TCharacterOption::UseDoubleFontSize);
  else
    SetDoubleFontSizeCore(TruncateApiValue(static_cast<double>(*AValue) * 2, u"FontSize"));
}

// False also covers superscript text, as long as the script flag is set; empty means the script is
// not set directly or differs between runs.
std::optional<bool> TdxNativeCharacterPropertiesBase::Subscript() {
  return Read<bool>(TCharacterOption::UseScript, [](const TdxCharacterFormattingInfo& A) {
    return A.Script() == TdxCharacterFormattingScript::Subscript;
  });
}

std::optional<bool> TdxNativeCharacterPropertiesBase::Superscript() {
  return Read<bool>(TCharacterOption::UseScript, [](const TdxCharacterFormattingInfo& A) {
    return A.Script() == TdxCharacterFormattingScript::Superscript;
  });
}

// False turns the script off only where the text reads otherwise: the other
// script stays.
void TdxNativeCharacterPropertiesBase::SetSubscript(std::optional<bool> AValue) {
  // An empty value clears the shared script flag, so it removes a superscript too. For false,
  // Subscript text becomes Normal and Superscript text reads false already and is left alone. An
  // empty reading is not equal to false, so unset or mixed text gets a direct Normal.
  if (!AValue)
    ResetOption(TCharacterOption::UseScript);
  else if (*AValue)
    SetScriptCore(TdxCharacterFormattingScript::Subscript);
  else if (Subscript() != std::optional<bool>(false))
    SetScriptCore(TdxCharacterFormattingScript::Normal);
}

// Mirrors SetSubscript on the same model value, so the last true wins: subscript true and then
// superscript true leaves superscript, while superscript false after subscript true changes
// nothing.
void TdxNativeCharacterPropertiesBase::SetSuperscript(std::optional<bool> AValue) {
  if (!AValue)
    ResetOption(TCharacterOption::UseScript);
  else if (*AValue)
    SetScriptCore(TdxCharacterFormattingScript::Superscript);
  else if (Superscript() != std::optional<bool>(false))
    SetScriptCore(TdxCharacterFormattingScript::Normal);
}

// ---- Bound to a holder --------------------------------------------------------------

TdxNativeSimpleCharacterProperties::TdxNativeSimpleCharacterProperties(
    TdxCharacterProperties* AProperties)
    : FProperties(AProperties) {
  // Refused here because the later reads and writes use the pointer without testing it for null.
  if (!AProperties)
    RaiseArgumentNil(u"AProperties");
}

// The check must come before the holder is touched. The reference returned points to the model's
// data, so callers take their value from it at once, as Read does.
const TdxCharacterFormattingInfo& TdxNativeSimpleCharacterProperties::GetFormattingInfo() {
  FValidity.Check();
  return *FProperties->CharacterInfo();
}

TdxCharacterFormattingOptions TdxNativeSimpleCharacterProperties::GetUsedOptions() {
  FValidity.Check();
  return FProperties->Info()->Options();
}

// Writes to the model immediately; there is no Apply step for these objects.
#define ZENDREL_API_CORE(PARAM, NAME)                                                              \
  void TdxNativeSimpleCharacterProperties::Set##NAME##Core(PARAM AValue) {                         \
    FValidity.Check();                                                                             \
    FProperties->Set##NAME(AValue);                                                                \
  }
ZENDREL_API_CHARACTER_MODEL_VALUES(ZENDREL_API_CORE)
#undef ZENDREL_API_CORE

void TdxNativeSimpleCharacterProperties::Reset() {
  FValidity.Check();
  FProperties->ResetAllUse();
}

void TdxNativeSimpleCharacterProperties::Reset(TdxRichEditCharacterPropertiesMask AMask) {
  FValidity.Check();
  FProperties->ResetUse(AMask);
}

// Setters with a real value are inherited unchanged, so the defaults can be edited but not
// cleared.
void TdxNativeDefaultCharacterProperties::Reset() {
  RaiseInvalidOperation(GetResString(sdxRichEditExceptionCantResetDefaultProperties));
}

// The mask is ignored: even an empty one raises. Setting a property to an empty value ends here as
// well, through ResetOption.
void TdxNativeDefaultCharacterProperties::Reset(TdxRichEditCharacterPropertiesMask) {
  Reset();
}

// ---- Over a range ---------------------------------------------------------------------

TdxNativeCharacterProperties::TdxNativeCharacterProperties(TdxNativeSubDocument* ADocument,
                                                           int32_t AFrom, int32_t ALength)
    : FDocument(ADocument), FFrom(AFrom), FLength(ALength),
      FResetOptions(TdxCharacterFormattingOptions::AllOptions()) {
  // This modifier is for reading only. It has no value to write and an empty keep set, which
  // ModifyTextRun would take as an order to drop everything.
  auto modifier =
      Construct<TdxNativeApiFontPropertiesModifier>(nullptr, TdxCharacterFormattingOptions());
  std::unique_ptr<TdxMergedCharacterProperties> merged =
      modifier->ObtainMergedRunsPropertyValue(ADocument->PieceTable(), AFrom, ALength);
  // The merged result is destroyed when the constructor ends, so the object keeps a formatting
  // value of its own. Later changes to the text do not show in it.
  FInfo = CloneOf(merged->Info());
  FOptions = merged->Options();
}

TdxNativeCharacterProperties::~TdxNativeCharacterProperties() = default;

const TdxCharacterFormattingInfo& TdxNativeCharacterProperties::GetFormattingInfo() {
  return *FInfo;
}

TdxCharacterFormattingOptions TdxNativeCharacterProperties::GetUsedOptions() {
  return FOptions;
}

// Setting the flag along with the value makes getters answer the new value before Apply. The flag
// name is built from the property name, so each entry of the model value list needs a matching Use
// option.
#define ZENDREL_API_CORE(PARAM, NAME)                                                              \
  void TdxNativeCharacterProperties::Set##NAME##Core(PARAM AValue) {                               \
    FInfo->Set##NAME(AValue);                                                                      \
    FOptions.SetValue(TCharacterOption::Use##NAME, true);                                          \
  }
ZENDREL_API_CHARACTER_MODEL_VALUES(ZENDREL_API_CORE)
#undef ZENDREL_API_CORE

void TdxNativeCharacterProperties::Reset() {
  Reset(TdxCharacterFormattingOptions::AllOptions().Value());
}

// Both masks are needed. Clearing FOptions makes the property read empty and keeps it out of the
// values to write; clearing FResetOptions makes Apply remove it from the runs. If bold is reset
// and then set to true, only FOptions regains the flag, so Apply drops bold and writes it again,
// and the runs end up bold.
void TdxNativeCharacterProperties::Reset(TdxRichEditCharacterPropertiesMask AMask) {
  FOptions.ResetUse(AMask);
  FResetOptions.ResetUse(AMask);
}

// Neither mask is cleared afterwards, so a second Apply repeats the same drops and writes.
void TdxNativeCharacterProperties::Apply() {
  TdxMergedCharacterProperties value(FInfo.get(), FOptions);
  auto modifier = Construct<TdxNativeApiFontPropertiesModifier>(&value, FResetOptions);
  FDocument->PieceTable()->ApplyCharacterFormatting(FFrom, FLength, modifier.get());
}

IntfPtr<IdxRichEditCharacterProperties>
TdxNativeProperties::GetNativeCharacterProperties(TdxNativeSubDocument* ADocument, int32_t AFrom,
                                                  int32_t ALength) {
  return IntfPtr<IdxRichEditCharacterProperties>(
      new TdxNativeCharacterProperties(ADocument, AFrom, ALength));
}

void TdxNativeProperties::ApplyRichEditCharacterProperties(
    IdxRichEditCharacterProperties* AProperties) {
  // Only the range implementation has an Apply step; nil, or any other implementation of the
  // interface, raises.
  auto* properties = NativeObjectOf<TdxNativeCharacterProperties>(AProperties);
  if (!properties)
    RaiseInvalidArgument(u"AProperties", AProperties ? u"" : u"nil");
  properties->Apply();
}

IntfPtr<IdxRichEditCharacterPropertiesBase>
TdxNativeProperties::GetNativeSimpleCharacterProperties(TdxCharacterProperties* AProperties,
                                                        const TdxNativeValidity& AValidity) {
  // The raw pointer is kept just to reach SetValidity, which the interface does not offer; result
  // holds the object from the next line on.
  auto* properties = new TdxNativeSimpleCharacterProperties(AProperties);
  IntfPtr<IdxRichEditCharacterPropertiesBase> result(properties);
  properties->SetValidity(AValidity);
  return result;
}

IntfPtr<IdxRichEditCharacterPropertiesBase>
TdxNativeProperties::GetDefaultCharacterProperties(TdxCharacterProperties* AProperties,
                                                   const TdxNativeValidity& AValidity) {
  auto* properties = new TdxNativeDefaultCharacterProperties(AProperties);
  IntfPtr<IdxRichEditCharacterPropertiesBase> result(properties);
  properties->SetValidity(AValidity);
  return result;
}

// Asks the piece table on each call, unlike the formatting getters, so it shows a style applied
// after this object was made.
IntfPtr<IdxRichEditCharacterStyle> TdxNativeCharacterProperties::Style() {
  auto modifier = Construct<TdxRunCharacterStyleModifier>(-1, false);
  int32_t index = -1;
  // Runs with different styles have no common index, and the answer is nil.
  if (!modifier->ObtainRunsPropertyValue(FDocument->PieceTable(), FFrom, FLength, index))
    return nullptr;
  TdxNativeDocument* document = FDocument->MainDocument();
  auto* styles = NativeObjectOf<TdxNativeCharacterStyleCollection>(document->CharacterStyles());
  return styles->GetStyle(FDocument->DocumentModel()->CharacterStyles()->GetItem(index));
}

// Nil, a foreign implementation and a style missing from this document's collection all end with a
// negative index and raise before the text is touched.
void TdxNativeCharacterProperties::SetStyle(IdxRichEditCharacterStyle* AValue) {
  auto* style = NativeObjectOf<TdxNativeCharacterStyle>(AValue);
  int32_t index =
      style ? FDocument->DocumentModel()->CharacterStyles()->IndexOf(style->InnerStyle()) : -1;
  if (index < 0)
    RaiseInvalidArgument(u"AValue", AValue ? u"" : u"nil");
  // FInfo and FOptions are not read again here, so the getters go on answering the copy they had
  // before the style was applied.
  FDocument->PieceTable()->ApplyCharacterStyle(FFrom, FLength, index, true);
}

} // namespace zendrel
