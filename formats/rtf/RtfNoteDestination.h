// The groups whose text does not belong to the body: the headers and
// footers of a section and the footnotes and endnotes, each read into a
// piece table of its own and finished when its group closes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/rtf/RtfPieceTableDestination.h"

namespace zendrel {

class TdxFootNoteBase;
class TdxFootNoteBaseCollection;
class TdxFootNoteRunBase;
class TdxSection;
class TdxSectionHeaderFooterBase;

class TdxSectionHeaderFooterDestinationBase : public TdxDestinationPieceTable {
public:
  TdxSectionHeaderFooterDestinationBase(TdxRtfImporter& AImporter, TdxSection* ASection,
                                        TdxSectionHeaderFooterBase* AHeaderFooter);

  // The eight header and footer keywords and "footnote".
  static void AddKeywords(TdxKeywordTranslatorTable& ATable);

  TdxSection* Section() const { return FSection; }
  TdxSectionHeaderFooterBase* HeaderFooter() const { return FHeaderFooter; }

private:
  TdxSection* FSection;
  TdxSectionHeaderFooterBase* FHeaderFooter;
};

class TdxSectionPageHeaderDestination : public TdxSectionHeaderFooterDestinationBase {
public:
  using TdxSectionHeaderFooterDestinationBase::TdxSectionHeaderFooterDestinationBase;
  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
};

class TdxSectionPageFooterDestination : public TdxSectionHeaderFooterDestinationBase {
public:
  using TdxSectionHeaderFooterDestinationBase::TdxSectionHeaderFooterDestinationBase;
  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
};

using TdxFootNoteRunBaseList = std::vector<TdxFootNoteRunBase*>;

class TdxFootNoteDestinationBase : public TdxDestinationPieceTable {
public:
  // Over the note's piece table; clones share the self-reference list.
  TdxFootNoteDestinationBase(TdxRtfImporter& AImporter, TdxFootNoteBase* ANote,
                             std::shared_ptr<TdxFootNoteRunBaseList> ASelfReferenceRuns = nullptr);

  TdxFootNoteBase* Note() const { return FNote; }
  // The note joins its collection; its self-references take its index.
  void FinalizePieceTableCreation() override;
  // Once the note group has closed: the reference to the note goes into the
  // enclosing text, where the note stood.
  void AfterPopRtfState() override;
  virtual void InsertSelfReferenceRun() = 0;
  static const TdxKeywordTranslatorTable& CreateKeywordTable();

protected:
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;
  virtual TdxFootNoteBaseCollection& GetNoteCollection() = 0;
  virtual void InsertReferenceRun(TdxPieceTable& APieceTable, int32_t ANoteIndex) = 0;
  TdxFootNoteRunBaseList& SelfReferenceRuns() const { return *FSelfReferenceRuns; }
  const std::shared_ptr<TdxFootNoteRunBaseList>& SharedSelfReferenceRuns() const {
    return FSelfReferenceRuns;
  }

private:
  TdxFootNoteBase* FNote;
  std::shared_ptr<TdxFootNoteRunBaseList> FSelfReferenceRuns;
  // Set once the note has joined its collection.
  int32_t FNoteIndex = -1;
};

class TdxFootNoteDestination : public TdxFootNoteDestinationBase {
public:
  using TdxFootNoteDestinationBase::TdxFootNoteDestinationBase;
  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  void InsertSelfReferenceRun() override;

protected:
  TdxFootNoteBaseCollection& GetNoteCollection() override;
  void InsertReferenceRun(TdxPieceTable& APieceTable, int32_t ANoteIndex) override;
};

class TdxEndNoteDestination : public TdxFootNoteDestinationBase {
public:
  using TdxFootNoteDestinationBase::TdxFootNoteDestinationBase;
  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  void InsertSelfReferenceRun() override;

protected:
  TdxFootNoteBaseCollection& GetNoteCollection() override;
  void InsertReferenceRun(TdxPieceTable& APieceTable, int32_t ANoteIndex) override;
};

} // namespace zendrel
