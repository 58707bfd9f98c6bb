// The record writers of the neutral file: each kind's elements, their forms, their order and
// their texts, read back from the written bytes.
#include <gtest/gtest.h>

#include <functional>
#include <pugixml.hpp>
#include <sstream>

#include "platform/base/filebase.h"
#include "platform/db/classstor.h"
#include "platform/db/dbdoc.h"
#include "src/neutral/hqvstructtoelement.h"

namespace {

using Names = std::vector<std::string>;

// Writes single records with the writer and checks either the exact bytes or the tree parsed from
// them. All the tests but the story one work without a document. The parsed tree is shared, so a
// new Parse ends the life of the nodes returned before.
class HqvRecordWriterTest : public ::testing::Test {
 protected:
  // Returns the raw text, for the tests that compare layout or bytes. The sink gets a stream local
  // to this call and is detached again before the stream goes.
  std::string Write(const std::unique_ptr<CXmlElements>& pPair) {
    std::ostringstream os;
    sink.SetFile(&os);
    EXPECT_NE(pPair->WriteElements(), 0);
    sink.SetFile(nullptr);
    return os.str();
  }
  // The written "Pair", parsed back.
  pugi::xml_node Parse(const std::unique_ptr<CXmlElements>& pPair) {
    text = Write(pPair);
    EXPECT_TRUE(xml.load_string(text.c_str()));
    return xml.child("Pair");
  }
  static Names ChildNames(const pugi::xml_node& node) {
    Names names;
    for (const pugi::xml_node& c : node.children()) names.push_back(c.name());
    return names;
  }
  // Takes only the text standing directly in each child. An element that holds further elements,
  // such as a filled key list, therefore gives an empty text.
  static Names ChildTexts(const pugi::xml_node& node) {
    Names texts;
    for (const pugi::xml_node& c : node.children()) texts.push_back(c.text().get());
    return texts;
  }

