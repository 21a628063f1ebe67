// The .docx package the writer makes of a whole document: its entries,
// relationships and content types, the header, footer and notes parts,
// bookmarks, and the round trip through the reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/SafeDocumentModelEditor.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "formats/ExportHelper.h"
#include "formats/ExportManagerService.h"
#include "formats/compound/OLEDocument.h"
#include "formats/crypto/OLECryptoContainer.h"
#include "formats/docx/OpenXmlFormat.h"
#include "formats/docx/OpenXmlImporter.h"
#include "formats/rtf/RtfFormat.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/zip/ZipUtils.h"
#include "platform/core/ScopeClose.h"
#include "platform/threads/Timer.h"
#include "tests/engine/layout/GeneratedDocument.h"
#include "tests/formats/docx/DocxWriterTestSupport.h"

namespace zendrel::test {
namespace {

// The exporter gets freshly built options, not the model's own. Switches a test sets on
// model.DocumentExportOptions() still reach the output, as NameLimitsFollowTheModelsSwitches
// expects, so a new test sets name limits on the model and not here. An exception from the export
// passes through to the caller.
std::vector<uint8_t> SavePackage(TdxDocumentModel& AModel) {
  std::unique_ptr<TdxOpenXmlDocumentExporterOptions> options =
      Construct<TdxOpenXmlDocumentExporterOptions>();
  TdxOpenXmlExporter exporter(&AModel, options.get());
  MemoryStream stream;
  exporter.Export(stream);
  return stream.Data();
}

// The package's entries by name, in the order they were stored.
struct TPackage {
  // Names keeps the stored order, which a test compares exactly; Parts is for lookup by name. Two
  // entries of one name would show twice in Names but once in Parts, with the later content.
  std::vector<std::string> Names;
  std::map<std::string, std::string> Parts;

