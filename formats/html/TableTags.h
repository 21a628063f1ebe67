// The table tags of the HTML reader. Here: what the CSS border handlers ask
// of the cell tag.
#pragma once

#include "formats/html/TagBase.h"

namespace zendrel {

class TdxTableTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  bool IsBlock() const override { return true; }
};

class TdxTrTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  bool IsBlock() const override { return true; }
};

class TdxTdTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  // Sets the side's width when AValue reads as a border width.
  static bool ImportBorderWidth(TdxDocumentModelUnitConverter* AUnitConverter, StringView AValue,
                                TdxHtmlBorderProperty& ABorder);
  // Sets the side's colour when AValue reads as a colour.
  static bool ImportBorderColor(TdxDocumentModelUnitConverter* AUnitConverter, StringView AValue,
                                TdxHtmlBorderProperty& ABorder);
};

class TdxThTag : public TdxTdTag {
public:
  using TdxTdTag::TdxTdTag;
};

} // namespace zendrel
