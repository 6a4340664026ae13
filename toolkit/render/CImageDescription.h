// Image descriptions as skins write them: a bare file name, or key='value'
// pairs naming the image and how it is placed, cropped, sliced and blended.
#pragma once

#include <windows.h>

#include <string>

struct TImageDescription {
    std::wstring file;    // file name, or the resource id when resType is set
    std::wstring resType; // empty for a file
    RECT dest{};          // relative to the item rectangle
    bool hasDest = false;
    RECT source{};        // in image pixels
    bool hasSource = false;
    RECT corner{};        // nine-slice insets in image pixels
    BYTE fade = 255;
    DWORD mask = 0;       // colour made transparent when the image is decoded; 0 for none
    bool hole = false;    // leave out the centre of a nine-slice image
    bool xtiled = false;
    bool ytiled = false;
};

// A bare file name may come first, followed by pairs or not.
// Keys: file, res, restype, dest, source, corner ('l,t,r,b'), fade (0..255),
// mask ('#ARGB' or '0xARGB'), hole, xtiled, ytiled ('true' or 'false').
// Values are quoted with ' or ". False, with *out untouched, for an unknown
// key, a bad value, an unterminated quote, no image at all, or a resource id
// without its type.
[[nodiscard]] bool ParseImageDescription(const wchar_t* text, TImageDescription* out);

// Overrides fields of a parsed description with key='value' pairs (no bare
// name). A null or empty modifier changes nothing. False, with *inOut
// untouched, for anything ParseImageDescription would refuse.
[[nodiscard]] bool ApplyImageModifier(const wchar_t* modify, TImageDescription* inOut);
