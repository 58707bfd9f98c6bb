// Scale (SC): the selected points move so that their offsets from a base point are multiplied
// by up to three factors, one per axis; the members at those points follow. One undo step.
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/base/docview.h"
#include "platform/base/msgdll.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"
#include "platform/db/unitctrl.h"
#include "src/command/commandhelper.h"
#include "src/edit/editselect.h"

namespace {

// The object-selection mode that selects points only.
constexpr int kSelectPointsMode = 135;

bool ReadReal(const std::string& text, double& value) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (*first == '+') ++first;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && ptr == last && std::isfinite(value);
}

// A list of reals from a spacing text: items separated by commas or blanks, "n@v" standing
// for n times v ("2@2, 3, 4" gives 2, 2, 3, 4). FALSE when an item is no number or a count
// is no whole number from 1 to 1000.
bool ReadSpacingList(const std::string& text, std::vector<double>& values) {
  values.clear();
  std::vector<std::string> items;
  std::string cur;
  for (char c : text) {
    if (c == ',' || c == ' ' || c == '\t') {
      if (!cur.empty()) items.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) items.push_back(cur);
  for (const std::string& item : items) {
    const size_t at = item.find('@');
    int nCount = 1;
    double value = 0.0;
    if (at != std::string::npos) {
      const std::string count = item.substr(0, at);
      const auto [ptr, ec] = std::from_chars(count.data(), count.data() + count.size(), nCount);
      if (ec != std::errc() || ptr != count.data() + count.size() || nCount < 1 || nCount > 1000) return false;
      if (!ReadReal(item.substr(at + 1), value)) return false;
    } else if (!ReadReal(item, value)) {
      return false;
    }
    values.insert(values.end(), static_cast<size_t>(nCount), value);
  }
  return !values.empty();
}

}  // namespace

int CCommandHelper::CmdEditScalePoint(const std::string* text) {
  DB_CDataBase* pDB = edit::ModelDB();
  CClassPont* pPont = pDB ? pDB->GetClassPont() : nullptr;
  if (!CDBDoc::m_pDBDoc || !pPont || !pDB->GetTable<CClassPlan>() || !AfxGetMainWnd()) return FALSE;
  if (m_nStep == 0) {
    m_clMove.Reset();
    m_nStep = 1;
  }
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  std::vector<UINT>& ponts = m_clMove.aKeys1;
  const std::string answer = text ? *text : std::string();

  auto askBasePoint = [this] {
    m_util.ResetViewSelectMode();
    m_bWaiting = FALSE;
    SetPrompt(edit::Text("IDS_VDRAW_PROMPT_BASE_POINT"));
    m_nStep = 4;
    edit::SetPointInput(1, 3);
    return TRUE;
  };

  if (m_nStep == 1) {
    if (!pView) return FALSE;
    pView->GetSelectedPoints(ponts, 1);
    m_nStep = 2;
    if (ponts.empty()) {
      // Points only, until the command ends however it ends.
      RunEndRestore();
      const int nPrevMode = I_ModelBase::GetObjectSelectionModeST();
      I_ModelBase::SetObjectSelectionModeST(kSelectPointsMode);
      SetEndRestore([nPrevMode] { I_ModelBase::SetObjectSelectionModeST(nPrevMode); });
      SetPrompt(edit::Text("IDS_MAIN_Select_Points"));
      m_bWaiting = TRUE;
      return TRUE;
    }
  }
  if (m_nStep == 2) {
    if (ponts.empty() && pView) pView->GetSelectedPoints(ponts, 1);
    if (ponts.empty()) {
      m_bWaiting = TRUE;
      return FALSE;
    }
    m_nStep = 3;
  }
  if (m_nStep == 3) return askBasePoint();

  if (m_nStep == 4) {
    std::vector<double> values;
    const int nPoint = edit::ReadPointAnswer(*this, answer, values);
    if (nPoint == edit::POINT_SNAP) return TRUE;
    if (nPoint == edit::POINT_BAD) {
      m_nStep = 3;
      return askBasePoint();
    }
    m_clMove.base[0] = values[0];
    m_clMove.base[1] = values[1];
    m_clMove.base[2] = values[2];
    edit::SetPointInput(0, 0);
    SetPrompt(edit::Text("IDS_MAIN_Input_Scale_Factor"));
    AddHistoryLine(CCLCreateMembUtil::FormatMsg(
        edit::Text("IDS_MAIN_Input_Base_Point_Msg"),
        {FormatC("%g", CUnitCtrl::ConvValueCurUnit2ModelLengthUnit(1, values[0])),
         FormatC("%g", CUnitCtrl::ConvValueCurUnit2ModelLengthUnit(1, values[1])),
         FormatC("%g", CUnitCtrl::ConvValueCurUnit2ModelLengthUnit(1, values[2]))}));
    m_nStep = 5;
    return TRUE;
  }

  // Step 5: one to three factors.
  std::vector<double> factors;
  if (!ReadSpacingList(answer, factors) || factors.size() > 3) return FALSE;
  double f[3] = {1.0, 1.0, 1.0};
  for (size_t i = 0; i < factors.size(); ++i) f[i] = factors[i];
  auto finish = [this] {
    RunEndRestore();
    edit::EndEdit(*this);
    m_clMove.Reset();
    return TRUE;
  };
  if (ponts.empty()) return finish();

  CDBCommand cmd(pDB);
  cmd.SetCmd("Scale Point", 2, 0, 1, CClassPont::UR_PONT_CMD);
  if (!pDB->BeginCommand(&cmd)) return FALSE;
  if (!pView) {
    pDB->CancelCommand(&cmd);
    return FALSE;
  }
  const CClassStor* pStor = pDB->GetClassStor();
  const double* b = m_clMove.base;
  bool bOk = true;
  for (UINT k : ponts) {
    T_PONT_D rec;
    T_POINT3D pos;
    if (!pPont->Get(k, rec) || !pPont->Get3DPos(k, pos)) continue;
    rec.x += (rec.x - b[0]) * (f[0] - 1.0);
    rec.y += (rec.y - b[1]) * (f[1] - 1.0);
    if (f[2] != 1.0) {
      // The node keeps its story; its offset is measured from the story's top (reference 1)
      // or level, so the scaled level is stored back as such.
      const double z = pos.z + (pos.z - b[2]) * (f[2] - 1.0);
      if (pStor && pStor->Exist(rec.nStorK))
        rec.dOffset = rec.nOffsetRef == 1 ? pStor->GetStorTopLevel(rec.nStorK) - z : z - pStor->GetStorStartLevel(rec.nStorK);
      else
        rec.dOffset = z;
    }
    if (!pPont->PrivateModify(k, rec)) {
      bOk = false;
      break;
    }
  }
  if (bOk && pPont->OnPrivateModifyCheckMembByPoint(ponts)) {
    pDB->CommitCommand(&cmd);
    edit::ClearModelSelection();
  } else {
    pDB->CancelCommand(&cmd);
  }
  return finish();
}
