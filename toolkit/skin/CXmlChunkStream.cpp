// Reads that end after markup; see CXmlChunkStream.h.
#include "toolkit/skin/CXmlChunkStream.h"

#include <algorithm>
#include <cstring>

// Serves a borrowed byte buffer as a forward-only COM stream. The reference count starts at one,
// so the creator owns the first reference and the last Release deletes the object; Read advances a
// single position and Write is refused.
HRESULT STDMETHODCALLTYPE CXmlChunkStream::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_ISequentialStream) {
        *object = static_cast<ISequentialStream*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CXmlChunkStream::AddRef()
{
    return ++references_;
}

ULONG STDMETHODCALLTYPE CXmlChunkStream::Release()
{
    return references_ > 0 ? --references_ : 0;
}

HRESULT STDMETHODCALLTYPE CXmlChunkStream::Read(void* buffer, ULONG size, ULONG* read)
{
    if (buffer == nullptr && size != 0) return STG_E_INVALIDPOINTER;
    size_t count = std::min<size_t>(size, size_ - position_);
    if (count < size_ - position_) {
        // Not the last read: end it after the last '>' it holds, so that no
        // markup ("-->", "?>") is split between two reads; failing that,
        // after its last ASCII byte.
        const unsigned char* chunk = data_ + position_;
        size_t end = count;
        while (end > 0 && chunk[end - 1] != '>') --end;
        if (end == 0) {
            end = count;
            while (end > 0 && chunk[end - 1] >= 0x80) --end;
        }
        if (end > 0) count = end;
    }
    if (count != 0) std::memcpy(buffer, data_ + position_, count);
    position_ += count;
    if (read != nullptr) *read = static_cast<ULONG>(count);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CXmlChunkStream::Write(const void*, ULONG, ULONG* written)
{
    if (written != nullptr) *written = 0;
    return STG_E_ACCESSDENIED;
}
