/*
 * Converts values between a given unit and the current unit held by the document settings, and
 * checks each answer against a figure worked out by hand. The settings are static state behind
 * CUnitCtrl: a test sets them, converts, and reads them back, and the tolerance getters and the
 * unit index read the same state. The fixture therefore resets them around each of its tests, so
 * order does not matter. The last test needs no shared state, as it writes a settings record to
 * bytes and reads it back, whole and damaged.
 */
#include "platform/db/unitctrl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/db/curunitsaver.h"
#include "platform/db/unitindex.h"
#include "platform/db/dbarchive.h"
#include "platform/db/flagctrl.h"
#include "platform/db/leveloperutil.h"

namespace {

constexpr int MM = T_DOC_SETTINGS::LENGTH_MM;
constexpr int CM = T_DOC_SETTINGS::LENGTH_CM;
constexpr int M = T_DOC_SETTINGS::LENGTH_M;
constexpr int KGF = T_DOC_SETTINGS::FORCE_KGF;
constexpr int N = T_DOC_SETTINGS::FORCE_N;
constexpr int KN = T_DOC_SETTINGS::FORCE_KN;
constexpr int TONF = T_DOC_SETTINGS::FORCE_TONF;

class UnitCtrlTest : public ::testing::Test {
 protected:
  // Reset on both sides: before, so that a test starts from the defaults whatever ran earlier in
  // the process, and after, so that its units do not reach other test files.
  void SetUp() override { CUnitCtrl::ResetDocSettings(); }
  void TearDown() override { CUnitCtrl::ResetDocSettings(); }

  // Tolerances keep their defaults here. The ASSERT inside a helper only returns from the helper,
  // so after a refused record the calling test goes on with the former settings.
  static void Use(int nCurLength, int nModelLength, int nCurForce) {
    T_DOC_SETTINGS s;
    s.nCurLengthUnit = nCurLength;
    s.nModelLengthUnit = nModelLength;
    s.nCurForceUnit = nCurForce;
    ASSERT_TRUE(CUnitCtrl::SetDocSettings(s));
  }
};

// Relative, because the expected values run from 1e-9 to 3e6 and no single absolute tolerance
// would fit them. An expected value of 0 would demand exact equality.
void ExpectRel(double actual, double expected) { EXPECT_NEAR(actual, expected, 1e-12 * std::fabs(expected)); }

TEST_F(UnitCtrlTest, DefaultsAreMillimetreAndKilonewton) {
  const T_DOC_SETTINGS& s = CUnitCtrl::GetDocSettings();
  EXPECT_EQ(s.nCurLengthUnit, MM);
  EXPECT_EQ(s.nModelLengthUnit, MM);
  EXPECT_EQ(s.nCurForceUnit, KN);
  EXPECT_EQ(CUnitCtrl::GetUnitSystem(2), "mm");
  // The factor is the number of current units in one model length unit: 1 here, as both are
  // millimetres, and 1000 for metres typed into a millimetre document.
  EXPECT_EQ(CUnitCtrl::GetModelLengthFactor(), 1.0);
  // What the commands store in metres and millimetres, with the default units.
  EXPECT_EQ(CUnitCtrl::ConvValueTgtUnit2CurUnit(0, M, 1, 2.1), 2100.0);
  EXPECT_EQ(CUnitCtrl::ConvValueTgtUnit2CurUnit(0, M, 1, 4), 4000.0);
  EXPECT_EQ(CUnitCtrl::ConvValueTgtUnit2CurUnit(0, MM, 1, 300), 300.0);
  EXPECT_EQ(CUnitCtrl::ConvValueTgtUnit2CurUnit(0, M, 1, 0.001), 1.0);
}

TEST_F(UnitCtrlTest, TypedValuesAreInTheModelLengthUnit) {
  Use(MM, M, KN);
  // Typed "3,4": both coordinates from metres.
  EXPECT_EQ(CUnitCtrl::ConvValueModelLengthUnit2CurUnit(1, 3), 3000.0);
  EXPECT_EQ(CUnitCtrl::ConvValueModelLengthUnit2CurUnit(1, 4), 4000.0);
  // Kind 9 is an area, so the length factor is squared: 2 m² x 1000² = 2e6 mm².
  EXPECT_EQ(CUnitCtrl::ConvValueModelLengthUnit2CurUnit(9, 2), 2e6);
  EXPECT_EQ(CUnitCtrl::ConvValueCurUnit2ModelLengthUnit(1, 4000), 4.0);
  EXPECT_EQ(CUnitCtrl::ConvValueTgtUnit2ModelLengthUnit(0, MM, 1, 2500), 2.5);
  EXPECT_EQ(CUnitCtrl::GetModelLengthFactor(), 1000.0);
  EXPECT_EQ(CUnitCtrl::GetUnitSystem(2), "mm") << "the text is the current unit's";
}

TEST_F(UnitCtrlTest, ConvertsLengthsAndAreasBetweenUnits) {
  struct Case {
    int nCurLength, nCurForce, nForce, nLength, nKind;
    double v, expected;
  };
  // Each row gives the current length and force unit, then the unit and kind the value is in. Kind
  // 1 scales by the length factor and kind 9 by its square: 1.5 m² is 1.5 x 1000² = 1.5e6 mm².
  const Case cases[] = {
      {MM, KN, 2, M, 1, 15, 15000},   {M, KN, 2, M, 1, 15, 15},     {M, KN, 2, MM, 1, 15000, 15},
      {CM, KN, 0, M, 1, 2.5, 250},    {MM, KN, 0, CM, 1, 7, 70},    {M, KN, 0, CM, 1, 7, 0.07},
      {MM, KN, 0, M, 9, 1.5, 1.5e6},  {M, KN, 0, MM, 9, 2e6, 2},    {CM, KN, 0, M, 9, 1, 1e4},
      {MM, KGF, 3, M, 1, 15, 15000},  {MM, N, 1, M, 9, 3, 3e6},  // the force unit does not matter
      {MM, KN, 0, M, 5, 42, 42},      {MM, KN, 0, 7, 1, 42, 42},    // unknown kind, unknown unit: unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "cur " << c.nCurLength << "/" << c.nCurForce << ", from " << c.nForce
                                      << "/" << c.nLength << " kind " << c.nKind << " v " << c.v);
    Use(c.nCurLength, MM, c.nCurForce);
    // Both pairs of functions have to agree, and the way back is given the expected value and must
    // return the one started from.
    ExpectRel(CUnitCtrl::ConvValueTgtUnit2CurUnit(c.nForce, c.nLength, c.nKind, c.v), c.expected);
    ExpectRel(CUnitCtrl::ConvertTgtUnitData2CurUnit(c.nForce, c.nLength, c.nKind, c.v), c.expected);
    ExpectRel(CUnitCtrl::ConvValueCurUnit2TgtUnit(c.nForce, c.nLength, c.nKind, c.expected), c.v);
    ExpectRel(CUnitCtrl::ConvertCurUnitData2TgtUnit(c.nForce, c.nLength, c.nKind, c.expected), c.v);
  }
}

