/*
 * Turns a menu command into the address of a page in the online design-code manual. A fixed table
 * ties command ids to page paths; Find looks a command up in it, and GetPageURL sets the path
 * behind the host that GetHost cuts out of the default manual address. The table is constant, so
 * its entries can be handed out by pointer and span without copying.
 */
#include "checkermanuallinks.h"

#include <algorithm>
#include <array>

#include "src/common/webhelpurl.h"

namespace {

// The size must match the rows: with fewer than 45, the rest would be zero entries with null
// texts. The rows are not sorted by id, so a lookup can't be a binary search.
constexpr std::array<T_CHECK_MANUAL_LINK, 45> kLinks{{
    {34625, "ID Load", "Load 4.3", "01/htm107/043.htm"},
    {34647, "ID Concrete", "Concrete 3.3", "03/htm301/033.htm"},
    {34648, "ID Concrete", "Concrete 9.5", "03/htm301/095.htm"},
    {34650, "ID Concrete", "Concrete 10.2", "03/htm301/102.htm"},
    {34667, "ID Concrete", "Concrete 10.3", "03/htm301/103.htm"},
    {34668, "ID Concrete", "Concrete 10.7", "03/htm301/107.htm"},
    {34641, "ID Concrete", "Concrete 11.2", "03/htm301/112.htm"},
    {34649, "ID Concrete", "Concrete 11.3", "03/htm301/113.htm"},
    {34651, "ID Concrete", "Concrete 11.4", "03/htm301/114.htm"},
    {34643, "ID Concrete", "Concrete 11.7", "03/htm301/117.htm"},
    {34623, "ID High", "High 3.2", "03/htm311/032.htm"},
    {34624, "ID High", "High t3.2", "03/htm311tw/t003.2.htm"},
    {34617, "ID High", "High 3.3", "03/htm311/033.htm"},
    {34656, "ID High", "High t3.3", "03/htm311tw/t003.3.htm"},
    {34639, "ID High", "High 4.2", "03/htm311/042.htm"},
    {34652, "ID High", "High 4.3", "03/htm311/043.htm"},
    {34696, "ID High", "High 4.4", "03/htm311/044.htm"},
    {34635, "ID High", "High 4.5", "03/htm311/045.htm"},
    {34653, "ID High", "High 4.6", "03/htm311/046.htm"},
    {34655, "ID High", "High 4.8", "03/htm311/048.htm"},
    {34670, "ID High", "High 5.1", "03/htm311/051.htm"},
    {34640, "ID High", "High 5.4", "03/htm311/054.htm"},
    {34697, "ID High", "High 5.6", "03/htm311/056.htm"},
    {34627, "ID High", "High 6.1", "03/htm311/061.htm"},
    {34630, "ID High", "High 6.3", "03/htm311/063.htm"},
    {34632, "ID High", "High 6.4", "03/htm311/064.htm"},
    {34633, "ID High", "High 7.1", "03/htm311/071.htm"},
    {34629, "ID High", "High 7.2", "03/htm311/072.htm"},
    {34637, "ID High", "High 8.1", "03/htm311/081.htm"},
    {34634, "ID High", "High 8.2", "03/htm311/082.htm"},
    {34631, "ID High", "High 9.1", "03/htm311/091.htm"},
    {34638, "ID High", "High 9.2", "03/htm311/092.htm"},
    {34628, "ID High", "High 10.1", "03/htm311/101.htm"},
    {34636, "ID High", "High 10.2", "03/htm311/102.htm"},
    {34622, "ID High", "High99 4.3", "03/htm304/043.htm"},
    {34654, "ID High", "High99 5.5", "03/htm304/055.htm"},
    {34644, "ID Seis", "Seis 3.4", "06/htm601/0304.htm"},
    {34626, "ID Seis", "Seis 3.9", "06/htm601/0309.htm"},
    {34620, "ID Seis", "Seis 5.1", "06/htm601/051.htm"},
    {34619, "ID Seis", "Seis 5.2", "06/htm601tw/t052.htm"},
    {34646, "ID Seis", "Seis 5.4", "06/htm601tw/t054.htm"},
    {34621, "ID Seis", "Seis 5.5", "06/htm601/055.htm"},
    {34698, "ID Seis", "Seis 6.1", "06/htm601/061.htm"},
    {34645, "ID Seis", "Seis 6.2", "06/htm601/062.htm"},
    {34642, "ID Seis", "Seis 6.3", "06/htm601/063.htm"},
}};

}  // namespace

std::span<const T_CHECK_MANUAL_LINK> CCheckManualLinks::GetLinks() { return kLinks; }

// Scans from the front, so of two rows with the same id the later one could not be reached. The
// ids have gaps: 34618 lies between the first and last clause command but has no row and gives
// null.
const T_CHECK_MANUAL_LINK* CCheckManualLinks::Find(UINT nID) {
  auto it = std::find_if(kLinks.begin(), kLinks.end(), [nID](const T_CHECK_MANUAL_LINK& l) { return l.nID == nID; });
  return it == kLinks.end() ? nullptr : &*it;
}

std::string CCheckManualLinks::GetHost(const std::string& url) {
  const size_t nScheme = url.find("://");
  const size_t nFrom = nScheme == std::string::npos ? 0 : nScheme + 3;
  const size_t nPath = url.find('/', nFrom);
  return nPath == std::string::npos ? url : url.substr(0, nPath);
}

// The page is appended as it stands, without escaping, so it must hold no characters that have a
// meaning in a query, such as an ampersand.
std::string CCheckManualLinks::GetPageURL(const std::string& page) {
  return GetHost(CWebHelpURL::kDefaultManualAddress) +
         "/building/cn/velorbuilding.asp?strMainUrl=code/spec.htm&strTreeUrl=" + page;
}
