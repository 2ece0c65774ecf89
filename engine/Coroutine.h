#pragma once
// C++20 coroutines under one name: the compilers we build with put them in <coroutine>, except the
// web toolchain's libc++, which still has only <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
