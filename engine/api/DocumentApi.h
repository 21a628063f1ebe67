// The document API's documents: a sub-document (one piece of text with its
// own content: main text, header, footer, text box) and the whole document,
// with positions, ranges, search, the selection, the clipboard, protection
// and the encryption password.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/api/ApiTypes.h"
#include "engine/units/UIUnit.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class Bitmap;
class IdxRichEditAbstractNumberingListCollection;
class IdxRichEditBookmark;
class IdxRichEditBookmarkCollection;
class IdxRichEditCharacterProperties;
class IdxRichEditDocumentImageCollection;
class IdxRichEditFieldCollection;
class IdxRichEditHyperlinkCollection;
class IdxRichEditCharacterPropertiesBase;
class IdxRichEditCharacterStyleCollection;
class IdxRichEditDocumentImage;
class IdxRichEditDocumentVariableCollection;
class IdxRichEditHyperlink;
class IdxRichEditReadOnlyDocumentImageCollection;
class IdxRichEditMailMergeOptions;
class IdxRichEditNumberingList;
class IdxRichEditNumberingListCollection;
class IdxRichEditParagraphProperties;
class IdxRichEditParagraphPropertiesBase;
class IdxRichEditParagraph;
class IdxRichEditParagraphCollection;
class IdxRichEditParagraphStyleCollection;
class IdxRichEditRangePermissionCollection;
class IdxRichEditReadOnlyParagraphCollection;
class IdxRichEditReadOnlyShapeCollection;
class IdxRichEditSection;
class IdxRichEditSectionCollection;
class IdxRichEditSelectionCollection;
class IdxRichEditShape;
class IdxRichEditShapeCollection;
class IdxRichEditTable;
class IdxRichEditTableCollection;
class RegularExpression;
class IdxRichEditTablePropertiesBase;
class IdxRichEditTableStyleCollection;
class Stream;

// A live place in the text of one sub-document: it follows every edit.
// Comparisons look at the log position alone.
class IdxRichEditDocumentPosition : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{BAAA5FBF-304C-4294-9AAA-CA68DEC84CF9}");
  // The same object, or a position at the same log position.
  virtual bool Equals(IInterface* AObj) = 0;
  // This log position minus the other's.
  virtual int32_t CompareTo(IdxRichEditDocumentPosition* APosition) = 0;
  virtual int32_t GetHashCode() = 0;
  virtual int32_t LogPosition() = 0;
  virtual String ToString() = 0;
  virtual int32_t ToLogPosition() = 0;
};

// Two positions as given (the end may lie before the start).
class IdxRichEditDocumentRange : public virtual IInterface {
public:
  virtual IntfPtr<IdxRichEditDocumentPosition> End() = 0;
  // The distance of the two positions.
  virtual int32_t Length() = 0;
  virtual IntfPtr<IdxRichEditDocumentPosition> Start() = 0;
  // Normalized start <= APos < normalized end: an empty range holds nothing.
  virtual bool Contains(IdxRichEditDocumentPosition* APos) = 0;
};

// A cursor over the matches inside a range; Replace changes the current one.
class IdxRichEditSearchResult : public virtual IInterface {
public:
  virtual IntfPtr<IdxRichEditDocumentRange> CurrentResult() = 0;
  virtual void Reset() = 0;
  virtual bool FindNext() = 0;
  virtual void Replace(const String& AReplaceWith) = 0;
};
class IdxRichEditRegexSearchGroupCollection;
class IdxRichEditRegexSearchGroup : public virtual IInterface {
public:
  virtual int32_t Length() = 0;
  virtual IntfPtr<IdxRichEditDocumentPosition> Position() = 0;
  virtual String Value() = 0;
  virtual IntfPtr<IdxRichEditDocumentRange> GetRange() = 0;
};
class IdxRichEditRegexSearchMatch : public virtual IdxRichEditRegexSearchGroup {
public:
  virtual IntfPtr<IdxRichEditRegexSearchGroupCollection> Groups() = 0;
};
class IdxRichEditRegexSearchResult : public virtual IdxRichEditSearchResult {
public:
  virtual IntfPtr<IdxRichEditRegexSearchMatch> Match() = 0;
};

