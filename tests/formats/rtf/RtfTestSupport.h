// Reading inline RTF into a new document for the reader's tests: the
// document (or the reader's message when it failed), its text, and the
// runs and paragraphs to look at.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/options/ImportOptions.h"
#include "formats/rtf/RtfImporter.h"
#include "platform/Construct.h"
#include "platform/Stream.h"
#include "platform/StringUtils.h"

namespace zendrel::test {

struct TRtfDocument {
  std::unique_ptr<TdxDocumentModel> Model;
  // The reader's message; empty when the file was read.
  String Error;

  TdxPieceTable& Main() const { return *Model->MainPieceTable(); }

  // The main text, paragraph marks as "\r" but for the last.
  String Text() const {
    TdxPieceTable& main = Main();
    using P = TdxDocumentModelPosition;
    return main.GetPlainText(
        P::DocumentModelPositionFromLogPosition(&main, 0),
        P::DocumentModelPositionFromLogPosition(&main, main.DocumentEndLogPosition()));
  }

  int32_t ParagraphCount() const { return Main().Paragraphs()->Count(); }
  TdxSimpleParagraph* Paragraph(int32_t AIndex) const {
    return Main().Paragraphs()->GetItem(AIndex);
  }
  TdxTextRunBase* Run(int32_t AIndex) const { return Main().Runs()->GetItem(AIndex); }

  // The first run whose text contains AText; it must exist.
  TdxTextRunBase* RunWith(StringView AText) const {
    for (int32_t i = 0; i < Main().Runs()->Count(); ++i)
      if (Main().GetRunNonEmptyText(i).find(AText) != String::npos)
        return Run(i);
    ADD_FAILURE() << "no run holds " << ToUtf8(String(AText));
    return Run(0);
  }
  const TdxCharacterFormattingInfo& Character(StringView AText) const {
    return *RunWith(AText)->MergedCharacterFormatting();
  }
  std::unique_ptr<TdxMergedParagraphProperties> ParagraphValues(int32_t AIndex) const {
    return Paragraph(AIndex)->GetMergedParagraphProperties();
  }
};

// Reads ABytes; AConfigure may set options first.
inline TRtfDocument ReadRtf(std::string_view ABytes,
                            void (*AConfigure)(TdxRtfDocumentImporterOptions&) = nullptr) {
  TRtfDocument result;
  result.Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  std::unique_ptr<TdxRtfDocumentImporterOptions> options =
      Construct<TdxRtfDocumentImporterOptions>();
  if (AConfigure)
    AConfigure(*options);
  MemoryStream stream(std::vector<uint8_t>(ABytes.begin(), ABytes.end()));
  TdxRtfImporter importer(result.Model.get(), options.get());
  try {
    importer.Import(&stream);
  } catch (const Exception& error) {
    result.Error = error.Message();
  }
  return result;
}

} // namespace zendrel::test
