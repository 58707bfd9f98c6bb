// The automatic-creation model with what the outline commands need beside it: a concrete
// material on every story (polygon sections take the story's), and a scripted modal function
// that answers the program's dialogs from a queue of results and records every request.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "autocreatetestfixture.h"
#include "platform/base/modal.h"
#include "platform/db/classmatl.h"
#include "platform/db/classoffs.h"

class OutlineTest : public AutoCreateTest {
 protected:
  void SetUp() override {
    AutoCreateTest::SetUp();
    {
      CDBCommandGuard step(DB(), "material");
      T_MATL_D m;
      m.strName = "C24";
      m.strKind = "C";
      m.dElastic = 25000;
      DB()->GetTable<CClassMatl>()->PrivateAdd(1, m);
      for (UINT k : {kBase, k1F, k2F}) {
        T_STOR_D s = *DB()->GetClassStor()->Find(k);
        s.nMatlK = 1;
        DB()->GetClassStor()->PrivateModify(k, s);
      }
    }
    DB()->GetUndoCtrl()->Clear();
    SetModalHandler([this](const ModalRequest& r) {
      requests.push_back(r);
      modal.push_back(r.kind == "MessageBox" ? r.text : r.kind);
      if (r.kind == "MessageBox" || answers.empty()) return ModalResult{r.kind == "MessageBox" ? IDOK : IDCANCEL, {}, {}};
      ModalResult a = answers.front();
      answers.pop_front();
      return a;
    });
  }

  // The next dialog answers OK with these fields.
  void AnswerOK(std::map<std::string, std::string> values) { answers.push_back(ModalResult{IDOK, {}, std::move(values)}); }
  std::vector<ModalRequest> DialogRequests(const std::string& kind) const {
    std::vector<ModalRequest> out;
    for (const ModalRequest& r : requests)
      if (r.kind == kind) out.push_back(r);
    return out;
  }
  std::vector<std::string> MessageBoxes() const {
    std::vector<std::string> out;
    for (const ModalRequest& r : requests)
      if (r.kind == "MessageBox") out.push_back(r.text);
    return out;
  }
  std::vector<T_POINT3D> Nodes(UINT memb) {
    std::vector<T_POINT3D> pts;
    Membs()->GetPontDList3D(memb, pts);
    return pts;
  }
  const T_MEMB_D& Memb(UINT key) { return *Membs()->Find(key); }
  T_SECT_D Sect(UINT key) {
    T_SECT_D s;
    Sections()->Get(key, s);
    return s;
  }
  std::string UndoName() { return DB()->GetUndoCtrl()->GetCmdUndo(0); }

  std::deque<ModalResult> answers;
  std::vector<ModalRequest> requests;
};
