/*
 * Sets up and tears down the root of a view's layout, picks the kind of layout position that suits
 * a piece table, and expands rows into character boxes. Both detail-row methods run through one
 * template, which raises the framing events, lets an exporter fill the new row and hands that row
 * to the caller. The model and the measurer provider are kept as raw pointers and used on later
 * calls, so they must outlive the layout. A static initializer also registers the paragraph box
 * caches and the model's layout service.
 */
#include "engine/layout/DocumentLayout.h"

#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/CharacterBoxLevelDocumentLayoutExporter.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/DocumentLayoutService.h"
#include "engine/layout/HeaderFooterDocumentLayoutPosition.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/layout/Row.h"
#include "engine/model/ContentType.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/TextBoxContentType.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

// A program that lays documents out measures every paragraph into the
// layout's box caches, also paragraphs loaded before the first view opens,
// and a model without a control lays itself out for its page-number fields.
[[maybe_unused]] const bool GParagraphBoxCachesRegistered =
    (TdxParagraphBoxCollection::Register(), TdxModelDocumentLayoutService::Register(), true);

} // namespace

TdxDocumentLayout::TdxDocumentLayout(TdxCustomDocumentModel* ADocumentModel,
                                     IdxBoxMeasurerProvider* AMeasurerProvider)
    : FDocumentModel(ADocumentModel), FMeasurerProvider(AMeasurerProvider),
      FPages(std::make_unique<TdxPageCollection>()), FCounters(std::make_unique<TdxCounters>()) {
  FCounters->RegisterCounter(FootNotesCounterId);
  FCounters->RegisterCounter(EndNotesCounterId);
}

TdxDocumentLayout::~TdxDocumentLayout() {
  // Resetting in the body, before the members are destroyed, means both detail-row events still
  // exist while the counters and pages go.
  FCounters.reset();
  FPages.reset();
}

std::unique_ptr<TdxDocumentLayoutPosition>
TdxDocumentLayout::CreateLayoutPosition(TdxCustomPieceTable* APieceTable, int32_t ALogPosition,
                                        int32_t APreferredPageIndex) {
  // Headers, footers and text boxes are searched their own way.
  TdxContentTypeBase* type = APieceTable ? APieceTable->ContentType() : nullptr;
  if (type && type->IsHeaderFooter())
    return std::make_unique<TdxHeaderFooterDocumentLayoutPosition>(this, APieceTable, ALogPosition,
                                                                   APreferredPageIndex);
  if (type && type->IsTextBox())
    return std::make_unique<TdxTextBoxDocumentLayoutPosition>(
        this, static_cast<TdxTextBoxContentType*>(type), ALogPosition, APreferredPageIndex);
  // Also reached with a null piece table or content type; the preferred page index plays no part
  // here.
  return std::make_unique<TdxDocumentLayoutPosition>(this, APieceTable, ALogPosition);
}

namespace {

template <class F>
std::unique_ptr<TdxDetailRow> BuildDetailRow(TdxDocumentLayout* ALayout, bool ARaiseEvents,
                                             F&& AExport) {
  auto result = std::make_unique<TdxDetailRow>();
  TdxEventArgs args;
  if (ARaiseEvents)
    ALayout->OnBeforeCreateDetailRow().Invoke(ALayout, args);
  // Created only after the first event went out, so a handler that raises there gets no closing
  // event. Once it exists, the closing event follows on every exit, after the exporter, declared
  // later, has been destroyed.
  ScopeClose after([&] {
    if (ARaiseEvents)
      ALayout->OnAfterCreateDetailRow().Invoke(ALayout, args);
  });
  // Writes straight into the characters of result, which therefore has to outlive the exporter.
  TdxCharacterBoxLevelDocumentLayoutExporter exporter(
      ALayout->DocumentModel(), result->Characters(), ALayout->MeasurerProvider()->Measurer());
  AExport(exporter);
  return result;
}

} // namespace

std::unique_ptr<TdxDetailRow> TdxDocumentLayout::CreateDetailRow(TdxRow* ARow) {
  return BuildDetailRow(this, true, [&](auto& AExporter) { ARow->ExportTo(&AExporter); });
}

std::unique_ptr<TdxDetailRow>
TdxDocumentLayout::CreateDetailRowForBox(TdxRow* ARow, TdxBox* ABox,
                                         bool ASuppressSuspendFormatting) {
  // The flag suppresses, the template's parameter enables, hence the negation.
  return BuildDetailRow(this, !ASuppressSuspendFormatting,
                        [&](auto& AExporter) { AExporter.ExportRowBox(ARow, ABox); });
}

TdxDocumentLayoutUnitConverter* TdxDocumentLayout::UnitConverter() const {
  return FDocumentModel->LayoutUnitConverter();
}

} // namespace zendrel
