/*
 * Catches choices that workflow pages send as navigations and turns them into commands.
 * OnBeforeNavigate2 splits the address, lets ParseChoice classify it and checks both addresses
 * against the content folder; a choice is then stored and posted to the same object. WindowProc
 * passes the message to OnHtmlBeforeNavigate2, which hands a word to the owner dialog or a menu
 * path to RunTavrinMenuPath. In the other direction, InitPageScripts tells a loaded page the tree
 * state and hot keys. The dialogs are reached through global pointers, tested for null at each
 * use.
 */
#include "tavrinpagelink.h"

#include <filesystem>

#include "platform/base/modal.h"
#include "platform/base/textutil.h"
#include "src/workflow/menuavailability.h"
#include "src/workflow/tavrin.h"
#include "src/workflow/tavrindlg.h"
#include "src/workflow/tavrinprtsubjectdlg.h"

namespace {

constexpr const char* kChoiceKey = "choice=";
constexpr const char* kMenuPrefix = "MENU:";
constexpr const char* kAmpPlaceholder = "_#_#_";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%XX" decoded; "+" too when bPlus (form data, not paths).
std::string Decode(const std::string& text, bool bPlus) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+' && bPlus) {
      out += ' ';
    } else if (c == '%') {
      int nValue = 0, nDigits = 0;
      // Stops at the first character that is no hexadecimal digit: "%41" gives "A", "%4G" gives
      // byte 4 followed by "G", and a "%" without digits stays as it is.
      while (nDigits < 2 && i + 1 < text.size() && HexValue(text[i + 1]) >= 0) {
        nValue = nValue * 16 + HexValue(text[++i]);
        ++nDigits;
      }
      if (nDigits == 0)
        out += c;
      else
        out += static_cast<char>(nValue);
    } else {
      out += c;
    }
  }
  return out;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // cannot loop.
  for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
}

// The value after "choice=" up to the next "&"; false without "choice=".
bool ChoiceValue(const std::string& data, std::string& value) {
  const size_t pos = data.find(kChoiceKey);
  if (pos == std::string::npos) return false;
  const size_t start = pos + std::char_traits<char>::length(kChoiceKey);
  const size_t end = data.find('&', start);
  value = data.substr(start, end == std::string::npos ? std::string::npos : end - start);
  return true;
}

}  // namespace

ITavrinPageScripts::~ITavrinPageScripts() = default;

UINT GetTavrinChoiceMessage() {
  // Registering the same name gives the same number throughout the session, so it is asked for
  // once and kept.
  static const UINT nMsg = RegisterWindowMessage("UM_HTML_BEFORE_NAVAIAGE2");
  return nMsg;
}

std::string CTavrinPageLink::UrlDecode(const std::string& text) { return Decode(text, true); }

T_TAVRIN_CHOICE CTavrinPageLink::ParseChoice(const std::string& address, const std::string& formData) {
  T_TAVRIN_CHOICE choice;
  // The words name the page the form goes to: the folders above it (where the program was
  // installed) do not count.
  const size_t nSlash = address.rfind('/');
  const std::string page = nSlash == std::string::npos ? address : address.substr(nSlash + 1);
  // Tested before "Run", so a page name holding both words counts as a command word. The value is
  // taken from the form data undecoded, unlike a menu link's.
  if (page.find("Toolbar") != std::string::npos) {
    if (!ChoiceValue(formData, choice.value)) {
      choice.nKind = T_TAVRIN_CHOICE::SWALLOW;
      return choice;
    }
    choice.nKind = T_TAVRIN_CHOICE::WORD;
    return choice;
  }
  if (page.find("Run") != std::string::npos && address.find("javascript:") == std::string::npos) {
    std::string data = UrlDecode(formData);
    // A menu text may hold "&&", at which ChoiceValue would end the value.
    // "choice=MENU%3AA+%26%26+B&x=1" is decoded first, its "&&" is hidden, the value is cut at
    // "&x=1", and "MENU:A && B" comes out once the "&&" is put back.
    ReplaceAll(data, "&&", kAmpPlaceholder);
    if (!ChoiceValue(data, choice.value)) {
      choice.nKind = T_TAVRIN_CHOICE::SWALLOW;
      return choice;
    }
    ReplaceAll(choice.value, kAmpPlaceholder, "&&");
    choice.nKind = T_TAVRIN_CHOICE::MENU;
    return choice;
  }
  return choice;
}

