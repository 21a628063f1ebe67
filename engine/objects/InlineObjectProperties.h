// The formatting of inline pictures and inline custom objects: the values
// (scales, fill, sizing, shadow, aspect lock), interned once per model in
// their caches, and the undoable holders a run keeps.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/formatting/IndexBasedObject.h"
#include "engine/formatting/UniqueItemsCache.h"
#include "engine/objects/OfficeImage.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

enum class TdxResizingShadowDisplayMode : uint8_t { Content, WireFrame };

// Scales in percent.
class TdxInlineObjectInfo : public TdxCloneable {
public:
  float ScaleX() const { return FScaleX; }
  void SetScaleX(float AValue) { FScaleX = AValue; }
  float ScaleY() const { return FScaleY; }
  void SetScaleY(float AValue) { FScaleY = AValue; }

  void CopyFrom(const TdxCloneable* ASource) override;
  // Both scales equal as single-precision numbers.
  bool Equals(const TdxCloneable* AObj) const;
  int32_t GetHashCode() const;

private:
  float FScaleX = 0;
  float FScaleY = 0;
};

class TdxInlinePictureInfo : public TdxInlineObjectInfo {
public:
  // Stretched, content shadow, aspect locked, no fill, scales 0.
  TdxInlinePictureInfo() = default;

  TdxAlphaColor FillColor() const { return FFillColor; }
  void SetFillColor(TdxAlphaColor AValue) { FFillColor = AValue; }
  bool LockAspectRatio() const { return FLockAspectRatio; }
  void SetLockAspectRatio(bool AValue) { FLockAspectRatio = AValue; }
  bool PseudoInline() const { return FPseudoInline; }
  void SetPseudoInline(bool AValue) { FPseudoInline = AValue; }
  TdxResizingShadowDisplayMode ResizingShadowDisplayMode() const {
    return FResizingShadowDisplayMode;
  }
  void SetResizingShadowDisplayMode(TdxResizingShadowDisplayMode AValue) {
    FResizingShadowDisplayMode = AValue;
  }
  TdxImageSizeMode Sizing() const { return FSizing; }
  void SetSizing(TdxImageSizeMode AValue) { FSizing = AValue; }

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;
  bool Equals(const TdxCloneable* AObj) const;
  // The scales rounded, then the other values packed above them.
  int32_t GetHashCode() const;

private:
  TdxAlphaColor FFillColor = 0;
  bool FLockAspectRatio = true;
  bool FPseudoInline = false;
  TdxResizingShadowDisplayMode FResizingShadowDisplayMode = TdxResizingShadowDisplayMode::Content;
  TdxImageSizeMode FSizing = TdxImageSizeMode::StretchImage;
};

// The state of a custom object is opaque to the model.
class TdxInlineCustomObjectInfo : public TdxInlineObjectInfo {
public:
  const std::vector<uint8_t>& State() const { return FState; }
  void SetState(const std::vector<uint8_t>& AValue) { FState = AValue; }

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;
  bool Equals(const TdxCloneable* AObj) const;
  int32_t GetHashCode() const;

private:
  std::vector<uint8_t> FState;
};

// Item 0 of both caches: the default values with scales of 100 %.
class TdxInlinePictureInfoCache : public TdxUniqueItemsCache<TdxInlinePictureInfo> {
public:
  TdxInlinePictureInfoCache(ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter,
                            TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}

  bool DefaultItemFollowsSettings() const override { return false; }

protected:
  std::unique_ptr<TdxInlinePictureInfo>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

class TdxInlineCustomObjectInfoCache : public TdxUniqueItemsCache<TdxInlineCustomObjectInfo> {
public:
  TdxInlineCustomObjectInfoCache(ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter,
                                 TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}

  bool DefaultItemFollowsSettings() const override { return false; }

protected:
  std::unique_ptr<TdxInlineCustomObjectInfo>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

// The owner of an inline picture holder: the inline picture run.
class IdxInlinePicturePropertiesContainer : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{DBD39111-B5B8-4AE2-B7DC-2AD216C22A01}");

  virtual TdxCustomPieceTable* GetPieceTable() = 0;
  virtual std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateInlinePicturePropertiesChangedHistoryItem() = 0;
  virtual void OnInlinePicturePropertiesChanged() = 0;
};

// Redraw and reset the layouts, the caret's input formatting and the
// ruler: what a scale, sizing or fill change and the end of a batch apply.
TdxDocumentModelChangeActions InlineObjectLayoutChangeActions();

class TdxInlinePictureProperties : public TdxRichEditIndexBasedObject<TdxInlinePictureInfo> {
public:
  // Takes its piece table from the owner; none raises
  // EArgumentNilException ("DocumentModelPart").
  explicit TdxInlinePictureProperties(IdxInlinePicturePropertiesContainer* AOwner);
  ~TdxInlinePictureProperties() override;

  IdxInlinePicturePropertiesContainer* Owner() const { return FOwner; }

  float ScaleX() const { return Info()->ScaleX(); }
  void SetScaleX(float AValue);
  float ScaleY() const { return Info()->ScaleY(); }
  void SetScaleY(float AValue);
  TdxAlphaColor FillColor() const { return Info()->FillColor(); }
  void SetFillColor(TdxAlphaColor AValue);
  TdxImageSizeMode Sizing() const { return Info()->Sizing(); }
  void SetSizing(TdxImageSizeMode AValue);
  TdxResizingShadowDisplayMode ResizingShadowDisplayMode() const {
    return Info()->ResizingShadowDisplayMode();
  }
  void SetResizingShadowDisplayMode(TdxResizingShadowDisplayMode AValue);
  bool LockAspectRatio() const { return Info()->LockAspectRatio(); }
  void SetLockAspectRatio(bool AValue);
  bool PseudoInline() const { return Info()->PseudoInline(); }
  void SetPseudoInline(bool AValue);

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  TdxUniqueItemsCache<TdxInlinePictureInfo>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  std::unique_ptr<TdxIndexChangedHistoryItemCore> CreateIndexChangedHistoryItem() override;
  void AfterIndexSet() override;
  // The owner run answers with its own index.
  IdxObtainAffectedRangeListener* GetObtainAffectedRangeListener() override;

private:
  template <class V>
  void SetValue(void (TdxInlinePictureInfo::*ASetter)(V), V AValue, bool ALayoutChange);

  IdxInlinePicturePropertiesContainer* FOwner;
};

// A custom object's holder: reading works; a change of its index raises
// "Not implemented" once applied.
class TdxInlineCustomObjectProperties
    : public TdxRichEditIndexBasedObject<TdxInlineCustomObjectInfo> {
public:
  using TdxRichEditIndexBasedObject::TdxRichEditIndexBasedObject;
  ~TdxInlineCustomObjectProperties() override;

  float ScaleX() const { return Info()->ScaleX(); }
  void SetScaleX(float AValue);
  float ScaleY() const { return Info()->ScaleY(); }
  void SetScaleY(float AValue);

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  TdxUniqueItemsCache<TdxInlineCustomObjectInfo>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  void AfterIndexSet() override;
};

} // namespace zendrel
