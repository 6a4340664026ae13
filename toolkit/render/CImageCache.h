// The images of one window's skin, decoded once and kept until the skin is
// replaced: files through the skin resources, or resources of the executable
// by numeric id and type (such as "PNG"). An image that cannot be read or
// decoded is remembered as such until then too, so a broken image is not
// read and decoded again on every paint. A file is read and decoded once;
// each transparency mask asked for is applied to a copy of that image.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "toolkit/render/CImageData.h"
#include "toolkit/render/CRenderEngine.h"

class CImageCache final : public IImageProvider {
public:
    // nullptr when the image cannot be found or decoded.
    const TImageData* GetImage(const wchar_t* file, const wchar_t* resType, DWORD mask) override;
    void Clear();
    // Images decoded, not counting those remembered as failed.
    int GetCount() const;

private:
    // The image as decoded without a mask, nullptr when it cannot be had.
    const CImageData* Decoded(const std::wstring& source, const wchar_t* file, const wchar_t* resType);

    // By source (resource type and file); nullptr for a failure.
    std::map<std::wstring, std::unique_ptr<CImageData>> m_decoded;
    // By source and mask; nullptr for a failure.
    std::map<std::wstring, std::unique_ptr<CImageData>> m_masked;

};
