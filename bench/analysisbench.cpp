// Speed and memory of the analysis-model generation: builds the benchmark frame of
// bench/analysismodel.h (21 x 21 grid, 40 stories: about 100,000 members), saves it, and times
// against one read of its file (the open of the model into fresh databases) and one walk over
// every record of the model:
// - the generation in memory (the context's set-up and C3DModelGenerator::Build),
// - the written generation (GenerateDesignModel on a document that opened the file: relations
//   into the model, the analysis tables into the result database, the run record),
// each as the median of several runs. Then, in a fresh process (this program again, with
// --generate-memory FILE), the growth of the resident size over a written generation of the
// opened model. Arguments: grid size (21), story count (40). Run through scripts/bench; never
// part of the tests. With --profile build|written [grid stories] it only generates, for perf.
//
// With --solve [runs [largest]] it measures the whole linear analysis instead (solveseries.h):
// 2, 5, 10, 20 and 40 stories of 10 x 10 bays, and 5 x 5, 10 x 10 and 20 x 20 bays at 10 stories,
// each frame in a fresh process (--solve-frame X Y STORIES RUNS), medians of runs (3) runs; frames
// of more members than largest (none) are left out, for a busy machine.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/analysismodel.h"
#include "bench/benchmodel.h"
#include "bench/solveseries.h"
#include "platform/db/analysis/3dmodelgenerator.h"
#include "platform/db/analysis/analysisbuild.h"
#include "platform/db/classprel.h"
#include "platform/db/database.h"
#include "platform/db/dbarchive.h"
#include "platform/db/dbdoc.h"
#include "platform/db/flagctrl.h"
#include "platform/db/modelfile.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultruns.h"
#include "platform/db/unitctrl.h"

namespace {
using bench::Clock;
using bench::CurrentRssBytes;
using bench::MedianMs;

double Ms(Clock::time_point a) { return std::chrono::duration<double, std::milli>(Clock::now() - a).count(); }

// The processor time of the process so far, ms: on a shared machine it moves less than the
// wall clock.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// Every record of every table of the model, once: the sum of a few of their fields.
double WalkRecords(const DB_CDataBase& db) {
  double sum = 0.0;
  for (const auto& [k, p] : db.GetClassPont()->GetRecords()) sum += p.x + p.y + k;
  for (const auto& [k, m] : db.GetClassMemb()->GetRecords()) sum += m.nodes.size() + m.nSectK + k;
  for (const auto& [k, s] : db.GetTable<CClassSpts>()->GetRecords()) sum += s.strFix.size() + k;
  for (const auto& [k, s] : db.GetClassStor()->GetRecords()) sum += s.dHeight + k;
  return sum;
}

// FNV-1a over the records of the result database (the run records left out: they hold the
// time) and of the relation tables of the model: the same after a change to the generation
// that changes nothing it makes.
std::uint64_t OutputDigest(const DB_CDataBase& db, const DB_CDataBase& post) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  std::vector<unsigned char> bytes;
  auto mix = [&](const CClassBase* t) {
    bytes.clear();
    CDBArchive ar(bytes);
    t->WriteRecords(ar);
    for (unsigned char c : bytes) {
      h ^= c;
      h *= 0x100000001b3ULL;
    }
  };
  for (const CClassBase* t : post.GetClassList())
    if (t != post.GetTable<CClassPRun>()) mix(t);
  mix(db.GetTable<CClassPrel>());
  mix(db.GetTable<CClassAmem>());
  return h;
}

