// Reading a package (tests/support/DocxPackageBuilder.h builds them) into
// a new document for the DOCX reader's tests, with the reader's message
// when it failed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/options/ImportOptions.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/docx/OpenXmlImporter.h"
#include "platform/Construct.h"
#include "platform/Stream.h"
#include "platform/StringUtils.h"
#include "tests/support/DocxPackageBuilder.h"

namespace zendrel::test {

struct TDocxDocument {
  std::unique_ptr<TdxDocumentModel> Model;
  // The reader's message; empty when the package was read.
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
  std::unique_ptr<TdxMergedParagraphProperties> ParagraphValues(int32_t AIndex) const {
    return Paragraph(AIndex)->GetMergedParagraphProperties();
  }
  // The first run whose text contains AText; it must exist.
  TdxTextRunBase* RunWith(StringView AText) const {
    for (int32_t i = 0; i < Main().Runs()->Count(); ++i)
      if (Main().GetRunNonEmptyText(i).find(AText) != String::npos)
        return Main().Runs()->GetItem(i);
    ADD_FAILURE() << "no run holds " << ToUtf8(String(AText));
    return Main().Runs()->GetItem(0);
  }
  const TdxCharacterFormattingInfo& Character(StringView AText) const {
    return *RunWith(AText)->MergedCharacterFormatting();
  }
};

// Reads the package into a new document straight through the importer.
inline TDocxDocument ReadDocx(const std::vector<uint8_t>& APackage,
                              void (*AConfigure)(TdxDocumentModel&,
                                                 TdxOpenXmlDocumentImporterOptions&) = nullptr) {
  TDocxDocument result;
  result.Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  std::unique_ptr<TdxOpenXmlDocumentImporterOptions> options =
      Construct<TdxOpenXmlDocumentImporterOptions>();
  if (AConfigure)
    AConfigure(*result.Model, *options);
  MemoryStream stream(APackage);
  TdxOpenXmlImporter importer(result.Model.get(), options.get());
  try {
    importer.Import(&stream);
  } catch (const Exception& error) {
    result.Error = error.Message();
  }
  return result;
}

inline TDocxDocument
ReadDocxBody(const std::string& ABody,
             void (*AConfigure)(TdxDocumentModel&, TdxOpenXmlDocumentImporterOptions&) = nullptr) {
  return ReadDocx(DocxPackageBuilder().Body(ABody).Build(), AConfigure);
}

} // namespace zendrel::test
