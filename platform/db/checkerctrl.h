// The model check as the windows see it: which check items have results and which of them
// failed (read from the checker results of the result database), the item and the group the
// user picked last, which items' results the user has read, whether the piloti checks follow
// the piloti guideline, and the check record and result file that the model check keeps beside
// the model file. Each model document has one, made when it is first asked for and let go with
// the document.
#pragma once

#include <array>
#include <string>

#include "platform/base/types.h"

class CDBDoc;

class CCheckerCtrl {
 public:
  // Check codes run from 0 to kCheckCount - 1.
  static constexpr int kCheckCount = 140;
  using ReadFlags = std::array<int, kCheckCount>;
  // The files beside the model: its name with these extensions.
  static constexpr const char* kCheckFileExt = ".bck";
  static constexpr const char* kResultFileExt = ".bcr";

  explicit CCheckerCtrl(CDBDoc* pDoc) : m_pDoc(pDoc) {}
  CCheckerCtrl(const CCheckerCtrl&) = delete;
  CCheckerCtrl& operator=(const CCheckerCtrl&) = delete;

  // The document's checker control (null for no document); the document's destruction lets it
  // go, and a new or opened model resets it.
  static CCheckerCtrl* GetChekCtrl(CDBDoc* pDoc);
  static void Release(CDBDoc* pDoc);
  static void ResetOf(CDBDoc* pDoc);

  // The checker results table holds results of a checker run.
  BOOL IsCheckerResultEnable() const;
  // 1 when the item has results the windows may show, else 0 (0 for a code out of range).
  int GetAvailableFlag(UINT nCode) const;
  // Whether the item has at least one failed check.
  BOOL ExistNoGoodResult(UINT nCode) const;

  // The item (a check code) and the group of items the user picked last; -1 for none.
  void SetCurrentSelectedCheckType(int nCode) { m_nCurType = nCode; }
  int GetCurrentSelectedCheckType() const { return m_nCurType; }
  void SetCurSelCheckTypeGroup(int nGroup) { m_nCurGroup = nGroup; }
  int GetCurSelCheckTypeGroup() const { return m_nCurGroup; }

  // Whether the user has opened the results of an item (nothing for a code out of range).
  void SetReadResultFlag(int nFlag, UINT nCode);
  void GetReadResultFlag(ReadFlags& flags) const { flags = m_readFlags; }

  // The check record beside the model: whether it exists (FALSE for a model never saved).
  BOOL CheckCheckerFile() const;
  // The checker's result file beside the model: whether it exists, and its removal (TRUE when
  // it is gone).
  BOOL IsResultFileExist() const;
  BOOL RemoveResultFile() const;
  std::string GetCheckFilePath() const;
  std::string GetResultFilePath() const;

  // The title of a check item: the text of its catalogue key; empty for a code out of range.
  static std::string GetCheckItemTitle(UINT nCode);

  // Whether the piloti checks follow the piloti guideline (the check tree lists them only then).
  // Not kept in the model file: a new or opened model starts without it.
  BOOL UsePilotisGuideLine() const { return m_bPilotisGuideLine ? TRUE : FALSE; }
  void SetUsePilotisGuideLine(BOOL bUse) { m_bPilotisGuideLine = bUse != FALSE; }

  // A new model: nothing picked, nothing read, no guideline.
  void Reset();

 private:
  CDBDoc* m_pDoc;
  int m_nCurType = -1;
  int m_nCurGroup = -1;
  ReadFlags m_readFlags{};
  bool m_bPilotisGuideLine = false;
};
