// The record writers of the foundation exchange file: each kind's leaves and nested elements,
// their order and their texts, read back from the written bytes.
#include "src/foundation/vzqstructtoelement.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>

#include "platform/base/filebase.h"

namespace {

using Names = std::vector<std::string>;
using Leaves = std::vector<std::pair<std::string, std::string>>;

class VzqRecordWriterTest : public ::testing::Test {
 protected:
  std::string Write(const std::unique_ptr<CXmlElements>& pNode) {
    std::ostringstream os;
    sink.SetFile(&os);
    EXPECT_NE(pNode->WriteElements(), 0);
    sink.SetFile(nullptr);
    return os.str();
  }
  // The written "Pair", parsed back; its "Key" must hold the expected key type and text.
  pugi::xml_node Parse(const std::unique_ptr<CXmlElements>& pPair, const char* keyType, const char* keyText) {
    text = Write(pPair);
    EXPECT_TRUE(xml.load_string(text.c_str()));
    const pugi::xml_node pair = xml.child("Pair");
    EXPECT_EQ(ChildNames(pair), (Names{"Key", "Value"}));
    EXPECT_STREQ(pair.child("Key").attribute("xsi:type").value(), keyType);
    EXPECT_STREQ(pair.child("Key").child_value("Value"), keyText);
    return pair;
  }
  static Names ChildNames(const pugi::xml_node& node) {
    Names names;
    for (const pugi::xml_node& c : node.children()) names.push_back(c.name());
    return names;
  }
  // Name and text of each child that holds no element of its own.
  static Leaves LeavesOf(const pugi::xml_node& node) {
    Leaves leaves;
    for (const pugi::xml_node& c : node.children())
      if (!c.first_child() || c.first_child().type() == pugi::node_pcdata)
        leaves.emplace_back(c.name(), c.text().get());
    return leaves;
  }
  static Names Repeat(const std::string& name, size_t n) { return Names(n, name); }

