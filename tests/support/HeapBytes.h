// The bytes this process holds in its heaps (the C runtime's and the
// system's alike): what a test compares before and after repeating
// something, so that a block kept per repetition shows however small it is.
#pragma once

#include <cstddef>

namespace testing_support {

std::size_t HeapBytesInUse();

}  // namespace testing_support
