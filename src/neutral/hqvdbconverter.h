// The converter of the building neutral file. Once per export it collects, in ordered key lists,
// the keys of every record the file's ModelDB and DesignDB tables carry (MakeModelData, then
// MakeDesignData); while the tables are written it fills one record per key on request from the
// model and the analysis model (the gatherers, Get<Kind>), reading the tables afresh each time.
// Every length it copies leaves it in the current length unit, converted from the unit the
// database holds its values in (docs/exchange-files.md, "Gathering").
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "hqvdesignrecords.h"
#include "hqvgrouprecords.h"
#include "hqvmaterialsection.h"
#include "hqvmodelrecords.h"
#include "platform/base/types.h"

class CDBDoc;
class CMDBCtrl;
class CPostCtrl;
class CPostCtrl4Dgn;
class DB_CDataBase;
struct T_CTRD_D;
struct T_GSLAB_REBAR;
struct DGNKR_SLAB;
struct DGNKR_SLAB_GROUP;

class CHQV_DBConverter {
 public:
  using KeyList = std::vector<UINT>;

  // A part key of a flat slab or a mat: member key × 4 + location (0 to 3).
  static UINT MakePartKey(UINT nMembK, UINT nLocation) { return nMembK * 4 + nLocation; }
  static UINT GetPartMembK(UINT nPartK) { return nPartK / 4; }
  static UINT GetPartLocation(UINT nPartK) { return nPartK % 4; }

  // Binds to the current document (CDBDoc::m_pDBDoc) and its database control; lists empty.
  CHQV_DBConverter();
  virtual ~CHQV_DBConverter();
  CHQV_DBConverter(const CHQV_DBConverter&) = delete;
  CHQV_DBConverter& operator=(const CHQV_DBConverter&) = delete;

  // The model step: fills the model and group key lists. FALSE when a dimension line cannot be
  // read (the lists filled before it stay). Without a document every list stays empty.
  virtual BOOL MakeModelData();
  // The design step, after the model step: takes the document and its result controls and
  // lists the flat slabs (analysis members of type 301 whose slab design is of kind 3) and the
  // mats (kind 2) with their four part keys each; TRUE.
  virtual BOOL MakeDesignData();

  // The steps of the model step.
  void CollectNodeKeys();
  void CollectMemberKeys();
  void CollectGroupKeys();

  // The gatherers: each fills the record (reset by the caller) for the key and answers nonzero
  // when the record is to be written.
  virtual BOOL GetBuildingInfo(S_BuildingInfo_D& rec);
  virtual BOOL GetStory(UINT nKey, S_Story_D& rec);
  virtual BOOL GetNode(UINT nKey, S_Node_D& rec);
  virtual BOOL GetElement(UINT nKey, S_Element_D& rec);
  virtual BOOL GetBeam(UINT nKey, S_Beam_D& rec);
  virtual BOOL GetColumn(UINT nKey, S_Column_D& rec);
  virtual BOOL GetBrace(UINT nKey, S_Brace_D& rec);
  virtual BOOL GetWall(UINT nKey, S_Wall_D& rec);
  virtual BOOL GetSlab(UINT nKey, S_Slab_D& rec);
  virtual BOOL GetStair(UINT nKey, S_Stair_D& rec);
  virtual BOOL GetSlabOpen(UINT nKey, S_SlabOpen_D& rec);
  virtual BOOL GetIsoFoot(UINT nKey, S_IsoFoot_D& rec);
  virtual BOOL GetMatFoot(UINT nKey, S_MatFoot_D& rec);
  virtual BOOL GetLineFoot(UINT nKey, S_LineFoot_D& rec);
  virtual BOOL GetPileFoot(UINT nKey, S_PileFoot_D& rec);
  virtual BOOL GetPedestal(UINT nKey, S_Pedestal_D& rec);
  virtual BOOL GetSection(UINT nKey, S_Section_D& rec);
  virtual BOOL GetMaterial(UINT nKey, S_Material_D& rec);

