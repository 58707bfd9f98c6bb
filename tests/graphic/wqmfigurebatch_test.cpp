// The batch figures of the figure generator, from a small result: two stories of four columns
// and four beams each, a dead and a live case with beam moments and base reactions, and an
// allowable-stress combination of the two. Page pictures come packed as bitmaps with their
// captions; drawings are DXF files whose entities a small group-code reader reads back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/base/dibcanvas.h"
#include "platform/base/dxfcanvas.h"
#include "platform/base/msgdll.h"
#include "platform/db/classloads.h"
#include "platform/db/classsprs.h"
#include "platform/db/dbcommand.h"
#include "platform/db/docsettings.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultfixture.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultvalues.h"
#include "platform/db/unitctrl.h"
#include "recorders.h"
#include "shippedcatalogue.h"
#include "src/graphic/wqmbatchfigure.h"
#include "src/graphic/wqmfigure.h"
#include "tests/graphic/resultdiagramfixture.h"

namespace fs = std::filesystem;

namespace {

constexpr UINT kStory1 = 2, kStory2 = 3;
const char* const kStory1Name = "지상1층";
const char* const kStory2Name = "../2/층";  // a name that must not leave the folder

// Plan corners (m) of both stories; nodes 1-4 at the base, 5-8 at 3 m, 9-12 at 6 m.
constexpr double kCorner[4][2] = {{0, 0}, {6, 0}, {0, 5}, {6, 5}};
// Indices into kCorner. The first two beams run along x and are 6 m long, the last two run along y
// and are 5 m long; the lengths given in BatchFixture depend on this order.
constexpr int kBeamEnds[4][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}};

