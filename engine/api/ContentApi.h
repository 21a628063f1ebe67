// The document API's faces of a document's content: fields and variables,
// paragraphs, sections, pictures, hyperlinks, bookmarks, shapes, range
// permissions, tables, and the selection's and a regular-expression
// search's collections. Their operations arrive with the objects that
// implement them; each read-only collection is a read-only list of its
// item and each collection derives from its read-only one.
#pragma once

#include "engine/api/ApiLists.h"
#include "engine/api/DocumentApi.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/sections/HeaderFooter.h"
#include "platform/core/Interface.h"
#include "platform/core/Variant.h"

namespace zendrel {

enum class TdxRichEditLineNumberingRestart : uint8_t;
enum class TdxRichEditNumberingType : uint8_t;
enum class TdxRichEditNumberingFormat : uint8_t;
enum class TdxRichEditPaperKind : uint8_t;
enum class TdxRichEditSectionStartType : uint8_t;

class IdxRichEditNumberingList;
class IdxRichEditParagraphStyle;
class IdxRichEditTabInfoCollection;
class TdxOfficeImage;

// ---- Search and selection ----
class IdxRichEditRegexSearchGroupCollection
    : public virtual IdxReadOnlyList<IdxRichEditRegexSearchGroup> {};
// The selection's ranges in the active sub-document, the caret an empty
// one; a refused change leaves the selection as it was.
class IdxRichEditSelectionCollection : public virtual IdxReadOnlyList<IdxRichEditDocumentRange> {
public:
  // The new Count less one.
  virtual int32_t Add(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
  // Sorted, merged where they touch, cut at table rows and cells, and kept
  // rectangular and whole-celled inside tables.
  virtual void Add(const TdxDocumentRangeArray& ARanges) = 0;
  // A caret at the start of the first range.
  virtual void Clear() = 0;
  virtual void Delete(int32_t AIndex) = 0;
  virtual void Unselect(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
};

// ---- Fields and variables ----
// A field of a sub-document; once the model removed it, it raises "Error:
// using field paragraph".
class IdxRichEditField : public virtual IInterface {
public:
  // The code without its start mark and separator.
  virtual IntfPtr<IdxRichEditDocumentRange> CodeRange() = 0;
  virtual bool Locked() = 0;
  // The collection's object of the enclosing field; nil at the top level.
  virtual IntfPtr<IdxRichEditField> Parent() = 0;
  // The whole field with its marks.
  virtual IntfPtr<IdxRichEditDocumentRange> Range() = 0;
  // The result without its end mark.
  virtual IntfPtr<IdxRichEditDocumentRange> ResultRange() = 0;
  virtual bool ShowCodes() = 0;
  virtual void SetLocked(bool AValue) = 0;
  virtual void SetShowCodes(bool AValue) = 0;
  virtual void Update() = 0;
};
class IdxRichEditReadOnlyFieldCollection : public virtual IdxReadOnlyList<IdxRichEditField> {
public:
  // The fields wholly inside the range.
  virtual IntfPtr<IdxRichEditReadOnlyFieldCollection>
  Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
};
class IdxRichEditFieldCollection : public virtual IdxRichEditReadOnlyFieldCollection {
public:
  // A field whose code is the range's text.
  virtual IntfPtr<IdxRichEditField>
  CreateField(const IntfPtr<IdxRichEditDocumentRange>& ACodeRange) = 0;
  // The code inserted at the position, then made a field.
  virtual IntfPtr<IdxRichEditField> CreateField(const IntfPtr<IdxRichEditDocumentPosition>& AStart,
                                                const String& ACode) = 0;
  // Every field of the sub-document.
  virtual void Update() = 0;
};
// The document's named values; names are compared exactly.
class IdxRichEditDocumentVariableCollection : public virtual IInterface {
public:
  virtual int32_t Count() = 0;
  // An empty value for an unknown name.
  virtual TValue GetItem(const String& AName) = 0;
  // An unknown name raises the invalid-operation error.
  virtual void SetItem(const String& AName, const TValue& AValue) = 0;
  // Adds or replaces.
  virtual void Add(const String& AName, const TValue& AValue) = 0;
  virtual void Clear() = 0;
  virtual std::vector<String> GetVariableNames() = 0;
  // What a variable field shows: the host's answer to the model's
  // CalculateDocumentVariable event, else the stored value.
  virtual TValue GetVariableValue(const String& AName) = 0;
  virtual void Remove(const String& AName) = 0;
};

// ---- Paragraphs ----
// One paragraph of a sub-document; a paragraph the model removed raises
// "Error: using deleted paragraph" on every use.
class IdxRichEditParagraph : public virtual IInterface {
public:
  virtual TdxRichEditParagraphAlignment Alignment() = 0;
  virtual float FirstLineIndent() = 0;
  virtual int32_t Index() = 0;
  virtual bool IsInList() = 0;
  virtual float LeftIndent() = 0;
  virtual float LineSpacing() = 0;
  virtual float LineSpacingMultiplier() = 0;
  virtual TdxRichEditParagraphLineSpacing LineSpacingRule() = 0;
  virtual int32_t ListIndex() = 0;
  virtual int32_t ListLevel() = 0;
  virtual int32_t ParagraphIndex() = 0;
  // From the paragraph's start to behind its mark.
  virtual IntfPtr<IdxRichEditDocumentRange> Range() = 0;
  virtual float RightIndent() = 0;
  virtual float SpacingAfter() = 0;
  virtual float SpacingBefore() = 0;
  // Setters write only a changed value, each one undo step.
  virtual void SetAlignment(TdxRichEditParagraphAlignment AValue) = 0;
  virtual void SetFirstLineIndent(float AValue) = 0;
  virtual void SetLeftIndent(float AValue) = 0;
  virtual void SetLineSpacing(float AValue) = 0;
  virtual void SetLineSpacingMultiplier(float AValue) = 0;
  virtual void SetLineSpacingRule(TdxRichEditParagraphLineSpacing AValue) = 0;
  virtual void SetListIndex(int32_t AValue) = 0;
  virtual void SetListLevel(int32_t AValue) = 0;
  virtual void SetRightIndent(float AValue) = 0;
  virtual void SetSpacingAfter(float AValue) = 0;
  virtual void SetSpacingBefore(float AValue) = 0;
  // The document's object for the paragraph's style; a new one each time.
  virtual IntfPtr<IdxRichEditParagraphStyle> Style() = 0;
  // A style the document's paragraph styles do not hold (nil included)
  // raises the invalid-argument error and changes nothing.
  virtual void SetStyle(IdxRichEditParagraphStyle* AValue) = 0;
  // A copy of the paragraph's own tab stops (AOnlyOwnTabs) or of the ones
  // it shows, its styles' included.
  virtual IntfPtr<IdxRichEditTabInfoCollection> BeginUpdateTabs(bool AOnlyOwnTabs) = 0;
  // The paragraph's own tab stops become ATabs; nil changes nothing.
  virtual void EndUpdateTabs(IdxRichEditTabInfoCollection* ATabs) = 0;
  // Drops every property set on the paragraph itself: each falls back to
  // the style and the document's defaults.
  virtual void Reset() = 0;

  // Values stored as they are; each setter writes only a change.
#define ZENDREL_API_PARAGRAPH_VALUES(X)                                                            \
  X(TdxAlphaColor, BackColor)                                                                      \
  X(bool, ContextualSpacing)                                                                       \
  X(TdxRichEditParagraphFirstLineIndent, FirstLineIndentType)                                      \
  X(bool, KeepLinesTogether)                                                                       \
  X(int32_t, OutlineLevel)                                                                         \
  X(bool, PageBreakBefore)                                                                         \
  X(bool, SuppressHyphenation)                                                                     \
  X(bool, SuppressLineNumbers)
#define ZENDREL_API_PARAGRAPH_VALUE(Type, Name)                                                    \
  virtual Type Name() = 0;                                                                         \
  virtual void Set##Name(Type AValue) = 0;
  ZENDREL_API_PARAGRAPH_VALUES(ZENDREL_API_PARAGRAPH_VALUE)
#undef ZENDREL_API_PARAGRAPH_VALUE
};
class IdxRichEditReadOnlyParagraphCollection
    : public virtual IdxReadOnlyList<IdxRichEditParagraph> {
public:
  // The paragraph holding the position; nil when none does.
  virtual IntfPtr<IdxRichEditParagraph> Get(const IntfPtr<IdxRichEditDocumentPosition>& APos) = 0;
  // The paragraphs the range touches.
  virtual IntfPtr<IdxRichEditReadOnlyParagraphCollection>
  Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
};
class IdxRichEditParagraphCollection : public virtual IdxRichEditReadOnlyParagraphCollection {
public:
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
  // A new mark in front of the final one; the new empty last paragraph.
  virtual IntfPtr<IdxRichEditParagraph> Append() = 0;
  // A paragraph mark at the position; the paragraph behind it, which with
  // KeepSourceFormatting leaves the list the split paragraph is in.
  virtual IntfPtr<IdxRichEditParagraph>
  Insert(const IntfPtr<IdxRichEditDocumentPosition>& APos,
         TdxRichEditInsertOptions AInsertOptions =
             TdxRichEditInsertOptions::MatchDestinationFormatting) = 0;
  virtual void RemoveNumberingFromParagraph(const IntfPtr<IdxRichEditParagraph>& AParagraph) = 0;
  virtual void RemoveNumberingFromParagraphs(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
};

// ---- Sections ----
// Lengths are in the document's units.
class IdxRichEditSectionMargins : public virtual IInterface {
public:
#define ZENDREL_API_SECTION_MARGINS(X)                                                             \
  X(Bottom)                                                                                        \
  X(FooterOffset)                                                                                  \
  X(HeaderOffset)                                                                                  \
  X(Left)                                                                                          \
  X(Right)                                                                                         \
  X(Top)
#define ZENDREL_API_SECTION_MARGIN(Name)                                                           \
  virtual float Name() = 0;                                                                        \
  virtual void Set##Name(float AValue) = 0;
  ZENDREL_API_SECTION_MARGINS(ZENDREL_API_SECTION_MARGIN)
#undef ZENDREL_API_SECTION_MARGIN
};
// Width and height of the paper as it lies: a landscape page reads its
// long side as the width.
class IdxRichEditSectionPage : public virtual IInterface {
public:
  virtual float Height() = 0;
  virtual bool Landscape() = 0;
  virtual TdxRichEditPaperKind PaperKind() = 0;
  virtual float Width() = 0;
  virtual void SetHeight(float AValue) = 0;
  virtual void SetLandscape(bool AValue) = 0;
  virtual void SetPaperKind(TdxRichEditPaperKind AValue) = 0;
  virtual void SetWidth(float AValue) = 0;
};
// A detached text column: changing it changes the document only once its
// collection is handed to the section's SetColumns.
class IdxRichEditSectionColumn : public virtual IInterface {
public:
  // The space after the column.
  virtual float Spacing() = 0;
  virtual float Width() = 0;
  virtual void SetSpacing(float AValue) = 0;
  virtual void SetWidth(float AValue) = 0;
};
class IdxRichEditSectionColumnCollection
    : public virtual IdxRichEditList<IdxRichEditSectionColumn> {};
class IdxRichEditSectionColumns : public virtual IInterface {
public:
  virtual int32_t Count() = 0;
  // A new collection of detached columns; equal-width columns share the
  // page's width (margins not taken off) less their spacing.
  virtual IntfPtr<IdxRichEditSectionColumnCollection> GetColumns() = 0;
  // Columns of one width and spacing that fill the page's width become
  // equal-width columns, others an explicit list; an empty collection
  // changes nothing.
  virtual void SetColumns(const IntfPtr<IdxRichEditSectionColumnCollection>& AColumns) = 0;
  // AColumnCount columns of the width and spacing; none for a count of 0
  // or less.
  virtual IntfPtr<IdxRichEditSectionColumnCollection>
  CreateUniformColumns(float AColumnWidth, float AColumnSpacing, int32_t AColumnCount) = 0;
  // AColumnCount columns sharing the page's width.
  virtual IntfPtr<IdxRichEditSectionColumnCollection>
  CreateUniformColumns(const IntfPtr<IdxRichEditSectionPage>& APage, float AColumnSpacing,
                       int32_t AColumnCount) = 0;
};
class IdxRichEditSectionLineNumbering : public virtual IInterface {
public:
  virtual int32_t CountBy() = 0;
  virtual float Distance() = 0;
  virtual TdxRichEditLineNumberingRestart RestartType() = 0;
  virtual int32_t Start() = 0;
  virtual void SetCountBy(int32_t AValue) = 0;
  virtual void SetDistance(float AValue) = 0;
  virtual void SetRestartType(TdxRichEditLineNumberingRestart AValue) = 0;
  virtual void SetStart(int32_t AValue) = 0;
};
class IdxRichEditSectionPageNumbering : public virtual IInterface {
public:
  virtual bool ContinueNumbering() = 0;
  virtual int32_t FirstPageNumber() = 0;
  virtual TdxRichEditNumberingFormat NumberingFormat() = 0;
  virtual void SetContinueNumbering(bool AValue) = 0;
  virtual void SetFirstPageNumber(int32_t AValue) = 0;
  virtual void SetNumberingFormat(TdxRichEditNumberingFormat AValue) = 0;
};
// A section of the document; once the model removed it, it raises "Error:
// using deleted section". The forms without a header or footer type mean
// the odd pages' one.
class IdxRichEditSection : public virtual IInterface {
public:
  virtual IntfPtr<IdxRichEditSectionColumns> Columns() = 0;
  virtual bool DifferentFirstPage() = 0;
  virtual int32_t FirstPagePaperSource() = 0;
  virtual IntfPtr<IdxRichEditSectionLineNumbering> LineNumbering() = 0;
  virtual IntfPtr<IdxRichEditSectionMargins> Margins() = 0;
  virtual int32_t OtherPagePaperSource() = 0;
  virtual IntfPtr<IdxRichEditSectionPage> Page() = 0;
  virtual IntfPtr<IdxRichEditSectionPageNumbering> PageNumbering() = 0;
  virtual IntfPtr<IdxRichEditReadOnlyParagraphCollection> Paragraphs() = 0;
  virtual TdxRichEditSectionStartType StartType() = 0;
  virtual void SetDifferentFirstPage(bool AValue) = 0;
  virtual void SetFirstPagePaperSource(int32_t AValue) = 0;
  virtual void SetOtherPagePaperSource(int32_t AValue) = 0;
  virtual void SetStartType(TdxRichEditSectionStartType AValue) = 0;

  // Opens a model update that EndUpdateHeader closes; the header is made
  // when the section has none of the type.
  virtual IntfPtr<IdxRichEditSubDocument>
  BeginUpdateHeader(TdxRichEditHeaderFooterType AType = TdxRichEditHeaderFooterType::Odd) = 0;
  virtual void EndUpdateHeader(const IntfPtr<IdxRichEditSubDocument>& ADocument) = 0;
  virtual bool HasHeader(TdxRichEditHeaderFooterType AType) = 0;
  virtual IntfPtr<IdxRichEditSubDocument>
  BeginUpdateFooter(TdxRichEditHeaderFooterType AType = TdxRichEditHeaderFooterType::Odd) = 0;
  virtual void EndUpdateFooter(const IntfPtr<IdxRichEditSubDocument>& ADocument) = 0;
  virtual bool HasFooter(TdxRichEditHeaderFooterType AType) = 0;

#define ZENDREL_API_SECTION_LINKS(X)                                                               \
  X(Header, Previous, true)                                                                        \
  X(Footer, Previous, true)                                                                        \
  X(Header, Next, false)                                                                           \
  X(Footer, Next, false)
#define ZENDREL_API_SECTION_LINK(Kind, Side, AToPrevious)                                          \
  virtual bool Is##Kind##LinkedTo##Side(TdxRichEditHeaderFooterType AType =                        \
                                            TdxRichEditHeaderFooterType::Odd) = 0;                 \
  virtual void Link##Kind##To##Side(TdxRichEditHeaderFooterType AType =                            \
                                        TdxRichEditHeaderFooterType::Odd) = 0;                     \
  virtual void Unlink##Kind##From##Side(TdxRichEditHeaderFooterType AType =                        \
                                            TdxRichEditHeaderFooterType::Odd) = 0;
  ZENDREL_API_SECTION_LINKS(ZENDREL_API_SECTION_LINK)
#undef ZENDREL_API_SECTION_LINK
};
class IdxRichEditSectionCollection : public virtual IdxReadOnlyList<IdxRichEditSection> {};

// ---- Pictures, hyperlinks, bookmarks, shapes, permissions ----
// A picture of a sub-document, inline or floating; once its run is gone it
// raises "Error: using deleted picture". Sizes are in the document's
// units, scales 1 for 100 %.
class IdxRichEditDocumentImage : public virtual IInterface {
public:
  // The picture itself, once one named by a URI has finished loading.
  virtual TdxOfficeImage* Image() = 0;
  virtual bool LockAspectRatio() = 0;
  virtual TSizeF OriginalSize() = 0;
  virtual IntfPtr<IdxRichEditDocumentRange> Range() = 0;
  virtual float ScaleX() = 0;
  virtual float ScaleY() = 0;
  virtual TSizeF Size() = 0;
  virtual String Uri() = 0;
  virtual void SetLockAspectRatio(bool AValue) = 0;
  virtual void SetScaleX(float AValue) = 0;
  virtual void SetScaleY(float AValue) = 0;
  // Each side at least one model unit.
  virtual void SetSize(const TSizeF& AValue) = 0;
  virtual void SetUri(const String& AValue) = 0;
};
// Walks the runs on every call: it always shows the current pictures.
class IdxRichEditReadOnlyDocumentImageCollection
    : public virtual IdxReadOnlyList<IdxRichEditDocumentImage> {
public:
  // The pictures that start inside the range.
  virtual IntfPtr<IdxRichEditReadOnlyDocumentImageCollection>
  Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
};
class IdxRichEditDocumentImageCollection
    : public virtual IdxRichEditReadOnlyDocumentImageCollection {
public:
  // An inline picture at 100 %, stored as PNG.
  virtual IntfPtr<IdxRichEditDocumentImage> Append(const Bitmap& AImage) = 0;
  virtual IntfPtr<IdxRichEditDocumentImage> Insert(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                                   const Bitmap& AImage) = 0;
};
// A hyperlink of a sub-document; once removed it raises "Error: using
// deleted hyperlink". Each setter rewrites the link's field code.
class IdxRichEditHyperlink : public virtual IInterface {
public:
  virtual String Anchor() = 0;
  virtual String NavigateUri() = 0;
  virtual IntfPtr<IdxRichEditDocumentRange> Range() = 0;
  virtual String Target() = 0;
  virtual String ToolTip() = 0;
  virtual bool Visited() = 0;
  virtual void SetAnchor(const String& AValue) = 0;
  virtual void SetNavigateUri(const String& AValue) = 0;
  virtual void SetTarget(const String& AValue) = 0;
  virtual void SetToolTip(const String& AValue) = 0;
  virtual void SetVisited(bool AValue) = 0;
};
class IdxRichEditReadOnlyHyperlinkCollection
    : public virtual IdxReadOnlyList<IdxRichEditHyperlink> {
public:
  // The hyperlinks whose start lies in the range.
  virtual IntfPtr<IdxRichEditReadOnlyHyperlinkCollection>
  Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
};
class IdxRichEditHyperlinkCollection : public virtual IdxRichEditReadOnlyHyperlinkCollection {
public:
  // The range's own text becomes the link's text.
  virtual IntfPtr<IdxRichEditHyperlink>
  CreateHyperlink(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
  // The ALength characters from the position.
  virtual IntfPtr<IdxRichEditHyperlink>
  CreateHyperlink(const IntfPtr<IdxRichEditDocumentPosition>& APosition, int32_t ALength) = 0;
  // The hyperlink of the piece table's field at that index: true and the
  // hyperlink, else false and nil.
  virtual bool FindByFieldIndex(int32_t AFieldIndex, IntfPtr<IdxRichEditHyperlink>& AHyperlink) = 0;
  // Its text stays as plain text.
  virtual void RemoveHyperlink(const IntfPtr<IdxRichEditHyperlink>& AHyperlink) = 0;
};
// A bookmark of a sub-document; once removed it raises "Error: using
// deleted bookmark".
class IdxRichEditBookmark : public virtual IInterface {
public:
  virtual String Name() = 0;
  virtual IntfPtr<IdxRichEditDocumentRange> Range() = 0;
};
class IdxRichEditReadOnlyBookmarkCollection : public virtual IdxReadOnlyList<IdxRichEditBookmark> {
public:
  // The bookmarks whose start lies in the range.
  virtual IntfPtr<IdxRichEditReadOnlyBookmarkCollection>
  Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
  // Letter case ignored; nil when none.
  virtual IntfPtr<IdxRichEditBookmark> FindByName(const String& AName) = 0;
};
class IdxRichEditBookmarkCollection : public virtual IdxRichEditReadOnlyBookmarkCollection {
public:
  // The name without surrounding white space; a name the sub-document
  // already has raises "Bookmark with that name already exists in the
  // document".
  virtual IntfPtr<IdxRichEditBookmark>
  CreateBookmark(const IntfPtr<IdxRichEditDocumentRange>& ARange, const String& AName) = 0;
  virtual IntfPtr<IdxRichEditBookmark>
  CreateBookmark(const IntfPtr<IdxRichEditDocumentPosition>& APosition, int32_t ALength,
                 const String& AName) = 0;
  virtual void SelectBookmark(const IntfPtr<IdxRichEditBookmark>& ABookmark) = 0;
  virtual void RemoveBookmark(const IntfPtr<IdxRichEditBookmark>& ABookmark) = 0;
};
// Shapes and text boxes: engine/api/Shapes.h.
// A detached description of an editable range: changes reach the document
// only when its collection is handed back to EndUpdateRangePermissions.
class IdxRichEditRangePermission : public virtual IInterface {
public:
  virtual String Group() = 0;
  virtual IntfPtr<IdxRichEditDocumentRange> Range() = 0;
  virtual String UserName() = 0;
  virtual void SetGroup(const String& AValue) = 0;
  virtual void SetUserName(const String& AValue) = 0;
};
class IdxRichEditRangePermissionCollection
    : public virtual IdxRichEditList<IdxRichEditRangePermission> {
public:
  // A new permission over ARange, not yet in the collection.
  virtual IntfPtr<IdxRichEditRangePermission>
  CreateRangePermission(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
};

// ---- Tables: engine/api/Tables.h ----

// ---- Lists ----
// What a list level shows; each setter writes the model level at once.
#define ZENDREL_API_LIST_LEVEL_VALUES(X)                                                           \
  X(bool, ConvertPreviousLevelNumberingToDecimal, ConvertPreviousLevelNumberingToDecimal)          \
  X(String, DisplayFormatString, DisplayFormatString)                                              \
  X(TdxRichEditNumberingFormat, NumberingFormat, Format)                                           \
  X(int32_t, RelativeRestartLevel, RelativeRestartLevel)                                           \
  X(Char, Separator, Separator)                                                                    \
  X(int32_t, Start, Start)                                                                         \
  X(bool, SuppressBulletResize, SuppressBulletResize)                                              \
  X(bool, SuppressRestart, SuppressRestart)
class IdxRichEditListLevelProperties : public virtual IInterface {
public:
#define ZENDREL_API_LIST_LEVEL_VALUE(Type, Name, ModelName)                                        \
  virtual Type Name() = 0;                                                                         \
  virtual void Set##Name(Type AValue) = 0;
  ZENDREL_API_LIST_LEVEL_VALUES(ZENDREL_API_LIST_LEVEL_VALUE)
#undef ZENDREL_API_LIST_LEVEL_VALUE
};
class IdxRichEditListLevel : public virtual IdxRichEditListLevelProperties {
public:
  // A bullet format, or a format string of one character and no number.
  virtual bool BulletLevel() = 0;
  // The level's own formatting of its number and of its paragraphs; each
  // setter writes the level at once.
  virtual IntfPtr<IdxRichEditCharacterPropertiesBase> CharacterProperties() = 0;
  virtual IntfPtr<IdxRichEditParagraphPropertiesBase> ParagraphProperties() = 0;
  // Nil when the level has none.
  virtual IntfPtr<IdxRichEditParagraphStyle> ParagraphStyle() = 0;
  // A style of this document's paragraph styles; any other, or nil, raises
  // the invalid-argument error.
  virtual void SetParagraphStyle(const IntfPtr<IdxRichEditParagraphStyle>& AValue) = 0;
};
// A numbering list's level with its own restart.
class IdxRichEditOverrideListLevel : public virtual IdxRichEditListLevel {
public:
  virtual int32_t NewStart() = 0;
  virtual bool OverrideStart() = 0;
  virtual void SetNewStart(int32_t AValue) = 0;
  virtual void SetOverrideStart(bool AValue) = 0;
};
template <class T>
class IdxReadOnlyListLevelCollection : public virtual IdxReadOnlyList<T> {};
template <class T>
class IdxRichEditListLevelCollection : public virtual IdxReadOnlyListLevelCollection<T> {
public:
  // CreateNew, then Add of the new level.
  virtual IntfPtr<T> Add() = 0;
  // Appends a level made by CreateNew and not yet added; any other raises
  // the invalid-argument error.
  virtual void Add(const IntfPtr<T>& ALevel) = 0;
  // A new level of the document, in no list yet.
  virtual IntfPtr<T> CreateNew() = 0;
};
class IdxRichEditNumberingListBase : public virtual IInterface {
public:
  virtual int32_t Id() = 0;
  // A new object per call for each level of the definition.
  virtual IntfPtr<IdxReadOnlyListLevelCollection<IdxRichEditListLevel>> Levels() = 0;
  virtual TdxRichEditNumberingType NumberingType() = 0;
  virtual void SetId(int32_t AValue) = 0;
  // Converts the levels; the current type changes nothing.
  virtual void SetNumberingType(TdxRichEditNumberingType AValue) = 0;
};
class IdxRichEditAbstractNumberingList : public virtual IdxRichEditNumberingListBase {
public:
  virtual int32_t Index() = 0;
};
class IdxRichEditNumberingList : public virtual IdxRichEditNumberingListBase {
public:
  virtual IntfPtr<IdxRichEditAbstractNumberingList> AbstractNumberingList() = 0;
  virtual int32_t AbstractNumberingListIndex() = 0;
  virtual int32_t Index() = 0;
  // The list's own levels, which may restart the definition's numbering.
  virtual IntfPtr<IdxRichEditListLevelCollection<IdxRichEditOverrideListLevel>>
  OverrideLevels() = 0;
};
// One of the predefined definitions (bulleted, numbered, multilevel) new
// lists are copied from; it is no list of the document.
class IdxRichEditTemplateAbstractNumberingList : public virtual IdxRichEditNumberingListBase {
public:
  // A copy of the template added to the document, undoably.
  virtual IntfPtr<IdxRichEditAbstractNumberingList> CreateNew() = 0;
};
// One object per list until the document is replaced.
class IdxRichEditAbstractNumberingListCollection
    : public virtual IdxReadOnlyList<IdxRichEditAbstractNumberingList> {
public:
  virtual IntfPtr<IdxRichEditTemplateAbstractNumberingList> BulletedListTemplate() = 0;
  virtual IntfPtr<IdxRichEditTemplateAbstractNumberingList> MultiLevelListTemplate() = 0;
  virtual IntfPtr<IdxRichEditTemplateAbstractNumberingList> NumberedListTemplate() = 0;
  // A new empty definition with an identifier of its own, added undoably.
  virtual IntfPtr<IdxRichEditAbstractNumberingList> Add() = 0;
  // Registers a list object of this document; the document is unchanged.
  virtual void Add(const IntfPtr<IdxRichEditAbstractNumberingList>& AList) = 0;
  // The same as Add().
  virtual IntfPtr<IdxRichEditAbstractNumberingList> CreateNew() = 0;
};
class IdxRichEditNumberingListCollection
    : public virtual IdxReadOnlyList<IdxRichEditNumberingList> {
public:
  // A new list of nine levels over that definition, added undoably.
  virtual IntfPtr<IdxRichEditNumberingList> Add(int32_t AAbstractNumberingListIndex) = 0;
  // Registers a list object of this document; the document is unchanged.
  virtual void Add(const IntfPtr<IdxRichEditNumberingList>& AList) = 0;
  // The same as Add(AAbstractNumberingListIndex).
  virtual IntfPtr<IdxRichEditNumberingList> CreateNew(int32_t AAbstractNumberingListIndex) = 0;
};

} // namespace zendrel
