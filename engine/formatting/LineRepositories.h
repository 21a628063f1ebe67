// The line patterns a document draws with (underlines, strike-outs, border
// lines) and the border descriptions of tables and floating objects. The
// model renews the line-pattern repositories with each new content; each
// repository holds one object of every pattern class it knows.
#pragma once

#include <cstdint>
#include <memory>
#include <typeinfo>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/LinePatterns.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

class TdxDocumentModelUnitConverter;

class TdxPatternLineRepository {
public:
  TdxPatternLineRepository() = default;
  TdxPatternLineRepository(const TdxPatternLineRepository&) = delete;
  TdxPatternLineRepository& operator=(const TdxPatternLineRepository&) = delete;
  virtual ~TdxPatternLineRepository();

  // Takes ALine only when no object of exactly its class is registered;
  // otherwise ALine stays with the caller and the result is false.
  bool RegisterPatternLine(std::unique_ptr<TdxPatternLineBase>& ALine);
  // Registers an object the repository must never free.
  bool RegisterSharedPatternLine(TdxPatternLineBase* ALine);
  // The first object of exactly that class, or nil.
  TdxPatternLineBase* GetPatternLineByType(const std::type_info& AClass) const;
  // The same, but the first registered object when none is.
  TdxPatternLineBase* GetPatternLineByTypeInternal(const std::type_info& AClass) const;
  bool UnregisterPatternLine(const std::type_info& AClass);
  bool UnregisterPatternLine(const TdxPatternLineBase* ALine);
  const ObjectList<TdxPatternLineBase>& Items() const { return FItems; }
  // Whether a pattern was registered or unregistered after the constructor
  // filled the repository. The patterns hold nothing of a document, so a
  // repository that still holds what it was filled with equals a new one.
  bool ChangedSinceFilled() const { return FChangedSinceFilled; }

protected:
  // The concrete repositories are final and call it from their constructors,
  // then EndFill.
  virtual void FillRepository() = 0;
  void EndFill() { FFilled = true; }
  template <class T>
  void Register() {
    std::unique_ptr<TdxPatternLineBase> line = std::make_unique<T>();
    RegisterPatternLine(line);
  }

private:
  int32_t IndexOfClass(const std::type_info& AClass) const;
  void ReleaseShared();

  void NoteChange() { FChangedSinceFilled = FFilled; }

  ObjectList<TdxPatternLineBase> FItems;
  TdxPatternLineBase* FShared = nullptr;
  bool FFilled = false;
  bool FChangedSinceFilled = false;
};

class TdxUnderlineRepository final : public TdxPatternLineRepository {
public:
  TdxUnderlineRepository() {
    FillRepository();
    EndFill();
  }
  using TdxPatternLineRepository::GetPatternLineByType;
  // Values the enumeration lacks but the packed bits can hold paint with the
  // none pattern.
  TdxUnderline* GetPatternLineByType(TdxRichEditUnderlineType AType) const;

protected:
  void FillRepository() override;
};

class TdxStrikeoutRepository final : public TdxPatternLineRepository {
public:
  TdxStrikeoutRepository() {
    FillRepository();
    EndFill();
  }
  using TdxPatternLineRepository::GetPatternLineByType;
  // None raises "Error StrikeoutType": painters ask only for an existing
  // strike-out. Values past Double paint with the none pattern.
  TdxStrikeout* GetPatternLineByType(TdxRichEditStrikeoutType AType) const;

protected:
  void FillRepository() override;
};

class TdxBorderLineRepository final : public TdxPatternLineRepository {
public:
  TdxBorderLineRepository() {
    FillRepository();
    EndFill();
  }
  // The pattern a border of the style is drawn with; nil for Single (drawn
  // as a plain line) and for every style without a pattern.
  TdxUnderline* GetCharacterLineByType(TdxBorderLineStyle AStyle) const;

protected:
  void FillRepository() override;
};

// The predefined border values the border dialogs and commands offer, one
// per offered line style with its default width.
class TdxBorderInfoRepository {
public:
  explicit TdxBorderInfoRepository(TdxDocumentModelUnitConverter* AUnitConverter);
  TdxBorderInfoRepository(const TdxBorderInfoRepository&) = delete;
  TdxBorderInfoRepository& operator=(const TdxBorderInfoRepository&) = delete;

  TdxDocumentModelUnitConverter* UnitConverter() const { return FUnitConverter; }
  const TdxBorderInfoList& Items() const { return FItems; }
  TdxBorderInfo* CurrentItem() const { return FItems[FCurrentItemIndex]; }
  int32_t CurrentItemIndex() const { return FCurrentItemIndex; }
  void SetCurrentItemIndex(int32_t AValue);
  Event<void*>& OnUpdateUI() { return FOnUpdateUI; }

  int32_t GetItemIndexByLineStyle(TdxBorderLineStyle AStyle) const;
  TdxBorderInfo* GetItemByLineStyle(TdxBorderLineStyle AStyle) const;
  // The preview pattern of a style; the single underline for styles
  // without one of their own.
  static TdxUnderline* GetUnderlineByBorderLineStyle(TdxBorderLineStyle AStyle);

private:
  TdxBorderInfoList FItems;
  TdxDocumentModelUnitConverter* FUnitConverter;
  int32_t FCurrentItemIndex = 1;
  Event<void*> FOnUpdateUI;
};

} // namespace zendrel
