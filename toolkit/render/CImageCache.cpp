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

const TImageData* CImageCache::GetImage(const wchar_t* file, const wchar_t* resType, DWORD mask)
{
    if (file == nullptr || *file == L'\0') return nullptr;
    const bool fromResource = resType != nullptr && *resType != L'\0';
    wchar_t maskText[16];
    swprintf(maskText, 16, L"%08lX", static_cast<unsigned long>(mask));
    // The type comes first and is empty for files, so a file and a resource of the same name get
    // separate entries, such as "|a.png|00000000" and "PNG|a.png|00000000".
    const std::wstring key = (fromResource ? std::wstring(resType) : std::wstring()) + L"|" + file + L"|" + maskText;
    auto found = m_images.find(key);
    if (found != m_images.end()) return found->second != nullptr ? &found->second->Get() : nullptr;

    std::vector<unsigned char> bytes;
    bool read = false;
    if (fromResource) {
        // An all-digit name such as "101" becomes an integer resource id; other names are passed
        // as strings.
        const wchar_t* id = IsDecimal(file) ? MAKEINTRESOURCEW(_wtoi(file)) : file;
        read = CSkinResources::ReadResource(id, resType, bytes);
    } else {
        read = CSkinResources::ReadSkinFile(file, bytes);
    }
    auto image = std::make_unique<CImageData>();
    if (!read || !DecodeImage(bytes.data(), bytes.size(), mask, image.get())) image.reset();
    // Taken before the move below empties image; the CImageData itself stays put on the heap.
    const TImageData* data = image != nullptr ? &image->Get() : nullptr;
    m_images.emplace(key, std::move(image));
    return data;
}

int CImageCache::GetCount() const
{
    int count = 0;
    for (const auto& entry : m_images) count += entry.second != nullptr ? 1 : 0;
    return count;
}

void CImageCache::Clear()
{
    m_images.clear();
}
