// The analysis-model and case tables of the result database: a fixture of every table saved and
// reopened through the model file comes back bit for bit; a file without result tables opens
// with an empty result database; a damaged result block is refused and leaves the open model;
// the tables are listed with code, name and count; and the lookups of the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/base/scopedenv.h"
#include "platform/db/dbarchive.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dbtesthelpers.h"
#include "platform/db/modelfile.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultmodel.h"

namespace fs = std::filesystem;

namespace {

// An empty type that just carries a list of table classes; passing a value of it lets
// ExpectSameTables deduce them.
template <class... T>
struct TableList {};

using ResultModelTables =
    TableList<CClassPStor, CClassPMdul, CClassPNode, CClassPElem, CClassPMemb, CClassPSect, CClassPThik, CClassPMatl,
              CClassPCons, CClassPFrls, CClassPOffs, CClassPPofs, CClassPCurv, CClassPWall, CClassPSemap,
              CClassPNdtf, CClassPBmtf, CClassPCmtf, CClassPWltf, CClassPStld, CClassPLcom>;

// The analysis model of two nodes on the base story 200000 and story 1F, one element between
// them, one analysis member and static case "D", with a record in every other table too.
// Every field of every record differs from its default (a field missing from its record's
// field table would come back changed), with values that catch lossy storage: Korean texts,
// -0.0, tiny and huge numbers.
void BuildResultModel(DB_CDataBase& post) {
  // The PrivateAdd calls below need an open command. The guard opens it here and ends it when the
  // function returns, so the records form one step.
  CDBCommandGuard step(&post, "analysis model");
  post.GetTable<CClassPMdul>()->PrivateAdd(1, {"모듈 1", -12.5});
  // The levels fit together: 0 + 1000 is where 1F starts, and 1000 + 3500.25 = 4500.25 is the z of
  // node 2. The nodes, the element and the member refer to these stories by key.
  post.GetTable<CClassPStor>()->PrivateAdd(200000, {"Base", 1, 0.0, 1000.0});
  post.GetTable<CClassPStor>()->PrivateAdd(200001, {"1F", 1, 1000.0, 3500.25});
  post.GetTable<CClassPNode>()->PrivateAdd(1, {2.5, -0.0, 1000.0, 200000});
  post.GetTable<CClassPNode>()->PrivateAdd(2, {1e-300, 6000.5, 4500.25, 200001});

  T_PELEM_D elem;
  elem.nElemType = 101;
  elem.nMatlK = 3;
  elem.nSectK = 7;
  elem.nodes = {1, 2};
  elem.bCurve = true;
  elem.nCurvK = 1;
  elem.nStorK = 200001;
  elem.nElemKind = T_PELEM_D::KIND_SUPER;
  elem.nPMembK = 1;
  elem.nMembK = 41;
  elem.dBeta = -90.0;
  post.GetTable<CClassPElem>()->PrivateAdd(1, elem);

  T_PMEMB_D memb;
  memb.nMembType = 101;
  memb.nStorK = 200001;
  memb.nodes = {1, 2};
  memb.elems = {1};
  memb.corners = {1, 2, 2, 1};
  memb.dLength = 3500.25;
  memb.nMembK = 41;
  memb.strMatlType = "C";
  // Gives the 15 flags the numbers 1 to 15 in turn, so two fields swapped in the field table would
  // come back with each other's number.
  int flag = 0;
  for (int* p : {&memb.nValue, &memb.nBasement, &memb.nCantilever, &memb.nRoof, &memb.nTransfer,
                 &memb.nBasementSupportBeam, &memb.nBasementAxialBeam, &memb.nHoriSupportBeam, &memb.nCoreWall,
                 &memb.nBasementDir, &memb.nTwoLine, &memb.nGroundBeam, &memb.nSlabOnGround, &memb.nTapered,
                 &memb.nStepped})
    *p = ++flag;
  memb.bFoundation = true;
  memb.bTransferMemb = true;
  post.GetTable<CClassPMemb>()->PrivateAdd(1, memb);

  T_SECT_D sect;
  sect.nKey = 7;
  sect.nID = 2;
  sect.nDataType = T_SECT_D::DATA_POLYGON;
  sect.nUserFlag = 1;
  sect.nKind = T_SECT_D::KIND_STEEL;
  sect.nMembType = 101;
  sect.strName = "기둥 H";
  sect.strShape = "H";
  sect.dSize = {400.0, 200.0, 8.0, 13.0, 0.0, -0.0};
  sect.lines.resize(2);
  sect.lines[0].SetLine({0.0, 0.0, 0.0}, {200.0, 0.0, 0.0});
  sect.lines[1].bCurve = true;
  // A third has no finite binary form, so its last bits are lost if the value passes through a
  // shorter type or rounded text.
  sect.lines[1].dSweep = 1.0 / 3.0;
  sect.lines[1].p3 = {1e-300, -0.0, 5.0};
  // Each step multiplies by -1.5, giving -12504, 18756, -28134 and so on: no two of the derived
  // values are equal, and the signs alternate.
  double derived = 8336.0;
  for (double* p : {&sect.dArea, &sect.dCx, &sect.dCy, &sect.dIxx, &sect.dIyy, &sect.dIxy, &sect.dRx, &sect.dRy,
                    &sect.dExtX, &sect.dExtY, &sect.dPerimeter})
    *p = (derived *= -1.5);
  // Stored under 7, the key the element names in nSectK; the material below is stored under 3 for
  // its nMatlK.
  post.GetTable<CClassPSect>()->PrivateAdd(7, T_PSECT_D::FromModel(sect));
  post.GetTable<CClassPThik>()->PrivateAdd(4, T_PTHIK_D::FromModel({3, "벽 200", 200.0, 202}));
  post.GetTable<CClassPMatl>()->PrivateAdd(3, T_PMATL_D::FromModel({"C24", "C", 25811.0, 0.2, 2.4e-5}));

  post.GetTable<CClassPCons>()->PrivateAdd(1, {"111000", {0.0, 0.0, 0.0, 1.5e3, -0.0, 1e-300}, 1, 2, 1});
  post.GetTable<CClassPFrls>()->PrivateAdd(1, {2, "000011000011", {0, 0, 0, 0, 0.5, -0.0, 0, 0, 0, 0, 0.25, 1e300}});
  post.GetTable<CClassPOffs>()->PrivateAdd(1, {1, {150.0, -0.0, 0.0, -150.0, 1e-300, 0.0}});
  post.GetTable<CClassPPofs>()->PrivateAdd(1, {-75.5});
  post.GetTable<CClassPCurv>()->PrivateAdd(1, {0.125, 1.0});
  post.GetTable<CClassPWall>()->PrivateAdd(5, {1, 200.0, 6000.5, 3500.25});
  // The lists work in pairs by position: sub-elements 11 and 12 belong to records 1 and 2, and
  // nodes 21, 22 and 23 to model nodes 1, 2 and 2. The lookup test relies on these numbers.
  post.GetTable<CClassPSemap>()->PrivateAdd(1, {{11, 12}, {1, 2}, {21, 22, 23}, {1, 2, 2}});
  post.GetTable<CClassPNdtf>()->PrivateAdd(1, {1, 1});
  post.GetTable<CClassPNdtf>()->PrivateAdd(2, {2, 0});
  post.GetTable<CClassPBmtf>()->PrivateAdd(1, {1});
  post.GetTable<CClassPCmtf>()->PrivateAdd(1, {1});
  post.GetTable<CClassPWltf>()->PrivateAdd(1, {1});

  post.GetTable<CClassPStld>()->PrivateAdd(1, {"D", "고정 하중"});
  T_PLCOM_D com;
  com.strName = "LCB1";
  com.nLoadType = T_PLCOM_D::LOAD_ALLOWABLE;
  com.nListing = 0;
  com.AddComponent(1, 1, 1.2);
  com.AddComponent(1, 1, -0.0);
  com.nEnvelope = 1;
  post.GetTable<CClassPLcom>()->PrivateAdd(1, com);
}

// Tells apart what == does not: 0.0 gives "0", while -0.0 gives "9223372036854775808".
std::string Bits(double d) { return std::to_string(std::bit_cast<std::uint64_t>(d)); }

// Each value of each field of a record, as text (reals by their bits).
template <class T_REC>
std::vector<std::string> FieldValues(const T_REC& rec) {
  const auto& t = T_REC::Fields();
  std::vector<std::string> out;
  for (size_t i = 0; i < t.GetFieldCount(); ++i) {
    std::string s;
    // GetText fails for a field that is not text, so it also serves as the type test; numbers fall
    // through to the loop below.
    if (t.GetText(rec, i, s)) {
      out.push_back(t.Describe()[i].name + "=" + s);
      continue;
    }
    const size_t n = t.GetCount(rec, i);
    // The count goes in before the values, so a value that moved from the end of one list to the
    // start of the next cannot give the same sequence.
    out.push_back(t.Describe()[i].name + "#" + std::to_string(n));
    for (size_t j = 0; j < n; ++j) {
      double d = 0.0;
      EXPECT_TRUE(t.GetReal(rec, i, j, d));
      out.push_back(Bits(d));
    }
  }
  return out;
}

template <class T>
void ExpectSameTable(const DB_CDataBase& want, const DB_CDataBase& got) {
  const auto& a = want.GetTable<T>()->GetRecords();
  const auto& b = got.GetTable<T>()->GetRecords();
  SCOPED_TRACE(want.GetTable<T>()->GetTableName());
  // Two empty tables would compare equal and prove nothing, so a table that BuildResultModel does
  // not fill fails here.
  EXPECT_FALSE(a.empty()) << "the fixture fills every table";
  EXPECT_EQ(a.size(), b.size());
  // Equal sizes, and each key of the first table found in the second, together mean equal key
  // sets.
  for (const auto& [key, rec] : a) {
    auto it = b.find(key);
    // ASSERT leaves this function alone; ExpectSameTables still goes on to the next table.
    ASSERT_NE(it, b.end()) << key;
    EXPECT_EQ(it->second, rec) << key;
    // Compares the bits as well, because the record comparison above takes -0.0 for 0.0.
    EXPECT_EQ(FieldValues(it->second), FieldValues(rec)) << key;
  }
  // The next free key has to survive too, or records added after reopening would get other keys
  // than in the saved document.
  EXPECT_EQ(got.GetTable<T>()->GetNewKey(), want.GetTable<T>()->GetNewKey());
}

template <class... T>
void ExpectSameTables(const DB_CDataBase& want, const DB_CDataBase& got, TableList<T...>) {
  (ExpectSameTable<T>(want, got), ...);
}

// Puts the number together low byte first: 01 02 00 00 gives 513. The cast to unsigned char keeps
// a byte such as FF from being extended with sign bits. The caller must make sure that pos + 3
// lies inside the data.
std::uint32_t U32At(const std::string& b, size_t pos) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[pos + i])) << (8 * i);
  return v;
}

