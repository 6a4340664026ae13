#!/usr/bin/env python3
"""The executables of the portable zip load only DLLs that every Windows has
(Windows has no zlib, for one), and the panel loads at start only those its
start needs: the libraries of the file dialogs, the tooltips and the screen
readers load on first use.
    shipped_imports_test.py ZIP"""
import sys
import unittest
import zipfile

from pe_image import PeImage

SYSTEM_DLLS = {"advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "gdiplus.dll", "kernel32.dll",
               "msimg32.dll", "msvcrt.dll", "ole32.dll", "oleacc.dll", "oleaut32.dll", "shell32.dll",
               "shlwapi.dll", "user32.dll"}
FIRST_USE_DLLS = {"comctl32.dll", "comdlg32.dll", "oleacc.dll", "oleaut32.dll"}
EXECUTABLES = ["MixerControlPanel.exe", "demo/tusbaudioapi.dll", "demo/vqt7sim.exe"]


class ShippedImports(unittest.TestCase):
    zip_path = None

    def image(self, entry):
        with zipfile.ZipFile(self.zip_path) as package:
            return PeImage(package.read(entry))

    def test_every_executable_imports_only_dlls_of_windows(self):
        for entry in EXECUTABLES:
            with self.subTest(executable=entry):
                image = self.image(entry)
                imported = set(image.load_time_imports())
                self.assertIn("kernel32.dll", imported)
                self.assertEqual(imported - SYSTEM_DLLS, set())

    def test_the_panel_leaves_the_dialog_tooltip_and_access_libraries_to_their_first_use(self):
        # Their functions are reached through delay-load thunks, which the
        # linker does not list in a directory of their own.
        image = self.image("MixerControlPanel.exe")
        self.assertEqual(set(image.load_time_imports()) & FIRST_USE_DLLS, set())


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    ShippedImports.zip_path = sys.argv[1]
    unittest.main(argv=sys.argv[:1])
