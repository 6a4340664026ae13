#!/usr/bin/env python3
"""Builds the Windows installer (MSI) of the control panel with wixl from a
folder holding MixerControlPanel.exe and res_s.zip as they ship. The product
name, the manufacturer and the icon come from the program's resource script,
so that the installer and the program never disagree; the version is given
(a test builds an older package from the same files)."""
import argparse
import os
import re
import shutil
import subprocess
import sys

FILES = ["MixerControlPanel.exe", "res_s.zip"]
ICON_NAME = "app.ico"


def resource_facts(script):
    """ProductName, CompanyName and the icon file of a resource script."""
    with open(script, encoding="utf-8") as f:
        body = f.read()
    facts = {}
    for key in ("ProductName", "CompanyName"):
        found = re.search(r'VALUE\s+"%s"\s*,\s*"([^"]+)"' % key, body)
        if not found:
            raise ValueError("no %s in %s" % (key, script))
        facts[key] = found.group(1)
    icon = re.search(r'^\s*IDI_APPLICATION_ICON\s+ICON\s+"([^"]+)"', body, re.MULTILINE)
    if not icon:
        raise ValueError("no application icon in " + script)
    path = icon.group(1)
    facts["Icon"] = path if os.path.isabs(path) else os.path.join(os.path.dirname(script), path)
    return facts


def build(files, script, wxs, version, out, wixl="wixl"):
    if not re.fullmatch(r"\d+\.\d+\.\d+", version):
        raise ValueError("version %r is not major.minor.patch" % version)
    major, minor, patch = (int(part) for part in version.split("."))
    facts = resource_facts(script)
    missing = [n for n in FILES if not os.path.isfile(os.path.join(files, n))]
    if missing:
        raise ValueError("not built: " + ", ".join(missing))

    # wixl takes sources relative to the folder it runs in.
    work = os.path.abspath(out) + ".work"
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for name in FILES:
        shutil.copyfile(os.path.join(files, name), os.path.join(work, name))
    shutil.copyfile(facts["Icon"], os.path.join(work, ICON_NAME))
    temporary = os.path.abspath(out) + ".part"
    command = [wixl, "-a", "x64", "-o", temporary,
               "-D", "ProductName=" + facts["ProductName"],
               "-D", "Manufacturer=" + facts["CompanyName"],
               "-D", "Version=" + version,
               "-D", "UpgradeBelow=%d.%d.%d" % (major, minor, patch + 1),
               "-D", "Icon=" + ICON_NAME,
               os.path.abspath(wxs)]
    result = subprocess.run(command, cwd=work, capture_output=True, text=True)
    shutil.rmtree(work, ignore_errors=True)
    if result.returncode != 0 or not os.path.isfile(temporary):
        raise RuntimeError("wixl failed:\n" + result.stdout + result.stderr)
    os.replace(temporary, out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--files", required=True, help="folder with the files that ship")
    parser.add_argument("--resource-script", required=True)
    parser.add_argument("--wxs", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--wixl", default="wixl")
    args = parser.parse_args()
    try:
        build(args.files, args.resource_script, args.wxs, args.version, args.out, args.wixl)
    except (ValueError, RuntimeError, OSError) as error:
        print("make_installer: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
