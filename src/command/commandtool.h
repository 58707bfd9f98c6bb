// Turns a readable menu path ("Structure>Plan && Story>Plan Copy") into the command id of the
// menu item it names. Item texts are compared after a normalisation that ignores case,
// accelerator marks, one-letter mnemonic groups such as "(&C)", dots, shortcut texts after a
// tab and surrounding blanks.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "src/common/menunode.h"
#include "src/workflow/menupathtool.h"

class CCommandTool : public IMenuPathTool {
 public:
  CCommandTool() = default;
  ~CCommandTool() override = default;

  // The menu to resolve in; the tool keeps a weak hold on it, so a menu destroyed by its owner
  // makes every later lookup fail.
  BOOL SetMenu(const std::shared_ptr<const CMenuNode>& pMenu) override;
  // 2: a command was reached and *pID holds its id; 1: the path ended on a sub-menu;
  // -1: a part was not found, no menu was set, or the menu is gone; 0: the path had no part.
  int FindCommandId(const std::string& path, void* pReserved, UINT* pID) override;
  int FindCommandIdByPath(const std::string& path, void* pReserved, UINT* pID, const std::string& separators);
  // Back to the root after a lookup: 0 when there is no menu (any more), else 1.
  int RefreshMenuIndex() override;

  static void NormalizeMenuText(std::string& text);
  static std::string GetNormalizedText(const std::string& text);

  // The normalised texts of the current level, in position order.
  const std::vector<std::string>& GetLevelTexts() const { return m_levelTexts; }
  const std::vector<std::string>& GetDescentPath() const { return m_path; }

 private:
  void IndexMenu(const CMenuNode* pMenu);
  int EnterMenuLevel(int nPos, UINT* pID);
  bool IsMenuAlive() const { return !m_root.expired() && m_pCurrent; }

  std::vector<std::string> m_path;
  std::map<std::string, int> m_index;
  std::vector<std::string> m_levelTexts;
  std::weak_ptr<const CMenuNode> m_root;
  const CMenuNode* m_pCurrent = nullptr;
  BOOL m_bReady = FALSE;
};
