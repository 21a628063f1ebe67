#include "engine/model/TextManipulatorHelper.h"

#include "engine/model/InputPosition.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimplePieceTable.h"
#include "platform/ScopeClose.h"

namespace zendrel {

std::vector<String> TdxTextManipulatorHelper::GetPlainTextLines(StringView AText) {
  std::vector<String> lines;
  String line;
  for (size_t i = 0; i < AText.size(); ++i) {
    const Char c = AText[i];
    if (c == u'\r' || c == u'\n') {
      lines.push_back(std::move(line));
      line.clear();
      const Char pair = c == u'\r' ? u'\n' : u'\r';
      if (i + 1 < AText.size() && AText[i + 1] == pair)
        ++i;
      continue;
    }
    line.push_back(c == u'\u00A0' ? u' ' : c);
  }
  if (!line.empty() || lines.empty())
    lines.push_back(std::move(line));
  return lines;
}

void TdxTextManipulatorHelper::SetText(TdxSimplePieceTable* APieceTable, const String& AText) {
  String text = AText;
  for (Char& c : text)
    if (c == u'\u001D')
      c = u'\r';
  SetTextLines(APieceTable, GetPlainTextLines(text));
}

void TdxTextManipulatorHelper::SetTextLines(TdxSimplePieceTable* APieceTable,
                                            const std::vector<String>& ALines) {
  if (ALines.empty())
    return;
  TdxSimpleDocumentModel* model = APieceTable->DocumentModel();
  model->BeginUpdate();
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  TdxInputPosition position(APieceTable);
  position.SetLogPosition(0);
  position.SetParagraphIndex(0);
  for (size_t i = 0; i + 1 < ALines.size(); ++i) {
    if (!ALines[i].empty())
      APieceTable->InsertTextCore(position, ALines[i], false);
    APieceTable->InsertParagraphCore(position);
  }
  if (!ALines.back().empty())
    APieceTable->InsertTextCore(position, ALines.back(), false);
}

} // namespace zendrel
