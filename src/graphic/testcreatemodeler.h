// The five creation operations that the member-creation tool of the temporary 3-D view calls:
// a node on a story plane, a column at a point, columns at points, and a line or area member
// through existing nodes. They are a thin adapter over the geometry service, made on the story
// given (the story whose plan the plan list names). The default name is passed and not used;
// the member takes the property key of PARAM_MPROP. The operations run inside the caller's
// open step, or else in a step of their own, and are virtual so that tests can watch them.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/point3d.h"

class DB_CDataBase;

// The member type and the section or thickness key of a new member.
struct PARAM_MPROP {
  int nMembType = 0;
  UINT nPropK = 0;
};

class CTestCreateModeler {
 public:
  virtual ~CTestCreateModeler() = default;
  // The service the tool uses, or the one a test installed (null: the program's own).
  static CTestCreateModeler& Instance();
  static void SetInstance(CTestCreateModeler* pModeler);

  void SetDataBase(DB_CDataBase* pDB) { m_pDB = pDB; }
  DB_CDataBase* GetDataBase() const { return m_pDB; }

  // A node at (x, y) on the plane (top) of the story; z is not read.
  virtual BOOL CreatePoint(int nReserved, const std::vector<UINT>& plans, BOOL bName, const std::string& strName,
                           int nReserved2, int nReserved3, const std::vector<double>& reals, double x, double y,
                           double z, int nReserved4, int nReserved5, UINT nStorK);
  // Columns of the story's full height standing at the plan points.
  virtual BOOL CreateColumnsAtPoints(int nReserved, const std::vector<UINT>& plans, BOOL bName,
                                     const std::string& strName, int nReserved2, int nReserved3,
                                     const std::vector<double>& reals, const std::vector<T_POINT3D>& points,
                                     int nReserved4, int nReserved5, const PARAM_MPROP& prop, UINT nStorK);
  virtual BOOL CreateColumnAtPoint(int nReserved, const std::vector<UINT>& plans, BOOL bName,
                                   const std::string& strName, int nReserved2, int nReserved3,
                                   const std::vector<double>& reals, double x, double y, double z, int nReserved4,
                                   int nReserved5, const PARAM_MPROP& prop, UINT nStorK);
  // A line member from the first node to the last of the list.
  virtual BOOL CreateLineMember(int nReserved, const std::vector<UINT>& plans, BOOL bName, const std::string& strName,
                                const std::vector<UINT>& nodes, const PARAM_MPROP& prop, UINT nStorK);
  // An area member through the nodes in order.
  virtual BOOL CreateAreaMember(int nReserved, const std::vector<UINT>& plans, BOOL bName, const std::string& strName,
                                const std::vector<UINT>& nodes, const PARAM_MPROP& prop, int nReserved2,
                                int nReserved3, UINT nStorK);

 private:
  BOOL CreateColumn(const T_POINT3D& pt, const PARAM_MPROP& prop, UINT nStorK);
  BOOL AddMember(const std::vector<UINT>& nodes, const PARAM_MPROP& prop, UINT nStorK);

  DB_CDataBase* m_pDB = nullptr;
};
