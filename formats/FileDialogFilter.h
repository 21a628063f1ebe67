// File-dialog filters: a description and the extensions of the files a
// reader or writer handles. The open and save dialogs build their filter
// strings from lists of them, and the import and export helpers choose a
// reader or writer by looking a file's extension up in them.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class TdxFileDialogFilter {
public:
  TdxFileDialogFilter() = default;
  TdxFileDialogFilter(const String& ADescription, const String& AExtension);
  TdxFileDialogFilter(const String& ADescription, std::initializer_list<String> AExtensions);
  TdxFileDialogFilter(const String& ADescription, const std::vector<String>& AExtensions);
  virtual ~TdxFileDialogFilter() = default;

  // A copy with its own extension list; null for null.
  static std::unique_ptr<TdxFileDialogFilter> Clone(const TdxFileDialogFilter* AFilter);

  const String& Description() const { return FDescription; }
  void SetDescription(const String& AValue) { FDescription = AValue; }
  // Extensions without the dot ("rtf").
  const std::vector<String>& Extensions() const { return FExtensions; }
  // Adds an extension the list does not hold yet (compared without case).
  void AddExtension(const String& AExtension);
  bool ContainsExtension(StringView AExtension) const;

  // "Description (*.a; *.b)|*.a; *.b".
  virtual String BuildText() const;
  // BuildText, or the all-files text for a filter without extensions.
  String ToString() const;

  // The shared filters, made on first use and only read afterwards.
  static const TdxFileDialogFilter& AllFiles();
  static const TdxFileDialogFilter& Empty();
  static const TdxFileDialogFilter& RtfFiles();
  static const TdxFileDialogFilter& DocxFiles();
  static const TdxFileDialogFilter& HtmlFiles();
  static const TdxFileDialogFilter& DocFiles();
  static const TdxFileDialogFilter& TextFiles();
  static const TdxFileDialogFilter& BitmapFiles();
  static const TdxFileDialogFilter& JpegFiles();
  static const TdxFileDialogFilter& PngFiles();
  static const TdxFileDialogFilter& GifFiles();
  static const TdxFileDialogFilter& TiffFiles();
  static const TdxFileDialogFilter& EmfFiles();
  static const TdxFileDialogFilter& WmfFiles();

protected:
  virtual void AppendExtensions(String& ABuilder) const;
  virtual void AppendExtension(String& ABuilder, const String& AExtension) const;

private:
  String FDescription;
  std::vector<String> FExtensions;
};

// A list of filters, owning or not as its creator chooses.
class TdxFileDialogFilterCollection {
public:
  explicit TdxFileDialogFilterCollection(bool AOwnsObjects) : FOwnsObjects(AOwnsObjects) {}
  TdxFileDialogFilterCollection(const TdxFileDialogFilterCollection&) = delete;
  TdxFileDialogFilterCollection& operator=(const TdxFileDialogFilterCollection&) = delete;
  ~TdxFileDialogFilterCollection();

  // An owning collection takes the filter over; the others only refer to it.
  const TdxFileDialogFilter* Add(std::unique_ptr<TdxFileDialogFilter> AFilter);
  void Add(const TdxFileDialogFilter* AFilter);
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  const TdxFileDialogFilter* operator[](int32_t AIndex) const { return FItems[AIndex]; }
  const std::vector<const TdxFileDialogFilter*>& Items() const { return FItems; }

  // Every filter's ToString joined by "|"; empty for an empty collection.
  String CreateFilterString() const;
  String ToString() const { return CreateFilterString(); }

private:
  bool FOwnsObjects;
  std::vector<const TdxFileDialogFilter*> FItems;
};

} // namespace zendrel
