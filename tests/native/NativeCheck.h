// What the native sanitizer runs share: counted expectations, a copy of the
// data of exactly its size (so a read beyond it stops the run) and random
// edits of seed data.
#pragma once

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace native {

using Bytes = std::vector<unsigned char>;

inline int& Failures()
{
    static int failures = 0;
    return failures;
}

inline void Expect(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "FAILED: %s\n", what);
    ++Failures();
}

inline std::unique_ptr<unsigned char[]> ExactCopy(const Bytes& data)
{
    std::unique_ptr<unsigned char[]> exact(new unsigned char[data.empty() ? 1 : data.size()]);
    std::copy(data.begin(), data.end(), exact.get());
    return exact;
}

// 1 to maxEdits edits: a byte replaced, the data cut, bytes inserted or a bit flipped.
inline void Mutate(Bytes& data, std::mt19937& random, int maxEdits)
{
    const int edits = 1 + static_cast<int>(random() % static_cast<unsigned>(maxEdits));
    for (int e = 0; e < edits; ++e) {
        switch (random() % 4) {
        case 0: if (!data.empty()) data[random() % data.size()] = static_cast<unsigned char>(random()); break;
        case 1: if (!data.empty()) data.resize(random() % data.size()); break;
        case 2: data.insert(data.begin() + (data.empty() ? 0 : random() % data.size()), random() % 8, 0xFF); break;
        default: if (!data.empty()) data[random() % data.size()] ^= static_cast<unsigned char>(1u << (random() % 8));
        }
    }
}

}  // namespace native
