// The story selection under the design tree (dialog 7347, group box 7348 "층선택", combo 7349):
// the model's stories by module, without the base story and the empty stories. The chosen story
// is kept for the report texts.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/types.h"

class DB_CDataBase;

class CDesignDetailDlg {
 public:
  static constexpr UINT IDD = 7347;
  static constexpr UINT IDC_STORY_GROUP = 7348;
  static constexpr UINT IDC_STORY_COMBO = 7349;
  static constexpr const char* kGroupText = "층선택";

  // Fills the combo's stories from the database (null: the current document's modelling one).
  void OnInitDialog(const DB_CDataBase* pDB = nullptr);
  // The combo's stories in order: key and name.
  const std::vector<std::pair<UINT, std::string>>& GetStories() const { return m_stories; }
  // The combo's selection changed to that index (-1 none): an empty combo and a selection
  // without a story answer with a message box; otherwise the story is chosen.
  void OnSelChangeStory(int nIndex);
  UINT GetChosenStory() const { return m_nChosenStor; }

 private:
  UINT m_nChosenStor = 0;
  UINT m_nLastStor = 0;
  std::vector<std::pair<UINT, std::string>> m_stories;
};
