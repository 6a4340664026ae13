// The child id that names an accessible object itself (CHILDID_SELF), in the
// VARIANT every IAccessible call of the tests passes.
#pragma once

#include <windows.h>
#include <oleacc.h>

inline VARIANT Self()
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}