TEST_F(UnitCtrlTest, PressureAndUnitWeightFollowTheForceUnit) {
  struct Case {
    int nCurLength, nCurForce, nForce, nLength, nKind;
    double v, expected;
  };
  // Kind 17 is force per area and kind 18 force per volume, so the force factor is divided by the
  // length factor squared or cubed. With 1 kN/m² and N, mm current: 1000 / 1000² = 1e-3. With 24
  // kN/m³ and kN, mm: 1 / 1000³ gives 2.4e-8. The kilogram-force rows rest on 1 kgf = 9.80665 N.
  const Case cases[] = {
      {M, KN, KN, M, 17, 5, 5},                  // same units
      {M, N, KN, M, 17, 5, 5000},                // kN/m² in N/m²
      {MM, KN, KN, M, 17, 5, 5e-6},              // kN/m² in kN/mm²
      {MM, N, KN, M, 17, 1, 1e-3},               // kN/m² in N/mm² (MPa)
      {M, KGF, TONF, M, 17, 2, 2000},            // tonf/m² in kgf/m²
      {M, KN, KGF, M, 17, 1000, 9.80665},        // kgf/m² in kN/m²
      {CM, KGF, N, CM, 17, 9.80665, 1},          // N/cm² in kgf/cm²
      {M, KN, KN, M, 18, 24, 24},                // kN/m³
      {MM, KN, KN, M, 18, 24, 2.4e-8},           // kN/m³ in kN/mm³
      {M, KN, KGF, M, 18, 2400, 23.53596},       // kgf/m³ in kN/m³
      {MM, TONF, KN, M, 18, 9.80665, 1e-9},      // kN/m³ in tonf/mm³
      {CM, N, TONF, M, 18, 1, 9806.65 * 1e-6},   // tonf/m³ in N/cm³
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "cur " << c.nCurLength << "/" << c.nCurForce << ", from " << c.nForce
                                      << "/" << c.nLength << " kind " << c.nKind << " v " << c.v);
    Use(c.nCurLength, MM, c.nCurForce);
    ExpectRel(CUnitCtrl::ConvValueTgtUnit2CurUnit(c.nForce, c.nLength, c.nKind, c.v), c.expected);
    ExpectRel(CUnitCtrl::ConvValueCurUnit2TgtUnit(c.nForce, c.nLength, c.nKind, c.expected), c.v);
  }
}

