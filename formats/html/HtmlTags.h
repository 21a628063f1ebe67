// The tag classes of the HTML reader, one per tag: what each tag sets for
// the text inside it and what it adds to the document. The reader's tag
// table (HtmlTagTable.def) says which class a tag id makes.
#pragma once

#include <cstdint>

#include "formats/html/TagBase.h"

namespace zendrel {

// A tag whose content never arrives (head, title, script and the like).
class TdxIgnoredTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
  bool ContentHidden(bool) const override { return true; }
};

// Its text arrives, as a browser without frames shows it; in a frame set,
// whose own content never arrives, it is the page's only text.
class TdxNoFramesTag final : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
  bool ContentHidden(bool AParentHidden) const override { return !FInFrameSet && AParentHidden; }

private:
  bool FInFrameSet = false;
};

// A tag that holds nothing and is never closed.
class TdxVoidTagBase : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  bool CanAppendToTagStack() const override { return false; }
};

// A tag that ends the paragraph before it and after it.
class TdxBlockTagBase : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  bool IsBlock() const override { return true; }
};

// Document level.
class TdxHtmlTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  TBackgroundTarget BackgroundTarget() const override { return TBackgroundTarget::None; }
  // Relative sizes in rem are of the latest root-sizing tag.
  void StateReady(TdxHtmlFormattingState& AState) override;
};

class TdxBodyTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  TBackgroundTarget BackgroundTarget() const override { return TBackgroundTarget::None; }
  // bgcolor colours the page, text the text.
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
  // The body's own margins are the page's web margins, not its
  // paragraphs' indents.
  void StateReady(TdxHtmlFormattingState& AState) override;
  void EmptyTagProcess() override;
};

// A linked style sheet of type text/css for the screen ("screen", "all" or
// no media), read through the document's URI services; its rules join the
// document's.
class TdxLinkTag : public TdxVoidTagBase {
public:
  using TdxVoidTagBase::TdxVoidTagBase;
  void FunctionalTagProcess() override;
};

// Blocks.
class TdxParagraphTag : public TdxBlockTagBase {
public:
  using TdxBlockTagBase::TdxBlockTagBase;
  // 12 points before and after; align.
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
  // The paragraph a p ends (text before it, as in "Text<p>"), takes the
  // 12 points too where it has no spacing of its own.
  void FunctionalTagProcess() override;
  // An id leaves an empty bookmark of that name.
  void OpenTagProcessCore() override;
  // A paragraph closes the paragraph still open.
  void DeleteOldOpenTag() override;
};

// The Office paragraph (o:p under the Office namespace) marks the end of its
// paragraph's text; it neither splits the paragraph nor formats it.
class TdxOfficeParagraphTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
};

class TdxHeadingTag : public TdxBlockTagBase {
public:
  // ALevel 1 to 6: HTML font size 7 - ALevel, outline level ALevel.
  TdxHeadingTag(TdxHtmlImporter* AImporter, int32_t ALevel)
      : TdxBlockTagBase(AImporter), FLevel(ALevel) {}
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
  void OpenTagProcessCore() override;

private:
  int32_t FLevel;
};

// align; "justify" takes the alignment a center or an aligned heading
// around it gives (left without one).
class TdxDivisionTag : public TdxBlockTagBase {
public:
  using TdxBlockTagBase::TdxBlockTagBase;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
};

class TdxCenterTag : public TdxBlockTagBase {
public:
  using TdxBlockTagBase::TdxBlockTagBase;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
};

// Spaces and line ends kept, in Courier New (10 pt unless the text has a
// size already), with the document's default paragraph formatting and tab
// stops every 916 twips.
class TdxPreformattedTag : public TdxBlockTagBase {
public:
  using TdxBlockTagBase::TdxBlockTagBase;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
};

// 600 twips more on both sides.
class TdxBlockquoteTag : public TdxBlockTagBase {
public:
  using TdxBlockTagBase::TdxBlockTagBase;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
};

class TdxLineBreakTag : public TdxVoidTagBase {
public:
  using TdxVoidTagBase::TdxVoidTagBase;
  void FunctionalTagProcess() override;
  // A close of a line break breaks the line too.
  void UnmatchedCloseProcess() override;
};

