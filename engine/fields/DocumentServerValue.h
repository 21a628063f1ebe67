// A document variable's value may be a document server without a window:
// the variable then stands for that server's document. The fields cannot
// see the servers, so the server library registers how to find the model a
// value serves.
#pragma once

namespace zendrel {

class TdxDocumentModel;
class TValue;

// The model of the server AValue holds, nil when it holds none.
using TdxDocumentServerValueConverter = TdxDocumentModel* (*)(const TValue& AValue);
void SetDocumentServerValueConverter(TdxDocumentServerValueConverter AConverter);
// The registered converter's answer; without a server, a model the value
// holds directly; otherwise nil.
TdxDocumentModel* DocumentServerValueModel(const TValue& AValue);

} // namespace zendrel
