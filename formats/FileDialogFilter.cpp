/*
 * Builds the filter text of the file dialogs from descriptions and extension lists. The predefined
 * filters are function-local statics, created on first use and handed out by const reference; code
 * that needs an object of its own clones them. A collection joins its filters into one string and
 * either owns all of its items or none, as decided when it is created.
 */
#include "formats/FileDialogFilter.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// A shared filter whose description is a message text, read when the
// filter is first used; afterwards the filter is only read.
class TdxMessageFileDialogFilter : public TdxFileDialogFilter {
public:
  // A null message gives an empty description, which the Empty filter uses.
  TdxMessageFileDialogFilter(const ResourceString* AMessage,
                             std::initializer_list<String> AExtensions)
      : TdxFileDialogFilter(AMessage ? GetResString(*AMessage) : String(), AExtensions) {}
};

const TdxFileDialogFilter& Shared(const TdxMessageFileDialogFilter& AFilter) {
  return AFilter;
}

} // namespace

// The list gets exactly one entry, even for an empty AExtension, so such a filter does not count
// as one without extensions.
TdxFileDialogFilter::TdxFileDialogFilter(const String& ADescription, const String& AExtension)
    : FDescription(ADescription), FExtensions{AExtension} {}

TdxFileDialogFilter::TdxFileDialogFilter(const String& ADescription,
                                         std::initializer_list<String> AExtensions)
    : FDescription(ADescription), FExtensions(AExtensions) {}

TdxFileDialogFilter::TdxFileDialogFilter(const String& ADescription,
                                         const std::vector<String>& AExtensions)
    : FDescription(ADescription), FExtensions(AExtensions) {}

std::unique_ptr<TdxFileDialogFilter>
TdxFileDialogFilter::Clone(const TdxFileDialogFilter* AFilter) {
  // Null gives null. The copy is a plain filter with its own description text and extensions,
  // independent of the shared original.
  if (!AFilter)
    return nullptr;
  return std::make_unique<TdxFileDialogFilter>(AFilter->Description(), AFilter->Extensions());
}

void TdxFileDialogFilter::AddExtension(const String& AExtension) {
  // Duplicates are found without regard to case: adding "RTF" to a filter with "rtf" changes
  // nothing. A new extension keeps the case it was given.
  if (!ContainsExtension(AExtension))
    FExtensions.push_back(AExtension);
}

bool TdxFileDialogFilter::ContainsExtension(StringView AExtension) const {
  // Both sides are lowered for the comparison. The extension is expected without a dot, as the
  // lists store it: "docx", not ".docx".
  const String key = LowerCase(AExtension);
  return std::any_of(FExtensions.begin(), FExtensions.end(),
                     [&](const String& AItem) { return LowerCase(AItem) == key; });
}

void TdxFileDialogFilter::AppendExtension(String& ABuilder, const String& AExtension) const {
  ABuilder += u"*.";
  ABuilder += AExtension;
}

void TdxFileDialogFilter::AppendExtensions(String& ABuilder) const {
  for (size_t i = 0; i < FExtensions.size(); ++i) {
    if (i > 0)
      ABuilder += u"; ";
    AppendExtension(ABuilder, FExtensions[i]);
  }
}

String TdxFileDialogFilter::BuildText() const {
  // The pattern list appears twice, once for the user to read and once for the dialog to match.
  // The description "Web" with htm and html gives "Web (*.htm; *.html)|*.htm; *.html".
  String result = FDescription + u" (";
  AppendExtensions(result);
  result += u")|";
  AppendExtensions(result);
  return result;
}

String TdxFileDialogFilter::ToString() const {
  // A filter without extensions would yield an empty pattern, so the text of AllFiles stands in
  // for it and its own description is not used. Calling BuildText there, not ToString, rules out
  // recursion.
  return FExtensions.empty() ? AllFiles().BuildText() : BuildText();
}

const TdxFileDialogFilter& TdxFileDialogFilter::AllFiles() {
  // Initialization of a local static runs once, even with several threads. The message text is
  // therefore fixed at the first call, and a later change of the message does not reach the
  // filter. The other predefined filters work the same way.
  static const TdxMessageFileDialogFilter filter(&sdxRichEditFileFilterDescription_AllFiles,
                                                 {u"*"});
  return Shared(filter);
}

const TdxFileDialogFilter& TdxFileDialogFilter::Empty() {
  // With no extensions, this filter keeps an exporter out of the save dialog's list, while its
  // ToString still gives the text of AllFiles.
  static const TdxMessageFileDialogFilter filter(nullptr, {});
  return filter;
}

const TdxFileDialogFilter& TdxFileDialogFilter::RtfFiles() {
  static const TdxMessageFileDialogFilter filter(&sdxRichEditFileFilterDescription_RtfFiles,
                                                 {u"rtf"});
  return Shared(filter);
}

