// A model its owner has just emptied (ClearDocument, with nothing done to it
// since) need not be emptied again by the next load: the load would make the
// same empty document a second time, which for a small file costs more than
// the reading. The owner says so with TakeNextContentAsCleared; the next
// BeginSetContent then keeps the content as it is. The word is used once,
// ends with the next clearing, and a model whose text is not empty by then
// is emptied all the same.
#pragma once

namespace zendrel {

class TdxDocumentModel;

void TakeNextContentAsCleared(const TdxDocumentModel& AModel);
// For the model itself: whether the word was given (and it is used up), and
// forgetting it.
bool UseContentTakenAsCleared(const TdxDocumentModel& AModel);
void ForgetContentTakenAsCleared(const TdxDocumentModel& AModel);

} // namespace zendrel