  CFileBase sink;
  CHQV_StructToElement writer{&sink};
  std::string text;
  pugi::xml_document xml;
};

// The one test that pins the whole layout: the line break ahead of the pair, the CR LF line ends,
// the indent of two spaces and the type attributes.
TEST_F(HqvRecordWriterTest, ANodeWritesItsCoordinatesWithSixSignificantDigits) {
  // Three forms of number: 12345.678 is rounded to six digits as 12345.7, 0.5 stays short, and
  // 1234567 needs the exponent form 1.23457e+06.
  const S_Node_D node{12345.678, 0.5, 1234567.0};
  EXPECT_EQ(Write(writer.NodeToElement(17, node)),
            "\r\n"
            "<Pair>\r\n"
            "  <Key xsi:type=\"S_Node_K\">\r\n"
            "    <Value>17</Value>\r\n"
            "  </Key>\r\n"
            "  <Value xsi:type=\"S_Node_D\">\r\n"
            "    <X>12345.7</X>\r\n"
            "    <Y>0.5</Y>\r\n"
            "    <Z>1.23457e+06</Z>\r\n"
            "  </Value>\r\n"
            "</Pair>\r\n");
}

// Any number but 0 counts as curved; the 3 is there to show that it becomes "true" and is not
// copied as a digit. The ratios are written as given, whether or not the element is curved, and an
// empty list still leaves its element.
TEST_F(HqvRecordWriterTest, AnElementWritesItsFlagAsTrueOrFalseAndBothListsAlways) {
  struct {
    int nCurved;
    std::vector<double> ratios;
    const char* curved;
    Names ratioTexts;
  } cases[] = {
      {0, {0.25, 0.75}, "false", {"0.25", "0.75"}},
      {3, {0.0, 0.0}, "true", {"0", "0"}},
      {1, {}, "true", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.curved);
    S_Element_D rec;
    rec.NodeKeyList = {4, 9};
    rec.CurveRatioList = c.ratios;
    rec.IsCurved = c.nCurved;
    const pugi::xml_node value = Parse(writer.ElementToElement(2, rec)).child("Value");
    // The flag is written first, although the test fills the record in another order.
    EXPECT_EQ(ChildNames(value), (Names{"IsCurved", "NodeKeyList", "CurveRatioList"}));
    EXPECT_STREQ(value.child_value("IsCurved"), c.curved);
    EXPECT_EQ(ChildTexts(value.child("NodeKeyList")), (Names{"4", "9"}));
    // The items are named after their type: whole numbers for keys here, "double" for the ratios
    // below.
    EXPECT_EQ(ChildNames(value.child("NodeKeyList")), (Names{"unsignedInt", "unsignedInt"}));
    EXPECT_EQ(ChildTexts(value.child("CurveRatioList")), c.ratioTexts);
    for (const pugi::xml_node& item : value.child("CurveRatioList").children()) EXPECT_STREQ(item.name(), "double");
  }
}

// Kinds whose written order is not their declared order, and every group kind: the key and
// value types and the elements of "Value" as the file has them (leaves first, then nested).
TEST_F(HqvRecordWriterTest, EachKindWritesItsElementsInTheFilesOrder) {
  S_Pedestal_D pedestal;
  // Three different keys, so that the expected texts "3", "4", "5" prove which field went into
  // which element. Names alone would not show two swapped keys.
  pedestal.MatlKey = 3;
  pedestal.ElementKey = 4;
  pedestal.SectKey = 5;
  S_Story_D story;
  // The file puts the start level before the height, so 6000 is expected ahead of 3000.
  story.Height = 3000;
  story.StartLevel = 6000;
  S_Slab_D slab;
  slab.OpeningKeyList = {8};
  S_BeamGroup_D beamGroup;
  beamGroup.Type = 2;
  beamGroup.Name = "G1";
  S_WallSubGroup_D wallSub;
  // The text "7" in second place proves that the group's key is written there, between the name
  // and the list.
  wallSub.GroupK = 7;
  wallSub.WallList = {1, 2};

  struct {
    const char* what;
    // A function and not a finished pair: the record is written only when the loop reaches the
    // row. The lambdas refer to the records above, which must outlive the loop.
    std::function<std::unique_ptr<CXmlElements>()> write;
    const char* keyType;
    const char* valueType;
    Names elements;
    Names texts;  // the texts of the first elements, where they tell the fields apart
  } cases[] = {
      {"pedestal", [&] { return writer.PedestalToElement(1, pedestal); }, "S_Pedestal_K", "S_Pedestal_D",
       {"MatlKey", "ElementKey", "SectKey", "BetaAngle", "OffsetStt", "OffsetEnd"}, {"3", "4", "5"}},
      {"line footing", [&] { return writer.LineFootToElement(1, {}); }, "S_LineFoot_K", "S_LineFoot_D",
       {"MatlKey", "ElementKeyList", "Thickness", "Ly", "DLy"}, {}},
      {"mat foundation", [&] { return writer.MatFootToElement(1, {}); }, "S_MatFoot_K", "S_MatFoot_D",
       {"MatlKey", "Thickness", "ElementKeyList", "TCElemKeyList"}, {}},
      {"pile footing", [&] { return writer.PileFootToElement(1, {}); }, "S_PileFoot_K", "S_PileFoot_D",
       {"MatlKey", "ElementKeyList", "Thickness", "Lx", "Ly", "BetaAngle", "OffsetStt", "OffsetEnd", "PileDia",
        "PileLength", "PileCount", "PileSpace", "PileMatlKey"},
       {}},
      {"isolated footing", [&] { return writer.IsoFootToElement(1, {}); }, "S_IsoFoot_K", "S_IsoFoot_D",
       {"ElementKeyList", "MatlKey", "Lx", "Ly", "Thickness", "BetaAngle", "OffsetX", "OffsetY"}, {}},
      {"story", [&] { return writer.StoryToElement(1, story); }, "S_Story_K", "S_Story_D",
       {"Name", "StartLevel", "Height", "IsTransfer"}, {"", "6000", "3000"}},
      {"slab", [&] { return writer.SlabToElement(1, slab); }, "S_Slab_K", "S_Slab_D",
       {"Type", "MatlKey", "ElementKey", "Thickness", "Ecc", "OpeningKeyList"}, {}},
      {"wall", [&] { return writer.WallToElement(1, {}); }, "S_Wall_K", "S_Wall_D",
       {"Type", "ElementKeyList", "OpeningKeyList", "MatlKey", "Thickness", "OffsetStt", "OffsetEnd", "AddLengthTop",
        "AddLengthBot"},
       {}},
      {"stair", [&] { return writer.StairToElement(1, {}); }, "S_Stair_K", "S_Stair_D",
       {"ElemKey", "Count", "LeftLandingKey", "RightLandingKey", "StairThickness", "LeftThickness", "RightThickness"},
       {}},
      {"slab opening", [&] { return writer.SlabOpenToElement(1, {}); }, "S_SlabOpen_K", "S_SlabOpen_D",
       {"Type", "NodeKeyList"}, {}},
      {"beam group", [&] { return writer.BeamGroupToElement(1, beamGroup); }, "S_Group_K", "S_BeamGroup_D",
       {"Name", "Type"}, {"G1", "2"}},
      {"column group", [&] { return writer.ColumnGroupToElement(1, {}); }, "S_Group_K", "S_ColumnGroup_D",
       {"Name", "Type"}, {}},
      {"brace group", [&] { return writer.BraceGroupToElement(1, {}); }, "S_Group_K", "S_BraceGroup_D",
       {"Name", "Type"}, {}},
      {"slab group", [&] { return writer.SlabGroupToElement(1, {}); }, "S_Group_K", "S_SlabGroup_D",
       {"Name", "Type"}, {}},
      {"wall group", [&] { return writer.WallGroupToElement(1, {}); }, "S_Group_K", "S_WallGroup_D",
       {"Name", "Type"}, {}},
      {"stair group", [&] { return writer.StairGroupToElement(1, {}); }, "S_Group_K", "S_StairGroup_D",
       {"Name", "StairList"}, {}},
      {"isolated footing group", [&] { return writer.IsoFootGroupToElement(1, {}); }, "S_Group_K",
       "S_IsoFootGroup_D", {"Name", "IsoFootList"}, {}},
      {"line footing group", [&] { return writer.LineFootGroupToElement(1, {}); }, "S_Group_K",
       "S_LineFootGroup_D", {"Name", "LineFootList"}, {}},
      {"pile footing group", [&] { return writer.PileFootGroupToElement(1, {}); }, "S_Group_K",
       "S_PileFootGroup_D", {"Name", "PileFootList"}, {}},
      {"beam sub-group", [&] { return writer.BeamSubGroupToElement(1, {}); }, "S_SubGroup_K", "S_BeamSubGroup_D",
       {"Name", "GroupK", "BeamList"}, {}},
      {"column sub-group", [&] { return writer.ColumnSubGroupToElement(1, {}); }, "S_SubGroup_K",
       "S_ColumnSubGroup_D", {"Name", "GroupK", "ColumnList"}, {}},
      {"brace sub-group", [&] { return writer.BraceSubGroupToElement(1, {}); }, "S_SubGroup_K",
       "S_BraceSubGroup_D", {"Name", "GroupK", "BraceList"}, {}},
      {"slab sub-group", [&] { return writer.SlabSubGroupToElement(1, {}); }, "S_SubGroup_K", "S_SlabSubGroup_D",
       {"Name", "GroupK", "SlabList"}, {}},
      {"wall sub-group", [&] { return writer.WallSubGroupToElement(1, wallSub); }, "S_SubGroup_K",
       "S_WallSubGroup_D", {"Name", "GroupK", "WallList"}, {"", "7"}},
  };
  // The rows also pin the type names. All groups share the key type S_Group_K and all sub-groups
  // S_SubGroup_K, while each kind has a value type of its own.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const pugi::xml_node pair = Parse(c.write());
    EXPECT_STREQ(pair.child("Key").attribute("xsi:type").value(), c.keyType);
    const pugi::xml_node value = pair.child("Value");
    EXPECT_STREQ(value.attribute("xsi:type").value(), c.valueType);
    EXPECT_EQ(ChildNames(value), c.elements);
    Names texts = ChildTexts(value);
    // Cuts the texts to the number the row gives, so only the first elements are compared. A row
    // without texts checks the names alone.
    texts.resize(c.texts.size());
    EXPECT_EQ(texts, c.texts);
  }
  // A list holds its keys in the array's order.
  EXPECT_EQ(ChildTexts(Parse(writer.WallSubGroupToElement(1, wallSub)).child("Value").child("WallList")),
            (Names{"1", "2"}));
}

