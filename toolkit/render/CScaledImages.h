// A window's skin images at the window's display scale. Images exist at 1×
// and 2×: the 2× one sits beside the 1× one with "@2x" before the extension
// ("knob.png" and "knob@2x.png"; for an executable resource, the resource
// named "<id>@2x" of the same type). Above 1.25× the 2× image is used where
// there is one; a scale that matches neither is made from the nearest with a
// smoothing filter, once per image and scale. At 1× the decoded image is
// used as it is.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "toolkit/base/CDpiScale.h"
#include "toolkit/render/CImageData.h"
#include "toolkit/render/CRenderEngine.h"

class CImageCache;

class CScaledImages final : public IImageProvider {
public:
    explicit CScaledImages(CImageCache& decoded);

    // The image at the scale, width and height those of the 1× image times
    // the scale; nullptr when it cannot be found or decoded.
    const TImageData* GetImage(const wchar_t* file, const wchar_t* resType, DWORD mask) override;
    const CDpiScale& GetScale() const override;
    // Forgets the images made for the previous scale.
    void SetScale(const CDpiScale& scale);
    void Clear();

    // "images/knob.png" with density 2 is "images/knob@2x.png"; density 1
    // leaves the name as it is.
    static std::wstring DenseImageName(const std::wstring& file, int density);

private:
    CImageCache& m_decoded;
    CDpiScale m_scale;
    std::map<std::wstring, std::unique_ptr<CImageData>> m_scaled;  // nullptr for a failure
};