// Builds the model and its results as the JSON text that Load passes to CResultFixture. Without
// results the model tables stay the same, but the run is marked failed and the list of sets is
// empty.
std::string BatchFixture(bool bResults) {
  using nlohmann::json;
  json nodes = json::array(), elems = json::array(), membs = json::array();
  // Node keys count through the levels: corner 2 at level 1 is 1 + 4 + 2 = 7. The base and the 3 m
  // level both belong to the first story, the 6 m level to the second.
  for (int level = 0; level < 3; ++level)
    for (int i = 0; i < 4; ++i)
      nodes.push_back({{"key", 1 + 4 * level + i},
                       {"x", kCorner[i][0]},
                       {"y", kCorner[i][1]},
                       {"z", 3.0 * level},
                       {"storyKey", level == 2 ? kStory2 : kStory1}});
  // Adds one element and one member under the same key k, so results stored by element and figures
  // drawn by member meet on one number. The separate memberKey is 100 + k; the floor loads refer
  // to it.
  auto member = [&](int k, int type, UINT story, int a, int b, double L) {
    elems.push_back({{"key", k},        {"elemType", T_PELEM_D::TYPE_FRAME},  {"materialKey", 1},     {"sectionKey", type == 101 ? 1 : 2},
                     {"nodes", {a, b}}, {"curve", false}, {"curveKey", 0},        {"storyKey", story},
                     {"elemKind", 0},   {"beta", 0.0},    {"analysisMemberKey", k}, {"memberKey", 100 + k}});
    json m{{"key", k},         {"membType", type}, {"storyKey", story},     {"nodes", {a, b}},
           {"elems", {k}},     {"corners", json::array()}, {"length", L}, {"memberKey", 100 + k},
           {"materialType", "C"}};
    for (const char* f : {"value", "basement", "cantilever", "roof", "transfer", "basementSupportBeam",
                          "basementAxialBeam", "horiSupportBeam", "coreWall", "basementDir", "twoLine", "groundBeam",
                          "slabOnGround", "tapered", "stepped"})
      m[f] = 0;
    for (const char* f : {"foundation", "transferMember", "pedestal"}) m[f] = false;
    membs.push_back(m);
  };
  // Story 1: columns 1-4, beams 5-8; story 2: columns 9-12, beams 13-16.
  for (int s = 0; s < 2; ++s) {
    const UINT story = s == 0 ? kStory1 : kStory2;
    // Column i rises from its corner at the foot of the story to the same corner one level up. For
    // s = 1 and i = 2 that is member 11, from node 7 to node 11.
    for (int i = 0; i < 4; ++i) member(1 + 8 * s + i, 101, story, 1 + 4 * s + i, 5 + 4 * s + i, 3.0);
    for (int i = 0; i < 4; ++i) {
      // The beams lie at the top level of their story. For s = 0 and i = 1 the corners 2 and 3
      // give nodes 7 and 8, and the member is number 6.
      const int a = 5 + 4 * s + kBeamEnds[i][0], b = 5 + 4 * s + kBeamEnds[i][1];
      member(5 + 8 * s + i, 201, story, a, b, i < 2 ? 6.0 : 5.0);
    }
  }
  json tables{
      {"PSTOR",
       {{{"key", kStory1}, {"name", kStory1Name}, {"moduleKey", 1}, {"startLevel", 0.0}, {"height", 3.0}},
        {{"key", kStory2}, {"name", kStory2Name}, {"moduleKey", 1}, {"startLevel", 3.0}, {"height", 3.0}}}},
      {"PNODE", nodes},
      {"PELEM", elems},
      {"PMEMB", membs},
      {"PSTLD", {{{"key", 1}, {"type", "D"}, {"name", "DL"}}, {{"key", 2}, {"type", "L"}, {"name", "LL"}}}},
      {"PLCOM",
       {{{"key", 1},
         {"name", "1.0D+0.5L"},
         {"loadType", 1},
         {"listing", 1},
         {"kinds", {1, 1}},
         {"caseKeys", {1, 2}},
         {"factors", {1.0, 0.5}},
         {"envelope", 0}}}},
  };
  // One set per load case, with the case number as its key. Set 1 belongs to DL and set 2 to LL,
  // the two cases the combination takes with factors 1.0 and 0.5.
  json sets = json::array();
  if (bResults)
    for (int c = 1; c <= 2; ++c) {
      json strg = json::array(), reac = json::array();
      // Row keys must not clash between the cases: the beam rows of case 1 are 100 to 107 and its
      // reactions 151 to 154, those of case 2 200 to 207 and 251 to 254.
      int row = 100 * c;
      for (int k : {5, 6, 7, 8, 13, 14, 15, 16})
        strg.push_back({{"key", row++},
                        {"setKey", c},
                        {"entityKey", k},
                        {"values", resultdiagramfixture::BeamRow(6.0, [c](int comp, double x) {
                           return comp == FORCE_MOMENT_Y ? -1000.0 * c * x * (6.0 - x) : 0.0;
                         })}});
      // Base nodes 1 to 4 carry 50000 N in case 1 and 100000 N in case 2, in the third of the six
      // values.
      for (int n = 1; n <= 4; ++n)
        reac.push_back(
            {{"key", 100 * c + 50 + n}, {"setKey", c}, {"entityKey", n}, {"values", {0.0, 0.0, 50000.0 * c, 0.0, 0.0, 0.0}}});
      sets.push_back({{"key", c},
                      {"kind", 1},
                      {"caseKey", c},
                      {"stage", 0},
                      {"family", "static"},
                      {"values", {{"STRG", strg}, {"REAC", reac}}}});
    }
  json doc{{"format", "calyra-results"},
           {"version", 1},
           {"units", {{"force", "N"}, {"length", "m"}}},
           {"run", {{"engineId", "test"}, {"state", bResults ? "done" : "failed"}, {"families", {"static"}}}},
           {"tables", tables},
           {"sets", sets}};
  return doc.dump();
}

// The entities of a DXF file: type, layer and (for texts) the text with its escapes decoded.
struct T_DXF_ENTITY {
  std::string type, layer, text;
  // For a LINE this comes to x1, y1, x2, y2, which is how the export test compares beams. An
  // outline repeats codes 10 and 20 for each vertex, so its list is longer.
  std::vector<double> xy;  // codes 10, 20, 11, 21 in file order
};

