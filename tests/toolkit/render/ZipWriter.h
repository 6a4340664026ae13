// Builds small zip archives in memory for the tests, stored or deflated, with
// the offsets of their parts so that tests can damage them on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/toolkit/render/LittleEndian.h"

class ZipWriter {
public:
    enum class Method : uint16_t { Stored = 0, Deflated = 8 };

    struct EntryLayout {
        size_t localHeader;
        size_t data;
        size_t dataSize;
        size_t directoryEntry;
    };

    // name is written as given (UTF-8 bytes); utf8Flag sets general purpose bit 11.
    void Add(const std::string& name, const std::vector<unsigned char>& content, Method method,
             bool utf8Flag = false);
    void SetComment(const std::string& comment) { comment_ = comment; }

    std::vector<unsigned char> Finish();
    const std::vector<EntryLayout>& Layout() const { return layout_; }
    size_t EndRecordOffset() const { return endRecord_; }

private:
    struct Pending {
        std::string name;
        std::vector<unsigned char> packed;
        uint32_t crc;
        uint32_t size;
        uint16_t method;
        uint16_t flags;
    };
    static void AppendSharedFields(std::vector<unsigned char>& out, const Pending& e);

    std::vector<Pending> entries_;
    std::vector<EntryLayout> layout_;
    std::string comment_;
    size_t endRecord_ = 0;
};

std::vector<unsigned char> Bytes(const std::string& text);
