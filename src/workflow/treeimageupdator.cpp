/*
 * Chooses the image of each workflow step from the state of the model database. UpdateStepImages
 * goes through the step list, asks CreateTreeImageUpdator for a checker by menu id and writes the
 * checker's answer to the tree; an id without a checker gets its image from the menu tree's
 * command kind. The checkers either use the base class's two lookups, which differ in whether an
 * empty table counts as data, or inspect the records themselves. They only read the database and
 * keep no result between calls.
 */
#include "treeimageupdator.h"

#include "platform/db/classawop.h"
#include "platform/db/classelnk.h"
#include "platform/db/classloads.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classoffs.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "src/workflow/class2menuidmapper.h"
#include "src/workflow/tavrinmenutree.h"

int CTreeImageUpdator::ImageOfRecords(UINT nClassID) const {
  // A null database and a missing table end in the same "no data" answer, so the checkers built on
  // this need no test of their own.
  const CClassBase* pTable = m_pDB ? m_pDB->GetClass(nClassID) : nullptr;
  return pTable && pTable->GetCount() != 0 ? TAVRIN_IMAGE_DATA : TAVRIN_IMAGE_NO_DATA;
}

int CTreeImageUpdator::ImageOfTable(UINT nClassID) const {
  // The number of records is not looked at: a table that exists but is empty already gives 3,
  // where ImageOfRecords gives 1.
  return m_pDB && m_pDB->GetClass(nClassID) ? TAVRIN_IMAGE_DATA : TAVRIN_IMAGE_NO_DATA;
}

namespace {

// A step whose data are the records of one table.
template <UINT CLASS_ID>
class CTIRecords : public CTreeImageUpdator {
 public:
  using CTreeImageUpdator::CTreeImageUpdator;
  // The table is fixed at compile time by the template argument, so a derived class has nothing to
  // add but its name.
  int GetImage() override { return ImageOfRecords(CLASS_ID); }
};

}  // namespace

// This class and those like it below only bind a table to a name and inherit the constructor and
// GetImage. Another step of this kind takes one such class and a case in CreateTreeImageUpdator.
class CTIMatl : public CTIRecords<CClassMatl::m_nClassID> {
  using CTIRecords::CTIRecords;
};
class CTIThik : public CTIRecords<CClassThik::m_nClassID> {
  using CTIRecords::CTIRecords;
};
class CTISect : public CTIRecords<CClassSect::m_nClassID> {
  using CTIRecords::CTIRecords;
};
class CTIAwop : public CTIRecords<CClassAwop::m_nClassID> {
  using CTIRecords::CTIRecords;
};
class CTIFrls : public CTIRecords<CClassFrls::m_nClassID> {
  using CTIRecords::CTIRecords;
};
class CTIOffs : public CTIRecords<CClassOffs::m_nClassID> {
  using CTIRecords::CTIRecords;
};
class CTISbla : public CTIRecords<CClassSbla::m_nClassID> {
  using CTIRecords::CTIRecords;
};
class CTIElnk : public CTIRecords<CClassElnk::m_nClassID> {
  using CTIRecords::CTIRecords;
};
class CTILnld : public CTIRecords<CClassLnld::m_nClassID> {
  using CTIRecords::CTIRecords;
};

// The model control data: there once the table exists.
class CTIMctl : public CTreeImageUpdator {
 public:
  using CTreeImageUpdator::CTreeImageUpdator;
  int GetImage() override { return ImageOfTable(kClassIdModelControl); }
};

// Modules: 2 once the table exists.
class CTIMdul : public CTreeImageUpdator {
 public:
  using CTreeImageUpdator::CTreeImageUpdator;
  int GetImage() override {
    // ImageOfTable answers 3 or 1; the 3 is exchanged for the module image 2, and the 1 stays.
    return ImageOfTable(CClassMdul::m_nClassID) == TAVRIN_IMAGE_DATA ? TAVRIN_IMAGE_MODULE : TAVRIN_IMAGE_NO_DATA;
  }
};

class CTIStor : public CTreeImageUpdator {
 public:
  using CTreeImageUpdator::CTreeImageUpdator;
  // As with the model control data, the existing table is enough, even without records.
  int GetImage() override { return ImageOfTable(CClassStor::m_nClassID); }
};

// Plans: more than one, or the one of key 1.
class CTIPlan : public CTreeImageUpdator {
 public:
  using CTreeImageUpdator::CTreeImageUpdator;
  int GetImage() override {
    const CClassPlan* pPlan = m_pDB ? m_pDB->GetTable<CClassPlan>() : nullptr;
    if (!pPlan) return TAVRIN_IMAGE_NO_DATA;
    const UINT nCount = pPlan->GetCount();
    // A single plan with key 5 still gives 1, while a single plan with key 1, or two plans with
    // whatever keys, give 3.
    return nCount > 1 || (nCount == 1 && pPlan->Find(1)) ? TAVRIN_IMAGE_DATA : TAVRIN_IMAGE_NO_DATA;
  }
};