  explicit TPackage(const std::vector<uint8_t>& ABytes) {
    MemoryStream stream(ABytes);
    // The entries are unpacked here into strings of their own, so the package can still be used
    // once this stream and reader are gone.
    TdxZIPStreamReader reader(&stream, false);
    for (const TdxZIPFileEntry& entry : reader.Files()) {
      MemoryStream part;
      reader.Extract(entry, part);
      Names.push_back(ToUtf8(entry.Name));
      Parts[ToUtf8(entry.Name)] = std::string(part.Data().begin(), part.Data().end());
    }
  }
  // A missing part gives an empty string, so the tests write Part(...).empty() for "not written";
  // an entry stored with no bytes looks the same. The reference points into this package or to the
  // static, hence the package has to outlive it.
  const std::string& Part(const std::string& AName) const {
    static const std::string none;
    const auto found = Parts.find(AName);
    return found == Parts.end() ? none : found->second;
  }
};

// What an outside reader checks: unzip tests the archive, every part is
// well-formed and has a content type, every relationship target exists.
void ExpectSoundPackage(const std::vector<uint8_t>& ABytes) {
  // mkstemp writes the unique letters over the X's, so the name must be a writable array and not a
  // pointer to a literal.
  char name[] = "/tmp/zendrel-docx-package-XXXXXX";
  const int fd = mkstemp(name);
  // ASSERT leaves only this helper, not the test that called it, and it compiles only because the
  // helper returns void.
  ASSERT_GE(fd, 0);
  close(fd);
  // The stream is a temporary that closes, and so flushes, at the end of this statement. Held in a
  // variable it could still have bytes in its buffer when unzip opens the file.
  std::ofstream(name, std::ios::binary)
      .write(reinterpret_cast<const char*>(ABytes.data()), std::streamsize(ABytes.size()));
  // unzip -t unpacks in memory and compares checksums without writing files. The check needs unzip
  // on the path: a shell that can't find it also gives a status other than 0.
  const std::string command = std::string("unzip -tqq ") + name + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << "unzip -t fails";
  std::remove(name);

  const TPackage package(ABytes);
  const std::string& types = package.Part("[Content_Types].xml");
  // The slash stays outside the capture, so "/word/document.xml" comes out as "word/document.xml"
  // and compares directly with an entry name.
  const std::vector<std::string> overrides = AllMatches(types, "PartName=\"/([^\"]+)\"");
  const std::vector<std::string> defaults = AllMatches(types, "Extension=\"([^\"]+)\"");
  for (const std::string& part : package.Names) {
    if (part == "[Content_Types].xml")
      continue;
    // "word/document.xml" gives "xml" and "_rels/.rels" gives "rels". For a name without a dot
    // rfind gives npos, and npos + 1 wraps to 0, so the whole name is taken as the extension.
    const std::string extension = part.substr(part.rfind('.') + 1);
    const bool typed = std::find(overrides.begin(), overrides.end(), part) != overrides.end() ||
                       std::find(defaults.begin(), defaults.end(), extension) != defaults.end();
    EXPECT_TRUE(typed) << part << " has no content type";
    if (extension == "xml" || extension == "rels")
      ExpectWellFormed(package.Part(part));
  }
  // The opposite direction: an override left behind for a part that was not stored is an error
  // too.
  for (const std::string& part : overrides)
    EXPECT_TRUE(package.Parts.count(part)) << "an override names the missing " << part;
  for (const std::string& rels : package.Names) {
    // The length test has to come first: for a shorter name size() - 5 wraps around and substr
    // throws.
    if (rels.size() < 5 || rels.substr(rels.size() - 5) != ".rels")
      continue;
    // "word/_rels/document.xml.rels" relates from "word/".
    const std::string folder = rels.substr(0, rels.find("_rels/"));
    // Each Target is looked up as a path inside the package and TargetMode is not considered, so a
    // relationship to an outside address would count as missing. The pattern wants at least one
    // character, which makes target[0] valid below.
    for (const std::string& target : AllMatches(package.Part(rels), "Target=\"([^\"]+)\"")) {
      const std::string resolved = target[0] == '/' ? target.substr(1) : folder + target;
      EXPECT_TRUE(package.Parts.count(resolved)) << rels << " relates to the missing " << target;
    }
  }
}

// The canonical dump without the selection, which a load resets.
std::string DumpOf(TdxDocumentModel& AModel, bool AWithFormatting = false) {
  // The search runs from the end, so the word "selection:" in the document's own text does not cut
  // the dump early. A dump without it is returned whole, as substr takes npos to mean the rest.
  const std::string dump = DumpModel(AModel, AWithFormatting);
  return dump.substr(0, dump.rfind("selection:"));
}

std::unique_ptr<TdxDocumentModel> NewModel(StringView AText) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->MainPieceTable()->InsertText(0, String(AText), false);
  return model;
}

// Adds the header or footer to the section first and only then asks for the object, whose piece
// table takes the text. The returned pointer is not the caller's to delete. A section that may be
// linked to the one before needs the unlinking shown in
// TwoSectionsWithTheirOwnHeadersOverrideInOrder instead.
TdxPieceTable* AddHeader(TdxSection* ASection, TdxRichEditHeaderFooterType AType, StringView AText,
                         bool AFooter = false) {
  TdxSectionHeaderFooterBase* added = nullptr;
  if (AFooter) {
    ASection->Footers()->Add(AType);
    added = ASection->Footers()->GetObjectCore(AType);
  } else {
    ASection->Headers()->Add(AType);
    added = ASection->Headers()->GetObjectCore(AType);
  }
  auto pieceTable = static_cast<TdxPieceTable*>(added->PieceTable());
  pieceTable->InsertText(0, String(AText), false);
  return pieceTable;
}

// Pins down the smallest package: the order of its entries, its ids and its content types. A
// change of the writer that adds a part or moves one shows up here first.
TEST(DocxPackageWriterTest, APlainDocumentGivesSevenEntries) {
  ManualClock clock;
  // The root relationship's id is made from the clock, in eight hex digits: 0xABC123 becomes
  // "R00ABC123" below. With the real clock it would differ from run to run.
  clock.Advance(0xABC123);
  Clock::SetInstance(&clock);
  std::unique_ptr<TdxDocumentModel> model = NewModel(u"plain");
  const std::vector<uint8_t> bytes = SavePackage(*model);
  // The clock is a local that the global instance points to, so it is taken out right after the
  // save and before any ASSERT could return from the test and leave the pointer behind.
  Clock::SetInstance(nullptr);
  const TPackage package(bytes);
  // The storage order is not that of the content types: numbering.xml is stored before
  // settings.xml, while the overrides below list settings first.
  EXPECT_EQ(package.Names,
            (std::vector<std::string>{"word/document.xml", "word/styles.xml", "word/numbering.xml",
                                      "word/settings.xml", "_rels/.rels", "[Content_Types].xml",
                                      "word/_rels/document.xml.rels"}));
  const std::string& types = package.Part("[Content_Types].xml");
  EXPECT_EQ(AllMatches(types, "<Default Extension=\"([^\"]+)\""), std::vector<std::string>{"rels"});
  EXPECT_EQ(AllMatches(types, "PartName=\"([^\"]+)\""),
            (std::vector<std::string>{"/word/document.xml", "/word/styles.xml",
                                      "/word/settings.xml", "/word/numbering.xml"}));
  EXPECT_NE(package.Part("_rels/.rels").find("Id=\"R00ABC123\""), std::string::npos)
      << package.Part("_rels/.rels");
  EXPECT_EQ(AllMatches(package.Part("word/_rels/document.xml.rels"), "Id=\"([^\"]+)\""),
            (std::vector<std::string>{"RelStyle1", "RelNum1", "RelSettings1"}));
  const std::string& document = package.Part("word/document.xml");
  EXPECT_NE(document.find("mc:Ignorable=\"wp14\""), std::string::npos) << document;
  // No background element without a page colour; WebSettingsAndBackgroundAreWrittenWhenSet checks
  // the other case.
  EXPECT_EQ(document.find("<w:background"), std::string::npos);
  ExpectSoundPackage(bytes);
  const TDocxDocument back = ReadDocx(bytes);
  ASSERT_EQ(back.Error, u"");
  EXPECT_EQ(DumpOf(*back.Model), DumpOf(*model));
}

TEST(DocxPackageWriterTest, HeadersAndFootersGetPartsAndReferences) {
  std::unique_ptr<TdxDocumentModel> model = NewModel(u"onetwo");
  // Position 3 lies between "one" and "two", so the two sections hold one word each.
  model->InsertSection(3, true);
  TdxSection* first = model->Sections()->GetItem(0);
  TdxSection* second = model->Sections()->GetItem(1);
  using T = TdxRichEditHeaderFooterType;
  AddHeader(first, T::First, u"first");
  AddHeader(first, T::Odd, u"odd");
  AddHeader(first, T::Even, u"even");
  AddHeader(first, T::Odd, u"foot", true);
  // The second section's header is linked to the first's: nothing of its
  // own is written.
  second->Headers()->LinkToPrevious(T::Odd);
  ASSERT_TRUE(second->Headers()->IsLinkedToPrevious(T::Odd));
  const std::vector<uint8_t> bytes = SavePackage(*model);
  const TPackage package(bytes);
  const std::string& document = package.Part("word/document.xml");
  // The odd header goes out under the type "default". The references come in the order first,
  // default, even, and the ids count in that same order, whatever the type.
  EXPECT_EQ(AllMatches(document, "<w:headerReference w:type=\"([a-z]+)\""),
            (std::vector<std::string>{"first", "default", "even"}));
  EXPECT_EQ(AllMatches(document, "<w:headerReference w:type=\"[a-z]+\" r:id=\"([A-Za-z0-9]+)\""),
            (std::vector<std::string>{"RelHdr1", "RelHdr2", "RelHdr3"}));
  EXPECT_EQ(AllMatches(document, "<w:footerReference w:type=\"[a-z]+\" r:id=\"([A-Za-z0-9]+)\""),
            std::vector<std::string>{"RelFtr1"});
  // header2.xml holds the odd text because the odd header is the second one written. A fourth
  // header part would mean that the linked header of the second section was written as well.
  EXPECT_NE(package.Part("word/header2.xml").find("<w:t>odd</w:t>"), std::string::npos);
  EXPECT_TRUE(package.Part("word/header4.xml").empty());
  // The header and footer relationships stand before those of styles, numbering and settings,
  // since the list is compared in order.
  EXPECT_EQ(AllMatches(package.Part("word/_rels/document.xml.rels"), "Id=\"([^\"]+)\""),
            (std::vector<std::string>{"RelHdr1", "RelHdr2", "RelHdr3", "RelFtr1", "RelStyle1",
                                      "RelNum1", "RelSettings1"}));
  ExpectSoundPackage(bytes);
  const TDocxDocument back = ReadDocx(bytes);
  ASSERT_EQ(back.Error, u"");
  EXPECT_EQ(DumpOf(*back.Model), DumpOf(*model));
}

// Regression: a section ending inside a field's code wrote its header's
// text as field code, which a read leaves out; so with a note's or a text
// box's story.
TEST(DocxPackageWriterTest, AFieldCodeOpenAtASectionEndKeepsItsHeaderText) {
  // The \sect stands inside the \fldinst group, so the first section ends while the field's code
  // is still open. That is the state in which the writer has to write the header "head".
  const std::string rtf = "{\\rtf1{\\header head}{\\field{\\*\\fldinst HYPER\\par MORE\\sect"
                          "\\sectd LINK}{\\fldrslt r}}c\\par}";
  MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  // The empty callback changes neither the model nor the import options before the read.
  TReadDocument read = ReadDocumentWith<TdxRtfImporter, TdxRtfDocumentImporterOptions>(
      stream, [](TdxDocumentModel&, TdxRtfDocumentImporterOptions&) {});
  ASSERT_EQ(ToUtf8(read.Error), "");
  const std::vector<uint8_t> bytes = SavePackage(*read.Model);
  const TPackage package(bytes);
  // Ordinary text is a w:t element; text taken for field code would be a w:instrText, and this
  // search would miss it.
  EXPECT_NE(package.Part("word/header1.xml").find("<w:t>head</w:t>"), std::string::npos)
      << package.Part("word/header1.xml");
  const TDocxDocument back = ReadDocx(bytes);
  ASSERT_EQ(back.Error, u"");
  EXPECT_EQ(DumpOf(*back.Model), DumpOf(*read.Model));
}

TEST(DocxPackageWriterTest, TwoSectionsWithTheirOwnHeadersOverrideInOrder) {
  std::unique_ptr<TdxDocumentModel> model = NewModel(u"onetwo");
  model->InsertSection(3, true);
  using T = TdxRichEditHeaderFooterType;
  AddHeader(model->Sections()->GetItem(0), T::Odd, u"one");
  TdxSection* second = model->Sections()->GetItem(1);
  second->Headers()->Add(T::Odd);
  // A linked header gets no part of its own, so the link must be cut before the text goes in. The
  // test asks first, because the call is wanted only where Add has left the header linked.
  if (second->Headers()->IsLinkedToPrevious(T::Odd))
    second->Headers()->UnlinkFromPrevious(T::Odd);
  static_cast<TdxPieceTable*>(second->InnerOddPageHeader()->PieceTable())
      ->InsertText(0, u"two", false);
  const TPackage package(SavePackage(*model));
  // The header overrides follow the document's own, in section order, and come before styles,
  // settings and numbering.
  EXPECT_EQ(
      AllMatches(package.Part("[Content_Types].xml"), "PartName=\"([^\"]+)\""),
      (std::vector<std::string>{"/word/document.xml", "/word/header1.xml", "/word/header2.xml",
                                "/word/styles.xml", "/word/settings.xml", "/word/numbering.xml"}));
  EXPECT_NE(package.Part("word/header2.xml").find("<w:t>two</w:t>"), std::string::npos);
}

// Guards against a save dropping the notes no run refers to (the separator
// and continuation notes of a file) and so renumbering the others.
TEST(DocxPackageWriterTest, EveryNoteIsWrittenAndKeepsItsNumber) {
  struct TCase {
    const char* Name;
    bool Allowed;
  };
  for (const TCase& c : {TCase{"allowed", true}, TCase{"forbidden", false}}) {
    std::unique_ptr<TdxDocumentModel> model = NewModel(u"abc");
    TdxPieceTable* main = model->MainPieceTable();
    for (int32_t i = 0; i < 3; ++i) {
      model->FootNotes()->Add(TdxContentTypeBase::Create<TdxFootNote>(model.get()));
      auto note = static_cast<TdxPieceTable*>(model->FootNotes()->GetItem(i)->PieceTable());
      // A new note is given its first paragraph before any text is inserted; keep this order when
      // adding notes in other tests.
      model->UnsafeEditor()->InsertFirstParagraph(note);
      note->InsertText(0, i == 0 ? u"zero" : i == 1 ? u"one" : u"two", false);
    }
    // The reference at the end of "abc" goes in first, so that it does not shift position 1 for
    // the second. Notes 2 and 0 are then referred to and note 1 is not. A writer that kept only
    // the notes in use would give note 2 the number 1.
    main->InsertFootNoteRun(0, 3, 2);
    main->InsertFootNoteRun(0, 1, 0);
    // Footnotes are switched off only once the notes are in the model, so it is the writer that
    // has to leave out both the part and its relationship.
    if (!c.Allowed)
      model->DocumentCapabilities()->SetFootNotes(TdxDocumentCapability::Disabled);
    const std::vector<uint8_t> bytes = SavePackage(*model);
    const TPackage package(bytes);
    const std::string& notes = package.Part("word/footnotes.xml");
    if (c.Allowed) {
      EXPECT_EQ(AllMatches(notes, "<w:footnote w:id=\"([0-9]+)\""),
                (std::vector<std::string>{"0", "1", "2"}));
      EXPECT_NE(package.Part("word/_rels/document.xml.rels").find("Id=\"RelFnt1\""),
                std::string::npos);
      const TDocxDocument back = ReadDocx(bytes);
      ASSERT_EQ(back.Error, u"");
      EXPECT_EQ(DumpOf(*back.Model, true), DumpOf(*model, true));
    } else {
      EXPECT_TRUE(notes.empty()) << c.Name;
      EXPECT_EQ(package.Part("word/_rels/document.xml.rels").find("RelFnt1"), std::string::npos);
    }
    ExpectSoundPackage(bytes);
  }
}

// The package's one paragraph shows AListMark in the dump ("list L.l:")
// and reads back from a save to the same dump.
void ExpectTheListSurvivesASave(const std::vector<uint8_t>& APackage, const char* AListMark) {
  const TDocxDocument original = ReadDocx(APackage);
  ASSERT_EQ(original.Error, u"");
  const std::string before = DumpOf(*original.Model, true);
  // Without this check a list lost by the first read would pass, as two dumps without any list are
  // equal too.
  ASSERT_NE(before.find(AListMark), std::string::npos) << before;
  const TDocxDocument back = ReadDocx(SavePackage(*original.Model));
  ASSERT_EQ(back.Error, u"");
  EXPECT_EQ(DumpOf(*back.Model, true), before);
}

// The relationship type is this prefix plus the part's kind, such as "styles", so the final slash
// has to stay.
const std::string DocxRelationTypes =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Guards against "no list" over a style's list being written with the
// style's level instead of the paragraph's own.
TEST(DocxPackageWriterTest, AParagraphTakenOutOfItsStylesListKeepsItsOwnLevel) {
  // A std::string, so that the literals on both sides can be joined to it with +.
  const std::string namespaces = DocxWordNamespaces;
  // The style puts its paragraphs on level 4 of list 1, and the paragraph answers with w:numId 0
  // on level 0. The dump shows this as list -2 and level 0. Written with the style's level it
  // would read back as "list -2.4:", and the two dumps would differ.
  ExpectTheListSurvivesASave(
      DocxPackageBuilder()
          .Body("<w:p><w:pPr><w:pStyle w:val='H'/><w:numPr><w:ilvl w:val='0'/><w:numId "
                "w:val='0'/></w:numPr></w:pPr><w:r><w:t>plain</w:t></w:r></w:p>")
          .Part("word/styles.xml",
                "<w:styles " + namespaces +
                    "><w:style w:type='paragraph' w:styleId='H'><w:name w:val='heading 5'/>"
                    "<w:pPr><w:numPr><w:ilvl w:val='4'/><w:numId w:val='1'/></w:numPr></w:pPr>"
                    "</w:style></w:styles>")
          .Part("word/numbering.xml",
                "<w:numbering " + namespaces +
                    "><w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='4'><w:numFmt "
                    "w:val='decimal'/><w:lvlText w:val='%5.'/></w:lvl></w:abstractNum><w:num "
                    "w:numId='1'><w:abstractNumId w:val='0'/></w:num></w:numbering>")
          .Relation("rId2", DocxRelationTypes + "styles", "styles.xml")
          .Relation("rId3", DocxRelationTypes + "numbering", "numbering.xml")
          .Build(),
      "list -2.0:");
}

// Guards against a paragraph of a list whose level shows no number losing
// its list when saved: it had no other property that opened its w:pPr.
TEST(DocxPackageWriterTest, AParagraphOfAListWithoutNumbersKeepsItsList) {
  // The level has the format "none" and an empty text, so the list leaves no visible label and
  // only the dump shows that it is kept. The mark "list 0.1:" stands for the file's w:numId 1 on
  // level 1; the model counts its lists from 0.
  ExpectTheListSurvivesASave(
      DocxPackageBuilder()
          .Body("<w:p><w:pPr><w:numPr><w:ilvl w:val='1'/><w:numId w:val='1'/></w:numPr></w:pPr>"
                "<w:r><w:t>unnumbered</w:t></w:r></w:p>")
          .Part("word/numbering.xml",
                "<w:numbering " + std::string(DocxWordNamespaces) +
                    "><w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='1'><w:numFmt "
                    "w:val='none'/><w:lvlText w:val=''/></w:lvl></w:abstractNum><w:num "
                    "w:numId='1'><w:abstractNumId w:val='0'/></w:num></w:numbering>")
          .Relation("rId3", DocxRelationTypes + "numbering", "numbering.xml")
          .Build(),
      "list 0.1:");
}

// A percent sign of a level text that numbers no level is the character
// itself: the label shows it and a save writes it back as it was read.
TEST(DocxPackageWriterTest, APercentSignOfALevelTextStaysInTheLabel) {
  // The level starts at 3, so a replaced "%1" shows as 3. In "%1%" the first two characters are
  // the number and the last sign stays, giving "3%"; in "%%1" the first sign has no digit after it
  // and stays, giving "%3".
  struct Case {
    const char* LevelText;
    const char16_t* Label;
  } cases[] = {
      {"%1%", u"3%"},
      {"%", u"%"},
      {"%%1", u"%3"},
      {"%1.", u"3."},
  };
  for (const Case& c : cases) {
    const TDocxDocument doc =
        ReadDocx(DocxPackageBuilder()
                     .Body("<w:p><w:pPr><w:numPr><w:ilvl w:val='0'/><w:numId w:val='1'/></w:numPr>"
                           "</w:pPr><w:r><w:t>x</w:t></w:r></w:p>")
                     .Part("word/numbering.xml",
                           "<w:numbering " + std::string(DocxWordNamespaces) +
                               "><w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:start "
                               "w:val='3'/><w:numFmt w:val='decimal'/><w:lvlText w:val='" +
                               c.LevelText +
                               "'/></w:lvl></w:abstractNum><w:num w:numId='1'><w:abstractNumId "
                               "w:val='0'/></w:num></w:numbering>")
                     .Relation("rId3", DocxRelationTypes + "numbering", "numbering.xml")
                     .Build());
    ASSERT_EQ(doc.Error, u"") << c.LevelText;
    EXPECT_EQ(doc.Paragraph(0)->GetNumberingListText(), c.Label) << c.LevelText;
    // Comparing the label again after a save shows that the percent sign also went out in a form
    // the reader takes for the same text.
    const TDocxDocument back = ReadDocx(SavePackage(*doc.Model));
    ASSERT_EQ(back.Error, u"") << c.LevelText;
    EXPECT_EQ(back.Paragraph(0)->GetNumberingListText(), c.Label) << c.LevelText;
  }
}

// w:lvlRestart names the level whose use restarts the level: the third
// level with 1 counts on across the second level and restarts after the
// first, and a save keeps that.
TEST(DocxPackageWriterTest, ALevelRestartsAfterTheLevelItsRestartNames) {
  // The fifth paragraph decides: it follows a new second level "1.2", yet its own number goes on
  // from 1 to 2, giving "1.2.2". With the usual restart it would be "1.2.1". The last paragraph
  // comes after a new first level and so begins at 1 again, "2.1.1".
  const int levels[] = {0, 1, 2, 1, 2, 0, 1, 2};
  const char16_t* const labels[] = {u"1",     u"1.1", u"1.1.1", u"1.2",
                                    u"1.2.2", u"2",   u"2.1",   u"2.1.1"};
  // One paragraph for each entry of levels, so paragraph i belongs to labels[i]. The two arrays
  // must keep the same length, as the loop at the end runs over labels.
  std::string body;
  for (int level : levels)
    body += "<w:p><w:pPr><w:numPr><w:ilvl w:val='" + std::to_string(level) +
            "'/><w:numId w:val='1'/></w:numPr></w:pPr><w:r><w:t>x</w:t></w:r></w:p>";
  // w:lvlRestart counts levels from 1 while w:ilvl counts from 0: the value 1 on the level with
  // w:ilvl 2 names the level with w:ilvl 0.
  const TDocxDocument doc = ReadDocx(
      DocxPackageBuilder()
          .Body(body)
          .Part("word/numbering.xml",
                "<w:numbering " + std::string(DocxWordNamespaces) +
                    "><w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:start "
                    "w:val='1'/><w:lvlText w:val='%1'/></w:lvl><w:lvl w:ilvl='1'><w:start "
                    "w:val='1'/><w:lvlText w:val='%1.%2'/></w:lvl><w:lvl w:ilvl='2'><w:start "
                    "w:val='1'/><w:lvlRestart w:val='1'/><w:lvlText w:val='%1.%2.%3'/></w:lvl>"
                    "</w:abstractNum><w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num>"
                    "</w:numbering>")
          .Relation("rId3", DocxRelationTypes + "numbering", "numbering.xml")
          .Build());
  ASSERT_EQ(doc.Error, u"");
  const TDocxDocument back = ReadDocx(SavePackage(*doc.Model));
  ASSERT_EQ(back.Error, u"");
  // The labels are checked on both models, so a failure tells whether the reader counts wrongly or
  // the save lost the restart.
  for (int32_t i = 0; i < int32_t(std::size(labels)); ++i) {
    EXPECT_EQ(doc.Paragraph(i)->GetNumberingListText(), labels[i]) << i;
    EXPECT_EQ(back.Paragraph(i)->GetNumberingListText(), labels[i]) << i;
  }
}

// Old-style RTF bullets go out as bullet levels: a decimal level whose text
// is the bullet reads elsewhere as another character.
TEST(DocxPackageWriterTest, OldStyleRtfBulletsAreWrittenAsBulletLevels) {
  // The bullet is given the old way, in a \pn group: \pnlvlblt makes the paragraph a bullet and
  // \pntxtb holds the character, taken from font 1, Symbol.
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1 Symbol;}}"
      "\\pard{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb \\'b7}}\\fi-360\\li720 one\\par}";
  MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  TReadDocument read = ReadDocumentWith<TdxRtfImporter, TdxRtfDocumentImporterOptions>(
      stream, [](TdxDocumentModel&, TdxRtfDocumentImporterOptions&) {});
  ASSERT_EQ(ToUtf8(read.Error), "");
  const TPackage package(SavePackage(*read.Model));
  const std::string& numbering = package.Part("word/numbering.xml");
  const std::vector<std::string> formats = AllMatches(numbering, "<w:numFmt w:val=\"([a-zA-Z]+)\"");
  // With no formats found the loop below would check nothing and the test would pass, so an empty
  // list fails here. The loop then wants "bullet" for each level of the part, not just for the one
  // in use.
  ASSERT_FALSE(formats.empty()) << numbering;
  for (const std::string& format : formats)
    EXPECT_EQ(format, "bullet");
}

