// The layout service of a model without a control: it lays its own
// document out on paged layout, once until reset, so that page-number
// fields can ask on which page a position lies. The updater resets it at
// the start of every field update, so each update lays out at most once.
#pragma once

#include <memory>

#include "engine/model/DocumentModelServices.h"

namespace zendrel {

class TdxDocumentLayout;
class TdxExplicitBoxMeasurerProvider;
class TdxGdiBoxMeasurer;

// The number printed on the laid-out page of the main text that holds the
// position; -1 when none does.
int32_t GetLayoutPageOrdinal(TdxDocumentLayout* ALayout, TdxCustomPieceTable* APieceTable,
                             int32_t ALogPosition);
// The text ALayout shows for the layout-dependent run ARunIndex of
// APieceTable on the first page that shows it, else as the first page would
// show it; empty without pages.
String GetLayoutDependentRunText(TdxDocumentLayout* ALayout, TdxCustomPieceTable* APieceTable,
                                 int32_t ARunIndex);

class TdxModelDocumentLayoutService : public InterfacedObject, public IdxDocumentLayoutService {
public:
  // Guards against a formatter that never ends.
  static constexpr int64_t MaxFormattingSteps = 100000000;

  explicit TdxModelDocumentLayoutService(TdxDocumentModel* ADocumentModel);
  ~TdxModelDocumentLayoutService() override;

  TdxDocumentLayout* CalculateDocumentLayout() override;
  int32_t GetPageOrdinal(TdxDocumentLayout* ALayout, TdxCustomPieceTable* APieceTable,
                         int32_t ALogPosition) override;
  String GetLayoutDependentText(TdxDocumentLayout* ALayout, TdxCustomPieceTable* APieceTable,
                                int32_t ARunIndex) override;
  void ResetLayout() override;
  IntfPtr<IdxDocumentLayoutService> CreateService(TdxDocumentModel* ADocumentModel) override;

  // Makes every new model register one.
  static void Register();

private:
  TdxDocumentModel* FDocumentModel;
  std::unique_ptr<TdxGdiBoxMeasurer> FMeasurer;
  IntfPtr<TdxExplicitBoxMeasurerProvider> FMeasurerProvider;
  std::unique_ptr<TdxDocumentLayout> FLayout;
};

} // namespace zendrel