  // The group gatherers. GetBeamGroup serves the slab and brace groups as well.
  template <class R>
  BOOL GetBeamGroup(UINT nKey, R& rec) {
    return GetMemberGroupInfo(nKey, rec.Name, rec.Type);
  }
  BOOL GetColumnGroup(UINT nKey, S_ColumnGroup_D& rec) { return GetUserGroupInfo(nKey, rec.Name, rec.Type); }
  BOOL GetWallGroup(UINT nKey, S_WallGroup_D& rec) { return GetUserGroupInfo(nKey, rec.Name, rec.Type); }
  BOOL GetBeamSubGroup(UINT nKey, S_BeamSubGroup_D& rec);
  BOOL GetBraceSubGroup(UINT nKey, S_BraceSubGroup_D& rec);
  BOOL GetColumnSubGroup(UINT nKey, S_ColumnSubGroup_D& rec);
  BOOL GetSlabSubGroup(UINT nKey, S_SlabSubGroup_D& rec);
  BOOL GetWallSubGroup(UINT nKey, S_WallSubGroup_D& rec);
  BOOL GetStairGroup(UINT nKey, S_StairGroup_D& rec);
  BOOL GetFootGroup(UINT nKey, S_IsoFootGroup_D& rec) { return GetFootGroupInfo(nKey, rec.Name, rec.IsoFootList); }
  BOOL GetFootGroup(UINT nKey, S_LineFootGroup_D& rec) { return GetFootGroupInfo(nKey, rec.Name, rec.LineFootList); }
  BOOL GetFootGroup(UINT nKey, S_PileFootGroup_D& rec) { return GetFootGroupInfo(nKey, rec.Name, rec.PileFootList); }

  // The design gatherers (hqvdbconverterdesign.cpp): each fills the record (reset by the
  // caller) for the key and answers nonzero when the record is to be written. A group without
  // analysis members, or without the design result its table needs, gives no record.
  virtual BOOL GetDesignCode(UINT nKey, S_DesignCode_D& rec);
  virtual BOOL GetRcDesignBeam(UINT nKey, S_RcDesignBeam_D& rec);
  virtual BOOL GetRcDesignColumn(UINT nKey, S_RcDesignColumn_D& rec);
  // A steel-reinforced concrete column group: only its cover.
  BOOL GetSrcDesignColumn(UINT nKey, S_RcDesignColumn_D& rec);
  // Reads the column gathering, which takes column groups only.
  virtual BOOL GetRcDesignBrace(UINT nKey, S_RcDesignColumn_D& rec) { return GetRcDesignColumn(nKey, rec); }
  virtual BOOL GetRcDesignWall(UINT nKey, S_RcDesignWall_D& rec);
  // Flat slabs and mats alike.
  virtual BOOL GetRcDesignFlatSlab(UINT nKey, S_RcDesignFlatSlab_D& rec);
  virtual BOOL GetRcDesignFlatSlabPart(UINT nKey, S_RcDesignFlatSlabPart_D& rec);
  BOOL GetRcDesignMatFootPart(UINT nKey, S_RcDesignFlatSlabPart_D& rec) { return GetRcDesignFlatSlabPart(nKey, rec); }
  virtual BOOL GetRcDesignIsoFoot(UINT nKey, S_RcDesignIsoFoot_D& rec);
  virtual BOOL GetRcDesignLineFoot(UINT nKey, S_RcDesignIsoFoot_D& rec);
  virtual BOOL GetRcDesignPileFoot(UINT nKey, S_RcDesignIsoFoot_D& rec);
  // Frame slabs and stairs.
  virtual BOOL GetRcDesignRahmenSlab(UINT nKey, S_RcDesignRahmenSlab_D& rec);
  BOOL GetRcDesignStair(UINT nKey, S_RcDesignRahmenSlab_D& rec) { return GetRcDesignRahmenSlab(nKey, rec); }
  // The slab group summary of a slab report, in the export units: the slab type, two values and
  // the six zones with their bars.
  void MakeSlabRebarSummary(DGNKR_SLAB slab, DGNKR_SLAB_GROUP& group) const;
  // The bar of the larger (largest) area per unit length; a tie keeps the earlier.
  T_GSLAB_REBAR PickLargerRebar(T_GSLAB_REBAR a, T_GSLAB_REBAR b) const;
  T_GSLAB_REBAR PickLargestRebar(T_GSLAB_REBAR a, T_GSLAB_REBAR b, T_GSLAB_REBAR c) const;

  // A slab's bars of one direction: area per unit length, displayed name and spacing
  // (CDB_RebarTool).
  double GetSlabRebarArea(T_GSLAB_REBAR rebar) const;
  std::string GetSlabRebarName(const std::string& strName1, const std::string& strName2) const;
  double GetSlabRebarSpace(T_GSLAB_REBAR rebar) const;

