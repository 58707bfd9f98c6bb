/*
 * Walks a menu path level by level: each part is normalised and looked up among the current
 * level's texts, and the item found either opens a sub-menu, which is indexed in its turn, or
 * gives its id. The level reached stays current after a lookup, so the next path starts there
 * until RefreshMenuIndex returns to the root. SetMenu has to come first.
 */
#include "commandtool.h"

#include "src/command/commandoption.h"

namespace {

void ReplaceAll(CmdText& s, const CmdText& from, const CmdText& to) {
  // Stepping past the inserted text keeps it from being matched again, so "&&&&" becomes "&&".
  for (size_t pos = 0; (pos = s.find(from, pos)) != CmdText::npos; pos += to.size()) s.replace(pos, from.size(), to);
}

}  // namespace

void CCommandTool::NormalizeMenuText(std::string& text) {
  CmdText s = ToCmdText(text);
  for (char32_t& c : s)
    if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
  ReplaceAll(s, U"&&", U"&");
  // The placeholder carries this ampersand past the erasure of the remaining marks: "Plan && Copy"
  // goes through "PLAN ;!!COPY" and ends as "PLAN & COPY", while "A&&B" ends as "AB".
  ReplaceAll(s, U"& ", U";!!");  // a literal ampersand between words
  if (const size_t open = s.find(U"(&"); open != CmdText::npos) {
    const size_t close = s.find(U')', open);
    if (close == open + 3) s.erase(open, 4);  // a one-letter mnemonic group such as "(&C)"
  }
  std::erase(s, U'&');
  ReplaceAll(s, U";!!", U"& ");
  std::erase(s, U'.');
  if (const size_t tab = s.rfind(U'\t'); tab != CmdText::npos) s.resize(tab);  // the shortcut text goes
  const size_t b = s.find_first_not_of(U' ');
  if (b == CmdText::npos) {
    s.clear();
  } else {
    s = s.substr(b, s.find_last_not_of(U' ') - b + 1);
  }
  text = FromCmdText(s);
}

std::string CCommandTool::GetNormalizedText(const std::string& text) {
  std::string s = text;
  NormalizeMenuText(s);
  return s;
}

BOOL CCommandTool::SetMenu(const std::shared_ptr<const CMenuNode>& pMenu) {
  m_path.clear();
  m_levelTexts.clear();
  m_index.clear();
  m_root = pMenu;
  IndexMenu(pMenu.get());
  m_bReady = TRUE;
  return TRUE;
}

void CCommandTool::IndexMenu(const CMenuNode* pMenu) {
  m_index.clear();
  m_levelTexts.clear();
  m_pCurrent = pMenu;
  if (!pMenu) return;
  for (size_t pos = 0; pos < pMenu->items.size(); ++pos) {
    const std::string& raw = pMenu->items[pos].strText;
    if (raw.empty()) continue;  // separators
    const std::string text = GetNormalizedText(raw);
    m_index[text] = static_cast<int>(pos);  // a later item with the same text wins
    // Separators are missing from this list, so an index into it can differ from the menu position
    // in m_index.
    m_levelTexts.push_back(text);
  }
}

int CCommandTool::FindCommandId(const std::string& path, void* pReserved, UINT* pID) {
  return FindCommandIdByPath(path, pReserved, pID, ">");
}

int CCommandTool::FindCommandIdByPath(const std::string& path, void* /*pReserved*/, UINT* pID,
                                      const std::string& separators) {
  int result = 0;
  size_t b = 0;
  while (b < path.size()) {
    const size_t e = path.find_first_of(separators, b);
    const std::string part = path.substr(b, (e == std::string::npos ? path.size() : e) - b);
    b = (e == std::string::npos) ? path.size() : e + 1;
    if (part.empty()) continue;  // doubled, leading and trailing separators vanish
    const std::string text = GetNormalizedText(part);
    int pos = 0;
    if (m_bReady) {
      auto it = m_index.find(text);
      pos = it == m_index.end() ? -1 : it->second;
    }
    result = EnterMenuLevel(pos, pID);
    // Only a sub-menu lets the walk go on; parts after a command are not read.
    if (result != 1) break;
  }
  return result;
}

int CCommandTool::EnterMenuLevel(int nPos, UINT* pID) {
  // m_pCurrent is a plain pointer into the root's tree, so the root must be known to exist before
  // it is followed.
  if (!m_bReady || !IsMenuAlive() || nPos < 0 || nPos >= static_cast<int>(m_pCurrent->items.size())) return -1;
  const CMenuNode& item = m_pCurrent->items[static_cast<size_t>(nPos)];
  if (item.bPopup) {
    m_path.push_back(GetNormalizedText(item.strText));
    IndexMenu(&item);
    return 1;
  }
  if (item.strText.empty()) {  // a separator is neither a command nor a sub-menu
    if (pID) *pID = 0;
    return -1;
  }
  if (pID) *pID = item.nID;
  return 2;
}

int CCommandTool::RefreshMenuIndex() {
  if (!m_bReady) return 0;
  std::shared_ptr<const CMenuNode> root = m_root.lock();
  if (!root) {
    m_pCurrent = nullptr;
    return 0;
  }
  // With an empty path the root is still the indexed level and needs no rebuilding.
  if (!m_path.empty()) {
    m_path.clear();
    IndexMenu(root.get());
  }
  return 1;
}
