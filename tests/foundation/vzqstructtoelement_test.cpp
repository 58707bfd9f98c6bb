// The record writers of the foundation exchange file: each kind's leaves and nested elements,
// their order and their texts, read back from the written bytes.
#include "src/foundation/vzqstructtoelement.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>
#include <vector>

#include "platform/base/filebase.h"

namespace {

using Names = std::vector<std::string>;
using Leaves = std::vector<std::pair<std::string, std::string>>;

// Fixture shared by the writer tests. A test fills a record, asks the writer for its element tree,
// has Write turn that tree into text, and then compares either the exact bytes or the nodes that
// Parse reads back from them. The sink, the text and the document are reused within a test, so a
// node returned by Parse lives only until the next Parse; finish with one record's nodes before
// parsing another.
class VzqRecordWriterTest : public ::testing::Test {
 protected:
  // Takes the tree by const reference, so the caller keeps ownership. A zero result from
  // WriteElements fails the test but does not stop it, and whatever reached the stream is still
  // returned for the comparison that follows.
  std::string Write(const std::unique_ptr<CXmlElements>& pNode) {
    std::ostringstream os;
    sink.SetFile(&os);
    EXPECT_NE(pNode->WriteElements(), 0);
    // The stream is local to this call. The sink outlives it, so its pointer must be cleared
    // before the function returns or it would dangle.
    sink.SetFile(nullptr);
    return os.str();
  }
  // The written "Pair", parsed back; its "Key" must hold the expected key type and text.
  pugi::xml_node Parse(const std::unique_ptr<CXmlElements>& pPair, const char* keyType, const char* keyText) {
    // Loading resets the document, which invalidates nodes taken from an earlier Parse. The
    // default parse options also drop text that is only white space, so the line breaks and
    // indents between elements never show up as children in the helpers below.
    text = Write(pPair);
    EXPECT_TRUE(xml.load_string(text.c_str()));
    const pugi::xml_node pair = xml.child("Pair");
    // Comparing the whole list fixes the order and rules out a third child. The lookups that
    // follow cannot crash on a missing element or attribute, because pugixml then gives an empty
    // handle whose value is an empty string, and the comparison fails instead.
    EXPECT_EQ(ChildNames(pair), (Names{"Key", "Value"}));
    EXPECT_STREQ(pair.child("Key").attribute("xsi:type").value(), keyType);
    EXPECT_STREQ(pair.child("Key").child_value("Value"), keyText);
    return pair;
  }
  // Keeps document order and repeated names, so a tag written twice appears twice. Several tests
  // depend on this for lists of equal elements and for the doubled Covering tag.
  static Names ChildNames(const pugi::xml_node& node) {
    Names names;
    for (const pugi::xml_node& c : node.children()) names.push_back(c.name());
    return names;
  }
  // Name and text of each child that holds no element of its own.
  static Leaves LeavesOf(const pugi::xml_node& node) {
    Leaves leaves;
    // An element without any child counts as a leaf with empty text. An empty string and an empty
    // list therefore look alike here, which matters for ForceList in the wall loads. Nested
    // elements are skipped, so this list alone does not prove that leaves come before them; tests
    // that care also check ChildNames.
    for (const pugi::xml_node& c : node.children())
      if (!c.first_child() || c.first_child().type() == pugi::node_pcdata)
        leaves.emplace_back(c.name(), c.text().get());
    return leaves;
  }
  // The parentheses choose the constructor that makes n copies of the name. With n at 0 the result
  // is an empty list, which is what an element without children must match.
  static Names Repeat(const std::string& name, size_t n) { return Names(n, name); }

