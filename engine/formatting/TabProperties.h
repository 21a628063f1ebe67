// The tab stops a paragraph, a paragraph style, a list level or a table
// style's conditional area sets: the model's cache of tab lists and the
// undoable holder that keeps an owner's list as an index into it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/IndexBasedObject.h"
#include "engine/formatting/ParagraphPropertiesContainer.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/UniqueItemsCache.h"

namespace zendrel {

// Every distinct tab list of a model; item 0 is the empty list. Create it
// with Construct<TdxTabFormattingInfoCache>(AUnitConverter, ADocumentModel).
class TdxTabFormattingInfoCache : public TdxUniqueItemsCache<TdxTabFormattingInfo> {
public:
  TdxTabFormattingInfoCache(ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter,
                            TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}

  bool DefaultItemFollowsSettings() const override { return false; }

protected:
  std::unique_ptr<TdxTabFormattingInfo>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

// An owner's own tab list (relative to its parent's). A new holder holds the
// empty list. Changes are recorded in the owner's piece table and the owner
// is not called after them.
class TdxTabProperties : public TdxRichEditIndexBasedObject<TdxTabFormattingInfo> {
public:
  // The holder works on the owner's piece table; a nil owner (or one
  // without a piece table) raises EArgumentNilException
  // ("DocumentModelPart").
  explicit TdxTabProperties(IdxParagraphPropertiesContainer* AOwner);
  ~TdxTabProperties() override;

  IdxParagraphPropertiesContainer* Owner() const { return FOwner.Get(); }

  // A copy of the current list; the caller owns it.
  std::unique_ptr<TdxTabFormattingInfo> GetTabs() const;
  // Replaces the list by a copy of ATabs (the caller keeps it) when the
  // model allows paragraph tabs and either list holds a stop. Inside a batch
  // the working copy takes the stops.
  void SetTabs(const TdxTabFormattingInfo& ATabs);
  // The stop at AIndex; an index outside the list raises the list index
  // error.
  TdxTabInfo GetItem(int32_t AIndex) const;
  TdxTabInfo operator[](int32_t AIndex) const { return GetItem(AIndex); }
  // Replaces the stop at AIndex (the list is sorted again) when it differs
  // and the model allows paragraph tabs.
  void SetItem(int32_t AIndex, const TdxTabInfo& AValue);

  // Every change redraws, resets the layout and the horizontal ruler and
  // reports a content change.
  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  TdxUniqueItemsCache<TdxTabFormattingInfo>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  IdxObtainAffectedRangeListener* GetObtainAffectedRangeListener() override;

private:
  bool ParagraphTabsAllowed() const;

  IntfPtr<IdxParagraphPropertiesContainer> FOwner;
};

} // namespace zendrel
