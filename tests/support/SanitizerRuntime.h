#pragma once
// Whether this test program is built with AddressSanitizer, and the parts of its runtime the
// tests read (declared here: the runtime's own headers come with clang only).
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ORBIX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORBIX_ASAN 1
#endif
#endif

#ifdef ORBIX_ASAN
extern "C" {
// Live heap bytes in the sanitizer's allocator (which replaces malloc's).
size_t __sanitizer_get_current_allocated_bytes();
// Calls the hooks on every allocation and release from then on; hooks cannot be removed.
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
}
#endif
