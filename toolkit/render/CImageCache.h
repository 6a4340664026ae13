// The images of one window's skin, decoded once and kept until the skin is
// replaced: files through the skin resources, or resources of the executable
// by numeric id and type (such as "PNG"). An image that cannot be read or
// decoded is remembered as such until then too, so a broken image is not
// read and decoded again on every paint.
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
    std::map<std::wstring, std::unique_ptr<CImageData>> m_images; // nullptr for a failure

};
