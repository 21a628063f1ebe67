// Enumerations, sets, event signatures, delegate types and small interfaces
// shared by the engine and the editor-facing surface. The ordinal of every
// enumeration value is part of the contract (files and tables key on it), so
// values are only ever appended.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/EnumSet.h"
#include "platform/Event.h"
#include "platform/Interface.h"
#include "platform/Types.h"

namespace zendrel {

// ---- Engine core ------------------------------------------------------------

enum class TdxHeightUnitType : uint8_t { Minimum, Auto, Exact };
enum class TdxWidthUnitType : uint8_t { Nil, Auto, FiftiethsOfPercent, ModelUnits };
enum class TdxParagraphNumerationCopyOptions : uint8_t { CopyAlways, CopyIfWholeSelected };
enum class TdxDocumentModelChangeType : uint8_t {
  None,
  InsertParagraph,
  InsertText,
  InsertInlinePicture,
  InsertInlineCustomObject,
  InsertFloatingObjectAnchor,
  InsertSection,
  ModifySection,
  CreateEmptyDocument,
  LoadNewDocument,
  DeleteContent,
  JoinRun,
  SplitRun,
  ToggleFieldCodes,
  ToggleFieldLocked,
  Fields
};
// What the views and the control must do after a change; the ordinal is the
// bit of the action in a set (masks of change actions use that layout).
enum class TdxDocumentModelChangeAction : uint8_t {
  Redraw,
  ResetPrimaryLayout,
  ResetAllPrimaryLayout,
  ResetSecondaryLayout,
  ResetSelectionLayout,
  ResetCaretInputPositionFormatting,
  RaiseSelectionChanged,
  RaiseContentChanged,
  ScrollToBeginOfDocument,
  RaiseEmptyDocumentCreated,
  RaiseDocumentLoaded,
  RaiseModifiedChanged,
  ResetUncheckedIntervals,
  ResetIgnoredList,
  ForceResize,
  ValidateSelectionInterval,
  PerformActionsOnIdle,
  SplitRunByCharset,
  ResetRuler,
  SuppressBindingsNotifications,
  ActivePieceTableChanged,
  RaiseDocumentProtectionChanged,
  ForceResetHorizontalRuler,
  ForceResetVerticalRuler,
  ForceSyntaxHighlight,
  ApplyAutoCorrect,
  SuppressRaiseContentChangedCalculationByCurrentTransactionChanges,
  Fields
};
using TdxDocumentModelChangeActions = EnumSet<TdxDocumentModelChangeAction, 28>;
// Which cached formatting indexes a reset drops.
enum class TdxResetFormattingCacheType : uint8_t { Character, Paragraph, All };
enum class TdxDefaultPropertiesCopyOptions : uint8_t { Always, Never };
enum class TdxFormattingCopyOptions : uint8_t { KeepSourceFormatting, UseDestinationStyles };
enum class TdxRowProcessingFlag : uint8_t {
  ProcessCharacterLines,
  ProcessHiddenText,
  ProcessTextHighlight,
  ProcessSpecialTextBoxes,
  ProcessLayoutDependentText,
  FirstParagraphRow,
  LastParagraphRow,
  ContainsFootNotes,
  ContainsEndNotes,
  LastInvisibleEmptyCellRowAfterNestedTable
};
// Each flag is the bit of its ordinal.
using TdxRowProcessingFlags = EnumSet<TdxRowProcessingFlag, 10>;

enum class TdxBorderLineStyle : uint8_t {
  Nil,
  None,
  Single,
  Thick,
  Double,
  Dotted,
  Dashed,
  DotDash,
  DotDotDash,
  Triple,
  ThinThickSmallGap,
  ThickThinSmallGap,
  ThinThickThinSmallGap,
  ThinThickMediumGap,
  ThickThinMediumGap,
  ThinThickThinMediumGap,
  ThinThickLargeGap,
  ThickThinLargeGap,
  ThinThickThinLargeGap,
  Wave,
  DoubleWave,
  DashSmallGap,
  DashDotStroked,
  ThreeDEmboss,
  ThreeDEngrave,
  Outset,
  Inset,
  Apples,
  ArchedScallops,
  BabyPacifier,
  BabyRattle,
  Balloons3Colors,
  BalloonsHotAir,
  BasicBlackDashes,
  BasicBlackDots,
  BasicBlackSquares,
  BasicThinLines,
  BasicWhiteDashes,
  BasicWhiteDots,
  BasicWhiteSquares,
  BasicWideInline,
  BasicWideMidline,
  BasicWideOutline,
  Bats,
  Birds,
  BirdsFlight,
  Cabins,
  CakeSlice,
  CandyCorn,
  CelticKnotwork,
  CertificateBanner,
  ChainLink,
  ChampagneBottle,
  CheckedBarBlack,
  CheckedBarColor,
  Checkered,
  ChristmasTree,
  CirclesLines,
  CirclesRectangles,
  ClassicalWave,
  Clocks,
  Compass,
  Confetti,
  ConfettiGrays,
  ConfettiOutline,
  ConfettiStreamers,
  ConfettiWhite,
  CornerTriangles,
  CouponCutoutDashes,
  CouponCutoutDots,
  CrazyMaze,
  CreaturesButterfly,
  CreaturesFish,
  CreaturesInsects,
  CreaturesLadyBug,
  CrossStitch,
  Cup,
  DecoArch,
  DecoArchColor,
  DecoBlocks,
  DiamondsGray,
  DoubleD,
  DoubleDiamonds,
  Earth1,
  Earth2,
  EclipsingSquares1,
  EclipsingSquares2,
  EggsBlack,
  Fans,
  Film,
  Firecrackers,
  FlowersBlockPrint,
  FlowersDaisies,
  FlowersModern1,
  FlowersModern2,
  FlowersPansy,
  FlowersRedRose,
  FlowersRoses,
  FlowersTeacup,
  FlowersTiny,
  Gems,
  GingerbreadMan,
  Gradient,
  Handmade1,
  Handmade2,
  HeartBalloon,
  HeartGray,
  Hearts,
  HeebieJeebies,
  Holly,
  HouseFunky,
  Hypnotic,
  IceCreamCones,
  LightBulb,
  Lightning1,
  Lightning2,
  MapleLeaf,
  MapleMuffins,
  MapPins,
  Marquee,
  MarqueeToothed,
  Moons,
  Mosaic,
  MusicNotes,
  Northwest,
  Ovals,
  Packages,
  PalmsBlack,
  PalmsColor,
  PaperClips,
  Papyrus,
  PartyFavor,
  PartyGlass,
  Pencils,
  People,
  PeopleHats,
  PeopleWaving,
  Poinsettias,
  PostageStamp,
  Pumpkin1,
  PushPinNote1,
  PushPinNote2,
  Pyramids,
  PyramidsAbove,
  Quadrants,
  Rings,
  Safari,
  Sawtooth,
  SawtoothGray,
  ScaredCat,
  Seattle,
  ShadowedSquares,
  SharksTeeth,
  ShorebirdTracks,
  Skyrocket,
  SnowflakeFancy,
  Snowflakes,
  Sombrero,
  Southwest,
  Stars,
  Stars3d,
  StarsBlack,
  StarsShadowed,
  StarsTop,
  Sun,
  Swirligig,
  TornPaper,
  TornPaperBlack,
  Trees,
  TriangleParty,
  Triangles,
  Tribal1,
  Tribal2,
  Tribal3,
  Tribal4,
  Tribal5,
  Tribal6,
  TwistedLines1,
  TwistedLines2,
  Vine,
  Waveline,
  WeavingAngles,
  WeavingBraid,
  WeavingRibbon,
  WeavingStrips,
  WhiteFlowers,
  Woodwork,
  XIllusions,
  ZanyTriangles,
  ZigZag,
  ZigZagStitch,
  Disabled
};

// A set of border sides: bit 0 left, bit 1 right, bit 2 top, bit 3 bottom
// (3: both vertical sides, 12: both horizontal sides).
struct TdxBorderTypes {
  uint8_t Value = 0;

