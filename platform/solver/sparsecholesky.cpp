#include "sparsecholesky.h"

#include <Eigen/CholmodSupport>
#include <vector>

#include "cholmodlib.h"

namespace {

using SpMat = Eigen::SparseMatrix<double>;

// Eigen's wrapper keeps the library's factor to itself; its pivots are read from it.
class CSupernodal : public Eigen::CholmodSupernodalLLT<SpMat, Eigen::Lower> {
 public:
  CSupernodal() {
    cholmod().print = 0;  // a matrix that is not positive definite is reported through the pivots
  }
  const cholmod_factor* Factor() const { return m_cholmodFactor; }
};

// The library's supernodal factorisation runs some loops on a fixed number of threads of its
// own (OpenMP, when it was built with it). Waking them for every small supernode costs more than
// they save, and far more on a machine busy with other work: this process keeps every such
// region on the calling thread. A library built without OpenMP has nothing to turn off.
void KeepToOneThread() {
  using SetLevels = void (*)(int);
  static const auto set = reinterpret_cast<SetLevels>(CholmodLibrarySymbol("omp_set_max_active_levels"));
  if (set != nullptr) set(0);
}

}  // namespace

struct CSparseCholesky::Impl {
  CSupernodal llt;
  int n = 0;
  int good = 0;
  long long nonZeros = 0;
  std::vector<double> pivots;  // in the order taken
};

CSparseCholesky::CSparseCholesky() : m_p(std::make_unique<Impl>()) {}
CSparseCholesky::~CSparseCholesky() = default;

bool CSparseCholesky::Compute(const SpMat& lowerA) {
  Impl& d = *m_p;
  d.n = static_cast<int>(lowerA.rows());
  d.good = 0;
  d.pivots.clear();
  d.nonZeros = 0;
  if (d.n == 0) return true;
  KeepToOneThread();
  d.llt.analyzePattern(lowerA);
  const cholmod_factor* L = d.llt.Factor();
  if (L == nullptr || d.llt.cholmod().status < CHOLMOD_OK) return false;
  d.nonZeros = static_cast<long long>(d.llt.cholmod().lnz);
  d.llt.factorize(lowerA);
  L = d.llt.Factor();
  const int status = d.llt.cholmod().status;
  if (status < CHOLMOD_OK || !L->is_super || L->xtype != CHOLMOD_REAL) return false;
  d.good = static_cast<int>(L->minor);
  // Supernode s holds the columns super[s] .. super[s+1]-1 as a dense block of pi[s+1]-pi[s]
  // rows, column by column from px[s]; each column's diagonal is the block's own diagonal.
  const int* super = static_cast<const int*>(L->super);
  const int* pi = static_cast<const int*>(L->pi);
  const int* px = static_cast<const int*>(L->px);
  const double* x = static_cast<const double*>(L->x);
  d.pivots.resize(d.good);
  for (size_t s = 0; s < L->nsuper; ++s) {
    const int rows = pi[s + 1] - pi[s];
    for (int j = super[s]; j < super[s + 1] && j < d.good; ++j) {
      const double l = x[px[s] + static_cast<long>(j - super[s]) * (rows + 1)];
      d.pivots[j] = l * l;
    }
  }
  return true;
}

int CSparseCholesky::Size() const { return m_p->n; }
int CSparseCholesky::GoodPivots() const { return m_p->good; }
double CSparseCholesky::Pivot(int p) const { return m_p->pivots[p]; }

int CSparseCholesky::RowOfPivot(int p) const {
  const cholmod_factor* L = m_p->llt.Factor();
  return static_cast<const int*>(L->Perm)[p];
}

long long CSparseCholesky::FactorNonZeros() const { return m_p->nonZeros; }

Eigen::MatrixXd CSparseCholesky::Solve(const Eigen::MatrixXd& B) const { return m_p->llt.solve(B); }
