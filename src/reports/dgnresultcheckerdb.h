// The existence tests of the calculation report answered from a model: which member kinds have
// design results stored, whether wind and seismic loads are part of the model and its analysis.
// The rules are written in docs/reports.md ("What the report asks of the model").
#pragma once

#include "platform/db/database.h"
#include "src/reports/structcalcreportsources.h"

class CDgnResultCheckerDB : public CDgnResultChecker {
 public:
  // The modelling database and the result database; both outlive the checker.
  CDgnResultCheckerDB(const DB_CDataBase& db, const DB_CDataBase& post) : m_db(db), m_post(post) {}

  bool ExistWind() const override;
  bool ExistSeis() const override;
  bool ExistSlab() const override;
  bool ExistDeckSlab() const override { return false; }
  bool ExistSteelBeam() const override;
  bool ExistBeam() const override;
  bool ExistSteelColm() const override { return false; }
  bool ExistColm() const override;
  bool ExistBoltConnection() const override { return false; }
  bool ExistBasePlate() const override;
  bool ExistEmbdPlate() const override { return false; }
  bool ExistWall() const override;
  bool ExistWallCol() const override { return false; }
  bool ExistOuterWall() const override;
  bool ExistOuterWall_Shear() const override { return false; }
  bool ExistDryWall() const override { return false; }
  bool ExistFoun(int nKind) const override;
  bool ExistStair() const override;
  bool ExistCrane() const override;
  bool ExistTruss() const override { return false; }
  bool ExistPurlGirt() const override;
  bool ExistStlStair() const override { return false; }
  bool ExistBearing() const override;

 private:
  // Whether a stored static load case of the analysis has the type.
  bool HasResultCase(const char* type) const;
  // Whether a slab record with a result belongs to a stair (stairs) or to no stair (slabs).
  bool HasSlabRecord(bool bStair) const;
  // Whether a wall record with a result belongs to an outer wall (outer walls) or not (walls).
  bool HasWallRecord(bool bOuter) const;

  const DB_CDataBase& m_db;
  const DB_CDataBase& m_post;
};