// Turns each \U+XXXX back into UTF-8 so that texts can be compared with the Korean literals:
// \U+BCF4 becomes the bytes EB B3 B4. Other characters are copied as they are.
std::string DecodeEscapes(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // The length test makes sure four digits follow; an escape cut off at the end of the text is
    // copied literally.
    if (s.compare(i, 3, "\\U+") == 0 && i + 7 <= s.size()) {
      const unsigned cp = static_cast<unsigned>(std::stoul(s.substr(i + 3, 4), nullptr, 16));
      if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
      } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
      }
      // An escape has seven characters: six are skipped here and the seventh by the loop's own
      // increment.
      i += 6;
    } else {
      out += s[i];
    }
  }
  return out;
}

// A DXF file is a sequence of line pairs, a group code and then its value. The pairs are read
// first, then the ENTITIES section is turned into records. bAscii covers the whole file, not just
// the entities; a file that can't be opened gives an empty list with bAscii still true.
std::vector<T_DXF_ENTITY> ReadDxfEntities(const fs::path& path, bool& bAscii) {
  std::ifstream in(path);
  std::vector<std::pair<int, std::string>> pairs;
  std::string code, value;
  bAscii = true;
  while (std::getline(in, code) && std::getline(in, value)) {
    // Files with CR LF line ends leave the CR on the value. The code line needs no such care,
    // since std::stoi stops at the first character that isn't a digit.
    if (!value.empty() && value.back() == '\r') value.pop_back();
    for (unsigned char c : value) bAscii = bAscii && c < 0x80;
    pairs.emplace_back(std::stoi(code), value);
  }
  std::vector<T_DXF_ENTITY> out;
  bool bIn = false;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const auto& [c, v] = pairs[i];
    // The name counts only right after a SECTION start, so a text or layer that happens to read
    // ENTITIES doesn't open the section.
    if (c == 2 && v == "ENTITIES" && i > 0 && pairs[i - 1].second == "SECTION") bIn = true;
    if (!bIn) continue;
    // Checked before a code 0 opens a new record, otherwise the end mark itself would be listed as
    // an entity.
    if (c == 0 && v == "ENDSEC") break;
    if (c == 0) out.push_back({v, "", "", {}});
    // The pair that names the section arrives here before any entity exists, and calling back() on
    // the empty vector would be undefined.
    if (out.empty()) continue;
    if (c == 8) out.back().layer = v;
    if (c == 1) out.back().text = DecodeEscapes(v);
    if (c == 10 || c == 20 || c == 11 || c == 21) out.back().xy.push_back(std::stod(v));
  }
  return out;
}

// An empty type counts every entity on the layer, so the difference between two calls tells how
// many are of other types.
int Count(const std::vector<T_DXF_ENTITY>& es, const std::string& layer, const std::string& type = "") {
  int n = 0;
  for (const T_DXF_ENTITY& e : es) n += e.layer == layer && (type.empty() || e.type == type);
  return n;
}

// Keeps the order of the file, so a test that doesn't depend on drawing order has to sort or count
// the result.
std::vector<std::string> Texts(const std::vector<T_DXF_ENTITY>& es, const std::string& layer) {
  std::vector<std::string> out;
  for (const T_DXF_ENTITY& e : es)
    if (e.layer == layer && e.type == "TEXT") out.push_back(e.text);
  return out;
}

T_CHECK_LIST StoryItem(UINT k, const std::string& name) {
  // The cast is required: a list initialiser doesn't accept the narrowing from UINT to int32_t.
  return {static_cast<int32_t>(k), 0, 0, 0, 1, name};
}

