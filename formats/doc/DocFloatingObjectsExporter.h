// Floating pictures and text boxes of a .doc export. At each anchor the
// object gets a shape identifier, an address in its story's shape address
// table and a shape in the drawing; text boxes also enter the text box
// tables, whose stories are written after the other stories. After the
// text the tables and the drawing go into the table stream.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/ObjectList.h"
#include "platform/core/Types.h"

namespace zendrel {

class BinaryWriter;
class TdxBreakDescriptorTable;
class TdxDocumentModelUnitConverter;
class TdxFileInformationBlock;
class TdxFileShapeAddressTable;
class TdxFloatingObjectAnchorRun;
class TdxOfficeArtContent;
class TdxOfficeImageReference;
class TdxTextBoxContentType;
enum class TdxDocContentState : uint8_t;

struct TdxTextBoxReusableInfo {
  int32_t FNextItem;
  int32_t FReusableChainLength;

  static constexpr TdxTextBoxReusableInfo NonReusable() { return {1, 0}; }
  static constexpr TdxTextBoxReusableInfo LastInfoInChain() { return {-1, 0}; }
  void Write(BinaryWriter& AWriter) const;
};

// The text box record of the format, 22 bytes.
class TdxFileTextBoxIdentifier {
public:
  static constexpr int32_t Size = 22;
  TdxFileTextBoxIdentifier(int32_t AShapeIdentifier, bool ALastInChain);
  void Write(BinaryWriter& AWriter) const;

  TdxTextBoxReusableInfo FReusableInfo;
  bool FIsReusable = false;
  int32_t FShapeIdentifier;
};

class TdxTextBoxesExporterState {
public:
  TdxTextBoxesExporterState();
  ~TdxTextBoxesExporterState();

  // The text identifier (1, 2, …); a shape registered twice is an internal
  // error.
  int32_t RegisterTextBox(int32_t AShapeIdentifier, TdxTextBoxContentType* AContent);
  void AddEntry(int32_t APosition, int32_t AShapeIdentifier, bool ALastInChain);
  void FinishCurrent(int32_t APosition);
  void FinishDocument(int32_t ALastPosition);
  // The positions and records, then the break table; offsets and sizes of
  // the FIB pair given.
  void Export(BinaryWriter& AWriter, int32_t& ATextOffset, int32_t& ATextSize,
              int32_t& ABreakOffset, int32_t& ABreakSize) const;

  const std::map<int32_t, TdxTextBoxContentType*>& TextBoxes() const { return FTextBoxes; }
  const std::vector<int32_t>& Positions() const { return FPositions; }

private:
  std::map<int32_t, TdxTextBoxContentType*> FTextBoxes;
  std::vector<int32_t> FPositions;
  ObjectList<TdxFileTextBoxIdentifier> FTextBoxesIdentifiers;
  std::unique_ptr<TdxBreakDescriptorTable> FBreakDescriptors;
};

class TdxTextBoxesExporter {
public:
  TdxTextBoxesExporter();
  ~TdxTextBoxesExporter();

  void SetState(TdxDocContentState AState);
  // In the main text and in headers and footers only; elsewhere the
  // internal error.
  int32_t RegisterTextBoxFloatingObject(TdxTextBoxContentType* AContent, int32_t AShapeIdentifier);
  // The active text box story's boxes, or null outside one.
  const std::map<int32_t, TdxTextBoxContentType*>* GetCurrentTextBoxes() const;
  void AddTextBoxTableEntry(int32_t APosition, int32_t AShapeIdentifier, bool ALastInChain);
  bool ShouldInsertEmptyParagraph() const;
  void FinishCurrentState(int32_t APosition);
  void FinishDocument(int32_t ALastPosition);
  void ExportTextBoxesTables(TdxFileInformationBlock& AFib, BinaryWriter& AWriter) const;

  const TdxTextBoxesExporterState& MainDocument() const { return *FMainDocument; }
  const TdxTextBoxesExporterState& HeaderDocument() const { return *FHeaderDocument; }

private:
  std::unique_ptr<TdxTextBoxesExporterState> FMainDocument;
  std::unique_ptr<TdxTextBoxesExporterState> FHeaderDocument;
  TdxTextBoxesExporterState* FActiveState = nullptr;
  TdxDocContentState FState;
};

class TdxFileShapeAddressesExporter {
public:
  explicit TdxFileShapeAddressesExporter(TdxDocumentModelUnitConverter& AUnitConverter);
  ~TdxFileShapeAddressesExporter();

  void SetState(TdxDocContentState AState) { FState = AState; }
  // The identifier, then the address in the table of the story (none
  // outside the main text and headers and footers).
  int32_t CreateShapeIdentifier(TdxFloatingObjectAnchorRun& ARun, int32_t APosition);
  void Finish(int32_t ALastPosition);

  const TdxFileShapeAddressTable& MainDocumentAddresses() const { return *FMainDocumentAddresses; }
  const TdxFileShapeAddressTable& HeaderAddresses() const { return *FHeaderAddresses; }

private:
  int32_t CalcShapeIdentifier() const;

  TdxDocumentModelUnitConverter& FUnitConverter;
  TdxDocContentState FState;
  std::unique_ptr<TdxFileShapeAddressTable> FMainDocumentAddresses;
  std::unique_ptr<TdxFileShapeAddressTable> FHeaderAddresses;
};

class TdxDocFloatingObjectsExporter {
public:
  TdxDocFloatingObjectsExporter(TdxDocumentModelUnitConverter& AUnitConverter,
                                uint32_t APageBackColor);
  ~TdxDocFloatingObjectsExporter();
  TdxDocFloatingObjectsExporter(const TdxDocFloatingObjectsExporter&) = delete;
  TdxDocFloatingObjectsExporter& operator=(const TdxDocFloatingObjectsExporter&) = delete;

  void SetState(TdxDocContentState AState);
  // An object anchored outside the main text and the headers and footers
  // (a note or a text box) keeps its anchor but gets neither an address
  // nor a shape, so a text box there is left out like a picture.
  void RegisterFloatingObject(TdxFloatingObjectAnchorRun& ARun, int32_t APosition);
  void ExportFloatingObjectsInfo(TdxFileInformationBlock& AFib, BinaryWriter& ATableWriter,
                                 BinaryWriter& AMainWriter);
  void Finish(int32_t ALastPosition);

  TdxTextBoxesExporter& TextBoxes() const { return *FTextBoxesExporter; }
  const TdxFileShapeAddressesExporter& ShapeAddresses() const { return *FShapeAddressesExporter; }
  TdxOfficeArtContent& ArtContent() const { return *FArtContent; }

private:
  TdxDocumentModelUnitConverter& FUnitConverter;
  std::unique_ptr<TdxFileShapeAddressesExporter> FShapeAddressesExporter;
  std::unique_ptr<TdxTextBoxesExporter> FTextBoxesExporter;
  std::unique_ptr<TdxOfficeArtContent> FArtContent;
  TdxDocContentState FState;
};

} // namespace zendrel
