// A small formatting value for the tests of the caches and holders: an info
// with two properties, its used-options record, the cache item (info +
// options), its cache and its merged form.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/formatting/IndexBasedObjectT.h"
#include "engine/formatting/UniqueItemsCache.h"
#include "engine/model/DocumentModelChangeActions.h"
#include "platform/core/Construct.h"

namespace zendrel::test {

class TTestInfo : public TdxCloneable {
public:
  TTestInfo() = default;
  TTestInfo(int32_t ASize, bool ABold) : Size(ASize), Bold(ABold) {}

  std::unique_ptr<TdxCloneable> CreateInstance() const override {
    return std::make_unique<TTestInfo>();
  }
  void CopyFrom(const TdxCloneable* ASource) override {
    if (auto s = dynamic_cast<const TTestInfo*>(ASource)) {
      Size = s->Size;
      Bold = s->Bold;
    }
  }
  bool Equals(const TdxCloneable* AObj) const {
    auto o = dynamic_cast<const TTestInfo*>(AObj);
    return o && o->Size == Size && o->Bold == Bold;
  }
  int32_t GetHashCode() const {
    ++HashCount;
    return Size * 2 + (Bold ? 1 : 0);
  }

  int32_t Size = 10;
  bool Bold = false;
  // Every cache lookup hashes its value once, and so does every addition.
  inline static std::atomic<int> HashCount = 0;
};

enum class TTestOption : uint8_t { Size, Bold };

struct TTestOptions {
  uint32_t Bits = 0;

  bool GetValue(TTestOption AOption) const { return (Bits >> static_cast<int>(AOption)) & 1u; }
  void SetValue(TTestOption AOption, bool AValue) {
    uint32_t bit = 1u << static_cast<int>(AOption);
    Bits = AValue ? Bits | bit : Bits & ~bit;
  }
  int32_t GetHashCode() const { return static_cast<int32_t>(Bits); }
  bool operator==(const TTestOptions&) const = default;
};

inline TTestOptions Used(std::initializer_list<TTestOption> AOptions) {
  TTestOptions result;
  for (TTestOption o : AOptions)
    result.SetValue(o, true);
  return result;
}

// The cache item. Items of other models compare like items of this one.
class TTestFormatting : public TdxIndexBasedObjectB<TTestInfo, TTestOptions> {
public:
  TTestFormatting(TdxCustomPieceTable* APieceTable, TdxCustomDocumentModel* ADocumentModel,
                  const TTestInfo& AInfo, TTestOptions AOptions = {})
      : TdxIndexBasedObjectB(APieceTable, ADocumentModel, &AInfo, AOptions) {}

  std::unique_ptr<TdxCloneable> CreateInstance() const override {
    return std::make_unique<TTestFormatting>(PieceTable(), DocumentModel(), TTestInfo());
  }
  bool EqualsForOtherModel(const TdxIndexBasedObjectT& AOther) const override {
    ++OtherModelComparisons;
    return InfosEqual(AOther) && Options() == AOther.Options();
  }

  // The setters of the properties: they record the use and return the
  // property's change actions.
  TdxDocumentModelChangeActions SetSize(int32_t AValue) {
    Info()->Size = AValue;
    MarkUsed(TTestOption::Size);
    return {TdxDocumentModelChangeAction::ResetPrimaryLayout};
  }
  TdxDocumentModelChangeActions SetBold(bool AValue) {
    Info()->Bold = AValue;
    MarkUsed(TTestOption::Bold);
    return {TdxDocumentModelChangeAction::Redraw};
  }

  inline static int OtherModelComparisons = 0;

private:
  void MarkUsed(TTestOption AOption) {
    TTestOptions o = Options();
    o.SetValue(AOption, true);
    SetOptions(o);
  }
};

// Counts the value comparisons its items take part in.
class TTestFormattingCache : public TdxUniqueItemsCache<TTestFormatting> {
public:
  TTestFormattingCache(ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter,
                       TdxCustomDocumentModel* ADocumentModel, bool AWithDefault = true)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel), FWithDefault(AWithDefault) {}

protected:
  std::unique_ptr<TTestFormatting>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override {
    (void)AUnitConverter;
    if (!FWithDefault)
      return nullptr;
    return std::make_unique<TTestFormatting>(nullptr, DocumentModel(), TTestInfo());
  }

private:
  bool FWithDefault;
};

class TTestMergedProperties : public TdxMergedProperties<TTestInfo, TTestOptions> {
public:
  using TdxMergedProperties::TdxMergedProperties;

  void Merge(const TTestFormatting& ASource) {
    const TTestOptions& used = ASource.Options();
    MergeProperty(TTestOption::Size, used, [&] { Info()->Size = ASource.Info()->Size; });
    MergeProperty(TTestOption::Bold, used, [&] { Info()->Bold = ASource.Info()->Bold; });
  }
};

// A stand-in model pointer for values that only compare their models; never
// dereferenced.
inline TdxCustomDocumentModel* FakeModel(int AId) {
  static int models[2];
  return reinterpret_cast<TdxCustomDocumentModel*>(&models[AId]);
}

// A value of fake model AModel without a piece table.
inline TTestFormatting Value(int32_t ASize, bool ABold, TTestOptions AOptions = {},
                             int AModel = 0) {
  return TTestFormatting(nullptr, FakeModel(AModel), TTestInfo(ASize, ABold), AOptions);
}

} // namespace zendrel::test
