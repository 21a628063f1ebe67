// The load warnings more than one reader gives: what the user hears when a
// file was read, but part of it otherwise than it stands. Each reader adds
// them to the model's load warning (InternalAPI::AddLoadWarning).
#pragma once

#include "platform/core/Types.h"

namespace zendrel {

// A picture whose pixels could not be read (more than a picture may hold,
// or data that does not decode): it is kept as it was, drawn as a
// placeholder, and a save writes it back.
String PictureKeptUnreadWarning();
// A picture whose bytes are no picture the reader knows: it is left out,
// and the rest of the document is read.
String PictureLeftOutWarning();
// Tables nested deeper than the readers keep: their text stays, in the
// deepest table kept.
String TablesFlattenedWarning();
// A merge of table cells that a reader could not keep as it stands: the
// cells are kept apart, each with its text.
String CellMergeLeftOutWarning();
// A field whose end never came, closed where its story ends: the field was
// left out, the text of its result is kept as ordinary text.
String FieldLeftOpenWarning();

} // namespace zendrel
