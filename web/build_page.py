#!/usr/bin/env python3
"""Puts the page together in OUT (scripts/web runs it after building the game for WebAssembly).

What the first frame needs goes in one data package (the content, the font, the effects, the
baked glows, the title music); the other music and then the story's clips follow in two more
that the page fetches after the first frame (the game waits for what it needs of them). Every file the page loads gets its content's hash in its name, so
a server may let browsers keep it for good; the page itself (index.html), its service worker
(sw.js) and its manifest keep their names and are the only files a browser asks for again.
Each file that shrinks is stored precompressed beside itself (.br, .gz) for the server to send.

    build_page.py OUT OBJECTS GENERATED CONTENT ICONS WEB
"""
import fnmatch
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

FILE_PACKAGER = "/usr/share/emscripten/tools/file_packager.py"
# Fetched after the first frame, in this order: the music of the levels (the title music,
# Level_1's, plays from the first frame on), then the story's clips.
LATE_PACKAGES = [("upshot-music.data", ["Res/Audio/Level_[2-4].ogg", "Res/Audio/Level_Infinite.ogg"]),
                 ("upshot-clips.data", ["Res/Video/*.webm"])]
LATE_FILES = [pattern for _, patterns in LATE_PACKAGES for pattern in patterns]
LEFT_OUT = ["*/TestClip.webm"]  # the tests' own clip
COMPRESSED_KINDS = (".html", ".js", ".wasm", ".data", ".webmanifest", ".json")


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def content_hash(path):
    return sha256(path)[:12]


def hashed(out, name):
    """Renames OUT/name to its content-hashed name (upshot.js → upshot.3f2a9c1e0b7d.js)."""
    stem, ext = os.path.splitext(name)
    new = f"{stem}.{content_hash(os.path.join(out, name))}{ext}"
    os.replace(os.path.join(out, name), os.path.join(out, new))
    return new


def pack_first_frame(out, generated, content):
    """The data package the game starts with, through emscripten's file packager."""
    excluded = LEFT_OUT + [os.path.join(generated, pattern) for pattern in LATE_FILES]
    subprocess.run([sys.executable, FILE_PACKAGER, "upshot.data", "--preload",
                    f"{content}@/content", f"{generated}@/generated-content",
                    "--exclude", *excluded, "--js-output=upshot-data.js"],
                   cwd=out, check=True, stderr=subprocess.PIPE)


def pack_late(out, generated, name, patterns):
    """Files fetched after the first frame, one after the other in one file; the page writes each
    into the game's file system at the place its index names."""
    files, at = [], 0
    with open(os.path.join(out, name), "wb") as package:
        for top, _, names in sorted(os.walk(generated)):
            for name in sorted(names):
                path = os.path.join(top, name)
                relative = os.path.relpath(path, generated)
                if not any(fnmatch.fnmatch(relative, p) for p in patterns) or any(fnmatch.fnmatch(path, p) for p in LEFT_OUT):
                    continue
                with open(path, "rb") as f:
                    data = f.read()
                package.write(data)
                files.append({"path": "/generated-content/" + relative, "start": at, "end": at + len(data)})
                at += len(data)
    return files


def precompress(path):
    """Writes path.br and path.gz where they are smaller than the file by a twentieth at least."""
    size = os.path.getsize(path)
    subprocess.run(["brotli", "--force", "--quality=11", "--output=" + path + ".br", path], check=True)
    with open(path, "rb") as f, gzip.open(path + ".gz", "wb", compresslevel=9) as z:
        shutil.copyfileobj(f, z)
    for suffix in (".br", ".gz"):
        if os.path.getsize(path + suffix) > size * 0.95:
            os.remove(path + suffix)


