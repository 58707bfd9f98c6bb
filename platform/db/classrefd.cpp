/*
 * Serializes the reference-file header and picks the first one out of a file.
 */
#include "classrefd.h"

#include "refdbfile.h"

void T_REFD_D::Serialize(CDBArchive& ar) {
  ar.Field(strTitle);
  ar.Field(strKind);
}

BOOL CClassRefd::GetDataFromFile(const std::filesystem::path& path, T_REFD_D& header) {
  std::vector<UINT> keys;
  std::vector<T_REFD_D> recs;
  CRefDBFile::GetListFromFile<CClassRefd>(path, keys, recs);
  // The header is assigned only past this test.
  if (recs.empty()) return FALSE;
  header = recs.front();
  return TRUE;
}

DB_DEFINE_TABLE(CClassRefd)
