// The member offset pages of the docked dialog bar (modes 1306 to 1310): eccentricities of the
// selected columns, beams and walls, and the level shift of the selected slabs, written into
// each member's offset record (T_OFFS_D) in one step.
//
// A page works on the selected members of its kind: columns (sub-kind 0), beams (1), walls (2),
// slabs (3) or, without a sub-kind, every member that takes an offset (columns, beams, walls,
// braces, footings, pile caps and slabs). As with the offset command, columns are never taken
// together with beams or walls, nor columns, beams or walls with other members.
//
// Fields: "type" (0 eccentricities by value, 1 by base members), "ecc1" (a beam's, wall's or
// brace's eccentricity at the I end, a column's along local y), "eccJ" (at the J end; empty for
// the I end's), "ecc2" (a column's along local z), "base" (the base member numbers, commas: one
// or two beams or walls of one type for columns, one member for beams and walls), "dir" (0 left
// or bottom, 1 right or top) and, for slabs, "level" (the vertical level shift; 0 or empty for
// none). Lengths are in the model length unit. "apply" writes the records, keeping what the
// page does not set (a base-member offset keeps the eccentricities, a level shift of a member
// stays); "delete" takes the eccentricities of the members (the level shift of the slabs) away,
// and a record left without an offset and a level shift goes.
#pragma once

#include "src/dialogs/selectionpages.h"

struct T_OFFS_D;

class CMembOffsetPage : public CSelectionPage {
 public:
  static constexpr int kMode = 1306;           // every kind
  static constexpr int kFirstKindMode = 1307;  // + the sub-kind
  static constexpr int SUB_ALL = -1;
  static constexpr int SUB_COLUMN = 0;
  static constexpr int SUB_BEAM = 1;
  static constexpr int SUB_WALL = 2;
  static constexpr int SUB_SLAB = 3;

  CMembOffsetPage(DB_CDataBase* pDB, int nSubKind) : CSelectionPage(pDB), m_nSubKind(nSubKind) {}

  std::string GetTitle() const override;
  std::vector<std::string> GetColumns() const override;
  std::vector<std::vector<std::string>> GetRows() const override;
  std::vector<T_MODEL_FORM_FIELD> GetFields() const override;
  std::vector<T_MODEL_FORM_ACTION> GetActions() const override;
  T_FORM_VALUES GetRowValues(int nRow) const override;
  std::string Act(const std::string& strAction, int nRow, const T_FORM_VALUES& values) override;

  // The kind of offset a member type takes.
  enum EKind { KIND_NONE, KIND_COLUMN, KIND_BEAM, KIND_WALL, KIND_BRACE, KIND_FOOTING, KIND_SLAB };
  static EKind KindOf(int nMembType);

 private:
  bool Takes(EKind kind) const;
  bool HasEccentricities() const { return m_nSubKind != SUB_SLAB; }
  bool HasLevel() const { return m_nSubKind == SUB_SLAB || m_nSubKind == SUB_ALL; }
  // The selected members of the page's kind, in selection order.
  std::vector<UINT> Targets() const;
  std::string CheckSelection(const std::vector<UINT>& targets) const;
  // The base members of the field for the targets: their keys, or the message that says why not.
  std::string ReadBase(const T_FORM_VALUES& values, bool bColumns, std::vector<UINT>& keys) const;
  std::vector<std::string> RowOf(UINT nMembK) const;

  int m_nSubKind;
};
