// The one shape of the model's input forms (stories, units, load cases, combinations, supports,
// loads ...). A form is toolkit-free: it lists rows (one per record it edits), offers fields to
// type into and actions (buttons), and runs an action on the fields and the chosen row. Every
// action that writes is one named step of the model: it is checked whole first, so a refused
// value writes nothing, and one Undo takes it back. Values are shown and typed in the model's
// units (lengths in the model length unit) and stored in the database's.
//
// One window (src/dialogs/ui/modelformwnd) shows any form: the list, the fields, a button per
// action and Close. A test drives the form directly: Act with the fields, then read the records.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/types.h"

class DB_CDataBase;

using T_FORM_VALUES = std::map<std::string, std::string>;

// A field of the form: its key, its label and, for a choice, the texts offered (the value is
// the chosen text's place, counted from 0).
struct T_MODEL_FORM_FIELD {
  std::string strKey;
  std::string strLabel;
  std::vector<std::string> choices;
};

// A button of the form: what Act receives, its label, and whether it needs a chosen row.
struct T_MODEL_FORM_ACTION {
  std::string strId;
  std::string strLabel;
  bool bNeedsRow = false;
};

class CModelForm {
 public:
  explicit CModelForm(DB_CDataBase* pDB) : m_pDB(pDB) {}
  virtual ~CModelForm() = default;

  virtual std::string GetTitle() const = 0;
  virtual std::vector<std::string> GetColumns() const = 0;
  // The rows, each as the texts of its columns, in the order shown.
  virtual std::vector<std::vector<std::string>> GetRows() const = 0;
  virtual std::vector<T_MODEL_FORM_FIELD> GetFields() const = 0;
  virtual std::vector<T_MODEL_FORM_ACTION> GetActions() const = 0;
  // The fields as a row shows them (what the window puts into the edits when a row is chosen).
  virtual T_FORM_VALUES GetRowValues(int nRow) const = 0;
  // Runs the action on the fields and the chosen row (-1 for none). Empty when done, else the
  // message that says why nothing was done (the window shows it; nothing was written).
  virtual std::string Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) = 0;
  // The row to choose after an action (the one it made or changed), -1 to keep the choice.
  int GetFocusRow() const { return m_nFocusRow; }

  DB_CDataBase* GetDB() const { return m_pDB; }

  // ---- Helpers of every form

  // A catalogue text with its arguments.
  static std::string Text(const char* key, std::initializer_list<std::string_view> args = {});
  // A number typed into a field (C locale, finite, nothing after it); FALSE when it is none.
  static bool ReadNumber(const std::string& text, double& v);
  // The number of the field, or the message that names the field when it is not one (or is
  // negative where bNonNegative, or not above zero where bPositive).
  static std::string ReadField(const T_FORM_VALUES& values, const std::string& key, const std::string& label,
                               double& v, bool bNonNegative = false, bool bPositive = false);
  static std::string Get(const T_FORM_VALUES& values, const std::string& key);
  // A number as a field shows it: C locale, shortest form that reads back the same.
  static std::string Num(double v);
  // Lengths between the database (current unit) and the fields (model length unit).
  static double LengthShown(double dStored);
  static double LengthStored(double dShown);
  // Values of a quantity kind (CUnitCtrl: pressure, unit weight ...) between the database and
  // the fields (the force unit over the model length unit).
  static double ValueShown(int nKind, double dStored);
  static double ValueStored(int nKind, double dShown);

  // Runs fn inside one named step of the form's database: committed when fn answers empty,
  // cancelled (nothing written) when it answers a message, which is then answered.
  std::string RunStep(const std::string& strName, const std::function<std::string()>& fn);

 protected:
  DB_CDataBase* m_pDB;
  int m_nFocusRow = -1;
};