  CFileBase sink;
  CVZQ_StructToElement writer{&sink};
  std::string text;
  pugi::xml_document xml;
};

TEST_F(VzqRecordWriterTest, APairHoldsTheKeyThenTheValueWithLeavesBeforeNestedElements) {
  vzq::S_Thickness_D thick;
  thick.Initialize();
  thick.ThickType = 2;
  thick.ThickIn = 150.0;
  thick.ThickOut = 0.00001;
  EXPECT_EQ(Write(writer.MakeThicknessPair(4000000000u, thick)),
            "\r\n"
            "<Pair>\r\n"
            "  <Key xsi:type=\"S_Thickness_K\">\r\n"
            "    <Value>-294967296</Value>\r\n"
            "  </Key>\r\n"
            "  <Value xsi:type=\"S_Thickness_D\">\r\n"
            "    <Num>0</Num>\r\n"
            "    <nType>0</nType>\r\n"
            "    <Value>\r\n"
            "      <ThickType>2</ThickType>\r\n"
            "      <ThickIn>150</ThickIn>\r\n"
            "      <ThickOut>1e-05</ThickOut>\r\n"
            "    </Value>\r\n"
            "  </Value>\r\n"
            "</Pair>\r\n");
  EXPECT_EQ(Write(writer.MakeKeyRefElement("S_Node_K", 0)),
            "\r\n"
            "<S_Node_K>\r\n"
            "  <Value>0</Value>\r\n"
            "</S_Node_K>\r\n");
}

TEST_F(VzqRecordWriterTest, ASectionWritesTwentyLeavesThenItsOffsetsEndsStiffnessAndDesign) {
  S_Section_D sect;
  sect.Initialize();
  sect.Num = 3;
  sect.Symmetric = 7;
  sect.ConsiderShearDeform = 0;
  sect.Matl_Elast = 1234567.0;
  sect.Matl_Extra1 = 99.0;  // not written
  sect.PeriOut = 88.0;      // not written either
  sect.UserDefOffsetY = {0.5, -2.0};
  sect.SectJ.Size[49] = 12345.678;
  sect.SectJ.Stiffness.dy4 = 6.0;
  sect.Stiffness.dScaleFactor[5] = 0.8;
  sect.Design[13] = 0.25;
  const pugi::xml_node value = Parse(writer.MakeSectionPair(11, sect), "S_Section_K", "11").child("Value");
  EXPECT_STREQ(value.attribute("xsi:type").value(), "S_Section_D");
  EXPECT_EQ(LeavesOf(value), (Leaves{{"Num", "3"},
                                     {"MatlType", "1"},
                                     {"SType", "0"},
                                     {"SName", ""},
                                     {"Shape", ""},
                                     {"OffsetPoint", "0"},
                                     {"Lytype", "0"},
                                     {"Lztype", "0"},
                                     {"SRCtype", "0"},
                                     {"Matl_Elast", "1.23457e+06"},
                                     {"Matl_Density", "0"},
                                     {"Matl_Poisson_S", "0"},
                                     {"Matl_Poisson_C", "0"},
                                     {"Matl_StiffFactor", "0"},
                                     {"BuiltUpFlag", "0"},
                                     {"Symmetric", "1"},
                                     {"OffsetCenter", "0"},
                                     {"HorzOffsetOpt", "0"},
                                     {"VertOffsetOpt", "0"},
                                     {"ConsiderShearDeform", "0"}}));
  Names afterLeaves = ChildNames(value);
  afterLeaves.erase(afterLeaves.begin(), afterLeaves.begin() + 20);
  EXPECT_EQ(afterLeaves, (Names{"UserDefOffsetY", "UserDefOffsetZ", "SectI", "SectJ", "Stiffness", "Design"}));
  EXPECT_EQ(LeavesOf(value.child("UserDefOffsetY")), (Leaves{{"double", "0.5"}, {"double", "-2"}}));
  EXPECT_EQ(LeavesOf(value.child("UserDefOffsetZ")), (Leaves{{"double", "0"}, {"double", "0"}}));

  const Names stiffnessLeaves = {"Area", "Asy",   "Asz", "Rxx", "Ryy", "Rzz", "Cyp", "Cym", "Czp", "Czm", "Qyb",
                                 "Qzb",  "WArea", "dx1", "dy1", "dx2", "dy2", "dx3", "dy3", "dx4", "dy4"};
  const Names designLeaves = {"YBar", "ZBar", "Syy",  "Szz", "Zyy", "Zzz", "Roy",
                              "Roz",  "Cwp",  "TanA", "Rop", "XO",  "RO",  "Beta"};
  auto CheckStiffness = [&](const pugi::xml_node& stiffness, const Names& scaleTexts) {
    Names names = ChildNames(stiffness);
    EXPECT_EQ(names.back(), "dScaleFactor");
    names.pop_back();
    EXPECT_EQ(names, stiffnessLeaves);
    EXPECT_EQ(ChildNames(stiffness.child("dScaleFactor")), Repeat("double", 6));
    Names texts;
    for (const auto& [name, t] : LeavesOf(stiffness.child("dScaleFactor"))) texts.push_back(t);
    EXPECT_EQ(texts, scaleTexts);
  };
  for (const char* endName : {"SectI", "SectJ"}) {
    SCOPED_TRACE(endName);
    const pugi::xml_node end = value.child(endName);
    EXPECT_EQ(LeavesOf(end), (Leaves{{"Shape", ""},
                                     {"DBName", ""},
                                     {"SName", ""},
                                     {"SName2", ""},
                                     {"PeriIn", "0"},
                                     {"PeriOut", "0"},
                                     {"BuiltUpFlag", "0"}}));
    Names nested = ChildNames(end);
    nested.erase(nested.begin(), nested.begin() + 7);
    EXPECT_EQ(nested, (Names{"Size", "Stiffness", "Design"}));
    EXPECT_EQ(ChildNames(end.child("Size")), Repeat("double", 50));
    CheckStiffness(end.child("Stiffness"), Repeat("1", 6));
    EXPECT_EQ(ChildNames(end.child("Design")), designLeaves);
  }
  EXPECT_STREQ(value.child("SectJ").child("Size").last_child().text().get(), "12345.7");
  EXPECT_STREQ(value.child("SectJ").child("Stiffness").child_value("dy4"), "6");
  CheckStiffness(value.child("Stiffness"), {"1", "1", "1", "1", "1", "0.8"});
  EXPECT_EQ(ChildNames(value.child("Design")), designLeaves);
  EXPECT_STREQ(value.child("Design").child_value("Beta"), "0.25");
}

TEST_F(VzqRecordWriterTest, ADesignMaterialWritesItsFlagAsOneOrZeroAndBothBlocks) {
  const Names analysis = {"Elast", "Poisson", "Thermal", "Density", "Fck", "Ftk", "Fc", "Ft", "Fak", "Fa"};
  for (const auto& [flag, written] : {std::pair{5, "1"}, std::pair{0, "0"}, std::pair{-1, "1"}}) {
    SCOPED_TRACE(flag);
    S_Material_D matl;
    matl.Initialize();
    matl.Type = "CONC";
    matl.Name = "C24";
    matl.bChangeSteel = flag;
    matl.SubRebarMatlName = "SD400";
    matl.Data1.CodeName = "KDS";
    matl.Data1.Value = {25000, 0.2, 1e-05, 24, 21, 0, 0, 0, 0, 0.5};
    const pugi::xml_node value =
        Parse(writer.MakeDesignMaterialPair(9, matl), "S_DesignMaterial_K", "9").child("Value");
    EXPECT_STREQ(value.attribute("xsi:type").value(), "S_DesignMaterial_D");
    EXPECT_EQ(ChildNames(value),
              (Names{"Type", "Name", "bChangeSteel", "MainRebarMatlName", "SubRebarMatlName", "Data1", "Data2"}));
    EXPECT_EQ(LeavesOf(value), (Leaves{{"Type", "CONC"},
                                       {"Name", "C24"},
                                       {"bChangeSteel", written},
                                       {"MainRebarMatlName", ""},
                                       {"SubRebarMatlName", "SD400"}}));
    for (const char* block : {"Data1", "Data2"}) {
      EXPECT_EQ(ChildNames(value.child(block)), (Names{"CodeName", "CodeMatlName", "Analysis"})) << block;
      EXPECT_EQ(ChildNames(value.child(block).child("Analysis")), analysis) << block;
      EXPECT_FALSE(value.child(block).child("Analysis").attribute("xsi:type"));
    }
    EXPECT_STREQ(value.child("Data1").child_value("CodeName"), "KDS");
    Names first, second;
    for (const auto& [n, t] : LeavesOf(value.child("Data1").child("Analysis"))) first.push_back(t);
    for (const auto& [n, t] : LeavesOf(value.child("Data2").child("Analysis"))) second.push_back(t);
    EXPECT_EQ(first, (Names{"25000", "0.2", "1e-05", "24", "21", "0", "0", "0", "0", "0.5"}));
    // The empty second block is written all the same.
    EXPECT_EQ(LeavesOf(value.child("Data2")), (Leaves{{"CodeName", ""}, {"CodeMatlName", ""}}));
    EXPECT_EQ(second, Repeat("0", 10));
  }
}

TEST_F(VzqRecordWriterTest, PointAndLineRecordsWriteTheirLeavesOnly) {
  vzq::S_Node_D node{12, 3, 12345.678, -0.5, 1234567.0};
  vzq::S_GridLine_D grid;
  grid.Initialize();
  grid.dX = 6000.0;
  grid.dExtra = 5.0;  // not written
  vzq::S_DummyPoint_D point{4, 1.5, 0.0, -3.0};
  vzq::S_DummyLine_D line{4, 9, 21, 22, 9, 0};
  struct {
    const char* what;
    std::unique_ptr<CXmlElements> pair;
    const char* keyType;
    const char* valueType;
    Leaves leaves;
  } cases[] = {
      {"node",
       writer.MakeNodePair(7, node),
       "S_Node_K",
       "S_Node_D",
       {{"ID", "12"}, {"bBaseStoryNode", "3"}, {"x", "12345.7"}, {"y", "-0.5"}, {"z", "1.23457e+06"}}},
      {"node at the origin",
       writer.MakeNodePair(7, {}),
       "S_Node_K",
       "S_Node_D",
       {{"ID", "0"}, {"bBaseStoryNode", "0"}, {"x", "0"}, {"y", "0"}, {"z", "0"}}},
      {"grid line",
       writer.MakeGridLinePair(7, grid),
       "S_GridLine_K",
       "S_GridLine_D",
       {{"Name", ""}, {"dX", "6000"}, {"dY", "0"}}},
      {"dummy point",
       writer.MakeDummyPointPair(7, point),
       "S_DummyPoint_K",
       "S_DummyPoint_D",
       {{"GridLineKey", "4"}, {"x", "1.5"}, {"y", "0"}, {"z", "-3"}}},
      {"dummy line",
       writer.MakeDummyLinePair(7, line),
       "S_DummyLine_K",
       "S_DummyLine_D",
       {{"GridLineKey", "4"}, {"DmptKey1", "21"}, {"DmptKey2", "22"}, {"CurvInfoKey", "0"}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    const pugi::xml_node value = Parse(c.pair, c.keyType, "7").child("Value");
    EXPECT_STREQ(value.attribute("xsi:type").value(), c.valueType);
    EXPECT_EQ(LeavesOf(value), c.leaves);
    EXPECT_EQ(ChildNames(value).size(), c.leaves.size());  // nothing nested
  }
  // The second and the fifth integer of a dummy line are not written.
  const std::string before = Write(writer.MakeDummyLinePair(7, line));
  line.nFlag = -8;
  line.nUnused = 12345;
  EXPECT_EQ(Write(writer.MakeDummyLinePair(7, line)), before);
}

TEST_F(VzqRecordWriterTest, TheSingleRecordsAreKeyedOneAndWriteTheirResetValues) {
  vzq::S_ProjectInfo_D project;
  project.ProjectName = "x";
  project.Initialize();
  vzq::S_UnitFlag_D units{3, 2};
  units.Initialize();
  vzq::S_Parameter_D param;
  param.ReductFactor3 = 0.5;
  param.HaveBasement = 1;
  param.StiffnessResultFileName = "a.stf";
  param.Initialize();

  const pugi::xml_node info = Parse(writer.MakeProjectInfoPair(project), "S_ProjectInfo_K", "1").child("Value");
  EXPECT_STREQ(info.attribute("xsi:type").value(), "S_ProjectInfo_D");
  EXPECT_EQ(LeavesOf(info), (Leaves{{"ProjectName", ""},
                                    {"ClientCompany", ""},
                                    {"DesignConsultant", ""},
                                    {"DesignCompany", ""},
                                    {"Designer", ""},
                                    {"DesignerEMail", ""},
                                    {"DesignerAddress", ""},
                                    {"DesignerTelephone", ""},
                                    {"DesignerFax", ""},
                                    {"Checker", ""},
                                    {"Verifier", ""},
                                    {"Approver", ""},
                                    {"DesciplineChief", ""},
                                    {"DesignChief", ""},
                                    {"DepartmentDirector", ""},
                                    {"Department", ""},
                                    {"Date", ""},
                                    {"Comments", ""}}));

  const pugi::xml_node unit = Parse(writer.MakeUnitFlagPair(units), "S_UnitFlag_K", "1").child("Value");
  EXPECT_STREQ(unit.attribute("xsi:type").value(), "S_UnitFlag_D");
  EXPECT_EQ(LeavesOf(unit), (Leaves{{"Length", "1"}, {"Force", "4"}}));

  const pugi::xml_node par = Parse(writer.MakeParameterPair(param), "S_Parameter_K", "1").child("Value");
  EXPECT_STREQ(par.attribute("xsi:type").value(), "S_Parameter_D");
  EXPECT_EQ(LeavesOf(par), (Leaves{{"HaveBasement", "0"},
                                   {"OutsideDesignElev", "0"},
                                   {"InsideDesignElev", "0"},
                                   {"BasementFloorElev", "0"},
                                   {"LoadPotElev", "0"},
                                   {"WaterElev", "0"},
                                   {"StiffnessResultFileName", ""}}));
  EXPECT_EQ(ChildNames(par).back(), "ReductFact");
  EXPECT_EQ(LeavesOf(par.child("ReductFact")), (Leaves{{"ReductFactor1", "1"},
                                                       {"ReductFactor2", "1"},
                                                       {"ReductFactor3", "1"},
                                                       {"ReductFactor4", "1"},
                                                       {"ReductFactor5", "1"},
                                                       {"ReductFactor6", "1"}}));
  // The byte is written as a number, not as a character.
  param.HaveBasement = 1;
  EXPECT_STREQ(Parse(writer.MakeParameterPair(param), "S_Parameter_K", "1").child("Value").child_value("HaveBasement"),
               "1");
}

}  // namespace
