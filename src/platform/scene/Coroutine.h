#pragma once
// The C++20 coroutine names under one roof. The browser build's C++ library (libc++ 13) has them
// only as <experimental/coroutine>; every other library has the standard header.
#if __has_include(<coroutine>)
#include <coroutine>
namespace upshot::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace upshot::co
#else
#include <experimental/coroutine>
namespace upshot::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace upshot::co
#endif
