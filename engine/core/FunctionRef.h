#pragma once
// A callable passed down a call without being stored: unlike std::function it never copies
// the callable to the heap, so a lambda with several captures costs no allocation per call.
// It refers to the caller's callable, which must outlive it.
#include <memory>
#include <type_traits>
#include <utility>

namespace orbix {

template <class Signature> class FunctionRef;

template <class R, class... Args> class FunctionRef<R(Args...)> {
  public:
    template <class Callable, class = std::enable_if_t<!std::is_same_v<std::decay_t<Callable>, FunctionRef>>>
    FunctionRef(Callable&& callable) // NOLINT: converts like std::function
        : callable_(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          call_([](void* c, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<Callable>*>(c))(std::forward<Args>(args)...);
          }) {}

    R operator()(Args... args) const { return call_(callable_, std::forward<Args>(args)...); }

  private:
    void* callable_;
    R (*call_)(void*, Args...);
};

} // namespace orbix
