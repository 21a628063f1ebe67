// Section properties of a .doc export: each section's formatting becomes a
// property list, one action class per group of settings, kept in a stream
// of section records while the section table collects where each section
// starts and where its record is.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/io/BinaryStream.h"

namespace zendrel {

class Stream;
class TdxDocumentModelUnitConverter;
class TdxSection;
class TdxSectionColumns;
class TdxSectionFootNote;
class TdxSectionGeneralSettings;
class TdxSectionLineNumbering;
class TdxSectionMargins;
class TdxSectionPage;
class TdxSectionPageNumbering;
class TdxSectionPropertiesHelper;

// The base of the groups: a writer over the list being built and the unit
// converter for lengths the reader converts from twips.
class TdxDocSectionActionsBase {
public:
  TdxDocSectionActionsBase(BinaryWriter& AWriter, TdxDocumentModelUnitConverter& AConverter)
      : FWriter(AWriter), FConverter(AConverter) {}

protected:
  int32_t ToTwips(int32_t AValue) const;
  BinaryWriter& FWriter;
  TdxDocumentModelUnitConverter& FConverter;
};

class TdxDocColumnsActions : public TdxDocSectionActionsBase {
public:
  TdxDocColumnsActions(BinaryWriter& AWriter, TdxDocumentModelUnitConverter& AConverter,
                       const TdxSectionColumns& AColumns)
      : TdxDocSectionActionsBase(AWriter, AConverter), FColumns(AColumns) {}
  void CreateColumnsPropertyModifiers();

private:
  const TdxSectionColumns& FColumns;
};

class TdxDocMarginsActions : public TdxDocSectionActionsBase {
public:
  TdxDocMarginsActions(BinaryWriter& AWriter, TdxDocumentModelUnitConverter& AConverter,
                       const TdxSectionMargins& AMargins)
      : TdxDocSectionActionsBase(AWriter, AConverter), FMargins(AMargins) {}
  void CreateMarginsPropertyModifiers();

private:
  const TdxSectionMargins& FMargins;
};

class TdxDocPageActions : public TdxDocSectionActionsBase {
public:
  TdxDocPageActions(BinaryWriter& AWriter, TdxDocumentModelUnitConverter& AConverter,
                    const TdxSectionPage& APage)
      : TdxDocSectionActionsBase(AWriter, AConverter), FPage(APage) {}
  void CreatePagePropertyModifiers();

private:
  const TdxSectionPage& FPage;
};

class TdxDocGeneralSettingsActions : public TdxDocSectionActionsBase {
public:
  TdxDocGeneralSettingsActions(BinaryWriter& AWriter, TdxDocumentModelUnitConverter& AConverter,
                               const TdxSectionGeneralSettings& AGeneralSettings)
      : TdxDocSectionActionsBase(AWriter, AConverter), FGeneralSettings(AGeneralSettings) {}
  void CreateGeneralSettingsPropertyModifiers();

private:
  const TdxSectionGeneralSettings& FGeneralSettings;
};

class TdxDocPageNumberingActions : public TdxDocSectionActionsBase {
public:
  TdxDocPageNumberingActions(BinaryWriter& AWriter, TdxDocumentModelUnitConverter& AConverter,
                             const TdxSectionPageNumbering& APageNumbering)
      : TdxDocSectionActionsBase(AWriter, AConverter), FPageNumbering(APageNumbering) {}
  void CreatePageNumberingPropertyModifiers();

private:
  const TdxSectionPageNumbering& FPageNumbering;
};

class TdxDocLineNumberingActions : public TdxDocSectionActionsBase {
public:
  TdxDocLineNumberingActions(BinaryWriter& AWriter, TdxDocumentModelUnitConverter& AConverter,
                             const TdxSectionLineNumbering& ALineNumbering)
      : TdxDocSectionActionsBase(AWriter, AConverter), FLineNumbering(ALineNumbering) {}
  void CreateLineNumberingPropertyModifiers();

private:
  const TdxSectionLineNumbering& FLineNumbering;
};

// Footnote or endnote settings; their position goes into the document
// properties instead.
class TdxDocFootNoteActions : public TdxDocSectionActionsBase {
public:
  TdxDocFootNoteActions(BinaryWriter& AWriter, TdxDocumentModelUnitConverter& AConverter,
                        const TdxSectionFootNote& AFootNote, bool AIsFootNote)
      : TdxDocSectionActionsBase(AWriter, AConverter), FFootNote(AFootNote),
        FIsFootNote(AIsFootNote) {}
  void CreateFootNotePropertyModifiers();

private:
  const TdxSectionFootNote& FFootNote;
  bool FIsFootNote;
};

class TdxDocSectionPropertiesActions {
public:
  explicit TdxDocSectionPropertiesActions(const TdxSection& ASection) : FSection(ASection) {}
  // The groups in order: columns, margins, page, general settings, page
  // numbering, line numbering, footnotes, endnotes.
  std::vector<uint8_t> CreateSectionPropertiesModifiers() const;

private:
  const TdxSection& FSection;
};

class TdxSectionPropertiesWriter {
public:
  // ASectionRecords (not owned) receives the records: a 16-bit byte count
  // and the list.
  explicit TdxSectionPropertiesWriter(Stream& ASectionRecords);
  ~TdxSectionPropertiesWriter();
  TdxSectionPropertiesWriter(const TdxSectionPropertiesWriter&) = delete;
  TdxSectionPropertiesWriter& operator=(const TdxSectionPropertiesWriter&) = delete;

  void WriteSection(int32_t ACharacterPosition, const TdxSection& ASection);
  void Finish(int32_t ALastCharacterPosition);
  TdxSectionPropertiesHelper& SectionTable() const { return *FSectionHelper; }

private:
  BinaryWriter FWriter;
  std::unique_ptr<TdxSectionPropertiesHelper> FSectionHelper;
};

} // namespace zendrel
