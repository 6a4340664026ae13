// See CGdiPlusSession.h.
#include "toolkit/render/CGdiPlusSession.h"

#include <objidl.h>
#include <gdiplus.h>

// Starts GDI+ and keeps the token only on success, so the destructor shuts down exactly what was
// started.
CGdiPlusSession::CGdiPlusSession()
{
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) token_ = token;
}

CGdiPlusSession::~CGdiPlusSession()
{
    if (token_ != 0) Gdiplus::GdiplusShutdown(token_);
}
