// A section of the full model: a run of paragraphs of the main text with its
// page set-up (eight holders) and its headers and footers (indices into the
// model's collections).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/SimpleSection.h"
#include "platform/core/Event.h"

namespace zendrel {

class TdxColumnInfoCollection;
class TdxDocumentModel;
class TdxObtainAffectedRangeEventArgs;
class TdxSectionColumns;
class TdxSectionFooter;
class TdxSectionFooters;
class TdxSectionFootNote;
class TdxSectionGeneralSettings;
class TdxSectionHeader;
class TdxSectionHeaders;
class TdxSectionLineNumbering;
class TdxCustomDocumentModelCopyManager;
class TdxSectionMargins;
class TdxSectionPage;
class TdxSectionPageNumbering;

class TdxSection : public TdxSimpleSection {
public:
  // The model must be a TdxDocumentModel. The holders start at the default
  // items (the endnotes at the endnote default); no header or footer.
  explicit TdxSection(TdxCustomDocumentModel* ADocumentModel);
  ~TdxSection() override;

  TdxDocumentModel* FullModel() const;
  TdxSectionMargins* Margins() const { return FMargins.get(); }
  TdxSectionColumns* Columns() const { return FColumns.get(); }
  TdxSectionPage* Page() const { return FPage.get(); }
  TdxSectionGeneralSettings* GeneralSettings() const { return FGeneralSettings.get(); }
  TdxSectionPageNumbering* PageNumbering() const { return FPageNumbering.get(); }
  TdxSectionLineNumbering* LineNumbering() const { return FLineNumbering.get(); }
  TdxSectionFootNote* FootNote() const { return FFootNote.get(); }
  TdxSectionFootNote* EndNote() const { return FEndNote.get(); }
  TdxSectionHeaders* Headers() const { return FHeaders.get(); }
  TdxSectionFooters* Footers() const { return FFooters.get(); }

  // A section of the same model: its values, its headers and footers
  // (shared) and its paragraph range.
  void CopyFrom(const TdxCustomSection* ASection) override;
  // The values of the eight holders, interned in this section's model (any
  // model), each an undo step when it differs.
  void CopyFromCore(const TdxSection* ASection);
  // Back to the default values; headers and footers stay.
  void Reset();
  // A section mark at the manager's target position in the target's main
  // text; the section it ends takes this section's values, the formatting
  // of its last paragraph and copies of its headers and footers (their
  // fields updated unless ASuppressFieldsUpdate).
  TdxSection* Copy(TdxCustomDocumentModelCopyManager* ACopyManager,
                   bool ASuppressFieldsUpdate = false);

  int32_t GetActualColumnsCount() const;
  bool IsHidden() const;
  bool HasNonEmptyHeadersOrFooters() const;
  void AddPieceTables(std::vector<TdxCustomPieceTable*>& AResult, bool AIncludeUnreferenced) const;

  TdxSection* Previous() const;
  TdxSection* Next() const;
  // The position in the model's sections, -1 when not there.
  int32_t IndexInModel() const;

  TdxSectionHeader* InnerFirstPageHeader() const;
  TdxSectionHeader* InnerOddPageHeader() const;
  TdxSectionHeader* InnerEvenPageHeader() const;
  TdxSectionFooter* InnerFirstPageFooter() const;
  TdxSectionFooter* InnerOddPageFooter() const;
  TdxSectionFooter* InnerEvenPageFooter() const;
  // Nil unless the section has a different first page.
  TdxSectionHeader* FirstPageHeader() const;
  TdxSectionHeader* OddPageHeader() const { return InnerOddPageHeader(); }
  // The odd header unless the document has different odd and even pages.
  TdxSectionHeader* EvenPageHeader() const;
  TdxSectionFooter* FirstPageFooter() const;
  TdxSectionFooter* OddPageFooter() const { return InnerOddPageFooter(); }
  TdxSectionFooter* EvenPageFooter() const;
  TdxSectionFooter* GetCorrespondingFooter(TdxSectionHeader* AHeader) const;
  TdxSectionHeader* GetCorrespondingHeader(TdxSectionFooter* AFooter) const;

  void SubscribeInnerObjectsEvents() override;
  void UnsubscribeInnerObjectsEvents() override;
  void SubscribeHeadersFootersEvents() override;
  void UnsubscribeHeadersFootersEvents() override;

  // The runs of the section's paragraphs in the main piece table; left
  // unset for a section without paragraphs.
  void OnObtainAffectedRange(void* ASender, TdxObtainAffectedRangeEventArgs& AArgs);

private:
  std::unique_ptr<TdxSectionMargins> FMargins;
  std::unique_ptr<TdxSectionColumns> FColumns;
  std::unique_ptr<TdxSectionPage> FPage;
  std::unique_ptr<TdxSectionGeneralSettings> FGeneralSettings;
  std::unique_ptr<TdxSectionPageNumbering> FPageNumbering;
  std::unique_ptr<TdxSectionLineNumbering> FLineNumbering;
  std::unique_ptr<TdxSectionFootNote> FFootNote;
  std::unique_ptr<TdxSectionFootNote> FEndNote;
  std::unique_ptr<TdxSectionHeaders> FHeaders;
  std::unique_ptr<TdxSectionFooters> FFooters;
};

class TdxSectionCollection : public TdxSimpleSectionCollection {
public:
  TdxSection* GetItem(int32_t AIndex) const { return static_cast<TdxSection*>((*this)[AIndex]); }
  TdxSection* First() const { return GetItem(0); }
  TdxSection* Last() const { return GetItem(Count() - 1); }
};

// A snapshot of a section's page size, margins and columns that rulers and
// the column commands edit before writing it back.
class TdxSectionProperties {
public:
  explicit TdxSectionProperties(TdxSection* ASection);
  // A copy of the snapshot, columns included.
  explicit TdxSectionProperties(const TdxSectionProperties& ASectionProperties);
  TdxSectionProperties& operator=(const TdxSectionProperties&) = delete;
  ~TdxSectionProperties();

  int32_t PageWidth = 0;
  int32_t PageHeight = 0;
  int32_t LeftMargin = 0;
  int32_t RightMargin = 0;
  int32_t TopMargin = 0;
  int32_t BottomMargin = 0;
  // Owns copies of the section's columns.
  std::unique_ptr<TdxColumnInfoCollection> ColumnInfoCollection;
  bool EqualWidthColumns = false;
  int32_t ColumnCount = 0;
  TdxSection* Section = nullptr;
  int32_t Space = 0;

  // Writes the snapshot with the setters' checks and undo: margins, the
  // columns in one batch, then the page size.
  void CopyToSection(TdxSection* ASection) const;

private:
  void CopyColumnsFrom(TdxSection* ASection);
};

} // namespace zendrel
