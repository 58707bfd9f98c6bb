// The image of a workflow step that creates model data: a grey folder (1) while its table is
// empty, a folder with a pencil (3) once the data exist (2 for the module step); and, for a step
// without such a checker, the information sign (5) when it runs analysis or design, else the
// arrow (4). A checker is made for one look and dropped.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/types.h"

class DB_CDataBase;
class CTavrinMenuTree;

// Step images.
inline constexpr int TAVRIN_IMAGE_NO_DATA = 1;
inline constexpr int TAVRIN_IMAGE_MODULE = 2;
inline constexpr int TAVRIN_IMAGE_DATA = 3;
inline constexpr int TAVRIN_IMAGE_COMMAND = 4;
inline constexpr int TAVRIN_IMAGE_RUN = 5;

class CTreeImageUpdator {
 public:
  explicit CTreeImageUpdator(const DB_CDataBase* pDB) : m_pDB(pDB) {}
  virtual ~CTreeImageUpdator() = default;
  virtual int GetImage() = 0;

 protected:
  // 3 when the table exists and holds a record, else 1.
  int ImageOfRecords(UINT nClassID) const;
  // 3 when the table exists, else 1.
  int ImageOfTable(UINT nClassID) const;

  const DB_CDataBase* m_pDB;
};

// The checker of a step's menu id, null for an id without one.
std::unique_ptr<CTreeImageUpdator> CreateTreeImageUpdator(UINT nMenuID, const DB_CDataBase* pDB);

// The step tree of the road map, as the image update sees it.
class ITavrinStepTree {
 public:
  virtual ~ITavrinStepTree() = default;
  // The tree item of the step with this ITEM key, null when there is none.
  virtual void* FindStepItem(const std::string& itemKey) = 0;
  // Sets the item's image and selected image.
  virtual void SetStepImage(void* pItem, int nImage) = 0;
};

// A step of the workflow's list as the image update needs it.
struct T_TAVRIN_STEP_REF {
  std::string strItemKey;
  int nMenuID = 0;
};

// Refreshes the images of the steps in list order: every step with a positive menu id, or only
// those whose id is in pIds. Nothing without a modelling database (no document). A step without a
// tree item is left alone.
void UpdateStepImages(const std::vector<T_TAVRIN_STEP_REF>& steps, const std::set<UINT>* pIds, const DB_CDataBase* pDB,
                      const CTavrinMenuTree& menuTree, ITavrinStepTree& tree);
