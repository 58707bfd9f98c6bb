// Field tables of the result records.
//
// A result record names its fields once, in a static table of {name, member}; the table
// serializes the record (every field in order) and describes it (names, types, counts), and
// reads or writes one value of a field by index:
//
//   struct T_PNODE_D {
//     static constexpr UINT kVersion = 1;
//     double x = 0.0;
//     ...
//     static const CFieldTable<T_PNODE_D>& Fields();
//     void Serialize(CDBArchive& ar);
//     bool operator==(const T_PNODE_D&) const = default;
//   };
//   const CFieldTable<T_PNODE_D>& T_PNODE_D::Fields() {
//     static const CFieldTable<T_PNODE_D> t{{"x", &T_PNODE_D::x}, ...};
//     return t;
//   }
//   void T_PNODE_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
//
// Both in the source file: the field table's members are compiled there, not in every file that
// includes the record.
//
// Members may be int, UINT, double, bool, std::string, std::vector<UINT>, std::vector<double>,
// std::vector<std::string> or std::array<double, N>, and for lists of keys that are mostly short
// CSmallVec<UINT, 2> or CSmallVec<UINT, 4> (kept inside the record up to 2 or 4 keys; described,
// read and written like std::vector<UINT>). In the archive a list is its 32-bit count followed by
// the values; an array is its N values.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/smallvec.h"
#include "platform/base/types.h"
#include "platform/db/dbarchive.h"

// The visiting members stay out of line: inlined into a caller that holds a small record,
// the compiler would check every member kind of the table against that record's size and
// warn about the kinds the field does not have.
#if defined(__GNUC__)
#define DB_FIELDS_NOINLINE __attribute__((noinline))
#else
#define DB_FIELDS_NOINLINE
#endif

enum class EFieldType { Int, UInt, Real, Bool, Text, UIntList, RealList, RealArray, TextList };

struct T_FIELD_DESC {
  std::string name;
  EFieldType type = EFieldType::Int;
  // The number of values: the size of a RealArray, 1 for a single value, 0 for a list (its
  // length differs from record to record).
  size_t nCount = 1;
  bool operator==(const T_FIELD_DESC&) const = default;
};

template <class T_REC>
class CFieldTable {
  // An array member of any size, reached through its first value.
  struct ArrayAccess {
    std::function<double*(T_REC&)> fn;
  };
  using Member = std::variant<int T_REC::*, UINT T_REC::*, double T_REC::*, bool T_REC::*, std::string T_REC::*,
                              std::vector<UINT> T_REC::*, CSmallVec<UINT, 2> T_REC::*, CSmallVec<UINT, 4> T_REC::*,
                              std::vector<double> T_REC::*, std::vector<std::string> T_REC::*, ArrayAccess>;

 public:
  // One field: its name and member. Built from {"name", &T_REC::member}.
  class CField {
   public:
    CField(std::string name, int T_REC::*pm) : m_desc{std::move(name), EFieldType::Int, 1}, m_member(pm) {}
    CField(std::string name, UINT T_REC::*pm) : m_desc{std::move(name), EFieldType::UInt, 1}, m_member(pm) {}
    CField(std::string name, double T_REC::*pm) : m_desc{std::move(name), EFieldType::Real, 1}, m_member(pm) {}
    CField(std::string name, bool T_REC::*pm) : m_desc{std::move(name), EFieldType::Bool, 1}, m_member(pm) {}
    CField(std::string name, std::string T_REC::*pm) : m_desc{std::move(name), EFieldType::Text, 1}, m_member(pm) {}
    CField(std::string name, std::vector<UINT> T_REC::*pm)
        : m_desc{std::move(name), EFieldType::UIntList, 0}, m_member(pm) {}
    CField(std::string name, CSmallVec<UINT, 2> T_REC::*pm)
        : m_desc{std::move(name), EFieldType::UIntList, 0}, m_member(pm) {}
    CField(std::string name, CSmallVec<UINT, 4> T_REC::*pm)
        : m_desc{std::move(name), EFieldType::UIntList, 0}, m_member(pm) {}
    CField(std::string name, std::vector<double> T_REC::*pm)
        : m_desc{std::move(name), EFieldType::RealList, 0}, m_member(pm) {}
    CField(std::string name, std::vector<std::string> T_REC::*pm)
        : m_desc{std::move(name), EFieldType::TextList, 0}, m_member(pm) {}
    template <size_t N>
    CField(std::string name, std::array<double, N> T_REC::*pm)
        : m_desc{std::move(name), EFieldType::RealArray, N},
          m_member(ArrayAccess{[pm](T_REC& r) { return (r.*pm).data(); }}) {}

   private:
    friend class CFieldTable;
    T_FIELD_DESC m_desc;
    Member m_member;
  };

  static constexpr size_t npos = static_cast<size_t>(-1);