const TdxFileDialogFilter& TdxFileDialogFilter::DocxFiles() {
  static const TdxMessageFileDialogFilter filter(&sdxRichEditFileFilterDescription_OpenXmlFiles,
                                                 {u"docx"});
  return Shared(filter);
}

const TdxFileDialogFilter& TdxFileDialogFilter::HtmlFiles() {
  // "htm" comes first and so becomes the default extension in the save dialog; swapping the two
  // would change the names of saved files.
  static const TdxMessageFileDialogFilter filter(&sdxRichEditFileFilterDescription_HtmlFiles,
                                                 {u"htm", u"html"});
  return Shared(filter);
}

const TdxFileDialogFilter& TdxFileDialogFilter::DocFiles() {
  static const TdxMessageFileDialogFilter filter(&sdxRichEditFileFilterDescription_DocFiles,
                                                 {u"doc"});
  return Shared(filter);
}

const TdxFileDialogFilter& TdxFileDialogFilter::TextFiles() {
  static const TdxMessageFileDialogFilter filter(&sdxRichEditFileFilterDescription_TextFiles,
                                                 {u"txt"});
  return Shared(filter);
}

const TdxFileDialogFilter& TdxFileDialogFilter::BitmapFiles() {
  // Either extension matches in ContainsExtension, but only the first serves as a default.
  static const TdxMessageFileDialogFilter filter(&sdxRichEditFileFilterDescription_BitmapFiles,
                                                 {u"bmp", u"dib"});
  return Shared(filter);
}

const TdxFileDialogFilter& TdxFileDialogFilter::JpegFiles() {
  static const TdxMessageFileDialogFilter filter(&sdxRichEditFileFilterDescription_JPEGFiles,
                                                 {u"jpg", u"jpeg"});
  return Shared(filter);
}

const TdxFileDialogFilter& TdxFileDialogFilter::PngFiles() {
  static const TdxMessageFileDialogFilter filter(&sdxRichEditFileFilterDescription_PNGFiles,
                                                 {u"png"});
  return Shared(filter);
}

const TdxFileDialogFilter& TdxFileDialogFilter::GifFiles() {
  static const TdxMessageFileDialogFilter filter(&sdxRichEditFileFilterDescription_GifFiles,
                                                 {u"gif"});
  return Shared(filter);
}

const TdxFileDialogFilter& TdxFileDialogFilter::TiffFiles() {
  static const TdxMessageFileDialogFilter filter(&sdxRichEditFileFilterDescription_TiffFiles,
                                                 {u"tif", u"tiff"});
  return Shared(filter);
}

const TdxFileDialogFilter& TdxFileDialogFilter::EmfFiles() {
  static const TdxMessageFileDialogFilter filter(&sdxRichEditFileFilterDescription_EmfFiles,
                                                 {u"emf"});
  return Shared(filter);
}

const TdxFileDialogFilter& TdxFileDialogFilter::WmfFiles() {
  static const TdxMessageFileDialogFilter filter(&sdxRichEditFileFilterDescription_WmfFiles,
                                                 {u"wmf"});
  return Shared(filter);
}

TdxFileDialogFilterCollection::~TdxFileDialogFilterCollection() {
  // Only an owning collection deletes its items; a non-owning one may hold the shared static
  // filters, which must not be deleted.
  if (FOwnsObjects)
    for (const TdxFileDialogFilter* filter : FItems)
      delete filter;
}

const TdxFileDialogFilter*
TdxFileDialogFilterCollection::Add(std::unique_ptr<TdxFileDialogFilter> AFilter) {
  // An owning collection takes only unique_ptr items and a non-owning one only plain pointers.
  // Mixing them would either leak a filter or delete a shared one, so the wrong overload raises an
  // error.
  if (!FOwnsObjects)
    RaiseInternalError();
  FItems.push_back(AFilter.release());
  // The returned pointer stays owned by the collection and is valid as long as the collection
  // lives.
  return FItems.back();
}

void TdxFileDialogFilterCollection::Add(const TdxFileDialogFilter* AFilter) {
  if (FOwnsObjects)
    RaiseInternalError();
  // The filter is not copied, so it must outlive the collection.
  FItems.push_back(AFilter);
}

String TdxFileDialogFilterCollection::CreateFilterString() const {
  String result;
  for (size_t i = 0; i < FItems.size(); ++i) {
    // The separator goes only between filters: rtf and txt filters named A and B give "A
    // (*.rtf)|*.rtf|B (*.txt)|*.txt". The item at index i is thus the dialog's filter i + 1. An
    // empty collection gives an empty string.
    if (i > 0)
      result += u"|";
    result += FItems[i]->ToString();
  }
  return result;
}

} // namespace zendrel
