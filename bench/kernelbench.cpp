// Speed and memory of the model kernel: builds a building of 20 stories on a 50 x 50 grid of
// beams (about 100,000 members with their nodes) through the geometry service, then times single
// operations in it and in a 10-member model, each as the median of several runs, and prints a
// table, and times steps of one node among 100,000 nodes lying close together and far apart. It
// then saves the large model into a temporary folder, measures the memory of that
// model opened in a fresh process (this program again, with --open-memory FILE), and times save
// and open against copying the file with cp. Run through scripts/bench; never part of the tests.
// With --node-spacing it times only the steps of one node.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/benchmodel.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/modeler2.h"
#include "platform/db/modelfile.h"
#include "platform/db/unitctrl.h"

namespace {
using bench::Build;
using bench::Clock;
using bench::CurrentRssBytes;
using bench::MedianMs;

long MaxRssKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

long MinorFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

// Child mode: opens the file into fresh databases and prints "members nodes bytes ms faults":
// the growth of the resident size from just before the open to just after it, the time the open
// took in this fresh process, and the page faults it caused.
int OpenMemoryMain(const char* file) {
  CUnitCtrl::ResetDocSettings();
  DB_CDataBase db, dbPost(DBKIND_POST);
  const long long before = CurrentRssBytes();
  const long faults = MinorFaults();
  const auto a = Clock::now();
  if (CModelFile::Read(file, db, dbPost) != EModelFileStatus::Ok) return 1;
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - a).count();
  const long openFaults = MinorFaults() - faults;
  // The node and member indices are built at the first question that needs them; the memory
  // is measured with them.
  const auto b = Clock::now();
  db.GetClassPont()->GetNewNo();
  db.GetClassMemb()->GetNewNo();
  const double indexMs = std::chrono::duration<double, std::milli>(Clock::now() - b).count();
  const long long after = CurrentRssBytes();
  std::printf("%u %u %lld %.3f %ld %.3f\n", db.GetClassMemb()->GetCount(), db.GetClassPont()->GetCount(),
              after - before, ms, openFaults, indexMs);
  return 0;
}

// Runs args (args[0] looked up in PATH unless it holds a slash) without a shell; its standard
// output goes to out when given. True when it exited with 0.
bool RunProgram(const std::vector<std::string>& args, std::string* out = nullptr) {
  int fds[2] = {-1, -1};
  if (out && ::pipe2(fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (out) posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (out) {
    ::close(fds[1]);
    char buf[256];
    ssize_t n;
    while (rc == 0 && ((n = ::read(fds[0], buf, sizeof(buf))) > 0 || (n < 0 && errno == EINTR)))
      if (n > 0) out->append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
  }
  if (rc != 0) return false;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool SyncFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

struct Row {
  const char* what;
  double small, large;
};

std::vector<Row> Measure(DB_CDataBase& small, DB_CDataBase& large) {
  std::vector<Row> rows;
  auto both = [&](const char* what, const std::function<void(DB_CDataBase&)>& op) {
    Row r{what, 0, 0};
    CModeler2::Instance().SetDataBase(&small);
    r.small = MedianMs(7, [&] { op(small); });
    CModeler2::Instance().SetDataBase(&large);
    r.large = MedianMs(7, [&] { op(large); });
    rows.push_back(r);
  };
  both("node creation with merging", [](DB_CDataBase& db) {
    T_MODELER2_PARAM_PONT p;
    p.nStorK = db.GetClassStor()->GetCurStor();
    UINT k = 0;
    CModeler2::Instance().TR_CreatePoint({1234.5, 678.9, 0}, p, k);
    db.GetUndoCtrl()->Undo(1);
  });
  both("beam dividing crossing beams", [](DB_CDataBase& db) {
    T_MODELER2_PARAM_MEMB p;
    p.nStorK = db.GetClassStor()->GetCurStor();
    p.nMembType = CClassMemb::MEMB_BEAM;
    CModeler2::Instance().TR_CreateLineMemberBy2Pos({1500, -1000, 0}, {1500, 7000, 0}, p, 1);
    db.GetUndoCtrl()->Undo(1);
  });
  std::vector<UINT> hundredS, hundredL;
  small.GetClassMemb()->GetKeyList(hundredS);
  large.GetClassMemb()->GetKeyList(hundredL);
  hundredS.resize(std::min<size_t>(hundredS.size(), 100));
  hundredL.resize(std::min<size_t>(hundredL.size(), 100));
  both("move of 100 members, undo, redo", [&](DB_CDataBase& db) {
    const auto& keys = &db == &small ? hundredS : hundredL;
    CModeler2::Instance().TR_MoveObjects({}, keys, 10, 0, 0);
    db.GetUndoCtrl()->Undo(1);
    db.GetUndoCtrl()->Redo(1);
    db.GetUndoCtrl()->Undo(1);
  });
  return rows;
}

// One story holding nCount nodes on a square grid of the spacing (none for 0), made in one step.
void BuildNodes(DB_CDataBase& db, int nCount, double spacing) {
  db.InitNewModel();
  CClassStor* stor = db.GetClassStor();
  CClassPont* pont = db.GetClassPont();
  CDBCommandGuard step(&db, "nodes");
  T_STOR_D s;
  s.dHeight = 3000;
  s.strName = "1F";
  const UINT story = stor->GetNewKey();
  stor->PrivateAdd(story, s);
  stor->SetCurStor(story);
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(nCount))));
  for (int i = 0; i < nCount; ++i) {
    T_PONT_D r;
    r.x = (i % side) * spacing;
    r.y = (i / side) * spacing;
    r.nStorK = story;
    r.nNo = static_cast<UINT>(i + 1);
    pont->PrivateAdd(pont->GetNewKey(), r);
  }
}