// Bookmark names have a limit of 40 characters here, and names that become equal by the cut must
// still differ, or a reader could not tell the bookmarks apart.
TEST(DocxPackageWriterTest, LongBookmarkNamesAreCutAndKeptApart) {
  std::unique_ptr<TdxDocumentModel> model = NewModel(u"abcdef");
  // Both long names begin with the same 40 characters, so the cut makes them equal. The second
  // then gives up its last character for a number: 39 times "b" and "2", which is again 40 long.
  const String common(40, u'b');
  model->MainPieceTable()->CreateBookmark(0, 2, common + u"xxxxx");
  model->MainPieceTable()->CreateBookmark(3, 2, common + u"yyyyy");
  model->MainPieceTable()->CreateBookmark(5, 1, u"short");
  // A control character goes; a pair of surrogates across the cut is
  // dropped whole.
  model->MainPieceTable()->CreateBookmark(5, 1, u"s\u0001" + String(38, u'c') + u"\U0001F600z");
  const std::vector<uint8_t> bytes = SavePackage(*model);
  const TPackage package(bytes);
  const std::vector<std::string> names = AllMatches(
      package.Part("word/document.xml"), "<w:bookmarkStart w:id=\"[0-9]+\" w:name=\"([^\"]+)\"");
  const std::string cut(40, 'b');
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], cut);
  EXPECT_EQ(names[1], cut.substr(0, 39) + "2");
  // The last two bookmarks start at the same position, so the test does not rely on which of them
  // is written first.
  EXPECT_EQ(names[2] == "short" ? names[3] : names[2], "s" + std::string(38, 'c'));
  ExpectSoundPackage(bytes);
}

