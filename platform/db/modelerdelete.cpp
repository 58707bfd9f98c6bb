/*
 * Deletes in stages: the listed members, the listed nodes with whatever still stands on them, the
 * nodes this left loose, and last the elastic links that lost an end. Deleted members feed the set
 * of loose nodes, and the vanished nodes pick the links. A 0 from any stage goes back to
 * CModelerCore::Run, which takes the whole deletion back.
 */
#include "modelerdelete.h"

#include <set>

#include "classelnk.h"
#include "classmemb.h"
#include "classpont.h"
#include "database.h"
#include "modeler2.h"
#include "modelercore.h"
#include "modelertransform.h"

int CModelerDelete::Delete(const std::vector<UINT>& ponts, const std::vector<UINT>& membs) {
  CClassPont* pPont = m_core.GetDB()->GetClassPont();
  CClassMemb* pMemb = m_core.GetDB()->GetClassMemb();
  CModelerTransform tf(m_core);
  std::set<UINT> loose;  // nodes of deleted members
  bool bAny = false;
  // A key that is already gone counts as success, because an earlier delete may have taken it
  // along, as a wall takes its openings.
  auto delMemb = [&](UINT m) {
    const T_MEMB_D* p = pMemb->Find(m);
    if (!p) return true;
    for (UINT n : CModelerTransform::NodesOf(*p)) loose.insert(n);
    bAny = true;
    return pMemb->PrivateDelWithAttached(m) != FALSE;
  };
  for (UINT m : std::set<UINT>(membs.begin(), membs.end()))
    if (!delMemb(m)) return 0;
  for (UINT n : std::set<UINT>(ponts.begin(), ponts.end())) {
    if (!pPont->Exist(n)) continue;
    for (UINT m : tf.MembsUsing(n))
      if (!delMemb(m)) return 0;
    loose.erase(n);
    bAny = true;
    if (!pPont->PrivateDel(n)) return 0;
  }
  std::set<UINT> gone;  // nodes deleted here
  for (UINT n : std::set<UINT>(ponts.begin(), ponts.end()))
    if (!pPont->Exist(n)) gone.insert(n);
  for (UINT n : loose)
    if (pPont->Exist(n) && tf.MembsUsing(n).empty()) {
      if (!pPont->PrivateDel(n)) return 0;
      gone.insert(n);
    }
  // A link cannot stand on a node that is gone.
  if (CClassElnk* pElnk = m_core.GetDB()->GetTable<CClassElnk>()) {
    // Keys are gathered first, so that no record is deleted while the loop walks the table.
    std::vector<UINT> links;
    for (const auto& [k, rec] : pElnk->GetRecords())
      if (gone.count(rec.nPontI) || gone.count(rec.nPontJ)) links.push_back(k);
    for (UINT k : links)
      if (!pElnk->PrivateDel(k)) return 0;
  }
  return bAny ? 1 : 0;
}

// --- the service's entry point

int CModeler::TR_DeleteObjects(int, const std::vector<UINT>& ponts, int, const std::vector<UINT>& membs, int) {
  CModelerCore core(m_pDB ? m_pDB : CModeler2::Instance().GetDataBase());
  return core.Run("IDS_MAIN_CMD_EDIT_DELETE", CClassMemb::UR_MEMB_CMD,
                  [&] { return CModelerDelete(core).Delete(ponts, membs); });
}
