#!/usr/bin/env python3
"""The folders are layers: each may include the headers of the layers below it and of
itself, never of a layer above or beside it, and only frontends/sdl/ may speak to SDL.

    platform/  <  page_interpreter/  <  viewer/  <  frontends/headless/, frontends/sdl/
                                                 <  authoring/, publishing/  <  app/

Usage: layers.py SOURCE_DIR. Prints every include that breaks a rule and exits 1.
"""

import pathlib
import re
import sys

# The project folders each library folder may include from (its own included).
ALLOWED = {
    "platform": {"platform"},
    "page_interpreter": {"platform", "page_interpreter"},
    "viewer": {"platform", "page_interpreter", "viewer"},
    "frontends/headless": {"platform", "page_interpreter", "viewer", "frontends/headless"},
    "frontends/sdl": {"platform", "page_interpreter", "viewer", "frontends/sdl"},
    "authoring": {"platform", "page_interpreter", "viewer", "frontends/headless", "authoring"},
    "publishing": {"platform", "page_interpreter", "viewer", "publishing"},
}
# Everything else (app/, tests/, bench/, fuzz/, tools/) may include any project header;
# only the SDL rule holds there too.
SDL_FOLDER = "frontends/sdl"
# The side-by-side benchmark measures SDL2_gfx as a peer library: there SDL is what is
# measured against, not something the program uses.
SDL_PEER_BENCHMARK = "bench/ratios/sdl_gfx_bench.cpp"
# Folders in which SDL may not even be named in code.
SDL_FREE = ("platform", "page_interpreter", "viewer", "authoring", "publishing")
SCANNED = ("platform", "page_interpreter", "viewer", "frontends", "authoring", "publishing", "app", "bench",
           "fuzz", "tests", "tools")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
PROJECT_FOLDER = re.compile(r"^(frontends/[a-z_]+|[a-z_]+)/")
SDL_HEADER = re.compile(r"^SDL2?[/_.]|^SDL$")
SDL_WORD = re.compile(r"\bSDL")


def folder_of(relative):
    for folder in ALLOWED:
        if relative.startswith(folder + "/"):
            return folder
    return None


def without_comments(text):
    """The code of a C++ file with its comments and string literals blanked, so that a
    comment about SDL or a string naming it is no use of it."""
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
    return pattern.sub(lambda m: "" if m.group(0).startswith("/") else '""', text)


def problems(source_dir):
    found = []
    for top in SCANNED:
        for path in sorted((source_dir / top).rglob("*")):
            if path.suffix not in (".h", ".hpp", ".cpp", ".cc") or not path.is_file():
                continue
            relative = path.relative_to(source_dir).as_posix()
            text = path.read_text(encoding="utf-8", errors="replace")
            layer = folder_of(relative)
            in_sdl_folder = relative.startswith(SDL_FOLDER + "/") or relative == SDL_PEER_BENCHMARK
            for match in INCLUDE.finditer(text):
                header = match.group(2)
                line = text.count("\n", 0, match.start()) + 1
                where = f"{relative}:{line}"
                if SDL_HEADER.search(header) and not in_sdl_folder:
                    found.append(f"{where}: includes <{header}>: only {SDL_FOLDER}/ uses SDL")
                project = PROJECT_FOLDER.match(header) if match.group(1) == '"' else None
                if layer and project and (source_dir / header).is_file() and project.group(1) not in ALLOWED[layer]:
                    found.append(f"{where}: includes \"{header}\": {layer}/ may include only from "
                                 + ", ".join(f"{f}/" for f in sorted(ALLOWED[layer])))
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
    print("every include keeps to its layer; SDL only in frontends/sdl/")
    return 0


if __name__ == "__main__":
    sys.exit(main())
