// What a drag carries between the editor and the window system: the MIME
// data of the editor's own drags, which offers the table's formats of its
// data object and keeps the object itself for a drop back into this
// process, and the data object a drag from anywhere else is read through.
#pragma once

#include <QtCore/QMimeData>

#include "engine/model/DataObject.h"

namespace zendrel {

class TdxDragMimeData : public QMimeData {
public:
  // Offers the formats of AData the window system knows; private formats
  // (the drag's own mark, the image sizes) stay inside.
  explicit TdxDragMimeData(IdxDataObject* AData);
  ~TdxDragMimeData() override;
  IdxDataObject* DataObject() const { return FDataObject.Get(); }

private:
  IntfPtr<IdxDataObject> FDataObject;
};

// A read-only view of a drag's MIME data by format name; the MIME data
// stays the window system's and must outlive the view's use.
class TdxDragAndDropExternalDataObject : public InterfacedObject, public IdxDataObject {
public:
  explicit TdxDragAndDropExternalDataObject(const QMimeData* AData) : FData(AData) {}
  bool ContainsData(const String& AFormat) override;
  std::vector<uint8_t> GetData(const String& AFormat) override;
  // Another program's data is never changed.
  void SetData(const String&, const std::vector<uint8_t>&) override {}
  std::vector<String> GetFormats() override;
  void Open() override {}
  void Close() override {}

private:
  const QMimeData* FData;
};

// The data object of a drag: the one of the editor's own drags, else a
// view of the MIME data; nil for none.
IntfPtr<IdxDataObject> DragDataObjectOf(const QMimeData* AData);

} // namespace zendrel