using TdxDocumentRangeArray = std::vector<IntfPtr<IdxRichEditDocumentRange>>;

class IdxRichEditSubDocument : public virtual IInterface {
public:
  // ---- Positions and ranges ----
  // Numbers outside 0 ... Length, and negative lengths, raise
  // EdxDocumentRangeException.
  virtual IntfPtr<IdxRichEditDocumentPosition> CreatePosition(int32_t AStart) = 0;
  virtual IntfPtr<IdxRichEditDocumentRange> CreateRange(int32_t AStart, int32_t ALength) = 0;
  virtual IntfPtr<IdxRichEditDocumentRange>
  CreateRange(const IntfPtr<IdxRichEditDocumentPosition>& AStart, int32_t ALength) = 0;
  // From the first paragraph's start to behind the final paragraph mark.
  virtual IntfPtr<IdxRichEditDocumentRange> Range() = 0;
  // The characters, the final paragraph mark included.
  virtual int32_t Length() = 0;

  // ---- Content ----
  // Each insertion answers the inserted range (collapsed at the position
  // when nothing was inserted); an append goes in front of the final mark.
  virtual IntfPtr<IdxRichEditDocumentRange>
  InsertText(const IntfPtr<IdxRichEditDocumentPosition>& APos, const String& AText) = 0;
  virtual IntfPtr<IdxRichEditDocumentRange> AppendText(const String& AText) = 0;
  virtual IntfPtr<IdxRichEditDocumentRange>
  InsertSingleLineText(const IntfPtr<IdxRichEditDocumentPosition>& APos, const String& AText) = 0;
  virtual IntfPtr<IdxRichEditDocumentRange> AppendSingleLineText(const String& AText) = 0;
  virtual IntfPtr<IdxRichEditDocumentRange>
  InsertRtfText(const IntfPtr<IdxRichEditDocumentPosition>& APos, const String& ARtfText,
                TdxRichEditInsertOptions AInsertOptions =
                    TdxRichEditInsertOptions::MatchDestinationFormatting) = 0;
  virtual IntfPtr<IdxRichEditDocumentRange>
  AppendRtfText(const String& ARtfText,
                TdxRichEditInsertOptions AInsertOptions =
                    TdxRichEditInsertOptions::MatchDestinationFormatting) = 0;
  virtual IntfPtr<IdxRichEditDocumentRange>
  InsertDocumentContent(const IntfPtr<IdxRichEditDocumentPosition>& APos, Stream& AStream,
                        TdxRichEditDocumentFormat AFormat, const String& ASourceUri = String(),
                        TdxRichEditInsertOptions AInsertOptions =
                            TdxRichEditInsertOptions::MatchDestinationFormatting) = 0;
  virtual IntfPtr<IdxRichEditDocumentRange>
  InsertDocumentContent(const IntfPtr<IdxRichEditDocumentPosition>& APos, Stream& AStream,
                        TdxRichEditDocumentFormat AFormat,
                        TdxRichEditInsertOptions AInsertOptions) = 0;
  // The file forms read the whole file first; without a source URI the
  // file's name is the URI its relative links resolve against.
  virtual IntfPtr<IdxRichEditDocumentRange>
  InsertDocumentContent(const IntfPtr<IdxRichEditDocumentPosition>& APos, const String& AFileName,
                        TdxRichEditDocumentFormat AFormat) = 0;
  virtual IntfPtr<IdxRichEditDocumentRange>
  InsertDocumentContent(const IntfPtr<IdxRichEditDocumentPosition>& APos, const String& AFileName,
                        TdxRichEditDocumentFormat AFormat,
                        TdxRichEditInsertOptions AInsertOptions) = 0;
  virtual IntfPtr<IdxRichEditDocumentRange>
  InsertDocumentContent(const IntfPtr<IdxRichEditDocumentPosition>& APos, const String& AFileName,
                        TdxRichEditDocumentFormat AFormat, const String& ASourceUri,
                        TdxRichEditInsertOptions AInsertOptions =
                            TdxRichEditInsertOptions::MatchDestinationFormatting) = 0;
  virtual IntfPtr<IdxRichEditDocumentRange>
  InsertDocumentContent(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                        const IntfPtr<IdxRichEditDocumentRange>& ARange,
                        TdxRichEditInsertOptions AInsertOptions =
                            TdxRichEditInsertOptions::MatchDestinationFormatting) = 0;
  virtual IntfPtr<IdxRichEditDocumentRange>
  AppendDocumentContent(Stream& AStream, TdxRichEditDocumentFormat AFormat,
                        const String& ASourceUri = String(),
                        TdxRichEditInsertOptions AInsertOptions =
                            TdxRichEditInsertOptions::MatchDestinationFormatting) = 0;
  virtual IntfPtr<IdxRichEditDocumentRange>
  AppendDocumentContent(const String& AFileName, TdxRichEditDocumentFormat AFormat) = 0;
  virtual IntfPtr<IdxRichEditDocumentRange>
  AppendDocumentContent(const String& AFileName, TdxRichEditDocumentFormat AFormat,
                        const String& ASourceUri,
                        TdxRichEditInsertOptions AInsertOptions =
                            TdxRichEditInsertOptions::MatchDestinationFormatting) = 0;
  virtual IntfPtr<IdxRichEditDocumentRange>
  AppendDocumentContent(const IntfPtr<IdxRichEditDocumentRange>& ARange,
                        TdxRichEditInsertOptions AInsertOptions =
                            TdxRichEditInsertOptions::MatchDestinationFormatting) = 0;
  // The API paragraph behind the new mark.
  virtual IntfPtr<IdxRichEditParagraph>
  InsertParagraph(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                  TdxRichEditInsertOptions AInsertOptions =
                      TdxRichEditInsertOptions::MatchDestinationFormatting) = 0;
  virtual IntfPtr<IdxRichEditParagraph> AppendParagraph() = 0;
  // The final paragraph mark always stays.
  virtual void Delete(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
  // How much longer (positive) or shorter the text became.
  virtual int32_t Replace(const IntfPtr<IdxRichEditDocumentRange>& ARange, const String& AText) = 0;
  virtual String GetText(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
  virtual String GetText(const IntfPtr<IdxRichEditDocumentRange>& ARange,
                         const TdxRichEditTextFragmentOptions& AOptions) = 0;
  virtual String GetRtfText(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
  virtual std::vector<uint8_t> GetOpenXmlBytes(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
  virtual void SelectAll() = 0;

  // ---- Paragraphs ----
  virtual IntfPtr<IdxRichEditParagraphCollection> Paragraphs() = 0;
  // Nil where no paragraph holds the position.
  virtual IntfPtr<IdxRichEditParagraph>
  GetParagraph(const IntfPtr<IdxRichEditDocumentPosition>& APos) = 0;
  virtual IntfPtr<IdxRichEditReadOnlyParagraphCollection>
  GetParagraphs(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
  // The paragraphs the range touches join the list at the level, in one
  // model update; a list the document's NumberingLists do not hold raises
  // and changes nothing.
  virtual void AddParagraphsToList(const IntfPtr<IdxRichEditDocumentRange>& ARange,
                                   const IntfPtr<IdxRichEditNumberingList>& AList,
                                   int32_t ALevelIndex) = 0;
  virtual void AddParagraphToList(const IntfPtr<IdxRichEditParagraph>& AParagraph,
                                  const IntfPtr<IdxRichEditNumberingList>& AList,
                                  int32_t ALevelIndex) = 0;
  virtual void AddParagraphToList(const IntfPtr<IdxRichEditParagraph>& AParagraph,
                                  int32_t ANumberingListIndex, int32_t ALevelIndex) = 0;
  virtual void RemoveNumberingFromParagraph(const IntfPtr<IdxRichEditParagraph>& AParagraph) = 0;
  virtual void RemoveNumberingFromParagraphs(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;

  // ---- Tables, shapes and pictures ----
  // Tables, Shapes and Images hand out the same collection until the
  // content is replaced.
  virtual IntfPtr<IdxRichEditTableCollection> Tables() = 0;
  virtual IntfPtr<IdxRichEditShapeCollection> Shapes() = 0;
  virtual IntfPtr<IdxRichEditReadOnlyShapeCollection>
  GetShapes(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
  virtual IntfPtr<IdxRichEditTable> InsertTable(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                                int32_t ARowCount, int32_t AColumnCount,
                                                TdxRichEditAutoFitBehaviorType AAutoFitBehavior,
                                                int32_t AFixedColumnWidths) = 0;
  virtual IntfPtr<IdxRichEditShape> InsertPicture(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                                  const Bitmap& AImage) = 0;
  virtual IntfPtr<IdxRichEditShape>
  InsertTextBox(const IntfPtr<IdxRichEditDocumentPosition>& APos) = 0;
  // An inline picture at 100 %, stored as PNG.
  virtual IntfPtr<IdxRichEditDocumentImage>
  InsertImage(const IntfPtr<IdxRichEditDocumentPosition>& APos, const Bitmap& AImage) = 0;
  virtual IntfPtr<IdxRichEditDocumentImage> AppendImage(const Bitmap& AImage) = 0;
  // The pictures that start inside the range.
  virtual IntfPtr<IdxRichEditReadOnlyDocumentImageCollection>
  GetImages(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;

  // ---- Fields and hyperlinks ----
  // The document's page colour and whether pages show it; every
  // sub-document of one document reads the same values.
  virtual TdxAlphaColor PageBackColor() = 0;
  virtual void SetPageBackColor(TdxAlphaColor AValue) = 0;
  virtual bool DisplayBackgroundShape() = 0;
  virtual void SetDisplayBackgroundShape(bool AValue) = 0;
  virtual IntfPtr<IdxRichEditDocumentImageCollection> Images() = 0;
  virtual IntfPtr<IdxRichEditFieldCollection> Fields() = 0;
  virtual IntfPtr<IdxRichEditHyperlinkCollection> Hyperlinks() = 0;
  // The text becomes the link's text; the new hyperlink.
  virtual IntfPtr<IdxRichEditHyperlink> CreateHyperlink(int32_t AStart, int32_t ALength) = 0;
  virtual IntfPtr<IdxRichEditHyperlink>
  CreateHyperlink(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
  // The link's text stays as plain text.
  virtual void RemoveHyperlink(const IntfPtr<IdxRichEditHyperlink>& AHyperlink) = 0;

  // ---- Bookmarks ----
  virtual IntfPtr<IdxRichEditBookmarkCollection> Bookmarks() = 0;
  virtual IntfPtr<IdxRichEditBookmark>
  CreateBookmark(const IntfPtr<IdxRichEditDocumentRange>& ARange, const String& AName) = 0;
  virtual IntfPtr<IdxRichEditBookmark> CreateBookmark(int32_t AStart, int32_t ALength,
                                                      const String& AName) = 0;
  virtual void SelectBookmark(const IntfPtr<IdxRichEditBookmark>& ABookmark) = 0;
  virtual void RemoveBookmark(const IntfPtr<IdxRichEditBookmark>& ABookmark) = 0;

  // ---- Find and replace ----
  // Without a range the whole sub-document.
  virtual IntfPtr<IdxRichEditSearchResult>
  StartSearch(const String& ATextToFind, TdxRichEditSearchOptions AOptions = {},
              TdxRichEditSearchDirection ADirection = TdxRichEditSearchDirection::Forward,
              const IntfPtr<IdxRichEditDocumentRange>& ARange = nullptr) = 0;
  // Always forward; an expression that did not compile raises
  // EIncorrectRegularExpressionException.
  virtual IntfPtr<IdxRichEditRegexSearchResult>
  StartSearch(std::shared_ptr<const RegularExpression> ARegex,
              const IntfPtr<IdxRichEditDocumentRange>& ARange = nullptr) = 0;
  virtual TdxDocumentRangeArray FindAll(const String& ATextToFind,
                                        TdxRichEditSearchOptions AOptions,
                                        const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
  virtual TdxDocumentRangeArray FindAll(std::shared_ptr<const RegularExpression> ARegex,
                                        const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
  // The number of replacements, in one undo step.
  virtual int32_t ReplaceAll(const String& ATextToFind, const String& AReplaceWith,
                             TdxRichEditSearchOptions AOptions,
                             const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
  // "$n" and "${name}" in the replacement take the match's groups.
  virtual int32_t ReplaceAll(std::shared_ptr<const RegularExpression> ARegex,
                             const String& AReplaceWith,
                             const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;

  // ---- Formatting batches ----
  // A snapshot of the editable ranges; EndUpdateRangePermissions replaces
  // the document's with it (a permission without user and group is
  // dropped), CancelUpdateRangePermissions leaves them.
  virtual IntfPtr<IdxRichEditRangePermissionCollection> BeginUpdateRangePermissions() = 0;
  virtual void
  EndUpdateRangePermissions(const IntfPtr<IdxRichEditRangePermissionCollection>& APermissions) = 0;
  virtual void CancelUpdateRangePermissions(
      const IntfPtr<IdxRichEditRangePermissionCollection>& APermissions) = 0;

  virtual IntfPtr<IdxRichEditParagraphProperties>
  BeginUpdateParagraphs(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
  virtual IntfPtr<IdxRichEditCharacterProperties>
  BeginUpdateCharacters(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
  virtual IntfPtr<IdxRichEditCharacterProperties>
  BeginUpdateCharacters(const IntfPtr<IdxRichEditDocumentPosition>& AStart, int32_t ALength) = 0;

  // Models the range's paragraphs, or characters, for one batch of changes:
  // the begin call opens the model's update, the end call writes the
  // changes in one history transaction and closes it, also when writing
  // fails.
  virtual IntfPtr<IdxRichEditParagraphProperties> BeginUpdateParagraphs(int32_t AStart,
                                                                        int32_t ALength) = 0;
  virtual void EndUpdateParagraphs(const IntfPtr<IdxRichEditParagraphProperties>& AProperties) = 0;
  virtual IntfPtr<IdxRichEditCharacterProperties> BeginUpdateCharacters(int32_t AStart,
                                                                        int32_t ALength) = 0;
  virtual void EndUpdateCharacters(const IntfPtr<IdxRichEditCharacterProperties>& AProperties) = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  virtual TdxRichEditSubDocumentType GetSubDocumentType() = 0;
};

class IdxRichEditDocument : public virtual IdxRichEditSubDocument {
public:
  // ---- Content of the whole document ----
  // Each setter replaces the document; positions taken before then raise.
  virtual String Text() = 0;
  virtual void SetText(const String& AValue) = 0;
  virtual String RtfText() = 0;
  virtual void SetRtfText(const String& AValue) = 0;
  virtual std::vector<uint8_t> OpenXmlBytes() = 0;
  virtual void SetOpenXmlBytes(const std::vector<uint8_t>& AValue) = 0;
  virtual std::vector<uint8_t> DocBytes() = 0;
  virtual void SetDocBytes(const std::vector<uint8_t>& AValue) = 0;
  virtual bool IsEmpty() = 0;
  virtual void CreateNewDocument() = 0;
  // Undefined takes the format from the file's name, else from its content.
  // The source URI is what the content's relative links resolve against
  // (the file's name, or nothing for a stream, when not given); only the
  // registered URI providers read what they name.
  virtual void LoadDocument(const String& AFileName, TdxRichEditDocumentFormat AFormat) = 0;
  virtual void LoadDocument(const String& AFileName, TdxRichEditDocumentFormat AFormat,
                            const String& ASourceUri) = 0;
  virtual void LoadDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat) = 0;
  virtual void LoadDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat,
                            const String& ASourceUri) = 0;
  // The file is replaced only by a complete result.
  virtual void SaveDocument(const String& AFileName, TdxRichEditDocumentFormat AFormat) = 0;
  virtual void SaveDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat) = 0;

  // ---- Lists, sections and variables ----
  virtual IntfPtr<IdxRichEditAbstractNumberingListCollection> AbstractNumberingLists() = 0;
  virtual IntfPtr<IdxRichEditNumberingListCollection> NumberingLists() = 0;
  // The document's named values, which variable fields show.
  virtual IntfPtr<IdxRichEditDocumentVariableCollection> Variables() = 0;

  // The sections in document order; the collection follows the model.
  virtual IntfPtr<IdxRichEditSectionCollection> Sections() = 0;
  // A section break at APos: the answer is the section that ends there.
  virtual IntfPtr<IdxRichEditSection>
  InsertSection(const IntfPtr<IdxRichEditDocumentPosition>& APos) = 0;
  // A section break at the end: the answer is the new last section.
  virtual IntfPtr<IdxRichEditSection> AppendSection() = 0;
  // The section holding APos (for a header or footer, the section that
  // owns it); nil when none does.
  virtual IntfPtr<IdxRichEditSection>
  GetSection(const IntfPtr<IdxRichEditDocumentPosition>& APos) = 0;

  // ---- Selection and caret, in the active sub-document ----
  // The main text's is this document; a header's, footer's, note's or text
  // box's is a new sub-document on every call.
  virtual IntfPtr<IdxRichEditSubDocument> ActiveSubDocument() = 0;
  // Makes the sub-document's text the one the editor control edits;
  // without a control nothing happens.
  virtual void ChangeActiveDocument(const IntfPtr<IdxRichEditSubDocument>& ADocument) = 0;
  virtual IntfPtr<IdxRichEditSelectionCollection> Selections() = 0;
  virtual IntfPtr<IdxRichEditDocumentRange> Selection() = 0;
  virtual void SetSelection(const IntfPtr<IdxRichEditDocumentRange>& AValue) = 0;
  virtual IntfPtr<IdxRichEditDocumentPosition> CaretPosition() = 0;
  // A position beyond the end puts the caret on the final paragraph mark.
  virtual void SetCaretPosition(const IntfPtr<IdxRichEditDocumentPosition>& AValue) = 0;

  virtual IntfPtr<IdxRichEditCharacterStyleCollection> CharacterStyles() = 0;
  virtual IntfPtr<IdxRichEditParagraphStyleCollection> ParagraphStyles() = 0;
  virtual IntfPtr<IdxRichEditTableStyleCollection> TableStyles() = 0;
  virtual IntfPtr<IdxRichEditCharacterPropertiesBase> DefaultCharacterProperties() = 0;
  virtual IntfPtr<IdxRichEditParagraphPropertiesBase> DefaultParagraphProperties() = 0;
  virtual IntfPtr<IdxRichEditTablePropertiesBase> DefaultTableProperties() = 0;
  virtual TdxRichEditDocumentUnit Unit() = 0;
  virtual void SetUnit(TdxRichEditDocumentUnit AValue) = 0;

  // ---- Clipboard ----
  // The range's content on the clipboard (RTF and plain text); Cut then
  // deletes it, in one model update.
  virtual void Copy(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
  virtual void Cut(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
  // The editor control's selection, through its commands; without a
  // control they do nothing. Paste with a format takes only that one.
  virtual void Copy() = 0;
  virtual void Cut() = 0;
  virtual void Paste() = 0;
  virtual void Paste(TdxRichEditDocumentFormat AFormat) = 0;

  // ---- Protection and encryption ----
  virtual bool IsDocumentProtected() = 0;
  // Read-only protection; a non-empty password is kept only as its hashes.
  virtual void Protect(const String& APassword) = 0;
  // Lifts protection without asking for the password.
  virtual void Unprotect() = 0;
  // The password encrypting formats write the document with, kept in
  // memory only; an empty one turns encryption off.
  virtual void SetEncryptionPassword(const String& APassword) = 0;
  virtual bool HasEncryptionPassword() = 0;

  // ---- Mail merge ----
  // New options with their initial values.
  virtual IntfPtr<IdxRichEditMailMergeOptions> CreateMailMergeOptions() = 0;
  // The merged result goes to a file or a stream in the format, or into
  // another document, with default options or the given ones.
  virtual void MailMerge(const String& AFileName, TdxRichEditDocumentFormat AFormat) = 0;
  virtual void MailMerge(Stream& AStream, TdxRichEditDocumentFormat AFormat) = 0;
  virtual void MailMerge(IdxRichEditDocument* ATargetDocument) = 0;
  virtual void MailMerge(IdxRichEditMailMergeOptions* AOptions, const String& AFileName,
                         TdxRichEditDocumentFormat AFormat) = 0;
  virtual void MailMerge(IdxRichEditMailMergeOptions* AOptions, Stream& AStream,
                         TdxRichEditDocumentFormat AFormat) = 0;
  virtual void MailMerge(IdxRichEditMailMergeOptions* AOptions,
                         IdxRichEditDocument* ATargetDocument) = 0;
};

} // namespace zendrel
