// Check notes: making one (CreateCheckNote) and changing one (EditCheckNote), with the dialog
// "검토노트" in which the picture is marked up and title, author, date and comment are given.
// The dialog's logic is here; its window in ui/ holds the markup view.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "src/print/imagefilemgr.h"

class CDBDoc;
class CScrollViewForCheckNote;

// A calendar date and time as the date control gives it.
struct T_NOTE_DATE {
  int nYear = 1970, nMonth = 1, nDay = 1, nHour = 0, nMinute = 0, nSecond = 0;
  bool operator==(const T_NOTE_DATE&) const = default;
};

class CCheckNoteDlg {
 public:
  static constexpr const char* kClassName = "CCheckNoteDlg";
  static constexpr UINT IDD = 434;

  T_CHECK_NOTE_DATA m_note;
  BOOL m_bExisting = FALSE;
  // The controls' values.
  std::string m_strTitle, m_strAuthor, m_strComment;
  T_NOTE_DATE m_date;

  // Title, author, date and comment for the controls: an existing note's own, or the defaults of
  // a new one (the node text, the profile's user or the default name, now).
  void OnInitDialog();
  // Takes the view's picture and markups; FALSE (with a message, the dialog stays) when the date
  // cannot be a note time.
  BOOL OnOK(CScrollViewForCheckNote* pView);

  // The note time as a local date, and back (local time); FALSE when it is none.
  static bool TimeToDate(std::int64_t nTime, T_NOTE_DATE& date);
  static bool DateToTime(const T_NOTE_DATE& date, std::int64_t& nTime);

  // Runs the dialog: IDOK or IDCANCEL. The window registers itself; without one the dialog
  // says it is not available and answers IDCANCEL.
  int DoModal();
  using WindowRunner = std::function<int(CCheckNoteDlg&)>;
  static WindowRunner SetWindowRunner(WindowRunner fn);
};

// The side file of the current model: its path with the extension replaced by ".bcn"; empty
// without a saved model.
std::string GetCheckNoteFilePath();
// A new note of the current model: the record's result, 0 when stopped or failed.
int CreateCheckNote();
// Changes the note under the key: the record's result, 0 when stopped or failed.
int EditCheckNote(UINT nKey);
