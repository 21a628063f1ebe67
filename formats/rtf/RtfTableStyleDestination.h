// A table style entry of the style sheet (\ts N), or one conditional part
// of it (a group with the same number and a \tsc keyword): the style keeps
// only what differs from its parent.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/tables/TableCellProperties.h"
#include "formats/rtf/RtfPieceTableDestination.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxDestinationTableStyle : public TdxDestinationPieceTable {
public:
  // Only the character keywords of the group count as set.
  TdxDestinationTableStyle(TdxRtfImporter& AImporter, int32_t ARtfStyleIndex);

  bool CanAppendText() const override { return false; }
  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  void BeforePopRtfState() override;

  static const TdxKeywordTranslatorTable& TableStyleKeywordHT();

  TdxRichEditConditionalTableStyleFormattingType FConditionalTableStyleFormattingType =
      TdxRichEditConditionalTableStyleFormattingType::WholeTable;
  bool FQFormat = false;
  int32_t FRtfStyleIndex;
  String FStyleName;

protected:
  // Every character but ";" joins the name.
  void ProcessCharCore(Char ACh) override;
  void ProcessTextCore(const String&) override {}
  const TdxControlCharTranslatorTable* GetControlCharHT() const override { return nullptr; }
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;
};

} // namespace zendrel
