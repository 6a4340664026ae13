// A memory device context with a bitmap selected into it for the lifetime of
// the object; the DC's original bitmap comes back and the DC is deleted after.
#pragma once

#include <windows.h>

class CMemoryDC {
public:
    CMemoryDC(HDC reference, HBITMAP bitmap);
    ~CMemoryDC();
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    // nullptr when the DC could not be made or the bitmap not selected (it
    // may already be selected into another DC).
    HDC Get() const { return previous_ != nullptr ? hdc_ : nullptr; }

private:
    HDC hdc_;
    HGDIOBJ previous_ = nullptr;
};
