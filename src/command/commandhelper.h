// The command interpreter: one per process. Every typed line and every keyword that program
// code hands over goes through it.
#pragma once

#include <string>

#include "platform/base/types.h"

class CCommandHelper {
 public:
  static CCommandHelper* GetInstance();

  // A line from the command window (typed TRUE) or a keyword from program code (typed FALSE).
  // Answers 1 when the line was taken.
  virtual int OnCommandLineInput(const std::string& text, BOOL bTyped);
  // Ends the running command: cancelled or finished, and with or without clearing the selection.
  virtual void EndCommand(BOOL bCancel, BOOL bUnselect);
  // The section command for one section of the works tree: keeps the section key and the
  // member type, then runs "SECTITEM" as program input; answers that input's result.
  int StartSectItemCommand(int nSectKey, int nMembType);
  bool IsSectItemMode() const { return m_bSectItem; }
  int GetSectItemKey() const { return m_nSectItemKey; }
  int GetSectItemMembType() const { return m_nSectItemMembType; }

  UINT GetCurrentCommandId() const { return m_nCurCmdId; }
  int GetStep() const { return m_nStep; }
  const std::string& GetCommandText() const { return m_strCommand; }
  // A command is active while it has an id and has stepped.
  bool IsCommandActive() const { return m_nCurCmdId != 0 && m_nStep > 0; }

  virtual ~CCommandHelper() = default;

 protected:
  CCommandHelper() = default;

  UINT m_nCurCmdId = 0;
  int m_nStep = 0;
  std::string m_strCommand;
  bool m_bSectItem = false;
  int m_nSectItemKey = 0;
  int m_nSectItemMembType = 0;
};