def english_of_page(page, po_file):
    """The English of each text the page's script holds, read from the English catalogue: the
    page shows its messages before the game (and its catalogue) has loaded."""
    entries, msgid, msgstr, field = {}, None, None, None
    def unquote(line):
        return json.loads(line)  # a .po string is a C string: JSON reads the escapes it uses
    with open(po_file, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if line.startswith("msgid "):
                if msgid and msgstr:
                    entries[msgid] = msgstr
                msgid, msgstr, field = unquote(line[6:]), None, "id"
            elif line.startswith("msgstr "):
                msgstr, field = unquote(line[7:]), "str"
            elif line.startswith('"') and field == "id":
                msgid += unquote(line)
            elif line.startswith('"') and field == "str":
                msgstr += unquote(line)
    if msgid and msgstr:
        entries[msgid] = msgstr
    return {chinese: english for chinese, english in entries.items() if chinese and f"'{chinese}'" in page}


def main():
    out, objects, generated, content, icons, web = sys.argv[1:7]
    if os.path.exists(out):
        shutil.rmtree(out)
    os.makedirs(out)
    for name in ("upshot.js", "upshot.wasm"):
        shutil.copy(os.path.join(objects, name), out)
    pack_first_frame(out, generated, content)
    late = [(name, pack_late(out, generated, name, patterns)) for name, patterns in LATE_PACKAGES]

    files = {
        "code": {"url": hashed(out, "upshot.js")},
        "wasm": {"url": hashed(out, "upshot.wasm")},
        "loader": {"url": hashed(out, "upshot-data.js")},
        # The loader asks for its package by this name; the page hands it the hashed file.
        "data": {"url": hashed(out, "upshot.data"), "name": "upshot.data"},
    }
    for entry in files.values():
        entry["size"] = os.path.getsize(os.path.join(out, entry["url"]))
    # The page checks the packages it downloads: a damaged one is a clear message, not odd errors.
    files["data"]["sha256"] = sha256(os.path.join(out, files["data"]["url"]))
    files["late"] = []
    for name, index in late:
        size, digest = os.path.getsize(os.path.join(out, name)), sha256(os.path.join(out, name))
        files["late"].append({"url": hashed(out, name), "size": size, "sha256": digest, "files": index})

    os.makedirs(os.path.join(out, "icons"))
    icon_names = []
    for size in sorted(os.listdir(icons)):
        name = f"icons/upshot-{size}.png"
        shutil.copy(os.path.join(icons, size, "upshot.png"), os.path.join(out, name))
        icon_names.append(name)
    shutil.copy(os.path.join(web, "manifest.webmanifest"), out)

    with open(os.path.join(web, "page.js"), encoding="utf-8") as f:
        page = f.read()
    english = english_of_page(page, os.path.join(web, "..", "po", "en.po"))
    page = page.replace("UPSHOT_FILES", json.dumps(files, ensure_ascii=False))
    page = page.replace("UPSHOT_ENGLISH", json.dumps(english, ensure_ascii=False))
    with open(os.path.join(out, "page.js"), "w", encoding="utf-8") as f:
        f.write(page)
    page_name = hashed(out, "page.js")
    with open(os.path.join(web, "index.html"), encoding="utf-8") as f:
        html = f.read().replace('src="page.js"', f'src="{page_name}"')
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as f:
        f.write(html)

    # The service worker keeps this version's files; its version changes with any of them.
    cached = (["./", "manifest.webmanifest", page_name] + [files[k]["url"] for k in ("code", "wasm", "loader", "data")] +
              [e["url"] for e in files["late"]] + icon_names)
    version = hashlib.sha256("\n".join(cached + [content_hash(os.path.join(out, "index.html"))]).encode()).hexdigest()[:12]
    with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
        worker = f.read().replace("UPSHOT_VERSION", version).replace("UPSHOT_CACHED", json.dumps(cached))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)

    for name in os.listdir(out):
        if name.endswith(COMPRESSED_KINDS):
            precompress(os.path.join(out, name))

    first = [files[k]["url"] for k in ("code", "wasm", "loader", "data")] + ["index.html", page_name]
    def sent(name):
        for suffix in (".br", ".gz", ""):
            if os.path.exists(os.path.join(out, name + suffix)):
                return os.path.getsize(os.path.join(out, name + suffix))
    print(f"web: first frame {sum(sent(n) for n in first) / 1e6:.2f} MB over the wire (brotli), "
          f"after it {sum(sent(e['url']) for e in files['late']) / 1e6:.2f} MB; version {version}", file=sys.stderr)


if __name__ == "__main__":
    main()
