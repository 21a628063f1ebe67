// The shape of a floating object: fill colour, outline colour and width and
// rotation, each set or left to its default. Values with their use mask are
// interned once per model; each floating object keeps a TdxShape holder.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/IndexBasedObject.h"
#include "engine/formatting/IndexBasedObjectT.h"
#include "engine/formatting/UniqueItemsCache.h"
#include "engine/formatting/UsedOptionsRecord.h"
#include "platform/core/Types.h"

namespace zendrel {

enum class TdxUsedShapeOption : uint8_t {
  UseFillColor,
  UseOutlineColor,
  UseOutlineWidth,
  UseRotation
};

// Eight bits; option numbers above 7 read as not set and are ignored.
using TdxShapeOptions = TdxUsedOptionsRecord<TdxUsedShapeOption, 8, 4>;

class TdxShapeInfo : public TdxCloneable {
public:
  TdxAlphaColor FillColor() const { return FFillColor; }
  void SetFillColor(TdxAlphaColor AValue) { FFillColor = AValue; }
  TdxAlphaColor OutlineColor() const { return FOutlineColor; }
  void SetOutlineColor(TdxAlphaColor AValue) { FOutlineColor = AValue; }
  // Model units.
  int32_t OutlineWidth() const { return FOutlineWidth; }
  void SetOutlineWidth(int32_t AValue) { FOutlineWidth = AValue; }
  // Sixty-thousandths of a degree.
  int32_t Rotation() const { return FRotation; }
  void SetRotation(int32_t AValue) { FRotation = AValue; }

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;
  bool Equals(const TdxCloneable* AObj) const;
  int32_t GetHashCode() const;

private:
  TdxAlphaColor FFillColor = 0;
  TdxAlphaColor FOutlineColor = 0;
  int32_t FOutlineWidth = 0;
  int32_t FRotation = 0;
};

class TdxShapeInfoCache : public TdxUniqueItemsCache<TdxShapeInfo> {
public:
  TdxShapeInfoCache(ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter,
                    TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}

  bool DefaultItemFollowsSettings() const override { return false; }

protected:
  std::unique_ptr<TdxShapeInfo> CreateDefaultItem(TdxDocumentModelUnitConverter*) override;
};

// A cache item: the values and their use mask. A setter writes the value
// when the model allows floating objects, and marks it used either way,
// unless it is already used with that value.
class TdxShapeFormatting : public TdxIndexBasedObjectB<TdxShapeInfo, TdxShapeOptions> {
public:
  using TdxIndexBasedObjectB::TdxIndexBasedObjectB;

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  using TdxIndexBasedObjectB::CopyFrom;
  void CopyFrom(const TdxShapeInfo* AInfo, const TdxShapeOptions& AOptions) {
    ReplaceInfo(AInfo, AOptions);
  }
  bool IsFormattingAllowed() const override;

  TdxAlphaColor FillColor() const { return Info()->FillColor(); }
  void SetFillColor(TdxAlphaColor AValue);
  TdxAlphaColor OutlineColor() const { return Info()->OutlineColor(); }
  void SetOutlineColor(TdxAlphaColor AValue);
  int32_t OutlineWidth() const { return Info()->OutlineWidth(); }
  void SetOutlineWidth(int32_t AValue);
  int32_t Rotation() const { return Info()->Rotation(); }
  void SetRotation(int32_t AValue);

private:
  template <class V>
  void SetValue(V (TdxShapeInfo::*AGetter)() const, void (TdxShapeInfo::*ASetter)(V), V AValue,
                TdxUsedShapeOption AOption);
};

// Item 0: the default values on the main piece table, nothing used.
class TdxShapeFormattingCache : public TdxUniqueItemsCache<TdxShapeFormatting> {
public:
  // A nil model raises EArgumentNilException ("ADocumentModel").
  TdxShapeFormattingCache(ConstructKey AKey, TdxCustomDocumentModel* ADocumentModel);
  ~TdxShapeFormattingCache() override;

  const TdxShapeInfo* DefaultShapeInfo() const { return FDefaultShapeInfo.get(); }

protected:
  std::unique_ptr<TdxShapeFormatting> CreateDefaultItem(TdxDocumentModelUnitConverter*) override;

private:
  std::unique_ptr<TdxShapeInfo> FDefaultShapeInfo;
};

// The owner of a shape: the floating object.
class IdxShapeContainer : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{0D719EF7-DFE5-4248-BC70-4ED4C6B99013}");

  virtual TdxCustomPieceTable* GetPieceTable() = 0;
  virtual void OnShapeChanged() = 0;
  virtual std::unique_ptr<TdxIndexChangedHistoryItemCore> CreateShapeChangedHistoryItem() = 0;
};

// Redraw, reset both layouts, the selection layout and the ruler.
TdxDocumentModelChangeActions ShapeChangeActions();
// Whether the model's capabilities allow floating objects (true without a
// model or capabilities).
bool FloatingObjectsAllowedIn(const TdxCustomDocumentModel* ADocumentModel);

class TdxShape : public TdxRichEditIndexBasedObject<TdxShapeFormatting> {
public:
  using TMasks = TdxShapeOptions::TSet;

  // Takes the owner's piece table; none raises EArgumentNilException
  // ("DocumentModelPart").
  explicit TdxShape(IdxShapeContainer* AOwner);
  ~TdxShape() override;

  IdxShapeContainer* Owner() const { return FOwner; }

  TdxAlphaColor FillColor() const { return Info()->FillColor(); }
  void SetFillColor(TdxAlphaColor AValue);
  TdxAlphaColor OutlineColor() const { return Info()->OutlineColor(); }
  void SetOutlineColor(TdxAlphaColor AValue);
  int32_t OutlineWidth() const { return Info()->OutlineWidth(); }
  void SetOutlineWidth(int32_t AValue);
  int32_t Rotation() const { return Info()->Rotation(); }
  void SetRotation(int32_t AValue);
  bool UseFillColor() const { return Use(TdxUsedShapeOption::UseFillColor); }
  bool UseOutlineColor() const { return Use(TdxUsedShapeOption::UseOutlineColor); }
  bool UseOutlineWidth() const { return Use(TdxUsedShapeOption::UseOutlineWidth); }
  bool UseRotation() const { return Use(TdxUsedShapeOption::UseRotation); }

  // Each is one undo step with the change actions of a batch.
  void Reset();
  void ResetUse(TMasks AMask);
  void ResetAllUse();
  // A shape of this model with the same index, or of another model with an
  // equal formatting.
  bool Equals(const TdxIndexBasedObject* AObj) const;
  int32_t GetHashCode() const { return Index(); }

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  TdxUniqueItemsCache<TdxShapeFormatting>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  std::unique_ptr<TdxIndexChangedHistoryItemCore> CreateIndexChangedHistoryItem() override;
  void AfterIndexSet() override;
  IdxObtainAffectedRangeListener* GetObtainAffectedRangeListener() override;

private:
  bool Use(TdxUsedShapeOption AOption) const { return Info()->Options().GetValue(AOption); }
  template <class V>
  void SetValue(V (TdxShapeFormatting::*AGetter)() const, void (TdxShapeFormatting::*ASetter)(V),
                V AValue, TdxUsedShapeOption AOption);

  IdxShapeContainer* FOwner;
};

} // namespace zendrel
