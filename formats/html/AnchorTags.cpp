#include "formats/html/AnchorTags.h"

#include "engine/fields/HyperlinkInfo.h"
#include "engine/fields/HyperlinkUri.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/SafeDocumentModelEditor.h"
#include "formats/html/HtmlImporter.h"
#include "formats/html/HtmlNames.h"

namespace zendrel {

void TdxAnchorTag::ReadAddress() {
  FAnchorName.clear();
  FTooltip.clear();
  FTarget.clear();
  FBookmark.clear();
  FNavigateUri.clear();
  FHasHrefKeyword = false;
  if (const TdxAttribute* name = FindAttribute(u"NAME"))
    FAnchorName = TdxHtmlImporter::DecodeAttributeValue(name->Value);
  if (const TdxAttribute* title = FindAttribute(u"TITLE"))
    FTooltip = TdxHtmlImporter::DecodeAttributeValue(title->Value);
  if (const TdxAttribute* target = FindAttribute(u"TARGET"))
    FTarget = TdxHtmlImporter::DecodeAttributeValue(target->Value);
  const TdxAttribute* href = FindAttribute(u"HREF");
  if (!href || href->Value.empty())
    return;
  FHasHrefKeyword = true;
  // The writer escapes "&" and quotes in an address; a browser reads them back.
  String value = TdxHtmlImporter::DecodeAttributeValue(href->Value);
  // A quote cannot stand in the field's quoted address; a browser sends it
  // as %22 too.
  for (size_t quote = value.find(u'"'); quote != String::npos; quote = value.find(u'"', quote))
    value.replace(quote, 1, u"%22");
  const size_t hash = value.find(u'#');
  if (hash != 0)
    FNavigateUri = NormalizeHyperlinkUri(value.substr(0, hash));
  if (hash != String::npos) {
    const size_t bookmark = value.find_first_not_of(u'#', hash);
    if (bookmark != String::npos)
      FBookmark = value.substr(bookmark);
    else if (hash == 0)
      FBookmark = TopOfDocumentAnchor;
  }
}

void TdxAnchorTag::ApplyCssProperties(TdxHtmlFormattingState& AState) {
  ReadAddress();
  if (FHasHrefKeyword && ImportAllowsHyperlinks(DocumentModel())) {
    const int32_t style = DocumentModel()->CharacterStyles()->GetStyleIndexByName(
        TdxCharacterStyleCollection::HyperlinkStyleName);
    if (style >= 0) {
      AState.CharacterStyle = style;
      // The style's colour and underline show through unless the CSS sets
      // its own.
      AState.ForeColor = 0;
      AState.Underline = false;
      AState.NoUnderline = false;
    }
  }
  TdxTagBase::ApplyCssProperties(AState);
}

std::unique_ptr<TdxHyperlinkInfo> TdxAnchorTag::CreateHyperlinkInfo() const {
  auto info = std::make_unique<TdxHyperlinkInfo>();
  info->SetAnchor(FBookmark);
  info->SetNavigateUri(FNavigateUri);
  info->SetTarget(FTarget);
  info->SetToolTip(FTooltip);
  return info;
}

void TdxAnchorTag::OpenTagProcessCore() {
  TdxHtmlImporter* importer = Importer();
  if (FAnchorName.empty())
    FAnchorName = Id();
  importer->ProcessHyperlinkEnd();
  if (importer->Current().Hidden)
    return;
  if (!FAnchorName.empty())
    importer->ProcessBookmarkStart(FAnchorName);
  if ((!FNavigateUri.empty() || !FBookmark.empty()) && ImportAllowsHyperlinks(DocumentModel()))
    importer->ProcessHyperlinkStart(CreateHyperlinkInfo());
}

void TdxAnchorTag::BeforeDeleteTagFromStack(int32_t AIndex) {
  TdxHtmlImporter* importer = Importer();
  const auto& stack = importer->TagsStack();
  const TdxHtmlFormattingState* outside = nullptr;
  if (AIndex == 0)
    outside = &importer->RootState();
  else if (AIndex > 0 && static_cast<size_t>(AIndex) <= stack.size())
    outside = &stack[static_cast<size_t>(AIndex) - 1].State;
  importer->ProcessHyperlinkEnd(outside);
  Importer()->ProcessBookmarkEnd();
}

void TdxAnchorTag::EmptyTagProcess() {
  if (!Id().empty() && !Importer()->Current().Hidden)
    Importer()->AddBookmark(Id(), false);
}

void TdxBaseTag::FunctionalTagProcess() {
  if (const TdxAttribute* href = FindAttribute(u"HREF"); href && !href->Value.empty())
    Importer()->SetBaseUri(TdxHtmlImporter::DecodeAttributeValue(href->Value));
}

} // namespace zendrel