// Writes the same data as a column and as a brace and compares the bytes once the type names have
// been made equal. A change to the output of one must therefore be made to the other as well.
TEST_F(HqvRecordWriterTest, ColumnAndBraceDifferOnlyInTheirTypeNames) {
  S_Column_D column;
  column.ElementKeyList = {11, 12};
  column.SectKey = 3;
  column.MatlKey = 4;
  column.BetaAngle = 90;
  column.AddLengthTop = 0.5;
  S_Brace_D brace;
  // A brace is a column by inheritance, and the cast assigns just that base part, so both records
  // hold the same values.
  static_cast<S_Column_D&>(brace) = column;
  const std::string col = Write(writer.ColumnToElement(9, column));
  std::string br = Write(writer.BraceToElement(9, brace));
  // Checked before the replacement, which would otherwise hide a brace written under the column's
  // names.
  EXPECT_NE(br.find("<Key xsi:type=\"S_Brace_K\">"), std::string::npos);
  EXPECT_NE(br.find("<Value xsi:type=\"S_Brace_D\">"), std::string::npos);
  // Replaces the 8 characters of the old name each time. It comes to an end because the new name
  // does not contain the one searched for.
  for (size_t p; (p = br.find("S_Brace_")) != std::string::npos;) br.replace(p, 8, "S_Column_");
  EXPECT_EQ(br, col);
  EXPECT_EQ(ChildNames(Parse(writer.BraceToElement(9, brace)).child("Value")),
            (Names{"ElementKeyList", "SectKey", "MatlKey", "BetaAngle", "OffsetStt", "OffsetEnd", "AddLengthTop",
                   "AddLengthBot"}));
}

