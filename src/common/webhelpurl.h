// The help-link table: help ids -> web page addresses, read once per run from "HelpURL.dat"
// in the program's folder.
//
// File format, one entry per line, key and value separated by the first ';':
//   Prefix;https://manual.example/ko/     the value + "100" becomes the base of the lines below
//   300;page/dialog300.html               help key 300 -> base + value
// Key and value are trimmed; every ',' is removed from the value; lines without ';' or with an
// empty value are skipped. Keys are help ids relative to the resource help base 0x20000 (a dialog's
// resource id); they are read like C atoi, so "12abc" is 12 and a key that reads as 0 is skipped.
// A later line with the same key wins. The file is UTF-8 (a leading byte-order mark is skipped).
// The addresses are outside input: the desktop opener (calyra::OpenWithDesktop) takes only http
// and https addresses with a host and refuses any other with a message line.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/base/types.h"

class CWebHelpURL {
 public:
  // The online manual's base address ("100" and a page follow it): the table's base before the
  // file's first "Prefix" line, and the base of the frame's manual pages and ribbon help pages.
  static constexpr const char* kDefaultManualAddress = "https://manual.calyra.example/kr/ovra/";
  // Resource help ids start here; a context id minus this base is the table's key.
  static constexpr DWORD kHelpIdBase = 0x20000;

  virtual ~CWebHelpURL() = default;

  // The one table of the process: made and loaded on first use (kept even when loading failed).
  static CWebHelpURL* Instance();
  // Deletes the table; the application's exit calls it.
  static void Release();

  // Reads "HelpURL.dat"; false (after a message box) when the file cannot be opened.
  bool Load();
  // The page for a help context id; false (out unchanged) when there is none.
  bool GetHelpURL(DWORD dwContext, std::string& strURL) const;

  // The dialog id of the mode dialog docked in the dialog bar, when the bar is in a mode with an
  // active mode window; the dialog bar installs it. Looked up as it is, without the help base.
  static std::function<bool(DWORD& dialogId)> s_activeModeDialog;

 private:
  CWebHelpURL() = default;
  void ReadLine(const std::string& line);

  std::string m_strBaseURL;
  std::map<uint32_t, std::string> m_mapURL;

  static CWebHelpURL* s_pInstance;
};
