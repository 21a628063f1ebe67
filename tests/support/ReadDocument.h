// A document read by one importer for a reader's tests: the document (or
// the reader's message when it failed), its text, and the runs and
// paragraphs to look at.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "platform/core/Construct.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"

namespace zendrel::test {

struct TReadDocument {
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

// Reads AStream into a new document through TImporter with the options
// AConfigure(model, options) may set first; a failure leaves its message.
template <class TImporter, class TOptions, class TConfigure>
TReadDocument ReadDocumentWith(Stream& AStream, TConfigure&& AConfigure) {
  TReadDocument result;
  result.Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  std::unique_ptr<TOptions> options = Construct<TOptions>();
  AConfigure(*result.Model, *options);
  TImporter importer(result.Model.get(), options.get());
  try {
    importer.Import(&AStream);
  } catch (const Exception& error) {
    result.Error = error.Message();
  }
  return result;
}

} // namespace zendrel::test