// The size at offset 16 of the block header covers the data alone, so the header size is added: a
// block at 100 with 40 data bytes ends at 140 plus the header size.
size_t BlockEnd(const std::string& b, size_t pos) { return pos + CModelFile::kBlockHeaderSize + U32At(b, pos + 16); }

// The first block of the file, right after the header.
size_t FirstBlock() { return CModelFile::kHeaderSize; }

// The offset of a table's block in database nDB.
size_t FindBlock(const std::string& b, std::uint32_t nDB, std::uint32_t nClassID) {
  // A block starts with its database number and the class ID. The walk jumps from block to block
  // and stops where the end mark stands in place of the database number, so it needs a complete
  // file.
  for (size_t pos = FirstBlock(); U32At(b, pos) != CModelFile::kEndBlock; pos = BlockEnd(b, pos))
    if (U32At(b, pos) == nDB && U32At(b, pos + 4) == nClassID) return pos;
  ADD_FAILURE() << "no block of table " << nClassID;
  // 0 can mean "not found" because the file header stands there and no block begins at it.
  // ADD_FAILURE does not end the test, so callers check the offset before using it.
  return 0;
}

// The file without the blocks of the result database, as a model file of a program that had
// no result tables wrote it.
std::string WithoutResultBlocks(const std::string& b) {
  std::string out = b.substr(0, FirstBlock());
  size_t pos = FirstBlock();
  for (; U32At(b, pos) != CModelFile::kEndBlock; pos = BlockEnd(b, pos))
    if (U32At(b, pos) != 1) out += b.substr(pos, BlockEnd(b, pos) - pos);
  // pos now stands at the end block, so this adds the end block and whatever follows it.
  return out + b.substr(pos);
}