// With the model's switches off, long bookmark, font and style names and a
// style's aliases are written as they are.
TEST(DocxPackageWriterTest, NameLimitsFollowTheModelsSwitches) {
  std::unique_ptr<TdxDocumentModel> model = NewModel(u"abcdef");
  // Each of the three names is longer than its limit: 45 characters against 40, 40 against 31 and
  // 257 against 253. A switch that was ignored would cut its name and the search below would fail.
  const String bookmark = String(40, u'b') + u"xxxxx";
  const String font(40, u'f');
  const String style = String(253, u'n') + u"tail";
  model->MainPieceTable()->CreateBookmark(0, 2, bookmark);
  model->MainPieceTable()->Runs()->GetItem(0)->SetFontName(font);
  // The commas in the second name would otherwise part a style's name from its aliases; with
  // alternate names switched off the whole text has to come out as one w:name.
  for (const String& name : {style, String(u"Heading 1,H1,h1")})
    model->ParagraphStyles()->Add(std::make_unique<TdxParagraphStyle>(model.get(), nullptr, name));
  // These are the model's own options, not the ones SavePackage hands to the exporter, so the test
  // also shows that the writer takes its name limits from the model.
  TdxOpenXmlDocumentExporterOptions* options = model->DocumentExportOptions()->OpenXml();
  options->SetLimitBookmarkNameTo40Chars(false);
  options->SetLimitFontNameTo31Chars(false);
  options->SetLimitStyleNameTo253Chars(false);
  options->SetAllowAlternateStyleNames(false);
  const TPackage package(SavePackage(*model));
  const std::string& document = package.Part("word/document.xml");
  EXPECT_NE(document.find("w:name=\"" + ToUtf8(bookmark) + "\""), std::string::npos) << document;
  EXPECT_NE(document.find("w:ascii=\"" + ToUtf8(font) + "\""), std::string::npos) << document;
  const std::string& styles = package.Part("word/styles.xml");
  EXPECT_NE(styles.find("<w:name w:val=\"" + ToUtf8(style) + "\" />"), std::string::npos);
  EXPECT_NE(styles.find("<w:name w:val=\"Heading 1,H1,h1\" />"), std::string::npos) << styles;
}

