// The document variables of a .doc file: a string table of names, then one
// value per name (a 16-bit character count and its UTF-16LE code units). The
// setting that decides whether variables update before printing travels as a
// reserved variable of its own.
#pragma once

#include <cstdint>
#include <memory>

#include "formats/doc/DocStringTable.h"

namespace zendrel {

class BinaryReader;
class BinaryWriter;
class TdxDocumentSettings;
class TdxDocumentVariableCollection;

class TdxDocumentVariables {
public:
  TdxDocumentVariables();
  ~TdxDocumentVariables();

  // Values past the stream make an invalid file.
  static std::unique_ptr<TdxDocumentVariables> FromStream(BinaryReader& AReader, int64_t AOffset,
                                                          int64_t ASize);
  // The collection's variables in name order, then the reserved variable
  // unless the setting is Auto.
  static std::unique_ptr<TdxDocumentVariables>
  FromVariablesCollection(const TdxDocumentVariableCollection& AVariables,
                          const TdxDocumentSettings& ADocumentSettings);

  // The reserved variable sets the print setting; every other name becomes
  // a model variable.
  void SetVariables(TdxDocumentVariableCollection& AVariables,
                    TdxDocumentSettings& ADocumentSettings) const;
  // Nothing at all without names.
  void Write(BinaryWriter& AWriter) const;

  const TdxStringList& Names() const { return *FNames; }
  const TdxStringList& Values() const { return *FValues; }

private:
  std::unique_ptr<TdxStringList> FNames;
  std::unique_ptr<TdxStringList> FValues;
};

} // namespace zendrel