// Stands in for the string table: a message comes out as its key, a blank and the argument, so the
// tests can compare it without loaded resources.
std::string KeyWithArg(const std::string& key) { return key + " %s"; }

// Works with two documents: saved is filled and written to file once, and open holds other data
// into which the tests then open that file or an altered copy. bytes keeps the first written state
// even when a test overwrites the file.
class ResultModelFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The string function is static state; TearDown resets it for the tests that follow.
    CMsgDll::SetLoadStrFunc(&KeyWithArg);
    // Also static: an empty hook keeps one set elsewhere from taking part in the saves compared
    // here.
    CDBDoc::SetSaveTrailerHook({});
    ASSERT_TRUE(saved.OnNewDocument());
    BuildSmallModel(*saved.GetMDBCtrl()->GetDB());
    BuildResultModel(*SavedPost());
    file = tmp.Path() / "model.tvlq";
    ASSERT_TRUE(saved.OnSaveDocument(file.string()));
    bytes = ReadWholeFile(file);

    // The document open when another file is opened: a model and results of its own.
    ASSERT_TRUE(open.OnNewDocument());
    // Key 9 does not occur in the saved file. After a successful open it must be gone, after a
    // refused one it must still be there.
    ASSERT_TRUE(OpenPost()->GetTable<CClassPNode>()->TR_Add(9, {1.0, 2.0, 3.0, 200000}));
    ASSERT_TRUE(OpenPost()->GetTable<CClassPStld>()->TR_Add(3, {"L", "활하중"}));
    ASSERT_TRUE(open.GetMDBCtrl()->GetDB()->GetClassPont()->TR_Add(100, {5, 5, 5}));
    // Forgets requests made during the setup, so the tests count just those of their own open.
    modal.requests.clear();
  }
  void TearDown() override { CMsgDll::SetLoadStrFunc(nullptr); }

  // Asks the document on each call, so no database pointer is kept across OnOpenDocument.
  DB_CDataBase* SavedPost() { return saved.GetMDBCtrl()->GetDBPost(); }
  DB_CDataBase* OpenPost() { return open.GetMDBCtrl()->GetDBPost(); }

  // Members are destroyed in reverse order, so the folder and the modal recorder outlive both
  // documents.
  CTempFolder tmp;
  RecordingModal modal;
  CDBDoc saved;
  CDBDoc open;
  fs::path file;
  std::string bytes;
};

}  // namespace