// Steps of one node in an empty model and in models of 100,000 nodes 6 and 6000 units apart:
// the node goes between the nodes in the middle of the grid.
void MeasureNodeSpacing() {
  constexpr int kNodes = 100000;
  constexpr int kRuns = 51;
  const double spacing[3] = {6.0, 6.0, 6000.0};  // the empty model, then the two of 100,000 nodes
  DB_CDataBase models[3];
  for (int i = 0; i < 3; ++i) {
    BuildNodes(models[i], i == 0 ? 0 : kNodes, spacing[i]);
    models[i].GetUndoCtrl()->Clear();
  }
  struct Times {
    double add, addUndo, move, moveUndo, create, createUndo;
  };
  auto measure = [&](int nModel) {
    DB_CDataBase& db = models[nModel];
    const double mid = 158.5 * spacing[nModel];  // half a spacing off the nodes in the middle of the grid
    const UINT story = db.GetClassStor()->GetCurStor();
    CClassPont* pont = db.GetClassPont();
    CModeler2::Instance().SetDataBase(&db);
    // A node among the others (in the empty model the only one) to move.
    T_PONT_D moved;
    moved.x = 158 * spacing[nModel];
    moved.y = 158 * spacing[nModel];
    moved.nStorK = story;
    moved.nNo = 999998;
    const UINT nMoved = pont->GetNewKey();
    pont->TR_Add(nMoved, moved);
    moved.x += 1.0;
    std::vector<double> t[6];
    auto time = [&](std::vector<double>& out, const std::function<void()>& fn) {
      const auto a = Clock::now();
      fn();
      out.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
    };
    for (int i = 0; i < kRuns; ++i) {
      T_PONT_D r;
      r.x = mid;
      r.y = mid;
      r.nStorK = story;
      r.nNo = 999999;
      time(t[0], [&] { pont->TR_Add(pont->GetNewKey(), r); });
      time(t[1], [&] { db.GetUndoCtrl()->Undo(1); });
      time(t[2], [&] { pont->TR_Modify(nMoved, moved); });
      time(t[3], [&] { db.GetUndoCtrl()->Undo(1); });
      T_MODELER2_PARAM_PONT p;
      p.nStorK = story;
      UINT made = 0;
      time(t[4], [&] { CModeler2::Instance().TR_CreatePoint({mid + 0.25, mid, 0}, p, made); });
      time(t[5], [&] { db.GetUndoCtrl()->Undo(1); });
    }
    auto median = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    return Times{median(t[0]), median(t[1]), median(t[2]), median(t[3]), median(t[4]), median(t[5])};
  };
  Times t[3];
  for (int i = 0; i < 3; ++i) t[i] = measure(i);
  CModeler2::Instance().SetDataBase(nullptr);
  std::printf(
      "\none-node steps among %d nodes of one story (medians of %d runs; ratio to the empty model, target <= 2)\n",
      kNodes, kRuns);
  std::printf("%-36s %10s %10s %7s %10s %7s\n", "operation", "empty ms", "6 apart", "ratio", "6000 apart", "ratio");
  auto row = [&](const char* what, double Times::*f) {
    const double e = t[0].*f;
    std::printf("%-36s %10.4f %10.4f %7.2f %10.4f %7.2f\n", what, e, t[1].*f, e > 0 ? t[1].*f / e : 0.0, t[2].*f,
                e > 0 ? t[2].*f / e : 0.0);
  };
  row("add of one node (its own step)", &Times::add);
  row("undo of it", &Times::addUndo);
  row("move of one node (its own step)", &Times::move);
  row("undo of it", &Times::moveUndo);
  row("node creation with merging", &Times::create);
  row("undo of it", &Times::createUndo);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--open-memory") == 0) return OpenMemoryMain(argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "--node-spacing") == 0) {
    // Only the steps of one node among nodes close together and far apart.
    CUnitCtrl::ResetDocSettings();
    MeasureNodeSpacing();
    return 0;
  }
  const int nGrid = argc > 1 ? std::max(2, std::atoi(argv[1])) : 50;
  const int nStories = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  CUnitCtrl::ResetDocSettings();
  DB_CDataBase small, large;
  Build(small, 1, 3, 3000);
  const long rssBefore = MaxRssKiB();
  const auto t0 = Clock::now();
  Build(large, nStories, nGrid, 3000);
  const double buildS = std::chrono::duration<double>(Clock::now() - t0).count();
  const long rssAfter = MaxRssKiB();
  const size_t members = large.GetClassMemb()->GetCount();
  const size_t nodes = large.GetClassPont()->GetCount();
  std::printf("model: %zu members, %zu nodes, built in %.1f s\n", members, nodes, buildS);
  std::printf("peak resident growth while building: %.0f bytes per member (with the build's undo entry)\n",
              members ? (rssAfter - rssBefore) * 1024.0 / static_cast<double>(members) : 0.0);
  large.GetUndoCtrl()->Clear();

  std::printf("\n%-36s %12s %12s %8s\n", "operation", "small ms", "large ms", "ratio");
  for (const Row& r : Measure(small, large))
    std::printf("%-36s %12.3f %12.3f %8.2f\n", r.what, r.small, r.large, r.small > 0 ? r.large / r.small : 0.0);
  MeasureNodeSpacing();

  std::string tmpl = (std::filesystem::temp_directory_path() / "calyra-bench-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::filesystem::path dir = tmpl;
  const std::filesystem::path file = dir / "large.tvlq";
  const std::filesystem::path copy = dir / "copy.tvlq";
  DB_CDataBase post(DBKIND_POST);
  constexpr int kRuns = 5;
  bool ok = true;
  const double saveMs = MedianMs(kRuns, [&] { ok = CModelFile::Write(file, large, post) == EModelFileStatus::Ok && ok; });
  std::vector<double> openT;
  for (int i = 0; i < kRuns; ++i) {
    // The databases are made before and dropped after the clock.
    auto db = std::make_unique<DB_CDataBase>();
    auto dbPost = std::make_unique<DB_CDataBase>(DBKIND_POST);
    const auto a = Clock::now();
    ok = CModelFile::Read(file, *db, *dbPost) == EModelFileStatus::Ok && ok;
    openT.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
  }
  std::sort(openT.begin(), openT.end());
  const double openMs = openT[openT.size() / 2];
  auto cpOnce = [&](bool bSync) {
    std::filesystem::remove(copy);
    ok = RunProgram({"cp", file.string(), copy.string()}) && ok;
    if (bSync) ok = SyncFile(copy) && ok;
  };
  const double cpMs = MedianMs(kRuns, [&] { cpOnce(false); });
  const double cpSyncMs = MedianMs(kRuns, [&] { cpOnce(true); });

  // The open in a fresh process, three times: medians of its time, memory and page faults.
  unsigned childMembers = 0, childNodes = 0;
  std::vector<double> freshMs, freshBytes, freshFaults, freshIndexMs;
  for (int i = 0; i < 3 && ok; ++i) {
    std::string childOut;
    long long bytesGrown = 0;
    double ms = 0, indexMs = 0;
    long faults = 0;
    if (!RunProgram({"/proc/self/exe", "--open-memory", file.string()}, &childOut) ||
        std::sscanf(childOut.c_str(), "%u %u %lld %lf %ld %lf", &childMembers, &childNodes, &bytesGrown, &ms, &faults,
                    &indexMs) != 6) {
      ok = false;
      break;
    }
    freshMs.push_back(ms);
    freshBytes.push_back(static_cast<double>(bytesGrown));
    freshFaults.push_back(static_cast<double>(faults));
    freshIndexMs.push_back(indexMs);
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  const double freshOpenMs = median(freshMs);
  const double openBytes = median(freshBytes);
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  std::filesystem::remove(copy, ec);
  std::filesystem::remove(file, ec);
  std::filesystem::remove(dir, ec);
  CModeler2::Instance().SetDataBase(nullptr);
  if (!ok) {
    std::fprintf(stderr, "a save, open, copy or the memory measurement failed\n");
    return 1;
  }

  std::printf("\nlarge model file: %.1f MiB (medians of %d runs; speed vs cp = cp time / time, target >= 0.5)\n",
              size / 1048576.0, kRuns);
  std::printf("%-36s %12s %12s %12s\n", "", "ms", "vs cp", "vs cp+fsync");
  auto fileRow = [&](const char* what, double ms) {
    std::printf("%-36s %12.1f %12.2f %12.2f\n", what, ms, ms > 0 ? cpMs / ms : 0.0, ms > 0 ? cpSyncMs / ms : 0.0);
  };
  fileRow("save (written and synced)", saveMs);
  fileRow("open", openMs);
  fileRow("open in a fresh process", freshOpenMs);
  fileRow("cp", cpMs);
  fileRow("cp, then fsync of the copy", cpSyncMs);
  std::printf("  (the open in a fresh process caused %.0f page faults; the first question after it, which\n"
              "   builds the node and member indices, took %.1f ms more)\n",
              median(freshFaults), median(freshIndexMs));
  std::printf("\nmemory of the open large model (fresh process, resident growth over the open and the first question):\n"
              "  %.1f MiB for %u members and %u nodes: %.0f bytes per member, nodes included (target < 1024)\n",
              openBytes / 1048576.0, childMembers, childNodes, childMembers ? openBytes / childMembers : 0.0);
  return 0;
}
