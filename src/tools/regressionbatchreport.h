// The design reports written after an interface command's design run: one plain text file per
// designed member, in a folder named after the test model, family by family.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

class DB_CDataBase;
struct T_REGIF_D;

class CRegressionBatchReport {
 public:
  // The families in the order they are written: report kind and file name start.
  struct T_FAMILY {
    int nReportKind;
    const char* szName;  // "Slab" gives "<folder>Slab_<key>.txt"
  };
  static const std::vector<T_FAMILY>& Families();

  // The result database of the test model (analysis members, strength records, design records).
  explicit CRegressionBatchReport(const DB_CDataBase& post) : m_post(post) {}

  // The designed analysis members of each family, ascending, in the families' order.
  std::vector<std::vector<UINT>> GetFamilyKeys() const;

  void MakeSlabReports(const std::vector<UINT>& keys, const std::string& folder) const { Make(0, keys, folder); }
  void MakeBeamReports(const std::vector<UINT>& keys, const std::string& folder) const { Make(1, keys, folder); }
  void MakeLintelReports(const std::vector<UINT>& keys, const std::string& folder) const { Make(2, keys, folder); }
  void MakeColmReports(const std::vector<UINT>& keys, const std::string& folder) const { Make(3, keys, folder); }
  void MakeWallReports(const std::vector<UINT>& keys, const std::string& folder) const { Make(4, keys, folder); }
  void MakeFootReports(const std::vector<UINT>& keys, const std::string& folder) const { Make(5, keys, folder); }
  void MakeSteelReports(const std::vector<UINT>& keys, const std::string& folder) const { Make(6, keys, folder); }
  void MakeCraneReports(const std::vector<UINT>& keys, const std::string& folder) const { Make(7, keys, folder); }

  // The text of one member's report.
  std::string MakeReportText(UINT nPMembK, int nReportKind) const;

 private:
  void Make(size_t nFamily, const std::vector<UINT>& keys, const std::string& folder) const;
  const DB_CDataBase& m_post;
};

// The folder "<report folder>/<test file name before its last '.'>/" is made and every family's
// reports written into it; always TRUE, the text is left as it is.
BOOL WriteRegressionBatchReports(const T_REGIF_D& request, std::string& text);
// Makes every missing folder along the path.
void CreateFolderPath(const std::string& path);
