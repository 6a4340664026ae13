// The images of one window's skin, decoded once and kept until the skin is
// replaced: files through the skin resources, or resources of the executable
// by numeric id and type (such as "PNG").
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
    int GetCount() const { return static_cast<int>(m_images.size()); }

private:
    std::map<std::wstring, std::unique_ptr<CImageData>> m_images;
};