TEST_F(UnitCtrlTest, ModelLengthFactorPicksTheModelLengthUnit) {
  // The setter works backwards from the factor: with millimetres current, 1000 fits only the
  // metre, and 1.5 typed then gives 1500.
  EXPECT_TRUE(CUnitCtrl::SetModelLengthFactor(1000.0));
  EXPECT_EQ(CUnitCtrl::GetDocSettings().nModelLengthUnit, M);
  EXPECT_EQ(CUnitCtrl::ConvValueModelLengthUnit2CurUnit(1, 1.5), 1500.0);
  EXPECT_FALSE(CUnitCtrl::SetModelLengthFactor(25.4));
  EXPECT_EQ(CUnitCtrl::GetDocSettings().nModelLengthUnit, M) << "a factor of no unit changes nothing";
  EXPECT_TRUE(CUnitCtrl::SetModelLengthFactor(1.0));
  EXPECT_EQ(CUnitCtrl::GetDocSettings().nModelLengthUnit, MM);

  // The same factor means another unit once the current one changes: with metres current, 0.01 is
  // the centimetre.
  Use(M, MM, KN);
  EXPECT_TRUE(CUnitCtrl::SetModelLengthFactor(0.01));
  EXPECT_EQ(CUnitCtrl::GetDocSettings().nModelLengthUnit, CM);
  EXPECT_EQ(CUnitCtrl::GetUnitSystem(2), "m");
  EXPECT_EQ(CUnitCtrl::GetUnitSystem(1), "m") << "kind 1 is the length as well";
}

TEST_F(UnitCtrlTest, RefusesUnknownUnitsAndBadTolerances) {
  // One bad field per record, the others at their defaults, so that each refusal can come only
  // from that field. The NaN matters because it compares false with everything, and a plain test
  // for "less than zero" would let it pass.
  T_DOC_SETTINGS bad[5];
  bad[0].nCurLengthUnit = 3;
  bad[1].nModelLengthUnit = -1;
  bad[2].nCurForceUnit = 4;
  bad[3].dMergeTolerance = -1;
  bad[4].dLevelTolerance = std::nan("");
  for (const T_DOC_SETTINGS& s : bad) {
    EXPECT_FALSE(CUnitCtrl::SetDocSettings(s));
    // A refusal is all or nothing: no field of the refused record may reach the settings.
    EXPECT_EQ(CUnitCtrl::GetDocSettings(), T_DOC_SETTINGS());
  }
}

TEST_F(UnitCtrlTest, TolerancesAreGivenInTheCurrentUnit) {
  EXPECT_EQ(CFlagCtrl::GetMergeToleranceCurrentUnit(), 1.0);
  EXPECT_EQ(CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit(), 0.1);
  EXPECT_EQ(CFlagCtrl::GetIntsToleranceCurrentUnit(), 1.0);
  EXPECT_EQ(CLevelOperUtil::GetLevelTolerance(), 1.0);

  // Tolerances are stored in millimetres whatever the current unit and converted when asked for: 2
  // with metres current comes back as 0.002.
  T_DOC_SETTINGS s;
  s.nCurLengthUnit = M;
  s.dMergeTolerance = 2;
  s.dCoordinateTolerance = 0.5;
  s.dIntersectionTolerance = 3;
  s.dLevelTolerance = 4;
  ASSERT_TRUE(CUnitCtrl::SetDocSettings(s));
  ExpectRel(CFlagCtrl::GetMergeToleranceCurrentUnit(), 0.002);
  ExpectRel(CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit(), 0.0005);
  ExpectRel(CFlagCtrl::GetIntsToleranceCurrentUnit(), 0.003);
  ExpectRel(CLevelOperUtil::GetLevelTolerance(), 0.004);

  CUnitCtrl::ResetDocSettings();
  EXPECT_EQ(CUnitCtrl::GetDocSettings(), T_DOC_SETTINGS());
}