TEST_F(ResultModelFileTest, SaveThenOpenGivesEveryRecordBackFieldByField) {
  ASSERT_TRUE(open.OnOpenDocument(file.string()));
  EXPECT_TRUE(modal.requests.empty());
  ExpectSameTables(*SavedPost(), *OpenPost(), ResultModelTables{});
  EXPECT_EQ(Snap(*open.GetMDBCtrl()->GetDB()), Snap(*saved.GetMDBCtrl()->GetDB()));
  // The opened file replaces the results that were there instead of merging with them.
  EXPECT_FALSE(OpenPost()->GetTable<CClassPNode>()->Exist(9));

  // The fixture's nodes, element and member as the engines read them.
  T_PNODE_D node;
  // Follows the reference as a reader would: node 2 names story 200001, which is "1F".
  ASSERT_TRUE(OpenPost()->GetTable<CClassPNode>()->Get(2, node));
  EXPECT_EQ(node.nStorK, 200001u);
  T_PSTOR_D stor;
  ASSERT_TRUE(OpenPost()->GetTable<CClassPStor>()->Get(node.nStorK, stor));
  EXPECT_EQ(stor.strName, "1F");
  EXPECT_EQ(OpenPost()->GetTable<CClassPElem>()->Find(1)->nodes, (std::vector<UINT>{1, 2}));
  EXPECT_EQ(OpenPost()->GetTable<CClassPMemb>()->Find(1)->elems, (std::vector<UINT>{1}));
  EXPECT_EQ(OpenPost()->GetTable<CClassPStld>()->Find(1)->strType, "D");
  EXPECT_EQ(OpenPost()->GetTable<CClassPSect>()->Find(7)->ToModel(),
            saved.GetMDBCtrl()->GetDBPost()->GetTable<CClassPSect>()->Find(7)->ToModel());

  // Writing the opened model again gives the same bytes.
  ASSERT_TRUE(open.OnSaveDocument(file.string()));
  // Demands that equal records always give equal bytes, which also covers block order, record
  // order and key counters.
  EXPECT_EQ(ReadWholeFile(file), bytes);
}

