/*
 * Turns the text fields of a crane into a database record added in one command. DoModal writes
 * m_crane into the fields, lets Run edit them and passes them to Validate, whose empty result
 * means they can be read again without further checks. A failed add cancels the command. m_crane,
 * m_nKey and the current crane change only after the commit, so every other exit leaves them as
 * they were.
 */
#include "cranegirderdlg.h"

#include <charconv>
#include <cmath>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/textutil.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/modeler2.h"

using namespace createdlg;

BOOL CCraneGirderDlg::ReadLoads(const std::string& text, std::vector<double>& loads) {
  loads.clear();
  size_t start = 0;
  // The bound includes the text's end, so a trailing comma is refused: "10,20," leads to an empty
  // last part. An empty text fails the same way, while "10,20" ends after two loads.
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string part = calyra::Trim(text.substr(start, comma - start));
    double v = 0.0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    // Each part must be entirely a finite number of at least 0. On FALSE, loads may already hold
    // the parts before the bad one.
    if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() || !std::isfinite(v) || v < 0.0)
      return FALSE;
    loads.push_back(v);
    start = comma + 1;
  }
  return TRUE;
}

std::string CCraneGirderDlg::Validate(const T_DLG_FIELDS& f) {
  double capacity = 0.0;
  std::vector<double> loads;
  if (Get(f, "name").empty()) return "[오류] 크레인 이름을 입력하십시오.";
  if (!ReadNum(f, "capacity", capacity) || capacity <= 0.0) return "[오류] 크레인 용량은 0보다 커야 합니다.";
  if (!ReadLoads(Get(f, "wheelLoads"), loads)) return "[오류] 윤하중을 쉼표로 구분된 숫자로 입력하십시오.";
  return {};
}

int CCraneGirderDlg::DoModal() {
  std::string loads;
  for (double v : m_crane.wheelLoads) loads += (loads.empty() ? "" : ",") + Num(v);
  T_DLG_FIELDS f{{"name", m_crane.strName}, {"capacity", Num(m_crane.dCapacity)}, {"wheelLoads", loads}};
  if (Run(kClassName, f) != IDOK) return IDCANCEL;
  const std::string error = Validate(f);
  if (!error.empty()) {
    AfxMessageBox(error);
    return IDCANCEL;
  }
  T_CLWZ_D crane;
  crane.strName = Get(f, "name");
  ReadNum(f, "capacity", crane.dCapacity);
  ReadLoads(Get(f, "wheelLoads"), crane.wheelLoads);
  DB_CDataBase* pDB = CModeler2::Instance().GetDataBase();
  CClassClwz* pCrane = pDB ? pDB->GetTable<CClassClwz>() : nullptr;
  if (!pCrane) return IDCANCEL;
  const UINT nKey = pCrane->GetNewKey();
  CDBCommand cmd(pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_DB_ADD") + pCrane->GetDataName(), 2, 0, 1, CClassClwz::UR_CLWZ_CMD);
  if (!pDB->BeginCommand(&cmd)) return IDCANCEL;
  if (!pCrane->TR_Add(nKey, crane)) {
    pDB->CancelCommand(&cmd);
    return IDCANCEL;
  }
  if (!pDB->CommitCommand(&cmd)) return IDCANCEL;
  m_crane = crane;
  m_nKey = nKey;
  pCrane->SetCurClwzK(nKey);
  return IDOK;
}