// An empty key list must keep its place as an element without children, so that the elements after
// it stay in order.
TEST_F(HqvRecordWriterTest, ABeamWithoutElementsWritesAnEmptyListAndItsTenOtherElements) {
  S_Beam_D beam;
  beam.Type = 2;
  // Small enough for the exponent form: the file shows "1e-05".
  beam.EccEnd = 1e-5;
  const pugi::xml_node value = Parse(writer.BeamToElement(5, beam)).child("Value");
  EXPECT_EQ(ChildNames(value), (Names{"Type", "ElementKeyList", "SectKey", "MatlKey", "BetaAngle", "OffsetStt",
                                      "OffsetEnd", "EccStt", "EccEnd", "AddLengthStt", "AddLengthEnd"}));
  // The second text is empty because the list has no items; the fields left alone are written as
  // "0", not left out.
  EXPECT_EQ(ChildTexts(value), (Names{"2", "", "0", "0", "0", "0", "0", "0", "1e-05", "0", "0"}));
  EXPECT_TRUE(value.child("ElementKeyList").first_child().empty());
}

TEST_F(HqvRecordWriterTest, PileCountsDropTheirFractionAndTheBuildingInformationIsKeyedOne) {
  // The record holds the count as a floating-point number. The file gets a whole one, cut towards
  // zero and not rounded: 3.9 gives 3 and -2.7 gives -2.
  for (const auto& [dCount, szText] : {std::pair{4.0, "4"}, {3.9, "3"}, {-2.7, "-2"}}) {
    S_PileFoot_D pile;
    pile.PileCount = dCount;
    EXPECT_STREQ(Parse(writer.PileFootToElement(1, pile)).child("Value").child_value("PileCount"), szText);
  }

  S_BuildingInfo_D info;
  info.TotalFloorArea = 1234567.0;
  // This writer takes no key from the caller; the key in the file is expected to be 1.
  const pugi::xml_node pair = Parse(writer.BuildingInfoToElement(info));
  EXPECT_STREQ(pair.child("Key").attribute("xsi:type").value(), "S_BuildingInfo_K");
  EXPECT_STREQ(pair.child("Key").child_value("Value"), "1");
  const pugi::xml_node value = pair.child("Value");
  EXPECT_STREQ(value.attribute("xsi:type").value(), "S_BuildingInfo_D");
  EXPECT_EQ(ChildNames(value),
            (Names{"ProjectName", "Location1", "Location2", "Location3", "Use1", "Use2", "TotalFloorArea",
                   "StructureType1", "StructureType2", "Environment", "SoilType", "BearingCapacity", "AverageLevel",
                   "WaterLevel", "GroundLevel"}));
  // Texts that were not set are written empty and numbers that were not set as "0", so all the
  // elements are present in any case.
  EXPECT_EQ(ChildTexts(value),
            (Names{"", "", "", "", "", "", "1.23457e+06", "", "", "", "", "0", "0", "0", "0"}));
}