TEST_F(ResultModelFileTest, AFileWithoutResultTablesOpensWithAnEmptyResultDatabase) {
  const std::string old = WithoutResultBlocks(bytes);
  // Makes sure that blocks were really cut out; otherwise the test would open the full file.
  ASSERT_LT(old.size(), bytes.size());
  const fs::path oldFile = tmp.Write("old.tvlq", old);
  EXPECT_EQ(CModelFile::Check(oldFile), EModelFileStatus::Ok);

  // The open document holds results at first, so the empty database afterwards is the work of the
  // load.
  ASSERT_FALSE(OpenPost()->IsEmpty());
  ASSERT_TRUE(open.OnOpenDocument(oldFile.string()));
  EXPECT_TRUE(modal.requests.empty());
  EXPECT_TRUE(OpenPost()->IsEmpty());
  // Walks the class list of the database itself, so tables outside ResultModelTables are checked
  // too.
  for (const CClassBase* p : OpenPost()->GetClassList()) EXPECT_EQ(p->GetCount(), 0u) << p->GetTableName();
  EXPECT_EQ(Snap(*open.GetMDBCtrl()->GetDB()), Snap(*saved.GetMDBCtrl()->GetDB()));
}

TEST_F(ResultModelFileTest, AResultBlockWithABadChecksumIsRefusedAndTheOpenModelStays) {
  const ModelSnapshot modelBefore = Snap(*open.GetMDBCtrl()->GetDB());
  for (UINT id : {RCID_PNODE, RCID_PSECT, RCID_PLCOM}) {
    SCOPED_TRACE(id);
    const size_t block = FindBlock(bytes, 1, id);
    ASSERT_GT(block, 0u);
    std::string bad = bytes;
    // The data ends where the block ends, so the byte before that is the last data byte, provided
    // the table has records.
    const size_t last = BlockEnd(bad, block) - 1;  // a data byte
    // Flips one bit and leaves header, sizes and length alone, so the block can still be walked
    // and the checksum is what gives it away.
    bad[last] = static_cast<char>(bad[last] ^ 0x01);
    const fs::path badFile = tmp.Write("bad.tvlq", bad);
    EXPECT_EQ(CModelFile::Check(badFile), EModelFileStatus::Damaged);

    modal.requests.clear();
    EXPECT_FALSE(open.OnOpenDocument(badFile.string()));
    ASSERT_EQ(modal.requests.size(), 1u);
    // KeyWithArg turned the message into its key and " %s", and the file name took the place of
    // %s.
    EXPECT_EQ(modal.requests[0].text, "IDS_DB_FILE_DAMAGED_s " + badFile.string());
    EXPECT_EQ(Snap(*open.GetMDBCtrl()->GetDB()), modelBefore);
    // The records added in SetUp made the document modified; a refused open must not reset that.
    EXPECT_TRUE(open.IsModified());
    EXPECT_EQ(OpenPost()->GetTable<CClassPNode>()->GetCount(), 1u);
    EXPECT_EQ(OpenPost()->GetTable<CClassPNode>()->Find(9)->z, 3.0);
    EXPECT_EQ(OpenPost()->GetTable<CClassPStld>()->Find(3)->strName, "활하중");
    // The file holds an element and the open document none, so a count of 0 shows that no block of
    // the refused file was taken over.
    EXPECT_EQ(OpenPost()->GetTable<CClassPElem>()->GetCount(), 0u);
  }
}

