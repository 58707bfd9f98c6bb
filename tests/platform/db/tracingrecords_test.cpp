// Tracing drawings, lines and points saved before their placing, curve and z open with the new
// fields 0; records of the current layout read back whole.
#include <gtest/gtest.h>

#include <vector>

#include "platform/db/classcdln.h"
#include "platform/db/classdmln.h"
#include "platform/db/classdmpt.h"
#include "platform/db/classtrln.h"
#include "platform/db/dbarchive.h"

namespace {

// The record written in the current layout and read back: whole at the current version, and
// from its first-layout bytes (the current bytes less the trailing new fields) at version 1.
template <class T_REC>
void ExpectOldLayoutReadsWithNewFieldsZero(T_REC rec, const T_REC& oldFields, size_t nNewBytes) {
  std::vector<unsigned char> bytes;
  CDBArchive store(bytes);
  rec.Serialize(store);
  {
    CDBArchive load(bytes.data(), bytes.size());
    load.SetRecordVersion(T_REC::kVersion);
    T_REC read;
    read.Serialize(load);
    ASSERT_FALSE(load.IsFailed());
    EXPECT_EQ(read, rec);
  }
  ASSERT_GT(bytes.size(), nNewBytes);
  bytes.resize(bytes.size() - nNewBytes);
  CDBArchive load(bytes.data(), bytes.size());
  load.SetRecordVersion(1);
  T_REC read;
  read.Serialize(load);
  ASSERT_FALSE(load.IsFailed());
  EXPECT_EQ(load.GetPos(), bytes.size());
  EXPECT_EQ(read, oldFields);
}

TEST(TracingRecords, FirstLayoutsOpenWithTheNewFieldsZero) {
  EXPECT_EQ(T_TRLN_D::kOldestVersion, 1u);
  EXPECT_EQ(T_DMLN_D::kOldestVersion, 1u);
  EXPECT_EQ(T_DMPT_D::kOldestVersion, 1u);

  T_TRLN_D trln;
  trln.strName = "X1";
  trln.nKind = 3;
  T_TRLN_D trlnOld = trln;
  trln.dX = 1.5;
  trln.dY = -2.0;
  trln.dValue = 7.0;
  ExpectOldLayoutReadsWithNewFieldsZero(trln, trlnOld, 3 * sizeof(double));

  const T_DMLN_D dmlnOld{4, 1, 0, 11, 12, 0};
  T_DMLN_D dmln = dmlnOld;
  dmln.nCdlnK = 9;
  ExpectOldLayoutReadsWithNewFieldsZero(dmln, dmlnOld, sizeof(std::uint32_t));

  const T_DMPT_D dmptOld{3.0, 4.0, T_DMPT_D::TYPE_END, 0, 0.0};
  T_DMPT_D dmpt = dmptOld;
  dmpt.nTrlnK = 4;
  dmpt.z = 2.5;
  ExpectOldLayoutReadsWithNewFieldsZero(dmpt, dmptOld, sizeof(std::uint32_t) + sizeof(double));
}

TEST(TracingRecords, CurvesKeepTheirSixValues) {
  T_CDLN_D rec;
  rec.dValue = {1, 2, 3, 4, 5, 6};
  std::vector<unsigned char> bytes;
  CDBArchive store(bytes);
  rec.Serialize(store);
  CDBArchive load(bytes.data(), bytes.size());
  T_CDLN_D read;
  read.Serialize(load);
  EXPECT_EQ(read, rec);
}

}  // namespace