class FigureBatchTest : public ::testing::Test {
 protected:
  // The message loader, the printer and the unit settings are static, so TearDown must put each of
  // them back or later tests would inherit them.
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    CMsgPrinter::SetPrinter(&printer);
    // The process id keeps test programs running at the same time out of each other's folder.
    // Anything left behind under the same id is deleted first, because tests count the files or
    // expect none.
    folder = fs::temp_directory_path() / ("calyra-figures-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    T_DOC_SETTINGS units = CUnitCtrl::GetDocSettings();
    // The fixture's results are in N and m, while the figures are to show kN: a moment of -9000
    // N·m is expected as -9.00.
    units.nCurForceUnit = T_DOC_SETTINGS::FORCE_KN;
    units.nCurLengthUnit = T_DOC_SETTINGS::LENGTH_M;
    units.nModelLengthUnit = T_DOC_SETTINGS::LENGTH_M;
    ASSERT_TRUE(CUnitCtrl::SetDocSettings(units));
    // The figure is connected before Load fills the databases, so it reads whatever they hold when
    // a figure is made. mdb is declared before fig and so outlives it.
    fig.SetModelDB(mdb.GetDB());
    fig.SetPostDB(mdb.GetDBPost());
  }
  void TearDown() override {
    CMsgDll::SetLoadStrFunc(nullptr);
    CMsgPrinter::SetPrinter(nullptr);
    CUnitCtrl::ResetDocSettings();
    fs::remove_all(folder);
  }
  void Load(bool bResults) {
    std::string error;
    ASSERT_TRUE(CResultFixture::LoadText(BatchFixture(bResults), "batch.json", mdb, error)) << error;
    // Sections and material by hand (their records have many fields the figures do not read).
    CDBCommandGuard step(mdb.GetDBPost(), "sections");
    T_PSECT_D col, beam;
    col.strName = "C500x500";
    beam.strName = "보 B400x600";
    // Keys 1 and 2 must match the sectionKey the fixture gives to columns and beams, as key 1
    // below must match its materialKey.
    mdb.GetDBPost()->GetTable<CClassPSect>()->PrivateAdd(1, col);
    mdb.GetDBPost()->GetTable<CClassPSect>()->PrivateAdd(2, beam);
    T_PMATL_D matl;
    matl.strName = "C24";
    mdb.GetDBPost()->GetTable<CClassPMatl>()->PrivateAdd(1, matl);
    // Supports at the four base nodes, the same ones that have reactions in the fixture; the
    // bearing test expects one mark for each.
    for (UINT n = 1; n <= 4; ++n) mdb.GetDBPost()->GetTable<CClassPCons>()->PrivateAdd(n, T_PCONS_D{"111111"});
  }
  // The smallest useful selection: the first story with its beams, columns and member numbers.
  // Tests that need another story or section names add them to their copy.
  T_CHK_PRINT_MEMBER PlanRecord() const {
    T_CHK_PRINT_MEMBER rec;
    rec.aStory = {StoryItem(kStory1, kStory1Name)};
    rec.nBeam = rec.nColumn = rec.nMembNo = 1;
    return rec;
  }

  CMDBCtrl mdb;
  CWQMFigure fig;
  RecPrinter printer;
  fs::path folder;
};