  // The thickness of an analysis thickness record, in the current length unit; 0 when it
  // cannot be read.
  double GetThicknessValue(UINT nThikK) const;

  CDBDoc* GetDocument() const { return m_pDoc; }
  CMDBCtrl* GetMDBCtrl() const { return m_pMDBCtrl; }

  // The key lists, in declared order.
  KeyList m_arrSectKey;
  KeyList m_arrThikKey;
  KeyList m_arrTwopKey;
  KeyList m_arrMatlKey;
  KeyList m_arrDmlnKey;
  KeyList m_arrTrlnKey;
  KeyList m_arrPStorKey;
  KeyList m_arrPMdulKey;
  KeyList m_arrPlanKey;
  KeyList m_arrStoryKey;
  KeyList m_arrNodeKey;
  KeyList m_arrElemKey;
  KeyList m_arrSlabKey;
  KeyList m_arrFlatSlabKey;
  KeyList m_arrFlatSlabPartKey;
  KeyList m_arrOpeningKey;
  KeyList m_arrBeamKey;
  KeyList m_arrColumnKey;
  KeyList m_arrPedestalKey;
  KeyList m_arrBraceKey;
  KeyList m_arrWallKey;
  KeyList m_arrSpare1Key;  // kept empty
  KeyList m_arrSpare2Key;  // kept empty
  KeyList m_arrStairKey;
  KeyList m_arrIsoFootKey;
  KeyList m_arrMatFootKey;
  KeyList m_arrLineFootKey;
  KeyList m_arrPileFootKey;
  KeyList m_arrMatFootDesignKey;
  KeyList m_arrMatFootPartKey;
  KeyList m_arrFrlsKey;
  KeyList m_arrBeamGroupKey;
  KeyList m_arrColumnGroupKey;
  KeyList m_arrWallGroupKey;
  KeyList m_arrSlabGroupKey;
  KeyList m_arrBraceGroupKey;
  KeyList m_arrStairGroupKey;
  KeyList m_arrIsoFootGroupKey;
  KeyList m_arrMatFootGroupKey;  // walked by no table
  KeyList m_arrPileFootGroupKey;
  KeyList m_arrBeamSubGroupKey;
  KeyList m_arrColumnSubGroupKey;
  KeyList m_arrWallSubGroupKey;
  KeyList m_arrSlabSubGroupKey;
  KeyList m_arrBraceSubGroupKey;
  KeyList m_arrLineFootGroupKey;
  // The design group lists.
  KeyList m_arrRahmenSlabGroupKey;
  KeyList m_arrRcBeamGroupKey;
  KeyList m_arrRcColumnGroupKey;
  KeyList m_arrRcBraceGroupKey;
  KeyList m_arrRcWallGroupKey;

 protected:
  CDBDoc* m_pDoc;
  CMDBCtrl* m_pMDBCtrl;
  CPostCtrl* m_pPostCtrl = nullptr;
  CPostCtrl4Dgn* m_pPostCtrl4Dgn = nullptr;

 private:
  DB_CDataBase* ModelDB() const;
  DB_CDataBase* PostDB() const;
  // A length held in the database, in the current length unit; an area likewise.
  double Length(double v) const;
  double Area(double v) const;
  // The project's design defaults, or their reset values when the model has none.
  T_CTRD_D DesignControl() const;
  // The grade mark before a slab bar's name: "H" or nothing, by the user's preferences.
  std::string GradePrefix(const std::string& strBar) const;

  BOOL GetMemberGroupInfo(UINT nKey, std::string& strName, int& nType) const;
  BOOL GetUserGroupInfo(UINT nKey, std::string& strName, int& nType) const;
  // A sub-group: Name when the group's type is one of nameTypes; GroupK the group's key, or the
  // user group that owns it (bOwner); the list its analysis members.
  BOOL GetSubGroupInfo(UINT nKey, const std::vector<int>& nameTypes, bool bOwner, UINT* pGroupK,
                       std::string& strName, std::vector<UINT>& members) const;
  BOOL GetFootGroupInfo(UINT nKey, std::string& strName, std::vector<UINT>& members) const;
  // The common opening of the member design gatherers: the member group of one of the types,
  // its analysis members (at least one) and the first one's record.
  BOOL OpenDesignGroup(UINT nKey, std::initializer_list<int> types, int* pGroupKind, int* pFirstMembType) const;
  BOOL GetRcDesignFoot(UINT nKey, int nGroupType, int nFootKind, S_RcDesignIsoFoot_D& rec);
};
