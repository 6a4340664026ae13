#!/usr/bin/python3
"""Lays the skins out beside the executables: the folder res_s/ (which
developers edit and which the panel falls back to) and res_s.zip made from
exactly the same files (which the panel prefers).

    pack_skins.py <res_s folder> <res_s.zip> <skin or image file>...

XML files go to the top of the folder, PNG files to images/. Files in the
folder that are not among the given ones are removed, so a skin deleted from
the sources does not live on in the build. The archive is written with fixed
time stamps in a sorted order, so the same sources give the same bytes.
"""

import os
import shutil
import sys
import zipfile

FIXED_TIME = (2020, 1, 1, 0, 0, 0)


def place(path):
    """Where a source file goes inside res_s/, with forward slashes."""
    name = os.path.basename(path)
    return "images/" + name if name.lower().endswith(".png") else name


def sync_folder(folder, sources):
    wanted = {place(s): s for s in sources}
    for entry, source in wanted.items():
        target = os.path.join(folder, *entry.split("/"))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(source, "rb") as f:
            data = f.read()
        if os.path.exists(target):
            with open(target, "rb") as f:
                if f.read() == data:
                    continue
        with open(target, "wb") as f:
            f.write(data)
    for root, dirs, files in os.walk(folder, topdown=False):
        for name in files:
            entry = os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/")
            if entry not in wanted:
                os.remove(os.path.join(root, name))
        for name in dirs:
            path = os.path.join(root, name)
            if not os.listdir(path):
                os.rmdir(path)
    return sorted(wanted)


def write_zip(folder, entries, zip_path):
    temporary = zip_path + ".part"
    with zipfile.ZipFile(temporary, "w", zipfile.ZIP_DEFLATED) as archive:
        for entry in entries:
            info = zipfile.ZipInfo(entry, date_time=FIXED_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            with open(os.path.join(folder, *entry.split("/")), "rb") as f:
                archive.writestr(info, f.read())
    os.replace(temporary, zip_path)


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    folder, zip_path, sources = argv[1], argv[2], argv[3:]
    names = [place(s) for s in sources]
    duplicates = sorted({n for n in names if names.count(n) > 1})
    if duplicates:
        sys.stderr.write("pack_skins: more than one source for %s\n" % ", ".join(duplicates))
        return 1
    os.makedirs(folder, exist_ok=True)
    entries = sync_folder(folder, sources)
    write_zip(folder, entries, zip_path)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except OSError as error:
        sys.stderr.write("pack_skins: %s\n" % error)
        sys.exit(1)