TEST_F(FigureBatchTest, PrintModeGivesOnePackedPictureWithTheStorysCaption) {
  Load(true);
  fig.SetInitPrint(1);
  fig.SetPrintMode(1);
  ASSERT_NE(fig.MakeDWG4BatchPrint_Member(PlanRecord(), "P", 1, 0.0, 0.0, 0.0, 0.0), 0) << testing::PrintToString(printer.lines);

  // Member figures are kept under page kind 1, while the member force figures below are read from
  // kind 8.
  const T_BATCH_PAGES& pages = fig.GetBatchPages(1);
  ASSERT_EQ(pages.pictures.size(), 1u);
  ASSERT_EQ(pages.captions.size(), 1u);
  EXPECT_NE(pages.captions[0].find(kStory1Name), std::string::npos) << pages.captions[0];
  T_DIB_HEADER hdr;
  ASSERT_TRUE(T_DIB_HEADER::Read(pages.pictures[0], hdr));
  EXPECT_EQ(hdr.biSize, 40u);
  EXPECT_GT(hdr.biWidth, 0);
  EXPECT_GT(hdr.biHeight, 0);
  EXPECT_EQ(hdr.biBitCount, 24);
  // Bitmap rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
  // With 24 bits per pixel there is no colour table, so the bits start right after the 40 header
  // bytes.
  const size_t row = (static_cast<size_t>(hdr.biWidth) * 3 + 3) / 4 * 4;
  EXPECT_EQ(pages.pictures[0].size(), 40u + row * static_cast<size_t>(hdr.biHeight)) << "no colour table";
  // Something was drawn: not every byte of the bits is white.
  EXPECT_NE(std::count(pages.pictures[0].begin() + 40, pages.pictures[0].end(), 0xFF),
            static_cast<long>(pages.pictures[0].size() - 40));

  // Starting from -1, a value that was never written would show, since the expected boundary
  // contains zeros. The boundary is the plan's extent in metres, (0, 0) to (6, 5).
  double x1 = -1, y1 = -1, x2 = -1, y2 = -1;
  fig.GetFigureBoundary(x1, y1, x2, y2);
  EXPECT_EQ((std::vector<double>{x1, y1, x2, y2}), (std::vector<double>{0.0, 0.0, 6.0, 5.0}));

  fig.RemoveDWGArray();
  EXPECT_TRUE(fig.GetBatchPages(1).pictures.empty());
  EXPECT_TRUE(fig.GetBatchPages(1).captions.empty());
}

TEST_F(FigureBatchTest, ExportWritesOneDxfPerFigureWithALinePerMemberAndItsNumber) {
  Load(true);
  T_CHK_PRINT_MEMBER rec = PlanRecord();
  // The second story's name contains path separators and a step to the parent folder, so it shows
  // whether names are made harmless before they become file names.
  rec.aStory.push_back(StoryItem(kStory2, kStory2Name));
  rec.nSectName = 1;
  fig.SetDWGFilePath(folder.string() + "/");
  fig.SetDWGFileExt(".dxf");
  fig.SetInitPrint(1);
  ASSERT_NE(fig.MakeDWG4BatchPrint_Member(rec, "E", 1, 0.0, 0.0, 0.0, 0.0), 0) << testing::PrintToString(printer.lines);

  const std::vector<std::string>& files = fig.GetDWGFiles();
  ASSERT_EQ(files.size(), 2u);
  size_t nInFolder = 0;
  // The iterator doesn't descend into subfolders, so a file written below or outside the folder
  // would be missing from this count.
  for (const auto& e : fs::directory_iterator(folder)) nInFolder += e.is_regular_file();
  EXPECT_EQ(nInFolder, 2u) << "every file in the folder itself, the story named \"../2/층\" too";
  for (const std::string& f : files) {
    EXPECT_EQ(fs::path(f).parent_path(), folder) << f;
    EXPECT_EQ(fs::path(f).extension(), ".dxf");
  }

  bool bAscii = false;
  // The first file is the first story's drawing; the title check at the end of the test confirms
  // it.
  const std::vector<T_DXF_ENTITY> es = ReadDxfEntities(files[0], bAscii);
  EXPECT_TRUE(bAscii) << "Korean texts travel as escapes";
  // Four beams as lines, four columns as closed outlines: one entity per member.
  EXPECT_EQ(Count(es, CWQMBatchFigure::LAYER_MEMBER, "LINE"), 4);
  EXPECT_EQ(Count(es, CWQMBatchFigure::LAYER_MEMBER), 8);
  // In model units with y up: the first beam runs from (0, 0) to (6, 0), the second at y = 5.
  std::vector<std::vector<double>> lines;
  for (const T_DXF_ENTITY& e : es)
    if (e.layer == CWQMBatchFigure::LAYER_MEMBER && e.type == "LINE") lines.push_back(e.xy);
  ASSERT_EQ(lines.size(), 4u);
  // Relies on the beams being written in key order: members 5 and 6 are the two along x, from the
  // first two rows of kBeamEnds.
  const std::vector<double> expected[2] = {{0, 0, 6, 0}, {0, 5, 6, 5}};
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_EQ(lines[i].size(), 4u);
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(lines[i][k], expected[i][k], 1e-9) << "line " << i;
  }
  std::vector<std::string> numbers = Texts(es, CWQMBatchFigure::LAYER_MEMB_NO);
  // Sorting as text is enough because the labels have one digit. They are the member keys 1 to 8,
  // not the memberKey values 101 to 108.
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
  const std::vector<std::string> sects = Texts(es, CWQMBatchFigure::LAYER_SECT);
  EXPECT_EQ(std::count(sects.begin(), sects.end(), "보 B400x600"), 4);
  const std::vector<std::string> title = Texts(es, CWQMBatchFigure::LAYER_TITLE);
  ASSERT_EQ(title.size(), 1u);
  EXPECT_NE(title[0].find(kStory1Name), std::string::npos) << title[0];
}

