// The document API's sections: one object per model section, with the
// objects for its margins, page, columns, line and page numbering and
// paragraphs, and the collection the document root keeps in step with the
// model.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/api/ApiLists.h"
#include "engine/api/ContentApi.h"

namespace zendrel {

class TdxNativeDocument;
class TdxSection;
class TdxSectionColumns;
class TdxSectionHeadersFootersBase;
class TdxSectionLineNumbering;
class TdxSectionMargins;
class TdxSectionPage;
class TdxSectionPageNumbering;

// The parts of a section share its validity: once the model removed the
// section (and with it the parts they read), they raise "Error: using
// deleted section" too.
class TdxNativeSectionPart {
protected:
  explicit TdxNativeSectionPart(std::shared_ptr<const bool> AIsValid)
      : FIsValid(std::move(AIsValid)) {}
  void CheckValid() const;

private:
  std::shared_ptr<const bool> FIsValid;
};

class TdxNativeSectionMargins : public InterfacedObject,
                                public IdxRichEditSectionMargins,
                                private TdxNativeSectionPart {
public:
  TdxNativeSectionMargins(TdxNativeDocument* ADocument, TdxSectionMargins* AMargins,
                          std::shared_ptr<const bool> AIsValid)
      : TdxNativeSectionPart(std::move(AIsValid)), FDocument(ADocument), FMargins(AMargins) {}
#define ZENDREL_API_SECTION_MARGIN(Name)                                                           \
  float Name() override;                                                                           \
  void Set##Name(float AValue) override;
  ZENDREL_API_SECTION_MARGINS(ZENDREL_API_SECTION_MARGIN)
#undef ZENDREL_API_SECTION_MARGIN

private:
  TdxNativeDocument* FDocument;
  TdxSectionMargins* FMargins;
};

class TdxNativeSectionPage : public InterfacedObject,
                             public IdxRichEditSectionPage,
                             private TdxNativeSectionPart {
public:
  TdxNativeSectionPage(TdxNativeDocument* ADocument, TdxSectionPage* APage,
                       std::shared_ptr<const bool> AIsValid)
      : TdxNativeSectionPart(std::move(AIsValid)), FDocument(ADocument), FPage(APage) {}

  float Height() override;
  bool Landscape() override;
  TdxRichEditPaperKind PaperKind() override;
  float Width() override;
  void SetHeight(float AValue) override;
  void SetLandscape(bool AValue) override;
  void SetPaperKind(TdxRichEditPaperKind AValue) override;
  void SetWidth(float AValue) override;

private:
  // The model's sides, which a landscape page keeps swapped.
  float GetActualWidth();
  float GetActualHeight();
  void SetActualWidth(float AValue);
  void SetActualHeight(float AValue);
  // Runs AChange inside one model update and one update of the page, so a
  // paper change is one page change.
  template <class TChange>
  void ChangeProperty(TChange AChange);

  TdxNativeDocument* FDocument;
  TdxSectionPage* FPage;
};

// A column held by value, in the document's units.
class TdxNativeSectionColumn : public InterfacedObject, public IdxRichEditSectionColumn {
public:
  TdxNativeSectionColumn(float AWidth, float ASpacing) : FWidth(AWidth), FSpacing(ASpacing) {}
  float Spacing() override { return FSpacing; }
  float Width() override { return FWidth; }
  void SetSpacing(float AValue) override { FSpacing = AValue; }
  void SetWidth(float AValue) override { FWidth = AValue; }

private:
  float FWidth;
  float FSpacing;
};

class TdxNativeSectionColumnCollection
    : public TdxIUnknownEditableList<IdxRichEditSectionColumn, IdxRichEditSectionColumnCollection> {
public:
  IntfPtr<IdxRichEditSectionColumn> GetItem(int32_t AIndex) override {
    return TdxIUnknownEditableList::GetItem(AIndex);
  }
  int32_t Count() override { return TdxIUnknownEditableList::Count(); }
};

class TdxNativeSectionColumns : public InterfacedObject,
                                public IdxRichEditSectionColumns,
                                private TdxNativeSectionPart {
public:
  TdxNativeSectionColumns(TdxNativeDocument* ADocument, TdxSectionColumns* AColumns,
                          IntfPtr<IdxRichEditSectionPage> APage,
                          std::shared_ptr<const bool> AIsValid)
      : TdxNativeSectionPart(std::move(AIsValid)), FDocument(ADocument), FColumns(AColumns),
        FPage(std::move(APage)) {}

  int32_t Count() override;
  IntfPtr<IdxRichEditSectionColumnCollection> GetColumns() override;
  void SetColumns(const IntfPtr<IdxRichEditSectionColumnCollection>& AColumns) override;
  IntfPtr<IdxRichEditSectionColumnCollection>
  CreateUniformColumns(float AColumnWidth, float AColumnSpacing, int32_t AColumnCount) override;
  IntfPtr<IdxRichEditSectionColumnCollection>
  CreateUniformColumns(const IntfPtr<IdxRichEditSectionPage>& APage, float AColumnSpacing,
                       int32_t AColumnCount) override;

private:
  IntfPtr<IdxRichEditSectionColumnCollection> GetNonUniformColumns();
  // One width and one spacing whose columns fill the page's width exactly.
  bool IsUniformColumns(IdxRichEditSectionColumnCollection* AColumns);
  void SetUniformColumns(float ASpacing, int32_t ACount);
  void SetNonUniformColumns(IdxRichEditSectionColumnCollection* AColumns);

  TdxNativeDocument* FDocument;
  TdxSectionColumns* FColumns;
  IntfPtr<IdxRichEditSectionPage> FPage;
};

class TdxNativeSectionLineNumbering : public InterfacedObject,
                                      public IdxRichEditSectionLineNumbering,
                                      private TdxNativeSectionPart {
public:
  TdxNativeSectionLineNumbering(TdxNativeDocument* ADocument,
                                TdxSectionLineNumbering* ALineNumbering,
                                std::shared_ptr<const bool> AIsValid)
      : TdxNativeSectionPart(std::move(AIsValid)), FDocument(ADocument),
        FLineNumbering(ALineNumbering) {}

  int32_t CountBy() override;
  float Distance() override;
  TdxRichEditLineNumberingRestart RestartType() override;
  int32_t Start() override;
  void SetCountBy(int32_t AValue) override;
  void SetDistance(float AValue) override;
  void SetRestartType(TdxRichEditLineNumberingRestart AValue) override;
  void SetStart(int32_t AValue) override;

private:
  TdxNativeDocument* FDocument;
  TdxSectionLineNumbering* FLineNumbering;
};

class TdxNativeSectionPageNumbering : public InterfacedObject,
                                      public IdxRichEditSectionPageNumbering,
                                      private TdxNativeSectionPart {
public:
  TdxNativeSectionPageNumbering(TdxSectionPageNumbering* APageNumbering,
                                std::shared_ptr<const bool> AIsValid)
      : TdxNativeSectionPart(std::move(AIsValid)), FPageNumbering(APageNumbering) {}

  bool ContinueNumbering() override;
  int32_t FirstPageNumber() override;
  TdxRichEditNumberingFormat NumberingFormat() override;
  void SetContinueNumbering(bool AValue) override;
  void SetFirstPageNumber(int32_t AValue) override;
  void SetNumberingFormat(TdxRichEditNumberingFormat AValue) override;
  // The number the section starts at; 0 or less continues the numbering
  // of the section before.
  int32_t Start();
  void SetStart(int32_t AValue);

private:
  TdxSectionPageNumbering* FPageNumbering;
};

// The document's paragraphs that lie in one section.
class TdxNativeSectionParagraphCollection : public InterfacedObject,
                                            public IdxRichEditReadOnlyParagraphCollection,
                                            private TdxNativeSectionPart {
public:
  TdxNativeSectionParagraphCollection(TdxNativeDocument* ADocument, TdxSection* AInnerSection,
                                      std::shared_ptr<const bool> AIsValid)
      : TdxNativeSectionPart(std::move(AIsValid)), FDocument(ADocument),
        FInnerSection(AInnerSection) {}

  IntfPtr<IdxRichEditParagraph> GetItem(int32_t AIndex) override;
  int32_t Count() override;
  IntfPtr<IdxRichEditParagraph> Get(const IntfPtr<IdxRichEditDocumentPosition>& APos) override;
  IntfPtr<IdxRichEditReadOnlyParagraphCollection>
  Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;

private:
  TdxNativeDocument* FDocument;
  TdxSection* FInnerSection;
};

class TdxNativeSection : public InterfacedObject, public IdxRichEditSection {
public:
  TdxNativeSection(TdxNativeDocument* ADocument, TdxSection* AInnerSection);

