// The section formatting an RTF reader collects: the document's defaults,
// which \sectd restores, and the section being read, which \sect and the
// end of the document give to the model's last section.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/sections/SectionFormatting.h"

namespace zendrel {

class TdxDocumentModel;

class TdxRtfSectionFormattingInfo {
public:
  // The model's defaults; the page is empty (no size, Custom) until the
  // file or the paper kind gives one.
  explicit TdxRtfSectionFormattingInfo(TdxDocumentModel* ADocumentModel);
  ~TdxRtfSectionFormattingInfo();

  // Takes over every part of ASource; the current column and the restart
  // flag stay.
  void Assign(const TdxRtfSectionFormattingInfo& ASource);

  TdxPageInfo FPage;
  TdxMarginsInfo FMargins;
  TdxColumnsInfo FColumns;
  int32_t FCurrentColumnIndex = 0;
  TdxGeneralSectionInfo FGeneralSectionInfo;
  TdxLineNumberingInfo FLineNumbering;
  TdxPageNumberingInfo FPageNumbering;
  bool FRestartPageNumbering = false;
  TdxFootNoteInfo FFootNote;
  TdxFootNoteInfo FEndNote;
};

} // namespace zendrel
