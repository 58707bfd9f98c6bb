/*
 * Sorts the analysis members that have a strength record into families and writes a short text
 * file for each one sorted. GetFamilyKeys yields one key list per family, and the report methods
 * pass each list through Make, which names the files and fills them from MakeReportText. A family
 * is known only by its index, so the enum, the table in Families and the numbers in the header's
 * report methods must keep the same order. The folder has to exist before Make runs, since opening
 * a file does not create it.
 */
#include "regressionbatchreport.h"

#include <filesystem>
#include <fstream>

#include "platform/base/msgdll.h"
#include "platform/db/dbdoc.h"
#include "platform/db/membtype.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultdesign.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultreserved.h"
#include "src/tools/regressioninterface.h"

namespace {

// FAM_COUNT must stay last: it is the number of families and also stands for "no family" while
// sorting.
enum EFamily : size_t { FAM_SLAB, FAM_BEAM, FAM_LINTEL, FAM_COLM, FAM_WALL, FAM_FOOT, FAM_STEEL, FAM_CRANE, FAM_COUNT };

constexpr UINT kCraneGirderType = 231;

}  // namespace

const std::vector<CRegressionBatchReport::T_FAMILY>& CRegressionBatchReport::Families() {
  // Wall and Foot share kind 122, so the kind alone does not tell the family.
  static const std::vector<T_FAMILY> families = {{132, "Slab"}, {102, "Beam"}, {232, "Lintel"}, {112, "Colm"},
                                                 {122, "Wall"}, {122, "Foot"}, {302, "Steel"},  {312, "Crane"}};
  return families;
}

std::vector<std::vector<UINT>> CRegressionBatchReport::GetFamilyKeys() const {
  // All lists exist even when a table is missing, so callers can index the result by family
  // without checking its size.
  std::vector<std::vector<UINT>> keys(FAM_COUNT);
  const CClassPRstr* pRstr = m_post.GetTable<CClassPRstr>();
  const CClassPMemb* pMemb = m_post.GetTable<CClassPMemb>();
  const CClassRbem* pRbem = m_post.GetTable<CClassRbem>();
  if (!pRstr || !pMemb) return keys;
  for (const auto& [nKey, strength] : pRstr->GetRecords()) {
    const T_PMEMB_D* m = pMemb->Find(nKey);
    if (!m) continue;
    const T_MEMB_TYPE_INFO* info = CMembTypeTable::Find(static_cast<UINT>(m->nMembType));
    // An unknown type has no family bits; only its material or bFoundation can still place it.
    const unsigned fam = info ? info->nFamilies : 0u;
    size_t nFamily = FAM_COUNT;
    // The first match wins, so the order matters: a crane girder of material "S" goes to Crane,
    // not Steel, and a slab with bFoundation set goes to Foot, not Slab.
    if (static_cast<UINT>(m->nMembType) == kCraneGirderType) {
      nFamily = FAM_CRANE;
    } else if (m->strMatlType == "S") {
      nFamily = FAM_STEEL;
    } else if (m->bFoundation || (fam & (MEMB_FAM_FOUNDATION | MEMB_FAM_MAT))) {
      nFamily = FAM_FOOT;
    } else if (fam & MEMB_FAM_SLAB) {
      nFamily = FAM_SLAB;
    } else if (fam & MEMB_FAM_WALL) {
      nFamily = FAM_WALL;
    } else if (fam & MEMB_FAM_COLUMN) {
      nFamily = FAM_COLM;
    } else if (fam & MEMB_FAM_BEAM) {
      const T_RBEM_D* b = pRbem ? pRbem->FindByOwner(DESIGN_OWNER_MEMBER, nKey) : nullptr;
      // Without a design record, or without its table, a beam stays in Beam.
      nFamily = b && b->bWallBeam ? FAM_LINTEL : FAM_BEAM;
    }
    // Members that matched no test are left out.
    if (nFamily < FAM_COUNT) keys[nFamily].push_back(nKey);
  }
  return keys;
}

