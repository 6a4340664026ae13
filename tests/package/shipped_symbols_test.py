#!/usr/bin/env python3
"""The executables of the portable zip (the installer holds the same files,
which the installer tests compare) ship without debug information and carry a
debug link whose CRC matches the symbols kept beside the packages, which do
hold the debug information.
    shipped_symbols_test.py ZIP SYMBOLS_FOLDER"""
import struct
import sys
import unittest
import zipfile
import zlib

from pe_image import PeImage

EXECUTABLES = ["MixerControlPanel.exe", "demo/tusbaudioapi.dll", "demo/vqt7sim.exe"]


def sections(image):
    """Name and raw contents of every section of a PE image, and the size of its symbol table."""
    pe = PeImage(image)
    return pe.sections, pe.symbol_count


def debug_link(contents):
    """The file name and CRC of a .gnu_debuglink section."""
    end = contents.index(b"\0")
    crc_at = (end + 4) & ~3
    return contents[:end].decode("utf-8"), struct.unpack_from("<I", contents, crc_at)[0]


class ShippedExecutables(unittest.TestCase):
    zip_path = None
    symbols_folder = None

    def test_carry_no_debug_information_and_link_to_matching_symbols(self):
        with zipfile.ZipFile(self.zip_path) as package:
            for entry in EXECUTABLES:
                with self.subTest(executable=entry):
                    found, symbol_count = sections(package.read(entry))
                    self.assertEqual([n for n in found if n.startswith(".debug")], [])
                    self.assertEqual(symbol_count, 0, "the symbol table ships")
                    self.assertIn(".gnu_debuglink", found)
                    name, crc = debug_link(found[".gnu_debuglink"])
                    base = entry.split("/")[-1]
                    self.assertEqual(name, base + ".debug")
                    with open(self.symbols_folder + "/" + name, "rb") as f:
                        kept = f.read()
                    self.assertEqual(zlib.crc32(kept), crc, "the kept symbols are not the shipped file's")
                    kept_sections, _ = sections(kept)
                    self.assertGreater(len(kept_sections.get(".debug_info", b"")), 0)
                    self.assertGreater(len(kept_sections.get(".debug_line", b"")), 0)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    ShippedExecutables.zip_path, ShippedExecutables.symbols_folder = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1])
