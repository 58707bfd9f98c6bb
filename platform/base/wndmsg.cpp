/*
 * Maps window handles to live targets and carries messages to them, either by a direct call or
 * through one queue. A target enters the table when it is constructed and leaves it when
 * destroyed, so a handle is looked up again at each delivery instead of keeping a pointer. Posting
 * appends to the queue and wakes the UI loop, which then pumps the queue until it is empty.
 * Registered message names live in two maps that mirror each other.
 */
#include "wndmsg.h"

#include <deque>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {
struct State {
  std::unordered_map<HWND, CWndTarget*> windows;
  HWND nextHandle = 1;
  HWND mainWnd = 0;
  std::map<std::string, UINT> regByName;
  std::map<UINT, std::string> regById;
  std::deque<CMsgQueue::Msg> queue;
  std::function<void()> wake;
  // Posting is allowed from any thread: the window table and the queue are guarded.
  std::recursive_mutex lock;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

CWndTarget::CWndTarget() {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  // Handles count up from 1 and are not reused on destruction, so a stale handle does not reach a
  // newer window.
  m_hWnd = S().nextHandle++;
  S().windows[m_hWnd] = this;
}

CWndTarget::~CWndTarget() {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  S().windows.erase(m_hWnd);
  if (S().mainWnd == m_hWnd) S().mainWnd = 0;
}

CWndTarget* FromHandle(HWND hWnd) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  auto it = S().windows.find(hWnd);
  return it == S().windows.end() ? nullptr : it->second;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWndTarget* p = FromHandle(hWnd);
  return p ? p->WindowProc(message, wParam, lParam) : 0;
}

// Safe from any thread; TakesPostedMessages is asked on the poster's thread.
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  std::function<void()> wake;
  {
    // The mutex must be recursive: FromHandle below locks it again on the same thread.
    std::lock_guard<std::recursive_mutex> g(S().lock);
    const CWndTarget* p = FromHandle(hWnd);
    if (!p || !p->TakesPostedMessages()) return FALSE;
    const bool wasEmpty = S().queue.empty();
    S().queue.push_back({hWnd, message, wParam, lParam});
    // Only the post that ends an empty queue wakes the loop, since one pump also takes the posts
    // that follow. The handler is copied here and called after the lock is released.
    if (wasEmpty) wake = S().wake;
  }
  // The wake handler reaches the UI thread through the toolkit's thread-safe event queue.
  if (wake) wake();
  return TRUE;
}

HWND AfxGetMainWndHandle() { return S().mainWnd; }
void AfxSetMainWndHandle(HWND hWnd) { S().mainWnd = hWnd; }

UINT RegisterWindowMessage(const std::string& name) {
  if (name.empty()) return 0;
  auto& s = S();
  auto it = s.regByName.find(name);
  if (it != s.regByName.end()) return it->second;
  // Names are not removed, so the count gives the next free id: the first name gets 0xC000, the
  // second 0xC001. Once 0xFFFF is used up, a new name gets 0.
  const UINT id = 0xC000 + static_cast<UINT>(s.regByName.size());
  if (id > 0xFFFF) return 0;
  s.regByName[name] = id;
  s.regById[id] = name;
  return id;
}

std::string GetRegisteredMessageName(UINT id) {
  auto it = S().regById.find(id);
  return it == S().regById.end() ? std::string() : it->second;
}

size_t GetRegisteredMessageCount() { return S().regByName.size(); }

size_t CMsgQueue::Pump() {
  size_t n = 0;
  for (;;) {
    Msg m;
    {
      std::lock_guard<std::recursive_mutex> g(S().lock);
      if (S().queue.empty()) break;
      // The message leaves the queue before it is delivered, so a nested Pump cannot deliver it
      // twice. The lock ends with this block, and the window procedure runs without it.
      m = S().queue.front();
      S().queue.pop_front();
    }
    // The target is checked again because it may have died or begun to refuse since the post; a
    // message dropped here is not counted.
    if (CWndTarget* p = FromHandle(m.hWnd); p && p->TakesPostedMessages()) {
      p->WindowProc(m.message, m.wParam, m.lParam);
      ++n;
    }
  }
  return n;
}

size_t CMsgQueue::GetPendingCount() {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  return S().queue.size();
}

std::vector<CMsgQueue::Msg> CMsgQueue::GetPending() {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  return std::vector<Msg>(S().queue.begin(), S().queue.end());
}

void CMsgQueue::Clear() {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  S().queue.clear();
}

void CMsgQueue::SetWakeHandler(std::function<void()> fn) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  S().wake = std::move(fn);
}
