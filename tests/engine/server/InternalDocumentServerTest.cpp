// The window-less document server: its defaults, deferred events raised at
// once without a sender, the value conversion that lets a document variable
// stand for a server's document, and the lifetime of a counted server.
#include "engine/server/InternalDocumentServer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/model/CalculateDocumentVariableEventArgs.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/model/DocumentVariableForwarder.h"
#include "engine/model/InternalAPI.h"
#include "engine/options/DisplayOptions.h"
#include "engine/server/ServerOptions.h"
#include "platform/core/Variant.h"
#include "tests/engine/fields/FieldCalculationSupport.h"

namespace zendrel::test {
namespace {

using TServer = TdxInternalRichEditDocumentServer;

TEST(InternalDocumentServerTest, StartsManualWithAnEmptyDocumentAndServerOptions) {
  IntfPtr<TServer> server = TServer::Create();
  ASSERT_NE(server->InnerServer(), nullptr);
  EXPECT_EQ(server->LayoutCalculationMode(), TdxCalculationModeType::Manual);
  EXPECT_EQ(server->Text(), u"");
  EXPECT_TRUE(server->CreateNewDocument());
  EXPECT_NE(dynamic_cast<TdxRichEditDocumentServerOptions*>(server->Options()), nullptr);
  // There is no window here, so the owner answers null for the control. Code that reaches the
  // control through the owner has to allow for that.
  EXPECT_EQ(server->InnerServer()->Owner()->GetControl(), nullptr);
}

TEST(InternalDocumentServerTest, DeferredEventsAreRaisedAtOnceWithoutASender) {
  IntfPtr<TServer> server = TServer::Create();
  int changed = 0;
  // Starts as a non-null pointer, so the null check below passes only if the handler ran and was
  // itself given a null sender.
  void* sender = &changed;
  server->InnerServer()->ContentChanged().Add([&](void* ASender) {
    ++changed;
    sender = ASender;
  });
  server->SetText(u"abc");
  // The count is read straight after SetText, with no message loop in between. An event that was
  // merely queued would still leave 0 here, and one raised twice would leave 2.
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(sender, nullptr);
  EXPECT_EQ(server->Text(), u"abc");
}

// Lives on the stack while an IntfPtr to it is stored in a value below, so reference counting must
// not delete it.
class Provider : public NonCountedObject, public IdxInternalRichEditDocumentServerProvider {
public:
  explicit Provider(TServer* AServer) : FServer(AServer) {}
  TServer* GetInternalRichEditDocumentServer() override { return FServer; }

private:
  // A plain pointer that holds no reference. The test declares the server before the provider, so
  // the server is still alive when the provider goes.
  TServer* FServer;
};

TEST(InternalDocumentServerTest, ConversionFindsTheServerFromTheObjectOrAnInterface) {
  IntfPtr<TServer> server = TServer::Create();
  Provider provider(server.Get());
  struct Case {
    const char* Name;
    TValue Value;
    TServer* Expected;
  };
  // The first three values lead to the same server: by the object, by another of its interfaces,
  // and by an object that merely names it. A string and an empty value hold no interface, and the
  // conversion answers null instead of raising.
  const Case cases[] = {
      {"object", TValue(IntfPtr<IInterface>(server.Get())), server.Get()},
      {"interface", TValue(IntfPtr<IInterface>(static_cast<IdxBatchUpdatable*>(server.Get()))),
       server.Get()},
      {"provider", TValue(IntfPtr<IInterface>(&provider)), server.Get()},
      {"string", TValue(String(u"server")), nullptr},
      {"empty", TValue(), nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TServer::TryConvertInternalRichEditDocumentServer(c.Value), c.Expected) << c.Name;
}

TEST(InternalDocumentServerTest, ADocumentVariableAnsweredWithAServerInsertsItsDocument) {
  IntfPtr<TServer> server = TServer::Create();
  server->SetText(u"inserted");
  FieldModel model;
  model.Model->CalculateDocumentVariable().Add(
      [&](void*, TdxCalculateDocumentVariableEventArgs& AArgs) {
        // The handler passes one of the server's interfaces, not a server pointer, so the field
        // has to convert the value back, as in the "interface" case above.
        AArgs.SetValue(TValue(IntfPtr<IInterface>(static_cast<IdxBatchUpdatable*>(server.Get()))));
        AArgs.SetKeepLastParagraph(true);
        AArgs.SetHandled(true);
      });
  const std::string shown = model.Updated(u"{DOCVARIABLE doc}");
  // Looks for the text anywhere in the result, because the server's document may bring more than
  // the bare word with it.
  EXPECT_NE(shown.find("inserted"), std::string::npos) << shown;
  // The handler's wish reaches the server's document.
  EXPECT_TRUE(server->DocumentModel()->MailMergeOptions()->KeepLastParagraph());
}

// Content copied or merged out of a document asks that document for its
// variables: the field's arguments and a merged server's last paragraph
// went missing on the way.
TEST(InternalDocumentServerTest, AForwardedVariableGetsTheFieldsArgumentsAndTheServersWish) {
  IntfPtr<TServer> server = TServer::Create();
  server->SetText(u"inserted");
  // Set on the server's own document, and the handler below does not repeat it in its arguments.
  // The true value found in the target at the end can therefore come only from the server.
  server->DocumentModel()->MailMergeOptions()->SetKeepLastParagraph(true);
  FieldModel source;
  std::vector<String> seen;
  source.Model->CalculateDocumentVariable().Add([&](void*,
                                                    TdxCalculateDocumentVariableEventArgs& AArgs) {
    // The handler runs for more than one request, so the list is emptied first and holds the
    // arguments of the latest call.
    seen.clear();
    for (const IntfPtr<IdxArgument>& argument : AArgs.Arguments())
      seen.push_back(argument->Value());
    // Two kinds of answer from one handler: "doc" gets the server, any other name gets plain text.
    // The test uses the text answer first to show that it leaves the merge option alone.
    if (AArgs.VariableName() == u"doc")
      AArgs.SetValue(TValue(IntfPtr<IInterface>(static_cast<IdxBatchUpdatable*>(server.Get()))));
    else
      AArgs.SetValue(TValue(u"answered"));
    AArgs.SetHandled(true);
  });
  FieldModel target;
  TdxDocumentVariableForwarder forwarder(source.Model.get());
  // From here on, requests for variables raised in the target are answered by the handler of the
  // source.
  forwarder.Attach(target.Model.get());
  // The first word, v, is the variable's name, and what follows are its arguments: a, and the
  // quoted "b c" as one argument without its quotes.
  EXPECT_EQ(target.Updated(u"{DOCVARIABLE v a \"b c\"}"), "answered|");
  EXPECT_EQ(seen, (std::vector<String>{u"a", u"b c"}));
  EXPECT_FALSE(target.Model->MailMergeOptions()->KeepLastParagraph());
  // Called for its effect on the target's options; the returned value is not needed.
  target.Model->Variables()->GetVariableValue(u"doc");
  EXPECT_TRUE(target.Model->MailMergeOptions()->KeepLastParagraph());
  forwarder.Detach(target.Model.get());
}

TEST(InternalDocumentServerTest, AnExistingModelOutlivesTheServer) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  {
    // The server gets a plain pointer while the test keeps the ownership. If the server freed the
    // model, the read after the block would touch a dead object.
    IntfPtr<TServer> server = TServer::Create(model.get());
    EXPECT_EQ(server->DocumentModel(), model.get());
    server->SetText(u"kept");
    // Declared after the server, so the container is released first when the block ends.
    IntfPtr<IdxRichEditDocumentContainer> container = server->CreateDocumentContainer(model.get());
    EXPECT_NE(container, nullptr);
  }
  EXPECT_EQ(model->InternalAPI()->Text(), u"kept");
}

} // namespace
} // namespace zendrel::test