  // Must stay declared before the writer, which is given its address; members are initialised in
  // declaration order.
  CFileBase sink;
  CVZQ_StructToElement writer{&sink};
  std::string text;
  pugi::xml_document xml;
};

// Compares whole bytes, so it also fixes what the parsed tests cannot see: the line break before
// the first tag, CR LF line ends, two spaces of indent per level, and the place of the xsi:type
// attribute.
TEST_F(VzqRecordWriterTest, APairHoldsTheKeyThenTheValueWithLeavesBeforeNestedElements) {
  vzq::S_Thickness_D thick;
  thick.Initialize();
  thick.ThickType = 2;
  thick.ThickIn = 150.0;
  // Numbers come out with six significant digits in the shortest general form. This one has a
  // decimal exponent of -5, low enough to switch to scientific notation, so it is written as
  // 1e-05, while 150.0 loses its decimals and becomes 150.
  thick.ThickOut = 0.00001;
  // The unsigned key is printed as a signed 32-bit number: 4000000000 - 4294967296 = -294967296.
  // Readers of the file must expect negative text for keys above 2147483647.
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
  // A key reference standing alone takes its type name as the tag and carries no xsi:type
  // attribute. Key 0 is written like any other key and is not treated as absent.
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
  // Any nonzero value should come out as 1, so 7 is used to tell a normalised flag from one that
  // is copied through.
  sect.Symmetric = 7;
  sect.ConsiderShearDeform = 0;
  // Seven digits do not fit into six significant ones, so this is rounded and written as
  // 1.23457e+06. Large values lose precision in the file.
  sect.Matl_Elast = 1234567.0;
  sect.Matl_Extra1 = 99.0;  // not written
  sect.PeriOut = 88.0;      // not written either
  sect.UserDefOffsetY = {0.5, -2.0};
  // Index 49 is the last of the fifty sizes, so finding it as the last child later shows that the
  // whole array was written in order. Its text is rounded from 12345.678 to 12345.7.
  sect.SectJ.Size[49] = 12345.678;
  sect.SectJ.Stiffness.dy4 = 6.0;
  // Only the section's own stiffness gets a factor other than 1; the two ends keep the six ones
  // left by Initialize. Mixing up the three stiffness blocks would therefore show in the scale
  // texts.
  sect.Stiffness.dScaleFactor[5] = 0.8;
  // The design values are a plain array whose names exist only in the output. Index 13 is the
  // fourteenth entry and has to appear under the fourteenth name, Beta.
  sect.Design[13] = 0.25;
  const pugi::xml_node value = Parse(writer.MakeSectionPair(11, sect), "S_Section_K", "11").child("Value");
  EXPECT_STREQ(value.attribute("xsi:type").value(), "S_Section_D");
  // The twenty leaves are compared with their order and texts. Empty strings and zeros are
  // expected too, because the writer leaves no field out for being blank.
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
  // Removing the first twenty children must leave exactly the nested elements. Together with the
  // list of twenty leaves above, this proves that no leaf is written after a nested element.
  Names afterLeaves = ChildNames(value);
  afterLeaves.erase(afterLeaves.begin(), afterLeaves.begin() + 20);
  EXPECT_EQ(afterLeaves, (Names{"UserDefOffsetY", "UserDefOffsetZ", "SectI", "SectJ", "Stiffness", "Design"}));
  // Array entries have no names of their own; each becomes an element called double, and only its
  // position tells which entry it is.
  EXPECT_EQ(LeavesOf(value.child("UserDefOffsetY")), (Leaves{{"double", "0.5"}, {"double", "-2"}}));
  EXPECT_EQ(LeavesOf(value.child("UserDefOffsetZ")), (Leaves{{"double", "0"}, {"double", "0"}}));

  const Names stiffnessLeaves = {"Area", "Asy",   "Asz", "Rxx", "Ryy", "Rzz", "Cyp", "Cym", "Czp", "Czm", "Qyb",
                                 "Qzb",  "WArea", "dx1", "dy1", "dx2", "dy2", "dx3", "dy3", "dx4", "dy4"};
  const Names designLeaves = {"YBar", "ZBar", "Syy",  "Szz", "Zyy", "Zzz", "Roy",
                              "Roz",  "Cwp",  "TanA", "Rop", "XO",  "RO",  "Beta"};
  // Used for the stiffness of both ends and of the section itself. It expects dScaleFactor as the
  // last child, takes that name off, and compares the rest with the plain leaf names, so a new
  // stiffness field has to be written before the scale factors.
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
    // The same split as for the section, with seven leaves at an end instead of twenty.
    nested.erase(nested.begin(), nested.begin() + 7);
    EXPECT_EQ(nested, (Names{"Size", "Stiffness", "Design"}));
    EXPECT_EQ(ChildNames(end.child("Size")), Repeat("double", 50));
    // The ends must still show six ones here although the section's sixth factor was changed to
    // 0.8.
    CheckStiffness(end.child("Stiffness"), Repeat("1", 6));
    EXPECT_EQ(ChildNames(end.child("Design")), designLeaves);
  }
  // These values were set on SectJ alone. Reading them back under SectJ shows that the writer
  // takes each end from its own part of the record.
  EXPECT_STREQ(value.child("SectJ").child("Size").last_child().text().get(), "12345.7");
  EXPECT_STREQ(value.child("SectJ").child("Stiffness").child_value("dy4"), "6");
  CheckStiffness(value.child("Stiffness"), {"1", "1", "1", "1", "1", "0.8"});
  EXPECT_EQ(ChildNames(value.child("Design")), designLeaves);
  EXPECT_STREQ(value.child("Design").child_value("Beta"), "0.25");
}

TEST_F(VzqRecordWriterTest, ADesignMaterialWritesItsFlagAsOneOrZeroAndBothBlocks) {
  const Names analysis = {"Elast", "Poisson", "Thermal", "Density", "Fck", "Ftk", "Fc", "Ft", "Fak", "Fa"};
  // The three flags separate a test for nonzero from other rules: 5 must not be copied as 5, and
  // -1 must give 1, which a check for greater than zero would miss.
  for (const auto& [flag, written] : {std::pair{5, "1"}, std::pair{0, "0"}, std::pair{-1, "1"}}) {
    SCOPED_TRACE(flag);
    S_Material_D matl;
    matl.Initialize();
    matl.Type = "CONC";
    matl.Name = "C24";
    matl.bChangeSteel = flag;
    matl.SubRebarMatlName = "SD400";
    matl.Data1.CodeName = "KDS";
    // Ten unnamed numbers that map by position to the ten names in the analysis list: the first,
    // 25000, becomes Elast and the last, 0.5, becomes Fa. Reordering either side would attach
    // values to the wrong names without any compile error.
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
      // Both blocks must have the same shape, although only Data1 was filled. The analysis values
      // sit one level deeper, under their own element.
      EXPECT_EQ(ChildNames(value.child(block)), (Names{"CodeName", "CodeMatlName", "Analysis"})) << block;
      EXPECT_EQ(ChildNames(value.child(block).child("Analysis")), analysis) << block;
      // Only the outer Value carries a type attribute. A missing attribute is an empty handle in
      // pugixml, which converts to false.
      EXPECT_FALSE(value.child(block).child("Analysis").attribute("xsi:type"));
    }
    EXPECT_STREQ(value.child("Data1").child_value("CodeName"), "KDS");
    Names first, second;
    for (const auto& [n, t] : LeavesOf(value.child("Data1").child("Analysis"))) first.push_back(t);
    for (const auto& [n, t] : LeavesOf(value.child("Data2").child("Analysis"))) second.push_back(t);
    EXPECT_EQ(first, (Names{"25000", "0.2", "1e-05", "24", "21", "0", "0", "0", "0", "0.5"}));
    // The empty second block is written all the same.
    EXPECT_EQ(LeavesOf(value.child("Data2")), (Leaves{{"CodeName", ""}, {"CodeMatlName", ""}}));
    // Initialize leaves ten zeros in the second block, and all ten are written, so a reader finds
    // a fixed number of values in either block.
    EXPECT_EQ(second, Repeat("0", 10));
  }
}

