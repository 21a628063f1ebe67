// The .doc reader over whole files from the test builder: rating, the
// version and encryption checks, text pieces and run borders, character
// and paragraph properties, sections, stories and fields.
#include <gtest/gtest.h>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/options/ImportOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "formats/doc/DocFormat.h"
#include "formats/doc/DocImporter.h"
#include "tests/formats/doc/DocFileBuilder.h"
#include "tests/support/ReadDocument.h"

namespace zendrel::test {
namespace {

TReadDocument ReadDoc(const Bytes& AFile,
                      void (*AConfigure)(TdxDocDocumentImporterOptions&) = nullptr) {
  MemoryStream stream(AFile);
  return ReadDocumentWith<TdxDocImporter, TdxDocDocumentImporterOptions>(
      stream, [&](TdxDocumentModel&, TdxDocDocumentImporterOptions& AOptions) {
        if (AConfigure)
          AConfigure(AOptions);
      });
}

TReadDocument ReadDoc(const DocFileBuilder& ABuilder) { return ReadDoc(ABuilder.Build()); }

const Bytes Bold{0x35, 0x08, 0x01};

TEST(DocImporterTest, RatesCompoundFilesOnly) {
  TdxDocDocumentImporter importer;
  MemoryStream shortStream(Bytes{0xD0, 0xCF, 0x11});
  shortStream.SetPosition(1);
  EXPECT_EQ(importer.Calculate(shortStream), 0);
  EXPECT_EQ(shortStream.Position(), 1);
  MemoryStream file(DocFileBuilder(u"a\r").Build());
  EXPECT_EQ(importer.Calculate(file), 32767);
  EXPECT_EQ(file.Position(), 0);
}

TEST(DocImporterTest, ReadsTextPiecesAndParagraphs) {
  const TReadDocument wide = ReadDoc(DocFileBuilder(u"Hello\rWorld\r"));
  ASSERT_EQ(wide.Error, u"");
  EXPECT_EQ(wide.Text(), u"Hello\r\nWorld");
  EXPECT_EQ(wide.ParagraphCount(), 2);
  DocFileBuilder eight(u"caf\u00E9\r");
  eight.Compressed = true;
  EXPECT_EQ(ReadDoc(eight).Text(), u"caf\u00E9");
  DocFileBuilder none(u"na\u00EFve\r");
  none.NoPieceTable = true;
  const TReadDocument plain = ReadDoc(none);
  ASSERT_EQ(plain.Error, u"");
  EXPECT_EQ(plain.Text(), u"na\u00EFve");
}

TEST(DocImporterTest, BadFilesGiveTheirMessages) {
  DocFileBuilder noMain(u"a\r");
  noMain.MainStreamName = u"Other";
  EXPECT_EQ(ReadDoc(noMain).Error, u"Invalid Doc file");
  DocFileBuilder old(u"a\r");
  old.Version = 105;
  EXPECT_EQ(ReadDoc(old).Error, u"Only MS Word 97 and later versions are supported");
  DocFileBuilder encrypted(u"a\r");
  encrypted.Fib.FFlags.Include(TdxFileInformationFlag::Encrypted);
  EXPECT_EQ(ReadDoc(encrypted).Error, u"Encrypted files are not currently supported");
  DocFileBuilder pastText(u"a\r");
  pastText.Fib.FFootNotesLength = 5;
  EXPECT_EQ(ReadDoc(pastText).Error, u"Invalid Doc file");
}

TEST(DocImporterTest, CharacterRunsKeepTheirProperties) {
  const TReadDocument doc = ReadDoc(DocFileBuilder(u"plain bold\r").Run(6, 10, Bold));
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Text(), u"plain bold");
  EXPECT_FALSE(doc.Character(u"plain").FontBold());
  EXPECT_TRUE(doc.Character(u"bold").FontBold());
}

TEST(DocImporterTest, MarksBreaksAndLineEnds) {
  // A section mark, a column break kept in the text, a page break at the
  // very end staying a paragraph.
  const TReadDocument doc = ReadDoc(DocFileBuilder(u"one\x0Ctwo\x0Ethree\x0C"));
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Model->Sections()->Count(), 2);
  EXPECT_EQ(doc.Text(), u"one\r\ntwo\x0Ethree");
  const TReadDocument lines = ReadDoc(DocFileBuilder(u"a\x0D\x0A"
                                                     u"b\r")
                                          .Run(0, 3, {}));
  EXPECT_EQ(lines.Error, u"");
}

} // namespace
} // namespace zendrel::test
