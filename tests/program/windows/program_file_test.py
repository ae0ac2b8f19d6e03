#!/usr/bin/python3
"""The program file in the portable zip as Explorer, the task bar and the
loader read it: its icon, its version information and its subsystem.

Usage: program_file_test.py ZIP icon ICONS_DIR SIZE...
       program_file_test.py ZIP version VERSION DESCRIPTION LICENSE
       program_file_test.py ZIP subsystem

The file is read with a PE reader of its own (headers, sections and the
resource tree), so that what is checked is the bytes Windows reads, not what
a resource tool makes of them.
"""
import os
import struct
import sys
import zipfile

RT_ICON = 3
RT_GROUP_ICON = 14
RT_VERSION = 16
IMAGE_SUBSYSTEM_WINDOWS_GUI = 2
RESOURCE_DIRECTORY = 2  # the index of the resource table among the data directories


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def ok(message):
    print(f"ok: {message}")


class ProgramFile:
    """A PE file: its subsystem and its resources as {type: [(name, data)]},
    each type's entries in the order of the resource directory (named
    entries first, then ids in rising order), the first language of each."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            fail("the program file has no MZ header")
        (pe,) = struct.unpack_from("<I", data, 0x3C)
        if data[pe : pe + 4] != b"PE\0\0":
            fail("the program file has no PE header")
        sections, optional_size = struct.unpack_from("<2xH12xH", data, pe + 4)
        optional = pe + 24
        (magic,) = struct.unpack_from("<H", data, optional)
        if magic != 0x20B:
            fail(f"the program file is not a 64-bit program (optional header magic {magic:#x})")
        (self.subsystem,) = struct.unpack_from("<H", data, optional + 68)
        (directories,) = struct.unpack_from("<I", data, optional + 108)
        self.sections = [
            struct.unpack_from("<8xIII I", data, optional + optional_size + 40 * i)
            for i in range(sections)
        ]
        self.resources = {}
        if directories > RESOURCE_DIRECTORY:
            rva, size = struct.unpack_from("<II", data, optional + 112 + 8 * RESOURCE_DIRECTORY)
            if rva and size:
                self.read_resources(self.offset(rva))

    def offset(self, rva):
        """Where in the file the address rva lies."""
        for virtual_size, address, raw_size, raw_offset in self.sections:
            if address <= rva < address + max(virtual_size, raw_size):
                return raw_offset + rva - address
        fail(f"the address {rva:#x} lies in no section")

    def entries(self, base, directory):
        """A resource directory's entries: (name or id, offset, is_directory)."""
        named, ids = struct.unpack_from("<12xHH", self.data, base + directory)
        for i in range(named + ids):
            name, target = struct.unpack_from("<II", self.data, base + directory + 16 + 8 * i)
            if name & 0x80000000:
                at = base + (name & 0x7FFFFFFF)
                (length,) = struct.unpack_from("<H", self.data, at)
                name = self.data[at + 2 : at + 2 + 2 * length].decode("utf-16-le")
            yield name, target & 0x7FFFFFFF, bool(target & 0x80000000)

    def read_resources(self, base):
        for kind, types, _ in self.entries(base, 0):
            for name, languages, _ in self.entries(base, types):
                _, leaf, is_directory = next(self.entries(base, languages))
                if is_directory:
                    fail(f"resource {kind}/{name}: a fourth level in the resource tree")
                rva, size = struct.unpack_from("<II", self.data, base + leaf)
                at = self.offset(rva)
                self.resources.setdefault(kind, []).append((name, self.data[at : at + size]))

    def resource(self, kind, name):
        for other, data in self.resources.get(kind, []):
            if other == name:
                return data
        return None


def read_program(zip_name):
    if not os.path.isfile(zip_name):
        fail(f"no portable zip at {zip_name}: build it with `make windows` (cpack -G ZIP)")
    with zipfile.ZipFile(zip_name) as archive:
        names = [name for name in archive.namelist() if name.count("/") == 1 and name.endswith("/plorex.exe")]
        if not names:
            fail(f"{zip_name} holds no */plorex.exe")
        return ProgramFile(archive.read(names[0]))


def check_icon(program, icons, sizes):
    """Explorer shows a file's first icon group; the window class takes
    IDI_ICON1 from the program too. Each image must be the PNG's own bytes."""
    groups = program.resources.get(RT_GROUP_ICON, [])
    if not groups:
        fail("the program file holds no icon (no RT_GROUP_ICON resource)")
    name, group = groups[0]
    if name != "IDI_ICON1":
        fail(f"the first icon group, the one Explorer shows, is {name!r}, not IDI_ICON1")
    reserved, kind, count = struct.unpack_from("<HHH", group)
    if (reserved, kind) != (0, 1) or len(group) != 6 + 14 * count:
        fail(f"the icon group's header is reserved={reserved}, type={kind}, count={count} in {len(group)} bytes")
    found = {}
    for i in range(count):
        width, height, _, _, planes, bits, length, image_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        side = width or 256
        image = program.resource(RT_ICON, image_id)
        if image is None:
            fail(f"the {side} x {side} entry names icon image {image_id}, which the program file lacks")
        if height != width or (planes, bits) != (1, 32) or length != len(image):
            fail(f"the {side} x {side} entry says {width or 256} x {height or 256}, {planes} plane(s), "
                 f"{bits} bits, {length} bytes; its image has {len(image)} bytes")
        if side in found:
            fail(f"two images of {side} x {side}")
        found[side] = image
    if sorted(found) != sorted(sizes):
        fail(f"the icon holds the sizes {sorted(found)}, not {sorted(sizes)}")
    for side in sizes:
        with open(os.path.join(icons, f"plorex-{side}.png"), "rb") as source:
            if found[side] != source.read():
                fail(f"the {side} x {side} image is not plorex-{side}.png")
    ok(f"the icon IDI_ICON1 holds {', '.join(map(str, sizes))} pixels square, each plorex-N.png byte for byte")