  TdxSection* InnerSection() const { return FInnerSection; }
  bool IsValid() const { return *FIsValid; }
  void SetIsValid(bool AValue) { *FIsValid = AValue; }
  // Raises "Error: using deleted section" once the model removed it.
  void CheckValid() const;

  IntfPtr<IdxRichEditSectionColumns> Columns() override;
  bool DifferentFirstPage() override;
  int32_t FirstPagePaperSource() override;
  IntfPtr<IdxRichEditSectionLineNumbering> LineNumbering() override;
  IntfPtr<IdxRichEditSectionMargins> Margins() override;
  int32_t OtherPagePaperSource() override;
  IntfPtr<IdxRichEditSectionPage> Page() override;
  IntfPtr<IdxRichEditSectionPageNumbering> PageNumbering() override;
  IntfPtr<IdxRichEditReadOnlyParagraphCollection> Paragraphs() override;
  TdxRichEditSectionStartType StartType() override;
  void SetDifferentFirstPage(bool AValue) override;
  void SetFirstPagePaperSource(int32_t AValue) override;
  void SetOtherPagePaperSource(int32_t AValue) override;
  void SetStartType(TdxRichEditSectionStartType AValue) override;

  IntfPtr<IdxRichEditSubDocument> BeginUpdateHeader(TdxRichEditHeaderFooterType AType) override;
  void EndUpdateHeader(const IntfPtr<IdxRichEditSubDocument>& ADocument) override;
  bool HasHeader(TdxRichEditHeaderFooterType AType) override;
  IntfPtr<IdxRichEditSubDocument> BeginUpdateFooter(TdxRichEditHeaderFooterType AType) override;
  void EndUpdateFooter(const IntfPtr<IdxRichEditSubDocument>& ADocument) override;
  bool HasFooter(TdxRichEditHeaderFooterType AType) override;

#define ZENDREL_API_SECTION_LINK(Kind, Side, AToPrevious)                                          \
  bool Is##Kind##LinkedTo##Side(TdxRichEditHeaderFooterType AType) override;                       \
  void Link##Kind##To##Side(TdxRichEditHeaderFooterType AType) override;                           \
  void Unlink##Kind##From##Side(TdxRichEditHeaderFooterType AType) override;
  ZENDREL_API_SECTION_LINKS(ZENDREL_API_SECTION_LINK)
#undef ZENDREL_API_SECTION_LINK

private:
  IntfPtr<IdxRichEditSubDocument> BeginUpdate(TdxSectionHeadersFootersBase* AItems,
                                              TdxRichEditHeaderFooterType AType);
  bool IsLinked(TdxSectionHeadersFootersBase* AItems, TdxRichEditHeaderFooterType AType,
                bool AToPrevious);
  void SetLinked(TdxSectionHeadersFootersBase* AItems, TdxRichEditHeaderFooterType AType,
                 bool AToPrevious, bool ALinked);

  TdxNativeDocument* FDocument;
  TdxSection* FInnerSection;
  IntfPtr<IdxRichEditReadOnlyParagraphCollection> FParagraphs;
  IntfPtr<IdxRichEditSectionMargins> FMargins;
  IntfPtr<IdxRichEditSectionPage> FPage;
  IntfPtr<IdxRichEditSectionColumns> FColumns;
  IntfPtr<IdxRichEditSectionLineNumbering> FLineNumbering;
  IntfPtr<IdxRichEditSectionPageNumbering> FPageNumbering;
  // Shared with the parts.
  std::shared_ptr<bool> FIsValid = std::make_shared<bool>(true);
};

class TdxNativeSectionCollection
    : public TdxIUnknownList<IdxRichEditSection, IdxRichEditSectionCollection> {
public:
  IntfPtr<IdxRichEditSection> GetItem(int32_t AIndex) override {
    return TdxIUnknownList::GetItem(AIndex);
  }
  int32_t Count() override { return TdxIUnknownList::Count(); }
  // Marks every section object invalid and empties the list.
  void Invalidate();
};

} // namespace zendrel