// Members of one type.
class CTIMemb : public CTreeImageUpdator {
 public:
  // nMembType is one of the MEMB_ values of CClassMemb and is compared for equality with each
  // record's type.
  CTIMemb(const DB_CDataBase* pDB, int nMembType) : CTreeImageUpdator(pDB), m_nMembType(nMembType) {}
  int GetImage() override {
    const CClassMemb* pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr;
    if (!pMemb) return TAVRIN_IMAGE_NO_DATA;
    // The search ends at the first match. The member types share one table, so its count alone
    // would not do: with only beams in it, the beam step gets 3 and the column step 1.
    for (const auto& [nKey, rec] : pMemb->GetRecords())
      if (rec.nMembType == m_nMembType) return TAVRIN_IMAGE_DATA;
    return TAVRIN_IMAGE_NO_DATA;
  }

 private:
  int m_nMembType;
};

// The caller owns the checker, which holds pDB as a plain pointer and so must not outlive the
// database. A null result is a normal answer that UpdateStepImages handles by asking for the
// command kind.
std::unique_ptr<CTreeImageUpdator> CreateTreeImageUpdator(UINT nMenuID, const DB_CDataBase* pDB) {
  switch (nMenuID) {
    case 32800:
      return std::make_unique<CTIMatl>(pDB);
    case 32803:
      return std::make_unique<CTIThik>(pDB);
    case 32806:
      return std::make_unique<CTIMdul>(pDB);
    case 32808:
      return std::make_unique<CTISect>(pDB);
    case 32823:
      return std::make_unique<CTIMctl>(pDB);
    case 32859:
      return std::make_unique<CTIAwop>(pDB);
    case 32978:
      return std::make_unique<CTIFrls>(pDB);
    case 33113:
      return std::make_unique<CTIOffs>(pDB);
    case 33672:
      return std::make_unique<CTISbla>(pDB);
    case 33688:
      // The member steps share one checker class and differ only in the type passed here.
      return std::make_unique<CTIMemb>(pDB, CClassMemb::MEMB_OPENING);
    case 33701:
      return std::make_unique<CTIElnk>(pDB);
    case 33730:
      return std::make_unique<CTIMemb>(pDB, CClassMemb::MEMB_COLUMN);
    case 33731:
      return std::make_unique<CTIMemb>(pDB, CClassMemb::MEMB_BEAM);
    case 33732:
      return std::make_unique<CTIMemb>(pDB, CClassMemb::MEMB_WALL);
    case 33733:
      return std::make_unique<CTIMemb>(pDB, CClassMemb::MEMB_SLAB);
    case 33734:
      return std::make_unique<CTIMemb>(pDB, CClassMemb::MEMB_SUBBEAM);
    case 33739:
      return std::make_unique<CTIMemb>(pDB, CClassMemb::MEMB_BRACE);
    case 33850:
      return std::make_unique<CTILnld>(pDB);
    case 33931:
      return std::make_unique<CTIPlan>(pDB);
    case 33932:
      return std::make_unique<CTIStor>(pDB);
    default:
      return nullptr;
  }
}

void UpdateStepImages(const std::vector<T_TAVRIN_STEP_REF>& steps, const std::set<UINT>* pIds, const DB_CDataBase* pDB,
                      const CTavrinMenuTree& menuTree, ITavrinStepTree& tree) {
  // Without a database the images stay as they were; they are not set back to grey.
  if (!pDB) return;
  for (const T_TAVRIN_STEP_REF& step : steps) {
    // This test must precede the cast, which would turn a negative id into a large positive one.
    if (step.nMenuID <= 0) continue;
    const UINT nID = static_cast<UINT>(step.nMenuID);
    // A null pIds means no filter, whereas an empty set lets no step through.
    if (pIds && !pIds->count(nID)) continue;
    void* pItem = tree.FindStepItem(step.strItemKey);
    if (!pItem) continue;
    // The arrow is the starting value. A checker's answer replaces it, and the command kind is
    // asked only when there is no checker, so a step with a checker never shows 4 or 5.
    int nImage = TAVRIN_IMAGE_COMMAND;
    if (std::unique_ptr<CTreeImageUpdator> pChecker = CreateTreeImageUpdator(nID, pDB))
      nImage = pChecker->GetImage();
    else if (menuTree.GetCommandKind(nID) == CTavrinMenuTree::KIND_RUN)
      nImage = TAVRIN_IMAGE_RUN;
    tree.SetStepImage(pItem, nImage);
  }
}
