// What the result pages of the docked dialog bar show in the model views: one setting for the
// process (the page in the bar), drawn by every model view in result mode over the analysis model.
// A view draws it with its own post controller, so the picture never moves the document's
// selected case. A page that changes the setting asks the views to draw once.
#pragma once

#include <functional>

#include "src/graphic/resultdiagram.h"

class CModelScene;

class CResultDisplay {
 public:
  static CResultDisplay& Get();

  const T_RESULT_VIEW_SETTING& GetSetting() const { return m_setting; }
  // Makes the setting current and tells the change handler (the views draw again).
  void SetSetting(const T_RESULT_VIEW_SETTING& s);
  // Nothing is drawn any more (the page was closed).
  void Clear() { SetSetting(T_RESULT_VIEW_SETTING{}); }
  void SetChangedHandler(std::function<void()> fn) { m_fnChanged = std::move(fn); }

  // Draws the setting over a picture of the scene (projected by its last drawing) from the
  // result database; nothing when the case has no results there.
  void Draw(ICanvas& dc, const CModelScene& scene, DB_CDataBase* pPost) const;
  // Whether the case of the address has results in the database.
  static bool HasResults(DB_CDataBase* pPost, int nCaseKind, UINT nCaseK);

 private:
  T_RESULT_VIEW_SETTING m_setting;
  std::function<void()> m_fnChanged;
};
