// A document served by a window-less server with the document API
// registered, loaded from RTF.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/api/SubDocument.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/server/DocumentServer.h"
#include "engine/server/InternalDocumentServer.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel::test {

// Gives API tests a served document, a folder for their files and a check for error texts. The
// formats and the API are registered once per process, by the first TApiDocument built, because
// the static local runs its initialiser a single time. A test then loads RTF through the
// constructor and reaches the model, the internal API or the native root through the accessors,
// which ask the server anew on each call.
inline bool RegisterApiTestFormats() {
  static const bool registered = [] {
    RegisterPlainTextFormat();
    RegisterRtfFormat();
    RegisterDocumentApi();
    return true;
  }();
  return registered;
}

struct TApiDocument {
  // Must stay the first member: members are initialised in the order they are declared, and the
  // formats have to be registered before the server is created.
  bool Registered = RegisterApiTestFormats();
  IntfPtr<TdxInternalRichEditDocumentServer> Container =
      TdxInternalRichEditDocumentServer::Create();
  // A plain pointer to the server inside the container, valid only as long as Container is.
  TdxInnerRichEditDocumentServer* Server = Container->InnerServer();

  explicit TApiDocument(const char* ARtf = nullptr) {
    // Without RTF the document stays as the server created it.
    if (ARtf)
      Api()->SetRtfText(FromUtf8(ARtf));
  }
  TdxDocumentModel* Model() const { return Server->GetDocumentModel(); }
  TdxInternalAPI* Api() const { return dynamic_cast<TdxInternalAPI*>(Model()->InternalAPI()); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  IdxRichEditDocument* Document() const {
    return dynamic_cast<IdxRichEditDocument*>(Server->NativeDocument());
  }
  TdxNativeDocument* Native() const {
    return dynamic_cast<TdxNativeDocument*>(Server->NativeDocument());
  }
};

// A folder of its own for each test, removed afterwards.
struct TTestFolder {
  std::filesystem::path Path =
      std::filesystem::temp_directory_path() /
      ("zendrel-api-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TTestFolder() { std::filesystem::create_directories(Path); }
  ~TTestFolder() { std::filesystem::remove_all(Path); }
  String Name(const char* AName) const { return FromUtf8((Path / AName).string()); }
  String Write(const char* AName, const std::string& AContent) const {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its name is returned. Binary mode keeps line ends as given.
    std::ofstream(Path / AName, std::ios::binary) << AContent;
    return Name(AName);
  }
  std::string Read(const char* AName) const {
    std::ifstream in(Path / AName, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// The call raises an error with exactly that message.
template <class TCall>
void ExpectApiError(TCall ACall, const char* AMessage) {
  try {
    ACall();
    ADD_FAILURE() << "no error, expected: " << AMessage;
  } catch (const Exception& AError) {
    // Only the engine's Exception is compared; an exception of another type passes through and
    // fails the test by itself.
    EXPECT_EQ(ToUtf8(AError.Message()), AMessage);
  }
}

} // namespace zendrel::test
