#!/usr/bin/env python3
"""What the build cannot say about the layers. Each library's CMake target exposes only its
public headers to those that link it (cmake/LanternLibrary.cmake), so an include that reaches
up or sideways between libraries already fails to compile. Two rules are left:

- only frontends/sdl/ speaks to SDL (every library could find SDL's headers on the system);
- each frontend has a row below and includes only what its row allows: the browser's is built
  by another toolchain, where no POSIX host exists, and no frontend uses another.

Usage: layers.py SOURCE_DIR. Prints every include that breaks a rule and exits 1.
"""

import pathlib
import re
import sys

CORE = {"platform", "pc", "page_interpreter", "viewer"}
# The project folders each frontend may include from (its own included).
FRONTENDS = {
    "frontends/headless": CORE | {"frontends/headless"},
    "frontends/sdl": CORE | {"frontends/sdl"},
    # The book file is read in the browser with the same reader as on the host.
    "frontends/web": CORE | {"book_file", "frontends/web"},
    "frontends/terminal": CORE | {"frontends/terminal"},
}
SDL_FOLDER = "frontends/sdl"
# The side-by-side benchmark measures SDL2_gfx as a peer library: there SDL is what is
# measured against, not something the program uses.
SDL_PEER_BENCHMARK = "bench/ratios/sdl_gfx_bench.cpp"
# Folders in which SDL may not even be named in code.
SDL_FREE = ("platform", "pc", "host", "page_interpreter", "viewer", "book_file", "authoring", "publishing",
            "language_server")
SCANNED = ("platform", "pc", "host", "page_interpreter", "viewer", "book_file", "frontends", "authoring", "publishing",
           "language_server", "app", "bench",
           "fuzz", "tests", "tools")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
PROJECT_FOLDER = re.compile(r"^(frontends/[a-z_]+|[a-z_]+)/")
SDL_HEADER = re.compile(r"^SDL2?[/_.]|^SDL$")
SDL_WORD = re.compile(r"\bSDL")


def without_comments(text):
    """The code of a C++ file with its comments and string literals blanked, so that a
    comment about SDL or a string naming it is no use of it."""
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
    return pattern.sub(lambda m: "" if m.group(0).startswith("/") else '""', text)


def problems(source_dir):
    found = []
    for folder in sorted(p for p in (source_dir / "frontends").iterdir() if p.is_dir()):
        name = folder.relative_to(source_dir).as_posix()
        if name not in FRONTENDS:
            found.append(f"{name}/: a frontend without a row in tests/layering/layers.py")
    for top in SCANNED:
        for path in sorted((source_dir / top).rglob("*")):
            if path.suffix not in (".h", ".hpp", ".cpp", ".cc") or not path.is_file():
                continue
            relative = path.relative_to(source_dir).as_posix()
            text = path.read_text(encoding="utf-8", errors="replace")
            frontend = next((f for f in FRONTENDS if relative.startswith(f + "/")), None)
            in_sdl_folder = relative.startswith(SDL_FOLDER + "/") or relative == SDL_PEER_BENCHMARK
            for match in INCLUDE.finditer(text):
                header = match.group(2)
                line = text.count("\n", 0, match.start()) + 1
                where = f"{relative}:{line}"
                if SDL_HEADER.search(header) and not in_sdl_folder:
                    found.append(f"{where}: includes <{header}>: only {SDL_FOLDER}/ uses SDL")
                project = PROJECT_FOLDER.match(header) if match.group(1) == '"' else None
                if frontend and project and (source_dir / header).is_file() and \
                        project.group(1) not in FRONTENDS[frontend]:
                    found.append(f"{where}: includes \"{header}\": {frontend}/ may include only from "
                                 + ", ".join(f"{f}/" for f in sorted(FRONTENDS[frontend])))
            if relative.startswith(SDL_FREE):
                code = INCLUDE.sub("", without_comments(text))
                for match in SDL_WORD.finditer(code):
                    line = code.count("\n", 0, match.start()) + 1
                    found.append(f"{relative}:{line}: names SDL: only {SDL_FOLDER}/ uses SDL")
    return found


def main():
    source_dir = pathlib.Path(sys.argv[1]).resolve()
    found = problems(source_dir)
    for problem in found:
        print(problem)
    if found:
        return 1
    print("every frontend keeps to its row; SDL only in frontends/sdl/")
    return 0


if __name__ == "__main__":
    sys.exit(main())