TEST(DocxPackageWriterTest, WebSettingsAndBackgroundAreWrittenWhenSet) {
  std::unique_ptr<TdxDocumentModel> model = NewModel(u"web");
  // The margin is set in model units and written in twips, so the value passes through the
  // converter both ways and must come out as 720 again.
  model->WebSettings()->SetLeftMargin(model->UnitConverter()->TwipsToModelUnits(720));
  // The top byte, 0xFF, is the alpha value and has no place in w:color, which holds just "336699".
  model->DocumentSettings()->SetPageBackColor(0xFF336699);
  const std::vector<uint8_t> bytes = SavePackage(*model);
  const TPackage package(bytes);
  EXPECT_NE(package.Part("word/webSettings.xml").find("<w:marLeft w:val=\"720\" />"),
            std::string::npos)
      << package.Part("word/webSettings.xml");
  EXPECT_NE(package.Part("word/document.xml").find("<w:background w:color=\"336699\" />"),
            std::string::npos);
  EXPECT_NE(package.Part("word/_rels/document.xml.rels").find("RelWebSettings1"),
            std::string::npos);
  ExpectSoundPackage(bytes);
}

// A stream whose one write fails, as a full disk would, and takes every
// later write again.
class TFailingOnceStream : public MemoryStream {
public:
  // AFailAt is a position in the stream, not a count of writes. With 600, a write of 20 bytes at
  // 590 would end at 610 and fails, while one that ends at exactly 600 still goes through. The
  // failing write stores nothing.
  explicit TFailingOnceStream(int64_t AFailAt) : FFailAt(AFailAt) {}
  int64_t Write(const void* ABuffer, int64_t ACount) override {
    if (!FFailed && Position() + ACount > FFailAt) {
      // Set before the throw, so that the next write is accepted. A stream that kept failing would
      // hide a directory that the exporter's clean-up tries to write after the error.
      FFailed = true;
      throw EWriteError(u"disk full");
    }
    return MemoryStream::Write(ABuffer, ACount);
  }

private:
  int64_t FFailAt;
  bool FFailed = false;
};