TEST_F(VzqRecordWriterTest, PointAndLineRecordsWriteTheirLeavesOnly) {
  // The node's second field is written as stored, 3 here, even though its name reads like a flag.
  // This differs from Symmetric or bChangeSteel, which are reduced to 1 or 0.
  vzq::S_Node_D node{12, 3, 12345.678, -0.5, 1234567.0};
  vzq::S_GridLine_D grid;
  grid.Initialize();
  grid.dX = 6000.0;
  grid.dExtra = 5.0;  // not written
  vzq::S_DummyPoint_D point{4, 1.5, 0.0, -3.0};
  // The second and fifth values are both 9, a number that appears nowhere in the expected leaves,
  // so writing either field would change the result at once.
  vzq::S_DummyLine_D line{4, 9, 21, 22, 9, 0};
  // Each case owns its element tree. All the trees are built before the loop and do not depend on
  // the document, so parsing one case leaves the others intact.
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
    // The key is 7 in every case, while the dummy records also hold a GridLineKey of 4. The two
    // must not be confused: the first goes into Key, the second is an ordinary leaf of the value.
    const pugi::xml_node value = Parse(c.pair, c.keyType, "7").child("Value");
    EXPECT_STREQ(value.attribute("xsi:type").value(), c.valueType);
    EXPECT_EQ(LeavesOf(value), c.leaves);
    EXPECT_EQ(ChildNames(value).size(), c.leaves.size());  // nothing nested
  }
  // The second and the fifth integer of a dummy line are not written.
  const std::string before = Write(writer.MakeDummyLinePair(7, line));
  // Both unwritten fields are changed and the output is compared byte for byte with the earlier
  // text, so neither can leak in under any tag.
  line.nFlag = -8;
  line.nUnused = 12345;
  EXPECT_EQ(Write(writer.MakeDummyLinePair(7, line)), before);
}

// The three makers for these records take no key, and Parse expects the key text 1 for each. The
// records are given other values before Initialize is called, so the expected texts come from the
// reset and not from a fresh object.
TEST_F(VzqRecordWriterTest, TheSingleRecordsAreKeyedOneAndWriteTheirResetValues) {
  vzq::S_ProjectInfo_D project;
  project.ProjectName = "x";
  project.Initialize();
  // Starts at 3 and 2 so that the reset is visible: Initialize has to turn them into Length 1 and
  // Force 4, the values checked below.
  vzq::S_UnitFlag_D units{3, 2};
  units.Initialize();
  vzq::S_Parameter_D param;
  param.ReductFactor3 = 0.5;
  param.HaveBasement = 1;
  param.StiffnessResultFileName = "a.stf";
  param.Initialize();

  const pugi::xml_node info = Parse(writer.MakeProjectInfoPair(project), "S_ProjectInfo_K", "1").child("Value");
  EXPECT_STREQ(info.attribute("xsi:type").value(), "S_ProjectInfo_D");
  // All eighteen texts are empty and still written. Tag names are compared letter for letter, so
  // DesciplineChief has to keep this spelling in the writer.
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
  // The reduction factors are grouped in one nested element after the seven leaves. Their neutral
  // value is 1 and not 0: ReductFactor3 was set to 0.5 before the reset and must read 1 again.
  EXPECT_EQ(ChildNames(par).back(), "ReductFact");
  EXPECT_EQ(LeavesOf(par.child("ReductFact")), (Leaves{{"ReductFactor1", "1"},
                                                       {"ReductFactor2", "1"},
                                                       {"ReductFactor3", "1"},
                                                       {"ReductFactor4", "1"},
                                                       {"ReductFactor5", "1"},
                                                       {"ReductFactor6", "1"}}));
  // The byte is written as a number, not as a character.
  param.HaveBasement = 1;
  // A byte-sized value sent to a stream as a character would give the control character with code
  // 1 instead of the digit 1. This Parse replaces the document, so the nodes read above must not
  // be used after it.
  EXPECT_STREQ(Parse(writer.MakeParameterPair(param), "S_Parameter_K", "1").child("Value").child_value("HaveBasement"),
               "1");
}

// The texts of a node's children, in order.
Names TextsOf(const pugi::xml_node& node) {
  Names texts;
  // An element that holds only nested elements has no text of its own and adds an empty string, so
  // the result keeps one entry per child.
  for (const pugi::xml_node& c : node.children()) texts.push_back(c.text().get());
  return texts;
}

// Shows how node references are nested: each key in PNodeK becomes an S_Node_K element with its
// own Value, in the order of the vector. A straight beam leaves out the centre and radius
// altogether instead of writing zeros.
TEST_F(VzqRecordWriterTest, AStraightBeamWritesItsCurveFlagAndItsNodeReferences) {
  vzq::S_Beam_D beam;
  beam.Initialize();
  beam.PNodeK = {3, 4};
  EXPECT_EQ(Write(writer.MakeBeamPair(12, beam)),
            "\r\n"
            "<Pair>\r\n"
            "  <Key xsi:type=\"S_Beam_K\">\r\n"
            "    <Value>12</Value>\r\n"
            "  </Key>\r\n"
            "  <Value xsi:type=\"S_Beam_D\">\r\n"
            "    <Curve>0</Curve>\r\n"
            "    <PNodeK>\r\n"
            "      <S_Node_K>\r\n"
            "        <Value>3</Value>\r\n"
            "      </S_Node_K>\r\n"
            "      <S_Node_K>\r\n"
            "        <Value>4</Value>\r\n"
            "      </S_Node_K>\r\n"
            "    </PNodeK>\r\n"
            "  </Value>\r\n"
            "</Pair>\r\n");
}

