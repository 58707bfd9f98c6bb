// The factorisation of the frame solver: a supernodal sparse Cholesky factorisation (L·Lᵀ) of a
// symmetric matrix given by its lower triangle, with the fill-reducing order the factorisation
// library finds best for it. Until the first pivot that is not positive the factor's pivots
// (the squares of L's diagonal) can be read in the order they were taken, with the row each
// belongs to; the solve takes several right-hand sides at once.
#pragma once

#include <Eigen/Core>
#include <Eigen/SparseCore>
#include <memory>

class CSparseCholesky {
 public:
  CSparseCholesky();
  ~CSparseCholesky();
  CSparseCholesky(const CSparseCholesky&) = delete;
  CSparseCholesky& operator=(const CSparseCholesky&) = delete;

  // Factorises A (its lower triangle is read). False when the library failed outright (out of
  // memory, a matrix it cannot take); a pivot that is not positive is no failure here: it ends
  // the pivots (GoodPivots).
  bool Compute(const Eigen::SparseMatrix<double>& lowerA);

  int Size() const;
  // How many pivots were taken before the first one that is not positive (Size() when none).
  int GoodPivots() const;
  // The p-th pivot taken, p < GoodPivots(), and the row (and column) of A it eliminated.
  double Pivot(int p) const;
  int RowOfPivot(int p) const;
  // Non-zeros of L, the diagonal included.
  long long FactorNonZeros() const;

  // X = A⁻¹·B; only after a factorisation with every pivot positive.
  Eigen::MatrixXd Solve(const Eigen::MatrixXd& B) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_p;
};