// Guards against a failed save leaving an archive directory that makes the
// partial package look complete.
TEST(DocxPackageWriterTest, AFailedExportWritesNoArchiveDirectory) {
  std::unique_ptr<TdxDocumentModel> model = NewModel(u"some text to save");
  std::unique_ptr<TdxOpenXmlDocumentExporterOptions> options =
      Construct<TdxOpenXmlDocumentExporterOptions>();
  TdxOpenXmlExporter exporter(model.get(), options.get());
  // The limit must stay below the size of the whole package, or nothing is thrown and the test
  // fails at EXPECT_THROW.
  TFailingOnceStream stream(600);
  EXPECT_THROW(exporter.Export(stream), EWriteError);
  const std::vector<uint8_t>& data = stream.Data();
  const std::string text(data.begin(), data.end());
  // "PK" with 5 and 6 opens a ZIP file's end record, and with 1 and 2 an entry of its central
  // directory. Readers find the entries through these two, so neither may follow the data of a
  // broken save.
  EXPECT_EQ(text.find(std::string("PK\x05\x06", 4)), std::string::npos);
  EXPECT_EQ(text.find(std::string("PK\x01\x02", 4)), std::string::npos);
}

// A file that can't be opened gives an empty vector and no error;
// SavedFilesReopenWithAndWithoutAPassword checks the size before it looks at the first byte.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& APath) {
  std::ifstream file(APath, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
}

