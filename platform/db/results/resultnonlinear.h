// Input of the two nonlinear analyses, kept in the result database beside their cases
// (resultmodes.h): the initial loads, the increment functions and hinge properties of the
// pushover analysis with the members they are assigned to, and the time forcing functions and
// inelastic hinge properties of the time-history analysis with theirs. These are input, not
// results: no generation or analysis write empties them. An assignment names an analysis
// member (CClassPMemb key); each member carries at most one assignment of a kind.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/db/classbase.h"
#include "platform/db/results/resultclassids.h"
#include "platform/db/results/resultfields.h"

class CClassPMemb;

// Class ids of these tables (free ids of the result database that no run empties; the other
// ids are in resultclassids.h). Never renumber one.
inline constexpr UINT RCID_INLD = 225;
inline constexpr UINT RCID_POFC = 226;
inline constexpr UINT RCID_PHGT = 227;
inline constexpr UINT RCID_PHGE = 228;
inline constexpr UINT RCID_THNF = 229;
inline constexpr UINT RCID_IEHP = 230;
inline constexpr UINT RCID_IEHE = 231;

// An initial load: key 1 the time-history analysis's, key 2 the pushover analysis's.
struct T_INLD_D {
  static constexpr UINT kVersion = 1;
  double dDeadFactor = 1.0;
  double dLiveFactor = 1.0;
  static const CFieldTable<T_INLD_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_INLD_D&) const = default;
};

class CClassInld : public CRecordTable<T_INLD_D> {
  DB_DECLARE_TABLE(CClassInld, RCID_INLD, INLD)

 public:
  static constexpr UINT KEY_TIME_HISTORY = 1;
  static constexpr UINT KEY_PUSHOVER = 2;
  std::string GetDataName() const override { return "초기 하중"; }
};

// A pushover increment function.
struct T_POFC_D {
  static constexpr UINT kVersion = 1;
  std::string strName;
  static const CFieldTable<T_POFC_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_POFC_D&) const = default;
};

class CClassPofc : public CRecordTable<T_POFC_D> {
  DB_DECLARE_TABLE(CClassPofc, RCID_POFC, POFC)

 public:
  std::string GetDataName() const override { return "증분 함수"; }
};

// A hinge property (pushover and inelastic alike). Components are the six force components in
// order; each list holds one value per component (a missing value reads 0).
struct T_HINGE_PROP {
  static constexpr int kComponents = 6;
  std::string strName;
  int nMembKind = 0;     // 0 beam-column, 1 wall, 2 truss
  int nMaterial = 0;     // 0 concrete, 1 steel
  int nDefMode = 0;      // 0 by end, 1 by number
  int nInteraction = 0;  // pushover: 0 none, 1 PMM; inelastic: 0 none, 1 PM, 2 PMM
  std::vector<UINT> switches = std::vector<UINT>(kComponents, 0);
  std::vector<UINT> positions = std::vector<UINT>(kComponents, 0);  // 0 I end, 1 J end, 2 both
  std::vector<UINT> counts = std::vector<UINT>(kComponents, 0);

  UINT Switch(int i) const { return i < static_cast<int>(switches.size()) ? switches[i] : 0; }
  UINT Position(int i) const { return i < static_cast<int>(positions.size()) ? positions[i] : 0; }
  UINT Count(int i) const { return i < static_cast<int>(counts.size()) ? counts[i] : 0; }
  bool operator==(const T_HINGE_PROP&) const = default;
};

struct T_PHGT_D : T_HINGE_PROP {
  static constexpr UINT kVersion = 1;
  static const CFieldTable<T_PHGT_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PHGT_D&) const = default;
};

struct T_IEHP_D : T_HINGE_PROP {
  static constexpr UINT kVersion = 1;
  static const CFieldTable<T_IEHP_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_IEHP_D&) const = default;
};

class CClassPhgt : public CRecordTable<T_PHGT_D> {
  DB_DECLARE_TABLE(CClassPhgt, RCID_PHGT, PHGT)

 public:
  std::string GetDataName() const override { return "푸쉬오버 힌지 속성"; }
};

class CClassIehp : public CRecordTable<T_IEHP_D> {
  DB_DECLARE_TABLE(CClassIehp, RCID_IEHP, IEHP)

