// Destinations that read a short text rather than content: bookmark names,
// range-permission identifiers, the user table of range permissions,
// document variables and the mail-merge settings with their field map.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "formats/rtf/RtfDestination.h"
#include "formats/rtf/RtfValueDestinations.h"

namespace zendrel {

class TdxFieldMapData;
class TdxImportBookmarkInfoCore;

class TdxBookmarkDestinationBase : public TdxStringValueDestination {
public:
  using TdxStringValueDestination::TdxStringValueDestination;
  // The bookmark of the trimmed name takes the input position.
  void AfterPopRtfState() override;

protected:
  virtual void AssignBookmarkPosition(TdxImportBookmarkInfoCore& ABookmark) = 0;
};

class TdxBookmarkStartDestination : public TdxBookmarkDestinationBase {
public:
  using TdxBookmarkDestinationBase::TdxBookmarkDestinationBase;

protected:
  std::unique_ptr<TdxStringValueDestination> CreateEmptyClone() override;
  void AssignBookmarkPosition(TdxImportBookmarkInfoCore& ABookmark) override;
};

class TdxBookmarkEndDestination : public TdxBookmarkDestinationBase {
public:
  using TdxBookmarkDestinationBase::TdxBookmarkDestinationBase;

protected:
  std::unique_ptr<TdxStringValueDestination> CreateEmptyClone() override;
  void AssignBookmarkPosition(TdxImportBookmarkInfoCore& ABookmark) override;
};

class TdxRangePermissionDestinationBase : public TdxStringValueDestination {
public:
  using TdxStringValueDestination::TdxStringValueDestination;
  // A 16-character identifier: the permission of that identifier takes the
  // input position.
  void AfterPopRtfState() override;
  // The user or group the identifier's first four characters number; empty
  // for none.
  String GetUserName(const String& AId) const;
  static String GetGroupName(const String& AId);

protected:
  virtual void AssignRangePermissionPosition(TdxImportBookmarkInfoCore& APermission) = 0;
};

class TdxRangePermissionStartDestination : public TdxRangePermissionDestinationBase {
public:
  using TdxRangePermissionDestinationBase::TdxRangePermissionDestinationBase;

protected:
  std::unique_ptr<TdxStringValueDestination> CreateEmptyClone() override;
  void AssignRangePermissionPosition(TdxImportBookmarkInfoCore& APermission) override;
};

class TdxRangePermissionEndDestination : public TdxRangePermissionDestinationBase {
public:
  using TdxRangePermissionDestinationBase::TdxRangePermissionDestinationBase;

protected:
  std::unique_ptr<TdxStringValueDestination> CreateEmptyClone() override;
  void AssignRangePermissionPosition(TdxImportBookmarkInfoCore& APermission) override;
};

// Each nested group is one user name, appended even when empty so that
// names keep the positions identifiers refer to.
class TdxUserTableDestination : public TdxStringValueDestination {
public:
  using TdxStringValueDestination::TdxStringValueDestination;
  void NestedGroupFinished(TdxRichEditRtfDestinationBase& ANestedDestination) override;

protected:
  std::unique_ptr<TdxStringValueDestination> CreateEmptyClone() override;
};

// A name group and a value group; the whole value is kept, semicolons
// included.
class TdxDocumentVariableDestination : public TdxStringValueDestination {
public:
  using TdxStringValueDestination::TdxStringValueDestination;
  void NestedGroupFinished(TdxRichEditRtfDestinationBase& ANestedDestination) override;
  void AfterPopRtfState() override;

protected:
  std::unique_ptr<TdxStringValueDestination> CreateEmptyClone() override;

private:
  String FName;
  String FVariableValue;
  bool FIsNameRead = true;
};

// The mail-merge group. Its connection string is stored, never used to
// connect.
class TdxRtfMailMergeDestination : public TdxRichEditRtfDestinationBase {
public:
  using TdxRichEditRtfDestinationBase::TdxRichEditRtfDestinationBase;
  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  static const TdxKeywordTranslatorTable& MailMergeKeywordHT();

protected:
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;
};

class TdxFieldMapDataDestination : public TdxRichEditRtfDestinationBase {
public:
  using TdxRichEditRtfDestinationBase::TdxRichEditRtfDestinationBase;
  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  static const TdxKeywordTranslatorTable& FieldMapKeywordHT();
  // The entry the keywords write: the last of the field map, made when the
  // map is empty.
  static TdxFieldMapData& CurrentFieldMapData(TdxRtfImporter& AImporter);

protected:
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;
};

// Collects the rest of its group and hands the text, without surrounding
// quotes and spaces, to its modifier when the group closes.
class TdxStringPropertyBaseDestination : public TdxRichEditRtfDestinationBase {
public:
  using TModifier = std::function<void(TdxRtfImporter&, const String&)>;
  TdxStringPropertyBaseDestination(TdxRtfImporter& AImporter, TModifier AModifier);

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  void AfterPopRtfState() override;

protected:
  void ProcessCharCore(Char ACh) override { FValue += ACh; }
  const TdxControlCharTranslatorTable* GetControlCharHT() const override;

private:
  String FValue;
  TModifier FModifier;
};

} // namespace zendrel
