// Model-change notices: one enum of update codes for the whole program, the listener base
// and the bus that hands a code to every live listener.
#pragma once

#include <string>
#include <vector>

#include "object.h"

class CView;

// Update codes. Listeners react only to the codes they know.
enum EUpdateCode : long {
  UPDATE_FULL_RELOAD = 0,
  UPDATE_RECORDS_COMMITTED = 3,       // hint: T_UPDATE_UNDOCODES
  UPDATE_SELECTION_CHANGED = 6,
  UPDATE_MODELLING_MODE = 7,
  UPDATE_RESULT_MODE = 8,
  UPDATE_RUN_FINISHED = 10,
  UPDATE_DISPLAY_OPTIONS = 11,
  UPDATE_DOCUMENT_ATTACHED = 17,
  UPDATE_DOCUMENT_DETACHED = 18,
  UPDATE_POST_SLAB_DETAIL = 20,
  UPDATE_RESULT_MODE_2 = 21,
  UPDATE_CREATION_DIALOG = 24,
  UPDATE_VIEW_TITLES = 25,
  UPDATE_CURRENT_STORY = 26,
  UPDATE_PROGRAM_33 = 33,
  UPDATE_MAIN_DB_VIEW = 35,
  UPDATE_DESIGN_FINISHED = 36,
  UPDATE_STEP_FINISHED = 39,          // hint: T_UPDATE_HINT
  UPDATE_PICK_BACK = 41,
  UPDATE_PICK_FORWARD = 42,
  UPDATE_GROUP_DESIGN_FINISHED = 44,
  UPDATE_GROUP_REBUILD = 45,
};

// Hint of code 3: the undo codes of the changed record tables, in the order they changed.
struct T_UPDATE_UNDOCODES : public CObject {
  std::vector<int> codes;
};

// Hint of code 39: the name of a finished step.
struct T_UPDATE_HINT : public CObject {
  std::string strHint;
};

// Base of every model-change listener. A listener is live from construction to destruction.
class CDBUpdateConnector {
 public:
  CDBUpdateConnector();
  virtual ~CDBUpdateConnector();
  CDBUpdateConnector(const CDBUpdateConnector&) = delete;
  CDBUpdateConnector& operator=(const CDBUpdateConnector&) = delete;

  virtual void OnUpdate(CView* pSender, long lHint, CObject* pHint) = 0;
};

class CNotifyCtrl {
 public:
  // Hands the code to every live listener, in the order they were made. A listener made or
  // destroyed during the broadcast is not called in this broadcast.
  static void NotifyUpdate(CView* pSender, long lHint, CObject* pHint);
  static size_t GetConnectorCount();
};
