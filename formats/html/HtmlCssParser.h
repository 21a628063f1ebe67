// The HTML reader's CSS: the property table (which CSS properties the
// reader knows and what each writes into the property bundle) and the
// named colours its handlers read.
#pragma once

#include "formats/css/CssParser.h"

namespace zendrel {

class TdxCssParser : public TdxCustomCssParser {
public:
  using TdxCustomCssParser::TdxCustomCssParser;

  // The 148 CSS colour names (any case), else the engine's colour forms;
  // 0, the empty colour, when the text is neither.
  static TdxAlphaColor GetColor(StringView AText);

protected:
  const TdxCssKeywordTranslatorTable& GetCssKeywordTable() const override;
};

} // namespace zendrel
