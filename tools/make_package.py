#!/usr/bin/env python3
"""Writes what a Windows user downloads, from a build's bin folder, into the
dist folder:
  <name>.zip          MixerControlPanel.exe, res_s.zip, README.txt, and demo/
                      with the simulated driver, its control tool and a README;
  <name>.msi          the installer of the panel alone (tools/make_installer.py);
  <name>-symbols/     the debug information of every shipped executable.
The executables ship stripped, each with a debug link (file name and CRC) to
its symbols, so that a crash dump from a user can still be read. The texts
come from package/ with @VERSION@ replaced; line ends become CRLF for Notepad."""
import argparse
import os
import shutil
import subprocess
import sys
import zipfile

import make_installer

ROOT_FILES = ["MixerControlPanel.exe", "res_s.zip"]
DEMO_FILES = ["tusbaudioapi.dll", "vqt7sim.exe"]
EXECUTABLES = ["MixerControlPanel.exe", "tusbaudioapi.dll", "vqt7sim.exe"]


def text(path, version):
    with open(path, encoding="utf-8") as f:
        body = f.read().replace("@VERSION@", version)
    return body.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def strip(objcopy, source, shipped, symbols):
    """The shipped copy without debug information, linked to the kept symbols."""
    for command in ([objcopy, "--only-keep-debug", source, symbols],
                    [objcopy, "--strip-all", source, shipped],
                    # The link names the symbols file without its folder.
                    [objcopy, "--add-gnu-debuglink=" + symbols, shipped]):
        subprocess.run(command, check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--texts", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--name", required=True, help="file name of the packages, without extension")
    parser.add_argument("--dist", required=True)
    parser.add_argument("--stage", required=True, help="folder for the stripped files")
    parser.add_argument("--objcopy", required=True)
    parser.add_argument("--resource-script", required=True)
    parser.add_argument("--wxs", required=True)
    parser.add_argument("--wixl", default="wixl")
    args = parser.parse_args()

    missing = [n for n in ROOT_FILES + DEMO_FILES if not os.path.isfile(os.path.join(args.bin, n))]
    if missing:
        print("make_package: not built: " + ", ".join(missing), file=sys.stderr)
        return 1
    symbols = os.path.join(args.dist, args.name + "-symbols")
    for folder in (args.dist, args.stage, symbols):
        os.makedirs(folder, exist_ok=True)
    try:
        for name in EXECUTABLES:
            strip(args.objcopy, os.path.abspath(os.path.join(args.bin, name)),
                  os.path.abspath(os.path.join(args.stage, name)),
                  os.path.abspath(os.path.join(symbols, name + ".debug")))
    except (subprocess.CalledProcessError, OSError) as error:
        print("make_package: stripping failed: %s" % error, file=sys.stderr)
        return 1

    for name in ROOT_FILES + DEMO_FILES:
        if name not in EXECUTABLES:
            shutil.copyfile(os.path.join(args.bin, name), os.path.join(args.stage, name))

    def shipped(name):
        return os.path.join(args.stage, name)

    out = os.path.join(args.dist, args.name + ".zip")
    temporary = out + ".part"
    with zipfile.ZipFile(temporary, "w", zipfile.ZIP_DEFLATED) as package:
        for name in ROOT_FILES:
            package.write(shipped(name), name)
        package.writestr("README.txt", text(os.path.join(args.texts, "README.txt"), args.version))
        for name in DEMO_FILES:
            package.write(shipped(name), "demo/" + name)
        package.writestr("demo/README.txt", text(os.path.join(args.texts, "demo", "README.txt"), args.version))
    os.replace(temporary, out)

    try:
        make_installer.build(args.stage, args.resource_script, args.wxs, args.version,
                             os.path.join(args.dist, args.name + ".msi"), args.wixl)
    except (ValueError, RuntimeError, OSError) as error:
        print("make_package: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
