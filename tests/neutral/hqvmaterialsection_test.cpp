// The material and section records of the exchange files: their resets and their copies from
// the model's records.
#include "src/neutral/hqvmaterialsection.h"

#include <gtest/gtest.h>

#include "platform/db/classsect.h"
#include "platform/db/results/resultmodel.h"

namespace {

// Every number of a stiffness block, in its stored order.
std::vector<double> Values(const S_SectionStiffness_D& s) {
  // Flattens a block to 27 numbers: 13 section values, 6 scale factors and 8 corner coordinates.
  // This is the order of the model's stiffness array, so the two can be compared directly.
  std::vector<double> v{s.Area, s.Asy, s.Asz, s.Rxx, s.Ryy, s.Rzz, s.Cyp, s.Cym, s.Czp, s.Czm, s.Qyb, s.Qzb, s.WArea};
  v.insert(v.end(), s.dScaleFactor.begin(), s.dScaleFactor.end());
  v.insert(v.end(), {s.dx1, s.dy1, s.dx2, s.dy2, s.dx3, s.dy3, s.dx4, s.dy4});
  return v;
}

// The six ones at indexes 13 to 18 are the scale factors; the 13 numbers before and the 8 after
// them are zero.
const std::vector<double> kResetStiffness{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};

// An end full of values.
T_SECT_END_D FilledEnd(double base) {
  // Each number is the base plus an offset of its own block: sizes from 0, perimeters at 100 and
  // 101, stiffness from 200, design from 300. With the bases 1000 and 2000, no value occurs twice,
  // so a swapped field or end shows.
  T_SECT_END_D e;
  e.strShape = "H";
  e.strDBName = "KS";
  e.strName = "H-400x200";
  e.strName2 = "H-400x200-J";
  for (int i = 0; i < T_SECT_END_D::kSizeCount; ++i) e.dSize[i] = base + i;
  e.dPeriIn = base + 100;
  e.dPeriOut = base + 101;
  e.nBuiltUpFlag = 2;
  for (int i = 0; i < T_SECT_END_D::kStiffCount; ++i) e.dStiff[i] = base + 200 + i;
  for (int i = 0; i < T_SECT_END_D::kDesignCount; ++i) e.dDesign[i] = base + 300 + i;
  return e;
}

TEST(HqvMaterialSection, AMaterialTakesItsTypeFromTheSecondTextAndKeepsItsFlag) {
  S_Material_D matl;
  matl.Initialize();
  EXPECT_EQ(matl.bChangeSteel, 1);
  // Neither the reset value nor anything in the source, so finding it after the copy proves that
  // the copy leaves the flag alone.
  matl.bChangeSteel = 7;
  matl.Data2.CodeName = "old";
  // Leftovers in the second data block and the rebar name. The source has nothing for them, and
  // the copy must clear them, not keep them.
  matl.Data2.Value[9] = 4;
  matl.SubRebarMatlName = "old";
  T_PMATL_D src{"C24", "CONC", 25000, 0.2, 24};
  matl.CopyFromDB(src);
  EXPECT_EQ(matl.Name, "C24");
  EXPECT_EQ(matl.Type, "CONC");
  EXPECT_EQ(matl.bChangeSteel, 7);
  EXPECT_EQ(matl.Data1.Value[0], 25000);
  EXPECT_EQ(matl.Data1.Value[1], 0.2);
  EXPECT_EQ(matl.Data1.Value[2], 24);
  EXPECT_EQ(matl.Data2.CodeName, "");
  EXPECT_EQ(matl.Data2.Value[9], 0);
  EXPECT_EQ(matl.SubRebarMatlName, "");

  // Unlike the copy, a reset does bring the flag back to 1.
  matl.Initialize();
  EXPECT_EQ(matl.bChangeSteel, 1);
  EXPECT_EQ(matl.Name, "");
  EXPECT_EQ(matl.Data1.Value[0], 0);
}

// Each field set beforehand differs from its reset value, and the arrays are touched at their last
// index, so a reset that stops short is noticed.
TEST(HqvMaterialSection, AResetSectionHasItsScaleFactorsOneAndEveryOtherNumberZero) {
  S_Section_D sect;
  sect.Num = 4;
  sect.SName = "x";
  sect.MatlType = 3;
  sect.Symmetric = 0;
  sect.ConsiderShearDeform = 0;
  sect.SectI.SName2 = "y";
  sect.SectI.Size[49] = 1;
  sect.SectJ.Stiffness.dScaleFactor[5] = 0;
  sect.SectJ.Design[13] = 3;
  sect.Stiffness.Area = 5;
  sect.UserDefOffsetZ[1] = 2;
  sect.Initialize();
  EXPECT_EQ(sect.Num, 0);
  EXPECT_EQ(sect.SName, "");
  EXPECT_EQ(sect.MatlType, 1);
  EXPECT_EQ(sect.Symmetric, 1);
  EXPECT_EQ(sect.ConsiderShearDeform, 1);
  EXPECT_EQ(sect.UserDefOffsetZ[1], 0);
  EXPECT_EQ(Values(sect.Stiffness), kResetStiffness);
  for (const S_SectionEnd_D* e : {&sect.SectI, &sect.SectJ}) {
    EXPECT_EQ(e->SName2, "");
    EXPECT_EQ(Values(e->Stiffness), kResetStiffness);
    EXPECT_EQ(e->Size, (std::array<double, 50>{}));
    EXPECT_EQ(e->Design, (std::array<double, 14>{}));
    EXPECT_EQ(e->PeriIn + e->PeriOut + e->BuiltUpFlag, 0);
  }
}

TEST(HqvMaterialSection, ASectionCopyTakesTheModelsValuesButNotWhatTheRecordKeeps) {
  T_SECT_D src;
  src.strName = "G1";
  src.strShape = "H";
  src.nSType = 2;
  src.nOffsetPoint = 5;
  src.sectI = FilledEnd(1000);
  src.sectJ = FilledEnd(2000);
  src.nLyType = 1;
  src.nLzType = 2;
  src.nSRCType = 3;
  // The fifth value, the 9, is the one that is not taken over: the record's stiffness factor is
  // expected to be 0. The two after it still reach the extra fields.
  src.dMatl = {205000, 7.85, 0.3, 0.25, 9, 11, 12};
  src.dPeriIn = 10;
  src.dPeriOut = 20;
  src.nBuiltUpFlag = 5;
  for (int i = 0; i < T_SECT_END_D::kStiffCount; ++i) src.dStiff[i] = 500 + i;
  for (int i = 0; i < T_SECT_END_D::kDesignCount; ++i) src.dDesign[i] = 600 + i;

  S_Section_D sect;
  sect.Initialize();
  // This number is cleared by the copy, while the second name, the centre and the user offsets set
  // next survive it.
  sect.Num = 8;
  sect.SectI.SName2 = "kept";
  sect.OffsetCenter = 4;
  sect.UserDefOffsetY = {1, 2};
  sect.CopyFromDB(src);

  EXPECT_EQ(sect.Num, 0);
  EXPECT_EQ(sect.SName, "G1");
  EXPECT_EQ(sect.Shape, "H");
  EXPECT_EQ(sect.SType, 2);
  EXPECT_EQ(sect.OffsetPoint, 5);
  EXPECT_EQ(std::vector<int>({sect.Lytype, sect.Lztype, sect.SRCtype}), std::vector<int>({1, 2, 3}));
  EXPECT_EQ(std::vector<double>({sect.Matl_Elast, sect.Matl_Density, sect.Matl_Poisson_S, sect.Matl_Poisson_C,
                                 sect.Matl_StiffFactor, sect.Matl_Extra1, sect.Matl_Extra2}),
            std::vector<double>({205000, 7.85, 0.3, 0.25, 0, 11, 12}));
  EXPECT_EQ(sect.PeriIn, 10);
  EXPECT_EQ(sect.PeriOut, 20);
  EXPECT_EQ(sect.BuiltUpFlag, 5);
  EXPECT_EQ(sect.Symmetric, 1);
  EXPECT_EQ(sect.ConsiderShearDeform, 1);
  EXPECT_EQ(sect.MatlType, 1);
  EXPECT_EQ(sect.OffsetCenter, 4);
  EXPECT_EQ(sect.UserDefOffsetY, (std::array<double, 2>{1, 2}));
  // Works because Values lists the fields in the model's array order; element 0, here 500, is the
  // area.
  EXPECT_EQ(Values(sect.Stiffness), std::vector<double>(src.dStiff.begin(), src.dStiff.end()));
  EXPECT_EQ(sect.Design, src.dDesign);

  // Runs the same checks for both ends, each against its own source, so an end filled from the
  // other one fails.
  for (const auto& [end, from] : {std::pair{&sect.SectI, &src.sectI}, {&sect.SectJ, &src.sectJ}}) {
    EXPECT_EQ(end->Shape, "H");
    EXPECT_EQ(end->DBName, "KS");
    EXPECT_EQ(end->SName, "H-400x200");
    EXPECT_EQ(end->Size, from->dSize);
    EXPECT_EQ(end->PeriIn, from->dPeriIn);
    EXPECT_EQ(end->PeriOut, from->dPeriOut);
    EXPECT_EQ(end->BuiltUpFlag, 2);
    EXPECT_EQ(Values(end->Stiffness), std::vector<double>(from->dStiff.begin(), from->dStiff.end()));
    EXPECT_EQ(end->Design, from->dDesign);
  }
  // The second name is not copied: a reset end keeps it empty, a filled one keeps its own.
  EXPECT_EQ(sect.SectI.SName2, "kept");
  EXPECT_EQ(sect.SectJ.SName2, "");
  // Only a reset empties the second name, and the copy after it must not bring in the source's.
  sect.Initialize();
  sect.CopyFromDB(src);
  EXPECT_EQ(sect.SectI.SName2, "");
}

}  // namespace