TEST_F(ResultModelFileTest, TheResultDatabaseListsEachTableWithItsCodeNameAndCount) {
  struct Want {
    UINT id;
    const char* code;
    UINT count;
  };
  // The counts are those of BuildResultModel: two stories, two nodes, two PNDTF records and one
  // record in each other table. A record added there needs its count changed here.
  const Want want[] = {
      {RCID_PSTOR, "PSTOR", 2}, {RCID_PMDUL, "PMDUL", 1}, {RCID_PNODE, "PNODE", 2},   {RCID_PELEM, "PELEM", 1},
      {RCID_PMEMB, "PMEMB", 1}, {RCID_PSECT, "PSECT", 1}, {RCID_PTHIK, "PTHIK", 1},   {RCID_PMATL, "PMATL", 1},
      {RCID_PCONS, "PCONS", 1}, {RCID_PFRLS, "PFRLS", 1}, {RCID_POFFS, "POFFS", 1},   {RCID_PPOFS, "PPOFS", 1},
      {RCID_PCURV, "PCURV", 1}, {RCID_PWALL, "PWALL", 1}, {RCID_PSEMAP, "PSEMAP", 1}, {RCID_PNDTF, "PNDTF", 2},
      {RCID_PBMTF, "PBMTF", 1}, {RCID_PCMTF, "PCMTF", 1}, {RCID_PWLTF, "PWLTF", 1},   {RCID_PSTLD, "PSTLD", 1},
      {RCID_PLCOM, "PLCOM", 1},
  };
  const auto& list = SavedPost()->GetClassList();
  std::set<std::string> names;
  for (const Want& w : want) {
    SCOPED_TRACE(w.code);
    CClassBase* p = SavedPost()->GetClass(w.id);
    ASSERT_NE(p, nullptr);
    EXPECT_NE(std::find(list.begin(), list.end(), p), list.end());
    EXPECT_STREQ(p->GetTableName(), w.code);
    EXPECT_EQ(p->GetCount(), w.count);
    const std::string name = p->GetDataName();
    EXPECT_NE(name, p->GetTableName()) << "a display name of its own";
    // insert reports false for a name already in the set, so two tables sharing a display name
    // fail.
    EXPECT_TRUE(names.insert(name).second) << name;
    // Not a table of the modelling database.
    EXPECT_EQ(saved.GetMDBCtrl()->GetDB()->GetClass(w.id), nullptr);
  }
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end(),
                             [](const CClassBase* a, const CClassBase* b) { return a->GetClassID() < b->GetClassID(); }));
}

TEST(ResultModelTables, LookupsOfElementsWallsMapsAndCombinations) {
  // BuildResultModel needs no document; a bare result database is enough.
  DB_CDataBase post(DBKIND_POST);
  BuildResultModel(post);
  auto* elem = post.GetTable<CClassPElem>();
  EXPECT_TRUE(elem->IsSuperElem(1));
  EXPECT_FALSE(elem->IsSuperElem(2));  // no such element
  T_PELEM_D plain;
  // The static form judges a record that is in no table; a default element is not a super element.
  EXPECT_FALSE(CClassPElem::IsSuperElem(plain));

  auto* wall = post.GetTable<CClassPWall>();
  // The argument is matched against the first field of the wall record, which is 1, and the answer
  // is the key it is stored under, 5. Without a match, and for 0, the answer is 0.
  EXPECT_EQ(wall->GetWallSeqId(1), 5u);
  EXPECT_EQ(wall->GetWallSeqId(2), 0u);
  EXPECT_EQ(wall->GetWallSeqId(0), 0u);

  const T_PSEMAP_D* map = post.GetTable<CClassPSemap>()->Find(1);
  ASSERT_NE(map, nullptr);
  // 12 is second in {11, 12}, so the answer is the second of {1, 2}.
  EXPECT_EQ(map->GetSuperPElemK(12), 2u);
  EXPECT_EQ(map->GetSuperPElemK(13), 0u);
  EXPECT_EQ(map->GetModelPNodeK(23), 2u);
  // 1 occurs among the model nodes but not among the sub-nodes {21, 22, 23}, so the lookup does
  // not work backwards and gives 0.
  EXPECT_EQ(map->GetModelPNodeK(1), 0u);

  auto* lcom = post.GetTable<CClassPLcom>();
  // Works on a copy; the stored combination keeps its type, which the lookups below need.
  T_PLCOM_D strength = *lcom->Find(1);
  strength.nLoadType = T_PLCOM_D::LOAD_STRENGTH;
  {
    CDBCommandGuard step(&post, "combination");
    ASSERT_TRUE(lcom->PrivateAdd(4, strength));
  }
  // A name alone does not identify a combination: "LCB1" is key 1 as allowable and key 4 as
  // strength. A pair that is not stored gives 0.
  EXPECT_EQ(lcom->GetKey("LCB1", T_PLCOM_D::LOAD_ALLOWABLE), 1u);
  EXPECT_EQ(lcom->GetKey("LCB1", T_PLCOM_D::LOAD_STRENGTH), 4u);
  EXPECT_EQ(lcom->GetKey("LCB1", T_PLCOM_D::LOAD_SPECIAL), 0u);
  EXPECT_EQ(lcom->GetKey("LCB2", T_PLCOM_D::LOAD_ALLOWABLE), 0u);
}

