/*
 * Finds which of a fixed list of commands a pressed key stands for. The key is formatted as text
 * and compared with the accelerator text that the installed lookup gives for each command, so
 * SetAccelLookup must have run before a key can match. IsHotKey rests on GetHotKeyCommand, so the
 * two cannot disagree.
 */
#include "modaldlghotkeyimpl.h"

#include <algorithm>
#include <cctype>

#include "platform/base/docview.h"

namespace {
CModalDlgHotKeyImpl::AccelLookup& AccelLookupRef() {
  static CModalDlgHotKeyImpl::AccelLookup lookup;
  return lookup;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

CModalDlgHotKeyImpl::CModalDlgHotKeyImpl() : m_ids{33831, 34531, 34074, 34473} {}

CModalDlgHotKeyImpl::AccelLookup CModalDlgHotKeyImpl::SetAccelLookup(AccelLookup fn) {
  // The old lookup is moved out before the new one overwrites it.
  AccelLookup old = std::move(AccelLookupRef());
  AccelLookupRef() = std::move(fn);
  return old;
}

BOOL CModalDlgHotKeyImpl::IsHotKey(const T_KEYMSG& key) { return GetHotKeyCommand(key) != 0 ? TRUE : FALSE; }

UINT CModalDlgHotKeyImpl::GetHotKeyCommand(const T_KEYMSG& key) {
  if (!AfxGetMainWnd()) return 0;
  const AccelLookup& lookup = AccelLookupRef();
  if (!lookup) return 0;
  const std::string text = FormatKey(key);
  if (text.empty()) return 0;
  // The first match wins, so with equal accelerators 33831 comes before 34531.
  for (UINT id : m_ids) {
    const std::string accel = lookup(id);
    if (!accel.empty() && EqualNoCase(accel, text)) return id;
  }
  return 0;
}

void CModalDlgHotKeyImpl::MakeInstance() {
  // Lives until the program ends; the base constructor makes it the answering object.
  static CModalDlgHotKeyImpl hotKey;
}