// Inline formatting.
class TdxBoldTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
};

class TdxItalicTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
};

class TdxUnderlineTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
};

class TdxStrikeoutTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
};

class TdxSuperScriptTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
};

class TdxSubScriptTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
};

// Courier New 10 pt.
class TdxCodeTag : public TdxHtmlTag {
public:
  using TdxHtmlTag::TdxHtmlTag;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
};

// Text in Courier New at the surrounding size, as a browser shows
// teletype, keyboard and sample text.
class TdxMonospaceTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
};

// Form controls: their text keeps the formatting around them, whatever
// their attributes and style rules say.
class TdxCustomFormTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  void ApplyCssProperties(TdxHtmlFormattingState& AState) override;
};

// One step of the document's HTML size scale up.
class TdxBigTag : public TdxHtmlTag {
public:
  using TdxHtmlTag::TdxHtmlTag;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
};

class TdxSmallTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
};

// size (1 to 7, or +N and -N steps of the document's scale), face (the
// first named font), color.
class TdxFontTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;

protected:
  // What the attributes set: a size of 0, an empty name and colour 0 set
  // nothing. Reading a relative size steps the document's scale.
  struct TFontValues {
    int32_t DoubleFontSize = 0;
    int32_t HtmlFontSize = 3;
    String FontName;
    TdxAlphaColor ForeColor = 0;
  };
  TFontValues ReadFontValues();
  static void ApplyFontValues(const TFontValues& AValues, TdxHtmlFormattingState& AState);
};

// The font of the text after it, to the end of the page (it has no end
// tag): inside the open tags and after them.
class TdxBaseFontTag final : public TdxFontTag {
public:
  using TdxFontTag::TdxFontTag;
  bool CanAppendToTagStack() const override { return false; }
  void FunctionalTagProcess() override;
};

// Quotation marks around the content.
class TdxQTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  void OpenTagProcessCore() override;
  void BeforeDeleteTagFromStack(int32_t AIndexOfDeletedTag) override;
};

// Tags that only name their class: their behaviour is their parent's.
#define ZENDREL_HTML_TAG_CLASS(AClass, AParent)                                                    \
  class AClass final : public AParent {                                                            \
  public:                                                                                          \
    using AParent::AParent;                                                                        \
  };
