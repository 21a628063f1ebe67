// The symbol dialog's grid of the characters a font has, one UTF-16 code
// unit each: a code above 0xFFFF or a surrogate is never one of them, since
// it would be inserted cut into another character.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QtWidgets/QTableWidget>

#include "platform/core/Types.h"

namespace zendrel {

class TdxSymbolListBox : public QTableWidget {
public:
  explicit TdxSymbolListBox(QWidget* AParent = nullptr);

  const String& FontName() const { return FFontName; }
  // Fills the grid with the font's characters; the selected character stays
  // selected where the font has it. A font that is not installed shows those
  // of the installed font that stands in for it.
  void SetFontName(const String& AName);
  // The character chosen last, also while the font lacks it.
  Char SelectedChar() const { return FSelectedChar; }
  // Selects the character's cell where the grid has it.
  void SetSelectedChar(Char AValue);
  int32_t SelectedCharCode() const { return FSelectedChar; }
  // Whether the decimal code is one of the grid's characters.
  bool IsCodeChar(int64_t ACode) const;
  const std::vector<Char>& Characters() const { return FCharacters; }

  // A cell chosen by the user.
  std::function<void()> OnSymbolChanged;
  std::function<void()> OnDoubleClick;

private:
  void SelectCell(Char AValue);

  String FFontName;
  Char FSelectedChar = u' ';
  std::vector<Char> FCharacters;
  bool FSelecting = false;
};

} // namespace zendrel