// The application's save: through the one save-to-file path, plain or
// encrypted with the document's password, and back through the reader.
TEST(DocxPackageWriterTest, SavedFilesReopenWithAndWithoutAPassword) {
  RegisterDocxFormat();
  // The guards run on any way out of the test, a failed ASSERT included, so the registration does
  // not carry over into later tests. They run in reverse order: the folder goes first, then the
  // format.
  ScopeClose unregister([] { UnregisterDocxFormat(); });
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zendrel-docx-save-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  ScopeClose remove([&] { std::filesystem::remove_all(folder); });
  for (const String& password : {String(), String(u"Geheim")}) {
    std::unique_ptr<TdxDocumentModel> model = NewModel(u"saved text");
    AddHeader(model->Sections()->GetItem(0), TdxRichEditHeaderFooterType::Odd, u"head");
    model->GetEncryptionProperties()->SetPassword(password);
    const std::filesystem::path path = folder / "saved.docx";
    TdxDocumentExportHelper helper(model.get());
    ASSERT_TRUE(helper.ExportToFile(
        FromUtf8(path.string()), TdxRichEditDocumentFormat::OpenXml,
        dynamic_cast<IdxExportManagerService*>(model->GetExportManagerService())));
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    ASSERT_GT(bytes.size(), 8u);
    // A plain package is a ZIP file and starts with "PK"; an encrypted one is wrapped in a
    // compound file, whose signature starts with 0xD0. This shows that the password really changed
    // what was written.
    EXPECT_EQ(bytes[0], password.empty() ? 'P' : 0xD0);
    std::unique_ptr<TdxDocumentModel> reopened = Construct<TdxDocumentModel>(96.0f, 96.0f);
    reopened->GetEncryptionProperties()->SetPassword(password);
    MemoryStream stream(bytes);
    ASSERT_TRUE(reopened->LoadDocument(stream, TdxRichEditDocumentFormat::OpenXml, u"", nullptr));
    EXPECT_EQ(DumpOf(*reopened), DumpOf(*model));
    if (password.empty())
      continue;
    // A wrong password leaves the open document as it was.
    std::unique_ptr<TdxDocumentModel> open = NewModel(u"kept");
    open->GetEncryptionProperties()->SetPassword(u"wrong");
    MemoryStream again(bytes);
    // Either outcome will do, an exception or a plain return. What counts is the comparison
    // afterwards: the document still holds "kept" and nothing of the file.
    try {
      open->LoadDocument(again, TdxRichEditDocumentFormat::OpenXml, u"", nullptr);
    } catch (const Exception&) {
    }
    EXPECT_EQ(DumpOf(*open), DumpOf(*NewModel(u"kept")));
    // Regression: an encrypted package whose compound file is damaged (its
    // directory starts at a sector past the end) let the container's own
    // error out of the reader.
    std::vector<uint8_t> broken = bytes;
    // Offset 0x30 of a compound file's header holds the first directory sector, lowest byte first.
    // The bytes F0 F0 F0 7F make 0x7FF0F0F0, far past the end of this file but below the values
    // the format reserves as special marks.
    for (size_t i = 0; i < 4; ++i)
      broken[0x30 + i] = i == 3 ? 0x7F : 0xF0;
    std::unique_ptr<TdxDocumentModel> target = NewModel(u"kept");
    MemoryStream damaged(broken);
    // The importer is called directly, as in ACutEncryptedPackageIsDamaged, so that its exception
    // arrives here as it was thrown. The target has no password set: the damage must be reported
    // without one.
    TdxOpenXmlImporter importer(target.get(), nullptr);
    try {
      importer.Import(&damaged);
      ADD_FAILURE() << "a damaged package read";
    } catch (const EdxRichEditException& AError) {
      EXPECT_EQ(AError.Message(), u"Invalid OpenXml file: the encrypted package is damaged");
    }
  }
}

// AFile, a compound file, with the stream of that name cut to ASize bytes:
// the size its directory entry gives (the entry starts with the name).
std::vector<uint8_t> WithStreamCut(std::vector<uint8_t> AFile, const std::string& AName,
                                   uint32_t ASize) {
  // Compound files store names in UTF-16, low byte first, so "En" is searched as E, 0, n, 0. This
  // works for ASCII names only.
  std::string name;
  for (char ch : AName)
    name += std::string{ch, '\0'};
  const std::string text(AFile.begin(), AFile.end());
  // The first match is taken as the directory entry, so the name must not occur earlier in the
  // file, for example as part of another entry's name.
  const size_t entry = text.find(name);
  // EXPECT and a return, since ASSERT can't be used in a function that returns a value. The file
  // then comes back uncut and the caller's test is already marked as failed.
  EXPECT_NE(entry, std::string::npos) << AName;
  if (entry == std::string::npos)
    return AFile;
  // The size stands 120 bytes into the entry, low byte first: 4100, or 0x1004, is stored as 04 10
  // 00 00. Only the lower four bytes are set. The file keeps its length and its sectors; just the
  // size given for the stream shrinks.
  for (size_t i = 0; i < 4; ++i)
    AFile[entry + 120 + i] = static_cast<uint8_t>(ASize >> (8 * i));
  return AFile;
}

// A missing stream counts as 0 bytes, which then fails the caller's check for a minimum size.
uint32_t StreamSize(const std::vector<uint8_t>& AFile, StringView AName) {
  MemoryStream file(AFile);
  TdxOLEDocument document(file, TdxOLEDocumentMode::dmReading);
  Stream* stream = document.StreamByName(AName);
  return stream ? static_cast<uint32_t>(stream->Size()) : 0;
}

// A password-protected package cut short is a damaged file: the reader says
// so in its own words, never with the container's internal error or a read
// error, whether the file is cut (its compound structure breaks) or one of
// its streams is (the encryption information, the encrypted package).
TEST(DocxPackageWriterTest, ACutEncryptedPackageIsDamaged) {
  // The numbers do not repeat within the 3,000 steps (7919, 5831 and so on), so the text
  // compresses badly and the package stays large enough for the cuts below. The largest product,
  // 2999 * 7919, is about 23.7 million and fits an int32_t.
  String text;
  for (int32_t i = 0; i < 3000; ++i)
    text += IntToStr(i * 7919 % 10007) + u" ";
  const std::vector<uint8_t> package = SavePackage(*NewModel(text));
  std::vector<uint8_t> encrypted;
  {
    MemoryStream source(package);
    MemoryStream target;
    TdxOLECryptoContainer::Encrypt(source, target, u"Geheim");
    encrypted = target.Data();
  }
  const size_t size = encrypted.size();
  const uint32_t cipherText = StreamSize(encrypted, u"EncryptedPackage");
  // Above the mini stream's 4,096 bytes, so that a cut stays in its sectors.
  ASSERT_GT(cipherText, 8192u);
  const std::string structure = "Invalid OpenXml file: the encrypted package is damaged";
  const std::string info = "Invalid OpenXml file: EncryptionInfo is damaged (cut short)";
  const std::string data = "Invalid OpenXml file: EncryptedPackage is damaged (cut short)";
  // Expected is a reference to one of the three strings above, which therefore have to be declared
  // before the table and live as long as it. The file lengths cut both inside a 512-byte block
  // (1100 is 2 * 512 + 76) and at the end of one (2048).
  const struct {
    const char* Cut; // the file, or the stream of that name
    size_t Length;
    const std::string& Expected;
  } cuts[] = {
      {"file", 1100, structure},
      {"file", 2048, structure},
      {"file", size / 2, structure},
      {"file", size - 4096, structure},
      {"file", size - 512, structure},
      {"EncryptionInfo", 2, info},
      {"EncryptionInfo", 6, info},
      {"EncryptionInfo", 40, info},
      {"EncryptionInfo", 150, info},
      {"EncryptionInfo", 200, info},
      {"EncryptedPackage", 4100, data},
      {"EncryptedPackage", cipherText / 2, data},
      {"EncryptedPackage", cipherText - 32, data},
  };
  for (const auto& cut : cuts) {
    SCOPED_TRACE(std::string(cut.Cut) + " cut to " + std::to_string(cut.Length));
    // Both ways work on a copy: WithStreamCut takes the file by value, so a cut never adds to the
    // one before it.
    const std::vector<uint8_t> bytes =
        std::string(cut.Cut) == "file"
            ? std::vector<uint8_t>(encrypted.begin(), encrypted.begin() + cut.Length)
            : WithStreamCut(encrypted, cut.Cut, static_cast<uint32_t>(cut.Length));
    std::unique_ptr<TdxDocumentModel> model = NewModel(u"kept");
    // The right password is set, so the error can only come from the cut and not from a password
    // that fails.
    model->GetEncryptionProperties()->SetPassword(u"Geheim");
    MemoryStream stream(bytes);
    TdxOpenXmlImporter importer(model.get(), nullptr);
    try {
      importer.Import(&stream);
      ADD_FAILURE() << "a cut package read";
    } catch (const Exception& AError) {
      EXPECT_EQ(ToUtf8(AError.Message()), cut.Expected);
    }
  }
}

