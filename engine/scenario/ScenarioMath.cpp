/*
 * Does arithmetic and comparison on values whose type is known only at run time. Each operation
 * first handles the kinds that need their own rule, such as vectors, and then tries to read both
 * sides as numbers, which lets a numeric string stand next to a number. The return value tells
 * whether the operation made sense, with the reason in `error` when it did not; in Compare the
 * answer itself goes to `holds`.
 */
#include "engine/scenario/ScenarioMath.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"

namespace eng {
namespace {

bool IsInt(const Value& v) { return std::holds_alternative<int>(v.v) || std::holds_alternative<bool>(v.v); }
bool IsVec(const Value& v) { return std::holds_alternative<glm::vec3>(v.v); }
bool IsRef(const Value& v) { return v.IsObject() || v.IsComponent(); }
glm::vec3 Vec(const Value& v) { return std::get<glm::vec3>(v.v); }

// A string that reads fully as a number.
bool NumericString(const Value& v, double& out) {
  // from_chars accepts no leading space or plus sign, and the end check rejects leftovers, so " 5"
  // and "5x" are not numbers; isfinite drops "inf" and "nan". `out` can be changed even when this
  // returns false.
  const std::string* s = std::get_if<std::string>(&v.v);
  if (!s || s->empty()) return false;
  auto r = std::from_chars(s->data(), s->data() + s->size(), out);
  return r.ec == std::errc() && r.ptr == s->data() + s->size() && std::isfinite(out);
}

// The value as a number for arithmetic and comparison next to another number.
bool AsNumeric(const Value& v, double& out, bool& exactInt) {
  exactInt = false;
  if (v.IsNumber()) {
    exactInt = IsInt(v);
    out = v.AsNumber();
    return true;
  }
  if (NumericString(v, out)) {
    // A string counts as an exact int only when it is written like one and is below 2147483648 in
    // size: "5" does, while "5.0" and "1e3" have a whole value but are compared with the
    // tolerance.
    exactInt = std::floor(out) == out && std::fabs(out) < 2147483648.0 && v.AsString().find_first_of(".eE") == std::string::npos;
    return true;
  }
  return false;
}

Value NumberResult(double d, bool integral) {
  // Results are worked out in double, so int overflow cannot happen: 2147483647 + 1 gives
  // 2147483648, which fails the range test and stays a double.
  if (integral && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) return Value(static_cast<int>(d));
  return Value(d);
}

bool Cannot(std::string& error, const char* what, const Value& a, const Value& b) {
  error = std::string("cannot ") + what + " " + ScenarioMath::Describe(a) + " (" + a.TypeName() + ") and " +
          ScenarioMath::Describe(b) + " (" + b.TypeName() + ")";
  return false;
}

bool NearlyEqual(double a, double b) {
  // The max with 1.0 makes the tolerance absolute for small numbers and relative for large ones:
  // near 2000 the allowed gap is about 2000 times kTolerance.
  return std::fabs(a - b) <= ScenarioMath::kTolerance * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// -1, 0, 1 of two numbers; 0 within the tolerance unless both are exact ints.
int Order(double a, double b, bool exact) {
  // Two inexact numbers within the tolerance get order 0, so `<` is false and `<=` true for them
  // even if a is slightly smaller.
  if (exact ? a == b : NearlyEqual(a, b)) return 0;
  return a < b ? -1 : 1;
}

bool Holds(int order, const std::string& op) {
  if (op == "==") return order == 0;
  if (op == "!=") return order != 0;
  if (op == "<") return order < 0;
  if (op == "<=") return order <= 0;
  if (op == ">") return order > 0;
  return order >= 0;  // ">="
}

bool EqualityOnly(const std::string& op, const Value& a, const Value& b, std::string& error) {
  if (op == "==" || op == "!=") return true;
  error = "cannot order " + ScenarioMath::Describe(a) + " and " + ScenarioMath::Describe(b) + " with " + op + " (only == and != apply)";
  return false;
}

}  // namespace

bool ScenarioMath::Add(const Value& a, const Value& b, Value& out, std::string& error) {
  // Two strings are joined even when both look like numbers: "2" + "3" is "23", but "2" + 3 is the
  // int 5. Subtract has no such rule, so "5" - "2" is 3.
  if (a.IsString() && b.IsString()) {
    out = Value(a.AsString() + b.AsString());
    return true;
  }
  if (IsVec(a) && IsVec(b)) {
    out = Value(Vec(a) + Vec(b));
    return true;
  }
  double x = 0, y = 0;
  bool xi = false, yi = false;
  if (!AsNumeric(a, x, xi) || !AsNumeric(b, y, yi)) return Cannot(error, "add", a, b);
  out = NumberResult(x + y, xi && yi);
  return true;
}

bool ScenarioMath::Subtract(const Value& a, const Value& b, Value& out, std::string& error) {
  if (IsVec(a) && IsVec(b)) {
    out = Value(Vec(a) - Vec(b));
    return true;
  }
  double x = 0, y = 0;
  bool xi = false, yi = false;
  if (!AsNumeric(a, x, xi) || !AsNumeric(b, y, yi)) return Cannot(error, "subtract", a, b);
  out = NumberResult(x - y, xi && yi);
  return true;
}

bool ScenarioMath::Multiply(const Value& a, const Value& b, Value& out, std::string& error) {
  double x = 0, y = 0;
  bool xi = false, yi = false;
  if (IsVec(a) && AsNumeric(b, y, yi)) {
    out = Value(Vec(a) * static_cast<float>(y));
    return true;
  }
  if (IsVec(b) && AsNumeric(a, x, xi)) {
    out = Value(Vec(b) * static_cast<float>(x));
    return true;
  }
  if (!AsNumeric(a, x, xi) || !AsNumeric(b, y, yi)) return Cannot(error, "multiply", a, b);
  out = NumberResult(x * y, xi && yi);
  return true;
}

bool ScenarioMath::Negate(const Value& a, Value& out, std::string& error) {
  if (IsVec(a)) {
    out = Value(-Vec(a));
    return true;
  }
  double x = 0;
  bool xi = false;
  if (!AsNumeric(a, x, xi)) {
    error = "cannot negate " + Describe(a) + " (" + a.TypeName() + ")";
    return false;
  }
  out = NumberResult(-x, xi);
  return true;
}

bool ScenarioMath::Compare(const Value& a, const std::string& op, const Value& b, bool& holds, std::string& error) {
  holds = false;
  // Null against null or an empty reference.
  if (a.IsNull() || b.IsNull()) {
    const Value& other = a.IsNull() ? b : a;
    if (!other.IsNull() && !IsRef(other)) return Cannot(error, "compare", a, b);
    if (!EqualityOnly(op, a, b, error)) return false;
    const bool equal = other.IsNull() || (other.AsObject() == nullptr && other.AsComponent() == nullptr);
    // For `!=` the left side is false, so this holds when the two differ. It relies on
    // EqualityOnly having turned away the ordering operators, which would otherwise act as `!=`.
    holds = (op == "==") == equal;
    return true;
  }
  if (IsRef(a) || IsRef(b)) {
    if (IsRef(a) && IsRef(b)) {
      if (!EqualityOnly(op, a, b, error)) return false;
      bool equal;
      if (a.IsComponent() && b.IsComponent()) equal = a.AsComponent() == b.AsComponent();
      else equal = a.AsObject() == b.AsObject();
      holds = (op == "==") == equal;
      return true;
    }
    const Value& ref = IsRef(a) ? a : b;
    const Value& other = IsRef(a) ? b : a;
    if (!other.IsString()) return Cannot(error, "compare", a, b);
    // A reference is compared with a string by object name, so `/Car1 == "Car1"` holds. An empty
    // reference has no name and satisfies only `!=`. The recursive calls keep the operands in
    // their order, so `<` is not reversed.
    SceneObject* o = ref.AsObject();
    const Value name = o ? Value(o->name()) : Value();
    if (name.IsNull()) {
      holds = op == "!=";
      return EqualityOnly(op, a, b, error);
    }
    return IsRef(a) ? Compare(name, op, other, holds, error) : Compare(other, op, name, holds, error);
  }
  if (IsVec(a) || IsVec(b)) {
    if (!IsVec(a) || !IsVec(b)) return Cannot(error, "compare", a, b);
    if (!EqualityOnly(op, a, b, error)) return false;
    const glm::vec3 x = Vec(a), y = Vec(b);
    const bool equal = NearlyEqual(x.x, y.x) && NearlyEqual(x.y, y.y) && NearlyEqual(x.z, y.z);
    holds = (op == "==") == equal;
    return true;
  }
  if (a.IsList() || b.IsList()) {
    if (!a.IsList() || !b.IsList()) return Cannot(error, "compare", a, b);
    if (!EqualityOnly(op, a, b, error)) return false;
    const auto& x = a.AsList();
    const auto& y = b.AsList();
    bool equal = x.size() == y.size();
    for (std::size_t i = 0; equal && i < x.size(); ++i) {
      bool same = false;
      std::string ignored;
      // Elements that cannot be compared make the lists unequal and their error is dropped: [1,
      // "a"] == [1, 2] is false, not a failure.
      equal = Compare(x[i], "==", y[i], same, ignored) && same;
    }
    holds = (op == "==") == equal;
    return true;
  }
  if (a.IsString() && b.IsString()) {
    // Both sides are text here, so the order is by characters: "10" < "9" holds, while "10" < 9
    // compares numbers and does not.
    const int c = a.AsString().compare(b.AsString());
    holds = Holds(c < 0 ? -1 : (c > 0 ? 1 : 0), op);
    return true;
  }
  const bool aBool = std::holds_alternative<bool>(a.v), bBool = std::holds_alternative<bool>(b.v);
  if (aBool && bBool) {
    if (!EqualityOnly(op, a, b, error)) return false;
    holds = (op == "==") == (a.AsBool() == b.AsBool());
    return true;
  }
  double x = 0, y = 0;
  bool xi = false, yi = false;
  if (!AsNumeric(a, x, xi) || !AsNumeric(b, y, yi)) return Cannot(error, "compare", a, b);
  holds = Holds(Order(x, y, xi && yi), op);
  return true;
}

std::string ScenarioMath::Describe(const Value& v) {
  if (v.IsString()) {
    std::string out = "\"";
    for (char c : v.AsString()) {
      if (c == '"' || c == '\\') out += '\\';
      if (c == '\n') {
        out += "\\n";
        continue;
      }
      out += c;
    }
    return out + "\"";
  }
  if (auto* o = std::get_if<SceneObject*>(&v.v)) return *o ? "/" + (*o)->name() : "null";
  if (auto* c = std::get_if<Component*>(&v.v)) return *c ? (*c)->TypeName() + " on /" + (*c)->name() : "null";
  if (v.IsList()) {
    const auto& l = v.AsList();
    std::string out = "[";
    for (std::size_t i = 0; i < l.size(); ++i) {
      // Lists are cut after eight elements to keep messages short: one of ten prints eight and
      // then "... (10 in all)".
      if (i == 8) {
        out += ", ... (" + std::to_string(l.size()) + " in all)";
        break;
      }
      out += (i ? ", " : "") + Describe(l[i]);
    }
    return out + "]";
  }
  return v.AsString();
}

}  // namespace eng