TEST_F(VzqRecordWriterTest, OnlyACurvedBeamOrWallWritesItsCentreAndRadius) {
  // A straight member keeps whatever its record holds in the arc's fields to itself.
  struct {
    const char* what;
    BOOL curve;
    const char* curveText;
  } cases[] = {{"curved", 2, "1"}, {"curved, negative flag", -1, "1"}, {"straight", 0, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vzq::S_Beam_D beam;
    beam.PNodeK = {1, 2};
    beam.Curve = c.curve;
    // Filled in for the straight case too. Without real values there, the test could not tell a
    // field left out because of the flag from one left out because it is zero.
    beam.CenterPoint = {1.5, -2.0, 12345.678};
    beam.Radius = 6000.0;
    const pugi::xml_node b = Parse(writer.MakeBeamPair(1, beam), "S_Beam_K", "1").child("Value");
    EXPECT_STREQ(b.child_value("Curve"), c.curveText);
    if (c.curve != 0) {
      EXPECT_EQ(LeavesOf(b), (Leaves{{"Curve", "1"}, {"Radius", "6000"}}));
      // The arc's two parts land in different places. Radius is a leaf and follows Curve directly,
      // while CenterPoint is nested and comes after the node references.
      EXPECT_EQ(ChildNames(b), (Names{"Curve", "Radius", "PNodeK", "CenterPoint"}));
      EXPECT_EQ(ChildNames(b.child("CenterPoint")), Repeat("double", 3));
      EXPECT_EQ(TextsOf(b.child("CenterPoint")), (Names{"1.5", "-2", "12345.7"}));
    } else {
      EXPECT_EQ(ChildNames(b), (Names{"Curve", "PNodeK"}));
    }

    vzq::S_Wall_D wall;
    // The wall uses 5 for both curved cases, so a flag other than 1 is also reduced to 1 here; the
    // negative flag is tried on the beam only.
    wall.Curve = c.curve == 0 ? 0 : 5;
    wall.CenterPoint = beam.CenterPoint;
    wall.Radius = beam.Radius;
    const pugi::xml_node w = Parse(writer.MakeWallPair(1, wall), "S_Wall_K", "1").child("Value");
    EXPECT_STREQ(w.child_value("Curve"), c.curveText);
    if (c.curve != 0) {
      // For a wall the radius is inserted between Curve and bWallLL, and the centre goes to the
      // very end. The other eleven children keep their order, as the straight case below shows.
      EXPECT_EQ(ChildNames(w), (Names{"Ecx1", "Ecy1", "Ecz1", "Ecx2", "Ecy2", "Ecz2", "Curve", "Radius", "bWallLL",
                                      "Material", "Thickness", "PNodeK", "CenterPoint"}));
      EXPECT_EQ(ChildNames(w.child("CenterPoint")), Repeat("double", 3));
      EXPECT_EQ(TextsOf(w.child("CenterPoint")), (Names{"1.5", "-2", "12345.7"}));
      EXPECT_STREQ(w.child_value("Radius"), "6000");
    } else {
      EXPECT_EQ(ChildNames(w), (Names{"Ecx1", "Ecy1", "Ecz1", "Ecx2", "Ecy2", "Ecz2", "Curve", "bWallLL", "Material",
                                      "Thickness", "PNodeK"}));
    }
  }
}

TEST_F(VzqRecordWriterTest, AColumnPointsToItsMaterialSectionAndNodesAndWritesItsBraceFlagAsStored) {
  // The first case pairs a brace flag of 2 with two nodes, one of them above the signed range. The
  // second pairs flag 0 with no nodes at all, so the empty reference list is covered as well.
  for (const auto& [brace, nodes] : {std::pair<BOOL, std::vector<UINT>>{2, {7, 4000000000u}},
                                     std::pair<BOOL, std::vector<UINT>>{0, {}}}) {
    SCOPED_TRACE(brace);
    vzq::S_Column_D col;
    col.Initialize();
    col.PNodeK = nodes;
    // Section and material get different keys because both are written as references of the same
    // shape. The material comes first in the file, so a swap would show as 31 where 32 is
    // expected.
    col.Section = 31;
    col.Material = 32;
    col.BetaAngle = 90.0;
    // Six different values, so that exchanging two axes or the two ends changes the expected
    // texts.
    col.Ecx1 = 1, col.Ecy1 = 2, col.Ecz1 = 3, col.Ecx2 = 4, col.Ecy2 = 5, col.Ecz2 = 0.5;
    col.bBrace = brace;
    const pugi::xml_node value = Parse(writer.MakeColumnPair(30, col), "S_Column_K", "30").child("Value");
    EXPECT_STREQ(value.attribute("xsi:type").value(), "S_Column_D");
    EXPECT_EQ(ChildNames(value), (Names{"BetaAngle", "Ecx1", "Ecy1", "Ecz1", "Ecx2", "Ecy2", "Ecz2", "bBrace",
                                        "Material", "Section", "PNodeK"}));
    // The column has eleven children, and the last three are nested and yield empty texts. Cutting
    // the list to eight leaves just the plain values to compare.
    Names leafTexts = TextsOf(value);
    leafTexts.resize(8);
    EXPECT_EQ(leafTexts, (Names{"90", "1", "2", "3", "4", "5", "0.5", brace == 2 ? "2" : "0"}));
    EXPECT_EQ(ChildNames(value.child("Material")), (Names{"S_DesignMaterial_K"}));
    EXPECT_EQ(LeavesOf(value.child("Material").child("S_DesignMaterial_K")), (Leaves{{"Value", "32"}}));
    EXPECT_EQ(ChildNames(value.child("Section")), (Names{"S_Section_K"}));
    EXPECT_EQ(LeavesOf(value.child("Section").child("S_Section_K")), (Leaves{{"Value", "31"}}));
    const pugi::xml_node pnodes = value.child("PNodeK");
    // With no nodes the list must be empty, yet the PNodeK element itself is still required by the
    // check of the child names above.
    EXPECT_EQ(ChildNames(pnodes), Repeat("S_Node_K", nodes.size()));
    Names keys;
    for (const pugi::xml_node& ref : pnodes.children()) keys.push_back(ref.child_value("Value"));
    EXPECT_EQ(keys, nodes.empty() ? Names{} : (Names{"7", "-294967296"}));
  }
}

TEST_F(VzqRecordWriterTest, AWallPointsToItsMaterialThicknessAndNodesAndWritesItsFlagsAsOneOrZero) {
  vzq::S_Wall_D wall;
  wall.Initialize();
  // The keys are deliberately out of numeric order. The writer must keep them as given, neither
  // sorted nor regrouped.
  wall.PNodeK = {14, 13, 11, 12};
  wall.Thickness = 5;
  wall.Material = 6;
  // Written as 1, unlike the column's bBrace, which keeps its stored number. The zero case follows
  // further down.
  wall.bWallLL = 9;
  wall.Ecz1 = wall.Ecz2 = -150.0;
  const pugi::xml_node value = Parse(writer.MakeWallPair(40, wall), "S_Wall_K", "40").child("Value");
  EXPECT_STREQ(value.attribute("xsi:type").value(), "S_Wall_D");
  EXPECT_EQ(LeavesOf(value), (Leaves{{"Ecx1", "0"},
                                     {"Ecy1", "0"},
                                     {"Ecz1", "-150"},
                                     {"Ecx2", "0"},
                                     {"Ecy2", "0"},
                                     {"Ecz2", "-150"},
                                     {"Curve", "0"},
                                     {"bWallLL", "1"}}));
  EXPECT_EQ(LeavesOf(value.child("Material").child("S_DesignMaterial_K")), (Leaves{{"Value", "6"}}));
  // A wall refers to a thickness where a column refers to a section, and the tag inside the
  // reference names the matching key type.
  EXPECT_EQ(LeavesOf(value.child("Thickness").child("S_Thickness_K")), (Leaves{{"Value", "5"}}));
  EXPECT_EQ(ChildNames(value.child("PNodeK")), Repeat("S_Node_K", 4));
  Names keys;
  for (const pugi::xml_node& ref : value.child("PNodeK").children()) keys.push_back(ref.child_value("Value"));
  EXPECT_EQ(keys, (Names{"14", "13", "11", "12"}));
  wall.bWallLL = 0;
  EXPECT_STREQ(Parse(writer.MakeWallPair(40, wall), "S_Wall_K", "40").child("Value").child_value("bWallLL"), "0");

  const vzq::S_CurvInfo_D arc{1000.0, -0.5, 12345.678, 0.0, 1.5e-05};
  const pugi::xml_node info = Parse(writer.MakeCurvInfoPair(2, arc), "S_CurvInfo_K", "2").child("Value");
  EXPECT_STREQ(info.attribute("xsi:type").value(), "S_CurvInfo_D");
  EXPECT_EQ(LeavesOf(info), (Leaves{{"dCx", "1000"},
                                    {"dCy", "-0.5"},
                                    {"dRadius", "12345.7"},
                                    {"dAngleStart", "0"},
                                    {"dAngleEnd", "1.5e-05"}}));
  // Five children and five leaves together mean that the arc record has nothing nested.
  EXPECT_EQ(ChildNames(info).size(), 5u);
}

TEST_F(VzqRecordWriterTest, AColumnDesignWritesBothCoversItsBarsStirrupsAndForcesInTheFileOrder) {
  vzq::S_RcDesignColumn_D rec;
  rec.Initialize();
  // Both coverings are written under the same tag, once at the start and once after the seismic
  // intensity. A lookup by name finds only the first, so the test compares the whole ordered list.
  // Both are 40 here, so it fixes their places but not which field fills which.
  rec.Covering1 = 40.0;
  rec.Covering2 = 40.0;
  rec.SeismicGrade = 2;
  rec.SeismicIntensity = 3;
  rec.StirrupGrade = "SD400";
  rec.ReqCornerAs = 1234567.0;
  rec.ReqMinorStirrupAsOfEnd = 0.25;
  rec.CornerBar = {"D22", "SD500", 22.0, 4};
  // The order in the record is name, grade, diameter, spacing, number, while the file has number
  // before diameter and spacing. This bar must therefore read SD400, D10, 2, 10, 150.
  rec.MajorStirrupBarOfCenter = {"D10", "SD400", 10.0, 150.0, 2};
  rec.MinorStirrupBarOfEnd = {"D13", "SD300", 13.0, 100.0, 3};
  rec.ForceCent = {1, 2, 3, 4, 5, 6};
  // Kept as text for the comparison with the brace at the end, since later writes no longer touch
  // this copy.
  const std::string columnText = Write(writer.MakeRcDesignColumnPair(21, rec));
  const pugi::xml_node value = Parse(writer.MakeRcDesignColumnPair(21, rec), "S_Column_K", "21").child("Value");
  EXPECT_STREQ(value.attribute("xsi:type").value(), "S_RcDesignColumn_D");
  EXPECT_EQ(LeavesOf(value), (Leaves{{"Covering", "40"},
                                     {"SeismicGrade", "2"},
                                     {"SeismicIntensity", "3"},
                                     {"Covering", "40"},
                                     {"MainBarGrade", ""},
                                     {"StirrupGrade", "SD400"},
                                     {"ReqCornerAs", "1.23457e+06"},
                                     {"ReqMajorAxisAs", "0"},
                                     {"ReqMinorAxisAs", "0"},
                                     {"ReqMajorStirrupAsOfCenter", "0"},
                                     {"ReqMinorStirrupAsOfCenter", "0"},
                                     {"ReqMajorStirrupAsOfEnd", "0"},
                                     {"ReqMinorStirrupAsOfEnd", "0.25"}}));
  Names nested = ChildNames(value);
  // Thirteen leaves come first, counting Covering twice; the bars and then the force blocks
  // follow.
  nested.erase(nested.begin(), nested.begin() + 13);
  EXPECT_EQ(nested, (Names{"CornerBar", "MidMajorAxisBar", "MidMinorAxisBar", "StirrupBarOfCircle",
                                       "MajorStirrupBarOfCenter", "MinorStirrupBarOfCenter", "MajorStirrupBarOfEnd",
                                       "MinorStirrupBarOfEnd", "ForceUp", "ForceCent", "ForceDown"}));
  EXPECT_EQ(LeavesOf(value.child("CornerBar")),
            (Leaves{{"RebarName", "D22"}, {"Grade", "SD500"}, {"Dia", "22"}, {"Number", "4"}}));
  // A bar that was never filled is still written, with empty names and zeros.
  EXPECT_EQ(LeavesOf(value.child("MidMinorAxisBar")),
            (Leaves{{"RebarName", ""}, {"Grade", ""}, {"Dia", "0"}, {"Number", "0"}}));
  // Stirrup bars come in two tag orders. The circular and centre bars start with the grade, the
  // end bars with the name, and the last three tags are the same for both. Sharing one order
  // between them would change the file.
  const Names gradeFirst = {"Grade", "RebarName", "Number", "Dia", "Space"};
  const Names nameFirst = {"RebarName", "Grade", "Number", "Dia", "Space"};
  for (const char* name : {"StirrupBarOfCircle", "MajorStirrupBarOfCenter", "MinorStirrupBarOfCenter"})
    EXPECT_EQ(ChildNames(value.child(name)), gradeFirst) << name;
  for (const char* name : {"MajorStirrupBarOfEnd", "MinorStirrupBarOfEnd"})
    EXPECT_EQ(ChildNames(value.child(name)), nameFirst) << name;
  EXPECT_EQ(TextsOf(value.child("MajorStirrupBarOfCenter")), (Names{"SD400", "D10", "2", "10", "150"}));
  EXPECT_EQ(TextsOf(value.child("MinorStirrupBarOfEnd")), (Names{"D13", "SD300", "3", "13", "100"}));
  // A force block of N 1, Vx 2, Vy 3, Mx 4, My 5, T 6.
  EXPECT_EQ(LeavesOf(value.child("ForceCent")),
            (Leaves{{"N", "1"}, {"Mx", "4"}, {"My", "5"}, {"Vx", "2"}, {"Vy", "3"}, {"T", "6"}}));
  EXPECT_EQ(TextsOf(value.child("ForceDown")), Repeat("0", 6));

  // The brace writes the same content under its own two type names.
  std::string braceText = Write(writer.MakeRcDesignBracePair(21, rec));
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"S_Brace_K", "S_Column_K"},
                                 std::pair<std::string, std::string>{"S_RcDesignBrace_D", "S_RcDesignColumn_D"}}) {
    // Just the first match of each name is replaced. If the brace's type name were written a
    // second time, it would stay behind and make the final comparison fail.
    const size_t at = braceText.find(from);
    // A fatal check is needed here, because replace throws when it is given npos as the position.
    ASSERT_NE(at, std::string::npos) << from;
    braceText.replace(at, from.size(), to);
  }
  EXPECT_EQ(braceText, columnText);
  // The third argument switches the column maker to the brace's type names, so both calls must
  // give identical bytes.
  EXPECT_EQ(Write(writer.MakeRcDesignColumnPair(21, rec, TRUE)), Write(writer.MakeRcDesignBracePair(21, rec)));
}

