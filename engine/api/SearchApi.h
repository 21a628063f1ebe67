// The document API's search results: a cursor over the matches of a plain
// string inside a range, forward or backward, that can replace the current
// match. They keep no state in the model's search context.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/api/DocumentApi.h"

namespace zendrel {

class TdxNativeSubDocument;
class TdxRunInfo;
class TdxSearchStrategy;

class TdxNativeSearchResultBase : public InterfacedObject, public IdxRichEditSearchResult {
public:
  ~TdxNativeSearchResultBase() override;

  static IntfPtr<IdxRichEditSearchResult>
  CreateNativeSearchResultForward(TdxNativeSubDocument* ADocument, const String& AFindText,
                                  TdxRichEditSearchOptions AOptions,
                                  const IntfPtr<IdxRichEditDocumentRange>& ARange);
  static IntfPtr<IdxRichEditSearchResult>
  CreateNativeSearchResultBackward(TdxNativeSubDocument* ADocument, const String& AFindText,
                                   TdxRichEditSearchOptions AOptions,
                                   const IntfPtr<IdxRichEditDocumentRange>& ARange);

  IntfPtr<IdxRichEditDocumentRange> CurrentResult() override { return FCurrentResult; }
  void Reset() override;
  bool FindNext() override;
  void Replace(const String& AReplaceWith) override;

protected:
  TdxNativeSearchResultBase(TdxNativeSubDocument* ADocument, const String& AFindText,
                            TdxRichEditSearchOptions AOptions,
                            const IntfPtr<IdxRichEditDocumentRange>& ARange);
  void Initialize();

  virtual std::unique_ptr<TdxSearchStrategy> CreateTextSearch() = 0;
  virtual void UpdateSearchBounds() = 0;
  virtual void MoveAfterMatch(const TdxRunInfo& AMatch) = 0;
  // The replaced match's start and the replacement's length.
  virtual void MoveAfterReplace(int32_t AStart, int32_t AReplacementLength) = 0;

  int32_t RangeStart() const;
  int32_t RangeEnd() const;

  TdxNativeSubDocument* FDocument;
  IntfPtr<IdxRichEditDocumentRange> FCurrentResult;
  int32_t FStartPosition = 0;
  int32_t FEndPosition = INT32_MAX;

private:
  RefPtr<TdxNativeSubDocument> FDocumentHolder;
  String FFindText;
  TdxRichEditSearchOptions FOptions;
  IntfPtr<IdxRichEditDocumentRange> FRange;
  std::unique_ptr<TdxSearchStrategy> FTextSearch;
};

class TdxNativeSearchResultForward : public TdxNativeSearchResultBase {
public:
  using TdxNativeSearchResultBase::TdxNativeSearchResultBase;

protected:
  std::unique_ptr<TdxSearchStrategy> CreateTextSearch() override;
  void UpdateSearchBounds() override;
  void MoveAfterMatch(const TdxRunInfo& AMatch) override;
  void MoveAfterReplace(int32_t AStart, int32_t AReplacementLength) override;
};

class TdxNativeSearchResultBackward : public TdxNativeSearchResultBase {
public:
  using TdxNativeSearchResultBase::TdxNativeSearchResultBase;

protected:
  std::unique_ptr<TdxSearchStrategy> CreateTextSearch() override;
  void UpdateSearchBounds() override;
  void MoveAfterMatch(const TdxRunInfo& AMatch) override;
  void MoveAfterReplace(int32_t AStart, int32_t AReplacementLength) override;
};

} // namespace zendrel
