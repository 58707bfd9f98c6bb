// Test helpers of the model database: a listener and a message-box handler that record what
// they hear, a whole-model snapshot to compare, and a small model built in code.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/base/updatebus.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/modeltables.h"

// One broadcast as a listener heard it.
struct HeardUpdate {
  long code = 0;
  std::vector<int> undoCodes;           // T_UPDATE_UNDOCODES::codes of a code-3 hint
  std::vector<T_DB_CHANGE_ITEM> items;  // T_UPDATE_DBCHANGES::items
  bool stepOpenDuringBroadcast = false;
};

class RecordingConnector : public CDBUpdateConnector {
 public:
  explicit RecordingConnector(DB_CDataBase* pDB = nullptr) : m_pDB(pDB) {}
  void OnUpdate(CView*, long lHint, CObject* pHint) override {
    HeardUpdate u;
    u.code = lHint;
    if (auto* p = dynamic_cast<T_UPDATE_UNDOCODES*>(pHint)) u.undoCodes = p->codes;
    if (auto* p = dynamic_cast<T_UPDATE_DBCHANGES*>(pHint)) u.items = p->items;
    if (m_pDB) u.stepOpenDuringBroadcast = m_pDB->IsCmdOpen() != FALSE;
    heard.push_back(u);
  }
  std::vector<HeardUpdate> heard;

 private:
  DB_CDataBase* m_pDB;
};

// Answers every modal request with OK and keeps it; restores "no handler" at the end.
class RecordingModal {
 public:
  RecordingModal() {
    SetModalHandler([this](const ModalRequest& req) {
      requests.push_back(req);
      ModalResult r;
      r.code = IDOK;
      return r;
    });
  }
  ~RecordingModal() { SetModalHandler(nullptr); }
  std::vector<ModalRequest> requests;
};

// A member of type on nodes i and j (j 0: a point member), with section, material, story and angle.
inline T_MEMB_D Memb(int type, UINT i, UINT j, UINT sect, UINT matl, UINT stor, double angle) {
  T_MEMB_D m;
  m.nMembType = type;
  m.nodes = j ? std::vector<UINT>{i, j} : std::vector<UINT>{i};
  m.nSectK = sect;
  m.nMatlK = matl;
  m.nStorK = stor;
  m.dAngle = angle;
  return m;
}

// Every record of a modelling database.
struct ModelSnapshot {
  DBRecordMap<T_STOR_D> stor;
  DBRecordMap<T_PONT_D> pont;
  DBRecordMap<T_MEMB_D> memb;
  bool operator==(const ModelSnapshot&) const = default;
};

inline ModelSnapshot Snap(const DB_CDataBase& db) {
  return {db.GetClassStor()->GetRecords(), db.GetClassPont()->GetRecords(), db.GetClassMemb()->GetRecords()};
}

// Two stories, four nodes, a column, a beam and a wall, committed as one step "build".
// Values chosen to catch lossy storage: a Korean name, -0.0, tiny and huge numbers.
inline void BuildSmallModel(DB_CDataBase& db) {
  CDBCommandGuard step(&db, "build", 0, CClassMemb::UR_MEMB_CMD);
  auto* stor = db.GetClassStor();
  auto* pont = db.GetClassPont();
  auto* memb = db.GetClassMemb();
  T_STOR_D s1;
  s1.dHeight = 3500.0;
  s1.strName = "1층";
  T_STOR_D s2;
  s2.dHeight = 4200.25;
  s2.strName = "지붕 Roof";
  stor->PrivateAdd(1, s1);
  stor->PrivateAdd(2, s2);
  pont->PrivateAdd(1, {0.0, 0.0, 0.0, 1, 0, 1, 1});
  pont->PrivateAdd(2, {6000.0, -0.0, 3500.0, 0, 0, 2, 2});
  pont->PrivateAdd(3, {1e-300, 1.0 / 3.0, 0.0, 1, 0, 2, 3});
  pont->PrivateAdd(7, {-1.5e300, 42.125, 7700.25, 0, 1, 2, 7});
  auto member = [](int type, std::vector<UINT> nodes, UINT sect, UINT matl, UINT stor, double angle) {
    T_MEMB_D m;
    m.nMembType = type;
    m.nodes = std::move(nodes);
    m.nSectK = sect;
    m.nMatlK = matl;
    m.nStorK = stor;
    m.dAngle = angle;
    m.coords = {{1.0, -0.0, 1e-300}};
    return m;
  };
  memb->PrivateAdd(1, member(101, {1}, 10, 20, 1, 0.0));
  memb->PrivateAdd(2, member(201, {2, 3}, 11, 20, 2, 90.0));
  memb->PrivateAdd(5, member(202, {3, 7}, 12, 21, 2, -45.5));
}