ZENDREL_HTML_TAG_CLASS(TdxHeadTag, TdxIgnoredTag)
ZENDREL_HTML_TAG_CLASS(TdxTitleTag, TdxIgnoredTag)
ZENDREL_HTML_TAG_CLASS(TdxScriptTag, TdxIgnoredTag)
ZENDREL_HTML_TAG_CLASS(TdxIframeTag, TdxIgnoredTag)
ZENDREL_HTML_TAG_CLASS(TdxFrameSetTag, TdxIgnoredTag)
ZENDREL_HTML_TAG_CLASS(TdxStrongTag, TdxBoldTag)
ZENDREL_HTML_TAG_CLASS(TdxEmphasizedTag, TdxItalicTag)
ZENDREL_HTML_TAG_CLASS(TdxCiteTag, TdxItalicTag)
ZENDREL_HTML_TAG_CLASS(TdxDfnTag, TdxItalicTag)
ZENDREL_HTML_TAG_CLASS(TdxVarTag, TdxItalicTag)
ZENDREL_HTML_TAG_CLASS(TdxInsTag, TdxUnderlineTag)
ZENDREL_HTML_TAG_CLASS(TdxDelTag, TdxStrikeoutTag)
ZENDREL_HTML_TAG_CLASS(TdxTtTag, TdxMonospaceTag)
ZENDREL_HTML_TAG_CLASS(TdxKbdTag, TdxMonospaceTag)
ZENDREL_HTML_TAG_CLASS(TdxSampTag, TdxMonospaceTag)
ZENDREL_HTML_TAG_CLASS(TdxXmpTag, TdxPreformattedTag)
ZENDREL_HTML_TAG_CLASS(TdxSpanTag, TdxTagBase)
ZENDREL_HTML_TAG_CLASS(TdxAbberTag, TdxTagBase)
ZENDREL_HTML_TAG_CLASS(TdxAcronymTag, TdxTagBase)
ZENDREL_HTML_TAG_CLASS(TdxBdoTag, TdxTagBase)
ZENDREL_HTML_TAG_CLASS(TdxNobrTag, TdxTagBase)
ZENDREL_HTML_TAG_CLASS(TdxMapTag, TdxTagBase)
ZENDREL_HTML_TAG_CLASS(TdxNoScriptTag, TdxTagBase)
// Their text arrives: a browser shows it where the object, the frames or
// the embedded content cannot be shown.
ZENDREL_HTML_TAG_CLASS(TdxObjectTag, TdxTagBase)
ZENDREL_HTML_TAG_CLASS(TdxNoembedTag, TdxTagBase)
ZENDREL_HTML_TAG_CLASS(TdxButtonTag, TdxCustomFormTag)
ZENDREL_HTML_TAG_CLASS(TdxLabelTag, TdxCustomFormTag)
ZENDREL_HTML_TAG_CLASS(TdxLegendTag, TdxCustomFormTag)
ZENDREL_HTML_TAG_CLASS(TdxTextAreaTag, TdxCustomFormTag)
ZENDREL_HTML_TAG_CLASS(TdxOptGroupTag, TdxCustomFormTag)
ZENDREL_HTML_TAG_CLASS(TdxOptionTag, TdxCustomFormTag)
ZENDREL_HTML_TAG_CLASS(TdxFieldsetTag, TdxCustomFormTag)
// A definition list's term and definition are blocks of their own, as a
// browser shows them: run together they made one word of two.
ZENDREL_HTML_TAG_CLASS(TdxDlTag, TdxBlockTagBase)
ZENDREL_HTML_TAG_CLASS(TdxDtTag, TdxBlockTagBase)
ZENDREL_HTML_TAG_CLASS(TdxDdTag, TdxBlockTagBase)
ZENDREL_HTML_TAG_CLASS(TdxHrTag, TdxVoidTagBase)
ZENDREL_HTML_TAG_CLASS(TdxMetaTag, TdxVoidTagBase)
ZENDREL_HTML_TAG_CLASS(TdxAreaTag, TdxVoidTagBase)
ZENDREL_HTML_TAG_CLASS(TdxParamTag, TdxVoidTagBase)
ZENDREL_HTML_TAG_CLASS(TdxWbrTag, TdxVoidTagBase)
ZENDREL_HTML_TAG_CLASS(TdxEmbedTag, TdxVoidTagBase)
ZENDREL_HTML_TAG_CLASS(TdxBgsoundTag, TdxVoidTagBase)
ZENDREL_HTML_TAG_CLASS(TdxFrameTag, TdxVoidTagBase)
#undef ZENDREL_HTML_TAG_CLASS

// A form, as a browser shows it, is a block of its own; its text keeps the
// formatting around it as every form control's does.
class TdxFormTag final : public TdxCustomFormTag {
public:
  using TdxCustomFormTag::TdxCustomFormTag;
  bool IsBlock() const override { return true; }
  // A list box left open inside the form ends with it, with what it holds:
  // the text after the form is the page's, not the list's.
  void BeforeDeleteTagFromStack(int32_t AIndexOfDeletedTag) override;
};

// A list box's options are text of the page, but inside a form, where the
// list is a control of the form, they are its values and not text.
class TdxSelectTag final : public TdxCustomFormTag {
public:
  using TdxCustomFormTag::TdxCustomFormTag;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
  bool ContentHidden(bool AParentHidden) const override { return FInForm || AParentHidden; }
  // The options (whose close tags are optional) and whatever else is still
  // open inside the list end with it, as in a browser.
  void BeforeDeleteTagFromStack(int32_t AIndexOfDeletedTag) override;

private:
  bool FInForm = false;
};

// An input holds nothing.
class TdxInputTag final : public TdxCustomFormTag {
public:
  using TdxCustomFormTag::TdxCustomFormTag;
  bool CanAppendToTagStack() const override { return false; }
};

// The address tag is a block of italic text.
class TdxAddressTag final : public TdxItalicTag {
public:
  using TdxItalicTag::TdxItalicTag;
  bool IsBlock() const override { return true; }
};

} // namespace zendrel
