/*
 * Answers the report's design-data questions from the analysis tables, where a missing table or
 * key counts as "no".
 */
#include "src/reports/dgndatactrldb.h"

#include "platform/db/results/resultmodel.h"

void CDgnDataCtrlDB::Get_DgnStlBoltConnectKeyList_ExceptCraneGirder(std::vector<UINT>& list1,
                                                                    std::vector<UINT>& list2,
                                                                    std::vector<UINT>& list3, int) const {
  // Clearing removes keys left by the caller, so empty lists really are the answer.
  list1.clear();
  list2.clear();
  list3.clear();
}

bool CDgnDataCtrlDB::Is_ColdFormSteel(UINT nPMembK) const {
  const CClassPMemb* pPMemb = m_post.GetTable<CClassPMemb>();
  const CClassPSect* pSect = m_post.GetTable<CClassPSect>();
  UINT nMatlK = 0, nSectK = 0, nThikK = 0;
  // The order matters: the tables are tested before they are used, and section key 0 means there
  // is no section to look up.
  if (!pPMemb || !pSect || !pPMemb->GetMatlSectThik(nPMembK, nMatlK, nSectK, nThikK) || !nSectK) return false;
  const T_PSECT_D* s = pSect->Find(nSectK);
  return s && s->nKind == T_SECT_D::KIND_STEEL && s->strShape == "CC";
}