  CFieldTable(std::initializer_list<CField> fields) : m_fields(fields) {
    m_descs.reserve(m_fields.size());
    for (const CField& f : m_fields) m_descs.push_back(f.m_desc);
  }

  // Every field in order, via ar.Field (the first nFields only: a record read in an older
  // layout that lacked the fields after them).
  DB_FIELDS_NOINLINE void Serialize(T_REC& rec, CDBArchive& ar, size_t nFields = static_cast<size_t>(-1)) const {
    for (const CField& f : m_fields) {
      if (ar.IsFailed() || nFields-- == 0) return;
      std::visit([&](const auto& m) { SerializeOne(rec, m, ar, f.m_desc.nCount); }, f.m_member);
    }
  }

  // Names, types and counts of the fields, in order.
  const std::vector<T_FIELD_DESC>& Describe() const { return m_descs; }
  size_t GetFieldCount() const { return m_fields.size(); }
  // The index of the field of that name, or npos.
  size_t FindField(std::string_view name) const {
    for (size_t i = 0; i < m_descs.size(); ++i)
      if (m_descs[i].name == name) return i;
    return npos;
  }

  // The number of values field i holds in rec (1 for a single value, the array's size or the
  // list's length); 0 for no such field.
  DB_FIELDS_NOINLINE size_t GetCount(const T_REC& rec, size_t i) const {
    if (i >= m_fields.size()) return 0;
    T_REC& r = const_cast<T_REC&>(rec);
    return std::visit(
        [&](const auto& m) -> size_t {
          using M = std::decay_t<decltype(m)>;
          if constexpr (IsList<M>())
            return (r.*m).size();
          else
            return m_descs[i].nCount;
        },
        m_fields[i].m_member);
  }
  // Gives a list field n values (new ones 0); FALSE for a field that is not a list.
  DB_FIELDS_NOINLINE bool SetCount(T_REC& rec, size_t i, size_t n) const {
    if (i >= m_fields.size()) return false;
    return std::visit(
        [&](const auto& m) -> bool {
          using M = std::decay_t<decltype(m)>;
          if constexpr (IsList<M>()) {
            (rec.*m).resize(n);
            return true;
          } else {
            return false;
          }
        },
        m_fields[i].m_member);
  }

  // Value j of field i as a number (j is 0 for a single value; a bool is 0 or 1). FALSE for a
  // text field, or i or j out of range.
  DB_FIELDS_NOINLINE bool GetReal(const T_REC& rec, size_t i, size_t j, double& d) const {
    if (i >= m_fields.size()) return false;
    T_REC& r = const_cast<T_REC&>(rec);
    return std::visit(
        [&](const auto& m) -> bool {
          using M = std::decay_t<decltype(m)>;
          if constexpr (std::is_same_v<M, std::string T_REC::*> || std::is_same_v<M, std::vector<std::string> T_REC::*>) {
            return false;
          } else if constexpr (std::is_same_v<M, ArrayAccess>) {
            if (j >= m_descs[i].nCount) return false;
            d = m.fn(r)[j];
            return true;
          } else if constexpr (IsUIntList<M>() || std::is_same_v<M, std::vector<double> T_REC::*>) {
            if (j >= (r.*m).size()) return false;
            d = static_cast<double>((r.*m)[j]);
            return true;
          } else {
            if (j != 0) return false;
            d = static_cast<double>(r.*m);
            return true;
          }
        },
        m_fields[i].m_member);
  }
  // Sets value j of field i from a number. FALSE (and nothing changed) for a text field, i or j
  // out of range, or a value the field cannot hold exactly (a fraction or out of range for an
  // integer, other than 0 or 1 for a bool, not finite for an integer or bool).
  DB_FIELDS_NOINLINE bool SetReal(T_REC& rec, size_t i, size_t j, double d) const {
    if (i >= m_fields.size()) return false;
    return std::visit(
        [&](const auto& m) -> bool {
          using M = std::decay_t<decltype(m)>;
          if constexpr (std::is_same_v<M, std::string T_REC::*> || std::is_same_v<M, std::vector<std::string> T_REC::*>) {
            return false;
          } else if constexpr (std::is_same_v<M, ArrayAccess>) {
            if (j >= m_descs[i].nCount) return false;
            m.fn(rec)[j] = d;
            return true;
          } else if constexpr (std::is_same_v<M, std::vector<double> T_REC::*>) {
            if (j >= (rec.*m).size()) return false;
            (rec.*m)[j] = d;
            return true;
          } else if constexpr (IsUIntList<M>()) {
            if (j >= (rec.*m).size() || !FitsInt(d, 0.0, 4294967295.0)) return false;
            (rec.*m)[j] = static_cast<UINT>(d);
            return true;
          } else if constexpr (std::is_same_v<M, double T_REC::*>) {
            if (j != 0) return false;
            rec.*m = d;
            return true;
          } else if constexpr (std::is_same_v<M, int T_REC::*>) {
            if (j != 0 || !FitsInt(d, -2147483648.0, 2147483647.0)) return false;
            rec.*m = static_cast<int>(d);
            return true;
          } else if constexpr (std::is_same_v<M, UINT T_REC::*>) {
            if (j != 0 || !FitsInt(d, 0.0, 4294967295.0)) return false;
            rec.*m = static_cast<UINT>(d);
            return true;
          } else {
            if (j != 0 || !(d == 0.0 || d == 1.0)) return false;
            rec.*m = d == 1.0;
            return true;
          }
        },
        m_fields[i].m_member);
  }