// Child mode: opens the file into a document, asks the first questions that build the node and
// member indices, then generates; prints "members bytes ms": the growth of the resident size
// over the generation and its time.
int GenerateMemoryMain(const char* file) {
  CUnitCtrl::ResetDocSettings();
  CDBDoc doc;
  if (!doc.OnOpenDocument(file)) return 1;
  DB_CDataBase* db = doc.GetMDBCtrl()->GetDB();
  db->GetClassPont()->GetNewNo();
  db->GetClassMemb()->GetNewNo();
  std::vector<UINT> cands;
  db->GetClassMemb()->GetLineMembsInRect(db->GetClassStor()->GetBaseStor(), 0, 0, 1, 1, cands);
  const long long before = CurrentRssBytes();
  const auto a = Clock::now();
  if (!C3DModelGenerator::Get3DModelGenerator()->GenerateDesignModel(&doc, 0, 0)) return 1;
  const double ms = Ms(a);
  const long long after = CurrentRssBytes();
  std::printf("%u %lld %.3f\n", db->GetClassMemb()->GetCount(), after - before, ms);
  return 0;
}

// Profile mode: builds the frame into a document and runs only the generation in memory
// ("build") or only written generations ("written", undone between runs) five times, for perf.
int ProfileMain(const char* what, int nGrid, int nStories) {
  CUnitCtrl::ResetDocSettings();
  CDBDoc doc;
  doc.OnNewDocument();
  DB_CDataBase* db = doc.GetMDBCtrl()->GetDB();
  bench::BuildAnalysisFrame(*db, nGrid, nStories);
  db->GetUndoCtrl()->Clear();
  for (int i = 0; i < 5; ++i) {
    if (std::strcmp(what, "build") == 0) {
      CAnalysisBuild build(*db, CFlagCtrl::GetMergeToleranceCurrentUnit());
      if (!C3DModelGenerator::Build(build)) return 1;
    } else {
      if (!C3DModelGenerator::Get3DModelGenerator()->GenerateDesignModel(&doc, 0, 0)) return 1;
      db->GetUndoCtrl()->Undo(1);
    }
  }
  return 0;
}

