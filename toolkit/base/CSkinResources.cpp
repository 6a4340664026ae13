// Skin resource location and reading; see CSkinResources.h.
#include "toolkit/base/CSkinResources.h"

#include <memory>

#include "toolkit/base/CZipArchive.h"
#include "toolkit/base/UIFile.h"

namespace {

// Finds and reads the bytes of a skin from a folder, a zip archive or the program's own resources.
// The calls share one process-wide state, which the setters fill and the readers consult. The
// archive is opened relative to the resource path, so the instance and path should be set before
// SetResourceZip.
constexpr size_t kMaxSkinFileSize = 64u << 20;

struct TResourceState {
    HINSTANCE instance = nullptr;
    CStdString resourcePath;
    bool resourcePathSet = false;
    CStdString zipName;
    bool zipCached = false;
    std::unique_ptr<CZipArchive> cachedZip;
};

TResourceState& State()
{
    // Built on first use, so a call from another file's static initialiser already finds it ready.
    static TResourceState state;
    return state;
}

bool IsAbsolutePath(const CStdString& path)
{
    // Accepts a drive such as "C:\skin" or a network path; a single leading backslash counts as
    // relative.
    return (path.GetLength() >= 2 && path.GetAt(1) == L':') || path.Left(2) == L"\\\\";
}

}  // namespace

HINSTANCE CSkinResources::GetInstance()
{
    // Null means not set yet and selects the executable, so a DLL that carries its own resources
    // has to call SetInstance first.
    if (State().instance == nullptr) State().instance = ::GetModuleHandleW(nullptr);
    return State().instance;
}

void CSkinResources::SetInstance(HINSTANCE instance)
{
    State().instance = instance;
}

CStdString CSkinResources::GetInstancePath()
{
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = ::GetModuleFileNameW(GetInstance(), path, MAX_PATH);
    CStdString folder(path, static_cast<int>(length));
    const int slash = folder.ReverseFind(L'\\');
    return slash >= 0 ? folder.Left(slash + 1) : CStdString();
}

CStdString CSkinResources::GetResourcePath()
{
    if (!State().resourcePathSet) return GetInstancePath();
    return State().resourcePath;
}

void CSkinResources::SetResourcePath(LPCTSTR path)
{
    CStdString folder(path);
    if (!folder.IsEmpty()) {
        const wchar_t last = folder.GetAt(folder.GetLength() - 1);
        if (last != L'\\' && last != L'/') folder += L'\\';
    }
    State().resourcePath = folder;
    // An empty path also counts as set: names then get no folder in front, and the module's folder
    // is no longer used.
    State().resourcePathSet = true;
}

CStdString CSkinResources::GetResourceZip()
{
    return State().zipName;
}

bool CSkinResources::IsCachedZip()
{
    return State().zipCached;
}

bool CSkinResources::SetResourceZip(LPCTSTR zipName, bool cached)
{
    TResourceState& state = State();
    // The old archive is dropped before the new one is tried, so a failure leaves none in use.
    state.cachedZip.reset();
    state.zipName.Empty();
    state.zipCached = false;
    if (zipName == nullptr || *zipName == L'\0') return true;

    auto archive = std::make_unique<CZipArchive>();
    const CStdString path = GetResourcePath() + zipName;
    if (cached ? !archive->OpenFile(path) : !archive->OpenFileOnDisk(path)) return false;
    state.zipName = zipName;
    state.zipCached = cached;
    if (cached) state.cachedZip = std::move(archive);
    return true;
}

bool CSkinResources::ReadSkinFile(LPCTSTR name, std::vector<unsigned char>& out)
{
    out.clear();
    if (name == nullptr || *name == L'\0') return false;
    const TResourceState& state = State();
    const CStdString file(name);
    // An absolute path bypasses the archive. A relative name missing from the archive fails
    // without a second try in the folder.
    if (!state.zipName.IsEmpty() && !IsAbsolutePath(file)) {
        if (state.cachedZip) return state.cachedZip->ReadEntry(name, out);
        // Not cached: the directory and this entry are read, not the whole archive.
        CZipArchive archive;
        // The path is put together again for each read, so a later SetResourcePath affects an
        // uncached archive but not a cached one.
        if (!archive.OpenFileOnDisk(GetResourcePath() + state.zipName)) return false;
        return archive.ReadEntry(name, out);
    }
    const CStdString path = IsAbsolutePath(file) ? file : GetResourcePath() + file;
    return ReadFileBytes(path, kMaxSkinFileSize, out);
}

bool CSkinResources::ReadResource(LPCTSTR id, LPCTSTR type, std::vector<unsigned char>& out)
{
    out.clear();
    if (id == nullptr || type == nullptr) return false;
    HINSTANCE instance = GetInstance();
    HRSRC found = ::FindResourceW(instance, id, type);
    if (found == nullptr) return false;
    HGLOBAL loaded = ::LoadResource(instance, found);
    if (loaded == nullptr) return false;
    const DWORD size = ::SizeofResource(instance, found);
    const auto* bytes = static_cast<const unsigned char*>(::LockResource(loaded));
    if (bytes == nullptr || size == 0) return false;
    // The resource memory belongs to the loaded module, so the bytes are copied out and nothing is
    // freed here.
    out.assign(bytes, bytes + size);
    return true;
}