TEST(ResultModelTables, SectionsKeepTheModelsOutline) {
  T_SECT_D sect;
  sect.nKey = 3;
  sect.strShape = "GEN";
  sect.lines.resize(3);
  sect.lines[0].SetLine({0.0, 0.0, 0.0}, {100.0, 0.0, 0.0});
  sect.lines[1].SetLine({100.0, 0.0, 0.0}, {0.0, 50.0, -0.0});
  sect.lines[2].bCurve = true;
  sect.lines[2].dSweep = -45.0;
  sect.lines[2].axis = {0.0, 0.0, -1.0};
  const T_PSECT_D p = T_PSECT_D::FromModel(sect);
  // The lines are stored as one flat list with a fixed number of values per line, so three lines
  // give three times kOutlineValues.
  EXPECT_EQ(p.outline.size(), 3 * T_PSECT_D::kOutlineValues);
  EXPECT_EQ(p.ToModel(), sect);
  // Checked apart because == on the sections would accept 0.0 for the -0.0 set above.
  EXPECT_TRUE(std::signbit(p.ToModel().lines[1].p2.z));
  // A section without lines gives an empty outline and must come back as a default section.
  EXPECT_EQ(T_PSECT_D::FromModel(T_SECT_D{}).ToModel(), T_SECT_D{});
}

// Records whose lists belong together refuse to read lists of different lengths.
TEST(ResultModelTables, ListsThatMustMatchRefuseToReadOtherwise) {
  // Takes any record type by value, writes it and reads it into a fresh record. The check sits on
  // the reading side, so a record with unequal lists is written first and then makes the reading
  // archive fail.
  auto readsBack = [](auto rec) {
    std::vector<unsigned char> out;
    CDBArchive w(out);
    rec.Serialize(w);
    decltype(rec) back;
    CDBArchive r(out.data(), out.size());
    back.Serialize(r);
    return !r.IsFailed() && back == rec;
  };
  T_PSECT_D sect;
  sect.outline.assign(T_PSECT_D::kOutlineValues, 1.0);
  EXPECT_TRUE(readsBack(sect));
  // One value more than a whole line: the length is no longer a multiple of kOutlineValues.
  sect.outline.push_back(2.0);
  EXPECT_FALSE(readsBack(sect));

  T_PSEMAP_D map{{1, 2}, {3, 4}, {5}, {6}};
  EXPECT_TRUE(readsBack(map));
  map.subElemRecs.pop_back();
  EXPECT_FALSE(readsBack(map));
  // Makes the element lists match again, so the next refusal comes from the node lists alone, one
  // entry against two.
  map.subElemRecs.push_back(4);
  map.modelNodes.push_back(7);
  EXPECT_FALSE(readsBack(map));

  T_PLCOM_D com;
  com.AddComponent(1, 2, 1.5);
  EXPECT_TRUE(readsBack(com));
  // Lengthens one of the three lists at a time; a check that compared just two of them would let
  // one of the cases through.
  for (int which = 0; which < 3; ++which) {
    T_PLCOM_D bad = com;
    if (which == 0) bad.kinds.push_back(1);
    if (which == 1) bad.caseKeys.push_back(1);
    if (which == 2) bad.factors.push_back(1.0);
    EXPECT_FALSE(readsBack(bad)) << which;
  }
}
