// Member-type attributes: one record per member (T_MEMB_D::nMbtpK), made with the member by
// the geometry service and deleted with it. Its kind follows the member's family; the fields
// after the kind are the sub-type flags and values of that family. docs/model-tables.md maps
// the three ways callers read the record (named flags, flag numbers per member type, kind and
// value) to these fields.
#pragma once

#include <string>
#include <vector>

#include "classbase.h"

struct T_MBTP_D {
  static constexpr UINT kVersion = 1;
  // Kinds.
  static constexpr int KIND_OTHER = 0;
  static constexpr int KIND_COLUMN = 1;
  static constexpr int KIND_BEAM = 2;
  static constexpr int KIND_WALL = 3;
  static constexpr int KIND_SLAB = 4;
  static constexpr int KIND_BRACE = 5;

  int nKind = KIND_OTHER;
  // The kind's value: column 1 pedestal; beam 1 truss beam; brace 1 truss brace; slab the
  // stair flag (1 or 2: a stair).
  int nValue = 0;
  int nBasement = 0;    // wall: basement (soil-pressure) designation; slab: basement (water-pressure) designation
  int nCantilever = 0;  // beam, slab
  int nRoof = 0;        // slab: roof slab
  int nTransfer = 0;    // beam: transfer girder; slab: transfer slab
  int nBasementSupportBeam = 0;  // beam: basement-wall support-beam value
  int nBasementAxialBeam = 0;    // beam: basement-wall axial-force-beam value
  int nHoriSupportBeam = 0;      // beam: horizontal (lateral) support beam
  int nCoreWall = 0;             // wall
  int nBasementDir = 0;          // wall, slab: 0 pressure as drawn, 1 reversed
  int nTwoLine = 0;              // beam
  int nGroundBeam = 0;           // beam
  int nSlabOnGround = 0;         // slab
  int nTapered = 0;              // beam
  int nStepped = 0;              // beam: has a level difference

  void Initialize() { *this = T_MBTP_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_MBTP_D&) const = default;

  // Sub-type flag nFlag (1 to 8) of a member of type nMembType, as the works tree counts
  // them; 0 for a flag the type does not have.
  int GetFlag(int nMembType, int nFlag) const;
};

class CClassMbtp : public CRecordTable<T_MBTP_D> {
  DB_DECLARE_TABLE(CClassMbtp, 21, MBTP)

 public:
  std::string GetDataName() const override { return "부재 속성"; }

  // The kind of a new member's record: 1 columns, 2 beams, 3 walls, 4 slabs, 5 braces, else 0.
  static int GetKindByMembType(int nMembType);

  // Designates the walls and slabs among the members as basement members (soil pressure on
  // walls, water pressure on slabs), or with bRemove takes the designation and the reversed
  // direction away. Records of other kinds and members without a record stay as they are.
  // FALSE (nothing changed) when a key is not a member.
  BOOL TR_AssignBasementMember(const std::vector<UINT>& membKeys, int bRemove);
  // Reverses the pressure direction of the designated basement walls and slabs among the
  // members. FALSE (nothing changed) when a key is not a member.
  BOOL TR_ReverseBasementMemberPresDir(const std::vector<UINT>& membKeys);

 private:
  template <class Fn>
  BOOL ModifyOfMembers(const std::vector<UINT>& membKeys, Fn fnChange);
};
