// The anchor and base tags of the HTML reader: an anchor with an address is
// a hyperlink field, one with a name or an id a bookmark; the base tag sets
// the address relative links and pictures resolve against.
#pragma once

#include <memory>

#include "formats/html/TagBase.h"

namespace zendrel {

class TdxHyperlinkInfo;

class TdxAnchorTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  // The "Hyperlink" character style under the CSS of an anchor with an
  // address.
  void ApplyCssProperties(TdxHtmlFormattingState& AState) override;
  // Ends an open hyperlink, starts the bookmark and the hyperlink.
  void OpenTagProcessCore() override;
  // Ends the hyperlink and the innermost bookmark.
  void BeforeDeleteTagFromStack(int32_t AIndexOfDeletedTag) override;
  // An empty element with an id is an empty bookmark at the end; a name
  // alone makes nothing.
  void EmptyTagProcess() override;
  std::unique_ptr<TdxHyperlinkInfo> CreateHyperlinkInfo() const;

private:
  // The href split at its first "#": the address before it (normalised),
  // the bookmark after it.
  void ReadAddress();

  String FAnchorName;
  String FTooltip;
  String FTarget;
  String FBookmark;
  String FNavigateUri;
  bool FHasHrefKeyword = false;
};

class TdxBaseTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  bool CanAppendToTagStack() const override { return false; }
  // A non-empty href becomes the document's base address.
  void FunctionalTagProcess() override;
};

} // namespace zendrel
