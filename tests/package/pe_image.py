"""Reading what the package tests need from a PE image held in memory: its
sections, and the DLLs it imports at load time."""
import struct


class PeImage:
    def __init__(self, image):
        self.image = image
        pe = struct.unpack_from("<I", image, 0x3C)[0]
        if image[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE image")
        count, _, symbols, self.symbol_count, optional_size = struct.unpack_from("<HIIIH", image, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", image, optional)[0]
        if magic == 0x20B:
            self.image_base = struct.unpack_from("<Q", image, optional + 24)[0]
            directories = optional + 112
        else:
            self.image_base = struct.unpack_from("<I", image, optional + 28)[0]
            directories = optional + 96
        self.directories = [struct.unpack_from("<II", image, directories + 8 * i) for i in range(16)]
        strings = symbols + 18 * self.symbol_count
        table = optional + optional_size
        self.sections = {}
        self.spans = []
        for i in range(count):
            raw_name, virtual_size, virtual_address, raw_size, raw_offset = struct.unpack_from(
                "<8sIIII", image, table + 40 * i)
            name = raw_name.rstrip(b"\0")
            if name.startswith(b"/"):
                start = strings + int(name[1:])
                name = image[start:image.index(b"\0", start)]
            self.sections[name.decode("ascii")] = image[raw_offset:raw_offset + raw_size]
            self.spans.append((virtual_address, max(virtual_size, raw_size), raw_offset))

    def offset(self, rva):
        for start, size, raw in self.spans:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError("address 0x%x is in no section" % rva)

    def text_at(self, rva):
        at = self.offset(rva)
        return self.image[at:self.image.index(b"\0", at)].decode("ascii")

    def load_time_imports(self):
        """The DLL names of the import directory, lower case."""
        rva, size = self.directories[1]
        names = []
        at = self.offset(rva) if size else None
        while at is not None:
            lookup, _, _, name, first = struct.unpack_from("<IIIII", self.image, at)
            if (lookup, name, first) == (0, 0, 0):
                break
            names.append(self.text_at(name).lower())
            at += 20
        return names
