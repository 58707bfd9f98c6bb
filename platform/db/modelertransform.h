// Moving, copying, rotating, mirroring and projecting nodes and members, and writing a member
// record back with its placement re-derived.
//
// Every transform works on plan points: a node keeps its story, and its height offset changes
// only by a vertical displacement. The transforms in place move the affected nodes (the given
// nodes and the nodes of the given members); a moved node that lands on a node of its story
// that did not move merges into it, and the coordinate lists of every touched member are made
// current. The copying forms place each copied node on the node already at its position when
// there is one, copy each member with its attached records and a copy of its member-type
// record, and make no member that would collapse or that would repeat a member of the same
// type on the same nodes.
//
// These run inside an open step (CModelerCore::Run); CModeler2 opens it.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "point3d.h"
#include "platform/base/types.h"

class CModelerCore;
struct T_PONT_D;
struct T_MEMB_D;

class CModelerTransform {
 public:
  // A plan map of node records (it may change x, y and the height offset, never the story) and
  // what the map does to a member record of its own (rotation angle, arc, outline order).
  using FnPont = std::function<void(T_PONT_D&)>;
  using FnMemb = std::function<void(T_MEMB_D&)>;

  explicit CModelerTransform(CModelerCore& core) : m_core(core) {}

  int Move(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, double dx, double dy, double dz);
  int Copy(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, double dx, double dy, double dz, int n,
           std::vector<UINT>* pKeysOut);
  int Rotate(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, double dAngle, double bx, double by);
  int RotateCopy(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, int nCount, double dAngle,
                 double bx, double by, std::vector<UINT>* pKeysOut);
  // Mirror about the plan line r1-r2: bCopy keeps the originals and adds mirrored copies.
  int Mirror(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, const T_POINT3D& r1,
             const T_POINT3D& r2, bool bCopy, std::vector<UINT>* pKeysOut);
  // Every affected node to its foot on the plan line r1-r2, its height kept.
  int Project(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, const T_POINT3D& r1,
              const T_POINT3D& r2, bool bCopy);
  // Writes the member record under its key with its coordinate list re-derived.
  int UpdateMemb(UINT nKey, const T_MEMB_D& rec);

  // --- shared by the other editing operations
  // The node keys a member stands on (an arc's segment nodes included).
  static std::vector<UINT> NodesOf(const T_MEMB_D& rec);
  static bool UsesNode(const T_MEMB_D& rec, UINT nPont);
  // The members that stand on the node, in key order.
  std::vector<UINT> MembsUsing(UINT nPont) const;
  // A member of the type on the same set of nodes already in the table (0: none).
  UINT FindSameMember(const T_MEMB_D& rec) const;
  // Adds rec (a copy of member nSrc with new nodes) under a new key and number with its
  // coordinate list, copies of nSrc's attached records and a copy of its member-type record;
  // a wall's copy gets copies of the wall's opening members as openings of its own.
  // 0 on failure.
  UINT AddMemberCopy(UINT nSrc, T_MEMB_D rec);
  // The node of the record's story at the record's position, or a new node made of the record
  // with the next number. 0 on failure.
  UINT PlacePontRecord(const T_PONT_D& rec);
  // Angles in degrees brought into (-180, 180].
  static double NormalizeAngle(double dAngle);

 private:
  // The existing given nodes and the nodes of the existing given members (sorted), and the
  // existing given members (sorted); FALSE when nothing exists.
  bool Collect(const std::vector<UINT>& ponts, const std::vector<UINT>& membs, std::vector<UINT>& nodes,
               std::vector<UINT>& members) const;
  // Applies the maps to the originals, merges the moved nodes (into unmoved ones; with
  // bAmongMoved also into moved ones of lower key) and brings the members' coordinates up to date.
  int ApplyInPlace(const std::vector<UINT>& nodes, const std::vector<UINT>& members, const FnPont& fnPont,
                   const FnMemb& fnMemb, bool bAmongMoved);
  // The opening list nWall took over from the wall it copies names that wall's openings: each
  // becomes a copy of its own (its wall nWall, nWall's story, a copy of its member-type record
  // and attached records) and the list names the copies.
  BOOL CopyOpenings(UINT nWall);
  // A mirror about a line of plan direction (ux, uy) turns the side of the members' offsets
  // (T_OFFS_D): a displacement's eccentricities change sign, an offset by base members takes the
  // other direction, and the level vector is mirrored in plan.
  BOOL MirrorOffsets(const std::vector<UINT>& membs, double ux, double uy);
  // One copy of the nodes and members through the maps; created member keys appended.
  int ApplyCopy(const std::vector<UINT>& nodes, const std::vector<UINT>& members, const FnPont& fnPont,
                const FnMemb& fnMemb, std::vector<UINT>& created);

  CModelerCore& m_core;
};
