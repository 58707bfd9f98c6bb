/*
 * Turns the typed answers of a creation command into entries of the shared creation state.
 * InputText keeps id and text, then branches on the state's input mode: member numbers and counts
 * travel in the x of a picked point, a spacing in its own field, and other answers are parsed as
 * coordinates. The creators choose their step by the number of picks, so a refused answer adds
 * none and the same step is asked again.
 */
#include "clcreatemembbase.h"

#include <charconv>

#include "platform/base/modal.h"
#include "platform/base/textutil.h"
#include "platform/db/classmemb.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"

namespace {

// Modes whose answers are numbers, not points.
constexpr int kModeBetweenMembers = 3;
constexpr int kModeSpacing = 35;

// The whole trimmed text must be one integer: "12a" stops at the a and fails, and a number too
// large for int fails as well.
bool ReadInt(const std::string& text, int& value) {
  const std::string t = calyra::Trim(text);
  if (t.empty()) return false;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  return ec == std::errc() && ptr == t.data() + t.size();
}

// Purlins need a beam that is no purlin or girth, girths a column; a number of no member passes.
bool CheckPurlinGirthMember(UINT nCmdID, int nNo) {
  const CClassMemb* pMemb = CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB()->GetClassMemb() : nullptr;
  if (!pMemb || nNo <= 0) return true;
  const UINT nKey = pMemb->GetMembKeyByNo(static_cast<UINT>(nNo));
  if (nKey == 0 || !pMemb->Exist(nKey)) return true;
  const UINT nType = static_cast<UINT>(pMemb->GetMembType(nKey));
  if (nCmdID == 161 && (!CClassMemb::IsBeam(nType, 0) || CClassMemb::IsPurlinGirth(nType))) {
    AfxMessageBox("보 타입의 부재를 선택하셔야 합니다.");
    return false;
  }
  if (nCmdID == 162 && !CClassMemb::IsColumn(nType, 0)) {
    AfxMessageBox("기둥 타입의 부재를 선택하셔야 합니다.");
    return false;
  }
  return true;
}

}  // namespace

int CCLCreateMembBase::InputText(UINT nCmdID, const std::string& text) {
  m_nCmdID = nCmdID;
  m_strInput = text;
  if (text.empty()) return 1;
  T_CLCREATE_STATE& state = *m_pState;
  const size_t n = state.arrPoints.size();

  if (state.nInputMode == kModeBetweenMembers) {
    int nValue = 0;
    if (!ReadInt(text, nValue) || nValue == 0) {
      AfxMessageBoxKey(n < 2 ? "IDS_MAIN_COMMAND_INVALID_MEMBERID" : "IDS_MAIN_COMMAND_INVALID_DIVIDE_NUM");
      return 1;
    }
    if ((nCmdID == 161 || nCmdID == 162) && n < 2 && !CheckPurlinGirthMember(nCmdID, nValue)) return 1;
    state.AddPickedPoint({static_cast<double>(nValue), 0.0, 0.0});
    return 1;
  }

  if (state.nInputMode == kModeSpacing) {
    double dValue = 0.0;
    if (m_util.ParseLengthInput(text, dValue)) {
      // The empty point only raises the pick count from two to three, the count at which the
      // two-point creator builds in this mode; the value itself goes into dSpacing.
      state.AddPickedPoint({});
      state.dSpacing = dValue;
    } else {
      AfxMessageBoxKey("IDS_MAIN_COMMAND_INVALID_MEMBERID");
    }
    return 1;
  }

  if (m_util.RunOsnapKeyword(text)) return 0;
  m_util.ResetOsnap();
  T_POINT3D pt = state.ptCurrent;
  std::vector<double> values;
  if (!m_util.ParsePointInput(text, pt, values)) {
    AfxMessageBoxKey("IDS_MAIN_COMMAND_INVALID_COOR");
    return 1;
  }
  // Moved only after a successful parse, so a mistyped coordinate does not shift the base of the
  // next relative answer.
  state.ptCurrent = pt;
  for (size_t i = 0; i + 2 < values.size(); i += 3) state.AddPickedPoint({values[i], values[i + 1], values[i + 2]});
  return 1;
}

void CCLCreateMembBase::Reset() {
  m_nCmdID = 0;
  m_strInput.clear();
  m_pState->ClearPicks();
}

void CCLCreateMembBase::SetCommandInput(UINT nCmdID, const std::string& text, int nInputMode) {
  m_nCmdID = nCmdID;
  m_strInput = text;
  m_pState->nInputMode = nInputMode;
}
