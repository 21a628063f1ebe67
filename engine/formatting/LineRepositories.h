// The line patterns a document draws with (underlines, strike-outs, border
// lines) and the border descriptions of tables and floating objects. The
// model renews the line-pattern repositories with each new content; the
// painters fill them with the patterns they know.
#pragma once

namespace zendrel {

class TdxDocumentModelUnitConverter;

class TdxLineRepositoryBase {
public:
  TdxLineRepositoryBase() = default;
  TdxLineRepositoryBase(const TdxLineRepositoryBase&) = delete;
  TdxLineRepositoryBase& operator=(const TdxLineRepositoryBase&) = delete;
  virtual ~TdxLineRepositoryBase() = default;
};

class TdxUnderlineRepository : public TdxLineRepositoryBase {};
class TdxStrikeoutRepository : public TdxLineRepositoryBase {};
class TdxBorderLineRepository : public TdxLineRepositoryBase {};

// Border descriptions measured with the model's unit converter.
class TdxBorderInfoRepository {
public:
  explicit TdxBorderInfoRepository(TdxDocumentModelUnitConverter* AUnitConverter)
      : FUnitConverter(AUnitConverter) {}
  TdxBorderInfoRepository(const TdxBorderInfoRepository&) = delete;
  TdxBorderInfoRepository& operator=(const TdxBorderInfoRepository&) = delete;

  TdxDocumentModelUnitConverter* UnitConverter() const { return FUnitConverter; }

private:
  TdxDocumentModelUnitConverter* FUnitConverter;
};

} // namespace zendrel
