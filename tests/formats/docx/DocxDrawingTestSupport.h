// Packages with pictures for the drawing tests: a document element that
// binds the drawing namespaces, PNG parts made in memory, and the picture
// and floating-object runs of the main text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "platform/drawing/Imaging.h"
#include "tests/formats/docx/DocxTestSupport.h"

namespace zendrel::test {

// The text begins with a space because it is appended straight after DocxWordNamespaces within a
// start tag; without it two attributes would run together. The lists share one element, so a
// prefix bound in both would be a duplicate attribute and the XML would not be well formed.
inline const char* const DocxDrawingNamespaces =
    " xmlns:wp='http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing'"
    " xmlns:wp14='http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing'"
    " xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main'"
    " xmlns:pic='http://schemas.openxmlformats.org/drawingml/2006/picture'"
    " xmlns:v='urn:schemas-microsoft-com:vml' xmlns:o='urn:schemas-microsoft-com:office:office'"
    " xmlns:w10='urn:schemas-microsoft-com:office:word'";

inline const char* const DocxImageRelation =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

// ABody goes in as raw XML: nothing is escaped, and paragraphs and any w:sectPr must come with it.
inline std::string DrawingDocument(const std::string& ABody) {
  return std::string("<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\n<w:document ") +
         DocxWordNamespaces + DocxDrawingNamespaces + "><w:body>" + ABody +
         "</w:body></w:document>";
}

// An opaque PNG of the size in pixels without a stated resolution, so that
// it is read at 96 dpi: 15 twips a pixel.
inline std::string PngPart(int32_t AWidth, int32_t AHeight, uint32_t AArgb = 0xFF3366CCu) {
  const std::vector<uint8_t> bytes =
      Bitmap::Create(AWidth, AHeight, AArgb)->Encode(ImageEncoding::Png);
  // The eight bytes of the PNG signature come before the first chunk and are copied as they are.
  std::string result(bytes.begin(), bytes.begin() + 8);
  // Twelve bytes is the smallest chunk: four each for length, type and checksum, with no data.
  for (size_t at = 8; at + 12 <= bytes.size();) {
    // The length is big-endian and counts the data alone: 00 00 00 0D is 13, so that chunk takes
    // 25 bytes in all.
    const size_t length = (size_t(bytes[at]) << 24) | (size_t(bytes[at + 1]) << 16) |
                          (size_t(bytes[at + 2]) << 8) | bytes[at + 3];
    const std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
    // A pHYs chunk would state a resolution. Each chunk has its own checksum, so leaving one out
    // whole keeps the others valid.
    if (type != "pHYs")
      result.append(bytes.begin() + at, bytes.begin() + at + 12 + length);
    at += 12 + length;
  }
  return result;
}

// A builder whose main part is ABody and whose relation "rImg" names a
// 96 × 48 pixel PNG (1440 × 720 twips).
inline DocxPackageBuilder DrawingPackage(const std::string& ABody) {
  // The builder comes back unbuilt, so that a test can add relations and parts before Build.
  DocxPackageBuilder builder;
  builder.Document(DrawingDocument(ABody))
      .Part("word/media/image1.png", PngPart(96, 48))
      .Relation("rImg", DocxImageRelation, "media/image1.png");
  return builder;
}

// A failed read is recorded without stopping the test, and the document is still returned.
inline TDocxDocument ReadDrawing(const std::string& ABody,
                                 void (*AConfigure)(TdxDocumentModel&,
                                                    TdxOpenXmlDocumentImporterOptions&) = nullptr) {
  TDocxDocument doc = ReadDocx(DrawingPackage(ABody).Build(), AConfigure);
  EXPECT_EQ(doc.Error, u"");
  return doc;
}

// Runs come in the order of the piece table, derived types included. The pointers are borrowed, so
// the document must outlive the result.
template <class T>
std::vector<T*> RunsOf(TdxPieceTable& APieceTable) {
  std::vector<T*> result;
  for (int32_t i = 0; i < APieceTable.Runs()->Count(); ++i)
    if (auto* run = dynamic_cast<T*>(APieceTable.Runs()->GetItem(i)))
      result.push_back(run);
  return result;
}

inline std::vector<TdxInlinePictureRun*> Pictures(const TDocxDocument& ADoc) {
  return RunsOf<TdxInlinePictureRun>(ADoc.Main());
}
inline std::vector<TdxFloatingObjectAnchorRun*> Anchors(const TDocxDocument& ADoc) {
  return RunsOf<TdxFloatingObjectAnchorRun>(ADoc.Main());
}
// Null when the anchor holds something other than a text box.
inline TdxTextBoxFloatingObjectContent* TextBoxOf(TdxFloatingObjectAnchorRun* AAnchor) {
  return dynamic_cast<TdxTextBoxFloatingObjectContent*>(AAnchor->Content());
}

inline void ForbidFloatingObjects(TdxDocumentModel& AModel, TdxOpenXmlDocumentImporterOptions&) {
  AModel.DocumentCapabilities()->SetFloatingObjects(TdxDocumentCapability::Disabled);
}
inline void ForbidInlinePictures(TdxDocumentModel& AModel, TdxOpenXmlDocumentImporterOptions&) {
  AModel.DocumentCapabilities()->SetInlinePictures(TdxDocumentCapability::Disabled);
}

} // namespace zendrel::test
