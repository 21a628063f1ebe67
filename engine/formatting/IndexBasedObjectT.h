// The formatting values kept in the unique-items caches: an info object (the
// values) with a used-options record (which of them are set), and the merged
// values read after styles are resolved.
//
// I is a cloneable info class with Equals(const TdxCloneable*) and
// GetHashCode(); O is a small used-options record with ==, GetHashCode(),
// GetValue(option) and SetValue(option, bool).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/base/Cloneable.h"
#include "engine/base/RememberedCast.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/Interface.h"

namespace zendrel {

class TdxCustomDocumentModel;
class TdxCustomPieceTable;

// A cache item: info and used options of one document model.
template <class I, class O>
class TdxIndexBasedObjectT : public TdxCloneableIUnknownObject {
public:
  TdxIndexBasedObjectT(TdxCustomDocumentModel* ADocumentModel, const I* AFormattingInfo,
                       const O& AFormattingOptions)
      : FInfo(CloneOf(AFormattingInfo)), FOptions(AFormattingOptions),
        FDocumentModel(ADocumentModel) {}

  I* Info() const { return FInfo.get(); }
  const O& Options() const { return FOptions; }
  void SetOptions(const O& AValue) { FOptions = AValue; }
  TdxCustomDocumentModel* DocumentModel() const { return FDocumentModel; }

  // Copies the values into the owned info (nothing when ANewInfo is that
  // info), then takes the options.
  void ReplaceInfo(const I* ANewInfo, const O& ANewOptions) {
    ReplaceInfo(ANewInfo);
    FOptions = ANewOptions;
  }
  void ReplaceInfo(const I* ANewInfo) {
    if (!ANewInfo)
      RaiseArgumentNil(u"ANewInfo");
    if (ANewInfo == FInfo.get())
      return;
    if (FInfo)
      FInfo->CopyFrom(ANewInfo);
    else
      FInfo = CloneOf(ANewInfo);
  }

  // A cache item is never edited in a batch.
  void BeginUpdate() {}
  void EndUpdate() {}
  void CancelUpdate() {}

  // The options, then the info of another item of this class.
  void CopyFrom(const TdxCloneable* ASource) override {
    auto source = RememberedCast<const TdxIndexBasedObjectT>(ASource);
    if (!source)
      return;
    FOptions = source->FOptions;
    if (!source->FInfo)
      FInfo.reset();
    else
      ReplaceInfo(source->FInfo.get());
  }

  // Items of one model compare infos and options; an item of another model
  // is compared by the value type (EqualsForOtherModel).
  bool Equals(const TdxCloneable* AObj) const {
    auto other = RememberedCast<const TdxIndexBasedObjectT>(AObj);
    if (!other)
      return false;
    if (other->FDocumentModel != FDocumentModel)
      return EqualsForOtherModel(*other);
    return InfosEqual(*other) && FOptions == other->FOptions;
  }
  // Agrees with Equals within one model; the caches index items by it.
  size_t GetHashCode() const {
    size_t h = FInfo ? static_cast<size_t>(FInfo->GetHashCode()) : 0;
    return h * 31 + static_cast<size_t>(FOptions.GetHashCode());
  }

  // Whether the model's capabilities allow this kind of formatting.
  virtual bool IsFormattingAllowed() const { return true; }
  // Values of another model compare by value, which is what every kind
  // needs unless its infos name model-bound items.
  virtual bool EqualsForOtherModel(const TdxIndexBasedObjectT& AOther) const {
    return FOptions == AOther.FOptions && InfosEqual(AOther);
  }

protected:
  bool InfosEqual(const TdxIndexBasedObjectT& AOther) const {
    if (!FInfo || !AOther.FInfo)
      return !FInfo && !AOther.FInfo;
    return FInfo->Equals(AOther.FInfo.get());
  }

private:
  std::unique_ptr<I> FInfo;
  O FOptions;
  TdxCustomDocumentModel* FDocumentModel;
};

// A cache item that also knows its piece table.
template <class I, class O>
class TdxIndexBasedObjectB : public TdxIndexBasedObjectT<I, O> {
public:
  TdxIndexBasedObjectB(TdxCustomPieceTable* APieceTable, TdxCustomDocumentModel* ADocumentModel,
                       const I* AFormattingInfo, const O& AFormattingOptions)
      : TdxIndexBasedObjectT<I, O>(ADocumentModel, AFormattingInfo, AFormattingOptions),
        FPieceTable(APieceTable) {}

  TdxCustomPieceTable* PieceTable() const { return FPieceTable; }

private:
  TdxCustomPieceTable* FPieceTable;
};

// Resolved values for readers. A merge takes each property from the first
// source that uses it: merge the most specific source first and the document
// defaults last.
template <class I, class O>
class TdxMergedProperties : public NonCountedObject {
public:
  // A fresh default info with no option used.
  TdxMergedProperties() : FInfo(std::make_unique<I>()), FOptions() {}
  TdxMergedProperties(const I* AInfo, const O& AOptions)
      : FInfo(CloneOf(AInfo)), FOptions(AOptions) {}
  TdxMergedProperties(const TdxMergedProperties&) = delete;
  TdxMergedProperties& operator=(const TdxMergedProperties&) = delete;

  I* Info() const { return FInfo.get(); }
  const O& Options() const { return FOptions; }
  // Which values are in use: a dialog that gives a value the sources did
  // not share sets its option, so the value is applied.
  void SetOptions(const O& AValue) { FOptions = AValue; }

protected:
  // One property of one source: taken (ACopy copies the value into Info)
  // unless an earlier source already set it.
  template <class TOption, class TCopy>
  void MergeProperty(TOption AOption, const O& ASourceOptions, TCopy&& ACopy) {
    MergeProperties(ASourceOptions, [&](auto AMerge) { AMerge(AOption, ACopy); });
  }
  // Every property of one source: AEach calls the merge function it is
  // given once per property, with the property's option and its copy. Which
  // properties are taken is decided by the options this result had before,
  // so properties that share an option (a type and its value) go together.
  template <class TEach>
  void MergeProperties(const O& ASourceOptions, TEach&& AEach) {
    const O before = FOptions;
    AEach([&](auto AOption, auto&& ACopy) {
      if (before.GetValue(AOption) || !ASourceOptions.GetValue(AOption))
        return;
      ACopy();
      FOptions.SetValue(AOption, true);
    });
  }

private:
  std::unique_ptr<I> FInfo;
  O FOptions;
};

} // namespace zendrel