bool CTavrinPageLink::IsContentAddress(const std::string& url) {
  std::string path;
  if (url.rfind("file://", 0) == 0) {
    std::string rest = url.substr(7);
    // Cuts nine characters, the host name alone, so that the path keeps its leading "/".
    if (rest.rfind("localhost/", 0) == 0) rest = rest.substr(9);
    if (rest.empty() || rest[0] != '/') return false;  // a file of another host
    // The query and fragment are cut off before decoding, so a "%3F" or "%23" in a file name stays
    // part of the name.
    path = Decode(rest.substr(0, rest.find_first_of("?#")), false);
  } else if (!url.empty() && url[0] == '/') {
    path = url;
  } else {
    return false;
  }
  // A decoded "%00" would end the path early for C file functions, which would then see another
  // name than the one compared here.
  if (path.find('\0') != std::string::npos) return false;
  // Folds "." and ".." by text alone, without asking the disk, so "Tavrin/../x" is compared as
  // "x".
  const std::filesystem::path file = std::filesystem::path(path).lexically_normal();
  const std::filesystem::path base = std::filesystem::path(GetTavrinFolder()).lexically_normal();
  auto f = file.begin();
  for (auto b = base.begin(); b != base.end(); ++b, ++f) {
    if (b->empty()) continue;  // the final "/" of the folder
    if (f == file.end() || *f != *b) return false;
  }
  return f != file.end();
}

bool CTavrinPageLink::OnBeforeNavigate2(const std::string& pageUrl, const std::string& url) {
  const size_t q = url.find('?');
  const std::string address = url.substr(0, q);
  std::string data = q == std::string::npos ? std::string() : url.substr(q + 1);
  data = data.substr(0, data.find('#'));
  const T_TAVRIN_CHOICE choice = ParseChoice(address, data);
  // Ordinary links leave here, before any path is compared; false lets the view navigate.
  if (choice.nKind == T_TAVRIN_CHOICE::NAVIGATE) return false;
  // Another page (a remote one above all) names no choice: its address is just an address.
  if (!IsContentAddress(pageUrl) || !IsContentAddress(address)) return false;
  if (choice.nKind == T_TAVRIN_CHOICE::SWALLOW) return true;
  // The message carries only the kind, so the text must be stored before it is posted.
  m_strChoice = choice.value;
  ::PostMessage(GetSafeHwnd(), GetTavrinChoiceMessage(), static_cast<WPARAM>(choice.nKind), 0);
  return true;
}

// The dialog may have closed between the posting and this call; the word is then dropped.
LRESULT CTavrinPageLink::OnHtmlBeforeNavigate2(WPARAM nKind) {
  if (nKind == T_TAVRIN_CHOICE::WORD) {
    if (m_nOwnerKind == OWNER_PRACTICE_DLG) {
      if (g_pCurrentTavrinPrtSubjectDlg) g_pCurrentTavrinPrtSubjectDlg->OnChoice(m_strChoice);
    } else if (m_nOwnerKind == OWNER_TAVRIN_DLG) {
      if (g_pCurrentTavrinDlg) g_pCurrentTavrinDlg->RunTavrinWord(m_strChoice);
    }
  } else if (nKind == T_TAVRIN_CHOICE::MENU) {
    const size_t nPrefix = std::char_traits<char>::length(kMenuPrefix);
    // A value that does not begin with exactly "MENU:" is ignored without a message.
    if (m_strChoice.compare(0, nPrefix, kMenuPrefix) == 0) RunTavrinMenuPath(calyra::Trim(m_strChoice.substr(nPrefix)));
  }
  return 0;
}

void CTavrinPageLink::InitPageScripts(ITavrinPageScripts& page) {
  const CTavrinDlg* pDlg = g_pCurrentTavrinDlg;
  if (!pDlg) return;
  // A page without the frame is addressed through its own window, named by the empty string.
  const std::string header = page.HasFrame("header") ? "header" : "";
  if (!pDlg->IsTreeFolded() && page.HasScriptFunction(header, "Toggle")) page.RunScript(header, "Toggle('TreeOn')");
  const std::string footer = page.HasFrame("footer") ? "footer" : "";
  // A key text "F5" reaches the page as SetNextHotKeyStr('(F5)'); with no shortcut the page's own
  // text is left alone.
  const std::string next = GetTavrinNextHotKeyText();
  if (!next.empty() && page.HasScriptFunction(footer, "SetNextHotKeyStr"))
    page.RunScript(footer, "SetNextHotKeyStr('(" + next + ")')");
  const std::string hide = GetTavrinHotKeyText();
  if (!hide.empty() && page.HasScriptFunction(footer, "SetHideHotKeyStr"))
    page.RunScript(footer, "SetHideHotKeyStr('(" + hide + ")')");
}

LRESULT CTavrinPageLink::WindowProc(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (message == GetTavrinChoiceMessage()) return OnHtmlBeforeNavigate2(wParam);
  return 0;
}

bool RunTavrinMenuPath(const std::string& path) {
  CTavrinDlg* pDlg = g_pCurrentTavrinDlg;
  if (!pDlg) return false;
  const UINT nID = pDlg->FindMenuIdByPath(path);
  if (nID == 0) return false;
  if (!IsMenuCommandAvailable(nID)) {
    AfxMessageBoxKey("IDS_MAIN_TAVRIN_CANNOT_EXECUTE_MENU", MB_OK);
    return false;
  }
  // True says that the command was handed to the dialog, not how it ended.
  pDlg->ExecuteMenuCommand(nID);
  return true;
}