// Goes up from tests/formats/docx to the root of the sources. The path is the one the compiler was
// given, so the sources must still be there when the test runs, and a relative path works only
// from the folder it was compiled in.
const std::filesystem::path SourceRoot = std::filesystem::path(__FILE__).parent_path() / "../../..";

// Every DOCX and RTF reader fixture saves as .docx and reads back to the
// same canonical dump.
TEST(DocxPackageWriterTest, FixturesSurviveTheRoundTrip) {
  std::vector<std::filesystem::path> files;
  for (const char* folder :
       {"tests/tools/zendrel-dump/fixtures", "fuzz/docx/seeds", "fuzz/rtf/seeds"})
    for (const auto& entry : std::filesystem::directory_iterator(SourceRoot / folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension == ".docx" || extension == ".rtf")
        files.push_back(entry.path());
    }
  // A directory is listed in no particular order; sorting makes failures appear in the same order
  // on each run.
  std::sort(files.begin(), files.end());
  // Fails when the fixture folders are nearly empty, since the loop would then pass with little or
  // nothing checked.
  ASSERT_GT(files.size(), 10u);
  // Packages with chunks of other formats read those through the registry.
  RegisterDocxFormat();
  RegisterRtfFormat();
  ScopeClose unregister([] {
    UnregisterRtfFormat();
    UnregisterDocxFormat();
  });
  // What the dump shows differently after the round trip, and why.
  const std::map<std::string, const char*> differences = {
      {"sections.docx", "a note no reference points to is not written"},
      {"long-report.rtf", "the DOCX reader makes a PAGE field's result a page-number run"},
      {"round-trip.rtf", "a PAGE field's result as above; a named line spacing keeps its rule, "
                         "not the value behind it"},
      {"nested-table-wider-than-its-parent.rtf",
       "a damaged nested table wider than its parent is written as paragraphs where it does not "
       "fit its parent"},
      {"table-cells-out-of-their-paragraphs.rtf",
       "a damaged table is left out, and the nested tables that take its place end their cells: "
       "a DOCX cell gets a paragraph after a table, and control characters XML cannot hold are "
       "not written"},
  };
  for (const std::filesystem::path& path : files) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    TReadDocument original;
    if (path.extension() == ".docx") {
      original = ReadDocx(bytes);
    } else {
      MemoryStream stream(bytes);
      original = ReadDocumentWith<TdxRtfImporter, TdxRtfDocumentImporterOptions>(
          stream, [](TdxDocumentModel&, TdxRtfDocumentImporterOptions&) {});
    }
    // A seed with a chunk of a format this build cannot read.
    if (!original.Error.empty())
      continue;
    const std::vector<uint8_t> saved = SavePackage(*original.Model);
    ExpectSoundPackage(saved);
    const TDocxDocument back = ReadDocx(saved);
    // EXPECT rather than ASSERT, so that one bad fixture does not stop the rest. The error is
    // tested again below, because a model that was not read has no dump worth comparing.
    EXPECT_EQ(back.Error, u"") << path;
    if (!back.Error.empty() || differences.count(path.filename().string()))
      continue;
    EXPECT_EQ(DumpOf(*back.Model, true), DumpOf(*original.Model, true)) << path;
  }
}

// The generated test model (lists, tables with nested tables and merged
// cells) keeps its text, paragraphs and tables, and what is read back saves
// and reads again to the same canonical dump. (The model holds neighbouring
// runs of one formatting apart, which a load joins.)
TEST(DocxPackageWriterTest, TheGeneratedModelSurvivesTheRoundTrip) {
  // The generated model is put into a TReadDocument so that the same helpers for text, paragraphs
  // and tables serve both sides of the comparison.
  TReadDocument model;
  model.Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  GenerateDocument(*model.Model, 6, 23);
  AddGeneratedTables(*model.Model, 23);
  const std::vector<uint8_t> saved = SavePackage(*model.Model);
  ExpectSoundPackage(saved);
  const TDocxDocument back = ReadDocx(saved);
  ASSERT_EQ(back.Error, u"");
  EXPECT_EQ(back.Text(), model.Text());
  EXPECT_EQ(back.ParagraphCount(), model.ParagraphCount());
  EXPECT_EQ(back.Main().Tables()->Count(), model.Main().Tables()->Count());
  // The full dump is compared from the first read onwards, where neighbouring runs are already
  // joined; a second save and read must then change nothing.
  const TDocxDocument again = ReadDocx(SavePackage(*back.Model));
  ASSERT_EQ(again.Error, u"");
  EXPECT_EQ(DumpOf(*again.Model, true), DumpOf(*back.Model, true));
}

} // namespace
} // namespace zendrel::test