// Runs args without a shell; its standard output goes to out. True when it exited with 0.
bool RunProgram(const std::vector<std::string>& args, std::string& out) {
  int fds[2] = {-1, -1};
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::vector<char*> argv;
  for (const std::string& s : args) argv.push_back(const_cast<char*>(s.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  char buf[256];
  ssize_t n;
  while (rc == 0 && ((n = ::read(fds[0], buf, sizeof(buf))) > 0 || (n < 0 && errno == EINTR)))
    if (n > 0) out.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  if (rc != 0) return false;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

using bench::Median;

// Child mode of --solve: one frame; prints "FIGURES " and its figures.
int SolveFrameMain(int nBaysX, int nBaysY, int nStories, int nRuns) {
  bench::T_SOLVE_FIGURES f;
  if (!bench::SolveFrame(nBaysX, nBaysY, nStories, nRuns, f)) return 1;
  std::printf("FIGURES %s\n", bench::FiguresLine(f).c_str());
  return 0;
}

// The two series of --solve, each frame in a process of its own.
int SolveSeriesMain(int nRuns, double dLargest) {
  struct T_FRAME {
    int x, y, stories;
  };
  const std::vector<T_FRAME> storySeries = {{10, 10, 2}, {10, 10, 5}, {10, 10, 10}, {10, 10, 20}, {10, 10, 40}};
  const std::vector<T_FRAME> baySeries = {{5, 5, 10}, {10, 10, 10}, {20, 20, 10}};
  // Columns and beams of a frame, as BuildSolveFrame makes them.
  auto members = [](const T_FRAME& f) {
    return static_cast<double>(f.stories) * ((f.x + 1) * (f.y + 1) + f.x * (f.y + 1) + f.y * (f.x + 1));
  };
  std::vector<std::pair<std::string, bench::T_SOLVE_FIGURES>> done;
  auto figuresOf = [&](const T_FRAME& f, bench::T_SOLVE_FIGURES& out) {
    const std::string key = std::to_string(f.x) + "x" + std::to_string(f.y) + "x" + std::to_string(f.stories);
    for (const auto& [k, v] : done)
      if (k == key) {
        out = v;
        return true;
      }
    std::string text;
    if (!RunProgram({"/proc/self/exe", "--solve-frame", std::to_string(f.x), std::to_string(f.y),
                     std::to_string(f.stories), std::to_string(nRuns)},
                    text))
      return false;
    const size_t at = text.rfind("FIGURES ");
    if (at == std::string::npos || !bench::ParseFigures(text.substr(at + 8), out)) return false;
    done.emplace_back(key, out);
    return true;
  };
  std::printf("whole linear analysis (medians of %d runs, seconds; peak resident MiB of the frame's process)\n",
              nRuns);
  bool ok = true;
  for (const auto& [name, series] : {std::pair{"stories of 10 x 10 bays", storySeries},
                                     std::pair{"bays at 10 stories", baySeries}}) {
    std::printf("\n%s\n", name);
    bench::PrintFiguresHeader();
    std::vector<double> xs, ys;
    for (const T_FRAME& f : series) {
      if (dLargest > 0 && members(f) > dLargest) {
        std::printf("%dx%d, %d st.: left out (over %.0f members)\n", f.x, f.y, f.stories, dLargest);
        continue;
      }
      bench::T_SOLVE_FIGURES fig;
      if (!figuresOf(f, fig)) {
        std::printf("%dx%d, %d st.: the run failed\n", f.x, f.y, f.stories);
        ok = false;
        continue;
      }
      bench::PrintFigures(fig);
      std::fflush(stdout);
      xs.push_back(static_cast<double>(fig.nMembers));
      ys.push_back(fig.total);
    }
    std::printf("exponent of total time against members: %.2f\n", bench::FitExponent(xs, ys));
  }
  return ok ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 6 && std::strcmp(argv[1], "--solve-frame") == 0)
    return SolveFrameMain(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::max(1, std::atoi(argv[5])));
  if (argc >= 2 && std::strcmp(argv[1], "--solve") == 0)
    return SolveSeriesMain(argc > 2 ? std::max(1, std::atoi(argv[2])) : 3, argc > 3 ? std::atof(argv[3]) : 0.0);
  if (argc == 3 && std::strcmp(argv[1], "--generate-memory") == 0) return GenerateMemoryMain(argv[2]);
  if (argc >= 3 && std::strcmp(argv[1], "--profile") == 0)
    return ProfileMain(argv[2], argc > 3 ? std::atoi(argv[3]) : 21, argc > 4 ? std::atoi(argv[4]) : 40);
  const int nGrid = argc > 1 ? std::max(4, std::atoi(argv[1])) : 21;
  const int nStories = argc > 2 ? std::max(1, std::atoi(argv[2])) : 40;
  CUnitCtrl::ResetDocSettings();

  std::string tmpl = (std::filesystem::temp_directory_path() / "calyra-analysisbench-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::filesystem::path dir = tmpl;
  const std::filesystem::path file = dir / "frame.tvlq";
  bool ok = true;
  size_t nMembers = 0, nNodes = 0;
  {
    DB_CDataBase db, post(DBKIND_POST);
    const auto a = Clock::now();
    const bench::T_ANALYSIS_FRAME f = bench::BuildAnalysisFrame(db, nGrid, nStories);
    nMembers = f.nMembers;
    nNodes = f.nNodes;
    std::printf("model: %zu members, %zu nodes (grid %d x %d, %d stories), built in %.1f s\n", nMembers, nNodes, nGrid,
                nGrid, nStories, Ms(a) / 1000.0);
    db.GetUndoCtrl()->Clear();
    ok = CModelFile::Write(file, db, post) == EModelFileStatus::Ok;
  }
  constexpr int kRuns = 5;
  std::vector<double> readT, walkT, buildT, writtenT, readC, buildC, writtenC;
  size_t nPNodes = 0, nPElems = 0, nPMembs = 0;
  std::uint64_t nDigest = 0;
  for (int i = 0; i < kRuns && ok; ++i) {
    auto doc = std::make_unique<CDBDoc>();
    DB_CDataBase* db = doc->GetMDBCtrl()->GetDB();
    {
      // The reference: one read of the model file into fresh databases.
      DB_CDataBase rdb, rpost(DBKIND_POST);
      const auto a = Clock::now();
      const double c = CpuMs();
      ok = CModelFile::Read(file, rdb, rpost) == EModelFileStatus::Ok && ok;
      readT.push_back(Ms(a));
      readC.push_back(CpuMs() - c);
    }
    ok = doc->OnOpenDocument(file.string()) && ok;
    if (!ok) break;
    double sink = 0.0;
    walkT.push_back(MedianMs(3, [&] { sink += WalkRecords(*db); }));
    if (sink == 0.0) std::printf(" ");
    {
      const auto a = Clock::now();
      const double c = CpuMs();
      CAnalysisBuild build(*db, CFlagCtrl::GetMergeToleranceCurrentUnit());
      ok = C3DModelGenerator::Build(build) && ok;
      buildT.push_back(Ms(a));
      buildC.push_back(CpuMs() - c);
      nPNodes = build.out.nodes.size();
      nPElems = build.out.elems.size();
      nPMembs = build.out.membs.size();
    }
    const auto a = Clock::now();
    const double c = CpuMs();
    ok = C3DModelGenerator::Get3DModelGenerator()->GenerateDesignModel(doc.get(), 0, 0) && ok;
    writtenT.push_back(Ms(a));
    writtenC.push_back(CpuMs() - c);
    if (i == 0) nDigest = OutputDigest(*db, *doc->GetMDBCtrl()->GetDBPost());
  }

  std::vector<double> memBytes, memMs;
  unsigned childMembers = 0;
  for (int i = 0; i < 3 && ok; ++i) {
    std::string out;
    long long bytes = 0;
    double ms = 0.0;
    if (!RunProgram({"/proc/self/exe", "--generate-memory", file.string()}, out) ||
        std::sscanf(out.c_str(), "%u %lld %lf", &childMembers, &bytes, &ms) != 3) {
      ok = false;
      break;
    }
    memBytes.push_back(static_cast<double>(bytes));
    memMs.push_back(ms);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  if (!ok) {
    std::fprintf(stderr, "the save, an open, a generation or the memory measurement failed\n");
    return 1;
  }

  const double read = Median(readT), walk = Median(walkT), build = Median(buildT), written = Median(writtenT);
  const double readCpu = Median(readC);
  std::printf("analysis model: %zu nodes, %zu elements, %zu analysis members (digest %016llx)\n", nPNodes, nPElems,
              nPMembs, static_cast<unsigned long long>(nDigest));
  std::printf("\n%-44s %9s %9s %9s %9s %9s %9s\n", "(medians of 5 runs)", "ms", "us/member", "vs read", "vs walk",
              "cpu ms", "vs read");
  auto row = [&](const char* what, double ms, double cpu) {
    std::printf("%-44s %9.1f %9.2f %9.1f %9.1f %9.1f %9.1f\n", what, ms, ms * 1000.0 / static_cast<double>(nMembers),
                ms / read, ms / walk, cpu, cpu / readCpu);
  };
  row("read of the model file (the reference)", read, readCpu);
  row("walk over every record of the model", walk, walk);
  row("generation in memory (target <= 10 x read)", build, Median(buildC));
  row("written generation (target <= 15 x read)", written, Median(writtenC));
  std::printf(
      "\nmemory of a written generation (fresh process, resident growth over it, median of 3):\n"
      "  %.1f MiB for %u members: %.0f bytes per member (target < 1024); it took %.1f ms there\n",
      Median(memBytes) / 1048576.0, childMembers, childMembers ? Median(memBytes) / childMembers : 0.0, Median(memMs));
  return 0;
}
