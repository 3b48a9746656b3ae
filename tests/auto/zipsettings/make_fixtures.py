#!/usr/bin/env python3
"""Writes the zip fixtures of the settings-import tests (run from this folder)."""
import stat
import zipfile


def entry(name, mode=0o100644, system=3):
    info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
    info.create_system = system
    info.external_attr = mode << 16
    return info


def write(path, entries):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for info, data in entries:
            z.writestr(info, data)


good = (entry("vexo_client.ini"), b"[General]\nimported=1\n")
write("fixtures/dotdot.zip", [good, (entry("../escaped.ini"), b"x")])
write("fixtures/nested_dotdot.zip", [good, (entry("sub/../../escaped.ini"), b"x")])
write("fixtures/absolute.zip", [good, (entry("/tmp/zipsettings_escaped.ini"), b"x")])
write("fixtures/backslash.zip", [good, (entry("..\\escaped.ini"), b"x")])
write("fixtures/symlink.zip", [good, (entry("link", stat.S_IFLNK | 0o777), b"..")])
write("fixtures/symlink_then_file.zip",
      [(entry("link", stat.S_IFLNK | 0o777), b".."), (entry("link/escaped.ini"), b"x")])
# No Unix mode at all, as many tools on other systems write them.
write("fixtures/nomode.zip", [(entry("vexo_client.ini", 0, 0), b"[General]\nfrom=nomode\n"),
                              (entry("host_graph.xml.ini", 0, 0), b"<hostgraph/>\n")])
# Meant to be written through a link that already stands in the target folder.
write("fixtures/through_link.zip", [(entry("link/escaped.ini"), b"x")])
write("fixtures/folders_only.zip", [(entry("sub/", stat.S_IFDIR | 0o755), b"")])
write("fixtures/empty.zip", [])
with open("fixtures/not_a_zip.zip", "wb") as f:
    f.write(b"[General]\nthis is no archive\n")
# A whole host graph first, then an entry whose data no longer matches its CRC (stored, so the
# flipped byte reaches the check and no inflate error comes first).
write("fixtures/badcrc_second.zip",
      [(entry("host_graph.xml.ini"), b"<hostgraph>\n" + b"  <folder key=\"1\"/>\n" * 20 + b"</hostgraph>\n")])
with zipfile.ZipFile("fixtures/badcrc_second.zip", "a") as z:
    z.writestr(entry("vexo_security.ini"), b"[Security]\nuser=Administrator\n", compress_type=zipfile.ZIP_STORED)
with open("fixtures/badcrc_second.zip", "r+b") as f:
    data = bytearray(f.read())
    at = data.index(b"[Security]")
    data[at] ^= 0x20
    f.seek(0)
    f.write(data)
