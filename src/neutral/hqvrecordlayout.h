// The written layout of a neutral-file record: one row of columns per record kind, each column
// an element's name, its form and the record field it writes, in the order the file has them.
// The record writers of CHQV_StructToElement read a kind's order from its row and nowhere else.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/numformat.h"
#include "platform/base/types.h"

// How an element stands in its record's "Value": a field element (a leaf), a nested element
// carrying its value as its text, or a list (one "unsignedInt" or "double" item an entry).
enum class EHqvForm { Field, Nested, List };

// Short names for the rows.
namespace hqvform {
inline constexpr EHqvForm F = EHqvForm::Field;
inline constexpr EHqvForm N = EHqvForm::Nested;
inline constexpr EHqvForm L = EHqvForm::List;
}  // namespace hqvform

// How a value is written, beyond the format of its type: yes/no "true" or "false", yes/no 1 or
// 0, or a real cut toward zero and written as an integer.
enum class EHqvFormat { AsStored, YesNo, OneZero, Truncated };

// A real cut toward zero to a 32-bit integer; beyond its range, the nearest end of it.
inline std::int32_t TruncateToInt32(double d) {
  if (!(d > -2147483649.0)) return d < 0 ? INT32_MIN : 0;  // also NaN: 0
  if (d >= 2147483648.0) return INT32_MAX;
  return static_cast<std::int32_t>(d);
}

template <class R>
struct T_HQV_COLUMN {
  using Member = std::variant<std::string R::*, int R::*, UINT R::*, double R::*, std::vector<UINT> R::*,
                              std::vector<double> R::*>;
  const char* szName;
  EHqvForm eForm;
  Member member;
  EHqvFormat eFormat = EHqvFormat::AsStored;
};

// One column read from a record: the element's name and form, its text (field and nested
// elements) or its list (one of the two).
struct T_HQV_CELL {
  std::string strName;
  EHqvForm eForm = EHqvForm::Field;
  std::string strText;
  const std::vector<UINT>* pKeys = nullptr;
  const std::vector<double>* pReals = nullptr;
};

// The cells of a record in the order of its row: integers and keys "%d", reals "%g", texts as
// stored.
template <class R>
std::vector<T_HQV_CELL> ReadHqvCells(const R& rec, std::span<const T_HQV_COLUMN<R>> row) {
  std::vector<T_HQV_CELL> cells;
  cells.reserve(row.size());
  for (const T_HQV_COLUMN<R>& col : row) {
    T_HQV_CELL cell;
    cell.strName = col.szName;
    cell.eForm = col.eForm;
    std::visit(
        [&](auto pm) {
          using M = std::decay_t<decltype(rec.*pm)>;
          const M& v = rec.*pm;
          if constexpr (std::is_same_v<M, std::string>) {
            cell.strText = v;
          } else if constexpr (std::is_same_v<M, std::vector<UINT>>) {
            cell.pKeys = &v;
          } else if constexpr (std::is_same_v<M, std::vector<double>>) {
            cell.pReals = &v;
          } else if (col.eFormat == EHqvFormat::YesNo) {
            cell.strText = v != 0 ? "true" : "false";
          } else if (col.eFormat == EHqvFormat::OneZero) {
            cell.strText = v != 0 ? "1" : "0";
          } else if constexpr (std::is_same_v<M, double>) {
            if (col.eFormat == EHqvFormat::Truncated)
              cell.strText = FormatD(TruncateToInt32(v));
            else
              cell.strText = FormatG(v);
          } else if constexpr (std::is_same_v<M, UINT>) {
            cell.strText = FormatD(static_cast<std::uint32_t>(v));
          } else {
            cell.strText = FormatD(static_cast<std::int32_t>(v));
          }
        },
        col.member);
    cells.push_back(std::move(cell));
  }
  return cells;
}
