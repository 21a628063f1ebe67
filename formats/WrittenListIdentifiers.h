// The identifiers a writer gives the lists and list levels it writes, in
// place of the model's: those are drawn at random when a list is made (by
// the user, or by a reader for numbering a file states without them), so
// that the same document written twice gave two files. Abstract lists are
// numbered 1, 2, 3... in the order the writer first names them, and each
// template code other than 0 (none) in the order it is met; a code met
// again gets its number again, so what the codes share and tell apart stays.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace zendrel {

class TdxAbstractNumberingList;

class TdxWrittenListIdentifiers {
public:
  int32_t ListId(const TdxAbstractNumberingList* AList);
  int32_t TemplateCode(int32_t ACode);

private:
  std::unordered_map<const TdxAbstractNumberingList*, int32_t> FListIds;
  std::unordered_map<int32_t, int32_t> FTemplateCodes;
};

} // namespace zendrel
