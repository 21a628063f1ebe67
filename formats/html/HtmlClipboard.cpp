#include "formats/html/HtmlClipboard.h"

#include <algorithm>
#include <map>

#include "engine/model/DocumentImporterFactory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/ImportOptions.h"
#include "formats/html/HtmlNames.h"
#include "platform/core/Construct.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"
#include "platform/text/Encoding.h"

namespace zendrel {

namespace {

// The UTF-16 units the UTF-8 bytes decode to, counted without decoding: a
// cut or broken sequence cannot make the count fail.
int32_t Utf16Length(const uint8_t* ABytes, size_t ACount) {
  int64_t units = 0;
  for (size_t i = 0; i < ACount; ++i) {
    const uint8_t byte = ABytes[i];
    if ((byte & 0xC0) != 0x80)
      units += byte >= 0xF0 ? 2 : 1;
  }
  return static_cast<int32_t>(std::min<int64_t>(units, INT32_MAX));
}

String DecodeUtf8(const uint8_t* ABytes, size_t ACount) {
  try {
    return TextEncoding::UTF8().GetString(ABytes, ACount);
  } catch (const Exception&) {
    // Bytes that are no UTF-8 read one to one in the Western code page.
    return TextEncoding::GetEncoding(CodePageWindows1252).GetString(ABytes, ACount);
  }
}

// A decimal offset, -1 when the value is none.
int64_t ReadOffset(const std::string& AValue) {
  size_t i = 0;
  while (i < AValue.size() && AValue[i] == ' ')
    ++i;
  int64_t value = 0;
  const size_t first = i;
  for (; i < AValue.size() && AValue[i] >= '0' && AValue[i] <= '9'; ++i)
    value = std::min<int64_t>(value * 10 + (AValue[i] - '0'), INT32_MAX);
  while (i < AValue.size() && (AValue[i] == ' ' || AValue[i] == '\r'))
    ++i;
  return i == first || i != AValue.size() ? -1 : value;
}

String RemoveMarks(StringView AText) {
  String result(AText);
  for (const StringView mark : {StringView(StartFragmentMark), StringView(EndFragmentMark)})
    for (size_t at = result.find(mark); at != String::npos; at = result.find(mark, at))
      result.erase(at, mark.size());
  return result;
}

size_t FindAsciiNoCase(const String& AText, StringView AWanted, size_t AFrom = 0) {
  const String lower = AsciiLowerCase(AText);
  return lower.find(AWanted, AFrom);
}

} // namespace

TdxHtmlClipboardData::TdxHtmlClipboardData(const std::vector<uint8_t>& AContent) {
  if (AContent.empty())
    return;
  // The header: "Key:Value" lines up to the first one without a colon.
  std::map<std::string, std::string> header;
  size_t line = 0;
  while (line < AContent.size()) {
    size_t end = line;
    while (end < AContent.size() && AContent[end] != '\n')
      ++end;
    std::string text(AContent.begin() + static_cast<std::ptrdiff_t>(line),
                     AContent.begin() + static_cast<std::ptrdiff_t>(end));
    if (!text.empty() && text.back() == '\r')
      text.pop_back();
    line = end + 1;
    if (text.empty())
      continue;
    const size_t colon = text.find(':');
    if (colon == std::string::npos || text[0] == '<')
      break;
    header[text.substr(0, colon)] = text.substr(colon + 1);
  }
  const auto offset = [&](const char* AKey) {
    const auto found = header.find(AKey);
    return found == header.end() ? int64_t(-1) : ReadOffset(found->second);
  };
  int64_t start = offset("StartHTML");
  int64_t fragment = offset("StartFragment");
  if (!header.contains("StartHTML") && !header.contains("StartFragment")) {
    ReadBareHtml(AContent);
    return;
  }
  const int64_t length = static_cast<int64_t>(AContent.size());
  int64_t fragmentEnd = offset("EndFragment");
  if (fragment < 0)
    fragment = start;
  if (fragmentEnd < 0)
    fragmentEnd = length;
  if (start < 0)
    start = fragment;
  if (start < 0)
    return;
  // Offsets in order and within the data, whatever the header says.
  start = std::min(start, length);
  fragment = std::clamp(fragment, start, length);
  fragmentEnd = std::clamp(fragmentEnd, fragment, length);
  const uint8_t* html = AContent.data() + start;
  FHtmlContent = DecodeUtf8(html, static_cast<size_t>(length - start));
  FStartFragment = Utf16Length(html, static_cast<size_t>(fragment - start));
  FEndFragment = Utf16Length(html, static_cast<size_t>(fragmentEnd - start));
  if (const auto source = header.find("SourceURL"); source != header.end())
    FSourceUri =
        DecodeUtf8(reinterpret_cast<const uint8_t*>(source->second.data()), source->second.size());
  FStartFragment = std::min<int32_t>(FStartFragment, static_cast<int32_t>(FHtmlContent.size()));
  FEndFragment =
      std::clamp<int32_t>(FEndFragment, FStartFragment, static_cast<int32_t>(FHtmlContent.size()));
}

void TdxHtmlClipboardData::ReadBareHtml(const std::vector<uint8_t>& AContent) {
  const bool littleMark = AContent.size() >= 2 && AContent[0] == 0xFF && AContent[1] == 0xFE;
  const bool bigMark = AContent.size() >= 2 && AContent[0] == 0xFE && AContent[1] == 0xFF;
  const bool nul =
      std::find(AContent.begin(), AContent.begin() + std::min<size_t>(AContent.size(), 64), 0) !=
      AContent.begin() + std::min<size_t>(AContent.size(), 64);
  if (littleMark || bigMark || nul) {
    // A last odd byte is half a character: it goes.
    const size_t begin = littleMark || bigMark ? 2 : 0;
    const size_t count = (AContent.size() - begin) & ~size_t(1);
    FHtmlContent.reserve(count / 2);
    for (size_t i = begin; i + 1 < begin + count + 1 && i + 1 < AContent.size(); i += 2)
      FHtmlContent += static_cast<Char>(bigMark ? (AContent[i] << 8) | AContent[i + 1]
                                                : AContent[i] | (AContent[i + 1] << 8));
    const size_t zero = FHtmlContent.find(Char(0));
    if (zero != String::npos)
      FHtmlContent.resize(zero);
  } else {
    size_t begin = 0;
    if (AContent.size() >= 3 && AContent[0] == 0xEF && AContent[1] == 0xBB && AContent[2] == 0xBF)
      begin = 3;
    FHtmlContent = DecodeUtf8(AContent.data() + begin, AContent.size() - begin);
  }
  const size_t markStart = FHtmlContent.find(StartFragmentMark);
  if (markStart != String::npos) {
    // The marks in the text are used as they are.
    FStartFragment = static_cast<int32_t>(markStart + StringView(StartFragmentMark).size());
    const size_t markEnd = FHtmlContent.find(EndFragmentMark, FStartFragment);
    FEndFragment = markEnd == String::npos ? static_cast<int32_t>(FHtmlContent.size())
                                           : static_cast<int32_t>(markEnd);
    return;
  }
  // The whole body is the fragment.
  size_t first = 0;
  size_t last = FHtmlContent.size();
  const size_t body = FindAsciiNoCase(FHtmlContent, u"<body");
  if (body != String::npos) {
    const size_t close = FHtmlContent.find(u'>', body);
    first = close == String::npos ? FHtmlContent.size() : close + 1;
    const size_t bodyEnd = FindAsciiNoCase(FHtmlContent, u"</body", first);
    last = bodyEnd == String::npos ? FHtmlContent.size() : bodyEnd;
  }
  FHtmlContent = FHtmlContent.substr(0, first) + StartFragmentMark +
                 FHtmlContent.substr(first, last - first) + EndFragmentMark +
                 FHtmlContent.substr(last);
  FStartFragment = static_cast<int32_t>(first + StringView(StartFragmentMark).size());
  FEndFragment = static_cast<int32_t>(FStartFragment + (last - first));
}

String MarkHtmlFragment(const String& AText, int32_t AStartFragment, int32_t AEndFragment) {
  const StringView text = AText;
  const size_t start =
      static_cast<size_t>(std::clamp<int32_t>(AStartFragment, 0, int32_t(text.size())));
  const size_t end =
      static_cast<size_t>(std::clamp<int32_t>(AEndFragment, int32_t(start), int32_t(text.size())));
  if (!text.substr(0, start).ends_with(StartFragmentMark) ||
      !text.substr(end).starts_with(EndFragmentMark))
    return AText;
  return RemoveMarks(text.substr(0, start)) + StartFragmentMark +
         RemoveMarks(text.substr(start, end - start)) + EndFragmentMark +
         RemoveMarks(text.substr(end));
}

namespace {

std::unique_ptr<TdxHtmlDocumentImporterOptions>
PasteOptions(TdxDocumentModel* ATarget, const String& ASourceUri, bool AIgnoreMetaCharset) {
  std::unique_ptr<TdxHtmlDocumentImporterOptions> options =
      Construct<TdxHtmlDocumentImporterOptions>();
  options->SetSourceUri(ASourceUri);
  options->SetEncoding(CodePageUTF8);
  options->SetIgnoreMetaCharset(AIgnoreMetaCharset);
  options->SetLineBreakSubstitute(ATarget->BehaviorOptions()->PasteLineBreakSubstitution());
  return options;
}

// An HTML reader for AModel from ATarget's importer factory; null without
// a registered reader.
std::unique_ptr<IdxDocumentContentImporter>
CreateImporter(TdxDocumentModel* ATarget, TdxDocumentModel* AModel,
               TdxHtmlDocumentImporterOptions* AOptions) {
  auto* api = dynamic_cast<TdxInternalAPI*>(ATarget->InternalAPI());
  return api ? api->ImporterFactory()->CreateImporter(AModel, TdxRichEditDocumentFormat::Html,
                                                      AOptions)
             : nullptr;
}

// Reads the text's UTF-8 bytes; a reader error passes on.
void ImportHtml(IdxDocumentContentImporter& AImporter, const String& AText) {
  const std::string bytes = ToUtf8(AText);
  MemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  AImporter.ImportFrom(stream);
}

} // namespace

std::unique_ptr<TdxClipboardStringContent> TdxPieceTablePasteHtmlTextCommand::GetPasteContent() {
  return std::make_unique<TdxClipboardStringContent>(String());
}

void TdxPieceTablePasteHtmlTextCommand::PopulateModelFromContent(
    TdxDocumentModel* AModel, TdxClipboardStringContent* AContent, const String&) {
  std::unique_ptr<TdxHtmlDocumentImporterOptions> options =
      PasteOptions(DocumentModel(), String(), true);
  if (std::unique_ptr<IdxDocumentContentImporter> importer =
          CreateImporter(DocumentModel(), AModel, options.get()))
    ImportHtml(*importer, AContent->StringContent());
}

bool TdxPieceTablePasteHtmlClipboardDataCommand::IsDataAvailable() {
  return PasteSource()->ContainsData(ClipboardFormat::Html);
}

std::unique_ptr<TdxClipboardStringContent>
TdxPieceTablePasteHtmlClipboardDataCommand::GetPasteContent() {
  if (!PasteSource()->ContainsData(ClipboardFormat::Html))
    return std::make_unique<TdxClipboardStringContent>(String());
  const TdxHtmlClipboardData data(PasteSource()->GetData(ClipboardFormat::Html));
  return std::make_unique<TdxHtmlClipboardStringContent>(data.SourceUri(), data.HtmlContent(),
                                                         data.StartFragment(), data.EndFragment());
}

void TdxPieceTablePasteHtmlClipboardDataCommand::PopulateModelFromContent(
    TdxDocumentModel* AModel, TdxClipboardStringContent* AContent, const String&) {
  auto* content = dynamic_cast<TdxHtmlClipboardStringContent*>(AContent);
  const String source = content ? content->SourceUri() : String();
  const String html = content ? MarkHtmlFragment(content->StringContent(), content->StartFragment(),
                                                 content->EndFragment())
                              : AContent->StringContent();
  std::unique_ptr<TdxHtmlDocumentImporterOptions> options =
      PasteOptions(DocumentModel(), source, false);
  std::unique_ptr<TdxDocumentModel> scratch = AModel->CreateNew();
  int32_t start = -1;
  int32_t end = -1;
  {
    std::unique_ptr<IdxDocumentContentImporter> importer =
        CreateImporter(DocumentModel(), scratch.get(), options.get());
    if (!importer)
      return;
    importer->RegisterCommentMarksToCollectPositions({u"StartFragment", u"EndFragment"});
    ImportHtml(*importer, html);
    start = importer->GetMarkPosition(u"StartFragment");
    end = importer->GetMarkPosition(u"EndFragment");
  }
  // Without a start mark nothing is known to be the fragment.
  if (start < 0)
    return;
  TdxPieceTable* main = scratch->MainPieceTable();
  if (end < 0)
    end = main->DocumentEndLogPosition();
  if (end <= start)
    return;
  TdxDocumentModelCopyOptions copy(start, end - start);
  copy.SetFormattingCopyOptions(TdxFormattingCopyOptions::UseDestinationStyles);
  std::unique_ptr<TdxDocumentModelCopyCommand> command =
      scratch->CreateDocumentModelCopyCommand(main, AModel, &copy);
  command->Execute();
}

} // namespace zendrel
