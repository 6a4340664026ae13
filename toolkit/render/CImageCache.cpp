// Decoded skin images; see CImageCache.h.
#include "toolkit/render/CImageCache.h"

#include <cwchar>
#include <cwctype>
#include <vector>

#include "toolkit/base/CSkinResources.h"

namespace {

// Serves decoded images from a map keyed by resource type, name and mask; a miss reads the bytes,
// decodes them and stores the result, null included. Returned pointers stay good until Clear or
// the cache's destruction, since stored entries are not replaced.
bool IsDecimal(const wchar_t* text)
{
    if (text == nullptr || *text == L'\0') return false;
    for (const wchar_t* p = text; *p != L'\0'; ++p) {
        if (!std::iswdigit(*p)) return false;
    }
    return true;
}

}  // namespace

const CImageData* CImageCache::Decoded(const std::wstring& source, const wchar_t* file, const wchar_t* resType)
{
    auto found = m_decoded.find(source);
    if (found != m_decoded.end()) return found->second.get();
    std::vector<unsigned char> bytes;
    bool read = false;
    if (resType != nullptr && *resType != L'\0') {
        const wchar_t* id = IsDecimal(file) ? MAKEINTRESOURCEW(_wtoi(file)) : file;
        read = CSkinResources::ReadResource(id, resType, bytes);
    } else {
        read = CSkinResources::ReadSkinFile(file, bytes);
    }
    auto image = std::make_unique<CImageData>();
    if (!read || !DecodeImage(bytes.data(), bytes.size(), 0, image.get())) image.reset();
    return m_decoded.emplace(source, std::move(image)).first->second.get();
}

const TImageData* CImageCache::GetImage(const wchar_t* file, const wchar_t* resType, DWORD mask)
{
    if (file == nullptr || *file == L'\0') return nullptr;
    const bool fromResource = resType != nullptr && *resType != L'\0';
    const std::wstring source = (fromResource ? std::wstring(resType) : std::wstring()) + L"|" + file;
    const CImageData* decoded = Decoded(source, file, resType);
    if (decoded == nullptr) return nullptr;
    if (mask == 0) return &decoded->Get();

    // Each mask is a copy of the one decoded image.
    wchar_t maskText[16];
    swprintf(maskText, 16, L"|%08lX", static_cast<unsigned long>(mask));
    const std::wstring key = source + maskText;
    auto found = m_masked.find(key);
    if (found != m_masked.end()) return found->second != nullptr ? &found->second->Get() : nullptr;
    auto image = std::make_unique<CImageData>();
    if (!CopyImageWithMask(*decoded, mask, image.get())) image.reset();
    const TImageData* data = image != nullptr ? &image->Get() : nullptr;
    m_masked.emplace(key, std::move(image));
    return data;
}

int CImageCache::GetCount() const
{
    int count = 0;
    for (const auto& entry : m_decoded) count += entry.second != nullptr ? 1 : 0;
    for (const auto& entry : m_masked) count += entry.second != nullptr ? 1 : 0;
    return count;
}

void CImageCache::Clear()
{
    m_masked.clear();
    m_decoded.clear();
}
