/*
 * Turns blocks of the old layout into story-based records in two passes. ReadBlock gathers each
 * block that IsLegacyBlock accepts into the maps of one T_MODELFILE_V1, and Convert then fills the
 * database from those maps. Splitting the work lets a node or member block come before the stories
 * it depends on.
 */
#include "modelfilev1.h"

#include <cmath>

#include "classmemb.h"
#include "classpont.h"
#include "classstor.h"
#include "database.h"

bool CModelFileV1::IsLegacyBlock(UINT nClassID, UINT nVersion) {
  return nVersion == 1 && (nClassID == CClassStor::m_nClassID || nClassID == CClassPont::m_nClassID ||
                           nClassID == CClassMemb::m_nClassID);
}

// A class that is neither story nor node is read as a member, so ask IsLegacyBlock first. On
// false, data still holds the records read so far.
bool CModelFileV1::ReadBlock(UINT nClassID, CDBArchive& ar, UINT nCount, T_MODELFILE_V1& data) {
  UINT prev = 0;
  for (UINT i = 0; i < nCount; ++i) {
    UINT key = 0;
    ar.Field(key);
    if (nClassID == CClassStor::m_nClassID) {
      T_MODELFILE_V1::Stor s;
      ar.Field(s.strName);
      ar.Field(s.dLevel);
      ar.Field(s.dHeight);
      data.stor[key] = s;
    } else if (nClassID == CClassPont::m_nClassID) {
      T_POINT3D p;
      ar.Field(p.x);
      ar.Field(p.y);
      ar.Field(p.z);
      // A position that is not finite is no position: the block is damaged.
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
      data.pont[key] = p;
    } else {
      T_MODELFILE_V1::Memb m;
      ar.Field(m.nMembType);
      ar.Field(m.nPontI);
      ar.Field(m.nPontJ);
      ar.Field(m.nSect);
      ar.Field(m.nMatl);
      ar.Field(m.nStor);
      ar.Field(m.dAngle);
      data.memb[key] = m;
    }
    // Keys must rise strictly from 1 up: 1, 4, 9 passes, while 4, 4 fails the block.
    if (ar.IsFailed() || key == 0 || key <= prev) return false;
    prev = key;
  }
  return true;
}

bool CModelFileV1::Convert(const T_MODELFILE_V1& data, DB_CDataBase& db) {
  CClassStor* pStor = db.GetClassStor();
  CClassPont* pPont = db.GetClassPont();
  CClassMemb* pMemb = db.GetClassMemb();
  CClassMdul* pMdul = db.GetTable<CClassMdul>();
  CClassPlan* pPlan = db.GetTable<CClassPlan>();
  if (!pStor || !pPont || !pMemb || !pMdul || !pPlan) return false;
  if (pStor->GetCount() || pPont->GetCount() || pMemb->GetCount()) return false;

  double start = 0.0;
  if (!data.stor.empty()) {
    // Starts from a real level, not 0: levels 3000 and 6000 give 3000.
    start = data.stor.begin()->second.dLevel;
    for (const auto& [k, s] : data.stor)
      if (s.dLevel < start) start = s.dLevel;
  }
  if (!pMdul->Exist(1)) pMdul->RestoreState(1, T_MDUL_D{"Module 1", start});
  if (!pPlan->Exist(1)) pPlan->RestoreState(1, T_PLAN_D{"Base", 0, 0});

  std::map<UINT, UINT> storyKey;
  UINT next = CClassStor::kFirstStoryKey;
  for (const auto& [k, s] : data.stor) {
    T_STOR_D rec;
    rec.dHeight = s.dHeight;
    rec.strName = s.strName;
    pStor->RestoreState(next, rec);
    storyKey[k] = next++;
  }
  // Without stories one is made up; storyKey stays empty, so each member falls back to this base.
  if (data.stor.empty()) {
    T_STOR_D base;
    base.dHeight = 1000.0;
    base.strName = "Base";
    pStor->RestoreState(next, base);
  }
  const UINT base = pStor->GetBaseStor();
  const UINT above = pStor->GetNearUpperStory(base);
  pStor->SetCurStor(above ? above : base);

  for (const auto& [k, p] : data.pont) {
    // Needs the stories in place, hence after their loop.
    T_PONT_D rec = pPont->ConvertGCSToPosOfStory(p.x, p.y, p.z);
    rec.nNo = k;
    pPont->RestoreState(k, rec);
  }
  for (const auto& [k, m] : data.memb) {
    T_MEMB_D rec;
    rec.nMembType = m.nMembType == 203 ? CClassMemb::MEMB_BRACE : m.nMembType;
    rec.nNo = k;
    rec.nSectK = m.nSect;
    rec.nMatlK = m.nMatl;
    auto sk = storyKey.find(m.nStor);
    rec.nStorK = sk != storyKey.end() ? sk->second : base;
    rec.dAngle = m.dAngle;
    rec.nodes.push_back(m.nPontI);
    // Key 0 means no second node, as ReadBlock refuses it: I = 5, J = 0 gives the single node 5.
    if (m.nPontJ) rec.nodes.push_back(m.nPontJ);
    pMemb->UpdateCoords(rec);
    pMemb->RestoreState(k, rec);
  }
  return true;
}