// Missing data does not stop the report: an unknown type shows its number, a missing section stays
// blank and missing ratios print as 0.0000.
std::string CRegressionBatchReport::MakeReportText(UINT nPMembK, int nReportKind) const {
  const CClassPRstr* pRstr = m_post.GetTable<CClassPRstr>();
  const CClassPMemb* pMemb = m_post.GetTable<CClassPMemb>();
  const CClassPElem* pElem = m_post.GetTable<CClassPElem>();
  const CClassPSect* pSect = m_post.GetTable<CClassPSect>();
  const CClassPLcom* pLcom = m_post.GetTable<CClassPLcom>();
  const T_PRSTR_D* r = pRstr ? pRstr->Find(nPMembK) : nullptr;
  const T_PMEMB_D* m = pMemb ? pMemb->Find(nPMembK) : nullptr;
  std::string type, section, comb;
  if (m) {
    const T_MEMB_TYPE_INFO* info = CMembTypeTable::Find(static_cast<UINT>(m->nMembType));
    type = info ? info->szName : FormatC("%d", m->nMembType);
    // The member's first element alone decides the section shown.
    const T_PELEM_D* e = pElem && !m->elems.empty() ? pElem->Find(m->elems.front()) : nullptr;
    const T_PSECT_D* s = e && pSect ? pSect->Find(e->nSectK) : nullptr;
    if (s) section = s->strName;
  }
  if (r && r->nGovCombK) {
    const T_PLCOM_D* c = pLcom ? pLcom->Find(r->nGovCombK) : nullptr;
    // A combination key without a record is shown as its number; key 0 leaves the text empty.
    comb = c ? c->strName : FormatC("%u", r->nGovCombK);
  }
  std::string text = FormatC("Design report (kind %d)\n", nReportKind);
  text += FormatC("Member: %u\n", nPMembK);
  text += "Member type: " + type + "\n";
  text += "Section: " + section + "\n";
  text += "Governing combination: " + comb + "\n";
  text += FormatC("Strength ratio: %.4f, %.4f\n", r ? r->dRatio0 : 0.0, r ? r->dRatio1 : 0.0);
  text += FormatC("Simplified check: %s\n", r && r->bSimplified ? "yes" : "no");
  return text;
}

void CRegressionBatchReport::Make(size_t nFamily, const std::vector<UINT>& keys, const std::string& folder) const {
  const T_FAMILY& f = Families()[nFamily];
  for (UINT nKey : keys) {
    // The folder must end with a separator, as the name is joined straight on: "out/model/" and
    // key 15 of Beam give "out/model/Beam_15.txt".
    const std::string name = FormatC("%s%s_%u", folder.c_str(), f.szName, nKey) + ".txt";
    // Binary mode keeps "\n" as one character on Windows too. An existing file of that name is
    // replaced.
    std::ofstream(name, std::ios::binary) << MakeReportText(nKey, f.nReportKind);
  }
}

void CreateFolderPath(const std::string& path) {
  std::error_code ec;
  // With the error code passed in, a failure does not throw a filesystem error.
  std::filesystem::create_directories(path, ec);
}

BOOL WriteRegressionBatchReports(const T_REGIF_D& request, std::string& /*text*/) {
  const std::string fileName = std::filesystem::path(request.strTestFile).filename().string();
  const size_t nDot = fileName.rfind('.');
  // Only the last dot counts: "a.b.txt" gives "a.b".
  const std::string namePart = nDot == std::string::npos ? std::string() : fileName.substr(0, nDot);
  const std::string folder = request.strReportFolder + "/" + namePart + "/";
  // Made before the document is looked at, so the folder is requested even when no document is
  // open.
  CreateFolderPath(folder);
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc) return TRUE;
  const CRegressionBatchReport report(*pDoc->GetMDBCtrl()->GetDBPost());
  const std::vector<std::vector<UINT>> keys = report.GetFamilyKeys();
  report.MakeSlabReports(keys[FAM_SLAB], folder);
  report.MakeBeamReports(keys[FAM_BEAM], folder);
  report.MakeLintelReports(keys[FAM_LINTEL], folder);
  report.MakeColmReports(keys[FAM_COLM], folder);
  report.MakeWallReports(keys[FAM_WALL], folder);
  report.MakeFootReports(keys[FAM_FOOT], folder);
  report.MakeSteelReports(keys[FAM_STEEL], folder);
  report.MakeCraneReports(keys[FAM_CRANE], folder);
  return TRUE;
}
