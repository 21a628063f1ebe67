/*
 * Fills a table with the characters a font supports and tracks the chosen one. SetFontName probes
 * the font and stores its characters in ascending order in FCharacters; the cells follow that
 * order row by row, so cell and index convert through ColumnCount and lookups can use binary
 * search. FSelecting is on while the code itself moves the current cell, so those moves neither
 * change FSelectedChar nor call OnSymbolChanged.
 */
#include "dialogs/text/SymbolListBox.h"

#include <algorithm>
#include <memory>

#include <QtWidgets/QHeaderView>

#include "dialogs/framework/DialogEditors.h"
#include "platform/drawing/FontBackend.h"
#include "platform/drawing/FontCache.h"

namespace zendrel {

namespace {

constexpr int ColumnCount = 16;
constexpr int RowHeight = 33;
constexpr int CellWidth = 30;
constexpr double ProbePixelSize = 16;
constexpr int CharacterPointSize = 14;

bool IsSurrogateCode(int64_t ACode) {
  return ACode >= 0xD800 && ACode <= 0xDFFF;
}

// The installed fonts, opened once for every grid.
FontBackend& SymbolFontBackend() {
  static std::unique_ptr<FontBackend> backend = TdxFontCacheManager::CreateBackend();
  return *backend;
}

} // namespace

TdxSymbolListBox::TdxSymbolListBox(QWidget* AParent) : QTableWidget(AParent) {
  setColumnCount(ColumnCount);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setDefaultSectionSize(CellWidth);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(RowHeight);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setMinimumWidth(ColumnCount * CellWidth + 2 * frameWidth() + 20);
  connect(this, &QTableWidget::currentCellChanged, this, [this](int ARow, int AColumn) {
    // A row of -1, sent when no cell is current, wraps to a huge value here and is refused by the
    // tests that follow. So are cells behind the last character: 100 characters fill 7 rows, and
    // row 6, column 5 gives index 101.
    const size_t index = static_cast<size_t>(ARow) * ColumnCount + static_cast<size_t>(AColumn);
    if (FSelecting || ARow < 0 || AColumn < 0 || index >= FCharacters.size())
      return;
    // Stored before the callback, because the dialog reads SelectedChar from within it.
    FSelectedChar = FCharacters[index];
    if (OnSymbolChanged)
      OnSymbolChanged();
  });
  connect(this, &QTableWidget::cellDoubleClicked, this, [this](int ARow, int AColumn) {
    const size_t index = static_cast<size_t>(ARow) * ColumnCount + static_cast<size_t>(AColumn);
    if (index < FCharacters.size() && OnDoubleClick)
      OnDoubleClick();
  });
}

void TdxSymbolListBox::SetFontName(const String& AName) {
  FFontName = AName;
  FCharacters.clear();
  FontBackend& backend = SymbolFontBackend();
  // A font that is not installed shows the characters of the one that draws
  // it in the document: the grid of a page in Calibri was empty.
  const String family = AName.empty() ? String() : backend.MatchFamily(AName, FontDescription());
  // Ascending codes leave FCharacters sorted without a separate sort. The counter is wider than 16
  // bits, as it must step past 0xFFFF to end the loop. With no family or no face the grid stays
  // empty.
  if (!family.empty())
    if (std::unique_ptr<FontFace> face = backend.OpenFace(family, FontStyles(), ProbePixelSize))
      for (char32_t code = 0x20; code <= 0xFFFF; ++code)
        if (!IsSurrogateCode(code) && face->SupportsCharacter(code))
          FCharacters.push_back(static_cast<Char>(code));

  // Resizing the table can move the current cell; unguarded, that could overwrite the character
  // SelectCell is to restore below.
  FSelecting = true;
  clearContents();
  // Rounds up: 33 characters need 3 rows, and none need 0.
  const int rows = static_cast<int>((FCharacters.size() + ColumnCount - 1) / ColumnCount);
  setRowCount(rows);
  QFont font(ToQString(family.empty() ? AName : family));
  font.setPointSize(CharacterPointSize);
  for (size_t i = 0; i < FCharacters.size(); ++i) {
    auto* item = new QTableWidgetItem(QString(QChar(FCharacters[i])));
    item->setTextAlignment(Qt::AlignCenter);
    item->setFont(font);
    setItem(static_cast<int>(i / ColumnCount), static_cast<int>(i % ColumnCount), item);
  }
  FSelecting = false;
  SelectCell(FSelectedChar);
}

bool TdxSymbolListBox::IsCodeChar(int64_t ACode) const {
  // Tested before the cast, which would otherwise turn 65601 into 65 and take it for A.
  if (ACode <= 0 || ACode > 0xFFFF || IsSurrogateCode(ACode))
    return false;
  return std::binary_search(FCharacters.begin(), FCharacters.end(), static_cast<Char>(ACode));
}

void TdxSymbolListBox::SetSelectedChar(Char AValue) {
  FSelectedChar = AValue;
  SelectCell(AValue);
}

// Leaves no cell current when the grid lacks the character. FSelecting is set to false at the end,
// not restored, so a caller cannot keep it on across this call.
void TdxSymbolListBox::SelectCell(Char AValue) {
  FSelecting = true;
  auto found = std::lower_bound(FCharacters.begin(), FCharacters.end(), AValue);
  if (found != FCharacters.end() && *found == AValue) {
    const int index = static_cast<int>(found - FCharacters.begin());
    setCurrentCell(index / ColumnCount, index % ColumnCount);
    scrollToItem(currentItem());
  } else
    setCurrentCell(-1, -1);
  FSelecting = false;
}

} // namespace zendrel
