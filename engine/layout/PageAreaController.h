// Hands out the page areas of the current page: a new area starts a new
// page unless a restart placed it below the areas already there. The
// controller forwards to a state the views may replace.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/DocumentModelPosition.h"
#include "platform/core/Construct.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxPageArea;
class TdxPageAreaCollection;
class TdxPageAreaController;
class TdxPageController;
class TdxSection;

enum class TdxCompleteFormattingResult : uint8_t { Success, OrphanedFloatingObjects };

class IdxPageAreaController : public virtual IInterface {
public:
  virtual void Reset(TdxSection* ASection) = 0;
  virtual void BeginSectionFormatting(TdxSection* ASection, int32_t ACurrentColumnsCount) = 0;
  virtual void RestartFormattingFromTheStartOfSection(TdxSection* ASection,
                                                      int32_t ACurrentAreaIndex) = 0;
  virtual void RestartFormattingFromTheMiddleOfSection(TdxSection* ASection,
                                                       int32_t ACurrentAreaIndex) = 0;
  virtual void ClearInvalidatedContent(const TdxFormatterPosition& APos) = 0;
  virtual TdxCompleteFormattingResult CompleteCurrentAreaFormatting() = 0;
  virtual TdxPageArea* GetNextPageArea(bool AKeepFloatingObjects) = 0;
};

class TdxPageAreaControllerState : public NonCountedObject, public IdxPageAreaController {
public:
  explicit TdxPageAreaControllerState(TdxPageAreaController* AOwner) : FOwner(AOwner) {}

  TdxPageAreaController* Owner() const { return FOwner; }
  const TRect& CurrentAreaBounds() const { return FCurrentAreaBounds; }
  TdxPageController* PageController() const;

  // The areas of the last page.
  virtual TdxPageAreaCollection* Areas() const;
  virtual void SetCurrentAreaBounds(const TRect& ABounds) { FCurrentAreaBounds = ABounds; }
  TdxCompleteFormattingResult CompleteCurrentAreaFormatting() override = 0;
  TdxPageArea* GetNextPageArea(bool AKeepFloatingObjects) override = 0;
  void Reset(TdxSection* ASection) override { BeginSectionFormatting(ASection, 0); }
  void BeginSectionFormatting(TdxSection* ASection, int32_t ACurrentColumnsCount) override;
  void RestartFormattingFromTheStartOfSection(TdxSection* ASection,
                                              int32_t ACurrentAreaIndex) override;
  void RestartFormattingFromTheMiddleOfSection(TdxSection* ASection,
                                               int32_t ACurrentAreaIndex) override;
  virtual void RestartFormattingFromTheStartOfRowAtCurrentPage() {}
  virtual void CreateCurrentAreaBounds();
  virtual TRect CreateCurrentAreaBoundsCore() = 0;
  virtual void ApplySectionStart(TdxSection* ASection, int32_t ACurrentColumnsCount) = 0;

  // Deletes the areas of the last page after the one holding APos.
  void ClearInvalidatedContent(const TdxFormatterPosition& APos) override;
  // A new area of the current section with the current area bounds; the
  // caller adds it to the page.
  TdxPageArea* GetNextPageAreaCore();

private:
  TdxPageAreaController* FOwner;
  TRect FCurrentAreaBounds;
};

class TdxDefaultPageAreaControllerState : public TdxPageAreaControllerState {
public:
  TdxDefaultPageAreaControllerState(TdxPageAreaController* AOwner, int32_t ANextAreaIndex)
      : TdxPageAreaControllerState(AOwner), FNextAreaIndex(ANextAreaIndex) {}

  // 0: the next area starts a new page; n > 0: it goes below the first n
  // areas of the current page (after a continuous section start, or for
  // the current area's bounds while a restart computes them).
  int32_t NextAreaIndex() const { return FNextAreaIndex; }

  TdxCompleteFormattingResult CompleteCurrentAreaFormatting() override;
  TdxPageArea* GetNextPageArea(bool AKeepFloatingObjects) override;
  void RestartFormattingFromTheStartOfSection(TdxSection* ASection,
                                              int32_t ACurrentAreaIndex) override;
  void RestartFormattingFromTheMiddleOfSection(TdxSection* ASection,
                                               int32_t ACurrentAreaIndex) override;
  TRect CreateCurrentAreaBoundsCore() override;
  void ApplySectionStart(TdxSection* ASection, int32_t ACurrentColumnsCount) override;
  // A continuous section goes on below the areas already on the page; its
  // first area moves to a new page only when no room is left or the
  // section's page size differs from the page's.
  virtual void ApplyContinuousSectionStart(TdxSection* ASection);

private:
  int32_t FNextAreaIndex;
};

// Created with Construct<T>(page controller).
class TdxPageAreaController : public NonCountedObject, public IdxPageAreaController {
public:
  TdxPageAreaController(ConstructKey AKey, TdxPageController* APageController);
  ~TdxPageAreaController() override;
  // Switches to the default state.
  virtual void AfterConstruction();

  TdxPageController* PageController() const { return FPageController; }
  TdxPageAreaControllerState* State() const { return FState.get(); }

  virtual TdxPageAreaCollection* Areas() const;
  virtual const TRect& CurrentAreaBounds() const;
  virtual std::unique_ptr<TdxPageAreaControllerState> CreateDefaultState(int32_t ACurrentAreaIndex);
  TdxPageArea* GetNextPageArea(bool AKeepFloatingObjects) override;
  void Reset(TdxSection* ASection) override;
  void BeginSectionFormatting(TdxSection* ASection, int32_t ACurrentColumnsCount) override;
  void RestartFormattingFromTheStartOfSection(TdxSection* ASection,
                                              int32_t ACurrentAreaIndex) override;
  void RestartFormattingFromTheMiddleOfSection(TdxSection* ASection,
                                               int32_t ACurrentAreaIndex) override;
  virtual void RestartFormattingFromTheStartOfRowAtCurrentPage();
  void ClearInvalidatedContent(const TdxFormatterPosition& APos) override;
  TdxCompleteFormattingResult CompleteCurrentAreaFormatting() override;
  virtual void SwitchToState(std::unique_ptr<TdxPageAreaControllerState> AState);
  virtual void RemoveLastPageArea();

private:
  TdxPageController* FPageController;
  std::unique_ptr<TdxPageAreaControllerState> FState;
};

} // namespace zendrel