TEST_F(VzqRecordWriterTest, AWallDesignWritesNineLeavesHorizontalBeforeVertical) {
  vzq::S_RcDesignWall_D rec;
  rec.Initialize();
  rec.Dw = 200.0;
  // The two directions get different grades and different areas, so the test notices if vertical
  // is written before horizontal or if the values are swapped under the right names.
  rec.VBarGrade = "SD400";
  rec.HBarGrade = "SD500";
  rec.ReqAsVertical = 1.5;
  rec.ReqAsHorizontal = 2.5;
  rec.NFcA = 0.1;
  const pugi::xml_node value = Parse(writer.MakeRcDesignWallPair(40, rec), "S_Wall_K", "40").child("Value");
  EXPECT_STREQ(value.attribute("xsi:type").value(), "S_RcDesignWall_D");
  EXPECT_EQ(LeavesOf(value), (Leaves{{"Dw", "200"},
                                     {"De", "0"},
                                     {"SeismicGrade", "0"},
                                     {"SeismicIntensity", "0"},
                                     {"NFcA", "0.1"},
                                     {"HBarGrade", "SD500"},
                                     {"VBarGrade", "SD400"},
                                     {"ReqAsHorizontal", "2.5"},
                                     {"ReqAsVertical", "1.5"}}));
  EXPECT_EQ(ChildNames(value).size(), 9u);
}