TEST_F(FigureBatchTest, ExportRefusesDwgAndAMissingFolder) {
  Load(true);
  struct Case {
    std::string folder, ext, line;
  };
  // Each case has one thing wrong: the first has no folder but a usable extension, the second a
  // valid folder but an extension that is refused. The expected lines come from the catalogue, so
  // rewording a message doesn't break the test.
  const Case cases[] = {
      {"", ".dxf", CMsgDll::pfuncLoadStr("IDS_BATCHFIGURE_NO_FOLDER")},
      {folder.string() + "/", ".dwg", CMsgDll::pfuncLoadStr("IDS_BATCHFIGURE_DWG_NOT_WRITABLE")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ext);
    printer.lines.clear();
    fig.SetDWGFilePath(c.folder);
    fig.SetDWGFileExt(c.ext);
    EXPECT_EQ(fig.MakeDWG4BatchPrint_Member(PlanRecord(), "E", 1, 0, 0, 0, 0), 0);
    EXPECT_EQ(printer.lines, std::vector<std::string>{c.line});
    EXPECT_TRUE(fig.GetDWGFiles().empty());
  }
  // A refusal must come before anything is created, so not even an empty file may remain.
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(FigureBatchTest, MemberForcesGiveAPicturePerStoryAndCaseAndNeedResults) {
  Load(true);
  T_CHK_PRINT_MEMBFORCE rec;
  rec.aStory = {StoryItem(kStory1, kStory1Name)};
  rec.aLoad = {{1, 0, 0, T_CHECK_LIST::KIND_STATIC, 1, "DL"}};
  rec.sw.nBeamMoment = 1;
  fig.SetInitPrint(1);
  ASSERT_NE(fig.MakeDWG4BatchPrint_MembForce(rec, "P", 1), 0) << testing::PrintToString(printer.lines);
  ASSERT_EQ(fig.GetBatchPages(8).pictures.size(), 1u);
  EXPECT_NE(fig.GetBatchPages(8).captions[0].find("DL"), std::string::npos);

  // In a drawing: a diagram per beam, the moment at the ends and at midspan (-9 kN·m there).
  fig.SetDWGFilePath(folder.string() + "/");
  // The same record now asks for the combination instead of the static case, and mode "E" writes a
  // drawing instead of a page.
  rec.aLoad[0] = {1, 0, 0, T_CHECK_LIST::KIND_LCOM_1, 1, "1.0D+0.5L"};
  ASSERT_NE(fig.MakeDWG4BatchPrint_MembForce(rec, "E", 0), 0);
  ASSERT_EQ(fig.GetDWGFiles().size(), 1u);
  bool bAscii = false;
  const std::vector<T_DXF_ENTITY> es = ReadDxfEntities(fig.GetDWGFiles()[0], bAscii);
  // One entity for each of the story's four beams; the columns get none because the record
  // switches on beam moments alone.
  EXPECT_EQ(Count(es, CWQMBatchFigure::LAYER_DIAGRAM), 4);
  const std::vector<std::string> values = Texts(es, CWQMBatchFigure::LAYER_VALUE);
  EXPECT_NE(std::find(values.begin(), values.end(), "-18.00"), values.end())
      << "1.0 × 9 + 0.5 × 18 kN·m at midspan: " << testing::PrintToString(values);
}

TEST_F(FigureBatchTest, WithoutResultsTheResultFiguresAnswerNoneWithOneLine) {
  Load(false);
  T_CHK_PRINT_MEMBFORCE force;
  force.aStory = {StoryItem(kStory1, kStory1Name)};
  force.aLoad = {{1, 0, 0, T_CHECK_LIST::KIND_STATIC, 1, "DL"}};
  force.sw.nBeamMoment = 1;
  T_CHK_PRINT_STEEL steel;
  steel.aStory = force.aStory;
  // The reinforcement and crack records stay empty, without even a story, yet the expected line is
  // still the one about missing design results.
  T_CHK_PRINT_REBAR rebar;
  T_CHK_PRINT_CRACK crack;
  T_CHK_PRINT_DSGNFORCE design;
  design.aStory = force.aStory;
  design.aLoad = {{1, 0, 0, T_CHECK_LIST::KIND_LCOM_1, 1, "1.0D+0.5L"}};
  design.sw.nBeamMoment = 1;
  struct Case {
    const char* name;
    std::function<int()> call;
    std::string line;
  };
  // Builds the expected line as the program would: the message is loaded by key and the figure's
  // own name, also from the catalogue, is put in its place.
  auto T = [](const char* key, const char* name) {
    return SubstituteMsgArgs(CMsgDll::pfuncLoadStr(key), {CMsgDll::pfuncLoadStr(name)});
  };
  // Member forces need analysis results, the other four figures need design results, and the
  // messages differ accordingly. The lambdas hold references to the records above, which live
  // until the test ends.
  const Case cases[] = {
      {"member forces", [&] { return fig.MakeDWG4BatchPrint_MembForce(force, "P", 1); },
       T("IDS_BATCHFIGURE_NO_RESULT_s", "IDS_BATCHFIGURE_NAME_MEMBFORCE")},
      {"required reinforcement", [&] { return fig.MakeDWG4BatchPrint_Steel(steel, "P"); },
       T("IDS_BATCHFIGURE_NO_DESIGN_s", "IDS_BATCHFIGURE_NAME_STEEL")},
      {"actual reinforcement", [&] { return fig.MakeDWG4BatchPrint_Rebar(rebar, "P"); },
       T("IDS_BATCHFIGURE_NO_DESIGN_s", "IDS_BATCHFIGURE_NAME_REBAR")},
      {"crack width", [&] { return fig.MakeDWG4BatchPrint_Crack(crack, "P"); },
       T("IDS_BATCHFIGURE_NO_DESIGN_s", "IDS_BATCHFIGURE_NAME_CRACK")},
      {"design forces", [&] { return fig.MakeDWG4BatchPrint_DsgnForce(design, "P"); },
       T("IDS_BATCHFIGURE_NO_DESIGN_s", "IDS_BATCHFIGURE_NAME_DSGNFORCE")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printer.lines.clear();
    EXPECT_EQ(c.call(), 0);
    EXPECT_EQ(printer.lines, std::vector<std::string>{c.line});
  }
  EXPECT_TRUE(fig.GetBatchPages(8).pictures.empty());
}

TEST_F(FigureBatchTest, TheBearingFigureShowsTheSupportsWithTheirReactions) {
  Load(true);
  // The second value is the story key, cast because the braces don't allow narrowing.
  T_CHK_PRINT_BEARING rec{0, static_cast<int32_t>(kStory1), 1, 0, 1, "", 0};
  fig.SetDWGFilePath(folder.string() + "/");
  ASSERT_NE(fig.MakeDWG4BatchPrint_Bearing(rec, "E"), 0) << testing::PrintToString(printer.lines);
  ASSERT_EQ(fig.GetDWGFiles().size(), 1u);
  bool bAscii = false;
  const std::vector<T_DXF_ENTITY> es = ReadDxfEntities(fig.GetDWGFiles()[0], bAscii);
  EXPECT_EQ(Count(es, CWQMBatchFigure::LAYER_MARK), 4);
  // The allowable-stress combination: 50 kN + 0.5 × 100 kN at every support, in kN.
  EXPECT_EQ(Texts(es, CWQMBatchFigure::LAYER_VALUE), std::vector<std::string>(4, "FZ=100.00"));
}

TEST_F(FigureBatchTest, FloorLoadsShowTheBeamLoadsOfTheChosenCases) {
  Load(true);
  {
    // The loads go into the model database, not the result database that Load filled. The block
    // ends the command guard before the figure is made.
    CDBCommandGuard step(mdb.GetDB(), "loads");
    mdb.GetDB()->GetTable<CClassStld>()->PrivateAdd(1, T_STLD_D{"고정하중", "D"});
    mdb.GetDB()->GetTable<CClassStld>()->PrivateAdd(2, T_STLD_D{"LL", "L"});
    T_LNLD_D dead;
    dead.nLcK = 1;
    // Loads name a member by its memberKey, so 105 leads to the member with key 5.
    dead.nMembK = 105;  // beam 5 of the first story
    dead.dW1 = dead.dW2 = 12.5;
    // Copied from the dead load, so it sits on the same beam; only the case and the intensity
    // differ. If the choice of cases were ignored, a second load figure and a text with 4.00 would
    // appear.
    T_LNLD_D live = dead;
    live.nLcK = 2;
    live.dW1 = live.dW2 = 4.0;
    mdb.GetDB()->GetTable<CClassLnld>()->PrivateAdd(1, dead);
    mdb.GetDB()->GetTable<CClassLnld>()->PrivateAdd(2, live);
  }
  T_CHK_PRINT_LOAD rec;
  rec.aStory = {StoryItem(kStory1, kStory1Name)};
  rec.nBeamLoad = rec.nDeadLoad = rec.nValue = rec.nLabel = 1;  // live loads off
  fig.SetDWGFilePath(folder.string() + "/");
  ASSERT_NE(fig.MakeDWG4BatchPrint_Load(rec, "E", 1, 0, 0, 0, 0), 0) << testing::PrintToString(printer.lines);
  ASSERT_EQ(fig.GetDWGFiles().size(), 1u);
  bool bAscii = false;
  const std::vector<T_DXF_ENTITY> es = ReadDxfEntities(fig.GetDWGFiles()[0], bAscii);
  EXPECT_EQ(Count(es, CWQMBatchFigure::LAYER_LOAD, "LWPOLYLINE"), 1);
  // Case name and intensity share one text, and the single entry also shows that the live load was
  // left out.
  EXPECT_EQ(Texts(es, CWQMBatchFigure::LAYER_LOAD), std::vector<std::string>{"고정하중 12.50"});
  EXPECT_EQ(Count(es, CWQMBatchFigure::LAYER_MEMBER), 8) << "the story's frame under the loads";
}

// Needs no fixture, since EscapeText is a static function working on the text alone.
TEST(DxfCanvas, TextsOutsideAsciiBecomeUnicodeEscapes) {
  EXPECT_EQ(CDxfCanvas::EscapeText("보 B1"), "\\U+BCF4 B1");
  // A literal backslash is doubled so that a reader can't take it for the start of an escape.
  EXPECT_EQ(CDxfCanvas::EscapeText("a\\b"), "a\\\\b");
  // The byte FF can't occur in UTF-8, so it is written as U+FFFD, the replacement character, and
  // the output stays ASCII.
  EXPECT_EQ(CDxfCanvas::EscapeText("\xff"), "\\U+FFFD") << "a broken sequence";
}

}  // namespace
