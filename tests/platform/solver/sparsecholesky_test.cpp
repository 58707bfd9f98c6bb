// The solver's factorisation: its solve, its pivots and the rows they belong to, and where a
// matrix that is not positive definite stops it.
#include "platform/solver/sparsecholesky.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <vector>

#include "tests/support/loadedlibraries.h"

namespace {

using SpMat = Eigen::SparseMatrix<double>;

// The lower triangle of a grid's Laplacian plus a shift: symmetric, positive definite, with fill.
SpMat Grid(int n, double shift) {
  std::vector<Eigen::Triplet<double>> t;
  const auto at = [n](int i, int j) { return i * n + j; };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      t.emplace_back(at(i, j), at(i, j), 4.0 + shift + 0.01 * at(i, j));
      if (i + 1 < n) t.emplace_back(at(i + 1, j), at(i, j), -1.0);
      if (j + 1 < n) t.emplace_back(at(i, j + 1), at(i, j), -1.0);
    }
  SpMat A(n * n, n * n);
  A.setFromTriplets(t.begin(), t.end());
  return A;
}

// Taken before any test runs: the libraries loaded with the program.
const bool g_factorisationLibraryAtStart = IsLibraryLoaded("libcholmod");

TEST(SparseCholesky, ItsLibraryIsOpenedByTheFirstFactorisationNotWithTheProgram) {
  EXPECT_FALSE(g_factorisationLibraryAtStart);
  CSparseCholesky llt;
  ASSERT_TRUE(llt.Compute(Grid(3, 0.5)));
  EXPECT_EQ(llt.GoodPivots(), 9);
  EXPECT_TRUE(IsLibraryLoaded("libcholmod"));
}

TEST(SparseCholesky, SolvesSeveralRightHandSidesAndItsPivotsMakeTheDeterminant) {
  const SpMat low = Grid(12, 0.5);
  const Eigen::MatrixXd A = Eigen::MatrixXd(low).selfadjointView<Eigen::Lower>();
  const Eigen::MatrixXd B = Eigen::MatrixXd::Random(A.rows(), 3);
  CSparseCholesky llt;
  ASSERT_TRUE(llt.Compute(low));
  ASSERT_EQ(llt.Size(), 144);
  ASSERT_EQ(llt.GoodPivots(), 144);
  EXPECT_LT((A * llt.Solve(B) - B).norm(), 1e-12 * B.norm());

  double logDet = 0;
  std::vector<bool> seen(144, false);
  for (int p = 0; p < 144; ++p) {
    ASSERT_GT(llt.Pivot(p), 0);
    logDet += std::log(llt.Pivot(p));
    const int r = llt.RowOfPivot(p);
    ASSERT_TRUE(r >= 0 && r < 144 && !seen[r]) << p;
    seen[r] = true;
  }
  EXPECT_NEAR(logDet, std::log(A.determinant()), 1e-9 * std::fabs(logDet));
  // The first pivot eliminates its row alone: it is that row's diagonal.
  EXPECT_DOUBLE_EQ(llt.Pivot(0), A(llt.RowOfPivot(0), llt.RowOfPivot(0)));
  EXPECT_GE(llt.FactorNonZeros(), low.nonZeros());
}

TEST(SparseCholesky, AMatrixNotPositiveDefiniteStopsAtItsFirstBadPivot) {
  // Diagonal: every pivot is its own row's diagonal, and row 5's is negative.
  const int n = 9;
  SpMat low(n, n);
  for (int i = 0; i < n; ++i) low.insert(i, i) = i == 5 ? -2.0 : 1.0 + i;
  CSparseCholesky llt;
  ASSERT_TRUE(llt.Compute(low));
  ASSERT_LT(llt.GoodPivots(), n);
  EXPECT_EQ(llt.RowOfPivot(llt.GoodPivots()), 5);
  for (int p = 0; p < llt.GoodPivots(); ++p) EXPECT_DOUBLE_EQ(llt.Pivot(p), 1.0 + llt.RowOfPivot(p));

  // An empty matrix factorises to nothing.
  ASSERT_TRUE(llt.Compute(SpMat(0, 0)));
  EXPECT_EQ(llt.Size(), 0);
  EXPECT_EQ(llt.GoodPivots(), 0);
}

}  // namespace
