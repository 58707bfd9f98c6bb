/*
 * Joins the application's registry key and the section name with a backslash.
 */
#include "appprofile.h"

#include "docview.h"

std::string GetAppProfileKey(const std::string& section) {
  const CWinApp* app = AfxGetApp();
  const std::string root = app ? app->GetAppRegistryKey() : std::string("Software\\VELOR\\Calyra");
  return root + "\\" + section;
}
