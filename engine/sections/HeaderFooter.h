// Headers and footers: content types of their own, each with one piece
// table, kept in two collections of the document model. Sections refer to
// them by index, so neighbouring sections share one object by holding the
// same index.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/EventArgs.h"
#include "engine/model/ContentType.h"
#include "platform/core/Event.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxDocumentModel;
class TdxSection;
class TdxSectionHeadersFootersBase;

// The slot of a section's header or footer.
enum class TdxRichEditHeaderFooterType : uint8_t { First, Odd, Even };
constexpr int32_t HeaderFooterTypeCount = 3;

// Each section that shows an object answers with the smaller of the value
// and its own position (TdxRequestSectionIndexEventArgs).
using TdxRequestSectionIndexEvent = Event<void*, TdxRequestSectionIndexEventArgs&>;

class TdxSectionHeaderFooterBase : public TdxContentTypeBase {
public:
  TdxSectionHeaderFooterBase(TdxCustomDocumentModel* ADocumentModel,
                             TdxRichEditHeaderFooterType AType);

  TdxRichEditHeaderFooterType Type() const { return FType; }
  TdxRequestSectionIndexEvent& RequestSectionIndex() { return FOnRequestSectionIndex; }
  TdxDocumentModel* FullModel() const;

  bool IsMain() const override { return false; }
  bool IsHeaderFooter() const override { return true; }

  // A change inside the object is a change of the main text of every
  // section in the linked chain that shows it: a character-set split stays
  // on the object's own runs, everything else covers the chain's runs.
  void ApplyChanges(TdxDocumentModelChangeType AChangeType, int32_t AStartRunIndex,
                    int32_t AEndRunIndex) override;
  void ApplyChangesCore(const TdxDocumentModelChangeActions& AActions, int32_t AStartRunIndex,
                        int32_t AEndRunIndex) override;
  // Applies the modifier to the owning section.
  void ApplySectionFormatting(int32_t ALogPositionStart, int32_t ALength,
                              TdxSectionPropertyModifierBase* AModifier) override;
  void FixLastParagraphOfLastSection(int32_t) override {}
  // The section of the owning section's first paragraph, whatever the
  // paragraph of the object's own piece table.
  int32_t LookupSectionIndexByParagraphIndex(int32_t AParagraphIndex) override;

  virtual String Caption() const = 0;
  // The section's container of this kind of object.
  virtual TdxSectionHeadersFootersBase* GetContainer(TdxSection* ASection) const = 0;
  TdxSection* GetSection() const;
  // The first section that shows the object; 0 when none does and while the
  // model sets content.
  int32_t GetSectionIndex() const;

private:
  // The first and the last section of the chain of sections linked to the
  // owning one for this type.
  void GetLinkedSections(TdxSection*& AFirst, TdxSection*& ALast) const;

  TdxRichEditHeaderFooterType FType;
  TdxRequestSectionIndexEvent FOnRequestSectionIndex;
};

class TdxSectionHeader : public TdxSectionHeaderFooterBase {
public:
  using TdxSectionHeaderFooterBase::TdxSectionHeaderFooterBase;

  bool IsHeader() const override { return true; }
  String Caption() const override;
  TdxSectionHeadersFootersBase* GetContainer(TdxSection* ASection) const override;
};

class TdxSectionFooter : public TdxSectionHeaderFooterBase {
public:
  using TdxSectionHeaderFooterBase::TdxSectionHeaderFooterBase;

  bool IsFooter() const override { return true; }
  String Caption() const override;
  TdxSectionHeadersFootersBase* GetContainer(TdxSection* ASection) const override;
};

// All headers (or all footers) of a model; a position is an index sections
// hold. Content types belong to the model's content-type list: the
// collection frees its objects through it when cleared, not when destroyed
// (the model frees its content types itself).
class TdxHeaderFooterCollectionBase {
public:
  TdxHeaderFooterCollectionBase() = default;
  TdxHeaderFooterCollectionBase(const TdxHeaderFooterCollectionBase&) = delete;
  TdxHeaderFooterCollectionBase& operator=(const TdxHeaderFooterCollectionBase&) = delete;
  virtual ~TdxHeaderFooterCollectionBase() = default;

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // An index outside 0..Count-1 raises the list index error.
  TdxSectionHeaderFooterBase* GetItem(int32_t AIndex) const;
  TdxSectionHeaderFooterBase* operator[](int32_t AIndex) const { return GetItem(AIndex); }
  // Answers the new index.
  int32_t Add(TdxSectionHeaderFooterBase* AItem);
  // Frees every object with its piece table.
  void Clear();

private:
  std::vector<TdxSectionHeaderFooterBase*> FItems;
};

class TdxHeaderCollection : public TdxHeaderFooterCollectionBase {
public:
  TdxSectionHeader* GetItem(int32_t AIndex) const {
    return static_cast<TdxSectionHeader*>(TdxHeaderFooterCollectionBase::GetItem(AIndex));
  }
  TdxSectionHeader* operator[](int32_t AIndex) const { return GetItem(AIndex); }
};

class TdxFooterCollection : public TdxHeaderFooterCollectionBase {
public:
  TdxSectionFooter* GetItem(int32_t AIndex) const {
    return static_cast<TdxSectionFooter*>(TdxHeaderFooterCollectionBase::GetItem(AIndex));
  }
  TdxSectionFooter* operator[](int32_t AIndex) const { return GetItem(AIndex); }
};

} // namespace zendrel
