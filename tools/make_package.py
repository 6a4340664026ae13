#!/usr/bin/env python3
"""Writes the portable zip of the control panel from a build's bin folder:
MixerControlPanel.exe, res_s.zip, README.txt, and demo/ with the simulated
driver, its control tool and a README. The texts come from package/ with
@VERSION@ replaced; line ends become CRLF for Notepad."""
import argparse
import os
import sys
import zipfile

ROOT_FILES = ["MixerControlPanel.exe", "res_s.zip"]
DEMO_FILES = ["tusbaudioapi.dll", "vqt7sim.exe"]


def text(path, version):
    with open(path, encoding="utf-8") as f:
        body = f.read().replace("@VERSION@", version)
    return body.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--texts", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    missing = [n for n in ROOT_FILES + DEMO_FILES if not os.path.isfile(os.path.join(args.bin, n))]
    if missing:
        print("make_package: not built: " + ", ".join(missing), file=sys.stderr)
        return 1
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    temporary = args.out + ".part"
    with zipfile.ZipFile(temporary, "w", zipfile.ZIP_DEFLATED) as package:
        for name in ROOT_FILES:
            package.write(os.path.join(args.bin, name), name)
        package.writestr("README.txt", text(os.path.join(args.texts, "README.txt"), args.version))
        for name in DEMO_FILES:
            package.write(os.path.join(args.bin, name), "demo/" + name)
        package.writestr("demo/README.txt", text(os.path.join(args.texts, "demo", "README.txt"), args.version))
    os.replace(temporary, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
