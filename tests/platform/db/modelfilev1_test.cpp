// Files of the first format open as story-based models, and the second format keeps what the
// first could not: the largest keys ever given out, the unit settings and the current story.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "dbtesthelpers.h"
#include "platform/base/msgdll.h"
#include "platform/base/scopedenv.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbarchive.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelfile.h"

namespace {
// Appends one block to what out already holds: a 24-byte header, a CRC, then the payload. The CRC
// runs over the header and goes on over the payload, so a change in either one shows.
void Block(std::vector<unsigned char>& out, std::uint32_t db, std::uint32_t cls, std::uint32_t ver, std::uint32_t n,
           const std::vector<unsigned char>& data) {
  // An offset rather than a pointer, because out may reallocate while the header is written.
  const size_t start = out.size();
  CDBArchive ar(out);
  ar.PutU32(db);
  ar.PutU32(cls);
  ar.PutU32(ver);
  ar.PutU32(n);
  ar.PutU64(data.size());
  // The 24 bytes are the four 32-bit values and the 64-bit size put just before; the result seeds
  // the CRC of the payload.
  std::uint32_t crc = DBCrc32(out.data() + start, 24);
  crc = DBCrc32(data.data(), data.size(), crc);
  ar.PutU32(crc);
  out.insert(out.end(), data.begin(), data.end());
}

// Two stories (1F at 0 height 3000, 2F above), two nodes on top of 1F, a beam and a brace of
// the old brace code 203. The second node may be given another position.
std::vector<unsigned char> FirstFormatFile(T_POINT3D second = {6000.0, 0.0, 3000.0}) {
  std::vector<unsigned char> out(CModelFile::kMagic, CModelFile::kMagic + 8);
  // Zero-fills bytes 8 to 15, so the 1 set next reads as a little-endian 32-bit value. The CRC
  // stored from byte 12 covers the 12 bytes before it.
  out.resize(16);
  out[8] = 1;
  const std::uint32_t crc = DBCrc32(out.data(), 12);
  for (int i = 0; i < 4; ++i) out[12 + i] = static_cast<unsigned char>(crc >> (8 * i));
  std::vector<unsigned char> stor, pont, memb;
  {
    CDBArchive ar(stor);
    // Keys 1 and 5 leave a gap, which shows that the reader numbers the stories anew instead of
    // shifting their keys.
    for (auto [key, name, level] : {std::tuple{1u, std::string("1F"), 0.0}, std::tuple{5u, std::string("2F"), 3000.0}}) {
      UINT k = key;
      std::string n = name;
      double l = level, h = 3000.0;
      ar.Field(k);
      ar.Field(n);
      ar.Field(l);
      ar.Field(h);
    }
  }
  {
    CDBArchive ar(pont);
    for (auto [key, pos] : {std::pair{1u, T_POINT3D{0.0, 0.0, 3000.0}}, std::pair{2u, second}}) {
      UINT k = key;
      double px = pos.x, py = pos.y, pz = pos.z;
      ar.Field(k);
      ar.Field(px);
      ar.Field(py);
      ar.Field(pz);
    }
  }
  {
    CDBArchive ar(memb);
    // Both members join nodes 1 and 2 and name story 1; only the key and the type code differ.
    for (auto [key, type] : {std::pair{1u, 201}, std::pair{2u, 203}}) {
      UINT k = key, i = 1, j = 2, sect = 7, matl = 8, story = 1;
      std::int32_t t = type;
      double angle = 0.0;
      ar.Field(k);
      ar.Field(t);
      ar.Field(i);
      ar.Field(j);
      ar.Field(sect);
      ar.Field(matl);
      ar.Field(story);
      ar.Field(angle);
    }
  }
  Block(out, 0, CClassStor::m_nClassID, 1, 2, stor);
  Block(out, 0, CClassPont::m_nClassID, 1, 2, pont);
  Block(out, 0, CClassMemb::m_nClassID, 1, 2, memb);
  // The end block has no payload, so the last bytes of the file are this block's CRC.
  Block(out, CModelFile::kEndBlock, 0, 0, 0, {});
  return out;
}
}  // namespace

