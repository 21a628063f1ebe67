// The content of a drag that starts in the editor, held in memory by
// format name until the drop reads it, and the private mark that tells a
// control its own drag: a format other programs never see, holding a token
// made at random once per process and the control's own number.
#pragma once

#include <map>
#include <vector>

#include "engine/model/DataObject.h"

namespace zendrel {

class TdxDragAndDropDataObject : public InterfacedObject, public IdxDataObject {
public:
  int32_t LockCount() const { return FLockCount; }
  bool ContainsData(const String& AFormat) override { return FData.count(AFormat) > 0; }
  std::vector<uint8_t> GetData(const String& AFormat) override;
  // Text formats are stored as their UTF-8 bytes.
  void SetData(const String& AFormat, const std::vector<uint8_t>& AData) override;
  void SetText(const String& AFormat, const String& AText);
  std::vector<String> GetFormats() override;
  void Open() override { ++FLockCount; }
  void Close() override { --FLockCount; }

private:
  int32_t FLockCount = 0;
  std::map<String, std::vector<uint8_t>> FData;
};

// The private format's name; not in the clipboard's table of MIME types,
// so a drag never offers it to the window system.
const String& DragSelectionFormat();
// The mark a control of this process puts under the private format: the
// process's token and AControlNumber (each control's own).
String DragSelectionMark(uint64_t AControlNumber);
// Whether AData carries the mark of the control AControlNumber.
bool IsOwnDragData(IdxDataObject* AData, uint64_t AControlNumber);

} // namespace zendrel