 public:
  std::string GetDataName() const override { return "비탄성 힌지 속성"; }
};

// A hinge assignment: one analysis member and the property it carries.
struct T_HINGE_ASSIGN {
  UINT nMembK = 0;  // the analysis member
  UINT nPropK = 0;  // the hinge property
  int nMembKind = 0;  // the property's member kind when it was assigned
  bool operator==(const T_HINGE_ASSIGN&) const = default;
};

struct T_PHGE_D : T_HINGE_ASSIGN {
  static constexpr UINT kVersion = 1;
  static const CFieldTable<T_PHGE_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PHGE_D&) const = default;
};

struct T_IEHE_D : T_HINGE_ASSIGN {
  static constexpr UINT kVersion = 1;
  static const CFieldTable<T_IEHE_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_IEHE_D&) const = default;
};

// What both assignment tables answer. The property table is the database's table of the
// matching kind (CClassPhgt for CClassPhge, CClassIehp for CClassIehe).
class CHingeAssignQueries {
 public:
  virtual ~CHingeAssignQueries() = default;
  // Member key -> assignment key of every assignment.
  virtual void GetKeyList(std::map<UINT, UINT>& membToAssign) const = 0;
  // The name of the property of an assignment; FALSE when the assignment or its property
  // cannot be read.
  virtual BOOL GetPropertyName(UINT nAssignK, std::string& name) const = 0;
  // Whether any member carries the property.
  virtual BOOL IsAssigned(UINT nPropK) const = 0;
  // The members that carry the property, in ascending member key.
  virtual void GetAssignedMembList(UINT nPropK, std::vector<UINT>& membs) const = 0;
  // Assigns the property to each member that exists in the analysis model, replacing the
  // member's earlier assignment, in one step. FALSE (nothing changed) when no member exists.
  virtual BOOL TR_Add_Replace(int nMembKind, UINT nPropK, const std::vector<UINT>& membs) = 0;
};

class CClassPhge : public CRecordTable<T_PHGE_D>, public CHingeAssignQueries {
  DB_DECLARE_TABLE(CClassPhge, RCID_PHGE, PHGE)

 public:
  std::string GetDataName() const override { return "푸쉬오버 힌지 할당"; }
  using CRecordTable<T_PHGE_D>::GetKeyList;
  void GetKeyList(std::map<UINT, UINT>& membToAssign) const override;
  BOOL GetPropertyName(UINT nAssignK, std::string& name) const override;
  BOOL IsAssigned(UINT nPropK) const override;
  void GetAssignedMembList(UINT nPropK, std::vector<UINT>& membs) const override;
  BOOL TR_Add_Replace(int nMembKind, UINT nPropK, const std::vector<UINT>& membs) override;
};

class CClassIehe : public CRecordTable<T_IEHE_D>, public CHingeAssignQueries {
  DB_DECLARE_TABLE(CClassIehe, RCID_IEHE, IEHE)

 public:
  std::string GetDataName() const override { return "비탄성 힌지 할당"; }
  using CRecordTable<T_IEHE_D>::GetKeyList;
  void GetKeyList(std::map<UINT, UINT>& membToAssign) const override;
  BOOL GetPropertyName(UINT nAssignK, std::string& name) const override;
  BOOL IsAssigned(UINT nPropK) const override;
  void GetAssignedMembList(UINT nPropK, std::vector<UINT>& membs) const override;
  BOOL TR_Add_Replace(int nMembKind, UINT nPropK, const std::vector<UINT>& membs) override;
};

// A time forcing function: its name and two values, the ground period Tg and the effective
// peak acceleration EPA.
struct T_THNF_D {
  static constexpr UINT kVersion = 1;
  std::string strName;
  double dTg = 0.0;
  double dEpa = 0.0;
  static const CFieldTable<T_THNF_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_THNF_D&) const = default;
};

class CClassThnf : public CRecordTable<T_THNF_D> {
  DB_DECLARE_TABLE(CClassThnf, RCID_THNF, THNF)

 public:
  std::string GetDataName() const override { return "시간 이력 함수"; }
};

// The analysis members of a story, in ascending key (the list is replaced).
void GetKeyListInStory(const CClassPMemb& membs, UINT nStorK, std::vector<UINT>& keys);
