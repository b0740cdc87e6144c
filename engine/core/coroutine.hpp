#pragma once
// The coroutine types wherever the standard library keeps them: <coroutine>, or the
// <experimental/coroutine> of older libc++ (14), which has the same types one namespace deeper.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
