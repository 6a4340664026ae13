// Skin images at a window's scale; see CScaledImages.h.
#include "toolkit/render/CScaledImages.h"

#include <cmath>
#include <cwchar>

#include "toolkit/render/CImageCache.h"
#include "toolkit/render/ImageResample.h"

// Serves images resized to the current scale. A lookup takes the decoded image from the shared
// cache, resamples it and keeps the copy under a key of type, file and mask. Copies are valid for
// one scale only, so changing the scale drops them, and pointers handed out earlier to those
// copies die with them.
CScaledImages::CScaledImages(CImageCache& decoded) : m_decoded(decoded) {}

const CDpiScale& CScaledImages::GetScale() const
{
    return m_scale;
}

void CScaledImages::SetScale(const CDpiScale& scale)
{
    if (scale == m_scale) return;
    m_scale = scale;
    // Decoded originals don't depend on the scale and stay; setting an equal scale returns earlier
    // and keeps the copies.
    m_scaled.clear();
}

void CScaledImages::Clear()
{
    m_scaled.clear();
    m_decoded.Clear();
}

std::wstring CScaledImages::DenseImageName(const std::wstring& file, int density)
{
    if (density <= 1) return file;
    const wchar_t suffix[] = L"@2x";
    const size_t slash = file.find_last_of(L"/\\");
    const size_t dot = file.find_last_of(L'.');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return file + suffix;
    return file.substr(0, dot) + suffix + file.substr(dot);
}

const TImageData* CScaledImages::GetImage(const wchar_t* file, const wchar_t* resType, DWORD mask)
{
    if (m_scale.IsIdentity() || file == nullptr || *file == L'\0') return m_decoded.GetImage(file, resType, mask);
    wchar_t maskText[16];
    swprintf(maskText, 16, L"%08lX", static_cast<unsigned long>(mask));
    const std::wstring key = std::wstring(resType != nullptr ? resType : L"") + L"|" + file + L"|" + maskText;
    const auto found = m_scaled.find(key);
    if (found != m_scaled.end()) return found->second != nullptr ? &found->second->Get() : nullptr;

    // The nearest set: the 2× image above 1.25×, where there is one.
    int density = m_scale.GetImageDensity();
    const TImageData* source = nullptr;
    if (density > 1) source = m_decoded.GetImage(DenseImageName(file, density).c_str(), resType, mask);
    if (source == nullptr) {
        density = 1;
        source = m_decoded.GetImage(file, resType, mask);
    }
    if (source == nullptr) {
        // The null entry remembers the failure, so later calls skip both lookups until the entries
        // are cleared.
        m_scaled.emplace(key, nullptr);
        return nullptr;
    }
    // Dividing by the density gives either set the same final size: at 1.5, a 40 pixel wide 2×
    // image and a 20 pixel wide 1× image both become 30.
    const double factor = m_scale.GetFactor() / density;
    const int width = std::max(1, static_cast<int>(std::lround(source->width * factor)));
    const int height = std::max(1, static_cast<int>(std::lround(source->height * factor)));
    if (width == source->width && height == source->height) return source;

    auto image = std::make_unique<CImageData>();
    bool made = false;
    if (source->pixels != nullptr) {
        const std::vector<uint32_t> pixels = ResamplePixels(reinterpret_cast<const uint32_t*>(source->pixels),
                                                            source->width, source->height, width, height);
        made = !pixels.empty() &&
               MakeImageFromPixels(reinterpret_cast<const DWORD*>(pixels.data()), width, height, mask, image.get());
    }
    if (!made) {
        // Without pixels at hand the image is stretched from its own size.
        return source;
    }
    // Taken before the move empties image; the object itself stays put on the heap.
    const TImageData* data = &image->Get();
    m_scaled.emplace(key, std::move(image));
    return data;
}