  constexpr TdxBorderTypes() = default;
  // Keeps the low byte of the integer.
  constexpr TdxBorderTypes(int32_t AValue) : Value(static_cast<uint8_t>(AValue & 0xFF)) {}

  // The sides both sets share; non-zero when they share any.
  constexpr TdxBorderTypes operator&(TdxBorderTypes AOther) const {
    return TdxBorderTypes(Value & AOther.Value);
  }
  constexpr bool operator==(const TdxBorderTypes&) const = default;
};

// ---- Delegate types ---------------------------------------------------------
// Closures that may capture local state. Object types are passed as pointers
// (TdxAction<TdxField*>).

template <class T>
using TdxPredicate = std::function<bool(const T&)>;
template <class T>
using TdxAction = std::function<void(const T&)>;
template <class T>
using TdxFunc = std::function<T()>;

// ---- Small interfaces -------------------------------------------------------

class IdxHighlightableTextRun : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{A172E5B6-98ED-4709-B8BE-D0211367EDD7}");

  virtual TdxAlphaColor BackColor() = 0;
};

// An object laid out as a rectangle of a given size.
class IdxRectangularObject : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{573FF621-63AA-4274-A6C2-D41A7CE2D1ED}");

  virtual TSize ActualSize() = 0;
  virtual void SetActualSize(const TSize& AValue) = 0;
};

// A rectangle whose actual size is its original size scaled.
class IdxRectangularScalableObject : public IdxRectangularObject {
public:
  static constexpr Guid IID = Guid::Parse("{2FB8A3CC-7837-49D9-8223-1A74C27153A4}");

  virtual TSize OriginalSize() = 0;
  virtual float ScaleX() = 0;
  virtual float ScaleY() = 0;
  virtual void SetScaleX(float AValue) = 0;
  virtual void SetScaleY(float AValue) = 0;
};

class IdxZOrderedObject : public virtual IInterface {
public:
  virtual bool IsBehindDoc() = 0;
  virtual void SetIsBehindDoc(bool AValue) = 0;
  virtual int32_t ZOrder() = 0;
  virtual void SetZOrder(int32_t AValue) = 0;
};

} // namespace zendrel
