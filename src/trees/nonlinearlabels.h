// The texts of the nonlinear tree's items: initial loads, pushover and time-history cases,
// ground-motion entries, time forcing functions and hinge properties. Catalogue texts in the
// current catalogue; numbers in the C locale.
#pragma once

#include <string>

#include "platform/db/results/resultmodes.h"
#include "platform/db/results/resultnonlinear.h"

class CNonlinearLabels {
 public:
  // The initial-load text: each factor within dTolerance of 1 gives an empty text, else "%g";
  // the dead-load text first.
  static std::string InitialLoad(const T_INLD_D& rec, double dTolerance);
  // "name [kind / control / increment]"; a value outside the known ones gives an empty text.
  static std::string PushoverCase(const T_POLC_D& rec);
  // "name [description]": the direction kind (with the first entry's direction for a single
  // direction), the method and the damping, appended as they are.
  static std::string TimeHistoryCase(const T_THNL_D& rec);
  // "entry [function or directions / value1 / value2]". FALSE when a time forcing function
  // the entry needs cannot be read (the text is then left alone).
  static BOOL GroundEntry(const T_THNL_D& rec, const T_THNL_GROUND& entry, const CClassThnf* pThnf, std::string& text);
  // "name [Tg : tg / EPA: epa]".
  static std::string ForcingFunction(const T_THNF_D& rec);
  // A hinge property: a wall "name [kind ; material]", a beam-column
  // "name [kind ; material ; interaction ; code]", any other kind "name [kind ; material ;
  // interaction]". bInelastic picks the inelastic interaction texts (none, PM, PMM).
  static std::string HingeProperty(const T_HINGE_PROP& rec, bool bInelastic);
  // The component code of a hinge property: per component "0" when off; by end "I", "J" or
  // "A"; by number its count, the components separated by "/".
  static std::string ComponentCode(const T_HINGE_PROP& rec);
};
