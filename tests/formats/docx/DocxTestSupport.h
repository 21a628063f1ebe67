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
#include "platform/core/Construct.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"
#include "tests/support/DocxPackageBuilder.h"
#include "tests/support/ReadDocument.h"

namespace zendrel::test {

using TDocxDocument = TReadDocument;

// Reads the package into a new document straight through the importer.
inline TDocxDocument ReadDocx(const std::vector<uint8_t>& APackage,
                              void (*AConfigure)(TdxDocumentModel&,
                                                 TdxOpenXmlDocumentImporterOptions&) = nullptr) {
  MemoryStream stream(APackage);
  return ReadDocumentWith<TdxOpenXmlImporter, TdxOpenXmlDocumentImporterOptions>(
      stream, [&](TdxDocumentModel& AModel, TdxOpenXmlDocumentImporterOptions& AOptions) {
        if (AConfigure)
          AConfigure(AModel, AOptions);
      });
}

inline TDocxDocument
ReadDocxBody(const std::string& ABody,
             void (*AConfigure)(TdxDocumentModel&, TdxOpenXmlDocumentImporterOptions&) = nullptr) {
  return ReadDocx(DocxPackageBuilder().Body(ABody).Build(), AConfigure);
}

} // namespace zendrel::test