  // A text field's value; FALSE for a field that is not a text.
  bool GetText(const T_REC& rec, size_t i, std::string& s) const {
    if (i >= m_fields.size()) return false;
    const auto* pm = std::get_if<std::string T_REC::*>(&m_fields[i].m_member);
    if (!pm) return false;
    s = rec.**pm;
    return true;
  }
  bool SetText(T_REC& rec, size_t i, const std::string& s) const {
    if (i >= m_fields.size()) return false;
    const auto* pm = std::get_if<std::string T_REC::*>(&m_fields[i].m_member);
    if (!pm) return false;
    rec.**pm = s;
    return true;
  }
  // Text j of a text-list field; FALSE for another field or j out of range.
  DB_FIELDS_NOINLINE bool GetText(const T_REC& rec, size_t i, size_t j, std::string& s) const {
    if (i >= m_fields.size()) return false;
    const auto* pm = std::get_if<std::vector<std::string> T_REC::*>(&m_fields[i].m_member);
    if (!pm || j >= (rec.**pm).size()) return false;
    s = (rec.**pm)[j];
    return true;
  }
  DB_FIELDS_NOINLINE bool SetText(T_REC& rec, size_t i, size_t j, const std::string& s) const {
    if (i >= m_fields.size()) return false;
    const auto* pm = std::get_if<std::vector<std::string> T_REC::*>(&m_fields[i].m_member);
    if (!pm || j >= (rec.**pm).size()) return false;
    (rec.**pm)[j] = s;
    return true;
  }

 private:
  static bool FitsInt(double d, double lo, double hi) { return d >= lo && d <= hi && std::floor(d) == d; }
  template <class M>
  static constexpr bool IsUIntList() {
    return std::is_same_v<M, std::vector<UINT> T_REC::*> || std::is_same_v<M, CSmallVec<UINT, 2> T_REC::*> ||
           std::is_same_v<M, CSmallVec<UINT, 4> T_REC::*>;
  }
  template <class M>
  static constexpr bool IsList() {
    return IsUIntList<M>() || std::is_same_v<M, std::vector<double> T_REC::*> ||
           std::is_same_v<M, std::vector<std::string> T_REC::*>;
  }

  template <class M>
  static void SerializeOne(T_REC& rec, const M& m, CDBArchive& ar, size_t nCount) {
    if constexpr (std::is_same_v<M, ArrayAccess>) {
      double* p = m.fn(rec);
      for (size_t k = 0; k < nCount; ++k) ar.Field(p[k]);
    } else if constexpr (std::is_same_v<M, std::vector<double> T_REC::*>) {
      std::vector<double>& v = rec.*m;
      if (ar.IsStoring()) {
        UINT n = static_cast<UINT>(v.size());
        ar.Field(n);
        for (double& x : v) ar.Field(x);
        return;
      }
      UINT n = 0;
      ar.Field(n);
      if (ar.IsFailed()) return;
      if (n > ar.GetRemaining() / sizeof(double)) {
        ar.SetFailed();
        return;
      }
      std::vector<double> t(n);
      for (double& x : t) ar.Field(x);
      if (!ar.IsFailed()) v = std::move(t);
    } else if constexpr (std::is_same_v<M, std::vector<std::string> T_REC::*>) {
      std::vector<std::string>& v = rec.*m;
      if (ar.IsStoring()) {
        UINT n = static_cast<UINT>(v.size());
        ar.Field(n);
        for (std::string& x : v) ar.Field(x);
        return;
      }
      UINT n = 0;
      ar.Field(n);
      if (ar.IsFailed()) return;
      // Each text holds at least its 4-byte length.
      if (n > ar.GetRemaining() / 4) {
        ar.SetFailed();
        return;
      }
      std::vector<std::string> t(n);
      for (std::string& x : t) ar.Field(x);
      if (!ar.IsFailed()) v = std::move(t);
    } else {
      ar.Field(rec.*m);
    }
  }

  std::vector<CField> m_fields;
  std::vector<T_FIELD_DESC> m_descs;
};