TEST_F(VzqRecordWriterTest, LoadCasesAndColumnLoadsNameTheirMembersAndCasesByPlainLeaves) {
  vzq::S_ColumnLoad_D load{4000000000u, 3, 100.0, 1.5, -2.0, 0.25, 12345.678};
  // The stage number is the third field of the record but the first leaf in the file. The values
  // 8, 1 and 2 differ so that this move can be checked.
  vzq::S_CSColumnLoad_D stage{8, 1, 2, 100.0, 1.5, -2.0, 0.25, 0.0};
  vzq::S_LoadCase_D loadCase{"Settlement", 6, 11};
  struct {
    const char* what;
    std::unique_ptr<CXmlElements> pair;
    const char* keyType;
    const char* valueType;
    Leaves leaves;
  } cases[] = {
      {"column load",
       writer.MakeColumnLoadPair(5, load),
       "S_ColumnLoad_K",
       "S_ColumnLoad_D",
       {{"ColumnKey", "-294967296"},
        {"LoadKey", "3"},
        {"N", "100"},
        {"My", "1.5"},
        {"Mz", "-2"},
        {"Qy", "0.25"},
        {"Qz", "12345.7"}}},
      {"construction-stage column load",
       writer.MakeCSColumnLoadPair(5, stage),
       "S_CSColumnLoad_K",
       "S_CSColumnLoad_D",
       {{"nStageNo", "2"},
        {"ColumnKey", "8"},
        {"LoadKey", "1"},
        {"N", "100"},
        {"My", "1.5"},
        {"Mz", "-2"},
        {"Qy", "0.25"},
        {"Qz", "0"}}},
      {"load case",
       writer.MakeLoadCasePair(5, loadCase),
       "S_LoadCase_K",
       "S_LoadCase_D",
       {{"Name", "Settlement"}, {"LoadCaseType", "6"}, {"LoadType", "11"}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    const pugi::xml_node value = Parse(c.pair, c.keyType, "5").child("Value");
    EXPECT_STREQ(value.attribute("xsi:type").value(), c.valueType);
    EXPECT_EQ(LeavesOf(value), c.leaves);
    EXPECT_EQ(ChildNames(value).size(), c.leaves.size());  // nothing nested
  }
}

TEST_F(VzqRecordWriterTest, AWallLoadWritesOneForcesAPointThatHasBothValuesThenAnEmptyForceList) {
  // The number of written points is the smaller of the two list lengths. Three ratios with one
  // force give one point, and so does one ratio with two forces; an empty force list gives none.
  struct {
    const char* what;
    std::vector<double> ratios;
    std::vector<double> forces;
    std::vector<Leaves> written;
  } cases[] = {
      {"three points",
       {0.0, 0.5, 1.0},
       {-21.25, -25.0, -28.75},
       {{{"DistanceRatio", "0"}, {"Force", "-21.25"}},
        {{"DistanceRatio", "0.5"}, {"Force", "-25"}},
        {{"DistanceRatio", "1"}, {"Force", "-28.75"}}}},
      {"no forces", {0.0, 1.0}, {}, {}},
      {"more places than forces", {0.0, 1.0, 2.0}, {-40.0}, {{{"DistanceRatio", "0"}, {"Force", "-40"}}}},
      // Fewer places than forces: the points without a place are left out, the rest is written.
      {"fewer places than forces", {0.0}, {-40.0, -160.0}, {{{"DistanceRatio", "0"}, {"Force", "-40"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vzq::S_WallLoad_D load;
    load.Initialize();
    load.WallKey = 40;
    load.LoadKey = 2;
    load.Qy = 1.5;
    load.DistanceRatio = c.ratios;
    load.Force = c.forces;
    load.X2 = 4000.0;
    load.OrgMemberKey = 41;
    vzq::S_CSWallLoad_D stage;
    // Set before Initialize on purpose: the reset of a stage record keeps the stage number, and
    // the expected leaves below still want 3.
    stage.nStageNo = 3;
    stage.Initialize();
    stage.WallKey = load.WallKey;
    stage.LoadKey = load.LoadKey;
    stage.Qy = load.Qy;
    stage.DistanceRatio = c.ratios;
    stage.Force = c.forces;
    stage.X2 = load.X2;
    stage.OrgMemberKey = load.OrgMemberKey;
    const Leaves leaves = {{"WallKey", "40"}, {"LoadKey", "2"}, {"Qy", "1.5"}, {"Qz", "0"}, {"OrgMemberKey", "41"},
                           {"X1", "0"},       {"Y1", "0"},      {"X2", "4000"}, {"Y2", "0"}};
    Leaves stageLeaves = leaves;
    // The stage variant differs from the plain load by this one leaf at the front, so the
    // remaining nine expectations are shared.
    stageLeaves.insert(stageLeaves.begin(), {"nStageNo", "3"});
    struct {
      std::unique_ptr<CXmlElements> pair;
      const char* keyType;
      const char* valueType;
      const Leaves* expected;
    } kinds[] = {{writer.MakeWallLoadPair(7, load), "S_WallLoad_K", "S_WallLoad_D", &leaves},
                 {writer.MakeCSWallLoadPair(7, stage), "S_CSWallLoad_K", "S_CSWallLoad_D", &stageLeaves}};
    for (auto& [pair, keyType, valueType, expected] : kinds) {
      SCOPED_TRACE(valueType);
      const pugi::xml_node value = Parse(pair, keyType, "7").child("Value");
      EXPECT_STREQ(value.attribute("xsi:type").value(), valueType);
      // ForceList is always empty and so passes for a leaf in LeavesOf, which explains the extra
      // one. It is filtered out by name before the texts are compared.
      EXPECT_EQ(LeavesOf(value).size(), expected->size() + 1);  // and the empty "ForceList"
      Leaves named = LeavesOf(value);
      std::erase_if(named, [](const auto& leaf) { return leaf.first == "ForceList"; });
      EXPECT_EQ(named, *expected);
      Names nested = ChildNames(value);
      // Past the named leaves there must be one Forces element per written point, directly inside
      // the value, and then ForceList. The points are not placed in the list.
      nested.erase(nested.begin(), nested.begin() + static_cast<std::ptrdiff_t>(expected->size()));
      Names expectedNested = Repeat("Forces", c.written.size());
      expectedNested.push_back("ForceList");
      EXPECT_EQ(nested, expectedNested);
      std::vector<Leaves> written;
      for (const pugi::xml_node& f : value.children("Forces")) written.push_back(LeavesOf(f));
      EXPECT_EQ(written, c.written);
      EXPECT_FALSE(value.child("ForceList").first_child());
    }
  }
}

TEST_F(VzqRecordWriterTest, ALoadGroupHoldsItsRatesInsideItsRateList) {
  // Tries both an empty and a filled rate list; with no rates the LoadRateList element must still
  // be there.
  for (size_t count : {size_t{0}, size_t{3}}) {
    SCOPED_TRACE(count);
    vzq::S_LoadGroup_D group;
    group.Initialize();
    group.Name = "1.2D+1.6L";
    group.CombinationType = 4;
    const vzq::F_LoadGroupRate items[] = {{0, 1, 1.2}, {0, 2, 1.6}, {5, 4000000000u, 0.5}};
    group.LoadRateList.assign(items, items + count);
    const pugi::xml_node value = Parse(writer.MakeLoadGroupPair(3, group), "S_LoadGroup_K", "3").child("Value");
    EXPECT_STREQ(value.attribute("xsi:type").value(), "S_LoadGroup_D");
    EXPECT_EQ(ChildNames(value), (Names{"Name", "GroupType", "CombinationType", "LoadRateList"}));
    EXPECT_EQ(TextsOf(value).front(), "1.2D+1.6L");
    // The test never assigns the group type, so this 1 comes from Initialize.
    EXPECT_STREQ(value.child_value("GroupType"), "1");
    EXPECT_STREQ(value.child_value("CombinationType"), "4");
    const pugi::xml_node list = value.child("LoadRateList");
    // Unlike the forces of a wall load, the rates are inside their list element and not beside it.
    EXPECT_EQ(ChildNames(list), Repeat("LoadGroupRate", count));
    std::vector<Leaves> rates;
    for (const pugi::xml_node& rate : list.children()) rates.push_back(LeavesOf(rate));
    const std::vector<Leaves> all = {{{"Type", "0"}, {"LoadKey", "1"}, {"Rate", "1.2"}},
                                     {{"Type", "0"}, {"LoadKey", "2"}, {"Rate", "1.6"}},
                                     {{"Type", "5"}, {"LoadKey", "-294967296"}, {"Rate", "0.5"}}};
    EXPECT_EQ(rates, std::vector<Leaves>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count)));
  }
}

// Checks Initialize on its own, without the writer. A record that is reused must not carry keys,
// points or rates over from its previous contents.
TEST(VzqRecordResetTest, ResetsEmptyTheRecordsButKeepTheStageAndTheGroupType) {
  vzq::S_CSColumnLoad_D column{8, 1, 2, 100.0, 1.5, -2.0, 0.25, 3.0};
  column.Initialize();
  // The stage number was given as 2 and survives, while the keys and forces around it go back to
  // zero.
  EXPECT_EQ(column.nStageNo, 2);
  EXPECT_EQ(column.ColumnKey, 0u);
  EXPECT_EQ(column.Qz, 0.0);
  vzq::S_CSWallLoad_D wall;
  wall.nStageNo = 4;
  wall.Force = {1.0};
  wall.DistanceRatio = {0.0};
  wall.OrgMemberKey = 9;
  wall.Initialize();
  EXPECT_EQ(wall.nStageNo, 4);
  // The force and ratio lists have to be emptied together, because the writer pairs them by
  // position.
  EXPECT_TRUE(wall.Force.empty());
  EXPECT_TRUE(wall.DistanceRatio.empty());
  EXPECT_EQ(wall.OrgMemberKey, 0u);
  vzq::S_LoadGroup_D group{"x", 2, 3, {{0, 1, 1.0}}};
  group.Initialize();
  // The group type ends at 1 after the reset, whereas the combination type goes to 0.
  EXPECT_EQ(group.GroupType, 1);
  EXPECT_EQ(group.CombinationType, 0);
  EXPECT_TRUE(group.Name.empty());
  EXPECT_TRUE(group.LoadRateList.empty());
  vzq::S_Wall_D member;
  member.PNodeK = {1, 2, 3, 4};
  member.bWallLL = 1;
  member.Radius = 5.0;
  member.Initialize();
  // The node list is emptied and not filled with zeros; zeros would be written as four references
  // to key 0.
  EXPECT_TRUE(member.PNodeK.empty());
  EXPECT_EQ(member.bWallLL, 0);
  EXPECT_EQ(member.Radius, 0.0);
}

}  // namespace
