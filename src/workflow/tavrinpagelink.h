// What a workflow page says to the program, as logic: the choice links that the page view catches
// before a navigation (a command word to an address holding "Toolbar", a menu link to one holding
// "Run"), the acting on a caught choice once the navigation is cancelled, the menu link itself,
// and the scripts a loaded page is given. Choices count only from the program's own content: the
// page that sends them and the address they go to both lie below the content folder "Tavrin/".
// The page view (src/workflow/ui) owns one and turns the browser's events into its calls.
#pragma once

#include <string>

#include "platform/base/wndmsg.h"

// What a caught navigation is.
struct T_TAVRIN_CHOICE {
  static constexpr int NAVIGATE = 0;  // an ordinary address: navigated
  static constexpr int WORD = 1;      // a command word ("Next")
  static constexpr int MENU = 2;      // a menu link ("MENU:" and a menu path)
  static constexpr int SWALLOW = 3;   // a choice address without "choice=": cancelled, nothing runs
  int nKind = NAVIGATE;
  std::string value;
};

// The page's script functions as the view reaches them: frame "" is the page's own window.
class ITavrinPageScripts {
 public:
  virtual ~ITavrinPageScripts();
  virtual bool HasFrame(const std::string& frame) = 0;
  virtual bool HasScriptFunction(const std::string& frame, const std::string& name) = 0;
  virtual void RunScript(const std::string& frame, const std::string& script) = 0;
};

class CTavrinPageLink : public CWndTarget {
 public:
  static constexpr int OWNER_PRACTICE_DLG = 1;
  static constexpr int OWNER_TAVRIN_DLG = 2;

  explicit CTavrinPageLink(int nOwnerKind = 0) : m_nOwnerKind(nOwnerKind) {}

  void SetOwnerKind(int nKind) { m_nOwnerKind = nKind; }
  int GetOwnerKind() const { return m_nOwnerKind; }
  const std::string& GetChoice() const { return m_strChoice; }

  // "%XX" (up to two hexadecimal digits) becomes that byte, "+" a blank; the rest stays.
  static std::string UrlDecode(const std::string& text);
  // The kind and value of a choice sent to an address with its form data ("choice=...").
  static T_TAVRIN_CHOICE ParseChoice(const std::string& address, const std::string& formData);
  // A "file:" address (or a plain path) that lies below the program's content folder "Tavrin/".
  static bool IsContentAddress(const std::string& url);

  // A navigation of the view from the page at pageUrl to url, the form data in url's query (the
  // pages send their forms as GET requests). A choice is stored and posted to this object with
  // UM_HTML_BEFORE_NAVAIAGE2 (1 a word, 2 a menu link). True: the navigation is to be cancelled.
  bool OnBeforeNavigate2(const std::string& pageUrl, const std::string& url);
  // Acts on the stored choice: a word goes to the owner (the practice dialog, or the workflow
  // dialog's words), a menu link to RunTavrinMenuPath. Returns 0.
  LRESULT OnHtmlBeforeNavigate2(WPARAM nKind);
  // After a page has loaded: the step tree's state and the hot-key texts, through the functions
  // the page defines; only while a workflow dialog exists.
  static void InitPageScripts(ITavrinPageScripts& page);
  // The frames and the script functions InitPageScripts asks about.
  static constexpr const char* kScriptFrames[] = {"header", "footer"};
  static constexpr const char* kScriptFunctions[] = {"Toggle", "SetNextHotKeyStr", "SetHideHotKeyStr"};

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int m_nOwnerKind = 0;
  std::string m_strChoice;
};

// The registered message of a caught choice.
UINT GetTavrinChoiceMessage();

// Runs the command of a menu path of the workflow's menu when it can run now; false without a
// workflow dialog, for a path that names no command (no message) and for a command that cannot
// run now (IDS_MAIN_TAVRIN_CANNOT_EXECUTE_MENU).
bool RunTavrinMenuPath(const std::string& path);
