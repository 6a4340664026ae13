// See CMemoryDC.h.
#include "toolkit/render/CMemoryDC.h"

// Selects the bitmap into a new memory DC; the destructor deselects it first, leaving the caller
// free to delete it.
CMemoryDC::CMemoryDC(HDC reference, HBITMAP bitmap) : hdc_(::CreateCompatibleDC(reference))
{
    if (hdc_ != nullptr && bitmap != nullptr) previous_ = ::SelectObject(hdc_, bitmap);
}

CMemoryDC::~CMemoryDC()
{
    if (hdc_ == nullptr) return;
    if (previous_ != nullptr) ::SelectObject(hdc_, previous_);
    ::DeleteDC(hdc_);
}