def version_blocks(data, at=0):
    """A version resource's block at `at`: (key, value, children, end)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_end = at + 6
    while data[key_end : key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at + 6 : key_end].decode("utf-16-le")
    value_at = (key_end + 2 + 3) & ~3
    if kind == 1:  # text: up to its NUL, within the block
        text_end = value_at
        while text_end < end and data[text_end : text_end + 2] != b"\0\0":
            text_end += 2
        value = data[value_at:text_end].decode("utf-16-le")
        value_end = value_at + 2 * value_length
    else:
        value = data[value_at : value_at + value_length]
        value_end = value_at + value_length
    children = []
    child = (value_end + 3) & ~3
    while child < end:
        block = version_blocks(data, child)
        children.append(block)
        child = (block[3] + 3) & ~3
    return key, value, children, end


def check_version(program, version, description, license_name, file_name):
    data = program.resource(RT_VERSION, 1)
    if data is None:
        fail("the program file holds no version information (no RT_VERSION resource 1)")
    key, fixed, children, _ = version_blocks(data)
    if key != "VS_VERSION_INFO" or len(fixed) < 52:
        fail(f"the version resource starts with {key!r} and a fixed part of {len(fixed)} bytes")
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    if signature != 0xFEEF04BD:
        fail(f"the fixed version part's signature is {signature:#x}")
    numbers = [int(part) for part in version.split(".")]
    numbers += [0] * (4 - len(numbers))
    for what, ms, ls in (("file", file_ms, file_ls), ("product", product_ms, product_ls)):
        got = [ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF]
        if got != numbers:
            fail(f"the {what} version is {'.'.join(map(str, got))}, not {'.'.join(map(str, numbers))}")

    # Explorer reads the strings of the table that the translation names.
    blocks = {key: (value, children) for key, value, children, _ in children}
    if "VarFileInfo" not in blocks or "StringFileInfo" not in blocks:
        fail(f"the version resource holds {sorted(blocks)}, not StringFileInfo and VarFileInfo")
    translations = {key: value for key, value, _, _ in blocks["VarFileInfo"][1]}
    if len(translations.get("Translation", b"")) < 4:
        fail("the version resource names no translation")
    language, code_page = struct.unpack_from("<HH", translations["Translation"])
    table_name = f"{language:04x}{code_page:04x}"
    tables = {key.lower(): children for key, _, children, _ in blocks["StringFileInfo"][1]}
    if table_name not in tables:
        fail(f"the translation names the string table {table_name}; there are {sorted(tables)}")
    strings = {key: value for key, value, _, _ in tables[table_name]}

    with open(license_name, encoding="utf-8") as license_file:
        copyright_line = next(line.strip() for line in license_file if line.startswith("Copyright"))
    holder = copyright_line.split(maxsplit=3)[3]
    expected = {
        "ProductName": "Plorex",
        "ProductVersion": version,
        "FileVersion": version,
        "FileDescription": description,
        "LegalCopyright": copyright_line,
        "CompanyName": holder,
        "InternalName": "plorex",
        "OriginalFilename": file_name,
    }
    wrong = [f"{key} is {strings.get(key)!r}, not {value!r}" for key, value in expected.items()
             if strings.get(key) != value]
    if wrong:
        fail("the version information: " + "; ".join(wrong))
    ok(f"the version information (table {table_name}) is {version}: "
       + ", ".join(f"{key} {value!r}" for key, value in expected.items()))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip())
    zip_name, check, args = sys.argv[1], sys.argv[2], sys.argv[3:]
    program = read_program(zip_name)
    if check == "icon" and len(args) >= 2:
        check_icon(program, args[0], [int(size) for size in args[1:]])
    elif check == "version" and len(args) == 3:
        check_version(program, *args, "plorex.exe")
    elif check == "subsystem" and not args:
        if program.subsystem != IMAGE_SUBSYSTEM_WINDOWS_GUI:
            fail(f"the program's subsystem is {program.subsystem}, not 2 (Windows GUI): "
                 "started from Explorer it would open a console")
        ok("the program is of the Windows GUI subsystem: no console of its own")
    else:
        sys.exit(__doc__.strip())


if __name__ == "__main__":
    main()
