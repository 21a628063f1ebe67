#include "engine/model/InternalAPI.h"

#include <vector>

#include "engine/formatting/ParagraphFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextManipulatorHelper.h"
#include "engine/options/ImportOptions.h"
#include "platform/Encoding.h"
#include "platform/ScopeClose.h"
#include "platform/Stream.h"

namespace zendrel {

bool TdxInternalAPI::LoadDocumentPlainTextContent(Stream& AStream,
                                                  TdxPlainTextDocumentImporterOptions* AOptions) {
  TdxDocumentModel* model = DocumentModel();
  try {
    model->RaiseBeforeImport(TdxRichEditDocumentFormat::PlainText, AOptions);
    const int64_t size = AStream.Size();
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    AStream.SetPosition(0);
    AStream.ReadBuffer(bytes.data(), size);
    TextEncoding detected;
    if (AOptions->AutoDetectEncoding() && AOptions->IsDefaultEncoding()) {
      detected = TextEncoding::Detect(bytes.data(), bytes.size(),
                                      TdxDocumentImporterOptions::DefaultAnsiEncoding());
      AOptions->SetActualEncoding(detected);
    }
    TextEncoding encoding = AOptions->ActualEncoding();
    if (encoding.IsEmpty())
      encoding = TextEncoding::Default();
    // The mark only says how many bytes to skip; the text is read in the
    // actual encoding.
    const std::vector<uint8_t> mark =
        detected.IsEmpty() ? TextEncoding::FromPreamble(bytes.data(), bytes.size()).GetPreamble()
                           : detected.GetPreamble();
    size_t skip = 0;
    if (!mark.empty() && bytes.size() >= mark.size() &&
        std::equal(mark.begin(), mark.end(), bytes.begin()))
      skip = mark.size();
    const String text = encoding.GetString(bytes.data() + skip, bytes.size() - skip);
    SetDocumentPlainTextContent(text);
    return true;
  } catch (const std::exception& error) {
    model->RaiseInvalidFormatException(error);
    return false;
  }
}

void TdxInternalAPI::SetDocumentPlainTextContent(const String& AText) {
  TdxDocumentModel* model = DocumentModel();
  TdxParagraphFormattingInfo::SetPlainTextParagraphSettings();
  ScopeClose restoreSettings([] { TdxParagraphFormattingInfo::RestoreDefaultParagraphSettings(); });
  model->SwitchToEmptyHistory(true);
  ScopeClose normalHistory([model] {
    model->SwitchToNormalHistory(true);
    model->SwitchToNormalSelection();
  });
  model->ClearDocument();
  TdxTextManipulatorHelper::SetText(model->MainPieceTable(), AText);
}

} // namespace zendrel
