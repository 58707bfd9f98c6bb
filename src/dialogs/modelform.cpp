/*
 * Shared helpers for the input forms: they turn typed text into checked numbers, turn numbers back
 * into text, convert between stored and shown units, and run a form's writes as one command.
 * Errors travel as message texts, and an empty string means success.
 */
#include "src/dialogs/modelform.h"

#include <charconv>
#include <cmath>

#include "platform/base/msgdll.h"
#include "platform/base/textutil.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/unitctrl.h"

std::string CModelForm::Text(const char* key, std::initializer_list<std::string_view> args) {
  return SubstituteMsgArgs(CMsgDll::pfuncLoadStr(key), args);
}

bool CModelForm::ReadNumber(const std::string& text, double& v) {
  const std::string t = calyra::Trim(text);
  if (t.empty()) return false;
  // from_chars does not accept a leading plus sign, so it is skipped here: "+2.5" reads as 2.5.
  const char* first = t.data() + (t[0] == '+' ? 1 : 0);
  double d = 0.0;
  auto [ptr, ec] = std::from_chars(first, t.data() + t.size(), d);
  // The whole text must be used up, so "12mm" is refused. On any refusal v keeps its old value.
  if (ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(d)) return false;
  v = d;
  return true;
}

std::string CModelForm::Get(const T_FORM_VALUES& values, const std::string& key) {
  auto it = values.find(key);
  return it == values.end() ? std::string() : calyra::Trim(it->second);
}

// v is assigned only after every check has passed, so a caller's default survives an error.
std::string CModelForm::ReadField(const T_FORM_VALUES& values, const std::string& key, const std::string& label,
                                  double& v, bool bNonNegative, bool bPositive) {
  double d = 0.0;
  if (!ReadNumber(Get(values, key), d)) return Text("IDS_FORM_NOT_A_NUMBER_s", {label});
  if (bPositive && !(d > 0.0)) return Text("IDS_FORM_NOT_POSITIVE_s", {label});
  if (bNonNegative && d < 0.0) return Text("IDS_FORM_NEGATIVE_s", {label});
  v = d;
  return {};
}

std::string CModelForm::Num(double v) {
  // The shortest text that reads back as the same number.
  // Without an exponent unless the number is very small or very large.
  const double a = std::fabs(v);
  // 0.00001 is written out in full, while 1e-7 and 1e15 fall outside the range and may take an
  // exponent.
  const bool bPlain = a == 0.0 || (a >= 1e-6 && a < 1e15);
  char buf[64];
  auto [ptr, ec] = bPlain ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                          : std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

double CModelForm::LengthShown(double dStored) {
  return CUnitCtrl::ConvValueCurUnit2ModelLengthUnit(CUnitCtrl::KIND_LENGTH, dStored);
}

double CModelForm::LengthStored(double dShown) {
  return CUnitCtrl::ConvValueModelLengthUnit2CurUnit(CUnitCtrl::KIND_LENGTH, dShown);
}

double CModelForm::ValueShown(int nKind, double dStored) {
  const T_DOC_SETTINGS& s = CUnitCtrl::GetDocSettings();
  return CUnitCtrl::ConvValueCurUnit2TgtUnit(s.nCurForceUnit, s.nModelLengthUnit, nKind, dStored);
}

double CModelForm::ValueStored(int nKind, double dShown) {
  const T_DOC_SETTINGS& s = CUnitCtrl::GetDocSettings();
  return CUnitCtrl::ConvValueTgtUnit2CurUnit(s.nCurForceUnit, s.nModelLengthUnit, nKind, dShown);
}

// fn may find an error after it has begun writing, since a message cancels the command. A refused
// Begin means fn is never run.
std::string CModelForm::RunStep(const std::string& strName, const std::function<std::string()>& fn) {
  if (!m_pDB) return Text("IDS_FORM_NO_MODEL");
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(strName, 2, 0, 1, 0);
  if (!cmd.Begin()) return Text("IDS_FORM_STEP_REFUSED");
  std::string error = fn();
  if (!error.empty()) {
    cmd.Cancel();
    return error;
  }
  if (!cmd.Commit()) return Text("IDS_FORM_STEP_REFUSED");
  return {};
}
