#pragma once
// A hook struct names its members once, beside its definition, at global scope:
//
//   struct FooHooks { std::function<int()> count; std::function<void()> reset; };
//   ZEPH_HOOKS(FooHooks, count, reset)
//
// The line fails to compile when the struct has a member it does not name (so
// a member added later is named too). It gives the struct a walk over its
// members' set states (ZephWalkHooks), one over the members themselves
// (ZephEachHook) and its name, and enters it in the list of declared hook
// structs, which the start-up check compares with the ones it walks: a
// declared struct that no check reaches is reported.
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <type_traits>

namespace zhooks {

// What a walk of one struct reports of each member: a callable is set when it
// holds a target; a member that holds data (a flag, a count) always is.
template <class T>
struct IsCallable : std::is_function<std::remove_pointer_t<T>> {};
template <class R, class... A>
struct IsCallable<std::function<R(A...)>> : std::true_type {};

template <class T>
inline constexpr bool kIsStdFunction = false;
template <class R, class... A>
inline constexpr bool kIsStdFunction<std::function<R(A...)>> = true;

template <class T>
bool IsSet(const T& value) {
  if constexpr (IsCallable<T>::value) return static_cast<bool>(value);
  else return true;
}

using Visitor = std::function<void(const char* member, bool set)>;

// Counts an aggregate's members: T{any, any, ...} compiles for up to as many
// initialisers as it has members.
struct AnyMember {
  template <class T>
  operator T() const;
};
template <class T, class... A>
constexpr std::size_t MemberCount() {
  if constexpr (requires { T{A{}..., AnyMember{}}; }) return MemberCount<T, A..., AnyMember>();
  else return sizeof...(A);
}

constexpr std::size_t CountNames(const char* list) {
  std::size_t n = *list ? 1 : 0;
  for (; *list; ++list)
    if (*list == ',') ++n;
  return n;
}

// The names of every struct a ZEPH_HOOKS line declared in the program.
inline std::set<std::string>& Declared() {
  static std::set<std::string> names;
  return names;
}
inline bool Declare(const char* name) { return Declared().insert(name).second; }

template <class T>
inline const bool kDeclared = false;

}  // namespace zhooks

// ZEPH_HOOKS_FOR_EACH(macro, a, b, ...) -> macro(a) macro(b) ... (up to 256 names).
#define ZEPH_HOOKS_PARENS ()
#define ZEPH_HOOKS_EXPAND(...) ZEPH_HOOKS_EXPAND4(ZEPH_HOOKS_EXPAND4(ZEPH_HOOKS_EXPAND4(ZEPH_HOOKS_EXPAND4(__VA_ARGS__))))
#define ZEPH_HOOKS_EXPAND4(...) ZEPH_HOOKS_EXPAND3(ZEPH_HOOKS_EXPAND3(ZEPH_HOOKS_EXPAND3(ZEPH_HOOKS_EXPAND3(__VA_ARGS__))))
#define ZEPH_HOOKS_EXPAND3(...) ZEPH_HOOKS_EXPAND2(ZEPH_HOOKS_EXPAND2(ZEPH_HOOKS_EXPAND2(ZEPH_HOOKS_EXPAND2(__VA_ARGS__))))
#define ZEPH_HOOKS_EXPAND2(...) ZEPH_HOOKS_EXPAND1(ZEPH_HOOKS_EXPAND1(ZEPH_HOOKS_EXPAND1(ZEPH_HOOKS_EXPAND1(__VA_ARGS__))))
#define ZEPH_HOOKS_EXPAND1(...) __VA_ARGS__
#define ZEPH_HOOKS_FOR_EACH(macro, ...) __VA_OPT__(ZEPH_HOOKS_EXPAND(ZEPH_HOOKS_FOR_EACH_ONE(macro, __VA_ARGS__)))
#define ZEPH_HOOKS_FOR_EACH_ONE(macro, a, ...) macro(a) __VA_OPT__(ZEPH_HOOKS_FOR_EACH_AGAIN ZEPH_HOOKS_PARENS(macro, __VA_ARGS__))
#define ZEPH_HOOKS_FOR_EACH_AGAIN() ZEPH_HOOKS_FOR_EACH_ONE

#define ZEPH_HOOKS_VISIT(m) visit(#m, ::zhooks::IsSet(hooks.m));
#define ZEPH_HOOKS_EACH(m) visit(#m, hooks.m);

#define ZEPH_HOOKS(Type, ...)                                                                   \
  inline void ZephWalkHooks(const Type& hooks, const ::zhooks::Visitor& visit) {               \
    ZEPH_HOOKS_FOR_EACH(ZEPH_HOOKS_VISIT, __VA_ARGS__)                                          \
  }                                                                                             \
  template <class V>                                                                            \
  void ZephEachHook(Type& hooks, V&& visit) {                                                   \
    ZEPH_HOOKS_FOR_EACH(ZEPH_HOOKS_EACH, __VA_ARGS__)                                           \
  }                                                                                             \
  inline const char* ZephHooksName(const Type*) { return #Type; }                               \
  static_assert(::zhooks::MemberCount<Type>() == ::zhooks::CountNames(#__VA_ARGS__),            \
                #Type ": its ZEPH_HOOKS line names every member");                    \
  template <>                                                                                   \
  inline const bool zhooks::kDeclared<Type> = ::zhooks::Declare(#Type);
