// The vertical position of a tracing line, edited in place: a caption-less strip laid under the
// tracing line's item in the works tree ("수직위치", the level-type list, the offset edit with
// its length unit, OK). The position belongs to the first story that uses the line: its level
// type (0 the story's top, 1 its level, 2 its top plus the offset) and, for type 2, the offset.
//
// Request: "posX", "posY", "label", "count" and "type<i>" (the level types), "sel" (-1 none),
// "offset" (the edit's text), "unit", "offsetEnabled", "canWrite" (0 when no story uses the
// line: OK does nothing). Answer: IDOK with "sel" and "offset", or IDCANCEL. An answer that
// could not be written shows the strip again.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

class CClassStor;

class CMainTracingMoveDlg {
 public:
  static constexpr const char* kClassName = "CMainTracingMoveDlg";
  static constexpr UINT IDD = 35063;
  static constexpr int IDC_LABEL = 1056, IDC_LEVEL_TYPE = 1890, IDC_UNIT = 1891, IDC_OFFSET = 1892;
  // The level type whose offset is edited.
  static constexpr int kTypeTopOffset = 2;

  // Takes the story table of the current document's modelling database.
  explicit CMainTracingMoveDlg(void* pParent = nullptr);

  // The line to edit and the first story that uses it (0 when none does).
  void SetTracingLine(UINT nTrlnKey);
  UINT GetStoryKey() const { return m_nStorK; }

  int DoModal();

  // The controls.
  void OnInitDialog();
  void OnLevelTypeChanged(int nSel);
  const std::vector<std::string>& GetLevelTypes() const { return m_types; }
  int GetCurSel() const { return m_nSel; }
  const std::string& GetOffsetText() const { return m_strOffset; }
  void SetOffsetText(const std::string& text) { m_strOffset = text; }
  BOOL IsOffsetEnabled() const { return m_nSel == kTypeTopOffset ? TRUE : FALSE; }
  // TRUE when the story still uses the line, so that OK can write.
  BOOL CanWrite() const;

  // Writes the level type and the offset (0 unless type 2) to the story in one undoable step;
  // FALSE, and nothing changes, when the story no longer uses the line, nothing is selected,
  // the offset is no number or the write fails.
  BOOL OnOK();

  int m_nPosX = 0;
  int m_nPosY = 0;

 private:
  CClassStor* m_pStor = nullptr;
  UINT m_nTrlnK = 0;
  UINT m_nStorK = 0;
  std::vector<std::string> m_types;
  int m_nSel = -1;
  std::string m_strOffset;
};
