/*
 * Sums the data bytes of the busy blocks in the process's heaps, holding each heap's lock during
 * its walk so that other threads cannot change it; heaps that refuse the lock are left out.
 */
#include "tests/support/HeapBytes.h"

#include <windows.h>

#include <vector>

namespace testing_support {

std::size_t HeapBytesInUse()
{
    std::vector<HANDLE> heaps(::GetProcessHeaps(0, nullptr));
    heaps.resize(::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    std::size_t bytes = 0;
    for (HANDLE heap : heaps) {
        if (!::HeapLock(heap)) continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (::HeapWalk(heap, &entry)) {
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) bytes += entry.cbData;
        }
        ::HeapUnlock(heap);
    }
    return bytes;
}

}  // namespace testing_support
