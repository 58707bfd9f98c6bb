// The program's hot keys that still reach the main frame while a modal dialog is open: the
// accelerators of the guided workflow (33831), its next step (34531), Check Note (34074) and
// Go to Command Line (34473).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/modalhotkey.h"

class CModalDlgHotKeyImpl : public CModalDlgHotKey {
 public:
  // The default accelerator text of a command in the main frame, in the form of
  // CModalDlgHotKey::FormatKey; empty when the command has none.
  using AccelLookup = std::function<std::string(UINT nCmd)>;

  CModalDlgHotKeyImpl();

  // TRUE when the key, with its modifiers, is the default accelerator of one of the held
  // commands (compared ignoring case). FALSE without a main window or an accelerator lookup.
  BOOL IsHotKey(const T_KEYMSG& key) override;
  // The held command whose accelerator the key is, 0 for none.
  UINT GetHotKeyCommand(const T_KEYMSG& key) override;

  const std::vector<UINT>& GetCommandIds() const { return m_ids; }

  // The accelerator table installs its lookup; returns the previous one.
  static AccelLookup SetAccelLookup(AccelLookup fn);

  // The one object of the program, made at start-up.
  static void MakeInstance();

 private:
  std::vector<UINT> m_ids;
};
