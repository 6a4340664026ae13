#!/usr/bin/env python3
"""The layering check fails on a downward-pointing tree and passes a sound one."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402


def tree(files):
    root = tempfile.mkdtemp(prefix="layers_")
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
    return root


class LayeringCheck(unittest.TestCase):
    def test_an_include_of_a_lower_or_the_same_layer_passes(self):
        root = tree({"toolkit/core/A.cpp": '#include "toolkit/base/B.h"\n#include "toolkit/core/A.h"\n'})
        self.assertEqual(check_layers.faults(root), [])

    def test_an_include_of_a_higher_layer_fails(self):
        root = tree({"toolkit/render/A.cpp": '#include "toolkit/core/CPaintManagerUI.h"\n'})
        self.assertEqual(len(check_layers.faults(root)), 1)

    def test_an_include_of_the_program_fails(self):
        root = tree({"toolkit/menu/A.h": '#  include "ui/main/MainFrame.h"\n'})
        self.assertEqual(len(check_layers.faults(root)), 1)

    def test_a_file_outside_the_layer_folders_fails(self):
        root = tree({"toolkit/Loose.cpp": "", "toolkit/extra/X.h": ""})
        self.assertEqual(len(check_layers.faults(root)), 2)


if __name__ == "__main__":
    unittest.main()
