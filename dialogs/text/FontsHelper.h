// The helpers that keep the font dialog's name, style and size controls
// consistent: the style list offers the faces the chosen font has and maps
// the chosen style to bold and italic (each possibly undetermined), and the
// size helper reads sizes typed in points as half points.
#pragma once

#include <functional>
#include <optional>

#include "dialogs/framework/ListBoxHelper.h"
#include "platform/EnumSet.h"
#include "platform/Types.h"

namespace zendrel {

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

class TdxRichEditFontSizeHelper {
public:
  // A size typed in points (the program's decimal separator) as half
  // points: "10" gives 20, "10.5" gives 21, "-3" gives -6 (refused later by
  // the range check); "10.25" and text that is no number fail. A finite
  // size beyond the integers gives the nearest integer, which the range
  // check refuses.
  static bool TryGetHalfSizeValue(const String& AEditValue, int32_t& AValue);
  // Points from 1 to 1638.
  static bool IsValidFontSize(int32_t AFontSize);
};

} // namespace zendrel