// The material record holds more than the file takes. The numbers and the rebar name are filled in
// here to prove that they do not appear.
TEST_F(HqvRecordWriterTest, AMaterialWritesExactlyItsSixTexts) {
  S_Material_D matl;
  matl.Initialize();
  matl.Type = "CONC";
  matl.Name = "C24";
  matl.Data1.CodeName = "KDS";
  matl.Data1.CodeMatlName = "C24";
  matl.Data1.Value.fill(2.5);
  matl.MainRebarMatlName = "x";
  const pugi::xml_node pair = Parse(writer.MaterialToElement(6, matl));
  EXPECT_STREQ(pair.child("Key").attribute("xsi:type").value(), "S_Material_K");
  const pugi::xml_node value = pair.child("Value");
  EXPECT_EQ(ChildNames(value), (Names{"Type", "Name", "CodeName1", "CodeMatlName1", "CodeName2", "CodeMatlName2"}));
  // The last two texts belong to the second data block, which was left empty; they are written all
  // the same.
  EXPECT_EQ(ChildTexts(value), (Names{"CONC", "C24", "KDS", "C24", "", ""}));
}

// The caller passes the database key, but the file gets the story's place in the order. This test
// needs a real document with stories for that lookup.
TEST_F(HqvRecordWriterTest, AStoryIsKeyedByItsPlaceInTheStoryOrder) {
  CDBDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  CClassStor* pStor = doc.GetMDBCtrl()->GetDB()->GetClassStor();
  std::vector<UINT> keys;
  pStor->GetKeyList(keys);
  // Adds stories until there are three, however many the new document already has. The key list is
  // read again after each add, since the loop's end depends on it.
  while (keys.size() < 3) {
    T_STOR_D r;
    r.strName = "S" + std::to_string(keys.size());
    r.dHeight = 3000;
    ASSERT_TRUE(pStor->TR_Add(pStor->GetNewKey(), r));
    pStor->GetKeyList(keys);
  }
  const UINT nThird = keys[2];
  // Makes sure that key and place differ for the chosen story. If they were equal, the check below
  // could not tell which of the two was written.
  ASSERT_NE(pStor->GetSeq(nThird), static_cast<int>(nThird));

  // A writer made after the document exists; the fixture's own was built before it.
  CHQV_StructToElement modelWriter(&sink);
  S_Story_D story;
  story.Name = "2F";
  story.StartLevel = 3000;
  story.Height = 3500;
  story.IsTransfer = 2;
  const pugi::xml_node pair = Parse(modelWriter.StoryToElement(nThird, story));
  // The key in the file is the place that the story table itself reports.
  EXPECT_EQ(pair.child("Key").child("Value").text().as_int(), pStor->GetSeq(nThird));
  EXPECT_EQ(ChildTexts(pair.child("Value")), (Names{"2F", "3000", "3500", "2"}));
}

