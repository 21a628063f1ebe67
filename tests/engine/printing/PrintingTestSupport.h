// An editor control in print layout over a document written as RTF, laid
// out whole, with a report link bound to it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/model/DocumentModel.h"
#include "engine/printing/PrintingBricks.h"
#include "engine/printing/RichEditControlReportLink.h"
#include "engine/views/PrintLayoutView.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/core/StringUtils.h"
#include "tests/support/TestRichEditControl.h"

namespace zendrel::test {

inline bool RegisterPrintingTestFormats() {
  static const bool registered = [] {
    TdxParagraphBoxCollection::Register();
    RegisterRtfFormat();
    return true;
  }();
  return registered;
}

// A file name of its own: another checkout may run the same tests at the
// same time, and one test may hold two documents.
inline std::filesystem::path UniquePrintingTestFile() {
  static int counter = 0;
  return std::filesystem::temp_directory_path() /
         ("zendrel-printing-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) +
          ".rtf");
}

class PrintedRtf {
public:
  explicit PrintedRtf(const std::string& ARtf) : FPath(UniquePrintingTestFile()) {
    std::ofstream(FPath, std::ios::binary) << ARtf;
    RegisterPrintingTestFormats();
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Control = std::make_unique<TestRichEditControl>(
        Model.get(), TSize{800, 600}, [](TestRichEditControl* AControl) {
          return std::unique_ptr<TdxRichEditView>(
              Construct<TdxPrintLayoutView>(static_cast<IdxRichEditControl*>(AControl)));
        });
    Control->LoadDocument(FromUtf8(FPath.string()));
    Control->FormatAll();
    Link = std::make_unique<TdxRichEditControlReportLink>(Control->Inner());
  }
  ~PrintedRtf() {
    Link.reset();
    Control.reset();
    std::filesystem::remove(FPath);
  }
  // The report built anew, as text.
  std::string Build() {
    Link->RebuildReport();
    return Link->Report()->Dump();
  }

  std::unique_ptr<TdxDocumentModel> Model;
  std::unique_ptr<TestRichEditControl> Control;
  std::unique_ptr<TdxRichEditControlReportLink> Link;

private:
  std::filesystem::path FPath;
};

// Lines of the dump that start with the kind, after their indent.
inline int32_t CountKind(const std::string& ADump, const std::string& AKind) {
  int32_t result = 0;
  size_t start = 0;
  while (start < ADump.size()) {
    size_t end = ADump.find('\n', start);
    if (end == std::string::npos)
      end = ADump.size();
    const size_t first = ADump.find_first_not_of(' ', start);
    if (first < end && ADump.compare(first, AKind.size() + 1, AKind + " ") == 0)
      ++result;
    start = end + 1;
  }
  return result;
}

} // namespace zendrel::test
