// A UTF-8 document served to XmlLite in reads that each end just after a
// '>' or, in a stretch without one, just after an ASCII byte. Wine's XmlLite
// converts every read on its own and, when a read ends in a byte that is not
// ASCII, cuts the read wrongly (even after a complete character), which
// garbles the characters at read boundaries of long skins with Chinese
// texts; and a comment's "-->" or a processing instruction's "?>" split
// between two reads makes it return nodes for ever or fail a valid
// document. A read whose window holds no ASCII byte at all (kilobytes of
// non-ASCII text without a blank or a quote) is served as it is.
// The stream lives in the scope of the parse that reads it and outlives the
// reader there; its count never frees it, because Wine's XmlLite leaves one
// reference to its input unreleased when the reader goes, and a stream
// freed by its count would stay behind after every parse.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <cstddef>

class CXmlChunkStream final : public ISequentialStream {
public:
    // The bytes must outlive the stream.
    CXmlChunkStream(const unsigned char* data, size_t size) : data_(data), size_(size) {}
    ~CXmlChunkStream() = default;
    CXmlChunkStream(const CXmlChunkStream&) = delete;
    CXmlChunkStream& operator=(const CXmlChunkStream&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG size, ULONG* read) override;
    HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG size, ULONG* written) override;

private:
    const unsigned char* data_;
    size_t size_;
    size_t position_ = 0;
    ULONG references_ = 1;
};