// Checks the largest record in full: the plain fields, then the two offsets, both ends, the
// overall stiffness and the design values.
TEST_F(HqvRecordWriterTest, ASectionWritesItsFieldsEndsStiffnessAndDesignInTheFilesOrder) {
  S_Section_D sect;
  sect.Initialize();
  // Written as "1", since this field goes out as 0 or 1. The flag BuiltUpFlag below has the same 5
  // and must keep it, which shows that the two are written differently.
  sect.Symmetric = 5;
  sect.ConsiderShearDeform = 0;
  sect.BuiltUpFlag = 5;
  sect.UserDefOffsetY = {1.5, -2.5};
  sect.SectI.Size[0] = 600;
  sect.SectI.Size[1] = 400;
  // The copy is made before dy4 is set on the first end, so the 7 must appear in SectI and a 0 in
  // SectJ. Moving this line down would make the two ends alike.
  sect.SectJ = sect.SectI;
  sect.SectI.Stiffness.dy4 = 7;
  // Index 13 is the last of the 14 design values and comes out under the name "Beta".
  sect.Design[13] = 0.25;
  const pugi::xml_node value = Parse(writer.SectionToElement(3, sect)).child("Value");
  EXPECT_STREQ(value.attribute("xsi:type").value(), "S_Section_D");

  const Names names = ChildNames(value);
  // 21 plain fields and 6 nested ones. It is an ASSERT because the slices below would run past the
  // end of a shorter list.
  ASSERT_EQ(names.size(), 27u);
  EXPECT_EQ(Names(names.begin(), names.begin() + 21),
            (Names{"Num", "SType", "SName", "Shape", "OffsetPoint", "Lytype", "Lztype", "SRCtype", "Matl_Elast",
                   "Matl_Density", "Matl_Poisson_S", "Matl_Poisson_C", "Matl_StiffFactor", "PeriIn", "PeriOut",
                   "BuiltUpFlag", "Symmetric", "OffsetCenter", "HorzOffsetOpt", "VertOffsetOpt",
                   "ConsiderShearDeform"}));
  EXPECT_EQ(Names(names.begin() + 21, names.end()),
            (Names{"UserDefOffsetY", "UserDefOffsetZ", "SectI", "SectJ", "Stiffness", "Design"}));
  EXPECT_STREQ(value.child_value("Symmetric"), "1");
  EXPECT_STREQ(value.child_value("ConsiderShearDeform"), "0");
  EXPECT_STREQ(value.child_value("BuiltUpFlag"), "5");
  EXPECT_EQ(ChildTexts(value.child("UserDefOffsetY")), (Names{"1.5", "-2.5"}));
  EXPECT_EQ(ChildTexts(value.child("UserDefOffsetZ")), (Names{"0", "0"}));

  // The scale factors come last in the file, although in the stored order they stand between WArea
  // and dx1.
  const Names stiffness{"Area", "Asy", "Asz", "Rxx", "Ryy", "Rzz", "Cyp", "Cym", "Czp", "Czm", "Qyb",
                        "Qzb",  "WArea", "dx1", "dy1", "dx2", "dy2", "dx3", "dy3", "dx4", "dy4", "dScaleFactor"};
  const Names design{"YBar", "ZBar", "Syy", "Szz", "Zyy", "Zzz", "Roy", "Roz", "Cwp", "TanA", "Rop", "XO", "RO", "Beta"};
  // All 50 sizes are written, the unused ones as "0"; only the first two were set.
  Names sizes(50, "0");
  sizes[0] = "600";
  sizes[1] = "400";
  for (const char* end : {"SectI", "SectJ"}) {
    SCOPED_TRACE(end);
    const pugi::xml_node e = value.child(end);
    EXPECT_EQ(ChildNames(e), (Names{"Shape", "DBName", "SName", "SName2", "PeriIn", "PeriOut", "BuiltUpFlag", "Size",
                                    "Stiffness", "Design"}));
    EXPECT_EQ(ChildTexts(e.child("Size")), sizes);
    EXPECT_EQ(ChildNames(e.child("Stiffness")), stiffness);
    // The factors were not touched after the reset, so each of the six is still 1.
    EXPECT_EQ(ChildTexts(e.child("Stiffness").child("dScaleFactor")), Names(6, "1"));
    EXPECT_EQ(ChildNames(e.child("Design")), design);
  }
  EXPECT_STREQ(value.child("SectI").child("Stiffness").child_value("dy4"), "7");
  EXPECT_STREQ(value.child("SectJ").child("Stiffness").child_value("dy4"), "0");
  EXPECT_EQ(ChildNames(value.child("Stiffness")), stiffness);
  EXPECT_STREQ(value.child("Design").child_value("Beta"), "0.25");
  for (const pugi::xml_node& item : value.child("SectI").child("Size").children()) EXPECT_STREQ(item.name(), "double");
}

}  // namespace