TEST_F(UnitCtrlTest, AUnitSetIsMadeCurrentAndTheSaverBringsTheFormerBackOnEveryPath) {
  // The first index is the length and the third the force, and these two also show up in the
  // document settings. The other three are only checked to come back as given.
  ASSERT_TRUE(CUnitIndexCtrl::SetUnitIndexCurrent(T_UNIT_INDEX{2, 5, 3, 6, 7}, 0));
  EXPECT_EQ(CUnitIndexCtrl::GetUnitIndexCurrent(), (T_UNIT_INDEX{2, 5, 3, 6, 7}));
  EXPECT_EQ(CUnitCtrl::GetDocSettings().nCurLengthUnit, T_DOC_SETTINGS::LENGTH_M);
  EXPECT_EQ(CUnitCtrl::GetDocSettings().nCurForceUnit, T_DOC_SETTINGS::FORCE_TONF);
  // A length index of 3 and a force index of 4 are both refused, and the set made current before
  // stays whole.
  EXPECT_FALSE(CUnitIndexCtrl::SetUnitIndexCurrent(T_UNIT_INDEX{3, 0, 2, 1, 0}, 0));
  EXPECT_FALSE(CUnitIndexCtrl::SetUnitIndexCurrent(T_UNIT_INDEX{0, 0, 4, 1, 0}, 0));
  EXPECT_EQ(CUnitIndexCtrl::GetUnitIndexCurrent(), (T_UNIT_INDEX{2, 5, 3, 6, 7}));

  const T_UNIT_INDEX user = CUnitIndexCtrl::GetUnitIndexCurrent();
  {
    CCurUnitSaver saver(0);
    saver.Save();
    CUnitIndexCtrl::SetUnitIndexCurrent(T_UNIT_INDEX{0, 0, 2, 1, 0}, 0);
    saver.Restore();
    // Compared while the saver is still alive, so it is Restore and not the destructor that
    // brought the set back.
    EXPECT_EQ(CUnitIndexCtrl::GetUnitIndexCurrent(), user);
  }
  try {
    CCurUnitSaver saver(0);
    saver.Save();
    CUnitIndexCtrl::SetUnitIndexCurrent(T_UNIT_INDEX{0, 0, 2, 1, 0}, 0);
    // Restore is never reached on this path. The set can only come back through the saver's
    // destructor as the exception unwinds the block, which is why the comparison stands after the
    // catch.
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(CUnitIndexCtrl::GetUnitIndexCurrent(), user);
}

TEST(DocSettings, SerializeRoundTripsAndRefusesDamage) {
  T_DOC_SETTINGS s;
  s.nCurLengthUnit = T_DOC_SETTINGS::LENGTH_CM;
  s.nModelLengthUnit = T_DOC_SETTINGS::LENGTH_M;
  s.nCurForceUnit = T_DOC_SETTINGS::FORCE_TONF;
  s.dMergeTolerance = 1.5;
  s.dCoordinateTolerance = 0.05;
  s.dIntersectionTolerance = 2;
  s.dLevelTolerance = 3;
  std::vector<unsigned char> bytes;
  CDBArchive out(bytes);
  s.Serialize(out);
  // Three unit codes of 4 bytes and four tolerances of 8: 44 bytes, with no padding. A field added
  // to the record changes this sum.
  ASSERT_EQ(bytes.size(), 3 * 4 + 4 * 8u);

  T_DOC_SETTINGS back;
  CDBArchive in(bytes.data(), bytes.size());
  back.Serialize(in);
  EXPECT_FALSE(in.IsFailed());
  EXPECT_EQ(in.GetRemaining(), 0u);
  EXPECT_EQ(back, s);

  // Cut short, or with a length unit code of 7, or with a negative tolerance: refused, record kept.
  std::vector<unsigned char> damaged[3] = {bytes, bytes, bytes};
  // One byte short, so the last tolerance cannot be read although all fields before it can.
  damaged[0].resize(bytes.size() - 1);
  // The lowest byte of the first code, as the bytes are little-endian.
  damaged[1][0] = 7;
  damaged[2][bytes.size() - 1] = 0xC0;  // the last double (level tolerance) 3 becomes -3
  for (auto& d : damaged) {
    // Starts at the defaults and must still equal them after the failure, so fields read before
    // the damage was met may not stay in the record.
    T_DOC_SETTINGS kept;
    CDBArchive ar(d.data(), d.size());
    kept.Serialize(ar);
    EXPECT_TRUE(ar.IsFailed());
    EXPECT_EQ(kept, T_DOC_SETTINGS());
  }
}

}  // namespace