TEST(ModelFileFormats, AFileOfTheFirstFormatOpensAsAStoryBasedModel) {
  const std::vector<unsigned char> bytes = FirstFormatFile();
  DB_CDataBase db(DBKIND_MODEL), post(DBKIND_POST);
  ASSERT_EQ(CModelFile::Decode(bytes.data(), bytes.size(), db, post), EModelFileStatus::Ok);
  const CClassStor* stor = db.GetClassStor();
  std::vector<UINT> stories;
  stor->GetKeyList(stories);
  EXPECT_EQ(stories, (std::vector<UINT>{200000, 200001}));
  EXPECT_EQ(stor->Find(200001)->strName, "2F");
  // 2F starts at level 3000 and is 3000 high, so its top is at 6000.
  EXPECT_DOUBLE_EQ(stor->GetStorTopLevel(200001), 6000.0);
  EXPECT_EQ(stor->GetCurStor(), 200001u) << "the first story above the base";
  const T_PONT_D* node = db.GetClassPont()->Find(2);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->nStorK, 200000u) << "z 3000 is the top of the first story";
  EXPECT_DOUBLE_EQ(node->dOffset, 0.0);
  const T_MEMB_D* beam = db.GetClassMemb()->Find(1);
  ASSERT_NE(beam, nullptr);
  EXPECT_EQ(beam->nodes, (std::vector<UINT>{1, 2}));
  EXPECT_EQ(beam->nStorK, 200000u);
  EXPECT_EQ(beam->nSectK, 7u);
  EXPECT_EQ(db.GetClassMemb()->Find(2)->nMembType, CClassMemb::MEMB_BRACE);
  ASSERT_EQ(beam->coords.size(), 2u);
  // This is the x of node 2. The old member record holds node keys but no coordinates, so the
  // reader has to take them from the nodes.
  EXPECT_DOUBLE_EQ(beam->coords[1].x, 6000.0);

  // The file check agrees with the reader.
  const std::vector<unsigned char> damaged(bytes.begin(), bytes.end() - 1);
  DB_CDataBase db2(DBKIND_MODEL), post2(DBKIND_POST);
  EXPECT_EQ(CModelFile::Decode(damaged.data(), damaged.size(), db2, post2), EModelFileStatus::Damaged);
}

// A node of the first format whose position is not a number makes the file damaged: the
// check and the reader refuse it, and opening it names the file.
TEST(ModelFileFormats, AFirstFormatNodeThatIsNotFiniteMakesTheFileDamaged) {
  // Makes the message text predictable: the key, then the path in place of %s, as compared below.
  CMsgDll::SetLoadStrFunc([](const std::string& key) { return key + " %s"; });
  CTempFolder tmp;
  RecordingModal modal;
  CDBDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // Each coordinate is bad once: NaN in x, infinity in y, minus infinity in z. The CRCs are
  // computed over these bytes and match, so it is the value itself that gets the file refused.
  for (const T_POINT3D& p : {T_POINT3D{kNaN, 0, 3000}, T_POINT3D{6000, kInf, 3000}, T_POINT3D{6000, 0, -kInf}}) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z));
    const std::vector<unsigned char> bytes = FirstFormatFile(p);
    DB_CDataBase db(DBKIND_MODEL), post(DBKIND_POST);
    EXPECT_EQ(CModelFile::Decode(bytes.data(), bytes.size(), db, post), EModelFileStatus::Damaged);
    const std::filesystem::path file = tmp.Write("nan.tvlq", std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(CModelFile::Check(file), EModelFileStatus::Damaged);
    modal.requests.clear();
    EXPECT_FALSE(doc.OnOpenDocument(file.string()));
    ASSERT_EQ(modal.requests.size(), 1u);
    EXPECT_EQ(modal.requests[0].text, "IDS_DB_FILE_DAMAGED_s " + file.string());
    // Node 1 of the file is valid, yet it must not stay in the document when node 2 is refused.
    EXPECT_EQ(doc.GetMDBCtrl()->GetDB()->GetClassPont()->GetCount(), 0u);
  }
  CMsgDll::SetLoadStrFunc(nullptr);
}

TEST(ModelFileFormats, LargestKeysSettingsAndTheCurrentStoryComeBack) {
  DB_CDataBase db(DBKIND_MODEL), post(DBKIND_POST);
  db.InitNewModel();
  T_DOC_SETTINGS settings;
  settings.nModelLengthUnit = T_DOC_SETTINGS::LENGTH_M;
  settings.dMergeTolerance = 2.5;
  db.SetDocSettings(settings);
  {
    CDBCommandGuard step(&db, "nodes");
    for (UINT k : {1u, 2u, 3u}) db.GetClassPont()->PrivateAdd(k, T_PONT_D{});
    T_STOR_D s1;
    s1.dHeight = 3000;
    s1.strName = "1F";
    db.GetClassStor()->PrivateAdd(db.GetClassStor()->GetNewKey(), s1);
  }
  // Node 3 had the largest key, so the highest one left is 2. A reader that went by the stored
  // nodes would give out 3 again; the 4 expected below needs the largest key to be saved.
  ASSERT_TRUE(db.GetClassPont()->TR_Del(3));
  ASSERT_TRUE(db.GetClassStor()->SetCurStor(200001));
  const std::vector<unsigned char> bytes = CModelFile::Encode(db, post);

  // Fresh databases, so the values compared below come from the encoded bytes.
  DB_CDataBase back(DBKIND_MODEL), backPost(DBKIND_POST);
  ASSERT_EQ(CModelFile::Decode(bytes.data(), bytes.size(), back, backPost), EModelFileStatus::Ok);
  EXPECT_EQ(back.GetClassPont()->GetNewKey(), 4u) << "a deleted key is not given out again after a reopen";
  EXPECT_EQ(back.GetDocSettings(), settings);
  EXPECT_EQ(back.GetClassStor()->GetCurStor(), 200001u);
}
